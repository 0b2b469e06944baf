# A missing list ends in the error trap; a machine without a two-button mouse or without enough
# page memory gets the hardware notice.
source "$(dirname "$0")/lib.bash"
make_card card.ppm
convert card.ppm -colors 256 PCX:pemlogo.pcx
cp pemlogo.pcx pemblue.pcx

for list in intro back winner hs; do printf 'pemlogo.pcx\n' >"$list.fil"; done
status=0
"$ZORBLES" --headless --start-time 12:00:00 --seed 1 >out.txt 2>&1 || status=$?
[ "$status" -ne 0 ] || fail "missing extra.fil exited 0"
grep -qx 'ERROR 53  IN KVD-001 Ziroz Ovezira' out.txt || fail "no error line: $(cat out.txt)"

make_lists
status=0
"$ZORBLES" --headless --start-time 12:00:00 --mouse-buttons 1 >out.txt 2>&1 || status=$?
[ "$status" -eq 3 ] || fail "one-button mouse exited $status"
grep -q 'Sorry!  This toy requires at least a VGA monitor and 386 CPU with mouse to' out.txt || fail "no notice"
grep -q 'work!' out.txt || fail "no second notice line"
[ "$(grep -c '' out.txt)" -ge 24 ] || fail "the notice box is not 23 rows"

status=0
"$ZORBLES" --headless --start-time 12:00:00 --mouse-buttons 0 >out.txt 2>&1 || status=$?
[ "$status" -eq 3 ] || fail "no mouse driver exited $status"

# The notice waits for a key, longer than a headless run waits for a script's next event.
printf 'at 5 key a\n' >key.txt
status=0
"$ZORBLES" --headless --start-time 12:00:00 --page-memory 3 --script key.txt >out.txt 2>&1 || status=$?
[ "$status" -eq 3 ] || fail "three pages of memory exited $status"
grep -q "Your RAM isn't big enough to run this program!  Sorry!" out.txt || fail "no memory notice"

rm pemlogo.pcx pemblue.pcx
status=0
"$ZORBLES" --headless --start-time 12:00:00 >out.txt 2>&1 || status=$?
[ "$status" -eq 3 ] || fail "no logo exited $status"
echo ok
