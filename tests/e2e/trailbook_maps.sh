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

e2e_scratch
E2E_ONLY_VISIBLE=1
mkdir -p "$XDG_CONFIG_HOME/lumora"
caption="Trailbook - Kestrane Software"
log="$work/trailbook.log"
# The marker list as Trailbook shows it, names joined with "|".
shown() { grep -F 'trailbook.markers: shows:' "$log" | tail -1 | sed 's/^.*shows: //'; }
shows() { # shows <name>...: the list shows each of them
    local name
    for name in "$@"; do [[ "|$(shown)|" == *"|$name|"* ]] || return 1; done
}
expect_shown() { wait_for shows "$@" || fail "the marker list shows '$(shown)', not all of: $*"; }

# The peers, and the settings that point Trailbook at them.
"$peers" "$work/peers.txt" &
helpers+=($!)
wait_for test -s "$work/peers.txt" || fail "the peers did not start"
tiles=$(sed -n 's/^tiles=//p' "$work/peers.txt")
places=$(sed -n 's/^places=//p' "$work/peers.txt")
pty=$(sed -n 's/^pty=//p' "$work/peers.txt")
[[ -n "$tiles" && -n "$places" && -n "$pty" ]] || fail "the peers did not start"
printf '[TileService]\r\nBaseAddress=%s\r\n[PlaceSearchService]\r\nBaseAddress=%s\r\n' "$tiles" "$places" \
    >"$XDG_CONFIG_HOME/lumora/Trailbook.ini"
printf '[Ports]\r\nCOM1=%s\r\n' "$pty" >"$XDG_CONFIG_HOME/lumora/Serial Ports.ini"

QT_LOGGING_RULES="trailbook.markers.debug=true;$E2E_PLACES" "$bin/Trailbook" >"$log" 2>&1 &
pid=$!
wait_window "$caption"

# The aerial view opens at start on the centre: find its map by the tiles' colour, looking
# again until it is drawn.
wait_for map_drawn || fail "no map drawn from the local tile server"
read -r w h x y <<<"$box"
echo "ok: the aerial view shows the local tiles (${w}x${h} at $x,$y)"

# A click in the middle of the map: Add Marker with the clicked place, named by the user.
xdotool mousemove $((x + w / 2)) $((y + h / 2)) click 1
focus "Add Marker"
set_text "Add Marker" TextMarkerName "Map Click"
press "Add Marker" CmdOK
expect_shown "Map Click"

# GPS, Get Waypoints; the waypoint panel shows once the three have come: Select All and Add
# to Marker List.
press "$caption" CmdGPS
press "$caption" CmdGetWayPts
press "$caption" CmdAllGPSWpts
press "$caption" CmdAddtoMkr
expect_shown WPT0 WPT1 WPT2

# GNIS, Text Search for "Davis"; the row buttons can be pressed once the results are in:
# Select All and Add to Marker List.
press "$caption" CmdGNIS
press "$caption" CmdTextsrch
answer_dialog "Feature Name" "Davis"
press "$caption" CmdAllGNIS
press "$caption" CmdAddGNIS
expect_shown "Mount Davis" "Davis Run"

# File > Save Marker List, and what the list holds.
focus "$caption"
menu_key alt+f
xdotool key s
answer_dialog "Save As" "$work/list.txt"
wait_for test -f "$work/list.txt" || fail "no marker list saved"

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
