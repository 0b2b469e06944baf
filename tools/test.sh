#!/usr/bin/env bash
# Builds everything in debug mode and runs every unit and end-to-end test.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/deps.sh test
cmake --preset debug >/dev/null
cmake --build --preset debug
ctest --preset debug -j "$(nproc)"
