#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Finishes the browser build's site (scripts/web).

SITE_DIR already holds the game (treadfire.js, .wasm, .data) and the icons.
This writes the page and the offline worker from their templates in WEB_DIR,
stamped with the build's id (a hash of everything the site serves) and each
file's size and SHA-256, copies the manifest, writes a .gz and (when the
brotli tool is installed) a .br beside every file worth compressing, and a
_headers note for static hosts.

Usage: make_site.py WEB_DIR SITE_DIR
"""
import gzip
import hashlib
import json
import os
import shutil
import subprocess
import sys

GAME = ["treadfire.js", "treadfire.wasm", "treadfire.data"]
ICONS = ["icon-48.png", "icon-192.png", "icon-512.png", "icon-maskable-512.png", "apple-touch-icon.png"]
# What the worker keeps: everything a start needs (sw.js is the worker itself).
KEPT = ["index.html", "manifest.webmanifest"] + GAME + ICONS
COMPRESSED = [".html", ".js", ".wasm", ".data", ".webmanifest"]


def sha256(path):
    with open(path, "rb") as f:
        return hashlib.sha256(f.read()).hexdigest()


def stamp(template, marks, out):
    with open(template, encoding="utf-8") as f:
        text = f.read()
    for mark, value in marks.items():
        if mark not in text:
            sys.exit(f"make_site: {template} has no {mark} to fill in")
        text = text.replace(mark, value)
    with open(out, "w", encoding="utf-8") as f:
        f.write(text)


def compress(path, brotli):
    with open(path, "rb") as f:
        data = f.read()
    # No name or time inside: the same build gives the same bytes.
    with open(path + ".gz", "wb") as f:
        f.write(gzip.compress(data, compresslevel=9, mtime=0))
    if brotli:
        subprocess.run([brotli, "-f", "-q", "11", "-o", path + ".br", path], check=True)


HEADERS = """\
# How to serve this folder from any static host (the format some hosts read
# from a file named _headers; elsewhere, set the same in the server's
# configuration). Every file is also stored compressed beside itself
# (NAME.br, NAME.gz): send one of those, with its Content-Encoding, to a
# browser whose Accept-Encoding allows it, plus "Vary: Accept-Encoding", and
# keep the Content-Type of the uncompressed file. Not every host does that
# on its own; those that compress on the fly need no help, only the types.
#
# Every file is answered "no-cache" (asked again each time, a "not changed"
# answer when it is the same): the offline worker keeps the copy that starts
# the game, and it must see a new build as soon as there is one.

/*
  Cache-Control: no-cache
  X-Content-Type-Options: nosniff

/*.wasm
  Content-Type: application/wasm

/*.data
  Content-Type: application/octet-stream

/*.webmanifest
  Content-Type: application/manifest+json

/sw.js
  Content-Type: text/javascript; charset=utf-8
"""


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    web, site = sys.argv[1], sys.argv[2]
    for name in GAME + ICONS:
        if not os.path.isfile(os.path.join(site, name)):
            sys.exit(f"make_site: {site} has no {name}")
    shutil.copy(os.path.join(web, "manifest.webmanifest"), site)

    build = hashlib.sha256()
    for name in GAME + ICONS + ["manifest.webmanifest"]:
        build.update(name.encode() + b"\0" + sha256(os.path.join(site, name)).encode())
    for template in ["index.html", "sw.js"]:
        build.update(template.encode() + b"\0" + sha256(os.path.join(web, template)).encode())
    build_id = build.hexdigest()[:16]

    sizes = {name: os.path.getsize(os.path.join(site, name)) for name in GAME}
    stamp(os.path.join(web, "index.html"),
          {"@BUILD@": build_id, "@SIZES@": json.dumps(sizes, sort_keys=True)},
          os.path.join(site, "index.html"))
    files = {name: sha256(os.path.join(site, name)) for name in KEPT}
    stamp(os.path.join(web, "sw.js"),
          {"@BUILD@": build_id, "@FILES@": json.dumps(files, indent=2, sort_keys=True)},
          os.path.join(site, "sw.js"))

    brotli = shutil.which("brotli")
    if not brotli:
        print("make_site: no brotli tool (apt-get install brotli): writing .gz only")
    for name in sorted(os.listdir(site)):
        if os.path.splitext(name)[1] in COMPRESSED or name == "sw.js":
            compress(os.path.join(site, name), brotli)
    with open(os.path.join(site, "_headers"), "w", encoding="utf-8") as f:
        f.write(HEADERS)
    print(f"build {build_id}")


if __name__ == "__main__":
    main()
