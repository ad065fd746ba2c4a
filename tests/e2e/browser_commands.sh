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

e2e_scratch
photos="$work/photos"
dest="$work/dest"
stubs="$work/stubs"
program="$work/program"
logs="$work/logs"
mkdir -p "$HOME" "$photos" "$dest" "$stubs" "$program" "$logs" "$XDG_CONFIG_HOME/lumora"
log="$work/explorer.log"
ini="$XDG_CONFIG_HOME/lumora/Lumora Explorer.ini"
caption="Lumora Explorer 5.2.0               Lumora Imaging"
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
    wait_for test -f "$file" || fail "$name was not started"
    local expected
    expected=$(printf '%s\0' "$@" | od -c)
    [[ "$(od -c <"$file")" == "$expected" ]] || fail "$name got: $(tr '\0' '|' <"$file")"
    rm -f "$file"
}

wait_listing() { # wait_listing <count>: the count-th listing has ended and been placed
    wait_for listing_ended "$1" || fail "listing $1 never ended"
}
click_photo() { # click_photo <path> [ctrl]
    if [[ "${2:-}" == ctrl ]]; then
        xdotool keydown ctrl
        press_thumbnail "$1"
        xdotool keyup ctrl
    else
        press_thumbnail "$1"
    fi
}
place() { # place <path>: where its thumbnail stands in the last listing
    grep -F "listing: place: " "$log" | grep -F " $1" | tail -1 | awk '{print $3, $4}'
}
# command_of <menu title> <item>: the main window's menu by a click on its title (View and
# Video share their key, Send and Exit their letter), then the item by its text.
command_of() {
    open_menu "$caption" "$1"
    menu_pick "$2"
}
# same_file <a> <b>: both exist with the same bytes (a copy may still be written).
same_file() { cmp -s "$1" "$2"; }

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

QT_LOGGING_RULES="lumora.browser.listing.debug=true;lumora.ui.places.debug=true" "$program/LumoraExplorer" >"$log" 2>&1 &
pid=$!
wait_window "$caption"
wait_listing 1

# File > Copy To... with the first photo selected: the chooser starts at the stored folder.
command_of File "Copy To..."
focus "Copy File(s) to..."
xdotool key alt+s
wait_for same_file "$photos/a.jpg" "$dest/a.jpg" || fail "Copy To gave no copy of a.jpg"
echo "ok: File > Copy To copied the selected photo byte for byte"
passed=$((passed + 1))

# File > Rename... to a name with blanks, quotes and "$(...)": the same bytes under it.
odd="my \$(trip) 'one'.jpg"
command_of File "Rename..."
focus "Rename File"
xdotool key ctrl+a
xdotool type --delay 10 "$odd"
xdotool key Return
renamed() { [[ ! -e "$photos/a.jpg" && "$(sha256sum <"$photos/$odd" 2>/dev/null)" == "$sha_a" ]]; }
wait_for renamed || fail "Rename"
echo "ok: File > Rename gave the photo its new name, bytes unchanged"
passed=$((passed + 1))

# File > Preferences: a keyword column, a thumbnail width and custom tool 1.
prefs="Lumora Explorer  Preferences"
command_of File "Preferences..."
wait_window "$prefs"
set_text "$prefs" txtKeyword1 Camera
set_text "$prefs" txtThumbX 140
press "$prefs" "text:Custom Tools"
press "$prefs" "chkCustomTool(0)"
set_text "$prefs" "txtCustomTool(0)" Recorder
set_text "$prefs" "txtCustomToolPath(0)" "$stubs/recorder"
press "$prefs" cmdClose
wait_window_closed "$prefs"
# Applied: the next listing (View > Refresh) lays thumbnails 140 + 12 pixels apart.
command_of View Refresh
wait_listing 2
read -r x1 _ <<<"$(place "$photos/b trip.jpg")"
read -r x2 _ <<<"$(place "$photos/c.jpg")"
[[ $((x2 - x1)) -eq 152 ]] || fail "thumbnails stand $((x2 - x1)) pixels apart after the width was set to 140"
echo "ok: Preferences: the new thumbnail width took effect at the next listing"
passed=$((passed + 1))

# Tools > the new custom tool becomes the photo tool; a double-click runs it on the photo.
command_of Tools Recorder
press_thumbnail "$photos/$odd" --repeat 2 --delay 80 1
expect_args tool "$photos/$odd"
echo "ok: the custom tool defined in Preferences ran with the photo as its one argument"
passed=$((passed + 1))

# Send (E-Mail) with two photos selected.
click_photo "$photos/b trip.jpg"
click_photo "$photos/$odd" ctrl
command_of File "Send  (E-Mail)..."
expect_args mail --utf8 --attach "$photos/b trip.jpg" --attach "$photos/$odd"
echo "ok: Send (E-Mail) handed both photos to xdg-email"
passed=$((passed + 1))

# GPS > Aerial & Topo Mapper on the geotagged photo: four separate arguments.
click_photo "$photos/b trip.jpg"
command_of GPS "Aerial & Topo Mapper"
expect_args trailbook "$photos/b trip.jpg" 40.1 -79.9 1200
echo "ok: Trailbook was started with the photo, its latitude, longitude and elevation"
passed=$((passed + 1))

# File > Move To... with two photos selected: both in the target, none left behind.
click_photo "$photos/c.jpg"
click_photo "$photos/$odd" ctrl
command_of File "Move To..."
focus "Move File(s) to..."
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
command_of File Delete
focus "Confirm File Delete"
xdotool key alt+y
wait_listing 4
[[ ! -e "$photos/b trip.jpg" && $(find "$dest" -type f | wc -l) -eq 3 ]] || fail "Delete"
echo "ok: File > Delete removed the photo after the confirmation and touched nothing else"
passed=$((passed + 1))

# The preferences and the custom tool are in the INI after the close.
stop_program LumoraExplorer
for line in "gThumbnailWidth=140" "gsFileKeyword(0)=Camera" "chkCustomTool(0).value=1" \
    "txtCustomTool(0).Text=Recorder" "txtCustomToolPath(0).Text=$stubs/recorder"; do
    grep -F -x -q "$line" "$ini" || fail "the INI lacks '$line'"
done
echo "ok: the preferences and the custom tool were stored in the INI"
passed=$((passed + 1))
echo "$passed passed, 0 failed"
