#!/usr/bin/env python3
"""The browser's figures, each beside its aim and beside the page's own floor,
in one run of headless Chromium: what a load transfers (gzip, as a static host
serves it), navigation to the first game's header drawn (here, at 4x CPU, and
on a 1.6 Mbit/s line with 150 ms latency), and a click to its journal line
drawn. The floor is the same page and script driving a stand-in program: a
varnokt.js of a few lines that makes the page calls the real program made
(recorded in this run, up to its first wait, and its answer to a click on
Google) and an empty WebAssembly module, so the ratio shows what the program
itself still costs.

    figures.py ZIP --work DIR [--loads N]

VARNOKT_FACTS names the build's facts.sh, as for e2e_chromium.py.
"""
import argparse
import json
import os
import re
import shutil
import statistics
import time

from cdp import Browser, Server, unpack, wait_until
from e2e_chromium import CONTRACT, Page, module_script



def page_call(name):
    """A page call's name, as the program calls it, once the contract has it."""
    assert name in CONTRACT["page_calls"], f"the contract has no page call {name}"
    return name


# The page calls that suspend the program until the page's promise settles.
WAITS = {page_call("wait_delivery"), page_call("open_box")}
NEXT = page_call("next_delivery")
LOG_ENTRY = page_call("log_entry")
CLICK = CONTRACT["subs"]["click"]
SUB = CONTRACT["delivery_code"]["sub_factor"]

# Installed before any page script: every call the program makes on the
# page's object, in order, with its arguments and what it returned.
RECORDER = """
(() => {
  const calls = window.__calls = [];
  let factory;
  Object.defineProperty(window, %(factory)s, { configurable: true,
    set: (f) => { factory = f; },
    get: () => factory && ((module) => {
      const page = module[%(page)s];
      for (const [name, f] of Object.entries(page)) {
        page[name] = (...args) => {
          const call = [name, args, null];
          calls.push(call);
          const result = f.apply(page, args);
          if (typeof result === 'number')
            call[2] = result;
          return result;
        };
      }
      return factory(module);
    }) });
})();
""" % {"factory": json.dumps(CONTRACT["factory"]), "page": json.dumps(CONTRACT["page_object"])}

# The stand-in program: the calls up to the first wait, then each wait for a
# delivery as the program waits, taking every delivery; what the program did
# on the page's first deliveries once, and the recorded answer to a click on
# Google whenever one comes.
STAND_IN = """// A stand-in for the game's program in the figures: the page calls it made, without it.
var %(factory)s = (module) => {
  const page = module[%(page)s];
  module.instantiateWasm({}, () => {});
  const run = (calls) => { for (const [name, args] of calls) page[name](...args); };
  run(%(start)s);
  (async () => {
    for (let later = %(rest)s; ; later = []) {
      await page.%(wait)s();
      let d, clicked = false;
      while ((d = page.%(next)s()) >= 0)  // -1: none left
        clicked ||= d === %(click_code)d;
      run(later);
      if (clicked)
        run(%(click)s);
    }
  })();
  return Promise.resolve(module);
};
"""
# An empty WebAssembly module, as the build writes a module for the page:
# the page compiles what it is handed.
EMPTY_WASM = module_script(b"\0asm\1\0\0\0")


def record(browser, page):
    """The page calls of the program's start up to its first wait, and its
    answer to a click on Google: from the delivery of the click to its log
    entry."""
    browser.send("Page.addScriptToEvaluateOnNewDocument", source=RECORDER)
    page.load("the first game's header, recorded")
    calls = page.js("window.__calls")
    first_wait = next(i for i, c in enumerate(calls) if c[0] in WAITS)
    start = [c[:2] for c in calls[:first_wait]]
    assert any(c[0] == LOG_ENTRY for c in start), "the program waited before the header's log entry"
    time.sleep(1)
    calls = page.js("window.__calls")
    mark = len(calls)
    # What it did on the deliveries of the page's start, after its first wait.
    rest = [c[:2] for c in calls[first_wait:] if c[0] != NEXT and c[0] not in WAITS]
    page.click("btn_google")
    wait_until("Google's line, recorded", lambda: any(c[0] == LOG_ENTRY for c in page.js("window.__calls")[mark:]))
    after = page.js("window.__calls")[mark:]
    at = next(i for i, c in enumerate(after) if c[0] == NEXT and c[2] and c[2] // SUB == CLICK)
    code = after[at][2]
    end = next(i for i, c in enumerate(after) if i > at and c[0] == LOG_ENTRY)
    click = [c[:2] for c in after[at + 1:end + 1] if c[0] != NEXT and c[0] not in WAITS]
    return start, rest, code, click


def stand_in_site(folder, work, start, rest, code, click):
    """A copy of the page's folder with the stand-in in the program's place."""
    site = os.path.join(work, "floor")
    shutil.rmtree(site, ignore_errors=True)
    shutil.copytree(folder, site)
    with open(os.path.join(site, "varnokt.js"), "w", encoding="utf-8") as f:
        f.write(STAND_IN % {"factory": CONTRACT["factory"], "page": json.dumps(CONTRACT["page_object"]),
                            "wait": page_call("wait_delivery"), "next": NEXT,
                            "start": json.dumps(start, ensure_ascii=False),
                            "rest": json.dumps(rest, ensure_ascii=False), "click_code": code,
                            "click": json.dumps(click, ensure_ascii=False)})
    with open(os.path.join(site, "varnokt-wasm.js"), "w", encoding="ascii") as f:
        f.write(EMPTY_WASM)
    return site


DRAWN = "(e => e && e.drawn)(window.__probe.entries[%d])"


def transfers(browser):
    """Bytes on the wire of each file of the last load, by its name."""
    names = {e["params"]["requestId"]: e["params"]["request"]["url"] for e in browser.events
             if e["method"] == "Network.requestWillBeSent"}
    sizes = {}
    for e in browser.events:
        if e["method"] == "Network.loadingFinished":
            url = names.get(e["params"]["requestId"], "?").split("?")[0]
            name = url.rsplit("/", 1)[-1] or "index.html"
            sizes[name] = sizes.get(name, 0) + e["params"]["encodedDataLength"]
    return sizes


def load(browser, page, url, what):
    """One load from navigation: the time the header was drawn, and the bytes
    transferred by file."""
    browser.events.clear()
    browser.dialogs.clear()
    page.url = url
    page.load(what)
    drawn = wait_until(f"{what} drawn", lambda: browser.evaluate(DRAWN % 0), timeout=120)
    page.settle()
    return drawn, transfers(browser)


def measure(browser, page, urls, loads):
    """Medians for each site, its loads taken in turns with the other's, so
    that whatever else the machine does falls on both alike."""
    figures = {site: {"first": [], "cpu4": [], "slow": [], "press": [], "sizes": None} for site in urls}

    def rounds(key, n, what):
        for _ in range(n):
            for site, url in urls.items():
                drawn, sizes = load(browser, page, url, f"the header ({site}, {what})")
                figures[site][key].append(drawn)
                figures[site]["sizes"] = figures[site]["sizes"] or sizes
                if key == "first":
                    for i in range(1, 5):
                        page.click("btn_google")
                        at = wait_until("its line drawn", lambda: browser.evaluate(DRAWN % i))
                        figures[site]["press"].append(at - browser.evaluate("window.__probe.ups.at(-1)"))

    rounds("first", loads, "here")
    browser.send("Emulation.setCPUThrottlingRate", rate=4)
    rounds("cpu4", loads, "4x CPU")
    browser.send("Emulation.setCPUThrottlingRate", rate=1)
    browser.send("Network.emulateNetworkConditions", offline=False, latency=150,
                 downloadThroughput=1_600_000 / 8, uploadThroughput=1_600_000 / 8)
    rounds("slow", max(3, loads // 2), "slow line")
    browser.send("Network.emulateNetworkConditions", offline=False, latency=0,
                 downloadThroughput=-1, uploadThroughput=-1)
    return figures


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("zip")
    parser.add_argument("--work", required=True)
    parser.add_argument("--loads", type=int, default=9)
    args = parser.parse_args()

    folder = unpack(args.zip, args.work)

    program = Server(folder)
    floor = None
    browser = Browser(args.work)
    try:
        recording = Page(browser, program.url)
        start, rest, code, click = record(browser, recording)
    finally:
        browser.close()
    try:
        floor = Server(stand_in_site(folder, args.work, start, rest, code, click))
        browser = Browser(args.work)
        try:
            page = Page(browser, program.url)
            browser.send("Network.enable")
            browser.send("Network.setCacheDisabled", cacheDisabled=True)
            browser.send("Network.setBypassServiceWorker", bypass=True)
            # The stand-in draws what the program draws.
            shown = "[document.getElementById('%s').innerHTML, document.title]" % CONTRACT["elements"]["stage"]
            # Each drawn with its own clock: the header's time is no difference.
            def shown_now():
                return [re.sub(r"\d{4}\.\d\d\.\d\d \d\d:\d\d:\d\d", "TIME", t) for t in page.js(shown)]
            load(browser, page, program.url, "the header, compared")
            time.sleep(1)
            drawn = shown_now()
            load(browser, page, floor.url, "the stand-in's header")
            try:
                wait_until("the stand-in's page as the program's", lambda: shown_now() == drawn, timeout=5)
            except TimeoutError:
                raise AssertionError(f"the stand-in draws another page: {page.js(shown)} against {drawn}") from None
            figures = measure(browser, page, {"program": program.url, "floor": floor.url}, args.loads)
        finally:
            browser.close()
    finally:
        program.close()
        if floor:
            floor.close()
    report(figures, args.loads, len(start), len(click))


def report(figures, loads, start_calls, click_calls):
    p, f = figures["program"], figures["floor"]
    sent = ("index.html", "varnokt.js", "varnokt-wasm.js")  # the page (its styles and script inlined) and the program

    def kb(sizes):
        return sum(sizes.get(n, 0) for n in sent) / 1024

    def ms(values):
        return statistics.median(values)

    rows = [
        (f"transferred per load, gzip: page, script, program", "≤ 64 KB",
         f"{kb(p['sizes']):.1f} KB", f"{kb(f['sizes']):.1f} KB", kb(p["sizes"]) / kb(f["sizes"])),
        (f"header drawn after navigation, median of {loads}", "≤ 35 ms",
         f"{ms(p['first']):.0f} ms", f"{ms(f['first']):.0f} ms", ms(p["first"]) / ms(f["first"])),
        (f"the same on 1.6 Mbit/s + 150 ms, median of {len(p['slow'])}", "≤ 1.2 s",
         f"{ms(p['slow']) / 1000:.2f} s", f"{ms(f['slow']) / 1000:.2f} s", ms(p["slow"]) / ms(f["slow"])),
        (f"the same at 4x CPU, median of {loads}", "≤ 80 ms",
         f"{ms(p['cpu4']):.0f} ms", f"{ms(f['cpu4']):.0f} ms", ms(p["cpu4"]) / ms(f["cpu4"])),
        (f"a click to its line drawn, median of {len(p['press'])}", "≤ 16.7 ms",
         f"{ms(p['press']):.1f} ms", f"{ms(f['press']):.1f} ms", ms(p["press"]) / ms(f["press"])),
    ]
    print(f"| {'figure (headless Chromium, here)':<52} | {'aim':<9} | {'program':>9} | {'floor':>9} | {'ratio':>5} |")
    print(f"|{'-' * 54}|{'-' * 11}|{'-' * 11}|{'-' * 11}|{'-' * 7}|")
    for what, aim, mine, floor, ratio in rows:
        print(f"| {what:<52} | {aim:<9} | {mine:>9} | {floor:>9} | {ratio:>5.2f} |")
    files = ", ".join(f"{n} {b}" for n, b in sorted(p["sizes"].items(), key=lambda kv: -kv[1]))
    print(f"| {'every file of a load, bytes on the wire: ' + files:<105} |")
    print(f"| {f'the floor: {start_calls} page calls to the first wait, {click_calls} for a click, no wasm':<105} |")


if __name__ == "__main__":
    main()
