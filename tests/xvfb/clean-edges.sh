#!/bin/bash
# The clean-edges test (tests/render/CleanEdgesTest.cpp) under a virtual X server, where SDL's
# OpenGL renderer runs on Mesa's llvmpipe. Exit 77 (skipped) only when no X server can start.
#
# Usage: clean-edges.sh RENDER_TESTS
set -u
tests=$1
work=$(mktemp -d)
. "$(dirname "$0")/window-lib.sh"
trap window_cleanup EXIT
need_tools Xvfb
start_xvfb
SDL_VIDEODRIVER=x11 TAPLINE_OPENGL_SHOTS=1 "$tests" --gtest_filter='Screens/CleanEdges.*'
