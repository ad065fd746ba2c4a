#!/usr/bin/env bash
# "Set Photo as Wallpaper" from the browser's pop-up menu in a bare X server: the photo is
# written as a 24-bit BMP under the per-user data folder, feh paints it on the root window
# (_XROOTPMAP_ID set) and the desktop shows the photo: red at the top, blue at the bottom.
set -euo pipefail
bin="$1"
source "$(dirname "$0")/tool_windows_session.sh"
session_begin "$0" "$@"
for tool in feh xprop identify; do
    command -v "$tool" >/dev/null || { echo "skipped: $tool is missing"; exit 0; }
done
export XDG_CURRENT_DESKTOP=""

photos="$work/photos"
mkdir -p "$photos"
convert -size 300x300 gradient:red-blue "$photos/sunset.png"
convert -size 200x100 xc:white "$photos/white.jpg"
root_pixmap() { xprop -root _XROOTPMAP_ID 2>/dev/null | grep -q 'pixmap id'; }
root_pixmap && fail "the root window had a wallpaper already"

start_explorer "$photos"
pop_up "$photos/sunset.png" "Set Photo as Wallpaper"
wait_for root_pixmap || fail "no root pixmap after Set Photo as Wallpaper"
bmp="$XDG_DATA_HOME/Lumora Explorer/Wallpaper.bmp"
[[ "$(identify -format '%m %wx%h' "$bmp")" == "BMP3 300x300" ]] || fail "the wallpaper file is $(identify "$bmp" 2>&1)"
bits=$(od -An -tu2 -j28 -N2 "$bmp" | tr -d ' ')
[[ "$bits" == 24 ]] || fail "the wallpaper file has $bits bits per pixel, not 24"
# rgb <x> <y>: the red and blue of a root-window pixel right of the main window.
rgb() { import -window root -crop "1x1+$1+$2" txt:- | sed -n 's/.*srgb(\([0-9]*\),[0-9]*,\([0-9]*\)).*/\1 \2/p'; }
read -r top_red top_blue <<<"$(rgb 1800 30)"
read -r bottom_red bottom_blue <<<"$(rgb 1800 1170)"
((top_red > top_blue && bottom_blue > bottom_red)) \
    || fail "the desktop is not the photo: top $top_red/$top_blue, bottom $bottom_red/$bottom_blue (red/blue)"
echo "ok: the photo became the wallpaper through feh: $(xprop -root _XROOTPMAP_ID)"
close_explorer
echo "1 passed, 0 failed"
