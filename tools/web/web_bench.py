# SPDX-License-Identifier: MIT
"""Size and speed of the browser build in headless Chromium.

    python3 tools/web/web_bench.py build/web [--seconds 5] [--runs 3] [--profile]

Prints the download (each file, raw and gzip-compressed), the machine's load, and for a
bare WebGL 2 page that only clears itself (tools/web/floor.html, the floor), the home
screen and level 10: the time from the page's start to its first image and the images
per second. A first visit plays a few frames of level 1 and quits, which saves a record
past the tutorial, so the home visits open the home screen.

--profile also times every animation frame callback of the page (the game's frames run
in one) and counts its WebGL calls per image, the calls that wait for the GPU process
(getError, getParameter, ...) and the bytes of vertices and textures uploaded per image.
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
HERE = os.path.dirname(os.path.abspath(__file__))


def sizes(web_dir):
    total_raw = total_gz = 0
    for name in FILES:
        data = open(os.path.join(web_dir, name), "rb").read()
        packed = len(gzip.compress(data, 9))
        total_raw += len(data)
        total_gz += packed
        print(f"  {name:<11} {len(data) / 1e6:7.2f} MB  gzip {packed / 1e6:6.2f} MB")
    print(f"  {'total':<11} {total_raw / 1e6:7.2f} MB  gzip {total_gz / 1e6:6.2f} MB")


def measure(browser, url, seconds, profile):
    """First image (ms from the page's start), images per second after the start and, with
    a profile, what an image cost."""
    page = browser.open(url, before=profile)
    first = page.wait_for("Module.swipebladeFirstImage", timeout=120)
    time.sleep(2)  # past the first scene's loading
    start_images = page.evaluate("Module.swipebladeImages")
    if profile:
        page.evaluate("swipebladeProfile.take(), 0")
    start = time.monotonic()
    time.sleep(seconds)
    images = page.evaluate("Module.swipebladeImages") - start_images
    rate = images / (time.monotonic() - start)
    taken = page.evaluate("swipebladeProfile.take()") if profile else None
    page.close()
    return {"first": first, "rate": rate, "images": images, "profile": taken}


def show_profile(name, run):
    p = run["profile"]
    images = max(1, run["images"])
    ms = sorted(p["callbackMs"])
    if ms:
        print(f"    {name}: animation frame callbacks {len(ms)}, ms p50 {ms[len(ms) // 2]:.1f} "
              f"p90 {ms[int(len(ms) * 0.9)]:.1f} max {ms[-1]:.1f}")
    calls = sorted(p["calls"].items(), key=lambda kv: -kv[1])
    total = sum(c for _, c in calls)
    print(f"    {name}: WebGL calls per image {total / images:.0f}, waiting on the GPU process "
          f"{p['sync'] / images:.2f}, uploaded {p['uploaded'] / images / 1024:.0f} KiB per image ("
          + ", ".join(f"{n} {b / images / 1024:.0f}" for n, b in sorted(p["uploads"].items())) + ")")
    print("      " + ", ".join(f"{n} {c / images:.1f}" for n, c in calls[:12]))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("web_dir")
    parser.add_argument("--seconds", type=float, default=5)
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--profile", action="store_true", help="time the frames and count the WebGL calls")
    parser.add_argument("--window", default="720x1280", help="the browser's viewport, WxH")
    parser.add_argument("--game-args", default="", help="more address parameters, e.g. 'set=window.smooth=true'")
    args = parser.parse_args()

    print("download:")
    sizes(args.web_dir)
    profile = open(os.path.join(HERE, "profile.js")).read() if args.profile else None
    server = Server(os.path.abspath(args.web_dir))
    floor_server = Server(HERE)
    for s in (server, floor_server):
        threading.Thread(target=s.serve_forever, daemon=True).start()
    base = f"http://127.0.0.1:{server.server_address[1]}/?"
    extra = urllib.parse.parse_qsl(args.game_args)
    with tempfile.TemporaryDirectory(prefix="swipeblade-web-bench-") as folder:
        width, height = (int(v) for v in args.window.split("x"))
        with Browser(os.path.join(folder, "chromium"), width=width, height=height) as browser:
            # A record past the tutorial, as the desktop's tests make one.
            page = browser.open(base + urllib.parse.urlencode([("level", "1"), ("frames", "10"), ("report", "1")]))
            page.wait_for("document.title.startsWith('report ')", timeout=300)
            page.close()
            cases = {
                "floor": f"http://127.0.0.1:{floor_server.server_address[1]}/floor.html?width={width}&height={height}",
                "home": base + urllib.parse.urlencode([("set", "splash.skip=true")] + extra),
                "level 10": base + urllib.parse.urlencode([("level", "10"), ("seed", "1")] + extra),
            }
            results = {name: [] for name in cases}
            load = []
            for _ in range(args.runs):
                for name, url in cases.items():
                    load.append(os.getloadavg()[0])
                    results[name].append(measure(browser, url, args.seconds, profile))
    print(f"load average while measuring: {min(load):.1f}-{max(load):.1f} on {os.cpu_count()} cores")
    for name, runs in results.items():
        firsts = [r["first"] for r in runs]
        rates = [r["rate"] for r in runs]
        print(f"{name}: first image {statistics.median(firsts):.0f} ms after the page's start, "
              f"{statistics.median(rates):.1f} images/s (median of {len(runs)}: "
              + ", ".join(f"{r:.1f}" for r in rates) + ")")
        if profile:
            show_profile(name, sorted(runs, key=lambda r: r["rate"])[len(runs) // 2])
    for s in (server, floor_server):
        s.shutdown()
    return 0


if __name__ == "__main__":
    sys.exit(main())
