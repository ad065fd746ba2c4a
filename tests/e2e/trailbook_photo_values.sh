#!/usr/bin/env bash
# Trailbook started as the GPS command starts it, with a photo's path and the values of its
# keyword text, where those values look like Qt's own options: Qt reads none of them (no
# style sheet paints the window, no caption is imposed) and Trailbook takes them as data.
set -euo pipefail
bin="$1"
source "$(dirname "$0")/e2e_common.sh"
e2e_in_xvfb "$@"
e2e_need xdotool import convert

e2e_scratch
export QT_LOGGING_RULES="trailbook.main.debug=true"
caption="Trailbook - Kestrane Software"
photo="$HOME/My Trip/img.jpg"
mkdir -p "$HOME/My Trip"
sheet="$HOME/My Trip/paint.qss"
echo '* { background-color: #ff00ff; color: #ff00ff; }' >"$sheet"
passed=0

# The share of the window's pixels in the style sheet's colour, once the window is painted
# (more than one colour on screen); fails while it is not.
magenta_share() {
    local id shot="$work/shot.png"
    id=$(xdotool search --name "^$caption\$" 2>/dev/null | head -1) || return 1
    [[ -n "$id" ]] && import -window "$id" "$shot" 2>/dev/null || return 1
    (($(convert "$shot" -format '%k' info:) > 1)) || return 1
    share=$(convert "$shot" -fuzz 10% -fill black +opaque '#ff00ff' -fill white -opaque '#ff00ff' -format '%[fx:mean]' info:)
}

# start <log> <arguments...>: Trailbook with these arguments, its window shown.
start() {
    log="$work/$1"
    shift
    "$bin/Trailbook" "$@" >"$log" 2>&1 &
    pid=$!
    wait_log "start-up centre:"
}
stop() {
    kill -TERM "$pid"
    wait "$pid" || fail "Trailbook ended badly after a close request"
    pid=""
}

# A latitude of "-stylesheet" and a longitude naming a style sheet beside the photo.
start sheet.log "$photo" -stylesheet "$sheet" 1200
wait_window "$caption"
wait_for magenta_share || fail "the window was never painted"
[[ "$share" == 0 ]] || fail "a photo value applied a style sheet ($share of the window in its colour)"
grep -F -q 'start-up centre: none from QList("'"$photo"'", "-stylesheet"' "$log" || fail "the values were not read as data"
stop
echo "ok: a latitude of -stylesheet applied no style sheet and was read as no number"
passed=$((passed + 1))

# Qt's option that names the first window, and one that turns the layout, among real values.
start title.log "$photo" -qwindowtitle "Not Trailbook" -reverse
wait_window "$caption"
exact_window_gone "Not Trailbook" || fail "a photo value named the window"
stop
start numbers.log "$photo" 40.5 -79.9 -platformpluginpath
wait_log "start-up centre: img.jpg 40.5 -79.9"
wait_window "$caption"
stop
echo "ok: option-like values named no window, and numbers beside them still set the centre"
passed=$((passed + 1))

echo "$passed passed, 0 failed"
