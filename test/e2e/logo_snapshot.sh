# A logo written by other encoders is shown pixel for pixel; the run leaves the orderly way, and
# the same seed and script give the same trace and snapshot.
source "$(dirname "$0")/lib.bash"
make_lists
make_card card.ppm
cat >script.txt <<'S'
at 1.0 snap shot.ppm
at 1.5 snap shot.png
at 2 click 100 100
at 3 quit
S

check_logo() {
  local status=0
  "$ZORBLES" --headless --seed 5 --start-time 10:00:00 --date 06-15-1994 --script script.txt \
    --trace trace.txt >out.txt 2>&1 || status=$?
  [ "$status" -eq 0 ] || fail "$1: exit status $status: $(cat out.txt)"
  convert pemlogo.pcx ppm:expected.ppm
  same_picture shot.ppm expected.ppm || fail "$1: snapshot differs from the picture"
  grep -Eq '^[0-9]+\.[0-9]{3} picture "pem(logo|blue)\.pcx" 0$' trace.txt || fail "$1: no picture line"
  grep -Eq '^1\.[0-9]{3} file "shot\.ppm" 192015$' trace.txt || fail "$1: no file line"
  [ "$(head -c 8 shot.png | od -An -tx1 | tr -d ' ')" = 89504e470d0a1a0a ] || fail "$1: shot.png is not a PNG"
  grep -Eq '^06-15-1994 10:00:00 Memory available:  [0-9]+  GK Vers.  2\.1 $' out.txt ||
    fail "$1: diagnostic line: $(head -1 out.txt)"
}

convert card.ppm -colors 256 PCX:pemlogo.pcx
cp pemlogo.pcx pemblue.pcx
check_logo ImageMagick

ppmquant 256 card.ppm 2>/dev/null | ppmtopcx -8bit >pemlogo.pcx 2>/dev/null
cp pemlogo.pcx pemblue.pcx
check_logo netpbm

cp trace.txt first-trace.txt
cp shot.ppm first-shot.ppm
check_logo "second run"
cmp -s trace.txt first-trace.txt || fail "the same seed and script gave another trace"
cmp -s shot.ppm first-shot.ppm || fail "the same seed and script gave another snapshot"
# The --options are taken out before the game sees its command line.
"$ZORBLES" --headless --start-time 12:00:00 --scale=3 =2 --seed 1 '#5' --script script.txt >out.txt 2>&1 ||
  fail "switches: $(cat out.txt)"
grep -qx "params: '=2 #5'" out.txt || fail "the game saw another command line: $(sed -n 2p out.txt)"
# A command line of blanks is not empty: its line is printed, trimmed to nothing.
"$ZORBLES" --headless --start-time 12:00:00 --seed 1 --script script.txt '  ' >out.txt 2>&1 || fail "blanks: $(cat out.txt)"
grep -qx "params: ''" out.txt || fail "no params line for a line of blanks: $(cat out.txt)"
echo ok
