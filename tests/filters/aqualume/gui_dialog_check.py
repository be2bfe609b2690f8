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

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "windows"))
sys.path.insert(0, os.path.join(HERE, "..", "..", "windows", "gui"))
from filter_dialog_run import last_used, parse_arguments, program_path, record_bits, remove_stale, report, \
    run_dialog  # noqa: E402
from wine_compare import write_png  # noqa: E402

WIDTH, HEIGHT = 96, 64
KEY = r"Software\Corvane\Aqualume"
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


def image():
    pixels = []
    for y in range(HEIGHT):
        for x in range(WIDTH):
            pixels += [x * 2, 40 + y * 3, (x * 5 + y * 7) % 256]
    return pixels


def main():
    args, harness_args = parse_arguments(__doc__)
    source = os.path.join(args.work, "in.png")
    output, replayed = os.path.join(args.work, "out.png"), os.path.join(args.work, "record.png")
    remove_stale(replayed)
    write_png(source, WIDTH, HEIGHT, 3, image())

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
    code = run_dialog(args, harness_args, "Aqualume", "Aqualume 1.15", KEY, source, output, steps)
    failures = [] if code == 0 else ["the window test failed"]

    stored = last_used(args, KEY)
    if not stored:
        failures.append('no "Last Used" record')
    else:
        if record_bits(stored, *WAVE1_VERTICAL) != 81:
            failures.append('"Last Used" is not Dance Floor (Wave-I placement %d)' %
                            record_bits(stored, *WAVE1_VERTICAL))
        if record_bits(stored, *WAVE1_FREQUENCY) != 60:
            failures.append('"Last Used" holds Wave-I Frequency %d, not 60' % record_bits(stored, *WAVE1_FREQUENCY))
        launcher = [args.launcher] if args.launcher else []
        replay = subprocess.run(launcher + [args.program, "run", "Aqualume", program_path(args, source),
                                            program_path(args, replayed), "--record", stored,
                                            "--plugins", program_path(args, args.plugins)],
                                capture_output=True, text=True)
        if replay.returncode != 0:
            failures.append("corvane run --record failed: " + replay.stderr.strip())
    if not os.path.exists(output):
        failures.append("no output image")
    elif os.path.exists(replayed) and open(output, "rb").read() != open(replayed, "rb").read():
        failures.append("the dialog's output differs from what its stored record renders")
    return report(failures)


if __name__ == "__main__":
    sys.exit(main())
