#!/usr/bin/env python3
"""Runs a program that opens a window, drives it with xdotool, photographs the
screen and checks pixels of the photographs and the program's exit code.

  window_test.py --program EXE --title TITLE --work DIR [options] STEP...

Options:
  --launcher CMD     command that runs the program (e.g. a Wine runner); may repeat
  --argument ARG     an argument for the program; may repeat
  --setup CMD        run once the display is up, before the program (shell command)
  --cleanup CMD      run at the end, whatever happened (shell command)
  --expect-exit N    the program's exit code (default 0)
  --expect-output R  a regular expression the program's output must match; may repeat
  --timeout S        seconds for the window to appear and for the program to end (60)

Steps, in order; points are relative to the top-left corner of the window's
client area (the window found by its title), and may lie outside it:
  click:X,Y          left click (click:X,Y,3 for the right button)
  drag:X0,Y0,X1,Y1   left button pressed at X0,Y0, moved to X1,Y1 in four
                     steps, released there
  key:NAME           a key to the window (xdotool names: Return, Escape, F1)
  focus              give the window the keyboard focus, as a window manager
                     does when a window over it closes (without one, SDL2
                     leaves the focus nowhere once a dialog over it has gone)
  wait:MS            let the program work
  shot:NAME          photograph the whole screen into WORK/NAME.png, once the
                     picture has stopped changing; the pixel steps that follow
                     are its checks, and it is taken again (for up to 15 s)
                     until they all hold, as a program may take a moment to
                     show what a click did
  pixel:X,Y=RRGGBB   the photograph has this colour at X,Y
  pixel:X,Y=RRGGBB~T ... each channel within T
  pixel:X,Y!=RRGGBB  ... anything but this colour (e.g. where the system draws)

Without a DISPLAY an Xvfb server is started for the run (1024 x 768, 24 bits)
and stopped afterwards. Exits 0 when every check held, 1 otherwise, 2 on a
usage error.
"""
import argparse
import os
import re
import subprocess
import sys
import time


class Failure(Exception):
    pass


def start_xvfb():
    """An Xvfb on a free display number; returns (process, display)."""
    read_end, write_end = os.pipe()
    process = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1024x768x24", "-nolisten", "tcp"],
        pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    number = b""
    with os.fdopen(read_end, "rb") as pipe:
        while not number.endswith(b"\n"):
            chunk = pipe.read(1)
            if not chunk:
                break
            number += chunk
    if not number.strip():
        process.kill()
        raise Failure("Xvfb did not start")
    return process, ":" + number.decode().strip()


def xdotool(*args):
    return subprocess.run(["xdotool", *args], check=False, capture_output=True, text=True).stdout


def find_window(title, deadline, program):
    pattern = "^" + re.escape(title) + "$"
    while time.monotonic() < deadline:
        found = xdotool("search", "--onlyvisible", "--name", pattern).split()
        if found:
            return found[0]
        if program.poll() is not None:
            raise Failure(f"the program ended ({program.returncode}) before its window appeared")
        time.sleep(0.2)
    raise Failure(f"no window titled {title!r} appeared")


def client_origin(window):
    # With no window manager, the X window of a top-level window is its client area.
    values = dict(line.split("=", 1) for line in xdotool("getwindowgeometry", "--shell", window).split())
    return int(values["X"]), int(values["Y"])


class Photograph:
    def __init__(self, ppm):
        # Binary PPM (P6) as ImageMagick writes it: header, then RGB bytes.
        fields = []
        position = 0
        while len(fields) < 4:
            while ppm[position:position + 1].isspace():
                position += 1
            if ppm[position:position + 1] == b"#":
                position = ppm.index(b"\n", position) + 1
                continue
            end = position
            while not ppm[end:end + 1].isspace():
                end += 1
            fields.append(ppm[position:end])
            position = end
        if fields[0] != b"P6" or fields[3] != b"255":
            raise Failure("unexpected photograph format")
        self.width, self.height = int(fields[1]), int(fields[2])
        self.pixels = ppm[position + 1:]

    def pixel(self, x, y):
        if not (0 <= x < self.width and 0 <= y < self.height):
            raise Failure(f"({x}, {y}) lies outside the screen")
        offset = (y * self.width + x) * 3
        return tuple(self.pixels[offset:offset + 3])


def photograph(path):
    """Photographs the screen until two pictures in a row agree."""
    previous = None
    for _ in range(50):
        subprocess.run(["import", "-window", "root", path], check=True, capture_output=True)
        ppm = subprocess.run(["convert", path, "ppm:-"], check=True, capture_output=True).stdout
        if ppm == previous:
            return Photograph(ppm)
        previous = ppm
        time.sleep(0.2)
    raise Failure("the screen kept changing")


def parse_colour(text):
    if not re.fullmatch(r"[0-9A-Fa-f]{6}", text):
        raise Failure(f"bad colour {text!r}")
    return tuple(int(text[i:i + 2], 16) for i in (0, 2, 4))


def check_pixel(step, shot, origin):
    """(held, report) for a pixel step against a photograph."""
    match = re.fullmatch(r"(-?\d+),(-?\d+)(!?=)([0-9A-Fa-f]{6})(?:~(\d+))?", step.partition(":")[2])
    if not match:
        raise Failure(f"bad pixel step {step!r}")
    x, y = int(match[1]), int(match[2])
    wanted = parse_colour(match[4])
    tolerance = int(match[5] or 0)
    seen = shot.pixel(origin[0] + x, origin[1] + y)
    close = all(abs(a - b) <= tolerance for a, b in zip(seen, wanted))
    held = close if match[3] == "=" else not close
    return held, f"pixel ({x}, {y}) is {'%02x%02x%02x' % seen}, wanted {match[3]}{match[4]}"


def run_steps(steps, window, origin, work, failures, timeout=15):
    index = 0
    while index < len(steps):
        step = steps[index]
        kind, _, argument = step.partition(":")
        index += 1
        if kind == "click":
            parts = [int(v) for v in argument.split(",")]
            button = parts[2] if len(parts) > 2 else 1
            xdotool("mousemove", "--sync", str(origin[0] + parts[0]), str(origin[1] + parts[1]))
            xdotool("click", str(button))
        elif kind == "drag":
            x0, y0, x1, y1 = [int(v) for v in argument.split(",")]
            xdotool("mousemove", "--sync", str(origin[0] + x0), str(origin[1] + y0))
            xdotool("mousedown", "1")
            for k in range(1, 5):
                time.sleep(0.05)
                xdotool("mousemove", "--sync", str(origin[0] + x0 + (x1 - x0) * k // 4),
                        str(origin[1] + y0 + (y1 - y0) * k // 4))
            xdotool("mouseup", "1")
        elif kind == "key":
            xdotool("key", argument)
        elif kind == "focus":
            xdotool("windowfocus", window)
            time.sleep(0.2)
        elif kind == "wait":
            time.sleep(int(argument) / 1000)
        elif kind == "shot":
            # The pixel steps after a photograph are its checks. A program may
            # take a moment to show what a click did: photograph again until
            # they hold or the time is up, then report on the last picture.
            checks = []
            while index < len(steps) and steps[index].startswith("pixel:"):
                checks.append(steps[index])
                index += 1
            path = os.path.join(work, argument + ".png")
            deadline = time.monotonic() + timeout
            while True:
                shot = photograph(path)
                results = [check_pixel(check, shot, origin) for check in checks]
                if all(held for held, _ in results) or time.monotonic() > deadline:
                    break
                time.sleep(0.3)
            print(f"photograph {argument}.png")
            for (held, report), check in zip(results, checks):
                print(f"  {'ok' if held else 'FAILED'}: {report}")
                if not held:
                    failures.append(check)
        elif kind == "pixel":
            raise Failure(f"{step!r} does not follow a photograph")
        else:
            raise Failure(f"unknown step {step!r}")


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--program", required=True)
    parser.add_argument("--title", required=True)
    parser.add_argument("--work", required=True)
    parser.add_argument("--launcher", action="append", default=[])
    parser.add_argument("--argument", action="append", default=[])
    parser.add_argument("--setup")
    parser.add_argument("--cleanup")
    parser.add_argument("--expect-exit", type=int, default=0)
    parser.add_argument("--expect-output", action="append", default=[])
    parser.add_argument("--timeout", type=float, default=60)
    parser.add_argument("steps", nargs="*")
    args = parser.parse_args(argv[1:])

    os.makedirs(args.work, exist_ok=True)
    xvfb = None
    program = None
    failures = []
    output_path = os.path.join(args.work, "output.txt")
    try:
        if not os.environ.get("DISPLAY"):
            xvfb, display = start_xvfb()
            os.environ["DISPLAY"] = display
            print(f"started Xvfb on {display}")
        if args.setup:
            subprocess.run(args.setup, shell=True, check=True)
        with open(output_path, "wb") as output:
            program = subprocess.Popen(args.launcher + [args.program] + args.argument, stdout=output,
                                       stderr=subprocess.STDOUT,
                                       stdin=subprocess.DEVNULL)
            deadline = time.monotonic() + args.timeout
            window = find_window(args.title, deadline, program)
            origin = client_origin(window)
            print(f"window {window} of {args.title!r}, client area at {origin}")
            run_steps(args.steps, window, origin, args.work, failures)
            try:
                code = program.wait(timeout=max(1.0, deadline - time.monotonic()))
            except subprocess.TimeoutExpired:
                raise Failure("the program did not end")
        with open(output_path, "rb") as output:
            text = output.read().decode(errors="replace")
        print(f"exit code {code}")
        if code != args.expect_exit:
            failures.append(f"exit code {code}, wanted {args.expect_exit}")
        for pattern in args.expect_output:
            if not re.search(pattern, text):
                failures.append(f"output lacks {pattern!r}")
    except Failure as failure:
        failures.append(str(failure))
    finally:
        if program is not None and program.poll() is None:
            program.kill()
            program.wait()
        if args.cleanup:
            subprocess.run(args.cleanup, shell=True, check=False)
        if xvfb is not None:
            xvfb.terminate()
            xvfb.wait()
    for failure in failures:
        print(f"FAILED: {failure}")
    print("window test passed" if not failures else "window test FAILED")
    return 0 if not failures else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
