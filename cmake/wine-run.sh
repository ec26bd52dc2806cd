#!/bin/sh
# Runs a program of the Windows cross build under wine64: no debug channels, no menu entries or
# file associations written for the desktop, and only in the prefix that WINEPREFIX names
# (scripts/test.sh makes a private one in a temporary folder and boots it once).
set -eu
if [ -z "${WINEPREFIX:-}" ]; then
  echo "wine-run.sh: set WINEPREFIX to a private wine prefix" >&2
  exit 125
fi
export WINEDEBUG=-all WINEDLLOVERRIDES=winemenubuilder.exe=d
exec "${WINE64:-/usr/lib/wine/wine64}" "$@"
