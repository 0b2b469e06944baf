# The store's unit cases on a PostgreSQL of their own: the same cases as SQLite's, and the claims
# of hall processes sharing the database. Skips where PostgreSQL's server is missing.
source "$(dirname "$0")/lib.bash"
source "$(dirname "$0")/../../tools/postgres.bash"
trap 'stop_postgres; rm -rf "$WORK"' EXIT
postgres_bin >/dev/null || { echo "SKIP: no PostgreSQL server programs (apt-get install postgresql)"; exit 77; }
start_postgres 18550 18599 -c fsync=off || fail "PostgreSQL did not start"
ZORBLES_TEST_POSTGRES=$POSTGRES_URL "$2/test/zorbles_tests" \
  --gtest_filter='*Postgres*' --gtest_brief=1 >tests.txt 2>&1 || fail "$(cat tests.txt)"
grep -q SKIPPED tests.txt && fail "cases skipped with a server there: $(cat tests.txt)"
exit 0
