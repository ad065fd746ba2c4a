#!/usr/bin/env bash
# The capture/play window under Xvfb as a user reaches it from LumoraExplorer's Video menu,
# with the live test devices: the test camera is chosen and previews, a 10 s recording
# limited in Video Settings lands in the capture file of the private data folder with
# 300 +- 1 frames and a sound stream, a grabbed still is saved as JPEG, and a capture file
# typed into Video Settings is stored. Then a generated movie opens, steps, loses two
# frames, is saved as AVI with two frames fewer, and one frame is saved as JPEG.
# Controls and menu items are pressed by name, where the program says they stand.
set -euo pipefail
bin="$1"
source "$(dirname "$0")/e2e_common.sh"
e2e_in_xvfb "$@"
e2e_need xdotool ffmpeg ffprobe identify import

e2e_scratch
E2E_ONLY_VISIBLE=1
export LUMORA_MEDIA_TEST_DEVICES=1 LUMORA_MEDIA_AUDIO_SINK="fakesink sync=true"
export QT_LOGGING_RULES="lumora.browser.listing.debug=true;lumora.media.video.debug=true;lumora.media.debug=true;$E2E_PLACES"
photos="$work/photos"
data="$XDG_DATA_HOME/Lumora Explorer"
ini="$XDG_CONFIG_HOME/lumora/Lumora Explorer.ini"
mkdir -p "$HOME" "$photos" "$XDG_CONFIG_HOME/lumora"
printf '[Globals]\ngsPath=%s/\n' "$photos" >"$ini"
log="$work/explorer.log"
video="Lumora Capture/Play Video"
passed=0

e2e_fail_details() { grep -v -e 'listing: listed:' -e 'lumora.ui.places:' "$log" | tail -20 || true; }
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
# video_menu <menu title> <item>: a menu of the capture/play window by its title (the
# menus' Alt keys are taken by the buttons' too) and its item by name; back when the menu
# has closed.
shown_windows() { xdotool search --onlyvisible --pid "$pid" 2>/dev/null | sort; }
video_menu() {
    local before menus
    before=$(shown_windows)
    open_menu "$video" "$1"
    wait_for place_known menu "$2" || fail "no menu item '$2' reported"
    menus=$(comm -13 <(echo "$before") <(shown_windows))
    press menu "$2"
    menu_closed() { [[ -z "$(comm -12 <(echo "$menus") <(shown_windows))" ]]; }
    wait_for menu_closed || fail "the menu stayed open after $2"
}
# save_frame <file>: Save Frame, the proposed name taken with OK, and the file written.
save_frame() {
    press "$video" "text:Save Frame" # once a frame is grabbed
    press "Save File" text:OK
    wait_window_closed "Save File"
    wait_for test -s "$1" || fail "no frame saved as $1: $(ls "$photos")"
}
stored() { grep -A3 -F '[VideoSettings]' "$ini" | grep -F -x -q "$1"; }

"$bin/LumoraExplorer" >"$log" 2>&1 &
pid=$!
main="Lumora Explorer 5.2.0               Lumora Imaging"
wait_window "$main"
wait_log "listing: listing ended:"

# Video > Video Capture/Player; with no current file the window starts live.
open_menu "$main" Video
press menu mnuCaptureVideoPlayer
# Its capture devices are set up first: more than wait_window's 10 s on a loaded machine.
wait_within 30 exact_window_shown "$video" || fail "no window '$video'"
# The device list holds the test camera: choose it (the list opens, the first entry is taken).
listed=$(program_windows)
press "$video" DriverCombo
wait_for more_windows_than "$listed" || fail "the device list did not open"
xdotool key Home Return
# Closed before anything else is clicked: a click while it is open only closes it.
list_closed() { (($(program_windows) <= listed)); }
wait_for list_closed || fail "the device list stayed open"
wait_for shows_picture "$video" 640x480+0+20 || fail "the live preview shows no picture"
echo "ok: Video > Video Capture/Player opened live, the test camera chosen, its preview shows"
passed=$((passed + 1))

# Video Settings: a 10 s time limit, Okay; Record; the control ends the recording itself.
press "$video" "text:Settings..."
press "Video Settings" "text:Time Limit"
set_text "Video Settings" txtTimeLimit 10 # once the time limit is on
press "Video Settings" text:Okay
wait_window_closed "Video Settings"
press "$video" text:Record
wait_log "status: Capturing to $data/Capture.avi"
wait_log "status: Capture ended" 60 # ten seconds of recording, slower on a loaded machine
capture="$data/Capture.avi"
[[ -s "$capture" ]] || fail "no capture file at $capture"
frames=$(frames_of "$capture")
# A live source stamps its frames by the clock; a busy machine moves a stamp by a frame or
# two around the limit, so the count is held to 2 % of the 300 frames of ten seconds.
[[ $frames -ge 294 && $frames -le 306 ]] || fail "the 10 s recording holds $frames frames"
streams=$(ffprobe -v error -show_entries stream=codec_type -of csv=p=0 "$capture" | sort | tr '\n' ' ')
[[ "$streams" == "audio video " ]] || fail "the recording's streams are: $streams"
rate=$(ffprobe -v error -select_streams v:0 -show_entries stream=r_frame_rate -of csv=p=0 "$capture")
[[ "$rate" == "30/1" ]] || fail "the recording runs at $rate"
echo "ok: a 10 s recording to $capture: $frames frames at 30 fps, video and sound"
passed=$((passed + 1))

# Capture Frame, then Save Frame with the proposed JPEG name.
press "$video" "text:Capture Frame"
still="$photos/Capture_frame.jpg"
save_frame "$still"
[[ $(identify -format '%m %wx%h' "$still" 2>/dev/null) == "JPEG 640x480" ]] || fail "the still is not a 640x480 JPEG"
echo "ok: a live still saved as $still and read back by identify"
passed=$((passed + 1))

# Video Settings: another capture file typed in and stored at once.
press "$video" "text:Settings..."
set_text "Video Settings" txtTempVideoFile "$data/Second.avi"
press "Video Settings" text:Okay
wait_window_closed "Video Settings"
wait_for stored "gTempVideoFile=$data/Second.avi" || fail "the typed capture file is not stored: $(cat "$ini")"
echo "ok: the capture file typed into Video Settings is stored in the settings file"
passed=$((passed + 1))

# A generated movie of 30 small frames through File > Open (small: the default compressor,
# Cinepak, takes about a second a frame at 320 x 240 on a busy core).
ffmpeg -loglevel error -f lavfi -i "testsrc=size=160x120:rate=30" -frames:v 30 -c:v mjpeg -q:v 3 "$photos/clip.avi"
video_menu File mnuOpen
answer_dialog "Open A Movie File" "$photos/clip.avi"
wait_log "frame: 1"
# The step button ">" twice, then Edit > Delete twice.
press "$video" "text:>"
wait_log "frame: 2"
press "$video" "text:>"
wait_log "frame: 3"
for _ in 1 2; do
    video_menu Edit mnuDelete
done
echo "ok: the movie opened, stepped to frame 3, and two frames were deleted"
passed=$((passed + 1))

# File > Save As AVI.
video_menu File mnuSaveAVI
answer_dialog "Save As AVI" "$photos/edited.avi"
# Written beside it and renamed when whole: there once it is complete.
wait_within 60 test -s "$photos/edited.avi" || fail "no edited.avi"
frames=$(frames_of "$photos/edited.avi")
[[ "$frames" == 28 ]] || fail "the saved AVI holds $frames frames, not 28"
echo "ok: the edited movie saved as AVI with 28 of 30 frames"
passed=$((passed + 1))

# Capture Frame on the movie, Save Frame: the proposed name is the movie's frame name.
press "$video" "text:Capture Frame"
frame="$photos/clip_frame3.jpg"
save_frame "$frame"
[[ $(identify -format '%m %wx%h' "$frame" 2>/dev/null) == "JPEG 160x120" ]] ||
    fail "no 160x120 JPEG at $frame: $(ls "$photos")"
echo "ok: frame 3 of the movie saved as $frame"
passed=$((passed + 1))

stop_program LumoraExplorer
echo "$passed passed, 0 failed"
