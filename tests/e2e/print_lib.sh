# Helpers the printing checks share; sourced before anything else, with
# e2e_common.sh.
source "$(dirname "${BASH_SOURCE[0]}")/e2e_common.sh"

# answer_pdf_choice <path>: with no printer queue the job asks for a PDF file after the
# printer set-up dialog, which the user cancels (the job goes on with the printer as it was).
answer_pdf_choice() {
    focus "Print Setup"
    xdotool key Escape
    focus "Print to PDF File"
    xdotool key ctrl+a
    xdotool type --delay 10 "$1"
    xdotool key Return
    focus "Status"
    xdotool key Return
    wait_window_closed "Status"
}

# colour_box <png> <colour>: "width height left top" of the pixels near the colour, or
# nothing when there are none (trimmed to nothing an image is one pixel).
colour_box() {
    convert "$1" -fuzz 12% -fill white +opaque "$2" -trim -format '%w %h %X %Y' info: 2>/dev/null \
        | tr -d '+' | awk '$1 > 1 && $2 > 1'
}

start_explorer() {
    : >"$work/explorer.log"
    QT_LOGGING_RULES="lumora.browser.listing.debug=true;lumora.printing.job.debug=true;lumora.ui.places.debug=true" \
        "$bin/LumoraExplorer" >"$work/explorer.log" 2>&1 &
    pid=$!
    wait_for window_shown "Lumora Explorer 5.2.0               Lumora Imaging" || fail "no main window"
    wait_for listing_ended || fail "the listing did not end"
    main_caption="Lumora Explorer 5.2.0               Lumora Imaging"
}

# print_from_browser: the main window's File > Print, then its multi-image setup.
print_from_browser() {
    open_menu "$main_caption" File
    menu_pick "Print"
    wait_window "Multi-Image Print Setup"
}


close_explorer() {
    stop_program LumoraExplorer
}
