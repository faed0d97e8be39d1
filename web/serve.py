#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Serves the browser build's site on 127.0.0.1 (scripts/web serve).

The site is plain files, each also stored compressed beside itself (NAME.br,
NAME.gz, written by scripts/web): this sends the smallest one the browser
accepts, with its Content-Encoding and the uncompressed file's type, as any
static host should (the site's _headers file says how). It needs no
cross-origin isolation headers: the build uses no threads.

Usage: serve.py SITE_DIR [PORT]   (PORT 0 takes a free one; the first line
printed names the address)
"""
import email.utils
import functools
import http.server
import os
import sys
import urllib.parse


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".data": "application/octet-stream",
                      ".js": "text/javascript; charset=utf-8", ".html": "text/html; charset=utf-8",
                      ".webmanifest": "application/manifest+json"}

    def end_headers(self):
        # A rebuilt site is picked up at the next start: the offline worker
        # asks again, and a file that did not change costs a "not changed".
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def accepted(self):
        accepted = set()
        for part in self.headers.get("Accept-Encoding", "").split(","):
            coding, _, params = part.strip().partition(";")
            if params.strip().replace(" ", "") not in ("q=0", "q=0.0", "q=0.00", "q=0.000"):
                accepted.add(coding.strip().lower())
        return accepted

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            if not urllib.parse.urlsplit(self.path).path.endswith("/"):
                return super().send_head()
            path = os.path.join(path, "index.html")
        if not os.path.isfile(path):
            return super().send_head()
        encoding, served = None, path
        for coding, suffix in (("br", ".br"), ("gzip", ".gz")):
            if coding in self.accepted() and os.path.isfile(path + suffix):
                encoding, served = coding, path + suffix
                break
        try:
            f = open(served, "rb")
        except OSError:
            self.send_error(404, "File not found")
            return None
        stat = os.fstat(f.fileno())
        modified = int(stat.st_mtime)
        since = self.headers.get("If-Modified-Since")
        if since:
            try:
                when = email.utils.parsedate_to_datetime(since).timestamp()
            except (TypeError, ValueError, IndexError, OverflowError):
                when = None
            if when is not None and modified <= int(when):
                f.close()
                self.send_response(304)
                self.send_header("Vary", "Accept-Encoding")
                self.end_headers()
                return None
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        if encoding:
            self.send_header("Content-Encoding", encoding)
        self.send_header("Vary", "Accept-Encoding")
        self.send_header("Content-Length", str(stat.st_size))
        self.send_header("Last-Modified", self.date_time_string(modified))
        self.end_headers()
        return f

    def log_message(self, format, *args):
        if os.environ.get("TREADFIRE_SERVE_QUIET") != "1":
            super().log_message(format, *args)


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__)
    site = sys.argv[1]
    port = int(sys.argv[2]) if len(sys.argv) == 3 else 8080
    server = http.server.ThreadingHTTPServer(("127.0.0.1", port),
                                             functools.partial(Handler, directory=site))
    print(f"Serving {site} on http://127.0.0.1:{server.server_port}/ (Ctrl-C stops)", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
