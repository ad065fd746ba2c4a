#!/usr/bin/env bash
# The home every test runs in (HOME and the XDG folders point into it, see
# cmake/LumoraHelpers.cmake): "seed" makes it afresh with a few files a user's home holds and
# notes every file and folder with its contents; "check" fails, naming what differs, when
# a test has added, changed or removed anything in it since.
#
#   suite_home.sh seed|check <home>
set -euo pipefail
mode="$1"
home="$2"
notes="$home.expected"

# Every folder and file below the home: its kind, mode, path, and a file's checksum.
survey() {
    (cd "$home" && find . -printf '%y %m %p\n' | LC_ALL=C sort \
        && find . -type f -print0 | LC_ALL=C sort -z | xargs -0r sha256sum)
}

case "$mode" in
seed)
    rm -rf "$home"
    mkdir -p "$home/.config/lumora" "$home/.local/share" "$home/.cache" "$home/Pictures"
    # What a test that ran feh, a desktop tool or one of the programs would overwrite.
    printf '#!/bin/sh\nfeh --no-fehbg --bg-fill %s/Pictures/beach.jpg\n' "$home" >"$home/.fehbg"
    chmod 755 "$home/.fehbg"
    printf '[Globals]\ngsPath=%s/Pictures/\n' "$home" >"$home/.config/lumora/Lumora Explorer.ini"
    printf 'a photo the user keeps\n' >"$home/Pictures/beach.jpg"
    survey >"$notes"
    ;;
check)
    [[ -f "$notes" ]] || { echo "FAIL: $home was never seeded"; exit 1; }
    if ! diff -u "$notes" <(survey) >"$home.diff"; then
        echo "FAIL: tests wrote into the home they ran in ($home); expected (-) and found (+):"
        cat "$home.diff"
        exit 1
    fi
    echo "ok: every test left the home it ran in as it was ($(grep -c '' "$notes") lines of notes)"
    ;;
*) echo "usage: $0 seed|check <home>" >&2 && exit 2 ;;
esac
