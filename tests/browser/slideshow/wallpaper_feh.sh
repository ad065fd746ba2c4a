#!/usr/bin/env bash
# Sets a photo as wallpaper through feh in a bare X server and checks that the root window
# then carries a background pixmap.
set -euo pipefail
tests="$1"
if [[ -z "${XVFB_RUN_INNER:-}" ]]; then
    export XVFB_RUN_INNER=1
    # -noreset: the server would otherwise start afresh, wallpaper gone, when feh disconnects.
    exec xvfb-run -a -s "-screen 0 640x480x24 -noreset" "$0" "$@"
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A home of its own: feh writes ~/.fehbg, naming the photo this check deletes at its end.
export HOME="$work/home" XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/cache"
export XDG_CURRENT_DESKTOP=""
mkdir -p "$HOME"
if xprop -root _XROOTPMAP_ID | grep -q 'pixmap id'; then
    echo "FAIL: the root window had a wallpaper already"
    exit 1
fi
python3 - "$work/photo.ppm" <<'PY'
import sys
w, h = 64, 48
with open(sys.argv[1], "wb") as f:
    f.write(b"P6 %d %d 255\n" % (w, h) + bytes([200, 80, 20]) * (w * h))
PY
LUMORA_WALLPAPER_PHOTO="$work/photo.ppm" LUMORA_WALLPAPER_FILE="$work/data/Wallpaper.bmp" QT_QPA_PLATFORM=offscreen "$tests" --gtest_filter='WallpaperUnderX.*'
for _ in $(seq 1 100); do
    if xprop -root _XROOTPMAP_ID | grep -q 'pixmap id'; then
        echo "root pixmap set: $(xprop -root _XROOTPMAP_ID)"
        exit 0
    fi
    sleep 0.1
done
echo "FAIL: feh set no root pixmap"
exit 1
