# The hall end to end: a series the computer played headless is posted with curl, replayed by the
# hall and listed with the names, scores, dates and times of the local table, on the computer's
# table only. A journal cut short lists the runs before its cut, the whole one the rest, and the
# same journal twice lists nothing again. Too large a body and a flood are refused with reasons.
source "$(dirname "$0")/lib.bash"
source "$(dirname "$0")/hall.bash"
mkdir play
cp "$BUILD"/run/* play/
(cd play && "$ZORBLES" --headless --seed 11 --autoplay-runs 6 --record ../series.zj >out.txt 2>&1) ||
  fail "the series did not play: $(tail -n 3 play/out.txt)"
# A cut at about half: the first runs' ends are in it, the last ones' not.
head -c $(($(stat -c %s series.zj) / 2)) series.zj >half.zj

start_hall hall.log --data data --rate 20
# A second hall on the same port is refused, not given half the clients.
if "$HALL" --port "${HALL_URL##*:}" --pictures "$BUILD/run" --data other >second.log 2>&1; then
  fail "a second hall served on the same port"
fi
grep -q "cannot listen" second.log || fail "a second hall on the port: $(cat second.log)"

[[ $(post half.zj half.json) == 202 ]] || fail "the cut journal: $(cat half.json)"
half_id=$(json_field half.json id)
wait_settled "$half_id" >half_state.json
[[ $(post series.zj whole.json) == 202 ]] || fail "the whole journal: $(cat whole.json)"
whole_id=$(json_field whole.json id)
wait_settled "$whole_id" >whole_state.json
[[ $(post series.zj again.json) == 202 ]] || fail "the same journal again: $(cat again.json)"
[[ $(json_field again.json id) == "$whole_id" ]] || fail "the same journal got another id"

curl -sf "$HALL_URL/api/scores?player=computer" >computer.json
curl -sf "$HALL_URL/api/scores" >people.json
curl -sf "$HALL_URL/?player=computer" >page.html
curl -sf -o listed.zj "$HALL_URL/api/journals/$whole_id" || fail "no journal for the listed runs"
cmp -s listed.zj series.zj || fail "the journal served is not the one submitted"

python3 - <<'PY' || exit 1
import json, sys
def fail(text): sys.exit("FAIL: " + text)
half, whole = json.load(open("half_state.json")), json.load(open("whole_state.json"))
for state in (half, whole):
    if state["status"] != "accepted":
        fail(f"submission {state['id']} {state['status']}: {state['reason']}")
local = []
for line in open("play/ZORBLES.hi", encoding="latin-1", newline="").read().split("\r\n"):
    if len(line) >= 56 and line[21:36].strip() != "-1":
        local.append((line[0:20].strip(), int(line[21:36]), line[37:47], line[48:56]))
if len(local) != 6:
    fail(f"the local table holds {len(local)} entries")
entries = json.load(open("computer.json"))["entries"]
listed = [(e["name"], e["score"], e["date"], e["time"]) for e in entries]
if sorted(listed) != sorted(local):
    fail(f"listed {listed}, the local table shows {local}")
runs = sorted(e["run"] for e in entries)
if runs != [1, 2, 3, 4, 5, 6]:
    fail(f"runs listed {runs}")
first = [e["run"] for e in half["entries"]]
rest = [e["run"] for e in whole["entries"]]
if not first or not rest or sorted(first + rest) != runs:
    fail(f"the cut journal listed runs {first}, the whole one {rest}")
if json.load(open("people.json"))["entries"]:
    fail("the computer's runs are on the people's table")
page = open("page.html").read()
for name, score, date, time in local:
    if f">{score}<" not in page or time not in page:
        fail(f"the page lacks {score} at {time}")
PY

# Too large: refused from its length, and also when it comes in chunks without one.
head -c $((17 * 1024 * 1024)) /dev/zero | { printf ZORBLJ; cat; } >huge.zj
[[ $(post huge.zj huge.json) == 413 ]] || fail "a huge body: $(cat huge.json)"
grep -q "larger than the hall takes" huge.json || fail "no reason for 413: $(cat huge.json)"
code=$(curl -s -o chunked.json -w '%{http_code}' -H 'Transfer-Encoding: chunked' \
  -H 'Content-Type: application/octet-stream' --data-binary @huge.zj "$HALL_URL/api/submissions")
[[ $code == 413 ]] || fail "a huge chunked body: $code $(cat chunked.json)"

# A flood from one address: the rest of the minute's 20 are used up, then 429 with a reason.
printf 'not a journal' >junk.bin
codes=$(for _ in $(seq 1 25); do post junk.bin flood.json; echo; done | sort | uniq -c)
[[ "$codes" == *429* ]] || fail "no 429 in a flood: $codes"
grep -q "too many requests" flood.json || fail "no reason for 429: $(cat flood.json)"
[[ "$codes" == *400* ]] || fail "no 400 for a body that is not a journal: $codes"
curl -sf "$HALL_URL/api/scores?player=computer" >/dev/null || fail "the table is not served in a flood"
stop_hall
