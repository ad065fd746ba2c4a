# Shared by the viewer's end-to-end checks (sourced, not run): a private user folder, the
# photo folder LumoraExplorer starts in, and the steps that open the viewer by a double-click
# on the photo's thumbnail.
# The caller sets bin and tools (the programs it needs besides xdotool) before sourcing.
source "$(dirname "${BASH_SOURCE[0]}")/e2e_common.sh"
e2e_in_xvfb "$@"
# shellcheck disable=SC2086 # tools is a list of names
e2e_need xdotool ${tools:-}
e2e_scratch
mkdir -p "$work/photos" "$XDG_CONFIG_HOME/lumora"
ini="$XDG_CONFIG_HOME/lumora/Lumora Explorer.ini"
printf '[Globals]\ngsPath=%s\n' "$work/photos/" > "$ini"

geometry_of() { xwininfo -root -tree | grep -F "\"$1\"" | head -1 | grep -o '[0-9]*x[0-9]*+-\?[0-9]*+-\?[0-9]*' | head -1; }

# open_viewer <photo>: starts the explorer on the photo folder, double-clicks the photo's
# thumbnail and waits for the viewer's caption, which it sets caption to.
open_viewer() {
    caption="Lumora Explorer  View/Enhance Image     File: $1"
    : > "$work/explorer.log"
    QT_LOGGING_RULES="lumora.browser.listing.debug=true;lumora.ui.places.debug=true" \
        "$bin/LumoraExplorer" >"$work/explorer.log" 2>&1 &
    pid=$!
    wait_for window_shown "Lumora Explorer 5.2.0               Lumora Imaging" || fail "no main window"
    wait_for listing_ended || fail "the listing did not end"
    press_thumbnail "$1" --repeat 2 --delay 80 1
    wait_for window_shown "$caption" || fail "no viewer titled '$caption' after a double-click"
    viewer=$(window_id "$caption")
}

close_explorer() {
    kill -TERM "$pid"
    wait "$pid" || fail "LumoraExplorer did not end cleanly"
    pid=""
}
