#!/usr/bin/env bash
# Installs the Debian packages the build needs: "play" for the game, "hall" for the hall of fame's
# server, "postgres" for the hall on a PostgreSQL of its own, "test" for the whole suite,
# "measure" for tools/measure_window.sh.
set -euo pipefail
packages=(g++ cmake ninja-build pkg-config libsdl2-dev libpng-dev libcurl4-openssl-dev
          libcpp-httplib-dev nlohmann-json3-dev libsqlite3-dev libssl-dev libpq-dev)
if [ "${1:-play}" = test ]; then
  packages+=(libgtest-dev libgmock-dev libbenchmark-dev imagemagick netpbm python3 clang xvfb xdotool
             curl postgresql)
elif [ "${1:-play}" = postgres ]; then
  packages+=(postgresql)
elif [ "${1:-play}" = measure ]; then
  packages+=(xvfb xdotool procps python3-xlib)
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
if [ "$(id -u)" -eq 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
else
  echo "Missing packages. Install them with:" >&2
  echo "  sudo apt-get install -y ${missing[*]}" >&2
  exit 1
fi
