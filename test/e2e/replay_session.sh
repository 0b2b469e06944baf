# A headless session through the opening and runs of the tests, recorded and replayed: the
# replay shows the same screens (their hashes are in the trace), plays the same sound and leaves
# the same files (ZORBLES.hi, ZORBLES.pl), whatever the replay's folder holds of them, and
# recording changes nothing in the run. A damaged journal is refused, a cut one
# replays up to its cut and stops there, and a replay that meets other pictures stops where the
# screen first differs.
source "$(dirname "$0")/lib.bash"
for folder in plain recorded replayed cut other edited; do
  mkdir "$folder"
  cp "$2"/run/* "$folder"/
done
cp other/back1.pcx other/intro2.pcx

python3 - >script.txt <<'PY'
import random
pick = random.Random(5)
events = [(t + 0.5, "click 300 30") for t in range(1, 100)]
events += [(20 + i * 0.37, f"click {pick.randint(31, 275)} {pick.randint(50, 172)}") for i in range(200)]
events += [(100, "key Esc"), (101, "key y")]
for t, e in sorted(events):
    print(f"at {t:.3f} {e}")
PY

options=(--headless --seed 11 --start-time 12:00:00 --script ../script.txt --trace trace.txt --wav out.wav '*1' '#3')
(cd plain && "$ZORBLES" "${options[@]}" >out.txt 2>&1) || fail "plain run: $(cat plain/out.txt)"
(cd recorded && "$ZORBLES" "${options[@]}" --record ../session.zj >out.txt 2>&1) || fail "recording: $(cat recorded/out.txt)"
(cd replayed && "$ZORBLES" --replay ../session.zj --trace trace.txt --wav out.wav >out.txt 2>&1) ||
  fail "replay: $(cat replayed/out.txt)"

grep -q '"Session Test 1 Over"' recorded/trace.txt || fail "the session did not play test 1"
frames=$(grep -c '^[0-9.]* frame [0-9a-f]\{8\}$' recorded/trace.txt)
[ "$frames" -gt 500 ] || fail "only $frames screens checked"
grep -v ' frame ' recorded/trace.txt | cmp -s - plain/trace.txt || fail "recording changed the run"
cmp -s plain/out.wav recorded/out.wav || fail "recording changed the sound"
cmp -s recorded/trace.txt replayed/trace.txt || fail "the replay's trace (and its screens) differ"
cmp -s recorded/out.wav replayed/out.wav || fail "the replay's sound differs"
[ -s recorded/ZORBLES.hi ] && [ -s recorded/ZORBLES.pl ] || fail "the session wrote no high score table or player file"
cmp -s recorded/ZORBLES.hi replayed/ZORBLES.hi && cmp -s recorded/ZORBLES.pl replayed/ZORBLES.pl ||
  fail "the replay's high score table or player file differs"
diff -r recorded replayed >/dev/null || fail "the replay left other files: $(diff -rq recorded replayed)"

# The score files' reads come from the journal: a table edited since changes nothing.
printf 'CHEAT                          32000 12-01-2026 09:00:00\r\n' >edited/ZORBLES.hi
printf 'SOMEONE\r\n\r\n' >edited/ZORBLES.pl
(cd edited && "$ZORBLES" --replay ../session.zj --trace trace.txt >out.txt 2>&1) ||
  fail "replay over an edited table: $(cat edited/out.txt)"
cmp -s recorded/trace.txt edited/trace.txt || fail "an edited table changed the replay"
cmp -s recorded/ZORBLES.hi edited/ZORBLES.hi || fail "the replay over an edited table wrote another table"

# A changed byte: refused before anything runs, with the place.
python3 - <<'PY'
data = bytearray(open("session.zj", "rb").read())
data[len(data) // 2] ^= 0x10
open("damaged.zj", "wb").write(data)
open("cut.zj", "wb").write(data[: len(data) // 3])
PY
status=0
"$ZORBLES" --replay damaged.zj >out.txt 2>&1 || status=$?
[ "$status" -eq 2 ] && grep -q "journal damaged.zj: damaged at byte [0-9]*: " out.txt || fail "damaged: $status $(cat out.txt)"

# Cut short: the replay repeats the session up to the cut, then stops and says so.
status=0
(cd cut && "$ZORBLES" --replay ../cut.zj --trace trace.txt >out.txt 2>&1) || status=$?
[ "$status" -eq 4 ] && grep -q "stops at host call [0-9]* .*: the journal ends here: the recording was cut short" cut/out.txt ||
  fail "cut: $status $(cat cut/out.txt)"
lines=$(wc -l <cut/trace.txt)
[ "$lines" -gt 100 ] && head -n "$lines" recorded/trace.txt | cmp -s - cut/trace.txt || fail "the cut replay went its own way"

# Other pictures than at the recording: out of step at the first screen that differs.
status=0
(cd other && "$ZORBLES" --replay ../session.zj >out.txt 2>&1) || status=$?
[ "$status" -eq 4 ] && grep -q "stops at host call [0-9]* (record [0-9]*, byte [0-9]* of the journal, [0-9.]* s into the session): the screen differs from the recording's" other/out.txt ||
  fail "other pictures: $status $(cat other/out.txt)"

status=0
"$ZORBLES" --replay session.zj --seed 3 >out.txt 2>&1 || status=$?
[ "$status" -eq 2 ] && grep -q "takes the seed" out.txt || fail "--replay with --seed: $status"
echo ok
