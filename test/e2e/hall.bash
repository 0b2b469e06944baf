# Shared by the hall's end-to-end scripts: starting zorbles-hall on a free port of its own range,
# posting with curl and waiting for verdicts. Source after lib.bash.
BUILD=$2
HALL=$BUILD/zorbles-hall
[[ -x "$HALL" ]] || { echo "SKIP: no zorbles-hall in $2"; exit 77; }
command -v curl >/dev/null || { echo "SKIP: no curl"; exit 77; }
HALL_PID=
HALL_URL=
trap '[[ -z "$HALL_PID" ]] || kill -9 "$HALL_PID" 2>/dev/null; rm -rf "$WORK"' EXIT

# start_hall LOG OPTIONS...: serves on the first free port of 18100-18199; sets HALL_PID, HALL_URL.
start_hall() {
  local log=$1 port
  shift
  for port in $(seq 18100 18199 | shuf); do
    "$HALL" --port "$port" --pictures "$BUILD/run" "$@" >"$log" 2>&1 &
    HALL_PID=$!
    for _ in $(seq 1 100); do
      if grep -q "serving on" "$log"; then
        HALL_URL=http://127.0.0.1:$port
        return 0
      fi
      kill -0 "$HALL_PID" 2>/dev/null || break
      sleep 0.05
    done
    kill -9 "$HALL_PID" 2>/dev/null || true
    wait "$HALL_PID" 2>/dev/null || true
    grep -q "cannot listen" "$log" || fail "the hall did not start: $(cat "$log")"
  done
  fail "no free port for the hall"
}

stop_hall() {
  if [[ -n "$HALL_PID" ]]; then
    kill "$HALL_PID" 2>/dev/null || true
    wait "$HALL_PID" 2>/dev/null || true
    HALL_PID=
  fi
}

# post FILE OUT: the status code on stdout, the answer's body in OUT.
post() {
  curl -s -o "$2" -w '%{http_code}' -H 'Content-Type: application/octet-stream' \
    --data-binary @"$1" "$HALL_URL/api/submissions"
}

json_field() { python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))[sys.argv[2]])' "$1" "$2"; }

# wait_settled ID: waits (at most two minutes) until the submission is no longer pending.
wait_settled() {
  local state
  for _ in $(seq 1 1200); do
    state=$(curl -s "$HALL_URL/api/submissions/$1")
    [[ "$state" == *'"status":"pending"'* ]] || { echo "$state"; return 0; }
    sleep 0.1
  done
  fail "submission $1 still pending"
}
