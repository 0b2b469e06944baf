# The day's challenge on the real hall: a computer-played series with --daily plays on the day's
# seed, and its runs alone are on the day's table; a series on another seed is on the all-time one.
source "$(dirname "$0")/lib.bash"
source "$(dirname "$0")/hall.bash"
start_hall hall.log --data data
curl -sf "$HALL_URL/api/daily" >daily.json || fail "no daily seed"
DAY=$(json_field daily.json day)
SEED=$(json_field daily.json seed)
for series in daily other; do
  mkdir $series
  cp "$BUILD"/run/* $series/
done
(cd daily && "$ZORBLES" --headless --daily --autoplay-runs 2 --hall "$HALL_URL" >out.txt 2>&1) ||
  fail "the daily series did not play: $(tail -n 3 daily/out.txt)"
OTHER=$(( (SEED + 1) % 4294967296 ))
(cd other && "$ZORBLES" --headless --seed $OTHER --autoplay-runs 1 --hall "$HALL_URL" >out.txt 2>&1) ||
  fail "the other series did not play: $(tail -n 3 other/out.txt)"
for _ in $(seq 1 600); do
  curl -sf "$HALL_URL/api/scores?player=computer" >all.json
  python3 -c 'import json,sys; sys.exit(0 if len(json.load(open("all.json"))["entries"]) == 3 else 1)' && break
  sleep 0.2
done
curl -sf "$HALL_URL/api/scores?player=computer&daily=$DAY" >day.json || fail "no day's table"
python3 - <<'PY' || fail "the day's table lists $(cat day.json), all time $(cat all.json)"
import json, sys
day = json.load(open("day.json"))["entries"]
every = json.load(open("all.json"))["entries"]
daily_session = {e["session"] for e in day}
sys.exit(0 if len(every) == 3 and sorted(e["run"] for e in day) == [1, 2] and len(daily_session) == 1 else 1)
PY
curl -sf "$HALL_URL/api/daily" | grep -q "\"seed\":$SEED}" || fail "the day's seed changed"
stop_hall
