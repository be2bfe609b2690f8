#!/usr/bin/env python3
"""Crestmark's dialog in a real window: `corvane run Crestmark IN OUT --dialog`
(natively through SDL2, or corvane.exe under Wine), driven with xdotool by
the real-window harness and photographed:

  gui_window_check.py --harness WINDOW_TEST_PY --work DIR --program CORVANE
                      --plugins DIR [--launcher CMD] [--windows --registry-query CMD...]
                      -- HARNESS_OPTIONS...

The dialog is photographed as it opens, with the preset list dropped, after
Blossom is picked from it, and after Brightness is dragged, layer 2 is reset
and the random settings are drawn; Apply ends it. The written image must then
be byte for byte what `corvane run Crestmark IN OUT --record <"Last Used">`
writes, and differ from what Blossom alone gives.
"""
import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "shell"))
from gui_dialog_check import DialogRun, record_bits, report  # noqa: E402

PAPER = "E3D9CB"
# Client coordinates (750 x 529): the preset list and its second entry
# (Blossom) once dropped, Brightness's thumb at 50 and at 70, layer 2's
# reset, the random settings button, Apply, and Reset All (an orange button).
PRESET_LIST, BLOSSOM = (630, 465), (600, 496)
BRIGHTNESS_50, BRIGHTNESS_70 = (591, 243), (611, 243)
RESET_LAYER_2, RANDOM, APPLY = (738, 101), (601, 431), (605, 501)
RESET_ALL = (716, 240)
# Record fields (bit, width): Refraction (Blossom's 50; the random settings
# leave it) and Brightness (dragged to 70).
REFRACTION, BRIGHTNESS = (163, 7), (215, 7)


def main():
    dialog = DialogRun('a stale "Last Used" is removed after it', "Crestmark", "Crestmark 1.12")
    # (Not the photographs' names.)
    replayed = {name: os.path.join(dialog.args.work, name + ".png") for name in ("run-record", "run-blossom")}
    for stale in replayed.values():
        if os.path.exists(stale):
            os.remove(stale)

    steps = ["shot:opened", "pixel:%d,%d!=%s" % (RESET_ALL + (PAPER,))]
    steps += ["click:%d,%d" % PRESET_LIST, "wait:300", "shot:list-dropped", "click:%d,%d" % BLOSSOM, "wait:300",
              "shot:blossom"]
    steps += ["drag:%d,%d,%d,%d" % (BRIGHTNESS_50 + BRIGHTNESS_70), "click:%d,%d" % RESET_LAYER_2,
              "click:%d,%d" % RANDOM, "wait:1500", "shot:randomised", "click:%d,%d" % APPLY]
    # The list must open on the factory presets: no "Last Used" of an earlier run.
    dialog.clear_after_setup(["delete", "HKLM\\" + dialog.key, "/v", "Last Used", "/f"])
    failures = [] if dialog.run(steps) == 0 else ["the window test failed"]

    stored = dialog.stored()
    if not stored:
        failures.append('no "Last Used" record')
    else:
        if record_bits(stored, *REFRACTION) != 50:
            failures.append('"Last Used" is not Blossom (refraction %d)' % record_bits(stored, *REFRACTION))
        if record_bits(stored, *BRIGHTNESS) != 70:
            failures.append('"Last Used" holds Brightness %d, not 70' % record_bits(stored, *BRIGHTNESS))
        launcher = [dialog.args.launcher] if dialog.args.launcher else []
        for name, extra in (("run-record", ["--record", stored]), ("run-blossom", ["--preset", "Blossom"])):
            run = subprocess.run(launcher + [dialog.args.program, "run", "Crestmark", dialog.path(dialog.source),
                                             dialog.path(replayed[name]), *extra,
                                             "--plugins", dialog.path(dialog.args.plugins)],
                                 capture_output=True, text=True)
            if run.returncode != 0:
                failures.append("corvane run %s failed: %s" % (" ".join(extra), run.stderr.strip()))
    if not os.path.exists(dialog.output):
        failures.append("no output image")
    elif not failures:
        written = open(dialog.output, "rb").read()
        if written != open(replayed["run-record"], "rb").read():
            failures.append("the dialog's output differs from what its stored record renders")
        if written == open(replayed["run-blossom"], "rb").read():
            failures.append("the dialog's changes left Blossom's image")
    return report(failures, "dialog check")


if __name__ == "__main__":
    sys.exit(main())
