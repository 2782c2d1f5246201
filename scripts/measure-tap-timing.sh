#!/bin/bash
# How well the window judges a tap at the moment of its press. Under a virtual X server,
# `tapline play` goes to level 1:1; Space is pressed through XTest at the built-in player's tap
# times, each moved by a random part of a frame so that presses fall at every point of the
# frame; the game says, for each tap, the moment its judgement takes it for (and the start of
# its frame's span, the moment a judgement at the frame's boundary would take). Prints the
# error between each press and those moments: median and worst, in milliseconds. A press went
# in between the injector's flush and the server's reply to a round trip after it: each error
# is given from the middle of that span and from its nearer end (0 inside it).
# TAP_TIMING_ROUNDS=N plays the level N times (default 3); TAP_TIMING_KEEP=DIR keeps the
# game's logs, the presses and the errors there.
#
# Usage: scripts/measure-tap-timing.sh [TAPLINE [PLAY-OPTIONS...]]  (default build/tapline)
set -u
here=$(cd "$(dirname "$0")/.." && pwd)
tapline=${1:-$here/build/tapline}
shift || true
work=$(mktemp -d)
. "$here/tests/xvfb/window-lib.sh"
trap window_cleanup EXIT

need_tools Xvfb xdotool python3
menu_points
tap_frames 1:1
start_xvfb
# Each tap's time after the start tap, plus up to one frame at random.
first=$(head -1 "$work/tap-frames")
: >"$work/errors"
for round in $(seq "${TAP_TIMING_ROUNDS:-3}"); do
    start_game --frames 5400 "$@"
    open_first_level
    awk -v f0="$first" -v seed="$round" 'BEGIN { srand(seed) } { printf "%.6f\n", ($1 - f0) / 60 + (NR > 1 ? rand() / 60 : 0) }' \
        "$work/tap-frames" >"$work/offsets"
    python3 "$here/tests/xvfb/xtest-presses.py" "$work/offsets" >"$work/presses" || fail "the presses could not be made"
    sleep 1
    kill -TERM "$game_pid" 2>/dev/null
    wait "$game_pid"
    game_pid=
    grep '^tapline: status: tap ' "$work/game.log" | awk '{ print $4, $6, $8 }' >"$work/taps"   # K AT SPANSTART
    awk '{ print $2, $4, $6 }' "$work/presses" >"$work/pressed"                               # K AT SPREAD
    [ -s "$work/taps" ] || fail "the game reported no tap: $(tail -5 "$work/game.log")"
    # The k-th press is the k-th tap of the run (the start tap first). Errors in ms: from the
    # middle of the span the press went in, from its nearer end (0 inside it), both for the
    # frame's start; the span's half width.
    join "$work/pressed" "$work/taps" | awk '
        function abs(x) { return x < 0 ? -x : x }
        function off(t, at, spread) { d = abs(t - at); return d > spread ? d - spread : 0 }
        { printf "%.4f %.4f %.4f %.4f %.4f\n", abs($4 - $2) * 1000, off($4, $2, $3) * 1000,
                 abs($5 - $2) * 1000, off($5, $2, $3) * 1000, $3 * 1000 }' >>"$work/errors"
    [ -n "${TAP_TIMING_KEEP:-}" ] && cp "$work/game.log" "$TAP_TIMING_KEEP/game-$round.log" && cp "$work/presses" "$TAP_TIMING_KEEP/presses-$round"
done
[ -n "${TAP_TIMING_KEEP:-}" ] && cp "$work/errors" "$TAP_TIMING_KEEP/"
n=$(wc -l <"$work/errors")
[ "$n" -gt 0 ] || fail "no press was paired with a tap"
summary() {  # COLUMN -> "median M ms, worst W ms"
    cut -d' ' -f"$1" "$work/errors" | sort -g | awk -v n="$n" '{ v[NR] = $1 }
        END { printf "median %.3f ms, worst %.3f ms\n", v[int((n + 1) / 2)], v[n] }'
}
echo "$n presses paired with taps; XTest round trip: $(summary 5) either side of a press"
echo "judged at the press:      $(summary 1) (from the middle of the round trip), $(summary 2) (from its nearer end)"
echo "judged at the frame start: $(summary 3) (from the middle of the round trip), $(summary 4) (from its nearer end)"
