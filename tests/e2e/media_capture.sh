#!/usr/bin/env bash
# The capture/play window under Xvfb as a user reaches it from LumoraExplorer's Video menu,
# with the live test devices: the test camera is chosen and previews, a 10 s recording
# limited in Video Settings lands in the capture file of the private data folder with
# 300 +- 1 frames and a sound stream, a grabbed still is saved as JPEG, and a capture file
# typed into Video Settings is stored. Then a generated movie opens, steps, loses two
# frames, is saved as AVI with two frames fewer, and one frame is saved as JPEG.
# Window-relative pixel positions were read from screenshots (`import -window root`).
set -euo pipefail
bin="$1"
source "$(dirname "$0")/e2e_common.sh"
e2e_in_xvfb "$@"
e2e_need xdotool ffmpeg ffprobe identify import

e2e_scratch home
E2E_ONLY_VISIBLE=1
export LUMORA_MEDIA_TEST_DEVICES=1 LUMORA_MEDIA_AUDIO_SINK="fakesink sync=true"
export QT_LOGGING_RULES="lumora.browser.listing.debug=true;lumora.media.video.debug=true;lumora.media.debug=true"
photos="$work/photos"
data="$XDG_DATA_HOME/Lumora Explorer"
ini="$XDG_CONFIG_HOME/lumora/Lumora Explorer.ini"
mkdir -p "$HOME" "$photos" "$XDG_CONFIG_HOME/lumora"
printf '[Globals]\ngsPath=%s/\n' "$photos" >"$ini"
log="$work/explorer.log"
video="Lumora Capture/Play Video"
passed=0

e2e_fail_details() { grep -v 'listing: listed:' "$log" | tail -20 || true; }
click() { # click <window name> <x> <y>: window-relative
    wait_window "$1"
    xdotool mousemove --window "$(xdotool search --onlyvisible --name "^$1\$" | head -1)" "$2" "$3" click 1
    sleep 0.3
}
type_into() { # type_into <dialog name> <text>: the focused box, then Return
    wait_window "$1"
    xdotool search --onlyvisible --name "^$1\$" windowfocus --sync
    xdotool type --delay 10 "$2"
    xdotool key Return
}
frames_of() { # frames_of <file>: decoded video frames
    ffprobe -v error -count_frames -select_streams v:0 -show_entries stream=nb_read_frames -of csv=p=0 "$1"
}
# A picture shows where the window draws: more than a handful of colours in the region.
shows_picture() { # shows_picture <window name> <geometry WxH+X+Y>
    local id colours
    id=$(xdotool search --onlyvisible --name "^$1\$" | head -1)
    colours=$(import -window "$id" -crop "$2" +repage miff:- 2>/dev/null | identify -format "%k" miff:-)
    [[ "${colours:-0}" -gt 8 ]]
}

"$bin/LumoraExplorer" >"$log" 2>&1 &
pid=$!
wait_window "Lumora Explorer 5.2.0               Lumora Imaging"
wait_log "listing: listing ended:"

# Video > Video Capture/Player; with no current file the window starts live.
click "Lumora Explorer 5.2.0               Lumora Imaging" 329 9
click "Lumora Explorer 5.2.0               Lumora Imaging" 393 95
wait_window "$video"
sleep 1
# The device list holds the test camera: choose it (the list opens, the first entry is taken).
click "$video" 497 630
xdotool key Home Return
sleep 1
shows_picture "$video" 640x480+0+20 || fail "the live preview shows no picture"
echo "ok: Video > Video Capture/Player opened live, the test camera chosen, its preview shows"
passed=$((passed + 1))

# Video Settings: a 10 s time limit, Okay; Record; the control ends the recording itself.
click "$video" 584 657
wait_window "Video Settings"
click "Video Settings" 438 107
xdotool mousemove --window "$(xdotool search --onlyvisible --name "^Video Settings\$")" 608 107 click --repeat 3 1
xdotool type "10"
click "Video Settings" 360 343
wait_window_closed "Video Settings"
click "$video" 60 636
wait_log "status: Capturing to $data/Capture.avi" 50
wait_log "status: Capture ended" 200
capture="$data/Capture.avi"
[[ -s "$capture" ]] || fail "no capture file at $capture"
frames=$(frames_of "$capture")
[[ $frames -ge 299 && $frames -le 301 ]] || fail "the 10 s recording holds $frames frames"
streams=$(ffprobe -v error -show_entries stream=codec_type -of csv=p=0 "$capture" | sort | tr '\n' ' ')
[[ "$streams" == "audio video " ]] || fail "the recording's streams are: $streams"
rate=$(ffprobe -v error -select_streams v:0 -show_entries stream=r_frame_rate -of csv=p=0 "$capture")
[[ "$rate" == "30/1" ]] || fail "the recording runs at $rate"
echo "ok: a 10 s recording to $capture: $frames frames at 30 fps, video and sound"
passed=$((passed + 1))

# Capture Frame, then Save Frame with the proposed JPEG name.
click "$video" 702 633
click "$video" 702 678
wait_window "Save File"
click "Save File" 229 244
wait_window_closed "Save File"
still="$photos/Capture_frame.jpg"
for _ in $(seq 1 50); do [[ -s "$still" ]] && break; sleep 0.1; done
[[ $(identify -format '%m %wx%h' "$still" 2>/dev/null) == "JPEG 640x480" ]] || fail "the still is not a 640x480 JPEG"
echo "ok: a live still saved as $still and read back by identify"
passed=$((passed + 1))

# Video Settings: another capture file typed in and stored at once.
click "$video" 584 657
wait_window "Video Settings"
click "Video Settings" 493 263
xdotool key ctrl+a
xdotool type --delay 10 "$data/Second.avi"
click "Video Settings" 360 343
wait_window_closed "Video Settings"
grep -A3 -F '[VideoSettings]' "$ini" | grep -F -x -q "gTempVideoFile=$data/Second.avi" ||
    fail "the typed capture file is not stored: $(cat "$ini")"
echo "ok: the capture file typed into Video Settings is stored in the settings file"
passed=$((passed + 1))

# A generated movie of 60 frames through File > Open.
ffmpeg -loglevel error -f lavfi -i "testsrc=size=320x240:rate=30" -frames:v 60 -c:v mjpeg -q:v 3 "$photos/clip.avi"
click "$video" 18 8
click "$video" 48 30
type_into "Open A Movie File" "$photos/clip.avi"
wait_log "frame: 1"
sleep 0.5
# The window shrank to the movie: the step button ">" twice, then Edit > Delete twice.
click "$video" 457 413
wait_log "frame: 2"
click "$video" 457 413
wait_log "frame: 3"
for _ in 1 2; do
    click "$video" 56 8
    click "$video" 88 73
done
echo "ok: the movie opened, stepped to frame 3, and two frames were deleted"
passed=$((passed + 1))

# File > Save As AVI.
click "$video" 18 8
click "$video" 73 53
type_into "Save As AVI" "$photos/edited.avi"
for _ in $(seq 1 300); do [[ -s "$photos/edited.avi" ]] && break; sleep 0.1; done
[[ -s "$photos/edited.avi" ]] || fail "no edited.avi"
frames=$(frames_of "$photos/edited.avi")
[[ "$frames" == 58 ]] || fail "the saved AVI holds $frames frames, not 58"
echo "ok: the edited movie saved as AVI with 58 of 60 frames"
passed=$((passed + 1))

# Capture Frame on the movie, Save Frame: the proposed name is the movie's frame name.
click "$video" 676 394
click "$video" 676 438
wait_window "Save File"
click "Save File" 229 244
wait_window_closed "Save File"
frame="$photos/clip_frame3.jpg"
for _ in $(seq 1 50); do [[ -s "$frame" ]] && break; sleep 0.1; done
[[ $(identify -format '%m %wx%h' "$frame" 2>/dev/null) == "JPEG 320x240" ]] ||
    fail "no 320x240 JPEG at $frame: $(ls "$photos")"
echo "ok: frame 3 of the movie saved as $frame"
passed=$((passed + 1))

kill -TERM "$pid"
wait "$pid" || fail "LumoraExplorer ended with status $? after a close request"
pid=""
echo "$passed passed, 0 failed"
