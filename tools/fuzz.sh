#!/bin/sh
# Coverage-guided fuzzing of one target (or all) with clang's libFuzzer, under AddressSanitizer and
# UndefinedBehaviorSanitizer.
#   tools/fuzz.sh NAME [SECONDS] [more libFuzzer options]     fuzz/fuzz_NAME.cpp for SECONDS (default 60)
#   tools/fuzz.sh all [SECONDS]                               every target in turn, SECONDS each
#   tools/fuzz.sh list                                        the target names
# New inputs go to build/fuzz/corpus/NAME; at the end the ones that reach branches the committed
# corpus does not are merged into fuzz/corpus/NAME (inputs up to 4 KB, so the folder stays small). A
# crash is written as build/fuzz/crash-* and the run stops with its exit code. Debian's clang is
# installed only here, when it is missing.
set -e
cd "$(dirname "$0")/.."
NAME="$1"
SECONDS_EACH="${2:-60}"
[ $# -ge 2 ] && shift 2 || shift $#
if [ -z "$NAME" ]; then
  echo "usage: tools/fuzz.sh NAME|all|list [SECONDS] [libFuzzer options]" >&2
  exit 2
fi
targets() { ls fuzz/fuzz_*.cpp | sed 's|fuzz/fuzz_||; s|\.cpp$||'; }
if [ "$NAME" = list ]; then targets; exit 0; fi
if [ "$NAME" != all ] && [ ! -f "fuzz/fuzz_$NAME.cpp" ]; then
  echo "error: no fuzz target fuzz/fuzz_$NAME.cpp; the targets are:" >&2
  targets >&2
  exit 2
fi

if ! command -v clang++ >/dev/null 2>&1; then
  echo "Installing Debian's clang for the libFuzzer build"
  SUDO=""
  if [ "$(id -u)" != "0" ]; then SUDO="sudo"; fi
  $SUDO apt-get update
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends clang
fi
sh tools/install-deps.sh

BUILD=build/fuzz
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DLH_LIBFUZZER=ON -DLH_TESTS=OFF -DLH_BENCH=OFF -DLH_ASSETS=OFF >/dev/null

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export LSAN_OPTIONS="suppressions=$(pwd)/fuzz/lsan.supp"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

run_one() {
  n="$1"
  shift
  cmake --build "$BUILD" --target "fuzz_$n" >/dev/null
  mkdir -p "$BUILD/corpus/$n" "fuzz/corpus/$n"
  echo "== fuzz_$n for $SECONDS_EACH s"
  # Leak reports inside the picture libraries are matched by their full stack (fuzz/lsan.supp).
  opts="$ASAN_OPTIONS"
  [ "$n" = picture ] && opts="$opts:fast_unwind_on_malloc=0"
  # The first folder takes the new inputs; the committed corpus seeds the run.
  (cd "$BUILD" && ASAN_OPTIONS="$opts" "./fuzz_$n" -max_total_time="$SECONDS_EACH" -max_len=4096 -timeout=10 -rss_limit_mb=4096 \
    -print_final_stats=1 -artifact_prefix="crash-$n-" "$@" "corpus/$n" "../../fuzz/corpus/$n") \
    2>"$BUILD/fuzz_$n.log" || { tail -60 "$BUILD/fuzz_$n.log" >&2; exit 1; }
  grep -E 'stat::number_of_executed_units|stat::peak_rss_mb' "$BUILD/fuzz_$n.log" | sed "s/^/fuzz_$n /"
  # Keep only what reaches branches the committed corpus does not (edges only, no hit counts, so the
  # set stays a few small files per new branch).
  ASAN_OPTIONS="$opts" "$BUILD/fuzz_$n" -merge=1 -use_counters=0 -max_len=4096 -artifact_prefix="$BUILD/merge-crash-$n-" "fuzz/corpus/$n" "$BUILD/corpus/$n" 2>"$BUILD/fuzz_$n.merge.log" >/dev/null
  echo "fuzz_$n corpus: $(ls "fuzz/corpus/$n" | wc -l) files, $(du -sk "fuzz/corpus/$n" | cut -f1) kB"
}

if [ "$NAME" = all ]; then
  for n in $(targets); do run_one "$n" "$@"; done
else
  run_one "$NAME" "$@"
fi
