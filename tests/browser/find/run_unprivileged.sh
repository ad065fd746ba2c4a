#!/usr/bin/env bash
# Runs tests as an unprivileged user, so that a folder without rights really cannot be
# listed or written. Arguments: the test program, then the gtest filter.
set -euo pipefail
tests="$1"
filter="$2"
if [[ "$(id -u)" != 0 ]]; then
    exec "$tests" --gtest_filter="$filter"
fi
export HOME=/tmp TMPDIR=/tmp
exec setpriv --reuid=65534 --regid=65534 --clear-groups "$tests" --gtest_filter="$filter"
