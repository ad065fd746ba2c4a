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


# Without a window manager the keyboard follows the pointer.
xdotool mousemove 600 300
QT_LOGGING_RULES="lumora.browser.listing.debug=true" "$bin/LumoraExplorer" >"$work/explorer.log" 2>&1 &
pid=$!
wait_for window_shown "Lumora Explorer 5.2.0               Lumora Imaging" || fail "no main window"
wait_for listing_ended || fail "the listing did not end"
main=$(xdotool search --name "Lumora Imaging" | head -1)
# Applications > Batch Conversion/Process, its first item.
xdotool mousemove --window "$main" 265 8 click 1
sleep 0.5
xdotool mousemove --window "$main" 300 32 click 1
wait_for window_shown "$caption" || fail "Applications > Batch Conversion/Process showed no '$caption'"
batch=$(xdotool search --name "Batch File Conversion" | head -1)
echo "ok: the Applications menu opened '$caption'"

# "Portable Network Graphic (*.png)", the ninth type, then Start; the results go to the
# output folder the window opens with, the current folder.
xdotool mousemove --window "$batch" 820 322 click 1
sleep 0.5
xdotool key Down Down Down Down Down Down Down Down Return
sleep 0.3
xdotool mousemove --window "$batch" 842 697 click 1
converted() { [[ -s "$out/a.png" && -s "$out/b.png" ]]; }
wait_for converted || fail "no PNGs in $out: $(ls "$out")"
sleep 0.5
for case in "a.png PNG 640x480" "b.png PNG 320x200"; do
    set -- $case
    found=$(identify -format '%m %wx%h' "$out/$1") || fail "identify cannot read $1"
    [[ "$found" == "$2 $3" ]] || fail "$1 reads as '$found', not '$2 $3'"
done
echo "ok: the folder was converted to PNGs that identify reads at their photos' sizes"

xdotool mousemove --window "$batch" 928 697 click 1
gone() { ! window_shown "$caption"; }
wait_for gone || fail "Exit left the batch window open"
kill -TERM "$pid"
wait "$pid" || fail "LumoraExplorer did not end cleanly"
pid=""
echo "2 passed, 0 failed"
