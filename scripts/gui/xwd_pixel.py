#!/usr/bin/env python3
"""Prints "R G B" (0-255) of pixel X Y of an XWD screen photograph (xwd -root).

The XWD header is 25 big-endian 32-bit fields, then the window name; then the
colour map entries (12 bytes each); then the rows, `bytes_per_line` apart, in
the image's own byte order. True-colour pixels carry their channels under the
header's masks.
"""
import struct
import sys


def channel(value, mask):
    if mask == 0:
        return 0
    shift = (mask & -mask).bit_length() - 1
    top = mask >> shift
    return ((value & mask) >> shift) * 255 // top


def main():
    if len(sys.argv) != 4:
        sys.exit("usage: xwd_pixel.py FILE X Y")
    path, x, y = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
    with open(path, "rb") as f:
        data = f.read()
    fields = struct.unpack(">25I", data[:100])
    header_size, version, pixmap_format = fields[0], fields[1], fields[2]
    width, height = fields[4], fields[5]
    byte_order, bits_per_pixel, bytes_per_line = fields[7], fields[11], fields[12]
    red_mask, green_mask, blue_mask = fields[14], fields[15], fields[16]
    colours = fields[19]
    if version != 7 or pixmap_format != 2 or bits_per_pixel not in (24, 32):
        sys.exit("xwd_pixel: only true-colour ZPixmap photographs are read")
    if not (0 <= x < width and 0 <= y < height):
        sys.exit("xwd_pixel: (%d, %d) is outside the %dx%d photograph" % (x, y, width, height))
    start = header_size + colours * 12 + y * bytes_per_line + x * (bits_per_pixel // 8)
    raw = data[start:start + bits_per_pixel // 8]
    value = int.from_bytes(raw, "big" if byte_order == 1 else "little")
    print(channel(value, red_mask), channel(value, green_mask), channel(value, blue_mask))


if __name__ == "__main__":
    main()
