# Shared by the hall's end-to-end scripts: starting zorbles-hall on a free port of its own range,
# posting with curl and waiting for verdicts. Source after lib.bash. A third argument "postgres"
# runs the script's hall on a PostgreSQL of its own instead of SQLite.
BUILD=$2
HALL=$BUILD/zorbles-hall
[[ -x "$HALL" ]] || { echo "SKIP: no zorbles-hall in $2"; exit 77; }
command -v curl >/dev/null || { echo "SKIP: no curl"; exit 77; }
HALL_PID=
HALL_URL=
HALL_PORTS=(18100 18199)
HALL_STORE=()
source "$(dirname "${BASH_SOURCE[0]}")/../../tools/postgres.bash"
trap '[[ -z "$HALL_PID" ]] || kill -9 "$HALL_PID" 2>/dev/null; stop_postgres; rm -rf "$WORK"' EXIT
if [[ ${3:-sqlite} == postgres ]]; then
  postgres_bin >/dev/null || { echo "SKIP: no PostgreSQL server programs (apt-get install postgresql)"; exit 77; }
  HALL_PORTS=(18500 18549)
  start_postgres 18550 18599 -c fsync=off || fail "PostgreSQL did not start"
  HALL_STORE=(--database "$POSTGRES_URL")
fi

# start_hall LOG OPTIONS...: serves on a free port of HALL_PORTS; sets HALL_PID, HALL_URL.
start_hall() {
  local log=$1 port
  shift
  for port in $(seq "${HALL_PORTS[@]}" | shuf); do
    "$HALL" --port "$port" --pictures "$BUILD/run" "${HALL_STORE[@]}" "$@" >"$log" 2>&1 &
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
