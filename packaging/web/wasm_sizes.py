#!/usr/bin/env python3
"""What each part of the page's program costs: reads a WebAssembly program
linked with --profiling-funcs (its name section holds each function's name),
finds each function's part by the archive that defines it, and prints the
code bytes of each part, raw and gzip -9 on their own, then the largest
functions. Needs llvm-cxxfilt, which names the archives' symbols as the
linker names them.

    wasm_sizes.py WASM --archives DIR... [--top N] [--forbid]

DIR: folders searched for static libraries (.a): the build's own and
emscripten's system libraries. --forbid fails (status 1) when the program
holds libc++'s locale machinery (iostreams, locale facets), which the game
never needs: something has pulled it in.
"""
import argparse
import collections
import gzip
import os
import re
import shutil
import subprocess
import sys

# The build's libraries by name, and emscripten's by their name's start.
OURS = {
    "libvarnokt_game.a": "the rules (game/)",
    "libvarnokt_journal.a": "the journal (journal/)",
    "libvarnokt_seam.a": "the seam (seam/)",
    "libvarnokt_web.a": "the web shell (shell/web/)",
    "libvarnokt_web_shell.a": "the web shell (shell/web/)",
    "libvarnokt_middle.a": "the shell's middle, narration, queue",
    "libvarnokt_narration.a": "the shell's middle, narration, queue",
    "libvarnokt_event_queue.a": "the shell's middle, narration, queue",
}
SYSTEM = (("libc++", "libc++ (its compiled library)"), ("libc", "libc, emmalloc, compiler-rt"),
          ("libemmalloc", "libc, emmalloc, compiler-rt"), ("libcompiler_rt", "libc, emmalloc, compiler-rt"),
          ("libstubs", "libc, emmalloc, compiler-rt"), ("libstandalonewasm", "libc, emmalloc, compiler-rt"))
TEMPLATES = "libc++ templates instantiated in our code"
ASYNCIFY = "asyncify's own functions"
GLUE = "emscripten's glue (stack, dynCall, main)"
# libc++'s streams and locales.
LOCALE = re.compile(r"std::__2::(locale|ios_base|basic_ios|basic_[io]?stream|basic_streambuf|"
                    r"num_put|num_get|money_get|money_put|time_get|time_put|ctype|codecvt|"
                    r"moneypunct|numpunct|messages|collate)\b")


def leb(data, at):
    value = shift = 0
    while True:
        byte = data[at]
        at += 1
        value |= (byte & 0x7F) << shift
        shift += 7
        if byte < 0x80:
            return value, at


def name(data, at):
    size, at = leb(data, at)
    return data[at:at + size].decode("utf-8", "replace"), at + size


def sections(data):
    if data[:4] != b"\0asm":
        raise ValueError("not a WebAssembly module")
    at = 8
    while at < len(data):
        kind = data[at]
        size, at = leb(data, at + 1)
        yield kind, data[at:at + size]
        at += size


def imported_functions(body):
    count, at = leb(body, 0)
    functions = 0
    for _ in range(count):
        _, at = name(body, at)
        _, at = name(body, at)
        kind = body[at]
        at += 1
        if kind == 0:  # a function: its type
            _, at = leb(body, at)
            functions += 1
        elif kind == 1:  # a table: its element type and limits
            at += 1
            flags, at = leb(body, at)
            _, at = leb(body, at)
            if flags & 1:
                _, at = leb(body, at)
        elif kind == 2:  # a memory: limits
            flags, at = leb(body, at)
            _, at = leb(body, at)
            if flags & 1:
                _, at = leb(body, at)
        else:  # a global: its type and mutability
            at += 2
    return functions


def program(path):
    """Each defined function's (name, body bytes), and the other sections' sizes."""
    data = open(path, "rb").read()
    imports, bodies, names, others = 0, [], {}, collections.Counter()
    for kind, body in sections(data):
        if kind == 2:
            imports = imported_functions(body)
        elif kind == 10:
            count, at = leb(body, 0)
            for _ in range(count):
                size, start = leb(body, at)
                bodies.append(body[start:start + size])
                at = start + size
        elif kind == 0:
            section, at = name(body, 0)
            if section == "name":
                while at < len(body):
                    sub, size_at = body[at], at + 1
                    size, at = leb(body, size_at)
                    end = at + size
                    if sub == 1:
                        count, at = leb(body, at)
                        for _ in range(count):
                            index, at = leb(body, at)
                            names[index], at = name(body, at)
                    at = end
            else:
                others[f"custom section {section}"] += len(body)
        else:
            others[{11: "data (texts, tables)", 1: "types", 3: "function list", 7: "exports",
                    9: "elements", 2: "imports"}.get(kind, f"section {kind}")] += len(body)
    if not names:
        raise SystemExit(f"{path} has no function names: link it with --profiling-funcs")
    return [(names.get(imports + i, f"function {imports + i}"), b) for i, b in enumerate(bodies)], others


def archive_symbols(path):
    """The functions each wasm object of a static library defines."""
    data = open(path, "rb").read()
    if data[:8] != b"!<arch>\n":
        return set()
    defined, at = set(), 8
    while at + 60 <= len(data):
        size = int(data[at + 48:at + 58])
        member = data[at + 60:at + 60 + size]
        at += 60 + size + (size & 1)
        if member[:4] != b"\0asm":
            continue
        for kind, body in sections(member):
            if kind != 0:
                continue
            section, p = name(body, 0)
            if section != "linking":
                continue
            _, p = leb(body, p)  # its version
            while p < len(body):
                sub = body[p]
                size_, p = leb(body, p + 1)
                end = p + size_
                if sub == 8:  # the symbol table
                    count, p = leb(body, p)
                    for _ in range(count):
                        kind_, flags = body[p], None
                        flags, p = leb(body, p + 1)
                        undefined = flags & 0x10
                        if kind_ in (0, 2, 4, 5):  # function, global, tag, table
                            _, p = leb(body, p)
                            if not undefined or flags & 0x40:
                                symbol, p = name(body, p)
                                if kind_ == 0 and not undefined:
                                    defined.add(symbol)
                        elif kind_ == 1:  # data
                            _, p = name(body, p)
                            if not undefined:
                                for _ in range(3):
                                    _, p = leb(body, p)
                        else:  # a section
                            _, p = leb(body, p)
                p = end
    return defined


def parts_of(folders):
    """Symbol -> part, the build's own libraries first."""
    ours, system = {}, {}
    for folder in folders:
        for root, _, files in os.walk(folder):
            for file in sorted(files):
                if not file.endswith(".a"):
                    continue
                if file in OURS:
                    part, table = OURS[file], ours
                else:
                    part = next((p for prefix, p in SYSTEM if file.startswith(prefix)), None)
                    table = system
                    if part is None:
                        continue
                for symbol in archive_symbols(os.path.join(root, file)):
                    table.setdefault(symbol, part)
    return demangled_keys(ours), demangled_keys(system)


def demangled_keys(table):
    symbols = list(table)
    return dict(zip(demangled(symbols), (table[s] for s in symbols)))


def part(symbol, ours, system):
    symbol = re.sub(r"\.\d+$", "", symbol)  # a copy the optimizer made
    if symbol.startswith("asyncify_"):
        return ASYNCIFY
    if symbol in ours:
        return TEMPLATES if symbol.startswith(("std::", "void std::", "bool std::")) else ours[symbol]
    if symbol in system:
        return system[symbol]
    if symbol.startswith(("byn$", "legalstub$", "dynCall_", "stack", "emscripten_stack")) \
            or symbol in ("main", "__wasm_call_ctors", "_start"):
        return GLUE
    return "not found in the archives"


def demangled(symbols):
    tool = shutil.which("llvm-cxxfilt")
    if not tool:
        raise SystemExit("no llvm-cxxfilt on PATH")
    out = subprocess.run([tool], input="\n".join(symbols) + "\n", capture_output=True, text=True,
                         check=True).stdout.splitlines()
    assert len(out) == len(symbols), "llvm-cxxfilt named another number of symbols"
    return out


def gz(data):
    return len(gzip.compress(data, 9))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("wasm")
    parser.add_argument("--archives", nargs="+", required=True)
    parser.add_argument("--top", type=int, default=15)
    parser.add_argument("--forbid", action="store_true")
    args = parser.parse_args()

    functions, others = program(args.wasm)
    ours, system = parts_of(args.archives)
    code = collections.defaultdict(list)
    for symbol, body in functions:
        code[part(symbol, ours, system)].append(body)
    total = sum(len(b) for _, b in functions)
    whole = gz(b"".join(b for _, b in functions))
    print(f"| {'part of varnokt.wasm':<44} | {'functions':>9} | {'code bytes':>10} | {'share':>6} | {'gzip alone':>10} |")
    print(f"|{'-' * 46}|{'-' * 11}|{'-' * 12}|{'-' * 8}|{'-' * 12}|")
    for what, bodies in sorted(code.items(), key=lambda kv: -sum(map(len, kv[1]))):
        size = sum(map(len, bodies))
        print(f"| {what:<44} | {len(bodies):>9} | {size:>10} | {size / total:>6.1%} | {gz(b''.join(bodies)):>10} |")
    print(f"| {'all code':<44} | {len(functions):>9} | {total:>10} | {1:>6.0%} | {whole:>10} |")
    for what, size in others.most_common():
        print(f"| {what:<44} | {'':>9} | {size:>10} | {'':>6} | {'':>10} |")

    largest = sorted(functions, key=lambda f: -len(f[1]))[:args.top]
    print(f"\nThe {len(largest)} largest functions:")
    for symbol, body in largest:
        print(f"{len(body):>7}  {part(symbol, ours, system)[:28]:<28}  {symbol[:110]}")

    locale = [s for s, _ in functions if LOCALE.search(s)]
    if locale:
        print(f"\nlibc++'s locale machinery is linked: {len(locale)} functions, for example")
        for symbol in locale[:8]:
            print(f"  {symbol[:140]}")
        if args.forbid:
            sys.exit(1)
    else:
        print("\nlibc++'s locale machinery (streams, locales, facets): not linked")


if __name__ == "__main__":
    main()
