#!/usr/bin/env python3
"""Real-window test of the installer's dialog, natively (SDL2) or under Wine.
Prepares a machine with one plug-ins folder the installer finds, works out
from the build's artwork what the photographs must show, runs the
real-window harness with the clicks, keys and photographs below, and then
checks where the files went:

  installer_gui_check.py --artwork DIR --harness WINDOW_TEST_PY --work DIR
      sdl --installer PROGRAM
    | wine --installer installer.exe --runner WINE_GUI_RUN --prefix PREFIX
           --prefix-script WINE_PREFIX_SH --wine64 FILE --wineserver FILE

The dialog is photographed as painted (logo, Install, Cancel, nine checked
boxes); every product is unchecked (Install gone) and one checked again
(Install back); the browse entry is chosen and the folder browser cancelled
(the first entry is selected again, so the next step down opens the browser
once more); a first and a second folder are browsed (the second replaces the
first: one step down from it opens the browser again, which is cancelled);
the second folder is chosen again and Enter installs the one checked product
there (Enjoy shown, the controls gone, the completion text inside the
window); Enter closes with exit code 0. The files are then in the second
folder only.
"""
import argparse
import os
import shutil
import subprocess
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "kit" / "showcase"))
from gui_check import Bitmap, pixel  # noqa: E402

TITLE = "Corvane Plugins : Installation"
LOGO, INSTALL, CANCEL, ENJOY = (4, 2), (249, 240), (319, 240), (161, 210)
LINK_LINE = (88, 8, 383, 32)  # the link's text lies over the logo here
CENTRE = (190, 135)  # covered by the folder browser while it is open
PAPER_POINTS = [(3, 140), (60, 160), (120, 185), (200, 120), (380, 5), (380, 200)]
CHECKED_AQUALUME = ["Aqualume.8bf", "Additional Ppresets.txt", "CorvanePlugins.htm"]


def box(k):
    return (230, 10 + 20 * k)


def keyed_points(picture, at, step=3, skip=None):
    """Points of a picture drawn keyed over the paper: (x, y, colour)."""
    points = []
    for v in range(1, picture.height - 1, step):
        for u in range(1, picture.width - 1, step):
            x, y = at[0] + u, at[1] + v
            if skip and skip[0] <= x < skip[2] and skip[1] <= y < skip[3]:
                continue
            points.append((x, y, picture.pixel(u, v)))
    return points


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--artwork", required=True)
    parser.add_argument("--harness", required=True)
    parser.add_argument("--work", required=True)
    sub = parser.add_subparsers(dest="platform", required=True)
    sdl = sub.add_parser("sdl")
    sdl.add_argument("--installer", required=True)
    wine = sub.add_parser("wine")
    for option in ("installer", "runner", "prefix", "prefix-script", "wine64", "wineserver"):
        wine.add_argument("--" + option, required=True)
    args = parser.parse_args()

    art = Path(args.artwork)
    # The installer's own pictures sit in its folder of the artwork.
    tile, logo, install, cancel, enjoy, strip = (
        Bitmap(art / name) for name in ("117.bmp", "installer/213.bmp", "installer/219.bmp", "203.bmp",
                                        "installer/220.bmp", "128.bmp"))
    white = (255, 255, 255)

    def paper(x, y):
        return tile.tiled(x, y)

    def shows(picture, at, skip=None, step=3):
        return [pixel(x, y, paper(x, y) if c == white else c) for x, y, c in keyed_points(picture, at, step, skip)]

    def is_paper(points):
        return [pixel(x, y, paper(x, y)) for x, y in points]

    def cell(k, state):
        x, y = box(k)
        return [pixel(x + u, y + v, strip.pixel(state * 13 + u, v)) for u, v in ((6, 6), (3, 9), (9, 4))]

    install_area = [(INSTALL[0] + u, INSTALL[1] + v) for u in (4, 20, 40, 55) for v in (4, 10, 16)]

    work = Path(args.work)
    shutil.rmtree(work, ignore_errors=True)
    work.mkdir(parents=True)
    if args.platform == "sdl":
        machine = work / "machine"
        (machine / "c" / "Editor" / "Plug-Ins").mkdir(parents=True)
        browse = machine / "browse"
        first, second = browse / "A", browse / "B"
        first.mkdir(parents=True)
        second.mkdir()
        (machine / "registry.reg").write_text(
            'REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\Software\\Corvane]\n'
            '"PluginsDir"="C:\\\\Editor\\\\Plug-Ins\\\\Corvane\\\\"\n')
        candidate = machine / "c" / "Editor" / "Plug-Ins" / "Corvane"
        # The folder browser opens in the current folder, which lists A and
        # B: two steps down select A, three B.
        program = work / "run-installer.sh"
        program.write_text(
            "#!/bin/sh\n"
            f"cd '{browse}' || exit 9\n"
            f"export CORVANE_REGISTRY='{machine / 'registry.reg'}' CORVANE_UI=sdl CORVANE_UI_SCRIPT=\n"
            f"exec '{args.installer}' --drive 'C={machine / 'c'}' --windows-folder '{machine}'\n")
        program.chmod(0o755)
        harness = ["--program", str(program)]
        browse_first = ["key:Down", "key:Down", "key:Return"]
        browse_second = ["key:Down", "key:Down", "key:Down", "key:Return"]
        settle = []
    else:
        prefix = Path(args.prefix)
        drive = prefix / "drive_c"
        candidate = drive / "GuiEditor" / "Plug-Ins" / "Corvane"
        # The folder browser's tree starts with the user's desktop and shows
        # the documents folder among its children; for the test both are
        # folders of the prefix (by default they lead to the user's home).
        first, second = drive / "GuiBrowse" / "First", drive / "GuiBrowse" / "Second"
        folders_key = "HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders"

        def shell_folder(value, data, joiner=" &&"):
            return (f"{joiner} '{args.runner}' reg add '{folders_key}' /v {value} /t REG_EXPAND_SZ /d '{data}' /f"
                    " </dev/null >/dev/null 2>&1")
        start = (f"sh '{args.prefix_script}' start '{prefix}' '{args.wine64}' '{args.wineserver}'"
                 f" && mkdir -p '{drive / 'GuiEditor' / 'Plug-Ins'}' '{first}' '{second}'"
                 f" && '{args.runner}' reg add 'HKLM\\Software\\Corvane' /v PluginsDir"
                 f" /d 'C:\\GuiEditor\\Plug-Ins\\Corvane\\' /f </dev/null >/dev/null 2>&1"
                 + shell_folder("Desktop", "C:\\GuiBrowse\\First")
                 + shell_folder("Personal", "C:\\GuiBrowse\\Second"))
        stop = (f"'{args.runner}' reg delete 'HKLM\\Software\\Corvane' /v PluginsDir /f </dev/null >/dev/null 2>&1"
                + shell_folder("Desktop", "%USERPROFILE%\\Desktop", ";")
                + shell_folder("Personal", "%USERPROFILE%\\Documents", ";")
                + f"; sh '{args.prefix_script}' stop '{prefix}' '{args.wine64}' '{args.wineserver}'")
        harness = ["--program", args.installer, "--launcher", args.runner, "--setup", start, "--cleanup", stop]
        # The browser's tree: Enter takes the desktop; from the OK button,
        # Shift+Tab reaches the tree, two steps down its documents folder.
        browse_first = ["key:Return"]
        browse_second = ["key:shift+Tab", "key:Down", "key:Down", "key:Return"]
        # Wine without a window manager waits 2 s for a closed window.
        settle = ["wait:2500"]
    shutil.rmtree(candidate, ignore_errors=True)
    for folder in (first, second):
        for name in CHECKED_AQUALUME:
            if os.path.exists(folder / name):
                os.remove(folder / name)

    open_browser = ["focus", "key:Tab", "key:Down", "wait:500"]
    steps = ["shot:painted"] + is_paper(PAPER_POINTS) + shows(logo, LOGO, LINK_LINE) + shows(install, INSTALL)
    steps += shows(cancel, CANCEL) + sum((cell(k, 2) for k in range(9)), [])
    steps += ["click:%d,%d" % (box(k)[0] + 6, box(k)[1] + 6) for k in range(9)]
    steps += ["shot:all-unchecked"] + is_paper(install_area) + sum((cell(k, 0) for k in range(9)), [])
    steps += ["click:%d,%d" % (box(1)[0] + 6, box(1)[1] + 6), "shot:one-checked"] + cell(1, 2) + shows(install, INSTALL)
    # The browse entry, and the browser cancelled: the first entry again.
    steps += open_browser + ["shot:browser-open", pixel(*CENTRE, paper(*CENTRE), "!=")]
    steps += ["key:Escape"] + settle + ["shot:browser-cancelled", pixel(*CENTRE, paper(*CENTRE))]
    # Two folders browsed; from the second, one step down is the browse entry.
    steps += open_browser + browse_first + settle + ["shot:browsed-first", pixel(*CENTRE, paper(*CENTRE))]
    steps += open_browser + browse_second + settle + ["shot:browsed-second", pixel(*CENTRE, paper(*CENTRE))]
    steps += open_browser + ["shot:browser-again", pixel(*CENTRE, paper(*CENTRE), "!=")]
    steps += ["key:Escape"] + settle + ["shot:browser-cancelled-again", pixel(*CENTRE, paper(*CENTRE))]
    # Down to the second folder (no browser), Enter installs there.
    steps += ["focus", "key:Tab", "key:Down", "wait:500", "focus", "key:Return"]
    # No line of the completion text runs past the right edge.
    right_margin = [(x, y) for x in (370, 376, 382) for y in range(50, 120, 2)]
    steps += ["shot:installed"] + shows(enjoy, ENJOY, step=2) + is_paper(
        [(box(k)[0] + 6, box(k)[1] + 6) for k in range(6, 9)] + install_area + [(CANCEL[0] + 20, CANCEL[1] + 10)]
        + right_margin)
    steps += ["focus", "key:Return"]

    result = subprocess.run([sys.executable, args.harness, "--title", TITLE, "--work", str(work),
                             "--expect-exit", "0", "--timeout", "120", *harness, *steps])
    failures = [] if result.returncode == 0 else ["the real-window steps failed"]
    for name in CHECKED_AQUALUME:
        if not (second / name).exists():
            failures.append(f"{name} was not installed into the second browsed folder {second}")
    if (first / "Aqualume.8bf").exists():
        failures.append(f"files went into the first browsed folder {first}")
    if candidate.exists():
        failures.append(f"files went into the candidate {candidate}")
    if (second / "Fendrel3d.8bf").exists():
        failures.append("an unchecked product was installed")
    for folder in (first, second):
        for name in CHECKED_AQUALUME:
            if os.path.exists(folder / name):
                os.remove(folder / name)
    for failure in failures:
        print("FAILED:", failure)
    print("installer real-window check", "passed" if not failures else "FAILED")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
