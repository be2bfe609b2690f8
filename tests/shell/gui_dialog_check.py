#!/usr/bin/env python3
"""The Passthrough filter's dialog in a real window: `corvane run Passthrough
IN OUT --dialog` (natively through SDL2, or corvane.exe under Wine), driven
with xdotool by the real-window harness and photographed:

  gui_dialog_check.py --harness WINDOW_TEST_PY --work DIR --program CORVANE
                      --plugins DIR [--windows --registry-query CMD...] -- HARNESS_OPTIONS...

The dialog is photographed as it opens (the preview shows the image), after
Lift has been dragged to 40 (the preview is 40 lighter), after Undo (it is
not), after Redo (it is again), and Apply ends it. Then OUT must hold the
image raised by 40 in every colour and "Last Used" Lift 40: natively in the
registry file CORVANE_REGISTRY, under Wine through the `reg` command.
"""
import argparse
import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "windows"))
from wine_compare import read_png, write_png  # noqa: E402

WIDTH, HEIGHT = 96, 64
PREVIEW = (26, 22)  # the preview's top-left in the dialog's client area
SLIDER = (600, 120)  # Lift's track: the thumb sits at 600 + Lift
UNDO, REDO, APPLY = (642, 422), (670, 422), (622, 514)
LIFT = 40
PROBES = [(8, 8), (50, 30), (90, 60)]


def image():
    pixels = []
    for y in range(HEIGHT):
        for x in range(WIDTH):
            pixels += [x * 2, 40 + y * 2, (x * 3 + y) % 200]
    return pixels


def raised(pixels, lift):
    return [min(255, v + lift) for v in pixels]


def probe(pixels, x, y, op="="):
    r, g, b = pixels[(y * WIDTH + x) * 3:(y * WIDTH + x) * 3 + 3]
    return "pixel:%d,%d%s%02X%02X%02X" % (PREVIEW[0] + x, PREVIEW[1] + y, op, r, g, b)


def record_bits(record_hex, start, count):
    """`count` bits of a record from bit `start`, least significant bit first."""
    data = bytes.fromhex(record_hex)
    value = 0
    for i in range(count):
        bit = start + i
        if data[bit // 8] & (0x80 >> (bit % 8)):
            value |= 1 << i
    return value


def lift_of(record_hex):
    """Lift (8 bits from bit 48) of a record."""
    return record_bits(record_hex, 48, 8)


def native_value(registry, key, name="Last Used"):
    """A binary value of the filter's key in the registry file, as hex digits."""
    text = open(registry, encoding="latin-1").read().replace("\\\n", "")
    match = re.search(r'\[HKEY_LOCAL_MACHINE\\%s\][^\[]*"%s"=hex:([0-9a-f, ]+)' % (re.escape(key), re.escape(name)),
                      text)
    return match and match[1].replace(",", "").replace(" ", "")


def wine_value(query, key, name="Last Used"):
    """The same under Wine, through its `reg` command."""
    output = subprocess.run(query + ["query", "HKLM\\" + key, "/v", name], capture_output=True, text=True).stdout
    match = re.search(r"REG_BINARY\s+([0-9A-Fa-f]+)", output)
    return match and match[1].lower()


class DialogRun:
    """One `corvane run FILTER IN OUT --dialog` (Passthrough unless told) in
    the real-window harness: the command line the checks share, the work
    folder with the input image, the run and what it left in the registry."""

    def __init__(self, setup_help, filter_name="Passthrough", title="Passthrough 1.0"):
        self.filter_name, self.title = filter_name, title
        self.key = "Software\\Corvane\\" + filter_name
        parser = argparse.ArgumentParser()
        parser.add_argument("--harness", required=True)
        parser.add_argument("--work", required=True)
        parser.add_argument("--program", required=True)
        parser.add_argument("--plugins", required=True)
        parser.add_argument("--windows", action="store_true", help="give the program Windows paths (Z:)")
        parser.add_argument("--launcher", help="what runs the program outside the harness (Wine)")
        parser.add_argument("--registry-query", nargs="+", help="the command that runs Wine's reg")
        parser.add_argument("--setup", help="the harness's setup command (Wine's prefix); " + setup_help)
        self.args, self.harness_args = parser.parse_known_args()
        if self.harness_args[:1] == ["--"]:
            self.harness_args = self.harness_args[1:]

        os.makedirs(self.args.work, exist_ok=True)
        self.source = os.path.join(self.args.work, "in.png")
        self.output = os.path.join(self.args.work, "out.png")
        self.registry = os.path.join(self.args.work, "registry.reg")
        for stale in (self.output, self.registry):
            if os.path.exists(stale):
                os.remove(stale)
        self.pixels = image()
        write_png(self.source, WIDTH, HEIGHT, 3, self.pixels)
        os.environ["CORVANE_REGISTRY"] = self.registry

    def path(self, p):
        return "Z:" + os.path.abspath(p).replace("/", "\\") if self.args.windows else p

    def clear_after_setup(self, reg_arguments):
        """Under Wine, runs `reg REG_ARGUMENTS` (whatever it answers) once the prefix is up."""
        if self.args.setup:
            clear = " ".join("'%s'" % part for part in self.args.registry_query + reg_arguments)
            self.harness_args += ["--setup", self.args.setup + " && { " + clear + " >/dev/null 2>&1; true; }"]

    def run(self, steps):
        """The harness's exit code (0 when every step and check held)."""
        program_args = ["run", self.filter_name, self.path(self.source), self.path(self.output), "--dialog",
                        "--plugins", self.path(self.args.plugins)]
        return subprocess.run([sys.executable, self.args.harness, "--program", self.args.program,
                               "--title", self.title, "--work", self.args.work,
                               *["--argument=" + a for a in program_args], *self.harness_args,
                               *steps]).returncode

    def stored(self, name="Last Used"):
        """A binary value of the filter's key after the run, as hex digits."""
        if self.args.registry_query:
            return wine_value(self.args.registry_query, self.key, name)
        return native_value(self.registry, self.key, name)


def report(failures, what):
    for failure in failures:
        print("FAILED: " + failure)
    print(what + (" passed" if not failures else " FAILED"))
    return 1 if failures else 0


def main():
    dialog = DialogRun('a stale "Last Used" is removed after it')
    pixels = dialog.pixels
    lighter = raised(pixels, LIFT)
    steps = ["shot:painted"] + [probe(pixels, x, y) for x, y in PROBES]
    steps += ["drag:%d,%d,%d,%d" % (SLIDER[0], SLIDER[1], SLIDER[0] + LIFT, SLIDER[1]), "shot:lift-40"]
    steps += [probe(lighter, x, y) for x, y in PROBES]
    steps += ["click:%d,%d" % UNDO, "shot:undone", probe(lighter, *PROBES[0], "!=")]
    steps += ["click:%d,%d" % REDO, "shot:redone"] + [probe(lighter, x, y) for x, y in PROBES]
    steps += ["click:%d,%d" % APPLY]
    # The slider must start at 0: a "Last Used" of an earlier run would move it.
    dialog.clear_after_setup(["delete", r"HKLM\Software\Corvane\Passthrough", "/v", "Last Used", "/f"])
    failures = [] if dialog.run(steps) == 0 else ["the window test failed"]

    if not os.path.exists(dialog.output):
        failures.append("no output image")
    else:
        width, height, channels, written = read_png(dialog.output)
        if (width, height, channels) != (WIDTH, HEIGHT, 3) or list(written) != lighter:
            failures.append("the output is not the image raised by %d" % LIFT)
    stored = dialog.stored()
    if not stored:
        failures.append('no "Last Used" record')
    elif lift_of(stored) != LIFT:
        failures.append('"Last Used" holds Lift %d, not %d' % (lift_of(stored), LIFT))
    return report(failures, "dialog check")


if __name__ == "__main__":
    sys.exit(main())
