# Shared by the viewer's end-to-end checks (sourced, not run): a private user folder, the
# photo folder LumoraExplorer starts in, and the steps that open the viewer by a double-click.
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

# open_viewer <photo>: starts the explorer on the photo folder, double-clicks the first
# thumbnail and waits for the viewer's caption; sets viewer to its window.
open_viewer() {
    local caption="Lumora Explorer  View/Enhance Image     File: $1"
    : > "$work/explorer.log"
    QT_LOGGING_RULES="lumora.browser.listing.debug=true" "$bin/LumoraExplorer" >"$work/explorer.log" 2>&1 &
    pid=$!
    wait_for window_shown "Lumora Explorer 5.2.0               Lumora Imaging" || fail "no main window"
    wait_for listing_ended || fail "the listing did not end"
    local main
    main=$(xdotool search --name "Lumora Imaging" | head -1)
    # The first cell of the thumbnail view, right of the tree and the information panel.
    xdotool mousemove --window "$main" 471 98 click --repeat 2 --delay 80 1
    wait_for window_shown "$caption" || fail "no viewer titled '$caption' after a double-click"
    viewer=$(xdotool search --name "View/Enhance Image" | head -1)
}

close_explorer() {
    kill -TERM "$pid"
    wait "$pid" || fail "LumoraExplorer did not end cleanly"
    pid=""
}
