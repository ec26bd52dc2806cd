#!/usr/bin/env bash
# Pictures of the real window under its own X server, driven with real key presses and clicks:
#   start.png      the window as it opens
#   request.png    the request 10 / 150 / 180 / 4 with cell 1, calculated
#   manual.png     the manual wind-angle mode with the angle box open and 25 typed
#   refusal.png    the refusal box of an empty distance box, the main window hidden behind it
#   character.png  the character window open over the main window, サファイア chosen
# each on the light desktop at scale 1, then as dark-*.png under a dark desktop palette (qt6ct's
# "darker" colour scheme with the Fusion style) and as scale-1.5-*.png at QT_SCALE_FACTOR 1.5.
#
#   scripts/screenshot.sh [--all] [--docs] [program] [output folder]
# --all also takes every shot at the scales 1.25, 1.5, 1.75 and 2 under both palettes
# (scale-S-*.png, dark-scale-S-*.png); --docs copies the README's pictures into docs/.
# The program defaults to build/src/app/shotcalc, the folder to build/screenshots.
set -euo pipefail
cd "$(dirname "$0")/.."
all=false
docs=false
while [ $# -gt 0 ]; do
  case $1 in
    --all) all=true ;;
    --docs) docs=true ;;
    *) break ;;
  esac
  shift
done
program=$(realpath "${1:-build/src/app/shotcalc}")
out=$(realpath -m "${2:-build/screenshots}")
mkdir -p "$out"

work=$(mktemp -d "${TMPDIR:-/tmp}/shotcalc-shots.XXXXXX")
unset QT_QPA_PLATFORM QT_QPA_PLATFORMTHEME QT_SCALE_FACTOR QT_STYLE_OVERRIDE
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

main_title="shotcalc     Ver : 2.0.0"
# How long each wait lasts: a loaded machine or a sanitizer build makes the server and the
# program slow to come up.
wait_s=120
# Room for the window at scale 2 with the character window beside it. -noreset: by default the
# server resets when its last client leaves (the program of a session that ended, an xdotool),
# and the next session's program, starting during that reset, cannot connect to it.
Xvfb -displayfd 3 -screen 0 1600x1280x24 -nolisten tcp -noreset 3>"$work/display" \
  </dev/null >/dev/null 2>"$work/xvfb.log" &
xvfb=$!
pids+=("$xvfb")
number=
end=$((SECONDS + wait_s))
while [ $SECONDS -lt $end ] && kill -0 "$xvfb" 2>/dev/null; do
  # The number is there once its line has ended.
  [ "$(wc -l <"$work/display")" -ge 1 ] && number=$(head -n 1 "$work/display") && break
  sleep 0.1
done
if [ -z "$number" ]; then
  if kill -0 "$xvfb" 2>/dev/null; then
    echo "$0: Xvfb reported no display number within $wait_s s" >&2
  else
    wait "$xvfb" && code=0 || code=$?
    echo "$0: Xvfb ended with code $code before it reported a display number" >&2
  fi
  echo "what Xvfb said:" >&2
  tail -n 20 "$work/xvfb.log" >&2
  exit 1
fi
export DISPLAY=:$number

# A dark desktop: qt6ct's "darker" colours and the Fusion style, from a private configuration.
mkdir -p "$work/dark/qt6ct"
cat >"$work/dark/qt6ct/qt6ct.conf" <<EOF
[Appearance]
color_scheme_path=/usr/share/qt6ct/colors/darker.conf
custom_palette=true
style=Fusion
EOF

# Logical pixels of a place given in twips (15 to a pixel), as device pixels at the scale.
px() { awk -v t="$1" -v s="$scale" 'BEGIN { printf "%d", t / 15 * s + 0.5 }'; }
# Clicks at a place given in twips from the client area's top-left.
click() {
  xdotool mousemove --window "$window" "$(px "$1")" $((menu + $(px "$2"))) click 1
  sleep 0.2
}
shoot() {
  sleep 0.3
  import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$out/$prefix$1"
}
# The smallest part of the screen that holds the given windows.
shoot_windows() {
  local name=$1 left=100000 top=100000 right=0 bottom=0
  shift
  for w in "$@"; do
    eval "$(xdotool getwindowgeometry --shell "$w" | sed 's/^/W_/')"
    left=$((W_X < left ? W_X : left))
    top=$((W_Y < top ? W_Y : top))
    right=$((W_X + W_WIDTH > right ? W_X + W_WIDTH : right))
    bottom=$((W_Y + W_HEIGHT > bottom ? W_Y + W_HEIGHT : bottom))
  done
  sleep 0.3
  import -window root -crop "$((right - left))x$((bottom - top))+$left+$top" +repage \
    "$out/$prefix$name"
}

# The visible windows of a process whose title is exactly the one given (xdotool's own search
# also matches other names of a window).
titled() {
  local w
  for w in $(xdotool search --all --onlyvisible --pid "$1" --name '' 2>/dev/null); do
    [ "$(xdotool getwindowname "$w" 2>/dev/null)" = "$2" ] && echo "$w"
  done
  return 0
}
# What a wait for a window of the program saw, on standard error: whether the program and the
# X server are still running, the titles of the program's visible windows, what it said.
report_seen() {
  local pid=$1 w shown
  if kill -0 "$pid" 2>/dev/null; then
    shown=$(xdotool search --all --onlyvisible --pid "$pid" --name '' 2>/dev/null || true)
    echo "the program (pid $pid) is running with ${shown:+these }visible windows${shown:-: none}" >&2
    for w in $shown; do
      echo "  \"$(xdotool getwindowname "$w" 2>/dev/null)\"" >&2
    done
  else
    echo "the program (pid $pid) has ended" >&2
  fi
  if ! kill -0 "$xvfb" 2>/dev/null; then
    echo "the X server on $DISPLAY has ended; it said:" >&2
    tail -n 20 "$work/xvfb.log" >&2
  elif ! xdotool getdisplaygeometry >/dev/null 2>&1; then
    echo "the X server on $DISPLAY is running but takes no connection" >&2
  fi
  if [ -s "$log" ]; then
    echo "what the program said:" >&2
    tail -n 20 "$log" >&2
  else
    echo "the program said nothing" >&2
  fi
}
# Waits for a window of the program with the title and prints it (the first, should there be
# several); ends the script, saying what it saw, when none comes or the program ends first.
wait_titled() {
  local found end=$((SECONDS + wait_s))
  while [ $SECONDS -lt $end ] && kill -0 "$1" 2>/dev/null; do
    found=$(titled "$1" "$2")
    [ -n "$found" ] && echo "${found%%$'\n'*}" && return 0
    sleep 0.1
  done
  if kill -0 "$1" 2>/dev/null; then
    echo "$0: no window \"$2\" of the program within $wait_s s ($palette palette, scale $scale)" >&2
  else
    echo "$0: the program ended before it showed a window \"$2\" ($palette palette, scale" \
      "$scale)" >&2
  fi
  report_seen "$1"
  exit 1
}
# Waits for the program's windows with the title to close.
wait_closed() {
  local end=$((SECONDS + wait_s))
  while [ $SECONDS -lt $end ]; do
    [ -z "$(titled "$1" "$2")" ] && return 0
    sleep 0.1
  done
  echo "$0: waited $wait_s s for the window \"$2\" of the program to close ($palette palette," \
    "scale $scale)" >&2
  report_seen "$1"
  exit 1
}

# One run of the program: every shot under one palette at one scale.
session() {
  local palette=$1
  scale=$2
  prefix=$3
  local env=(env "XDG_RUNTIME_DIR=$work/runtime-$prefix" "QT_SCALE_FACTOR=$scale")
  if [ "$palette" = dark ]; then
    env+=("XDG_CONFIG_HOME=$work/dark" QT_QPA_PLATFORMTHEME=qt6ct)
  else
    env+=("XDG_CONFIG_HOME=$work/light")
  fi
  mkdir -m 700 "$work/runtime-$prefix"
  log=$work/program-${prefix}scale-$scale.log
  "${env[@]}" "$program" 2>"$log" &
  local pid=$!
  pids+=("$pid")
  window=$(wait_titled "$pid" "$main_title")
  sleep 0.7
  eval "$(xdotool getwindowgeometry --shell "$window")"  # X, Y, WIDTH, HEIGHT
  # The client area is 424 x 515 logical pixels; the menu bar stands above it.
  menu=$((HEIGHT - $(px $((515 * 15)))))

  xdotool windowfocus --sync "$window"
  shoot start.png

  # Height 10, distance 150, carry 180, wind 4, the arrow 30 degrees up to the left, calculate.
  xdotool type --delay 30 "10"
  xdotool key Tab && xdotool type --delay 30 "150"
  xdotool key Tab && xdotool type --delay 30 "180"
  xdotool key Tab && xdotool type --delay 30 "4"
  # Frames: fr_DataInput 150,165; Frame1 45,3105; Frame2 135,750.
  local grid_x=$((150 + 45 + 135)) grid_y=$((165 + 3105 + 750))
  click $((grid_x + 1095 + 150)) $((grid_y + 900 + 127)) # pict_Huukou(1)
  click $((4200 + 847)) $((5055 + 322))                  # Command1
  shoot request.png

  click $((grid_x + 240 + 90)) $((grid_y + 315 + 125))  # chk_ManuHuukou
  click $((grid_x + 1160 + 90)) $((grid_y + 1200 + 90)) # op_Huukou(1): the angle box opens
  click $((grid_x + 1755 + 500)) $((grid_y + 930 + 210)) # txt_InputKakudo
  xdotool type --delay 30 "25"
  click $((grid_x + 390 + 90)) $((grid_y + 2520 + 90))  # op_Huukou(8): the angle box closes
  shoot manual.png

  # The distance box emptied, then calculate: the refusal box alone on the screen.
  click $((150 + 2310 + 500)) $((165 + 907 + 210)) # txt_ForCup
  xdotool key ctrl+a BackSpace
  click $((4200 + 847)) $((5055 + 322))            # Command1
  local box
  box=$(wait_titled "$pid" shotcalc)
  shoot_windows refusal.png "$box"
  xdotool windowfocus --sync "$box"
  xdotool key Return
  wait_closed "$pid" shotcalc
  wait_titled "$pid" "$main_title" >/dev/null
  sleep 0.5

  click $((6045 + 140)) $((7515 + 100)) # btn_option, the blank spot
  local option
  option=$(wait_titled "$pid" shotcalc)
  sleep 0.3
  # lab_chrName(1) in Frame1 165,300 of the character window.
  xdotool mousemove --window "$option" "$(px $((165 + 435 + 200)))" "$(px $((300 + 1380 + 90)))" \
    click 1
  shoot_windows character.png "$window" "$option"
  kill "$pid"
  wait "$pid" 2>/dev/null || true
}

session light 1 ""
session dark 1 dark-
session light 1.5 scale-1.5-
if $all; then
  for s in 1.25 1.5 1.75 2; do
    [ "$s" = 1.5 ] || session light "$s" "scale-$s-"
    session dark "$s" "dark-scale-$s-"
  done
fi

if $docs; then
  cp "$out/request.png" docs/screenshot.png
  cp "$out/dark-request.png" docs/screenshot-dark.png
  cp "$out/scale-1.5-request.png" docs/screenshot-scale-1.5.png
  echo "README pictures copied into docs/"
fi
echo "screenshots in $out"
