#!/usr/bin/env bash
# Installs what building the Debian package needs, if missing, builds shotcalc in FOLDER
# (build-package/ unless given) without the tests and writes FOLDER/shotcalc_<version>_<arch>.deb.
#
#   scripts/package.sh [FOLDER]
#
# The package is reproducible: two builds of one commit, in any folders, give the same bytes.
# Its files and archive members carry the time of SOURCE_DATE_EPOCH, which is taken from the
# last commit when it is not set, or from the changelog outside a git checkout.
set -euo pipefail
cd "$(dirname "$0")/.."
folder=${1:-build-package}

scripts/install-deps.sh package
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  SOURCE_DATE_EPOCH=$(git log -1 --format=%ct 2>/dev/null ||
    dpkg-parsechangelog -l packaging/debian/changelog -STimestamp)
fi
export SOURCE_DATE_EPOCH
cmake -S . -B "$folder" -G Ninja -DCMAKE_BUILD_TYPE=Release -DSHOTCALC_TESTS=OFF
cmake --build "$folder" -j "$(nproc)"
(cd "$folder" && cpack)
ls "$folder"/shotcalc_*.deb
