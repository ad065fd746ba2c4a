#!/usr/bin/env bash
# LumoraExplorer's photo applications under Xvfb as a user drives them, boxes and buttons by
# their names:
# Applications > "Add Photo Metadata" on a folder of camera JPEGs, a city and a subject
# typed and written, read back with exiftool (only the description changed, the image data
# byte for byte the same); then Applications > "Add Date/Time & GPS Stamp" into another
# folder: the stamped photo exists, its lower right corner (the date) changed far more
# than the rest, and its camera tags were carried over.
set -euo pipefail
bin="$1"
source "$(dirname "$0")/e2e_common.sh"
e2e_in_xvfb "$@"
e2e_need xdotool exiftool convert compare

e2e_scratch
mkdir -p "$HOME" "$XDG_CONFIG_HOME/lumora"
main_caption="Lumora Explorer 5.2.0               Lumora Imaging"
ini="$XDG_CONFIG_HOME/lumora/Lumora Explorer.ini"

e2e_fail_details() { cat "$work/explorer.log"; }
# Every tag besides the description and what follows the file itself.
other_tags() { exiftool -a -G1 -s -x System:all -x ExifTool:all -x File:all -x IFD0:ImageDescription "$1" | grep -v Offset; }
image_data() { exiftool -q -all= -o - "$1" | md5sum; }

photos="$work/photos/"
mkdir -p "$photos" "$work/before" "$work/stamped"
for i in 1 2 3; do
    convert -size 640x480 plasma:fractal -seed "$i" -quality 90 "$photos/IMG_000$i.jpg"
done
exiftool -q -overwrite_original -Make=Kestrel -Model=K-10 "-DateTimeOriginal=2019:06:21 18:30:00" \
    -GPSLatitude=40.44 -GPSLatitudeRef=N "$photos"/*.jpg
for photo in "$photos"/*.jpg; do
    name=$(basename "$photo")
    other_tags "$photo" >"$work/before/$name.tags"
    image_data "$photo" >"$work/before/$name.data"
    cp "$photo" "$work/before/$name"
done
printf '[Globals]\ngsPath=%s\n' "$photos" >"$ini"

QT_LOGGING_RULES="lumora.browser.listing.debug=true;lumora.ui.places.debug=true" \
    "$bin/LumoraExplorer" >"$work/explorer.log" 2>&1 &
pid=$!
wait_window "$main_caption"
wait_for listing_ended || fail "the listing did not end"

# Applications > Add Photo Metadata: the City box on the first tab, Subject on the "Misc."
# tab, then "Add Metadata...".
metadata="Lumora Explorer  Photo Metadata Application "
open_menu "$main_caption" Applications
menu_pick "Add Photo Metadata"
wait_window "$metadata"
set_text "$metadata" txtCity "Pittsburgh"
press "$metadata" "text:Misc."
set_text "$metadata" txtSubject "Bridges"
press "$metadata" "text:Add Metadata..."
# Compared as hex: a command substitution would drop the closing line end.
description() { exiftool -b -IFD0:ImageDescription "$1" | od -An -tx1 | tr -d ' \n'; }
expected=$(printf 'City=Pittsburgh\r\nSubject=Bridges\r\n' | od -An -tx1 | tr -d ' \n')
for photo in "$photos"/*.jpg; do
    described() { [[ "$(description "$1")" == "$expected" ]]; }
    wait_for described "$photo" || true
    name=$(basename "$photo")
    got=$(description "$photo")
    [[ "$got" == "$expected" ]] || fail "$name holds the description '$got'"
    diff "$work/before/$name.tags" <(other_tags "$photo") || fail "$name: tags besides the description changed"
    image_data "$photo" | cmp -s - "$work/before/$name.data" || fail "$name: image data changed"
done
echo "ok: Add Photo Metadata wrote City and Subject into 3 photos, nothing else changed"
press "$metadata" cmdDone # the boxes are stored for the next opening
# stored <line>: the settings file holds the line within wait_for's bound (it is written as the window closes).
stored() { wait_for grep -F -x -q "$1" "$ini"; }
stored "txtCity.Text=Pittsburgh" || fail "the city was not stored"
stored "txtSubject.Text=Bridges" || fail "the subject was not stored"
echo "ok: closing the window stored its boxes"

# Applications > Add Date/Time & GPS Stamp, output folder chosen with "Browse...", then
# Start; each stamped photo appears whole (it is written aside and renamed).
stamp="Lumora Explorer  Date Stamp Application"
open_menu "$main_caption" Applications
menu_pick "Add Date/Time & GPS Stamp"
wait_window "$stamp"
press "$stamp" cmdBrowse
focus "Select Output Folder..."
xdotool type --delay 20 "$work/stamped"
xdotool key Return
wait_window_closed "Select Output Folder..."
press "$stamp" cmdAddDateStamp
stamped="$work/stamped/IMG_0001.jpg"
all_stamped() { [[ -f "$work/stamped/IMG_0001.jpg" && -f "$work/stamped/IMG_0002.jpg" && -f "$work/stamped/IMG_0003.jpg" ]]; }
wait_for all_stamped || fail "no stamped photos in $work/stamped: $(ls "$work/stamped")"
# How many pixels of a corner of the stamped photo differ from the original by more than
# the re-encoding can explain.
corner_difference() {
    convert "$stamped" -gravity "$1" -crop 200x40+0+0 +repage "$work/a.ppm"
    convert "$work/before/IMG_0001.jpg" -gravity "$1" -crop 200x40+0+0 +repage "$work/b.ppm"
    # compare ends with status 1 when the pictures differ, which is the point here.
    (compare -metric AE -fuzz 30% "$work/a.ppm" "$work/b.ppm" null: 2>&1 || true)
}
stamp_corner=$(corner_difference SouthEast)
quiet_corner=$(corner_difference NorthWest)
awk -v s="$stamp_corner" -v q="$quiet_corner" 'BEGIN { exit !(s >= 100 && q <= 5) }' ||
    fail "lower right changed by $stamp_corner, upper left by $quiet_corner"
echo "ok: the stamp changed $stamp_corner pixels of the lower right corner, $quiet_corner of the upper left"
for tag in Make Model DateTimeOriginal GPSLatitude ImageDescription; do
    [[ "$(exiftool -s3 -"$tag" "$stamped")" == "$(exiftool -s3 -"$tag" "$photos/IMG_0001.jpg")" ]] ||
        fail "$tag was not carried into the stamped photo"
done
echo "ok: the stamped photo carries the camera tags and the keywords"
press "$stamp" cmdExit
stored "optMoonPhase(1).value=True" || fail "the stamp window stored no settings"
stop_program LumoraExplorer
echo "5 passed, 0 failed"
