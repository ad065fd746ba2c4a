# Sourced by the tool-window checks (album, slide show, wallpaper, Find Files): one X server
# per script, one LumoraExplorer at a time, bounded waits, a screenshot when a check fails.
# Without a window manager the keyboard follows the pointer and accelerators are not
# delivered, so menus are opened by clicking their titles at window-relative positions.

source "$(dirname "${BASH_SOURCE[0]}")/e2e_common.sh"

# session_begin <script> <args...>: runs the script again inside its own X server, which is
# not reset when a client leaves (feh paints the wallpaper and disconnects), wide enough for
# the main window and a tool window side by side.
session_begin() {
    shift
    E2E_SCREEN="1920x1200x24 -noreset" e2e_in_xvfb "$@"
    e2e_need xdotool xwininfo convert import
    e2e_scratch
    run_as=()
    mkdir -p "$XDG_CONFIG_HOME/lumora"
    ini="$XDG_CONFIG_HOME/lumora/Lumora Explorer.ini"
    main_caption="Lumora Explorer 5.2.0               Lumora Imaging"
}

e2e_fail_details() {
    local shot="${TMPDIR:-/tmp}/lumora-e2e-$(basename "$0" .sh).png"
    import -window root "$shot" 2>/dev/null && echo "screen at the failure: $shot"
    (xwininfo -root -tree 2>/dev/null || true) | grep -F '("LumoraExplorer"' || true
    tail -20 "$work/explorer.log" 2>/dev/null
}

# The caption of the first window whose caption starts with the text.
caption_starting() { (xwininfo -root -tree 2>/dev/null || true) | grep -o "\"$1[^\"]*\"" | head -1 | tr -d '"' || true; }

# click <window> <x> <y> [button]
click() {
    xdotool mousemove --window "$1" "$2" "$3" click "${4:-1}"
    sleep 0.4
}

# start_explorer <folder>: LumoraExplorer, its listing ended; the folder is where the first
# run starts (later runs start where the last one ended); run_as may name a command that
# starts it as another user.
start_explorer() {
    [[ -f "$ini" ]] || printf '[Globals]\ngsPath=%s/\n' "$1" >"$ini"
    QT_LOGGING_RULES="lumora.browser.*.debug=true" "${run_as[@]}" "$bin/LumoraExplorer" >"$work/explorer.log" 2>&1 &
    pid=$!
    wait_for window_shown "$main_caption" || fail "no main window"
    wait_for listing_ended || fail "the listing did not end"
    main=$(window_of "Lumora Imaging")
}

# go_to_folder <folder>: typed into the folder box, as a user does; waits for its listing.
go_to_folder() {
    local before
    before=$(listings)
    click "$main" 470 37
    xdotool key ctrl+a
    xdotool type --delay 10 "$1"
    xdotool key Return
    wait_for listing_ended $((before + 1)) || fail "no listing of $1"
}

close_explorer() {
    kill -TERM "$pid"
    wait "$pid" || fail "LumoraExplorer did not end cleanly"
    pid=""
}

# answer_file_dialog <caption> <path>: types the path into a file dialog's name box.
answer_file_dialog() {
    wait_for window_shown "$1" || fail "no dialog '$1'"
    local dialog
    dialog=$(window_of "$1")
    xdotool mousemove --window "$dialog" 300 200
    xdotool type --delay 10 "$2"
    xdotool key Return
    wait_for window_gone "$1" || fail "the dialog '$1' stayed open"
}

# open_album_window: View > Photo Album, moved beside the main window.
open_album_window() {
    click "$main" 96 8
    click "$main" 143 165
    wait_for window_shown "Lumora Explorer  Photo Album" || fail "View > Photo Album showed no album window"
    album=$(window_of "  Photo Album")
    xdotool windowmove "$album" 820 0
    sleep 0.5
}

# album_command <y>: the album window's File menu item at that height.
album_command() {
    click "$album" 20 8
    click "$album" 60 "$1"
}
album_open=29 album_save=51 album_paste=145 album_tile=169 album_remove=191 album_clear=213

# slide_show <y> [caption]: View > Slide Show... > the item at that height (141 Current
# Folder, 163 Selected Images, 185 Photo Album), then a window whose caption starts so
# ("Slide Show  Image: "); the pointer stays over the show for its keys.
slide_show() {
    click "$main" 96 8
    click "$main" 143 141
    click "$main" 288 "$1"
    wait_for window_shown_starting "${2:-Slide Show  Image: }" || fail "no slide show"
    xdotool mousemove 900 600
}
window_shown_starting() { [[ -n "$(caption_starting "$1")" ]]; }
slide_caption() { caption_starting "Slide Show"; }

# press_in_show <key> <expected caption start>
press_in_show() {
    xdotool key "$1"
    local wanted="$2"
    caption_is() { [[ "$(slide_caption)" == "$wanted"* ]]; }
    wait_for caption_is || fail "after $1 the slide show reads '$(slide_caption)', not '$wanted...'"
}

# pop_up <x> <y> <item offset>: left-clicks the thumbnail (making it current), right-clicks
# it and picks the pop-up item that far below the pointer (34 Add File(s) to Photo Album,
# 242 Set Photo as Wallpaper).
pop_up() {
    click "$main" "$1" "$2"
    click "$main" "$1" "$2" 3
    click "$main" $(($1 + 60)) $(($2 + $3))
}
pop_add=34 pop_wallpaper=242
window_gone_starting() { [[ -z "$(caption_starting "$1")" ]]; }
