# A run killed with SIGKILL in the middle leaves its output whole up to the kill: every trace line
# complete, a WAV file whose header counts the samples it holds, and snapshots that are complete
# pictures (each is written beside its target and renamed over it).
source "$(dirname "$0")/lib.bash"
make_lists
make_card card.ppm
convert card.ppm -colors 256 PCX:pemlogo.pcx
cp pemlogo.pcx pemblue.pcx
# Ten opening pictures of up to 300 s each: a long run, with the trill playing all along.
for i in 1 2 3 4 5 6 7 8 9 10; do echo pemlogo.pcx; done >intro.fil
for t in $(seq 10 25 3000); do
  echo "at $t snap shot.png"
  echo "at $t snap shot.ppm"
done >script.txt

"$ZORBLES" --headless --seed 1 --start-time 12:00:00 --script script.txt --trace trace.txt --wav out.wav \
  >out.txt 2>&1 &
pid=$!
# Until the third opening picture shows (the trace is written as the run goes), at most 60 s.
for _ in $(seq 600); do
  shown=$(grep -c '^[0-9.]* picture "pemlogo.pcx" 0$' trace.txt 2>/dev/null || true)
  [ "${shown:-0}" -lt 4 ] || break
  kill -0 "$pid" 2>/dev/null || fail "the run ended before it was killed: $(cat out.txt)"
  sleep 0.1
done
kill -KILL "$pid"
status=0
wait "$pid" || status=$?
[ "$status" -eq 137 ] || fail "the run was not killed (status $status)"

python3 - <<'PY'
import os, re, struct, sys, zlib

def fail(message):
    sys.exit(message)

trace = open("trace.txt", "rb").read()
if not trace.endswith(b"\n"):
    fail("the trace ends in a cut-off line")
lines = trace.decode("ascii").splitlines()
for line in lines:
    if not re.fullmatch(r"\d+\.\d{3} [a-z]+ .*", line):
        fail(f"a broken trace line: {line!r}")
if sum(1 for line in lines if line.endswith('picture "pemlogo.pcx" 0')) < 4:
    fail("the trace lacks the pictures shown before the kill")

size = os.path.getsize("out.wav")
head = open("out.wav", "rb").read(44)
riff, data = struct.unpack_from("<I", head, 4)[0], struct.unpack_from("<I", head, 40)[0]
if head[:4] != b"RIFF" or head[8:16] != b"WAVEfmt " or head[36:40] != b"data":
    fail("the WAV header is broken")
# The header follows each block of 4096 samples, so it may be one block behind the data.
if not (0 < data <= size - 44 and size - 44 - data <= 8192 and data % 2 == 0 and riff == data + 36):
    fail(f"the WAV header counts {data} bytes of {size - 44}")

ppm = open("shot.ppm", "rb").read()
if ppm[:15] != b"P6\n320 200\n255\n" or len(ppm) != 15 + 320 * 200 * 3:
    fail(f"the PPM snapshot is cut off ({len(ppm)} bytes)")
png = open("shot.png", "rb").read()
if png[:8] != b"\x89PNG\r\n\x1a\n":
    fail("the PNG snapshot has no signature")
at, idat, ended = 8, b"", False
while at < len(png):
    length, kind = struct.unpack_from(">I4s", png, at)
    if kind == b"IDAT":
        idat += png[at + 8:at + 8 + length]
    ended = kind == b"IEND"
    at += 12 + length
if not ended or len(zlib.decompress(idat)) != 200 * (1 + 320 * 3):
    fail("the PNG snapshot is cut off")
# The last snapshot the trace reports is the file on the disk.
reported = [line.split() for line in lines if ' file "shot.png" ' in line]
if not reported or int(reported[-1][-1]) != len(png):
    fail("the PNG snapshot is not the last one reported")
PY
echo ok
