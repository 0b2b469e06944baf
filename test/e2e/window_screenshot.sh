# F12 in a real window (on a virtual display) saves the screen as a PNG in the data folder.
source "$(dirname "$0")/lib.bash"
if ! command -v Xvfb >/dev/null || ! command -v xdotool >/dev/null; then
  echo "skipped: needs Xvfb and xdotool"
  exit 0
fi
cp -r "$2/run" data
Xvfb -displayfd 3 -screen 0 1024x768x24 3>display.txt >/dev/null 2>&1 &
XVFB=$!
GAME=
trap '[ -z "$GAME" ] || kill "$GAME" 2>/dev/null; kill "$XVFB" 2>/dev/null; wait; rm -rf "$WORK"' EXIT
for _ in $(seq 100); do [ -s display.txt ] && break; sleep 0.1; done
export DISPLAY=:$(cat display.txt) SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy
"$ZORBLES" --data-dir data --seed 1 --mute >out.txt 2>&1 &
GAME=$!
WINDOW=
for _ in $(seq 100); do
  WINDOW=$(xdotool search --pid "$GAME" 2>/dev/null | head -1) && [ -n "$WINDOW" ] && break
  sleep 0.1
done
[ -n "$WINDOW" ] || fail "no window: $(cat out.txt)"
# A key sent before the window takes input is lost; another follows each second.
for _ in $(seq 10); do
  xdotool key --window "$WINDOW" F12
  for _ in $(seq 10); do compgen -G 'data/zorbles-*.png' >/dev/null && break 2; sleep 0.1; done
done
shot=$(compgen -G 'data/zorbles-*.png' | head -1) || fail "no screenshot: $(cat out.txt)"
[[ $shot =~ ^data/zorbles-[0-9]{8}-[0-9]{6}\.png$ ]] || fail "screenshot named $shot"
python3 - "$shot" <<'PY' || fail "the screenshot is no 320 x 200 PNG"
import struct, sys
data = open(sys.argv[1], "rb").read()
assert data[:8] == b"\x89PNG\r\n\x1a\n" and data[12:16] == b"IHDR"
assert struct.unpack(">II", data[16:24]) == (320, 200)
PY
grep -q "saved as ${shot#data/}" out.txt || fail "no word of the screenshot: $(cat out.txt)"
echo ok
