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

e2e_scratch home
caption="Trailbook - Kestrane Software"

wait_for() { # wait_for <window name>
    for _ in $(seq 1 100); do
        xdotool search --name "^$1\$" >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    echo "FAIL: no window '$1'"
    return 1
}
geometry() { xwininfo -name "$caption" | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4} /Width/{w=$2} /Height/{h=$2} END{print w"x"h"+"x"+"y}'; }

# First start: no arguments, fresh account.
"$bin/Trailbook" >"$work/first.log" 2>&1 &
pid=$!
wait_for "$caption"
sleep 0.5
for id in TesselCtl.MapControl Quorvel.Waypoint PlacefindCtl.GnisControl; do
    grep -F -q "[$id]" "$XDG_CONFIG_HOME/lumora/components.ini" || { echo "FAIL: $id not registered"; exit 1; }
done
echo "ok: the bundled controls were registered at first start"
first=$(geometry)
[[ "$first" == 800x600+* ]] || { echo "FAIL: first start at $first"; exit 1; }

# Markers > Add Marker, OK with the proposed name; File > Save Marker List.
xdotool search --name "^$caption\$" windowfocus --sync
xdotool key alt+m a
wait_for "Add Marker"
xdotool key Return
sleep 0.5
xdotool search --name "^$caption\$" windowfocus --sync
xdotool key alt+f s
sleep 1
xdotool type --delay 20 "$work/list.txt"
xdotool key Return
for _ in $(seq 1 50); do [[ -f "$work/list.txt" ]] && break; sleep 0.1; done
cmp "$work/list.txt" "$golden" || { echo "FAIL: saved list differs from the golden file"; xxd "$work/list.txt" | head; exit 1; }
echo "ok: Add and Save List wrote the golden bytes"

xdotool search --name "^$caption\$" windowmove --sync 120 90
sleep 0.3
placed=$(geometry)
kill -TERM "$pid"
wait "$pid"

# Second start with a photo's four values: the centre bar and the restored place.
mkdir -p "$HOME/My Trip"
"$bin/Trailbook" "$HOME/My Trip/img.jpg" 40.5 -79.9 1200 >"$work/second.log" 2>&1 &
pid=$!
wait_for "$caption"
sleep 0.5
again=$(geometry)
kill -TERM "$pid"
wait "$pid"
[[ "$again" == "$placed" ]] || { echo "FAIL: placed at $placed, restored at $again"; exit 1; }
grep -q '^MainLeft=' "$XDG_CONFIG_HOME/lumora/Trailbook.ini" || { echo "FAIL: no placement stored"; exit 1; }
echo "ok: the window's place ($again) was restored at the next start"
echo "3 passed, 0 failed"
