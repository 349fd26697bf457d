#!/usr/bin/env bash
# A primer-pair search by keyboard under a real X server: F3 opens the search dialog,
# OK searches with the default conditions, the Search Status dialog finishes and its OK
# opens the Primer Pairs window; Save Data (F2) writes the pairs, a click on the first
# row makes it the document's pair and opens the PCR window, F2 adds the PCR block.
# Checks that the PCR block holds the first pair's primers.
# Usage: xvfb_search_road.sh <tarnu executable> <sample sequence file>
set -euo pipefail

road_name=xvfb_search_road
. "$(dirname "$0")/xvfb_lib.sh"
report="$work/results.txt"
start_tarnu "$1" "$2"

dialog_by_key F3 "Search for Primers and Probes"
xdotool key Return
window_gone "Search for Primers and Probes"

# The status dialog shows its OK button (template units, 300 wide) when the search ends;
# until then only Stop takes keys, so nothing is typed before it.
status=$(window_titled "Search Status")
scale=$(($(window_width "$status") * 100 / 300))
ok_x=$((185 * scale / 100)) ok_y=$((225 * scale / 100)) ok_w=$((50 * scale / 100)) ok_h=$((14 * scale / 100))
wait_for 60 drawn_at "$status" "$ok_x" "$ok_y" "$ok_w" "$ok_h" || fail "the search did not finish"
# OK takes the focus when the search ends.
focus "$status"
xdotool key Return
window_gone "Search Status"

# The Primer Pairs window is the active one: its report first.
focus "$main"
xdotool key F2
answer_save_as "$report"
# The list's first row: number, upper and lower primer positions, product length, ...
wait_for 20 grep -Eq $'^ +1 +[0-9]+ +[0-9]+ ' "$report" || fail "Save Data wrote no primer pairs to $report"
read -r _ upper lower _ < <(tr -d '\r' <"$report" | grep -E '^ +1 +[0-9]+ +[0-9]+ ' | head -n 1)

# The first row of the table, where the fresh window cascade puts it (main window pixels).
focus "$main"
# The click opens the PCR window before the server hands on the next key.
xdotool mousemove --window "$main" 105 217 click 1
xdotool key F2
wait_for 20 grep -Eq $'^ +PCR\r?$' "$report" || fail "Save Data did not add a PCR block to $report"
pcr=$(tr -d '\r' <"$report" | sed -n '/^ *PCR$/,$p')
echo "$pcr" | grep -Eq "^Upper Primer +$upper " || fail "the PCR block has not the first pair's upper primer at $upper"
echo "$pcr" | grep -Eq "^Lower Primer +$lower " || fail "the PCR block has not the first pair's lower primer at $lower"

exit_tarnu
echo "$road_name: F3, the search, the first pair and the PCR report under Xvfb passed"
