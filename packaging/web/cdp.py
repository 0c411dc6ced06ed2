"""Headless Chromium driven through the DevTools protocol, and the page's
static server, each started and stopped by its process id. Needs Debian's
python3-websocket."""
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time
import urllib.request
import zipfile

import websocket

HERE = os.path.dirname(os.path.abspath(__file__))


def wait_until(what, condition, timeout=20.0, step=0.02):
    """The condition's first true value within the timeout, or an error."""
    end = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > end:
            raise TimeoutError(f"timed out waiting for {what}")
        time.sleep(step)


def run(main):
    """A test's main: a failed check ends it with its message and status 1."""
    try:
        main()
    except (AssertionError, TimeoutError) as e:
        print(f"FAIL: {type(e).__name__}: {e}", file=sys.stderr)
        sys.exit(1)


def stop(process):
    if process and process.poll() is None:
        process.terminate()
        try:
            process.wait(10)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


def unpack(package, work):
    """A fresh work folder with the package's zip unpacked in it; returns the
    folder a server serves (the zip's one top folder)."""
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    with zipfile.ZipFile(package) as z:
        top = z.namelist()[0].split("/")[0]
        z.extractall(os.path.join(work, "unpacked"))
    return os.path.join(work, "unpacked", top)


class Server:
    """serve.py on a free port of 127.0.0.1; the files named in slow are
    answered that many seconds late; log names the file of bodies sent."""

    def __init__(self, folder, slow=None, log=None):
        self.process = subprocess.Popen(
            [sys.executable, os.path.join(HERE, "serve.py"), folder,
             *(f"--slow={name}={seconds}" for name, seconds in (slow or {}).items()),
             *([f"--log={log}"] if log else [])],
            stdout=subprocess.PIPE, text=True)
        self.url = self.process.stdout.readline().strip()
        if not self.url.startswith("http://127.0.0.1:"):
            stop(self.process)
            raise RuntimeError("the server did not start")

    def close(self):
        stop(self.process)


def chromium_path():
    found = os.environ.get("VARNOKT_CHROMIUM") or shutil.which("chromium") \
        or shutil.which("chromium-browser") or shutil.which("google-chrome")
    if not found:
        raise RuntimeError("no chromium on PATH (set VARNOKT_CHROMIUM)")
    return found


class Browser:
    """One Chromium (headless unless told) with one page, a profile of its own
    under work."""

    def __init__(self, work, width=1000, height=700, flags=(), headless=True, url="about:blank",
                 prefs=None):
        self.profile = tempfile.mkdtemp(prefix="profile-", dir=work)
        if prefs:
            os.makedirs(os.path.join(self.profile, "Default"))
            with open(os.path.join(self.profile, "Default", "Preferences"), "w") as f:
                json.dump(prefs, f)
        args = [chromium_path(), *(["--headless=new"] if headless else []), "--remote-debugging-port=0",
                f"--user-data-dir={self.profile}", f"--window-size={width},{height}",
                "--no-first-run", "--no-default-browser-check", "--disable-background-networking",
                "--disable-component-update", "--disable-sync", "--disable-default-apps",
                "--disable-quic", "--enable-unsafe-swiftshader", "--use-angle=swiftshader",
                *flags, url]
        # Chromium refuses to start as root inside its sandbox.
        if hasattr(os, "geteuid") and os.geteuid() == 0:
            args.insert(1, "--no-sandbox")
        self.log = open(os.path.join(work, "chromium.log"), "ab")
        self.process = subprocess.Popen(args, stdout=self.log, stderr=self.log)
        try:
            port_file = os.path.join(self.profile, "DevToolsActivePort")
            wait_until("Chromium's DevTools port", lambda: os.path.exists(port_file)
                       and len(open(port_file).read().split()) >= 2)
            port = open(port_file).read().split()[0]
            targets = json.load(urllib.request.urlopen(f"http://127.0.0.1:{port}/json/list"))
            page = next(t for t in targets if t["type"] == "page")
            self.ws = websocket.create_connection(page["webSocketDebuggerUrl"],
                                                  suppress_origin=True, timeout=60)
        except Exception:
            self.close()
            raise
        self.next_id = 0
        self.events = []
        self.dialogs = []

    def send(self, method, **params):
        self.next_id += 1
        self.ws.send(json.dumps({"id": self.next_id, "method": method, "params": params}))
        while True:
            message = json.loads(self.ws.recv())
            if message.get("id") == self.next_id:
                if "error" in message:
                    raise RuntimeError(f"{method}: {message['error']}")
                return message["result"]
            if "method" in message:
                self.events.append(message)
                if message["method"] == "Page.javascriptDialogOpening":
                    # The leave prompt: answered as a player who means to leave.
                    self.dialogs.append(message["params"]["type"])
                    self.ws.send(json.dumps({"id": -len(self.dialogs), "method": "Page.handleJavaScriptDialog",
                                             "params": {"accept": True}}))

    def evaluate(self, expression, wait=False):
        result = self.send("Runtime.evaluate", expression=expression, returnByValue=True,
                           awaitPromise=wait, userGesture=True)
        if "exceptionDetails" in result:
            raise RuntimeError(f"{expression}: {result['exceptionDetails']}")
        return result["result"].get("value")

    def close(self):
        try:
            if getattr(self, "ws", None):
                self.ws.close()
        finally:
            stop(self.process)
            self.log.close()
            shutil.rmtree(self.profile, ignore_errors=True)

    # Input, in CSS pixels of the page.
    def click(self, x, y, button="left"):
        self.send("Input.dispatchMouseEvent", type="mouseMoved", x=x, y=y)
        for kind in ("mousePressed", "mouseReleased"):
            self.send("Input.dispatchMouseEvent", type=kind, x=x, y=y, button=button,
                      clickCount=1)

    KEYS = {  # key: (code, Windows key code, text)
        "Tab": ("Tab", 9, ""), "Enter": ("Enter", 13, "\r"), "Escape": ("Escape", 27, ""),
        " ": ("Space", 32, " "), "a": ("KeyA", 65, "a"), "c": ("KeyC", 67, "c"),
        "z": ("KeyZ", 90, "z"), "ArrowUp": ("ArrowUp", 38, ""),
        "Shift": ("ShiftLeft", 16, ""), "x": ("KeyX", 88, "x"), "§": ("Backquote", 192, "§"),
        "v": ("KeyV", 86, "v"),
        "Home": ("Home", 36, ""), "End": ("End", 35, ""), "PageDown": ("PageDown", 34, ""),
    }
    SHIFT, CTRL = 8, 2

    def key(self, key, modifiers=0):
        code, vk, text = self.KEYS[key]
        if modifiers & self.CTRL:
            text = ""
        down = {"type": "keyDown" if text else "rawKeyDown", "key": key, "code": code,
                "windowsVirtualKeyCode": vk, "modifiers": modifiers}
        if text:
            down["text"] = text
        self.send("Input.dispatchKeyEvent", **down)
        self.send("Input.dispatchKeyEvent", type="keyUp", key=key, code=code,
                  windowsVirtualKeyCode=vk, modifiers=modifiers)

    def wheel(self, x, y, dy):
        self.send("Input.dispatchMouseEvent", type="mouseWheel", x=x, y=y, deltaX=0, deltaY=dy)

    def memory(self):
        """Anonymous resident bytes of the browser and all its processes."""
        children = {}
        for p in os.listdir("/proc"):
            try:
                stat = open(f"/proc/{p}/stat").read() if p.isdigit() else ""
            except OSError:
                continue
            if stat:
                children.setdefault(int(stat.rsplit(")", 1)[1].split()[1]), []).append(int(p))
        total, todo = 0, [self.process.pid]
        while todo:
            pid = todo.pop()
            todo += children.get(pid, [])
            try:
                total += sum(int(l.split()[1]) * 1024 for l in open(f"/proc/{pid}/status")
                             if l.startswith("RssAnon:"))
            except OSError:
                pass
        return total

    def tap(self, x, y):
        point = [{"x": x, "y": y, "radiusX": 4, "radiusY": 4, "force": 1, "id": 1}]
        self.send("Input.dispatchTouchEvent", type="touchStart", touchPoints=point)
        self.send("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])

    def screenshot(self, path):
        import base64
        data = base64.b64decode(self.send("Page.captureScreenshot", format="png")["data"])
        with open(path, "wb") as f:
            f.write(data)
        return data
