#!/usr/bin/env bash
# Builds the fuzz targets of fuzz/ with clang++ (libFuzzer, AddressSanitizer, UBSan) in
# build-fuzz/ and runs each for SECONDS (default 60) on its seed corpus fuzz/<name>/, all at once.
#   scripts/fuzz.sh [SECONDS] [NAME...]     NAME: catalogue, replay, script, store, song, template
# New inputs found go to build-fuzz/corpus/<name>/ (the seeds are never touched); an input that
# crashes is written to build-fuzz/crashes/ and makes the exit status non-zero.
set -uo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

seconds=${1:-60}
shift || true
names=("$@")
if ((${#names[@]} == 0)); then
    for source in fuzz/*.cpp; do names+=("$(basename "$source" .cpp)"); done
fi

build=build-fuzz
# Line tables only (-g1), as the sanitizer trees of test.sh: a crash's stack still names file and line.
CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAPLINE_FUZZ=ON \
    -DTAPLINE_BENCH=OFF -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" \
    >/dev/null || exit 1
cmake --build "$build" -j "$(nproc)" --target "${names[@]/#/fuzz_}" || exit 1

export SDL_VIDEODRIVER=dummy ALSOFT_DRIVERS=null
# Leaks count as findings; the sanitizers stop at the first error.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}:halt_on_error=1
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}:halt_on_error=1
export LSAN_OPTIONS=suppressions=$PWD/fuzz/lsan-suppressions.txt
mkdir -p "$build/crashes" "$build/logs"
pids=()
for name in "${names[@]}"; do
    mkdir -p "$build/corpus/$name"
    "$build/fuzz/fuzz_$name" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=4096 -print_final_stats=1 \
        -artifact_prefix="$build/crashes/$name-" "$build/corpus/$name" "fuzz/$name" \
        >"$build/logs/$name.log" 2>&1 &
    pids+=($!)
done
failed=0
for i in "${!names[@]}"; do
    name=${names[$i]}
    if wait "${pids[$i]}"; then status=ok; else status=FAILED; failed=1; fi
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$build/logs/$name.log")
    echo "fuzz $name: $status, ${runs:-?} inputs in ${seconds}s (log: $build/logs/$name.log)"
    [[ $status == ok ]] || grep -E "ERROR|Test unit written|SUMMARY" "$build/logs/$name.log" | head -5
done
exit $failed
