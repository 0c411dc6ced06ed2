#!/bin/sh
# Writes the program as a classic script for a page opened from disk, where
# the browser fetches nothing: inline_wasm.sh varnokt.wasm varnokt-wasm.js
set -e
{ printf 'window.VARNOKT_WASM = "'; base64 -w 0 "$1"; printf '";\n'; } >"$2.new"
mv "$2.new" "$2"
