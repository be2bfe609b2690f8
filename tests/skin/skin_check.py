#!/usr/bin/env python3
"""The skin resources of a deliverable, read back from what was built:

  skin_check.py module DUMPER FILE KIND
        a built module's portable table, read by resource_dump
  skin_check.py list RESCOMP LIST ARTWORK_DIR [GENERATED_DIR] KIND
        a resource list as corvane-rescomp compiles it (GENERATED_DIR: where
        the list's @gen/ files are)
  skin_check.py pe FILE KIND
        a built Windows module's own resources
  skin_check.py repeat TOOL
        corvane-artwork draws the same bytes twice

KIND names the deliverable: aqualume, crestmark, tessaform or installer.
Checked: every skin bitmap it uses has its size, 24-bit format and cell
layout (cells that differ, drawn pixels in every cell, white see-through only
where it belongs and no light fringe around it, a seamless background tile of
the panel colour); the hand cursor with its hot spot on the hand; the dialog
templates decode to the intended window and controls; the portable text font
is carried where it belongs.
"""
import os
import struct
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "windows"))

WHITE = (255, 255, 255)
PAPER = (227, 217, 203)

# id: (width, height, cells, backdrop). Backdrop "keyed": white is see-through
# around the picture; "paper": no white at all (strips the kit may copy opaque);
# "tile": the background.
BITMAPS = {
    117: (57, 82, 1, "tile"),
    121: (9, 9, 1, "keyed"),
    128: (52, 13, 4, "paper"),
    131: (12, 5, 1, "keyed"),
    200: (25, 17, 1, "keyed"),
    201: (25, 17, 1, "keyed"),
    202: (37, 37, 1, "keyed"),
    203: (58, 20, 1, "keyed"),
    204: (56, 20, 1, "keyed"),
    205: (47, 20, 1, "keyed"),
    211: (25, 25, 1, "keyed"),
    212: (19, 19, 1, "keyed"),
    215: (24, 24, 1, "keyed"),
    217: (64, 16, 4, "paper"),
    235: (38, 37, 1, "keyed"),
    237: (26, 24, 1, "keyed"),
}
# Pictures of one deliverable: the same id may be another picture elsewhere.
OWN_BITMAPS = {
    "aqualume": {216: (130, 13, 10, "paper")},
    "installer": {
        213: (170, 106, 1, "keyed"),
        219: (58, 20, 1, "keyed"),
        220: (61, 20, 1, "keyed"),
    },
    "crestmark": {
        218: (64, 16, 4, "paper"),
        219: (64, 20, 1, "keyed"),
        220: (64, 16, 4, "paper"),
        666: (18, 18, 1, "keyed"),
    },
    "tessaform": {
        213: (14, 13, 1, "keyed"),
        219: (52, 13, 4, "paper"),
        220: (52, 13, 4, "paper"),
        222: (24, 24, 1, "keyed"),
        224: (20, 15, 1, "keyed"),
        225: (20, 15, 1, "keyed"),
        226: (24, 24, 1, "keyed"),
        227: (26, 24, 1, "keyed"),
        228: (26, 20, 1, "keyed"),
        229: (28, 24, 1, "keyed"),
        230: (28, 24, 1, "keyed"),
        231: (40, 20, 2, "paper"),
        232: (37, 37, 1, "keyed"),
    },
}
EVERY_DIALOG = {117, 128, 203}
# Tessaform's save dialog alone has the export button.
FILTER_BITMAPS = set(BITMAPS) - {237}
WANTED_BITMAPS = {"tessaform": FILTER_BITMAPS | {237} | set(OWN_BITMAPS["tessaform"]),
                  "installer": EVERY_DIALOG | set(OWN_BITMAPS["installer"]),
                  "aqualume": FILTER_BITMAPS | set(OWN_BITMAPS["aqualume"]),
                  "crestmark": FILTER_BITMAPS | set(OWN_BITMAPS["crestmark"])}

# Window styles.
WS_POPUP, WS_CHILD, WS_VISIBLE = 0x80000000, 0x40000000, 0x10000000
WS_CAPTION, WS_VSCROLL, WS_TABSTOP = 0x00C00000, 0x00200000, 0x00010000
DS_SETFONT, DS_MODALFRAME, DS_CENTER = 0x40, 0x80, 0x0800
CBS_DROPDOWN, CBS_DROPDOWNLIST = 2, 3
BUTTON, EDIT, COMBO = 0x80, 0x81, 0x85


def control(cls, cid, rect, required=0, forbidden=0, combo_kind=None):
    return {"class": cls, "id": cid, "rect": rect, "required": required | WS_CHILD,
            "forbidden": forbidden, "combo_kind": combo_kind}


PRESET_LIST = control(COMBO, 1033, (327, 249, 106, 300), WS_VSCROLL | WS_VISIBLE,
                      combo_kind=CBS_DROPDOWNLIST)
HIDDEN_BUTTON = control(BUTTON, 1034, (0, 0, 6, 6), forbidden=WS_VISIBLE)
FILTER_MAIN = {"size": (456, 287), "required": WS_POPUP | WS_CAPTION | DS_MODALFRAME | DS_CENTER,
               "forbidden": 0, "controls": [PRESET_LIST, HIDDEN_BUTTON]}
SAVE = {"size": (144, 49), "required": WS_POPUP | DS_MODALFRAME | DS_CENTER, "forbidden": WS_CAPTION,
        "controls": [control(COMBO, 2000, (34, 16, 106, 168), WS_VSCROLL | WS_VISIBLE,
                             combo_kind=CBS_DROPDOWN)]}
DIALOGS = {
    "aqualume": {"MAIN": FILTER_MAIN, "SAVE": SAVE},
    "crestmark": {"MAIN": FILTER_MAIN, "SAVE": SAVE},
    "tessaform": {"MAIN": dict(FILTER_MAIN, controls=FILTER_MAIN["controls"] + [
        control(EDIT, 1036, (0, 0, 100, 100), WS_VISIBLE)]), "SAVE": SAVE},
    "installer": {"MAIN": {"size": (300, 300), "required": WS_POPUP | WS_CAPTION | DS_MODALFRAME | DS_CENTER,
                           "forbidden": 0, "controls": [
                               control(COMBO, 1033, (35, 72, 204, 214), WS_VSCROLL | WS_TABSTOP | WS_VISIBLE,
                                       combo_kind=CBS_DROPDOWNLIST), HIDDEN_BUTTON]}},
}


class Problems(list):
    def check(self, ok, message):
        if not ok:
            self.append(message)
        return ok


# ---- bitmaps ----

def decode_dib(data, problems, what):
    """(width, height, rows of (r, g, b) top row first) of a 24-bit DIB."""
    if not problems.check(len(data) >= 40, f"{what}: {len(data)} bytes, no bitmap header"):
        return None
    size, w, h, planes, bits, compression = struct.unpack_from("<IiiHHI", data, 0)
    ok = problems.check(size == 40 and planes == 1 and bits == 24 and compression == 0,
                        f"{what}: header {size}, {planes} planes, {bits} bits, compression {compression}; "
                        "expected a 40-byte header, 24 bits, uncompressed")
    ok = problems.check(h > 0, f"{what}: height {h}; expected bottom-up rows") and ok
    stride = (w * 3 + 3) & ~3
    ok = problems.check(len(data) >= 40 + stride * abs(h), f"{what}: pixel data cut short") and ok
    if not ok:
        return None
    rows = []
    for y in range(h):
        o = 40 + stride * (h - 1 - y)
        rows.append([(data[o + 3 * x + 2], data[o + 3 * x + 1], data[o + 3 * x]) for x in range(w)])
    return w, h, rows


def check_tile(rows, w, h, problems):
    n = w * h
    mean = [sum(p[c] for row in rows for p in row) / n for c in range(3)]
    problems.check(all(abs(mean[c] - PAPER[c]) <= 2 for c in range(3)),
                   f"117: average colour {[round(m, 1) for m in mean]}, expected the panel's {PAPER}")

    def step(a, b):
        return sum(abs(a[c] - b[c]) for c in range(3))
    # Across the tile's edges (where copies meet) the picture must change no
    # more than it does between neighbouring pixels inside.
    inside_x = sum(step(rows[y][x], rows[y][x + 1]) for y in range(h) for x in range(w - 1)) / (h * (w - 1))
    inside_y = sum(step(rows[y][x], rows[y + 1][x]) for y in range(h - 1) for x in range(w)) / ((h - 1) * w)
    seam_x = sum(step(rows[y][w - 1], rows[y][0]) for y in range(h)) / h
    seam_y = sum(step(rows[h - 1][x], rows[0][x]) for x in range(w)) / w
    problems.check(seam_x <= 1.5 * inside_x + 1 and seam_y <= 1.5 * inside_y + 1,
                   f"117: visible joins between tiles (edge steps {seam_x:.1f}/{seam_y:.1f}, "
                   f"inside {inside_x:.1f}/{inside_y:.1f})")


def check_keyed(bid, rows, w, h, problems):
    border = [rows[0][x] for x in range(w)] + [rows[h - 1][x] for x in range(w)] + \
             [rows[y][0] for y in range(h)] + [rows[y][w - 1] for y in range(h)]
    problems.check(WHITE in border, f"{bid}: no see-through white around the picture")
    # An edge pixel blended with white instead of the paper shows as a light
    # rim on the dialog: next to the see-through white, nothing may be much
    # lighter than the paper.
    fringe = []
    for y in range(h):
        for x in range(w):
            p = rows[y][x]
            if p == WHITE or all(p[c] <= PAPER[c] + 12 for c in range(3)):
                continue
            if any(0 <= x + dx < w and 0 <= y + dy < h and rows[y + dy][x + dx] == WHITE
                   for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1))):
                fringe.append((x, y))
    problems.check(not fringe, f"{bid}: light fringe pixels next to the see-through white at {fringe[:6]}")


def check_bitmap(bid, size, data, problems):
    width, height, cells, backdrop = size
    decoded = decode_dib(data, problems, str(bid))
    if decoded is None:
        return
    w, h, rows = decoded
    if not problems.check((w, h) == (width, height), f"{bid}: {w} x {h}, expected {width} x {height}"):
        return
    cell_w = w // cells
    cell_pixels = [[rows[y][x] for y in range(h) for x in range(i * cell_w, (i + 1) * cell_w)]
                   for i in range(cells)]
    for i, pixels in enumerate(cell_pixels):
        drawn = [p for p in pixels if p != WHITE and p != PAPER]
        problems.check(len(drawn) >= len(pixels) // 8, f"{bid}: cell {i} is (nearly) empty")
    for i in range(cells):
        for j in range(i + 1, cells):
            problems.check(cell_pixels[i] != cell_pixels[j], f"{bid}: cells {i} and {j} look the same")
    if backdrop == "tile":
        check_tile(rows, w, h, problems)
    elif backdrop == "paper":
        problems.check(all(p != WHITE for p in sum(cell_pixels, [])),
                       f"{bid}: see-through white in a strip that may be copied opaque")
    else:
        check_keyed(bid, rows, w, h, problems)


# ---- cursor ----

def check_cursor(cursor, problems):
    """cursor: (width, height, hot x, hot y, image bytes) or None."""
    if not problems.check(cursor is not None, "no hand cursor 120"):
        return
    w, h, hx, hy, image = cursor
    problems.check((w, h) == (32, 32), f"120: cursor {w} x {h}, expected 32 x 32")
    size, iw, ih, planes, bits = struct.unpack_from("<IiiHH", image, 0)
    if not problems.check(size == 40 and iw == 32 and ih == 64 and bits in (1, 4, 8, 24, 32),
                          f"120: image header {size}, {iw} x {ih}, {bits} bits"):
        return
    if not problems.check(0 <= hx < 32 and 0 <= hy < 32, f"120: hot spot ({hx}, {hy}) outside"):
        return
    if bits == 32:
        # The hot spot is on the drawn hand (rows bottom-up).
        alpha = image[40 + ((31 - hy) * 32 + hx) * 4 + 3]
        problems.check(alpha > 0, f"120: hot spot ({hx}, {hy}) on a transparent pixel")


def cursor_from_file(data):
    reserved, kind, count = struct.unpack_from("<HHH", data, 0)
    if reserved != 0 or kind != 2 or count < 1:
        return None
    w, h, _, _, hx, hy, size, offset = struct.unpack_from("<BBBBHHII", data, 6)
    return (w or 256, h or 256, hx, hy, data[offset:offset + size])


# ---- dialogs ----

def decode_dialog(data):
    """The fields of a DLGTEMPLATE and its items; raises on malformed bytes."""
    def words(o):
        first = struct.unpack_from("<H", data, o)[0]
        if first == 0xFFFF:
            return struct.unpack_from("<H", data, o + 2)[0], o + 4
        text = ""
        while True:
            c = struct.unpack_from("<H", data, o)[0]
            o += 2
            if c == 0:
                return text, o
            text += chr(c)

    style, exstyle, count, x, y, cx, cy = struct.unpack_from("<IIHhhhh", data, 0)
    menu, o = words(18)
    cls, o = words(o)
    title, o = words(o)
    font = None
    if style & DS_SETFONT:
        points = struct.unpack_from("<H", data, o)[0]
        face, o = words(o + 2)
        font = (points, face)
    items = []
    for _ in range(count):
        o = (o + 3) & ~3
        istyle, iex, ix, iy, icx, icy, iid = struct.unpack_from("<IIhhhhH", data, o)
        icls, o = words(o + 18)
        ititle, o = words(o)
        extra = struct.unpack_from("<H", data, o)[0]
        o += 2 + extra
        items.append({"style": istyle, "exstyle": iex, "rect": (ix, iy, icx, icy), "id": iid,
                      "class": icls, "title": ititle})
    if o != len(data):
        raise ValueError(f"{len(data) - o} bytes after the last item")
    return {"style": style, "exstyle": exstyle, "size": (cx, cy), "menu": menu, "class": cls,
            "title": title, "font": font, "items": items}


def check_dialog(name, data, expected, problems):
    if not problems.check(data is not None, f"dialog {name} missing"):
        return
    try:
        d = decode_dialog(data)
    except (struct.error, ValueError) as e:
        problems.append(f"dialog {name}: not a dialog template ({e})")
        return
    problems.check(d["size"] == expected["size"], f"dialog {name}: size {d['size']}, expected {expected['size']}")
    problems.check(d["style"] & expected["required"] == expected["required"] and
                   not d["style"] & expected["forbidden"], f"dialog {name}: style {d['style']:#010x}")
    problems.check(d["font"] == (8, "MS Sans Serif"), f"dialog {name}: font {d['font']}")
    problems.check(d["menu"] == "" and d["class"] == "", f"dialog {name}: a menu or window class")
    got = [(i["class"], i["id"]) for i in d["items"]]
    want = [(c["class"], c["id"]) for c in expected["controls"]]
    if not problems.check(got == want, f"dialog {name}: controls {got}, expected {want}"):
        return
    for item, c in zip(d["items"], expected["controls"]):
        what = f"dialog {name}: control {c['id']}"
        problems.check(item["rect"] == c["rect"], f"{what} at {item['rect']}, expected {c['rect']}")
        problems.check(item["style"] & c["required"] == c["required"] and not item["style"] & c["forbidden"],
                       f"{what}: style {item['style']:#010x}")
        if c["combo_kind"] is not None:
            problems.check(item["style"] & 3 == c["combo_kind"], f"{what}: combo box kind {item['style'] & 3}")


# ---- the deliverable's resources ----

def check_resources(kind, bitmaps, cursor, dialogs, font, portable, problems):
    wanted = WANTED_BITMAPS.get(kind, FILTER_BITMAPS)
    table = {**BITMAPS, **OWN_BITMAPS.get(kind, {})}
    for bid in sorted(wanted):
        if problems.check(bid in bitmaps, f"bitmap {bid} missing"):
            check_bitmap(bid, table[bid], bitmaps[bid], problems)
    check_cursor(cursor, problems)
    for name, expected in DIALOGS[kind].items():
        check_dialog(name, dialogs.get(name), expected, problems)
    if portable:
        problems.check(font is not None and font[:4] == b"\0\1\0\0", "portable font DEJAVU_SANS missing")
    else:
        problems.check(font is None, "the Windows build carries the portable font")


def from_folder(folder):
    def read(name):
        path = os.path.join(folder, name)
        return open(path, "rb").read() if os.path.exists(path) else None
    bitmaps = {int(n[2:]): read(n) for n in os.listdir(folder) if n.startswith("2.") and n[2:].isdigit()}
    dialogs = {n[2:]: read(n) for n in os.listdir(folder) if n.startswith("5.")}
    cur = read("1.120")
    return bitmaps, cursor_from_file(cur) if cur else None, dialogs, read("TTF.DEJAVU_SANS")


def from_pe(path):
    from pe_check import PeFile
    res = PeFile(path).resources()
    bitmaps = {n: d for (t, n), d in res.items() if t == 2}
    dialogs = {n: d for (t, n), d in res.items() if t == 5}
    cursor = None
    group = res.get((12, 120))
    if group and struct.unpack_from("<HHH", group, 0)[1:] == (2, 1):
        w, h, _, _, _, image_id = struct.unpack_from("<HHHHIH", group, 6)
        image = res.get((1, image_id))
        if image:
            hx, hy = struct.unpack_from("<HH", image, 0)
            cursor = (w, h // 2, hx, hy, image[4:])
    return bitmaps, cursor, dialogs, res.get(("TTF", "DEJAVU_SANS"))


def repeat(tool):
    """The artwork is drawn byte for byte the same twice."""
    with tempfile.TemporaryDirectory() as a, tempfile.TemporaryDirectory() as b:
        for d in (a, b):
            subprocess.run([tool, d], check=True)
        def files(root):
            # A deliverable's own pictures sit in a folder of their own.
            return sorted(os.path.relpath(os.path.join(d, n), root) for d, _, ns in os.walk(root) for n in ns)

        names = files(a)
        differ = [n for n in names if open(os.path.join(a, n), "rb").read() != open(os.path.join(b, n), "rb").read()]
        return [f"{n} differs between two runs" for n in differ] + \
               ([] if names == files(b) else ["the runs wrote different files"])


def main(argv):
    problems = Problems()
    mode, kind = argv[1] if len(argv) > 1 else "", argv[-1]
    if kind in DIALOGS and ((mode == "module" and len(argv) == 5) or (mode == "list" and len(argv) in (6, 7))):
        with tempfile.TemporaryDirectory() as folder:
            if mode == "module":
                subprocess.run([argv[2], argv[3], folder], check=True, stdout=subprocess.DEVNULL)
            else:
                generated = ["--generated-dir", argv[5]] if len(argv) == 7 else []
                subprocess.run([argv[2], "--list", argv[3], "--format", "dump", "--output", folder,
                                "--artwork-dir", argv[4]] + generated, check=True)
            bitmaps, cursor, dialogs, font = from_folder(folder)
        check_resources(kind, bitmaps, cursor, dialogs, font, True, problems)
        summary = f"{argv[3]}: {len(bitmaps)} bitmaps, dialogs {sorted(dialogs)}"
    elif mode == "pe" and len(argv) == 4 and kind in DIALOGS:
        bitmaps, cursor, dialogs, font = from_pe(argv[2])
        check_resources(kind, bitmaps, cursor, dialogs, font, False, problems)
        summary = f"{argv[2]}: {len(bitmaps)} bitmaps, dialogs {sorted(dialogs)}"
    elif len(argv) == 3 and argv[1] == "repeat":
        problems.extend(repeat(argv[2]))
        summary = "artwork drawn twice"
    else:
        print(__doc__)
        return 2
    for p in problems:
        print("FAIL:", p)
    print(summary, "- ok" if not problems else f"- {len(problems)} problems")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
