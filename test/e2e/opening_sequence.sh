# After the logo the opening pictures show while the trill plays: the music trap refills the
# queue once each time it runs low, with sixteen notes each time. Then the last winner's picture.
source "$(dirname "$0")/lib.bash"
make_lists
printf 'pemlogo.pcx\npemblue.pcx\n' >intro.fil
make_card card.ppm
convert card.ppm -colors 256 PCX:pemlogo.pcx
cp pemlogo.pcx pemblue.pcx
cat >script.txt <<'S'
at 2 click 10 10
at 20 click 10 10
at 40 key x
at 45 snap winner.ppm
at 46 click 10 10
at 47 quit
S
status=0
"$ZORBLES" --headless --seed 3 --start-time 12:00:00 --script script.txt --trace trace.txt --wav out.wav >out.txt 2>&1 || status=$?
[ "$status" -eq 0 ] || fail "exit status $status: $(cat out.txt)"

python3 - trace.txt <<'PY'
import json, sys
lines = [l.split(" ", 2) for l in open(sys.argv[1]).read().splitlines()]
pictures = [json.loads(rest.rsplit(" ", 1)[0]) for t, kind, rest in lines if kind == "picture"]
assert pictures[1:3] == ["pemlogo.pcx", "pemblue.pcx"], pictures
traps = [i for i, (t, kind, rest) in enumerate(lines) if kind == "trap" and rest == '"music"']
assert len(traps) > 10, f"only {len(traps)} refills"
for a, b in zip(traps, traps[1:]):
    between = [rest for t, kind, rest in lines[a:b] if kind == "music"]
    assert len(between) == 18, f"{len(between)} tunes between two refills"
    assert between[0].startswith('"o=') and between[1].startswith('"mbmlt255l'), between[:2]
last = float(lines[traps[-1]][0])
assert 39 < last < 41, f"the refills went on after the pictures: {last}"
assert any(kind == "text" and rest.endswith('"The last winner..."') for t, kind, rest in lines)
PY
[ $? -eq 0 ] || fail "trace"
[ "$(head -c 4 out.wav)" = RIFF ] || fail "no WAV file"
echo ok
