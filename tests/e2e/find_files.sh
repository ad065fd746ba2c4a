#!/usr/bin/env bash
# Find Files as a user without every right runs it: "*.jpg;*.gif" typed in over a tree that
# holds a folder it cannot list and two link loops gives the hits of `find -iname` (but for
# files named just ".jpg" or ".gif", which the search's own matching leaves out) and the
# summary line with each pattern's count; File > Exit then ends the program at once,
# saving nothing.
set -euo pipefail
bin="$1"
source "$(dirname "$0")/tool_windows_session.sh"
session_begin "$0" "$@"
command -v setpriv >/dev/null || { echo "skipped: setpriv is missing"; exit 0; }

tree="$work/tree"
mkdir -p "$tree/sub one/deep" "$tree/locked"
for name in a.jpg B.JPG c.gif notes.txt x.jpgx .jpg pic.jpeg "sub one/d.GIF" "sub one/deep/e.jpg" \
    "sub one/deep/f g.Gif" locked/hidden.jpg; do
    printf 'x' >"$tree/$name"
done
ln -s .. "$tree/loop"
ln -s "../sub one" "$tree/sub one/deep/back"
ln -s a.jpg "$tree/link.jpg"
if [[ "$(id -u)" == 0 ]]; then
    # A user without every right, so that the locked folder really cannot be listed.
    user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
    export HOME="$work/home"
    mkdir -p "$HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME"
    if [[ -n "${XAUTHORITY:-}" ]]; then
        cp "$XAUTHORITY" "$work/xauthority"
        export XAUTHORITY="$work/xauthority"
    fi
    chmod 755 "$work"
    chown -R 65534:65534 "$work"
    run_as=("${user[@]}")
else
    user=(env)
fi
chmod 000 "$tree/locked"

# What find(1) lists for the same user: names ending in the extensions, folders excluded.
# find reports the locked folder and ends with status 1, as it should.
hits_of() { { "${user[@]}" find "$tree" -iname "*$1" ! -iname "$1" ! -type d 2>/dev/null || true; } | sort; }
jpgs=$(hits_of .jpg)
gifs=$(hits_of .gif)
expected=$(printf '%s\n%s\n' "$jpgs" "$gifs" | sort)
jpg_count=$(wc -l <<<"$jpgs")
gif_count=$(wc -l <<<"$gifs")
summary="$((jpg_count + gif_count))  Files Found      .jpg - $jpg_count    .gif - $gif_count"

start_explorer "$tree"
main_menu Search "Find: Folders, Files or Text in Files"
wait_for window_shown "Find Files" || fail "Search > Find showed no Find Files window"
move_window "Find Files" 820 0
set_text "Find Files" Text1 "*.jpg;*.gif"
xdotool key Return
searched() { log_has "lumora.browser.find: search ended:"; }
wait_for searched || fail "the search did not end"
found=$(sed -n 's/^lumora.browser.find: found: \(.*\)   [0-9]*   .*$/\1/p' "$work/explorer.log" | sort)
[[ "$found" == "$expected" ]] || fail "the hits differ from find -iname: $(diff <(echo "$expected") <(echo "$found"))"
log_has "lumora.browser.find: skipped a folder that cannot be listed: \"$tree/locked/\"" \
    || fail "the locked folder was not skipped"
log_has "lumora.browser.find: search ended: $summary" \
    || fail "the summary is '$(sed -n 's/^lumora.browser.find: search ended: //p' "$work/explorer.log")', not '$summary'"
echo "ok: $((jpg_count + gif_count)) hits as find -iname lists them, the locked folder skipped, no loop followed"
echo "ok: the summary reads '$summary'"

cp "$ini" "$work/settings-before"
# Its File menu by a click on the title: Alt+F is also the "Find Files" button's key.
open_menu "Find Files" File
menu_pick "Exit"
wait "$pid" || fail "Find Files' Exit ended the program with status $?"
pid=""
cmp "$ini" "$work/settings-before" || fail "Find Files' Exit saved the settings"
echo "ok: File > Exit ended the program at once and saved nothing"
echo "3 passed, 0 failed"
