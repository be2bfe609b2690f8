# Functions of the real-window tests (source this file): find a program's
# window, click it and type into it with xdotool, photograph the screen with
# xwd and read pixels of the photograph. Use under with-display.sh.
#
#   gui_require TOOL...              exit 77 (skipped) unless every tool exists
#   gui_wait_window TITLE [SECONDS]  prints the id of the window with that title
#   gui_click WINDOW X Y [BUTTON]    a click at client point (X, Y) of the window
#   gui_key WINDOW KEY...            keys (xdotool names: Return, Escape, F1 ...)
#   gui_photo FILE                   the whole screen as an XWD file (and FILE.png
#                                    beside it when ImageMagick is there)
#   gui_window_origin WINDOW         prints "X Y", the window's client origin on the screen
#   gui_pixel FILE X Y               prints "R G B" of a screen pixel of the photo
#   gui_expect_pixel FILE X Y R G B [TOLERANCE]
#                                    fails (returns 1, says why) unless the pixel
#                                    is that colour, each channel within TOLERANCE

GUI_LIB_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

gui_require() {
  local tool
  for tool in "$@"; do
    if ! command -v "$tool" >/dev/null 2>&1; then
      echo "gui: $tool is missing; skipping" >&2
      exit 77
    fi
  done
}

gui_wait_window() {
  local title=$1 seconds=${2:-20} id
  local tries=$((seconds * 10))
  while [ "$tries" -gt 0 ]; do
    id=$(xdotool search --onlyvisible --name "^${title}\$" 2>/dev/null | head -n1)
    if [ -n "$id" ]; then
      echo "$id"
      return 0
    fi
    sleep 0.1
    tries=$((tries - 1))
  done
  echo "gui: no window \"$title\" after $seconds s" >&2
  return 1
}

gui_window_origin() {
  local X Y WIDTH HEIGHT SCREEN WINDOW
  eval "$(xdotool getwindowgeometry --shell "$1")"
  echo "$X $Y"
}

gui_click() {
  local window=$1 x=$2 y=$3 button=${4:-1}
  xdotool mousemove --sync --window "$window" "$x" "$y" click "$button"
}

gui_key() {
  local window=$1
  shift
  xdotool windowfocus --sync "$window" 2>/dev/null || true
  xdotool key --delay 50 "$@"
}

gui_photo() {
  local file=$1
  xwd -root -silent -out "$file"
  if command -v convert >/dev/null 2>&1; then
    convert "xwd:$file" "PNG24:$file.png" 2>/dev/null || true
  fi
}

gui_pixel() {
  python3 "$GUI_LIB_DIR/xwd_pixel.py" "$1" "$2" "$3"
}

gui_expect_pixel() {
  local file=$1 x=$2 y=$3 r=$4 g=$5 b=$6 tolerance=${7:-0}
  local got
  got=$(gui_pixel "$file" "$x" "$y") || return 1
  read -r gr gg gb <<<"$got"
  local d
  for d in $((gr - r)) $((gg - g)) $((gb - b)); do
    if [ "${d#-}" -gt "$tolerance" ]; then
      echo "gui: pixel ($x, $y) is $gr $gg $gb, expected $r $g $b" >&2
      return 1
    fi
  done
  return 0
}
