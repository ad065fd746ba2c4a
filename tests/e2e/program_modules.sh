#!/usr/bin/env bash
# Every module LumoraExplorer loads at the first use of a feature resolves against it: each
# symbol a module needs is the program's own (exported for that) or a library's. A symbol
# the program lost would otherwise only show when a user first reaches the feature.
# The dynamic loader itself checks, as `ldd -r` does, with the module preloaded.
set -euo pipefail
bin="$1"
shift
loader=$(readelf -l "$bin/LumoraExplorer" | sed -n 's/.*program interpreter: \(.*\)]/\1/p')
failed=0
for module in "$@"; do
    file="$bin/$module.so"
    [[ -f "$file" ]] || { echo "FAIL: no $file"; failed=1; continue; }
    missing=$(LD_TRACE_LOADED_OBJECTS=1 LD_WARN=yes LD_BIND_NOW=yes "$loader" --preload "$file" \
        "$bin/LumoraExplorer" 2>&1 | grep 'undefined symbol' || true)
    if [[ -n "$missing" ]]; then
        echo "FAIL: $module needs what LumoraExplorer does not give:"
        echo "$missing" | head -20
        failed=1
    else
        echo "ok: $module"
    fi
done
exit $failed
