#!/bin/sh
# Builds everything and runs the whole test suite: a g++ Release build, a
# build with AddressSanitizer and UndefinedBehaviorSanitizer, a clang build
# of everything (the program, tools, tests and benchmarks, then the libFuzzer
# targets, which are built and not run), and the format check. Warnings are
# errors here; a user's own build does not make them so.
set -e
cd "$(dirname "$0")/.."
scripts/deps.sh
scripts/check_layout.sh
JOBS=$(nproc)

cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DSHOWROOM_WERROR=ON
cmake --build build -j"$JOBS"
ctest --test-dir build --output-on-failure -j"$JOBS"

cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DSHOWROOM_SANITIZE=ON -DSHOWROOM_BENCH=OFF \
  -DSHOWROOM_WERROR=ON
cmake --build build-asan -j"$JOBS"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-asan --output-on-failure -j"$JOBS"

CC=clang-14 CXX=clang++-14 cmake -S . -B build-clang -DCMAKE_BUILD_TYPE=Release \
  -DSHOWROOM_WERROR=ON
cmake --build build-clang -j"$JOBS"
CC=clang-14 CXX=clang++-14 cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DSHOWROOM_FUZZ=ON -DSHOWROOM_SDL=OFF -DSHOWROOM_WERROR=ON
cmake --build build-fuzz -j"$JOBS"

scripts/check_format.sh
