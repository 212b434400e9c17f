#!/bin/sh
# Monkey soak under AddressSanitizer, UndefinedBehaviorSanitizer and LeakSanitizer: random input in
# every registered scene, round after round, for HOURS of game time (default 10).
#   tools/soak.sh [HOURS] [SEED]
# Prints the hourly resident memory and live heap, then the scenes seen, dead ends, stuck states,
# errors and warnings by text. Exit code 0 when nothing crashed, got stuck or logged an error.
set -e
cd "$(dirname "$0")/.."
HOURS="${1:-10}"
SEED="${2:-7}"
sh tools/install-deps.sh
cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DLH_SANITIZE=ON >/dev/null
cmake --build build/asan --target test_reliability
ASAN_OPTIONS="detect_leaks=1:abort_on_error=1" UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
  LH_SOAK_HOURS="$HOURS" LH_MONKEY_SEED="$SEED" \
  build/asan/test_reliability --gtest_filter='MonkeySoak.*'
