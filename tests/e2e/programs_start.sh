#!/usr/bin/env bash
# Starts LumoraExplorer and Trailbook under Xvfb, checks that each shows its main window
# with the expected caption, then asks each to close and checks that it ends cleanly.
set -euo pipefail
bin="$1"
if [[ -z "${XVFB_RUN_INNER:-}" ]]; then
    export XVFB_RUN_INNER=1
    exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" XDG_CACHE_HOME="$work/cache"
unset QT_QPA_PLATFORM

# expect_window <program> <exact caption>
expect_window() {
    local program="$1" caption="$2"
    "$bin/$program" >"$work/$program.log" 2>&1 &
    local pid=$!
    local found=""
    for _ in $(seq 1 100); do
        if xwininfo -root -tree 2>/dev/null | grep -F -q "\"$caption\""; then
            found=yes
            break
        fi
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    if [[ -z "$found" ]]; then
        echo "FAIL: $program showed no window titled '$caption'"
        xwininfo -root -tree | grep '"' | head -20 || true
        cat "$work/$program.log"
        kill "$pid" 2>/dev/null || true
        return 1
    fi
    kill -TERM "$pid"
    local status=0
    wait "$pid" || status=$?
    if [[ $status -ne 0 ]]; then
        echo "FAIL: $program ended with status $status after a close request"
        cat "$work/$program.log"
        return 1
    fi
    echo "ok: $program showed '$caption' and closed cleanly"
}

expect_window LumoraExplorer "Lumora Explorer 5.2.0               Lumora Imaging"
expect_window Trailbook "Trailbook"
echo "2 passed, 0 failed"
