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

# Where the picture's top left corner lies in the viewer at 100 %, and the toolbar's
# "Select Rectangle Area" button (window coordinates, under this X server's fonts).
origin_x=11 origin_y=93
rect_button="437 37"

# shown_equals <expected image>: the window's picture at 100 % is that image, pixel for pixel.
shown_equals() {
    import -window "$viewer" "$work/shot.png"
    local size
    size=$(identify -format '%wx%h' "$1")
    convert "$work/shot.png" -crop "${size}+${origin_x}+${origin_y}" +repage "$work/shown.png"
    [[ "$(compare -metric AE "$work/shown.png" "$1" null: 2>&1)" == "0" ]]
}
menu() { # menu <alt key> <keys...>: opens a menu by its mnemonic, then the keys
    xdotool key "$1"
    sleep 0.3
    shift
    xdotool key "$@"
    sleep 0.5
}

open_viewer "$photo"
xdotool mousemove --window "$viewer" 300 300
menu alt+v Down Down Down Return # View > Zoom 100%
wait_for shown_equals "$photo" || fail "the picture is not shown at 100 % at ($origin_x, $origin_y)"
echo "ok: the viewer shows the photo at 100 %"

menu alt+i Down Return # Image > Flip
wait_for shown_equals "$work/flipped.png" || fail "Image > Flip did not show the picture flipped"
echo "ok: Image > Flip shows what convert -flip gives"

menu alt+i Down Down Down Down Down Right Down Down Down Return # Image > Effects > Median...
wait_for window_shown "Median" || fail "no Median dialog"
xdotool key Return
gone() { ! window_shown "Median"; }
wait_for gone || fail "the Median dialog stayed open"
# Without a window manager nobody gives the keyboard back to the viewer: a click on the
# empty end of its menu bar does.
xdotool mousemove --window "$viewer" 400 8 click 1 mousemove --window "$viewer" 300 300
sleep 0.5
! shown_equals "$work/flipped.png" || fail "the median left the picture as it was"
echo "ok: the Median dialog's OK changed the picture"

menu alt+e u # Edit > Undo Last
wait_for shown_equals "$work/flipped.png" || fail "Undo Last did not bring back the flipped picture"
echo "ok: Undo Last brought back the picture before the median"

# The rectangle tool, a drag from image pixel (40, 30) to (140, 90), then Edit > Crop.
xdotool mousemove --window "$viewer" $rect_button click 1
sleep 0.3
xdotool mousemove --window "$viewer" $((origin_x + 40)) $((origin_y + 30)) mousedown 1
for step in 1 2 3 4; do
    xdotool mousemove --window "$viewer" $((origin_x + 40 + 25 * step)) $((origin_y + 30 + 15 * step))
    sleep 0.05
done
xdotool mouseup 1
sleep 0.3
menu alt+e r

menu alt+f a # File > Save As...
wait_for window_shown "Save File" || fail "no Save File dialog"
xdotool key ctrl+a
xdotool type --delay 10 "$saved"
xdotool key Tab P Return # the format list, then PNG in it
exists() { [[ -s "$saved" ]]; }
wait_for exists || fail "Save As wrote no $saved"
[[ "$(identify -format '%m %wx%h' "$saved")" == "PNG 100x60" ]] \
    || fail "the saved file is $(identify -format '%m %wx%h' "$saved"), not a 100x60 PNG"
convert "$work/flipped.png" -crop 100x60+40+30 +repage "$work/expected.png"
ae=$(compare -metric AE "$saved" "$work/expected.png" null: 2>&1 || true)
[[ "$ae" == "0" ]] || fail "the saved crop differs from convert's crop in $ae pixels"
echo "ok: the crop saved as PNG is convert's 100x60+40+30 crop of the flipped photo"
close_explorer
echo "5 passed, 0 failed"
