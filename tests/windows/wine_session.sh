#!/usr/bin/env bash
# Runs a command in a wine session of its own for the Windows build's window tests: an Xvfb
# that picks its own display, and the wine prefix PREFIX, made and booted when it is new.
#
#   tests/windows/wine_session.sh PREFIX COMMAND [ARGS...]
#
# The command gets DISPLAY and WINEPREFIX. WINE_DPI (default 96) is the prefix's screen
# resolution (wine's LogPixels: 144 is Windows's scale of 150 %). The prefix is given the IPA
# fonts of the machine, which the window falls back to where Windows's ＭＳ Ｐゴシック is
# missing, and its windows are left to wine rather than to a window manager (there is none;
# without this wine waits two seconds for one at every window it hides).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
prefix=$(realpath -m "$1")
shift
dpi=${WINE_DPI:-96}
wine_run=$here/../../cmake/wine-run.sh
export WINEPREFIX=$prefix

displayfile=$(mktemp)
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$displayfile" \
  </dev/null >/dev/null 2>&1 &
xvfb=$!
number=
for _ in $(seq 600); do
  # The number is there once its line has ended.
  [ "$(wc -l <"$displayfile")" -ge 1 ] && number=$(head -n 1 "$displayfile") && break
  sleep 0.1
done
rm -f "$displayfile"
if [ -z "$number" ]; then
  echo "$0: Xvfb reported no display" >&2
  kill "$xvfb" 2>/dev/null || true
  exit 1
fi
export DISPLAY=:$number
stop() {
  # The prefix's server ends a few seconds after its last program; wait for it, then the X
  # server goes.
  timeout 60 /usr/lib/wine/wineserver -w 2>/dev/null || /usr/lib/wine/wineserver -k 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
  wait "$xvfb" 2>/dev/null || true
}
trap stop EXIT

if [ ! -f "$prefix/system.reg" ]; then
  mkdir -p "$prefix"
  "$wine_run" wineboot --init >"$prefix.boot.log" 2>&1 || {
    cat "$prefix.boot.log" >&2
    exit 1
  }
fi
fonts=$prefix/drive_c/windows/Fonts
mkdir -p "$fonts"
cp /usr/share/fonts/opentype/ipafont-gothic/*.ttf "$fonts/"
reg=$(mktemp --suffix=.reg)
printf '%s\r\n' 'REGEDIT4' '' \
  '[HKEY_CURRENT_USER\Software\Wine\X11 Driver]' '"Managed"="N"' '' \
  '[HKEY_CURRENT_USER\Control Panel\Desktop]' "\"LogPixels\"=dword:$(printf %08x "$dpi")" '' \
  '[HKEY_LOCAL_MACHINE\System\CurrentControlSet\Hardware Profiles\Current\Software\Fonts]' \
  "\"LogPixels\"=dword:$(printf %08x "$dpi")" >"$reg"
"$wine_run" regedit /S "Z:${reg//\//\\}"
rm -f "$reg"

"$@"
