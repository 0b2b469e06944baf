# Tests 2 and 3 from the command line with three chances each, played headless to their end: a
# frame just after the start shows the star field and ship image 1 where a run puts it (and in
# test 3 the player's ship gone a few pixels towards the parked pointer), the chances count up to
# three and no further, the run ends more than a second after the last one, and a second run with
# a snapshot added replays the first exactly.
source "$(dirname "$0")/lib.bash"
cp "$2"/run/* .

CLICKS=$(seq 1 2 79)

write_script() {
  {
    for t in $CLICKS; do echo "at $t click 300 190"; done
    echo "at 12 key Enter"  # the name board, shown after the click at 11
    [ -z "${1:-}" ] || echo "at $1 snap first.ppm"
    echo "at 80 quit"
  } >script.txt
}

play() {
  local test=$1 trace=$2 status=0
  rm -f ZORBLES.hi  # each run starts from the same table
  "$ZORBLES" --headless --seed 11 --start-time 12:00:00 --script script.txt --trace "$trace" "=$test" '#3' \
    >out.txt 2>&1 || status=$?
  [ "$status" -eq 0 ] || fail "test $test: exit status $status: $(cat out.txt)"
}

check_ship_test() {
  local test=$1
  write_script
  play "$test" trace.txt
  # The play loop starts with the second click after the instructions.
  local start
  start=$(python3 - trace.txt $CLICKS <<'PY'
import json, sys
lines = open(sys.argv[1]).read().splitlines()
shown = next(float(l.split()[0]) for l in lines if l.endswith('"Click mouse to start!"'))
print([float(t) for t in sys.argv[2:] if float(t) > shown][1])
PY
  ) || fail "test $test: no instructions"
  write_script "$(python3 -c "print($start + 0.2)")"
  play "$test" replay.txt
  diff <(grep -v ' file ' replay.txt) trace.txt >/dev/null || fail "test $test: the replay differs"

  python3 - "$test" trace.txt first.ppm <<'PY' || fail "test $test"
import sys
test, trace, shot = int(sys.argv[1]), sys.argv[2], sys.argv[3]

lines = [l.split(" ", 2) for l in open(trace).read().splitlines()]
texts = [(float(t), rest) for t, kind, rest in lines if kind == "text"]
over = next(t for t, rest in texts if rest.endswith('"Session Test 1 Over"'))
counts = [(t, rest) for t, rest in texts if rest.startswith("0 23 17 12 ") and t < over]
assert [rest[-9:] for t, rest in counts] == ['"000 001"', '"000 002"', '"000 003"'], counts
assert over > counts[-1][0] + 1.0, (over, counts[-1])
assert any(rest.endswith(f'"Skill Test # {test}"') for t, rest in texts)

STANDARD = [(0, 0, 0), (0, 0, 42), (0, 42, 0), (0, 42, 42), (42, 0, 0), (42, 0, 42), (42, 21, 0), (42, 42, 42),
            (21, 21, 21), (21, 21, 63), (21, 63, 21), (21, 63, 63), (63, 21, 21), (63, 21, 63), (63, 63, 21),
            (63, 63, 63)]
data = open(shot, "rb").read().split(maxsplit=4)
assert data[:3] == [b"P6", b"320", b"200"]
rgb = data[4]
def colour(x, y):
    i = (y * 320 + x) * 3
    c = (rgb[i] >> 2, rgb[i + 1] >> 2, rgb[i + 2] >> 2)
    return STANDARD.index(c) if c in STANDARD else -1

IMAGE_1 = (11, """\
...............ggg..............
............rrgkWygrr...........
........rrrrrgrrrrrgrrrrr.......
........rrrrrrgrrrgrrrrrr.......
......rrrrRRRRrgbgrRRRRrrrr.....
......rbbrRRRRrbmbrRRRRrbbr.....
........rrRRRRrbbbrRRRRrr.......
.........rrrrrrrrrrrrrrr........
............rrrrrrrrr...........""")
CODES = {"b": 1, "r": 4, "m": 5, "g": 7, "d": 8, "k": 11, "R": 12, "y": 14, "W": 15}
first_row, rows = IMAGE_1[0], IMAGE_1[1].split("\n")
def ship_at(x, y):
    return all(colour(x + c, y - 31 + first_row + r) == CODES[ch]
               for r, row in enumerate(rows) for c, ch in enumerate(row) if ch != ".")

MIN_X, MAX_X, MIN_Y, MAX_Y = 31, 275, 50, 172
ships = [(x, y) for y in range(MIN_Y + 31, MAX_Y + 1) for x in range(MIN_X, MAX_X - 30) if ship_at(x, y)]
aliens = [(x, y) for x, y in ships if 135 <= x <= 171 and 103 <= y <= 119]
assert len(aliens) == 1, ships
players = [(x, y) for x, y in ships if (x, y) not in aliens]
if test == 2:
    assert not players, f"test 2 draws no player's ship: {ships}"
else:
    assert len(players) == 1 and 1 <= 153 - players[0][0] == 171 - players[0][1] <= 4, ships

def in_box(x, y):
    return any(sx <= x <= sx + 31 and sy - 31 <= y <= sy for sx, sy in ships)
grey = other = 0
for y in range(MIN_Y, MAX_Y + 1):
    for x in range(MIN_X, MAX_X + 1):
        c = colour(x, y)
        if c != 0 and not in_box(x, y):
            grey, other = (grey + 1, other) if c == 7 else (grey, other + 1)
assert 120 <= grey <= 200, f"{grey} grey stars: a little under half of 333 fall in the play area"
assert other <= 3, f"{other} stars of other colours before the field has drifted much"
PY
}

check_ship_test 2
check_ship_test 3
echo ok
