#!/bin/sh
# Monkey soak under AddressSanitizer, UndefinedBehaviorSanitizer and LeakSanitizer.
#   tools/soak.sh [HOURS] [SEED]                random input in every registered scene, round after
#                                               round, a fresh app for each scene's slice
#   tools/soak.sh --one-session [HOURS] [SEED]  one app for all HOURS, booted at the entrance, moving
#                                               between scenes through its buttons and the router
#   tools/soak.sh --one-session --release [HOURS] [SEED]   the same in the Release build (no sanitizer)
# HOURS of game time (default 10). Prints the hourly figures (resident memory, live heap and, in one
# session, the counts of objects, cached pictures and clips, bus listeners, delayed actions, routines
# and tweens), then the scenes seen, dead ends, stuck states, errors and warnings by text. Exit code 0
# when nothing crashed, got stuck, logged an error or (one session) grew.
set -e
cd "$(dirname "$0")/.."
MODE=slices
BUILD=asan
while [ $# -gt 0 ]; do
  case "$1" in
    --one-session) MODE=one; shift ;;
    --release) BUILD=release; shift ;;
    *) break ;;
  esac
done
HOURS="${1:-10}"
SEED="${2:-7}"
sh tools/install-deps.sh
if [ "$BUILD" = release ]; then
  cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DLH_TESTS=ON >/dev/null
else
  cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DLH_SANITIZE=ON >/dev/null
fi
cmake --build "build/$BUILD" --target test_reliability
# In one session the sanitizer's quarantine of freed blocks (256 MB by default) fills over the first
# hours and shows as resident growth; a small one, with freed pages given back to the system each
# second, lets the resident figure follow the live heap. Set ASAN_OPTIONS to choose otherwise.
if [ "$MODE" = one ]; then
  ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:quarantine_size_mb=16:allocator_release_to_os_interval_ms=1000}"
else
  ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
fi
UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
export ASAN_OPTIONS UBSAN_OPTIONS
if [ "$MODE" = one ]; then
  LH_ONE_SESSION_HOURS="$HOURS" LH_MONKEY_SEED="$SEED" \
    "build/$BUILD/test_reliability" --gtest_filter='MonkeyOneSession.HoursInOneAppAcrossEveryScene'
else
  LH_SOAK_HOURS="$HOURS" LH_MONKEY_SEED="$SEED" \
    "build/$BUILD/test_reliability" --gtest_filter='MonkeySoak.*'
fi
