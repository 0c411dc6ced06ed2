#!/usr/bin/env python3
"""A blind player's first games in Chromium with Orca, by keyboard through the
X server as Orca hears it: Tab to Google, Space for its line, Space until a
death's box, which the lethal press brings and Orca reads once after the
press's line, Enter for the new game, the next Space pressing Google again;
on to the virus's day (each control of the walk focused by the page's own
focus()) and the virus's line heard; then the forum read until it bans the
player under the focus, and the narrator's sentence that the focus is gone
heard after the ban's line.
The program is served late, as over a slow line, and the page Orca reads on
opening must still be the game's, its header heard once. Orca's speech is
read from the file the test's speech-dispatcher writes; what it said must
come in the order of the keys, each before the next key (a key stops Orca's
speech). Run by orca_browser.sh, which starts the buses, the speech and Orca.

    orca_chromium.py ZIP --work DIR --said FILE
"""
import argparse
import os
import re
import subprocess
import time
import zipfile

from cdp import Browser, Server, run, wait_until
from e2e_chromium import FACTS, ID, SUBJECT, TITLE, WORDS, ok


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
# Words of the narrator's sentence of a lost focus, in its order.
FOCUS_LOST = re.findall(r"[а-яё]{5,}", WORDS["focus_lost"].lower())


def status_of(line):
    """What Orca says of a press's status line first: its day."""
    return re.match(r"(День:\d+ )", line).group(1).lower()


def check_box_once(speech, after, before=None, cause=None):
    """A death's box read once since the mark: its title, and the word of
    its cause when known, each said once up to `before`. Returns where the
    box's title was said."""
    title = FACTS["death_title"].lower()
    words = [title] + ([cause] if cause else [])
    speech.wait("the death's box", words, after)
    read = speech.text()[after:before]
    for w in words:
        assert read.count(w) == 1, f"the death's box was read as {read!r}: «{w}» {read.count(w)} times"
    return speech.text().find(title, after)


def forum_until(speech, alternate, what, words, presses=20):
    """From Google, Tab to the forum, and the forum pressed until a press's
    speech holds words[0], then until all of `words` are said; with
    `alternate`, Google is pressed between (no mood lost to a repeat).
    Returns where the words were heard."""
    for n in range(presses):
        mark = speech.mark()
        key("Tab")
        speech.wait("the forum's caption on Tab", ["читать форум"], mark)
        mark = speech.mark()
        key("space")
        speech.wait("the forum's line", ["день:"], mark)
        if words[0] in speech.text()[mark:]:
            return speech.wait(what, words, mark)
        mark = speech.mark()
        key("shift+Tab")
        speech.wait("Google's caption", ["google"], mark)
        if alternate:
            mark = speech.mark()
            key("space")
            speech.wait("Google's line", ["день:"], mark)
    raise AssertionError(f"Orca did not say {what} after {presses} presses of the forum")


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
                                           slow={"varnokt-wasm.js": 2})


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
        # The number of the newest entry, and an entry by its number: the log
        # keeps only its newest.
        count = lambda: browser.evaluate(f"+({log}.lastElementChild?.dataset.n || 0)")
        entry = lambda k: browser.evaluate(f"{log}.querySelector('[data-n=\"{k}\"]')?.firstChild.data")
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

        n = count()
        key("space")
        wait_until("Google's line", lambda: count() > n)
        line = entries()[-1]
        spoken = speech.wait("Google's line on Space", [word_of(line)], caption)
        ok(f"Orca: Space → Google's line («{word_of(line)}» heard after the caption)")

        box_open = f"document.getElementById('{ID['box']}').open"
        # Google's presses to the lethal one, whose box comes with no further key.
        for press in range(2, int(FACTS["google_to_death"]) + 1):
            assert not browser.evaluate(box_open), f"a box before the lethal press ({press})"
            n = count()
            mark = speech.mark()
            key("space")
            wait_until("a line", lambda: count() > n)
            lethal = speech.wait("the press's line", [status_of(entry(n + 1))], mark)
        wait_until("the death's box after the lethal press", lambda: browser.evaluate(box_open), timeout=5)
        cause = word_of(FACTS["death_line"])
        box = check_box_once(speech, mark, cause=cause)
        n = count()
        key("Return")
        wait_until("the new game", lambda: count() > n and SUBJECT in entry(n + 1))
        new_game = speech.wait("the new game's header after Enter", HEADER, box)
        check_box_once(speech, mark, new_game, cause)
        # The box waits for the lethal press's line to reach Orca: the line
        # is heard first, as it was written.
        assert caption < spoken < lethal < box < new_game, (caption, spoken, lethal, box, new_game)
        ok("Orca: the lethal press's line, then its box at once, its title and text read once, then "
           "after Enter the new game's header, in the order of the keys")

        assert browser.evaluate("document.activeElement.id") == "btn_google", "the focus did not come back"
        walk = FACTS["virus_walk"].split()
        for i, name in enumerate(walk):
            if browser.evaluate("document.activeElement.id") != name:
                browser.evaluate(f"document.getElementById('{name}').focus()")
                speech.quiet(0.6)
            n = count()
            mark = speech.mark()
            key("space")
            wait_until(f"the line of {name}", lambda: count() > n)
            speech.wait(f"the line of {name}", [status_of(entry(n + 1))], mark)
            if i == 0:
                assert speech.text()[mark:].count(word_of(FACTS["google_again_line"])), \
                    f"the first Space after the box said {speech.text()[mark:]!r}"
                ok("Orca: the next Space after the box pressed Google again, its line heard")
        virus = speech.wait("the virus's line", [word_of(FACTS["virus_line"])], mark)
        ok(f"Orca: the {len(walk)} presses of the walk to the virus's day, each heard, then the virus's "
           f"line («{word_of(FACTS['virus_line'])}») with no further key")

        browser.evaluate("document.getElementById('btn_google').focus()")
        speech.quiet(0.6)
        mark = speech.mark()
        key("space")  # the second visit shows the forum
        speech.wait("Google's line", ["день:"], mark)
        lost = forum_until(speech, True, "the ban and the focus gone", ["забанили"] + FOCUS_LOST)
        assert virus < lost
        assert browser.evaluate("document.activeElement.id") in ("", None) or \
            browser.evaluate("document.activeElement === document.body")
        ok(f"Orca: the forum's ban under the focus, then «{WORDS['focus_lost']}»")
    finally:
        browser.close()
        server.close()


if __name__ == "__main__":
    run(main)
