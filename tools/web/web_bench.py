# SPDX-License-Identifier: MIT
"""Size and speed of the browser build in headless Chromium.

    python3 tools/web/web_bench.py build/web [--seconds 5] [--runs 3]

Prints the download (each file, raw and gzip-compressed), the time from the page's start
to its first game image, and the images per second on the home screen and in a level.
A first visit with --level saves a record past the tutorial, so later visits open home.
"""

import argparse
import gzip
import os
import statistics
import sys
import tempfile
import threading
import time
import urllib.parse

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browser import Browser  # noqa: E402
from web_scenario import Server  # noqa: E402

FILES = ["index.html", "page.js", "page.css", "game.js", "game.wasm", "game.data"]


def sizes(web_dir):
    total_raw = total_gz = 0
    for name in FILES:
        data = open(os.path.join(web_dir, name), "rb").read()
        packed = len(gzip.compress(data, 9))
        total_raw += len(data)
        total_gz += packed
        print(f"  {name:<11} {len(data) / 1e6:7.2f} MB  gzip {packed / 1e6:6.2f} MB")
    print(f"  {'total':<11} {total_raw / 1e6:7.2f} MB  gzip {total_gz / 1e6:6.2f} MB")


def measure(browser, url, seconds):
    """First image (ms from the page's start) and images per second after the start."""
    page = browser.open(url)
    first = page.wait_for("Module.swipebladeFirstImage", timeout=120)
    time.sleep(2)  # past the first scene's loading
    start_images = page.evaluate("Module.swipebladeImages")
    start = time.monotonic()
    time.sleep(seconds)
    images = page.evaluate("Module.swipebladeImages") - start_images
    rate = images / (time.monotonic() - start)
    page.close()
    return first, rate


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("web_dir")
    parser.add_argument("--seconds", type=float, default=5)
    parser.add_argument("--runs", type=int, default=3)
    args = parser.parse_args()

    print("download:")
    sizes(args.web_dir)
    server = Server(os.path.abspath(args.web_dir))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    base = f"http://127.0.0.1:{server.server_address[1]}/?"
    with tempfile.TemporaryDirectory(prefix="swipeblade-web-bench-") as profile:
        with Browser(os.path.join(profile, "chromium")) as browser:
            level = base + urllib.parse.urlencode([("level", "10"), ("seed", "1")])
            home = base + urllib.parse.urlencode([("set", "splash.skip=true")])
            results = {"level 10": [], "home": []}
            for _ in range(args.runs):
                results["level 10"].append(measure(browser, level, args.seconds))
                results["home"].append(measure(browser, home, args.seconds))
    for name, runs in results.items():
        firsts = [r[0] for r in runs]
        rates = [r[1] for r in runs]
        print(f"{name}: first image {statistics.median(firsts):.0f} ms after the page's start, "
              f"{statistics.median(rates):.1f} images/s (median of {len(runs)})")
    server.shutdown()
    return 0


if __name__ == "__main__":
    sys.exit(main())
