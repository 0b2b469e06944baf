# kill -9 of the hall during a burst of submissions from eight clients: after a restart on the same
# data every acknowledged submission is there once, the pending ones are verified, and the series
# among them are listed run by run, none twice and none in part.
source "$(dirname "$0")/lib.bash"
source "$(dirname "$0")/hall.bash"
SERIES=3
for seed in $(seq 1 $SERIES); do
  mkdir "play$seed"
  cp "$BUILD"/run/* "play$seed/"
  (cd "play$seed" && "$ZORBLES" --headless --seed "$seed" --autoplay-runs 2 --record ../series$seed.zj \
    >out.txt 2>&1) &
done
wait
for seed in $(seq 1 $SERIES); do [[ -s series$seed.zj ]] || fail "series $seed not recorded"; done

start_hall hall1.log --data data --rate 100000 --workers 2
# Each client posts the series and then its own forged journals, noting the ids acknowledged.
for client in $(seq 1 8); do
  (
    for n in $(seq 1 40); do
      if ((n <= SERIES)); then file=series$n.zj; else
        file=forged$client-$n.zj
        { printf 'ZORBLJ'; head -c 2000 /dev/urandom; } >"$file"
      fi
      code=$(post "$file" "answer$client-$n.json" 2>/dev/null) || true
      [[ $code == 202 ]] && echo "$(json_field "answer$client-$n.json" id)" >>"acked$client.txt"
    done
  ) &
done
# Killed while it writes: once the first acknowledgements are in.
for _ in $(seq 1 1500); do
  [[ $(cat acked*.txt 2>/dev/null | sort -u | wc -l) -ge 30 ]] && break
  sleep 0.02
done
kill -9 "$HALL_PID"
wait "$HALL_PID" 2>/dev/null || true
HALL_PID=
wait
acked=$(cat acked*.txt | sort -u | wc -l)
((acked >= 30)) || fail "only $acked submissions acknowledged before the kill"

start_hall hall2.log --data data --workers 2
# Posted again in case the kill came before one was acknowledged: it is listed once all the same.
for seed in $(seq 1 $SERIES); do
  [[ $(post series$seed.zj again.json) == 202 ]] || fail "series $seed again: $(cat again.json)"
  json_field again.json id >>acked0.txt
done
for id in $(cat acked*.txt | sort -u); do
  wait_settled "$id" >state.json || fail "acknowledged submission $id lost"
  grep -q '"status":"\(accepted\|refused\)"' state.json || fail "$id: $(cat state.json)"
done
curl -sf "$HALL_URL/api/scores?player=computer" >computer.json
python3 - "$SERIES" <<'PY' || exit 1
import json, sys
entries = json.load(open("computer.json"))["entries"]
keys = [(e["session"], e["run"]) for e in entries]
if len(keys) != len(set(keys)):
    sys.exit(f"FAIL: a run listed twice: {keys}")
sessions = {}
for session, run in keys:
    sessions.setdefault(session, []).append(run)
want = int(sys.argv[1])
if len(sessions) != want or any(sorted(runs) != [1, 2] for runs in sessions.values()):
    sys.exit(f"FAIL: listed {sessions}, wanted {want} sessions of runs 1 and 2")
PY
stop_hall
