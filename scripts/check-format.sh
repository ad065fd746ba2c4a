#!/usr/bin/env bash
# Fails when a C++ source of the tree differs from what clang-format makes of it
# (the style lives in .clang-format; Debian 12's clang-format 14 is the reference).
# With --fix, formats those files in place instead.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$here"
mapfile -t sources < <(git ls-files '*.cpp' '*.h')
if [[ "${1:-}" == "--fix" ]]; then
    clang-format -i "${sources[@]}"
    exit 0
fi
if ! clang-format --dry-run --Werror "${sources[@]}" 2>/tmp/lumora-format.$$; then
    grep -o '^[^:]*:[0-9]*' /tmp/lumora-format.$$ | sort -u -t: -k1,1 | sed 's/^/not formatted: /' >&2
    rm -f /tmp/lumora-format.$$
    echo "Run scripts/check-format.sh --fix and commit the result." >&2
    exit 1
fi
rm -f /tmp/lumora-format.$$
echo "formatting: ${#sources[@]} files match .clang-format"
