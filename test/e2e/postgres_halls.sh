# Two hall processes on one PostgreSQL: a burst of clients, each posting to either, lists every
# run once; a hall killed with kill -9 while it verifies leaves its claim, and the other hall
# verifies the submission and lists its runs. Skips where PostgreSQL's server is missing.
source "$(dirname "$0")/lib.bash"
set -- "$1" "$2" postgres
source "$(dirname "$0")/hall.bash"
SERIES=4
for seed in $(seq 1 $SERIES); do
  mkdir "play$seed"
  cp "$BUILD"/run/* "play$seed/"
  (cd "play$seed" && "$ZORBLES" --headless --seed "$seed" --autoplay-runs 3 --record ../series$seed.zj \
    >out.txt 2>&1) &
done
wait
for seed in $(seq 1 $SERIES); do [[ -s series$seed.zj ]] || fail "series $seed not recorded"; done

start_hall first.log --rate 100000 --workers 1
FIRST_PID=$HALL_PID FIRST_URL=$HALL_URL
start_hall second.log --rate 100000 --workers 1
SECOND_PID=$HALL_PID SECOND_URL=$HALL_URL
trap 'kill -9 "$FIRST_PID" "$SECOND_PID" 2>/dev/null; stop_postgres; rm -rf "$WORK"' EXIT

# A series posted to the first hall alone, killed once its verification has begun.
HALL_URL=$FIRST_URL
[[ $(post series1.zj orphan.json) == 202 ]] || fail "the first series: $(cat orphan.json)"
orphan=$(json_field orphan.json id)
for _ in $(seq 1 600); do
  pgrep -P "$FIRST_PID" >/dev/null && break
  sleep 0.01
done
pgrep -P "$FIRST_PID" >/dev/null || fail "the first hall never began the verification"
kill -9 "$FIRST_PID"
wait "$FIRST_PID" 2>/dev/null || true
HALL_URL=$SECOND_URL
wait_settled "$orphan" >orphan_state.json
grep -q '"status":"accepted"' orphan_state.json || fail "the orphan: $(cat orphan_state.json)"

# A burst from eight clients, each posting every series and forgeries to both halls in turn; the
# first is started again on the same database meanwhile.
start_hall first-again.log --rate 100000 --workers 1
FIRST_PID=$HALL_PID FIRST_URL=$HALL_URL
for client in $(seq 1 8); do
  (
    for n in $(seq 1 10); do
      if ((n <= SERIES)); then file=series$n.zj; else
        file=forged$client-$n.zj
        { printf 'ZORBLJ'; head -c 2000 /dev/urandom; } >"$file"
      fi
      if (((client + n) % 2)); then HALL_URL=$FIRST_URL; else HALL_URL=$SECOND_URL; fi
      [[ $(post "$file" "answer$client-$n.json") == 202 ]] || { cat "answer$client-$n.json" *.log; exit 1; }
      json_field "answer$client-$n.json" id >>"acked$client.txt"
    done
  ) &
done
for client in $(seq 1 8); do wait -n || fail "a client was refused"; done
for id in $(cat acked*.txt | sort -u); do wait_settled "$id" >/dev/null; done
curl -sf "$FIRST_URL/api/scores?player=computer" >first.json
curl -sf "$SECOND_URL/api/scores?player=computer" >second.json
cmp -s first.json second.json || fail "the halls list different tables"
python3 - "$SERIES" <<'PY' || exit 1
import json, sys
keys = [(e["session"], e["run"]) for e in json.load(open("first.json"))["entries"]]
if len(keys) != len(set(keys)):
    sys.exit(f"FAIL: a run listed twice: {keys}")
sessions = {}
for session, run in keys:
    sessions.setdefault(session, []).append(run)
want = int(sys.argv[1])
if len(sessions) != want or any(sorted(runs) != [1, 2, 3] for runs in sessions.values()):
    sys.exit(f"FAIL: listed {sessions}, wanted {want} sessions of runs 1 to 3")
PY
