#!/usr/bin/env bash
# Builds the hall of fame in release mode and serves it on 127.0.0.1:8080, its SQLite database
# and journals in hall-data/ (any options are passed on: --port, --data, --admin-token-file ...).
set -euo pipefail
cd "$(dirname "$0")/.."
tools/deps.sh hall
cmake --preset release >/dev/null
cmake --build --preset release --target zorbles-hall zorbles-art
exec build/release/zorbles-hall --data hall-data --pictures build/release/run "$@"
