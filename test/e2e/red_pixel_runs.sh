# From start-up through two runs of test 1, scoring with clicks on red pixels found in snapshots:
# the panels, instructions, status lines and summaries in the trace, and the tunes queued. The
# clicks are found one at a time: a run with snapshots shows where red lies at a moment, and a
# click then, added to the script, changes nothing before it.
source "$(dirname "$0")/lib.bash"
cp "$2"/run/* .

python3 - "$ZORBLES" <<'PY'
import json, math, subprocess, sys

game = sys.argv[1]
OPTIONS = ["--headless", "--seed", "11", "--start-time", "12:00:00"]
SWITCHES = ["*1", "#3"]
RED = bytes((255, 85, 85))  # colour 12 of the standard colours
JINGLE = '"MBMNT255L64O3CGCGCGCG"'
END = 160.0  # every run closes the window by then at the latest


def run(events, trace="trace.txt"):
    with open("script.txt", "w") as f:
        for t, line in sorted(events + [(END, "quit")], key=lambda e: e[0]):
            f.write(f"at {t:.3f} {line}\n")
    result = subprocess.run([game, *OPTIONS, "--script", "script.txt", "--trace", trace, *SWITCHES],
                            capture_output=True, text=True, timeout=100)
    lines = []
    for line in open(trace).read().splitlines():
        t, kind, rest = line.split(" ", 2)
        lines.append((float(t), kind, rest))
    return result.returncode, lines


def texts(lines):
    out = []
    for t, kind, rest in lines:
        if kind == "text":
            page, row, column, colour, text = rest.split(" ", 4)
            out.append((t, int(row), int(column), int(colour), json.loads(text)))
    return out


def first_time(lines, text, after=0.0):
    return next(t for t, _, _, _, s in texts(lines) if s == text and t >= after)


def play_window(lines, run_number):
    start = first_time(lines, "Click mouse to start!", first_time(lines, "Space Zorble Skill Test 1") if run_number == 1
                       else first_time(lines, f"Session Test {run_number - 1} Over"))
    first_chance = next(t for t, row, column, colour, s in texts(lines) if t > start and (row, column) == (23, 17))
    return first_chance, first_time(lines, f"Session Test {run_number} Over")


def red_pixel(ppm):
    data = open(ppm, "rb").read().split(maxsplit=4)[4]
    for y in range(50, 173):
        for x in range(31, 276):
            i = (y * 320 + x) * 3
            if data[i:i + 3] == RED:
                return x, y
    return None


def jingle_between(lines, a, b):
    return any(kind == "music" and rest == JINGLE and a <= t <= b for t, kind, rest in lines)


# A click away from everything every second moves each wait on; it never lands on a button. On
# the name board it is a W; Enter confirms the name.
events = [(float(t), "click 300 30") for t in range(1, 150)]
last_click = 0.0


def add_red_click(run_number):
    global last_click
    _, lines = run(events)
    start, end = play_window(lines, run_number)
    first = math.ceil(max(start, last_click + 0.5) * 10) / 10
    moments = [first + i / 10 for i in range(int((end - first) * 10))]
    moments = [t for t in moments if abs(t - round(t)) > 0.15]
    _, _ = run(events + [(t, f"snap s{i}.ppm") for i, t in enumerate(moments)])
    for i, t in enumerate(moments):
        spot = red_pixel(f"s{i}.ppm")
        if spot is None:
            continue
        click = (t, f"click {spot[0]} {spot[1]}")
        _, lines = run(events + [click])
        if jingle_between(lines, t, t + 0.5):
            events.append(click)
            last_click = t
            return
    sys.exit(f"no red pixel to click in run {run_number}")


_, lines = run(events)
events.append((first_time(lines, "What is your name?") + 0.5, "key Enter"))
for _ in range(2):
    add_red_click(1)

# The second run offers the same test or the next: take the same.
_, lines = run(events)
offer = first_time(lines, "Same Test     Next Test")
events.append((math.floor(offer) + 3.5, "click 60 90"))
for _ in range(2):
    add_red_click(2)

# Leave through the quit box during the second summary.
_, lines = run(events)
over = first_time(lines, "Session Test 2 Over")
events = [e for e in events if not (e[1] == "click 300 30" and e[0] > over)]
events += [(over + 5.5, "key Esc"), (over + 6.5, "key y")]
status, lines = run(events)
assert status == 0, f"exit status {status}"

shown = [(row, column, colour, s) for _, row, column, colour, s in texts(lines)]


def expect_panel(first_line, rows):
    i = shown.index(first_line)
    assert shown[i:i + len(rows)] == rows, (shown[i:i + len(rows)], rows)


def panel(lines_of_text, title_column=5):
    return [(7 + n, title_column if n == 0 else 5, 15, s) for n, s in enumerate(lines_of_text)]


intro = ["You must pass a series of", "increasingly difficult", "Space Zorble skill tests.", " ",
         "You may attempt a given", "test any number of times", "to maximize your score,",
         "but you must get at least", "1 point to graduate", "to the next higher test!", " ",
         "You get 100 chances on", "each test!"]
expect_panel(panel(intro)[0], panel(intro))
instructions = ["Space Zorble Skill Test 1", " ", "A series of colored shapes", "will flood the screen.", " ",
                "Point and click red pixels", "to score points!", " ", "Click mouse to start!"]
expect_panel(panel(instructions, 7)[0], panel(instructions, 7))
assert shown.count(panel(instructions, 7)[0]) == 2, "instructions before each run"
offer = ["Your best #1 score", "so far is 2 pts", " ", " ", "Same Test     Next Test"]
expect_panel(panel(offer)[0], panel(offer))

# The status line in red digits under the play area: each point and each chance redraws it.
first_over = first_time(lines, "Session Test 1 Over")
for run_number, (a, b) in enumerate([(0, first_over), (first_over, 1e9)], 1):
    seen = [s for t, row, column, colour, s in texts(lines) if (row, column, colour) == (23, 17, 12) and a <= t < b]
    scores = [int(s[:3]) for s in seen]
    chances = [int(s[4:]) for s in seen]
    assert seen[-1] == "002 003" and seen[0] == "000 001", (run_number, seen)
    assert scores == sorted(scores) and chances == sorted(chances), (run_number, seen)
    assert len(seen) == 5, (run_number, seen)
assert [s for *_, s in shown].count("score") == 2 and [s for *_, s in shown].count("chances") == 2

for run_number in (1, 2):
    i = shown.index((7, 5, 15, f"Session Test {run_number} Over"))
    took = shown[i + 1][3]
    assert took.startswith("Test took ") and took.endswith(" secs"), took
    assert 5 <= int(took.split()[2]) <= 20, took
    assert [s for *_, s in shown[i + 3:i + 12]] == [
        "Skill Test # 1", "Your Score: 2", " ", "Your #1 High Score is 2", " ", "Your Combined Space Zorble",
        "Qualifying Score is 2", " ", "Click to Update Space Log"], shown[i:i + 12]

tunes = [json.loads(rest) for _, kind, rest in lines if kind == "music"]
assert tunes.count("MBMNT255L64O3CGCGCGCG") == 4, "one point jingle per click on red"
assert tunes.count("MBMNT255L64o2cc#deff#gg#abo3cdefga") == 2, "a tune at each summary"
assert tunes[-1] == "MBMLT255L64O3CC#DEFF#GG#ABC", "the farewell jingle"
assert any((row, column, s) == (12, 12, "Quit?   YES     NO") for row, column, _, s in shown), "the quit box"
pictures = [json.loads(rest.rsplit(" ", 1)[0]) for _, kind, rest in lines if kind == "picture"]
assert pictures.count("panelm.pcx") == 2, pictures
backgrounds = [p for p in pictures if p.startswith("back")]
assert len(backgrounds) >= 2, pictures
PY
[ $? -eq 0 ] || fail "two runs of test 1"
echo ok
