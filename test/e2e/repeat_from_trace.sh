# A headless run on the machine's clock, with no seed, is repeated exactly from its trace's first
# line: the line names the seed (here the clock's), the date and the start time the run took.
source "$(dirname "$0")/lib.bash"
cp "$2"/run/* .
python3 - >script.txt <<'PY'
for t in range(1, 40):
    print(f"at {t + 0.5} click 160 100")
print("at 41 quit")
PY
"$ZORBLES" --headless --script script.txt --trace first.txt >out.txt 2>&1 || fail "first run: $(cat out.txt)"
line=$(head -n 1 first.txt)
[[ "$line" =~ ^0\.000\ run\ seed\ clock\ date\ ([0-9]{2}-[0-9]{2}-[0-9]{4})\ time\ ([0-9]{2}:[0-9]{2}:[0-9]{2})$ ]] ||
  fail "first line: $line"
date=${BASH_REMATCH[1]} time=${BASH_REMATCH[2]}
[ "$(grep -c ' run ' first.txt)" -eq 1 ] || fail "more than one run line"
rm -f ZORBLES.hi ZORBLES.pl
"$ZORBLES" --headless --date "$date" --start-time "$time" --script script.txt --trace second.txt >out.txt 2>&1 ||
  fail "second run: $(cat out.txt)"
cmp -s first.txt second.txt || fail "the run did not repeat from its first line: $(diff first.txt second.txt | head -n 4)"

rm -f ZORBLES.hi ZORBLES.pl
"$ZORBLES" --headless --seed 9 --date 02-29-2000 --start-time 23:59:58 --script script.txt --trace seeded.txt \
  >out.txt 2>&1 || fail "seeded run: $(cat out.txt)"
[ "$(head -n 1 seeded.txt)" = "0.000 run seed 9 date 02-29-2000 time 23:59:58" ] || fail "seeded: $(head -n 1 seeded.txt)"
echo ok
