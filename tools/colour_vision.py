#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Shows a screenshot as eyes with the common colour-vision deficiencies see
it: protanopia and deuteranopia (no red or no green cones, the two that mix
up red and green) and tritanopia (no blue cones). Each view is a PNG beside
the input, and one sheet puts the original and the three views side by side
at half size.

    tools/colour_vision.py SHOT.png [--out DIR]   -> SHOT.protanopia.png, ...,
                                                     SHOT.cvd_sheet.png
    tools/colour_vision.py self-test

The simulation is the usual one for full dichromacy (Machado, Oliveira and
Fernandes, 2009, severity 1), applied to linear light. Standard library
only; the PNG reading and writing is level_sheet.py's."""
import argparse
import colorsys
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from level_sheet import read_png, write_png  # noqa: E402

DEFICIENCIES = {
    "protanopia": ((0.152286, 1.052583, -0.204868),
                   (0.114503, 0.786281, 0.099216),
                   (-0.003882, -0.048116, 1.051998)),
    "deuteranopia": ((0.367322, 0.860646, -0.227968),
                     (0.280085, 0.672501, 0.047413),
                     (-0.011820, 0.042940, 0.968881)),
    "tritanopia": ((1.255528, -0.076749, -0.178779),
                   (-0.078411, 0.930809, 0.147602),
                   (0.004733, 0.691367, 0.303900)),
}


def to_linear(c):
    c /= 255.0
    return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4


LINEAR = [to_linear(float(i)) for i in range(256)]
STEPS = 4096


def _encode(v):
    s = v * 12.92 if v <= 0.0031308 else 1.055 * v ** (1 / 2.4) - 0.055
    return max(0, min(255, round(s * 255)))


ENCODE = [_encode(i / (STEPS - 1)) for i in range(STEPS)]


def encode(v):
    return ENCODE[max(0, min(STEPS - 1, int(v * (STEPS - 1) + 0.5)))]


def simulate(rows, matrix):
    (a, b, c), (d, e, f), (g, h, i) = matrix
    out, memo = [], {}
    for row in rows:
        line = bytearray(len(row))
        for x in range(0, len(row), 3):
            key = row[x:x + 3]
            px = memo.get(key)
            if px is None:
                r, gr, bl = LINEAR[key[0]], LINEAR[key[1]], LINEAR[key[2]]
                px = bytes((encode(a * r + b * gr + c * bl), encode(d * r + e * gr + f * bl),
                            encode(g * r + h * gr + i * bl)))
                memo[key] = px
            line[x:x + 3] = px
        out.append(bytes(line))
    return out


def half(w, h, rows):
    """Each 2 x 2 block averaged."""
    out = []
    for y in range(0, h - 1, 2):
        r0, r1 = rows[y], rows[y + 1]
        line = bytearray()
        for x in range(0, (w - 1) * 3 - 2, 6):
            for k in range(3):
                line.append((r0[x + k] + r0[x + 3 + k] + r1[x + k] + r1[x + 3 + k] + 2) // 4)
        out.append(bytes(line))
    return len(out[0]) // 3, len(out), out


def sheet(w, h, views):
    """Original, protanopia / deuteranopia, tritanopia, at half size in a 2 x 2 grid."""
    halves = [half(w, h, v)[2] for v in views]
    rows = []
    for top in (0, 2):
        for y in range(len(halves[0])):
            rows.append(halves[top][y] + halves[top + 1][y])
    return len(rows[0]) // 3, len(rows), rows


def run(path, out_dir):
    try:
        w, h, rows = read_png(path)
    except OSError as e:
        raise SystemExit(f"{path}: cannot read it: {e.strerror}")
    if w < 2 or h < 2:
        raise SystemExit(f"{path}: {w} x {h} is too small for the half-size sheet")
    stem = os.path.join(out_dir or os.path.dirname(path) or ".",
                        os.path.splitext(os.path.basename(path))[0])
    views = [rows]
    for name, matrix in DEFICIENCIES.items():
        view = simulate(rows, matrix)
        write_png(f"{stem}.{name}.png", w, h, view)
        print(f"{stem}.{name}.png")
        views.append(view)
    sw, sh, srows = sheet(w, h, views)
    write_png(f"{stem}.cvd_sheet.png", sw, sh, srows)
    print(f"{stem}.cvd_sheet.png")


def hue_apart(p, q):
    """Degrees between the hues of two colours, 0 to 180."""
    hp = colorsys.rgb_to_hsv(*(v / 255 for v in p))[0]
    hq = colorsys.rgb_to_hsv(*(v / 255 for v in q))[0]
    d = abs(hp - hq) * 360
    return min(d, 360 - d)


def self_test():
    import tempfile
    red, green, grey = b"\xd4\x3b\x34", b"\x5e\xe0\x5a", b"\x80\x80\x80"
    safe_a, safe_b = b"\xe6\x9f\x00", b"\x56\xb4\xe9"  # orange, sky blue
    assert hue_apart(red, green) > 100
    for name in ("protanopia", "deuteranopia"):
        seen = simulate([red + green + grey + safe_a + safe_b], DEFICIENCIES[name])[0]
        r, g, gr, a, b = (seen[i:i + 3] for i in range(0, 15, 3))
        # Red and green take one hue (only their lightness differs); grey
        # stays grey; the safe pair keeps opposite hues.
        assert hue_apart(r, g) < 15, (name, r, g)
        assert max(abs(x - 128) for x in gr) <= 2, (name, gr)
        assert hue_apart(a, b) > 120, (name, a, b)
    with tempfile.TemporaryDirectory() as d:
        shot = os.path.join(d, "shot.png")
        rows = [bytes(red + green) * 2, bytes(grey + safe_a) * 2] * 2
        write_png(shot, 4, 4, rows)
        run(shot, d)
        for name in list(DEFICIENCIES) + ["cvd_sheet"]:
            w, h, _ = read_png(os.path.join(d, f"shot.{name}.png"))
            assert (w, h) == (4, 4), (name, w, h)
    print("colour_vision self-test passed")


def main():
    if sys.argv[1:] == ["self-test"]:
        self_test()
        return
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("png", nargs="+")
    ap.add_argument("--out", help="folder for the views (default: beside each input)")
    a = ap.parse_args()
    for p in a.png:
        run(p, a.out)


if __name__ == "__main__":
    main()
