#!/bin/sh
# Frame times of the real window (Release, on a 1920x1080 virtual display) while the remote advert
# file's request is in flight, in each network fault of a local server, against the same session with no
# network at all. Each run plays the front door (scripts/front-door.script) for SECONDS (default 20)
# with a request cap of CAP seconds (default 8), so the hang and the drip are in flight for the whole cap.
#   tools/netfault-frames.sh [SECONDS] [CAP]
# Prints, per fault: frames, median, 99th percentile and worst frame time in ms, the frames in flight
# and the worst of them, and any frame in flight over 50 ms at a moment the run without network was
# not slow too. Exit code 0 when there is none.
set -e
cd "$(dirname "$0")/.."
RUN_SECONDS="${1:-20}"
CAP="${2:-8}"
sh tools/install-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/release --target littlehelpers assets test_reliability
LH_NETFAULT_TABLE=1 LH_NETFAULT_SECONDS="$RUN_SECONDS" LH_NETFAULT_CAP="$CAP" \
  build/release/test_reliability --gtest_filter='NetworkFaultsInTheWindow.WholeTable'
