# Shared by the Xvfb road scripts (sourced): a display of its own, a home of its own,
# the program started on a copy of the sample, and the polling and key helpers.
# The sourcing script sets road_name before sourcing and calls start_tarnu.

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
  echo "$road_name: $*" >&2
  echo "--- windows:" >&2
  xdotool search --onlyvisible --name . getwindowname %@ >&2 2>/dev/null || true
  if [ -n "${report:-}" ] && [ -f "$report" ]; then
    echo "--- report:" >&2
    cat "$report" >&2
  fi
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

window_gone() {
  wait_for "${2:-10}" bash -c "! xdotool search --onlyvisible --name '^$1\$'" || fail "the window \"$1\" stayed open"
}

focus() {
  xdotool windowfocus --sync "$1" || fail "cannot focus window $1"
}

# Presses the key and gives the focus to the dialog of the title it opens.
dialog_by_key() {
  local dialog
  xdotool key "$1"
  dialog=$(window_titled "$2")
  focus "$dialog"
}

file_holds() {
  grep -qF -- "$2" "$1"
}

# The program's windows without a title: an open menu's popup.
menu_open() {
  [ -n "$(comm -23 <(xdotool search --onlyvisible --class '^tarnu$' | sort) <(xdotool search --onlyvisible --name . | sort))" ]
}

menu_closed() {
  ! menu_open
}

# Opens a menu of the main window by its key (alt+letter). A key that comes before the
# menu bar is ready is lost, so the key is tried again until the popup shows.
open_menu() {
  for _ in 1 2 3 4 5; do
    focus "$main"
    xdotool key "$1"
    wait_for 2 menu_open && return 0
  done
  fail "the menu of $1 did not open"
}

# A menu command: the menu's key, then the item's key; waits until the menu is gone.
menu_command() {
  open_menu "$1"
  xdotool key "$2"
  wait_for 10 menu_closed || fail "the menu of $1 stayed open after $2"
}

# Answers the first Save Data's file question with the report path.
answer_save_as() {
  local dialog
  dialog=$(window_titled "Save As")
  focus "$dialog"
  xdotool key ctrl+a
  xdotool type --delay 5 "$1"
  xdotool key Return
  window_gone "Save As"
}

# Starts the X server and the program on a copy of the sample in a home of its own
# (the settings file and the automatic work file go there); sets main to its window.
start_tarnu() {
  local tarnu=$1 sample=$2 display
  mkfifo "$work/display.fifo"
  # A free display of its own: Xvfb names it on the descriptor given.
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display.fifo" 2>"$work/xvfb.log" &
  xvfb_pid=$!
  read -r -t 20 display <"$work/display.fifo" || {
    cat "$work/xvfb.log" >&2
    fail "the X server did not start"
  }
  export DISPLAY=":$display"
  export HOME="$work/home" XDG_CONFIG_HOME="$work/home/config"
  mkdir -p "$HOME/Documents"
  cp "$sample" "$work/sample.seq"
  # Qt keeps a few process-lifetime allocations: no leak check on a sanitizer build.
  ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0} QT_QPA_PLATFORM=xcb "$tarnu" "$work/sample.seq" >"$work/tarnu.log" 2>&1 &
  tarnu_pid=$!
  main=$(window_titled "Tarnu - sample.seq")
  focus "$main"
}

# File > Exit from the keyboard; the program ends with status 0 and leaves its work
# saved. A command given runs after each try (to answer what the program asks first).
exit_tarnu() {
  local answer=${1:-} ended="" status=0
  for _ in 1 2 3; do
    open_menu alt+f
    xdotool key x
    [ -z "$answer" ] || "$answer"
    if wait_for 10 bash -c "! kill -0 $tarnu_pid"; then
      ended=yes
      break
    fi
    xdotool key Escape Escape
  done
  [ -n "$ended" ] || fail "the program did not end after File > Exit"
  wait "$tarnu_pid" || status=$?
  tarnu_pid=""
  [ "$status" -eq 0 ] || fail "the program ended with status $status"
  [ -s "$HOME/Documents/Saved Work.wrk" ] || fail "no saved work after the exit"
}

# Succeeds when the window's rectangle (pixels from its top left) holds more than one
# colour, that is something is drawn there on the dialog's plain background.
drawn_at() {
  local window=$1 x=$2 y=$3 w=$4 h=$5 colours
  colours=$(xwd -id "$window" -silent | xwdtopnm 2>/dev/null | pnmcut -left "$x" -top "$y" -width "$w" -height "$h" |
    ppmhist -noheader | wc -l)
  [ "$colours" -gt 1 ]
}

# The window's width in pixels.
window_width() {
  xdotool getwindowgeometry --shell "$1" | sed -n 's/^WIDTH=//p'
}

# The letters of a sequence file's ORIGIN section, in capitals.
sequence_letters() {
  sed -n '/^ORIGIN/,/^\/\//{/^ORIGIN/d;p;}' "$1" | tr -cd 'a-zA-Z' | tr 'a-z' 'A-Z'
}

# The letters of a sequence file in the program's own form (a title line, then letters).
saved_letters() {
  tail -n +2 "$1" | tr -cd 'a-zA-Z' | tr 'a-z' 'A-Z'
}
