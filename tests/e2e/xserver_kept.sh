#!/usr/bin/env bash
# The checks' X server stays as it is between clients. A server that resets when its last
# client leaves drops every connection that arrives during the reset: a program started
# just as a check's window query disconnected could not reach the display and was ended by
# Qt with an abort before its window showed. A reset clears the root window's properties,
# so a property set by one client and read by the next shows whether there was one.
set -euo pipefail
source "$(dirname "$0")/e2e_common.sh"
e2e_in_xvfb "$@"
e2e_need xprop

xprop -root -f _LUMORA_KEPT 8s -set _LUMORA_KEPT yes
got=$(xprop -root _LUMORA_KEPT 2>&1 || true)
if [[ "$got" != '_LUMORA_KEPT(STRING) = "yes"' ]]; then
    echo "FAIL: the X server reset when its only client left: $got"
    exit 1
fi
echo "ok: the X server kept its state after its only client left"
