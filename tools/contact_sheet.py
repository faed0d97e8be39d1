#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""A contact sheet per screen from tools/screen_shapes' folders: every window
shape of one screen side by side, scaled to one height, each under a strip
the shape's width in sizes' order. Standard library only (the PNG reading and
writing is level_sheet.py's), for machines without Pillow.

    tools/contact_sheet.py OUT_DIR WxH [WxH ...]   -> OUT_DIR/sheet_SCREEN.png"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from level_sheet import read_png, write_png  # noqa: E402

HEIGHT, PAD = 360, 12
BACK = bytes((40, 40, 40))


def scaled(path):
    w, h, rows = read_png(path)
    nw = max(1, round(w * HEIGHT / h))
    xs = [min(w - 1, (x * w) // nw) * 3 for x in range(nw)]
    out = []
    for y in range(HEIGHT):
        row = rows[min(h - 1, (y * h) // HEIGHT)]
        out.append(b"".join(row[x:x + 3] for x in xs))
    return nw, out


def main(argv):
    if len(argv) < 2:
        raise SystemExit(__doc__)
    out, sizes = argv[0], argv[1:]
    screens = sorted({f[:-4] for s in sizes if os.path.isdir(os.path.join(out, s))
                      for f in os.listdir(os.path.join(out, s)) if f.endswith(".png")})
    for screen in screens:
        shots = [scaled(os.path.join(out, s, screen + ".png")) for s in sizes
                 if os.path.exists(os.path.join(out, s, screen + ".png"))]
        width = sum(w for w, _ in shots) + PAD * (len(shots) + 1)
        rows = [BACK * width for _ in range(PAD)]
        for y in range(HEIGHT):
            line = BACK * PAD
            for w, img in shots:
                line += img[y] + BACK * PAD
            rows.append(line)
        rows += [BACK * width for _ in range(PAD)]
        path = os.path.join(out, "sheet_" + screen + ".png")
        write_png(path, width, len(rows), rows)
        print(path)


if __name__ == "__main__":
    main(sys.argv[1:])
