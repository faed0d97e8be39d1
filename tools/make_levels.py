#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Writes the 63 level maps into data/levels/. Each map's layout comes from
its own seed, so rerunning gives the same files; edit a map by hand freely
afterwards, this script is only the starting point."""
import os
import random
from collections import deque

W = H = 20
LOCATIONS = [("forest", "LEVEL_{n}"), ("winter", "LEVEL_WINTER_{n}"), ("desert", "LEVEL_DESERTS_{n}")]
OUT = os.path.join(os.path.dirname(__file__), "..", "data", "levels")


def empty():
    g = [["." for _ in range(W)] for _ in range(H)]
    for x in range(W):
        g[0][x] = g[H - 1][x] = "#"
    for y in range(H):
        g[y][0] = g[y][W - 1] = "#"
    return g


def put(g, x, y, c):
    if 1 <= x < W - 1 and 1 <= y < H - 1:
        g[y][x] = c


def mirror_put(g, x, y, c):
    put(g, x, y, c)
    put(g, W - 1 - x, y, c)


def brick(rng, level):
    # Tougher walls later in each location.
    lo = 1 + min(2, level // 8)
    return str(rng.randint(lo, 4))


def style_clusters(g, rng, level):
    for _ in range(rng.randint(5, 8)):
        x, y = rng.randint(2, W // 2 - 1), rng.randint(3, H - 6)
        w, h = rng.choice([(2, 2), (3, 1), (1, 3), (2, 1), (4, 1)])
        c = brick(rng, level)
        for dx in range(w):
            for dy in range(h):
                mirror_put(g, x + dx, y + dy, c)


def style_rooms(g, rng, level):
    for cy in (6, 12):
        for x in range(2, W - 2):
            if rng.random() < 0.62:
                put(g, x, cy, brick(rng, level))
    for cx in (6, 13):
        for y in range(3, H - 5):
            if rng.random() < 0.45:
                put(g, cx, y, brick(rng, level))


def style_diagonals(g, rng, level):
    for start in range(rng.randint(2, 3)):
        x, y = rng.randint(2, 6), rng.randint(3, 9)
        for i in range(rng.randint(4, 7)):
            mirror_put(g, x + i, y + i, brick(rng, level))


def style_ring(g, rng, level):
    r = rng.randint(3, 5)
    cx, cy = W // 2, H // 2 - 1
    for x in range(cx - r, cx + r):
        for y in (cy - r, cy + r - 1):
            if rng.random() < 0.8:
                put(g, x, y, brick(rng, level))
    for y in range(cy - r, cy + r):
        for x in (cx - r, cx + r - 1):
            if rng.random() < 0.8:
                put(g, x, y, brick(rng, level))
    # Openings in the middle of each side.
    for dx in (-1, 0):
        put(g, cx + dx, cy - r, ".")
        put(g, cx + dx, cy + r - 1, ".")
    for dy in (-1, 0):
        put(g, cx - r, cy + dy, ".")
        put(g, cx + r - 1, cy + dy, ".")


def style_maze(g, rng, level):
    for y in range(3, H - 5, 3):
        gap = rng.randint(2, W - 4)
        for x in range(2, W - 2):
            if abs(x - gap) > 1 and rng.random() < 0.7:
                put(g, x, y, brick(rng, level))


STYLES = [style_clusters, style_rooms, style_diagonals, style_ring, style_maze]


def sprinkle(g, rng, c, count):
    for _ in range(count):
        for _try in range(40):
            x, y = rng.randint(1, W - 2), rng.randint(1, H - 2)
            if g[y][x] == ".":
                g[y][x] = c
                break


def reachable(g, start):
    seen = {start}
    q = deque([start])
    while q:
        x, y = q.popleft()
        for nx, ny in ((x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1)):
            if (nx, ny) not in seen and g[ny][nx] in ".PSabcCXB":
                seen.add((nx, ny))
                q.append((nx, ny))
    return seen


def make_grid(loc_index, level):
    for attempt in range(200):
        rng = random.Random(1000 * loc_index + 37 * level + attempt * 7919)
        g = empty()
        style = STYLES[(level + loc_index * 2) % len(STYLES)]
        style(g, rng, level)
        if level % 3 == 2:
            STYLES[(level + 3) % len(STYLES)](g, rng, level)
        # Keep the start and spawn areas clear.
        for x in range(7, 13):
            for y in range(H - 4, H - 1):
                g[y][x] = "."
            for y in range(1, 4):
                g[y][x] = "."
        for x, y in ((2, 2), (W - 3, 2), (2, 3), (W - 3, 3), (1, 1), (W - 2, 1)):
            g[y][x] = "."
        sprinkle(g, rng, "X", 1 + level // 5)
        sprinkle(g, rng, "B", 2 + level // 4)
        sprinkle(g, rng, "C", 1 + (level % 3))
        sprinkle(g, rng, "T", 3 + rng.randint(0, 4))
        sprinkle(g, rng, "R", 1 + rng.randint(0, 3))
        g[H - 3][W // 2] = "P"
        g[2][W // 2] = "S"
        g[2][2] = "a"
        g[2][W // 2 - 1] = "b"
        g[2][W - 3] = "c"
        seen = reachable(g, (W // 2, H - 3))
        if all(p in seen for p in ((2, 2), (W // 2 - 1, 2), (W - 3, 2))):
            return g
    raise SystemExit(f"no connected layout for location {loc_index} level {level}")


def main():
    os.makedirs(OUT, exist_ok=True)
    for li, (loc, key) in enumerate(LOCATIONS):
        for n in range(1, 22):
            g_index = li * 21 + (n - 1)  # 0..62 over the whole game
            profile = round(14 * g_index / 62)
            quota = 3 + g_index // 3
            live = 1 + g_index // 16
            if n < 21:
                next_scene, next_key = f"{loc}_{n + 1:02d}", key.format(n=n + 1)
            elif li < 2:
                nloc, nkey = LOCATIONS[li + 1]
                next_scene, next_key = f"{nloc}_01", nkey.format(n=1)
            else:
                next_scene, next_key = "menu", key.format(n=21)
            grid = make_grid(li, n - 1)
            lines = [
                f"# {loc} level {n}",
                f"location: {loc}",
                f"TYPE_TANKS: {profile}",
                f"ALLLEVEL: {quota}",
                f"ENEMY_ALL_TANKS: {live}",
                f"Cname_next_level: {next_scene}",
                f"name_next_level_save: {next_key}",
                f"Winter_n: {1 if (li == 0 and n == 21) else 0}",
                f"Desert_n: {1 if (li == 1 and n == 21) else 0}",
                f"music: {(g_index) % 3}",
                "grid:",
            ] + ["".join(row) for row in grid]
            with open(os.path.join(OUT, f"{loc}_{n:02d}.map"), "w") as f:
                f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
