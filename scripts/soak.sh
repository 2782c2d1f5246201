#!/usr/bin/env bash
# The long soak, through `tapline sim --stats`, in the build tree BUILD (default build/, built by
# ./test.sh): RUNS level runs through the menus (default 1 000: wins by the built-in player,
# deaths, replays, home, all five groups; adverts off), a fifth as many with adverts loading and
# closed, and 334 runs a level of three levels started by --play (1 002).
#   scripts/soak.sh [RUNS] [BUILD]
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
build=${2:-build}
cmake --build "$build" --target hardening_tests tapline >/dev/null
TAPLINE_MENU_SOAK_RUNS=${1:-1000} TAPLINE_SOAK_RUNS=334 "$build/hardening_tests" --gtest_filter='Soak.*'
