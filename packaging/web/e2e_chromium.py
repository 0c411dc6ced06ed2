#!/usr/bin/env python3
"""The browser package end to end: the zip's page served from 127.0.0.1 (and
opened from disk) and played in headless Chromium through the DevTools
protocol, as a player with a mouse, a keyboard, a phone or a screen reader
would: the title and every control where the control table puts it, Google's
line on a click and by keyboard, Tab's order, deaths dismissed by Enter and
by Escape and the new game after them, the journal copied out by keyboard
alone and with the mouse, the log a reader hears, phones, a seeded run of
random input, the leave prompt, the page offline and without WebAssembly.

    e2e_chromium.py ZIP --work DIR [--figures] [--screenshots FOLDER]

The controls' rectangles, the title and the timestamp's pattern come from the
facts the build writes (VARNOKT_FACTS names facts.sh), the page's element ids
from shell/web/contract.json. --figures instead prints the transferred size
and the times from navigation to the header drawn, from a click to its line
drawn, and to the first frame on a slow line. VARNOKT_SEED=<n> replays the
random runs, VARNOKT_MONKEY_ACTIONS=<n> sets the length of the random input,
VARNOKT_JOURNAL_EDITS=<n> that of the random edits of the journal.
"""
import argparse
import json
import os
import random
import re
import shlex
import shutil
import statistics
import time
import zipfile

from cdp import Browser, Server, run, wait_until

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.dirname(os.path.dirname(HERE))
CONTRACT = json.load(open(os.path.join(SOURCE, "shell", "web", "contract.json"), encoding="utf-8"))
ID = CONTRACT["elements"]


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
    loading: !document.getElementById('%s').hidden,
  };
});
document.addEventListener('DOMContentLoaded', () => {
  new MutationObserver((changes) => {
    for (const c of changes)
      for (const n of c.addedNodes) {
        const e = { at: performance.now(), drawn: 0 };
        window.__probe.entries.push(e);
        requestAnimationFrame(() => { e.drawn = performance.now(); });
      }
  }).observe(document.getElementById('%s'), { childList: true });
});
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
  let at = 0;  // a selection's two ends are near each other
  const point = (near) => {
    if (!root.firstChild)
      return [root, 0];
    const count = root.childNodes.length;
    at = near ? Math.min(count - 1, at + Math.floor(rnd() * 3)) : Math.floor(rnd() * count);
    const b = root.childNodes[at];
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


def check_journal_bad_input(server, work, edits=100_000, seed=0):
    """Random edits, a line of 10^6 characters and a paste of 10^6 lines: the
    page answers, the journal reads as the browser draws it, and the game's
    lines go on top of whatever the player made of it."""
    browser = Browser(work)
    try:
        page = Page(browser, server.url)
        page.load()
        page.js(LINES)
        page.js(EDITS)
        page.paste("__lines(2000, 'b')", "End")
        page.js("document.activeElement.blur()")
        for batch in range(0, edits, 1000):
            page.js(f"__edit({seed + batch}, {min(1000, edits - batch)})")
        page.settle()
        made = page.journal()
        drawn = page.js("(s => { s.selectAllChildren(document.getElementById('journal')); "
                        "const t = s.toString(); s.removeAllRanges(); return t; })(getSelection())")
        assert made == drawn, "the journal's text is not what the browser draws of it: " + \
            repr(next((i, made[i - 20:i + 20], drawn[i - 20:i + 20]) for i in range(len(made)) if made[i] != drawn[i:i + 1]))
        first = page.press_google()
        second = page.press_google()
        assert page.journal() == second + "\n" + first + "\n" + made, "the game's lines are not on top of the edits"
        ok(f"{edits} random edits (seed {seed}): the journal reads as the browser draws it, "
           f"{made.count(chr(10))} lines, the game's lines on top")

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
    """Presses Google by Space until a death's box, then dismisses it; returns
    the box's text."""
    page.click("btn_google")
    for _ in range(40):
        if page.box_open():
            break
        page.key(" ")
    assert page.box_open(), "no death's box"
    box = page.js(f"document.getElementById('{ID['box_text']}').textContent")
    title = page.js(f"document.getElementById('{ID['box_title']}').textContent")
    assert title == "Костлявая", title
    assert page.focused() == ID["box_ok"], page.focused()
    assert page.js(f"document.getElementById('{ID['box']}').getAttribute('role')") == "alertdialog"
    page.key("Tab")
    assert page.focused() == ID["box_ok"], f"Tab in the box went to «{page.focused()}»"
    boxed = page.count()
    page.b.click(*page.centre("btn_google"))  # the box holds the window
    page.settle()
    assert page.since(boxed) == [] and page.box_open(), page.since(boxed)
    page.key(dismiss)
    told = page.wait_entry("the new game's header", lambda t: SUBJECT in t, after=boxed)
    assert not page.box_open()
    # As the journal reads: the new game's header above the death's lines.
    assert re.fullmatch(r"День:0 [^\n]*(\n[^\n]*){2}\n" + re.escape(SUBJECT) + r"\n=============\nДень:[^\n]*",
                        told), told
    return box


def check_deaths(page):
    for way in ("Enter", "Escape", " "):
        box = die(page, way)
        ok(f"death by keyboard: «{box[:40]}…», the box focused on OK (Tab too), holding the window, "
           f"closed by {way.strip() or 'Space'}, a new game at once in one log entry")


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
    page.key("Tab")
    assert page.focused() == page.tab_order()[0], page.focused()
    ok("the focused forum button hidden by the new game: no control focused, Tab to the first")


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
    assert buttons >= shown and not (buttons - shown - {"OK"}), (buttons, shown)
    boxes = [n for n in tree if role(n) == "textbox" and name(n) == "Журнал"]
    assert len(boxes) == 1, "no text box named Журнал"
    b.send("Accessibility.disable")
    ok(f"accessibility tree: {len(shown)} buttons named by their captions, the hidden ones gone, "
       "the journal a text box, one polite log")


def monkey(page, actions, seed):
    """Random clicks anywhere on the window and keys; a box is dismissed as it
    comes, sometimes after a click behind it. Keys that type go only to a
    button: the journal's text stays the rules' alone."""
    b = page.b
    dice = random.Random(seed)
    sx, sy, sw, sh = page.rect(ID["stage"])
    boxes = 0
    for i in range(actions):
        if page.box_open():
            boxes += 1
            if dice.random() < 0.3:
                mark = page.count()
                b.click(sx + dice.uniform(0, sw), sy + dice.uniform(0, sh))
                assert page.since(mark) == [], f"action {i}: a click went past the box"
            b.key(dice.choice(["Enter", "Escape", " "]))
            continue
        roll = dice.random()
        in_journal = page.focused() == "journal"
        if roll < 0.55:
            b.click(sx + dice.uniform(0, sw), sy + dice.uniform(0, sh))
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
    server = Server(folder, slow={"varnokt.wasm": 1.5})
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


def figures(server, work, loads=5):
    """Transferred bytes, navigation to the first game's header drawn, a click
    to its line drawn, medians; and the first frame on a slow line."""
    browser = Browser(work)
    try:
        page = Page(browser, server.url)
        browser.send("Network.enable")
        browser.send("Network.setCacheDisabled", cacheDisabled=True)
        browser.send("Network.setBypassServiceWorker", bypass=True)
        first, press, sizes = [], [], []
        drawn = "(e => e && e.drawn)(window.__probe.entries[%d])"
        for _ in range(loads):
            browser.events.clear()
            browser.dialogs.clear()
            page.load()
            first.append(wait_until("the header drawn", lambda: browser.evaluate(drawn % 0)))
            sizes.append(sum(e["params"]["encodedDataLength"] for e in browser.events
                             if e["method"] == "Network.loadingFinished"))
            for i in range(1, 9):  # life lasts ten presses
                page.click("btn_google")
                at = wait_until("its line drawn", lambda: browser.evaluate(drawn % i))
                press.append(at - browser.evaluate("window.__probe.ups.at(-1)"))
        browser.send("Network.emulateNetworkConditions", offline=False, latency=150,
                     downloadThroughput=1_600_000 / 8, uploadThroughput=1_600_000 / 8)
        page.load("the header on a slow line")
        slow = wait_until("the header drawn on a slow line", lambda: browser.evaluate(drawn % 0), timeout=120)
        return statistics.median(sizes), statistics.median(first), statistics.median(press), len(press), slow
    finally:
        browser.close()


def journal_figures(server, work, sizes=(1000, 100_000, 1_000_000), presses=24):
    """With N lines pasted at the journal's end (by pastes of at most 10^5):
    Google's pointer going up to the frame after its log entry, median and
    99th percentile; the first paste to the frame after it; the memory the
    lines added, per line."""
    rows = []
    for n in sizes:
        browser = Browser(work)
        try:
            page = Page(browser, server.url)
            page.load()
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
            rows.append((n, statistics.median(times), times[-1 - len(times) // 100], pastes[0], per_line))
        finally:
            browser.close()
    return rows


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("zip")
    parser.add_argument("--work", required=True)
    parser.add_argument("--figures", action="store_true")
    parser.add_argument("--screenshots")
    args = parser.parse_args()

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
    actions = int(os.environ.get("VARNOKT_MONKEY_ACTIONS", "1000"))
    server = Server(folder)
    try:
        if args.figures:
            size, first, press, n, slow = figures(server, args.work)
            for what, value in (("transferred, gzip (served as by a static host)", f"{size} bytes"),
                                ("navigation to the header drawn, median of 5", f"{first:.0f} ms"),
                                (f"a click to its journal line drawn, median of {n}", f"{press:.1f} ms"),
                                ("first frame, 1.6 Mbit/s and 150 ms", f"{slow / 1000:.1f} s")):
                print(f"| {what:<44} | {value:<30} |")
            for n, median, p99, paste, per_line in journal_figures(server, args.work):
                print(f"| {f'journal at {n} lines: press → line drawn':<44} | "
                      f"{f'{median:.1f} ms (p99 {p99:.1f} ms)':<30} |")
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
            lines = page.check_journal(page.journal())
            ok(f"{actions} random clicks and keys ({boxes} boxes): the page answers, "
               f"the journal well formed, its top the log's {lines} lines")
        finally:
            browser.close()
        check_journal_bad_input(server, args.work, int(os.environ.get("VARNOKT_JOURNAL_EDITS", "20000")), seed)
        check_phone(server.url, args.work, args.screenshots)
        check_file(folder, args.work)
        check_load_waits(folder, args.work)
        check_leaving_and_offline(server, args.work)
        check_without_wasm(server, args.work)
    finally:
        server.close()


if __name__ == "__main__":
    run(main)
