#!/usr/bin/env bash
# The LCR window's dialog bar by keyboard under a real X server: F10 moves the current
# position into the sequence, Analyze > LCR (Alt+A, L) opens the window there, Tab goes into the
# bar (Tail Length, Primer Tm, Select); Space on Select takes the probes and Save Data
# (F2) writes them; a lower Primer Tm typed into the bar (Return) makes the window
# design shorter, cooler probes, and F2 again shows them.
# Usage: xvfb_lcr_bar.sh <tarnu executable> <sample sequence file>
set -euo pipefail

road_name=xvfb_lcr_bar
. "$(dirname "$0")/xvfb_lib.sh"
report="$work/results.txt"
start_tarnu "$1" "$2"

dialog_by_key F10 "Current Position"
xdotool key ctrl+a
xdotool type 300
xdotool key Return
window_gone "Current Position"

menu_command alt+a l
xdotool key Tab Tab Tab space F2
answer_save_as "$report"
wait_for 20 grep -Eq $'^ +LCR\r?$' "$report" || fail "Save Data wrote no LCR block to $report"

# The probes of the last LCR block, as "length Tm" lines.
probes() {
  tr -d '\r' <"$report" | awk '
    /^ +LCR$/ { n = 0; delete length_of; delete tm_of }
    /^(Original|Common|Variant) Probe: .*[UL][0-9]+$/ { n++; l = $NF; sub(/.*[UL]/, "", l); length_of[n] = l }
    /^Tm: / && n > 0 { tm_of[n] = $2 }
    END { for (i = 1; i <= n; i++) print length_of[i], tm_of[i] }'
}
before=$(probes)
[ "$(echo "$before" | wc -l)" -ge 4 ] || fail "Select took no probes at the position: $before"

# Back from Select to the Primer Tm box; the new value is taken on Return.
focus "$main"
xdotool key shift+Tab ctrl+a
xdotool type 50
xdotool key Return F2
wait_for 20 bash -c "[ \$(grep -Ec $'^ +LCR\r?\$' '$report') -ge 2 ]" || fail "the second Save Data wrote no LCR block"
after=$(probes)
[ "$(echo "$after" | wc -l)" = "$(echo "$before" | wc -l)" ] || fail "the probes changed in number: $before / $after"
paste -d ' ' <(echo "$before") <(echo "$after") | while read -r length tm new_length new_tm; do
  [ "$new_length" -lt "$length" ] || fail "a probe of $length letters did not get shorter for the lower Tm ($new_length)"
  awk -v a="$tm" -v b="$new_tm" 'BEGIN { exit !(b < a) }' || fail "a probe's Tm $tm did not go down ($new_tm)"
done

exit_tarnu
echo "$road_name: the LCR bar's Select and Primer Tm by keyboard under Xvfb passed"
