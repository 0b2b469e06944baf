"""Checks one folder of the soak (two series that shared it) and sums up the results.

python3 tools/soak_check.py FOLDER        one line: per series seed, status, KiB, wall s, virtual s,
                                           runs below the mark; fails on a fault
python3 tools/soak_check.py --summary F   the totals of those lines
"""
import glob, json, os, re, sys

MARK = 50
REPORT = re.compile(r"ERROR: (Address|Leak)Sanitizer|runtime error:|SUMMARY: UndefinedBehaviorSanitizer")


def check(folder):
    lines, entries = [], 0
    for time_file in sorted(glob.glob(os.path.join(folder, "*.time"))):
        seed = os.path.basename(time_file)[:-5]
        out = open(os.path.join(folder, seed + ".out"), errors="replace").read()
        status, kib, wall = open(time_file).read().split()[-3:]
        if status != "0" or REPORT.search(out):
            sys.exit(f"FAIL seed {seed}: status {status}\n{out[-2000:]}")
        trace = open(os.path.join(folder, seed + ".trace")).read().splitlines()
        virtual = float(trace[-1].split(" ", 1)[0])
        texts = [json.loads(l.split(" ", 6)[6]) for l in trace if l.split(" ", 2)[1] == "text"]
        scores = [int(t.split(":")[1]) for t in texts if t.startswith("Your Score:")]
        entries += len(scores)
        below = sum(s < MARK for s in scores)
        lines.append(f"{seed} {status} {kib} {wall} {virtual:.1f} {below} {len(scores)}")
    table = open(os.path.join(folder, "ZORBLES.hi"), errors="replace").read().splitlines()
    kept = sum(1 for l in table if l.startswith("ROBOT"))
    if kept != min(entries, 20):
        sys.exit(f"FAIL {folder}: {entries} runs ended, {kept} entries in the table")
    print("\n".join(lines))


def summary(path):
    rows = [l.split() for l in open(path).read().splitlines()]
    kib = [int(r[2]) for r in rows]
    wall = sum(float(r[3]) for r in rows)
    virtual = sum(float(r[4]) for r in rows)
    runs = sum(int(r[6]) for r in rows)
    below = sum(int(r[5]) for r in rows)
    print(f"  {len(rows)} series, {runs} runs, all ended through the quit box, no sanitizer report, no entry lost")
    print(f"  runs below the mark of {MARK}: {below}")
    print(f"  peak resident size per copy: {min(kib)}..{max(kib)} KiB")
    print(f"  {virtual:.0f} s of play in {wall:.1f} s of one processor each: {virtual / max(wall, 1e-9):.0f}x real time")


if sys.argv[1] == "--summary":
    summary(sys.argv[2])
else:
    check(sys.argv[1])
