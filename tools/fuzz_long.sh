#!/usr/bin/env bash
# Runs every libFuzzer target from its seed inputs (fuzz/corpus/<target>) for a while each, and
# says how many inputs each ran and what it found. What a target learns is kept between runs in
# build/fuzz/corpus/<target>; the seed folders are only read. A finding is left as
# build/fuzz/findings/<target>/crash-* (or leak-, timeout-, oom-) and makes the exit status 1.
#
#   tools/fuzz_long.sh [--seconds N] [TARGET...]    (default 600 seconds a target, every target)
set -euo pipefail
cd "$(dirname "$0")/.."

SECONDS_EACH=600
TARGETS=()
while (($#)); do
  case $1 in
    --seconds) SECONDS_EACH=$2; shift ;;
    -*) echo "usage: tools/fuzz_long.sh [--seconds N] [TARGET...]" >&2; exit 2 ;;
    *) TARGETS+=("$1") ;;
  esac
  shift
done

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz >/dev/null
((${#TARGETS[@]})) || for source in fuzz/fuzz_*.cpp; do TARGETS+=("$(basename "$source" .cpp)"); done

found=0
for name in "${TARGETS[@]}"; do
  learned=build/fuzz/corpus/$name findings=build/fuzz/findings/$name
  mkdir -p "$learned" "$findings"
  seeds=()
  [[ -d fuzz/corpus/$name ]] && seeds=("fuzz/corpus/$name")
  log=$(mktemp)
  status=0
  "build/fuzz/fuzz/$name" -max_total_time="$SECONDS_EACH" -print_final_stats=1 -artifact_prefix="$findings/" \
    "$learned" "${seeds[@]}" >"$log" 2>&1 || status=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
  kept=$(find "$learned" -type f | wc -l)
  crashes=$(find "$findings" -type f | wc -l)
  printf '%-20s %12s inputs run, %5d in its corpus, %d findings\n' "$name" "${runs:-?}" "$kept" "$crashes"
  if ((status != 0 || crashes > 0)); then
    found=1
    grep -E 'ERROR|SUMMARY|Test unit written' "$log" | head -n 5
  fi
  rm -f "$log"
done
exit "$found"
