# Test 6 from the command line (=6), solved click by click. The board depends only on the seed and
# the input before the shuffle, so a first run shows it and a second run, the same up to then,
# solves it; the score is 100 less a point for each second from the timer's start to the solve.
source "$(dirname "$0")/lib.bash"
cp "$2"/run/* .
for list in back winner hs extra; do printf 'tiles.pcx\n' >"$list.fil"; done

python3 - "$ZORBLES" <<'PY'
import re, struct, subprocess, sys

game = sys.argv[1]


def colour(t):
    return (t * 15, 255 - t * 15, t * 37 % 256)


# A picture whose 16 tiles each have a colour of their own, as an 8-bit PCX.
pixels = bytes(16 + y // 50 * 4 + x // 80 for y in range(200) for x in range(320))
header = struct.pack("<BBBBHHHHHH48sBBHH58s", 10, 5, 1, 8, 0, 0, 319, 199, 72, 72, b"", 0, 1, 320, 1, b"")
body = b"".join(bytes([0xC1, b]) if b >= 0xC0 else bytes([b]) for b in pixels)
palette = bytearray(768)
for t in range(1, 17):
    palette[3 * (15 + t):3 * (16 + t)] = bytes(colour(t))
open("tiles.pcx", "wb").write(header + body + b"\x0c" + bytes(palette))


def run(events):
    with open("script.txt", "w") as f:
        for t, what in sorted(events, key=lambda e: e[0]):
            f.write(f"at {t:.2f} {what}\n")
    result = subprocess.run([game, "--headless", "--seed", "8", "--start-time", "12:00:00", "--script",
                             "script.txt", "--trace", "trace.txt", "=6"], capture_output=True, text=True, timeout=100)
    assert result.returncode == 0, (result.returncode, result.stdout, result.stderr)
    return open("trace.txt").read().splitlines()


# Enter moves every wait of the opening (the name board and the demonstrations included), the
# instructions and the first look at the picture on; the puzzle itself ignores it.
events = [(float(t), "key Enter") for t in range(1, 45)]
lines = run(events + [(60, "snap board.ppm"), (61, "quit")])
ticks = [float(l.split()[0]) for l in lines if l.endswith('trap "timer"')]
assert ticks and ticks[0] < 59, "the puzzle was not in play when the board was taken"
rgb = open("board.ppm", "rb").read().split(maxsplit=4)[4]
tiles = {tuple(c >> 2 for c in colour(t)): t for t in range(1, 17)}
board = []
for cell in range(16):
    i = 3 * ((cell // 4 * 50 + 25) * 320 + cell % 4 * 80 + 40)
    board.append(tiles[tuple(c >> 2 for c in rgb[i:i + 3])])
assert sorted(board) == list(range(1, 17)), board
assert sum(board[c] == c + 1 for c in range(16)) <= 3, board

t = 61.0
for cell in range(16):
    if board[cell] == cell + 1:
        continue
    holder = board.index(cell + 1)
    for c in (cell, holder):
        events.append((t, f"click {c % 4 * 80 + 40} {c // 4 * 50 + 25}"))
        last_click = t
        t += 0.3
    board[cell], board[holder] = board[holder], board[cell]
lines = run(events + [(t + 10, "key x"), (t + 11, "key x"), (t + 30, "quit")])

ticks = [float(l.split()[0]) for l in lines if l.endswith('trap "timer"')]
expected = 100 - int(last_click - (ticks[0] - 1))
assert len(ticks) == 100 - expected, (len(ticks), expected)
assert any(l.endswith('"mbmnt200o2l8ccccg2.p8"') for l in lines), "no solved tune"
status = [l.rsplit('"', 2)[1] for l in lines if re.search(r" text [01] 0 1 0 ", l)]
assert status[-1] == f"{expected:03d} 016", status[-3:]
scores = [l for l in lines if '"Your Score:' in l]
assert scores and scores[-1].endswith(f'"Your Score: {expected}"'), (scores, expected)
PY
[ $? -eq 0 ] || fail "test 6"
echo ok
