#!/usr/bin/env bash
# Builds the game for the browser into build/web/site, a folder any static web server can serve.
# "tools/web.sh test" then plays it in headless Chromium (test/web).
# As root it installs what it needs from Debian (emscripten; chromium for the test).
set -euo pipefail
cd "$(dirname "$0")/.."

need=()
command -v emcc >/dev/null || need+=(emscripten)
if [ "${1:-}" = test ]; then
  command -v chromium >/dev/null || need+=(chromium)
  command -v node >/dev/null || need+=(nodejs)
  command -v npm >/dev/null || need+=(npm)
fi
if [ ${#need[@]} -gt 0 ]; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "Missing packages. Install them with:" >&2
    echo "  sudo apt-get install -y ${need[*]}" >&2
    exit 1
  fi
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${need[@]}"
fi

# The pictures are drawn by the native art tool; the native game also draws what the test
# compares the page with.
tools/deps.sh test
cmake --preset release >/dev/null
cmake --build --preset release --target zorbles zorbles-art zorbles-icon

# Optimised emscripten builds run acorn from Debian's node modules.
export NODE_PATH=/usr/share/nodejs
cmake --preset web >/dev/null
cmake --build --preset web

site=build/web/site
# Each file as a server would send it compressed; the whole page is kept under 500 KB.
gzipped() { local sum=0 file; for file in "$@"; do sum=$((sum + $(gzip -9 < "$file" | wc -c))); done; echo $((sum / 1000)); }
page=$(gzipped "$site"/*)
echo "Page in $site: $page KB gzipped in all (the program $(gzipped "$site"/zorbles.js "$site"/zorbles.wasm) KB, pictures $(gzipped "$site"/zorbles.data) KB)"
if [ "$page" -ge 500 ]; then
  echo "The page is over its 500 KB: find what it carries that it need not." >&2
  exit 1
fi

if [ "${1:-}" = test ]; then
  cd test/web
  npm ci --no-audit --no-fund --loglevel=error
  ZORBLES_SITE="$PWD/../../$site" ZORBLES_NATIVE="$PWD/../../build/release" node --test
fi
