# A session played in a real window on a virtual display (Xvfb), the pointer and keys driven by
# xdotool, recorded, then replayed headless: the replay's trace (every text, picture, tune and
# screen hash) and the files it leaves are the window's. Skipped (status 77) without Xvfb,
# xdotool or a build with a window.
source "$(dirname "$0")/lib.bash"
command -v Xvfb >/dev/null && command -v xdotool >/dev/null || { echo "skipped: needs Xvfb and xdotool"; exit 77; }
mkdir window replayed
cp "$2"/run/* window/
cp "$2"/run/* replayed/

# Xvfb picks a free display itself and names it, so parallel runs never race for one.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>display.txt >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 100); do [ -s display.txt ] && break; sleep 0.1; done
display=$(cat display.txt)
game=
stop() {
  [ -z "$game" ] || kill "$game" 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$WORK"
}
trap stop EXIT
export DISPLAY=":$display" SDL_AUDIODRIVER=dummy
# Under LeakSanitizer: the system's D-Bus library, which SDL loads, keeps a buffer to the end.
echo "leak:libdbus-1.so" >lsan.supp
export LSAN_OPTIONS="suppressions=$WORK/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done

(cd window && exec "$ZORBLES" --scale 2 --no-aspect --seed 11 --record ../window.zj --trace trace.txt '*1' '#3' \
  </dev/null >out.txt 2>&1) &
game=$!
window_id=$(timeout 20 xdotool search --sync --onlyvisible --name "Space Zorble Skill Test" | head -n 1 || true)
if [ -z "$window_id" ]; then
  grep -q "has no window" window/out.txt && { echo "skipped: a build without a window"; exit 77; }
  fail "the window did not appear: $(cat window/out.txt)"
fi
eval "$(xdotool getwindowgeometry --shell "$window_id")"  # X, Y, WIDTH, HEIGHT

# Picture coordinates to the screen's, at scale 2 with square pixels.
at() { echo $((X + 2 * $1 + 1)) $((Y + 2 * $2 + 1)); }
chain=()
for second in $(seq 1 40); do
  chain+=(mousemove $(at 300 30) click 1)
  for step in 1 2 3; do
    chain+=(sleep 0.3 mousemove $(at $((31 + (second * 53 + step * 97) % 245)) $((50 + (second * 31 + step * 17) % 123))) click 1)
  done
  chain+=(sleep 0.1)
done
xdotool "${chain[@]}"
# Under load the last clicks may still be on their way: answer the quit box only once the trace
# shows it, and ask again if an Esc was taken by a screen that was passing.
quit_boxes() { grep -c '"Quit?' window/trace.txt || true; }
xdotool mousemove $(at 160 100)
xdotool windowactivate --sync "$window_id" >/dev/null 2>&1 || xdotool windowfocus --sync "$window_id"
for _ in $(seq 5); do
  before=$(quit_boxes)
  xdotool key Escape
  for _ in $(seq 50); do [ "$(quit_boxes)" -gt "$before" ] && break; sleep 0.1; done
  [ "$(quit_boxes)" -gt "$before" ] || continue
  xdotool type y
  for _ in $(seq 100); do kill -0 "$game" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$game" 2>/dev/null || break
done
kill -0 "$game" 2>/dev/null && { tail -n 30 window/trace.txt >&2; fail "the window did not close after Esc and y"; }
status=0
wait "$game" || status=$?
game=
[ "$status" -eq 0 ] || fail "the window's session ended with status $status: $(cat window/out.txt)"
grep -q '"Session Test 1 Over"' window/trace.txt || fail "the session did not play test 1"

(cd replayed && "$ZORBLES" --replay ../window.zj --trace trace.txt >out.txt 2>&1) ||
  fail "replay: $(cat replayed/out.txt)"
cmp -s window/trace.txt replayed/trace.txt || fail "the replay's trace differs: $(diff window/trace.txt replayed/trace.txt | head)"
[ -s window/ZORBLES.hi ] || fail "the session wrote no high score table"
cmp -s window/ZORBLES.hi replayed/ZORBLES.hi || fail "the replay's high score table differs"
rm window/out.txt replayed/out.txt
diff -r window replayed >/dev/null || fail "the replay left other files: $(diff -rq window replayed)"
echo "ok: $(stat -c %s window.zj) bytes for $(tail -n 1 window/trace.txt | cut -d' ' -f1) s"
