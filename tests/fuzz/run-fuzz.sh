#!/usr/bin/env bash
# Runs the fuzz target on a copy of the seed corpus for a number of seconds and fails on any
# finding (a crash, a sanitizer report, a broken rule, a hang).
#
#   tests/fuzz/run-fuzz.sh BUILD_DIR [SECONDS]     BUILD_DIR configured with -DSHOTCALC_FUZZ=ON
#
# A finding is kept in BUILD_DIR/fuzz-findings/ and shown; make it a case in a table of
# tests/cases/ once it is understood.
set -euo pipefail
build=${1:?usage: run-fuzz.sh BUILD_DIR [SECONDS]}
seconds=${2:-60}
here=$(cd "$(dirname "$0")" && pwd)
fuzzer=$build/tests/fuzz/shotcalc_fuzz
if [[ ! -x $fuzzer ]]; then
  echo "run-fuzz.sh: no fuzz target at $fuzzer" >&2
  exit 2
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/shotcalc-fuzz.XXXXXX")
trap 'rm -rf "$work"' EXIT
cp -R "$here/corpus" "$work/corpus"
mkdir "$work/findings"

status=0
"$fuzzer" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
  -artifact_prefix="$work/findings/" "$work/corpus" || status=$?

if [[ $status -ne 0 || -n $(ls -A "$work/findings") ]]; then
  keep=$build/fuzz-findings
  mkdir -p "$keep"
  cp "$work/findings"/* "$keep"/ 2>/dev/null || true
  echo "run-fuzz.sh: the fuzzer found inputs that break the program (exit $status):" >&2
  for finding in "$keep"/*; do
    [[ -e $finding ]] || continue
    echo "== $finding" >&2
    od -An -c "$finding" | head -20 >&2
  done
  exit 1
fi
echo "run-fuzz.sh: no finding in $seconds seconds"
