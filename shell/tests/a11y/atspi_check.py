"""The running game as a screen reader meets it on the AT-SPI bus: the tree,
a press through the Action interface and the notification that carries the
new journal line, the caption of the pressed button, the death's lines and the
new header told after the death box, and Tab and Space from the keyboard once
the focused button went away.
Usage: atspi_check.py GAME_PID  (DISPLAY and the session bus set up,
VARNOKT_FACTS naming the facts.sh the build writes from the control table)"""
import os
import re
import shlex
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib



def read_facts(path):
    facts = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            if "=" in line and not line.startswith("#"):
                key, value = line.rstrip("\n").split("=", 1)
                facts[key] = shlex.split(value)[0]
    return facts


FACTS = read_facts(os.environ["VARNOKT_FACTS"])
STAMP = re.compile("^" + FACTS["stamp_re"] + " ")
# A status line spoken: what follows the stamp and its space.
SPOKEN_FROM = int(FACTS["stamp_length"]) + 1
TITLE = FACTS["title"]


def fail(what):
    print("a11y: FAIL: " + what, file=sys.stderr)
    sys.exit(1)


def pump(seconds):
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        while context.pending():
            context.iteration(False)
        time.sleep(0.02)


def wait_until(what, condition, seconds=15):
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        while context.pending():
            context.iteration(False)
        value = condition()
        if value:
            return value
        time.sleep(0.02)
    fail("timed out waiting for " + what)


def has(obj, state):
    return obj.getState().contains(state)


class Game:
    def __init__(self, pid):
        self.pid = pid
        self.app = wait_until("the game on the bus", self.find_app)
        self.frame = wait_until("the frame", self.find_frame)
        self.told = []  # names of notifications as they became showing
        pyatspi.Registry.registerEventListener(self.on_showing, "object:state-changed:showing")

    def find_app(self):
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            try:
                if app is not None and app.get_process_id() == self.pid:
                    return app
            except Exception:
                pass
        return None

    def find_frame(self):
        for w in self.app:
            if w is not None and w.getRole() == pyatspi.ROLE_FRAME and w.name == TITLE:
                return w
        return None

    def on_showing(self, event):
        try:
            if event.detail1 == 1 and event.source.getRole() == pyatspi.ROLE_NOTIFICATION:
                self.told.append(event.source.name)
        except Exception:
            pass

    def children(self):
        return [c for c in self.frame]

    def control(self, name, role=pyatspi.ROLE_PUSH_BUTTON):
        for c in self.children():
            if c.getRole() == role and c.name == name:
                return c
        fail("no %s named «%s»; there are: %s" % (
            role, name, ", ".join("%s «%s»" % (c.getRoleName(), c.name) for c in self.children())))

    def journal(self):
        j = self.control("Журнал", pyatspi.ROLE_TEXT)
        t = j.queryText()
        return t.getText(0, t.characterCount).split("\n")

    def act(self, obj, action):
        a = obj.queryAction()
        for i in range(a.nActions):
            if a.getName(i) == action:
                a.doAction(i)
                return
        fail("«%s» has no action %s" % (obj.name, action))

    def focused(self):
        return [c for c in self.children() if has(c, pyatspi.STATE_FOCUSED)]

    def alert(self):
        for w in self.app:
            if w is not None and w.getRole() == pyatspi.ROLE_ALERT:
                return w
        return None

    # Presses a button and returns what was told for it.
    def press(self, button):
        told = len(self.told)
        self.act(button, "Press")
        wait_until("a notification after pressing «%s»" % button.name,
                   lambda: len(self.told) > told or self.alert())
        return self.told[told:]


def check_tree(g):
    kids = g.children()
    roles = [c.getRole() for c in kids]
    if roles.count(pyatspi.ROLE_PUSH_BUTTON) != int(FACTS["buttons"]):
        fail("%d push buttons, not %s" % (roles.count(pyatspi.ROLE_PUSH_BUTTON), FACTS["buttons"]))
    if roles.count(pyatspi.ROLE_LABEL) != int(FACTS["labels"]):
        fail("%d labels, not %s" % (roles.count(pyatspi.ROLE_LABEL), FACTS["labels"]))
    if roles.count(pyatspi.ROLE_TEXT) != int(FACTS["text_boxes"]):
        fail("%d text boxes, not %s" % (roles.count(pyatspi.ROLE_TEXT), FACTS["text_boxes"]))
    if len(kids) - roles.count(pyatspi.ROLE_NOTIFICATION) != int(FACTS["controls"]):
        fail("%d children besides the notification, not %s" % (len(kids), FACTS["controls"]))
    # Shown at a new game, and hidden by it.
    for name, role, showing in [
        ("Google", pyatspi.ROLE_PUSH_BUTTON, True),
        ("Доширолтон", pyatspi.ROLE_PUSH_BUTTON, True),
        ("Win", pyatspi.ROLE_PUSH_BUTTON, True),
        ("Читать форум", pyatspi.ROLE_PUSH_BUTTON, False),
        ("Text: 0", pyatspi.ROLE_PUSH_BUTTON, False),
        ("Клуб", pyatspi.ROLE_PUSH_BUTTON, False),
        ("Знания", pyatspi.ROLE_LABEL, True),
        ("Умения", pyatspi.ROLE_LABEL, False),
        ("Журнал", pyatspi.ROLE_TEXT, True),
    ]:
        c = g.control(name, role)
        if has(c, pyatspi.STATE_SHOWING) != showing:
            fail("«%s» is %sshowing" % (name, "not " if showing else ""))
    lines = g.journal()
    if not STAMP.match(lines[0]) or not lines[0].endswith("Просыпаемся за компом и решаем загуглить, как стать вебмастером"):
        fail("the journal does not begin with the header: %r" % lines[:4])
    if lines[3] != "Тема: " + TITLE:
        fail("fourth journal line: %r" % lines[3])
    print("a11y: tree, roles, names, showing states and the journal's text are right")


def check_press(g):
    google = g.control("Google")
    g.act(google, "SetFocus")
    wait_until("the focus on Google", lambda: has(google, pyatspi.STATE_FOCUSED))
    for press in (1, 2):
        told = g.press(google)
        top = g.journal()[0]
        if not STAMP.match(top):
            fail("the new top line has no timestamp: %r" % top)
        if told != [top[SPOKEN_FROM:]]:
            fail("press %d told %r, the journal's new line is %r" % (press, told, top))
        if "День:%d " % press not in told[0]:
            fail("press %d: the day is not told: %r" % (press, told))
        if g.focused() != [google]:
            fail("the focus moved off Google: %r" % [c.name for c in g.focused()])
    print("a11y: each press of Google told «%s» with the focus kept" % told[0])


def check_caption_and_keys(g):
    text = g.control("Text: 0")
    if not has(text, pyatspi.STATE_SHOWING):
        fail("two Google presses did not reveal Text")
    g.act(text, "SetFocus")
    wait_until("the focus on Text", lambda: has(text, pyatspi.STATE_FOCUSED))
    told = g.press(text)
    if text.name != "Text: 1":
        fail("the pressed button is named «%s», not «Text: 1»" % text.name)
    if not told or told[0] != g.journal()[0][SPOKEN_FROM:]:
        fail("the Text press told %r" % told)
    print("a11y: the pressed button reads «%s» when the press is told" % text.name)

    # Text until the player dies, which no fast outlasts; the new game
    # hides the focused Text.
    for _ in range(int(FACTS["presses_to_starve"])):
        if g.alert():
            break
        g.press(text)
    box = wait_until("a death box", g.alert)
    ok = None
    for c in pyatspi.findAllDescendants(box, lambda o: o.getRole() == pyatspi.ROLE_PUSH_BUTTON):
        ok = c
    if ok is None:
        fail("the death box has no button")
    g.act(ok, "Press")
    wait_until("the new game", lambda: g.journal()[0].endswith("решаем загуглить, как стать вебмастером")
               and not has(text, pyatspi.STATE_SHOWING))
    # After the box, as one and as the journal reads: the new header above
    # the death's two lines.
    lines = g.journal()
    told = "\n".join([lines[0][SPOKEN_FROM:]] + lines[1:5] + [lines[5][SPOKEN_FROM:]])
    wait_until("the death and the new game told: %r" % g.told[-2:], lambda: g.told and g.told[-1] == told)
    pump(0.3)
    if g.focused():
        fail("a control took the focus from the hidden Text: %r" % [c.name for c in g.focused()])
    google = g.control("Google")
    # Keys from the keyboard, into the game's window.
    wid = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", FACTS["title_re"]],
                         check=True, capture_output=True, text=True).stdout.split()[0]
    subprocess.run(["xdotool", "windowfocus", "--sync", wid], check=True)
    subprocess.run(["xdotool", "key", "--window", wid, "Tab"], check=True)
    wait_until("Tab to focus the first control, Google (focused: %r)"
               % [c.name for c in g.focused()],
               lambda: g.focused() == [google], seconds=5)
    told = len(g.told)
    subprocess.run(["xdotool", "key", "--window", wid, "space"], check=True)
    wait_until("Space to press Google", lambda: len(g.told) > told, seconds=5)
    if "День:1 " not in g.told[told] or "огуглили 1 раз" not in g.told[told]:
        fail("Space after Tab told %r, not the new game's first Google line" % g.told[told:])
    print("a11y: after the focused Text was hidden no control had the focus; "
          "Tab went to «Google» and Space pressed it: «%s»" % g.told[told])


def main():
    g = Game(int(sys.argv[1]))
    check_tree(g)
    check_press(g)
    check_caption_and_keys(g)
    print("a11y: passed")


if __name__ == "__main__":
    main()
