#!/bin/sh
# Installs the Debian packages the build, the tests and the game need, when any is missing.
set -e
PKGS="g++ cmake make ninja-build pkg-config python3 \
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev \
  libbox2d-dev nlohmann-json3-dev libpugixml-dev libcurl4-openssl-dev libsqlite3-dev \
  libcpp-httplib-dev libgtest-dev libgmock-dev libbenchmark-dev \
  fonts-wqy-microhei \
  xvfb xauth xdotool libgl1-mesa-dri \
  espeak-ng sox openssl"
MISSING=""
for p in $PKGS; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    MISSING="$MISSING $p"
  fi
done
[ -z "$MISSING" ] && exit 0
echo "Installing missing packages:$MISSING"
SUDO=""
if [ "$(id -u)" != "0" ]; then
  if command -v sudo >/dev/null 2>&1; then SUDO="sudo"; else
    echo "error: these Debian packages are missing and I am not root:$MISSING" >&2; exit 1
  fi
fi
$SUDO apt-get update
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends $MISSING
