#!/usr/bin/env bash
# Starts LumoraExplorer (or Trailbook) again and again on a fresh home and closes it, under
# one X server and, with --load, on cores that other work keeps busy. Each run either ends
# cleanly with status 0 or leaves its folder behind: the program's log, any sanitizer
# report, a core file's or a hung program's backtrace.
#
#   scripts/startup-loop.sh [-n runs] [--cores 0,1] [--load] [--keep folder]
#                           [--program explorer|trailbook] [program folder]
#
# LumoraExplorer starts on a home holding three photos and lets the first listing run.
# Trailbook starts with its tile service at a server on 127.0.0.1 that accepts and never
# answers, so the aerial view it opens at start is still fetching when the window closes:
# the close has to cancel that fetch and end its job.
#
# The program folder defaults to build/bin. Built with AddressSanitizer and UBSan (or
# ThreadSanitizer) the reports land in the run's folder; tests/sanitizers/ holds the
# suppressions for system libraries, each with its reason. Half of the runs close the
# window as soon as it shows, while the listing's workers may still be decoding (Trailbook:
# while its map is being set up); the other half once the listing has ended (Trailbook:
# while the map's drawing waits on the silent server). Ends with status 1 when any run went
# wrong.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$here/tests/e2e/e2e_common.sh"

runs=50
cores=0,1
load=""
keep=""
program=explorer
bin="$here/build/bin"
while (($#)); do
    case "$1" in
    -n) runs="$2" && shift 2 ;;
    --cores) cores="$2" && shift 2 ;;
    --load) load=1 && shift ;;
    --keep) keep="$2" && shift 2 ;;
    --program) program="$2" && shift 2 ;;
    -*) echo "unknown option $1" >&2 && exit 2 ;;
    *) bin="$(cd "$1" && pwd)" && shift ;;
    esac
done
# The re-run inside the X server gets the options as read here.
export LOOP_RUNS="${LOOP_RUNS:-$runs}" LOOP_CORES="${LOOP_CORES:-$cores}" LOOP_LOAD="${LOOP_LOAD:-$load}"
export LOOP_PROGRAM="${LOOP_PROGRAM:-$program}" LOOP_BIN="${LOOP_BIN:-$bin}" LOOP_KEEP="${LOOP_KEEP:-${keep:-$(mktemp -d /tmp/startup-loop.XXXXXX)}}"
e2e_in_xvfb
e2e_need xdotool convert exiftool taskset
runs=$LOOP_RUNS cores=$LOOP_CORES load=$LOOP_LOAD program=$LOOP_PROGRAM bin=$LOOP_BIN keep=$LOOP_KEEP
case "$program" in
explorer) executable=LumoraExplorer ;;
trailbook) executable=Trailbook && e2e_need python3 ;;
*) echo "unknown program $program (explorer or trailbook)" >&2 && exit 2 ;;
esac
mkdir -p "$keep"

supp="$here/tests/sanitizers"
# Leaks are not looked for: the hunt is for crashes, and Qt, fontconfig and the X libraries
# keep one-time allocations to the end. A caller's own options come last and win.
asan="detect_leaks=0:abort_on_error=1:suppressions=$supp/asan.supp${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
ubsan="print_stacktrace=1:halt_on_error=0:suppressions=$supp/ubsan.supp${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
tsan="halt_on_error=0:die_after_fork=0:second_deadlock_stack=1:suppressions=$supp/tsan.supp${TSAN_OPTIONS:+:$TSAN_OPTIONS}"
export QT_LOGGING_RULES="lumora.browser.listing.debug=true;lumora.net.debug=true"
unset QT_QPA_PLATFORM
ulimit -c unlimited 2>/dev/null || true

loaders=()
stop_load() { ((${#loaders[@]})) && kill "${loaders[@]}" 2>/dev/null; wait 2>/dev/null || true; }
trap stop_load EXIT
if [[ -n "$load" ]]; then
    workers=$(($(tr ',' '\n' <<<"$cores" | wc -l)))
    if command -v stress-ng >/dev/null; then
        taskset -c "$cores" stress-ng --cpu "$workers" --quiet &
        loaders+=($!)
    else
        for _ in $(seq 1 "$workers"); do
            taskset -c "$cores" bash -c 'while :; do :; done' &
            loaders+=($!)
        done
    fi
fi

photos="$keep/photos"
silent=""
if [[ "$program" == explorer ]]; then
    mkdir -p "$photos"
    for i in 1 2 3; do
        convert -size 640x480 plasma:fractal -seed "$i" -quality 90 "$photos/IMG_000$i.jpg"
    done
    exiftool -q -overwrite_original -Make=Kestrel -Model=K-10 "-DateTimeOriginal=2019:06:21 18:30:00" \
        -GPSLatitude=40.44 -GPSLatitudeRef=N -XMP:Subject=Bridges "$photos"/*.jpg
else
    # Accepts every connection and keeps it open without a byte in answer; a line in
    # silent-accepted for each.
    : >"$keep/silent-accepted"
    python3 -c '
import socket, sys
server = socket.socket()
server.bind(("127.0.0.1", 0))
server.listen(64)
print(server.getsockname()[1], flush=True)
held = []
with open(sys.argv[1], "a") as accepted:
    while True:
        held.append(server.accept())
        print(len(held), file=accepted, flush=True)
' "$keep/silent-accepted" >"$keep/silent-port" &
    loaders+=($!)
    for _ in $(seq 1 100); do
        [[ -s "$keep/silent-port" ]] && break
        sleep 0.1
    done
    silent="http://127.0.0.1:$(cat "$keep/silent-port")"
fi

# wait_until <tenths of a second> <command...>: sanitizer builds on busy cores start slowly.
wait_until() {
    local limit=$1
    shift
    for _ in $(seq 1 "$limit"); do
        "$@" && return 0
        kill -0 "$pid" 2>/dev/null || return 1
        sleep 0.1
    done
    return 1
}
main_window_shown() {
    case "$program" in
    explorer) xdotool search --name '^Lumora Explorer ' >/dev/null 2>&1 ;;
    trailbook) xdotool search --name '^Trailbook - ' >/dev/null 2>&1 ;;
    esac
}
program_gone() { ! kill -0 "$pid" 2>/dev/null; }
# The second stop: the first listing has ended, or the map's drawing waits on the server.
second_stop() {
    case "$program" in
    explorer) grep -F -q 'listing ended:' "$run/program.log" ;;
    trailbook) (($(wc -l <"$keep/silent-accepted") > accepted_before)) ;;
    esac
}

bad=0
longest=0
for n in $(seq 1 "$runs"); do
    run="$keep/run-$n"
    export HOME="$run/home"
    export XDG_CONFIG_HOME="$HOME/.config" XDG_DATA_HOME="$HOME/.local/share" XDG_CACHE_HOME="$HOME/.cache"
    mkdir -p "$HOME/Pictures" "$XDG_CONFIG_HOME/lumora"
    if [[ "$program" == explorer ]]; then
        cp "$photos"/*.jpg "$HOME/Pictures/"
        printf '[Globals]\ngsPath=%s/Pictures/\n' "$HOME" >"$XDG_CONFIG_HOME/lumora/Lumora Explorer.ini"
    else
        printf '[TileService]\r\nBaseAddress=%s\r\n' "$silent" >"$XDG_CONFIG_HOME/lumora/Trailbook.ini"
    fi
    export ASAN_OPTIONS="$asan:log_path=$run/sanitizer" UBSAN_OPTIONS="$ubsan:log_path=$run/sanitizer"
    export TSAN_OPTIONS="$tsan:log_path=$run/sanitizer"
    # The core file, where the kernel writes one beside the program, lands in the run's folder.
    [[ "$program" == trailbook ]] && accepted_before=$(wc -l <"$keep/silent-accepted")
    (cd "$run" && exec taskset -c "$cores" "$bin/$executable" >"$run/program.log" 2>&1) &
    pid=$!
    what="ok"
    if ! wait_until 1200 main_window_shown; then
        what="no window"
    elif ((n % 2 == 0)) && ! wait_until 1200 second_stop; then
        what="no second stop"
    fi
    if [[ "$what" != ok ]] && kill -0 "$pid" 2>/dev/null && command -v gdb >/dev/null; then
        timeout 120 gdb -batch -p "$pid" -ex 'thread apply all bt' >"$run/hung-backtrace.txt" 2>&1 || true
    fi
    asked=$(date +%s%N)
    kill -TERM "$pid" 2>/dev/null || true
    # A clean close ends quickly; a program that ignores it is ended after a minute.
    wait_until 600 program_gone || true
    # How long the close took, to the nearest tenth of a second the wait looks at.
    closing=$((($(date +%s%N) - asked) / 1000000))
    ((closing <= longest)) || longest=$closing
    kill -KILL "$pid" 2>/dev/null || true
    status=0
    wait "$pid" || status=$?
    ((status == 0)) || what="$what, status $status"
    core=$(find "$run" -maxdepth 1 -name 'core*' -type f | head -1)
    if [[ -n "$core" ]] && command -v gdb >/dev/null; then
        gdb -batch -ex 'thread apply all bt' "$bin/$executable" "$core" >"$run/core-backtrace.txt" 2>&1 || true
        rm -f "$core"
        what="$what, core dumped"
    fi
    # Reports go to their own files where the sanitizer honours log_path, else to stderr.
    reports=$(find "$run" -maxdepth 1 -name 'sanitizer*' -type f | wc -l)
    reports=$((reports + $(grep -c -E 'runtime error:|ERROR: (Address|Leak)Sanitizer|WARNING: ThreadSanitizer' \
        "$run/program.log" || true)))
    ((reports == 0)) || what="$what, $reports sanitizer report(s)"
    if [[ "$what" == ok ]]; then
        rm -rf "$run"
    else
        bad=$((bad + 1))
        echo "run $n: $what (kept in $run)"
    fi
    ((n % 10 == 0)) && echo "$n runs, $bad went wrong"
done
echo "startup loop: $runs runs of $executable on cores $cores${load:+ kept busy}, $bad went wrong," \
    "the longest close $longest ms; folder $keep"
((bad == 0))
