#!/usr/bin/env bash
# A photo album collected with the pop-up's "Add File(s) to Photo Album" from three folders,
# one photo deleted afterwards, a two-line comment typed in: File > Save writes exactly the
# hand-made album file; in a new run the album file double-clicked in the browser, and after
# Clear ALL the same file through File > Open, save the same bytes again.
set -euo pipefail
bin="$1"
expected_template="${LUMORA_EXPECTED_ALBUM:-$(dirname "$0")/../data/album/expected.ifl}"
source "$(dirname "$0")/tool_windows_session.sh"
session_begin "$0" "$@"
command -v xclip >/dev/null || { echo "skipped: xclip is missing"; exit 0; }

photos="$work/photos"
mkdir -p "$photos/first" "$photos/gone" "$photos/second" "$work/albums"
convert -size 640x480 gradient:blue-yellow "$photos/first/a.jpg"
convert -size 200x300 gradient:green-blue "$photos/gone/missing.jpg"
convert -size 300x300 gradient:red-blue "$photos/second/b été.png"
sed "s|@DIR@|$photos|g" "$expected_template" >"$work/expected.ifl"

start_explorer "$photos/first"
add="Add File(s) to Photo Album"
pop_up "$photos/first/a.jpg" "$add"
go_to_folder "$photos/gone"
pop_up "$photos/gone/missing.jpg" "$add"
go_to_folder "$photos/second"
pop_up "$photos/second/b été.png" "$add"
rm "$photos/gone/missing.jpg"
open_album_window
press "$album_caption" txtComments
xdotool type --delay 15 "Trip to the lakes, summer 2004"
xdotool key Return
# Typed keys outside the keyboard map are unreliable in a bare X server: the line with
# umlauts comes from the clipboard, as a user pastes it. Ctrl+V follows once the copy has
# taken the clipboard over, as a user pastes what was copied before.
second_line="Second line: Größe & co."
printf '%s' "$second_line" | xclip -quiet -selection clipboard -t UTF8_STRING >/dev/null 2>&1 &
helpers+=($!)
clipboard_holds() { [[ "$(xclip -o -selection clipboard -t UTF8_STRING 2>/dev/null)" == "$1" ]]; }
wait_for clipboard_holds "$second_line" || fail "the clipboard never held '$second_line'"
xdotool key ctrl+v
album_command Save
answer_file_dialog "Save Photo Album" "$work/albums/album.ifl"
wait_for test -s "$work/albums/album.ifl" || fail "File > Save wrote no album file"
cmp "$work/albums/album.ifl" "$work/expected.ifl" || fail "the saved album differs from the hand-made file: $(cat -A "$work/albums/album.ifl")"
echo "ok: three folders' photos, one deleted since, and a two-line comment saved byte-exact"
close_explorer

# A new run starts with an empty album: what is saved now comes from the file read, first
# by a double-click on the album file in the browser, then by File > Open.
start_explorer "$photos/first"
go_to_folder "$work/albums"
press_thumbnail "$work/albums/album.ifl" --repeat 2 --delay 80 1
wait_for window_shown "$album_caption" || fail "a double-click on the album file opened no album"
move_window "$album_caption" 820 0
reads=1
# save_again <file>: File > Save to the file, which must hold the hand-made album.
# The album is read off the window's thread: File > Save is offered once its rows stand.
# The count is taken anew on each try of the wait: the read lands while the check waits.
read_count() { grep -c -F "album: album read:" "$work/explorer.log" || true; }
album_read() { (($(read_count) >= reads)); }
save_again() {
    wait_for album_read || fail "the album was not read into the window"
    album_command Save
    answer_file_dialog "Save Photo Album" "$1"
    wait_for test -s "$1" || fail "File > Save wrote no $1"
    cmp "$1" "$work/expected.ifl" || fail "the album read and saved again differs: $(cat -A "$1")"
}
save_again "$work/again.ifl"
echo "ok: the album double-clicked in a new run and saved again is byte-exact, missing entry included"
album_command "Clear ALL"
album_command Open
answer_file_dialog "Open Photo Album" "$work/albums/album.ifl"
reads=2
save_again "$work/third.ifl"
cmp "$work/albums/album.ifl" "$work/expected.ifl" || fail "opening the album changed its file"
echo "ok: after Clear ALL, File > Open read it back: saved again byte-exact, the file itself untouched"
close_explorer
echo "3 passed, 0 failed"
