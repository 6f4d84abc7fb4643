#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Checks that the folders of src/ include each other one way only.

Each #include "folder/..." of a file under src/ is an edge between two folders
(platform/<module> counts as a folder of its own). Folders that reach each other form
a cycle, and every cycle is an error, except the one the run itself makes: the hero,
the run dialog, the level controller and the level banner call each other while a run
plays and are reached from every part of the run, so includes from or of the files of
those four classes are left out of the graph. The includes listed in PENDING still
point the wrong way, each until its part moves; they are left out too, and named.
Prints each cycle with the includes that make it; exits 1 when there is one.
"""
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
SRC = ROOT / "src"

# The run loop: files of these classes may include each other across folders.
RUN_LOOP = ("run/PlayerControl", "run/RunDlg", "run/ScenesInfo", "screens/TopLevelsDlg")

# Includes that still close a cycle between the play folders (screens -> run -> enemies),
# as (file, included header).
PENDING = {
}

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def folder(path):
    parts = pathlib.PurePosixPath(path).parts
    if len(parts) < 2:
        return None
    return "/".join(parts[:2]) if parts[0] == "platform" else parts[0]


def in_run_loop(path):
    stem = str(pathlib.PurePosixPath(path).with_suffix(""))
    return any(stem == c or stem.startswith(c) and stem[len(c)].isupper() for c in RUN_LOOP)


def edges():
    found = {}
    for file in sorted(SRC.rglob("*")):
        if file.suffix not in (".h", ".cpp"):
            continue
        source = file.relative_to(SRC).as_posix()
        here = folder(source)
        for target in INCLUDE.findall(file.read_text(encoding="utf-8", errors="replace")):
            there = folder(target)
            if not there or there == here or not (SRC / target).exists():
                continue
            if in_run_loop(source) or in_run_loop(target) or (source, target) in PENDING:
                continue
            found.setdefault((here, there), []).append((source, target))
    return found


def cycles(graph_edges):
    graph = {}
    for a, b in graph_edges:
        graph.setdefault(a, set()).add(b)
        graph.setdefault(b, set())
    # Tarjan's strongly connected components.
    index, low, stack, on, out = {}, {}, [], set(), []

    def visit(v):
        index[v] = low[v] = len(index)
        stack.append(v)
        on.add(v)
        for w in sorted(graph[v]):
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            part = []
            while True:
                w = stack.pop()
                on.discard(w)
                part.append(w)
                if w == v:
                    break
            if len(part) > 1:
                out.append(sorted(part))

    sys.setrecursionlimit(10000)
    for v in sorted(graph):
        if v not in index:
            visit(v)
    return out


def main():
    found = edges()
    bad = cycles(found)
    for part in bad:
        print("folder cycle: " + " <-> ".join(part))
        for (a, b), includes in sorted(found.items()):
            if a in part and b in part:
                for source, target in includes:
                    print(f"  {a} -> {b}: src/{source} includes {target}")
    if bad:
        return 1
    stale = sorted(p for p in PENDING if not (SRC / p[0]).exists() or p[1] not in (SRC / p[0]).read_text())
    for source, target in stale:
        print(f"pending include gone, take it off the list: src/{source} -> {target}")
    if stale:
        return 1
    folders = {a for a, _ in found} | {b for _, b in found}
    print(f"folders: {len(folders)} point one way; {len(PENDING)} includes pending")
    return 0


if __name__ == "__main__":
    sys.exit(main())
