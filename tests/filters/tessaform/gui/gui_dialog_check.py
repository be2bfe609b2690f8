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
import argparse
import os
import re
import shutil
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "windows"))
from wine_compare import read_png, write_png  # noqa: E402

WIDTH, HEIGHT = 96, 64
SELECTOR = (559, 141)
APPLY = (757, 512)
DEFAULT_THUMB = (63, 73)      # page index 0: the default pattern, flat
BRICK, LEOPARD = (247, 73), (293, 73)  # page indexes 4 and 5
BRICK_ID = "ec5de89d"  # its identifier as the record stores it (bits 64-95, lowest first)


def image():
    return [(x * 5 + y * 3 + c * 70) % 256 for y in range(HEIGHT) for x in range(WIDTH) for c in range(3)]


def native_last_used(registry):
    text = open(registry, encoding="latin-1").read().replace("\\\n", "")
    match = re.search(r'\[HKEY_LOCAL_MACHINE\\Software\\Corvane\\Tessaform\][^\[]*"Last Used"=hex:([0-9a-f, ]+)',
                      text)
    return match and match[1].replace(",", "").replace(" ", "")


def wine_last_used(query):
    output = subprocess.run(query + ["query", r"HKLM\Software\Corvane\Tessaform", "/v", "Last Used"],
                            capture_output=True, text=True).stdout
    match = re.search(r"REG_BINARY\s+([0-9A-Fa-f]+)", output)
    return match and match[1].lower()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--harness", required=True)
    parser.add_argument("--work", required=True)
    parser.add_argument("--program", required=True)
    parser.add_argument("--plugins", required=True)
    parser.add_argument("--windows", action="store_true", help="give the program Windows paths (Z:)")
    parser.add_argument("--launcher", nargs="+", help="what runs the program (the harness gets it too)")
    parser.add_argument("--registry-query", nargs="+", help="the command that runs Wine's reg")
    parser.add_argument("--setup", help="the harness's setup command (Wine's prefix); a stale \"Last Used\" "
                        "is removed after it")
    args, harness_args = parser.parse_known_args()
    if harness_args[:1] == ["--"]:
        harness_args = harness_args[1:]

    os.makedirs(args.work, exist_ok=True)
    plugins = os.path.join(args.work, "plugins")
    shutil.rmtree(plugins, ignore_errors=True)
    os.makedirs(plugins)
    for name in ("Tessaform.8bf", "Textures03.8tx"):
        shutil.copy(os.path.join(args.plugins, name), plugins)
    source, output = os.path.join(args.work, "in.png"), os.path.join(args.work, "out.png")
    registry = os.path.join(args.work, "registry.reg")
    for stale in (output, registry):
        if os.path.exists(stale):
            os.remove(stale)
    pixels = image()
    write_png(source, WIDTH, HEIGHT, 3, pixels)
    os.environ["CORVANE_REGISTRY"] = registry

    def path(p):
        return "Z:" + os.path.abspath(p).replace("/", "\\") if args.windows else p

    flat = "pixel:%d,%d=804040" % DEFAULT_THUMB
    steps = ["shot:painted", "pixel:%d,%d!=804040" % DEFAULT_THUMB]
    steps += ["click:%d,%d" % SELECTOR, "shot:viewer", flat]
    steps += ["click:%d,%d" % BRICK, "shot:picked", "pixel:%d,%d!=804040" % DEFAULT_THUMB]
    steps += ["click:%d,%d" % SELECTOR, "shot:viewer-again", flat]
    steps += ["click:%d,%d,3" % LEOPARD, "shot:edit", "pixel:%d,%d!=804040" % DEFAULT_THUMB]
    steps += ["key:Escape", "shot:back-in-viewer", flat]
    steps += ["click:%d,%d" % BRICK, "shot:picked-again", "pixel:%d,%d!=804040" % DEFAULT_THUMB]
    steps += ["click:%d,%d" % APPLY]
    if args.setup:
        # A "Last Used" of an earlier run must not pass for this run's.
        clear = " ".join("'%s'" % part for part in args.registry_query + [
            "delete", r"HKLM\Software\Corvane\Tessaform", "/v", "Last Used", "/f"])
        harness_args += ["--setup", args.setup + " && { " + clear + " >/dev/null 2>&1; true; }"]
    program_args = ["run", "Tessaform", path(source), path(output), "--dialog", "--plugins", path(plugins)]
    code = subprocess.run([sys.executable, args.harness, "--program", args.program, "--title", "Tessaform 1.31",
                           "--work", args.work, *["--argument=" + a for a in program_args], *harness_args,
                           *steps]).returncode
    failures = [] if code == 0 else ["the window test failed"]

    if not os.path.exists(output):
        failures.append("no output image")
    else:
        width, height, channels, written = read_png(output)
        if (width, height, channels) != (WIDTH, HEIGHT, 3) or list(written) == pixels:
            failures.append("the output is not the filtered image")
    stored = wine_last_used(args.registry_query) if args.registry_query else native_last_used(registry)
    if not stored:
        failures.append('no "Last Used" record')
    elif stored[16:24] != BRICK_ID:
        failures.append('"Last Used" holds pattern %s, not the brick wall %s' % (stored[16:24], BRICK_ID))
    for failure in failures:
        print("FAILED: " + failure)
    print("dialog check passed" if not failures else "dialog check FAILED")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
