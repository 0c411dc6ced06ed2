#!/usr/bin/env python3
"""Serves a folder on 127.0.0.1 as a static web host does: gzip for a client
that accepts it, the WebAssembly type for .wasm. Prints the address once it
listens.

    serve.py FOLDER [--port N] [--slow NAME=SECONDS ...] [--log FILE]
      N = 0, the default: any free port; a file named in --slow is answered
      that much later, as over a slow line; FILE gets a line for each body
      sent: the path asked for (with its query) and the bytes sent
"""
import argparse
import functools
import gzip
import http.server
import os
import sys
import time


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".js": "text/javascript",
        ".html": "text/html; charset=utf-8",
    }
    packed = {}  # path -> (modification time, gzip bytes)
    slow = {}  # file name -> seconds
    log = None  # the file of bodies sent

    def send_head(self):
        path = self.translate_path(self.path)
        # A folder's address is its index page, sent packed like any page.
        if os.path.isdir(path) and self.path.split("?")[0].endswith("/"):
            path = os.path.join(path, "index.html")
        time.sleep(self.slow.get(os.path.basename(path), 0))
        if (os.path.isfile(path) and "gzip" in self.headers.get("Accept-Encoding", "")
                and not path.endswith(".png")):
            mtime = os.path.getmtime(path)
            cached = self.packed.get(path)
            if not cached or cached[0] != mtime:
                with open(path, "rb") as f:
                    cached = (mtime, gzip.compress(f.read(), 9))
                self.packed[path] = cached
            self.send_response(200)
            self.send_header("Content-Type", self.guess_type(path))
            self.send_header("Content-Encoding", "gzip")
            self.send_header("Content-Length", str(len(cached[1])))
            self.send_header("Cache-Control", "no-cache")
            self.end_headers()
            return _Bytes(cached[1])
        return super().send_head()

    def copyfile(self, source, output):
        counted = _Counted(output)
        try:
            super().copyfile(source, counted)
        except (BrokenPipeError, ConnectionResetError):
            pass  # the browser went away mid-download
        if self.log:
            with open(self.log, "a") as f:
                f.write(f"{self.path} {counted.sent}\n")

    def log_message(self, *args):
        pass


class _Counted:
    def __init__(self, output):
        self.output = output
        self.sent = 0

    def write(self, data):
        self.sent += len(data)
        return self.output.write(data)


class _Bytes:
    def __init__(self, data):
        self.data = data

    def read(self, *args):
        data, self.data = self.data, b""
        return data

    def close(self):
        pass


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("folder")
    parser.add_argument("--port", type=int, default=0)
    parser.add_argument("--slow", action="append", default=[], metavar="NAME=SECONDS")
    parser.add_argument("--log")
    args = parser.parse_args()
    Handler.log = args.log
    Handler.slow = {name: float(seconds) for name, seconds in (s.split("=", 1) for s in args.slow)}
    handler = functools.partial(Handler, directory=os.path.abspath(args.folder))
    server = http.server.ThreadingHTTPServer(("127.0.0.1", args.port), handler)
    print(f"http://127.0.0.1:{server.server_address[1]}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    sys.exit(0)


if __name__ == "__main__":
    main()
