#!/bin/sh
# Kill harness: SIGKILL at random moments among saves, KILLS times (default 10000), under the sanitizers.
#   tools/kill-harness.sh [KILLS] [store|game|all]      (default: all)
# store: a child process saves the settings store and a progress file over and over through the
#        platform's calls; after each kill every file must open and hold the value of the last save
#        reported done or of the one cut off. Then the full-disk and read-only-folder checks in-process.
# game:  the game program itself (build/asan/littlehelpers, headless) plays the settings panel's sound
#        switches, the character and shooting levels and a won penguin level on one data folder and is
#        killed among its saves; after each kill the store and the penguin progress file must open,
#        every save the trace reported done must be there, at most the one cut off may differ, and no
#        more than its temporary file may be left. Then the full-disk and read-only-folder checks
#        against the program.
# LH_GAME_KILL_SEED picks other random moments for the game mode.
set -e
cd "$(dirname "$0")/.."
KILLS="${1:-10000}"
MODE="${2:-all}"
case "$MODE" in
  store) FILTER='SaveKill.*:SavesUnderFaults.*' ;;
  game) FILTER='GameKill.*:GameSavesUnderFaults.*' ;;
  all) FILTER='SaveKill.*:SavesUnderFaults.*:GameKill.*:GameSavesUnderFaults.*' ;;
  *) echo "usage: tools/kill-harness.sh [KILLS] [store|game|all]" >&2; exit 2 ;;
esac
sh tools/install-deps.sh
cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DLH_SANITIZE=ON >/dev/null
cmake --build build/asan --target test_reliability littlehelpers assets
ASAN_OPTIONS="detect_leaks=0:abort_on_error=1" UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
  LH_KILLS="$KILLS" LH_GAME_KILLS="$KILLS" build/asan/test_reliability --gtest_filter="$FILTER"
