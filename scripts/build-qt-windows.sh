#!/usr/bin/env bash
# Builds Qt for 64-bit Windows once, from Debian's own source package of the Qt that this
# machine has (qt6-base), with Debian's MinGW-w64 posix compilers and this machine's Qt as the
# host tools, and keeps it in a cache folder outside the checkout:
#
#   ${SHOTCALC_CACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/shotcalc}/qt-windows-<key>
#
# The key is the source package's version and a digest of the configure flags and the
# toolchain, so a change of either builds afresh. Qt is static, with a static runtime, so that
# one shotcalc.exe runs on a bare Windows. The folder appears only when its build and install
# have finished (it is renamed into place), so an interrupted build is never used; the next run
# starts that build again. A run that finds the folder prints its path at once. Two runs at the
# same time take turns.
#
#   scripts/build-qt-windows.sh       prints the Qt folder (the only line on standard output)
#
# JOBS sets the number of parallel build jobs (default: every core). Needs network access to
# Debian's archive the first time only; adds a deb-src entry for the machine's own archive when
# there is none (as root, or through sudo).
set -euo pipefail
cd "$(dirname "$0")/.."

"$(pwd)/scripts/install-deps.sh" windows >&2

jobs=${JOBS:-$(nproc)}
cache=${SHOTCALC_CACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/shotcalc}
triple=x86_64-w64-mingw32
host_cmake_dir=/usr/lib/x86_64-linux-gnu/cmake

# The Windows Qt must be the version of the host Qt whose tools (moc, rcc, uic) it uses.
version=$(dpkg-query -W -f='${source:Version}' qt6-base-dev)

configure_flags=(
  -release -static -static-runtime -xplatform win32-g++ -qt-host-path /usr
  -nomake examples -nomake tests
  -no-opengl -no-dbus -no-feature-sql -no-feature-printsupport -no-feature-concurrent
  -no-feature-xml -no-feature-androiddeployqt
  # Debian's source has no wintab, which tablet events on Windows need.
  -no-feature-tabletevent
  -qt-zlib -qt-pcre -qt-libpng -no-libjpeg -qt-harfbuzz -qt-freetype
  -no-pkg-config -no-icu -no-openssl
)

# The compilers of the Windows Qt: Debian's posix MinGW-w64 ones (std::thread and friends).
toolchain=$(
  cat <<EOF
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER $triple-gcc-posix)
set(CMAKE_CXX_COMPILER $triple-g++-posix)
set(CMAKE_RC_COMPILER $triple-windres)
set(CMAKE_FIND_ROOT_PATH /usr/$triple)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
EOF
)
compiler_version=$($triple-g++-posix -dumpfullversion)

digest=$(printf '%s\n' "${configure_flags[*]}" "$toolchain" "$compiler_version" |
  sha256sum | cut -c1-12)
key="${version//[^A-Za-z0-9.+-]/_}-$digest"
prefix=$cache/qt-windows-$key

if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi

mkdir -p "$cache"
# One build at a time per cache folder; the one that waited finds the finished folder.
exec {lock_fd}>"$cache/qt-windows.lock"
flock "$lock_fd"
if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi

# What an interrupted run left: its work folder and, had it got that far, a half-moved install.
work=$prefix.work
rm -rf "$work" "$prefix"
mkdir -p "$work"
log=$work/build.log
echo "Building Qt $version for Windows in $work (log: $log)" >&2

# Debian's source package: a deb-src entry for the archive of the machine's own deb entry.
as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
# The whole answer read first: grep -q stops at the first match, and under pipefail the
# writer it leaves behind would count as a failure.
source_versions=$(apt-cache showsrc qt6-base 2>/dev/null || true)
if ! grep -qxF "Version: $version" <<<"$source_versions"; then
  sources=/etc/apt/sources.list.d/debian.sources
  if [ ! -f "$sources" ]; then
    echo "$0: no $sources to take the archive from; add a deb-src entry for qt6-base" >&2
    exit 1
  fi
  sed 's/^Types:.*/Types: deb-src/' "$sources" |
    "${as_root[@]}" tee /etc/apt/sources.list.d/shotcalc-deb-src.sources >/dev/null
  "${as_root[@]}" apt-get -o DPkg::Lock::Timeout=600 update -qq >&2
fi
(cd "$work" && apt-get source --download-only -qq "qt6-base=$version" >&2)
dsc=$(ls "$work"/qt6-base_*.dsc)
dpkg-source -x "$dsc" "$work/src" >>"$log" 2>&1

printf '%s\n' "$toolchain" >"$work/toolchain.cmake"
mkdir "$work/build"
(
  cd "$work/build"
  "$work/src/configure" -prefix "$prefix" "${configure_flags[@]}" -- -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$work/toolchain.cmake" -DQT_HOST_PATH_CMAKE_DIR="$host_cmake_dir"
  cmake --build . -j "$jobs"
  DESTDIR="$work/install" cmake --install .
) >>"$log" 2>&1 || {
  tail -40 "$log" >&2
  echo "$0: the Qt build failed; the whole log is $log" >&2
  exit 1
}

# The install was made for its final place; renamed there in one step, then marked complete.
mv "$work/install$prefix" "$prefix"
printf '%s\n' "$version" "${configure_flags[*]}" >"$prefix/.complete"
rm -rf "$work"
echo "$prefix"
