#!/usr/bin/env bash
# What the page costs the machine in Chromium: the processor time of all the browser's processes
# as a share of one core while the game waits on a picture ("wait": the instructions of test 1,
# nothing touched), while test 1 is played ("test 1") and after the game has ended ("ended").
# Each state is measured for 30 seconds: for some seconds after the game comes to a new state the
# browser's worker threads are still busy (with the program's code, as it grows hot there), and a
# measure of 10 seconds put a waiting picture anywhere from 0.2 to 3.3 % of a core.
#
#   tools/measure_page.sh [--seconds S] [--site FOLDER]
#
# Without --site it builds the page first (tools/web.sh); the native release build it makes
# there also plays the name board's check. Needs chromium, node and npm (tools/web.sh installs them).
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=30
site=
while [[ $# -gt 0 ]]; do
  case "$1" in
    --seconds) seconds=$2; shift 2 ;;
    --site) site=$(realpath "$2"); shift 2 ;;
    *) echo "usage: $0 [--seconds S] [--site FOLDER]" >&2; exit 2 ;;
  esac
done
if [[ -z $site ]]; then
  tools/web.sh >/dev/null
  site=$PWD/build/web/site
fi
[[ -f $site/index.html ]] || { echo "$0: no page in $site" >&2; exit 2; }

cd test/web
npm ci --no-audit --no-fund --loglevel=error
ZORBLES_SITE="$site" ZORBLES_NATIVE="$PWD/../../build/release" MEASURE_SECONDS="$seconds" node measure_page.mjs
