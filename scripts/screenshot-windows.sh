#!/usr/bin/env bash
# Pictures of shotcalc.exe's window under wine, driven with real key presses, at wine's
# 96 DPI (scale 1) and at 144 DPI (Windows's 150 %):
#   start.png, request.png, refusal.png, character.png    at 96 DPI
#   dpi-144-start.png, dpi-144-request.png, ...           at 144 DPI
# each in a wine prefix of its own on an X server of its own.
#
#   scripts/screenshot-windows.sh [--docs] [shotcalc.exe] [output folder]
# The program defaults to the one scripts/build-windows.sh builds, the folder to
# build-windows-exe/screenshots; --docs copies the README's picture into docs/.
set -euo pipefail
cd "$(dirname "$0")/.."
docs=false
if [ "${1:-}" = --docs ]; then
  docs=true
  shift
fi
program=$(realpath "${1:-$(scripts/build-windows.sh)}")
out=$(realpath -m "${2:-build-windows-exe/screenshots}")
mkdir -p "$out"
work=$(mktemp -d "${TMPDIR:-/tmp}/shotcalc-wine-shots.XXXXXX")
trap 'rm -rf "$work"' EXIT

for dpi in 96 144; do
  mkdir "$work/$dpi"
  WINE_DPI=$dpi tests/windows/wine_session.sh "$work/prefix-$dpi" /usr/bin/python3 \
    tests/windows/wine_pictures.py "$program" "$PWD/cmake/wine-run.sh" "$work/$dpi"
  prefix=
  [ "$dpi" = 96 ] || prefix=dpi-$dpi-
  for shot in start request refusal character; do
    cp "$work/$dpi/$shot.png" "$out/$prefix$shot.png"
  done
done
echo "pictures in $out"
if $docs; then
  cp "$out/request.png" docs/screenshot-windows.png
  echo "docs/screenshot-windows.png updated"
fi
