#!/usr/bin/env python3
"""Real-window test of the showcase's sliders and colour selectors. Works out
from the build's artwork what the photographs must show (the thumb, the
paper), then runs the real-window harness with these steps:

  gui_sliders_check.py --artwork DIR --harness WINDOW_TEST_PY -- HARNESS_OPTIONS...

The dialog is photographed as painted (the plain slider's thumb at 30, the
swatches in their modes); the thumb is dragged from 30 to 60 (paper where it
was); the third swatch is clicked, which opens the colour popup below it
(photographed with its rows), and a click on its "Picker" row asks the
stand-in editor's picker, whose colour the swatch then shows; a click on the
green check ends the dialog with OK.
"""
import sys

from gui_check import Bitmap, harness_arguments, pixel, run_harness

# Client pixels (showcase_sliders.h: the region starts at (396, 8)).
REGION = (396, 8)
PLAIN_TRACK = (REGION[0] + 62, REGION[1] + 40)
OWN_SWATCH = (REGION[0] + 292, REGION[1] + 36, REGION[0] + 304, REGION[1] + 48)
CLEAR_SWATCH = (REGION[0] + 330, REGION[1] + 36)
FOREGROUND = (40, 70, 160)
OWN_COLOUR = (60, 150, 90)
PICKER_ANSWER = (200, 40, 120)
OK_BUTTON_MIDDLE = (676 + 18, 490 + 18)  # the green check (showcase_layout.h)
WHITE, GREY = (255, 255, 255), (192, 192, 192)
# The popup: 104 x 104 with its top-right corner one pixel left of the
# swatch's bottom-left corner; its frame is a few pixels wide, and the
# points below lie well inside the parts they look at.
POPUP_CLIENT = (OWN_SWATCH[0] - 1 - 104 + 3, OWN_SWATCH[3] + 3)


def main():
    art, harness, harness_args = harness_arguments()
    tile, thumb = Bitmap(art / "117.bmp"), Bitmap(art / "121.bmp")
    paper = tile.tiled

    def thumb_at(value):
        # The thumb's middle row, keyed over the paper.
        cx, cy = PLAIN_TRACK[0] + value, PLAIN_TRACK[1]
        points = []
        for u in range(thumb.width):
            seen = thumb.pixel(u, thumb.height // 2)
            x = cx - thumb.width // 2 + u
            points.append(pixel(x, cy, paper(x, cy) if seen == WHITE else seen))
        return points

    swatch_middle = ((OWN_SWATCH[0] + OWN_SWATCH[2]) // 2, (OWN_SWATCH[1] + OWN_SWATCH[3]) // 2)
    steps = ["shot:sliders-painted", *thumb_at(30), pixel(*swatch_middle, OWN_COLOUR),
             pixel(*CLEAR_SWATCH, GREY), pixel(CLEAR_SWATCH[0] + 4, CLEAR_SWATCH[1], WHITE)]
    start = (PLAIN_TRACK[0] + 30, PLAIN_TRACK[1])
    steps += ["drag:%d,%d,%d,%d" % (*start, start[0] + 30, start[1]), "shot:slider-dragged", *thumb_at(60)]
    steps += [pixel(start[0] + dx, start[1], paper(start[0] + dx, start[1])) for dx in (-3, 0, 3)]
    # The popup: the foreground row's swatch and the picker row's swatch.
    px, py = POPUP_CLIENT
    steps += ["click:%d,%d" % swatch_middle, "shot:colour-popup",
              pixel(px + 83, py + 16, FOREGROUND), pixel(px + 83, py + 60, OWN_COLOUR)]
    steps += ["click:%d,%d" % (px + 30, py + 59), "shot:colour-picked", pixel(*swatch_middle, PICKER_ANSWER)]
    steps += ["click:%d,%d" % OK_BUTTON_MIDDLE]
    return run_harness(harness, harness_args, steps)


if __name__ == "__main__":
    sys.exit(main())
