#!/usr/bin/env bash
# A photo album collected with the pop-up's "Add File(s) to Photo Album" from three folders,
# one photo deleted afterwards, a two-line comment typed in: File > Save writes exactly the
# hand-made album file; in a new run File > Open and File > Save give the same bytes again.
set -euo pipefail
bin="$1"
expected_template="${LUMORA_EXPECTED_ALBUM:-$(dirname "$0")/../data/album/expected.ifl}"
source "$(dirname "$0")/tool_windows_session.sh"
session_begin "$0" "$@"
command -v xclip >/dev/null || { echo "skipped: xclip is missing"; exit 0; }

photos="$work/photos"
mkdir -p "$photos/first" "$photos/gone" "$photos/second"
convert -size 640x480 gradient:blue-yellow "$photos/first/a.jpg"
convert -size 200x300 gradient:green-blue "$photos/gone/missing.jpg"
convert -size 300x300 gradient:red-blue "$photos/second/b été.png"
sed "s|@DIR@|$photos|g" "$expected_template" >"$work/expected.ifl"

start_explorer "$photos/first"
pop_up 471 98 $pop_add
for folder in gone second; do
    go_to_folder "$photos/$folder"
    pop_up 471 98 $pop_add
done
rm "$photos/gone/missing.jpg"
open_album_window
click "$album" 270 147
xdotool type --delay 15 "Trip to the lakes, summer 2004"
xdotool key Return
# Typed keys outside the keyboard map are unreliable in a bare X server: the line with
# umlauts comes from the clipboard, as a user pastes it.
printf '%s' "Second line: Größe & co." | xclip -quiet -selection clipboard -t UTF8_STRING >/dev/null 2>&1 &
helpers+=($!)
xdotool key ctrl+v
album_command $album_save
answer_file_dialog "Save Photo Album" "$work/album.ifl"
wait_for test -s "$work/album.ifl" || fail "File > Save wrote no album file"
cmp "$work/album.ifl" "$work/expected.ifl" || fail "the saved album differs from the hand-made file: $(cat -A "$work/album.ifl")"
echo "ok: three folders' photos, one deleted since, and a two-line comment saved byte-exact"
close_explorer

# A new run starts with an empty album: what is saved now comes from the file read.
start_explorer "$photos/first"
open_album_window
album_command $album_open
answer_file_dialog "Open Photo Album" "$work/album.ifl"
album_command $album_save
answer_file_dialog "Save Photo Album" "$work/again.ifl"
wait_for test -s "$work/again.ifl" || fail "File > Save wrote no album file after File > Open"
cmp "$work/again.ifl" "$work/expected.ifl" || fail "the album read and saved again differs: $(cat -A "$work/again.ifl")"
cmp "$work/album.ifl" "$work/expected.ifl" || fail "opening the album changed its file"
echo "ok: the album opened in a new run and saved again is byte-exact, missing entry included"
close_explorer
echo "2 passed, 0 failed"
