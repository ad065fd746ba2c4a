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

e2e_scratch

colours=("#ff0000" "#00ff00" "#0000ff" "#ffff00" "#ff00ff" "#00ffff" "#ff8000")
photos="$work/photos"
mkdir -p "$photos" "$HOME" "$XDG_CONFIG_HOME/lumora"
for i in "${!colours[@]}"; do
    convert -size 320x240 "xc:${colours[$i]}" -quality 95 "$photos/p$((i + 1)).jpg"
done
printf '[Globals]\ngsPath=%s/\n' "$photos" >"$XDG_CONFIG_HOME/lumora/Lumora Explorer.ini"
setup_caption="Multi-Image Print Setup"

start_explorer
print_from_browser
echo "ok: File > Print opened the '$setup_caption'"

# set_grid <columns> <rows>: on the Image Setup tab, the default columns/rows mode.
set_grid() {
    press "$setup_caption" "text:Image Setup"
    set_text "$setup_caption" txtNumOfCols "$1"
    set_text "$setup_caption" txtNumOfRows "$2"
}
set_grid 3 2
# Paper/Printer Setup: Letter is the default paper; Show Page Numbers ticked.
press "$setup_caption" "text:Paper/Printer Setup"
press "$setup_caption" chkPageNumbers
press "$setup_caption" cmdPrint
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
press "$setup_caption" cmdPrintPreview
preview_done="Print Preview    Page 3 of 3"
wait_window "$preview_done"
shown=$(tail -n +$((mark + 1)) "$work/explorer.log" | grep -o 'page shown: [0-9]* of [0-9]*' | tr '\n' ',')
[[ "$shown" == "page shown: 1 of 3,page shown: 2 of 3,page shown: 3 of 3," ]] || fail "the preview went $shown"
preview=$(window_id "$preview_done")
# seventh_at <shot>: the top of the seventh photo in a picture of the preview window, once
# it shows the seventh photo and no longer the first.
seventh_at() {
    import -window "$preview" "$work/$1.png" 2>/dev/null || return 1
    [[ -z "$(colour_box "$work/$1.png" "${colours[0]}")" ]] || return 1
    local box
    box=$(colour_box "$work/$1.png" "${colours[6]}")
    [[ -n "$box" ]] && echo "${box##* }"
}
shows_seventh() { seventh_at preview >/dev/null; }
wait_for shows_seventh || fail "the last page does not show the seventh photo alone"
before=$(seventh_at preview)
# The vertical scroll bar's trough near its foot, below its thumb: the page moves up by a
# large step.
read -r left top width height <<<"$(place_of "$preview_done" VScroll1)"
[[ -n "${height:-}" ]] || fail "the preview reported no vertical scroll bar"
xdotool mousemove --window "$preview" $((left + width / 2)) $((top + height - 40)) click 1
moved_up() { local after; after=$(seventh_at scrolled) && ((after < before)); }
wait_for moved_up || fail "the scroll bar did not move the page up (the seventh photo's top stayed at $before)"
echo "ok: the preview went through pages 1, 2 and 3 of 3, shows the seventh photo and scrolls"

close_explorer
echo "4 passed, 0 failed"
