#!/usr/bin/env bash
# Trailbook's maps and panels under Xvfb as a user drives them, against local peers: the
# aerial view drawn from a tile server on 127.0.0.1 (every tile magenta, so the map is
# found on screen), a click on it adds a marker there; Get Waypoints downloads three
# waypoints from a simulated Garmin receiver on a pseudo-terminal (COM1 mapped to it) and
# Add to Marker List takes them; a Text Search against a place-name server on 127.0.0.1
# imports its two results. The saved marker list holds all six.
set -euo pipefail
bin="$1"
peers="$2"
source "$(dirname "$0")/e2e_common.sh"
e2e_in_xvfb "$@"
e2e_need xdotool xwininfo import convert

e2e_scratch home
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill -TERM "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
mkdir -p "$HOME" "$XDG_CONFIG_HOME/lumora"
caption="Trailbook - Kestrane Software"
fail() { echo "FAIL: $*"; exit 1; }

wait_for() { # wait_for <window name>
    for _ in $(seq 1 100); do
        xdotool search --name "^$1\$" >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    fail "no window '$1'"
}
# click <x> <y>: a left click at a point of the main window.
click() { xdotool mousemove --window "$main" "$1" "$2" click 1; sleep 0.5; }

# The peers, and the settings that point Trailbook at them.
"$peers" "$work/peers.txt" &
pids+=($!)
for _ in $(seq 1 50); do [[ -s "$work/peers.txt" ]] && break; sleep 0.1; done
tiles=$(sed -n 's/^tiles=//p' "$work/peers.txt")
places=$(sed -n 's/^places=//p' "$work/peers.txt")
pty=$(sed -n 's/^pty=//p' "$work/peers.txt")
[[ -n "$tiles" && -n "$places" && -n "$pty" ]] || fail "the peers did not start"
printf '[TileService]\r\nBaseAddress=%s\r\n[PlaceSearchService]\r\nBaseAddress=%s\r\n' "$tiles" "$places" \
    >"$XDG_CONFIG_HOME/lumora/Trailbook.ini"
printf '[Ports]\r\nCOM1=%s\r\n' "$pty" >"$XDG_CONFIG_HOME/lumora/Serial Ports.ini"

QT_LOGGING_RULES="trailbook.placesearch.debug=true" "$bin/Trailbook" >"$work/trailbook.log" 2>&1 &
pids+=($!)
wait_for "$caption"
main=$(xdotool search --name "^$caption\$" | head -1)

# The aerial view opens at start on the centre: find its map by the tiles' colour.
box=""
for _ in $(seq 1 50); do
    import -window root "$work/screen.png"
    box=$(convert "$work/screen.png" -fuzz 10% -fill black +opaque "#ff00ff" -trim -format "%w %h %X %Y" info: 2>/dev/null || true)
    read -r w h _ _ <<<"$box"
    [[ -n "$box" && "$w" -gt 200 && "$h" -gt 150 ]] && break
    box=""
    sleep 0.2
done
[[ -n "$box" ]] || fail "no map drawn from the local tile server"
read -r w h x y <<<"$box"
echo "ok: the aerial view shows the local tiles (${w}x${h} at $x,$y)"

# A click in the middle of the map: Add Marker with the clicked place, named by the user.
xdotool mousemove $((x + w / 2)) $((y + h / 2)) click 1
wait_for "Add Marker"
xdotool key ctrl+a
xdotool type --delay 20 "Map Click"
xdotool key Return
sleep 0.5

# GPS, Get Waypoints; when the three have come, Select All and Add to Marker List.
click 120 39
click 82 124
sleep 6 # the download takes about 1.5 s; slack for a loaded machine
click 730 456
click 730 510

# GNIS, Text Search for "Davis"; Select All and Add to Marker List.
click 45 39
click 82 96
wait_for "Feature Name"
xdotool search --name "^Feature Name\$" windowfocus --sync
xdotool type --delay 20 "Davis"
xdotool key Return
# The row buttons by name, where Trailbook says they stand once the results are in.
button_at() { sed -n "s/.*placesearch: button: $1 \([0-9]*\) \([0-9]*\)$/\1 \2/p" "$work/trailbook.log" | tail -1; }
for _ in $(seq 1 100); do [[ -n "$(button_at CmdAddGNIS)" ]] && break; sleep 0.1; done
[[ -n "$(button_at CmdAddGNIS)" ]] || fail "the place search gave no results"
press_button() { # press_button <object name>: a click on it, at its logged place
    read -r bx by <<<"$(button_at "$1")"
    xdotool mousemove "$bx" "$by" click 1
}
press_button CmdAllGNIS
press_button CmdAddGNIS

# File > Save Marker List, and what the list holds.
xdotool windowfocus --sync "$main"
xdotool key alt+f s
sleep 1
xdotool type --delay 20 "$work/list.txt"
xdotool key Return
for _ in $(seq 1 50); do [[ -f "$work/list.txt" ]] && break; sleep 0.1; done
[[ -f "$work/list.txt" ]] || fail "no marker list saved"

# name, latitude, longitude of each record (ten lines each).
tr -d '\r' <"$work/list.txt" | awk 'NR % 10 == 1 {n = $0} NR % 10 == 2 {la = $0} NR % 10 == 3 {print n "|" la "|" $0}' \
    >"$work/records.txt"
near() { awk -v a="$1" -v b="$2" 'BEGIN { d = a - b; exit !(d < 0.0005 && d > -0.0005) }'; }
has() { # has <name> <latitude> <longitude>
    local line
    line=$(grep -F "\"$1\"|" "$work/records.txt" | head -1) || true
    [[ -n "$line" ]] || fail "no marker '$1' in the saved list: $(tr '\n' ' ' <"$work/records.txt")"
    IFS='|' read -r _ lat lon <<<"$line"
    near "$lat" "$2" && near "$lon" "$3" || fail "'$1' at $lat, $lon instead of $2, $3"
}
has "Map Click" 40.44162 -80.01096
echo "ok: the click on the map added a marker at the clicked place"
has WPT0 40.44162 -80.01096
has WPT1 40.44262 -80.01296
has WPT2 40.44362 -80.01496
echo "ok: three waypoints from the simulated Garmin on $pty became markers"
grep -q "fname%20like%20\*Davis\*" "$work/peers.txt.places.log" || fail "no place-name search for Davis"
has "Mount Davis" 39.7859 -79.1767
has "Davis Run" 39.801 -79.202
echo "ok: a place-name search imported its two results as markers"
[[ $(wc -l <"$work/records.txt") -eq 6 ]] || fail "the list holds $(wc -l <"$work/records.txt") markers, not 6"
echo "3 passed, 0 failed"
