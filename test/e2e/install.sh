# `cmake --install` into a scratch root: the files land in their usual places, and the installed
# game plays in the player's own folder, made at the first start and refreshed at the next
# without touching the player's files.
source "$(dirname "$0")/lib.bash"
BUILD=$2
ROOT=$WORK/root
DESTDIR=$ROOT cmake --install "$BUILD" --prefix /usr >install.txt 2>&1 || fail "install: $(cat install.txt)"

SHARE=$ROOT/usr/share
for file in bin/zorbles share/applications/zorbles.desktop share/icons/hicolor/128x128/apps/zorbles.png; do
  [ -f "$ROOT/usr/$file" ] || fail "$file is not installed"
done
[ -x "$ROOT/usr/bin/zorbles" ] || fail "the game is not executable"
grep -qx 'Exec=zorbles' "$SHARE/applications/zorbles.desktop" || fail "the desktop entry does not start the game"
grep -qx 'Icon=zorbles' "$SHARE/applications/zorbles.desktop" || fail "the desktop entry has no icon"
python3 - "$SHARE/icons/hicolor/128x128/apps/zorbles.png" <<'PY' || fail "the icon is no 128 x 128 PNG"
import struct, sys
data = open(sys.argv[1], "rb").read()
assert data[:8] == b"\x89PNG\r\n\x1a\n" and data[12:16] == b"IHDR"
assert struct.unpack(">II", data[16:24]) == (128, 128)
PY
(cd "$BUILD/run" && ls *.pcx *.fil) | sort >drawn.txt
(cd "$SHARE/zorbles" && ls) | sort >shared.txt
cmp -s drawn.txt shared.txt || fail "the shared folder holds other files than the pictures and lists: $(diff drawn.txt shared.txt)"

# Clicks beside everything move each wait on.
for t in $(seq 1 19); do echo "at $t click 300 30"; done >quit.txt
echo 'at 20 quit' >>quit.txt
play() {
  local script=$1 status=0
  shift
  env -u XDG_DATA_HOME HOME="$WORK/home" "$ROOT/usr/bin/zorbles" --headless --seed 4 --start-time 12:00:00 \
    --script "$script" --trace trace.txt "$@" >out.txt 2>&1 || status=$?
  [ "$status" -eq 0 ] || fail "the installed game exited $status: $(cat out.txt)"
}
DATA=$WORK/home/.local/share/zorbles
play quit.txt
[ -d "$DATA" ] || fail "no data folder after the first start"
for name in $(cat shared.txt); do
  cmp -s "$SHARE/zorbles/$name" "$DATA/$name" || fail "$name is not copied into the data folder"
done
# The trace named on the command line stays in the folder the command started in.
grep -q '^[0-9.]* picture "pemlogo.pcx" 0$' trace.txt || fail "the logo was not shown: $(head -3 trace.txt)"

# A name typed on the board and a run of one chance: the game keeps its files in the data folder.
board=$(awk '/"What is your name\?"$/ { print int($1) + 1; exit }' trace.txt)
[ -n "$board" ] || fail "no name board in the first start"
{
  for t in $(seq 1 $((board - 1))); do echo "at $t click 300 30"; done
  echo "at $board type zo"
  echo "at $((board + 1)) key Enter"
  for t in $(seq $((board + 2)) 199); do echo "at $t click 300 30"; done
  echo 'at 200 quit'
} >series.txt
play series.txt '#1'
for file in ZORBLES.hi ZORBLES.pl; do
  [ -s "$DATA/$file" ] || fail "the game wrote no $file in the data folder"
  [ ! -e "$file" ] || fail "$file was written in the folder the command started in"
  cp "$DATA/$file" "$file.kept"
done

# An update: a picture changed, a list lost. The next start puts them back and keeps the rest.
printf 'stale' >"$DATA/intro1.pcx"
rm "$DATA/back.fil"
play quit.txt
for file in ZORBLES.hi ZORBLES.pl; do cmp -s "$file.kept" "$DATA/$file" || fail "the next start changed $file"; done
cmp -s "$SHARE/zorbles/intro1.pcx" "$DATA/intro1.pcx" || fail "a stale picture was not refreshed"
cmp -s "$SHARE/zorbles/back.fil" "$DATA/back.fil" || fail "a lost list was not put back"
[ -z "$(find "$DATA" -name '.*')" ] || fail "temporary files are left in the data folder"

# XDG_DATA_HOME and --data-dir choose other folders.
status=0
XDG_DATA_HOME=$WORK/xdg "$ROOT/usr/bin/zorbles" --headless --seed 1 --script quit.txt >out.txt 2>&1 || status=$?
[ "$status" -eq 0 ] && [ -f "$WORK/xdg/zorbles/intro.fil" ] || fail "XDG_DATA_HOME is not used ($status)"
play quit.txt --data-dir "$WORK/chosen"
[ -f "$WORK/chosen/intro.fil" ] || fail "--data-dir is not used"
echo ok
