#!/usr/bin/env bash
# What the window costs the machine: starts the game in a window on a virtual X display (Xvfb),
# plays the pointer over it with xdotool and reads the kernel's accounting of the process from
# /proc. For each phase it prints the processor time (all threads) as a share of one core, the
# wake-ups per second (context switches of all threads) and, where frames are presented, the
# processor time per frame; at the end the resident memory.
#
#   tools/measure_window.sh [--scale N] [--seconds S] [--binary PATH] [-- GAME OPTIONS]
#
# Phases: "wait" (the logo waiting, nothing touched), "inside" (the pointer moving inside the
# window 50 times a second), "edge" (the pointer crossing the window's edge 10 times a second),
# "redraw" (the window hidden and shown again 10 times a second: one presented frame each).
# With no window manager the focus follows the pointer, so each crossing of the edge also moves
# the focus, and SDL answers that with a few requests to the X server, each a context switch.
# Without --binary it builds the release game first; the game runs in its build's run folder.
# Without a sound card SDL's dummy audio driver stands in, so the audio thread is counted as it
# would be on a machine with one; set SDL_AUDIODRIVER to choose another. Needs the Debian
# packages xvfb, xdotool and procps (tools/deps.sh measure).
set -euo pipefail
cd "$(dirname "$0")/.."

scale=4
seconds=10
binary=
while [[ $# -gt 0 ]]; do
  case "$1" in
    --scale) scale=$2; shift 2 ;;
    --seconds) seconds=$2; shift 2 ;;
    --binary) binary=$2; shift 2 ;;
    --) shift; break ;;
    *) echo "usage: $0 [--scale N] [--seconds S] [--binary PATH] [-- GAME OPTIONS]" >&2; exit 2 ;;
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

ticks=$(getconf CLK_TCK)
pids=()
cleanup() {
  local i
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null || true; done  # the game first
  wait 2>/dev/null || true
}
trap cleanup EXIT

# A display number nobody uses.
display=99
while [[ -e /tmp/.X11-unix/X$display || -e /tmp/.X$display-lock ]]; do display=$((display + 1)); done
Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
export DISPLAY=":$display"
for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done

export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
(cd "$run_dir" && exec "$binary" --scale "$scale" "$@" </dev/null >/dev/null 2>&1) &
game=$!
pids+=("$game")
window=$(timeout 20 xdotool search --sync --onlyvisible --name "Space Zorble Skill Test" | head -n 1)
[[ -n $window ]] || { echo "$0: the game's window did not appear" >&2; exit 1; }
eval "$(xdotool getwindowgeometry --shell "$window")"  # X, Y, WIDTH, HEIGHT
xdotool mousemove 0 0
sleep 2  # start-up, and the first picture on screen

cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$game/stat"; }
switches() {
  cat /proc/"$game"/task/*/status 2>/dev/null |
    awk '/^(non)?voluntary_ctxt_switches/ { n += $2 } END { print n }'
}

# Runs the command given while the phase lasts and prints its line.
phase() {
  local name=$1 frames=$2
  shift 2
  local cpu0 ctx0 t0 cpu1 ctx1 t1
  cpu0=$(cpu_ticks); ctx0=$(switches); t0=$(date +%s.%N)
  "$@"
  cpu1=$(cpu_ticks); ctx1=$(switches); t1=$(date +%s.%N)
  awk -v name="$name" -v frames="$frames" -v cpu=$((cpu1 - cpu0)) -v ctx=$((ctx1 - ctx0)) \
      -v t0="$t0" -v t1="$t1" -v hz="$ticks" 'BEGIN {
    wall = t1 - t0; busy = cpu / hz
    printf "%-7s cpu %6.2f %% of a core   wake-ups %7.1f /s", name, 100 * busy / wall, ctx / wall
    if (frames > 0) printf "   %6.2f ms cpu per presented frame (%d frames)", 1000 * busy / frames, frames
    printf "\n"
  }'
}

# One xdotool process a phase, so starting it does not disturb the timing of the moves.
inside_moves() {
  local -a chain=() i
  local cx=$((X + WIDTH / 2)) cy=$((Y + HEIGHT / 2))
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

echo "scale $scale, window ${WIDTH}x${HEIGHT} on a 1280x1024 virtual display, $seconds s a phase"
phase wait 0 sleep "$seconds"
phase inside 0 inside_moves
xdotool mousemove 0 0
phase edge 0 edge_moves
xdotool mousemove 0 0
phase redraw $((10 * seconds)) redraws
awk '/^VmRSS|^VmHWM/ { printf "%s %.1f MB\n", ($1 == "VmRSS:" ? "resident" : "resident peak"), $2 / 1024 }' \
  "/proc/$game/status"
