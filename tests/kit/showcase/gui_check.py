#!/usr/bin/env python3
"""Real-window test of the kit's test dialog. Works out from the build's skin
artwork what the photographs must show (the paper tile at points of the
client area, the green check picture, the check box cell), then runs the
real-window harness with those checks and clicks:

  gui_check.py --artwork DIR --harness WINDOW_TEST_PY -- HARNESS_OPTIONS...

The dialog is photographed as painted, after a click on the first square
(its colour changes), after a click on the switch that hides the second
square (paper shows where it was) and after a click on the check box; a
click on the green check ends it with OK.
"""
import argparse
import struct
import subprocess
import sys
from pathlib import Path

# Client pixels of the test dialog (showcase_layout.h).
SQUARE_A = (20, 20, 60, 60)
SQUARE_B = (80, 20, 120, 60)
HIDE_SWITCH = (150, 30)
CHECK_BOX = (20, 80)
OK_BUTTON = (300, 150)
SQUARE_OFF = (60, 90, 170)
SQUARE_ON = (240, 140, 40)
WHITE = (255, 255, 255)
# Points of plain paper: away from every control, line and text.
PAPER_POINTS = [(4, 4), (200, 100), (130, 190), (350, 120), (186, 6)]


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


def colour(rgb):
    return "%02X%02X%02X" % rgb


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--artwork", required=True)
    parser.add_argument("--harness", required=True)
    args, harness_args = parser.parse_known_args()
    if harness_args[:1] == ["--"]:
        harness_args = harness_args[1:]
    art = Path(args.artwork)
    tile, check, strip = Bitmap(art / "117.bmp"), Bitmap(art / "202.bmp"), Bitmap(art / "128.bmp")

    def paper(x, y):
        return tile.pixel(x % tile.width, y % tile.height)

    def pixel(x, y, rgb):
        return f"pixel:{x},{y}={colour(rgb)}"

    # The green check's middle row, keyed over the paper.
    ok_points = []
    for u in range(4, check.width - 4, 4):
        seen = check.pixel(u, check.height // 2)
        x, y = OK_BUTTON[0] + u, OK_BUTTON[1] + check.height // 2
        ok_points.append(pixel(x, y, paper(x, y) if seen == WHITE else seen))
    inside_a = ((SQUARE_A[0] + SQUARE_A[2]) // 2, (SQUARE_A[1] + SQUARE_A[3]) // 2)
    inside_b = [(SQUARE_B[0] + 3, SQUARE_B[1] + 3), ((SQUARE_B[0] + SQUARE_B[2]) // 2, SQUARE_B[3] - 2)]
    cell = strip.height  # square cells; the third is "checked"
    box_points = [(CHECK_BOX[0] + u, CHECK_BOX[1] + v) for u, v in ((3, 3), (cell // 2, cell // 2), (cell - 3, 4))]

    steps = ["shot:painted"]
    steps += [pixel(x, y, paper(x, y)) for x, y in PAPER_POINTS]
    steps += [pixel(*inside_a, SQUARE_OFF), pixel(*inside_b[0], SQUARE_OFF)] + ok_points
    steps += ["click:%d,%d" % inside_a, "shot:square-on", pixel(*inside_a, SQUARE_ON), pixel(*inside_b[0], SQUARE_OFF)]
    steps += ["click:%d,%d" % HIDE_SWITCH, "shot:square-hidden"]
    steps += [pixel(x, y, paper(x, y)) for x, y in inside_b] + [pixel(*inside_a, SQUARE_ON)]
    steps += ["click:%d,%d" % (CHECK_BOX[0] + cell // 2, CHECK_BOX[1] + cell // 2), "shot:checked"]
    steps += [pixel(x, y, strip.pixel(2 * cell + x - CHECK_BOX[0], y - CHECK_BOX[1])) for x, y in box_points]
    steps += ["click:%d,%d" % (OK_BUTTON[0] + check.width // 2, OK_BUTTON[1] + check.height // 2)]
    return subprocess.run([sys.executable, args.harness, *harness_args, *steps]).returncode


if __name__ == "__main__":
    sys.exit(main())
