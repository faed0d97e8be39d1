#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Renders every level from straight above (the game's overview_* scenes,
offscreen) and tiles the pictures into one contact sheet.

    tools/level_sheet.py [--bin build/treadfire] [--out build/levels_sheet.png] [--tile 256]

Needs a build with GL; runs with SDL_VIDEODRIVER=offscreen. Uses only the
standard library (PNG read and write by hand)."""
import argparse
import os
import struct
import subprocess
import sys
import tempfile
import zlib

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
LOCATIONS = ["forest", "winter", "desert"]


def read_png(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise SystemExit(f"{path}: not a PNG")
    pos, idat, w = 8, b"", 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            w, h, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or colour not in (2, 6) or interlace:
                raise SystemExit(f"{path}: only 8-bit RGB or RGBA, not interlaced")
            bpp = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride = w * bpp
    rows, prev = [], bytearray(stride)
    for y in range(h):
        base = y * (stride + 1)
        kind, line = raw[base], bytearray(raw[base + 1:base + 1 + stride])
        if kind == 1:
            for i in range(bpp, stride):
                line[i] = (line[i] + line[i - bpp]) & 255
        elif kind == 2:
            line = bytearray((a + b) & 255 for a, b in zip(line, prev))
        elif kind == 3:
            for i in range(stride):
                left = line[i - bpp] if i >= bpp else 0
                line[i] = (line[i] + ((left + prev[i]) >> 1)) & 255
        elif kind == 4:
            for i in range(stride):
                a = line[i - bpp] if i >= bpp else 0
                b, c = prev[i], (prev[i - bpp] if i >= bpp else 0)
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                pred = a if pa <= pb and pa <= pc else (b if pb <= pc else c)
                line[i] = (line[i] + pred) & 255
        rows.append(line)
        prev = line
    rgb = [bytes(r) if bpp == 3 else bytes(b for i, b in enumerate(r) if i % 4 != 3) for r in rows]
    return w, h, rgb


def write_png(path, w, h, rows):
    raw = b"".join(b"\x00" + r for r in rows)

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0))
                + chunk(b"IDAT", zlib.compress(raw, 6)) + chunk(b"IEND", b""))


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--bin", default=os.path.join(ROOT, "build", "treadfire"))
    ap.add_argument("--out", default=os.path.join(ROOT, "build", "levels_sheet.png"))
    ap.add_argument("--tile", type=int, default=200)
    a = ap.parse_args()
    env = dict(os.environ, SDL_VIDEODRIVER="offscreen", ALSOFT_DRIVERS="null")
    names = [f"{loc}_{n:02d}" for loc in LOCATIONS for n in range(1, 22)]
    tiles = []
    with tempfile.TemporaryDirectory() as tmp:
        for name in names:
            shot = os.path.join(tmp, name + ".png")
            script = os.path.join(tmp, "s.txt")
            with open(script, "w") as f:
                f.write(f"seconds 0.5\nscreenshot {shot}\nquit\n")
            run = subprocess.run([a.bin, "--headless", "--gl", "--scene", "overview_" + name,
                                  "--script", script, "--size", f"{a.tile}x{a.tile}",
                                  "--data-dir", tmp], env=env, capture_output=True, text=True)
            if run.returncode != 0 or not os.path.exists(shot):
                sys.exit(f"{name}: no picture (exit {run.returncode})\n{run.stderr[-800:]}")
            tiles.append(read_png(shot))
    t, gap = a.tile, 4
    cols = 7  # three rows of seven per location
    w, h = cols * (t + gap) + gap, (len(tiles) + cols - 1) // cols * (t + gap) + gap
    back = bytes((24, 24, 28)) * w
    rows = [bytearray(back) for _ in range(h)]
    for i, (tw, th, rgb) in enumerate(tiles):
        x0, y0 = gap + (i % cols) * (t + gap), gap + (i // cols) * (t + gap)
        for y in range(min(th, t)):
            rows[y0 + y][x0 * 3:(x0 + min(tw, t)) * 3] = rgb[y][:min(tw, t) * 3]
    write_png(a.out, w, h, [bytes(r) for r in rows])
    print(a.out)


if __name__ == "__main__":
    main()
