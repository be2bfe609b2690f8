#!/usr/bin/env python3
"""The Passthrough filter's dialog in a real window: `corvane run Passthrough
IN OUT --dialog` (natively through SDL2, or corvane.exe under Wine), driven
with xdotool by the real-window harness and photographed:

  gui_dialog_check.py --harness WINDOW_TEST_PY --work DIR --program CORVANE
                      --plugins DIR [--windows --registry-query CMD...] -- HARNESS_OPTIONS...

The dialog is photographed as it opens (the preview shows the image), after
Lift has been dragged to 40 (the preview is 40 lighter), after Undo (it is
not), after Redo (it is again), and Apply ends it. Then OUT must hold the
image raised by 40 in every colour and "Last Used" Lift 40: natively in the
registry file CORVANE_REGISTRY, under Wine through the `reg` command.
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "windows"))
sys.path.insert(0, os.path.join(HERE, "..", "windows", "gui"))
from filter_dialog_run import last_used, parse_arguments, record_bits, report, run_dialog  # noqa: E402
from wine_compare import read_png, write_png  # noqa: E402

KEY = r"Software\Corvane\Passthrough"

WIDTH, HEIGHT = 96, 64
PREVIEW = (26, 22)  # the preview's top-left in the dialog's client area
SLIDER = (600, 120)  # Lift's track: the thumb sits at 600 + Lift
UNDO, REDO, APPLY = (642, 422), (670, 422), (622, 514)
LIFT = 40
PROBES = [(8, 8), (50, 30), (90, 60)]


def image():
    pixels = []
    for y in range(HEIGHT):
        for x in range(WIDTH):
            pixels += [x * 2, 40 + y * 2, (x * 3 + y) % 200]
    return pixels


def raised(pixels, lift):
    return [min(255, v + lift) for v in pixels]


def probe(pixels, x, y, op="="):
    r, g, b = pixels[(y * WIDTH + x) * 3:(y * WIDTH + x) * 3 + 3]
    return "pixel:%d,%d%s%02X%02X%02X" % (PREVIEW[0] + x, PREVIEW[1] + y, op, r, g, b)


def main():
    args, harness_args = parse_arguments(__doc__)
    source, output = os.path.join(args.work, "in.png"), os.path.join(args.work, "out.png")
    pixels = image()
    write_png(source, WIDTH, HEIGHT, 3, pixels)

    lighter = raised(pixels, LIFT)
    steps = ["shot:painted"] + [probe(pixels, x, y) for x, y in PROBES]
    steps += ["drag:%d,%d,%d,%d" % (SLIDER[0], SLIDER[1], SLIDER[0] + LIFT, SLIDER[1]), "shot:lift-40"]
    steps += [probe(lighter, x, y) for x, y in PROBES]
    steps += ["click:%d,%d" % UNDO, "shot:undone", probe(lighter, *PROBES[0], "!=")]
    steps += ["click:%d,%d" % REDO, "shot:redone"] + [probe(lighter, x, y) for x, y in PROBES]
    steps += ["click:%d,%d" % APPLY]
    # The slider must start at 0: the run starts without a "Last Used".
    code = run_dialog(args, harness_args, "Passthrough", "Passthrough 1.0", KEY, source, output, steps)
    failures = [] if code == 0 else ["the window test failed"]

    if not os.path.exists(output):
        failures.append("no output image")
    else:
        width, height, channels, written = read_png(output)
        if (width, height, channels) != (WIDTH, HEIGHT, 3) or list(written) != lighter:
            failures.append("the output is not the image raised by %d" % LIFT)
    stored = last_used(args, KEY)
    # Lift: 8 bits from bit 48.
    if not stored:
        failures.append('no "Last Used" record')
    elif record_bits(stored, 48, 8) != LIFT:
        failures.append('"Last Used" holds Lift %d, not %d' % (record_bits(stored, 48, 8), LIFT))
    return report(failures)


if __name__ == "__main__":
    sys.exit(main())
