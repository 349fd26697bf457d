#!/usr/bin/env bash
# The built program under a real X server (Xvfb), driven by keyboard as a user does:
# open the sample, F4, F2 (the first Save Data asks for the file), Ctrl+D, F2 again
# (it appends), then File > Exit. Checks the window titles, the report file and the
# saved work. Usage: xvfb_road.sh <tarnu executable> <sample sequence file>
set -euo pipefail

tarnu=$1
sample=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/tarnu-xvfb-XXXXXX")
xvfb_pid=""
tarnu_pid=""

cleanup() {
  [ -n "$tarnu_pid" ] && kill "$tarnu_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "xvfb_road: $*" >&2
  echo "--- windows:" >&2
  xdotool search --onlyvisible --name . getwindowname %@ >&2 2>/dev/null || true
  echo "--- program output:" >&2
  cat "$work/tarnu.log" >&2 2>/dev/null || true
  exit 1
}

# Polls the command until it succeeds, for at most the seconds given.
wait_for() {
  local seconds=$1
  shift
  local deadline=$((SECONDS + seconds))
  until "$@" >/dev/null 2>&1; do
    [ $SECONDS -ge $deadline ] && return 1
    sleep 0.1
  done
}

# The id of the visible window whose whole title is the text, once it shows.
window_titled() {
  local title=$1
  wait_for 20 xdotool search --onlyvisible --name "^${title}\$" || fail "no window titled \"$title\""
  xdotool search --onlyvisible --name "^${title}\$" | head -n 1
}

focus() {
  xdotool windowfocus --sync "$1" || fail "cannot focus window $1"
}

file_holds() {
  grep -qF -- "$2" "$1"
}

# A free display of its own: Xvfb names it on the descriptor given.
mkfifo "$work/display.fifo"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display.fifo" 2>"$work/xvfb.log" &
xvfb_pid=$!
read -r -t 20 display <"$work/display.fifo" || { cat "$work/xvfb.log" >&2; fail "the X server did not start"; }
export DISPLAY=":$display"

# A home of its own: the settings file and the automatic work file go there.
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/config"
mkdir -p "$HOME/Documents"
cp "$sample" "$work/sample.seq"
report="$work/results.txt"

# Qt keeps a few process-lifetime allocations: no leak check on a sanitizer build.
ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0} QT_QPA_PLATFORM=xcb "$tarnu" "$work/sample.seq" >"$work/tarnu.log" 2>&1 &
tarnu_pid=$!

main=$(window_titled "Tarnu - sample.seq")
focus "$main"

xdotool key F4
xdotool key F2
dialog=$(window_titled "Save As")
focus "$dialog"
xdotool key ctrl+a
xdotool type --delay 5 "$report"
xdotool key Return
wait_for 20 file_holds "$report" "Current Tarnu" || fail "Save Data wrote no key information to $report"
wait_for 10 bash -c "! xdotool search --onlyvisible --name '^Save As\$'" || fail "the Save As dialog stayed open"

focus "$main"
xdotool key ctrl+d
xdotool key F2
wait_for 20 file_holds "$report" "Current Tarnu Duplexes" || fail "Save Data did not add the duplexes to $report"
grep -q "^Sequence: sample.seq" "$report" || fail "the report has no header for the sample"

# File > Exit from the keyboard; the program ends and leaves its work saved. A key
# that came before the menu opened is lost, so the menu is tried again a few times.
ended=""
for attempt in 1 2 3; do
  focus "$main"
  xdotool key alt+f
  sleep 0.3
  xdotool key x
  if wait_for 10 bash -c "! kill -0 $tarnu_pid"; then
    ended=yes
    break
  fi
  xdotool key Escape Escape
done
[ -n "$ended" ] || fail "the program did not end after File > Exit"
status=0
wait "$tarnu_pid" || status=$?
tarnu_pid=""
[ "$status" -eq 0 ] || fail "the program ended with status $status"
[ -s "$HOME/Documents/Saved Work.wrk" ] || fail "no saved work after the exit"
echo "xvfb_road: open, F4, Ctrl+D, F2 and exit under Xvfb passed"
