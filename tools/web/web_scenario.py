# SPDX-License-Identifier: MIT
"""Plays the browser build in headless Chromium, as a player's first two visits.

    python3 tools/web/web_scenario.py build/web [--screenshots DIR] [--language english]

Serves the build from 127.0.0.1, opens it in a fresh browser profile and plays the first
tutorial level from an input script given in the address; the page writes the report
into its title once the save is stored. The first visit must win the level and send the
level report to the statistics address (the same server); a second visit of the same
profile must find the saved record and go on with the second tutorial level. With
--screenshots, two more visits take pictures of a run and of the home screen.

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

# Tutorial level 1: a swipe up starts it, a swipe left strikes both enemies.
TUTORIAL_SCRIPT = """# the first tutorial level
100 swipe up
200 swipe left
"""
# Read back from the page: the save record as the game keeps it.
SAVED_RECORD = "JSON.parse(JSON.parse(FS.readFile('/save/swipeblade/prefs.json', {encoding: 'utf8'})).AppData)"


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


def visit(browser, base, params, timeout):
    """Opens the page with `params`, waits for the report; returns it and the save record."""
    url = base + "?" + urllib.parse.urlencode(params)
    page = browser.open(url)
    try:
        title = page.wait_for("document.title.startsWith('report ') || document.title.startsWith('failed')"
                              " ? document.title : ''", timeout=timeout)
    except BrowserError:
        print("\n".join(browser.console()[-30:]), file=sys.stderr)
        raise
    record = page.evaluate(SAVED_RECORD) if title.startswith("report ") else None
    page.close()
    if not title.startswith("report "):
        print("\n".join(browser.console()[-30:]), file=sys.stderr)
        raise BrowserError(f"the page failed: {title}")
    return json.loads(title[len("report "):]), record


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
            # Past the splash's consent and store login, which the desktop's tests cover.
            common = [("language", args.language), ("seed", "1"), ("report", "1"), ("set", "splash.skip=true"),
                      ("set", "window.msaa=0"),
                      ("set", f"statistics.host={base.rstrip('/')}"), ("set", "statistics.gameId=7")]
            first, record = visit(browser, base, common + [("frames", "320"), ("script", TUTORIAL_SCRIPT)],
                                  args.timeout)
            run = first.get("run", {})
            ok &= check(run.get("outcome") == "won" and run.get("kills") == run.get("targets") == 2 and
                        record.get("teaching") == 2, "the first visit wins the first tutorial level", first)
            sent = [json.loads(s["body"]) for s in server.statistics]
            ok &= check(len(sent) == 1 and sent[0].get("rpc") == 1001 and sent[0]["msgs"].get("gameId") == 7 and
                        server.statistics[0]["type"] == "application/json",
                        f"one level report reaches the statistics server: {server.statistics}", first)

            # A page starts with an empty memory file system: what it finds came from IndexedDB.
            second, record = visit(browser, base, common + [("frames", "120")], args.timeout)
            run = second.get("run", {})
            ok &= check(run.get("targets") == 3 and run.get("kills") == 0 and record.get("teaching") == 2,
                        "the second visit finds the saved record and goes on with tutorial level 2", second)

            if args.screenshots:
                os.makedirs(args.screenshots, exist_ok=True)
                page = browser.open(base + "?" + urllib.parse.urlencode(
                    [("language", args.language), ("level", "1"), ("seed", "1")]))
                page.wait_for("Module.swipebladeImages > 300", timeout=args.timeout)
                page.screenshot(os.path.join(args.screenshots, f"web_run_{args.language}.png"))
                page.close()
                page = browser.open(base + "?" + urllib.parse.urlencode(
                    [("language", args.language), ("set", "splash.skip=true")]))
                page.wait_for("Module.swipebladeImages > 120", timeout=args.timeout)
                page.screenshot(os.path.join(args.screenshots, f"web_home_{args.language}.png"))
                page.close()
    server.shutdown()
    print("web scenario: " + ("passed" if ok else "FAILED"))
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
