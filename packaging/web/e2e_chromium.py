#!/usr/bin/env python3
"""The browser package end to end: the zip's page served from 127.0.0.1 and
played in headless Chromium through the DevTools protocol, as a player with
a mouse, a keyboard or a screen reader would: the page and its window, Google's
line, keyboard play, deaths dismissed by Enter and Escape and the new game
after them, the journal's context menu, the journal copied out through the
clipboard, the live region (in the DOM and in Chromium's accessibility tree),
a seeded run of random clicks and keys, the progress bar on a slow line, and
the page without WebGL or WebAssembly.

    e2e_chromium.py ZIP --work DIR [--figures] [--screenshot FILE.png]

--figures instead prints the transferred size, the time from navigation to
the first frame showing the header and from a click to its journal line on
screen. VARNOKT_SEED=<n>
replays the random run, VARNOKT_MONKEY_ACTIONS=<n> sets its length.
"""
import argparse
import os
import random
import re
import shutil
import statistics
import struct
import sys
import time
import zipfile
import zlib

from cdp import Browser, Server, wait_until

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.dirname(os.path.dirname(HERE))
STAMP = re.compile(r"^\d{4}\.\d\d\.\d\d \d\d:\d\d:\d\d (?=День:-?\d+ \$:-?\d+ Настр:-?\d+ Жизн:-?\d+ )")
NO_WEB_PLATFORM = "Эта игра работает в браузере с WebAssembly и WebGL"


def control_table():
    """Name -> (x, y, width, height, caption) from the game's control table,
    and the client area's size."""
    text = open(os.path.join(SOURCE, "game", "controls.h"), encoding="utf-8").read()
    rows = re.findall(r'"(\w+)", ControlKind::\w+, (\d+), (\d+), (\d+), (\d+), "([^"]*)"', text)
    size = tuple(int(re.search(rf"kWindow{axis} = (\d+);", text).group(1))
                 for axis in ("Width", "Height"))
    return {r[0]: (*map(int, r[1:5]), r[5]) for r in rows}, size


CONTROLS, CLIENT = control_table()

# Installed before any page script: when WebGL draws, when a pointer is
# released, when the live region gets journal lines.
PROBE = """
window.__probe = { draws: [], ups: [], lines: [] };
for (const C of [window.WebGLRenderingContext, window.WebGL2RenderingContext]) {
  if (!C) continue;
  for (const f of ['drawArrays', 'drawElements']) {
    const real = C.prototype[f];
    C.prototype[f] = function (...a) {
      const d = window.__probe.draws, t = performance.now();
      if (!d.length || t - d[d.length - 1] > 2) d.push(t);
      return real.apply(this, a);
    };
  }
}
addEventListener('pointerup', () => window.__probe.ups.push(performance.now()), true);
document.addEventListener('DOMContentLoaded', () => {
  new MutationObserver((changes) => {
    for (const c of changes)
      for (const n of c.addedNodes)
        if (n.dataset && n.dataset.kind === 'lines') window.__probe.lines.push(performance.now());
  }).observe(document.getElementById('announcements'), { childList: true });
});
"""


def png_pixels(data):
    """Width, height and rows of (r, g, b) of a PNG screenshot (8-bit RGB or RGBA)."""
    assert data[:8] == b"\x89PNG\r\n\x1a\n"
    at, idat = 8, b""
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        chunk = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", chunk[:10])
            assert depth == 8 and colour in (2, 6)
        elif kind == b"IDAT":
            idat += chunk
        at += 12 + length
    raw = zlib.decompress(idat)
    step = 3 if colour == 2 else 4
    stride = width * step
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - step] if i >= step else 0
            b, c = previous[i], previous[i - step] if i >= step else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append([tuple(line[i:i + 3]) for i in range(0, stride, step)])
        previous = line
    return width, height, rows


class Page:
    """The game's page in one browser, with what its live region said so far."""

    def __init__(self, browser, url):
        self.b = browser
        self.url = url
        self.said = {}  # entry number -> (kind, text)
        self.shots = 0
        b = browser
        b.send("Page.enable")
        b.send("Runtime.enable")
        b.send("Page.addScriptToEvaluateOnNewDocument", source=PROBE)
        b.send("Browser.grantPermissions", origin=url.rstrip("/"),
               permissions=["clipboardReadWrite", "clipboardSanitizedWrite"])
        b.send("Emulation.setFocusEmulationEnabled", enabled=True)

    def load(self):
        self.said = {}
        self.b.send("Page.navigate", url=self.url)
        self.wait_said("the first game's header", "lines", lambda t: "Тема: Varnokt" in t, timeout=60)
        rect = self.b.evaluate("JSON.stringify(document.getElementById('game').getBoundingClientRect())")
        import json
        self.canvas = json.loads(rect)

    # What the live region said.
    def collect(self):
        fresh = self.b.evaluate(
            "[...document.querySelectorAll('#announcements p')].filter(p => +p.dataset.n > %d)"
            ".map(p => [+p.dataset.n, p.dataset.kind, p.textContent])" % max(self.said, default=0))
        for n, kind, text in fresh:
            self.said[n] = (kind, text)
        return fresh

    def settle(self):
        """Waits two frames, then until nothing new is said for a moment."""
        self.b.evaluate("new Promise(r => requestAnimationFrame(() => requestAnimationFrame(r)))", wait=True)
        quiet = 0
        while quiet < 3:
            quiet = 0 if self.collect() else quiet + 1
            time.sleep(0.01)

    def mark(self):
        self.collect()
        return max(self.said, default=0)

    def since(self, mark, kind=None):
        self.collect()
        return [t for n, (k, t) in sorted(self.said.items()) if n > mark and kind in (None, k)]

    def wait_said(self, what, kind, test, after=0, timeout=10):
        def found():
            self.collect()
            return next((t for n, (k, t) in sorted(self.said.items())
                         if n > after and k == kind and test(t)), None)
        return wait_until(what, found, timeout)

    def last_focus(self):
        self.collect()
        return next((t for n, (k, t) in sorted(self.said.items(), reverse=True) if k == "focus"), "")

    # Input.
    def at(self, name):
        x, y, w, h, _ = CONTROLS[name]
        return self.canvas["x"] + x + w / 2, self.canvas["y"] + y + h / 2

    def click(self, name, button="left"):
        self.b.click(*self.at(name), button=button)
        self.settle()

    def key(self, key, modifiers=0):
        self.b.key(key, modifiers)
        self.settle()

    def box_open(self):
        """A box was told and no journal line came after it."""
        self.collect()
        kinds = [k for n, (k, t) in sorted(self.said.items()) if k in ("box", "lines")]
        return bool(kinds) and kinds[-1] == "box"

    def calm(self):
        """One more event, and a box it brings (a death due) or one already open
        dismissed, so the journal is the rules' alone again."""
        self.key("Shift")
        if self.box_open():
            mark = self.mark()
            self.key("Enter")
            self.wait_said("the new game's header", "lines", lambda t: "Тема: Varnokt" in t, after=mark)

    def journal_text(self):
        """The journal as a player copies it out: click, Ctrl+A, Ctrl+C."""
        self.b.evaluate("navigator.clipboard.writeText('')", wait=True)
        x, y, w, h, _ = CONTROLS["journal"]
        self.b.click(self.canvas["x"] + x + w - 30, self.canvas["y"] + y + h - 30)
        self.settle()
        self.key("a", self.b.CTRL)
        self.key("c", self.b.CTRL)
        return wait_until("the journal on the clipboard",
                          lambda: self.b.evaluate("navigator.clipboard.readText()", wait=True))

    def screenshot(self, work, name):
        self.shots += 1
        return self.b.screenshot(os.path.join(work, f"{self.shots:02d}-{name}.png"))

    # What the player can check.
    def lines_said(self):
        return [t for n, (k, t) in sorted(self.said.items()) if k == "lines"]

    def check_journal(self, text):
        """The journal holds exactly the lines the live region announced, newest
        input on top, each status line with its timestamp, and the empty last
        line below the oldest."""
        assert text.endswith("\n"), f"no line break after the oldest line: {text[-80:]!r}"
        lines = text[:-1].split("\n")
        self.collect()
        said = [line for entry in reversed(self.lines_said()) for line in entry.split("\n")]
        shown = [STAMP.sub("", line) for line in lines]
        for line in lines:
            assert STAMP.match(line) or not re.match(r"^\S* ?День:", line), \
                f"a status line without its timestamp: {line!r}"
        if shown != said:
            first = next(i for i in range(min(len(shown), len(said)) + 1)
                         if i >= len(shown) or i >= len(said) or shown[i] != said[i])
            recent = [f"{n} {k}: {t[:70]!r}" for n, (k, t) in sorted(self.said.items())[-6:]]
            raise AssertionError(f"journal and live region part at line {first}: "
                                 f"{shown[first:first + 1]} vs {said[first:first + 1]}; "
                                 f"journal {lines[:3]}; last said {recent}")
        return len(lines)


def ok(what):
    print(f"ok: {what}", flush=True)


def check_page(page, work):
    b = page.b
    assert b.evaluate("document.title") == "Varnokt v0.2.5", b.evaluate("document.title")
    assert b.evaluate("document.getElementById('title').textContent") == "Varnokt v0.2.5"
    c = page.canvas
    assert (c["width"], c["height"]) == CLIENT, c
    view = b.evaluate("[innerWidth, innerHeight]")
    block = b.evaluate("(r => [r.left, r.top, r.width, r.height])"
                       "(document.querySelector('main').getBoundingClientRect())")
    assert abs(block[0] * 2 + block[2] - view[0]) <= 1 and abs(block[1] * 2 + block[3] - view[1]) <= 1, \
        f"not centred: {block} in {view}"
    assert b.evaluate("document.getElementById('loading').hidden"), "the progress is still shown"
    width, _, rows = png_pixels(page.screenshot(work, "loaded"))
    x0, y0 = round(c["x"]), round(c["y"])
    colours = {rows[y][x] for y in range(y0, y0 + CLIENT[1], 3) for x in range(x0, x0 + CLIENT[0], 3)}
    assert len(colours) > 20, f"the canvas shows {len(colours)} colours"
    gx, gy, gw, gh, _ = CONTROLS["btn_google"]
    ink = {rows[y][x] for y in range(y0 + gy + 4, y0 + gy + gh - 4) for x in range(x0 + gx + 20, x0 + gx + gw - 20)}
    assert min(sum(p) for p in ink) < 200, "no caption drawn on Google"
    ok(f"page: title, heading, {CLIENT[0]}x{CLIENT[1]} client area centred in {view[0]}x{view[1]}, drawn")
    header = page.lines_said()[0].split("\n")
    assert header[-1] == "Тема: Varnokt v0.2.5" and header[0].startswith("День:0 "), header
    ok("the first game's header announced without input")


def check_first_tab(page):
    """No control has the focus at start: Tab goes to the first."""
    mark = page.mark()
    page.key("Tab")
    page.key("Tab", page.b.SHIFT)  # round the start, to the last
    assert page.since(mark, "focus") == ["Google, кнопка", "Win, кнопка"], page.since(mark)
    ok("keyboard: Tab from no focus to the first control, Shift+Tab round to the last")


def check_google(page):
    mark = page.mark()
    page.click("btn_google")
    line = page.wait_said("Google's line", "lines", lambda t: True, after=mark)
    assert line.startswith("День:1 ") and "погуглили 1 раз" in line.lower(), line
    assert page.last_focus() == "Google, кнопка", page.last_focus()
    ok("a click on Google: its line, the button focused")


def check_keyboard(page):
    b = page.b
    mark = page.mark()
    page.key("Tab")
    assert page.since(mark, "focus") == ["Text: 0, кнопка"], page.since(mark)
    page.key("Tab", b.SHIFT)
    page.key("Tab", b.SHIFT)  # wraps round to the last control
    assert page.since(mark, "focus")[1:] == ["Google, кнопка", "Win, кнопка"], page.since(mark)
    page.key("Tab")
    mark = page.mark()
    page.key(" ")
    lines = page.since(mark, "lines")
    assert len(lines) == 1 and lines[0].startswith("День:2 "), lines
    page.key("Enter")  # presses nothing
    assert page.since(mark, "lines") == lines, page.since(mark)
    ok("keyboard: Tab, Shift+Tab round the end, Space presses the focused button, Enter nothing")


def check_journal_keys(page):
    b = page.b
    before = page.journal_text()  # leaves the journal focused, all selected
    x, y, w, h, _ = CONTROLS["journal"]
    b.click(page.canvas["x"] + x + w - 30, page.canvas["y"] + y + h - 30)
    page.settle()
    mark = page.mark()
    page.key("Tab")
    assert page.since(mark, "focus") == [], page.since(mark)
    page.key("a", b.CTRL)
    page.key("c", b.CTRL)
    typed = b.evaluate("navigator.clipboard.readText()", wait=True)
    assert typed != before and typed.replace("\t", "", 1) == before, "Tab typed no tab"
    page.key("z", b.CTRL)
    assert page.journal_text() == before, "Ctrl+Z left the tab"
    mark = page.mark()
    page.key("Tab", b.SHIFT)
    focus = page.since(mark, "focus")
    assert len(focus) == 1 and focus[0].endswith(", кнопка"), focus
    ok(f"journal: Tab types a tab, Ctrl+Z takes it back, Shift+Tab moves to «{focus[0]}»")


def check_context_menu(page, work):
    b = page.b
    x, y, w, h, _ = CONTROLS["journal"]
    px, py = page.canvas["x"] + x + w // 2, page.canvas["y"] + y + h // 2
    b.click(px, py)
    page.settle()
    _, _, plain = png_pixels(page.screenshot(work, "before-menu"))
    b.click(px, py, button="right")
    page.settle()
    _, _, menu = png_pixels(page.screenshot(work, "menu"))
    # The menu opens below the click, or above it where the window has no room.
    def changed(sign):
        area = [(int(px) + dx, int(py) + sign * dy) for dx in range(10, 200, 2) for dy in range(10, 150, 2)]
        return sum(1 for (u, v) in area if plain[v][u] != menu[v][u]) / len(area)
    assert max(changed(-1), changed(1)) > 0.1, \
        f"no menu at the click ({changed(-1):.0%} above, {changed(1):.0%} below changed)"
    # Its last entry, Select All, then Copy from the keyboard: the whole journal.
    b.evaluate("navigator.clipboard.writeText('')", wait=True)
    page.key("ArrowUp")
    page.key("Enter")
    page.key("c", b.CTRL)
    copied = b.evaluate("navigator.clipboard.readText()", wait=True)
    assert copied == page.journal_text(), "the menu's Select All did not select the journal"
    ok("journal: the right-click menu opens, and its Select All works")


def check_drag(page):
    """Selected journal text dragged away: the page goes on, the journal as it was."""
    b = page.b
    before = page.journal_text()  # all of it selected
    x, y, _, _, _ = CONTROLS["journal"]
    x0, y0 = page.canvas["x"] + x + 50, page.canvas["y"] + y + 10
    b.send("Input.dispatchMouseEvent", type="mouseMoved", x=x0, y=y0)
    b.send("Input.dispatchMouseEvent", type="mousePressed", x=x0, y=y0, button="left", buttons=1,
           clickCount=1)
    for i in range(1, 20):
        b.send("Input.dispatchMouseEvent", type="mouseMoved", x=x0 + 5 * i, y=y0 + 4 * i,
               button="left", buttons=1)
    b.send("Input.dispatchMouseEvent", type="mouseReleased", x=x0 + 95, y=y0 + 76, button="left",
           buttons=0, clickCount=1)
    page.settle()
    mark = page.mark()
    page.click("btn_google")
    page.wait_said("a line after the drag", "lines", lambda t: True, after=mark)
    after = page.journal_text()
    assert after.split("\n", 1)[1] == before, "the drag changed the journal"
    ok("journal: selected text dragged with the mouse, the page goes on, the journal unchanged")


def die(page, dismiss, work=None):
    """Presses Google by Space until a death's box, then dismisses it; returns
    the box's text."""
    b = page.b
    page.click("btn_google")
    mark = page.mark()
    for _ in range(30):
        if page.since(mark, "box"):
            break
        page.key(" ")
    box = page.wait_said("a death's box", "box", lambda t: True, after=mark)
    assert box.startswith("Костлявая. "), box
    assert page.last_focus() == "OK, кнопка", page.last_focus()
    if work:
        page.screenshot(work, "death")
    boxed = page.mark()
    page.click("btn_google")  # the box holds the window
    assert page.since(boxed, "lines") == [], page.since(boxed)
    page.key(dismiss)
    header = page.wait_said("the new game's header", "lines", lambda t: "Тема: Varnokt" in t, after=boxed)
    lines = page.since(boxed, "lines")
    # As the journal reads: the new game's header above the death's lines.
    told = "\n".join(reversed(lines))
    assert re.fullmatch(r"День:0 [^\n]*(\n[^\n]*){2}\nТема: [^\n]*\n=============\nДень:[^\n]*", told), lines
    return box


def check_deaths(page, work):
    for way in ("Enter", "Escape"):
        box = die(page, way, work if way == "Enter" else None)
        ok(f"death by keyboard: «{box[:40]}…» taken by the keyboard, held the window, "
           f"closed by {way}, a new game at once")


def check_live_region_tree(page):
    page.b.send("Accessibility.enable")
    tree = page.b.send("Accessibility.getFullAXTree")["nodes"]
    logs = [n for n in tree if n.get("role", {}).get("value") == "log"]
    assert len(logs) == 1, [n.get("role") for n in logs]
    props = {p["name"]: p["value"].get("value") for p in logs[0].get("properties", [])}
    assert props.get("live") == "polite", props
    by_id = {n["nodeId"]: n for n in tree}

    def texts(node):
        name = node.get("name", {}).get("value")
        if node.get("role", {}).get("value") in ("StaticText", "text") and name:
            yield name
        for child in node.get("childIds", []):
            if child in by_id:
                yield from texts(by_id[child])

    # One entry per child of the log; its lines may come as several texts.
    def bare(text):
        return "".join(text.split())
    heard = [bare("".join(texts(by_id[c]))) for c in logs[0].get("childIds", []) if c in by_id]
    dom = page.b.evaluate("[...document.querySelectorAll('#announcements p')].map(p => p.textContent)")
    assert heard == [bare(t) for t in dom], (heard[-3:], dom[-3:])
    ok(f"accessibility tree: one polite log holding the announcements ({len(dom)} entries)")


def monkey(page, work, actions, seed):
    """Random clicks anywhere on the window and keys; a box is dismissed as it
    comes, sometimes after a click on the window behind it. Keys that type go
    only to a button: the journal's text stays the rules' alone."""
    b = page.b
    dice = random.Random(seed)
    boxes = 0
    box_open = False
    for i in range(actions):
        mark = page.mark()
        if box_open:
            if dice.random() < 0.3:
                b.click(page.canvas["x"] + dice.uniform(0, CLIENT[0]), page.canvas["y"] + dice.uniform(0, CLIENT[1]))
                page.settle()
                assert page.since(mark, "lines") == [], f"action {i}: a click went past the box"
            b.key(dice.choice(["Enter", "Escape", " "]))
            box_open = False
        else:
            roll = dice.random()
            in_journal = page.last_focus().startswith("Журнал")
            if roll < 0.55:
                b.click(page.canvas["x"] + dice.uniform(0, CLIENT[0]), page.canvas["y"] + dice.uniform(0, CLIENT[1]))
            elif roll < 0.75 or in_journal:
                b.key("Tab", dice.choice([0, b.SHIFT]) if not in_journal else b.SHIFT)
            elif roll < 0.95:
                b.key(" ")
            else:
                b.key("Enter")
        page.settle()
        if page.since(mark, "box"):
            boxes += 1
            box_open = True
    if box_open:
        b.key("Enter")
        page.settle()
    page.screenshot(work, "after-random")
    return boxes


def check_without(server, work, flags, what):
    browser = Browser(work, flags=flags)
    try:
        browser.send("Page.enable")
        browser.send("Page.navigate", url=server.url)
        said = wait_until(f"the page {what}", lambda: browser.evaluate(
            "(f => f && !f.hidden && f.textContent)(document.getElementById('failure'))"))
        assert said.startswith(NO_WEB_PLATFORM), said
        assert browser.evaluate("document.getElementById('screen').hidden")
        ok(f"page {what}: «{said}»")
    finally:
        browser.close()


def check_loading(server, work):
    """On a slow line the page shows how far the download got, then the game."""
    browser = Browser(work)
    try:
        browser.send("Page.enable")
        browser.send("Network.enable")
        browser.send("Network.emulateNetworkConditions", offline=False, latency=40,
                     downloadThroughput=2_000_000, uploadThroughput=100_000)
        browser.send("Page.navigate", url=server.url)
        part = wait_until("the download's progress", lambda: browser.evaluate(
            "(p => !document.getElementById('loading').hidden && p.value > 0.05 && p.value < 0.95"
            " && p.value)(document.getElementById('progress'))"))
        wait_until("the game after the download", lambda: browser.evaluate(
            "document.getElementById('loading').hidden"), timeout=60)
        ok(f"loading: a progress bar while the program downloads (seen at {part:.0%}), then the game")
    finally:
        browser.close()


def figures(server, work, loads=5):
    """Transferred bytes, navigation to the first game's header drawn, a
    click to its line drawn; medians."""
    browser = Browser(work)
    try:
        page = Page(browser, server.url)
        browser.send("Network.enable")
        browser.send("Network.setCacheDisabled", cacheDisabled=True)
        first, press, sizes = [], [], []
        for _ in range(loads):
            browser.events.clear()
            page.load()
            # The first frame drawn after the live region got the header.
            header_drawn = "(p => p.draws.find(d => d > p.lines[0]))(window.__probe)"
            first.append(wait_until("the header drawn", lambda: browser.evaluate(header_drawn)))
            sizes.append(sum(e["params"]["encodedDataLength"] for e in browser.events
                             if e["method"] == "Network.loadingFinished"))
            for _ in range(8):  # life lasts ten presses
                count = browser.evaluate("window.__probe.lines.length")
                page.click("btn_google")
                wait_until("the line", lambda: browser.evaluate("window.__probe.lines.length") > count)
                wait_until("its frame", lambda: browser.evaluate(
                    "(p => p.draws.some(d => d > p.lines[p.lines.length - 1]))(window.__probe)"))
                press.append(browser.evaluate(
                    "(p => p.draws.find(d => d > p.lines[p.lines.length - 1]) - p.ups[p.ups.length - 1])"
                    "(window.__probe)"))
        return statistics.median(sizes), statistics.median(first), statistics.median(press), len(press)
    finally:
        browser.close()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("zip")
    parser.add_argument("--work", required=True)
    parser.add_argument("--figures", action="store_true")
    parser.add_argument("--screenshot")
    args = parser.parse_args()

    shutil.rmtree(args.work, ignore_errors=True)
    os.makedirs(args.work)
    with zipfile.ZipFile(args.zip) as z:
        tops = {n.split("/")[0] for n in z.namelist()}
        assert len(tops) == 1, f"the zip holds {sorted(tops)}, not one folder"
        z.extractall(os.path.join(args.work, "unpacked"))
    folder = os.path.join(args.work, "unpacked", tops.pop())
    assert os.path.isfile(os.path.join(folder, "index.html")), "no index.html at the folder's root"

    seed = int(os.environ.get("VARNOKT_SEED") or random.SystemRandom().randrange(2 ** 32))
    actions = int(os.environ.get("VARNOKT_MONKEY_ACTIONS", "300"))
    print(f"seed {seed} (replay with VARNOKT_SEED={seed})", flush=True)
    server = Server(folder)
    try:
        if args.figures:
            size, first, press, n = figures(server, args.work)
            for what, value in (("transferred, gzip (served as by a static host)", f"{size} bytes"),
                                ("navigation to the header drawn, median of 5", f"{first:.0f} ms"),
                                (f"a click to its journal line drawn, median of {n}", f"{press:.1f} ms")):
                print(f"| {what:<44} | {value:<30} |")
            return
        browser = Browser(args.work)
        try:
            page = Page(browser, server.url)
            page.load()
            check_page(page, args.work)
            check_first_tab(page)
            check_google(page)
            check_keyboard(page)
            check_journal_keys(page)
            check_context_menu(page, args.work)
            check_drag(page)
            check_deaths(page, args.work)
            lines = page.check_journal(page.journal_text())
            ok(f"the journal through the clipboard: exactly the {lines} lines announced")
            check_live_region_tree(page)
            boxes = monkey(page, args.work, actions, seed)
            mark = page.mark()
            page.click("btn_google")
            page.wait_said("a line after the random run", "lines", lambda t: True, after=mark)
            page.calm()
            lines = page.check_journal(page.journal_text())
            ok(f"{actions} random clicks and keys ({boxes} boxes): the page answers, "
               f"the journal holds exactly the {lines} lines announced")
            if args.screenshot:
                page.load()
                page.click("btn_google")
                browser.screenshot(args.screenshot)
        finally:
            browser.close()
        check_loading(server, args.work)
        check_without(server, args.work, ["--disable-webgl", "--disable-3d-apis"], "without WebGL")
        check_without(server, args.work, ["--js-flags=--jitless"], "without WebAssembly")
    finally:
        server.close()


if __name__ == "__main__":
    try:
        main()
    except (AssertionError, TimeoutError) as e:
        print(f"FAIL: {type(e).__name__}: {e}", file=sys.stderr)
        sys.exit(1)
