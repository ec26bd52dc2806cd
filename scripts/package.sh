#!/usr/bin/env bash
# Installs what building the Debian package needs, if missing, builds shotcalc in
# build-package/ without the tests and writes build-package/shotcalc_<version>_<arch>.deb.
#
#   scripts/package.sh
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh package
cmake -S . -B build-package -G Ninja -DCMAKE_BUILD_TYPE=Release -DSHOTCALC_TESTS=OFF
cmake --build build-package -j "$(nproc)"
(cd build-package && cpack)
ls build-package/shotcalc_*.deb
