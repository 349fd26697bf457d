#!/usr/bin/env bash
# The sequence editor by keyboard under a real X server: Alt+S opens it on the sample's
# sequence with the caret before the first letter; typing, Shift+Left and Ctrl+X (cut),
# Ctrl+V twice (paste), Ctrl+Z (undo the second paste), Ctrl+F (find) with Delete on
# the found letters, then Shift+Return (accept and close). Key Info (F4) and Save Data
# (F2) then show the edited sequence's length and its first letters, and the exit
# saves it to a sequence file.
# Usage: xvfb_editor_road.sh <tarnu executable> <sample sequence file>
set -euo pipefail

road_name=xvfb_editor_road
. "$(dirname "$0")/xvfb_lib.sh"
report="$work/results.txt"
start_tarnu "$1" "$2"
original=$(sequence_letters "$work/sample.seq")
[ ${#original} -gt 100 ] || fail "the sample holds no sequence"

typed=TTTTGGGG
found=${original:0:6}
xdotool key alt+s
xdotool type --delay 20 "$typed"
# The last four typed letters go to the clipboard and come back twice; undo takes the
# second copy back: the typed letters stand before the sequence again.
xdotool key shift+Left shift+Left shift+Left shift+Left ctrl+x ctrl+v ctrl+v ctrl+z
dialog_by_key ctrl+f "Search in Nucleic Acid"
xdotool key ctrl+a
xdotool type --delay 20 "$found"
xdotool key Return
window_gone "Search in Nucleic Acid"
focus "$main"
xdotool key Delete shift+Return
# The editor's menus have no Analyze: its menu opening shows the document's window again.
open_menu alt+a
xdotool key Escape
wait_for 10 menu_closed || fail "the Analyze menu stayed open"

edited=$typed${original:6}
xdotool key F4 F2
answer_save_as "$report"
wait_for 20 file_holds "$report" "Current Tarnu (+ strand)" || fail "Save Data wrote no key information to $report"
length=$(tr -d '\r' <"$report" | sed -n 's/^Sequence Length: *\([0-9]*\)$/\1/p')
[ "$length" = "${#edited}" ] || fail "the sequence is $length long, not the edited ${#edited}"
# The current tarnu at the first position, its letters in threes between 5' and 3'.
tarnu=$(tr -d '\r' <"$report" | sed -n "/^Current Tarnu (+ strand)/,/^Length/{s/^5' \\([ACGT ]*\\) 3'\$/\\1/p;}" | tr -d ' ')
[ -n "$tarnu" ] && [ "$tarnu" = "${edited:0:${#tarnu}}" ] ||
  fail "the current tarnu $tarnu is not the start of the edited sequence ${edited:0:30}"

# The exit asks to save the changed sequence; Yes opens Save As, and the file named
# there gets the edited letters.
saved="$work/edited.seq"
save_the_changes() {
  wait_for 5 xdotool search --onlyvisible --name '^Tarnu$' || return 0
  focus "$(xdotool search --onlyvisible --name '^Tarnu$' | head -n 1)"
  xdotool key alt+y
  answer_save_as "$saved"
}
exit_tarnu save_the_changes
[ "$(saved_letters "$saved")" = "$edited" ] || fail "the saved sequence is not the edited one: $(head -c 200 "$saved")"
echo "$road_name: type, cut, paste, undo, find and accept in the editor under Xvfb passed"
