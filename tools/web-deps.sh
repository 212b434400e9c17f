#!/bin/sh
# Installs the web toolchain (Debian's emscripten) and builds the libraries the game needs for the browser
# from Debian's own source packages, once, into a folder of the build tree (default build/web-deps).
# A second call finds them built and returns at once. Usage: tools/web-deps.sh [--browser] [FOLDER]
# --browser also installs what the browser tests need (Chromium and the Python modules of their client).
# Emscripten's "ports" are never used: they download their sources from the internet.
set -e
cd "$(dirname "$0")/.."
BROWSER=0
if [ "$1" = "--browser" ]; then BROWSER=1; shift; fi
DEPS=${1:-build/web-deps}
mkdir -p "$DEPS"
DEPS=$(cd "$DEPS" && pwd)
PREFIX="$DEPS/prefix"
STAMP="$DEPS/.built-v1"
export NODE_PATH=/usr/share/nodejs

SUDO=""
if [ "$(id -u)" != "0" ]; then
  if command -v sudo >/dev/null 2>&1; then SUDO="sudo"; else SUDO="false"; fi
fi

# Toolchain and build tools (Debian packages only).
PKGS="emscripten cmake ninja-build dpkg-dev tcl gcc make python3 nlohmann-json3-dev sox python3-fonttools \
  fonts-wqy-microhei"
[ "$BROWSER" = 1 ] && PKGS="$PKGS chromium python3-websocket python3-pil"
MISSING=""
for p in $PKGS; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || MISSING="$MISSING $p"
done
if [ -n "$MISSING" ]; then
  echo "Installing missing packages:$MISSING"
  $SUDO apt-get update
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends $MISSING
fi

[ -f "$STAMP" ] && exit 0

# The source packages come from the same archive and suites that apt already uses for binaries.
SRC_LIST=/etc/apt/sources.list.d/littlehelpers-web-src.sources
if [ ! -f "$SRC_LIST" ]; then
  URIS=$(grep -h '^URIs:' /etc/apt/sources.list.d/*.sources 2>/dev/null | head -1 | cut -d' ' -f2-)
  SUITES=$(grep -h '^Suites:' /etc/apt/sources.list.d/*.sources 2>/dev/null | head -1 | cut -d' ' -f2-)
  if [ -z "$URIS" ]; then
    # One-line format (sources.list): "deb URI SUITE main".
    URIS=$(grep -h '^deb ' /etc/apt/sources.list 2>/dev/null | grep -v '\[' | head -1 | awk '{print $2}')
    SUITES=$(grep -h '^deb ' /etc/apt/sources.list 2>/dev/null | grep -v '\[' | head -1 | awk '{print $3}')
  fi
  [ -n "$URIS" ] || { echo "error: cannot tell which archive apt uses" >&2; exit 1; }
  printf 'Types: deb-src\nURIs: %s\nSuites: %s\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' \
    "$URIS" "$SUITES" | $SUDO tee "$SRC_LIST" >/dev/null
fi
SOURCES="libsdl2 libsdl2-image libsdl2-mixer libsdl2-ttf freetype box2d sqlite3 pugixml"
if [ -z "$(apt-cache showsrc libsdl2 2>/dev/null)" ]; then
  $SUDO apt-get update -o Dir::Etc::sourcelist="$SRC_LIST" -o Dir::Etc::sourceparts=- \
    -o APT::Get::List-Cleanup=0
fi

SRC="$DEPS/src"
mkdir -p "$SRC" "$PREFIX/include" "$PREFIX/lib"
cd "$SRC"
for s in $SOURCES; do
  ls ./${s}_*.dsc >/dev/null 2>&1 || apt-get source --download-only "$s"
done
unpack() {  # unpack SOURCE DIR: the source package unpacked with its Debian patches into DIR
  [ -d "$2" ] || dpkg-source --no-check -x "$(ls ./"$1"_*.dsc | head -1)" "$2" >/dev/null
}

JOBS=${WEB_DEPS_JOBS:-$(nproc)}
CMAKE_COMMON="-G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=$PREFIX -DCMAKE_PREFIX_PATH=$PREFIX \
  -DCMAKE_FIND_ROOT_PATH=$PREFIX -DBUILD_SHARED_LIBS=OFF -DCMAKE_C_FLAGS=-fexceptions -DCMAKE_CXX_FLAGS=-fexceptions"
cmake_lib() {  # cmake_lib NAME SRCDIR [OPTIONS...]: configure, build and install one library
  name=$1 dir=$2; shift 2
  [ -f "$DEPS/.done-$name" ] && return 0
  echo "web-deps: building $name"
  # shellcheck disable=SC2086
  emcmake cmake -S "$dir" -B "$SRC/build-$name" $CMAKE_COMMON "$@" >"$SRC/$name.log" 2>&1 ||
    { tail -30 "$SRC/$name.log"; exit 1; }
  cmake --build "$SRC/build-$name" -j "$JOBS" >>"$SRC/$name.log" 2>&1 &&
    cmake --install "$SRC/build-$name" >>"$SRC/$name.log" 2>&1 || { tail -30 "$SRC/$name.log"; exit 1; }
  touch "$DEPS/.done-$name"
  rm -rf "$SRC/build-$name"  # installed: the build tree is not needed again
}

unpack libsdl2 sdl2
cmake_lib sdl2 sdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF -DSDL_THREADS=OFF

unpack freetype freetype
cmake_lib freetype freetype -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON

unpack libsdl2-ttf sdl2-ttf
cmake_lib sdl2-ttf sdl2-ttf -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF \
  -DSDL2_DIR="$PREFIX/lib/cmake/SDL2"

unpack libsdl2-image sdl2-image
cmake_lib sdl2-image sdl2-image -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_SAMPLES=OFF \
  -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
  -DSDL2_DIR="$PREFIX/lib/cmake/SDL2"

unpack libsdl2-mixer sdl2-mixer
cmake_lib sdl2-mixer sdl2-mixer -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
  -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF \
  -DSDL2MIXER_MP3=OFF -DSDL2MIXER_WAVE=ON -DSDL2_DIR="$PREFIX/lib/cmake/SDL2"

unpack box2d box2d
cmake_lib box2d box2d -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF

unpack pugixml pugixml
cmake_lib pugixml pugixml -DPUGIXML_BUILD_TESTS=OFF

# SQLite: the amalgamation made from the source tree, compiled as one file.
if [ ! -f "$DEPS/.done-sqlite" ]; then
  echo "web-deps: building sqlite"
  unpack sqlite3 sqlite
  if [ ! -f "$SRC/sqlite-amalg/sqlite3.c" ]; then
    mkdir -p "$SRC/sqlite-amalg"
    (cd "$SRC/sqlite-amalg" && "$SRC/sqlite/configure" >/dev/null && make sqlite3.c >/dev/null)
  fi
  emcc -O2 -c "$SRC/sqlite-amalg/sqlite3.c" -o "$SRC/sqlite-amalg/sqlite3.o" -DSQLITE_THREADSAFE=0 \
    -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DEFAULT_MEMSTATUS=0
  emar rcs "$PREFIX/lib/libsqlite3.a" "$SRC/sqlite-amalg/sqlite3.o"
  cp "$SRC/sqlite-amalg/sqlite3.h" "$PREFIX/include/"
  touch "$DEPS/.done-sqlite"
fi

# nlohmann-json: headers only, the same ones the desktop build uses.
rm -rf "$PREFIX/include/nlohmann"
cp -r /usr/include/nlohmann "$PREFIX/include/"

# The unpacked sources are not needed again either (the downloaded packages stay).
for d in sdl2 freetype sdl2-ttf sdl2-image sdl2-mixer box2d pugixml sqlite sqlite-amalg; do rm -rf "${SRC:?}/$d"; done
touch "$STAMP"
echo "web-deps: libraries built in $PREFIX"
