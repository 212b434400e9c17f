#!/bin/sh
# Kill harness: SIGKILL at random moments while the settings store and a progress file are saved over
# and over, KILLS times (default 10000); after each kill every file must open and hold the value of the
# last save reported done or of the one cut off. Then the full-disk and read-only-folder checks.
#   tools/kill-harness.sh [KILLS]
set -e
cd "$(dirname "$0")/.."
KILLS="${1:-10000}"
sh tools/install-deps.sh
cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DLH_SANITIZE=ON >/dev/null
cmake --build build/asan --target test_reliability
ASAN_OPTIONS="detect_leaks=0:abort_on_error=1" UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
  LH_KILLS="$KILLS" build/asan/test_reliability --gtest_filter='SaveKill.*:SavesUnderFaults.*'
