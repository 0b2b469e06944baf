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
expect_refused --headless --volume 101
expect_refused --headless --volume loud
expect_refused --headless --data-dir=
expect_refused --headless --start-time 25:00:00
expect_refused --headless --date 02-30-2001
expect_refused --headless --script missing.txt
printf 'at 1 click 1 1\nat 2 fly 3\n' >bad.txt
expect_refused --headless --script bad.txt
grep -q 'bad.txt:2:' out.txt || fail "the message does not name line 2: $(cat out.txt)"

# The window's sound options are taken, and change nothing headless.
printf 'at 20 quit\n' >quit.txt
BUILD=$2
cp -r "$BUILD/run" pictures
(cd pictures && "$ZORBLES" --headless --seed 1 --start-time 12:00:00 --script ../quit.txt --wav ../plain.wav >/dev/null 2>&1) || fail "plain run"
(cd pictures && "$ZORBLES" --headless --seed 1 --start-time 12:00:00 --script ../quit.txt --wav ../muted.wav \
  --mute --volume 40 >/dev/null 2>&1) || fail "--mute --volume 40 refused"
cmp -s plain.wav muted.wav || fail "--mute changed the headless sound capture"

# --data-dir plays in the folder it names; files named on the command line stay where they were.
mkdir elsewhere
status=0
(cd elsewhere && "$ZORBLES" --headless --seed 1 --script ../quit.txt --trace trace.txt --data-dir ../pictures \
  >../out.txt 2>&1) || status=$?
[ "$status" -eq 0 ] || fail "--data-dir exited $status: $(cat out.txt)"
grep -q '^[0-9.]* picture "pemlogo.pcx" 0$' elsewhere/trace.txt || fail "--data-dir: no logo in the trace"
[ ! -e pictures/trace.txt ] || fail "the trace went into the data folder"
status=0
"$ZORBLES" --headless --seed 1 --script quit.txt --data-dir new/folder >out.txt 2>&1 || status=$?
[ -d new/folder ] || fail "--data-dir did not make its folder"
grep -qx 'ERROR 53  IN KVD-001 Ziroz Ovezira' out.txt || fail "an empty data folder has lists: $(cat out.txt)"
: >afile
expect_refused --headless --data-dir afile/sub
grep -q 'afile/sub' out.txt || fail "the message does not name the folder: $(cat out.txt)"

# A script that forgot its quit: the run is closed a minute after its last event, and says so.
printf 'at 2 click 10 10\n' >no_quit.txt
status=0
(cd pictures && timeout 60 "$ZORBLES" --headless --seed 1 --script ../no_quit.txt --trace ../no_quit_trace.txt \
  >../out.txt 2>&1) || status=$?
[ "$status" -eq 0 ] || fail "a script without quit exited $status: $(cat out.txt)"
grep -q 'the script ended at 2.100 s without quit' out.txt || fail "no word of the missing quit: $(cat out.txt)"
last=$(tail -n 1 no_quit_trace.txt | cut -d' ' -f1)
python3 -c "import sys; sys.exit(not 62 <= float('$last') < 70)" || fail "the run went on to $last s"
echo ok
