#!/bin/sh
# Installs the Debian packages the build, the tests and the demo content need.
# As root it installs what is missing; otherwise it prints the install line.
set -e
PACKAGES="build-essential cmake pkg-config libsdl2-dev libpng-dev libcairo2-dev libfontconfig-dev libfreetype-dev \
libgtest-dev googletest libbenchmark-dev clang-14 clang-format-14 libclang-rt-14-dev ncompress xfonts-base \
xfonts-75dpi xfonts-100dpi xfonts-terminus console-setup-linux xvfb xauth xdotool poppler-utils \
cups-client"
missing=""
for p in $PACKAGES; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0
if [ "$(id -u)" = 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update
  apt-get install -y --no-install-recommends $missing
else
  echo "Missing packages. Install them with:" >&2
  echo "  sudo apt-get update && sudo apt-get install -y$missing" >&2
  exit 1
fi
