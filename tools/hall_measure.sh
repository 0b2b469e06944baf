#!/usr/bin/env bash
# Measures the hall under a burst: records computer-played series headless (kept in
# build/release/hall-journals/, for the build that recorded them), serves a fresh hall on 127.0.0.1, and lets tools/hall_load.py send
# them with forged ones from 20 clients at once. Prints the answer times and the server's memory.
# Options: --journals N (150), --port P (18150), --workers N (half the processors);
# --postgres: the hall on a PostgreSQL of its own (tools/postgres.bash); --halls N (1): with
# --postgres, N hall processes on ports P, P+1, ... sharing it, the clients taking turns.
set -euo pipefail
cd "$(dirname "$0")/.."
journals=150 port=18150 workers=$(($(nproc) / 2)) postgres=false halls=1
while [ $# -gt 0 ]; do
  case $1 in
    --journals) journals=$2; shift 2 ;;
    --port) port=$2; shift 2 ;;
    --workers) workers=$2; shift 2 ;;
    --postgres) postgres=true; shift ;;
    --halls) halls=$2; shift 2 ;;
    *) echo "unknown option $1" >&2; exit 2 ;;
  esac
done
cmake --preset release >/dev/null
cmake --build --preset release --target zorbles zorbles-hall zorbles-art
build=$PWD/build/release
# Another build may record other journals, or journals its verifier no longer takes.
store=$build/hall-journals/$(sha256sum "$build/zorbles" | cut -c1-16)
mkdir -p "$store"
record() {
  local seed=$1 folder
  [ -s "$store/series$seed.zj" ] && return 0
  folder=$(mktemp -d)
  cp "$build"/run/* "$folder/"
  (cd "$folder" && "$build/zorbles" --headless --seed "$seed" --autoplay-runs 6 \
    --record "$store/series$seed.zj.part" >/dev/null 2>&1)
  mv "$store/series$seed.zj.part" "$store/series$seed.zj"
  rm -rf "$folder"
}
export -f record
export build store
seq 1 "$journals" | xargs -P "$(($(nproc) / 2))" -I{} bash -c 'record {}'

data=$(mktemp -d)
pids=() urls=() store_option=()
source tools/postgres.bash
trap 'kill "${pids[@]}" 2>/dev/null || true; stop_postgres; rm -rf "$data"' EXIT
if $postgres; then
  # ZORBLES_POSTGRES_PORTS="FIRST LAST": where the server may listen.
  read -r first last <<<"${ZORBLES_POSTGRES_PORTS:-15432 15531}"
  start_postgres "$first" "$last"
  store_option=(--database "$POSTGRES_URL")
elif [ "$halls" -ne 1 ]; then
  echo "--halls needs --postgres: halls share a PostgreSQL, not an SQLite file" >&2
  exit 2
fi
for n in $(seq 0 $((halls - 1))); do
  "$build/zorbles-hall" --port $((port + n)) --data "$data" "${store_option[@]}" \
    --pictures "$build/run" --rate 100000 --workers "$workers" >"$data/hall$n.log" 2>&1 &
  pids+=($!) urls+=(--url "http://127.0.0.1:$((port + n))")
  for _ in $(seq 1 100); do grep -q "serving on" "$data/hall$n.log" && break; sleep 0.05; done
  curl -sf "http://127.0.0.1:$((port + n))/api/scores" >/dev/null
done
pid=${pids[0]}
echo "server memory at rest: $(awk '/VmRSS/ {printf "%.1f MiB", $2 / 1024}' /proc/$pid/status)"
python3 tools/hall_load.py "${urls[@]}" --pid "$pid" \
  $(seq -f "$store/series%g.zj" 1 "$journals")
