#!/usr/bin/env bash
# Installs the Debian 12 packages that shotcalc needs, those that are missing only: as root
# directly, as another user through sudo. Waits for another package manager to finish.
#
#   scripts/install-deps.sh run       building and running the program (scripts/run.sh)
#   scripts/install-deps.sh package   that, and building the Debian package (scripts/package.sh)
#   scripts/install-deps.sh web       building the web page (scripts/web.sh)
#   scripts/install-deps.sh windows   that, and building Qt and shotcalc.exe for Windows
#                                     (scripts/build-qt-windows.sh, scripts/build-windows.sh)
#                                     and its zip and installer (scripts/package.sh windows)
#   scripts/install-deps.sh [test]    everything: that and every test tool (scripts/test.sh),
#                                     and the German locale (a decimal comma) for the tests
set -euo pipefail

# Building the program and running its window, on X11 and natively on Wayland.
run_packages=(
  g++ cmake ninja-build pkg-config
  qt6-base-dev qt6-wayland fonts-ipafont-gothic
)
# Building the web page (scripts/web.sh).
web_packages=(
  cmake ninja-build emscripten
)
# Building the Debian package: CPack's dependency list and ELF checks.
package_packages=(
  dpkg-dev file
)
# Building Qt for Windows from Debian's source package, and shotcalc.exe against it; the
# installer (wixl, and the installer library's Python bindings that stamp it).
windows_packages=(
  dpkg-dev g++-mingw-w64-x86-64-posix
  wixl gir1.2-libmsi-1.0 python3-gi
)
# The tests: GoogleTest, the sanitizer and fuzz builds, the format check, the real window
# under its own X server and through AT-SPI, the desktop-file and package checks, the Windows
# cross build, the WebAssembly build and the web page in a headless browser.
test_packages=(
  libgtest-dev libgmock-dev googletest
  clang libclang-rt-14-dev clang-format
  xvfb xauth x11-apps x11-utils x11-xkb-utils imagemagick xdotool qt6ct weston
  desktop-file-utils appstream lintian man-db locales python3
  python3-pyatspi at-spi2-core dbus-daemon
  g++-mingw-w64-x86-64-posix wine64
  emscripten chromium chromium-driver python3-selenium
)

# The numbers must read and print the same under a locale whose decimal point is a comma.
comma_locale="de_DE.UTF-8 UTF-8"
need_comma_locale=false

case "${1:-test}" in
  run) packages=("${run_packages[@]}") ;;
  package) packages=("${run_packages[@]}" "${package_packages[@]}") ;;
  web) packages=("${web_packages[@]}") ;;
  windows) packages=("${run_packages[@]}" "${windows_packages[@]}") ;;
  test)
    packages=("${run_packages[@]}" "${package_packages[@]}" "${windows_packages[@]}"
      "${test_packages[@]}")
    # The whole list read first: grep -q stops at the German line, and under pipefail the
    # locale command's end in the broken pipe would count as the locale missing.
    locales=$(locale -a 2>/dev/null || true)
    if ! grep -qix 'de_DE\.utf-\?8' <<<"$locales"; then
      need_comma_locale=true
    fi
    ;;
  *)
    echo "usage: $0 [run | package | windows | test]" >&2
    exit 2
    ;;
esac

# Installed in any state counts (triggers pending, awaiting triggers, unpacked...): only a
# package that is not there, or of which only configuration files are left, is missing.
missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${db:Status-Status}' "$p" 2>/dev/null || true)
  case "$status" in
    "" | not-installed | config-files | half-installed) missing+=("$p") ;;
  esac
done
[ ${#missing[@]} -eq 0 ] && ! $need_comma_locale && exit 0

if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo >/dev/null; then
  as_root=(sudo)
else
  if [ ${#missing[@]} -gt 0 ]; then
    echo "$0: these Debian packages are missing: ${missing[*]}" >&2
    echo "Install them as root (apt-get install ${missing[*]}), or install sudo." >&2
  fi
  if $need_comma_locale; then
    echo "$0: the locale de_DE.UTF-8 is missing: as root, add \"$comma_locale\" to" \
      "/etc/locale.gen and run locale-gen, or install sudo." >&2
  fi
  exit 1
fi

# Another apt or dpkg (an update, the desktop's updater) may hold the lock: wait up to ten
# minutes for it.
apt_get() {
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
    apt-get -o DPkg::Lock::Timeout=600 "$@"
}

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  # The package lists' own lock is not covered by the timeout on every apt: try again a while.
  for try in $(seq 60); do
    if apt_get update -qq; then
      break
    fi
    [ "$try" -lt 60 ] || exit 1
    echo "apt-get update failed (another package manager running?); trying again in 10 s" >&2
    sleep 10
  done
  apt_get install -y -qq --no-install-recommends "${missing[@]}"
fi

# Debian's way, which the locales package keeps on its upgrades: the locale's line in
# /etc/locale.gen (commented out there when the package came), then locale-gen.
if $need_comma_locale; then
  echo "Generating the locale de_DE.UTF-8"
  "${as_root[@]}" sed -i "s/^# *\($comma_locale\)\$/\1/" /etc/locale.gen
  if ! grep -qx "$comma_locale" /etc/locale.gen; then
    echo "$comma_locale" | "${as_root[@]}" tee -a /etc/locale.gen >/dev/null
  fi
  "${as_root[@]}" locale-gen
fi
