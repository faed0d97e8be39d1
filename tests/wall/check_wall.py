#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The wall between the engine and the game, checked on the includes.

  1. nothing under src/platform includes game code;
  2. game code (src/ outside platform, bench/, tools/, and the game's tests)
     includes only the engine's public headers ("engine/..."), never its
     internals ("platform/..." under src/); a fixture under tests/platform
     that game tests include ("platform/HeadlessWorld.hpp") is held to it too;
  3. a public header includes no internal one;
  4. the engine's folders include each other without a cycle.

Usage: check_wall.py [ROOT]     exit 1 with one line per break
       check_wall.py --self-test plants each kind of break in a small tree
"""
import os
import re
import sys
import tempfile

GAME_DIRS = ("level", "player", "enemies", "weapons", "destruction", "bonuses", "menus",
             "scenery", "templates", "screens", "art", "sound", "sandbox", "bot", "editor", "replay")
GAME_HEADERS = GAME_DIRS + ("GameRegistry.hpp",)
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)
SOURCES = (".cpp", ".hpp", ".h", ".cc")


def sources(root, *tops):
    for top in tops:
        base = os.path.join(root, top)
        if os.path.isfile(base):
            yield top
            continue
        for d, _, files in os.walk(base):
            for f in sorted(files):
                if f.endswith(SOURCES):
                    yield os.path.relpath(os.path.join(d, f), root)


def includes(root, path):
    with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
        text = f.read()
    for m in INCLUDE.finditer(text):
        yield text.count("\n", 0, m.start()) + 1, m.group(1)


def engine_module(root, path):
    """The engine folder a file belongs to: src/platform/<m>/ or include/engine/<m>/."""
    rel = os.path.relpath(path, "src/platform").split(os.sep)
    if rel[0] == "include":
        return rel[2] if len(rel) > 3 else None
    return rel[0] if len(rel) > 1 else None


def included_module(name):
    parts = name.split("/")
    if parts[0] in ("engine", "platform") and len(parts) > 2:
        return parts[1]
    return None


def find_cycle(graph):
    state = {}
    stack = []

    def visit(n):
        state[n] = 1
        stack.append(n)
        for m in sorted(graph.get(n, ())):
            if state.get(m) == 1:
                return stack[stack.index(m):] + [m]
            if m not in state:
                found = visit(m)
                if found:
                    return found
        stack.pop()
        state[n] = 2
        return None

    for n in sorted(graph):
        if n not in state:
            found = visit(n)
            if found:
                return found
    return None


def check(root):
    breaks = []
    graph = {}
    for path in sources(root, "src/platform"):
        public = path.startswith(os.path.join("src", "platform", "include"))
        mod = engine_module(root, path)
        for line, name in includes(root, path):
            top = name.split("/")[0]
            if top in GAME_HEADERS:
                breaks.append(f"{path}:{line}: the engine includes game code: {name}")
            if public and top == "platform":
                breaks.append(f"{path}:{line}: a public header includes an internal one: {name}")
            dep = included_module(name)
            if mod and dep and dep != mod:
                graph.setdefault(mod, set()).add(dep)
    game = [p for p in sources(root, "src", "bench", "tools", "tests")
            if not p.startswith(os.path.join("src", "platform"))
            and not p.startswith(os.path.join("tests", "platform"))]
    # A fixture of the engine's tests that game tests include is held to
    # their rule too.
    seen = set(game)
    while game:
        path = game.pop(0)
        for line, name in includes(root, path):
            if not name.startswith("platform/"):
                continue
            fixture = os.path.join("tests", name)
            if os.path.exists(os.path.join(root, "src", name)):
                breaks.append(f"{path}:{line}: game code includes an engine internal: {name}")
            elif os.path.exists(os.path.join(root, fixture)) and fixture not in seen:
                seen.add(fixture)
                game.append(fixture)
    cycle = find_cycle(graph)
    if cycle:
        breaks.append("engine folders include each other in a cycle: " + " -> ".join(cycle))
    return breaks


def self_test():
    """Each kind of break, planted in a tree that is otherwise clean, must be caught."""
    clean = {
        "src/platform/include/engine/core/World.hpp": "#pragma once\n",
        "src/platform/include/engine/render/Mesh.hpp": '#include "engine/core/World.hpp"\n',
        "src/platform/physics/Impl.hpp": '#include "engine/core/World.hpp"\n',
        "src/platform/physics/Impl.cpp": '#include "platform/physics/Impl.hpp"\n',
        "src/level/Gameplay.cpp": '#include "engine/render/Mesh.hpp"\n#include "level/X.hpp"\n',
        "tests/platform/ImplTest.cpp": '#include "platform/physics/Impl.hpp"\n',
        "tests/platform/Fixture.hpp": '#include "engine/core/World.hpp"\n',
        "tests/level/T.cpp": '#include "platform/Fixture.hpp"\n',
    }
    planted = {
        "engine includes game": ("src/platform/physics/Impl.cpp", '#include "level/Gameplay.hpp"\n'),
        "game includes internal": ("src/level/Gameplay.cpp", '#include "platform/physics/Impl.hpp"\n'),
        "test of the game includes internal": ("tests/level/T.cpp", '#include "platform/physics/Impl.hpp"\n'),
        "public includes internal": ("src/platform/include/engine/render/Mesh.hpp",
                                     '#include "platform/physics/Impl.hpp"\n'),
        "engine test fixture that a game test includes includes internal":
            ("tests/platform/Fixture.hpp", '#include "platform/physics/Impl.hpp"\n'),
        "folder cycle": ("src/platform/include/engine/core/World.hpp", '#include "engine/render/Mesh.hpp"\n'),
    }

    def tree(extra):
        d = tempfile.mkdtemp(prefix="wall-")
        files = dict(clean)
        if extra:
            files[extra[0]] = files.get(extra[0], "") + extra[1]
        for rel, text in files.items():
            os.makedirs(os.path.dirname(os.path.join(d, rel)), exist_ok=True)
            with open(os.path.join(d, rel), "w") as f:
                f.write(text)
        return d

    failed = []
    if check(tree(None)):
        failed.append("the clean tree is reported: " + "; ".join(check(tree(None))))
    for what, extra in planted.items():
        if not check(tree(extra)):
            failed.append("not caught: " + what)
    for f in failed:
        print(f)
    print("wall self-test:", "failed" if failed else f"{len(planted)} planted breaks caught")
    return 1 if failed else 0


def main():
    if len(sys.argv) > 1 and sys.argv[1] == "--self-test":
        return self_test()
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..")
    breaks = check(os.path.abspath(root))
    for b in breaks:
        print(b)
    print("wall:", f"{len(breaks)} breaks" if breaks else "clean")
    return 1 if breaks else 0


if __name__ == "__main__":
    sys.exit(main())
