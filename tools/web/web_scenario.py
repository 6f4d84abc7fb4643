# SPDX-License-Identifier: MIT
"""Plays the browser build in headless Chromium, as a player's first visits.

    python3 tools/web/web_scenario.py build/web [--screenshots DIR] [--language english]

Serves the build from 127.0.0.1 and opens it in a fresh browser profile; each visit plays
an input script given in the address, and the page writes the report into its title once
the save is stored. The first visit is a new player's: the splash asks for consent and the
store sign-in, then the first tutorial level must be won and its level report reach the
statistics address (the same server). A second visit of the same profile is let in past
the splash without a press and finds the saved record: the second tutorial level. Then a
short visit of level 1 takes the tutorial as done, and the home screen's sign-in claims
its reward twice for a rewarded video that plays to its end. The page must have found the
software renderer behind WebGL's masked name. With --screenshots, more visits take
pictures of the splash, the home screen, the video and a run.

Exit code 0: passed; 1: failed; 77: nothing to test (no web build or no Chromium).
"""

import argparse
import functools
import http.server
import json
import os
import shutil
import sys
import tempfile
import threading
import urllib.parse

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browser import Browser, BrowserError  # noqa: E402

SKIP = 77

# Consent, the consent toggle, the store's sign-in panel and the start; then tutorial level 1: a
# swipe up starts it, a swipe left strikes both enemies.
FIRST_VISIT_SCRIPT = """# the splash of a new player
110 tap ConfirmBtn
115 tap RuleToggle
120 tap LoginBtn
142 tap AccountLoginBtn
165 tap StartGameBtn
# the first tutorial level
265 swipe up
365 swipe left
"""
# The sign-in calendar's first day, claimed twice for a video.
VIDEO_SCRIPT = "60 tap SignInBtn\n90 tap AdGetBtn\n"
# Read back from the page: the preferences and the save record as the game keeps them.
PREFS = "JSON.parse(FS.readFile('/save/swipeblade/prefs.json', {encoding: 'utf8'}))"


class Server(http.server.ThreadingHTTPServer):
    daemon_threads = True

    def __init__(self, root):
        self.root = root
        self.statistics = []
        super().__init__(("127.0.0.1", 0), functools.partial(Handler, directory=root))


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, ".wasm": "application/wasm",
                      ".data": "application/octet-stream", ".js": "text/javascript"}

    def do_POST(self):
        body = self.rfile.read(int(self.headers.get("Content-Length", 0)))
        if self.path != "/api/Statical/index":
            self.send_error(404)
            return
        self.server.statistics.append({"type": self.headers.get("Content-Type"), "body": body.decode()})
        reply = json.dumps({"msgs": {"error": "", "deviceID": "web-test"}}).encode()
        self.send_response(200)
        self.send_header("Content-Type", "application/json")
        self.send_header("Content-Length", str(len(reply)))
        self.end_headers()
        self.wfile.write(reply)

    def log_message(self, *args):
        pass


def visit(browser, base, params, timeout, safe_area=None):
    """Opens the page with `params`, waits for the report; returns it, the preferences with
    the save record (under "AppData") and the page's console."""
    url = base + "?" + urllib.parse.urlencode(params)
    page = browser.open(url, safe_area=safe_area)
    try:
        title = page.wait_for("document.title.startsWith('report ') || document.title.startsWith('failed')"
                              " ? document.title : ''", timeout=timeout)
    except BrowserError:
        print("\n".join(browser.console()[-30:]), file=sys.stderr)
        raise
    prefs = page.evaluate(PREFS) if title.startswith("report ") else None
    if prefs is not None:
        prefs["notch"] = page.evaluate("Module.swipebladeNotch()")
    page.close()
    console = browser.console()
    if not title.startswith("report "):
        print("\n".join(console[-30:]), file=sys.stderr)
        raise BrowserError(f"the page failed: {title}")
    prefs["AppData"] = json.loads(prefs["AppData"])
    return json.loads(title[len("report "):]), prefs, console


def picture(browser, base, params, frames, file, timeout):
    """Opens the page with `params` and takes a picture once `frames` game frames ran."""
    page = browser.open(base + "?" + urllib.parse.urlencode(params))
    page.wait_for(f"Module.swipebladeFrames > {frames}", timeout=timeout)
    page.screenshot(file)
    page.close()


def check(condition, what, report):
    if condition:
        return True
    print(f"FAILED: {what}\n  report: {json.dumps(report)[:2000]}", file=sys.stderr)
    return False


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("web_dir")
    parser.add_argument("--screenshots", help="folder for pictures of a run and the home screen")
    parser.add_argument("--language", default="chinese")
    # Seconds a visit may take: software WebGL on a busy machine draws only a few images a second.
    parser.add_argument("--timeout", type=float, default=600)
    args = parser.parse_args()

    if not os.path.isfile(os.path.join(args.web_dir, "game.wasm")):
        print(f"skipped: no web build in {args.web_dir} (bash scripts/web.sh makes one)")
        return SKIP
    if not shutil.which("chromium"):
        print("skipped: no chromium")
        return SKIP

    server = Server(os.path.abspath(args.web_dir))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    base = f"http://127.0.0.1:{server.server_address[1]}/"
    ok = True
    with tempfile.TemporaryDirectory(prefix="swipeblade-web-") as profile:
        with Browser(os.path.join(profile, "chromium"), log_file=os.path.join(profile, "chromium.log")) as browser:
            common = [("language", args.language), ("seed", "1"), ("report", "1"),
                      ("set", f"statistics.host={base.rstrip('/')}"), ("set", "statistics.gameId=7")]
            first, prefs, console = visit(browser, base, common + [("frames", "485"), ("script", FIRST_VISIT_SCRIPT)],
                                          args.timeout)
            run = first.get("run", {})
            ok &= check(prefs.get("Rule_Agree") == 1 and "splash" not in first,
                        "the first visit gives consent and signs in on the splash", first)
            ok &= check(run.get("outcome") == "won" and run.get("kills") == run.get("targets") == 2 and
                        prefs["AppData"].get("teaching") == 2, "the first visit wins the first tutorial level", first)
            sent = [json.loads(s["body"]) for s in server.statistics]
            ok &= check(len(sent) == 1 and sent[0].get("rpc") == 1001 and sent[0]["msgs"].get("gameId") == 7 and
                        server.statistics[0]["type"] == "application/json",
                        f"one level report reaches the statistics server: {server.statistics}", first)
            window = [line for line in console if line.startswith("Window ") or "] Window " in line]
            ok &= check(window and "SwiftShader" in window[0] and "MSAA 0" in window[0],
                        f"the page finds the software renderer and draws without multisampling: {window}", first)
            # WebGL keeps the drawing buffer when asked: what changed is drawn straight into it.
            ok &= check(window and "kept image (WebGL preserveDrawingBuffer)" in window[0] and
                        first.get("perf", {}).get("present") == "window",
                        f"the page keeps its drawing buffer and redraws only what changed into it: {window}", first)

            # A page starts with an empty memory file system: what it finds came from IndexedDB.
            second, prefs, _ = visit(browser, base, common + [("frames", "260")], args.timeout)
            run = second.get("run", {})
            ok &= check("splash" not in second and run.get("targets") == 3 and run.get("kills") == 0 and
                        prefs["AppData"].get("teaching") == 2,
                        "the second visit is let in and goes on with tutorial level 2 of the saved record", second)

            # Past the tutorial, as a scene card's start takes it; then the home screen. This
            # browser hides its renderer's name: a fill test tells the software rasteriser.
            _, prefs, console = visit(browser, base, common + [("level", "1"), ("frames", "10"),
                                                               ("renderer", "hidden")], args.timeout)
            # The browser's console holds every visit's lines: this visit's are the last.
            window = [line for line in console if line.startswith("Window ") or "] Window " in line]
            ok &= check(window and "software (fill test)" in window[-1] and "MSAA 0" in window[-1],
                        f"with the renderer's name hidden a fill test finds software and no multisampling: {window}",
                        {})
            money = prefs["AppData"].get("moneyNum", 0)
            home = common + [("set", "splash.skip=true"), ("set", "sdk.video.outcome=watched"),
                             ("set", "sdk.video.seconds=1")]
            # On a phone with a notch: the page hands the game the part of the canvas under it.
            third, prefs, console = visit(browser, base, home + [("frames", "400"), ("script", VIDEO_SCRIPT)],
                                          args.timeout, safe_area={"top": 64})
            ok &= check(abs(prefs["notch"] - 64 / 1280) < 1e-6,
                        f"the page tells the game of a notch 64 px high: {prefs['notch']}", third)
            ok &= check(third.get("ui", {}).get("layer") == "MainLayer" and "OnAdCallBack:true" in "\n".join(console) and
                        prefs["AppData"].get("moneyNum") == money + 200 and
                        prefs["AppData"].get("dayHaveOk", [False])[0] is True,
                        "a video watched to its end on the home screen doubles the sign-in reward", third)

            if args.screenshots:
                shots = args.screenshots
                os.makedirs(shots, exist_ok=True)
                lang = [("language", args.language)]
                picture(browser, base, lang + [("set", "splash.skip=true")], 150,
                        os.path.join(shots, f"web_home_{args.language}.png"), args.timeout)
                picture(browser, base, lang + [("level", "10"), ("seed", "1")], 400,
                        os.path.join(shots, f"web_run_{args.language}.png"), args.timeout)
        if args.screenshots:
            # A new player's splash, and a sign-in not yet claimed, need a profile of their own.
            with Browser(os.path.join(profile, "fresh")) as browser:
                picture(browser, base, lang, 105, os.path.join(shots, f"web_splash_{args.language}.png"), args.timeout)
                visit(browser, base, lang + [("level", "1"), ("frames", "10"), ("report", "1")], args.timeout)
                picture(browser, base, lang + [("set", "splash.skip=true"), ("set", "sdk.video.seconds=30"),
                                               ("script", VIDEO_SCRIPT)], 200,
                        os.path.join(shots, f"web_video_{args.language}.png"), args.timeout)
    server.shutdown()
    print("web scenario: " + ("passed" if ok else "FAILED"))
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
