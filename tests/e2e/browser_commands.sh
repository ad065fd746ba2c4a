#!/usr/bin/env bash
# LumoraExplorer's main window commands under Xvfb, as a user gives them with real files:
# File > Copy To, Rename, Move To and Delete (checked with cmp and sha256sum), Preferences
# (applied at the next listing and stored in the INI), a custom tool defined in the
# Preferences and run on the current photo, Send (E-Mail) of two photos, and Trailbook
# started from a geotagged photo. Stub programs record the arguments they were given.
set -euo pipefail
bin="$1"
source "$(dirname "$0")/e2e_common.sh"
e2e_in_xvfb "$@"
e2e_need xdotool ffmpeg exiftool

e2e_scratch home
photos="$work/photos"
dest="$work/dest"
stubs="$work/stubs"
program="$work/program"
logs="$work/logs"
mkdir -p "$HOME" "$photos" "$dest" "$stubs" "$program" "$logs" "$XDG_CONFIG_HOME/lumora"
log="$work/explorer.log"
ini="$XDG_CONFIG_HOME/lumora/Lumora Explorer.ini"
caption="Lumora Imaging"
passed=0

e2e_fail_details() {
    [[ -n "${LUMORA_E2E_SHOT:-}" ]] && ffmpeg -loglevel error -y -f x11grab -video_size 1280x1024 -i "$DISPLAY" -frames:v 1 "$LUMORA_E2E_SHOT"
    grep -v 'listing: listed:' "$log" | tail -20 || true
}

# A stub that writes its arguments, NUL-separated, to $logs/<name>.args once it has run.
write_stub() {
    cat >"$1" <<EOF
#!/bin/sh
for a in "\$@"; do printf '%s\\0' "\$a"; done >"$logs/$2.part"
mv "$logs/$2.part" "$logs/$2.args"
EOF
    chmod +x "$1"
}
write_stub "$stubs/xdg-email" mail
write_stub "$stubs/recorder" tool
# Trailbook is looked for beside the program: a copy of the program with a stub beside it.
cp "$bin/LumoraExplorer" "$program/LumoraExplorer"
write_stub "$program/Trailbook" trailbook
export PATH="$stubs:$PATH"

# expect_args <name> <argument>...: the stub ran with exactly these arguments.
expect_args() {
    local name="$1" file="$logs/$1.args"
    shift
    for _ in $(seq 1 100); do
        [[ -f "$file" ]] && break
        sleep 0.1
    done
    [[ -f "$file" ]] || fail "$name was not started"
    local expected
    expected=$(printf '%s\0' "$@" | od -c)
    [[ "$(od -c <"$file")" == "$expected" ]] || fail "$name got: $(tr '\0' '|' <"$file")"
    rm -f "$file"
}

wait_window() { # wait_window <name pattern>
    for _ in $(seq 1 100); do
        xdotool search --name "$1" >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    fail "no window '$1'"
}
window_gone() { # window_gone <name pattern>
    for _ in $(seq 1 100); do
        xdotool search --name "$1" >/dev/null 2>&1 || return 0
        sleep 0.1
    done
    fail "window '$1' stayed"
}
focus() { xdotool search --name "$1" windowfocus --sync; }
listings() { grep -c 'listing: listing ended:' "$log" || true; }
wait_listing() { # wait_listing <count>: the count-th listing has ended and been placed
    for _ in $(seq 1 150); do
        [[ $(listings) -ge $1 ]] && return 0
        sleep 0.1
    done
    fail "listing $1 never ended"
}
place() { # place <path>: where its thumbnail stands in the last listing
    grep -F "listing: place: " "$log" | grep -F " $1" | tail -1 | awk '{print $3, $4}'
}
click_photo() { # click_photo <path> [ctrl]
    local at
    read -r -a at <<<"$(place "$1")"
    [[ ${#at[@]} -eq 2 ]] || fail "no thumbnail for $1"
    if [[ "${2:-}" == ctrl ]]; then
        xdotool mousemove "${at[0]}" "${at[1]}" keydown ctrl click 1 keyup ctrl
    else
        xdotool mousemove "${at[0]}" "${at[1]}" click 1
    fi
    sleep 0.3
}
menu() { # menu <menu key> <item key>...
    focus "$caption"
    xdotool key "alt+$1"
    sleep 0.3
    xdotool key "${@:2}"
}

# Three real photos; the second carries its position in its keyword text.
for n in a "b trip" c; do
    ffmpeg -loglevel error -f lavfi -i "testsrc=size=320x240" -vf "hue=h=${#n}0" -frames:v 1 "$photos/$n.jpg"
done
exiftool -q -overwrite_original "-ImageDescription=Lat=40.1
Long=-79.9
Elevation=1200" "$photos/b trip.jpg"
sha_a=$(sha256sum <"$photos/a.jpg")
sha_b=$(sha256sum <"$photos/b trip.jpg")
sha_c=$(sha256sum <"$photos/c.jpg")
printf "[Globals]\ngsPath=%s/\n\n[MainScreenSettings]\nbrowsePath=%s/\n" "$photos" "$dest" >"$ini"

QT_LOGGING_RULES="lumora.browser.listing.debug=true" "$program/LumoraExplorer" >"$log" 2>&1 &
pid=$!
wait_window "$caption"
wait_listing 1
xdotool mousemove 600 400

# File > Copy To... with the first photo selected: the chooser starts at the stored folder.
menu f c
wait_window "^Copy File"
focus "^Copy File"
xdotool key alt+s
for _ in $(seq 1 50); do [[ -f "$dest/a.jpg" ]] && break; sleep 0.1; done
cmp "$photos/a.jpg" "$dest/a.jpg" || fail "Copy To gave no copy of a.jpg"
echo "ok: File > Copy To copied the selected photo byte for byte"
passed=$((passed + 1))

# File > Rename... to a name with blanks, quotes and "$(...)": the same bytes under it.
odd="my \$(trip) 'one'.jpg"
menu f r
wait_window "^Rename File$"
focus "^Rename File$"
xdotool key ctrl+a
xdotool type --delay 10 "$odd"
xdotool key Return
for _ in $(seq 1 50); do [[ -f "$photos/$odd" ]] && break; sleep 0.1; done
[[ ! -e "$photos/a.jpg" && "$(sha256sum <"$photos/$odd")" == "$sha_a" ]] || fail "Rename"
echo "ok: File > Rename gave the photo its new name, bytes unchanged"
passed=$((passed + 1))

# File > Preferences: a keyword column, a thumbnail width and custom tool 1.
menu f f
wait_window "Preferences$"
focus "Preferences$"
xdotool key Tab ctrl+a
xdotool type Camera
for _ in 1 2 3 4 5 6 7; do xdotool key Tab; done # to the thumbnail width
xdotool key ctrl+a
xdotool type 140
xdotool key ctrl+Tab # the Custom Tools page
sleep 0.3
xdotool key space Tab
xdotool type Recorder
xdotool key Tab
xdotool type "$stubs/recorder"
# "&Close" shares its letter with a tab: the second Alt+C reaches the button.
xdotool key alt+c
sleep 0.2
xdotool key alt+c
sleep 0.2
xdotool key space
window_gone "Preferences$"
# Applied: the next listing (View > Refresh) lays thumbnails 140 + 12 pixels apart.
menu v r
wait_listing 2
read -r x1 _ <<<"$(place "$photos/b trip.jpg")"
read -r x2 _ <<<"$(place "$photos/c.jpg")"
[[ $((x2 - x1)) -eq 152 ]] || fail "thumbnails stand $((x2 - x1)) pixels apart after the width was set to 140"
echo "ok: Preferences: the new thumbnail width took effect at the next listing"
passed=$((passed + 1))

# Tools > the new custom tool becomes the photo tool; a double-click runs it on the photo.
menu t Down Down Down Return
sleep 0.3
at=$(place "$photos/$odd")
xdotool mousemove ${at% *} ${at#* } click --repeat 2 --delay 80 1
expect_args tool "$photos/$odd"
echo "ok: the custom tool defined in Preferences ran with the photo as its one argument"
passed=$((passed + 1))

# Send (E-Mail) with two photos selected.
click_photo "$photos/b trip.jpg"
click_photo "$photos/$odd" ctrl
menu f e Return # "S&end" shares its letter with "&Exit": the first press only highlights it
expect_args mail --utf8 --attach "$photos/b trip.jpg" --attach "$photos/$odd"
echo "ok: Send (E-Mail) handed both photos to xdg-email"
passed=$((passed + 1))

# GPS > Aerial & Topo Mapper on the geotagged photo: four separate arguments.
click_photo "$photos/b trip.jpg"
menu g Return
expect_args trailbook "$photos/b trip.jpg" 40.1 -79.9 1200
echo "ok: Trailbook was started with the photo, its latitude, longitude and elevation"
passed=$((passed + 1))

# File > Move To... with two photos selected: both in the target, none left behind.
click_photo "$photos/c.jpg"
click_photo "$photos/$odd" ctrl
menu f m
wait_window "^Move File"
focus "^Move File"
xdotool key alt+s
wait_listing 3
[[ ! -e "$photos/c.jpg" && ! -e "$photos/$odd" ]] || fail "Move To left the photos behind"
[[ "$(sha256sum <"$dest/c.jpg")" == "$sha_c" && "$(sha256sum <"$dest/$odd")" == "$sha_a" ]] ||
    fail "Move To changed the photos"
grep -F -q "listing: listing ended: Total Images = 1" "$log" || fail "the listing after Move To"
echo "ok: File > Move To moved both selected photos, bytes unchanged, and the listing followed"
passed=$((passed + 1))

# File > Delete on the one photo left, confirmed with Yes.
[[ "$(sha256sum <"$photos/b trip.jpg")" == "$sha_b" ]] || fail "the geotagged photo changed"
menu f d
wait_window "^Confirm File Delete$"
focus "^Confirm File Delete$"
xdotool key alt+y
wait_listing 4
[[ ! -e "$photos/b trip.jpg" && $(find "$dest" -type f | wc -l) -eq 3 ]] || fail "Delete"
echo "ok: File > Delete removed the photo after the confirmation and touched nothing else"
passed=$((passed + 1))

# The preferences and the custom tool are in the INI after the close.
kill -TERM "$pid"
wait "$pid" || fail "the close ended with status $?"
pid=""
for line in "gThumbnailWidth=140" "gsFileKeyword(0)=Camera" "chkCustomTool(0).value=1" \
    "txtCustomTool(0).Text=Recorder" "txtCustomToolPath(0).Text=$stubs/recorder"; do
    grep -F -x -q "$line" "$ini" || fail "the INI lacks '$line'"
done
echo "ok: the preferences and the custom tool were stored in the INI"
passed=$((passed + 1))
echo "$passed passed, 0 failed"
