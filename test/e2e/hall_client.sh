# The game as a client of the hall: a computer-played series with --hall sends the journal after
# every run end to a stand-in hall that keeps what it receives; with the hall down the copies wait
# in the outbox and the next start sends them; a refusal and an unreachable hall are one line each
# on standard error, and the run, its screens and its files are what they are without --hall.
# HALL_SERVER=path/to/zorbles-hall runs the same series against the real hall instead, which must
# list the run ends as the local table shows them.
source "$(dirname "$0")/lib.bash"
shopt -s nullglob
cp "$2"/run/* .
mkdir received

# Answers POST /api/submissions with 202 (or with 400 while the file "refuse" exists) and keeps each
# body in received/; it listens on the first free port of 18250..18299 and writes it to "port".
cat >stand_in_hall.py <<'PY'
import http.server, json, os, socketserver, sys
class Hall(http.server.BaseHTTPRequestHandler):
    def do_POST(self):
        body = self.rfile.read(int(self.headers["Content-Length"]))
        if self.path != "/api/submissions" or self.headers["Content-Type"] != "application/octet-stream":
            self.answer(404, {"error": "no such place"})
        elif os.path.exists("refuse"):
            self.answer(400, {"error": "not a journal of this hall"})
        else:
            number = len(os.listdir("received")) + 1
            open(f"received/{number:03}.zj", "wb").write(body)
            self.answer(202, {"id": str(number), "status": "pending"})
    def answer(self, status, content):
        data = json.dumps(content).encode()
        self.send_response(status)
        self.send_header("Content-Type", "application/json")
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        self.wfile.write(data)
    def log_message(self, *args):
        pass
for port in range(18250, 18300):
    try:
        server = socketserver.TCPServer(("127.0.0.1", port), Hall)
        break
    except OSError:
        continue
open("port.tmp", "w").write(str(port))
os.rename("port.tmp", "port")
server.serve_forever()
PY

hall_pid=
start_hall() {
  rm -f port
  if [ -n "${HALL_SERVER:-}" ]; then
    port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
    "$HALL_SERVER" --port "$port" --data hall-data --pictures "$2/run" >hall.log 2>&1 &
    hall_pid=$!
    echo "$port" >port
  else
    python3 stand_in_hall.py &
    hall_pid=$!
  fi
  for _ in $(seq 100); do [ -s port ] && break; sleep 0.1; done
  URL=http://127.0.0.1:$(cat port)
  for _ in $(seq 100); do curl -s -o /dev/null "$URL/" && return; sleep 0.1; done
  fail "the hall did not start"
}
stop_hall() {
  kill "$hall_pid" && wait "$hall_pid" 2>/dev/null || true
}
trap 'stop_hall; rm -rf "$WORK"' EXIT

# The same series without and with the hall: the same screens, sounds and files.
series=(--headless --seed 2 --start-time 10:00:00 --date 12-21-2026 --autoplay-runs 3)
mkdir plain
cp ./*.pcx ./*.fil plain/
(cd plain && "$ZORBLES" "${series[@]}" --trace trace.txt --wav out.wav >out.txt 2>&1) || fail "plain: $(cat plain/out.txt)"
start_hall "$@"
"$ZORBLES" "${series[@]}" --hall "$URL" --trace trace.txt --wav out.wav >out.txt 2>err.txt || fail "with the hall: $(cat err.txt)"
[ ! -s err.txt ] || fail "said with the hall up: $(cat err.txt)"
grep -v ' frame ' trace.txt | cmp -s - plain/trace.txt || fail "--hall changed the run"
cmp -s out.wav plain/out.wav || fail "--hall changed the sound"
cmp -s ZORBLES.hi plain/ZORBLES.hi && cmp -s ZORBLES.pl plain/ZORBLES.pl || fail "--hall changed the local files"
[ -z "$(ls -A hall/outbox 2>/dev/null)" ] || fail "the outbox kept copies the hall took: $(ls hall/outbox)"
[ -z "$(find hall -maxdepth 1 -type f)" ] || fail "the session's journal was left in hall/"

if [ -n "${HALL_SERVER:-}" ]; then
  # The real hall lists the series' run ends as the local table shows them, once verified.
  python3 - "$URL" <<'PY' || exit 1
import json, sys, time, urllib.request
rows = [l.rsplit(None, 3) for l in open("ZORBLES.hi").read().splitlines()]
table = sorted((r[0], int(r[1]), r[2], r[3]) for r in rows if len(r) == 4)
for _ in range(300):
    entries = json.load(urllib.request.urlopen(sys.argv[1] + "/api/scores?player=computer"))["entries"]
    listed = sorted((e["name"], e["score"], e["date"], e["time"]) for e in entries)
    if listed == table:
        sys.exit(0)
    time.sleep(0.1)
sys.exit(f"FAIL: the hall lists {listed}, the table holds {table}")
PY
else
  # Every copy is a journal of this session, each longer than the one before; the last one
  # replays the whole series up to its last table.
  copies=(received/*.zj)
  [ "${#copies[@]}" -ge 1 ] && [ "${#copies[@]}" -le 3 ] || fail "the hall received ${#copies[@]} copies for 3 run ends"
  python3 - "${copies[@]}" <<'PY' || exit 1
import sys
sizes = [len(open(p, "rb").read()) for p in sys.argv[1:]]
if sizes != sorted(set(sizes)):
    sys.exit(f"FAIL: copies not growing: {sizes}")
PY
  mkdir replayed
  cp ./*.pcx ./*.fil replayed/
  last=${copies[-1]}
  (cd replayed && "$ZORBLES" --replay "../$last" --trace trace.txt >out.txt 2>&1) || true
  runs=$(grep -c '"Your Score:' replayed/trace.txt || true)
  [ "$runs" -eq 3 ] || fail "the last copy holds $runs run ends, not 3: $(cat replayed/out.txt)"
  cmp -s replayed/ZORBLES.hi ZORBLES.hi || fail "the last copy's replay leaves another table"
fi

# The hall down: one line, the copy waits in the outbox, the next start sends it.
stop_hall
rm -f ZORBLES.hi
received_before=$(ls received | wc -l)
"$ZORBLES" --headless --seed 3 --autoplay-runs 1 --hall "$URL" >out.txt 2>err.txt || fail "with the hall down: $(cat err.txt)"
[ "$(wc -l <err.txt)" -eq 1 ] && grep -q "the hall at $URL cannot take scores now (.*); they wait in .*hall/outbox" err.txt ||
  fail "the hall down was said as: $(cat err.txt)"
waiting=(hall/outbox/*.zj)
[ "${#waiting[@]}" -eq 1 ] && [ -s "${waiting[0]}" ] || fail "the outbox holds: $(ls -la hall/outbox)"
cp "${waiting[0]}" waiting.zj

start_hall "$@"
printf 'at 30 quit\n' >quit.txt
"$ZORBLES" --headless --seed 5 --script quit.txt --hall "$URL" >out.txt 2>err.txt || fail "next start: $(cat err.txt)"
[ ! -s err.txt ] || fail "said at the next start: $(cat err.txt)"
[ -z "$(ls -A hall/outbox)" ] || fail "the next start left: $(ls hall/outbox)"
if [ -z "${HALL_SERVER:-}" ]; then
  cmp -s "received/$(ls received | sed -n "$((received_before + 1))p")" waiting.zj ||
    fail "the hall did not receive the waiting copy as it was kept"
fi

# A refusal: one line with the hall's reason, and the copy is not kept for another try. A session
# recorded with --record sends that journal and leaves it.
if [ -z "${HALL_SERVER:-}" ]; then
  touch refuse
  "$ZORBLES" --headless --seed 4 --autoplay-runs 1 --hall "$URL" --record own.zj >out.txt 2>err.txt ||
    fail "refused: $(cat err.txt)"
  [ -s own.zj ] && [ -z "$(find hall -maxdepth 1 -type f)" ] || fail "--record's journal: $(ls -la own.zj hall)"
  [ "$(wc -l <err.txt)" -eq 1 ] && grep -q "the hall at $URL refused the scores: not a journal of this hall" err.txt ||
    fail "the refusal was said as: $(cat err.txt)"
  [ -z "$(ls -A hall/outbox)" ] || fail "a refused copy was kept: $(ls hall/outbox)"
  rm refuse
fi

# An address the client cannot send to, and a replay, are refused before the run.
for bad in "ftp://127.0.0.1/" "127.0.0.1:8080" "http://"; do
  status=0
  "$ZORBLES" --headless --hall "$bad" >out.txt 2>&1 || status=$?
  [ "$status" -eq 2 ] && grep -q -- "--hall: " out.txt || fail "--hall $bad: $status $(cat out.txt)"
done
status=0
"$ZORBLES" --replay waiting.zj --hall "$URL" >out.txt 2>&1 || status=$?
[ "$status" -eq 2 ] || fail "--replay with --hall: $status $(cat out.txt)"
