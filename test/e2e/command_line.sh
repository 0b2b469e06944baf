# --help and --version exit 0; a bad option or script line is refused before the run starts.
source "$(dirname "$0")/lib.bash"
"$ZORBLES" --help | grep -q 'Usage: zorbles' || fail "--help"
"$ZORBLES" --version | grep -Eq '^zorbles [0-9]+\.[0-9]+' || fail "--version"

expect_refused() {
  local status=0
  "$ZORBLES" "$@" >out.txt 2>&1 || status=$?
  [ "$status" -eq 2 ] || fail "$* exited $status"
  [ -s out.txt ] || fail "$* gave no message"
}
expect_refused --headless --bogus
expect_refused --headless --seed
expect_refused --headless --seed=-4
expect_refused --headless --renderer opengl
expect_refused --headless --start-time 25:00:00
expect_refused --headless --date 02-30-2001
expect_refused --headless --script missing.txt
printf 'at 1 click 1 1\nat 2 fly 3\n' >bad.txt
expect_refused --headless --script bad.txt
grep -q 'bad.txt:2:' out.txt || fail "the message does not name line 2: $(cat out.txt)"
echo ok
