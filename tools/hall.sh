#!/usr/bin/env bash
# Builds the hall of fame in release mode and serves it on 127.0.0.1:8080, its SQLite database
# and journals in hall-data/ (any options are passed on: --port, --data, --admin-token-file ...),
# with the game's web page at /play/ when emscripten is installed to build it (tools/web.sh).
# With --postgres first, the hall is kept instead in a PostgreSQL of Debian's packages started in
# a temporary folder by an unprivileged user, and thrown away when the hall stops.
set -euo pipefail
cd "$(dirname "$0")/.."
postgres=false
if [[ ${1:-} == --postgres ]]; then
  postgres=true
  shift
fi
if $postgres; then tools/deps.sh postgres; else tools/deps.sh hall; fi
cmake --preset release >/dev/null
cmake --build --preset release --target zorbles-hall zorbles-art
if command -v emcc >/dev/null; then
  tools/web.sh || echo "hall.sh: the web page did not build; the hall serves without /play/" >&2
else
  echo "hall.sh: no emscripten here, so no web page to serve at /play/ (apt-get install emscripten, or tools/web.sh as root)" >&2
fi
hall=(build/release/zorbles-hall --data hall-data --pictures build/release/run)
$postgres || exec "${hall[@]}" "$@"

source tools/postgres.bash
trap stop_postgres EXIT
# ZORBLES_POSTGRES_PORTS="FIRST LAST": where the server may listen.
read -r first last <<<"${ZORBLES_POSTGRES_PORTS:-15432 15531}"
start_postgres "$first" "$last"
echo "hall.sh: PostgreSQL at $POSTGRES_URL (folder $POSTGRES_DIR)"
"${hall[@]}" --database "$POSTGRES_URL" "$@"
