# Tests 4 and 5 headless: their demonstrations in the opening end on the keys and clicks they
# should and ignore the others; each test runs from the dispatcher with two chances to its end,
# test 4 ten seconds after its last chance.
source "$(dirname "$0")/lib.bash"
cp "$2"/run/* .

python3 - "$ZORBLES" <<'PY'
import os, subprocess, sys

game = sys.argv[1]
START = '"mbmlt255l64o2"'  # queued first thing by either test


def run(events, switches=(), end=400.0, trace="trace.txt"):
    for kept in ("ZORBLES.hi", "ZORBLES.pl"):  # every run starts from the same files
        if os.path.exists(kept):
            os.remove(kept)
    with open("script.txt", "w") as f:
        for t, line in sorted(events + [(end, "quit")], key=lambda e: e[0]):
            f.write(f"at {t:.3f} {line}\n")
    result = subprocess.run([game, "--headless", "--seed", "7", "--start-time", "12:00:00", "--script",
                             "script.txt", "--trace", trace, *switches], capture_output=True, text=True, timeout=200)
    assert result.returncode == 0, result.stderr
    lines = []
    for line in open(trace).read().splitlines():
        t, kind, rest = line.split(" ", 2)
        lines.append((float(t), kind, rest))
    return lines


def starts(lines):
    return [t for t, kind, rest in lines if kind == "music" and rest == START]


def colours(shot):
    data = open(shot, "rb").read().split(maxsplit=4)
    rgb = data[4]
    return len({rgb[i:i + 3] for i in range(0, len(rgb), 3)})


clicks = [(float(t), "click 150 100") for t in range(1, 200, 2)]  # the name board's finish key

# The opening: find where the first demonstration starts, then play it and the second by hand.
t0 = starts(run(clicks))[0]
before = [e for e in clicks if e[0] < t0]
lines = run(before + [(t0 + 3, "snap vortex.ppm"), (t0 + 4, "key b"), (t0 + 5, "key Space"), (t0 + 6, "key Enter")],
            end=t0 + 60)
t1 = starts(lines)[1]
assert t0 + 6 < t1 < t0 + 6 + 3, f"test 4's demonstration ended at {t1 - t0:.2f} s, not just after Enter"
lines = run(before + [(t0 + 3, "snap vortex.ppm"), (t0 + 6, "key Esc"), (t0 + 30, "snap frontier.ppm"),
                      (t0 + 32, "key x")], end=t0 + 80)
t1 = starts(lines)[1]
assert t0 + 6 < t1 < t0 + 6 + 3, "Esc ends test 4's demonstration"
after = next(t for t, kind, rest in lines if t > t1 and kind == "picture")
assert t0 + 32 < after < t0 + 32 + 4, f"test 5's demonstration ended at {after - t0:.2f} s, not just after the key"
assert not [rest for t, kind, rest in lines if kind == "text" and t0 < t < after], "no status line in a demonstration"
assert colours("vortex.ppm") > 60 and colours("frontier.ppm") > 60, "the vortexes in their random colours"

# Each test from the dispatcher, two chances, the clicks firing.
def statuses(lines, page):
    return [(t, rest[-9:]) for t, kind, rest in lines if kind == "text" and rest.startswith(f"{page} ") and
            (rest.split()[1:4] == ["0", "1", "12"] or rest.split()[1:4] == ["1", "1", "12"])]

fire = [(float(t), "click 150 100") for t in range(1, 400, 2)]
lines = run(fire, switches=("=4", "#2"))
shown = statuses(lines, 0)
assert shown, "test 4's status numbers at the top left"
last = next(t for t, s in shown if s.endswith('002"'))
assert not [s for t, s in shown if s.endswith('003"')], "no more chances than the test has"
over = next(t for t, kind, rest in lines if kind == "text" and rest.endswith('Over"') and t > last)
assert last + 10 < over < last + 10 + 8, f"test 4 ended {over - last:.1f} s after its last chance"

lines = run(fire, switches=("=5", "#2"))
shown = statuses(lines, 2)
assert [s for t, s in shown if s.endswith('001"')] and [s for t, s in shown if s.endswith('002"')], shown[:3]
assert not [s for t, s in shown if s.endswith('003"')]
assert any(kind == "text" and rest.endswith('Over"') for t, kind, rest in lines), "test 5 ran to its end"
PY
[ $? -eq 0 ] || fail "vortex runs"
echo ok
