#!/usr/bin/env bash
# Measures the hall under a burst: records computer-played series headless (kept in
# build/release/hall-journals/, for the build that recorded them), serves a fresh hall on 127.0.0.1, and lets tools/hall_load.py send
# them with forged ones from 20 clients at once. Prints the answer times and the server's memory.
# Options: --journals N (150), --port P (18150), --workers N (half the processors).
set -euo pipefail
cd "$(dirname "$0")/.."
journals=150 port=18150 workers=$(($(nproc) / 2))
while [ $# -gt 0 ]; do
  case $1 in
    --journals) journals=$2; shift 2 ;;
    --port) port=$2; shift 2 ;;
    --workers) workers=$2; shift 2 ;;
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
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$data"' EXIT
"$build/zorbles-hall" --port "$port" --data "$data" --pictures "$build/run" --rate 100000 \
  --workers "$workers" >"$data/hall.log" 2>&1 &
pid=$!
for _ in $(seq 1 100); do grep -q "serving on" "$data/hall.log" && break; sleep 0.05; done
curl -sf "http://127.0.0.1:$port/api/scores" >/dev/null
echo "server memory at rest: $(awk '/VmRSS/ {printf "%.1f MiB", $2 / 1024}' /proc/$pid/status)"
python3 tools/hall_load.py --url "http://127.0.0.1:$port" --pid "$pid" \
  $(seq -f "$store/series%g.zj" 1 "$journals")
