#!/bin/sh
# Builds the web version into build/web/site (a folder to put on any static web host), installing what
# it needs. The libraries are built once into build/web-deps; the game's assets come from a desktop
# build's asset folder (default: build/release's, built here when missing).
# Usage: tools/web-build.sh [DESKTOP_ASSET_FOLDER]  (WEB_DEPS_OPTS=--browser also installs the test browser)
set -e
cd "$(dirname "$0")/.."
export NODE_PATH=/usr/share/nodejs
export CCACHE_DIR=${CCACHE_DIR:-$HOME/.ccache}
sh tools/web-deps.sh $WEB_DEPS_OPTS build/web-deps

ASSETS=${1:-build/release/assets}
if [ -z "$1" ]; then
  sh tools/install-deps.sh
  cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DLH_TESTS=OFF -DLH_BENCH=OFF >/dev/null
  cmake --build build/release --target assets
fi
[ -d "$ASSETS" ] || { echo "error: no asset folder at $ASSETS" >&2; exit 1; }
PICTURE="$(dirname "$ASSETS")/lh_picture"

LAUNCH=""
command -v ccache >/dev/null 2>&1 && LAUNCH="-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache"
if [ ! -f build/web/build.ninja ]; then
  # shellcheck disable=SC2086
  emcmake cmake -S . -B build/web -G Ninja -DCMAKE_BUILD_TYPE=Release $LAUNCH \
    -DLH_WEB_DEPS="$(pwd)/build/web-deps/prefix" >/dev/null
fi
cmake --build build/web -j "${WEB_JOBS:-$(nproc)}"
/usr/bin/python3 tools/web_package.py --src . --build build/web --assets "$ASSETS" --out build/web/site \
  --font /usr/share/fonts/truetype/wqy/wqy-microhei.ttc --picture-tool "$PICTURE"
