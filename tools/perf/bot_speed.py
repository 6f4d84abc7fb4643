#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Plays every level headless with the bot and measures how much faster than real time it
runs, start-up and quit included: the game time of a run (its frames at 60 a second) over
the process's wall time. Prints the figures over all levels and the slowest levels.

  python3 tools/perf/bot_speed.py --game build/dev/game [--levels 1-240] [--jobs 4] [--slowest 10]

Each level runs as `game --headless --level N --autoplay --seed 1` in a fresh data folder;
the figures come from the wall clock and the CPU time of the process and the report's
`frames` and `perf` section (`firstFrameMs`: process start to the first frame). Runs in parallel
(`--jobs`) share the machine, so say the load with the figures.
"""
import argparse
import concurrent.futures
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))


def parse_levels(text):
    levels = []
    for part in text.split(","):
        if "-" in part:
            first, last = part.split("-")
            levels.extend(range(int(first), int(last) + 1))
        elif part:
            levels.append(int(part))
    return levels


def play(game, level, work):
    data = os.path.join(work, "data-{}".format(level))
    report = os.path.join(work, "report-{}.json".format(level))
    command = [game, "--headless", "--level", str(level), "--autoplay", "--seed", "1", "--data-dir", data,
               "--report", report, "--log-level", "error"]
    start = time.monotonic()
    process = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    # The process's own CPU time: on a busy machine the wall clock mostly measures the wait.
    _, status, usage = os.wait4(process.pid, 0)
    wall = time.monotonic() - start
    cpu = usage.ru_utime + usage.ru_stime
    stderr = process.stderr.read()
    process.stderr.close()
    process.returncode = os.waitstatus_to_exitcode(status)
    shutil.rmtree(data, ignore_errors=True)
    if process.returncode != 0 or not os.path.exists(report):
        return {"level": level, "error": (stderr or "no report")[-300:]}
    with open(report) as f:
        result = json.load(f)
    frames = result.get("frames", 0)
    perf = result.get("perf", {})
    return {
        "level": level,
        "frames": frames,
        "wall": wall,
        "speed": frames / 60.0 / wall if wall > 0 else 0.0,
        "cpu": cpu,
        "cpuSpeed": frames / 60.0 / cpu if cpu > 0 else 0.0,
        "startMs": perf.get("firstFrameMs", 0.0),
        "peakRssMiB": perf.get("peakRssMiB", 0.0),
        "outcome": result.get("run", {}).get("outcome", "?"),
    }


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--game", default=os.path.join(ROOT, "build", "dev", "game"))
    parser.add_argument("--levels", default="1-240")
    parser.add_argument("--jobs", type=int, default=4)
    parser.add_argument("--slowest", type=int, default=10)
    parser.add_argument("--json", help="also write every level's figures to this file")
    options = parser.parse_args()
    game = os.path.abspath(options.game)
    levels = parse_levels(options.levels)

    work = tempfile.mkdtemp(prefix="bot-speed-")
    try:
        with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, options.jobs)) as pool:
            results = list(pool.map(lambda lv: play(game, lv, work), levels))
    finally:
        shutil.rmtree(work, ignore_errors=True)

    failed = [r for r in results if "error" in r]
    good = [r for r in results if "error" not in r]
    for r in failed:
        print("level {}: failed: {}".format(r["level"], r["error"]), file=sys.stderr)
    if not good:
        sys.exit("no level ran")
    load = os.getloadavg()[0]
    speeds = [r["speed"] for r in good]
    print("{} levels, {} at a time, load average {:.1f} on {} cores".format(len(good), options.jobs, load,
                                                                           os.cpu_count()))
    print("times real time: min {:.0f}, median {:.0f}; start-up (to the first frame) median {:.0f} ms, max {:.0f} ms; "
          "wall median {:.2f} s, max {:.2f} s; peak RSS max {:.0f} MiB".format(
              min(speeds), statistics.median(speeds), statistics.median(r["startMs"] for r in good),
              max(r["startMs"] for r in good), statistics.median(r["wall"] for r in good),
              max(r["wall"] for r in good), max(r["peakRssMiB"] for r in good)))
    cpu_speeds = [r["cpuSpeed"] for r in good]
    print("times real time per CPU second of the process (what the load hardly changes): min {:.0f}, median {:.0f}; "
          "CPU per level median {:.2f} s, max {:.2f} s".format(min(cpu_speeds), statistics.median(cpu_speeds),
                                                            statistics.median(r["cpu"] for r in good),
                                                            max(r["cpu"] for r in good)))
    lost = [r["level"] for r in good if r["outcome"] != "won"]
    if lost:
        print("not won: " + ", ".join(str(lv) for lv in lost))
    print("\nslowest levels (times real time):")
    print("| level | × real time | × per CPU second | frames | wall (s) | CPU (s) | start-up (ms) | peak RSS (MiB) |")
    print("| --- | --- | --- | --- | --- | --- | --- | --- |")
    for r in sorted(good, key=lambda r: r["speed"])[:options.slowest]:
        print("| {} | {:.0f} | {:.0f} | {} | {:.2f} | {:.2f} | {:.0f} | {:.0f} |".format(
            r["level"], r["speed"], r["cpuSpeed"], r["frames"], r["wall"], r["cpu"], r["startMs"], r["peakRssMiB"]))
    if options.json:
        with open(options.json, "w") as f:
            json.dump(results, f, indent=1)
    if failed:
        sys.exit(1)


if __name__ == "__main__":
    main()
