# A headless session recorded, then watched in a real window on a virtual display (Xvfb) at a
# high speed: at the journal's end the window shows the session's last screen and stays until
# Esc, which closes it with status 0; Esc in the middle of a watch ends it the same way, and the
# watch leaves no file behind. Skipped (status 77) without Xvfb, xdotool, ImageMagick or a
# build with a window.
source "$(dirname "$0")/lib.bash"
for tool in Xvfb xdotool import compare; do
  command -v "$tool" >/dev/null || { echo "skipped: needs $tool"; exit 77; }
done
mkdir recorded watched
cp "$2"/run/* recorded/
cp "$2"/run/* watched/

# The snapshot after the close request is the screen the session ends on.
printf '%s\n' 'at 3 click 300 30' 'at 6 click 100 100' 'at 8.5 click 200 120' 'at 10 quit' 'at 10.001 snap ../end.png' \
  >script.txt
(cd recorded && "$ZORBLES" --headless --seed 3 --script ../script.txt --record ../session.zj '*1' >out.txt 2>&1) ||
  fail "recording: $(cat recorded/out.txt)"
[ -s end.png ] || fail "the recording left no last screen"

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>display.txt >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 100); do [ -s display.txt ] && break; sleep 0.1; done
game=
stop() {
  [ -z "$game" ] || kill "$game" 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$WORK"
}
trap stop EXIT
export DISPLAY=":$(cat display.txt)" SDL_AUDIODRIVER=dummy
echo "leak:libdbus-1.so" >lsan.supp
export LSAN_OPTIONS="suppressions=$WORK/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done

# Starts a watch; sets game and window_id.
watch() {
  (cd watched && exec "$ZORBLES" --watch ../session.zj --scale 1 --no-aspect "$@" </dev/null >out.txt 2>&1) &
  game=$!
  window_id=$(timeout 20 xdotool search --sync --onlyvisible --name "Space Zorble Skill Test" | head -n 1 || true)
  if [ -z "$window_id" ]; then
    grep -q "no window" watched/out.txt && { echo "skipped: a build without a window"; exit 77; }
    fail "the window did not appear: $(cat watched/out.txt)"
  fi
}

# Esc (focus first: a key sent to an unfocused window is lost), then the window must go.
end_with_esc() {
  xdotool windowactivate --sync "$window_id" >/dev/null 2>&1 || xdotool windowfocus --sync "$window_id"
  xdotool key Escape
  for _ in $(seq 100); do kill -0 "$game" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$game" 2>/dev/null && fail "Esc did not end the watch $1"
  status=0
  wait "$game" || status=$?
  game=
  [ "$status" -eq 0 ] || fail "the watch $1 ended with status $status: $(cat watched/out.txt)"
}

# Ten seconds at 64 times are over in well under a second; the window then keeps its last screen.
watch --speed 64
sleep 3
kill -0 "$game" 2>/dev/null || fail "the window closed at the journal's end without Esc: $(cat watched/out.txt)"
import -window "$window_id" shot.png
differing=$(compare -metric AE shot.png end.png diff.png 2>&1 || true)
[ "$differing" = 0 ] || fail "the window's last frame differs from the session's last screen in $differing pixels"
end_with_esc "at its end"

# At the recorded speed the session is still going after a second; Esc ends it there.
watch
sleep 1
kill -0 "$game" 2>/dev/null || fail "the watch at the recorded speed ended early: $(cat watched/out.txt)"
end_with_esc "in the middle"

rm watched/out.txt recorded/out.txt
diff -r "$2"/run watched >/dev/null || fail "the watch left files: $(diff -rq "$2"/run watched)"
echo ok
