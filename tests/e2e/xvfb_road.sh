#!/usr/bin/env bash
# The built program under a real X server (Xvfb), driven by keyboard as a user does:
# open the sample, F4, F2 (the first Save Data asks for the file), Ctrl+D, F2 again
# (it appends), then File > Exit. Checks the window titles, the report file and the
# saved work. Usage: xvfb_road.sh <tarnu executable> <sample sequence file>
set -euo pipefail

road_name=xvfb_road
. "$(dirname "$0")/xvfb_lib.sh"
report="$work/results.txt"
start_tarnu "$1" "$2"

xdotool key F4
xdotool key F2
answer_save_as "$report"
wait_for 20 file_holds "$report" "Current Tarnu" || fail "Save Data wrote no key information to $report"

focus "$main"
xdotool key ctrl+d
xdotool key F2
wait_for 20 file_holds "$report" "Current Tarnu Duplexes" || fail "Save Data did not add the duplexes to $report"
grep -q "^Sequence: sample.seq" "$report" || fail "the report has no header for the sample"

exit_tarnu
echo "xvfb_road: open, F4, Ctrl+D, F2 and exit under Xvfb passed"
