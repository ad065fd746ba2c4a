#!/usr/bin/env bash
# Editing in the image viewer opened from LumoraExplorer, as a user does it: Image > Flip,
# Image > Effects > Median with its dialog, Edit > Undo Last, a rectangle dragged with the
# toolbar's rectangle tool and Edit > Crop, then File > Save As PNG. The picture on screen
# and the saved file are checked pixel for pixel against ImageMagick's own flip and crop.
set -euo pipefail
bin="$1"
tools="convert compare identify import"
source "$(dirname "$0")/viewer_common.sh"

photo="$work/photos/plasma.png"
convert -size 320x240 -seed 7 plasma:fractal -depth 8 "$photo"
convert "$photo" -flip "$work/flipped.png"
saved="$work/cropped.png"

# shown_equals <expected image>: the window's picture at 100 % is that image, pixel for
# pixel, from the top left corner of the picture control (LEAD1) as the viewer reports it.
shown_equals() {
    local left top
    read -r left top _ <<<"$(place_of "$caption" LEAD1)"
    import -window "$viewer" "$work/shot.png"
    local size
    size=$(identify -format '%wx%h' "$1")
    convert "$work/shot.png" -crop "${size}+${left}+${top}" +repage "$work/shown.png"
    [[ "$(compare -metric AE "$work/shown.png" "$1" null: 2>&1)" == "0" ]]
}
# give <menu title> <item>...: the viewer's menu by a click on its title, then its items by
# their text (a submenu's item after the submenu's).
give() {
    open_menu "$caption" "$1"
    shift
    local item
    for item in "$@"; do menu_pick "$item"; done
}

open_viewer "$photo"
give View "Zoom 100%"
wait_for shown_equals "$photo" || fail "the picture is not shown at 100 % where LEAD1 stands"
echo "ok: the viewer shows the photo at 100 %"

give Image "Flip"
wait_for shown_equals "$work/flipped.png" || fail "Image > Flip did not show the picture flipped"
echo "ok: Image > Flip shows what convert -flip gives"

give Image "Effects" "Median..."
press "Median" "text:OK"
wait_window_closed "Median"
changed() { ! shown_equals "$work/flipped.png"; }
wait_for changed || fail "the median left the picture as it was"
echo "ok: the Median dialog's OK changed the picture"

give Edit "Undo Last"
wait_for shown_equals "$work/flipped.png" || fail "Undo Last did not bring back the flipped picture"
echo "ok: Undo Last brought back the picture before the median"

# The toolbar's rectangle tool, a drag from image pixel (40, 30) to (140, 90), then Edit >
# Crop. The viewer takes the events in the order sent: the tool is chosen before the drag.
press "$caption" "text:Rect"
read -r left top _ <<<"$(place_of "$caption" LEAD1)"
xdotool mousemove --window "$viewer" $((left + 40)) $((top + 30)) mousedown 1
for step in 1 2 3 4; do
    xdotool mousemove --window "$viewer" $((left + 40 + 25 * step)) $((top + 30 + 15 * step))
done
xdotool mouseup 1
give Edit "Crop"

give File "Save As..."
set_text "Save File" txtFile "$saved"
places_mark
press "Save File" cboFormat
menu_pick PNG
press "Save File" "text:OK"
exists() { [[ "$(identify -format '%m %wx%h' "$saved" 2>/dev/null)" == "PNG 100x60" ]]; }
wait_for exists || fail "Save As wrote no 100x60 PNG at $saved: $(identify -format '%m %wx%h' "$saved" 2>&1)"
convert "$work/flipped.png" -crop 100x60+40+30 +repage "$work/expected.png"
ae=$(compare -metric AE "$saved" "$work/expected.png" null: 2>&1 || true)
[[ "$ae" == "0" ]] || fail "the saved crop differs from convert's crop in $ae pixels"
echo "ok: the crop saved as PNG is convert's 100x60+40+30 crop of the flipped photo"
close_explorer
echo "5 passed, 0 failed"
