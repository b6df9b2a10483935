#!/bin/bash
# Runs a Qt test program on a private Xvfb (the xcb platform, not offscreen).
#   x11_test.sh TEST_PROGRAM E2E_LIB [ARGS...]
set -u
TEST="$1"
source "$2"
shift 2
e2e_start_xvfb
QT_QPA_PLATFORM=xcb "$TEST" "$@"
