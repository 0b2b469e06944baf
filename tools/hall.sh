#!/usr/bin/env bash
# Builds the hall of fame in release mode and serves it on 127.0.0.1:8080, its SQLite database
# and journals in hall-data/ (any options are passed on: --port, --data, --admin-token-file ...).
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
hall=(build/release/zorbles-hall --data hall-data --pictures build/release/run)
$postgres || exec "${hall[@]}" "$@"

source tools/postgres.bash
trap stop_postgres EXIT
# ZORBLES_POSTGRES_PORTS="FIRST LAST": where the server may listen.
read -r first last <<<"${ZORBLES_POSTGRES_PORTS:-15432 15531}"
start_postgres "$first" "$last"
echo "hall.sh: PostgreSQL at $POSTGRES_URL (folder $POSTGRES_DIR)"
"${hall[@]}" --database "$POSTGRES_URL" "$@"
