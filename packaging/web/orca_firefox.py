#!/usr/bin/env python3
"""A blind player's first game in Firefox with Orca, by keyboard through the
X server, judged by Orca's speech alone: the page read once its first game is
drawn (the program is served late), the header once; Tab to Google, Space for
each of Google's lines until the death's box, the box's title and text, Enter
for the new game, in that order. The walk's count and lines come from the
facts. Run by orca_browser.sh, which starts the buses, the speech and Orca.

    orca_firefox.py ZIP --work DIR --said FILE
"""
import os
import shutil
import subprocess
import tempfile

from cdp import run, stop
from e2e_chromium import FACTS, TITLE, ok
from orca_chromium import HEADER, activate, begin, check_opening, key, word_of

# A profile that opens the page and nothing else over it.
PREFS = {
    "browser.shell.checkDefaultBrowser": False,
    "browser.startup.homepage_override.mstone": "ignore",
    "startup.homepage_welcome_url": "",
    "browser.aboutwelcome.enabled": False,
    "datareporting.policy.dataSubmissionEnabled": False,
    "toolkit.telemetry.reportingpolicy.firstRun": False,
    "browser.translations.enable": False,
    "browser.sessionstore.resume_from_crash": False,
    "app.update.disabledForTesting": True,
}


def firefox_path():
    found = os.environ.get("VARNOKT_FIREFOX") or shutil.which("firefox-esr") or shutil.which("firefox")
    if not found:
        raise RuntimeError("no firefox on PATH (set VARNOKT_FIREFOX)")
    return found


def pref(value):
    return "true" if value is True else "false" if value is False else \
        str(value) if isinstance(value, int) else '"%s"' % value


def main():
    args, speech, server = begin()
    profile = tempfile.mkdtemp(prefix="firefox-", dir=args.work)
    with open(os.path.join(profile, "user.js"), "w") as f:
        for name, value in PREFS.items():
            f.write(f'user_pref("{name}", {pref(value)});\n')
    log = open(os.path.join(args.work, "firefox.log"), "ab")
    firefox = subprocess.Popen([firefox_path(), "--no-remote", "--new-instance", "--profile", profile,
                                "--width", "1366", "--height", "768", server.url], stdout=log, stderr=log)
    try:
        activate("Firefox")
        # Firefox names its window from the page's title at once; Orca reads
        # the page when its load has completed.
        speech.wait("the page's load", ["finished loading " + TITLE.lower()], 0, timeout=60)
        check_opening(speech, "Firefox")

        mark = speech.mark()
        key("Tab")
        caption = speech.wait("Google's caption on Tab", ["google"], mark)
        mark = speech.mark()
        key("space")
        said = speech.wait("Google's line on Space", ["день:1 ", word_of(FACTS["google_first_line"])], mark)
        assert caption < said
        presses = int(FACTS["google_to_death"])
        for press in range(2, presses + 1):
            mark = speech.mark()
            key("space")
            said = speech.wait(f"Google's line {press}", [f"день:{press} "], mark)
        ok(f"Orca in Firefox: Tab → «Google», then each of {presses} presses' lines in order")

        title = FACTS["death_title"].lower()
        cause = word_of(FACTS["death_line"])
        try:
            box = speech.wait("the death's box", [title], said, timeout=3)
        except AssertionError:
            # The box opens at the next event, here the next Space's press;
            # its release must leave the box open.
            key("space")
            box = speech.wait("the death's box", [title], said)
        read = speech.text()[box - 1:]
        assert cause in read and read.count(title) == 1 and read.count(cause) == 1, \
            f"the death's box was read as {read!r}"
        mark = speech.mark()
        key("Return")
        new_game = speech.wait("the new game's header after Enter", HEADER, mark)
        assert box < new_game
        ok(f"Orca in Firefox: the death's box, its title and text («{cause}») once, "
           "then after Enter the new game's header")
    finally:
        stop(firefox)
        log.close()
        server.close()


if __name__ == "__main__":
    run(main)
