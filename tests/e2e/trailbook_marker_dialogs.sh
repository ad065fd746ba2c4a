#!/usr/bin/env bash
# Trailbook's marker dialogs under Xvfb as a user drives them: add markers with typed
# values, rename one onto a taken name (Duplicate Marker Name > Edit gives "<name>_NEW"),
# delete one, overwrite one through a duplicate name, cancel a duplicate; save the list,
# reopen it with Open Marker List and see the markers; then open and save it again under a
# comma locale and get the same bytes.
set -euo pipefail
bin="$1"
source "$(dirname "$0")/e2e_common.sh"
e2e_in_xvfb "$@"
e2e_need xdotool

e2e_scratch
E2E_ONLY_VISIBLE=1
export QT_LOGGING_RULES="trailbook.markers.debug=true;$E2E_PLACES"
caption="Trailbook - Kestrane Software"
log="$work/trailbook.log"
passed=0

shown() { grep -F 'trailbook.markers: shows:' "$log" | tail -1 | sed 's/^.*shows: //'; }
shows() { [[ "$(shown)" == "$1" ]]; }
expect_shown() { # expect_shown <names joined with |>
    wait_for shows "$1" || fail "the list shows '$(shown)', not '$1'"
}
start() { # start [environment assignments...]
    env "$@" "$bin/Trailbook" >"$log" 2>&1 &
    pid=$!
    focus "$caption"
    # Laid out and taking input: its controls stand where they are drawn.
    wait_for place_known "$caption" CmdMarkerAdd || fail "Trailbook's window never settled"
}
stop() {
    stop_program Trailbook
}
form="" # the marker form last opened
marker_menu() { # marker_menu <item key> <dialog caption>
    focus "$caption"
    menu_key alt+m
    xdotool key "$1"
    focus "$2"
    form="$2"
}
# fill_marker <name> [latitude longitude altitude comment]: typed into the marker form's
# boxes in turn, each found by name; then OK.
fill_marker() {
    local boxes=(TextMarkerName TextLatValue TextLonValue TextAltitude TextComment) i=0 value
    for value in "$@"; do
        set_text "$form" "${boxes[i]}" "$value"
        i=$((i + 1))
    done
    press "$form" CmdOK
}
# dup_choice <button>: in "Duplicate Marker Name", CmdOverwriteDup, CmdEditDup or CmdCancelDup.
dup_choice() {
    press "Duplicate Marker Name" "$1"
    wait_window_closed "Duplicate Marker Name"
}
file_dialog() { # file_dialog <item key> <dialog caption> <path>
    focus "$caption"
    menu_key alt+f
    xdotool key "$1"
    answer_dialog "$2" "$3"
}
saved() { wait_for test -f "$1" || fail "Save Marker List wrote no $1"; }

start
# Add: the proposed name; then two markers with typed values.
marker_menu a "Add Marker"
press "$form" CmdOK
expect_shown "Mark0"
marker_menu a "Add Marker"
fill_marker "Camp" 40.5 -79.25 310 "by the river"
expect_shown "Camp|Mark0"
marker_menu a "Add Marker"
fill_marker "Ridge" 40.75 -79.5 820
expect_shown "Camp|Mark0|Ridge"
echo "ok: Add Marker stored the proposed name and two markers with typed values"
passed=$((passed + 1))

# Edit the selected marker (Ridge) onto a taken name: Edit in the duplicate dialog
# proposes "Camp_NEW", and OK renames it.
marker_menu e "Edit Marker"
fill_marker "Camp"
dup_choice CmdEditDup
press "$form" CmdOK
expect_shown "Camp|Camp_NEW|Mark0"
echo "ok: a rename onto a taken name went through Duplicate Marker Name > Edit to Camp_NEW"
passed=$((passed + 1))

# Add and delete a marker: Delete asks, OK removes it.
marker_menu a "Add Marker"
fill_marker "Summit" 41 -80 1500
expect_shown "Camp|Camp_NEW|Mark0|Summit"
marker_menu d "Delete Marker"
xdotool key Return
expect_shown "Camp|Camp_NEW|Mark0"
echo "ok: Delete Marker asked and removed the selected marker"
passed=$((passed + 1))

# A new marker under a taken name: Overwrite replaces Camp's values; Cancel adds nothing.
marker_menu a "Add Marker"
fill_marker "Camp" 40.5 -79.25 999 "moved up"
dup_choice CmdOverwriteDup
marker_menu a "Add Marker"
fill_marker "Mark0" 1 2 3
dup_choice CmdCancelDup
expect_shown "Camp|Camp_NEW|Mark0"

list="$work/list.txt"
file_dialog s "Save As" "$list"
saved "$list"
stop
names=$(grep -a '^"' "$list" | awk 'NR % 3 == 1' | tr -d '"\r' | paste -sd '|')
[[ "$names" == "Mark0|Camp|Camp_NEW" ]] || fail "the saved list holds '$names'"
grep -a -q $'^999\r$' "$list" || fail "Camp was not overwritten"
grep -a -q $'^"moved up"\r$' "$list" || fail "Camp's new comment is missing"
grep -a -q -F 'Summit' "$list" && fail "the deleted marker was saved"
grep -a -q -F 'Ridge' "$list" && fail "the old name of the renamed marker was saved"
grep -a -q $'^40.75\r$' "$list" || fail "the renamed marker lost its latitude"
echo "ok: duplicate Overwrite replaced Camp, Cancel added nothing, and Save List wrote the three"
passed=$((passed + 1))

# Open Marker List in a new Trailbook: the markers are in the list, and a save gives the
# same bytes.
start
file_dialog o "Open" "$list"
expect_shown "Camp|Camp_NEW|Mark0"
file_dialog s "Save As" "$work/again.txt"
saved "$work/again.txt"
stop
cmp "$list" "$work/again.txt" || fail "the list saved after Open Marker List differs"
echo "ok: Open Marker List showed the saved markers, and saving them again gave the same bytes"
passed=$((passed + 1))

# The same under a comma locale, built here without root when the system lacks it.
locale_env=()
if locale -a 2>/dev/null | grep -q -i '^de_DE\.utf-\?8$'; then
    locale_env=(LC_ALL=de_DE.UTF-8)
elif command -v localedef >/dev/null && mkdir -p "$work/locale" && localedef -i de_DE -f UTF-8 "$work/locale/de_DE.UTF-8" >/dev/null 2>&1; then
    locale_env=(LOCPATH="$work/locale" LC_ALL=de_DE.UTF-8)
fi
if [[ ${#locale_env[@]} -eq 0 ]]; then
    echo "SKIP: no de_DE.UTF-8 locale can be had here"
else
    [[ "$(env "${locale_env[@]}" /usr/bin/printf '%.1f' 2.5)" == "2,5" ]] || fail "the locale gives no decimal comma"
    start "${locale_env[@]}"
    file_dialog o "Open" "$list"
    expect_shown "Camp|Camp_NEW|Mark0"
    file_dialog s "Save As" "$work/komma.txt"
    saved "$work/komma.txt"
    stop
    cmp "$list" "$work/komma.txt" || fail "the list saved under de_DE.UTF-8 differs"
    echo "ok: under de_DE.UTF-8 the reopened list was saved with identical bytes"
    passed=$((passed + 1))
fi
echo "$passed passed, 0 failed"
