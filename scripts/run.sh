#!/usr/bin/env bash
# Installs what is missing, builds shotcalc and opens its window.
#
#   scripts/run.sh
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$(nproc)" --target shotcalc
exec build/src/app/shotcalc
