#!/usr/bin/env bash
# Trailbook under Xvfb asked to close (TERM, as a desktop asks) in the middle of a GPS
# transfer: Get Waypoints searches COM1, mapped to a simulated receiver on a
# pseudo-terminal that never answers, and the close request comes during the search's
# first wait for an answer (2.1 s). The program ends within a second, with status 0.
set -euo pipefail
bin="$1"
peers="$2"
source "$(dirname "$0")/e2e_common.sh"
e2e_in_xvfb "$@"
e2e_need xdotool xwininfo flock

e2e_scratch
E2E_ONLY_VISIBLE=1
mkdir -p "$XDG_CONFIG_HOME/lumora"
caption="Trailbook - Kestrane Software"
log="$work/trailbook.log"

"$peers" "$work/peers.txt" &
helpers+=($!)
wait_for test -s "$work/peers.txt" || fail "the peers did not start"
tiles=$(sed -n 's/^tiles=//p' "$work/peers.txt")
silent=$(sed -n 's/^silent=//p' "$work/peers.txt")
[[ -n "$tiles" && -n "$silent" ]] || fail "the peers did not start"
printf '[TileService]\r\nBaseAddress=%s\r\n' "$tiles" >"$XDG_CONFIG_HOME/lumora/Trailbook.ini"
printf '[Ports]\r\nCOM1=%s\r\n' "$silent" >"$XDG_CONFIG_HOME/lumora/Serial Ports.ini"

QT_LOGGING_RULES="$E2E_PLACES" "$bin/Trailbook" >"$log" 2>&1 &
pid=$!
wait_window "$caption"

# The control holds COM1 locked from the tick that opens it to the end of its search there.
com1_held() { ! flock -n "$silent" true 2>/dev/null; }
press "$caption" CmdGPS
press "$caption" CmdGetWayPts
wait_for com1_held || fail "Trailbook did not open COM1"
# The receiver marks the first bytes it hears: the host's probe, after which it waits up to
# 2.1 s for an answer that never comes. The close request comes during that wait.
wait_for test -e "$work/peers.txt.silent-heard" || fail "Trailbook sent COM1 nothing"
com1_held || fail "the search of COM1 ended before the close request"
started=$(date +%s%N)
kill -TERM "$pid"
program_ended() { ! kill -0 "$pid" 2>/dev/null; }
wait_within 10 program_ended || fail "Trailbook did not end within 10 s of a close request"
took=$((($(date +%s%N) - started) / 1000000))
status=0
wait "$pid" || status=$?
pid=""
((status == 0)) || fail "Trailbook ended with status $status after a close request"
((took < 1000)) || fail "Trailbook took $took ms to end after a close request during the search"
echo "ok: Trailbook ended $took ms after a close request during the search of a silent COM1"
echo "1 passed, 0 failed"
