# Sourced by every end-to-end check (not run): its own X server, a skip when a tool is
# missing, a private scratch folder for the user's settings, data and cache that goes away
# with the program under test, and bounded waits.

# e2e_in_xvfb <args...>: runs the calling script again inside its own X server; the screen
# is E2E_SCREEN (Xvfb's -screen value and further server options) or 1280x1024x24.
e2e_in_xvfb() {
    if [[ -z "${XVFB_RUN_INNER:-}" ]]; then
        export XVFB_RUN_INNER=1
        exec xvfb-run -a -s "-screen 0 ${E2E_SCREEN:-1280x1024x24}" "$0" "$@"
    fi
}

# e2e_need <programs...>: the check is skipped (and passes) when one of them is missing.
e2e_need() {
    local tool
    for tool in "$@"; do
        command -v "$tool" >/dev/null || { echo "skipped: $tool is missing"; exit 0; }
    done
}

# e2e_scratch [home]: sets work to a fresh folder removed at exit, with the program in pid
# and the helper processes in helpers ended first; with "home" HOME lies in it too.
e2e_scratch() {
    work=$(mktemp -d)
    pid=""
    helpers=()
    trap e2e_end EXIT
    export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" XDG_CACHE_HOME="$work/cache"
    if [[ "${1:-}" == home ]]; then
        export HOME="$work/home"
        mkdir -p "$HOME"
    fi
    unset QT_QPA_PLATFORM
}

e2e_end() {
    local helper
    for helper in "${helpers[@]}"; do
        kill "$helper" 2>/dev/null || true
    done
    if [[ -n "$pid" ]]; then
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    fi
    rm -rf "$work"
}

# fail <message>: ends the check; what e2e_fail_details prints (by default the end of the
# program's log, $log or explorer.log) follows the message. A check may define its own.
fail() {
    echo "FAIL: $*"
    e2e_fail_details
    exit 1
}
e2e_fail_details() { tail -20 "${log:-$work/explorer.log}" 2>/dev/null || true; }

# wait_for <command...>: up to 10 s.
wait_for() {
    for _ in $(seq 1 100); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}

window_shown() { (xwininfo -root -tree 2>/dev/null || true) | grep -F -q "\"$1\""; }
window_gone() { ! window_shown "$1"; }
# window_of <caption part>: the window's id; a window vanishing during the search makes
# xdotool fail, so it is asked again.
window_of() {
    local id=""
    for _ in $(seq 1 20); do
        id=$(xdotool search --name "$1" 2>/dev/null | head -1) || true
        [[ -n "$id" ]] && break
        sleep 0.1
    done
    echo "$id"
}
# wait_log <fixed text> [tenths of a second]: the program's log ($log or explorer.log) shows
# the text in time, else the check ends.
wait_log() {
    for _ in $(seq 1 "${2:-100}"); do
        grep -F -q -- "$1" "${log:-$work/explorer.log}" && return 0
        sleep 0.1
    done
    fail "the log never showed '$1'"
}
log_has() { grep -F -q -- "$1" "$work/explorer.log"; }
listings() { grep -c 'listing: listing ended:' "$work/explorer.log" || true; }
# listing_ended [count]: at least that many listings (1) have ended.
listing_ended() { (($(listings) >= ${1:-1})); }

# Windows by their exact caption; with E2E_ONLY_VISIBLE set only mapped windows count.
# wait_window, wait_window_closed and focus end the check when the wait runs out.
exact_window_shown() { xdotool search ${E2E_ONLY_VISIBLE:+--onlyvisible} --name "^$1\$" >/dev/null 2>&1; }
exact_window_gone() { ! exact_window_shown "$1"; }
wait_window() { wait_for exact_window_shown "$1" || fail "no window '$1'"; }
wait_window_closed() { wait_for exact_window_gone "$1" || fail "window '$1' stayed"; }
focus() {
    wait_window "$1"
    xdotool search ${E2E_ONLY_VISIBLE:+--onlyvisible} --name "^$1\$" windowfocus --sync
}

# menu_key <keys...>: sends keys that open a menu of the program ($pid) and waits until its
# pop-up has mapped, so that the next key goes to the menu, not to the window behind it.
program_windows() { xdotool search --onlyvisible --pid "$pid" 2>/dev/null | wc -l; }
more_windows_than() { (($(program_windows) > $1)); }
menu_key() {
    local before
    before=$(program_windows)
    xdotool key "$@"
    wait_for more_windows_than "$before" || fail "no menu opened for '$*'"
}
