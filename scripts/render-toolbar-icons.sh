#!/usr/bin/env bash
# Renders the toolbar pictures the suite bundles (platform/ui/icons/src/*.svg, one per
# freedesktop icon name) to the PNG files at 16 and 32 pixels and lists them in
# platform/ui/toolbar_icons.qrc. Run after adding or changing a picture; needs ImageMagick
# (convert) with its SVG reader, which Debian ships apart in libmagickcore-6.q16-6-extra (a
# package imagemagick only recommends). The PNG files and the list are kept in git, so
# building needs neither.
set -euo pipefail
if ! command -v convert >/dev/null || ! convert -list format 2>/dev/null | grep -qE '^ *SVG\*? +SVG +r'; then
    echo "render-toolbar-icons.sh needs ImageMagick's convert with its SVG reader:" >&2
    echo "apt-get install imagemagick libmagickcore-6.q16-6-extra" >&2
    exit 1
fi
icons="$(cd "$(dirname "$0")/.." && pwd)/platform/ui/icons"
for size in 16 32; do
    mkdir -p "$icons/$size"
    for svg in "$icons"/src/*.svg; do
        name=$(basename "$svg" .svg)
        convert -background none -density $((72 * size / 16)) "$svg" -resize "${size}x${size}" \
            -strip "PNG32:$icons/$size/$name.png"
    done
done

{
    echo '<!DOCTYPE RCC>'
    echo '<RCC version="1.0">'
    echo '<qresource prefix="/lumora/toolbar">'
    for size in 16 32; do
        for png in "$icons/$size"/*.png; do
            echo "    <file alias=\"$size/$(basename "$png")\">icons/$size/$(basename "$png")</file>"
        done
    done
    echo '</qresource>'
    echo '</RCC>'
} >"$icons/../toolbar_icons.qrc"
