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

printf 'at 20 quit\n' >quit.txt
play() {
  local status=0
  env -u XDG_DATA_HOME HOME="$WORK/home" "$ROOT/usr/bin/zorbles" --headless --seed 1 --start-time 12:00:00 \
    --script quit.txt --trace trace.txt "$@" >out.txt 2>&1 || status=$?
  [ "$status" -eq 0 ] || fail "the installed game exited $status: $(cat out.txt)"
}
DATA=$WORK/home/.local/share/zorbles
play
[ -d "$DATA" ] || fail "no data folder after the first start"
for name in $(cat shared.txt); do
  cmp -s "$SHARE/zorbles/$name" "$DATA/$name" || fail "$name is not copied into the data folder"
done
# The trace named on the command line stays in the folder the command started in.
grep -q '^[0-9.]* picture "pemlogo.pcx" 0$' trace.txt || fail "the logo was not shown: $(head -3 trace.txt)"

# A table and a last player as the game writes them.
printf '%-21s%15d %-10s %-8s\r\n' ANN 5 01-02-1994 03:04:05 BOB 3 01-02-1994 03:04:06 >"$DATA/ZORBLES.hi"
printf 'ANN\r\n\r\n' >"$DATA/ZORBLES.pl"
cp "$DATA/ZORBLES.hi" hi.txt
cp "$DATA/ZORBLES.pl" pl.txt
printf 'stale' >"$DATA/intro1.pcx"
rm "$DATA/back.fil"
play
cmp -s hi.txt "$DATA/ZORBLES.hi" || fail "the second start changed ZORBLES.hi"
cmp -s pl.txt "$DATA/ZORBLES.pl" || fail "the second start changed ZORBLES.pl"
cmp -s "$SHARE/zorbles/intro1.pcx" "$DATA/intro1.pcx" || fail "a stale picture was not refreshed"
cmp -s "$SHARE/zorbles/back.fil" "$DATA/back.fil" || fail "a lost list was not put back"
[ -z "$(find "$DATA" -name '.*')" ] || fail "temporary files are left in the data folder"

# XDG_DATA_HOME and --data-dir choose other folders.
status=0
XDG_DATA_HOME=$WORK/xdg "$ROOT/usr/bin/zorbles" --headless --seed 1 --script quit.txt >out.txt 2>&1 || status=$?
[ "$status" -eq 0 ] && [ -f "$WORK/xdg/zorbles/intro.fil" ] || fail "XDG_DATA_HOME is not used ($status)"
play --data-dir "$WORK/chosen"
[ -f "$WORK/chosen/intro.fil" ] || fail "--data-dir is not used"
echo ok
