#!/usr/bin/env bash
# Quick start: sets up, builds and opens the game's window. Arguments go to `tapline` (try --help).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"

scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target tapline
exec build/tapline "$@"
