#!/usr/bin/env bash
# The preview's frame rate in Aqualume's dialog while a slider is dragged:
# `corvane run Aqualume --dialog` headless on a 1000 x 1000 image (a 500 x 500
# preview), with the preset of row ROW of the list chosen (the factory presets
# in name order from row 0; 9 is Whirlpool, the slowest), is given MOVES drags of Wave-I Frequency (each
# a new value: a preview pass, a new waveform diagram and the display of the
# result) and cancelled; the same run without the drags is subtracted.
# FREQUENCY is that preset's Wave-I Frequency (where the thumb starts). Run on
# one core (taskset -c 0); prints the time per frame and frames per second in
# processor time (what the machine's other load does not change) and in wall
# time.
#   dialog_drag.sh CORVANE PLUGINS_DIR [ROW FREQUENCY] [MOVES]
set -euo pipefail
corvane=$1 plugins=$2 row=${3:-9} start=${4:-85} moves=${5:-40}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export CORVANE_REGISTRY=$work/registry.reg CORVANE_UI=headless

convert -size 1000x1000 gradient:'#204060-#e0c080' -depth 8 "PNG24:$work/in.png"
# Wave-I Frequency's track starts at (540, 154); the thumb sits at 540 + the value.
frequency=50
{
  echo idle
  # The list opens below its box (576, 472), 13 pixels a row from 493.
  echo "click 650 477"
  echo "click 600 $((493 + row * 13 + 6))"
  echo "drag $((540 + start)) 154 $((540 + frequency)) 154 1"
} >"$work/start.script"
cp "$work/start.script" "$work/drag.script"
for ((i = 0; i < moves; i++)); do
  from=$((540 + frequency + (i % 2) * 10)) to=$((540 + frequency + ((i + 1) % 2) * 10))
  echo "drag $from 154 $to 154 1" >>"$work/drag.script"
done
echo "key Escape" | tee -a "$work/start.script" >>"$work/drag.script"

# Processor and wall seconds of one run of SCRIPT.
measure() {
  local out
  rm -f "$CORVANE_REGISTRY"
  out=$( { TIMEFORMAT='%U %S %R'; time CORVANE_UI_SCRIPT=$1 taskset -c 0 "$corvane" run Aqualume "$work/in.png" \
    "$work/out.png" --dialog --plugins "$plugins" >/dev/null 2>&1 || true; } 2>&1)
  echo "$out"
}
read -r su ss sr <<<"$(measure "$work/start.script")"
read -r du ds dr <<<"$(measure "$work/drag.script")"
awk -v n="$moves" -v su="$su" -v ss="$ss" -v sr="$sr" -v du="$du" -v ds="$ds" -v dr="$dr" -v p="row $row" 'BEGIN {
  cpu = (du + ds - su - ss) / n; wall = (dr - sr) / n
  printf "%s: %d frames while dragging Wave-I Frequency\n", p, n
  printf "  processor time per frame %.1f ms (%.1f frames/s)\n", cpu * 1000, 1 / cpu
  printf "  wall time per frame      %.1f ms (%.1f frames/s)\n", wall * 1000, 1 / wall
}'
