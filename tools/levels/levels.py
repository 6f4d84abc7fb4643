#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Level layouts: generate them from the ASCII maps, check them and solve them.

  levels.py generate [--maps DIR] [--assets DIR]   maps/*.txt -> assets/levels/<folder>/<name>.json
  levels.py check [--assets DIR] [FILE ...]        load, check and solve every layout
  levels.py rows --levels 21-60,71-120 [--assets DIR]  write their rows of levels.csv and enemies.csv
  levels.py stats [--game BIN --jobs N --tries N] [--levels 21,22]  per level: targets, ranged enemies, hazards,
                                                   shortest clear against the limit, the bot's run
  levels.py show FILE ...                          draw layout files as maps

The check reads each layout as the game does, then simulates the hero's slides (start at
the origin, slide until an obstacle or the boundary, strike every target passed within
reach, turn on turn plates, die on spikes and blades) and searches the fewest moves that
clear every target. It proves the level can be won within its limit from the level table
(assets/config/levels.csv: moves for step levels, an estimate of seconds for timed ones).
Enemies are taken at their start positions and die at the first strike. Exit status 0
when every layout passes.
"""

import argparse
import csv
import json
import math
import os
import re
import sys
from collections import deque

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))



def game_constants(*headers):
    """The float constants of the game's headers (`static constexpr float kName = ...;`), so
    the board and the slide rule have one source: src/run/LevelLayout.h (LevelBoard) and
    src/run/LevelSolver.h (the hero's rules the game's own check plays with)."""
    values = {}
    for header in headers:
        text = open(os.path.join(ROOT, "src", "run", header), encoding="utf-8").read()
        for name, expr in re.findall(r"static constexpr float (k\w+) = ([^;]+);", text):
            expr = re.sub(r"(\d)f\b", r"\1", expr)
            values[name] = float(eval(expr, {"__builtins__": {}}, dict(values)))
    return values


GAME = game_constants("LevelLayout.h", "LevelSolver.h")
MIN_X, MAX_X, MIN_Z, MAX_Z = GAME["kMinX"], GAME["kMaxX"], GAME["kMinZ"], GAME["kMaxZ"]
CELL = GAME["kCell"]
COLS, ROWS = int(round((MAX_X - MIN_X) / CELL)) + 1, int(round((MAX_Z - MIN_Z) / CELL)) + 1
BOUNDARY_STAND_OFF = GAME["kBoundaryStandOff"]  # stop line to wall origin
WALL_FACE = BOUNDARY_STAND_OFF - 0.5            # stop line to the wall's inner face (walls 1 unit thick)
MIN_SLIDE_HIT = GAME["kMinSlide"]               # a hit nearer than this starts no slide
REACH = GAME["kReach"]                          # visionDes: a target within this of the hero is struck
TARGET_HALF_WIDTH = GAME["kTargetHalfWidth"]    # how far off the line of a slide a target is still met
HERO_HALF_WIDTH = GAME["kHeroHalfWidth"]
SPIKE_RADIUS = GAME["kSpikeRadius"]
BLADE_RADIUS = GAME["kBladeRadius"]
RAY_LENGTH = 100.0

# Timing estimate of one move for timed levels: the player's pause and swipe, then the
# slide itself (18 units/s, +1.5 each frame at 60 frames/s); plus the ready panel's wait.
THINK_SECONDS = GAME["kThinkSeconds"]
READY_SECONDS = GAME["kReadySeconds"]

DIRS = [(-1.0, 0.0), (1.0, 0.0), (0.0, 1.0), (0.0, -1.0)]  # 0 -x, 1 +x, 2 +z, 3 -z
DIR_NAMES = ["left", "right", "up", "down"]
FOLDERS = ["forest", "christmas", "office", "desert"]
TUTORIAL = "tutorial"


def enum_members(name):
    """Member names of a GAME_ENUM list in src/core/Enums.h, in value order."""
    text = open(os.path.join(ROOT, "src", "core", "Enums.h"), encoding="utf-8").read()
    m = re.search(r"#define %s\(X\)(.*?)\nGAME_ENUM" % re.escape(name), text, re.S)
    if not m:
        raise SystemExit("levels: %s not found in src/core/Enums.h" % name)
    return re.findall(r"X\((\w+)\)", m.group(1))


AI_ENEMY = enum_members("ENUMS_AI_ENEMY_ID")
OBSTACLES = enum_members("ENUMS_OBSTACLES_ID")
ITEM_OBS = enum_members("ENUMS_ITEM_OBS_TYPE")
PROPS = {"banzi", "Tong", "XiangZi"}


class LayoutError(Exception):
    pass


# ---------------------------------------------------------------------------------------
# Reading a layout (the same rules as the game's loader)

def vec3(value, where):
    if not (isinstance(value, list) and len(value) == 3 and all(
            isinstance(v, (int, float)) and not isinstance(v, bool) and math.isfinite(v) for v in value)):
        raise LayoutError("%s: must be [x, y, z]" % where)
    return [float(v) for v in value]


def on_board(p):
    e = 1e-4
    return MIN_X - e <= p[0] <= MAX_X + e and MIN_Z - e <= p[2] <= MAX_Z + e


def entry(obj, where, allowed):
    if not isinstance(obj, dict):
        raise LayoutError("%s: must be an object" % where)
    for key in obj:
        if key not in allowed:
            raise LayoutError("%s.%s: unknown key" % (where, key))


def number(obj, key, where, default):
    v = obj.get(key, default)
    if isinstance(v, bool) or not isinstance(v, (int, float)) or not math.isfinite(v):
        raise LayoutError("%s.%s: must be a number" % (where, key))
    return float(v)


def boolean(obj, key, where, default):
    v = obj.get(key, default)
    if not isinstance(v, bool):
        raise LayoutError("%s.%s: must be true or false" % (where, key))
    return v


def kind(obj, key, where, names):
    if key not in obj:
        raise LayoutError("%s.%s: missing" % (where, key))
    if obj[key] not in names:
        raise LayoutError('%s.%s: unknown kind "%s"' % (where, key, obj[key]))
    return obj[key]


def placed(obj, where):
    if "position" not in obj:
        raise LayoutError("%s.position: missing" % where)
    p = vec3(obj["position"], where + ".position")
    if not on_board(p):
        raise LayoutError("%s.position: outside the board" % where)
    yaw = number(obj, "yaw", where, 0)
    return p, yaw


def quarter(yaw, where):
    if abs(yaw / 90.0 - round(yaw / 90.0)) > 1e-4:
        raise LayoutError("%s.yaw: must be a multiple of 90" % where)
    return int(round(yaw / 90.0)) % 4


def read_layout(path, file):
    try:
        with open(path, encoding="utf-8") as f:
            root = json.load(f)
    except (OSError, ValueError) as e:
        raise LayoutError("%s: not valid JSON (%s)" % (file, e))
    return parse_layout(root, file)


def parse_layout(root, file):
    entry(root, file, {"name", "obstacles", "enemies", "waypoints", "itemObstacles", "comment"})
    layout = {"name": root.get("name"), "obstacles": [], "enemies": [], "waypoints": [], "items": []}
    if not isinstance(layout["name"], str) or not layout["name"]:
        raise LayoutError("%s: name: missing or not a text" % file)
    for key in ("obstacles", "enemies", "waypoints", "itemObstacles"):
        if key in root and not isinstance(root[key], list):
            raise LayoutError("%s: %s: must be a list" % (file, key))
    for i, o in enumerate(root.get("obstacles", [])):
        where = "%s: obstacles[%d]" % (file, i)
        entry(o, where, {"kind", "position", "yaw", "scale", "des"})
        k = kind(o, "kind", where, OBSTACLES)
        p, yaw = placed(o, where)
        s = vec3(o.get("scale", [1, 1, 1]), where + ".scale")
        if min(s) <= 0:
            raise LayoutError("%s.scale: must be above 0" % where)
        des = number(o, "des", where, 1)
        if des < 0:
            raise LayoutError("%s.des: must not be negative" % where)
        q = quarter(yaw, where)
        hx, hz = (s[0] / 2, s[2] / 2) if q % 2 == 0 else (s[2] / 2, s[0] / 2)
        layout["obstacles"].append({"kind": k, "x": p[0], "z": p[2], "hx": hx, "hz": hz, "des": des})
    for i, e in enumerate(root.get("enemies", [])):
        where = "%s: enemies[%d]" % (file, i)
        entry(e, where, {"kind", "moveBool", "position", "yaw"})
        k = kind(e, "kind", where, AI_ENEMY)
        move = boolean(e, "moveBool", where, True)
        p, _ = placed(e, where)
        # The level controller starts a marker with moveBool as an enemy, without as a prop.
        if move == (k in PROPS):
            raise LayoutError("%s.moveBool: must be %s for %s" % (where, "false" if k in PROPS else "true", k))
        layout["enemies"].append({"kind": k, "moveBool": move, "x": p[0], "z": p[2], "yaw": number(e, "yaw", where, 0)})
    for i, w in enumerate(root.get("waypoints", [])):
        where = "%s: waypoints[%d]" % (file, i)
        p = vec3(w, where)
        if not on_board(p):
            raise LayoutError("%s: outside the board" % where)
        layout["waypoints"].append((p[0], p[2]))
    for i, it in enumerate(root.get("itemObstacles", [])):
        where = "%s: itemObstacles[%d]" % (file, i)
        entry(it, where, {"type", "position", "yaw", "scale", "itemObs0", "itemObs1", "itemObs2"})
        t = kind(it, "type", where, ITEM_OBS)
        p, yaw = placed(it, where)
        q = quarter(yaw, where)
        item = {"type": t, "x": p[0], "z": p[2], "end": (p[0], p[2]), "q": q, "cycles": False}
        s0, s1, s2 = it.get("itemObs0", {}), it.get("itemObs1", {}), it.get("itemObs2", {})
        entry(s0, where + ".itemObs0", {"moveBool", "end", "moveSpeed", "rotateSpeed", "direction"})
        entry(s1, where + ".itemObs1", {"upDownBool", "speed", "topStopTime", "downStopTime"})
        entry(s2, where + ".itemObs2", {"direction", "topStopTime", "downStopTime", "speed", "sequence"})
        if t == "ItemObs0" and boolean(s0, "moveBool", where + ".itemObs0", True) and "end" in s0:
            end = vec3(s0["end"], where + ".itemObs0.end")
            if not on_board(end):
                raise LayoutError("%s.itemObs0.end: outside the board" % where)
            item["end"] = (end[0], end[2])
        if t == "ItemObs1":
            item["cycles"] = boolean(s1, "upDownBool", where + ".itemObs1", False)
        if t == "ItemObs2":
            item["cycles"] = boolean(s2, "direction", where + ".itemObs2", False)
        layout["items"].append(item)
    return layout


# ---------------------------------------------------------------------------------------
# Slides

def ray_hit(layout, x, z, d):
    """Nearest thing a slide ray from (x, z) along direction d meets: (distance, end)."""
    dx, dz = DIRS[d]
    best = None
    for o in layout["obstacles"]:
        if dx:
            if abs(z - o["z"]) >= o["hz"]:
                continue
            face = o["x"] - o["hx"] * dx
            dist = (face - x) * dx
            end = (face - o["des"] * dx, z)
        else:
            if abs(x - o["x"]) >= o["hx"]:
                continue
            face = o["z"] - o["hz"] * dz
            dist = (face - z) * dz
            end = (x, face - o["des"] * dz)
        if 0 <= dist <= RAY_LENGTH and (best is None or dist < best[0]):
            best = (dist, end)
    # The walls around the board; the stop is measured from their origin.
    if dx:
        stop = MAX_X if dx > 0 else MIN_X
        dist = (stop + WALL_FACE * dx - x) * dx
        end = (stop, z)
    else:
        stop = MAX_Z if dz > 0 else MIN_Z
        dist = (stop + WALL_FACE * dz - z) * dz
        end = (x, stop)
    if best is None or dist < best[0]:
        best = (dist, end)
    return best


def along(x0, z0, d, px, pz):
    """(distance ahead, distance aside) of point p from (x0, z0) looking along d."""
    dx, dz = DIRS[d]
    return (px - x0) * dx + (pz - z0) * dz, abs((px - x0) * dz - (pz - z0) * dx)


def seg_dist(a, b, c, e):
    """Distance between segments ab and ce in the plane."""
    def point_seg(p, s0, s1):
        vx, vz = s1[0] - s0[0], s1[1] - s0[1]
        ll = vx * vx + vz * vz
        t = 0.0 if ll == 0 else max(0.0, min(1.0, ((p[0] - s0[0]) * vx + (p[1] - s0[1]) * vz) / ll))
        return math.hypot(p[0] - s0[0] - t * vx, p[1] - s0[1] - t * vz)

    def cross(o, p, q):
        return (p[0] - o[0]) * (q[1] - o[1]) - (p[1] - o[1]) * (q[0] - o[0])

    d1, d2, d3, d4 = cross(c, e, a), cross(c, e, b), cross(a, b, c), cross(a, b, e)
    if ((d1 > 0) != (d2 > 0)) and ((d3 > 0) != (d4 > 0)):
        return 0.0
    return min(point_seg(a, c, e), point_seg(b, c, e), point_seg(c, a, b), point_seg(e, a, b))


def plate_direction(q):
    # Plate yaw 0, 90, 180, 270 sends the hero -z, -x, +z, +x.
    return [3, 0, 2, 1][q]


def slide(layout, targets, x, z, d):
    """One swipe from (x, z) along d: None when no slide starts, else (x, z, struck, dead, length)."""
    hit = ray_hit(layout, x, z, d)
    if abs(hit[0] - MIN_SLIDE_HIT) < 1e-3:
        # Whether this swipe slides (and costs a move) would depend on rounding in the game.
        raise LayoutError("a swipe %s from (%g, 0, %g) meets a surface exactly %g away; "
                          "make the obstacle larger or smaller" % (DIR_NAMES[d], x, z, MIN_SLIDE_HIT))
    if hit[0] < MIN_SLIDE_HIT:
        return None
    struck = set()
    travelled = 0.0
    seen_plates = set()
    end = hit[1]
    while True:
        length = abs(end[0] - x) + abs(end[1] - z)
        # What the line from (x, z) to end meets first: a turn plate or a chest cuts it short.
        cut, cut_item = length, None
        for i, it in enumerate(layout["items"]):
            if it["type"] != "ItemObs2":
                continue
            t, side = along(x, z, d, it["x"], it["z"])
            if 1e-6 < t <= cut + 1e-6 and side < TARGET_HALF_WIDTH:
                cut, cut_item = t, ("plate", i)
        for i, e in enumerate(layout["enemies"]):
            if e["kind"] != "XiangZi" or i in targets["opened"]:
                continue
            t, side = along(x, z, d, e["x"], e["z"])
            if 0 < t <= cut + REACH and side < TARGET_HALF_WIDTH and t - REACH < cut:
                cut, cut_item = max(0.0, t - REACH), ("chest", i)
        for i in targets["left"]:
            e = layout["enemies"][i]
            t, side = along(x, z, d, e["x"], e["z"])
            reach = cut + (REACH if cut_item is None else 0.0)
            if 1e-6 < t <= reach + 1e-6 and side < TARGET_HALF_WIDTH:
                struck.add(i)
        ex, ez = x + DIRS[d][0] * cut, z + DIRS[d][1] * cut
        if "legs" in targets:
            targets["legs"].append((x, z, d, cut))
        for it in layout["items"]:
            if it["type"] == "ItemObs1":
                t, side = along(x, z, d, it["x"], it["z"])
                if 1e-6 < t <= cut + 1e-6 and side < SPIKE_RADIUS:
                    return (ex, ez, struck, True, travelled + cut)
            elif it["type"] == "ItemObs0":
                if seg_dist((x, z), (ex, ez), (it["x"], it["z"]), it["end"]) < BLADE_RADIUS:
                    return (ex, ez, struck, True, travelled + cut)
        travelled += cut
        if cut_item is None:
            return (ex, ez, struck, False, travelled)
        if cut_item[0] == "chest":
            targets["opening"] = cut_item[1]
            return (ex, ez, struck, False, travelled)
        # Turned by a plate: the hero is put on it and sent on along the plate's heading.
        if cut_item[1] in seen_plates:
            raise LayoutError("turn plates send the hero round in a loop")
        seen_plates.add(cut_item[1])
        it = layout["items"][cut_item[1]]
        x, z, d = it["x"], it["z"], plate_direction(it["q"])
        phit = ray_hit(layout, x, z, d)
        end = phit[1]


def slide_graph(layout):
    """Every spot the hero can reach from the start (targets left alone): {spot: (ends, legs)},
    the spots its safe slides end on and the straight stretches they run along."""
    graph, todo = {}, [(0.0, 0.0)]
    while todo:
        x, z = todo.pop()
        if (x, z) in graph:
            continue
        ends, legs = set(), []
        for d in range(4):
            stretch = []
            result = slide(layout, {"left": frozenset(), "opened": frozenset(), "legs": stretch}, x, z, d)
            if result is None or result[3]:
                continue
            legs += stretch  # a plate bends a slide: one stretch per leg
            p = (round(result[0], 4), round(result[1], 4))
            ends.add(p)
            if p not in graph:
                todo.append(p)
        graph[(x, z)] = (ends, legs)
    return graph


def slide_segments(layout):
    """Every straight stretch the hero can slide along from the start (targets left alone)."""
    return [leg for _, legs in slide_graph(layout).values() for leg in legs]


def check_pockets(layout, file):
    """No spot the hero can reach is a pocket it can never leave: every swipe there either
    starts no slide or (through a turn plate) brings it back, so the level could only be
    given up."""
    for (x, z), (ends, _) in sorted(slide_graph(layout).items()):
        if ends <= {(x, z)}:
            raise LayoutError("%s: the hero is stuck for good at (%g, 0, %g): no swipe there leads anywhere else"
                              % (file, x, z))


def strikable(layout, segments, px, pz):
    """A target at p is struck on some slide the hero can make."""
    for x, z, d, length in segments:
        t, side = along(x, z, d, px, pz)
        if 1e-6 < t <= length + REACH and side < TARGET_HALF_WIDTH:
            return True
    return False


def slide_seconds(length):
    speed, frames, gone = 18.0, 0, 0.0
    while gone < length - 0.1:
        speed += 1.5
        gone += speed / 60.0
        frames += 1
    return frames / 60.0


def solve(layout, max_moves=40):
    """Fewest swipes that strike every target: (moves list, seconds estimate) or None."""
    goal = [i for i, e in enumerate(layout["enemies"]) if e["kind"] != "XiangZi"]
    start = (0.0, 0.0, frozenset(goal), frozenset())
    key = lambda s: (round(s[0], 4), round(s[1], 4), s[2], s[3])
    seen = {key(start): None}
    queue = deque([start])
    while queue:
        state = queue.popleft()
        x, z, left, opened = state
        if not left:
            moves, seconds, s = [], READY_SECONDS, state
            while seen[key(s)] is not None:
                prev, d, length = seen[key(s)]
                moves.append(DIR_NAMES[d])
                seconds += THINK_SECONDS + slide_seconds(length)
                s = prev
            moves.reverse()
            return moves, seconds
        depth = 0
        s = state
        while seen[key(s)] is not None:
            s = seen[key(s)][0]
            depth += 1
        if depth >= max_moves:
            continue
        for d in range(4):
            targets = {"left": left, "opened": opened}
            result = slide(layout, targets, x, z, d)
            if result is None:
                continue
            nx, nz, struck, dead, length = result
            if dead:
                continue
            nopened = opened | ({targets["opening"]} if "opening" in targets else set())
            nxt = (nx, nz, left - struck, frozenset(nopened))
            if key(nxt) not in seen:
                seen[key(nxt)] = (state, d, length)
                queue.append(nxt)
    return None


# ---------------------------------------------------------------------------------------
# Checks beyond the solution

def inside_obstacle(layout, x, z, margin=0.0):
    return any(abs(x - o["x"]) < o["hx"] + margin and abs(z - o["z"]) < o["hz"] + margin
               for o in layout["obstacles"])


def segment_clear(layout, a, b):
    """The level controller's waypoint graph links two points whose straight line is clear."""
    steps = max(2, int(math.hypot(b[0] - a[0], b[1] - a[1]) / 0.1))
    return all(not inside_obstacle(layout, a[0] + (b[0] - a[0]) * i / steps, a[1] + (b[1] - a[1]) * i / steps)
               for i in range(steps + 1))


EXIT_NODES = [(0.0, 9.0), (0.0, 9.75), (0.0, 10.5), (0.0, 11.25), (0.0, 12.0)]


def check_structure(layout, file):
    if not any(e["kind"] != "XiangZi" for e in layout["enemies"]):
        raise LayoutError("%s: enemies: no target" % file)
    wps = layout["waypoints"]
    if len(wps) < 2:
        raise LayoutError("%s: waypoints: at least 2 are needed" % file)
    for i, (x, z) in enumerate(wps):
        if inside_obstacle(layout, x, z):
            raise LayoutError("%s: waypoints[%d]: inside an obstacle" % (file, i))
    # A struck enemy jumps to a waypoint farther than 4 from where it stands, wherever that is.
    for r in range(ROWS):
        for c in range(COLS):
            x, z = MIN_X + CELL * c, MIN_Z + CELL * r
            if not any(math.hypot(x - a, z - b) > 4 for a, b in wps):
                raise LayoutError("%s: waypoints: none farther than 4 from (%g, 0, %g) for a jump" % (file, x, z))
    for i, e in enumerate(layout["enemies"]):
        if inside_obstacle(layout, e["x"], e["z"]):
            raise LayoutError("%s: enemies[%d]: inside an obstacle" % (file, i))
    if inside_obstacle(layout, 0.0, 0.0):
        raise LayoutError("%s: the hero's start (0, 0, 0) is inside an obstacle" % file)
    for x, z in EXIT_NODES[:1]:
        if inside_obstacle(layout, x, z):
            raise LayoutError("%s: the way to the exit at (%g, 0, %g) is blocked" % (file, x, z))
    # Every waypoint must reach the exit through the graph, or the walk out would stall.
    nodes = wps + EXIT_NODES
    reached, todo = {len(nodes) - 1}, [len(nodes) - 1]
    while todo:
        a = todo.pop()
        for b in range(len(nodes)):
            if b not in reached and segment_clear(layout, nodes[a], nodes[b]):
                reached.add(b)
                todo.append(b)
    for i in range(len(wps)):
        if i not in reached:
            raise LayoutError("%s: waypoints[%d]: not linked to the exit" % (file, i))
    check_pockets(layout, file)
    # Struck enemies jump to a waypoint: one the hero can never pass would end the level.
    segments = slide_segments(layout)
    for i, (x, z) in enumerate(wps):
        if not strikable(layout, segments, x, z):
            raise LayoutError("%s: waypoints[%d]: no slide passes it, an enemy landing there could not be struck"
                              % (file, i))
    for i, it in enumerate(layout["items"]):
        if it["type"] == "ItemObs2":
            d = plate_direction(it["q"])
            if ray_hit(layout, it["x"], it["z"], d)[0] < MIN_SLIDE_HIT:
                raise LayoutError("%s: itemObstacles[%d]: the turn plate faces a wall nearer than 1" % (file, i))


# ---------------------------------------------------------------------------------------
# Tables

def read_table(path, key_col, value_cols):
    if not os.path.exists(path):
        return None
    rows = {}
    with open(path, encoding="utf-8-sig", newline="") as f:
        for n, row in enumerate(csv.reader(f)):
            if n == 0 or not row or not row[0].strip():
                continue
            rows.setdefault(row[key_col].strip(), [row[c].strip() if c < len(row) else "" for c in value_cols])
    return rows


def read_enemy_table(path):
    """Level key -> set of enemy kinds named by the table rows (continuation rows included)."""
    if not os.path.exists(path):
        return None
    kinds, current = {}, None
    with open(path, encoding="utf-8-sig", newline="") as f:
        for n, row in enumerate(csv.reader(f)):
            if n == 0 or not row:
                continue
            if row[0].strip():
                current = row[0].strip()
                kinds.setdefault(current, set())
            if current is not None and len(row) > 1 and row[1].strip().lstrip("-").isdigit():
                kinds[current].add(int(row[1]))
    return kinds


def level_key(folder, name):
    if folder == TUTORIAL:
        return name
    return str(FOLDERS.index(folder) * 60 + int(name[3:]))


def layout_files(assets):
    base = os.path.join(assets, "levels")
    out = []
    for folder in [TUTORIAL] + FOLDERS:
        d = os.path.join(base, folder)
        if not os.path.isdir(d):
            continue
        names = [f for f in os.listdir(d) if f.endswith(".json")]
        names.sort(key=lambda f: (len(f), f))
        out += [(folder, os.path.join(d, f)) for f in names]
    return out


# A bomb blows up, taking the hero with it, the moment its cone sees the hero; it never
# walks, and it faces as placed when that way is open, else a random open way (the rays of
# the patrol chooser: a way whose first obstacle or wall is farther than 1). Every way it may
# face must leave a slide that strikes it from outside its cone.
BOMB_RANGE = 1.6 + 0.4            # cone range and the hero's body
BOMB_HALF_ANGLE = 20.0 + 10.0      # degrees, with the same slack as the bot
YAW_WAY = {90: 1, 270: 0, 180: 3, 0: 2}


def bomb_sees(bx, bz, way, x, z):
    dx, dz = DIRS[way]
    vx, vz = x - bx, z - bz
    dist = math.hypot(vx, vz)
    if dist > BOMB_RANGE:
        return False
    if dist < 1e-6:
        return True
    return (vx * dx + vz * dz) / dist >= math.cos(math.radians(BOMB_HALF_ANGLE))


def bomb_struck_safely(bx, bz, way, legs):
    """Walks the legs of one slide: True when it strikes the bomb before its cone sees the
    hero, False when the cone sees the hero first, None when it passes neither."""
    for x, z, d, length in legs:
        dx, dz = DIRS[d]
        t, side = along(x, z, d, bx, bz)
        strike = t - REACH if (1e-6 < t <= length + REACH and side < TARGET_HALF_WIDTH) else None
        end = length if strike is None else max(strike, 0.0)
        steps = max(1, int(end / 0.25))
        for i in range(steps + 1):
            s = end * i / steps
            if bomb_sees(bx, bz, way, x + dx * s, z + dz * s):
                return False
        if strike is not None:
            return True
    return None


def check_bombs(layout, file):
    for e in layout["enemies"]:
        if e["kind"] != "aiEnemy16":
            continue
        bx, bz = e["x"], e["z"]
        open_ways = [d for d in range(4) if ray_hit(layout, bx, bz, d)[0] > 1.0]
        placed = YAW_WAY.get(int(round(e.get("yaw", 0))) % 360)
        for way in ([placed] if placed in open_ways else open_ways):
            # The stops the hero reaches without meeting this bomb's cone, and whether one
            # of them starts a slide that strikes it from outside.
            seen, todo, safe = {(0.0, 0.0)}, [(0.0, 0.0)], False
            while todo and not safe:
                x, z = todo.pop()
                for d in range(4):
                    legs = []
                    result = slide(layout, {"left": frozenset(), "opened": frozenset(), "legs": legs}, x, z, d)
                    if result is None or result[3]:
                        continue
                    verdict = bomb_struck_safely(bx, bz, way, legs)
                    if verdict:
                        safe = True
                        break
                    if verdict is False:
                        continue
                    p = (round(result[0], 4), round(result[1], 4))
                    if p not in seen:
                        seen.add(p)
                        todo.append(p)
            if not safe:
                raise LayoutError("%s: the bomb at (%g, %g) facing %s can only be struck from inside its cone"
                                  " (set its yaw with 'face' to an open way with a safe approach)" % (
                                      file, bx, bz, DIR_NAMES[way]))


def cmd_check(args):
    assets = os.path.abspath(args.assets)
    limits = read_table(os.path.join(assets, "config", "levels.csv"), 0, [1, 2])
    enemy_kinds = read_enemy_table(os.path.join(assets, "config", "enemies.csv"))
    if limits is None:
        print("warning: config/levels.csv missing: solving without limits")
    files = [(os.path.basename(os.path.dirname(f)), f) for f in args.files] if args.files else layout_files(assets)
    if not files:
        print("error: no layouts under %s/levels" % assets)
        return 1
    failures = 0
    for folder, path in files:
        file = "levels/%s/%s" % (folder, os.path.basename(path))
        try:
            layout = read_layout(path, file)
            check_structure(layout, file)
            solution = solve(layout)
            if solution is None:
                raise LayoutError("%s: cannot be cleared: no sequence of moves strikes every target" % file)
            moves, seconds = solution
            check_bombs(layout, file)
            limit_text = "no limit row"
            key = level_key(folder, layout["name"]) if folder == TUTORIAL or layout["name"][3:].isdigit() else None
            if limits is not None:
                if key not in limits:
                    raise LayoutError("%s: no row \"%s\" in config/levels.csv" % (file, key))
                all_time = int(float(limits[key][0] or 0))
                steps = int(float(limits[key][1] or 0))
                if all_time >= 1:
                    limit_text = "%d s, about %.1f s needed" % (all_time, seconds)
                    if seconds > all_time:
                        raise LayoutError("%s: needs about %.1f s, the limit is %d s" % (file, seconds, all_time))
                else:
                    limit_text = "%d moves" % steps
                    if len(moves) > steps:
                        raise LayoutError("%s: needs %d moves, the limit is %d" % (file, len(moves), steps))
            if enemy_kinds is not None:
                # The controller starts a piece once per matching entry of its level's row (every
                # tutorial level reads the row "Lv_Test1"): a kind without one never starts.
                row = "Lv_Test1" if folder == TUTORIAL else key
                placed_kinds = {AI_ENEMY.index(e["kind"]) for e in layout["enemies"]}
                missing = placed_kinds - enemy_kinds.get(row, set())
                if missing:
                    raise LayoutError("%s: config/enemies.csv row \"%s\" has no entry for %s" % (
                        file, row, ", ".join(AI_ENEMY[m] for m in sorted(missing))))
            print("ok %s: %d moves (%s): %s" % (file, len(moves), limit_text, " ".join(moves)))
        except LayoutError as e:
            failures += 1
            print("error: %s" % e)
    if limits is not None and not args.files:
        # A row the game can reach must have its board, or its run would fail at once.
        for key in limits:
            if not key.isdigit() or not 1 <= int(key) <= 60 * len(FOLDERS):
                continue
            lv = int(key)
            layout_file = "levels/%s/Lv_%d.json" % (FOLDERS[(lv - 1) // 60], (lv - 1) % 60 + 1)
            if not os.path.exists(os.path.join(assets, layout_file)):
                failures += 1
                print('error: config/levels.csv: level "%s" has no layout %s' % (key, layout_file))
    print("%d layouts, %d failed" % (len(files), failures))
    return 1 if failures else 0


# ---------------------------------------------------------------------------------------
# Generating layouts from ASCII maps
#
# A map file holds levels one after another:
#
#   level forest Lv_3            folder and layout name
#   walls Obstacles0 Obstacles4  kinds of '#' and '%' (further kinds: '=' Obstacles2, '&' Obstacles8)
#   enemy aiEnemy0 aiEnemy1      kinds of 'E', 'F', 'G', 'H' (enemies patrol: moveBool true)
#   boss boss1                   kind of 'K'
#   bomb aiEnemy16               kind of 'J' (a standing enemy; default aiEnemy16)
#   row 9 rows of 5 cells, far row (z = 9) first, near row (z = -3) last:
#     '.' free   '@' hero start (must be the middle of the third row from the bottom)
#     '#' '%' '=' '&' obstacles  'T' barrel  'B' board  'X' chest  'E' 'F' 'G' 'H' 'K' enemies
#     '^' spikes (always up)  '~' spikes that rise and sink  '*' spinning blade
#     '<' '>' 'u' 'd' turn plates sending the hero -x, +x, +z, -z
#   blade R C R2 C2              the blade at row R, column C shuttles to row R2, column C2
#   face R C YAW                 the enemy or prop at row R, column C faces YAW (default 180,
#                                towards the near side); a bomb must not face its only approach
#   end                          closes the level

CELL_KINDS = {"=": "Obstacles2", "&": "Obstacles8"}
OBSTACLE_SCALE = 1.2
OBSTACLE_DES = 0.9
PLATE_YAW = {"<": 90, ">": 270, "u": 180, "d": 0}


def cell_pos(r, c):
    # r counts from the far row (0) down to the near row (8).
    return [MIN_X + CELL * c, 0.0, MAX_Z - CELL * r]


def build_level(head, rows, blades, where):
    walls = head.get("walls", ["Obstacles0", "Obstacles1"])
    kinds = {"#": walls[0], "%": walls[1] if len(walls) > 1 else walls[0]}
    kinds.update(CELL_KINDS)
    if len(rows) != ROWS or any(len(r) != COLS for r in rows):
        raise SystemExit("%s: a level needs %d rows of %d cells" % (where, ROWS, COLS))
    if rows[ROWS - 3][2] != "@":
        raise SystemExit("%s: '@' must mark the hero's start (third row from the bottom, middle)" % where)
    out = {"name": head["name"], "obstacles": [], "enemies": [], "waypoints": [], "itemObstacles": []}
    if "comment" in head:
        out["comment"] = head["comment"]
    for r, row in enumerate(rows):
        for c, ch in enumerate(row):
            p = cell_pos(r, c)
            if ch in kinds:
                # A unit hit box grown to 1.2 with stand-off 0.9 still stops the hero one cell
                # before it, and a hero already next to it is 0.9 away: no slide, no move.
                out["obstacles"].append({"kind": kinds[ch], "position": p, "scale": [OBSTACLE_SCALE] * 3,
                                         "des": OBSTACLE_DES})
                continue
            if ch in "^~*":
                pass
            else:
                out["waypoints"].append(p)
            yaw = head.get("faces", {}).get((r, c), 180)
            if ch in "TBX":
                prop = {"T": "Tong", "B": "banzi", "X": "XiangZi"}[ch]
                out["enemies"].append({"kind": prop, "moveBool": False, "position": p, "yaw": yaw})
            elif ch in "EFGHKJ":
                k = head["boss"] if ch == "K" else head.get("bomb", "aiEnemy16") if ch == "J" \
                    else head["enemy"]["EFGH".index(ch)]
                out["enemies"].append({"kind": k, "moveBool": True, "position": p, "yaw": yaw})
            elif ch == "^":
                out["itemObstacles"].append({"type": "ItemObs1", "position": p})
            elif ch == "~":
                out["itemObstacles"].append({"type": "ItemObs1", "position": p, "itemObs1": {
                    "upDownBool": True, "speed": 1, "topStopTime": 1.5, "downStopTime": 1.5}})
            elif ch == "*":
                item = {"type": "ItemObs0", "position": p, "itemObs0": {"moveBool": False}}
                for (r0, c0, r1, c1) in blades:
                    if (r0, c0) == (r, c):
                        item["itemObs0"] = {"moveBool": True, "end": cell_pos(r1, c1), "moveSpeed": 5}
                out["itemObstacles"].append(item)
            elif ch in PLATE_YAW:
                out["itemObstacles"].append({"type": "ItemObs2", "position": p, "yaw": PLATE_YAW[ch]})
            elif ch not in ".@":
                raise SystemExit("%s: unknown cell '%s'" % (where, ch))
    if not out["itemObstacles"]:
        del out["itemObstacles"]
    # Only cells the hero's slides pass make waypoints: enemies jump onto them.
    try:
        layout = parse_layout(out, where)
        segments = slide_segments(layout)
        out["waypoints"] = [w for w in out["waypoints"] if strikable(layout, segments, w[0], w[2])]
    except LayoutError:
        pass  # the check reports it
    return head["folder"], out


def write_json(path, layout):
    # One placement per line keeps the files readable and their diffs small.
    lines = ["{", '  "name": %s,' % json.dumps(layout["name"])]
    if "comment" in layout:
        lines.append('  "comment": %s,' % json.dumps(layout["comment"], ensure_ascii=False))
    keys = [k for k in ("obstacles", "enemies", "waypoints", "itemObstacles") if k in layout]
    for n, k in enumerate(keys):
        items = ",\n".join("    " + json.dumps(v, separators=(", ", ": ")) for v in layout[k])
        lines.append('  "%s": [\n%s\n  ]%s' % (k, items, "," if n + 1 < len(keys) else ""))
    lines.append("}")
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")


def cmd_generate(args):
    written = 0
    for name in sorted(os.listdir(args.maps)):
        if not name.endswith(".txt"):
            continue
        path = os.path.join(args.maps, name)
        head, rows, blades = None, [], []
        for n, line in enumerate(open(path, encoding="utf-8"), 1):
            where = "%s:%d" % (name, n)
            text = line.split(";", 1)[0].strip()
            if not text:
                continue
            word, _, rest = text.partition(" ")
            if word == "level":
                folder, lname = rest.split()
                head, rows, blades = {"folder": folder, "name": lname}, [], []
            elif head is None:
                raise SystemExit("%s: expected 'level'" % where)
            elif word in ("walls",):
                head["walls"] = rest.split()
            elif word == "enemy":
                head["enemy"] = rest.split()
            elif word == "boss":
                head["boss"] = rest.strip()
            elif word == "bomb":
                head["bomb"] = rest.strip()
            elif word == "comment":
                head["comment"] = rest.strip()
            elif word == "blade":
                blades.append(tuple(int(v) for v in rest.split()))
            elif word == "face":
                r, c, yaw = (int(v) for v in rest.split())
                head.setdefault("faces", {})[(r, c)] = yaw
            elif word == "end":
                folder, layout = build_level(head, rows, blades, where)
                out_dir = os.path.join(args.assets, "levels", folder)
                os.makedirs(out_dir, exist_ok=True)
                write_json(os.path.join(out_dir, layout["name"] + ".json"), layout)
                written += 1
                head = None
            else:
                rows.append(text.replace(" ", ""))
    print("%d layouts written" % written)
    return 0


# ---------------------------------------------------------------------------------------
# Table rows of the campaign's levels
#
# `rows` writes the rows of levels.csv and enemies.csv for layouts from their pieces, their
# shortest clear and the par loadout of their level (config/par_loadout.csv): the hero a
# player following the career's spending brings. Enemies are measured in the hero's strikes
# and blows: grunts fall to one strike early in a wave and take two late, elites take two,
# bosses three to six; a blow takes a share of the hero's health that grows with the wave and
# the scene. A level keeps its kind of limit (seconds, or moves when its allTime is 0).

ENEMY_COLUMNS = ["lv", "enemyID", "enemyType", "atk", "hp", "region", "reward", "vision_angle", "vision_range",
                 "groundTpye", "groundColor", "longRangeAttTime", "throwTime", "explodeTime", "attackSpeed",
                 "moveSpeed", "allTime", "ai17AtkTime1", "ai17AtkTime2", "ai17AtkTime3", "moveNumAll",
                 "ai17BombNum", "ai17AtkTime3Num"]
BOSSES = {"boss1", "boss2", "boss17", "boss18"}
ELITE_KINDS = {"aiEnemy3", "aiEnemy4", "aiEnemy5", "aiEnemy6", "aiEnemy7"}


def read_csv_rows(path):
    with open(path, encoding="utf-8-sig", newline="") as f:
        return [row for row in csv.reader(f)]


def upgrade_value(add, basic, lv):
    return int((add * lv + 1.0) * basic)


def par_hero(assets, level):
    """(attack, health) of the par loadout of a global level, as the run computes them."""
    cfg = os.path.join(assets, "config")
    par = None
    table = read_csv_rows(os.path.join(cfg, "par_loadout.csv"))
    head = ["level" if h == "lv" else h for h in table[0]]
    for row in table[1:]:
        if row and int(row[head.index("level")]) <= level:
            par = {h: int(v) for h, v in zip(head, row)}
    if par is None:
        raise SystemExit("levels: config/par_loadout.csv has no row for level %d" % level)
    heroes = {int(r[0]): int(r[5]) for r in read_csv_rows(os.path.join(cfg, "heroes.csv"))[1:] if r}
    weapons = {int(r[0]): int(r[3]) for r in read_csv_rows(os.path.join(cfg, "weapons.csv"))[1:] if r}
    atk = weapons[par["weapon"]] + upgrade_value(0.2, 25, par["atkLv"]) - 25
    hp = heroes[par["hero"]] + upgrade_value(0.5, 50, par["hpLv"]) - 50
    return atk, hp


def kind_templates(rows):
    """Per enemy kind, its first row in the table: the columns the level's own tuning keeps."""
    out = {}
    for row in rows[1:]:
        if len(row) > 1 and row[1].strip().isdigit():
            out.setdefault(int(row[1]), row + [""] * (len(ENEMY_COLUMNS) - len(row)))
    return out


def strikes(kind, n):
    """How many of the par hero's strikes a kind takes at level n of its scene (1-60)."""
    wave, p = (n - 1) // 10, (n - 1) % 10 + 1
    if kind in BOSSES:
        return 3.0 + wave * 0.5
    if kind in ELITE_KINDS:
        return 1.6 if p < 9 and wave < 4 else 1.9
    if kind == "aiEnemy16" or kind in PROPS:
        return 0.5
    return 0.7 if p <= 4 else 0.9 if p <= 8 and wave < 4 else 1.4


def blow(kind, n, scene):
    """Share of the par hero's health one blow of a kind takes."""
    wave = (n - 1) // 10
    base = 0.05 + 0.008 * wave + 0.006 * scene
    # A scene's last level is its climax in pieces; its blows stay at the wave before's, so
    # that the career does not stall on the door to the next scene.
    if n == 60:
        base -= 0.008
    if kind in BOSSES:
        return base * 2.0
    if kind in ELITE_KINDS:
        return base * 1.3
    return 0.0 if kind in PROPS or kind == "aiEnemy16" else base


def level_rows(assets, folder, layout, solution, templates, timed):
    scene = FOLDERS.index(folder)
    n = int(layout["name"][3:])
    level = scene * 60 + n
    atk, hp = par_hero(assets, level)
    kinds = []
    for e in layout["enemies"]:
        if e["kind"] not in kinds:
            kinds.append(e["kind"])
    # Strikes beyond the first that the targets take: each one a jump and a chase more.
    extra = sum(max(0, math.ceil(strikes(e["kind"], n) - 1e-6) - 1) for e in layout["enemies"]
                if e["kind"] != "XiangZi")
    moves, seconds = solution
    if timed:
        all_time, steps = int(math.ceil(seconds * 1.8 + 15 + 8 * extra)), 0
    else:
        all_time, steps = 0, int(math.ceil(len(moves) * 1.5 + 2 + 2 * extra))
    enemy_rows = []
    for i, k in enumerate(kinds):
        kid = AI_ENEMY.index(k)
        row = list(templates[kid])
        row[0] = str(level) if i == 0 else ""
        if k == "XiangZi":
            row[3], row[4] = "0", "10"
        else:
            row[3] = str(int(round(hp * blow(k, n, scene))))
            row[4] = str(max(1, int(round(atk * strikes(k, n)))))
        reward = 10 + level // 6
        row[6] = str({"banzi": 5, "Tong": 8, "XiangZi": 20}.get(k, reward * (8 if k in BOSSES else 1)))
        row[9] = row[10] = str(scene) if i == 0 else ""
        row[16] = str(all_time) if i == 0 else ""
        enemy_rows.append(row)
    return [str(level), str(all_time), str(steps)], enemy_rows


def cmd_rows(args):
    assets = os.path.abspath(args.assets)
    cfg = os.path.join(assets, "config")
    level_table = read_csv_rows(os.path.join(cfg, "levels.csv"))
    enemy_table = read_csv_rows(os.path.join(cfg, "enemies.csv"))
    templates = kind_templates(enemy_table)
    wanted = set()
    for part in args.levels.split(","):
        a, _, b = part.partition("-")
        wanted |= set(range(int(a), int(b or a) + 1))
    limits, enemies = {}, {}
    for folder, path in layout_files(assets):
        if folder == TUTORIAL:
            continue
        file = "levels/%s/%s" % (folder, os.path.basename(path))
        layout = read_layout(path, file)
        level = FOLDERS.index(folder) * 60 + int(layout["name"][3:])
        if level not in wanted:
            continue
        solution = solve(layout)
        if solution is None:
            raise SystemExit("%s: cannot be cleared" % file)
        old = next((r for r in level_table if r and r[0] == str(level)), None)
        timed = old is None or int(float(old[1] or 0)) >= 1
        limits[str(level)], enemies[str(level)] = level_rows(assets, folder, layout, solution, templates, timed)
    out_levels = [level_table[0]] + [limits.get(r[0], r) for r in level_table[1:] if r]
    out_enemies, skip = [enemy_table[0]], False
    for row in enemy_table[1:]:
        if not row:
            continue
        if row[0]:
            skip = row[0] in enemies
            if skip:
                out_enemies += enemies[row[0]]
        if not skip:
            out_enemies.append(row)
    for path, rows in ((os.path.join(cfg, "levels.csv"), out_levels), (os.path.join(cfg, "enemies.csv"), out_enemies)):
        with open(path, "w", encoding="utf-8", newline="") as f:
            csv.writer(f, lineterminator="\n").writerows(rows)
    print("%d levels written" % len(limits))
    return 0


# ---------------------------------------------------------------------------------------
# The campaign's pacing, one line per level

RANGED = {"aiEnemy0", "aiEnemy1", "aiEnemy2", "aiEnemy3", "aiEnemy4", "aiEnemy5", "aiEnemy6", "aiEnemy7",
          "boss1", "boss17"}


def bot_run(game, assets, level, seed, attempts=None):
    """Plays a level with the game's bot on these assets: (outcome, attempts, health lost,
    full health) or None. `attempts` caps the bot's attempts (12 by default)."""
    import subprocess
    import tempfile
    with tempfile.TemporaryDirectory() as d:
        report = os.path.join(d, "r.json")
        cap = ["--set", "bot.maxAttempts=%d" % attempts] if attempts else []
        try:
            subprocess.run([game, "--headless", "--level", str(level), "--autoplay", "--seed", str(seed)] + cap +
                           ["--data-dir", os.path.join(d, "data"), "--assets", assets, "--report", report,
                            "--log-level", "off"],
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=600, check=False)
            with open(report, encoding="utf-8") as f:
                state = json.load(f)
        except (OSError, ValueError, subprocess.TimeoutExpired):
            return None
    hero = state.get("run", {}).get("hero", {})
    lost = hero.get("maxbloodVolume", 0) - hero.get("bloodVolume", 0)
    return state.get("run", {}).get("outcome"), state.get("bot", {}).get("attempt"), lost, hero.get(
        "maxbloodVolume", 0)


def enemy_strengths(path):
    """Level key -> {kind id: (atk, hp)} of the enemy table's rows (continuation rows included)."""
    out, current = {}, None
    for n, row in enumerate(read_csv_rows(path)):
        if n == 0 or not row:
            continue
        if row[0].strip():
            current = out.setdefault(row[0].strip(), {})
        if current is not None and len(row) > 4 and row[1].strip().lstrip("-").isdigit():
            try:
                current.setdefault(int(row[1]), (float(row[3]), float(row[4])))
            except ValueError:
                pass
    return out


def difficulty(r):
    """One number for how hard a level plays for the par hero: every strike the targets take,
    half a point per enemy that shoots, a point per hazard, a third of a point per move of the
    shortest clear, the strongest blow (a blow of a tenth of the hero's health is two points)
    and how tight the limit is (a clear that needs the whole limit is four points)."""
    return r["hits"] + 0.5 * r["ranged"] + r["hazards"] + r["moves"] / 3.0 + 20.0 * r["blow"] + 4.0 * r["tight"]


def level_measures(assets, only=None, errors=None):
    """The pacing measures of every campaign level (or of `only`), in level order; a layout
    that does not read is left out and its error added to `errors`."""
    errors = [] if errors is None else errors
    limits = read_table(os.path.join(assets, "config", "levels.csv"), 0, [1, 2]) or {}
    strengths = enemy_strengths(os.path.join(assets, "config", "enemies.csv"))
    rows = []
    for folder, path in layout_files(assets):
        if folder == TUTORIAL:
            continue
        file = "levels/%s/%s" % (folder, os.path.basename(path))
        number = os.path.basename(path)[3:-5]
        level = FOLDERS.index(folder) * 60 + int(number) if number.isdigit() else None
        if only and level not in only:
            continue
        try:
            layout = read_layout(path, file)
        except LayoutError as e:
            errors.append(str(e))
            continue
        targets = [e for e in layout["enemies"] if e["kind"] != "XiangZi"]
        kinds = sorted({e["kind"] for e in layout["enemies"] if e["moveBool"]}, key=AI_ENEMY.index)
        solution = solve(layout)
        limit = limits.get(str(level), ["0", "0"])
        all_time, steps = int(float(limit[0] or 0)), int(float(limit[1] or 0))
        atk, hp = par_hero(assets, level)
        table = strengths.get(str(level), {})
        hits, blow = 0, 0.0
        for e in targets:
            e_atk, e_hp = table.get(AI_ENEMY.index(e["kind"]), (0.0, 1.0))
            hits += max(1, int(math.ceil(e_hp / atk - 1e-9)))
            blow = max(blow, e_atk / hp)
        moves = len(solution[0]) if solution else 0
        if all_time >= 1:
            tight = solution[1] / all_time if solution else 1.0
        else:
            tight = moves / steps if solution and steps else 1.0
        r = {"level": level, "scene": FOLDERS.index(folder), "wave": (level - 1) % 60 // 10, "file": file,
             "targets": len(targets), "kinds": kinds,
             "ranged": sum(e["kind"] in RANGED for e in layout["enemies"]),
             "hazards": len(layout["items"]) + sum(e["kind"] == "aiEnemy16" for e in layout["enemies"]),
             "solved": solution is not None, "moves": moves, "seconds": solution[1] if solution else 0.0,
             "limit": "%d s" % all_time if all_time >= 1 else "%d mv" % steps, "tight": tight,
             "hits": hits, "blow": blow, "bot": None}
        r["difficulty"] = difficulty(r)
        rows.append(r)
    return rows


def wave_means(rows):
    """(scene, wave) -> means of the measures over the wave's levels (and of the bot's runs)."""
    groups = {}
    for r in rows:
        groups.setdefault((r["scene"], r["wave"]), []).append(r)
    out = {}
    for key, group in sorted(groups.items()):
        mean = {m: sum(r[m] for r in group) / len(group)
                for m in ("targets", "ranged", "hazards", "moves", "tight", "hits", "blow", "difficulty")}
        runs = [r["bot"] for r in group if r["bot"]]
        mean["levels"] = len(group)
        mean["attempts"] = sum(b[1] or 0 for b in runs) / len(runs) if runs else None
        mean["lost"] = sum(100.0 * b[2] / b[3] if b[3] else 0 for b in runs) / len(runs) if runs else None
        mean["wins"] = sum(r.get("wins", 0) for r in group) / len(group)
        out[key] = mean
    return out


def pacing_faults(means):
    """Where the campaign's climb breaks: a wave no harder than the one before it in its scene,
    or a scene whose first wave is no harder, or has no more targets, than the previous
    scene's first wave. Only whole waves are judged."""
    faults = []
    for (scene, wave), m in sorted(means.items()):
        if m["levels"] != 10:
            continue
        before = means.get((scene, wave - 1))
        if before and before["levels"] == 10 and m["difficulty"] <= before["difficulty"]:
            faults.append("%s levels %d-%d: difficulty %.1f, not above the wave before (%.1f)" % (
                FOLDERS[scene], wave * 10 + 1, wave * 10 + 10, m["difficulty"], before["difficulty"]))
        start = means.get((scene - 1, 0))
        if wave == 0 and start and start["levels"] == 10:
            for measure in ("difficulty", "targets"):
                if m[measure] <= start[measure]:
                    faults.append("%s levels 1-10: %s %.1f, not above %s levels 1-10 (%.1f)" % (
                        FOLDERS[scene], measure, m[measure], FOLDERS[scene - 1], start[measure]))
    return faults


def cmd_stats(args):
    assets = os.path.abspath(args.assets)
    errors = []
    rows = level_measures(assets, args.levels, errors)
    for error in errors:
        print("error: %s" % error)
    if args.game:
        from concurrent.futures import ThreadPoolExecutor
        with ThreadPoolExecutor(max_workers=args.jobs) as pool:
            for row, result in zip(rows, pool.map(lambda r: bot_run(args.game, assets, r["level"], args.seed), rows)):
                row["bot"] = result
            if args.tries:
                # Single attempts with seeds of their own: how often a first try is won.
                seeds = [args.seed + 7919 * (i + 1) for i in range(args.tries)]
                runs = [(r, s) for r in rows for s in seeds]
                for (row, _), result in zip(runs, pool.map(
                        lambda rs: bot_run(args.game, assets, rs[0]["level"], rs[1], attempts=1), runs)):
                    row["wins"] = row.get("wins", 0) + bool(result and result[0] == "won")
    print("%5s %-26s %3s %3s %3s %-6s %-6s %4s %4s %4s %5s %-14s %s" % (
        "level", "file", "tgt", "rng", "haz", "clear", "limit", "used", "hits", "blow", "diff", "bot (try, lost)",
        "kinds"))
    failures = 0
    for r in rows:
        clear = ("%d mv" % r["moves"] if r["limit"].endswith("mv") else "%.0f s" % r["seconds"]) \
            if r["solved"] else "none"
        failures += not r["solved"]
        bot = ""
        if r["bot"] is None and args.game:
            bot, failures = "no report", failures + 1
        elif r["bot"]:
            outcome, attempts, lost, full = r["bot"]
            bot = "%s %s, %d%%" % (outcome, attempts, 100 * lost / full if full else 0)
            failures += outcome != "won"
        if args.tries:
            bot += " %d/%d" % (r.get("wins", 0), args.tries)
        print("%5d %-26s %3d %3d %3d %-6s %-6s %3.0f%% %4d %3.0f%% %5.1f %-14s %s" % (
            r["level"], r["file"], r["targets"], r["ranged"], r["hazards"], clear, r["limit"], 100 * r["tight"],
            r["hits"], 100 * r["blow"], r["difficulty"], bot,
            " ".join(k.replace("aiEnemy", "e") for k in r["kinds"])))
    means = wave_means(rows)
    tries = args.tries if args.game else 0
    print("\nwaves of ten: means per level")
    print("%-9s %-6s %4s %4s %4s %5s %5s %5s %5s %5s %5s %5s" % (
        "scene", "levels", "tgt", "rng", "haz", "moves", "used", "hits", "blow", "diff", "tries", "lost") +
          ("  first tries won" if tries else ""))
    for (scene, wave), m in sorted(means.items()):
        first = scene * 60 + wave * 10 + 1
        bot = ("%5.2f %4.0f%%" % (m["attempts"], m["lost"])) if m["attempts"] is not None else ""
        if tries:
            bot += " %5.0f%%" % (100.0 * m["wins"] / tries)
        print("%-9s %-6s %4.1f %4.1f %4.1f %5.1f %4.0f%% %5.1f %4.0f%% %5.1f %s" % (
            FOLDERS[scene], "%d-%d" % (first, first + 9), m["targets"], m["ranged"], m["hazards"], m["moves"],
            100 * m["tight"], m["hits"], 100 * m["blow"], m["difficulty"], bot))
    faults = pacing_faults(means)
    for fault in faults:
        print("pacing: %s" % fault)
    return 1 if failures or faults or errors else 0


def cmd_show(args):
    """Draws layouts back as maps, in the legend of the map files."""
    for path in args.files:
        layout = read_layout(path, path)
        grid = [["." for _ in range(COLS)] for _ in range(ROWS)]

        def put(x, z, ch):
            c, r = round((x - MIN_X) / CELL), round((MAX_Z - z) / CELL)
            if 0 <= r < ROWS and 0 <= c < COLS and abs(MIN_X + c * CELL - x) < 1e-3 and abs(MAX_Z - r * CELL - z) < 1e-3:
                grid[r][c] = ch
            else:
                print("  off the grid: %s at (%g, %g)" % (ch, x, z))

        for o in layout["obstacles"]:
            put(o["x"], o["z"], {"Obstacles2": "=", "Obstacles8": "&"}.get(o["kind"], "#"))
        for e in layout["enemies"]:
            put(e["x"], e["z"], {"Tong": "T", "banzi": "B", "XiangZi": "X"}.get(
                e["kind"], "K" if e["kind"].startswith("boss") else "E"))
        for it in layout["items"]:
            ch = {"ItemObs0": "*", "ItemObs1": "~" if it["cycles"] else "^"}.get(it["type"])
            put(it["x"], it["z"], ch or "d<u>"[it["q"]])
        put(0.0, 0.0, "@") if grid[6][2] == "." else None
        print(layout["name"])
        for row in grid:
            print(" ".join(row))


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    sub = parser.add_subparsers(dest="command", required=True)
    check = sub.add_parser("check", help="load, check and solve the layouts")
    check.add_argument("--assets", default=os.path.join(ROOT, "assets"))
    check.add_argument("files", nargs="*", help="layout files (default: every layout under assets/levels)")
    gen = sub.add_parser("generate", help="write the layouts from the ASCII maps")
    gen.add_argument("--maps", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), "maps"))
    gen.add_argument("--assets", default=os.path.join(ROOT, "assets"))
    rows = sub.add_parser("rows", help="write the table rows of levels from their layouts and par loadouts")
    rows.add_argument("--assets", default=os.path.join(ROOT, "assets"))
    rows.add_argument("--levels", required=True, help="global levels, e.g. 21-60,71-120")
    stats = sub.add_parser("stats", help="print the pacing of the levels, with --game also the bot's runs")
    stats.add_argument("--assets", default=os.path.join(ROOT, "assets"))
    stats.add_argument("--game", help="the game binary: play every level with its bot (seed --seed)")
    stats.add_argument("--seed", type=int, default=1)
    stats.add_argument("--jobs", type=int, default=4)
    stats.add_argument("--tries", type=int, default=0,
                       help="with --game: also play N single attempts of each level, each with a seed of its own")
    stats.add_argument("--levels", type=lambda t: {int(v) for v in t.split(",")}, help="only these global levels")
    show = sub.add_parser("show", help="draw layout files as maps")
    show.add_argument("files", nargs="+")
    args = parser.parse_args()
    return {"check": cmd_check, "generate": cmd_generate, "rows": cmd_rows, "stats": cmd_stats,
            "show": cmd_show}[args.command](args)


if __name__ == "__main__":
    sys.exit(main())
