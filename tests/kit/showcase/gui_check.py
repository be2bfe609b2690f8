#!/usr/bin/env python3
"""Real-window test of the kit's showcase. Works out from the build's artwork
what the photographs must show, then runs the real-window harness with those
checks and clicks:

  gui_check.py --artwork DIR --harness WINDOW_TEST_PY -- HARNESS_OPTIONS...

The showcase is photographed as painted (paper, the green check keyed over
it, the gallery's first emblem, an empty check box), after a click on the
check box (checked), with the gallery's grid open (an emblem where the dialog
shows paper), after a click beside the grid (closed, nothing picked), and
after a pick in the grid opened again (the gallery shows that emblem); a
click on the green check ends it with OK.
"""
import argparse
import struct
import subprocess
import sys
from pathlib import Path

# Client pixels of the showcase (showcase_layout.h).
CHECK_BOX = (24, 292)
OK_BUTTON = (676, 490)
GALLERY = (340, 352)
GRID_OUTER = (GALLERY[0] - 1 - 198, GALLERY[1] - 1 - 194)  # the grid's top-left (20 states, above)
PICKED = 6  # third column, second row
WHITE = (255, 255, 255)
# Points of plain paper: away from every control, line and text.
PAPER_POINTS = [(4, 4), (6, 300), (200, 140), (390, 430), (620, 456), (300, 540)]


class Bitmap:
    """A 24-bit .bmp file as the artwork tool writes them."""

    def __init__(self, path):
        data = Path(path).read_bytes()
        offset, = struct.unpack_from("<I", data, 10)
        _, self.width, height, _, bits = struct.unpack_from("<IiiHH", data, 14)
        if bits != 24:
            sys.exit(f"{path}: {bits}-bit bitmaps are not read here")
        self.bottom_up = height > 0
        self.height = abs(height)
        self.stride = (self.width * 3 + 3) & ~3
        self.pixels = data[offset:]

    def pixel(self, x, y):
        row = self.height - 1 - y if self.bottom_up else y
        blue, green, red = self.pixels[row * self.stride + x * 3:row * self.stride + x * 3 + 3]
        return red, green, blue

    def tiled(self, x, y):
        """The pixel at (x, y) of copies laid edge to edge from (0, 0), as the paper is."""
        return self.pixel(x % self.width, y % self.height)


def colour(rgb):
    return "%02X%02X%02X" % rgb


def pixel(x, y, rgb, op="="):
    """A harness step checking the photograph's pixel at client point (x, y)."""
    return f"pixel:{x},{y}{op}{colour(rgb)}"


def harness_arguments():
    """The artwork folder, the harness, and the options passed on to it."""
    parser = argparse.ArgumentParser()
    parser.add_argument("--artwork", required=True)
    parser.add_argument("--harness", required=True)
    args, harness_args = parser.parse_known_args()
    if harness_args[:1] == ["--"]:
        harness_args = harness_args[1:]
    return Path(args.artwork), args.harness, harness_args


def run_harness(harness, harness_args, steps):
    return subprocess.run([sys.executable, harness, *harness_args, *steps]).returncode


def main():
    art, harness, harness_args = harness_arguments()
    tile, check, strip, sheet = (Bitmap(art / name) for name in ("117.bmp", "202.bmp", "128.bmp", "901.bmp"))
    paper = tile.tiled

    def emblem(state, points=((13, 13), (6, 13), (13, 20))):
        """The gallery cell showing `state` (copied opaque from the sheet)."""
        return [pixel(GALLERY[0] + u, GALLERY[1] + v, sheet.pixel((state % 4) * 26 + u, (state // 4) * 26 + v))
                for u, v in points]

    # The green check's middle row, keyed over the paper.
    ok_points = []
    for u in range(4, check.width - 4, 4):
        seen = check.pixel(u, check.height // 2)
        x, y = OK_BUTTON[0] + u, OK_BUTTON[1] + check.height // 2
        ok_points.append(pixel(x, y, paper(x, y) if seen == WHITE else seen))
    cell = strip.height
    box_points = [(CHECK_BOX[0] + u, CHECK_BOX[1] + v) for u, v in ((3, 3), (cell // 2, cell // 2), (cell - 3, 4))]

    def box(state):
        return [pixel(x, y, strip.pixel(state * cell + x - CHECK_BOX[0], y - CHECK_BOX[1])) for x, y in box_points]

    # The grid's first thumbnail, at (18, 10) of its client area; the platform's
    # popup frame (0 to 3 pixels) moves it a little, its emblem stays there.
    first = (GRID_OUTER[0] + 18 + 14, GRID_OUTER[1] + 10 + 14)
    pick = (GRID_OUTER[0] + 3 + 18 + (PICKED % 4) * 44 + 13, GRID_OUTER[1] + 3 + 10 + (PICKED // 4) * 36 + 13)

    steps = ["shot:painted"]
    steps += [pixel(x, y, paper(x, y)) for x, y in PAPER_POINTS] + ok_points + emblem(0) + box(0)
    steps += ["click:%d,%d" % (CHECK_BOX[0] + cell // 2, CHECK_BOX[1] + cell // 2), "shot:checked"] + box(2)
    open_grid = "click:%d,%d" % (GALLERY[0] + 13, GALLERY[1] + 13)
    steps += [open_grid, "shot:grid-open", pixel(first[0], first[1], paper(*first), "!=")]
    # A click on the dialog beside the grid closes it (nothing picked).
    steps += ["click:%d,%d" % PAPER_POINTS[1], "shot:grid-closed", pixel(*first, paper(*first))] + emblem(0)
    steps += [open_grid, "shot:grid-open-again", pixel(first[0], first[1], paper(*first), "!=")]
    steps += ["click:%d,%d" % pick, "shot:picked"] + emblem(PICKED)
    steps += ["click:%d,%d" % (OK_BUTTON[0] + check.width // 2, OK_BUTTON[1] + check.height // 2)]
    return run_harness(harness, harness_args, steps)


if __name__ == "__main__":
    sys.exit(main())
