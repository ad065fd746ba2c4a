# Sourced by the tool-window checks (album, slide show, wallpaper, Find Files): one X server
# per script, one LumoraExplorer at a time, bounded waits, a screenshot when a check fails.
# Without a window manager nobody gives a window the keyboard: each command focuses its
# window first, then opens a menu by its key and picks items, widgets and thumbnails by
# their names or texts where the program reports them (e2e_common.sh's press, menu_pick).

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

# start_explorer <folder>: LumoraExplorer, its listing ended; the folder is where the first
# run starts (later runs start where the last one ended); run_as may name a command that
# starts it as another user.
start_explorer() {
    [[ -f "$ini" ]] || printf '[Globals]\ngsPath=%s/\n' "$1" >"$ini"
    QT_LOGGING_RULES="lumora.browser.*.debug=true;lumora.ui.places.debug=true" "${run_as[@]}" "$bin/LumoraExplorer" \
        >"$work/explorer.log" 2>&1 &
    pid=$!
    wait_for window_shown "$main_caption" || fail "no main window"
    wait_for listing_ended || fail "the listing did not end"
}

# main_menu <menu title> <item>...: a menu of the main window by a click on its title (View
# and Video share their key), then items by their text.
main_menu() {
    open_menu "$main_caption" "$1"
    local item
    for item in "${@:2}"; do menu_pick "$item"; done
}

# go_to_folder <folder>: typed into the folder box, as a user does; waits for its listing.
go_to_folder() {
    local before
    before=$(listings)
    set_text "$main_caption" cboDirPath "$1"
    xdotool key Return
    wait_for listing_ended $((before + 1)) || fail "no listing of $1"
}

close_explorer() {
    stop_program LumoraExplorer
}

# answer_file_dialog <caption> <path>: types the path into a file dialog's name box.
answer_file_dialog() {
    focus "$1"
    xdotool type --delay 10 "$2"
    xdotool key Return
    wait_for window_gone "$1" || fail "the dialog '$1' stayed open"
}

# move_window <caption> <x> <y>: the window moved there (beside the main window).
move_window() {
    xdotool windowmove "$(window_id "$1")" "$2" "$3"
    at_place() { [[ "$(xwininfo -id "$(window_id "$1")" | awk '/Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF} END {print x, y}')" == "$2 $3" ]]; }
    wait_for at_place "$@" || fail "'$1' did not move to $2,$3"
}

# open_album_window: View > Photo Album, moved beside the main window.
album_caption="Lumora Explorer  Photo Album"
open_album_window() {
    main_menu View "Photo Album"
    wait_window "$album_caption"
    move_window "$album_caption" 820 0
}

# album_command <item>: the album window's File menu item of that text.
album_command() {
    open_menu "$album_caption" File
    menu_pick "$1"
}

# slide_show <item> [caption]: View > Slide Show... > the item (Current Folder, Selected
# Images, Photo Album), then a window whose caption starts so ("Slide Show  Image: "),
# given the keyboard for its keys.
slide_show() {
    main_menu View "Slide Show..." "$1"
    wait_for window_shown_starting "${2:-Slide Show  Image: }" || fail "no slide show"
    xdotool windowfocus --sync "$(window_id "$(slide_caption)")"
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

# pop_up <photo> <item>: left-clicks the photo's thumbnail (making it current), right-clicks
# it and picks the pop-up menu's item of that text.
pop_up() {
    press_thumbnail "$1"
    places_mark
    press_thumbnail "$1" 3
    menu_pick "$2"
}
window_gone_starting() { [[ -z "$(caption_starting "$1")" ]]; }
