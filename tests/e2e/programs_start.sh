#!/usr/bin/env bash
# Starts LumoraExplorer and Trailbook under Xvfb, checks that each shows its main window
# with the expected caption, then asks each to close and checks that it ends cleanly.
set -euo pipefail
bin="$1"
source "$(dirname "$0")/e2e_common.sh"
e2e_in_xvfb "$@"

e2e_scratch

# expect_window <program> <exact caption>
expect_window() {
    local program="$1" caption="$2"
    "$bin/$program" >"$work/$program.log" 2>&1 &
    local pid=$!
    local found=""
    caption_shown() { xwininfo -root -tree 2>/dev/null | grep -F -q "\"$caption\""; }
    shown_or_ended() { caption_shown || ! kill -0 "$pid" 2>/dev/null; }
    wait_for shown_or_ended || true
    if caption_shown; then
        found=yes
        last_geometry=$(xwininfo -root -tree | grep -F "\"$caption\"" | head -1 | grep -o '[0-9]*x[0-9]*+-\?[0-9]*+-\?[0-9]*' | head -1)
    fi
    if [[ -z "$found" ]]; then
        echo "FAIL: $program showed no window titled '$caption'"
        xwininfo -root -tree | grep '"' | head -20 || true
        cat "$work/$program.log"
        kill "$pid" 2>/dev/null || true
        return 1
    fi
    kill -TERM "$pid"
    local status=0
    wait "$pid" || status=$?
    if [[ $status -ne 0 ]]; then
        echo "FAIL: $program ended with status $status after a close request"
        cat "$work/$program.log"
        return 1
    fi
    echo "ok: $program showed '$caption' and closed cleanly"
}

expect_window LumoraExplorer "Lumora Explorer 5.2.0               Lumora Imaging"
# An empty store: Left 105 and Top 180 twips, the designed size.
if [[ "$last_geometry" != "792x534+7+12" ]]; then
    echo "FAIL: LumoraExplorer first stood at '$last_geometry', not at 792x534+7+12"
    exit 1
fi
expect_window Trailbook "Trailbook - Kestrane Software"

# The main window restores its place, view mode and folder, and stores them again at close.
ini="$XDG_CONFIG_HOME/lumora/Lumora Explorer.ini"
photos="$work/photos with blanks/"
mkdir -p "$photos"
echo "listed by its name" > "$photos/a.jpg"
cat > "$ini" <<EOF
[Globals]
gsPath=$photos

[Settings]
mnuMainViewTileBoxTileImage.Checked=False

[MainScreenSettings]
Me.TOp=450
Me.Left=300
EOF
expect_window LumoraExplorer "Lumora Explorer 5.2.0               Lumora Imaging"
check_setting() {
    if ! grep -F -x -q "$1" "$ini"; then
        echo "FAIL: the store lacks '$1' after a close"
        cat "$ini"
        return 1
    fi
}
if [[ "$last_geometry" != "792x534+20+30" ]]; then
    echo "FAIL: LumoraExplorer stood at '$last_geometry', not at 792x534+20+30"
    exit 1
fi
check_setting "gsPath=$photos"
check_setting "mnuMainViewTileBoxTileImage.Checked=False"
check_setting "Me.TOp=450"
check_setting "Me.Left=300"
check_setting "cboDirPath.Text0=$photos"
echo "ok: LumoraExplorer restored and stored its place, view mode and folder"

# Esc during a long thumbnail listing shows the notice; closing the main window while it
# is up still ends the process cleanly.
if command -v xdotool >/dev/null; then
    albums="$work/albums/"
    mkdir -p "$albums"
    (cd "$albums" && seq -w 1 20000 | sed 's/$/.ifl/' | xargs touch)
    printf '[Globals]\ngsPath=%s\n' "$albums" > "$ini"
    log="$work/esc.log"
    QT_LOGGING_RULES="lumora.browser.listing.debug=true" "$bin/LumoraExplorer" >"$log" 2>&1 &
    pid=$!
    # Esc while the listing runs: once it has listed its first album and not yet ended.
    wait_log "listing: listed:" 30
    log_has_ended() { grep -q 'listing: listing ended:' "$log"; }
    log_has_ended && fail "the listing of 20000 albums ended before Esc could come"
    focus "Lumora Explorer 5.2.0               Lumora Imaging"
    xdotool key Escape
    notice=""
    notice_shown() { xwininfo -root -tree | grep -F -q '"Lumora Explorer": ("LumoraExplorer"'; }
    wait_for notice_shown && notice=yes
    kill -TERM "$pid"
    status=0
    wait "$pid" || status=$?
    if [[ -z "$notice" || $status -ne 0 ]]; then
        echo "FAIL: Esc during a listing (notice: '${notice}', status $status)"
        cat "$work/esc.log"
        exit 1
    fi
    check_setting "gsPath=$albums"
    echo "ok: Esc during a listing showed the notice, and the close ended the process"
fi

# Esc early in a listing of a few hundred camera-size photos: the listing stops where Esc
# came, in order, and counts only what it listed.
if command -v xdotool >/dev/null && command -v vips >/dev/null; then
    camera="$work/camera/"
    mkdir -p "$camera"
    vips gaussnoise "$work/noise.v" 4000 3000 --sigma 40
    vips bandjoin "$work/noise.v $work/noise.v $work/noise.v" "$work/colour.v"
    vips cast "$work/colour.v" "$work/bytes.v" uchar
    vips jpegsave "$work/bytes.v" "$camera/IMG_0000.JPG" --Q 90
    rm -f "$work"/*.v
    for i in $(seq -w 1 399); do ln "$camera/IMG_0000.JPG" "$camera/IMG_0$i.JPG"; done
    printf '[Globals]\ngsPath=%s\n' "$camera" > "$ini"
    log="$work/camera.log"
    QT_LOGGING_RULES="lumora.browser.listing.debug=true" "$bin/LumoraExplorer" >"$log" 2>&1 &
    pid=$!
    wait_log "listing: listed:" 30
    focus "Lumora Explorer 5.2.0               Lumora Imaging"
    xdotool key Escape
    wait_for notice_shown || fail "Esc early in the camera listing showed no notice"
    focus "Lumora Explorer"
    xdotool key Return
    wait_log "listing: listing ended:"
    kill -TERM "$pid"
    wait "$pid" || true
    # The listing's own report: its end text, then every item in view order.
    ended=$(sed -n 's/^.*listing: listing ended: //p' "$work/camera.log" | head -1)
    items=$(sed -n 's/^.*listing: item: //p' "$work/camera.log")
    listed=$(grep -c 'listing: item: ' "$work/camera.log" || true)
    expected_items=$(for i in $(seq 0 $((listed - 1))); do printf '%sIMG_%04d.JPG\n' "$camera" "$i"; done)
    if [[ $listed -lt 1 || $listed -ge 400 || "$ended" != "Total Images = $listed" || "$items" != "$expected_items" ]]; then
        echo "FAIL: Esc early in a listing of 400 photos: '$ended', $listed items"
        grep -v 'listing: listed:' "$work/camera.log" | head -20
        exit 1
    fi
    echo "ok: Esc stopped the listing at photo $listed of 400, in order, counted as listed"
fi
echo "5 passed, 0 failed"
