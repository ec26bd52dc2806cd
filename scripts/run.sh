#!/usr/bin/env bash
# Installs what building and running need, if missing, builds shotcalc in build-run/ and opens
# its window. Needs a graphical session.
#
#   scripts/run.sh
set -euo pipefail
cd "$(dirname "$0")/.."

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "scripts/run.sh: shotcalc opens a window and needs a graphical session: neither DISPLAY" \
       "nor WAYLAND_DISPLAY is set. Run it from a terminal on the desktop." >&2
  exit 1
fi

scripts/install-deps.sh run
# Its own build folder, without the tests: nothing of the test builds is rebuilt or needed.
cmake -S . -B build-run -G Ninja -DCMAKE_BUILD_TYPE=Release -DSHOTCALC_TESTS=OFF
cmake --build build-run -j "$(nproc)" --target shotcalc
exec build-run/src/app/shotcalc
