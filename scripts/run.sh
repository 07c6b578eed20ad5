#!/bin/sh
# Builds the program, its tools and the demo content, then starts the
# showroom in a window. Extra arguments go to the program (--help lists them).
set -e
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release
cmake --build build -j"$(nproc)"
if [ -x build/velocimo ]; then
  exec build/velocimo --content build/content "$@"
fi
exec build/showroom "$@"
