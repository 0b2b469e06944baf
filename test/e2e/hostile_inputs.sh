# Unreadable and hostile files and paths. Each case gives its status and the lines that say what
# was wrong (whole lines of the output or the trace), and none may hang: every run has a time limit.
source "$(dirname "$0")/lib.bash"
make_lists
make_card card.ppm
convert card.ppm -colors 256 PCX:pemlogo.pcx
cp pemlogo.pcx pemblue.pcx
# A run that gets going is hurried along by keys and ends with a quit.
for t in $(seq 5 10 95); do echo "at $t key x"; done >quit.txt
echo 'at 100 quit' >>quit.txt
mkdir fixture
mv ./*.fil ./*.pcx quit.txt fixture/

# name | setup | options (a --script here takes the place of quit.txt) | status | a line expected |
# another line expected ("" for none).
# A setup may set KB, a file-size limit in KiB that stands for a disk filling up, and AS=user to
# run the game as a user who is not root.
cases=$(cat <<'T'
list is a folder|rm hs.fil; mkdir hs.fil||1|ERROR 75  IN KVD-001 Ziroz Ovezira|Program stopped: cannot read hs.fil: is a folder
list linked to an endless device|ln -sf /dev/zero back.fil||1|ERROR 75  IN KVD-001 Ziroz Ovezira|Program stopped: cannot read back.fil: is not a plain file
list is a named pipe|rm winner.fil; mkfifo winner.fil||1|ERROR 75  IN KVD-001 Ziroz Ovezira|Program stopped: cannot read winner.fil: is not a plain file
list names an I/O-error file, a pipe and a 100 MB name|printf '/proc/self/mem\npipe.pcx\n' >intro.fil; truncate -s 100M intro.fil; mkfifo pipe.pcx|--trace trace.txt|0|[0-9.]+ picture "/proc/self/mem" 1|[0-9.]+ picture "pipe.pcx" 1
logo is a 3 GB file|truncate -s 3G pemlogo.pcx; truncate -s 3G pemblue.pcx|--trace trace.txt|3|[0-9.]+ picture "pem[a-z]+\.pcx" 2|
logo is oversized by a byte|python3 -c 'import sys; sys.stdout.buffer.write(open("pemlogo.pcx","rb").read().ljust(2100097 + 1, b"\0"))' >big.pcx; mv big.pcx pemlogo.pcx; cp pemlogo.pcx pemblue.pcx|--trace trace.txt|3|[0-9.]+ picture "pem[a-z]+\.pcx" 2|
logo reads with an I/O error|ln -sf /proc/self/mem pemlogo.pcx; ln -sf /proc/self/mem pemblue.pcx|--trace trace.txt|3|[0-9.]+ picture "pem[a-z]+\.pcx" 1|
logo is a folder|rm pemlogo.pcx pemblue.pcx; mkdir pemlogo.pcx pemblue.pcx|--trace trace.txt|3|[0-9.]+ picture "pem[a-z]+\.pcx" 1|
script is a folder|mkdir s|--script s|2|zorbles: cannot read script s: is a folder|
script is a named pipe|mkfifo s|--script s|2|zorbles: cannot read script s: is not a plain file|
script is an endless device||--script /dev/zero|2|zorbles: cannot read script /dev/zero: is not a plain file|
script is oversized|truncate -s 100M s|--script s|2|zorbles: cannot read script s: larger than 1048576 bytes|
script reads with an I/O error||--script /proc/self/mem|2|zorbles: cannot read script /proc/self/mem: Input/output error|
script is missing||--script none|2|zorbles: cannot read script none: No such file or directory|
script line with a broken number|echo 'at 1 move 1.5 2' >s|--script s|2|zorbles: s:1: x must be a whole number 0..319, not '1.5'|
trace to a folder|mkdir t|--trace t|2|zorbles: cannot write trace t: is a folder|
trace to a pipe nobody reads|mkfifo t|--trace t|2|zorbles: cannot write trace t: is a pipe nobody reads|
trace in a missing folder||--trace none/t|2|zorbles: cannot write trace none/t: No such file or directory|
trace to a full disk||--trace /dev/full|1|zorbles: cannot write trace /dev/full: No space left on device|
trace past a file-size limit|KB=1|--trace t|1|zorbles: cannot write trace t: File too large|
WAV to a folder|mkdir w|--wav w|2|zorbles: cannot write WAV w: is a folder|
WAV to a full disk||--wav /dev/full|1|zorbles: cannot write WAV /dev/full: No space left on device|
WAV past a file-size limit|KB=64|--wav w|1|zorbles: cannot write WAV w: File too large|
snapshot onto a device|echo 'at 1 snap /dev/full' >s|--script s|2|zorbles: cannot write snapshot /dev/full: is not a plain file|
snapshot onto a folder|mkdir shot.png; echo 'at 1 snap shot.png' >s|--script s|2|zorbles: cannot write snapshot shot.png: is a folder|
snapshot in a missing folder|echo 'at 1 snap none/shot.png' >s|--script s|2|zorbles: cannot write snapshot none/shot.png: No such file or directory|
snapshot past a file-size limit|KB=4; printf 'at 1 snap shot.png\nat 2 quit\n' >s|--script s|1|zorbles: cannot write snapshot shot.png: File too large|
T
)
# Root reads anything: as root the permission case runs as nobody, when that user can run the game.
as_user=()
if [ "$(id -u)" -eq 0 ]; then
  as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
  chmod 755 "$WORK"
  "${as_user[@]}" test -x "$ZORBLES" 2>/dev/null || as_user=(skip)
fi
if [ "${as_user[0]:-}" != skip ]; then
  cases+=$'\n''list without read permission|chmod 000 extra.fil; AS=user||1|ERROR 70  IN KVD-001 Ziroz Ovezira|Program stopped: cannot read extra.fil: Permission denied'
fi

n=0
while IFS='|' read -r name setup options want first second; do
  n=$((n + 1))
  mkdir "case$n"
  cp -a fixture/. "case$n"/
  KB="" AS=""
  (cd "case$n" && eval "$setup" && printf '%s\n%s\n' "$KB" "$AS" >.settings)
  { read -r KB; read -r AS; } <"case$n/.settings"
  runner=()
  [ "$AS" != user ] || { runner=("${as_user[@]}"); chmod 755 "case$n"; }
  status=0
  # shellcheck disable=SC2086 # the options are words
  (cd "case$n" && trap '' XFSZ && { [ -z "$KB" ] || ulimit -f "$KB"; } &&
    exec timeout 20 "${runner[@]}" "$ZORBLES" --headless --seed 1 --start-time 12:00:00 --script quit.txt $options) \
    >"case$n/out.txt" 2>&1 || status=$?
  [ "$status" -ne 124 ] || fail "$name: still running after 20 s"
  [ "$status" -eq "$want" ] || fail "$name: exit status $status, not $want: $(cat "case$n/out.txt")"
  touch "case$n/trace.txt"
  for line in "$first" "$second"; do
    [ -z "$line" ] || grep -qxE -- "$line" "case$n/out.txt" "case$n/trace.txt" ||
      fail "$name: no line '$line' in: $(cat "case$n/out.txt")"
  done
  # Whatever failed, nothing cut off is left behind under the snapshot's name.
  [ ! -f "case$n/shot.png" ] || fail "$name: a snapshot was written"
done <<<"$cases"
[ "$n" -ge 27 ] || fail "only $n cases ran"
echo ok
