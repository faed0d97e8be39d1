#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# A build folder configured with the tests and then without them must list
# none of the old tests (ctest would run the last test binary built, however
# old), only the one that says the tests are off, and that one fails.
#
#   tests_off_test.sh SOURCE_DIR
set -euo pipefail
src=$1

fail() {
    echo "tests-off test: $*" >&2
    exit 1
}

tmp=$(mktemp -d) log=$(mktemp)
trap 'rm -rf "$tmp" "$log"' EXIT
configure() {
    cmake -S "$src" -B "$tmp" -DCMAKE_BUILD_TYPE=Release -DTREADFIRE_BENCH=OFF "$@" \
        >"$log" 2>&1 || {
        cat "$log" >&2
        fail "configuring with $* failed"
    }
}

listed() { (cd "$tmp" && ctest -N 2>/dev/null) | sed -n 's/^ *Test *#[0-9]*: //p'; }
configure -DTREADFIRE_TESTS=ON
[[ "$(listed)" == *wall.includes* ]] || fail "with the tests on, wall.includes is not listed"
configure -DTREADFIRE_TESTS=OFF
listed=$(listed)
[ "$listed" = "tests.off" ] || fail "with the tests off, ctest lists: $(echo $listed)"
if (cd "$tmp" && ctest >/dev/null 2>&1); then
    fail "ctest passes in a build without tests"
fi
echo "tests-off test: passed"
