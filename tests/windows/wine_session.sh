#!/usr/bin/env bash
# Runs a command in a wine session of its own for the Windows build's window tests: an Xvfb
# that picks its own display, and the wine prefix PREFIX, made and booted when it is new.
#
#   tests/windows/wine_session.sh PREFIX COMMAND [ARGS...]
#
# The command gets DISPLAY and WINEPREFIX. WINE_DPI (default 96) is the prefix's screen
# resolution (wine's LogPixels: 144 is Windows's scale of 150 %). WINE_TEMPLATE names a booted
# prefix that PREFIX is made from, anew at each session, instead of being booted (see below);
# the template is booted when it is not there yet. The prefix is given the IPA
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
  </dev/null >/dev/null 2>"$displayfile.log" &
xvfb=$!
number=
for _ in $(seq 600); do
  # The number is there once its line has ended.
  [ "$(wc -l <"$displayfile")" -ge 1 ] && number=$(head -n 1 "$displayfile") && break
  kill -0 "$xvfb" 2>/dev/null || break
  sleep 0.1
done
rm -f "$displayfile"
if [ -z "$number" ]; then
  if kill -0 "$xvfb" 2>/dev/null; then
    echo "$0: Xvfb reported no display number within 60 s; it said:" >&2
  else
    echo "$0: Xvfb ended before it reported a display number; it said:" >&2
  fi
  cat "$displayfile.log" >&2
  rm -f "$displayfile.log"
  kill "$xvfb" 2>/dev/null || true
  exit 1
fi
rm -f "$displayfile.log"
export DISPLAY=:$number
stop() {
  # The prefix's server ends a few seconds after its last program; wait for it, then the X
  # server goes.
  timeout 60 /usr/lib/wine/wineserver -w 2>/dev/null || /usr/lib/wine/wineserver -k 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
  wait "$xvfb" 2>/dev/null || true
}
trap stop EXIT

# A booted prefix with the fonts. With WINE_TEMPLATE, each session gets PREFIX anew from that
# prefix, which the first session to need it boots: wine's programs, libraries, code pages and
# fonts (some 700 MB, which wine only reads) are linked, the rest (the registry, which wine
# rewrites in place where a file has several links, and its .ini files) copied. Template and
# prefix are made under another name and renamed into place, so that an interrupted session
# leaves nothing half made to the next.
boot() {
  mkdir -p "$1"
  WINEPREFIX=$1 "$wine_run" wineboot --init >"$1.boot.log" 2>&1 || {
    cat "$1.boot.log" >&2
    return 1
  }
  WINEPREFIX=$1 /usr/lib/wine/wineserver -w
  rm -f "$1.boot.log"
}
with_fonts() {
  mkdir -p "$1/drive_c/windows/Fonts"
  # Never written into: a prefix made from the template shares these files with it.
  cp --remove-destination /usr/share/fonts/opentype/ipafont-gothic/*.ttf \
    "$1/drive_c/windows/Fonts/"
}
only_read=(-iname '*.dll' -o -iname '*.exe' -o -iname '*.drv' -o -iname '*.sys' -o -iname '*.nls'
  -o -iname '*.ttf' -o -iname '*.ocx' -o -iname '*.acm' -o -iname '*.cpl' -o -iname '*.tlb'
  -o -iname '*.msstyles')
# A prefix that a session made from the template is made anew; any other is used as it is.
if [ -n "${WINE_TEMPLATE:-}" ] && { [ ! -e "$prefix" ] || [ -f "$prefix/.from-template" ]; }; then
  template=$(realpath -m "$WINE_TEMPLATE")
  mkdir -p "$(dirname "$template")"
  (
    flock 9
    if [ ! -f "$template/.template" ]; then
      rm -rf "$template.new"
      boot "$template.new"
      with_fonts "$template.new"
      touch "$template.new/.template"
      mv "$template.new" "$template"
    fi
  ) 9>"$template.lock"
  rm -rf "$prefix" "$prefix.new"
  cp -al "$template" "$prefix.new"
  rm "$prefix.new/.template"
  (cd "$template" && find . -type f ! \( "${only_read[@]}" \) ! -name .template -print0) |
    while IFS= read -r -d '' file; do
      cp --remove-destination "$template/$file" "$prefix.new/$file"
    done
  touch "$prefix.new/.from-template"
  mv "$prefix.new" "$prefix"
elif [ ! -f "$prefix/system.reg" ]; then
  boot "$prefix"
  with_fonts "$prefix"
else
  with_fonts "$prefix"
fi
reg=$(mktemp --suffix=.reg)
printf '%s\r\n' 'REGEDIT4' '' \
  '[HKEY_CURRENT_USER\Software\Wine\X11 Driver]' '"Managed"="N"' '' \
  '[HKEY_CURRENT_USER\Control Panel\Desktop]' "\"LogPixels\"=dword:$(printf %08x "$dpi")" '' \
  '[HKEY_LOCAL_MACHINE\System\CurrentControlSet\Hardware Profiles\Current\Software\Fonts]' \
  "\"LogPixels\"=dword:$(printf %08x "$dpi")" >"$reg"
"$wine_run" regedit /S "Z:${reg//\//\\}"
rm -f "$reg"

"$@"
