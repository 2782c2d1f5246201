#!/usr/bin/env bash
# The long soak: RUNS runs a level (default 334, over three levels of two groups: 1 002 runs)
# through `tapline sim --stats`, in the build tree BUILD (default build/, built by ./test.sh).
#   scripts/soak.sh [RUNS] [BUILD]
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
build=${2:-build}
cmake --build "$build" --target hardening_tests tapline >/dev/null
TAPLINE_SOAK_RUNS=${1:-334} "$build/hardening_tests" --gtest_filter='Soak.*'
