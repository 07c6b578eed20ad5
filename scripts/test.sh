#!/bin/sh
# Builds everything and runs the whole test suite twice: a normal build and
# a build with AddressSanitizer and UndefinedBehaviorSanitizer. The fuzzers
# are built (not run) with clang.
set -e
cd "$(dirname "$0")/.."
scripts/deps.sh
scripts/check_layout.sh
JOBS=$(nproc)

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$JOBS"
ctest --test-dir build --output-on-failure -j"$JOBS"

cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DSHOWROOM_SANITIZE=ON -DSHOWROOM_BENCH=OFF
cmake --build build-asan -j"$JOBS"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-asan --output-on-failure -j"$JOBS"

CC=clang-14 CXX=clang++-14 cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DSHOWROOM_FUZZ=ON -DSHOWROOM_SDL=OFF
cmake --build build-fuzz -j"$JOBS"
