#!/usr/bin/env bash
# A geotagged EXIF JPEG double-clicked in LumoraExplorer opens the image viewer with its
# exact caption; a description typed in and saved changes only the description, the
# software and (when there was none) the date changed; the zoom picked in the View menu
# and the window's place are stored and found again at the next opening.
set -euo pipefail
bin="$1"
tools="exiftool convert"
source "$(dirname "$0")/viewer_common.sh"

photo="$work/photos/geo.jpg"
convert -size 640x480 gradient:blue-yellow "$photo"
# Camera, date and GPS tags but no pixel-size tags and no description: a save must add
# neither a size the file did not state nor a line break the user did not type.
exiftool -q -overwrite_original -Make=Kestrel -Model=K1 -DateTimeOriginal="2024:05:01 10:00:00" \
    -GPSLatitude=47.5 -GPSLatitudeRef=N -GPSLongitude=7.8952 -GPSLongitudeRef=W "$photo"
caption="Lumora Explorer  View/Enhance Image     File: $photo"

tags() { exiftool -a -G1 -s -n "$1" | grep -v -E '^\[(System|File|ExifTool|Composite)\]'; }

open_viewer "$photo"
echo "ok: a double-click opened the viewer titled '$caption'"
tags "$photo" > "$work/before.txt"

# The description, typed into the text editor of the metadata tab, then File > Save.
press "$caption" "text:Photo Information/Metadata"
press "$caption" txtTags
xdotool type --delay 20 "Place=Lake"
open_menu "$caption" File
menu_pick Save
described() { [[ "$(exiftool -b -ImageDescription "$photo")" == "Place=Lake" ]]; }
wait_for described || fail "the description was not saved as typed: '$(exiftool -b -ImageDescription "$photo" | od -c | head -3)'"
tags "$photo" > "$work/after.txt"
changed=$(diff "$work/before.txt" "$work/after.txt" | sed -n 's/^[<>] \[[^]]*\] *\([A-Za-z]*\).*/\1/p' | sort -u | tr '\n' ' ' || true)
if [[ "$changed" != "ImageDescription ModifyDate Software " ]]; then
    diff "$work/before.txt" "$work/after.txt" || true
    fail "the save changed '$changed', not only the description, software and date changed"
fi
echo "ok: Save wrote the description; exiftool finds only $changed changed"

# View > Zoom 200%, then the window moved elsewhere and closed.
open_menu "$caption" View
menu_pick "Zoom 200%"
xdotool windowmove "$viewer" 200 150
moved() { [[ "$(geometry_of "$caption")" == *+200+150 ]]; }
wait_for moved || fail "the viewer stands at $(geometry_of "$caption"), not moved to 200,150"
placed=$(geometry_of "$caption")
open_menu "$caption" File
menu_pick Exit
gone() { ! window_shown "$caption"; }
wait_for gone || fail "File > Exit left the viewer open"
close_explorer
grep -F -x -q "mnuZoom200.Checked=True" "$ini" || fail "Zoom 200% is not stored checked: $(grep -A12 ImageDisplay "$ini")"
grep -F -x -q "mnuZoomOut.Checked=False" "$ini" || fail "Zoom Fit to Window is still stored checked"
echo "ok: Zoom 200% and the place $placed were stored"

open_viewer "$photo"
again=$(geometry_of "$caption")
[[ "$again" == "$placed" ]] || fail "the viewer opened at $again, not where it was left ($placed)"
close_explorer
grep -F -x -q "mnuZoom200.Checked=True" "$ini" || fail "Zoom 200% was not kept at the next opening"
echo "ok: the next opening found the place $again and Zoom 200% again"
echo "3 passed, 0 failed"
