#!/usr/bin/env python3
"""The browser package end to end: the zip's page served from 127.0.0.1 (and
opened from disk) and played in headless Chromium through the DevTools
protocol, as a player with a mouse, a keyboard, a phone or a screen reader
would: the title and every control where the control table puts it, Google's
line on a click and by keyboard, Tab's order, deaths dismissed by Enter and
by Escape and the new game after them, the journal copied out by keyboard
alone and with the mouse, the log a reader hears, phones, a seeded run of
random input, the leave prompt, the page offline and without WebAssembly.

    e2e_chromium.py ZIP --work DIR [--figures | --journal-figures] [--screenshots FOLDER]

The controls' rectangles, the title and the timestamp's pattern come from the
facts the build writes (VARNOKT_FACTS names facts.sh), the page's element ids
from shell/web/contract.json. --figures instead prints the browser's figures
beside their aims and the page's floor (figures.py); --journal-figures the
journal's at 10^3, 10^5 and 10^6 lines. VARNOKT_SEED=<n> replays the random
runs, VARNOKT_MONKEY_ACTIONS=<n> sets the length of the random input,
VARNOKT_JOURNAL_EDITS=<n> that of the random edits of the journal.
"""
import argparse
import base64
import collections
import hashlib
import json
import os
import random
import re
import shlex
import shutil
import statistics
import sys
import time
import zipfile

from cdp import Browser, Server, run, wait_until

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.dirname(os.path.dirname(HERE))
CONTRACT = json.load(open(os.path.join(SOURCE, "shell", "web", "contract.json"), encoding="utf-8"))
ID = CONTRACT["elements"]
# The narrator's own words, as a reader hears them.
WORDS = json.load(open(os.path.join(SOURCE, "shell", "narration", "words.json"), encoding="utf-8"))


def read_facts():
    path = os.environ.get("VARNOKT_FACTS")
    if not path or not os.path.isfile(path):
        raise SystemExit("VARNOKT_FACTS names no facts file (the build writes facts.sh)")
    facts = {}
    for line in open(path, encoding="utf-8"):
        if "=" in line and not line.startswith("#"):
            key, value = line.rstrip("\n").split("=", 1)
            facts[key] = shlex.split(value)[0] if value else ""
    return facts


FACTS = read_facts()
TITLE = FACTS["title"]
# In creation order, which is the Tab order.
RECTS = {k[5:]: tuple(map(int, v.split())) for k, v in FACTS.items() if k.startswith("rect_")}
CLIENT = (int(FACTS["window_width"]), int(FACTS["window_height"]))
# A status line: the timestamp, one space, the status.
STAMP = re.compile("^" + FACTS["stamp_re"] + " ")
SUBJECT = "Тема: " + TITLE
NO_WASM = "Эта игра работает в браузере с WebAssembly"

# Installed before any page script: when a pointer is released, for each
# entry of the log when it came and the frame that showed it, and what the
# page showed when its load completed (a reader reads it then).
PROBE = """
window.__probe = { ups: [], entries: [] };
addEventListener('pointerup', () => window.__probe.ups.push(performance.now()), true);
addEventListener('load', () => {
  window.__probe.loaded = {
    journal: document.querySelector('#%s .journal')?.value ?? '',
    loading: !document.getElementById('%s')?.hidden,
  };
});
// From the log's parsing on: the program may write before DOMContentLoaded.
// The whole document is watched only until the log is there.
(() => {
  let log = null;
  const seen = new MutationObserver((changes) => {
    const found = !log && (log = document.getElementById('%s'));
    for (const c of changes) {
      if (log && c.target === log)
        for (const n of c.addedNodes) {
          const e = { at: performance.now(), drawn: 0 };
          window.__probe.entries.push(e);
          requestAnimationFrame(() => { e.drawn = performance.now(); });
        }
    }
    if (found) {
      seen.disconnect();
      seen.observe(log, { childList: true });
    }
  });
  seen.observe(document, { childList: true, subtree: true });
})();
""" % (ID["stage"], ID["loading"], ID["log"])


def ok(what):
    print(f"ok: {what}", flush=True)


class Page:
    """The game's page in one browser: what its log said and its elements."""

    def __init__(self, browser, url):
        self.b = browser
        self.url = url
        b = browser
        b.send("Page.enable")
        b.send("Runtime.enable")
        b.send("Page.addScriptToEvaluateOnNewDocument", source=PROBE)
        if url.startswith("http"):
            b.send("Browser.grantPermissions", origin=url.rstrip("/"),
                   permissions=["clipboardReadWrite", "clipboardSanitizedWrite"])
        b.send("Emulation.setFocusEmulationEnabled", enabled=True)

    def load(self, what="the first game's header", reload=False):
        """Opens the page (again), and waits for the new page's first game."""
        self.js("window.__stale = true")
        if reload:
            self.b.send("Page.reload")
        else:
            self.b.send("Page.navigate", url=self.url)
        def started():
            try:
                return self.js("!window.__stale && !!document.getElementById('%s')?.textContent"
                               ".includes(%s)" % (ID["log"], json.dumps(SUBJECT)))
            except RuntimeError:  # asked while the old page went
                return False
        wait_until(what, started, timeout=120)

    def reload(self, what):
        self.load(what, reload=True)

    def state(self):
        """What a failed check reports of the page."""
        errors = [e["params"] for e in self.b.events if e["method"] == "Runtime.exceptionThrown"
                  or (e["method"] == "Runtime.consoleAPICalled" and e["params"].get("type") in ("error", "warning"))]
        return json.dumps({"page": self.js(
            "({box: document.getElementById('%s').open, failure: document.getElementById('%s').textContent,"
            " focused: document.activeElement.id})" % (ID["box"], ID["failure"])),
            "said": self.spoken()[-3:], "errors": errors[-5:]}, ensure_ascii=False)[:3000]

    def js(self, expression, wait=False):
        return self.b.evaluate(expression, wait)

    # The log.
    def entries(self):
        """The journal lines of each entry; a caption said after them is left out."""
        return self.js(f"(l => l ? [...l.children].map(p => p.firstChild.data) : [])"
                       f"(document.getElementById('{ID['log']}'))")

    def spoken(self):
        return self.js(f"[...document.getElementById('{ID['log']}').children].map(p => p.textContent)")

    def count(self):
        """The number of the newest entry: the log keeps only its newest."""
        return self.js(f"+(document.getElementById('{ID['log']}')?.lastElementChild?.dataset.n || 0)")

    def since(self, mark):
        return self.js(f"(l => l ? [...l.children].filter(p => +p.dataset.n > {mark})"
                       f".map(p => p.firstChild.data) : [])(document.getElementById('{ID['log']}'))")

    def wait_entry(self, what, test, after, timeout=10):
        return wait_until(what, lambda: next((t for t in self.since(after) if test(t)), None), timeout)

    def settle(self):
        """Two frames, so what an input caused is on the page."""
        self.js("new Promise(r => requestAnimationFrame(() => requestAnimationFrame(r)))", wait=True)

    # The elements.
    def rect(self, name):
        return self.js(f"(r => r && [r.left, r.top, r.width, r.height])"
                       f"(document.getElementById('{name}')?.getBoundingClientRect())")

    def centre(self, name):
        x, y, w, h = self.rect(name)
        return x + w / 2, y + h / 2

    def focused(self):
        return self.js("document.activeElement ? document.activeElement.id : ''")

    def box_open(self):
        return self.js(f"document.getElementById('{ID['box']}').open")

    def journal(self):
        return self.js("document.getElementById('journal').value")

    def click(self, name, button="left"):
        self.b.click(*self.centre(name), button=button)
        self.settle()

    def key(self, key, modifiers=0):
        self.b.key(key, modifiers)
        self.settle()

    def tab_order(self):
        """The controls Tab can reach now, in the control table's order."""
        return self.js("[...document.querySelectorAll('#%s button, #%s .journal')]"
                       ".filter(c => !c.hidden && !c.disabled).map(c => c.id)" % (ID["stage"], ID["stage"]))

    def copied(self, keys):
        """What the clipboard holds after keys, emptied first."""
        self.js("navigator.clipboard.writeText('')", wait=True)
        for k, m in keys:
            self.key(k, m)
        return wait_until("the journal on the clipboard",
                          lambda: self.js("navigator.clipboard.readText()", wait=True))

    def paste(self, expression, where):
        """Pastes the text the page's expression makes at the journal's start
        or end (Ctrl+Home, Ctrl+End), by the keyboard."""
        self.js(f"navigator.clipboard.writeText({expression})", wait=True)
        self.js("document.getElementById('journal').focus()")
        self.key(where, self.b.CTRL)
        self.key("v", self.b.CTRL)

    def press_google(self):
        """Google's line, as the journal's top line with its stamp."""
        mark = self.count()
        self.click("btn_google")
        line = self.wait_entry("Google's line", lambda t: True, after=mark, timeout=60)
        top = self.js("(v => v.slice(0, v.indexOf('\\n')))(document.getElementById('journal').value)")
        assert STAMP.match(top) and STAMP.sub("", top, count=1) == line, (top[:200], line)
        return top

    def check_journal(self, text):
        """The journal holds exactly the lines the log announced, newest input
        on top, each status line with its timestamp, and the empty last line
        below the oldest."""
        assert text.endswith("\n"), f"no line break after the oldest line: {text[-80:]!r}"
        lines = text[:-1].split("\n")
        said = [line for entry in reversed(self.entries()) for line in entry.split("\n")]
        shown = [STAMP.sub("", line, count=1) for line in lines]
        for line in lines:
            assert STAMP.match(line) or not re.match(r"^\S* ?День:", line), \
                f"a status line without its timestamp: {line!r}"
        # The log keeps its newest entries only; the journal's top is theirs.
        assert shown[:len(said)] == said, \
            f"journal and log part: {next((a, b) for a, b in zip(shown, said) if a != b)}"
        return len(lines)


def in_viewport(page, size=None):
    """Every visible control wholly inside the viewport, and big enough to tap;
    the viewport the browser's window, unzoomed."""
    view = page.js("[innerWidth, innerHeight, visualViewport.scale]")
    assert view[2] == 1 and (size is None or tuple(view[:2]) == size), f"the viewport is {view}"
    for name in RECTS:
        if page.js(f"document.getElementById('{name}').hidden"):
            continue
        x, y, w, h = page.rect(name)
        assert x >= 0 and y >= 0 and x + w <= view[0] + 0.5 and y + h <= view[1] + 0.5, \
            f"{name} at {x:.0f},{y:.0f} {w:.0f}x{h:.0f} leaves the {view[0]}x{view[1]} viewport"
        assert w >= 10 and h >= 5, f"{name} is {w:.0f}x{h:.0f}"
    return view


def check_page(page):
    assert page.js("document.title") == TITLE, page.js("document.title")
    assert page.js(f"document.getElementById('{ID['title']}').textContent") == TITLE
    sx, sy, sw, sh = page.rect(ID["stage"])
    assert (round(sw), round(sh)) == CLIENT, (sw, sh)
    for name, (x, y, w, h) in RECTS.items():
        got = page.js(f"(c => [c.style.left, c.style.top, c.style.width, c.style.height].map(parseFloat))"
                      f"(document.getElementById('{name}'))")
        assert got == [x, y, w, h], f"{name} at {got}, the control table says {(x, y, w, h)}"
    view = in_viewport(page)
    ok(f"page: title «{TITLE}», the {CLIENT[0]}x{CLIENT[1]} window in {view[0]}x{view[1]}, "
       f"{len(RECTS)} controls where the control table puts them")
    entries = page.entries()
    assert len(entries) == 1 and entries[0].split("\n")[-1] == SUBJECT, entries
    assert page.focused() in ("", None), page.focused()
    # A caption that does not fit is drawn smaller, whole.
    cut = page.js("[...document.querySelectorAll('#%s button, #%s .label')].filter(c => !c.hidden && "
                  "c.scrollWidth > c.clientWidth + 1).map(c => c.id)" % (ID["stage"], ID["stage"]))
    assert not cut, f"captions cut: {cut}"
    ok("the first game's header in the log once, without input; no control focused; no caption cut")


def check_tab_order(page):
    """From no focus Tab goes to the first control and on in creation order,
    round the end (Ctrl+Tab out of the journal, where Tab types); Shift+Tab
    from no focus to the last and back through all of them."""
    b = page.b
    page.js("document.activeElement.blur()")
    page.key("Tab")
    # The key is an event, which may have enabled a control; keys alone change nothing more.
    order = page.tab_order()
    seen = [page.focused()]
    for _ in range(len(order)):
        page.key("Tab", b.CTRL if page.focused() == "journal" else 0)
        seen.append(page.focused())
    assert seen == order + order[:1], f"Tab went {seen}, the order is {order}"
    page.js("document.activeElement.blur()")
    back = []
    for _ in range(len(order) + 1):
        page.key("Tab", b.SHIFT)
        back.append(page.focused())
    assert back == order[::-1] + order[-1:], f"Shift+Tab went {back}, the order is {order}"
    ok(f"Tab and Shift+Tab through {len(order)} controls in creation order, from no focus and round the ends")


def check_press(page):
    page.js("document.activeElement.blur()")
    mark = page.count()
    page.key("Tab")  # from no focus to the first control
    assert page.focused() == "btn_google", page.focused()
    page.key(" ")
    line = page.wait_entry("Google's line on Space", lambda t: True, after=mark)
    assert re.match(r"День:\d+ ", line) and "Жизн:" in line, line
    top = page.journal().split("\n")[0]
    assert STAMP.match(top) and STAMP.sub("", top, count=1) == line, (top, line)
    mark = page.count()
    page.key("Enter")  # presses nothing
    time.sleep(0.2)
    assert page.since(mark) == [], page.since(mark)
    page.click("btn_google")
    second = page.wait_entry("Google's line on a click", lambda t: True, after=mark)
    assert page.focused() == "btn_google" and second != line, (page.focused(), second)
    ok("Google's line by Tab and Space and by a click, as the journal's top line without its stamp; "
       "Enter presses nothing")


def check_journal_keys(page):
    b = page.b
    page.click("journal")
    assert page.focused() == "journal"
    before = page.journal()
    mark = page.count()
    page.key("Tab")
    after = page.journal()
    assert page.focused() == "journal" and after != before and after.replace("\t", "", 1) == before, \
        "Tab typed no tab into the journal"
    page.key("z", b.CTRL)
    assert page.journal() == before, "Ctrl+Z left the tab"
    page.key("Tab", b.SHIFT)
    left = page.focused()
    order = page.tab_order()
    assert left == order[order.index("journal") - 1], left
    page.click("journal")
    page.key("Tab", b.CTRL)
    assert page.focused() == order[(order.index("journal") + 1) % len(order)], page.focused()
    assert page.since(mark) == [], "typing in the journal wrote a line"
    ok(f"journal: Tab types a tab, Ctrl+Z takes it back, Shift+Tab to «{left}», Ctrl+Tab onwards")


# N lines of 108 characters, mostly Cyrillic, each begun by a tag and its number.
LINES = """window.__lines = (n, tag) => {
  const base = ' Почитали форум и узнали много нового о вёрстке, дизайне и продаже текстов: html css js ';
  const a = [];
  for (let i = 0; i < n; i++)
    a.push((tag + i + base).padEnd(108, 'ж').slice(0, 108));
  return a.join('\\n') + '\\n';
}"""


def check_journal_long(page, n=100_000):
    """The journal at 10^5 lines as at a few: a paste at its end kept whole,
    the game's line above it, Ctrl+A, Ctrl+C exact, typing kept under the next
    game's line and undone after it, Tab, Shift+Tab and Ctrl+Tab, scrolling
    by wheel and keys, still a text box named Журнал."""
    b = page.b
    page.js(LINES)
    page.click("journal")
    before = page.journal()
    page.paste(f"__lines({n}, 'p')", "End")
    pasted = page.js(f"__lines({n}, 'p')")
    assert page.journal() == before + pasted, "the paste is not the journal's end"
    whole = page.press_google() + "\n" + before + pasted
    assert page.journal() == whole, "the game's line did not go above the paste"
    page.click("journal")
    assert page.copied([("a", b.CTRL), ("c", b.CTRL)]) == whole, "Ctrl+A, Ctrl+C is not the journal"
    ok(f"journal at {n} lines: a paste at its end kept whole, Google's line above it, "
       f"Ctrl+A, Ctrl+C the exact {len(whole)} characters")

    page.click("journal")
    b.send("Input.insertText", text="ЫЫ Ы")
    page.settle()
    typed = page.journal()
    assert typed.count("ЫЫ Ы") == 1 and typed.replace("ЫЫ Ы", "", 1) == whole, "the typing is not in the journal"
    top = page.press_google()
    assert page.journal() == top + "\n" + typed, "the typing did not stay under the game's line"
    page.click("journal")
    page.key("z", b.CTRL)
    assert page.journal() == top + "\n" + whole, "Ctrl+Z after the game's line did not take the typing back alone"
    ok("journal at length: typing kept under the next game's line; Ctrl+Z takes it back, the game's lines kept")
    check_journal_keys(page)

    x, y, w, h = page.rect("journal")
    scroll = lambda: page.js("(j => [j.scrollTop, j.clientHeight, j.scrollHeight])(document.getElementById('journal'))")
    page.click("journal")
    page.key("Home", b.CTRL)
    assert scroll()[0] == 0, scroll()
    b.wheel(x + w / 2, y + h / 2, 800)
    wait_until("the journal scrolled by the wheel", lambda: scroll()[0] > 0)
    page.click("journal")
    at = scroll()[0]
    page.key("PageDown")
    wait_until("the journal scrolled by PageDown", lambda: scroll()[0] > at)
    page.key("End", b.CTRL)
    wait_until("the journal scrolled to its end by Ctrl+End", lambda: (lambda t, c, s: t > 0 and t + c >= s - 2)(*scroll()))
    page.key("Home", b.CTRL)
    wait_until("the journal back at its top by Ctrl+Home", lambda: scroll()[0] == 0)
    ok(f"journal at length: scrolled by the wheel, PageDown, Ctrl+End to its end ({scroll()[2]} px) and Ctrl+Home back")
    check_copy(page)
    check_tree(page)


# Random edits at random points of the journal, as the browser's own editing
# makes them, and pastes too large for it; seeded.
EDITS = """window.__edit = (seed, count) => {
  let s = seed >>> 0;
  const rnd = () => {
    s = (s + 0x6D2B79F5) >>> 0;
    let t = Math.imul(s ^ s >>> 15, s | 1);
    t ^= t + Math.imul(t ^ t >>> 7, t | 61);
    return ((t ^ t >>> 14) >>> 0) / 4294967296;
  };
  const root = document.getElementById('journal');
  // A point in a random block, or in the same or a next block (a selection's
  // two ends are near each other), now and then between blocks.
  let at = null;
  const point = (near) => {
    if (!root.firstChild)
      return [root, 0];
    let b = at;
    if (near && b && b.isConnected) {
      for (let k = Math.floor(rnd() * 3); k > 0; k--) {
        const next = b.nextSibling || b.parentNode !== root && b.parentNode.nextSibling?.firstChild;
        if (next)
          b = next;
      }
    } else {
      b = root.childNodes[Math.floor(rnd() * root.childNodes.length)];
      if (b.nodeType === 1 && b.firstChild && rnd() < 0.95)
        b = b.childNodes[Math.floor(rnd() * b.childNodes.length)];
    }
    at = b;
    const texts = [];
    for (let w = document.createTreeWalker(b, NodeFilter.SHOW_TEXT), t; (t = w.nextNode()); )
      texts.push(t);
    if (b.nodeType === 3 || !texts.length)
      return [b, 0];
    const t = texts[Math.floor(rnd() * texts.length)];
    return [t, Math.floor(rnd() * (t.length + 1))];
  };
  const word = () => Array.from({ length: 1 + Math.floor(rnd() * 5) }, () => 'абвЖЫ xz\\t.'[Math.floor(rnd() * 11)]).join('');
  const fire = (inputType, text) => {
    const dataTransfer = new DataTransfer();
    dataTransfer.setData('text/plain', text);
    root.dispatchEvent(new InputEvent('beforeinput', { inputType, dataTransfer, cancelable: true, bubbles: true }));
  };
  for (let i = 0; i < count; i++) {
    const [n, o] = point(false), sel = getSelection();
    if (rnd() < 0.2) {
      const [m, p] = point(true);
      sel.setBaseAndExtent(n, o, m, p);
    } else {
      sel.collapse(n, o);
    }
    const r = rnd();
    if (r < 0.35) document.execCommand('insertText', false, word());
    else if (r < 0.45) document.execCommand('insertLineBreak');
    else if (r < 0.6) document.execCommand('delete');
    else if (r < 0.7) document.execCommand('forwardDelete');
    else if (r < 0.8) document.execCommand('undo');
    else if (r < 0.85) document.execCommand('redo');
    else if (r < 0.988) document.execCommand('insertText', false, word() + '\\n' + word() + '\\n' + word());
    else if (r < 0.99) fire('insertFromPaste', __lines(70, 'e' + i));
    else fire(rnd() < 0.7 ? 'historyUndo' : 'historyRedo', '');
  }
  return root.childNodes.length;
}"""


# Shapes the browser's editing leaves at the journal's end, each made from
# the last block "…\n<br>": what the journal reads, drawn as the browser draws
# and copies it.
DRAWN = ("(s => { s.selectAllChildren(document.getElementById('journal')); "
         "const t = s.toString(); s.removeAllRanges(); return t; })(getSelection())")
END_SHAPES = [
    ("its <br> taken away: no empty line drawn after the text's line break",
     "b.lastChild.remove()"),
    ("its <br> taken away, an emptied block after it",
     "b.lastChild.remove(); b.after(document.createElement('div'))"),
    ("its <br> taken away, a block of a <br> alone after it: one empty line",
     "b.lastChild.remove(); b.after(Object.assign(document.createElement('div'), {innerHTML: '<br>'}))"),
]


def check_journal_end_shapes(page):
    for what, make in END_SHAPES:
        page.js("window.__kept = document.getElementById('journal').innerHTML")
        page.js("(b => { %s })(document.querySelector('#journal > div:last-child > div:last-child'))" % make)
        made, drawn = page.journal(), page.js(DRAWN)
        assert made == drawn, f"{what}: the journal reads {made[-30:]!r}, the browser draws {drawn[-30:]!r}"
        page.js("document.getElementById('journal').innerHTML = __kept")
    ok(f"journal's end: {len(END_SHAPES)} shapes the editing leaves read as the browser draws them")


def check_journal_bad_input(server, work, edits=100_000, seed=0):
    """Random edits, a line of 10^6 characters and a paste of 10^6 lines: the
    page answers, the journal reads as the browser draws it, and the game's
    lines go on top of whatever the player made of it."""
    browser = Browser(work)
    try:
        page = Page(browser, server.url)
        page.load()
        check_journal_end_shapes(page)
        page.js(LINES)
        page.js(EDITS)
        page.paste("__lines(2000, 'b')", "End")
        page.js("document.activeElement.blur()")
        start = time.monotonic()
        for batch in range(0, edits, 1000):
            page.js(f"__edit({seed + batch}, {min(1000, edits - batch)})")
        page.settle()
        took = time.monotonic() - start
        made = page.journal()
        drawn = page.js(DRAWN)
        assert made == drawn, "the journal's text is not what the browser draws of it: " + \
            repr(next((i, made[i - 20:i + 20], drawn[i - 20:i + 20]) for i in range(len(made)) if made[i] != drawn[i:i + 1]))
        first = page.press_google()
        second = page.press_google()
        assert page.journal() == second + "\n" + first + "\n" + made, "the game's lines are not on top of the edits"
        blocks = page.js("document.querySelectorAll('#journal > div > div').length")
        ok(f"{edits} random edits (seed {seed}) in {took:.0f} s: the journal reads as the browser draws it, "
           f"{made.count(chr(10))} lines in {blocks} blocks, the game's lines on top")

        before = page.journal()
        page.paste("'Щ'.repeat(1e6)", "Home")
        top = page.press_google()
        assert page.journal() == top + "\n" + "Щ" * 10 ** 6 + before, "a line of 10^6 characters"
        ok("a paste of one line of 10^6 characters: the page answers, the line whole, the game's line above it")

        page.js("window.__before = document.getElementById('journal').value")
        page.paste("__lines(1e6, 'm')", "End")
        top = page.press_google()
        assert page.js("(v => v === %s + '\\n' + __before + __lines(1e6, 'm'))(document.getElementById('journal').value)"
                       % json.dumps(top)), "a paste of 10^6 lines"
        ok("a paste of 10^6 lines: the page answers, the journal the lines before, the paste and the game's line")
    finally:
        browser.close()


def die(page, dismiss):
    """Presses Google by Space until a death's box, which the lethal press
    brings with no further input, then dismisses it (a key, or "click" on
    OK); the focus is back on Google, and the next Space presses it. Returns
    the box's text."""
    page.click("btn_google")
    for _ in range(40):
        mark = page.count()
        page.key(" ")
        wait_until("the press's line", lambda: page.since(mark) or page.box_open())
        assert page.since(mark), "the box came at a Space that wrote no line: the lethal press's box " \
                                 "waited for the next input"
        try:  # the lethal press's box comes with no further input
            wait_until("the box", page.box_open, timeout=0.3)
            break
        except TimeoutError:
            pass
    assert page.box_open(), "no death's box"
    box = page.js(f"document.getElementById('{ID['box_text']}').textContent")
    title = page.js(f"document.getElementById('{ID['box_title']}').textContent")
    assert title == "Костлявая", title
    # OK takes the focus once the lethal press's line has reached a reader.
    wait_until("the focus on OK", lambda: page.focused() == ID["box_ok"], timeout=2)
    # A plain dialog: Chromium presents an alert dialog again at each change
    # of its subtree, and a reader reads it three times over.
    assert page.js(f"document.getElementById('{ID['box']}').getAttribute('role')") is None
    page.key("Tab")
    assert page.focused() == ID["box_ok"], f"Tab in the box went to «{page.focused()}»"
    boxed = page.count()
    page.b.click(*page.centre("btn_google"))  # the box holds the window
    page.settle()
    assert page.since(boxed) == [] and page.box_open(), page.since(boxed)
    if dismiss == "click":
        page.click(ID["box_ok"])
    elif dismiss == " ":
        assert page.focused() == ID["box_ok"]
        page.key(" ")
    else:
        page.key(dismiss)
    told = page.wait_entry("the new game's header", lambda t: SUBJECT in t, after=boxed)
    assert not page.box_open()
    assert page.focused() == "btn_google", f"after the box «{page.focused()}» has the focus, not Google"
    again = page.count()
    page.key(" ")
    line = page.wait_entry("Google pressed again by Space after the box", lambda t: True, after=again)
    assert line.startswith("День:1 "), line
    # As the journal reads: the new game's header above the death's lines.
    assert re.fullmatch(r"День:0 [^\n]*(\n[^\n]*){2}\n" + re.escape(SUBJECT) + r"\n=============\nДень:[^\n]*",
                        told), told
    return box


def check_deaths(page):
    for way in ("Enter", "Escape", " ", "click"):
        box = die(page, way)
        ok(f"death by keyboard, its box at the lethal Space: «{box[:40]}…», focused on OK (Tab too), "
           f"holding the window, closed by {'a click on OK' if way == 'click' else way.strip() or 'Space'}, "
           "a new game at once in one log entry; the focus back on Google, whose next Space presses it")


def check_focus_hidden(page):
    """A focused button hidden by the new game leaves no control focused:
    Tab then goes to the first."""
    for _ in range(2):  # the second visit shows the forum
        page.click("btn_google")
    page.click("btn_forum")
    for _ in range(int(FACTS["presses_to_starve"])):  # no fast outlasts it
        if page.box_open():
            break
        page.key(" ")
    assert page.box_open(), "no death's box after the forum's presses"
    mark = page.count()
    page.key("Enter")
    page.wait_entry("the new game's header", lambda t: SUBJECT in t, after=mark)
    assert page.js("document.getElementById('btn_forum').hidden")
    assert page.focused() in ("", None), f"«{page.focused()}» has the focus"
    spoken = page.spoken()[-1]
    assert SUBJECT in spoken and spoken.endswith("\n" + WORDS["focus_lost"]), \
        f"the new game's entry does not end with the focus gone: {spoken!r}"
    page.key("Tab")
    assert page.focused() == page.tab_order()[0], page.focused()
    ok("the focused forum button, focused again after the box, hidden by the new game: no control "
       f"focused, «{WORDS['focus_lost']}» said after the new game's lines, Tab to the first")


def check_caption_heard(page):
    """A caption changed under the focus is said after the press's lines, in
    the same entry."""
    page.click("btn_google")  # shows Text
    page.click("btn_google")
    mark = page.count()
    page.click("btn_text")
    page.wait_entry("Text's line", lambda t: True, after=mark)
    caption = page.js("document.getElementById('btn_text').textContent")
    spoken, lines = page.spoken()[-1], page.entries()[-1]
    assert caption.startswith("Text: ") and spoken == lines + "\n" + caption, (spoken, lines, caption)
    ok(f"a caption changed under the focus: «{caption}» said after the line, in one entry")


def check_copy(page):
    b = page.b
    # Keyboard alone: Shift+Tab from no focus ends on the journal's side.
    page.js("document.activeElement.blur()")
    order = page.tab_order()
    page.key("Tab", b.SHIFT)
    for _ in range(len(order)):
        if page.focused() == "journal":
            break
        page.key("Tab", b.SHIFT)
    keyboard = page.copied([("a", b.CTRL), ("c", b.CTRL)])
    assert keyboard == page.journal(), "the keyboard's copy is not the journal"
    lines = page.check_journal(keyboard)
    page.key("Tab", b.SHIFT)
    x, y, w, h = page.rect("journal")
    b.click(x + w - 40, y + h / 2)
    page.settle()
    mouse = page.copied([("a", b.CTRL), ("c", b.CTRL)])
    assert mouse == keyboard, "the mouse's copy differs from the keyboard's"
    ok(f"the journal copied by keyboard alone and after a click: its exact text, "
       f"{lines} lines, equal to the log's line for line")


def check_tree(page):
    b = page.b
    b.send("Accessibility.enable")
    tree = b.send("Accessibility.getFullAXTree")["nodes"]
    role = lambda n: n.get("role", {}).get("value")
    name = lambda n: n.get("name", {}).get("value")
    logs = [n for n in tree if role(n) == "log"]
    assert len(logs) == 1, [role(n) for n in logs]
    props = {p["name"]: p["value"].get("value") for p in logs[0].get("properties", [])}
    assert props.get("live") == "polite", props
    buttons = {name(n) for n in tree if role(n) == "button" and not n.get("ignored")}
    shown = set(page.js("[...document.querySelectorAll('#%s button')].filter(c => !c.hidden)"
                        ".map(c => c.textContent)" % ID["stage"]))
    own = set(page.js("[...document.querySelectorAll('#%s button')].filter(c => !c.hidden)"
                      ".map(c => c.textContent)" % ID["about"]))
    assert buttons >= shown | own and not (buttons - shown - own - {"OK"}), (buttons, shown, own)
    journal = CONTRACT["facts"]["journal_name"]
    boxes = [n for n in tree if role(n) == "textbox" and name(n) == journal]
    assert len(boxes) == 1, "no text box named " + journal
    b.send("Accessibility.disable")
    ok(f"accessibility tree: {len(shown)} buttons named by their captions, the hidden ones gone, "
       "the journal a text box, one polite log")


TYPED = "§"  # typed into the journal by the random run; no line of the rules holds it


def monkey(page, actions, seed):
    """Random clicks and taps anywhere on the window, keys, and typing into
    the journal; a box is closed as it comes, by Enter, Escape, Space on OK
    or a click on OK, sometimes after a click behind it. Returns the number
    of boxes."""
    b = page.b
    dice = random.Random(seed)
    sx, sy, sw, sh = page.rect(ID["stage"])
    somewhere = lambda: (sx + dice.uniform(0, sw), sy + dice.uniform(0, sh))
    boxes = 0
    for i in range(actions):
        if page.box_open():
            boxes += 1
            if dice.random() < 0.3:
                bx, by, bw, bh = page.rect(ID["box"])
                x, y = somewhere()
                while bx <= x <= bx + bw and by <= y <= by + bh:  # behind the box, not on it
                    x, y = somewhere()
                mark = page.count()
                b.click(x, y)
                assert page.since(mark) == [], f"action {i}: a click went past the box"
            way = dice.choice(["Enter", "Escape", " ", "click"])
            if way == "click":
                b.click(*page.centre(ID["box_ok"]))
            else:
                b.key(way)
            page.settle()
            continue
        roll = dice.random()
        in_journal = page.focused() == "journal"
        if roll < 0.40:
            b.click(*somewhere())
        elif roll < 0.55:
            b.tap(*somewhere())
        elif in_journal and roll < 0.65:
            b.key(TYPED)
        elif roll < 0.75 or in_journal:
            b.key("Tab", b.SHIFT if in_journal or dice.random() < 0.5 else 0)
        elif roll < 0.95:
            b.key(" ")
        else:
            b.key("Enter")
        if i % 20 == 0:
            page.settle()
    page.settle()
    if page.box_open():
        page.key("Enter")
    return boxes


# Phones, portrait and landscape, and a page area of exactly the window's size.
SIZES = ((390, 844, True), (844, 390, True), (CLIENT[0], CLIENT[1], False))


def check_phone(url, work, shots, sizes=SIZES, where=""):
    """Every control inside the viewport; a tap on Google presses once."""
    for width, height, mobile in sizes:
        browser = Browser(work, width=1000, height=900)
        try:
            page = Page(browser, url)
            browser.send("Emulation.setDeviceMetricsOverride", width=width, height=height,
                         deviceScaleFactor=3 if mobile else 1, mobile=mobile)
            if mobile:
                browser.send("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
            page.load()
            in_viewport(page, (width, height))
            mark = page.count()
            if mobile:
                browser.tap(*page.centre("btn_google"))
            else:
                browser.click(*page.centre("btn_google"))
            page.wait_entry("Google's line on a tap", lambda t: True, after=mark)
            time.sleep(0.3)
            fresh = page.since(mark)
            assert len(fresh) == 1 and fresh[0].startswith("День:1 "), fresh
            if mobile:
                # A finger drawn leftwards over the journal scrolls its long lines.
                x, y, w, h = page.rect("journal")
                at = lambda px: [{"x": px, "y": y + h / 2, "id": 1}]
                browser.send("Input.dispatchTouchEvent", type="touchStart", touchPoints=at(x + w * 0.8))
                for i in range(1, 15):
                    browser.send("Input.dispatchTouchEvent", type="touchMove", touchPoints=at(x + w * 0.8 - 12 * i))
                    time.sleep(0.016)
                browser.send("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])
                wait_until("the journal scrolled by touch",
                           lambda: page.js("document.getElementById('journal').scrollLeft > 0"))
                assert page.js("[scrollX, scrollY, visualViewport.scale]") == [0, 0, 1], "the page moved"
            if shots and not where:
                browser.screenshot(os.path.join(shots, f"web-{width}x{height}.png"))
            ok(f"{width}x{height}{where}: every control inside the viewport; a {'tap' if mobile else 'click'} "
               f"on Google writes its line once{'; the journal scrolls by touch' if mobile else ''}")
        finally:
            browser.close()


def check_file(folder, work):
    """The page opened from disk plays, on a phone too."""
    url = "file://" + os.path.join(os.path.abspath(folder), "index.html")
    check_phone(url, work, None, SIZES[:1], " from disk")
    browser = Browser(work)
    try:
        page = Page(browser, url)
        page.load()
        mark = page.count()
        page.click("btn_google")
        page.wait_entry("Google's line from disk", lambda t: t.startswith("День:1 "), after=mark)
        ok("index.html opened from disk: the first game, and Google's line on a click")
    finally:
        browser.close()


def check_load_waits(folder, work):
    """The page's load completes only once the first game is drawn, also when
    the program comes late, as over a slow line: a reader reading the page
    as it loads hears the game's header, not the loading line."""
    server = Server(folder, slow={"varnokt-wasm.js": 1.5})
    browser = Browser(work)
    try:
        page = Page(browser, server.url)
        page.load()
        loaded = wait_until("the page's load", lambda: page.js("window.__probe.loaded"))
        assert SUBJECT in loaded["journal"] and not loaded["loading"], loaded
        ok("the page's load waits for the first game: the header in the journal, "
           "the loading line gone, with the program 1.5 s late")
    finally:
        browser.close()
        server.close()


def check_leaving_and_offline(server, work):
    """Leaving a game under way asks first; once opened, the page plays offline."""
    browser = Browser(work)
    try:
        page = Page(browser, server.url)
        page.load()
        page.reload("the header after a reload")  # nothing under way yet: no question
        assert browser.dialogs == [], browser.dialogs
        page.click("btn_google")
        wait_until("the service worker", lambda: page.js(
            "navigator.serviceWorker.ready.then(r => !!r.active)", wait=True), timeout=30)
        page.reload("the header after leaving")
        assert browser.dialogs == ["beforeunload"], browser.dialogs
        browser.send("Network.enable")
        browser.send("Network.emulateNetworkConditions", offline=True, latency=0,
                     downloadThroughput=-1, uploadThroughput=-1)
        page.reload("the header offline")
        mark = page.count()
        page.click("btn_google")
        page.wait_entry("Google's line offline", lambda t: t.startswith("День:1 "), after=mark)
        ok("leaving: a reload asks first once a game is under way, not before; offline the page "
           "comes from the service worker and plays")
    finally:
        browser.close()


def check_without_wasm(server, work):
    browser = Browser(work, flags=["--js-flags=--jitless"])
    try:
        browser.send("Page.enable")
        browser.send("Page.navigate", url=server.url)
        said = wait_until("the page without WebAssembly", lambda: browser.evaluate(
            f"(f => f && !f.hidden && f.textContent)(document.getElementById('{ID['failure']}'))"))
        assert said.startswith(NO_WASM), said
        ok(f"page without WebAssembly: «{said}»")
    finally:
        browser.close()


# Installed before any page script for check_copy_control: the browser's
# clipboard refusing (so the page falls back to the copy command), or a
# share sheet that keeps what it was handed.
NO_CLIPBOARD = """
const write = navigator.clipboard.writeText.bind(navigator.clipboard);
navigator.clipboard.writeText = (text) => window.__refuse
  ? Promise.reject(new DOMException('refused', 'NotAllowedError')) : write(text);
"""
SHARE = "navigator.share = (data) => { window.__shared = data; return Promise.resolve(); }; navigator.canShare = () => true;"


def check_copy_control(url, work):
    """The page's copy button puts on the clipboard exactly what Ctrl+A,
    Ctrl+C in the journal does, by the clipboard or by the copy command
    where the clipboard refuses; by mouse and by touch, it leaves the focus
    and the journal as they were and writes no line; it says so each time in
    a status of its own; where the browser shares, a second button hands
    the journal to the share sheet."""
    cases = (("the clipboard, a click", "", (1366, 768, False)),
             ("the copy command, a click", NO_CLIPBOARD, (1366, 768, False)),
             ("the clipboard, a tap, and sharing", SHARE, (390, 844, True)))
    for way, stub, (width, height, mobile) in cases:
        browser = phone(work, width, height, mobile)
        try:
            page = Page(browser, url)
            if stub:
                browser.send("Page.addScriptToEvaluateOnNewDocument", source=stub)
            page.load()
            for _ in range(2):
                press(page, "btn_google", mobile)
            page.click("journal")
            expected = page.copied([("a", browser.CTRL), ("c", browser.CTRL)])
            assert expected == page.journal()
            page.js("window.__said = []; (s => new MutationObserver(() => window.__said.push(s.textContent))"
                    ".observe(s, { childList: true, characterData: true, subtree: true }))"
                    "(document.getElementById('%s'))" % ID["copied"])
            assert page.js(f"document.getElementById('{ID['copied']}').getAttribute('role')") == "status"
            mark, journal = page.count(), page.journal()
            for time_ in range(2):
                page.js("navigator.clipboard.writeText('')", wait=True)
                page.js("window.__refuse = true")
                press(page, ID["copy"], mobile)
                got = wait_until("the journal copied by the page's button",
                                 lambda: page.js("navigator.clipboard.readText()", wait=True))
                page.js("window.__refuse = false")
                assert got == expected, f"{way}: the button copied {len(got)} characters, Ctrl+C {len(expected)}"
                said = wait_until("the copy told", lambda: (lambda t: len(t) > time_ and t)(
                    [t for t in page.js("window.__said") if t]))
                assert len(said) == time_ + 1 and said[-1].startswith("Журнал скопирован"), said
            assert page.focused() == "journal", f"{way}: the focus went to «{page.focused()}»"
            assert page.since(mark) == [] and page.journal() == journal, f"{way}: the copy reached the game"
            shared = page.js(f"!document.getElementById('{ID['share']}').hidden")
            assert shared == bool(stub == SHARE), f"{way}: the share button shown: {shared}"
            if shared:
                press(page, ID["share"], mobile)
                handed = wait_until("the share sheet", lambda: page.js("window.__shared"))
                assert handed["text"] == expected and handed["title"] == TITLE, handed
            ok(f"the page's copy button by {way}: the journal's exact {len(expected)} characters as Ctrl+C "
               f"copies them, told twice in its status, no line written, the focus kept")
        finally:
            browser.close()


def check_journal_touch(url, work):
    """On a phone a tap on the journal gives it the caret but no on-screen
    keyboard (inputmode none), and it stays a text box named Журнал; the
    page's «Писать в журнал» asks for the keyboard, writes no line, and what
    is typed then goes in; leaving the journal ends it. With a mouse there is
    no such button and the journal asks for the keyboard as any box."""
    writer = "document.querySelector('#%s button.journal-writer')" % ID["about"]
    state = f"(j => [j.inputMode, {writer}.getAttribute('aria-pressed')])(document.getElementById('journal'))"
    browser = phone(work, 390, 844)
    try:
        page = Page(browser, url)
        page.load()
        press(page, "btn_google", True)
        mark, before = page.count(), page.journal()
        press(page, "journal", True)
        assert page.focused() == "journal" and page.js(state) == ["none", "false"], (page.focused(), page.js(state))
        check_tree(page)
        browser.send("Accessibility.enable")
        node = browser.send("Accessibility.getPartialAXTree", backendNodeId=browser.send(
            "DOM.describeNode", objectId=browser.send("Runtime.evaluate", expression="document.getElementById('journal')")
            ["result"]["objectId"])["node"]["backendNodeId"], fetchRelatives=False)["nodes"][0]
        props = {p["name"]: p["value"].get("value") for p in node.get("properties", [])}
        assert node["role"]["value"] == "textbox" and node["name"]["value"] == "Журнал" \
            and props.get("editable") == "plaintext" and not props.get("readonly"), (node["role"], props)
        browser.send("Accessibility.disable")
        page.js(f"{writer}.scrollIntoView({{block: 'nearest'}})")
        x, y, w, h = page.js(f"(r => [r.left, r.top, r.width, r.height])({writer}.getBoundingClientRect())")
        assert w >= 44 and h >= 44, (w, h)
        browser.tap(x + w / 2, y + h / 2)
        page.settle()
        assert page.focused() == "journal" and page.js(state) == ["text", "true"], (page.focused(), page.js(state))
        browser.send("Input.insertText", text="ЫЫ")
        page.settle()
        typed = page.journal()
        assert typed.count("ЫЫ") == 1 and typed.replace("ЫЫ", "", 1) == before, "the typing is not in the journal"
        assert page.since(mark) == [], f"the journal's toggle reached the game: {page.since(mark)}"
        press(page, "btn_google", True)
        assert page.js(state) == ["none", "false"], f"writing outlived the journal's focus: {page.js(state)}"
        press(page, "journal", True)
        assert page.js(state) == ["none", "false"], page.js(state)
    finally:
        browser.close()
    browser = phone(work, 1366, 768, mobile=False)
    try:
        page = Page(browser, url)
        page.load()
        assert page.js(f"{writer}.hidden") and page.js("document.getElementById('journal').inputMode") == "", \
            "a mouse's page has the touch screen's toggle"
    finally:
        browser.close()
    ok("390x844, touch: a tap on the journal gives it the caret and no keyboard (inputmode none), still a text "
       "box named Журнал; «Писать в журнал» (44 px or more) asks for the keyboard, writes no line, the typing "
       "goes in; leaving the journal ends it; with a mouse no such button")


# The window's columns as the control table draws them: a control belongs to
# the column its left edge starts, unless it reaches over the next column's
# (the hint, the journal), and then lies across them.
def window_columns():
    lefts = sorted({x for x, _, _, _ in RECTS.values()})
    columns = {x: [] for x in lefts}
    across = []
    for name, (x, y, w, h) in RECTS.items():
        (across if any(x < left < x + w for left in lefts) else columns[x]).append(name)
    down = lambda name: RECTS[name][1]
    return [sorted(c, key=down) for c in columns.values() if c], sorted(across, key=down)


def laid_out(page):
    """Each control's rectangle, shown or not, text size and whether its
    caption is cut; the page's width and what it scrolls to."""
    return page.js("""(() => {
      const all = {};
      for (const c of document.querySelectorAll('#%s > *')) {
        const r = c.getBoundingClientRect();
        all[c.id] = { shown: !c.hidden, x: r.left, y: r.top + scrollY, w: r.width, h: r.height,
                      font: parseFloat(getComputedStyle(c).fontSize),
                      cut: !c.classList.contains('journal') && c.scrollWidth > c.clientWidth + 1 };
      }
      const own = [...document.querySelectorAll('#%s button')].filter(b => !b.hidden).map(b => {
        const r = b.getBoundingClientRect();
        return { id: b.id, w: r.width, h: r.height, font: parseFloat(getComputedStyle(b).fontSize),
                 right: r.right, bottom: r.bottom + scrollY };
      });
      return { controls: all, own, width: innerWidth, height: innerHeight,
               end: document.getElementById('%s').getBoundingClientRect().bottom + scrollY,
               scrollWidth: document.documentElement.scrollWidth,
               scrollHeight: document.documentElement.scrollHeight,
               flowing: document.documentElement.classList.contains('flow') };
    })()""" % (ID["stage"], ID["about"], ID["about"]))


def check_flowed(page, where, filled=False):
    """The controls flowed across a phone: every shown one inside the width,
    at least 44x44 with text of 16 px or more and its caption whole, none over
    another, in the window's order (each column top to bottom under its
    heading, the columns left to right and then down, what lies across them
    below); the page's own buttons too; no sideways scrolling. filled: the
    journal takes the height left, down to the page's lines."""
    got = laid_out(page)
    assert got["flowing"], f"{where}: the window was not flowed at {got['width']}x{got['height']}"
    assert got["scrollWidth"] <= got["width"], f"{where}: the page scrolls sideways ({got['scrollWidth']} px)"
    shown = {n: c for n, c in got["controls"].items() if c["shown"]}
    assert set(shown) <= set(RECTS), set(shown) - set(RECTS)
    for name, c in list(shown.items()) + [(b["id"], {**b, "x": b["right"] - b["w"], "cut": False}) for b in got["own"]]:
        assert c["x"] >= 0 and c["x"] + c["w"] <= got["width"] + 0.5, f"{where}: {name} leaves the width: {c}"
        assert c["w"] >= 44 and c["h"] >= 44, f"{where}: {name} is {c['w']:.0f}x{c['h']:.0f}"
        assert c["font"] >= 16, f"{where}: {name}'s text is {c['font']} px"
        assert not c["cut"], f"{where}: {name}'s caption is cut"
    names = list(shown)
    for i, a in enumerate(names):
        for b in names[i + 1:]:
            p, q = shown[a], shown[b]
            apart = (p["x"] + p["w"] <= q["x"] + 0.5 or q["x"] + q["w"] <= p["x"] + 0.5 or
                     p["y"] + p["h"] <= q["y"] + 0.5 or q["y"] + q["h"] <= p["y"] + 0.5)
            assert apart, f"{where}: {a} and {b} overlap"
    columns, across = window_columns()
    columns = [[n for n in c if n in shown] for c in columns]
    columns = [c for c in columns if c]
    bottom = lambda names: max(shown[n]["y"] + shown[n]["h"] for n in names)
    for column in columns:
        for a, b in zip(column, column[1:]):
            assert abs(shown[a]["x"] - shown[b]["x"]) < 1 and shown[b]["y"] >= shown[a]["y"] + shown[a]["h"] - 0.5, \
                f"{where}: {b} is not under {a} in its column"
    for left, right in zip(columns, columns[1:]):
        a, b = shown[left[0]], shown[right[0]]
        beside = abs(a["y"] - b["y"]) < 1 and b["x"] > a["x"]
        assert beside or b["y"] >= bottom(left) - 0.5, f"{where}: the column of {right[0]} comes before {left[0]}'s"
    below = bottom([n for c in columns for n in c])
    for name in [n for n in across if n in shown]:
        assert shown[name]["y"] >= below - 0.5, f"{where}: {name} is not below the columns"
        below = shown[name]["y"] + shown[name]["h"]
    if filled:
        assert got["scrollHeight"] <= got["height"] + 1 and got["end"] >= got["height"] - 1, \
            f"{where}: the journal leaves the page {got['height']} high, its lines ending at {got['end']:.0f}"
    return len(shown)


def full_screenshot(browser, path):
    """The whole page, down to its end."""
    height = browser.evaluate("document.documentElement.scrollHeight")
    width = browser.evaluate("innerWidth")
    data = browser.send("Page.captureScreenshot", format="png", captureBeyondViewport=True,
                        clip={"x": 0, "y": 0, "width": width, "height": height, "scale": 1})["data"]
    with open(path, "wb") as f:
        f.write(base64.b64decode(data))


def phone(work, width, height, mobile=True, dark=False, scale=3):
    browser = Browser(work, width=1000, height=900)
    browser.send("Emulation.setDeviceMetricsOverride", width=width, height=height,
                 deviceScaleFactor=scale if mobile else 1, mobile=mobile)
    if mobile:
        browser.send("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
    if dark:
        browser.send("Emulation.setEmulatedMedia", features=[{"name": "prefers-color-scheme", "value": "dark"}])
    return browser


def press(page, name, mobile):
    """A tap (or a click) on a control, scrolled into view first."""
    page.js(f"document.getElementById('{name}').scrollIntoView({{block: 'nearest'}})")
    x, y, w, h = page.rect(name)
    (page.b.tap if mobile else page.b.click)(x + w / 2, y + h / 2)
    page.settle()


PHONES = ((390, 844), (360, 740))


def check_phone_layout(url, work, shots):
    """A phone upright: the window's controls flowed across it at the start,
    as the game reveals them and with every one shown; Tab in creation order."""
    for width, height in PHONES:
        browser = phone(work, width, height)
        try:
            page = Page(browser, url)
            page.load()
            first = check_flowed(page, f"{width}x{height} at the start", filled=True)
            order = page.tab_order()
            page.js("document.activeElement.blur()")
            seen = []
            for _ in order:
                page.key("Tab", browser.CTRL if page.focused() == "journal" else 0)
                seen.append(page.focused())
            assert seen == order == [n for n in RECTS if n in order], (seen, order)
            for _ in range(4):  # the second visit shows the forum
                press(page, "btn_google", True)
            later = check_flowed(page, f"{width}x{height} after Google's presses")
            if shots:
                browser.screenshot(os.path.join(shots, f"web-{width}x{height}-flowed.png"))
            # Every control shown at once, as no game shows them.
            page.js("document.querySelectorAll('#%s > [hidden]').forEach(c => c.hidden = false)" % ID["stage"])
            page.settle()
            every = check_flowed(page, f"{width}x{height} with every control shown")
            if shots:
                full_screenshot(browser, os.path.join(shots, f"web-{width}x{height}-every-control.png"))
            ok(f"{width}x{height}, touch: the controls flowed across the width ({first}, {later} and all "
               f"{every} shown), each at least 44x44 with 16 px text and its caption whole, none over another, "
               f"in the window's order; the journal filling the rest; Tab in creation order")
        finally:
            browser.close()


def check_zoom(url, work, shots):
    """Text grows with the browser's zoom up to 200 % on a 1366x768 screen:
    the page area shrinks and each CSS pixel grows, and Google's caption is
    drawn larger at every step."""
    browser = Browser(work, width=1366, height=768)
    try:
        page = Page(browser, url)
        page.load()
        sizes = []
        for zoom in (1, 1.25, 1.5, 1.75, 2):
            browser.send("Emulation.setDeviceMetricsOverride", width=round(1366 / zoom), height=round(768 / zoom),
                         deviceScaleFactor=zoom, mobile=False)
            page.settle()
            drawn = page.js("(b => parseFloat(getComputedStyle(b).fontSize) * b.getBoundingClientRect().height"
                            " / b.offsetHeight)(document.getElementById('btn_google'))")
            sizes.append(drawn * zoom)
            got = laid_out(page)
            assert got["scrollWidth"] <= got["width"], f"at {zoom:.0%} the page scrolls sideways"
            if got["flowing"]:
                check_flowed(page, f"zoomed to {zoom:.0%}")
            else:
                in_viewport(page)
        if shots:
            browser.screenshot(os.path.join(shots, "web-1366x768-zoom-200.png"))
        assert all(b > a for a, b in zip(sizes, sizes[1:])) and sizes[-1] >= 2 * sizes[0] - 0.01, sizes
        ok("zoom 100 to 200 % on 1366x768: Google's caption drawn at " +
           ", ".join(f"{s:.1f}" for s in sizes) + " screen pixels")
    finally:
        browser.close()


def axe_violations(page, axe):
    """axe-core's violations of the page as it is now, one line each: every
    rule it has, the target size too (off unless asked for)."""
    if not page.js("!!window.axe"):
        page.js(axe)
    found = page.js("axe.run(document, { resultTypes: ['violations'], rules: { 'target-size': { enabled: true } } })"
                    ".then(r => r.violations.map(v => "
                    "v.id + ' (' + v.impact + '): ' + v.nodes.map(n => n.target.join(' ')).slice(0, 5).join(', ')))",
                    wait=True)
    return found


# The page's colours, text on ground: axe-core cannot judge text on a
# gradient (the buttons), so each pair the style sheet names is judged here.
PAIRS = (("text", "page"), ("text", "window"), ("text", "button-top"), ("text", "button-bottom"),
         ("text", "button-down"), ("bar-text", "bar"), ("field-text", "field"))


def contrasts(page):
    colours = page.js("(s => Object.fromEntries(%s.map(n => [n, s.getPropertyValue('--' + n).trim()])))"
                      "(getComputedStyle(document.documentElement))" % json.dumps(sorted({n for p in PAIRS for n in p})))
    def luminance(hex_colour):
        digits = hex_colour[1:] if len(hex_colour) == 7 else "".join(c * 2 for c in hex_colour[1:])
        channels = [int(digits[i:i + 2], 16) / 255 for i in (0, 2, 4)]
        linear = [c / 12.92 if c <= 0.03928 else ((c + 0.055) / 1.055) ** 2.4 for c in channels]
        return 0.2126 * linear[0] + 0.7152 * linear[1] + 0.0722 * linear[2]
    ratio = {}
    for text, ground in PAIRS:
        a, b = sorted((luminance(colours[text]), luminance(colours[ground])))
        ratio[f"{text}/{ground}"] = (b + 0.05) / (a + 0.05)
    return ratio


def check_axe(url, work, axe_path, shots, actions=200, seed=0):
    """axe-core finds nothing on a desktop, a phone upright and on its side,
    light and dark: at the start, with a death's box open and after 200
    presses (a box closed as it comes); the colours of the system's choice,
    each text on its ground at 4.5:1 or more."""
    if not axe_path:
        print("skip: axe-core (no --axe given)", flush=True)
        return
    assert os.path.isfile(axe_path), f"no axe-core at {axe_path} (scripts/web.sh installs it from npm)"
    axe = open(axe_path, encoding="utf-8").read()
    dice = random.Random(seed)
    for width, height, mobile, dark in ((1366, 768, False, False), (390, 844, True, False), (844, 390, True, False),
                                        (1366, 768, False, True), (390, 844, True, True)):
        where = f"{width}x{height}{' touch' if mobile else ''}{' dark' if dark else ''}"
        browser = phone(work, width, height, mobile, dark)
        try:
            page = Page(browser, url)
            page.load()
            seen = {"the start": axe_violations(page, axe)}
            low = {pair: round(r, 2) for pair, r in contrasts(page).items() if r < 4.5}
            assert not low, f"{where}: text on ground below 4.5:1: {low}"
            scheme = page.js("getComputedStyle(document.documentElement).getPropertyValue('--page').trim()")
            assert (scheme == "#17191d") == dark, f"{where}: the page's ground is {scheme}"
            for _ in range(40):
                if page.box_open():
                    break
                press(page, "btn_google", mobile)
            assert page.box_open(), f"{where}: no death's box"
            seen["a box open"] = axe_violations(page, axe)
            if shots and dark and mobile:
                browser.screenshot(os.path.join(shots, f"web-{width}x{height}-dark-box.png"))
            page.key("Enter")
            for _ in range(actions):
                if page.box_open():
                    page.key(dice.choice(["Enter", "Escape"]))
                    continue
                buttons = page.js("[...document.querySelectorAll('#%s button')].filter(b => !b.hidden && "
                                  "!b.disabled).map(b => b.id)" % ID["stage"])
                press(page, dice.choice(buttons), mobile)
            seen[f"{actions} presses"] = axe_violations(page, axe)
            if shots and dark:
                browser.screenshot(os.path.join(shots, f"web-{width}x{height}-dark.png"))
            found = {when: v for when, v in seen.items() if v}
            assert not found, f"{where}: axe-core finds {json.dumps(found, ensure_ascii=False, indent=1)}"
            ok(f"axe-core {page.js('axe.version')}, {where}: no violation at the start, with a box open, "
               f"after {actions} presses; text on ground at {min(contrasts(page).values()):.1f}:1 or more")
        finally:
            browser.close()


# Installed before any page script: the size of the program the page compiles.
WASM_PROBE = """
WebAssembly.Module = new Proxy(WebAssembly.Module, {
  construct(target, args) { window.__wasmBytes = args[0].byteLength; return Reflect.construct(target, args); },
});
"""
# The page's version, as it asks for its program by it.
VERSION = "new URL(document.querySelector('script[src^=\"varnokt.js?v=\"]').src).searchParams.get('v')"
SW_BUILD = re.compile(r"const BUILD = (\{.*?\});\n", re.S)


# The program's module as the build writes it for the page (inline_wasm.sh).
MODULE_SCRIPT = re.compile(r'window\.VARNOKT_WASM = "([A-Za-z0-9+/=]*)";\n')


def module_script(module):
    """The script holding a module, as the build writes it."""
    return f'window.VARNOKT_WASM = "{base64.b64encode(module).decode()}";\n'


def new_version(site):
    """What a new build writes over the served folder: another program (its
    script marking itself, its module one custom section longer), the page
    asking for it by a new version, and the worker with the new digests."""
    sha = lambda path: hashlib.sha256(open(os.path.join(site, path), "rb").read()).hexdigest()
    sw = open(os.path.join(site, "sw.js"), encoding="utf-8").read()
    build = json.loads(SW_BUILD.search(sw).group(1))
    old = build["version"]
    new = hashlib.sha256(old.encode()).hexdigest()[:len(old)]
    with open(os.path.join(site, "varnokt.js"), "a", encoding="utf-8") as f:
        f.write("\nglobalThis.__varnoktMark = 'new';\n")
    body = bytes([3]) + b"new" + b"another build"
    wasm_js = os.path.join(site, "varnokt-wasm.js")
    module = MODULE_SCRIPT.fullmatch(open(wasm_js, encoding="ascii").read())
    assert module, "varnokt-wasm.js is not the module's script"
    module = base64.b64decode(module.group(1)) + bytes([0, len(body)]) + body
    with open(wasm_js, "w", encoding="ascii") as f:
        f.write(module_script(module))
    html = open(os.path.join(site, "index.html"), encoding="utf-8").read()
    assert html.count(f"?v={old}") == 2, "the page asks for its two program files by its version"
    with open(os.path.join(site, "index.html"), "w", encoding="utf-8") as f:
        f.write(html.replace(f"?v={old}", f"?v={new}"))
    build["version"] = new
    for entry in build["files"]:
        entry["urls"] = [u.replace(old, new) for u in entry["urls"]]
        entry["sha256"] = sha(entry["urls"][-1].split("?")[0])
    with open(os.path.join(site, "sw.js"), "w", encoding="utf-8") as f:
        f.write(SW_BUILD.sub(lambda m: "const BUILD = " + json.dumps(build, indent=2) + ";\n", sw, count=1))
    return old, new, len(module)


def check_versions(folder, work):
    """A first visit downloads each file once, the worker's install taking
    them from the browser's cache; a reload downloads only the page; after
    an update the page, its script and program come from the new version
    whole at the next load and every load after, online and offline, each
    new file downloaded once (the new worker taking them from the browser's
    cache too) and, once that worker is active, only the page again."""
    site = os.path.join(work, "site")
    shutil.copytree(folder, site)
    served = os.path.join(work, "served.log")
    server = Server(site, log=served)
    browser = Browser(work)

    def downloads():
        lines = open(served).read().split("\n") if os.path.exists(served) else []
        open(served, "w").close()
        return collections.Counter(line.split(" ")[0] for line in lines if line), \
            sum(int(line.split(" ")[1]) for line in lines if line)

    def kept(version):
        """Once the worker of the version is active: the files it keeps, and
        no other version's."""
        key = f"varnokt-{version}"
        def ready():
            names = page.js("caches.keys()", wait=True)
            return names == [key] and page.js("navigator.serviceWorker.ready.then(r => !!r.active && "
                                              "r.active.state === 'activated')", wait=True)
        wait_until(f"the worker of version {version}", ready, timeout=30)
        return page.js(f"caches.open('{key}').then(c => c.keys()).then(k => k.map(r => "
                       "new URL(r.url).pathname.slice(1) + new URL(r.url).search))", wait=True)

    def running():
        return page.js(f"[{VERSION}, window.__varnoktMark || 'old', window.__wasmBytes]")

    try:
        page = Page(browser, server.url)
        browser.send("Page.addScriptToEvaluateOnNewDocument", source=WASM_PROBE)
        page.load()
        old = page.js(VERSION)
        cached = kept(old)
        got, size = downloads()
        twice = {path: n for path, n in got.items() if n > 1}
        assert not twice, f"a first visit downloads {twice} more than once"
        program = [f"varnokt.js?v={old}", f"varnokt-wasm.js?v={old}"]
        assert set(program) | {"", "index.html"} <= set(cached), cached
        ok(f"first visit: {len(got)} files downloaded once each ({size} bytes: {', '.join(sorted(got))}), the worker keeping "
           f"{len(cached)} of them without downloading again")
        page.reload("the header on the next load")
        again, _ = downloads()
        assert set(again) <= {"/", "/sw.js"}, f"a reload downloads {dict(again)}"
        wasm = page.js("window.__wasmBytes")
        assert running() == [old, "old", wasm], running()

        _, new, new_wasm = new_version(site)
        for i in range(3):
            page.reload(f"the header after the update ({i + 1})")
            assert running() == [new, "new", new_wasm], \
                f"load {i + 1} after the update runs page, script and program of {running()}, not {new}"
            if i == 0:
                cached = kept(new)
                got, _ = downloads()
                twice = {path: n for path, n in got.items() if n > 1}
                assert not twice, f"the update downloads {twice} more than once"
        again, _ = downloads()
        assert set(again) <= {"/", "/sw.js"}, f"the loads after the update download {dict(again)}"
        browser.send("Network.enable")
        browser.send("Network.emulateNetworkConditions", offline=True, latency=0,
                     downloadThroughput=-1, uploadThroughput=-1)
        page.reload("the header offline after the update")
        assert running() == [new, "new", new_wasm], f"offline the page runs {running()}"
        ok(f"update: the new page, script and program ({new_wasm} bytes against {wasm}) whole at the "
           f"next load and the two after, each new file downloaded once; offline the new version alone "
           f"({len(cached)} files kept)")
    finally:
        browser.close()
        server.close()


def journal_figures(server, work, sizes=(1000, 100_000, 1_000_000), presses=24):
    """With N lines pasted at the journal's end (by pastes of at most 10^5):
    Google's pointer going up to the frame after its log entry, median and
    99th percentile; the first paste to the frame after it; the memory the
    lines added, per line. Google is pressed twice before: the first things
    the page draws cost the GPU process a program of its own once per
    browser (150-350 ms with an empty journal, headless Chromium's software
    GPU), which is no cost of the journal's length."""
    rows = []
    for n in sizes:
        browser = Browser(work)
        try:
            page = Page(browser, server.url)
            page.load()
            for _ in range(2):
                page.press_google()
            page.js(LINES)
            browser.send("HeapProfiler.collectGarbage")
            base = browser.memory()
            pastes = []
            for k in range(0, n, 100_000):
                page.js(f"navigator.clipboard.writeText(__lines({min(100_000, n - k)}, 'f{k}'))", wait=True)
                page.js("document.getElementById('journal').focus()")
                page.key("End", browser.CTRL)
                start = time.monotonic()
                browser.key("v", browser.CTRL)
                page.js("new Promise(r => requestAnimationFrame(() => setTimeout(r)))", wait=True)
                pastes.append((time.monotonic() - start) * 1000)
            page.js("document.activeElement.blur(); navigator.clipboard.writeText('')", wait=True)
            browser.send("HeapProfiler.collectGarbage")
            per_line = (browser.memory() - base) / n
            times = []
            while len(times) < presses:
                if page.box_open():
                    page.key("Enter")
                    continue
                k = page.js("window.__probe.entries.length")
                browser.click(*page.centre("btn_google"))
                wait_until("its line drawn", lambda: page.js(f"!!window.__probe.entries[{k}]?.drawn")
                           or page.box_open(), timeout=60)
                if not page.box_open():  # a lethal press's line comes after its box
                    times.append(page.js(f"window.__probe.entries[{k}].drawn - window.__probe.ups.at(-1)"))
            times.sort()
            # Typing at the journal's top: a key going down to the frame that
            # shows what it typed.
            page.js("(j => { window.__keys = []; j.addEventListener('keydown', () => __keys.push({ at: performance.now() }), true);"
                    " j.addEventListener('input', () => (k => requestAnimationFrame(() => { k.drawn = performance.now(); }))"
                    "(__keys.at(-1))); })(document.getElementById('journal'))")
            page.click("journal")
            page.key("Home", browser.CTRL)
            for _ in range(presses):
                browser.key("a")
                page.settle()
            keys = sorted(page.js("__keys.filter(k => k.drawn).map(k => k.drawn - k.at)"))
            assert len(keys) == presses, keys
            rows.append((n, statistics.median(times), times[-1 - len(times) // 100], pastes[0], per_line,
                         statistics.median(keys), keys[-1 - len(keys) // 100]))
        finally:
            browser.close()
    return rows


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("zip")
    parser.add_argument("--work", required=True)
    parser.add_argument("--figures", action="store_true")
    parser.add_argument("--journal-figures", action="store_true")
    parser.add_argument("--screenshots")
    parser.add_argument("--axe", help="axe-core's axe.min.js")
    args = parser.parse_args()

    if args.figures:
        import figures  # needs this module's page whole, so imported only here
        sys.argv = [figures.__file__, args.zip, "--work", args.work]
        return figures.main()
    shutil.rmtree(args.work, ignore_errors=True)
    os.makedirs(args.work)
    with zipfile.ZipFile(args.zip) as z:
        tops = {n.split("/")[0] for n in z.namelist()}
        assert len(tops) == 1, f"the zip holds {sorted(tops)}, not one folder"
        z.extractall(os.path.join(args.work, "unpacked"))
    folder = os.path.join(args.work, "unpacked", tops.pop())
    for name in ("index.html", "manifest.webmanifest", "sw.js", "varnokt-wasm.js"):
        assert os.path.isfile(os.path.join(folder, name)), f"no {name} at the folder's root"

    seed = int(os.environ.get("VARNOKT_SEED") or random.SystemRandom().randrange(2 ** 32))
    actions = int(os.environ.get("VARNOKT_MONKEY_ACTIONS", "10000"))
    server = Server(folder)
    try:
        if args.journal_figures:
            for n, median, p99, paste, per_line, key, key99 in journal_figures(server, args.work):
                print(f"| {f'journal at {n} lines: press → line drawn':<44} | "
                      f"{f'{median:.1f} ms (p99 {p99:.1f} ms)':<30} |")
                print(f"| {f'journal at {n} lines: a key → its frame':<44} | "
                      f"{f'{key:.1f} ms (p99 {key99:.1f} ms)':<30} |")
                if n >= 100_000:
                    print(f"| {f'journal at {n} lines: memory per line':<44} | {f'{per_line:.0f} bytes':<30} |")
                if n == 100_000:
                    print(f"| {'journal: a paste of 10^5 lines at its end':<44} | {f'{paste:.0f} ms':<30} |")
            return
        print(f"seed {seed} (replay with VARNOKT_SEED={seed})", flush=True)
        browser = Browser(args.work, width=1366, height=768)
        try:
            page = Page(browser, server.url)
            page.load()
            check_page(page)
            if args.screenshots:
                page.click("btn_google")
                browser.screenshot(os.path.join(args.screenshots, "web-1366x768.png"))
            check_tab_order(page)
            check_press(page)
            check_journal_keys(page)
            check_deaths(page)
            check_focus_hidden(page)
            check_caption_heard(page)
            check_copy(page)
            check_tree(page)
            check_journal_long(page)
            boxes = monkey(page, actions, seed)
            # The page answers: a press writes its line, or brings the box
            # of a death due, after which the new game starts.
            mark = page.count()
            page.click("btn_google")
            try:
                wait_until("an answer after the random run", lambda: page.since(mark) or page.box_open())
            except TimeoutError:
                raise AssertionError(f"no answer after the random run: {page.state()}") from None
            if page.box_open():
                page.key("Enter")
                page.wait_entry("the new game's header", lambda t: SUBJECT in t, after=mark)
            typed = page.journal().count(TYPED)
            lines = page.check_journal(page.journal().replace(TYPED, ""))
            errors = [e["params"] for e in browser.events if e["method"] == "Runtime.exceptionThrown"
                      or (e["method"] == "Runtime.consoleAPICalled" and e["params"].get("type") == "error")]
            assert not errors, f"script errors: {json.dumps(errors, ensure_ascii=False)[:2000]}"
            ok(f"{actions} random clicks, taps, keys and {typed} characters typed ({boxes} boxes closed "
               f"every way): the page answers, no script error, the journal well formed, its top the "
               f"log's {lines} lines")
        finally:
            browser.close()
        check_journal_bad_input(server, args.work, int(os.environ.get("VARNOKT_JOURNAL_EDITS", "100000")), seed)
        check_phone(server.url, args.work, args.screenshots)
        check_file(folder, args.work)
        check_load_waits(folder, args.work)
        check_leaving_and_offline(server, args.work)
        check_without_wasm(server, args.work)
        check_copy_control(server.url, args.work)
        check_journal_touch(server.url, args.work)
        check_phone_layout(server.url, args.work, args.screenshots)
        check_zoom(server.url, args.work, args.screenshots)
        check_axe(server.url, args.work, args.axe, args.screenshots, seed=seed)
        check_versions(folder, args.work)
    finally:
        server.close()


if __name__ == "__main__":
    run(main)
