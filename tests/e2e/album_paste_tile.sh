#!/usr/bin/env bash
# Three files copied as a URI list (xclip) are pasted into the photo album after a photo
# added from the browser; two thumbnails selected and removed leave the other entries in
# order; "Tile Images in Browser" closes the album and makes its photos the browser's list,
# which a slide show over the current folder then steps through.
set -euo pipefail
bin="$1"
source "$(dirname "$0")/tool_windows_session.sh"
session_begin "$0" "$@"
command -v xclip >/dev/null || { echo "skipped: xclip is missing"; exit 0; }

photos="$work/photos"
copied="$photos/copied files"
mkdir -p "$photos/start" "$copied"
convert -size 640x480 gradient:blue-yellow "$photos/start/s.jpg"
convert -size 100x80 xc:red "$copied/p1.jpg"
convert -size 80x100 xc:green "$copied/p2 b.gif"
convert -size 90x90 xc:blue "$copied/p3.png"

# album_is <file> <paths...>: the saved album holds exactly these lines.
album_is() {
    local file="$1"
    shift
    wait_for test -s "$file" || fail "File > Save wrote no $file"
    printf '%s\r\n' "$@" | cmp - "$file" || fail "$file holds: $(cat -A "$file")"
}

start_explorer "$photos/start"
pop_up "$photos/start/s.jpg" "Add File(s) to Photo Album"
uris=""
for name in p1.jpg "p2 b.gif" p3.png; do
    uris+="$(python3 -c 'import pathlib, sys; print(pathlib.Path(sys.argv[1]).as_uri())' "$copied/$name")"$'\r\n'
done
printf '%s' "$uris" | xclip -quiet -selection clipboard -t text/uri-list >/dev/null 2>&1 &
helpers+=($!)
offered() { xclip -selection clipboard -t TARGETS -o 2>/dev/null | grep -q text/uri-list; }
wait_for offered || fail "xclip offers no URI list"

open_album_window
album_command Paste
album_command Save
answer_file_dialog "Save Photo Album" "$work/pasted.ifl"
album_is "$work/pasted.ifl" "$photos/start/s.jpg" "$copied/p1.jpg" "$copied/p2 b.gif" "$copied/p3.png"
echo "ok: Paste appended the three copied files after the album's photo, in the copied order"

# The thumbnails of p1.jpg and p3.png, by their names where the album shows them.
press "$album_caption" "text:p1.jpg"
xdotool keydown ctrl
press "$album_caption" "text:p3.png"
xdotool keyup ctrl
album_command "Remove Selected..."
album_command Save
answer_file_dialog "Save Photo Album" "$work/removed.ifl"
album_is "$work/removed.ifl" "$photos/start/s.jpg" "$copied/p2 b.gif"
echo "ok: Remove Selected took exactly the two selected entries out"

album_command "Tile Images in Browser"
wait_for window_gone "Lumora Explorer  Photo Album" || fail "Tile Images in Browser left the album open"
slide_show "Current Folder"
note="  (Added to Photo Album)"
[[ "$(slide_caption)" == "Slide Show  Image: 1 of 2  File: $photos/start/s.jpg$note  Date: "* ]] \
    || fail "the tiled browser's first slide reads '$(slide_caption)'"
press_in_show Right "Slide Show  Image: 2 of 2  File: $copied/p2 b.gif$note  Date: "
xdotool key Escape
wait_for window_gone_starting "Slide Show" || fail "Esc left the slide show open"
echo "ok: the tiled album is the browser's list: a slide show of the current folder shows its two photos"
close_explorer
echo "3 passed, 0 failed"
