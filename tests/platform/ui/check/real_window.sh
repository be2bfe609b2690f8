#!/usr/bin/env bash
# The check dialog (ui_check_dialog.cpp) in real SDL2 windows, its module
# loaded by ui_check_host like a plug-in: the dialog appears with its painted
# colours and standard controls, takes a click and keys from xdotool, opens its
# drop-down list, and ends; the second run, in the module loaded again, shows
# that the service starts anew after shutting down and being unloaded;
# neither run leaves a thread behind.
#   real_window.sh HOST MODULE        (under scripts/gui/with-display.sh)
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../../../scripts/gui/gui-lib.sh"
gui_require xdotool xwd python3

host=$1
module=$2
work=$(mktemp -d)
pid=
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "real window: $*" >&2
  echo "--- program output:" >&2
  cat "$work/out" "$work/err" >&2
  exit 1
}

wait_for_line() {  # wait_for_line TEXT COUNT: until the output has COUNT lines TEXT
  local tries=200
  while [ "$(grep -c -x "$1" "$work/out")" -lt "${2:-1}" ]; do
    tries=$((tries - 1))
    [ "$tries" -gt 0 ] || fail "no \"$1\" from the program"
    sleep 0.1
  done
}

expect() {  # expect PHOTO X Y R G B: a client pixel of the dialog
  gui_expect_pixel "$1" $((ox + $2)) $((oy + $3)) "$4" "$5" "$6" 2 || fail "in $(basename "$1")"
}

"$host" "$module" 30 2 >"$work/out" 2>"$work/err" &
pid=$!

window=$(gui_wait_window "Corvane UI check" 20) || fail "the dialog did not appear"
wait_for_line ready
sleep 0.3
read -r ox oy < <(gui_window_origin "$window")

gui_photo "$work/shown.xwd"
expect "$work/shown.xwd" 100 200 40 140 160    # the painted background
expect "$work/shown.xwd" 240 130 200 60 40     # the red target
expect "$work/shown.xwd" 140 30 255 255 255    # the drop-down list's field, over the surface
expect "$work/shown.xwd" 156 25 212 208 200    # its arrow button
expect "$work/shown.xwd" 140 70 255 255 255    # the edit field

gui_click "$window" 240 130
wait_for_line clicked
sleep 0.3
gui_photo "$work/clicked.xwd"
expect "$work/clicked.xwd" 240 130 250 180 30  # orange after the click
expect "$work/clicked.xwd" 100 200 40 140 160

gui_click "$window" 100 30                      # opens the list below the box (rows from y 42)
sleep 0.4
gui_photo "$work/open.xwd"
expect "$work/open.xwd" 140 48 10 36 106        # the selected first row, highlighted
expect "$work/open.xwd" 140 74 255 255 255      # the third row
gui_key "$window" Escape                        # closes the list only
sleep 0.3
grep -q "^result" "$work/out" && fail "Escape on the open list ended the dialog"
gui_key "$window" Escape
wait_for_line "result cancel"

# The second run: a new window after the service shut down in between.
window=$(gui_wait_window "Corvane UI check" 20) || fail "the second dialog did not appear"
wait_for_line ready 2
sleep 0.3
gui_key "$window" Return
wait_for_line "result ok"
wait "$pid"
status=$?
pid=
[ "$status" -eq 0 ] || fail "the host exited with $status"
[ "$(grep -c -x "threads 1" "$work/out")" -eq 2 ] || fail "threads were left behind"
echo "real window: passed"
