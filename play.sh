#!/usr/bin/env bash
# Quick start: sets up, builds and starts the game. Arguments go to `tapline` (try --help).
# NOTE: until the window exists, `tapline` with no sub-command plays a short built-in demo
# headless, through the same runner as `tapline sim`; the window replaces it there, not here.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"

scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target tapline
exec build/tapline "$@"
