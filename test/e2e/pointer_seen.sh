# The name board shows the mouse driver's arrow: a snapshot with the pointer differs from one
# without it only in the arrow's pixels, a black outline with colour 15 inside, its tip where the
# pointer stands.
source "$(dirname "$0")/lib.bash"
cp "$2"/run/* .

python3 - "$ZORBLES" <<'PY'
import json, math, subprocess, sys

game = sys.argv[1]
ARROW = ["#...............", "##..............", "#o#.............", "#oo#............",
         "#ooo#...........", "#oooo#..........", "#ooooo#.........", "#oooooo#........",
         "#ooooooo#.......", "#oooooooo#......", "#ooooo####......", "#oo#oo#.........",
         "#o#.#oo#........", "##..#oo#........", ".....#oo#.......", "......##........"]


def run(events, end):
    with open("script.txt", "w") as f:
        for t, what in sorted(events + [(end, "quit")], key=lambda e: e[0]):
            f.write(f"at {t:.3f} {what}\n")
    result = subprocess.run([game, "--headless", "--seed", "4", "--start-time", "12:00:00", "--date",
                             "06-15-1994", "--script", "script.txt", "--trace", "trace.txt"],
                            capture_output=True, text=True, timeout=100)
    if result.returncode != 0:
        sys.exit(f"FAIL: exit status {result.returncode}: {result.stderr}")
    return open("trace.txt").read().splitlines()


def load(path):
    parts = open(path, "rb").read().split(maxsplit=4)
    assert parts[:4] == [b"P6", b"320", b"200", b"255"], path
    data = parts[4]
    return [tuple(data[i:i + 3]) for i in range(0, len(data), 3)]


# Clicks beside everything move each wait on, up to the name board.
lines = run([(float(t), "click 300 30") for t in range(1, 60)], 60.0)
board = next(float(l.split(" ", 1)[0]) for l in lines if " text " in l and '"What is your name?"' in l)
clicks = [(float(t), "click 300 30") for t in range(1, math.ceil(board))]
X, Y = 150, 100
run(clicks + [(board + 0.5, f"move {X} {Y}"), (board + 1.0, "snap plain.ppm"),
              (board + 1.0, "snap-pointer seen.ppm"), (board + 1.5, "move 316 197"),
              (board + 2.0, "snap-pointer corner.ppm")], board + 3.0)

plain, seen = load("plain.ppm"), load("seen.ppm")
inside = set()
for row, text in enumerate(ARROW):
    for column, mark in enumerate(text):
        i = (Y + row) * 320 + X + column
        if mark == "#" and seen[i] != (0, 0, 0):
            sys.exit(f"FAIL: the outline at +{column},+{row} is {seen[i]}, not black")
        if mark == "o":
            inside.add(seen[i])
        if mark == "." and seen[i] != plain[i]:
            sys.exit(f"FAIL: the arrow covers +{column},+{row}, which should show the board")
if len(inside) != 1 or min(next(iter(inside))) < 200:
    sys.exit(f"FAIL: the inside of the arrow is {inside}, not one bright colour")
box = {(Y + r) * 320 + X + c for r in range(16) for c in range(16)}
outside = [i for i in range(64000) if i not in box and seen[i] != plain[i]]
if outside:
    sys.exit(f"FAIL: {len(outside)} pixels differ outside the arrow's box, first at {outside[0] % 320},{outside[0] // 320}")
if load("plain.ppm") == seen:
    sys.exit("FAIL: the snapshot with the pointer shows no pointer")

# At the corner the arrow is cut by the screen's edge; only what fits is drawn.
corner = load("corner.ppm")
changed = [i for i in range(64000) if corner[i] != plain[i]]
if not changed or any(i % 320 < 316 or i // 320 < 197 for i in changed):
    sys.exit(f"FAIL: at the corner the arrow is drawn outside its box: {len(changed)} pixels changed")
PY
