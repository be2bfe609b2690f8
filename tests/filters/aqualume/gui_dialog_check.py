#!/usr/bin/env python3
"""Aqualume's dialog in a real window: `corvane run Aqualume IN OUT --dialog`
(natively through SDL2, or corvane.exe under Wine), driven with xdotool by the
real-window harness and photographed:

  gui_dialog_check.py --harness WINDOW_TEST_PY --work DIR --program CORVANE
                      --plugins DIR [--launcher CMD] [--windows --registry-query CMD...]
                      -- HARNESS_OPTIONS...

The dialog is photographed as it opens on Griddle (both waveform diagrams
drawn, dark below the curve and beige above it; the shape selectors show
their cells of the waveshape sheet), with the preset list open, and after
Dance Floor was chosen from it, Wave-I Frequency dragged to 60 and the Wave-II
shape selector right-clicked; Apply ends it. The written image must then be
byte for byte what `corvane run Aqualume IN OUT --record <"Last Used">`
writes, and "Last Used" must hold Dance Floor with Wave-I Frequency 60.
"""
import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "shell"))
from gui_dialog_check import DialogRun, record_bits, report  # noqa: E402

PRESET_LIST = (650, 477)
DANCE_FLOOR = (600, 524)  # in the open list, whose items are 12 (Wine) or 13 pixels high from 493
FREQUENCY_TRACK = (540, 154)  # Wave-I Frequency: the thumb sits at 540 + the value
WAVE2_SHAPE = (695, 95)
APPLY = (626, 518)
BEIGE, DARK = "E3D9CB", "100000"
# Griddle as the dialog opens: the tops of both diagrams beige, their lower
# rows dark, the shape selectors' cells yellow shades.
OPENED = [(540, 256, BEIGE), (560, 305, DARK), (600, 290, DARK), (661, 256, BEIGE), (700, 305, DARK),
          (595, 95, "7F7F00"), (695, 95, "FCFC00")]
# The record's first fields: four placements of 9 bits from bit 48 (Dance
# Floor's Wave-I vertical one is 81), Wave-I Intensity (7), Wave-I Frequency (7).
WAVE1_VERTICAL, WAVE1_FREQUENCY = (48, 9), (48 + 36 + 7, 7)


def main():
    dialog = DialogRun('a stale "Last Used" is removed after it', "Aqualume", "Aqualume 1.15")
    replayed = os.path.join(dialog.args.work, "record.png")
    if os.path.exists(replayed):
        os.remove(replayed)

    steps = ["shot:opened"] + ["pixel:%d,%d=%s" % probe for probe in OPENED]
    # Dance Floor is the list's third entry (the shell moves the focus away
    # after every choice, so the keyboard cannot walk the list).
    steps += ["click:%d,%d" % PRESET_LIST, "wait:300", "shot:list-open", "click:%d,%d" % DANCE_FLOOR, "wait:300"]
    x, y = FREQUENCY_TRACK
    steps += ["drag:%d,%d,%d,%d" % (x + 15, y, x + 60, y), "click:%d,%d,3" % WAVE2_SHAPE, "wait:500"]
    # Wave-I's diagram is drawn again for its new frequency (Wave-II's new
    # shape is a draw of the generator: anything may show there).
    steps += ["shot:changed", "pixel:540,256=%s" % BEIGE, "pixel:580,305=%s" % DARK]
    steps += ["click:%d,%d" % APPLY]
    # The dialog must open on Griddle: no "Last Used" of an earlier run.
    dialog.clear_after_setup(["delete", "HKLM\\" + dialog.key, "/v", "Last Used", "/f"])
    failures = [] if dialog.run(steps) == 0 else ["the window test failed"]

    stored = dialog.stored()
    if not stored:
        failures.append('no "Last Used" record')
    else:
        if record_bits(stored, *WAVE1_VERTICAL) != 81:
            failures.append('"Last Used" is not Dance Floor (Wave-I placement %d)' %
                            record_bits(stored, *WAVE1_VERTICAL))
        if record_bits(stored, *WAVE1_FREQUENCY) != 60:
            failures.append('"Last Used" holds Wave-I Frequency %d, not 60' % record_bits(stored, *WAVE1_FREQUENCY))
        launcher = [dialog.args.launcher] if dialog.args.launcher else []
        replay = subprocess.run(launcher + [dialog.args.program, "run", "Aqualume", dialog.path(dialog.source),
                                            dialog.path(replayed), "--record", stored,
                                            "--plugins", dialog.path(dialog.args.plugins)],
                                capture_output=True, text=True)
        if replay.returncode != 0:
            failures.append("corvane run --record failed: " + replay.stderr.strip())
    if not os.path.exists(dialog.output):
        failures.append("no output image")
    elif os.path.exists(replayed) and open(dialog.output, "rb").read() != open(replayed, "rb").read():
        failures.append("the dialog's output differs from what its stored record renders")
    return report(failures, "dialog check")


if __name__ == "__main__":
    sys.exit(main())
