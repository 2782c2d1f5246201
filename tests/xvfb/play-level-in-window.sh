#!/bin/bash
# End to end in the real window: a virtual X server, `tapline play`, clicks through the group
# list to the first song of group 1, Space at each tap of the level (through the X server's XTest
# extension, at the built-in player's times), then the progress database
# must hold the level's stars and percentage as the game stores them, and the replays folder the
# run's recording. Then R replays the level, Space starts it, and the window losing its focus
# must pause the run. Each step waits for the game to say it is there (--status-lines), not for
# a fixed time.
#
# Where a press goes and when each tap falls come from the headless runner on the same build, so
# the test follows the layout and the maps as they change. Exit 77 (skipped) only when no X
# server can be started at all.
#
# Usage: play-level-in-window.sh TAPLINE
set -u
tapline=$1
work=$(mktemp -d)
. "$(dirname "$0")/window-lib.sh"
trap window_cleanup EXIT

need_tools Xvfb xdotool sqlite3 python3
menu_points
tap_frames 1:1
echo "level 1:1: $(wc -l <"$work/tap-frames") taps"
start_xvfb
# Long enough for three plays of the level and a replay, short enough that a stuck game ends the
# test.
SDL_RENDER_DRIVER=software start_game --frames 9000 --stats
open_first_level

# Space at each tap's time after the start tap, through XTest (the window paces at 60 frames a
# second, and judges each tap at the moment of its press). The presses follow the game's clock:
# after a stall longer than a frame may count (a very busy machine) the game says how much time
# its clock left out, and the presses still to come go that much later. A press made during a
# stall may be judged anywhere in it: then, and only then, the level is played again (R from the
# results), at most three times in all. A press late in a long frame needs no second play: the
# line turns where it was at the press, as it is judged there.
first=$(head -1 "$work/tap-frames")
awk -v f0="$first" '{ printf "%.6f\n", ($1 - f0) / 60 }' "$work/tap-frames" >"$work/offsets"
value() { sqlite3 "$work/progress.db" "SELECT value FROM settings WHERE key = '$1'" 2>/dev/null; }
for attempt in 1 2 3; do
    python3 "$(dirname "$0")/xtest-presses.py" "$work/offsets" "$work/game.log" >/dev/null 2>"$work/stalled" ||
        fail "the presses could not be made: $(cat "$work/stalled")"
    # The results store the run's progress.
    await_status results "$attempt"
    for _ in $(seq 50); do [ -n "$(value 'KEY PER MOXEN11')" ] && break; sleep 0.1; done
    if [ "$(value 'KEY PER MOXEN11')" = 100 ] || [ ! -s "$work/stalled" ] || [ "$attempt" = 3 ]; then break; fi
    echo "attempt $attempt: $(tr '\n' ' ' <"$work/stalled")(the machine stalled the game); again"
    xdotool key r
    await_status ready "$((attempt + 1))"
done

# A replay, started, loses the focus to the root window (there is no window manager) and gets it
# back: the run must be on its pause panel.
readies=$(grep -c '^tapline: status: ready$' "$work/game.log")
starts=$(grep -c '^tapline: status: tap 1 at ' "$work/game.log")
pauses=$(grep -c '^tapline: status: paused$' "$work/game.log")
xdotool key r
await_status ready "$((readies + 1))"
xdotool key space
await_status 'tap 1 at .*' "$((starts + 1))"
xdotool windowfocus "$(xdotool search --maxdepth 0 --name '' | head -1)" 2>/dev/null
sleep 0.5
xdotool windowfocus "$window" 2>/dev/null
await_status paused "$((pauses + 1))"

# The game is closed as a window manager would.
close_game

stars=$(value 'KEY STAR MOXEN11')
percent=$(value 'KEY PER MOXEN11')
echo "stored: KEY STAR MOXEN11 = ${stars:-none}, KEY PER MOXEN11 = ${percent:-none}"
[ "${percent:-0}" -gt 0 ] || fail "no percentage stored for level 1:1"
[ "$percent" = 100 ] || fail "the level was not won in the window (best $percent%)"
[ "${stars:-0}" -ge 1 ] || fail "a won level stored no star"

# The window recorded the won run: each play of the level and its best, with the stored result;
# the replay left unfinished when the window closed is not kept.
[ "$(ls "$work/replays" 2>/dev/null | tr '\n' ' ')" = "$(seq -f '1-1-%g.replay' "$attempt" | tr '\n' ' ')1-1-best.replay " ] ||
    fail "the replays folder holds: $(ls "$work/replays" 2>/dev/null)"
grep -qx "result $stars $percent" "$work/replays/1-1-best.replay" ||
    fail "the kept best says $(grep '^result' "$work/replays/1-1-best.replay"), the store $stars $percent"
echo "PASS"
