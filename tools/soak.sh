#!/usr/bin/env bash
# Soak: computer-played series of all six tests, headless, in the ASan+UBSan build. Two copies
# share one folder and end their runs into the same high score table, as two players on one
# machine would. Every series must end through the quit box with status 0, without a sanitizer
# report, and every run's entry must be in the table. Then peak memory over longer and longer
# sessions, and the kill and two-copies tests of the table file, many times over.
#
#   tools/soak.sh [--series N] [--memory "R1 R2 ..."] [--table-repeats N] [--ci] [--preset NAME] [--keep]
#
# --series N  series to play (default 1000, so 1000 runs of every test); --memory the lengths in
# runs of the sessions measured (default 6 60 300); --table-repeats how often the table file's
# tests run (default 1000); --ci a short version of all three;
# --preset    the build to soak (default asan; release measures the speed of a normal build);
# --keep      leave the work folder for a look.
set -euo pipefail
cd "$(dirname "$0")/.."

SERIES=1000 PRESET=asan KEEP=0
MEMORY_RUNS=(6 60 300) TABLE_REPEATS=1000
while (($#)); do
  case $1 in
    --series) SERIES=$2; shift ;;
    --memory) read -r -a MEMORY_RUNS <<<"$2"; shift ;;
    --table-repeats) TABLE_REPEATS=$2; shift ;;
    --ci) SERIES=4 MEMORY_RUNS=(6 12 24) TABLE_REPEATS=3 ;;
    --preset) PRESET=$2; shift ;;
    --keep) KEEP=1 ;;
    *) echo "usage: tools/soak.sh [--series N] [--memory \"R1 R2 ...\"] [--table-repeats N] [--ci] [--preset NAME] [--keep]" >&2
       exit 2 ;;
  esac
  shift
done

cmake --preset "$PRESET" >/dev/null
cmake --build --preset "$PRESET" >/dev/null
BUILD=$PWD/build/$PRESET
WORK=$(mktemp -d)
((KEEP)) || trap 'rm -rf "$WORK"' EXIT
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:exitcode=99
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1:exitcode=98

# One series in folder $1 with seed $2: its status, peak memory (KiB) and wall seconds in $1/$2.*
series() {
  (cd "$1" && /usr/bin/time -f '%x %M %e' -o "$2.time" \
     "$BUILD/zorbles" --headless --seed "$2" --autoplay-runs "${3:-6}" --trace "$2.trace" >"$2.out" 2>&1 || true)
}

echo "soak: $SERIES series of six runs in build/$PRESET, two copies to a folder"
for ((pair = 0; pair < (SERIES + 1) / 2; ++pair)); do
  dir=$WORK/pair$pair
  mkdir -p "$dir" && cp "$BUILD"/run/* "$dir"
  a=$((2 * pair + 1)) b=$((2 * pair + 2))
  series "$dir" "$a" &
  ((b <= SERIES)) && series "$dir" "$b" &
  wait
  python3 tools/soak_check.py "$dir" >>"$WORK/results.txt" || { cat "$WORK/results.txt" | tail -n 3; exit 1; }
  rm -f "$dir"/*.pcx "$dir"/*.fil "$dir"/*.trace
done
python3 tools/soak_check.py --summary "$WORK/results.txt"

echo "memory: peak resident size of one copy over sessions of ${MEMORY_RUNS[*]} runs"
mkdir -p "$WORK/memory" && cp "$BUILD"/run/* "$WORK/memory"
# AddressSanitizer holds freed memory back (256 MiB by default) to catch late uses; with little
# held back, the peak shows what the program itself keeps.
for runs in "${MEMORY_RUNS[@]}"; do
  ASAN_OPTIONS=$ASAN_OPTIONS:quarantine_size_mb=4 series "$WORK/memory" "$runs" "$runs"
  read -r status kib seconds <"$WORK/memory/$runs.time"
  [[ $status == 0 ]] || { echo "a session of $runs runs ended with status $status" >&2; tail -n 5 "$WORK/memory/$runs.out"; exit 1; }
  echo "  $runs runs: $kib KiB, $seconds s"
done

echo "table file: the kill and two-copies tests, $TABLE_REPEATS times"
(cd "$WORK" && "$BUILD/test/zorbles_tests" --gtest_filter='HighScoreSharingTest.*' --gtest_repeat="$TABLE_REPEATS" \
   --gtest_brief=1 >table.out 2>&1) || { tail -n 20 "$WORK/table.out"; exit 1; }
echo "  passed $((TABLE_REPEATS * 2)) times"
