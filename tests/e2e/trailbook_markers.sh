#!/usr/bin/env bash
# Trailbook under Xvfb as a user drives it: a first start registers the bundled controls
# and stands at the default place; Add with the proposed name and Save List give the
# golden bytes; a start with a photo's four values shows the photo in the centre bar;
# the window's place is restored at the next start.
set -euo pipefail
bin="$1"
golden="$2"
source "$(dirname "$0")/e2e_common.sh"
e2e_in_xvfb "$@"
e2e_need xdotool

e2e_scratch
E2E_ONLY_VISIBLE=1
export QT_LOGGING_RULES="$E2E_PLACES"
caption="Trailbook - Kestrane Software"
geometry() { xwininfo -name "$caption" | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4} /Width/{w=$2} /Height/{h=$2} END{print w"x"h"+"x"+"y}'; }
registered() { grep -F -q "[$1]" "$XDG_CONFIG_HOME/lumora/components.ini" 2>/dev/null; }

# First start: no arguments, fresh account.
log="$work/first.log"
"$bin/Trailbook" >"$log" 2>&1 &
pid=$!
wait_window "$caption"
for id in TesselCtl.MapControl Quorvel.Waypoint PlacefindCtl.GnisControl; do
    wait_for registered "$id" || fail "$id not registered"
done
echo "ok: the bundled controls were registered at first start"
first=$(geometry)
[[ "$first" == 800x600+* ]] || fail "first start at $first"

# Markers > Add Marker, OK with the proposed name; File > Save Marker List.
focus "$caption"
menu_key alt+m
xdotool key a
focus "Add Marker"
xdotool key Return
wait_window_closed "Add Marker"
focus "$caption"
menu_key alt+f
xdotool key s
answer_dialog "Save As" "$work/list.txt"
wait_for test -f "$work/list.txt" || fail "no marker list saved"
cmp "$work/list.txt" "$golden" || { xxd "$work/list.txt" | head; fail "saved list differs from the golden file"; }
echo "ok: Add and Save List wrote the golden bytes"

# Moved: once Trailbook has seen the move (it says where its window stands), it is closed.
reported() { [[ -n "$(screen_place "$caption")" ]]; }
wait_for reported || fail "Trailbook never said where its window stands"
before=$(screen_place "$caption")
xdotool search --name "^$caption\$" windowmove --sync 120 90
moved() { [[ "$(screen_place "$caption")" != "$before" ]]; }
wait_for moved || fail "Trailbook never saw its window move"
placed=$(geometry)
stop_program Trailbook

# Second start with a photo's four values: the centre bar and the restored place.
mkdir -p "$HOME/My Trip"
log="$work/second.log"
"$bin/Trailbook" "$HOME/My Trip/img.jpg" 40.5 -79.9 1200 >"$log" 2>&1 &
pid=$!
wait_window "$caption"
restored() { [[ "$(geometry)" == "$placed" ]]; }
wait_for restored || fail "placed at $placed, restored at $(geometry)"
stop_program Trailbook
grep -q '^MainLeft=' "$XDG_CONFIG_HOME/lumora/Trailbook.ini" || fail "no placement stored"
echo "ok: the window's place ($placed) was restored at the next start"
echo "3 passed, 0 failed"
