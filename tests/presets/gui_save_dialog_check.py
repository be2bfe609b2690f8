#!/usr/bin/env python3
"""The save dialog in real windows: `corvane run Passthrough IN OUT --dialog`
(natively through SDL2, or corvane.exe under Wine), driven with xdotool by the
real-window harness and photographed:

  gui_save_dialog_check.py --harness WINDOW_TEST_PY --work DIR --program CORVANE
                           --plugins DIR [--windows --registry-query CMD...] -- HARNESS_OPTIONS...

Lift is dragged to 40; the preset list is opened and "SAVE USER PRESET"
clicked; the save dialog opens with the name of the entry applied last,
"Plain", and Enter saves it; the list then shows the new user preset ">Plain",
and Apply ends the run. Afterwards the filter's key holds the user preset
"Plain" with Lift 40 (what the preview showed): in the registry file
CORVANE_REGISTRY, or under Wine through the `reg` command.
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "shell"))
from gui_dialog_check import APPLY, SLIDER, DialogRun, lift_of, report  # noqa: E402

LIFT = 40
LIST = (656, 482)  # the middle of the closed preset list
SAVE_ENTRY = (620, 512)  # "SAVE USER PRESET", second row of the open list (13 pixels a row)
SAVED_NAME = "Plain"


def main():
    dialog = DialogRun("the filter's earlier values are removed after it")
    steps = ["shot:painted"]
    steps += ["drag:%d,%d,%d,%d" % (SLIDER[0], SLIDER[1], SLIDER[0] + LIFT, SLIDER[1]), "wait:500"]
    steps += ["click:%d,%d" % LIST, "wait:500", "shot:list-open", "click:%d,%d" % SAVE_ENTRY, "wait:1000",
              "shot:save-dialog", "key:Return", "wait:1000", "shot:saved"]
    steps += ["click:%d,%d" % APPLY]
    # The run must start from the factory preset, with no user presets.
    dialog.clear_after_setup(["delete", r"HKLM\Software\Corvane\Passthrough", "/f"])
    failures = [] if dialog.run(steps) == 0 else ["the window test failed"]

    stored = dialog.stored(SAVED_NAME)
    if not stored:
        failures.append('no user preset "%s"' % SAVED_NAME)
    elif lift_of(stored) != LIFT:
        failures.append("the user preset holds Lift %d, not %d" % (lift_of(stored), LIFT))
    if not os.path.exists(dialog.output):
        failures.append("no output image")
    return report(failures, "save dialog check")


if __name__ == "__main__":
    sys.exit(main())
