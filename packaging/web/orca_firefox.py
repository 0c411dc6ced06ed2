#!/usr/bin/env python3
"""A blind player's first games in Firefox with Orca, by keyboard through the
X server, judged by Orca's speech alone: the page read once its first game is
drawn (the program is served late), the header once; Tab to Google, Space for
each of Google's lines until the death's box, which the lethal press brings,
its title and text read once after the press's line, Enter for the new game,
in that order; the next Space pressing Google again; then Google once more to
show the forum, the forum read until its death, that box read once after its
line, and after Enter the new game, which hides the forum under the focus,
and the narrator's sentence that the focus is gone after the new game's
lines; then from Tab to Google on to the virus's day, each control of the
walk reached by Tab as Orca names it, and the virus's line heard. The walks'
counts and lines come from the facts. Run by orca_browser.sh, which starts
the buses, the speech and Orca.

    orca_firefox.py ZIP --work DIR --said FILE
"""
import os
import shutil
import subprocess
import tempfile

from cdp import run, stop
from e2e_chromium import FACTS, TITLE, WORDS, ok
from orca_chromium import FOCUS_LOST, HEADER, activate, begin, check_box_once, check_opening, key, word_of

# The controls of the walk to the virus in the window's Tab order, each with
# what Orca says of its caption.
WALK_CAPTIONS = [("btn_google", "google"), ("btn_text", "text:"), ("btn_sell_text", "sell text"),
                 ("btn_noodles", "доширолтон")]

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


def tab_to(speech, at, name):
    """From the control `at` to `name` by Tab (or Shift+Tab, to one earlier),
    until Orca says its caption: the way a blind player finds a control."""
    order = [n for n, _ in WALK_CAPTIONS]
    caption = dict(WALK_CAPTIONS)[name]
    step = "Tab" if order.index(name) > order.index(at) else "shift+Tab"
    while at != name:
        mark = speech.mark()
        key(step)
        speech.wait(f"a caption on {step} towards {name}", ["push button"], mark)
        if caption in speech.text()[mark:]:
            return
        # Tab order walks past what is shown between; never wrapping round.
        assert "google" not in speech.text()[mark:], f"{step} from {at} went round to Google, not to {name}"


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
        lethal_line = said
        ok(f"Orca in Firefox: Tab → «Google», then each of {presses} presses' lines in order")

        # The box comes at once after the lethal press; its line, through the
        # log's wait, may be heard after the box.
        lethal = mark
        cause = word_of(FACTS["death_line"])
        box = check_box_once(speech, lethal, cause=cause)
        mark = speech.mark()
        key("Return")
        new_game = speech.wait("the new game's header after Enter", HEADER, mark)
        check_box_once(speech, lethal, new_game, cause)
        assert lethal_line < box < new_game, (lethal_line, box, new_game)
        ok(f"Orca in Firefox: the lethal press's line, then the death's box at once, its title and text "
           f"(«{word_of(FACTS['death_line'])}») once, then after Enter the new game's header")

        mark = speech.mark()
        key("space")
        again = speech.wait("Google pressed again after the box", ["день:1 ", word_of(FACTS["google_again_line"])], mark)
        ok("Orca in Firefox: the next Space after the box pressed Google again, its line heard")

        mark = speech.mark()
        key("space")  # the second visit shows the forum
        speech.wait("Google's second line", ["день:2 "], mark)
        mark = speech.mark()
        key("Tab")
        speech.wait("the forum's caption on Tab", ["читать форум"], mark)
        title = FACTS["death_title"].lower()
        for press in range(int(FACTS["presses_to_starve"])):
            mark = speech.mark()
            key("space")
            line = speech.wait("the forum's line", ["день:"], mark)
            if title in speech.text()[mark:]:
                break
            try:
                speech.wait("a box", [title], mark, timeout=1.5)
                break
            except AssertionError:
                pass
        box = check_box_once(speech, mark)
        mark = speech.mark()
        key("Return")
        lost = speech.wait("the new game, then the focus gone", HEADER + FOCUS_LOST, mark)
        check_box_once(speech, box, lost)
        assert again < line < box < lost, (again, line, box, lost)
        mark = speech.mark()
        key("Tab")
        speech.wait("Google's caption on Tab from no focus", ["google"], mark)
        ok(f"Orca in Firefox: the forum's line, then its death's box once, then after Enter the new "
           f"game's header and «{WORDS['focus_lost']}»; Tab then to Google")

        # The new game's first press is Google's, as the walk begins.
        walk = FACTS["virus_walk"].split()
        at = walk[0]
        for name in walk:
            tab_to(speech, at, name)
            at = name
            mark = speech.mark()
            key("space")
            speech.wait(f"the line of {name}", ["день:"], mark)
        virus = speech.wait("the virus's line", [word_of(FACTS["virus_line"])], mark)
        assert lost < virus
        ok(f"Orca in Firefox: the {len(walk)} presses of the walk to the virus's day, each control found "
           f"by Tab and its line heard, then the virus's line («{word_of(FACTS['virus_line'])}») "
           "with no further key")
    finally:
        stop(firefox)
        log.close()
        server.close()


if __name__ == "__main__":
    run(main)
