#!/bin/sh
# Writes the program's module as a classic script, which the page's load
# waits for and which a page opened from disk can read too:
#   inline_wasm.sh varnokt.wasm varnokt-wasm.js
set -e
{ printf 'window.VARNOKT_WASM = "'; base64 -w 0 "$1"; printf '";\n'; } >"$2.new"
mv "$2.new" "$2"
