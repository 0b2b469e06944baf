# Test 6 from the command line (=6), solved click by click. The board depends only on the seed and
# the input before the shuffle, so a first run shows it and a second run, the same up to then,
# solves it; the score is 100 less a point for each second from the timer's start to the solve.
source "$(dirname "$0")/lib.bash"
cp "$2"/run/* .
python3 - <<'PY'
# A picture whose 16 tiles each have a colour of their own, as an 8-bit PCX.
import struct
def colour(t):
    return (t * 15, 255 - t * 15, t * 37 % 256)
pixels = bytes(16 + y // 50 * 4 + x // 80 for y in range(200) for x in range(320))
header = struct.pack("<BBBBHHHHHH48sBBHH58s", 10, 5, 1, 8, 0, 0, 319, 199, 72, 72, b"", 0, 1, 320, 1, b"")
body = bytearray()
for b in pixels:
    body += bytes([0xC1, b]) if b >= 0xC0 else bytes([b])
palette = bytearray(768)
for t in range(16):
    palette[3 * (16 + t):3 * (17 + t)] = bytes(colour(t + 1))
open("tiles.pcx", "wb").write(header + bytes(body) + b"\x0c" + bytes(palette))
PY
for list in back winner hs extra; do printf 'tiles.pcx\n' >"$list.fil"; done

# Keys take every wait of the opening, the instructions and the first look at the picture; the
# puzzle itself ignores them.
opening() { for t in $(seq 1 25); do echo "at $t key x"; done; }
run() {
  local status=0
  "$ZORBLES" --headless --seed 8 --start-time 12:00:00 --script "$1" --trace "$2" =6 >out.txt 2>&1 || status=$?
  [ "$status" -eq 0 ] || fail "exit status $status: $(cat out.txt)"
}

{ opening; echo "at 40 snap board.ppm"; echo "at 41 quit"; } >look.txt
run look.txt look-trace.txt
[ -s board.ppm ] || fail "no snapshot of the board"

python3 - board.ppm >clicks.txt <<'PY'
import sys
data = open(sys.argv[1], "rb").read()
_, w, h, _, rgb = data.split(maxsplit=4)
def colour(t):
    return (t * 15 >> 2, (255 - t * 15) >> 2, (t * 37 % 256) >> 2)
tiles = {colour(t): t for t in range(1, 17)}
board = []
for cell in range(16):
    x, y = cell % 4 * 80 + 40, cell // 4 * 50 + 25
    i = 3 * (y * 320 + x)
    board.append(tiles[tuple(c >> 2 for c in rgb[i:i + 3])])
assert sorted(board) == list(range(1, 17)), board
assert sum(board[c] == c + 1 for c in range(16)) <= 3, board
t = 41.0
for cell in range(16):
    if board[cell] == cell + 1:
        continue
    holder = board.index(cell + 1)
    for c in (cell, holder):
        print(f"at {t:.2f} click {c % 4 * 80 + 40} {c // 4 * 50 + 25}")
        t += 0.3
    board[cell], board[holder] = board[holder], board[cell]
PY
[ -s clicks.txt ] || fail "no clicks"
{ opening; cat clicks.txt; echo "at 60 key x"; echo "at 61 key x"; echo "at 75 snap summary.ppm"; echo "at 76 quit"; } >solve.txt
run solve.txt trace.txt

python3 - trace.txt clicks.txt <<'PY'
import re, sys
lines = open(sys.argv[1]).read().splitlines()
ticks = [float(l.split()[0]) for l in lines if l.endswith('trap "timer"')]
last_click = float(open(sys.argv[2]).read().splitlines()[-1].split()[1])
timer_on = ticks[0] - 1
expected = 100 - int(last_click - timer_on)
assert len(ticks) == 100 - expected, (len(ticks), expected)
assert any(l.endswith('"mbmnt200o2l8ccccg2.p8"') for l in lines), "no solved tune"
scores = [l for l in lines if '"Your Score:' in l]
assert scores and scores[-1].endswith(f'"Your Score: {expected}"'), (scores, expected)
status = [l.rsplit('"', 2)[1] for l in lines if re.search(r" text [01] 0 1 0 ", l)]
assert status[-1] == f"{expected:03d} 016", status[-3:]
PY
[ $? -eq 0 ] || fail "trace"
echo ok
