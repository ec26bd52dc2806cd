#!/bin/sh
# Runs a test program as the user nobody when the tests run as root: root may open a file
# whatever its mode, a user may not, and the lock must cope with both. Skipped (77) when the
# tests run as a user already, or when nobody cannot reach the program.
[ "$(id -u)" -eq 0 ] || { echo "not root: the test's own run is this user's"; exit 77; }
as_nobody() { setpriv --reuid=65534 --regid=65534 --clear-groups env -i HOME=/tmp TMPDIR=/tmp USER=nobody "$@"; }
as_nobody test -x "$1" || { echo "the user nobody cannot run $1"; exit 77; }
as_nobody "$@"
