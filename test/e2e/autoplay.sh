# The computer player, headless: it types its name on the board, passes the mark of every test
# with the default settings, takes "Next Test" each time, and leaves through the quit box.
source "$(dirname "$0")/lib.bash"
cp "$2"/run/* .
TESTS=6

for seed in 2; do
  "$ZORBLES" --headless --seed "$seed" --start-time 12:00:00 --autoplay-runs "$TESTS" --trace trace.txt >out.txt 2>&1 ||
    fail "seed $seed: status $? $(tail -n 3 out.txt)"
  python3 - "$TESTS" "$seed" <<'PY' || exit 1
import json, sys
tests, seed = int(sys.argv[1]), sys.argv[2]
lines = [l.split(" ", 6) for l in open("trace.txt").read().splitlines() if l.split(" ", 2)[1] == "text"]
texts = [json.loads(l[6]) for l in lines]
ran = [int(t.split("#")[1]) for t in texts if t.startswith("Skill Test #")]
scores = [int(t.split(":")[1]) for t in texts if t.startswith("Your Score:")]
if ran != list(range(1, tests + 1)):
    sys.exit(f"FAIL: seed {seed}: tests run {ran}")
if any(s < 50 for s in scores):
    sys.exit(f"FAIL: seed {seed}: scores {scores}")
if "What is your name?" not in texts or "Quit?   YES     NO" not in texts:
    sys.exit(f"FAIL: seed {seed}: no name board or no quit box")
PY
  [[ "$(head -n 1 ZORBLES.pl | tr -d '\r')" == ROBOT ]] || fail "seed $seed: player file $(cat ZORBLES.pl)"
done
