# A throw-away PostgreSQL from Debian's packages, in a folder of its own, run by an unprivileged
# user (nobody, when this runs as root): for tools/hall.sh --postgres and the hall's tests.
# Source it; start_postgres sets POSTGRES_URL, stop_postgres ends it and removes its folder.
POSTGRES_DIR=
POSTGRES_URL=

# The server's programs, or nothing when the postgresql package is missing.
postgres_bin() {
  local dir
  for dir in $(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V -r); do
    [[ -x $dir/initdb && -x $dir/pg_ctl ]] && { echo "$dir"; return 0; }
  done
  return 1
}

# Runs a command as the cluster's owner.
as_postgres_owner() {
  if [[ $(id -u) -eq 0 ]]; then runuser -u nobody -- "$@"; else "$@"; fi
}

# start_postgres FIRST LAST [SERVER OPTIONS...]: on the first free port from FIRST to LAST.
start_postgres() {
  local first=$1 last=$2 bin port
  shift 2
  bin=$(postgres_bin) || { echo "no PostgreSQL server programs (apt-get install postgresql)" >&2; return 1; }
  POSTGRES_DIR=$(mktemp -d /tmp/zorbles-postgres.XXXXXX)
  [[ $(id -u) -ne 0 ]] || chown nobody "$POSTGRES_DIR"
  # trust: only this user's socket and 127.0.0.1 reach it, and it lives as long as the run.
  as_postgres_owner "$bin/initdb" -D "$POSTGRES_DIR/data" -U hall -A trust -E UTF8 --locale=C \
    >"$POSTGRES_DIR/initdb.log" 2>&1 || { cat "$POSTGRES_DIR/initdb.log" >&2; return 1; }
  for port in $(seq "$first" "$last" | shuf); do
    if as_postgres_owner "$bin/pg_ctl" -D "$POSTGRES_DIR/data" -l "$POSTGRES_DIR/server.log" -w \
        -o "-p $port -k $POSTGRES_DIR -c listen_addresses=127.0.0.1 $*" start >/dev/null 2>&1; then
      POSTGRES_URL=postgresql://hall@127.0.0.1:$port/postgres
      return 0
    fi
  done
  echo "PostgreSQL did not start: $(tail -n 3 "$POSTGRES_DIR/server.log")" >&2
  return 1
}

stop_postgres() {
  [[ -n $POSTGRES_DIR ]] || return 0
  as_postgres_owner "$(postgres_bin)/pg_ctl" -D "$POSTGRES_DIR/data" -m immediate stop \
    >/dev/null 2>&1 || true
  rm -rf "$POSTGRES_DIR"
  POSTGRES_DIR=
}
