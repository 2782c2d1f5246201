#!/bin/bash
# A recorded run watched in the real window under a virtual X server: `tapline sim --record`
# records a won run of level 1:1, `tapline replay` plays it in the window; the window must make
# the run's taps (its status lines count them) and store nothing: no bests in the progress
# database, no replay of its own. Exit 77 (skipped) only when no X server can be started at all.
#
# Usage: replay-in-window.sh TAPLINE
set -u
tapline=$1
work=$(mktemp -d)
. "$(dirname "$0")/window-lib.sh"
trap window_cleanup EXIT

need_tools Xvfb sqlite3 python3
taps=$("$tapline" sim --ads off --play 1:1 --record "$work/run.replay" - <<'SIM' | python3 -c 'import json, sys; print(json.load(sys.stdin)["PlayerController"]["countTap"])'
autoplay on
until objects.ENDGAME.activeInHierarchy == true max 30000
dump
SIM
) || fail "the run could not be recorded"
echo "recorded: level 1:1, $taps taps"
start_xvfb
# Start-up, the loading and the run's frames, with a little to spare.
frames=$(($(sed -n 's/^frames //p' "$work/run.replay") + 600))
SDL_VIDEODRIVER=x11 ALSOFT_DRIVERS=null timeout 110 "$tapline" replay --status-lines --data-dir "$work/data" \
    --frames "$frames" "$work/run.replay" 2>"$work/game.log"
status=$?
[ "$status" = 0 ] || fail "the replay exited with $status: $(cat "$work/game.log")"
grep -q '^tapline: status: ready$' "$work/game.log" || fail "the level never started: $(cat "$work/game.log")"
played=$(grep -c '^tapline: status: tap ' "$work/game.log")
echo "played in the window: $played taps"
[ "$played" = "$taps" ] || fail "the window made $played taps, the run $taps"
stored=$(sqlite3 "$work/data/progress.db" "SELECT key FROM settings WHERE key LIKE 'KEY STAR MOXEN%' OR key LIKE 'KEY PER MOXEN%' OR key = 'KEY GEM MOXEN'")
[ -z "$stored" ] || fail "the playback stored: $stored"
[ -z "$(ls -A "$work/data/replays" 2>/dev/null)" ] || fail "the playback kept a replay: $(ls "$work/data/replays")"
echo "PASS"
