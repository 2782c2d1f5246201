#!/bin/bash
# End to end in the real window: a virtual X server, `tapline play`, clicks through the group
# list to the first song of group 1, Space at each tap of the level, then the progress database
# must hold the level's stars and percentage as the game stores them. Then R replays the level,
# Space starts it, and the window losing its focus must pause the run.
#
# Where a press goes and when each tap falls come from the headless runner on the same build, so
# the test follows the layout and the maps as they change. Exit 77 (skipped) only when no X
# server can be started at all.
#
# Usage: play-level-in-window.sh TAPLINE
set -u
tapline=$1
work=$(mktemp -d)
xvfb_pid=
game_pid=
cleanup() {
    [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

for tool in Xvfb xdotool sqlite3; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed (scripts/setup installs it)" >&2; exit 77; }
done

# The design screen position (720 x 1280, y down) of each object, from the runner's dump.
"$tapline" sim --ads off - >"$work/menu.json" <<'EOF' || fail "runner could not reach the song list"
until LOADSTARTGAME.instance == true max 100
until LOADSTARTGAME.instance == false max 4000
dump GROUPLEVEL/1
click GROUPLEVEL/1
until GROUPMENU.isOnGroup == false max 900
dump Content/InfoSong#0
EOF
design_point() {  # LINE SELECTOR -> "x y" in design pixels
    sed -n "$1p" "$work/menu.json" | grep -o "\"$2\":{[^}]*" | grep -o '"position":\[[^]]*' |
        tr -d '"position:[' | awk -F, '{ printf "%d %d\n", 360 + $1, 640 - $2 }'
}
read -r group_x group_y <<<"$(design_point 1 'GROUPLEVEL/1')"
read -r song_x song_y <<<"$(design_point 2 'Content/InfoSong#0')"
[ -n "$song_y" ] || fail "no card positions in the runner's dump"

# The frame of each tap (the start tap first) as autoplay plays the level.
{
    echo "autoplay on"
    for k in $(seq 1 400); do
        echo "until PlayerController.countTap >= $k max 3000"
        echo "dump"
    done
} >"$work/taps.sim"
"$tapline" sim --ads off --play 1:1 "$work/taps.sim" 2>/dev/null | grep -o '^{"frame":[0-9]*' | grep -o '[0-9]*$' \
    >"$work/tap-frames"
# The runner stops at the first `until` that never holds: after the level's last tap.
[ -s "$work/tap-frames" ] || fail "autoplay made no tap"
echo "level 1:1: $(wc -l <"$work/tap-frames") taps"

Xvfb -displayfd 3 -screen 0 720x1280x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || break   # it gave up
    sleep 0.05
done
[ -s "$work/display" ] || { echo "SKIP: no X server could be started: $(cat "$work/xvfb.log")" >&2; exit 77; }
export DISPLAY=":$(cat "$work/display")"

# Long enough for the level and its results, short enough that a stuck game ends the test.
# NOTE: test.sh exports SDL_VIDEODRIVER=dummy for the headless tests; this one needs X.
SDL_VIDEODRIVER=x11 SDL_RENDER_DRIVER=software ALSOFT_DRIVERS=null \
    "$tapline" play --ads off --status-lines --data-dir "$work" --frames 4800 --stats 2>"$work/game.log" &
game_pid=$!
window=$(timeout 10 xdotool search --sync --name '^Tapline$' | head -1)
[ -n "$window" ] || fail "no game window appeared: $(cat "$work/game.log")"
xdotool windowfocus "$window" 2>/dev/null
eval "$(xdotool getwindowgeometry --shell "$window")"   # WIDTH, HEIGHT

click_design() {  # X Y in design pixels, through the letterboxed fit of the window
    read -r px py <<<"$(awk -v w="$WIDTH" -v h="$HEIGHT" -v x="$1" -v y="$2" 'BEGIN {
        s = (w / 720 < h / 1280) ? w / 720 : h / 1280
        printf "%d %d\n", (w - 720 * s) / 2 + x * s, (h - 1280 * s) / 2 + y * s }')"
    xdotool mousemove --window "$window" "$px" "$py" click 1
}

await_status() {  # NAME: waits (at most 20 s) for the game's status line
    for _ in $(seq 200); do
        grep -q "^tapline: status: $1\$" "$work/game.log" && return 0
        sleep 0.1
    done
    fail "the game never said it was at '$1': $(cat "$work/game.log")"
}

await_status menu
click_design "$group_x" "$group_y"
sleep 1.5          # the song list slides in
click_design "$song_x" "$song_y"
await_status ready

# Space at each tap's time, measured from the start tap on the wall clock (the window paces at 60
# frames a second).
first=$(head -1 "$work/tap-frames")
start=$EPOCHREALTIME
while read -r frame; do
    wait_s=$(awk -v f="$frame" -v f0="$first" -v t0="$start" -v now="$EPOCHREALTIME" \
        'BEGIN { d = t0 + (f - f0) / 60 - now; print (d > 0 ? d : 0) }')
    sleep "$wait_s"
    xdotool key space
done <"$work/tap-frames"

# The results store the run's progress.
value() { sqlite3 "$work/progress.db" "SELECT value FROM settings WHERE key = '$1'" 2>/dev/null; }
for _ in $(seq 150); do [ -n "$(value 'KEY PER MOXEN11')" ] && break; sleep 0.1; done
sleep 0.5

# A replay, started, loses the focus to the root window (there is no window manager) and gets it
# back: the run must be on its pause panel.
xdotool key r
sleep 0.3
xdotool key space
sleep 0.3
xdotool windowfocus "$(xdotool search --maxdepth 0 --name '' | head -1)" 2>/dev/null
sleep 0.5
xdotool windowfocus "$window" 2>/dev/null
await_status paused

# The game is closed as a window manager would.
kill -TERM "$game_pid" 2>/dev/null   # SDL turns it into a quit request
wait "$game_pid"
status=$?
game_pid=
grep 'tapline:' "$work/game.log" >&2
[ "$status" = 0 ] || fail "the game exited with $status: $(cat "$work/game.log")"

stars=$(value 'KEY STAR MOXEN11')
percent=$(value 'KEY PER MOXEN11')
echo "stored: KEY STAR MOXEN11 = ${stars:-none}, KEY PER MOXEN11 = ${percent:-none}"
[ "${percent:-0}" -gt 0 ] || fail "no percentage stored for level 1:1"
[ "$percent" = 100 ] || fail "the level was not won in the window (best $percent%)"
[ "${stars:-0}" -ge 1 ] || fail "a won level stored no star"
echo "PASS"
