#!/usr/bin/env bash
# Copies three files with xclip as a URI list onto a real X clipboard and checks that the
# clipboard file list reads exactly those three paths.
set -euo pipefail
tests="$1"
if [[ -z "${XVFB_RUN_INNER:-}" ]]; then
    export XVFB_RUN_INNER=1
    exec xvfb-run -a "$0" "$@"
fi
work=$(mktemp -d)
trap 'kill "${xclip_pid:-0}" 2>/dev/null || true; rm -rf "$work"' EXIT
mkdir -p "$work/with blank"
for name in a.jpg "with blank/b é.png" c.gif; do printf 'x' >"$work/$name"; done
uris=""
expected=""
for name in a.jpg "with blank/b é.png" c.gif; do
    uris+="$(python3 -c 'import pathlib,sys; print(pathlib.Path(sys.argv[1]).as_uri())' "$work/$name")"$'\r\n'
    expected+="$work/$name"$'\n'
done
printf '%s' "$uris" | xclip -selection clipboard -t text/uri-list -loops 5 &
xclip_pid=$!
until xclip -selection clipboard -t TARGETS -o 2>/dev/null | grep -q text/uri-list; do sleep 0.1; done
unset QT_QPA_PLATFORM
LUMORA_XCLIP_EXPECTED="${expected%$'\n'}" QT_QPA_PLATFORM=xcb "$tests" --gtest_filter='ClipboardUnderX.*'
