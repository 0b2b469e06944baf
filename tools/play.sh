#!/usr/bin/env bash
# Builds the game in release mode and plays it in a window, in the folder of its pictures.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/deps.sh play
cmake --preset release >/dev/null
cmake --build --preset release --target zorbles zorbles-art
cd build/release/run
exec ../zorbles "$@"
