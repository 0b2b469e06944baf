# From start-up through the name board, typed and clicked, and two runs of test 1 with one chance
# each: the player file, the high score file line by line after each run, and the table screens.
source "$(dirname "$0")/lib.bash"
cp "$2"/run/* .

python3 - "$ZORBLES" <<'PY'
import json, math, re, subprocess, sys

game = sys.argv[1]
END = 200.0


def line(name, score, date, time):
    return name.ljust(21) + str(score).rjust(15) + " " + date.ljust(10) + " " + time.ljust(8) + "\r\n"


EMPTY = line("", -1, "", "")
OLD = "01-02-1994"
# A table written by hand: a stray line, a score beyond 16 bits and a line of LF alone.
SEED = (line("ANN", 5, OLD, "03:04:05") + "some notes\r\n" + line("HUGE", 99999, OLD, "03:04:06") +
        line("BOB", 0, OLD, "03:04:07").replace("\r\n", "\n"))
open("ZORBLES.hi", "w", newline="").write(SEED)


def run(events):
    with open("script.txt", "w") as f:
        for t, what in sorted(events + [(END, "quit")], key=lambda e: e[0]):
            f.write(f"at {t:.3f} {what}\n")
    open("ZORBLES.hi", "w", newline="").write(SEED)
    result = subprocess.run([game, "--headless", "--seed", "4", "--start-time", "12:00:00", "--date",
                             "06-15-1994", "--script", "script.txt", "--trace", "trace.txt", "#1"],
                            capture_output=True, text=True, timeout=100)
    lines = []
    for text in open("trace.txt").read().splitlines():
        t, kind, rest = text.split(" ", 2)
        lines.append((float(t), kind, rest))
    return result.returncode, lines


def texts(lines):
    for t, kind, rest in lines:
        if kind == "text":
            page, row, column, colour, text = rest.split(" ", 4)
            yield t, int(row), int(column), int(colour), json.loads(text)


def times_of(lines, text):
    return [t for t, _, _, _, s in texts(lines) if s == text]


# Clicks beside everything move each wait on, up to the name board.
_, lines = run([(float(t), "click 300 30") for t in range(1, 60)])
board = times_of(lines, "What is your name?")[0]
# Every click up to the one that brought the board, which may fall on the board's own time.
events = [(float(t), "click 300 30") for t in range(1, math.floor(board) + 1)]
events += [(board + 0.5, "type zo"), (board + 1.0, "click 230 135"), (board + 1.5, "click 60 10"),
           (board + 2.0, "key Enter")]
events += [(float(t), "click 300 30") for t in range(math.ceil(board + 3), int(END))]

# Leave through the quit box while the second table is shown.
_, lines = run(events)
tables = times_of(lines, "Click Mouse To Continue")
assert len(tables) >= 2, "fewer than two tables"
events = [e for e in events if e[0] < tables[1]]
events += [(tables[1] + 0.5, "key Esc"), (tables[1] + 1.5, "key y")]
status, lines = run(events)
assert status == 0, f"exit status {status}"

assert open("ZORBLES.pl", newline="").read() == "ZORB\r\n\r\n", repr(open("ZORBLES.pl").read())
shown = list(texts(lines))
name_field = [s for _, row, column, colour, s in shown if (row, column, colour) == (9, 7, 15)]
assert name_field == ["Z", "ZO", "ZOR", "ZORB"], name_field

# The file after the second run: ZORB's two zero scores each below the zeros before them.
hi = open("ZORBLES.hi", newline="").read()
rows = hi.split("\r\n")
assert len(hi) == 20 * 58 and rows[-1] == "" and len(rows) == 21, repr(hi[:200])
stamp = re.compile(r"^ZORB {17} {14}0 06-15-1994 12:0\d:\d\d$")
assert rows[0] + "\r\n" == line("ANN", 5, OLD, "03:04:05"), rows[0]
assert rows[1] + "\r\n" == line("BOB", 0, OLD, "03:04:07"), rows[1]
assert stamp.match(rows[2]) and stamp.match(rows[3]) and rows[2][48:] < rows[3][48:], rows[2:4]
assert all(r + "\r\n" == EMPTY for r in rows[4:20]), rows[4:20]


# The two table screens: over a picture of the high score list, the new entry highlighted.
def table_screen(after):
    start = shown.index(next(x for x in shown if x[4] == "High Scores" and x[0] >= after))
    return [(row, column, colour, s) for _, row, column, colour, s in shown[start:start + 23]]


pictures = [json.loads(rest.rsplit(" ", 1)[0]) for _, kind, rest in lines if kind == "picture"]
assert sum(p.startswith("hiscore") for p in pictures) == 2, pictures
time1, time2 = rows[2][48:], rows[3][48:]
for n, rank in ((0, 3), (1, 4)):
    screen = table_screen(tables[n] - 1)
    entries = [(1, 0, 15, "ANN             000005 01-02-94 03:04:05"),
               (2, 0, 15, "BOB             000000 01-02-94 03:04:07"),
               (3, 0, 12 if rank == 3 else 15, "ZORB            000000 06-15-94 " + time1)]
    if n == 1:
        entries.append((4, 0, 12, "ZORB            000000 06-15-94 " + time2))
    blanks = [(row, 0, 15, " ") for row in range(len(entries) + 1, 21)]
    expected = ([(0, 14, 13, "High Scores")] + entries + blanks +
                [(22, 8, 14, "Click Mouse To Continue"), (23, 9, 15, "Pemby's Ziroz Ovezira")])
    assert screen == expected, (n, screen)
PY
[ $? -eq 0 ] || fail "scores and names"
echo ok
