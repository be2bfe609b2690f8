#!/usr/bin/env python3
"""Tessaform's dialog in a real window: `corvane run Tessaform IN OUT --dialog`
(natively through SDL2, or corvane.exe under Wine), driven with xdotool by the
real-window harness and photographed:

  gui_dialog_check.py --harness WINDOW_TEST_PY --work DIR --program CORVANE
                      --plugins DIR [--launcher CMD] [--windows --registry-query CMD...]
                      -- HARNESS_OPTIONS...

The plug-in and its pattern database are copied into WORK/plugins first (a
pattern added to the collection would be written beside the filter). The
dialog is photographed as it opens, with the pattern viewer open (the default
pattern's thumbnail is flat (128, 64, 64)), with a pattern picked (the preview
is back), in the edit mode of the leopard skin (its pattern where the preview
was) and back in the viewer after Cancel; a pattern picked there and Apply
end it. OUT must then differ from IN and "Last Used" hold the picked pattern.
"""
import os
import shutil
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "shell"))
from gui_dialog_check import DialogRun, report  # noqa: E402
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "windows"))
from wine_compare import read_png  # noqa: E402

SELECTOR = (559, 141)
APPLY = (757, 512)
DEFAULT_THUMB = (63, 73)  # page index 0: the default pattern, flat
BRICK, LEOPARD = (247, 73), (293, 73)  # page indexes 4 and 5
BRICK_ID = "ec5de89d"  # its identifier as the record stores it (bits 64-95, lowest first)


def main():
    dialog = DialogRun('a stale "Last Used" is removed after it', "Tessaform", "Tessaform 1.31")
    plugins = os.path.join(dialog.args.work, "plugins")
    shutil.rmtree(plugins, ignore_errors=True)
    os.makedirs(plugins)
    for name in ("Tessaform.8bf", "Textures03.8tx"):
        shutil.copy(os.path.join(dialog.args.plugins, name), plugins)
    dialog.args.plugins = plugins

    flat = "pixel:%d,%d=804040" % DEFAULT_THUMB
    not_flat = "pixel:%d,%d!=804040" % DEFAULT_THUMB
    steps = ["shot:painted", not_flat]
    steps += ["click:%d,%d" % SELECTOR, "shot:viewer", flat]
    steps += ["click:%d,%d" % BRICK, "shot:picked", not_flat]
    steps += ["click:%d,%d" % SELECTOR, "shot:viewer-again", flat]
    steps += ["click:%d,%d,3" % LEOPARD, "shot:edit", not_flat]
    steps += ["key:Escape", "shot:back-in-viewer", flat]
    steps += ["click:%d,%d" % BRICK, "shot:picked-again", not_flat]
    steps += ["click:%d,%d" % APPLY]
    # A "Last Used" of an earlier run must not pass for this run's.
    dialog.clear_after_setup(["delete", "HKLM\\" + dialog.key, "/v", "Last Used", "/f"])
    failures = [] if dialog.run(steps) == 0 else ["the window test failed"]

    if not os.path.exists(dialog.output):
        failures.append("no output image")
    elif list(read_png(dialog.output)[3]) == dialog.pixels:
        failures.append("the output is not the filtered image")
    stored = dialog.stored()
    if not stored:
        failures.append('no "Last Used" record')
    elif stored.lower()[16:24] != BRICK_ID:
        failures.append('"Last Used" holds pattern %s, not the brick wall %s' % (stored[16:24], BRICK_ID))
    return report(failures, "dialog check")


if __name__ == "__main__":
    sys.exit(main())
