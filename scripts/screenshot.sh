#!/usr/bin/env bash
# Pictures of the real window under its own X server, driven with real key presses and clicks:
#   start.png      the window as it opens
#   request.png    the request 10 / 150 / 180 / 4 with cell 1, calculated
#   manual.png     the manual wind-angle mode with the angle box open and 25 typed
#   character.png  the character window open over the main window, サファイア chosen
#
#   scripts/screenshot.sh [program] [output folder]
# The program defaults to build/src/app/shotcalc, the folder to build/screenshots.
set -euo pipefail
cd "$(dirname "$0")/.."
program=$(realpath "${1:-build/src/app/shotcalc}")
out=$(realpath -m "${2:-build/screenshots}")
mkdir -p "$out"

work=$(mktemp -d "${TMPDIR:-/tmp}/shotcalc-shots.XXXXXX")
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
export DISPLAY=:$(cat "$work/display")

"$program" &
pids+=($!)
window=$(xdotool search --sync --onlyvisible --name '^shotcalc ' | head -1)
sleep 0.5
eval "$(xdotool getwindowgeometry --shell "$window")"  # X, Y, WIDTH, HEIGHT
# The client area is 424 x 515 logical pixels; the menu bar stands above it.
menu=$((HEIGHT - 515))

# Clicks at a place given in twips (15 to a pixel) from the client area's top-left.
click() {
  xdotool mousemove --window "$window" $(($1 / 15)) $((menu + $2 / 15)) click 1
  sleep 0.2
}
shoot() {
  sleep 0.3
  import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$out/$1"
}
shoot_screen() {
  sleep 0.3
  import -window root "$out/$1"
}

xdotool windowfocus --sync "$window"
shoot start.png

# Height 10, distance 150, carry 180, wind 4, the arrow 30 degrees up to the left, calculate.
xdotool type --delay 30 "10"
xdotool key Tab && xdotool type --delay 30 "150"
xdotool key Tab && xdotool type --delay 30 "180"
xdotool key Tab && xdotool type --delay 30 "4"
# Frames: fr_DataInput 150,165; Frame1 45,3105; Frame2 135,750.
grid_x=$((150 + 45 + 135))
grid_y=$((165 + 3105 + 750))
click $((grid_x + 1095 + 150)) $((grid_y + 900 + 127))    # pict_Huukou(1)
click $((4200 + 847)) $((5055 + 322))                      # Command1
shoot request.png

click $((grid_x + 240 + 90)) $((grid_y + 315 + 125))      # chk_ManuHuukou
click $((grid_x + 1160 + 90)) $((grid_y + 1200 + 90))     # op_Huukou(1): the angle box opens
click $((grid_x + 1755 + 500)) $((grid_y + 930 + 210))    # txt_InputKakudo
xdotool type --delay 30 "25"
shoot manual.png

click $((6045 + 140)) $((7515 + 100))                     # btn_option, the blank spot
option=$(xdotool search --sync --onlyvisible --name '^shotcalc$' | head -1)
sleep 0.3
# lab_chrName(1) in Frame1 165,300 of the character window.
xdotool mousemove --window "$option" $(((165 + 435 + 200) / 15)) $(((300 + 1380 + 90) / 15)) click 1
shoot_screen character.png

echo "screenshots in $out"
