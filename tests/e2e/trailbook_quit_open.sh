#!/usr/bin/env bash
# Trailbook under Xvfb asked to close (TERM, as a logout asks) while something holds the
# window in a loop of its own: the map view's pop-up menu after a right-click, and
# Markers > Options (a modal dialog without an owner). Each time the program ends within
# a few seconds with status 0, and the place it saves at a close is written.
set -euo pipefail
bin="$1"
peers="$2"
source "$(dirname "$0")/e2e_common.sh"
e2e_in_xvfb "$@"
e2e_need xdotool xwininfo import convert

e2e_scratch home
E2E_ONLY_VISIBLE=1
settings="$XDG_CONFIG_HOME/lumora/Trailbook.ini"
mkdir -p "${settings%/*}"
log="$work/trailbook.log"
caption="Trailbook - Kestrane Software"

start_peers
tiles=$(peer tiles)
[[ -n "$tiles" ]] || fail "the peers gave no tile server"

# The map's pop-up menu, opened by a right-click in the middle of the drawn aerial map.
open_map_menu() {
    wait_for map_drawn || fail "no map drawn from the local tile server"
    read -r w h x y <<<"$box"
    xdotool mousemove $((x + w / 2)) $((y + h / 2)) click 3
    popup_open() { (($(open_popups) > 0)); }
    wait_for popup_open || fail "no pop-up menu after a right-click on the map"
}
open_options() {
    focus "$caption"
    menu_key alt+m
    xdotool key o
    wait_window "Options"
}

passed=0
for step in open_map_menu open_options; do
    printf '[TileService]\r\nBaseAddress=%s\r\n' "$tiles" >"$settings"
    QT_LOGGING_RULES="$E2E_PLACES" "$bin/Trailbook" >"$log" 2>&1 &
    pid=$!
    wait_window "$caption"
    "$step"
    kill -TERM "$pid"
    program_ended() { ! kill -0 "$pid" 2>/dev/null; }
    wait_within 20 program_ended || fail "Trailbook did not end within 20 s of a close request ($step)"
    status=0
    wait "$pid" || status=$?
    pid=""
    ((status == 0)) || fail "Trailbook ended with status $status after a close request ($step)"
    grep -q '^MainLeft=' "$settings" || fail "Trailbook did not save its place at the close ($step)"
    echo "ok: Trailbook ended cleanly on a close request ($step)"
    passed=$((passed + 1))
done
echo "$passed passed, 0 failed"
