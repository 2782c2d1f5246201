#!/bin/bash
# Practice in the real window under a virtual X server: `tapline play`, clicks to group 1, the
# practice button of its first song and, on the PRACTICE panel, its last tap node: the line
# catches up there, sets off after the lead-in and runs to the end on its own, and the win leaves
# for the song list with the panel open again. Then an earlier tap node with no press: the line
# dies and must set off from that node again. The practice stores nothing: no best, star,
# percentage or diamond in the progress database, no kept replay, and no results show. Each step
# waits for the game to say it is there (--status-lines), not for a fixed time; where a click
# goes comes from the headless runner on the same build. Exit 77 (skipped) only when no X server
# can be started at all.
#
# Usage: practice-in-window.sh TAPLINE
set -u
tapline=$1
work=$(mktemp -d)
. "$(dirname "$0")/window-lib.sh"
trap window_cleanup EXIT

need_tools Xvfb xdotool sqlite3

# The design positions of the first song's practice button and of two checkpoints of its panel:
# the last tap node, from which the line reaches the end with no press, and one before it.
{
    to_song_list
    echo 'dump Content/InfoSong#0/ButtonPractice'
    echo 'click Content/InfoSong#0/ButtonPractice'
    echo 'dump PracticePanel'
} | "$tapline" sim --ads off - >"$work/menu.json" || fail "runner could not reach the practice panel"
read -r group_x group_y <<<"$(design_point 1 'GROUPLEVEL/1')"
read -r button_x button_y <<<"$(design_point 2 'Content/InfoSong#0/ButtonPractice')"
last=$(sed -n 3p "$work/menu.json" | grep -o '"countCheckpoint":[0-9]*' | grep -o '[0-9]*$')
[ -n "$button_y" ] && [ "${last:-0}" -gt 3 ] || fail "no practice button or checkpoints in the runner's dump"
before=$((last - 4))
{
    to_song_list
    echo 'click Content/InfoSong#0/ButtonPractice'
    echo "dump PRACTICE/ButtonCheckpoint#$((last - 1)) PRACTICE/ButtonCheckpoint#$((before - 1))"
} | "$tapline" sim --ads off - >"$work/panel.json" || fail "runner could not find the checkpoints"
# Line 1 of the dump is group 1's card, line 2 the checkpoints.
read -r last_x last_y <<<"$(design_point 2 "PRACTICE/ButtonCheckpoint#$((last - 1))" "$work/panel.json")"
read -r before_x before_y <<<"$(design_point 2 "PRACTICE/ButtonCheckpoint#$((before - 1))" "$work/panel.json")"
[ -n "$before_y" ] || fail "no checkpoint positions in the runner's dump"
echo "level 1:1: $last tap nodes; practice from $last, then from $before"

start_xvfb
# Long enough for both practices, short enough that a stuck game ends the test.
start_game --frames 6000
await_status menu
click_design "$group_x" "$group_y"
await_status songs
click_design "$button_x" "$button_y"
await_status 'practice panel'

# From the last tap node: a win with no press, back on the song list with the panel open.
click_design "$last_x" "$last_y"
await_status "practice $last"
await_status 'practice panel' 2

# From an earlier one, no press: the death goes back to the same tap node.
click_design "$before_x" "$before_y"
await_status "practice $before"
await_status "practice $before" 2

close_game 'status: \(practice\|results\|ready\)'
! grep -q '^tapline: status: results$' "$work/game.log" || fail "a practice showed the results"
stored=$(sqlite3 "$work/progress.db" "SELECT key FROM settings WHERE key LIKE 'KEY STAR MOXEN%' OR key LIKE 'KEY PER MOXEN%' OR key = 'KEY GEM MOXEN'")
[ -z "$stored" ] || fail "the practice stored: $stored"
[ -z "$(ls -A "$work/replays" 2>/dev/null)" ] || fail "a practice was kept as a replay: $(ls "$work/replays")"
echo "PASS"
