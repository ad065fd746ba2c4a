#!/usr/bin/env bash
# The two print setups on an empty settings store. The multi-image setup from File > Print:
# closed untouched it stores its documented defaults under their exact keys; saved at first
# use as a Print Settings File it writes the golden file byte for byte; columns and rows
# typed in are stored at closing and shown again at the next opening. The single-image
# setup from the viewer's File > Print (after a double-click in the browser): a custom
# 4 x 3 inch size with 0.5 and 0.25 inch margins printed to PDF, where pdftoppm measures
# the picture at 3.5 x 2.75 inches; closed, it stores its own section.
set -euo pipefail
bin="$1"
golden="$2"
source "$(dirname "$0")/print_lib.sh"
e2e_in_xvfb "$@"
e2e_need xdotool convert compare pdfinfo pdftoppm

e2e_scratch

photos="$work/photos"
mkdir -p "$photos" "$HOME" "$XDG_CONFIG_HOME/lumora"
# The shape of the 3.5 x 2.75 inch box the custom size leaves inside its margins.
convert -size 700x550 xc:"#ff0000" -quality 95 "$photos/red.jpg"
ini="$XDG_CONFIG_HOME/lumora/Lumora Explorer.ini"
printf '[Globals]\ngsPath=%s/\n' "$photos" >"$ini"
multi="Multi-Image Print Setup"
single="Single-Image Print Setup"

# key_of <section> <key>: the stored text, keys matched with their case.
key_of() { awk -v s="[$1]" -v k="$2=" '/^\[/ {in_s = ($0 == s)} in_s && index($0, k) == 1 {print substr($0, length(k) + 1)}' "$ini"; }
# keys_are <section> <key=value>...: the settings file holds them all.
keys_are() {
    local section="$1" pair
    shift
    for pair in "$@"; do
        [[ "$(key_of "$section" "${pair%%=*}")" == "${pair#*=}" ]] || return 1
    done
}
# expect_keys <section> <key=value>...: the settings file comes to hold them (a closed window
# may store its settings a moment after it has gone).
expect_keys() {
    local section="$1" pair
    wait_for keys_are "$@" && return 0
    shift
    for pair in "$@"; do
        [[ "$(key_of "$section" "${pair%%=*}")" == "${pair#*=}" ]] \
            || fail "[$section] ${pair%%=*} is '$(key_of "$section" "${pair%%=*}")', not '${pair#*=}'"
    done
}
open_multi() {
    print_from_browser
    setup="$multi"
}
close_setup() { # close_setup <caption>: its Exit button
    press "$1" cmdOkay
    wait_window_closed "$1"
}
image_tab() {
    press "$setup" "text:Image Setup"
    # The keyboard to the chosen "Tile Images", so that both pictures show it there; the
    # picture is taken once the window has painted it so.
    places_mark
    press "$setup" "text:Tile Images"
    wait_for focused "$setup" "text:Tile Images" || fail "'Tile Images' did not take the keyboard"
    import -window "$(window_id "$setup")" -crop 600x300+0+60 "$work/$1.png"
}

start_explorer
open_multi
# File > Save Print Settings, at first use.
open_menu "$multi" File
menu_pick "Save Print Settings"
focus "Save Print Settings File"
xdotool key ctrl+a
xdotool type --delay 10 "$work/first.ly2"
xdotool key Return
# The whole file: the golden file's bytes, whatever moment it is read at once complete.
golden_saved() { cmp -s "$work/first.ly2" "$golden"; }
wait_for golden_saved || fail "the first-use settings file differs from $golden: $(cmp "$work/first.ly2" "$golden" 2>&1)"
echo "ok: a first-use Print Settings File is byte for byte the golden file"

close_setup "$multi"
expect_keys PrinterSetup "txtNumOfCols.Text=5" "txtNumOfRows.Text=6" "optMIS(0).value=True" "optMIS(1).value=False" \
    "txtColOffset.Text=0.125" "txtRowOffset.Text=0.125" "optCurrentDir.value=True"
echo "ok: closed untouched, the multi-image setup stored its defaults under their exact keys"

open_multi
press "$setup" "text:Image Setup"
set_text "$setup" txtNumOfCols 3
set_text "$setup" txtNumOfRows 2
set_text "$setup" txtColOffset 0.25
image_tab changed
close_setup "$multi"
expect_keys PrinterSetup "txtNumOfCols.Text=3" "txtNumOfRows.Text=2" "txtColOffset.Text=0.25"
open_multi
image_tab reopened
diffs=$(compare -metric AE "$work/changed.png" "$work/reopened.png" null: 2>&1 || true)
[[ "$diffs" == 0 ]] \
    || fail "the reopened Image Setup tab differs from the one closed in $diffs pixels"
close_setup "$multi"
echo "ok: changed columns, rows and spacing were stored and shown again at the next opening"

# The single-image setup: browser double-click, then the viewer's File > Print.
press_thumbnail "$photos/red.jpg" --repeat 2 --delay 80 1
viewer_caption="Lumora Explorer  View/Enhance Image     File: $photos/red.jpg"
wait_window "$viewer_caption"
open_menu "$viewer_caption" File
menu_pick Print
wait_window "$single"
set_text "$single" txtColOffset 0.5
set_text "$single" txtRowOffset 0.25
press "$single" "optImgSize(5)"
set_text "$single" txtImgWidth 4
set_text "$single" txtImgHeight 3
press "$single" cmdPrint
pdf="$work/single.pdf"
answer_pdf_choice "$pdf"
[[ "$(pdfinfo "$pdf" | sed -n 's/^Pages: *//p')" == 1 ]] || fail "the single photo did not print on one page"
pdftoppm -r 100 -png "$pdf" "$work/single"
read -r w h _ _ <<<"$(colour_box "$work/single-1.png" "#ff0000")"
[[ -n "${w:-}" ]] || fail "no photo on the page"
(((w - 350) ** 2 <= 4 && (h - 275) ** 2 <= 4)) || fail "the photo is ${w}x$h px at 100 dpi, not 350x275"
echo "ok: a 4 x 3 inch custom size less 0.5 and 0.25 inch margins measures ${w}x$h px at 100 dpi"
close_setup "$single"
expect_keys PrinterSetupSingle "optImgSize(5).value=True" "txtImgWidth.Text=4" "txtImgHeight.Text=3" \
    "txtColOffset.Text=0.5" "txtRowOffset.Text=0.25"
echo "ok: the single-image setup stored its custom size and margins"
close_explorer
echo "5 passed, 0 failed"
