#!/usr/bin/env bash
# Renders the committed PNG icons from the SVG icon, the web page's too. Run it by hand after changing the SVG and
# commit the PNGs: the build installs them as they are, so building needs no SVG renderer.
# Needs rsvg-convert (Debian: librsvg2-bin).
set -euo pipefail
cd "$(dirname "$0")"
id=jp.tsuyukusa.shotcalc
for size in 16 32 48 64 128; do
  mkdir -p "${size}x${size}"
  rsvg-convert --width "$size" --height "$size" --output "${size}x${size}/$id.png" "$id.svg"
done
# The web page's icons for a phone's home screen, which wants them this large.
for size in 192 512; do
  rsvg-convert --width "$size" --height "$size" --output "../../src/web/page/icon-$size.png" "$id.svg"
done
