#!/usr/bin/env bash
# Builds and runs every benchmark of bench/ (frame, contacts, progress store, audio, maps,
# catalogue, scenario runner, verify) and prints one table, headed by the machine it ran on.
#   scripts/bench.sh [BUILD] [BENCHMARK OPTIONS...]   BUILD defaults to build-bench/ (Release)
# e.g. scripts/bench.sh build-bench --benchmark_filter=catalogue
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
build=${1:-build-bench}
shift || true
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTAPLINE_BENCH=ON >/dev/null
cmake --build "$build" -j "$(nproc)" --target tapline_bench tapline >/dev/null
echo "machine: $(nproc) threads, $(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -1), $(date -u +%F)"
# No display and no sound card needed.
SDL_VIDEODRIVER=dummy ALSOFT_DRIVERS=null "$build/tapline_bench" --benchmark_counters_tabular=true "$@" 2>&1 |
    grep -v '^\*\*\*WARNING\*\*\*'
# Memory: the peak resident memory of one launch that plays the longest level to its win.
printf 'autoplay on\nuntil GameManager.isWin == true max 100000\n' |
    SDL_VIDEODRIVER=dummy ALSOFT_DRIVERS=null /usr/bin/time -f "memory: %M KB peak resident, one launch winning level 5:20" \
        "$build/tapline" sim --ads off --play 5:20 - >/dev/null
