#!/usr/bin/env bash
# Installs what is missing, builds shotcalc and opens its window. Needs a graphical session.
#
#   scripts/run.sh
set -euo pipefail
cd "$(dirname "$0")/.."

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "scripts/run.sh: shotcalc opens a window and needs a graphical session: neither DISPLAY" \
       "nor WAYLAND_DISPLAY is set. Run it from a terminal on the desktop." >&2
  exit 1
fi

scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$(nproc)" --target shotcalc
exec build/src/app/shotcalc
