# Shared by the scripts that drive the game's real window under a virtual X server: sourced,
# with $tapline and $work set and a cleanup trap that calls window_cleanup.
#   start_xvfb                      exits 77 (skipped) when no X server can be started
#   start_game ARGS...              `tapline play ARGS` in the background; $game_pid, $window,
#                                   $WIDTH and $HEIGHT; its standard error in $work/game.log
#   to_song_list                    the runner's lines from launch to group 1's song list, with a
#                                   dump of group 1's card on the way (as its first line)
#   menu_points                     $group_x $group_y $song_x $song_y: group 1 and its first song
#   design_point LINE SEL [FILE]    the design position of object SEL in the runner's dump on
#                                   LINE of FILE (default $work/menu.json)
#   click_design X Y                a click at design pixels through the window's letterboxed fit
#   await_status NAME [N]           waits (at most 20 s) for the N-th (default first)
#                                   "tapline: status: NAME" (NAME a grep pattern)
#   tap_frames LEVEL                the frame of each tap of LEVEL by the built-in player, in
#                                   $work/tap-frames (the start tap first)
#   close_game [PATTERN]            closes the window as a window manager would and fails unless
#                                   the game exits 0; shows its "tapline: PATTERN" lines
xvfb_pid=
game_pid=
window_cleanup() {
    [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
fail() { echo "FAIL: $*" >&2; exit 1; }

need_tools() {
    for tool in "$@"; do
        command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed (scripts/setup installs it)" >&2; exit 77; }
    done
}

start_xvfb() {
    Xvfb -displayfd 3 -screen 0 720x1280x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
    xvfb_pid=$!
    for _ in $(seq 100); do
        [ -s "$work/display" ] && break
        kill -0 "$xvfb_pid" 2>/dev/null || break   # it gave up
        sleep 0.05
    done
    [ -s "$work/display" ] || { echo "SKIP: no X server could be started: $(cat "$work/xvfb.log")" >&2; exit 77; }
    export DISPLAY=":$(cat "$work/display")"
}

start_game() {
    # NOTE: test.sh exports SDL_VIDEODRIVER=dummy for the headless tests; these need X.
    SDL_VIDEODRIVER=x11 ALSOFT_DRIVERS=null "$tapline" play --ads off --status-lines --data-dir "$work" "$@" \
        2>"$work/game.log" &
    game_pid=$!
    window=$(timeout 10 xdotool search --sync --name '^Tapline$' | head -1)
    [ -n "$window" ] || fail "no game window appeared: $(cat "$work/game.log")"
    xdotool windowfocus "$window" 2>/dev/null
    eval "$(xdotool getwindowgeometry --shell "$window")"   # WIDTH, HEIGHT
}

to_song_list() {
    cat <<'SIM'
until LOADSTARTGAME.instance == true max 100
until LOADSTARTGAME.instance == false max 4000
dump GROUPLEVEL/1
click GROUPLEVEL/1
until GROUPMENU.isOnGroup == false max 900
SIM
}

# The design screen position (720 x 1280, y down) of group 1 and its first song, from the
# runner's dump: the scripts follow the layout as it changes.
menu_points() {
    { to_song_list; echo 'dump Content/InfoSong#0'; } | "$tapline" sim --ads off - >"$work/menu.json" ||
        fail "runner could not reach the song list"
    read -r group_x group_y <<<"$(design_point 1 'GROUPLEVEL/1')"
    read -r song_x song_y <<<"$(design_point 2 'Content/InfoSong#0')"
    [ -n "$song_y" ] || fail "no card positions in the runner's dump"
}
design_point() {  # LINE SELECTOR [FILE, default $work/menu.json] -> "x y" in design pixels
    sed -n "$1p" "${3:-$work/menu.json}" | grep -o "\"$2\":{[^}]*" | grep -o '"position":\[[^]]*' |
        tr -d '"position:[' | awk -F, '{ printf "%d %d\n", 360 + $1, 640 - $2 }'
}

click_design() {
    read -r px py <<<"$(awk -v w="$WIDTH" -v h="$HEIGHT" -v x="$1" -v y="$2" 'BEGIN {
        s = (w / 720 < h / 1280) ? w / 720 : h / 1280
        printf "%d %d\n", (w - 720 * s) / 2 + x * s, (h - 1280 * s) / 2 + y * s }')"
    xdotool mousemove --window "$window" "$px" "$py" click 1
}

await_status() {
    for _ in $(seq 200); do
        [ "$(grep -c "^tapline: status: $1\$" "$work/game.log")" -ge "${2:-1}" ] && return 0
        sleep 0.1
    done
    fail "the game never said it was at '$1' (${2:-1} times): $(cat "$work/game.log")"
}

tap_frames() {
    {
        echo "autoplay on"
        for k in $(seq 1 400); do
            echo "until PlayerController.countTap >= $k max 3000"
            echo "dump"
        done
    } >"$work/taps.sim"
    "$tapline" sim --ads off --play "$1" "$work/taps.sim" 2>/dev/null | grep -o '^{"frame":[0-9]*' | grep -o '[0-9]*$' \
        >"$work/tap-frames"
    # The runner stops at the first `until` that never holds: after the level's last tap.
    [ -s "$work/tap-frames" ] || fail "autoplay made no tap"
}

close_game() {
    kill -TERM "$game_pid" 2>/dev/null   # SDL turns it into a quit request
    wait "$game_pid"
    local status=$?
    game_pid=
    grep "tapline: ${1:-}" "$work/game.log" >&2
    [ "$status" = 0 ] || fail "the game exited with $status: $(cat "$work/game.log")"
}

# To the level's Ready: group 1, its first song.
open_first_level() {
    await_status menu
    click_design "$group_x" "$group_y"
    await_status songs     # the song list has slid in
    click_design "$song_x" "$song_y"
    await_status ready
}
