#!/usr/bin/env bash
# Runs the file-search tree tests as an unprivileged user, so that a folder without rights
# really cannot be listed.
set -euo pipefail
tests="$1"
filter='FindOverATree.*'
if [[ "$(id -u)" != 0 ]]; then
    exec "$tests" --gtest_filter="$filter"
fi
export HOME=/tmp TMPDIR=/tmp
exec setpriv --reuid=65534 --regid=65534 --clear-groups "$tests" --gtest_filter="$filter"
