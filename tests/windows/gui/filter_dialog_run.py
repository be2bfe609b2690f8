"""What the real-window checks of the filters' dialogs share: their command
line, running `corvane run FILTER IN OUT --dialog` under the window harness
(natively, or corvane.exe under Wine), and reading the "Last Used" record the
run stored (natively from the registry file, under Wine through `reg`).
"""
import argparse
import os
import re
import subprocess
import sys


def parse_arguments(description):
    """The checks' options; what follows "--" goes to the harness."""
    parser = argparse.ArgumentParser(description=description)
    parser.add_argument("--harness", required=True)
    parser.add_argument("--work", required=True)
    parser.add_argument("--program", required=True)
    parser.add_argument("--plugins", required=True)
    parser.add_argument("--launcher", help="what runs the program outside the harness (Wine)")
    parser.add_argument("--windows", action="store_true", help="give the program Windows paths (Z:)")
    parser.add_argument("--registry-query", nargs="+", help="the command that runs Wine's reg")
    parser.add_argument("--setup", help="the harness's setup command (Wine's prefix); a stale \"Last Used\" "
                        "is removed after it")
    args, harness_args = parser.parse_known_args()
    if harness_args[:1] == ["--"]:
        harness_args = harness_args[1:]
    os.makedirs(args.work, exist_ok=True)
    os.environ["CORVANE_REGISTRY"] = os.path.join(args.work, "registry.reg")
    return args, harness_args


def program_path(args, path):
    return "Z:" + os.path.abspath(path).replace("/", "\\") if args.windows else path


def remove_stale(*paths):
    for path in paths:
        if os.path.exists(path):
            os.remove(path)


def run_dialog(args, harness_args, filter_name, title, key, source, output, steps):
    """Runs the filter's dialog through the harness with the steps; returns
    the harness's exit code. The run starts without a "Last Used" record."""
    remove_stale(output, os.environ["CORVANE_REGISTRY"])
    harness_args = list(harness_args)
    if args.setup:
        clear = " ".join("'%s'" % part for part in args.registry_query + [
            "delete", "HKLM\\" + key, "/v", "Last Used", "/f"])
        harness_args += ["--setup", args.setup + " && { " + clear + " >/dev/null 2>&1; true; }"]
    program_args = ["run", filter_name, program_path(args, source), program_path(args, output), "--dialog",
                    "--plugins", program_path(args, args.plugins)]
    return subprocess.run([sys.executable, args.harness, "--program", args.program, "--title", title,
                           "--work", args.work, *["--argument=" + a for a in program_args], *harness_args,
                           *steps]).returncode


def last_used(args, key):
    """The hex digits of the "Last Used" record under HKLM\\key, or None."""
    if args.registry_query:
        result = subprocess.run(args.registry_query + ["query", "HKLM\\" + key, "/v", "Last Used"],
                                capture_output=True, text=True).stdout
        match = re.search(r"REG_BINARY\s+([0-9A-Fa-f]+)", result)
        return match and match[1].lower()
    text = open(os.environ["CORVANE_REGISTRY"], encoding="latin-1").read().replace("\\\n", "")
    match = re.search(r"\[HKEY_LOCAL_MACHINE\\" + re.escape(key) + r'\][^\[]*"Last Used"=hex:([0-9a-f, ]+)', text)
    return match and match[1].replace(",", "").replace(" ", "")


def record_bits(record_hex, start, count):
    """`count` bits of a record from bit `start`, least significant bit first."""
    data = bytes.fromhex(record_hex)
    value = 0
    for i in range(count):
        bit = start + i
        if data[bit // 8] & (0x80 >> (bit % 8)):
            value |= 1 << i
    return value


def report(failures):
    for failure in failures:
        print("FAILED: " + failure)
    print("dialog check passed" if not failures else "dialog check FAILED")
    return 1 if failures else 0
