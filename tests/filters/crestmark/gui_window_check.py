#!/usr/bin/env python3
"""Crestmark's dialog in a real window: `corvane run Crestmark IN OUT --dialog`
(natively through SDL2, or corvane.exe under Wine), driven with xdotool by
the real-window harness and photographed:

  gui_window_check.py --harness WINDOW_TEST_PY --work DIR --program CORVANE
                      --plugins DIR [--windows --launcher CMD --setup CMD] -- HARNESS_OPTIONS...

The dialog is photographed as it opens, after Blossom is picked from the
preset list, after Brightness is dragged, layer 2 is reset and the random
settings are drawn; Apply ends it. Then the image written must be exactly
what a run of the stored "Last Used" record writes, and differ from Blossom's.
"""
import argparse
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path[:0] = [os.path.join(HERE, "..", "..", "windows"), os.path.join(HERE, "..", "..", "shell")]
from wine_compare import read_png, write_png  # noqa: E402
from gui_dialog_check import HEIGHT, WIDTH, image  # noqa: E402  (the shell's test picture)

PAPER = "E3D9CB"
# Client coordinates (750 x 529): the preset list and its second entry
# (Blossom) once dropped, Brightness's thumb at 50, layer 2's reset, the
# random settings button, Apply.
PRESET_LIST, BLOSSOM = (630, 465), (600, 496)
BRIGHTNESS_50, BRIGHTNESS_70 = (591, 243), (611, 243)
RESET_LAYER_2, RANDOM, APPLY = (738, 101), (601, 431), (605, 501)
RESET_ALL = (716, 240)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--harness", required=True)
    parser.add_argument("--work", required=True)
    parser.add_argument("--program", required=True)
    parser.add_argument("--plugins", required=True)
    parser.add_argument("--windows", action="store_true", help="give the program Windows paths (Z:)")
    parser.add_argument("--launcher", help="what runs the program (Wine's runner)")
    parser.add_argument("--setup", help="the harness's setup command (Wine's prefix)")
    args, harness_args = parser.parse_known_args()
    if harness_args[:1] == ["--"]:
        harness_args = harness_args[1:]

    os.makedirs(args.work, exist_ok=True)
    source = os.path.join(args.work, "in.png")
    # (Not the photographs' names.)
    outputs = {name: os.path.join(args.work, name + ".png") for name in ("out", "run-record", "run-blossom")}
    registry = os.path.join(args.work, "registry.reg")
    for stale in list(outputs.values()) + [registry]:
        if os.path.exists(stale):
            os.remove(stale)
    write_png(source, WIDTH, HEIGHT, 3, image())
    os.environ["CORVANE_REGISTRY"] = registry

    def path(p):
        return "Z:" + os.path.abspath(p).replace("/", "\\") if args.windows else p

    def corvane(*arguments):
        launcher = [args.launcher] if args.launcher else []
        return subprocess.run(launcher + [args.program, *arguments, "--plugins", path(args.plugins)],
                              capture_output=True, text=True)

    steps = ["shot:opened", "pixel:%d,%d!=%s" % (RESET_ALL + (PAPER,))]
    steps += ["click:%d,%d" % PRESET_LIST, "shot:list-dropped", "click:%d,%d" % BLOSSOM, "shot:blossom"]
    steps += ["drag:%d,%d,%d,%d" % (BRIGHTNESS_50 + BRIGHTNESS_70), "click:%d,%d" % RESET_LAYER_2,
              "click:%d,%d" % RANDOM, "wait:1500", "shot:randomised", "click:%d,%d" % APPLY]
    if args.setup:
        # A "Last Used" of an earlier run would open the dialog elsewhere; it
        # is replaced by this run's anyway, and the list starts with it.
        clear = " ".join("'%s'" % part for part in [args.launcher, "reg", "delete",
                                                     r"HKLM\Software\Corvane\Crestmark", "/f"])
        harness_args += ["--setup", args.setup + " && { " + clear + " >/dev/null 2>&1; true; }"]
    launcher = ["--launcher", args.launcher] if args.launcher else []
    program_args = ["run", "Crestmark", path(source), path(outputs["out"]), "--dialog", "--plugins", path(args.plugins)]
    code = subprocess.run([sys.executable, args.harness, "--program", args.program, "--title", "Crestmark 1.12",
                           "--work", args.work, *launcher, *["--argument=" + a for a in program_args],
                           *harness_args, *steps]).returncode
    failures = [] if code == 0 else ["the window test failed"]

    listing = corvane("presets", "Crestmark")
    stored = [line.split("\t")[1] for line in listing.stdout.splitlines() if line.startswith(">Last Used\t")]
    if not stored:
        failures.append('no "Last Used" record: ' + listing.stdout + listing.stderr)
    elif not os.path.exists(outputs["out"]):
        failures.append("no output image")
    else:
        for name, extra in (("run-record", ["--record", stored[0]]), ("run-blossom", ["--preset", "Blossom"])):
            run = corvane("run", "Crestmark", path(source), path(outputs[name]), *extra)
            if run.returncode != 0:
                failures.append("the run with %s failed: %s" % (" ".join(extra), run.stderr))
        if not failures:
            written, again, blossom = (read_png(outputs[n])[3] for n in ("out", "run-record", "run-blossom"))
            if list(written) != list(again):
                failures.append("the dialog's image differs from a run of its record")
            if list(written) == list(blossom):
                failures.append("the dialog's changes left Blossom's image")
    for failure in failures:
        print("FAILED: " + failure)
    print("dialog check passed" if not failures else "dialog check FAILED")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
