#!/usr/bin/env python3
"""The page's journal in headless Firefox, driven through Marionette: a text
box named Журнал, editable as plain text; a paste of rich text goes in as
plain text and a long one whole; Ctrl+A, Ctrl+C puts the journal on the
system's clipboard exactly; what the player types stays under the game's
next line and Ctrl+Z takes it back alone.

    e2e_firefox.py ZIP --work DIR

VARNOKT_FACTS names the build's facts.sh, as for e2e_chromium.py;
VARNOKT_FIREFOX the browser, else firefox-esr or firefox on PATH.
"""
import argparse
import json
import os
import socket
import subprocess
import tempfile

from cdp import Server, run, stop, unpack, wait_until
from e2e_chromium import ID, LINES, STAMP, SUBJECT, ok
from orca_firefox import PREFS, firefox_path, pref

CTRL = "\ue009"  # WebDriver's key codes
HOME, END = "\ue011", "\ue010"


class Marionette:
    """Firefox's own remote protocol: length-prefixed JSON over TCP."""

    def __init__(self, port):
        self.sock = wait_until("Marionette's port", lambda: self._connect(port), timeout=60)
        self.buf = b""
        self._read()  # the server's greeting
        self.id = 0
        self.call("WebDriver:NewSession", {"capabilities": {"alwaysMatch": {"acceptInsecureCerts": True}}})

    @staticmethod
    def _connect(port):
        try:
            return socket.create_connection(("127.0.0.1", port), timeout=300)
        except OSError:
            return None

    def _read(self):
        while b":" not in self.buf:
            self.buf += self.sock.recv(65536)
        size, rest = self.buf.split(b":", 1)
        while len(rest) < int(size):
            rest += self.sock.recv(1 << 20)
        self.buf = rest[int(size):]
        return json.loads(rest[:int(size)])

    def call(self, command, params=None):
        self.id += 1
        data = json.dumps([0, self.id, command, params or {}]).encode()
        self.sock.sendall(str(len(data)).encode() + b":" + data)
        while True:
            kind, mid, error, result = self._read()
            if mid == self.id:
                if error:
                    raise RuntimeError(f"{command}: {error}")
                return result

    def js(self, script, *args):
        """The value of a function body run in the page; a promise is awaited."""
        return self.call("WebDriver:ExecuteAsyncScript", {
            "script": "const done = arguments[arguments.length - 1];"
                      f"Promise.resolve((function () {{ {script} }}).apply(null, arguments))"
                      ".then(done, (e) => done({__error: String(e)}));",
            "args": list(args)})["value"]

    def keys(self, *chords):
        """Key chords, each pressed and released in turn: "a" or (CTRL, "a")."""
        actions = []
        for chord in chords:
            chord = (chord,) if isinstance(chord, str) else chord
            actions += [{"type": "keyDown", "value": k} for k in chord]
            actions += [{"type": "keyUp", "value": k} for k in reversed(chord)]
        self.call("WebDriver:PerformActions", {"actions": [{"type": "key", "id": "keys", "actions": actions}]})
        self.call("WebDriver:ReleaseActions")

    def click(self, element_id):
        found = self.call("WebDriver:FindElement", {"using": "css selector", "value": "#" + element_id})
        self.call("WebDriver:ElementClick", {"id": next(iter(found["value"].values()))})


# What the system's clipboard holds: a paste into a field of the test's own,
# read from the paste event and put nowhere.
CLIPBOARD_FIELD = """
  const f = document.createElement('textarea');
  f.id = 'clipboard-probe';
  f.style.cssText = 'position: fixed; right: 0; bottom: 0; width: 20px; height: 20px';
  f.addEventListener('paste', (e) => { window.__pasted = e.clipboardData.getData('text/plain'); e.preventDefault(); });
  document.body.appendChild(f);
"""


def check_journal(m, n=20_000):
    box = m.js("const j = document.getElementById('journal');"
               "return [j.contentEditable, j.getAttribute('role'), j.getAttribute('aria-label')]")
    assert box == ["plaintext-only", "textbox", "Журнал"], box
    m.js(LINES + ";" + CLIPBOARD_FIELD)

    def clipboard(*chords):
        m.js("window.__pasted = null")
        m.keys(*chords)
        m.js("document.getElementById('clipboard-probe').focus()")
        m.keys((CTRL, "v"))
        return wait_until("the clipboard read", lambda: m.js("return window.__pasted"))

    def journal():
        return m.js("return document.getElementById('journal').value")

    def press_google():
        before = m.js(f"return document.getElementById('{ID['log']}').lastElementChild.dataset.n")
        m.click("btn_google")
        wait_until("Google's line", lambda: m.js(
            f"return document.getElementById('{ID['log']}').lastElementChild.dataset.n") != before)
        top = journal().split("\n", 1)[0]
        assert STAMP.match(top), top
        return top

    press_google()
    # Rich text on the clipboard: its plain text alone goes in.
    m.js("document.addEventListener('copy', (e) => { if (window.__rich) { e.clipboardData.setData('text/html',"
         " '<b>жирный</b> <i>текст</i>'); e.clipboardData.setData('text/plain', 'жирный текст');"
         " e.preventDefault(); } }, true); window.__rich = true")
    m.js("document.getElementById('clipboard-probe').focus()")
    m.keys((CTRL, "c"))
    m.js("window.__rich = false")
    m.click("journal")
    before = journal()
    m.keys((CTRL, HOME), (CTRL, "v"))
    assert journal() == "жирный текст" + before, journal()[:200]
    assert m.js("return document.querySelector('#journal b, #journal i, #journal span') === null"), \
        "markup pasted into the journal"
    m.keys((CTRL, "z"))
    assert journal() == before, "Ctrl+Z did not take the paste back"
    ok("Firefox: the journal a plain-text box named Журнал; rich text pasted as its plain text, undone by Ctrl+Z")

    # A long paste at the end, by the system's clipboard.
    m.js(f"document.getElementById('clipboard-probe').value = __lines({n}, 'f');"
         "document.getElementById('clipboard-probe').focus(); document.getElementById('clipboard-probe').select()")
    m.keys((CTRL, "c"))
    m.click("journal")
    m.keys((CTRL, END), (CTRL, "v"))
    pasted = m.js(f"return __lines({n}, 'f')")
    assert journal() == before + pasted, "the paste is not the journal's end"
    whole = press_google() + "\n" + before + pasted
    assert journal() == whole
    m.click("journal")
    copied = clipboard((CTRL, "a"), (CTRL, "c"))
    assert copied == whole, f"Ctrl+A, Ctrl+C gave {len(copied)} characters, the journal {len(whole)}"
    ok(f"Firefox: a paste of {n} lines at the journal's end kept whole, Google's line above it, "
       f"Ctrl+A, Ctrl+C the exact {len(whole)} characters on the system's clipboard")

    m.click("journal")
    m.keys((CTRL, HOME), "Ы", "Ы", " ", "ы")
    typed = journal()
    assert typed == "ЫЫ ы" + whole, typed[:200]
    top = press_google()
    assert journal() == top + "\n" + typed, "the typing did not stay under the game's line"
    m.click("journal")
    for _ in range(4):
        m.keys((CTRL, "z"))
    assert journal() == top + "\n" + whole, \
        "Ctrl+Z after the game's line did not take the typing back alone: " + journal()[:200]
    ok("Firefox: typing kept under the next game's line; Ctrl+Z takes it back, the game's lines kept")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("zip")
    parser.add_argument("--work", required=True)
    args = parser.parse_args()
    server = Server(unpack(args.zip, args.work))
    profile = tempfile.mkdtemp(prefix="firefox-", dir=args.work)
    with socket.socket() as s:  # a free port for Marionette
        s.bind(("127.0.0.1", 0))
        port = s.getsockname()[1]
    prefs = dict(PREFS, **{"marionette.port": port})
    with open(os.path.join(profile, "user.js"), "w") as f:
        for name, value in prefs.items():
            f.write(f'user_pref("{name}", {pref(value)});\n')
    log = open(os.path.join(args.work, "firefox.log"), "ab")
    firefox = subprocess.Popen([firefox_path(), "--headless", "--marionette", "--no-remote", "--new-instance",
                                "--profile", profile, "--width", "1366", "--height", "768"],
                               stdout=log, stderr=log)
    try:
        m = Marionette(port)
        m.call("WebDriver:Navigate", {"url": server.url})
        wait_until("the first game's header", lambda: SUBJECT in (m.js(
            f"return document.getElementById('{ID['log']}')?.textContent || ''")), timeout=120)
        check_journal(m)
    finally:
        stop(firefox)
        server.close()


if __name__ == "__main__":
    run(main)
