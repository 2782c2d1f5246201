#!/bin/bash
# Whether the game's sound keeps up with a real-time output for a long session. PulseAudio runs
# with a null sink (it consumes samples on the system clock, as a sound card does) and a log of
# its own; under a virtual X server `tapline play` plays level 1:1 again and again (Space through
# XTest at the built-in player's tap times, R after each run) for SECONDS; the sink's monitor is
# recorded, so the figures say how much of the time music played. Prints the underruns the server
# saw after the stream's first second (a stream starts empty, so its start always counts one),
# the runs played and the machine's load average.
#
# Needs pulseaudio and pulseaudio-utils (parec, pactl) besides the window tests' tools; it is a
# measurement, not a test, so it is not in setup's list.
# Usage: scripts/measure-underruns.sh [SECONDS [TAPLINE]]  (default 600, build/tapline)
set -u
here=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-600}
tapline=${2:-$here/build/tapline}
work=$(mktemp -d)
. "$here/tests/xvfb/window-lib.sh"
pulse_pid=
cleanup() {
    [ -n "$pulse_pid" ] && kill "$pulse_pid" 2>/dev/null
    window_cleanup
}
trap cleanup EXIT

need_tools Xvfb xdotool python3 pulseaudio parec pactl
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$XDG_RUNTIME_DIR"
pulseaudio -n --daemonize=no --exit-idle-time=-1 --disallow-exit -vvvv --log-time=1 \
    --log-target="file:$work/pulse.log" \
    -L "module-null-sink sink_name=tapline_null" -L module-native-protocol-unix >/dev/null 2>&1 &
pulse_pid=$!
for _ in $(seq 50); do pactl info >/dev/null 2>&1 && break; sleep 0.1; done
pactl info >/dev/null 2>&1 || fail "PulseAudio did not start: $(tail -3 "$work/pulse.log")"

menu_points
tap_frames 1:1
first=$(head -1 "$work/tap-frames")
awk -v f0="$first" '{ printf "%.6f\n", ($1 - f0) / 60 }' "$work/tap-frames" >"$work/offsets"
start_xvfb
SDL_VIDEODRIVER=x11 ALSOFT_DRIVERS=pulse "$tapline" play --ads off --status-lines --data-dir "$work" \
    2>"$work/game.log" &
game_pid=$!
window=$(timeout 10 xdotool search --sync --name '^Tapline$' | head -1)
[ -n "$window" ] || fail "no game window appeared: $(cat "$work/game.log")"
xdotool windowfocus "$window" 2>/dev/null
eval "$(xdotool getwindowgeometry --shell "$window")"
open_first_level

timeout "$seconds" parec -d tapline_null.monitor --format=s16le --raw >"$work/monitor.raw" &
recorder=$!
loads=()
start=$(date +%s)
runs=0
while (($(date +%s) - start < seconds)); do
    python3 "$here/tests/xvfb/xtest-presses.py" "$work/offsets" >/dev/null || fail "the presses could not be made"
    runs=$((runs + 1))
    loads+=("$(cut -d' ' -f1 /proc/loadavg)")
    sleep 3            # the results
    xdotool key r      # the level again, at once
    sleep 1
done
wait "$recorder"

# PulseAudio says when a client's stream comes out of an underrun; its time stamps count from
# the server's start, so the stream's own start (within its first seconds) is told apart.
stream_start=$(grep -m1 'sink-input.c: Created input' "$work/pulse.log" | sed 's/^( *\([0-9.]*\)|.*/\1/')
underruns=$(grep 'end of underrun' "$work/pulse.log" | sed 's/^( *\([0-9.]*\)|.*/\1/' |
    awk -v s="${stream_start:-0}" '$1 > s + 1' | wc -l)
music=$(python3 - "$work/monitor.raw" <<'PY'
import array, sys
samples = array.array('h', open(sys.argv[1], 'rb').read())
second = 44100 * 2
loud = sum(1 for s in range(0, len(samples), second) if max(map(abs, samples[s:s + second]), default=0) > 300)
print(f"{loud} of {len(samples) // second} s with music")
PY
)
echo "runs of level 1:1: $runs in $(($(date +%s) - start)) s; $music"
echo "load average (1 min) at each run: min $(printf '%s\n' "${loads[@]}" | sort -n | head -1), max $(printf '%s\n' "${loads[@]}" | sort -n | tail -1)"
echo "underruns after the stream's first second: $underruns"
