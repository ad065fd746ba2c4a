#!/usr/bin/env bash
# Seven photos printed from the main window's File > Print through the multi-image setup,
# three across and two down on Letter, with no printer queue: the job asks for a PDF file,
# which pdfinfo finds to be two Letter pages; pdftoppm at 100 dpi finds the six pictures of
# the first page in a grid of equal cells centred across the page and the seventh in the
# first cell of the second; pdftotext -bbox finds "Page 1 of 2" centred at the foot. Then
# Print Preview on three across and one down: the preview window goes through pages 1, 2
# and 3 of 3, shows the seventh photo on the last and its scroll bar moves the page.
set -euo pipefail
bin="$1"
source "$(dirname "$0")/print_lib.sh"
e2e_in_xvfb "$@"
e2e_need xdotool convert pdfinfo pdftoppm pdftotext

e2e_scratch home

colours=("#ff0000" "#00ff00" "#0000ff" "#ffff00" "#ff00ff" "#00ffff" "#ff8000")
photos="$work/photos"
mkdir -p "$photos" "$HOME" "$XDG_CONFIG_HOME/lumora"
for i in "${!colours[@]}"; do
    convert -size 320x240 "xc:${colours[$i]}" -quality 95 "$photos/p$((i + 1)).jpg"
done
printf '[Globals]\ngsPath=%s/\n' "$photos" >"$XDG_CONFIG_HOME/lumora/Lumora Explorer.ini"
setup_caption="Multi-Image Print Setup"

start_explorer
# File > Print, the twelfth item.
xdotool mousemove --window "$main" 13 8 click 1
sleep 0.5
xdotool mousemove --window "$main" 47 213 click 1
wait_for window_shown "$setup_caption" || fail "File > Print opened no '$setup_caption'"
setup=$(xdotool search --name "^$setup_caption\$" | head -1)
echo "ok: File > Print opened the '$setup_caption'"

# set_grid <columns> <rows>: on the Image Setup tab, the default columns/rows mode.
set_grid() {
    xdotool mousemove --window "$setup" 175 41 click 1
    sleep 0.3
    xdotool mousemove --window "$setup" 360 257 click --repeat 3 1 type "$1"
    xdotool mousemove --window "$setup" 360 285 click --repeat 3 1 type "$2"
}
set_grid 3 2
# Paper/Printer Setup: Letter is the default paper; Show Page Numbers ticked.
xdotool mousemove --window "$setup" 295 41 click 1
sleep 0.3
xdotool mousemove --window "$setup" 27 157 click 1
xdotool mousemove --window "$setup" 455 463 click 1
pdf="$work/seven.pdf"
answer_pdf_choice "$pdf"
[[ -s "$pdf" ]] || fail "no PDF at $pdf"

pages=$(pdfinfo "$pdf" | sed -n 's/^Pages: *//p')
size=$(pdfinfo "$pdf" | sed -n 's/^Page size: *//p')
[[ "$pages" == 2 && "$size" == "612 x 792 pts (letter)" ]] || fail "the PDF has $pages pages of $size"
echo "ok: pdfinfo finds 2 Letter pages"

pdftoppm -r 100 -png "$pdf" "$work/page"
near() { (($1 - $2 <= 1 && $2 - $1 <= 1)); }
read -r w0 h0 x0 y0 <<<"$(colour_box "$work/page-1.png" "${colours[0]}")"
[[ -n "${w0:-}" && "$w0" -gt 50 ]] || fail "the first photo is not on page 1"
for i in 1 2 3 4 5; do
    read -r w h x y <<<"$(colour_box "$work/page-1.png" "${colours[$i]}")"
    [[ -n "${w:-}" ]] || fail "photo $((i + 1)) is not on page 1"
    near "$w" "$w0" && near "$h" "$h0" || fail "photo $((i + 1)) is ${w}x$h, the first ${w0}x$h0"
    xs[i]=$x
    ys[i]=$y
done
xs[0]=$x0
ys[0]=$y0
pitch=$((xs[1] - xs[0]))
near $((xs[2] - xs[1])) "$pitch" && near "${xs[3]}" "${xs[0]}" && near "${xs[5]}" "${xs[2]}" \
    || fail "the columns are at ${xs[*]}"
near "${ys[1]}" "${ys[0]}" && near "${ys[2]}" "${ys[0]}" && near "${ys[4]}" "${ys[3]}" && ((ys[3] > ys[0] + h0)) \
    || fail "the rows are at ${ys[*]}"
# Centred across the 850-pixel page: as much room left of the first column as right of the third.
near $((xs[0])) $((850 - xs[2] - w0)) || fail "the grid is not centred: ${xs[0]} left, $((850 - xs[2] - w0)) right"
read -r w h x y <<<"$(colour_box "$work/page-2.png" "${colours[6]}")"
near "$x" "$x0" && near "$y" "$y0" && near "$w" "$w0" || fail "photo 7 on page 2 is at $w $h $x $y, not in the first cell"
[[ -z "$(colour_box "$work/page-2.png" "${colours[0]}")" ]] || fail "page 2 shows the first photo again"
echo "ok: pdftoppm finds six equal cells three across and two down, centred, and the seventh on page 2"

line=$(pdftotext -f 1 -l 1 -bbox "$pdf" - | grep -E '>(Page|of|1|2)</word>' | tail -4)
left=$(grep -m1 '>Page<' <<<"$line" | sed 's/.*xMin="\([0-9.]*\)".*/\1/')
right=$(tail -1 <<<"$line" | sed 's/.*xMax="\([0-9.]*\)".*/\1/')
[[ "$(sed 's/.*">\([^<]*\)<.*/\1/' <<<"$line" | tr '\n' ' ')" == "Page 1 of 2 " ]] || fail "no 'Page 1 of 2': $line"
awk -v l="$left" -v r="$right" 'BEGIN { c = (l + r) / 2; exit !(c > 304 && c < 308) }' \
    || fail "'Page 1 of 2' spans $left to $right, not centred on 306 pt"
echo "ok: 'Page 1 of 2' is centred at the foot"

# Print Preview on three across and one down: three pages.
set_grid 3 1
mark=$(wc -l <"$work/explorer.log")
xdotool mousemove --window "$setup" 366 463 click 1
preview_done="Print Preview    Page 3 of 3"
wait_for window_shown "$preview_done" || fail "no preview window at '$preview_done'"
shown=$(tail -n +$((mark + 1)) "$work/explorer.log" | grep -o 'page shown: [0-9]* of [0-9]*' | tr '\n' ',')
[[ "$shown" == "page shown: 1 of 3,page shown: 2 of 3,page shown: 3 of 3," ]] || fail "the preview went $shown"
sleep 0.5
preview=$(xdotool search --name "^$preview_done\$" | head -1)
import -window "$preview" "$work/preview.png"
[[ -n "$(colour_box "$work/preview.png" "${colours[6]}")" ]] || fail "the last page shows no seventh photo"
[[ -z "$(colour_box "$work/preview.png" "${colours[0]}")" ]] || fail "the last page still shows the first"
read -r _ _ _ before <<<"$(colour_box "$work/preview.png" "${colours[6]}")"
# The vertical scroll bar's trough, below its thumb: the page moves up by a large step.
read -r pw ph <<<"$(xwininfo -id "$preview" | awk '/Width:/ {w = $2} /Height:/ {h = $2} END {print w, h}')"
xdotool mousemove --window "$preview" $((pw - 10)) $((ph - 60)) click 1
sleep 0.5
import -window "$preview" "$work/scrolled.png"
read -r _ _ _ after <<<"$(colour_box "$work/scrolled.png" "${colours[6]}")"
((after < before)) || fail "the scroll bar did not move the page up ($before, then $after)"
echo "ok: the preview went through pages 1, 2 and 3 of 3, shows the seventh photo and scrolls"

point_at "$preview_done"
xdotool key alt+F4 2>/dev/null || true
close_explorer
echo "4 passed, 0 failed"
