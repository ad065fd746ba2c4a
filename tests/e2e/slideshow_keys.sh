#!/usr/bin/env bash
# A slide show over a folder as a user drives it with its keys: Right/Up next and Left/Down
# previous with wrap-around, the caption telling position, file and album state; "=" and
# "-" lighten and darken the shown picture and showing it again starts from the file;
# Enter adds the slide to the photo album, Esc closes the show and stores its placement;
# a slide show of the photo album then shows the added slide.
set -euo pipefail
bin="$1"
source "$(dirname "$0")/tool_windows_session.sh"
session_begin "$0" "$@"
command -v exiftool >/dev/null || { echo "skipped: exiftool is missing"; exit 0; }

photos="$work/slides"
mkdir -p "$photos"
convert -size 640x480 gradient:gray20-gray80 "$photos/1.jpg"
exiftool -q -overwrite_original -DateTimeOriginal="2004:03:05 14:07:09" "$photos/1.jpg"
convert -size 320x200 gradient:red-green "$photos/2.png"
convert -size 300x300 gradient:blue-yellow "$photos/3.gif"

# brightness: the mean of the screen, the show covering it.
brightness() { import -window root "$work/screen.png" && convert "$work/screen.png" -format '%[fx:mean]' info:; }
brighter() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a > b + 0.01) }'; }
same() { awk -v a="$1" -v b="$2" 'BEGIN { d = a - b; exit !(d < 0.002 && d > -0.002) }'; }
# painted <caption start> <gamma>: the show's last picture on the screen is that slide at
# that gamma (100 as read from the file, 5 a step), as the show reports it.
painted() {
    local last
    last=$(sed -n 's/^lumora.browser.slideshow: painted: //p' "$work/explorer.log" | tail -1)
    [[ "$last" == "$1"* && "$last" == *" gamma $2" ]]
}
wait_painted() { wait_for painted "$@" || fail "the show never painted '$1' at gamma $2"; }
# slide <position> [note]: the caption's start for the listing's photo at that position.
slide() { echo "Slide Show  Image: $1 of 3  File: ${listed[$1 - 1]}${2:-}  Date: "; }

start_explorer "$photos"
# The album is empty at the start of a run: its show says so and takes its keys harmlessly.
slide_show "Photo Album" "Slide Show"
[[ "$(slide_caption)" == "Slide Show" ]] || fail "the empty show reads '$(slide_caption)'"
xdotool key Right Left Return equal minus
xdotool key Escape
wait_for window_gone_starting "Slide Show" || fail "Esc left the empty slide show open"
kill -0 "$pid" || fail "the empty slide show ended the program"
echo "ok: an empty album's slide show opens, ignores its keys and closes with Esc"
mapfile -t listed < <(sed -n 's/^lumora.browser.listing: listed: //p' "$work/explorer.log")
[[ ${#listed[@]} == 3 ]] || fail "the folder listed ${#listed[@]} photos, not 3"
slide_show "Current Folder"
[[ "$(slide_caption)" == "$(slide 1)"* ]] || fail "the show starts with '$(slide_caption)'"
press_in_show Right "$(slide 2)"
press_in_show Up "$(slide 3)"
press_in_show Up "$(slide 1)"
press_in_show Left "$(slide 3)"
press_in_show Down "$(slide 2)"
press_in_show Down "$(slide 1)"
taken=$(grep -n -x -F "$photos/1.jpg" <(printf '%s\n' "${listed[@]}") | cut -d: -f1)
for ((at = 2; at <= taken; ++at)); do press_in_show Right "$(slide $at)"; done
[[ "$(slide_caption)" == *"  Date: Mar 05,2004  2:07:09 PM" ]] || fail "the photo's caption is '$(slide_caption)'"
for ((at = taken; at > 1; --at)); do press_in_show Left "$(slide $((at - 1)))"; done
echo "ok: Right/Up step on, Left/Down back, both wrapping; the caption names position, file and the date taken"

wait_painted "$(slide 1)" 100
plain=$(brightness)
xdotool key equal equal equal equal
wait_painted "$(slide 1)" 120
lighter=$(brightness)
brighter "$lighter" "$plain" || fail "four '=' did not lighten the picture ($plain, then $lighter)"
press_in_show Right "$(slide 2)"
press_in_show Left "$(slide 1)"
wait_painted "$(slide 1)" 100
again=$(brightness)
same "$again" "$plain" || fail "showing the picture again did not start from the file ($plain, then $again)"
xdotool key minus minus minus minus
wait_painted "$(slide 1)" 80
darker=$(brightness)
brighter "$plain" "$darker" || fail "four '-' did not darken the picture ($plain, then $darker)"
echo "ok: '=' lightens ($plain to $lighter), '-' darkens (to $darker), a new showing starts from the file"

press_in_show Right "$(slide 2)"
press_in_show Return "$(slide 2 "  (Added to Photo Album)")"
press_in_show Return "$(slide 2 "  (Added to Photo Album)")"
xdotool key Escape
wait_for window_gone_starting "Slide Show" || fail "Esc left the slide show open"
stored() { grep -q '^Me.Width=' "$ini"; }
wait_for stored || fail "the slide show's placement was not stored"
grep -A4 '^\[SlideShow\]' "$ini" | grep -q '^Me.TOp=0$' || fail "the show's top was not stored: $(cat "$ini")"
echo "ok: Enter added the slide once and the caption says so; Esc closed the show and stored its placement"

slide_show "Photo Album"
[[ "$(slide_caption)" == "Slide Show  Image: 1 of 1  File: ${listed[1]}  (Added to Photo Album)  Date: "* ]] \
    || fail "the album's slide show reads '$(slide_caption)'"
xdotool key Escape
wait_for window_gone_starting "Slide Show" || fail "Esc left the album's slide show open"
echo "ok: a slide show of the photo album shows the slide that was added"

# The first and third thumbnails selected: the show of the selected images takes those two.
press_thumbnail "${listed[0]}"
xdotool keydown ctrl
press_thumbnail "${listed[2]}"
xdotool keyup ctrl
slide_show "Selected Images"
[[ "$(slide_caption)" == "Slide Show  Image: 1 of 2  File: ${listed[0]}  Date: "* ]] \
    || fail "the selection's show starts with '$(slide_caption)'"
press_in_show Right "Slide Show  Image: 2 of 2  File: ${listed[2]}  Date: "
xdotool key Escape
wait_for window_gone_starting "Slide Show" || fail "Esc left the selection's slide show open"
echo "ok: a slide show of the selected images shows the two selected, in listing order"
close_explorer
echo "6 passed, 0 failed"
