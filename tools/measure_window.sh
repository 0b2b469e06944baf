#!/usr/bin/env bash
# What the window costs the machine: starts the game in a window on a virtual X display (Xvfb),
# plays the pointer over it and reads the kernel's accounting of the process from /proc. For each
# phase it prints the processor time (all threads) as a share of one core, the wake-ups per second
# (context switches of all threads), the presents per second (damage the X server saw on the
# window) and the processor time per present, then the wake-ups of each kind of thread; at the end
# the resident memory.
#
#   tools/measure_window.sh [--scale N] [--seconds S] [--moves N] [--binary PATH] [-- GAME OPTIONS]
#
# On the logo: "wait" (nothing touched), "inside" (the pointer moving inside the window 50 times a
# second, hidden there), "edge" (the pointer crossing the window's edge 10 times a second),
# "redraw" (the window hidden and shown again 10 times a second). In the quit box opened on the
# logo, where the pointer shows over a still picture: "still" (the pointer moving 50 times a
# second) and "latency" (the time from a move to the arrow drawn in its new place, median and
# worst over --moves moves, each after a pause of about 0.4 s). Then test 1 ("test1", and "latency" with the pointer beside the play
# area), test 4 and test 5 playing, each reached by clicking through the screens before it, and
# test 5 again with its sound switched off ("quiet5").
# With no window manager the focus follows the pointer, so each crossing of the edge also moves
# the focus, and SDL answers that with a few requests to the X server, each a context switch.
# Without --binary it builds the release game first; the game runs in its build's run folder.
# Without a sound card SDL's dummy audio driver stands in, so the audio thread is counted as it
# would be on a machine with one; set SDL_AUDIODRIVER to choose another. Needs the Debian
# packages xvfb, xdotool, procps and python3-xlib (tools/deps.sh measure).
set -euo pipefail
cd "$(dirname "$0")/.."

scale=4
seconds=10
moves=100
binary=
while [[ $# -gt 0 ]]; do
  case "$1" in
    --scale) scale=$2; shift 2 ;;
    --seconds) seconds=$2; shift 2 ;;
    --moves) moves=$2; shift 2 ;;
    --binary) binary=$2; shift 2 ;;
    --) shift; break ;;
    *) echo "usage: $0 [--scale N] [--seconds S] [--moves N] [--binary PATH] [-- GAME OPTIONS]" >&2; exit 2 ;;
  esac
done
tools/deps.sh measure
if [[ -z $binary ]]; then
  cmake --preset release >/dev/null
  cmake --build --preset release --target zorbles zorbles-art >/dev/null
  binary=build/release/zorbles
fi
binary=$(realpath "$binary")
run_dir=$(dirname "$binary")/run
[[ -x $binary && -d $run_dir ]] || { echo "$0: no game at $binary with its run folder" >&2; exit 2; }
game_options=("$@")

ticks=$(getconf CLK_TCK)
scratch=$(mktemp -d)
pids=()
game=
stop_game() {
  [[ -n $game ]] || return 0
  kill "$game" 2>/dev/null || true
  wait "$game" 2>/dev/null || true
  game=
}
cleanup() {
  stop_game
  local pid
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$scratch"
}
trap cleanup EXIT

# The window's presents and the pointer's latency, read through the X server.
cat >"$scratch/probe.py" <<'PY'
import random, signal, statistics, sys, time
from Xlib import X, display
from Xlib.ext import damage, xtest

d = display.Display()
root = d.screen().root


def presents(window):
    """Counts the damage the window reports until SIGTERM, then prints the count."""
    d.damage_query_version()
    dmg = d.create_resource_object("window", window).damage_create(damage.DamageReportNonEmpty)
    d.sync()
    while d.pending_events():  # the damage from before the count began
        d.next_event()
    d.damage_subtract(dmg)
    d.sync()
    count = 0
    stop = []
    signal.signal(signal.SIGTERM, lambda *_: stop.append(1))
    print("ready", flush=True)
    while not stop:
        while d.pending_events():
            if d.next_event().type == d.extension_event.DamageNotify:
                count += 1
                d.damage_subtract(dmg)
        d.flush()
        time.sleep(0.002)
    print(count, flush=True)


def latency(x, y, w, h, ax, ay, bx, by, moves):
    """Moves the pointer between two picture points and times each arrival of the drawn pointer."""
    def window_point(px, py):
        return x + px * w // 320, y + py * h // 200

    def box(px, py):  # the picture around the hot spot
        left, top = window_point(px - 3, py - 3)
        right, bottom = window_point(px + 9, py + 9)
        return left, top, right - left, bottom - top

    def grab(b):
        return root.get_image(b[0], b[1], b[2], b[3], X.ZPixmap, 0xFFFFFFFF).data

    def move(px, py):
        wx, wy = window_point(px, py)
        xtest.fake_input(d, X.MotionNotify, x=wx, y=wy)
        d.sync()

    targets = [(ax, ay), (bx, by)]
    move(*targets[1])
    time.sleep(0.3)
    times, lost = [], 0
    for i in range(moves):
        target = targets[i % 2]
        b = box(*target)
        before = grab(b)
        start = time.monotonic()
        move(*target)
        while grab(b) == before:
            if time.monotonic() - start > 0.5:
                lost += 1
                break
        else:
            times.append(1000 * (time.monotonic() - start))
        time.sleep(random.uniform(0.3, 0.5))  # a pause, as a player's hand rests between moves
    if not times:
        print("no move was seen")
        return
    print(f"median {statistics.median(times):.1f} ms, worst {max(times):.1f} ms over {len(times)} moves"
          + (f", {lost} not seen within 0.5 s" if lost else ""))


if sys.argv[1] == "presents":
    presents(int(sys.argv[2]))
else:
    latency(*map(int, sys.argv[2:]))
PY
probe() { /usr/bin/python3 "$scratch/probe.py" "$@"; }

# A display number nobody uses.
display=99
while [[ -e /tmp/.X11-unix/X$display || -e /tmp/.X$display-lock ]]; do display=$((display + 1)); done
Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
export DISPLAY=":$display"
for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}

# Starts the game with the switches given and waits for its window: X, Y, WIDTH, HEIGHT.
start_game() {
  xdotool mousemove 0 0
  (cd "$run_dir" && exec "$binary" --scale "$scale" --trace "$scratch/trace.txt" "${game_options[@]}" "$@" \
    </dev/null >/dev/null 2>&1) &
  game=$!
  window=$(timeout 20 xdotool search --sync --onlyvisible --name "Space Zorble Skill Test" | head -n 1)
  [[ -n $window ]] || { echo "$0: the game's window did not appear" >&2; exit 1; }
  eval "$(xdotool getwindowgeometry --shell "$window")"
}
at() { echo $((X + $1 * WIDTH / 320)) $((Y + $2 * HEIGHT / 200)); }

cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$game/stat"; }
switches() {
  cat /proc/"$game"/task/*/status 2>/dev/null |
    awk '/^(non)?voluntary_ctxt_switches/ { n += $2 } END { print n }'
}

# Each thread's id, name and context switches.
thread_switches() {
  local task
  for task in /proc/"$game"/task/*; do
    echo "${task##*/} $(tr -c '[:alnum:]\n' _ <"$task/comm") $(awk '/ctxt_switches/ { n += $2 } END { print n }' "$task/status")"
  done 2>/dev/null
}

# Runs the command given while the phase lasts and prints its line, and a line with the wake-ups
# of each kind of thread.
phase() {
  local name=$1
  shift
  local cpu0 ctx0 t0 cpu1 ctx1 t1 counter presents
  coproc counter { exec /usr/bin/python3 "$scratch/probe.py" presents "$window"; }
  read -r _ <&"${counter[0]}"
  thread_switches >"$scratch/threads0"
  cpu0=$(cpu_ticks); ctx0=$(switches); t0=$(date +%s.%N)
  "$@"
  cpu1=$(cpu_ticks); ctx1=$(switches); t1=$(date +%s.%N)
  thread_switches >"$scratch/threads1"
  kill -TERM "$counter_PID"
  read -r presents <&"${counter[0]}"
  wait "$counter_PID" 2>/dev/null || true
  awk -v name="$name" -v presents="$presents" -v cpu=$((cpu1 - cpu0)) -v ctx=$((ctx1 - ctx0)) \
      -v t0="$t0" -v t1="$t1" -v hz="$ticks" 'BEGIN {
    wall = t1 - t0; busy = cpu / hz
    printf "%-7s cpu %6.2f %% of a core   wake-ups %7.1f /s   presents %5.1f /s", name, 100 * busy / wall,
      ctx / wall, presents / wall
    if (presents > 0) printf "   %6.2f ms cpu a present", 1000 * busy / presents
    printf "\n"
  }'
  awk -v wall="$(awk -v t0="$t0" -v t1="$t1" 'BEGIN { print t1 - t0 }')" '
    NR == FNR { before[$1] = $3; next }
    { by[$2] += $3 - before[$1] }
    END { printf "        wake-ups by thread:"; for (name in by) printf " %s %.1f", name, by[name] / wall; printf "\n" }
  ' "$scratch/threads0" "$scratch/threads1"
}

# One xdotool process a phase, so starting it does not disturb the timing of the moves.
# Moves 50 times a second around a picture point, a few pixels at a time.
moves_around() {
  local -a chain=() i
  local cx cy
  read -r cx cy < <(at "$1" "$2")
  for ((i = 0; i < 50 * seconds; i++)); do
    chain+=(mousemove $((cx + (i % 20) * 3 - 30)) $((cy + (i % 7) * 5 - 15)) sleep 0.02)
  done
  xdotool "${chain[@]}"
}

# Across the bottom edge, or the top one where the window reaches the bottom of the screen.
edge_moves() {
  local -a chain=() i
  local cx=$((X + WIDTH / 2)) edge=$((Y + HEIGHT)) step=20
  ((edge + step < 1024)) || { edge=$Y; step=-20; }
  for ((i = 0; i < 10 * seconds; i++)); do
    chain+=(mousemove "$cx" $((edge + (i % 2 ? step : -step))) sleep 0.1)
  done
  xdotool "${chain[@]}"
}

redraws() {
  local -a chain=() i
  for ((i = 0; i < 10 * seconds; i++)); do
    chain+=(windowunmap --sync "$window" windowmap --sync "$window" sleep 0.1)
  done
  xdotool "${chain[@]}"
}

latency() { echo "latency $(probe latency "$X" "$Y" "$WIDTH" "$HEIGHT" "$@" "$moves")"; }

# Clicks beside everything and presses Enter now and then until test N's status line shows its
# score and chances, then once more.
playing() { grep -Eq ' text .*"[0-9]{3} [0-9]{3}"$' "$scratch/trace.txt" 2>/dev/null; }
reach_test() {
  local i
  for ((i = 0; i < 240; i++)); do
    playing && break
    xdotool mousemove $(at 300 30) click 1
    ((i % 4 == 3)) && xdotool key Return
    sleep 0.5
  done
  playing || { echo "$0: test $1 did not start" >&2; exit 1; }
  sleep 2.5
  xdotool mousemove $(at 300 30) click 1  # tests 4 to 6 show their status line before the last click
}

start_game
sleep 2  # start-up, and the first picture on screen
echo "scale $scale, window ${WIDTH}x${HEIGHT} on a 1280x1024 virtual display, $seconds s a phase"
phase wait sleep "$seconds"
phase inside moves_around 160 100
xdotool mousemove 0 0
phase edge edge_moves
xdotool mousemove 0 0
phase redraw redraws
xdotool mousemove $(at 160 60) windowfocus --sync "$window" key Escape  # the quit box, on the logo
sleep 1
phase still moves_around 170 84
latency 140 82 195 82
awk '/^VmRSS|^VmHWM/ { printf "%s %.1f MB\n", ($1 == "VmRSS:" ? "resident" : "resident peak"), $2 / 1024 }' \
  "/proc/$game/status"
stop_game

for test in 1 4 5; do
  rm -f "$scratch/trace.txt"
  start_game "=$test"
  reach_test "$test"
  xdotool mousemove $(at 290 100)  # beside the play area
  sleep 1
  phase "test$test" sleep "$seconds"
  if [[ $test == 1 ]]; then latency 284 70 284 130; fi
  if [[ $test == 5 ]]; then
    xdotool key F10  # sound off: the frames are paced by the speed of the era's drawing alone
    sleep 2  # the audio device closes after a second of silence; its thread's count goes with it
    phase quiet5 sleep "$seconds"
  fi
  stop_game
done
