#!/usr/bin/env bash
# Installs what is missing, checks the format of the sources, builds shotcalc and runs every
# test: a normal build, the calculation core and the whole program cross-built for Windows and
# run under wine, the Windows zip and installer built twice and used under wine, a Release
# build, a Debug build, a build under AddressSanitizer and UndefinedBehaviorSanitizer, then the
# fuzz target for a while. Warnings are errors in each.
#
#   scripts/test.sh            everything (what CI runs)
#   FUZZ_SECONDS=5 scripts/test.sh   a shorter fuzz run
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

scripts/install-deps.sh test
# The install made the German locale: the test of numbers under it may not skip.
export SHOTCALC_REQUIRE_COMMA_LOCALE=1

echo "=== format: the sources as .clang-format has them"
find src tests tools bench \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z |
  xargs -0 clang-format --dry-run --Werror

# Tests start windows offscreen and never share a runtime folder or a lock with a desktop.
export XDG_RUNTIME_DIR
XDG_RUNTIME_DIR=$(mktemp -d "${TMPDIR:-/tmp}/shotcalc-runtime.XXXXXX")
chmod 700 "$XDG_RUNTIME_DIR"
trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
export QT_QPA_PLATFORM=offscreen
jobs=$(nproc)

run_suite() {
  local dir=$1
  shift
  echo "=== $dir: configure, build, test"
  cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSHOTCALC_WERROR=ON "$@"
  cmake --build "$dir" -j "$jobs"
  ctest --test-dir "$dir" --output-on-failure -j "$jobs"
}

# The calculation core, the case runner and the core's tests cross-built for Windows and run
# under wine in a private prefix; the printed case tables must be the Linux ones, byte for byte.
windows_suite() {
  local dir=build-windows linux_runner=$1
  echo "=== $dir: the calculation core for Windows (MinGW-w64), tests under wine"
  cmake -S "$root" -B "$dir" -G Ninja --toolchain "$root/cmake/mingw-w64-x86_64.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DSHOTCALC_WERROR=ON -DSHOTCALC_GUI=OFF \
    -DSHOTCALC_GTEST_SOURCE=/usr/src/googletest
  cmake --build "$dir" -j "$jobs"
  local -x WINEPREFIX=$XDG_RUNTIME_DIR/wine
  if ! cmake/wine-run.sh wineboot --init >"$dir/wineboot.log" 2>&1; then
    cat "$dir/wineboot.log"
    return 1
  fi
  ctest --test-dir "$dir" --output-on-failure -j "$jobs"
  "$linux_runner" --print tests/cases/*.tsv >"$dir/cases-linux.txt"
  cmake/wine-run.sh "$dir/tools/shot_cases/shot_cases.exe" --print tests/cases/*.tsv \
    >"$dir/cases-windows.txt"
  if ! cmp "$dir/cases-linux.txt" "$dir/cases-windows.txt"; then
    diff -u "$dir/cases-linux.txt" "$dir/cases-windows.txt" | cat -A | head -40
    return 1
  fi
  echo "printed case tables: the same bytes on Linux and on Windows"
  # The prefix's wine server ends a few seconds after its last program; wait for it.
  /usr/lib/wine/wineserver -w
}

# The calculation core, the case runner, the core's tests and the web page built for WebAssembly
# with Debian's emscripten; the tests run under node, the page's in headless Chromium. The
# printed case tables (under node and in Chromium) and the model's sine and cosine of every
# one-decimal angle must be the Linux ones, byte for byte.
web_suite() {
  local dir=build-wasm linux=$1
  # A tool of tools/ with its arguments, on Linux and under node: the same bytes out.
  same_bytes() {
    local tool=$1 out=$dir/${1##*/}
    shift
    "$linux/$tool" "$@" >"$out-linux.txt"
    node "$dir/tools/$tool.js" "$@" >"$out-wasm.txt"
    if ! cmp "$out-linux.txt" "$out-wasm.txt"; then
      diff -u "$out-linux.txt" "$out-wasm.txt" | head -40
      return 1
    fi
  }
  echo "=== $dir: the calculation core for WebAssembly (emscripten), tests under node"
  # emscripten's tools need Debian's node modules (acorn) whichever node runs them.
  local -x NODE_PATH=/usr/share/nodejs
  cmake -S "$root" -B "$dir" -G Ninja \
    --toolchain /usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake \
    -DCMAKE_BUILD_TYPE=Release -DSHOTCALC_WERROR=ON -DSHOTCALC_GUI=OFF \
    -DSHOTCALC_GTEST_SOURCE=/usr/src/googletest
  cmake --build "$dir" -j "$jobs"
  ctest --test-dir "$dir" --output-on-failure -j "$jobs"
  same_bytes shot_cases/shot_cases --print tests/cases/*.tsv
  same_bytes angle_table/angle_table
  # The same tables printed by the runner's browser build in headless Chromium; the paths are
  # the ones the browser build has the tables under.
  (cd tests && "$root/$linux/shot_cases/shot_cases" --print cases/*.tsv) >"$dir/cases-linux.txt"
  (cd tests && /usr/bin/python3 web/cases_in_browser.py "$root/$dir/tools/shot_cases/page" \
    --print cases/*.tsv) >"$dir/cases-browser.txt"
  if ! cmp "$dir/cases-linux.txt" "$dir/cases-browser.txt"; then
    diff -u "$dir/cases-linux.txt" "$dir/cases-browser.txt" | head -40
    return 1
  fi
  echo "printed case tables and angle table: the same bytes on Linux, under node and in Chromium"
}

# The Windows downloads as scripts/package.sh builds them: the same bytes from a second build
# of the same commit in another folder, then installed, upgraded, removed and unpacked under
# wine by tests/packaging/windows_packages_test.py.
windows_packages_suite() {
  local dir=build-package-windows again=build-package-windows-again
  echo "=== $dir: the Windows zip and installer, twice, then used under wine"
  rm -f "$dir"/shotcalc-*-windows-x64.*
  scripts/package.sh windows "$dir"
  rm -rf "$again"
  scripts/package.sh windows "$again"
  local file
  for file in "$dir"/shotcalc-*-windows-x64.*; do
    if ! cmp "$file" "$again/${file##*/}"; then
      if [ "${file##*.}" = zip ]; then
        unzip -lv "$file"
        unzip -lv "$again/${file##*/}"
      fi
      return 1
    fi
  done
  echo "the zip and the installer are the same in two builds"
  /usr/bin/python3 tests/packaging/windows_packages_test.py \
    --exe "$dir/exe/src/app/shotcalc.exe" --packages "$dir" --work "$dir/test"
}

# The whole program for Windows, against the Qt for Windows that scripts/build-qt-windows.sh
# builds once from Debian's source and keeps outside the checkout: the window tests, the
# character window's, the lock's and the raise request's under wine on the windows platform,
# on an X server and in a wine prefix of their own, and the real shotcalc.exe driven there with
# real X input.
windows_program_suite() {
  local dir=build-windows-qt
  echo "=== $dir: shotcalc.exe and its tests for Windows, under wine"
  scripts/build-windows.sh "$dir" -DSHOTCALC_TESTS=ON -DSHOTCALC_WERROR=ON \
    -DSHOTCALC_GTEST_SOURCE=/usr/src/googletest >/dev/null
  cmake --build "$dir" -j "$jobs"
  # Every session's prefix made from one booted once, instead of some ten boots side by side.
  WINE_TEMPLATE=$XDG_RUNTIME_DIR/wine-template tests/windows/wine_session.sh \
    "$XDG_RUNTIME_DIR/wine-program" ctest --test-dir "$dir" --output-on-failure -j "$jobs"
}

run_suite build
windows_suite build/tools/shot_cases/shot_cases
windows_program_suite
windows_packages_suite
web_suite build/tools
# -O3: the optimiser's own warnings, which the other builds never see.
run_suite build-release -DCMAKE_BUILD_TYPE=Release
# Unoptimised, as a developer builds it: no test may depend on the optimiser.
run_suite build-debug -DCMAKE_BUILD_TYPE=Debug

echo "=== build-package: the Debian package as scripts/package.sh builds it, then lintian"
scripts/package.sh
# Reproducible: a second build of the same commit, from nothing in another folder, gives the
# same bytes.
rm -rf build-package-again
scripts/package.sh build-package-again
if ! cmp build-package/shotcalc_*.deb build-package-again/shotcalc_*.deb; then
  for deb in build-package/shotcalc_*.deb build-package-again/shotcalc_*.deb; do
    echo "--- $deb"
    ar tv "$deb"
    dpkg-deb --contents "$deb"
  done
  exit 1
fi
echo "the package is the same in two builds: $(sha256sum build-package/shotcalc_*.deb)"
# Not a tag of any kind: no error, warning, information or pedantic note.
lintian --fail-on error,warning,info,pedantic --display-info --pedantic \
  build-package/shotcalc_*.deb
echo "lintian: no tags"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
LSAN_OPTIONS=suppressions=$root/tests/lsan.supp \
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  run_suite build-asan -DSHOTCALC_SANITIZE=ON

echo "=== build-fuzz: the calculation core under libFuzzer"
CXX=clang++ cmake -S "$root" -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DSHOTCALC_FUZZ=ON -DSHOTCALC_WERROR=ON
cmake --build build-fuzz -j "$jobs"
tests/fuzz/run-fuzz.sh build-fuzz "${FUZZ_SECONDS:-60}"

echo "=== all tests passed"
