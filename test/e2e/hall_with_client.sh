# The game and the hall together: a computer-played series with --hall sends its journal after
# every run end to the real hall, which lists each run once, as the local table shows it.
source "$(dirname "$0")/lib.bash"
source "$(dirname "$0")/hall.bash"
start_hall hall.log --data data
mkdir play
cp "$BUILD"/run/* play/
(cd play && "$ZORBLES" --headless --seed 12 --autoplay-runs 3 --hall "$HALL_URL" >out.txt 2>&1) ||
  fail "the series did not play: $(tail -n 3 play/out.txt)"
[[ -z "$(ls play/hall/outbox 2>/dev/null)" ]] || fail "copies left unsent: $(ls play/hall/outbox)"
for _ in $(seq 1 600); do
  curl -sf "$HALL_URL/api/scores?player=computer" >computer.json
  python3 - <<'PY' && break
import json, sys
local = []
for line in open("play/ZORBLES.hi", encoding="latin-1", newline="").read().split("\r\n"):
    if len(line) >= 56 and line[21:36].strip() != "-1":
        local.append((line[0:20].strip(), int(line[21:36]), line[37:47], line[48:56]))
entries = json.load(open("computer.json"))["entries"]
listed = sorted((e["name"], e["score"], e["date"], e["time"]) for e in entries)
runs = sorted(e["run"] for e in entries)
sys.exit(0 if listed == sorted(local) and runs == [1, 2, 3] else 1)
PY
  sleep 0.2
done
python3 - <<'PY' || fail "the hall lists $(cat computer.json)"
import json, sys
sys.exit(0 if len(json.load(open("computer.json"))["entries"]) == 3 else 1)
PY
grep -q "refused\|could not" play/out.txt && fail "the game said: $(cat play/out.txt | grep -i hall)"
stop_hall
