#!/usr/bin/env bash
# Quick start: sets up, builds and runs every test. Each stage below runs in turn; a failed stage
# is reported and the others still run; the exit status is non-zero if any failed.
# To add a stage (a ThreadSanitizer build, ...), write a
# stage_NAME function and add NAME to STAGES. Keep `sanitizers` last: the run ends with CTest's
# summary.
set -uo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"

STAGES=(tests verify fuzz tsan sanitizers)

jobs=$(nproc)
# No display and no sound card needed; sanitizers stop the test at the first error.
export SDL_VIDEODRIVER=dummy ALSOFT_DRIVERS=null
export ASAN_OPTIONS=halt_on_error=1:abort_on_error=1:detect_leaks=1:strict_string_checks=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1

# build_tree DIR [CMAKE OPTIONS...]: configures and builds everything in DIR.
build_tree() {
    local dir=$1
    shift
    cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null &&
        cmake --build "$dir" -j "$jobs"
}

# The sanitizer trees keep line tables only (-g1): their reports still name file and line, and
# full debug information would cost a fifth of their build.
SANITIZER_FLAGS=(-DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG")

run_ctest() {
    # A hung test fails after ten minutes rather than holding CI to its limit.
    ctest --test-dir "$1" --output-on-failure --timeout 600 -j "$jobs"
}

stage_tests() { build_tree build && run_ctest build; }
# Every shipped level played by the built-in player at 30, 60 and 144 frames a second (uses the
# tests stage's build).
stage_verify() { build/tapline verify; }
# Each fuzz target a few seconds on its corpus (scripts/fuzz.sh runs them as long as asked).
stage_fuzz() { scripts/fuzz.sh 5; }
# The advert tests whose handlers run on the provider's own thread, and the beat search of
# authoring on its worker thread, under ThreadSanitizer: only their test binary (thread_tests,
# with the engine, the game and the tools) is built here.
stage_tsan() {
    cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAPLINE_TSAN=ON -DTAPLINE_BENCH=OFF \
        "${SANITIZER_FLAGS[@]}" >/dev/null &&
        cmake --build build-tsan -j "$jobs" --target thread_tests &&
        TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 build-tsan/thread_tests \
            --gtest_filter='ADSThread.*:LocalAdProvider.*:SongBeatAnalysis.*:AuthoringChoices.InTheWindow*'
}
stage_sanitizers() { build_tree build-asan -DTAPLINE_SANITIZE=ON -DTAPLINE_BENCH=OFF "${SANITIZER_FLAGS[@]}" && run_ctest build-asan; }

scripts/setup.sh || exit 1
failed=()
for stage in "${STAGES[@]}"; do
    # Earlier failures are named here, so that the last lines stay CTest's summary.
    echo "=== test.sh: $stage${failed[*]:+ (failed so far: ${failed[*]})}"
    "stage_$stage" || failed+=("$stage")
done
((${#failed[@]} == 0))
