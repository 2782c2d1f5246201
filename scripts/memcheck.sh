#!/usr/bin/env bash
# The game's full flow under Valgrind's memcheck: a launch through the menus (the start-up
# advert closed, a group, a song card, a death, a replay won by the built-in player, the results,
# home, the groups again), then authoring a level's track and saving it. Any memory error, or
# memory definitely lost, fails the run.
#   scripts/memcheck.sh [TAPLINE]     TAPLINE defaults to build/tapline (built by ./test.sh)
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
tapline=${1:-build/tapline}
work=$(mktemp -d "${TMPDIR:-/tmp}/tapline-memcheck-XXXXXX")
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=dummy ALSOFT_DRIVERS=null

memcheck() {
    valgrind --quiet --error-exitcode=99 --leak-check=full --errors-for-leak-kinds=definite \
        --show-leak-kinds=definite --track-origins=yes \
        --log-file="$work/valgrind-$1.txt" "$tapline" sim --data-dir "$work/data" "${@:2}" >"$work/$1.txt" 2>&1
    local status=$?
    if ((status != 0)); then
        echo "memcheck $1: FAILED (exit $status)"
        tail -n 40 "$work/$1.txt" "$work/valgrind-$1.txt"
        return 1
    fi
    echo "memcheck $1: clean"
}

cat >"$work/play.sim" <<'SIM'
until ADS.showing == "interstitial" max 4000
ad close
until LOADSTARTGAME.instance == false max 5
click GROUPLEVEL/1
until GROUPMENU.isOnGroup == false max 900
click Content/InfoSong#0
until GameManager.isStartGame == true max 2000
tap
until GameManager.isLose == true max 6000
until objects.ENDGAME.active == true max 3000
click ButtonReplay
autoplay on
until GameManager.isWin == true max 60000
autoplay off
until ADS.showing == "interstitial" max 3000
ad close
until objects.ENDGAME.active == true max 3000
click ButtonHome
wait 30
click ButtonBackGroupLevel
until objects.GROUPLEVEL.activeInHierarchy == true max 900
dump
SIM

# The first level's 18 tap codes, one a tap, then the end piece and the save.
{
    echo 'until PlayCreateLine.strLineSong != "" max 3000'
    for _ in $(seq 18); do printf 'tap\nwait 20\n'; done
    printf 'key E\nwait 2\nsave %s\nwait 2\ndump\n' "$work/authored.json"
} >"$work/author.sim"

failed=0
memcheck play --ads fill "$work/play.sim" || failed=1
memcheck author --author 1:0 "$work/author.sim" || failed=1
[[ -s $work/authored.json ]] || { echo "memcheck author: no map saved"; failed=1; }
exit $failed
