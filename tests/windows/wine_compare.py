#!/usr/bin/env python3
"""Applies one filter with each of its factory presets to small test images,
once with the native corvane host and plug-in on one thread and once with the
Windows ones under Wine on several threads, and requires the same bytes: RGB
(3 planes) and RGBA (4 planes), each with and without a selection mask.

  wine_compare.py --filter NAME --work DIR --native-host FILE --native-plugins DIR
                  --wine-runner FILE --windows-host FILE --windows-plugins DIR

Prints one line per case with the differing pixels, channels and the largest
difference, and fails when any case differs or a run fails.
"""
import argparse
import os
import struct
import subprocess
import sys
import zlib

WIDTH, HEIGHT = 56, 40
# Threads of the Windows runs: strips of 13 or 14 rows, and of 5 or 6.
WINDOWS_THREADS = ("3", "7")


def write_png(path, width, height, channels, pixels):
    color_type = {1: 0, 3: 2, 4: 6}[channels]
    stride = width * channels
    raw = b"".join(b"\0" + bytes(pixels[y * stride:(y + 1) * stride]) for y in range(height))

    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data
                + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n"
                + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, color_type, 0, 0, 0))
                + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def read_png(path):
    """(width, height, channels, pixels) of an 8-bit non-interlaced PNG."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path} is not a PNG file")
    pos, idat = 8, b""
    while pos < len(data):
        length, kind = struct.unpack_from(">I4s", data, pos)
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, color_type, _, _, interlace = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    if depth != 8 or interlace != 0:
        raise ValueError(f"{path}: only 8-bit non-interlaced images are compared")
    channels = {0: 1, 2: 3, 6: 4, 4: 2}[color_type]
    raw = zlib.decompress(idat)
    stride = width * channels
    out = bytearray()
    prev = bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = prev[i]
            c = prev[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                pred = a if pa <= pb and pa <= pc else (b if pb <= pc else c)
                line[i] = (line[i] + pred) & 255
        out += line
        prev = line
    return width, height, channels, bytes(out)


def make_inputs(work):
    """Test images with smooth gradients, edges and noise, and a soft mask."""
    state = 12345
    rgb, rgba, mask = [], [], []
    for y in range(HEIGHT):
        for x in range(WIDTH):
            state = (state * 214013 + 2531011) & 0xFFFFFFFF
            noise = (state >> 16) & 31
            r = (x * 255 // (WIDTH - 1) + noise) & 255
            g = (y * 255 // (HEIGHT - 1)) ^ (64 if (x // 8 + y // 8) % 2 else 0)
            b = ((x - WIDTH // 2) ** 2 + (y - HEIGHT // 2) ** 2) & 255
            rgb += [r, g, b]
            rgba += [r, g, b, (x * 5 + y * 3) & 255]
            mask.append(0 if x < WIDTH // 4 else min(255, (x - WIDTH // 4) * 12 + y))
    paths = {}
    for name, channels, pixels in (("rgb", 3, rgb), ("rgba", 4, rgba), ("mask", 1, mask)):
        paths[name] = os.path.join(work, f"input-{name}.png")
        write_png(paths[name], WIDTH, HEIGHT, channels, pixels)
    return paths


def windows_path(path):
    return "Z:" + os.path.abspath(path).replace("/", "\\")


def run(command, env=None):
    result = subprocess.run(command, env=env, capture_output=True, text=True, timeout=300)
    return result.returncode, (result.stdout + result.stderr).strip()


def compare(a_path, b_path):
    """(differing pixels, differing channels, largest difference) or a message."""
    a, b = read_png(a_path), read_png(b_path)
    if a[:3] != b[:3]:
        return f"sizes differ: {a[:3]} vs {b[:3]}"
    channels, pa, pb = a[2], a[3], b[3]
    pixels = chans = biggest = 0
    for i in range(0, len(pa), channels):
        d = [abs(pa[i + k] - pb[i + k]) for k in range(channels)]
        if any(d):
            pixels += 1
            chans += sum(1 for v in d if v)
            biggest = max(biggest, max(d))
    return pixels, chans, biggest


def main():
    p = argparse.ArgumentParser()
    for option in ("filter", "work", "native-host", "native-plugins", "wine-runner",
                   "windows-host", "windows-plugins"):
        p.add_argument("--" + option, required=True)
    args = p.parse_args()
    os.makedirs(args.work, exist_ok=True)
    inputs = make_inputs(args.work)
    native_env = dict(os.environ, CORVANE_REGISTRY=os.path.join(args.work, "registry.reg"),
                      CORVANE_THREADS="1")

    code, listing = run([args.native_host, "presets", args.filter, "--plugins", args.native_plugins],
                        native_env)
    if code != 0:
        print(f"cannot list the presets of {args.filter}: {listing}")
        return 1
    presets = [line.split("\t")[0] for line in listing.splitlines()
               if line and not line.startswith(">")]
    if not presets:
        print(f"{args.filter} has no factory presets")
        return 1

    failures = 0
    for preset in presets:
        for image in ("rgb", "rgba"):
            for masked in (False, True):
                case = f"{args.filter} {preset:<16} {image:<4} {'mask' if masked else 'no mask'}"
                stem = os.path.join(args.work, f"{preset}-{image}-{'mask' if masked else 'plain'}")
                native_out, wine_out = stem + "-native.png", stem + "-wine.png"
                extra = ["--preset", preset]
                native_cmd = [args.native_host, "run", args.filter, inputs[image], native_out,
                              "--plugins", args.native_plugins] + extra
                wine_cmd = [args.wine_runner, args.windows_host, "run", args.filter,
                            windows_path(inputs[image]), windows_path(wine_out),
                            "--plugins", windows_path(args.windows_plugins)] + extra
                if masked:
                    native_cmd += ["--mask", inputs["mask"]]
                    wine_cmd += ["--mask", windows_path(inputs["mask"])]
                threads = WINDOWS_THREADS[masked]
                case += f" {threads} threads"
                n_code, n_text = run(native_cmd, native_env)
                w_code, w_text = run(wine_cmd, dict(os.environ, CORVANE_THREADS=threads))
                if n_code != 0 or w_code != 0:
                    print(f"{case}: exit codes native {n_code}, Windows {w_code}\n"
                          f"  native: {n_text}\n  Windows: {w_text}")
                    failures += 1
                    continue
                outcome = compare(native_out, wine_out)
                if isinstance(outcome, str) or outcome[0]:
                    failures += 1
                    if isinstance(outcome, str):
                        print(f"{case}: {outcome}")
                    else:
                        print(f"{case}: DIFFERS in {outcome[0]} pixels, {outcome[1]} channels, "
                              f"largest difference {outcome[2]}")
                else:
                    print(f"{case}: identical")
    total = len(presets) * 4
    print(f"{args.filter}: {total - failures} of {total} cases identical")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
