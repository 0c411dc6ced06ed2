#!/usr/bin/env python3
"""A blind player's first game in Chromium with Orca, by keyboard through the
X server as Orca hears it: Tab to Google, Space for its line, Space until a
death's box, Enter for the new game. The program is served late, as over a
slow line, and the page Orca reads on opening must still be the game's, its
header heard once. Orca's speech is read from the file the
test's speech-dispatcher writes; what it said must come in the order of the
keys, each before the next key (a key stops Orca's speech). Run by
orca_browser.sh, which starts the buses, the speech and Orca.

    orca_chromium.py ZIP --work DIR --said FILE
"""
import argparse
import os
import re
import subprocess
import time
import zipfile

from cdp import Browser, Server, run, wait_until
from e2e_chromium import FACTS, ID, SUBJECT, TITLE, ok


class Speech:
    def __init__(self, path):
        self.path = path

    def text(self):
        with open(self.path, encoding="utf-8", errors="replace") as f:
            return f.read().lower()

    def mark(self):
        return len(self.text())

    def wait(self, what, words, after, timeout=15):
        """Where every word was said after the mark, in the order given;
        then until Orca has been quiet for a moment."""
        def found():
            said = self.text()[after:]
            at = 0
            for w in words:
                at = said.find(w.lower(), at)
                if at < 0:
                    return None
            return after + at + 1
        try:
            at = wait_until(what, found, timeout)
        except TimeoutError:
            raise AssertionError(f"Orca did not say {what} ({words}); it said: "
                                 f"{self.text()[after:][-600:]!r}") from None
        self.quiet()
        return at

    def quiet(self, still=1.2):
        size, since = -1, time.monotonic()
        while time.monotonic() - since < still:
            now = os.path.getsize(self.path)
            if now != size:
                size, since = now, time.monotonic()
            time.sleep(0.1)


def word_of(line):
    """A word of a journal line that Orca says as it is written: the longest
    of its Cyrillic words."""
    words = re.findall(r"[а-яё]{4,}", line.lower())
    return max(words, key=len)


# Words Orca says of the first game's header: its first line's and the
# subject line's.
HEADER = [word_of(FACTS["header_line"]), SUBJECT.split(":")[0].lower()]


def key(name):
    subprocess.run(["xdotool", "key", "--clearmodifiers", name], check=True)


def begin():
    """The run's arguments, Orca's speech, and the zip's page served with the
    program late, as over a slow line or on a slow machine: the page read as
    it loads must still be the game's."""
    parser = argparse.ArgumentParser()
    parser.add_argument("zip")
    parser.add_argument("--work", required=True)
    parser.add_argument("--said", required=True)
    args = parser.parse_args()
    with zipfile.ZipFile(args.zip) as z:
        top = z.namelist()[0].split("/")[0]
        z.extractall(os.path.join(args.work, "unpacked"))
    return args, Speech(args.said), Server(os.path.join(args.work, "unpacked", top),
                                           slow={"varnokt.wasm": 2})


def activate(browser):
    """The browser's window, found by the page's title, given the keyboard."""
    window = wait_until(f"{browser}'s window", lambda: subprocess.run(
        ["xdotool", "search", "--onlyvisible", "--name", re.escape(TITLE)],
        capture_output=True, text=True).stdout.split(), timeout=60)[0]
    subprocess.run(["xdotool", "windowactivate", "--sync", window], check=True)


def check_opening(speech, browser):
    """What Orca read of the page as it opened: the game, its header once."""
    speech.quiet(2.5)
    opening = speech.text()
    header = opening.count(HEADER[0])
    assert header == 1 and "загрузка игры" not in opening, \
        f"on opening Orca read {opening[-400:]!r}, the first game's header {header} times"
    ok(f"Orca in {browser}: the page read once the first game was drawn, its header heard once")


def main():
    args, speech, server = begin()
    # Opened as a player opens it, so the page has the keyboard.
    browser = Browser(args.work, width=1366, height=768, headless=False, url=server.url,
                      flags=["--force-renderer-accessibility", "--disable-gpu", "--start-maximized"],
                      # No offer to translate the Russian page over it.
                      prefs={"translate": {"enabled": False}})
    try:
        log = f"document.getElementById('{ID['log']}')"
        entries = lambda: browser.evaluate(f"(l => l ? [...l.children].map(p => p.firstChild.data) : [])({log})")
        wait_until("the first game's header", lambda: SUBJECT in "".join(entries()), timeout=60)
        activate("Chromium")
        # Orca takes the page in and reads it once.
        speech.wait("the page's title", [TITLE.split()[0]], 0, timeout=30)
        check_opening(speech, "Chromium")

        mark = speech.mark()
        key("Tab")
        caption = speech.wait("Google's caption on Tab", ["google"], mark)
        assert browser.evaluate("document.activeElement.id") == "btn_google"
        ok("Orca: Tab → «Google»")

        n = len(entries())
        key("space")
        wait_until("Google's line", lambda: len(entries()) > n)
        line = entries()[-1]
        spoken = speech.wait("Google's line on Space", [word_of(line)], caption)
        ok(f"Orca: Space → Google's line («{word_of(line)}» heard after the caption)")

        box_open = f"document.getElementById('{ID['box']}').open"
        # Google's presses that kill, and one Space more for a box that
        # opens only at the next key.
        for _ in range(int(FACTS["google_to_death"]) + 1):
            if browser.evaluate(box_open):
                break
            n = len(entries())
            mark = speech.mark()
            key("space")
            wait_until("a line", lambda: len(entries()) > n or browser.evaluate(box_open))
            if not browser.evaluate(box_open):
                speech.wait("the press's line", [word_of(entries()[-1])], mark)
        assert browser.evaluate(box_open), "no death's box"
        text = browser.evaluate(f"document.getElementById('{ID['box_text']}').textContent")
        mark = speech.mark()
        box = speech.wait("the death's box", [word_of(text)], mark)
        n = len(entries())
        key("Return")
        wait_until("the new game", lambda: any(SUBJECT in e for e in entries()[n:]))
        new_game = speech.wait("the new game's header after Enter", HEADER, box)
        assert caption < spoken < box < new_game
        ok("Orca: a death's box, then after Enter the new game's header, in the order of the keys")
    finally:
        browser.close()
        server.close()


if __name__ == "__main__":
    run(main)
