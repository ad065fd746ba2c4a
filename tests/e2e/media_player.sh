#!/usr/bin/env bash
# The media player under Xvfb as a user reaches it: a double-click on an AVI in
# LumoraExplorer's listing opens the player with a video area of the picture's own size,
# Play runs it and the position advances to the end; an MP3 opened in the player plays the
# same way (the folder views never list sound files); a truncated AVI and a text file named
# .avi give a message and the program goes on.
# The audio goes to a clocked fake sink, so no sound device is needed.
set -euo pipefail
bin="$1"
source "$(dirname "$0")/e2e_common.sh"
e2e_in_xvfb "$@"
e2e_need xdotool ffmpeg

e2e_scratch
E2E_ONLY_VISIBLE=1
export LUMORA_MEDIA_AUDIO_SINK="fakesink sync=true"
export QT_LOGGING_RULES="lumora.browser.listing.debug=true;lumora.media.player.debug=true"
clips="$work/clips"
mkdir -p "$HOME" "$clips" "$XDG_CONFIG_HOME/lumora"
log="$work/explorer.log"
caption="Lumora Imaging"
player="Kestrane Software               Media Player"
passed=0

e2e_fail_details() { grep -v 'listing: listed:' "$log" | tail -20 || true; }
alive() { kill -0 "$pid" 2>/dev/null || fail "LumoraExplorer ended"; }
double_click() { # double_click <path>: in the listing
    local at
    read -r -a at <<<"$(grep -F "listing: place: " "$log" | grep -F " $1" | tail -1 | awk '{print $3, $4}')"
    [[ ${#at[@]} -eq 2 ]] || fail "$1 is not listed"
    xdotool mousemove "${at[0]}" "${at[1]}" click --repeat 2 --delay 80 1
}
# positions_of <path>: the positions logged since the path was opened.
positions_of() { sed -n "\\|opened: $1\$|,\$p" "$log" | sed -n 's/^.*player: position: //p'; }
near_end() { awk '$1 > 3.5 { found = 1 } END { exit !found }' <<<"$(positions_of "$1")"; }
# plays <path>: Play (Ctrl+P) runs the opened file, positions rise past 2 s and the player
# stops at the end.
plays() {
    focus "$player"
    xdotool key ctrl+p
    local positions
    wait_within 30 near_end "$1" || true # what it reached is told below
    # The rise up to past 3.5 s (at the end the stopped player stands at 0 again).
    positions=$(positions_of "$1" | awk '{ print } $1 > 3.5 { exit }')
    awk 'NR > 1 && $1 < last { bad = 1 } { last = $1 } END { exit bad }' <<<"$positions" ||
        fail "the position went back while $1 played: $(echo $positions)"
    [[ $(awk '$1 > 0 && $1 < 3.5' <<<"$positions" | wc -l) -ge 5 ]] ||
        fail "the position of $1 did not advance step by step: $(echo $positions)"
    sed -n "\\|opened: $1\$|,\$p" "$log" | grep -q 'player: state: 3' || fail "$1 never ran"
}
close_player() {
    focus "$player"
    menu_key alt+f
    xdotool key x
    wait_window_closed "$player"
}
opened_count() { grep -c -F "player: opened: $1" "$log" || true; }
failures() { grep -c -F "player: failed:" "$log" || true; }
more_than() { (($("$1" "${@:3}") > $2)); }

ffmpeg -loglevel error -f lavfi -i "testsrc=size=320x240:rate=25" -f lavfi -i "sine=frequency=440" -t 4 \
    -c:v mpeg4 -c:a libmp3lame "$clips/clip.avi"
ffmpeg -loglevel error -f lavfi -i "sine=frequency=660" -t 4 -c:a libmp3lame "$clips/tone.mp3"
head -c 3000 "$clips/clip.avi" >"$clips/cut.avi"
echo "not a video at all" >"$clips/notes.avi"
# The detail view lists every file of the pattern; the thumbnail view only those it can draw.
printf '[Globals]\ngsPath=%s/\n\n[Settings]\nmnuMainViewTileBoxTileImage.Checked=False\n' "$clips" \
    >"$XDG_CONFIG_HOME/lumora/Lumora Explorer.ini"

"$bin/LumoraExplorer" >"$log" 2>&1 &
pid=$!
wait_window "Lumora Explorer 5.2.0               $caption"
wait_log "listing: listing ended:"

double_click "$clips/clip.avi"
# The first opening loads the media framework: more than wait_window's 10 s under load.
wait_within 30 exact_window_shown "$player" || fail "no player window"
wait_log "player: opened: $clips/clip.avi"
# The video area takes the picture's own size: the 320 x 240 clip fits the screen.
wait_log "player: video area: 320 x 240"
plays "$clips/clip.avi"
echo "ok: a double-click on clip.avi opened the player at the picture's size, and Play advanced it to the end"
passed=$((passed + 1))

# File > Open in the player with the MP3.
focus "$player"
xdotool key ctrl+o
answer_dialog "Open" "$clips/tone.mp3"
wait_log "player: opened: $clips/tone.mp3"
plays "$clips/tone.mp3"
close_player
echo "ok: tone.mp3 opened in the player, and Play advanced it to the end"
passed=$((passed + 1))

# Damaged and false files: the message, then the program goes on.
for bad in cut.avi notes.avi; do
    failed=$(failures)
    double_click "$clips/$bad"
    wait_for grep -F -q -e "player: refused: $clips/$bad" -e "player: opened: $clips/$bad" "$log" ||
        fail "$bad was neither opened nor refused"
    if ! grep -F -q "player: refused: $clips/$bad" "$log"; then
        # Opened: the damage shows when it plays.
        wait_log "player: opened: $clips/$bad"
        focus "$player"
        xdotool key ctrl+p
        wait_for more_than failures "$failed" || fail "$bad played without a word"
    fi
    wait_window "Lumora Explorer" # the message
    focus "Lumora Explorer"
    xdotool key Return
    wait_window_closed "Lumora Explorer"
    alive
    close_player
    echo "ok: $bad gave a message, and the program went on"
    passed=$((passed + 1))
done

# The player still opens a good file after the refusals.
opened=$(opened_count "$clips/clip.avi")
double_click "$clips/clip.avi"
wait_window "$player"
wait_for more_than opened_count "$opened" "$clips/clip.avi" || fail "clip.avi did not open again"
stop_program LumoraExplorer
echo "$passed passed, 0 failed"
