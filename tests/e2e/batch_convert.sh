#!/usr/bin/env bash
# The batch window opened from the main window's Applications menu converts the current
# folder to PNG; every output opens in an independent decoder at its photo's size.
set -euo pipefail
bin="$1"
source "$(dirname "$0")/e2e_common.sh"
e2e_in_xvfb "$@"
e2e_need xdotool identify convert

e2e_scratch
photos="$work/photos"
out="$photos"
mkdir -p "$photos" "$XDG_CONFIG_HOME/lumora"
convert -size 640x480 gradient:blue-yellow "$photos/a.jpg"
convert -size 320x200 gradient:red-green "$photos/b.jpg"
printf '[Globals]\ngsPath=%s/\n' "$photos" > "$XDG_CONFIG_HOME/lumora/Lumora Explorer.ini"
caption="Lumora Explorer  Batch File Conversion/Process"


QT_LOGGING_RULES="lumora.browser.listing.debug=true;lumora.ui.places.debug=true" \
    "$bin/LumoraExplorer" >"$work/explorer.log" 2>&1 &
pid=$!
main_caption="Lumora Explorer 5.2.0               Lumora Imaging"
wait_for window_shown "$main_caption" || fail "no main window"
wait_for listing_ended || fail "the listing did not end"
open_menu "$main_caption" Applications
menu_pick "Batch Conversion/Process"
wait_for window_shown "$caption" || fail "Applications > Batch Conversion/Process showed no '$caption'"
echo "ok: the Applications menu opened '$caption'"

# "Portable Network Graphic (*.png)" from the output types, then Start; the results go to
# the output folder the window opens with, the current folder.
places_mark
press "$caption" cboOutputType
menu_pick "Portable Network Graphic (*.png)"
press "$caption" cmdStart
# read_as <file> <format and size>: identify reads the file so (it may still be written).
read_as() { [[ "$(identify -format '%m %wx%h' "$1" 2>/dev/null)" == "$2" ]]; }
converted() { read_as "$out/a.png" "PNG 640x480" && read_as "$out/b.png" "PNG 320x200"; }
wait_for converted || fail "no PNGs that identify reads at their photos' sizes in $out: $(ls "$out")"
echo "ok: the folder was converted to PNGs that identify reads at their photos' sizes"

press "$caption" cmdClose
gone() { ! window_shown "$caption"; }
wait_for gone || fail "Exit left the batch window open"
stop_program LumoraExplorer
echo "2 passed, 0 failed"
