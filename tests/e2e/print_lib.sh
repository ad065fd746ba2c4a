# Helpers the printing checks share; sourced before anything else, with
# e2e_common.sh.
source "$(dirname "${BASH_SOURCE[0]}")/e2e_common.sh"

# point_at <caption> [dx dy]: the pointer over a window (at its centre unless told), which
# without a window manager gives it the keyboard.
point_at() {
    local geometry w h x y
    geometry=$(xwininfo -root -tree | grep -F "\"$1\"" | head -1 | grep -o '[0-9]*x[0-9]*+-\?[0-9]*+-\?[0-9]*' | head -1)
    IFS='x+' read -r w h x y <<<"$geometry"
    xdotool mousemove $((x + ${2:-$((w / 2))})) $((y + ${3:-$((h / 2))}))
    sleep 0.2
}

# answer_pdf_choice <path>: with no printer queue the job asks for a PDF file after the
# printer set-up dialog, which the user cancels (the job goes on with the printer as it was).
answer_pdf_choice() {
    wait_for window_shown "Print Setup" || fail "no printer set-up dialog"
    point_at "Print Setup"
    xdotool key Escape
    wait_for window_shown "Print to PDF File" || fail "a cancelled printer set-up asked for no PDF file"
    point_at "Print to PDF File"
    xdotool key ctrl+a
    xdotool type --delay 10 "$1"
    xdotool key Return
    wait_for window_shown "Status" || fail "no Status notice after printing to $1"
    point_at "Status"
    xdotool key Return
    wait_for window_gone "Status" || fail "the Status notice stayed"
}

# colour_box <png> <colour>: "width height left top" of the pixels near the colour, or
# nothing when there are none (trimmed to nothing an image is one pixel).
colour_box() {
    convert "$1" -fuzz 12% -fill white +opaque "$2" -trim -format '%w %h %X %Y' info: 2>/dev/null \
        | tr -d '+' | awk '$1 > 1 && $2 > 1'
}

start_explorer() {
    : >"$work/explorer.log"
    QT_LOGGING_RULES="lumora.browser.listing.debug=true;lumora.printing.job.debug=true" \
        "$bin/LumoraExplorer" >"$work/explorer.log" 2>&1 &
    pid=$!
    wait_for window_shown "Lumora Explorer 5.2.0               Lumora Imaging" || fail "no main window"
    wait_for listing_ended || fail "the listing did not end"
    main=$(xdotool search --name "Lumora Imaging" | head -1)
}

close_explorer() {
    kill -TERM "$pid"
    wait "$pid" || fail "LumoraExplorer did not end cleanly"
    pid=""
}
