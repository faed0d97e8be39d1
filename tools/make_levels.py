#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Writes the 63 level maps into data/levels/.

Every map draws its layout from its own fixed seed, so rerunning gives the
same files. The tables below are the hand-tuned part: each level's size, where
the player, the spawner and the spawn points stand, the enemy profile, and a
seed shift for layouts that played badly. The live limit and the quota of a
level are the smallest pair that keeps it harder than the one before it (the
figure of src/templates/LevelDifficulty.cpp; the difficulty test checks the
shipped files).

    tools/make_levels.py            write all maps
    tools/make_levels.py --table    print the difficulty table only
"""
import math
import os
import random
import sys
from collections import deque

OUT = os.path.join(os.path.dirname(__file__), "..", "data", "levels")
LOCATIONS = [("forest", "LEVEL_{n}"), ("winter", "LEVEL_WINTER_{n}"), ("desert", "LEVEL_DESERTS_{n}")]
PASSABLE = set(".PSabc")  # open to a tank without shooting anything
SOLID = set("#RT")  # nothing ever removes these

# Width x height per level, 1..21, per location: small arenas first, then a
# mix of wide, deep and large ones.
SIZES = {
    "forest": [(12, 12), (14, 12), (12, 14), (14, 14), (16, 12), (12, 16), (16, 14), (14, 16),
               (16, 16), (18, 12), (12, 18), (18, 14), (14, 18), (16, 18), (18, 16), (20, 14),
               (14, 20), (18, 18), (20, 16), (16, 20), (20, 20)],
    "winter": [(14, 12), (12, 14), (16, 12), (14, 14), (12, 16), (18, 12), (16, 14), (14, 16),
               (16, 16), (20, 12), (12, 20), (18, 14), (14, 18), (18, 16), (16, 18), (20, 16),
               (16, 20), (18, 18), (20, 18), (18, 20), (20, 20)],
    "desert": [(14, 14), (16, 12), (12, 16), (16, 14), (14, 16), (18, 12), (12, 18), (16, 16),
               (18, 14), (14, 18), (20, 12), (18, 16), (16, 18), (20, 14), (14, 20), (18, 18),
               (20, 16), (16, 20), (20, 18), (18, 20), (20, 20)],
}

# Where the player starts and where the enemies come from, as a name per
# level (see place_actors).
SETUPS = {
    "forest": ["north", "north", "south", "north", "east", "south", "west", "north", "corners",
               "east", "south", "west", "flank", "north", "centre", "east", "south", "corners",
               "west", "flank", "centre"],
    "winter": ["south", "east", "north", "west", "south", "east", "corners", "north", "flank",
               "west", "south", "centre", "east", "corners", "north", "west", "flank", "south",
               "centre", "east", "corners"],
    "desert": ["east", "north", "south", "west", "corners", "north", "south", "east", "flank",
               "west", "north", "centre", "south", "corners", "east", "flank", "west", "north",
               "centre", "south", "corners"],
}

# Enemy profile and the least live limit per level. Guns come in one at a
# time in the forest (shells, then mortars from 05, mines from 09, homing
# missiles from 13); the last five levels of every location use profiles
# with all four guns.
PROFILES = {
    "forest": [0, 0, 1, 1, 2, 3, 2, 3, 4, 5, 4, 5, 6, 8, 10, 9, 7, 11, 7, 7, 7],
    "winter": [7, 6, 10, 7, 8, 9, 10, 11, 7, 9, 14, 10, 14, 9, 14, 7, 14, 14, 14, 14, 12],
    "desert": [14, 9, 14, 12, 14, 10, 14, 12, 14, 9, 12, 14, 13, 12, 14, 13, 12, 14, 13, 14, 13],
}
LIVE = {
    "forest": [0] * 6 + [1] * 15,
    "winter": [1] * 21,
    "desert": [1] * 21,
}
# The smallest quota of the first and the last level of each location.
QUOTA = {"forest": (3, 8), "winter": (5, 9), "desert": (6, 10)}
# Aimed figure of the first and the last level of each location; the levels
# between follow a geometric curve.
CURVE = {"forest": (1.0, 10.0), "winter": (9.0, 22.0), "desert": (19.0, 30.0)}
# Layouts redrawn from another seed after the bot played them (enemies
# lost in a corner, a start boxed in).
RESEED = {"forest_02": 1, "forest_14": 1, "winter_18": 1, "winter_20": 2, "winter_21": 3,
          "desert_10": 1, "desert_14": 1, "desert_15": 1, "desert_18": 3, "desert_21": 1}

# Par seconds per level: about the bot's median winning time over ten
# seeds (scripts/soak --seeds 1-10), rounded up to five seconds.
PAR = {
    "forest_01": 10, "forest_02": 10, "forest_03": 10, "forest_04": 10, "forest_05": 10, "forest_06": 15, "forest_07": 10,
    "forest_08": 15, "forest_09": 20, "forest_10": 15, "forest_11": 20, "forest_12": 20, "forest_13": 20, "forest_14": 35,
    "forest_15": 20, "forest_16": 40, "forest_17": 20, "forest_18": 60, "forest_19": 25, "forest_20": 45, "forest_21": 30,
    "winter_01": 25, "winter_02": 15, "winter_03": 25, "winter_04": 15, "winter_05": 40, "winter_06": 30, "winter_07": 40,
    "winter_08": 45, "winter_09": 45, "winter_10": 25, "winter_11": 20, "winter_12": 40, "winter_13": 30, "winter_14": 40,
    "winter_15": 30, "winter_16": 35, "winter_17": 40, "winter_18": 45, "winter_19": 30, "winter_20": 50, "winter_21": 45,
    "desert_01": 25, "desert_02": 35, "desert_03": 25, "desert_04": 20, "desert_05": 50, "desert_06": 45, "desert_07": 40,
    "desert_08": 30, "desert_09": 30, "desert_10": 40, "desert_11": 35, "desert_12": 50, "desert_13": 40, "desert_14": 50,
    "desert_15": 65, "desert_16": 55, "desert_17": 40, "desert_18": 50, "desert_19": 35, "desert_20": 65, "desert_21": 65,
}

# ---- the difficulty figure (the same as src/templates/LevelDifficulty.cpp) ----
# difficulty, type, gun, power, lives, fire interval min / max, burst
TANKS = [(1, 1, "S", 1, 1, 2.5, 4.0, 1), (1, 2, "S", 1, 2, 2.2, 3.6, 2), (1, 3, "M", 1, 3, 3.0, 4.5, 1),
         (2, 1, "S", 1, 2, 2.2, 3.5, 2), (2, 2, "N", 1, 3, 2.0, 3.2, 2), (2, 3, "M", 1, 4, 2.6, 4.0, 2),
         (3, 1, "S", 1, 3, 1.8, 3.0, 2), (3, 2, "H", 1, 4, 2.0, 3.2, 2), (3, 3, "M", 2, 5, 2.4, 3.6, 2),
         (4, 1, "N", 2, 4, 1.5, 2.6, 3), (4, 2, "H", 2, 5, 1.6, 2.8, 3), (4, 3, "S", 2, 6, 1.3, 2.4, 3),
         (5, 1, "H", 2, 5, 1.2, 2.2, 3), (5, 2, "S", 2, 6, 1.0, 2.0, 3), (5, 3, "M", 3, 8, 1.4, 2.4, 3)]
PROFILE_DRAWS = [(1, 2, 1, 2), (0, 3, 1, 2), (0, 4, 1, 2), (2, 4, 1, 2), (0, 4, 0, 3), (2, 4, 0, 3),
                 (0, 4, 0, 4), (0, 4, 2, 4), (0, 4, 0, 4), (2, 4, 3, 4), (2, 4, 2, 4), (0, 4, 0, 4),
                 (0, 4, 3, 6), (0, 4, 4, 6), (0, 4, 0, 6)]


def profile_threat(p):
    tl, th, dl, dh = PROFILE_DRAWS[p]
    idx = [(d - 1) * 3 + (t - 1) for t in range(tl, th) for d in range(dl, dh) if t >= 1 and d >= 1]

    def threat(i):
        _, _, _, power, lives, lo, hi, burst = TANKS[i]
        return math.sqrt(lives * power * burst / ((lo + hi) / 2))
    mean = sum(threat(i) for i in idx) / len(idx)
    guns = len({TANKS[i][2] for i in idx})
    return mean * (1 + 0.1 * (guns - 1))


def openness(g):
    inner = [c for row in g[1:-1] for c in row[1:-1]]
    return sum(c in PASSABLE for c in inner) / len(inner)


def figure(p, quota, live, g):
    return profile_threat(p) * math.sqrt(quota) * (1 + 0.5 * live) * (0.8 + 0.4 * openness(g))


# ---- layout ----
class Grid:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.c = [["." for _ in range(w)] for _ in range(h)]
        for x in range(w):
            self.c[0][x] = self.c[h - 1][x] = "#"
        for y in range(h):
            self.c[y][0] = self.c[y][w - 1] = "#"
        self.keep = set()  # cells that must stay open

    def inside(self, x, y):
        return 1 <= x < self.w - 1 and 1 <= y < self.h - 1

    def get(self, x, y):
        return self.c[y][x]

    def put(self, x, y, ch):
        if self.inside(x, y) and (x, y) not in self.keep:
            self.c[y][x] = ch

    def free(self, x, y):
        return self.inside(x, y) and (x, y) not in self.keep and self.c[y][x] == "."


def place_actors(g, setup, rng):
    """Player start, spawner and the three spawn points, or None when the
    draw breaks a rule: spawn points keep a cell of space from the border and
    from each other, and the player starts well away from them."""
    w, h = g.w, g.h
    l, r, t, b = 2, w - 3, 2, h - 3
    mx, my = w // 2, h // 2
    j = rng.randint
    if setup == "north":
        pts = [(l + j(0, 1), t + j(0, 1)), (mx - 1 + j(-1, 1), t), (r - j(0, 1), t + j(0, 1))]
        spawner, player = (mx + 1, t + 1), (mx + j(-2, 1), b)
    elif setup == "south":
        pts = [(l + j(0, 1), b - j(0, 1)), (mx + j(-1, 1), b), (r - j(0, 1), b - j(0, 1))]
        spawner, player = (mx - 2, b - 1), (mx + j(-2, 1), t)
    elif setup == "west":
        pts = [(l + j(0, 1), t + j(0, 1)), (l, my + j(-1, 0)), (l + j(0, 1), b - j(0, 1))]
        spawner, player = (l + 2, my + 1), (r, my + j(-2, 1))
    elif setup == "east":
        pts = [(r - j(0, 1), t + j(0, 1)), (r, my + j(-1, 0)), (r - j(0, 1), b - j(0, 1))]
        spawner, player = (r - 2, my - 2), (l, my + j(-2, 1))
    elif setup == "corners":
        pts = [(l, t), (r, t), (l, b)]
        spawner, player = (l + 2, t + 2), (r - 1, b - 1)
    elif setup == "flank":
        pts = [(l + 1, t), (r, t + 1), (r - 1, my + j(0, 1))]
        spawner, player = (mx, t + 2), (l + 1, b - 1)
    else:  # centre: the enemies come out of the middle, the player starts in a corner
        pts = [(mx - 3, my - 1), (mx + 2, my - 2), (mx, my + 2)]
        spawner, player = (mx, my - 1), (r if rng.random() < 0.5 else l, b)

    def cheb(p, q):
        return max(abs(p[0] - q[0]), abs(p[1] - q[1]))
    if not all(2 <= x <= w - 3 and 2 <= y <= h - 3 for x, y in pts):
        return None
    everyone = pts + [spawner, player]
    if any(cheb(everyone[i], everyone[k]) < 2 for i in range(5) for k in range(i + 1, 5)):
        return None
    if min(cheb(player, p) for p in pts + [spawner]) < max(5, (min(w, h) - 6) // 2):
        return None
    for (x, y), ch in zip(everyone, "abcSP"):
        g.c[y][x] = ch
    for x, y in everyone:
        for dx in (-1, 0, 1):
            for dy in (-1, 0, 1):
                if g.inside(x + dx, y + dy):
                    g.keep.add((x + dx, y + dy))
    return pts, spawner, player


def blob(g, rng, ch, cx, cy, rx, ry, fill=1.0):
    for y in range(cy - ry, cy + ry + 1):
        for x in range(cx - rx, cx + rx + 1):
            d = ((x - cx) / (rx + 0.5)) ** 2 + ((y - cy) / (ry + 0.5)) ** 2
            if d <= 1.0 and rng.random() < fill * (1.15 - 0.5 * d) and g.free(x, y):
                g.put(x, y, ch)


def line(g, rng, cells, pick, gap_every=0, gaps=1):
    """A wall along `cells`; `gaps` openings two cells wide if gap_every."""
    cells = [c for c in cells if g.inside(*c)]
    holes = set()
    if gap_every and len(cells) > 4:
        for _ in range(gaps):
            i = rng.randint(1, len(cells) - 3)
            holes.update((i, i + 1))
    for i, (x, y) in enumerate(cells):
        if i not in holes and g.free(x, y):
            g.put(x, y, pick())


def rand_cell(g, rng, margin=2):
    return rng.randint(margin, g.w - 1 - margin), rng.randint(margin, g.h - 1 - margin)


def brick(rng, lo, hi):
    return lambda: str(rng.randint(lo, hi))


def barrels(g, rng, clusters):
    for _ in range(clusters):
        for _try in range(30):
            x, y = rand_cell(g, rng)
            shape = rng.choice([[(0, 0), (1, 0)], [(0, 0), (0, 1)], [(0, 0), (1, 0), (0, 1)],
                                [(0, 0), (1, 0), (1, 1)], [(0, 0), (1, 0), (2, 0)]])
            if all(g.free(x + dx, y + dy) for dx, dy in shape):
                for dx, dy in shape:
                    g.put(x + dx, y + dy, "X")
                break


def crate_cache(g, rng, wall, count):
    """Crates in a nook: a short wall on three sides, open to one."""
    for _ in range(count):
        for _try in range(30):
            x, y = rand_cell(g, rng, 3)
            around = [(x - 1, y - 1), (x, y - 1), (x + 1, y - 1), (x - 1, y), (x + 1, y),
                      (x - 1, y + 1), (x, y + 1), (x + 1, y + 1)]
            if not g.free(x, y) or not all(g.free(*c) for c in around):
                continue
            g.put(x, y, "C")
            side = rng.choice([(0, 1), (0, -1), (1, 0), (-1, 0)])
            for cx, cy in around:
                if (cx - x, cy - y) != side and rng.random() < 0.75:
                    g.put(cx, cy, wall())
            if rng.random() < 0.5 and g.free(x + side[0], y + side[1]):
                g.put(x + side[0], y + side[1], "C")
            break


def sprinkle(g, rng, ch, count, margin=1):
    for _ in range(count):
        for _try in range(40):
            x, y = rand_cell(g, rng, margin)
            if g.free(x, y):
                g.put(x, y, ch)
                break


def forest_layout(g, rng, n):
    # Groves of trees, hedges of soft brick with gaps, a few rocks.
    area = (g.w - 2) * (g.h - 2)
    for _ in range(2 + area // 70):
        x, y = rand_cell(g, rng)
        blob(g, rng, "T", x, y, rng.randint(1, 2), rng.randint(1, 2), 0.8)
    soft = brick(rng, 1, 1 + min(2, n // 7))
    for _ in range(2 + area // 80):
        x, y = rand_cell(g, rng)
        length = rng.randint(4, 8)
        if rng.random() < 0.5:
            cells = [(x + i, y) for i in range(length)]
        else:
            cells = [(x, y + i) for i in range(length)]
        line(g, rng, cells, lambda: "B" if rng.random() < 0.2 else soft(), gap_every=1)
    if n >= 6:  # a walled clearing: a ring of hedge with two openings
        cx, cy = g.w // 2 + rng.randint(-1, 1), g.h // 2 + rng.randint(-1, 1)
        r = 2
        ring = [(cx + dx, cy - r) for dx in range(-r, r + 1)] \
            + [(cx + r, cy + dy) for dy in range(-r + 1, r + 1)] \
            + [(cx - dx, cy + r) for dx in range(-r + 1, r + 1)] \
            + [(cx - r, cy - dy) for dy in range(-r + 1, r)]
        line(g, rng, ring, brick(rng, 2, 3), gap_every=1, gaps=2)
    sprinkle(g, rng, "R", 1 + rng.randint(0, 2), 2)
    sprinkle(g, rng, "B", 1 + n // 5)


def winter_layout(g, rng, n):
    # Frozen lakes of rock, an ice lane kept open across the arena, walls
    # along the lane, a few snowy pines.
    area = (g.w - 2) * (g.h - 2)
    horizontal = g.w >= g.h
    if horizontal:
        lane = rng.randint(g.h // 2 - 1, g.h // 2)
        lanes = [(x, lane) for x in range(1, g.w - 1)] + [(x, lane + 1) for x in range(1, g.w - 1)]
    else:
        lane = rng.randint(g.w // 2 - 1, g.w // 2)
        lanes = [(lane, y) for y in range(1, g.h - 1)] + [(lane + 1, y) for y in range(1, g.h - 1)]
    g.keep.update(lanes)
    for _ in range(1 + area // 110):
        x, y = rand_cell(g, rng, 3)
        blob(g, rng, "R", x, y, rng.randint(1, 2), rng.randint(1, 2), 0.95)
    wall = brick(rng, 2, 2 + min(2, n // 6))
    for side in (-2, 3):
        if horizontal:
            cells = [(x, lane + side) for x in range(2, g.w - 2)]
        else:
            cells = [(lane + side, y) for y in range(2, g.h - 2)]
        line(g, rng, cells, wall, gap_every=1, gaps=1 + len(cells) // 7)
    if n >= 8:  # a solid bank of ice across one half, with openings
        if horizontal:
            cells = [(g.w // 4 + rng.randint(0, 2), y) for y in range(2, g.h - 2)]
        else:
            cells = [(x, g.h // 4 + rng.randint(0, 2)) for x in range(2, g.w - 2)]
        x0 = cells[0]
        cells = [(x0[0], c[1]) if horizontal else (c[0], x0[1]) for c in cells]
        line(g, rng, cells, lambda: "#", gap_every=1, gaps=2)
    sprinkle(g, rng, "T", 2 + rng.randint(0, 3), 2)
    sprinkle(g, rng, "B", 1 + n // 6)
    # The lane stays kept: barrels and crates placed later keep off it too.


def desert_layout(g, rng, n):
    # Dunes: wavy bands of breakable wall; ruins: broken rectangles of hard
    # brick with rock pillars; a palm here and there.
    area = (g.w - 2) * (g.h - 2)
    horizontal = rng.random() < 0.5 if g.w == g.h else g.w > g.h
    span = g.w if horizontal else g.h
    across = g.h if horizontal else g.w
    bands = max(1, across // 7)
    for k in range(bands):
        base = (k + 1) * across // (bands + 1)
        amp, period, phase = rng.uniform(1.0, 2.0), rng.uniform(4.0, 7.0), rng.uniform(0, 6.3)
        soft = brick(rng, 1, 2 + min(1, n // 10))
        cells = []
        for i in range(1, span - 1):
            j = base + round(amp * math.sin(i / period * 2 * math.pi / 2 + phase))
            cells.append((i, j) if horizontal else (j, i))
        line(g, rng, cells, lambda: "B" if rng.random() < 0.15 else soft(), gap_every=1,
             gaps=1 + len(cells) // 8)
    for _ in range(1 + area // 120 + (1 if n >= 10 else 0)):
        for _try in range(20):
            rw, rh = rng.randint(3, 5), rng.randint(3, 4)
            x, y = rng.randint(2, g.w - 3 - rw), rng.randint(2, g.h - 3 - rh)
            box = [(x + i, y + k) for i in range(rw + 1) for k in range(rh + 1)]
            if sum(g.free(*c) for c in box) < len(box) - 2:
                continue
            ring = [(x + i, y) for i in range(rw + 1)] + [(x + rw, y + k) for k in range(1, rh + 1)] \
                + [(x + rw - i, y + rh) for i in range(1, rw + 1)] + [(x, y + rh - k) for k in range(1, rh)]
            hard = brick(rng, 3, 4)
            line(g, rng, ring, lambda: "R" if rng.random() < 0.15 else hard(), gap_every=1, gaps=2)
            break
    sprinkle(g, rng, "T", 1 + rng.randint(0, 2), 2)
    sprinkle(g, rng, "B", 1 + n // 5)


LAYOUTS = {"forest": forest_layout, "winter": winter_layout, "desert": desert_layout}


def windows(g, size, allowed):
    """Top-left cells of size x size windows whose cells are all `allowed`."""
    ok = set()
    for y in range(1, g.h - size):
        for x in range(1, g.w - size):
            if all(g.get(x + dx, y + dy) in allowed for dx in range(size) for dy in range(size)):
                ok.add((x, y))
    return ok


def reach(ok, start):
    seen, q = {start}, deque([start])
    while q:
        x, y = q.popleft()
        for n in ((x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1)):
            if n in ok and n not in seen:
                seen.add(n)
                q.append(n)
    return seen


def touches(seen, cell, size):
    x, y = cell
    return any((x - dx, y - dy) in seen for dx in range(size) for dy in range(size))


def connected(g, actors):
    """Every actor is reached from the player's start along open cells, and
    along a path two cells wide where bricks and boxes, once shot away, count
    as open."""
    for size, allowed in ((1, PASSABLE), (2, set(PASSABLE) | set("1234BCX"))):
        ok = windows(g, size, allowed)
        px, py = actors[-1]
        starts = [(px - dx, py - dy) for dx in range(size) for dy in range(size)
                  if (px - dx, py - dy) in ok]
        if not starts:
            return False
        seen = reach(ok, starts[0])
        if not all(touches(seen, c, size) for c in actors):
            return False
    return True


def seal_pockets(g):
    """Open cells that no tank could ever reach, even by shooting through
    bricks, are filled with rock."""
    start = next((x, y) for y in range(g.h) for x in range(g.w) if g.get(x, y) == "P")
    seen, q = {start}, deque([start])
    while q:
        x, y = q.popleft()
        for n in ((x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1)):
            if g.inside(*n) and n not in seen and g.get(*n) not in SOLID:
                seen.add(n)
                q.append(n)
    for y in range(1, g.h - 1):
        for x in range(1, g.w - 1):
            if (x, y) not in seen and g.get(x, y) not in SOLID:
                g.c[y][x] = "R"


def make_grid(loc, n, level_seed):
    w, h = SIZES[loc][n - 1]
    why = {}
    for attempt in range(400):
        rng = random.Random(level_seed * 1000 + attempt)
        g = Grid(w, h)
        actors = place_actors(g, SETUPS[loc][n - 1], rng)
        if actors is None:
            why["actors"] = why.get("actors", 0) + 1
            continue
        pts, spawner, player = actors
        LAYOUTS[loc](g, rng, n)
        barrels(g, rng, 1 + n // 7 + (1 if w * h > 250 else 0))
        crate_cache(g, rng, brick(rng, 1, 3), 1 + (n % 3 == 0) + (w * h > 300))
        seal_pockets(g)
        if not connected(g, pts + [spawner, player]):
            why["reach"] = why.get("reach", 0) + 1
        elif not 0.55 <= openness(g.c) <= 0.88:
            why["openness"] = why.get("openness", 0) + 1
        else:
            return g
    raise SystemExit(f"no connected layout for {loc}_{n:02d}: {why}")


def main():
    table_only = "--table" in sys.argv
    prev = None
    for li, (loc, key) in enumerate(LOCATIONS):
        for n in range(1, 22):
            name = f"{loc}_{n:02d}"
            g = make_grid(loc, n, 100 * li + n + 1000 * RESEED.get(name, 0))
            grid = ["".join(r) for r in g.c]
            p = PROFILES[loc][n - 1]
            # The aimed curve, and at least a little harder than the level
            # before within a location (a new location may open a little
            # below the last level); the live limit and the quota are the
            # smallest pair that reaches it.
            lo, hi = CURVE[loc]
            aim = lo * (hi / lo) ** ((n - 1) / 20)
            if prev is not None:
                aim = max(aim, prev * (1.01 if n > 1 else 0.85))
            floor = round(QUOTA[loc][0] + (QUOTA[loc][1] - QUOTA[loc][0]) * (n - 1) / 20)
            best = None
            for live in range(LIVE[loc][n - 1], 4):
                for quota in range(floor, 41):
                    f = figure(p, quota, live, g.c)
                    if f >= aim and (best is None or f < best[0]):
                        best = (f, live, quota)
            if best is None:
                raise SystemExit(f"{name}: profile {p} cannot reach {aim:.2f}")
            prev, live, quota = best
            if table_only:
                print(f"{name} {g.w}x{g.h} profile {p:2d} quota {quota:2d} live {live} "
                      f"open {openness(g.c):.2f} figure {prev:6.2f}")
                continue
            if n < 21:
                next_scene, next_key = f"{loc}_{n + 1:02d}", key.format(n=n + 1)
            elif li < 2:
                nloc, nkey = LOCATIONS[li + 1]
                next_scene, next_key = f"{nloc}_01", nkey.format(n=1)
            else:
                next_scene, next_key = "menu", key.format(n=21)
            lines = [
                f"# {loc} level {n}",
                f"location: {loc}",
                f"TYPE_TANKS: {p}",
                f"ALLLEVEL: {quota}",
                f"ENEMY_ALL_TANKS: {live}",
                f"Cname_next_level: {next_scene}",
                f"name_next_level_save: {next_key}",
                f"Winter_n: {1 if (li == 0 and n == 21) else 0}",
                f"Desert_n: {1 if (li == 1 and n == 21) else 0}",
                f"music: {(li * 21 + n - 1) % 3}",
            ]
            if PAR.get(name):
                lines.append(f"par: {PAR[name]}")
            lines += ["grid:"] + grid
            with open(os.path.join(OUT, f"{name}.map"), "w") as f:
                f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
