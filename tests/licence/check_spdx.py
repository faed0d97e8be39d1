#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Every source file names its licence in an SPDX line near its top.

Usage: check_spdx.py [ROOT]          exit 1 listing the files without one
       check_spdx.py --add [ROOT]    write the line into files that lack it
"""
import os
import sys

TAG = "SPDX-License-Identifier: MIT"
TREES = ("src", "tests", "bench", "tools", "scripts")
CODE = (".cpp", ".hpp", ".h", ".cc")
SCRIPT = (".py", ".sh")
SKIP_DIRS = ("corpus",)  # fuzz seed inputs are data, not source


def source_files(root):
    for top in TREES:
        for d, dirs, files in os.walk(os.path.join(root, top)):
            dirs[:] = [x for x in dirs if x not in SKIP_DIRS and not x.startswith(".")]
            for f in sorted(files):
                p = os.path.join(d, f)
                if f.endswith(CODE) or f.endswith(SCRIPT):
                    yield p
                elif "." not in f and top in ("scripts", "tools"):
                    with open(p, "rb") as fh:
                        if fh.read(2) == b"#!":
                            yield p
    yield os.path.join(root, "CMakeLists.txt")


def has_tag(path):
    with open(path, encoding="utf-8", errors="replace") as f:
        return any(TAG in line for _, line in zip(range(5), f))


def add_tag(path):
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    if path.endswith(CODE):
        lines.insert(0, "// " + TAG)
    elif lines and lines[0].startswith("#!"):
        lines.insert(1, "# " + TAG)
    else:
        lines.insert(0, "# " + TAG)
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(lines))


def main():
    args = sys.argv[1:]
    add = bool(args) and args[0] == "--add"
    if add:
        args = args[1:]
    root = args[0] if args else os.path.join(os.path.dirname(__file__), "..", "..")
    missing = [p for p in source_files(root) if not has_tag(p)]
    if add:
        for p in missing:
            add_tag(p)
        print(f"spdx: added to {len(missing)} files")
        return 0
    for p in missing:
        print(f"{os.path.relpath(p, root)}: no '{TAG}' line in its first lines")
    print("spdx:", f"{len(missing)} files without a licence line" if missing else "every file")
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main())
