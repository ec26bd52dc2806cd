#!/usr/bin/env bash
# Installs what building the Debian package needs, if missing, builds shotcalc in FOLDER
# (build-package/ unless given) without the tests and writes FOLDER/shotcalc_<version>_<arch>.deb.
# With "windows", builds shotcalc.exe (scripts/build-windows.sh, in FOLDER/exe) and writes the
# Windows downloads FOLDER/shotcalc-<version>-windows-x64.zip and .msi (build-package-windows/
# unless given; packaging/windows/build_packages.py).
#
#   scripts/package.sh [FOLDER]
#   scripts/package.sh windows [FOLDER]
#
# The packages are reproducible: two builds of one commit, in any folders, give the same bytes.
# Their files and archive members carry the time of SOURCE_DATE_EPOCH, which is taken from the
# last commit when it is not set, or from the changelog outside a git checkout.
set -euo pipefail
cd "$(dirname "$0")/.."
kind=deb
if [ "${1:-}" = windows ]; then
  kind=windows
  shift
fi

if [ "$kind" = windows ]; then
  folder=${1:-build-package-windows}
  scripts/install-deps.sh windows
else
  folder=${1:-build-package}
  scripts/install-deps.sh package
fi
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  SOURCE_DATE_EPOCH=$(git log -1 --format=%ct 2>/dev/null ||
    dpkg-parsechangelog -l packaging/debian/changelog -STimestamp)
fi
export SOURCE_DATE_EPOCH

if [ "$kind" = windows ]; then
  exe=$(scripts/build-windows.sh "$folder/exe")
  /usr/bin/python3 packaging/windows/build_packages.py --exe "$exe" --out "$folder"
  exit 0
fi
cmake -S . -B "$folder" -G Ninja -DCMAKE_BUILD_TYPE=Release -DSHOTCALC_TESTS=OFF
cmake --build "$folder" -j "$(nproc)"
(cd "$folder" && cpack)
ls "$folder"/shotcalc_*.deb
