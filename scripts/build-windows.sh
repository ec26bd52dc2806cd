#!/usr/bin/env bash
# Builds the whole shotcalc.exe for 64-bit Windows: the window, the character window, the
# message boxes, the lock and the raise request, linked statically against the Windows Qt of
# scripts/build-qt-windows.sh (built first if it is not in its cache yet), so that the one
# file runs on a bare Windows 10 or 11.
#
#   scripts/build-windows.sh [BUILD_DIR [CMAKE_ARGS...]]
#
# BUILD_DIR defaults to build-windows-exe; a Release build without the tests unless CMAKE_ARGS
# say otherwise. Prints the path of shotcalc.exe (the only line on standard output). JOBS sets
# the number of parallel build jobs (default: every core).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
dir=${1:-build-windows-exe}
shift || true

qt=$(scripts/build-qt-windows.sh)
jobs=${JOBS:-$(nproc)}

{
  cmake -S "$root" -B "$dir" -G Ninja --toolchain "$root/cmake/mingw-w64-x86_64.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DSHOTCALC_TESTS=OFF -DCMAKE_PREFIX_PATH="$qt" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DCMAKE_EXE_LINKER_FLAGS_RELEASE=-s "$@"
  cmake --build "$dir" -j "$jobs" --target shotcalc
} >&2
realpath "$dir/src/app/shotcalc.exe"
