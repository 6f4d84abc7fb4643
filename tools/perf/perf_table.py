#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Measures the windowed game under Xvfb (Mesa's software GL) beside the floor of a bare
SDL2 + GL window, and prints the table of the README.

Each case runs in its own Xvfb: the floor (tools/perf/floor_window.cpp, built here), the
home screen of a save whose tutorial is over, and levels played by the bot. The figures are
the "perf" section of the game's --report; with --runs N each is the median of N runs.

The frame rate and the CPU count from the second frame on, in the game and the floor alike:
the first frame is the end of the start, which "first frame shown" and the start-up lines
below the table give.

  python3 tools/perf/perf_table.py --game build/dev/game [--frames 600] [--runs 3]
                                   [--window 720x1280] [--levels 10 18] [--game-args ...]
"""
import argparse
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))

ROWS = [
    ("fps", "frames a second", "{:.1f}"),
    ("framesOver33Ms", "frames over 33 ms", "{:.0f}"),
    ("frameMsP50", "frame time p50 (ms)", "{:.1f}"),
    ("frameMsP99", "frame time p99 (ms)", "{:.1f}"),
    ("frameMsMax", "frame time max after the first (ms)", "{:.1f}"),
    ("workMsP50", "frame work p50 (ms)", "{:.2f}"),
    ("cores", "CPU (cores)", "{:.2f}"),
    ("peakRssMiB", "peak RSS (MiB)", "{:.0f}"),
    ("firstFrameMs", "first frame shown (ms)", "{:.0f}"),
    ("drawCalls", "draw calls a frame", "{:.0f}"),
    ("triangles", "triangles a frame", "{:.0f}"),
    ("redrawnShare", "share of the screen redrawn a frame", "{:.2f}"),
    ("interfaceRefills", "share of canvases refilled a frame", "{:.2f}"),
]
# Rows also shown as a ratio to the floor, and which way is better.
RATIOS = {"fps": "higher", "cores": "lower", "peakRssMiB": "lower", "firstFrameMs": "lower"}


def build_floor(out_dir):
    binary = os.path.join(out_dir, "floor_window")
    flags = subprocess.run(["pkg-config", "--cflags", "--libs", "sdl2", "epoxy"], check=True,
                           capture_output=True, text=True).stdout.split()
    subprocess.run(["g++", "-std=c++20", "-O2", os.path.join(HERE, "floor_window.cpp"), "-o", binary] + flags,
                   check=True)
    return binary


def xvfb(command, width, height, timeout):
    screen = "-screen 0 {}x{}x24".format(max(1280, width + 64), max(1024, height + 64))
    return subprocess.run(["xvfb-run", "-a", "-s", screen] + command, capture_output=True, text=True,
                          timeout=timeout)


def run_floor(binary, width, height, frames):
    done = xvfb([binary, str(width), str(height), str(frames)], width, height, frames / 10 + 60)
    if done.returncode != 0:
        sys.exit("floor window failed: " + done.stderr)
    return json.loads(done.stdout.strip().splitlines()[-1])["perf"]


def run_game(game, args, width, height, frames, work, extra):
    report = os.path.join(work, "report.json")
    if os.path.exists(report):
        os.remove(report)
    command = [game, "--window", "{}x{}".format(width, height), "--frames", str(frames), "--report", report,
               "--log-level", "warning", "--seed", "1"] + args + extra
    done = xvfb(command, width, height, frames / 10 + 120)
    if done.returncode != 0 or not os.path.exists(report):
        sys.exit("game failed ({}): {}".format(" ".join(command), done.stderr[-2000:]))
    with open(report) as f:
        return json.load(f)["perf"]


def home_save(game, work):
    # A short headless level takes the tutorial as done, so the next start shows the home screen.
    data = os.path.join(work, "home-data")
    shutil.rmtree(data, ignore_errors=True)
    subprocess.run([game, "--headless", "--data-dir", data, "--level", "1", "--frames", "10"], check=True,
                   capture_output=True)
    return data


def median(samples):
    result = {key: statistics.median(s[key] for s in samples) for key in samples[0] if
              isinstance(samples[0][key], (int, float))}
    # The steps of the start (ms since the process started), each the median of the runs.
    steps = samples[0].get("startMs", {})
    result["startMs"] = {step: statistics.median(s.get("startMs", {}).get(step, 0) for s in samples) for step in steps}
    return result


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--game", default=os.path.join(ROOT, "build", "dev", "game"))
    parser.add_argument("--frames", type=int, default=600)
    parser.add_argument("--runs", type=int, default=1)
    parser.add_argument("--window", default="720x1280")
    parser.add_argument("--levels", type=int, nargs="*", default=[10, 18])
    parser.add_argument("--game-args", nargs=argparse.REMAINDER, default=[],
                        help="more arguments for every game run, e.g. --set window.msaa=4")
    parser.add_argument("--json", help="also write the medians to this file")
    options = parser.parse_args()
    width, height = (int(v) for v in options.window.split("x"))
    game = os.path.abspath(options.game)

    work = tempfile.mkdtemp(prefix="perf-table-")
    try:
        floor = build_floor(work)
        columns = [("SDL2 + GL window (floor)", lambda: run_floor(floor, width, height, options.frames))]
        data = home_save(game, work)
        columns.append(("home", lambda: run_game(game, ["--data-dir", data, "--set", "splash.skip=true"], width, height, options.frames, work,
                                                 options.game_args)))
        for level in options.levels:
            def level_run(level=level):
                fresh = os.path.join(work, "level-data")
                shutil.rmtree(fresh, ignore_errors=True)
                return run_game(game, ["--data-dir", fresh, "--level", str(level), "--autoplay"], width, height,
                                options.frames, work, options.game_args)
            columns.append(("level {}".format(level), level_run))

        results = []
        # Round robin, so a busy moment of the machine spreads over every column.
        samples = [[] for _ in columns]
        for _ in range(options.runs):
            for i, (_, run) in enumerate(columns):
                samples[i].append(run())
        results = [median(s) for s in samples]
    finally:
        shutil.rmtree(work, ignore_errors=True)

    floor_result = results[0]
    names = [name for name, _ in columns]
    print("{}, {} frames a case, median of {} run(s)\n".format(options.window, options.frames, options.runs))
    print("| | " + " | ".join(names) + " |")
    print("| --- |" + " --- |" * len(names))
    for key, label, fmt in ROWS:
        cells = []
        for i, result in enumerate(results):
            value = result.get(key)
            if value is None:  # the floor does not count it
                cells.append("-")
                continue
            cell = fmt.format(value)
            if key in RATIOS and i > 0 and floor_result.get(key):
                cell += " ({:.2f}×)".format(value / floor_result[key])
            cells.append(cell)
        print("| {} | {} |".format(label, " | ".join(cells)))
    print("\nStart-up, ms since the process started (the first image is the window's first swap):\n")
    for name, result in zip(names, results):
        steps = ", ".join("{} {:.0f}".format(step, ms) for step, ms in result.get("startMs", {}).items())
        print("- {}: {}".format(name, steps))
    if options.json:
        with open(options.json, "w") as f:
            json.dump(dict(zip(names, results)), f, indent=2)


if __name__ == "__main__":
    main()
