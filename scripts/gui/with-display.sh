#!/usr/bin/env bash
# Runs a command where X windows can be shown, clicked and photographed:
# on the display in DISPLAY when there is one, else (or with
# CORVANE_GUI_PRIVATE=1) on a private Xvfb that this script starts on a free
# display number and stops afterwards. Exits 77 (a skipped CTest test) when
# no display can be had.
#   with-display.sh COMMAND [ARGUMENT...]
set -uo pipefail

if [ -n "${DISPLAY:-}" ] && [ "${CORVANE_GUI_PRIVATE:-0}" != 1 ]; then
  exec "$@"
fi
if ! command -v Xvfb >/dev/null 2>&1; then
  echo "with-display: no DISPLAY and no Xvfb (install xvfb)" >&2
  exit 77
fi

work=$(mktemp -d)
xvfb_pid=
cleanup() {
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null
    wait "$xvfb_pid" 2>/dev/null
  fi
  rm -rf "$work"
}
trap cleanup EXIT

# Xvfb picks a free display itself and writes its number when it is ready, so
# tests running side by side never share a screen.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 1 100); do
  [ -s "$work/display" ] && break
  if ! kill -0 "$xvfb_pid" 2>/dev/null; then break; fi
  sleep 0.1
done
if [ ! -s "$work/display" ]; then
  echo "with-display: Xvfb did not start:" >&2
  cat "$work/xvfb.log" >&2
  exit 77
fi
export DISPLAY=":$(head -n1 "$work/display")"
unset WAYLAND_DISPLAY
"$@"
status=$?
exit $status
