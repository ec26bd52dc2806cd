#!/usr/bin/env bash
# Builds shotcalc as a web page: a folder of static files, build-web/web/, that opens in a
# desktop or phone browser from any static host, or straight from the folder (file://) where
# the browser allows it. Installs what is missing first (Debian 12's emscripten).
#
#   scripts/web.sh           builds the folder
#   scripts/web.sh --serve   builds it and serves it on http://127.0.0.1:8000/ until Ctrl+C
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

scripts/install-deps.sh web
# emscripten's tools need Debian's node modules (acorn) whichever node runs them.
export NODE_PATH=/usr/share/nodejs
cmake -S "$root" -B build-web -G Ninja \
  --toolchain /usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake \
  -DCMAKE_BUILD_TYPE=Release -DSHOTCALC_GUI=OFF -DSHOTCALC_TESTS=OFF
cmake --build build-web --target shotcalc_page_folder
echo "The page: $root/build-web/web/index.html"
if [ "${1:-}" = --serve ]; then
  exec python3 -m http.server --bind 127.0.0.1 --directory build-web/web 8000
fi
