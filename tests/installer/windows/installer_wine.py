#!/usr/bin/env python3
"""The Windows installer under Wine, beyond what installer_check does itself.

  installer_wine.py renders --wine-runner FILE --windows-host corvane.exe
                    --installed DIR --installed-windows PATH --built-aqualume FILE
                    --built-plugins DIR --work DIR
      The Aqualume.8bf the installer wrote (DIR, as Wine's PATH) is the built
      plug-in byte for byte, and corvane.exe renders with it from there the
      same pixels as with the built one.
  installer_wine.py second-copy --wine-runner FILE --check installer_check.exe
                    --installer installer.exe
      While another copy holds the guard, installer.exe ends at once with
      exit code 3; once it is free, installer.exe runs, holding the guard
      while its dialog is open (the test then ends it).
"""
import argparse
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "windows"))
from wine_compare import compare, make_inputs, windows_path  # noqa: E402

EXIT_ANOTHER_COPY_RUNNING = 3


def run(command):
    result = subprocess.run(command, capture_output=True, text=True, timeout=300)
    return result.returncode, (result.stdout + result.stderr).strip()


def renders(args):
    failures = []
    with open(os.path.join(args.installed, "Aqualume.8bf"), "rb") as f:
        installed = f.read()
    with open(args.built_aqualume, "rb") as f:
        built = f.read()
    if installed != built:
        failures.append(f"the installed Aqualume.8bf ({len(installed)} bytes) is not the built one ({len(built)} bytes)")

    os.makedirs(args.work, exist_ok=True)
    source = make_inputs(args.work)["rgb"]
    outputs = {}
    for label, plugins in (("installed", args.installed_windows), ("built", windows_path(args.built_plugins))):
        outputs[label] = os.path.join(args.work, f"galaxy-{label}.png")
        if os.path.exists(outputs[label]):
            os.remove(outputs[label])
        code, text = run([args.wine_runner, args.windows_host, "run", "Aqualume", windows_path(source),
                          windows_path(outputs[label]), "--plugins", plugins, "--preset", "Galaxy"])
        if code != 0:
            failures.append(f"corvane.exe with the {label} Aqualume exits with {code}: {text}")
    if not failures:
        outcome = compare(outputs["installed"], outputs["built"])
        if isinstance(outcome, str) or outcome[0]:
            failures.append(f"the renders differ: {outcome}")
    for failure in failures:
        print("FAILED:", failure)
    if not failures:
        print("the installed Aqualume is the built one and renders the same pixels")
    return 1 if failures else 0


def second_copy(args):
    failures = []
    holder = subprocess.Popen([args.wine_runner, args.check, "hold"], stdin=subprocess.PIPE,
                              stdout=subprocess.PIPE, text=True)
    try:
        line = holder.stdout.readline().strip()
        if line != "held":
            print(f"FAILED: the first copy could not take the guard: {line!r}")
            return 1
        start = time.monotonic()
        code, text = run([args.wine_runner, args.installer])
        seconds = time.monotonic() - start
        print(f"second copy: exit code {code} after {seconds:.1f} s")
        if code != EXIT_ANOTHER_COPY_RUNNING:
            failures.append(f"the second copy exits with {code}, not {EXIT_ANOTHER_COPY_RUNNING}: {text}")
    finally:
        holder.stdin.close()
        holder.wait(timeout=120)
    # Alone it takes the guard and shows its dialog, which nobody closes here.
    # The probe takes the guard for a moment when it is free: an installer
    # starting in that moment ends with 3 and is started again.
    def start():
        return subprocess.Popen([args.wine_runner, args.installer], stdout=subprocess.DEVNULL,
                                stderr=subprocess.DEVNULL)
    installer = start()
    try:
        deadline = time.monotonic() + 120
        time.sleep(2)
        while True:
            if installer.poll() == EXIT_ANOTHER_COPY_RUNNING:
                installer = start()
            elif installer.poll() is not None:
                failures.append(f"the installer alone ended ({installer.returncode}) instead of showing its dialog")
                break
            code, text = run([args.wine_runner, args.check, "hold"])
            if code != 0 and "the guard is taken" in text:
                print("alone: the installer holds the guard while its dialog is open")
                break
            if time.monotonic() > deadline:
                failures.append("the installer alone never took the guard")
                break
            time.sleep(1)
    finally:
        if installer.poll() is None:
            installer.kill()
        installer.wait(timeout=60)
    for failure in failures:
        print("FAILED:", failure)
    return 1 if failures else 0


def main():
    p = argparse.ArgumentParser()
    sub = p.add_subparsers(dest="action", required=True)
    r = sub.add_parser("renders")
    for option in ("wine-runner", "windows-host", "installed", "installed-windows", "built-aqualume",
                   "built-plugins", "work"):
        r.add_argument("--" + option, required=True)
    s = sub.add_parser("second-copy")
    for option in ("wine-runner", "check", "installer"):
        s.add_argument("--" + option, required=True)
    args = p.parse_args()
    return renders(args) if args.action == "renders" else second_copy(args)


if __name__ == "__main__":
    sys.exit(main())
