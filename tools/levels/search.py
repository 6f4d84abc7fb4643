#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Authoring aid: draws random boards for one level until one is solved in the wanted
number of moves, and prints it as a map block for maps/*.txt.

  search.py --name Lv_7 --enemy aiEnemy2 aiEnemy3 --props B X --moves 8 9 --seed 7
  search.py campaign --folder christmas --levels 11-60 [--only 23,27] [--seed N]
  search.py thicken --folder office --levels 1-10 --add 2 [--only 4] [--more 3] [--seed N]

The printed map still goes through `levels.py generate` and `levels.py check`.
"""

import argparse
import os
import random
import re
import sys

import levels

PERIMETER_FIRST = None


def random_board(rng, args):
    rows = [["."] * levels.COLS for _ in range(levels.ROWS)]
    rows[6][2] = "@"
    reserved = {(6, 2), (0, 2), (5, 2), (7, 2)}  # start, the way to the exit, room to move
    if "X" in args.props:
        corner = rng.choice([(0, 0), (0, 4)])
        rows[corner[0]][corner[1]] = "X"
        reserved |= {corner} | {(1, c) for c in range(levels.COLS)}
    free = [(r, c) for r in range(levels.ROWS) for c in range(levels.COLS) if (r, c) not in reserved]
    rng.shuffle(free)
    for _ in range(args.obstacles):
        r, c = free.pop()
        rows[r][c] = rng.choice("#%" if not args.impact else "#%=&"[: 2 + args.impact])
    for ch in args.hazards:
        r, c = free.pop()
        rows[r][c] = ch
    letters = "EFGH"[: len(args.enemy)] + ("K" if args.boss else "")
    for ch in letters * args.each + "".join(p for p in args.props if p != "X"):
        r, c = free.pop()
        rows[r][c] = ch
    return ["".join(r) for r in rows]


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--folder", default="forest")
    ap.add_argument("--name", required=True)
    ap.add_argument("--enemy", nargs="+", required=True)
    ap.add_argument("--boss")
    ap.add_argument("--props", nargs="*", default=[])
    ap.add_argument("--walls", nargs=2, default=["Obstacles0", "Obstacles1"])
    ap.add_argument("--obstacles", type=int, default=8)
    ap.add_argument("--impact", type=int, default=0, help="also use the impact kinds (1 or 2 of them)")
    ap.add_argument("--hazards", default="", help="cells such as '^~<' to place")
    ap.add_argument("--each", type=int, default=1, help="enemies of each kind")
    ap.add_argument("--moves", nargs=2, type=int, required=True)
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--tries", type=int, default=20000)
    args = ap.parse_args()
    rng = random.Random(args.seed)
    head = {"folder": args.folder, "name": args.name, "walls": args.walls, "enemy": args.enemy}
    if args.boss:
        head["boss"] = args.boss
    for _ in range(args.tries):
        rows = random_board(rng, args)
        _, out = levels.build_level(dict(head), rows, [], "search")
        try:
            layout = levels.parse_layout(out, "search")
            levels.check_structure(layout, "search")
            solution = levels.solve(layout, max_moves=args.moves[1])
        except levels.LayoutError:
            continue
        if solution and args.moves[0] <= len(solution[0]) <= args.moves[1]:
            print("level %s %s" % (args.folder, args.name))
            print("enemy " + " ".join(args.enemy))
            if args.boss:
                print("boss " + args.boss)
            print("walls " + " ".join(args.walls))
            for r in rows:
                print(" ".join(r))
            print("end")
            print("; %d moves: %s" % (len(solution[0]), " ".join(solution[0])))
            return 0
    print("nothing found")
    return 1


# ---------------------------------------------------------------------------------------
# The campaign: a plan of every unauthored level of a scene, drawn to its difficulty.
#
#   search.py campaign --folder christmas --levels 11-60 [--seed N] [--only 23,27]
#
# Each scene rises in waves of ten levels: the first brings the wave's new piece on an easy
# board, the next three use it, the next four mix it with what came before, the ninth is
# the hardest and the tenth holds a boss. A wave starts above the previous one, and so does
# each scene. Boards are drawn until the checker solves one whose shortest clear falls in
# the level's range; the blocks replace the level's block in maps/<folder>.txt (a level
# tuned by hand can be left out with --keep).

THEMES = {
    "forest": {"walls": ["Obstacles0", "Obstacles1", "Obstacles3", "Obstacles4", "Obstacles5", "Obstacles6"],
               "bouncy": "="},
    "christmas": {"walls": ["Obstacles7", "Obstacles9", "Obstacles10", "Obstacles11", "Obstacles12"], "bouncy": "&"},
    "office": {"walls": ["Obstacles13", "Obstacles14", "Obstacles15", "Obstacles16", "Obstacles17", "Obstacles18"],
               "bouncy": None},
    "desert": {"walls": ["Obstacles19", "Obstacles20", "Obstacles21", "Obstacles22", "Obstacles23", "Obstacles24",
                         "Obstacles25"], "bouncy": None},
}

GRUNTS = ["aiEnemy0", "aiEnemy1", "aiEnemy2", "aiEnemy13", "aiEnemy14", "aiEnemy15"]
ELITES = ["aiEnemy3", "aiEnemy4", "aiEnemy5", "aiEnemy6", "aiEnemy7"]

# Per scene, per wave (index = wave number, 0 for levels 1-10): the wave's new piece (a map
# cell, "bomb" or "chest"), the enemy kinds it draws from, and the boss of its tenth level.
# Waves already authored by hand are None.
WAVES = {
    "forest": [None, None,
               {"new": "~", "kinds": ["aiEnemy13", "aiEnemy14", "aiEnemy1", "aiEnemy2"], "boss": "boss1"},
               {"new": "*", "kinds": ["aiEnemy5", "aiEnemy6", "aiEnemy15", "aiEnemy0"], "boss": "boss2"},
               {"new": "plate", "kinds": ["aiEnemy3", "aiEnemy4", "aiEnemy14", "aiEnemy7"], "boss": "boss18"},
               {"new": "bomb", "kinds": ["aiEnemy6", "aiEnemy7", "aiEnemy13", "aiEnemy3"], "boss": "boss17"}],
    "christmas": [None,
                  {"new": "plate", "kinds": ["aiEnemy13", "aiEnemy15", "aiEnemy1", "aiEnemy4"], "boss": "boss2"},
                  {"new": "^", "kinds": ["aiEnemy14", "aiEnemy5", "aiEnemy2", "aiEnemy0"], "boss": "boss1"},
                  {"new": "chest", "kinds": ["aiEnemy6", "aiEnemy3", "aiEnemy15", "aiEnemy7"], "boss": "boss18"},
                  {"new": "~", "kinds": ["aiEnemy7", "aiEnemy4", "aiEnemy13", "aiEnemy5"], "boss": "boss17"},
                  {"new": "*", "kinds": ["aiEnemy3", "aiEnemy6", "aiEnemy14", "aiEnemy15"], "boss": "boss2"}],
    "office": [None,
               {"new": "^", "kinds": ["aiEnemy0", "aiEnemy14", "aiEnemy4", "aiEnemy2"], "boss": "boss1"},
               {"new": "bomb", "kinds": ["aiEnemy13", "aiEnemy5", "aiEnemy1", "aiEnemy6"], "boss": "boss17"},
               {"new": "*", "kinds": ["aiEnemy15", "aiEnemy7", "aiEnemy3", "aiEnemy14"], "boss": "boss2"},
               {"new": "plate", "kinds": ["aiEnemy4", "aiEnemy6", "aiEnemy13", "aiEnemy2"], "boss": "boss18"},
               {"new": "~", "kinds": ["aiEnemy5", "aiEnemy7", "aiEnemy3", "aiEnemy15"], "boss": "boss1"}],
    "desert": [None,
               {"new": "~", "kinds": ["aiEnemy2", "aiEnemy13", "aiEnemy4", "aiEnemy0"], "boss": "boss18"},
               {"new": "plate", "kinds": ["aiEnemy14", "aiEnemy6", "aiEnemy1", "aiEnemy5"], "boss": "boss2"},
               {"new": "chest", "kinds": ["aiEnemy15", "aiEnemy3", "aiEnemy7", "aiEnemy13"], "boss": "boss17"},
               {"new": "*", "kinds": ["aiEnemy4", "aiEnemy5", "aiEnemy14", "aiEnemy6"], "boss": "boss1"},
               {"new": "bomb", "kinds": ["aiEnemy7", "aiEnemy3", "aiEnemy15", "aiEnemy2"], "boss": "boss18"}],
}

HAZARD_CELLS = {"^": "^", "~": "~", "*": "*", "plate": "<>ud"}


def level_plan(folder, n, rng):
    """What level n (1-60) of a scene holds: what search.py draws its board to."""
    wave, p = (n - 1) // 10, (n - 1) % 10 + 1
    w = WAVES[folder][wave]
    scene = levels.FOLDERS.index(folder)
    step = wave + scene  # how far along the campaign this wave stands
    earlier = [WAVES[folder][i]["new"] for i in range(wave) if WAVES[folder][i]]
    news = [w["new"]] + (earlier[-2:] if p >= 5 else [])
    kinds = w["kinds"][:2] if p <= 4 else w["kinds"][:3] if p <= 8 else w["kinds"]
    count = {1: 3, 2: 4, 3: 4, 4: 5, 5: 5, 6: 6, 7: 6, 8: 6, 9: 7, 10: 3}[p] + min(2, step // 3)
    plan = {"enemy": kinds, "boss": w["boss"] if p == 10 else None, "props": [], "hazards": "",
            "obstacles": 7 + (p % 4) + min(3, step // 2), "impact": 0, "count": count}
    for new in news:
        if new == "bomb":
            plan["bombs"] = 1 if p < 5 else 2
        elif new == "chest":
            plan["props"].append("X")
        else:
            cells = HAZARD_CELLS[new]
            k = 1 if p <= 2 else 2 if p <= 8 else 3
            plan["hazards"] += "".join(rng.choice(cells) for _ in range(k))
            if new == "*" and p >= 3:
                plan["shuttle"] = True
    # Breakable props stand on most boards; a chest now and then after its own wave.
    plan["props"] += rng.choice([["B"], ["T"], ["B", "T"], []])
    if "chest" in earlier and rng.random() < 0.3 and "X" not in plan["props"]:
        plan["props"].append("X")
    if THEMES[folder]["bouncy"] and rng.random() < 0.5:
        plan["impact"] = 1
    lo = {1: 3, 10: 4}.get(p, 4 + (p >= 5) + (p >= 9)) + min(2, step // 3)
    plan["moves"] = (lo, lo + 4)
    walls = THEMES[folder]["walls"]
    i = (n * 2 + wave) % len(walls)
    plan["walls"] = [walls[i], walls[(i + 1 + wave) % len(walls)] if len(walls) > 2 else walls[(i + 1) % len(walls)]]
    if plan["walls"][0] == plan["walls"][1]:
        plan["walls"][1] = walls[(i + 1) % len(walls)]
    return plan


def draw_board(rng, plan, bouncy):
    rows = [["."] * levels.COLS for _ in range(levels.ROWS)]
    rows[6][2] = "@"
    reserved = {(6, 2), (0, 2), (5, 2), (7, 2)}  # start, the way to the exit, room to move
    if "X" in plan["props"]:
        corner = rng.choice([(0, 0), (0, 4)])
        rows[corner[0]][corner[1]] = "X"
        reserved |= {corner} | {(1, c) for c in range(levels.COLS)}
    free = [(r, c) for r in range(levels.ROWS) for c in range(levels.COLS) if (r, c) not in reserved]
    rng.shuffle(free)
    for _ in range(plan["obstacles"]):
        r, c = free.pop()
        rows[r][c] = bouncy if (bouncy and plan["impact"] and rng.random() < 0.25) else rng.choice("#%")
    blades = []
    for ch in plan["hazards"]:
        r, c = free.pop()
        rows[r][c] = ch
        if ch == "*" and plan.get("shuttle"):
            # The blade shuttles along its row or column to a free cell two or three away.
            ends = [(r + dr, c + dc) for dr, dc in ((0, 2), (0, -2), (2, 0), (-2, 0), (0, 3), (0, -3))
                    if 0 <= r + dr < levels.ROWS and 0 <= c + dc < levels.COLS]
            ends = [e for e in ends if e in free]
            if ends:
                blades.append((r, c) + rng.choice(ends))
    letters = "EFGH"[: len(plan["enemy"])]
    placed = [letters[i % len(letters)] for i in range(plan["count"])]
    if plan.get("boss"):
        placed.append("K")
    placed += ["J"] * plan.get("bombs", 0)
    placed += [p for p in plan["props"] if p != "X"]
    for ch in placed:
        r, c = free.pop()
        rows[r][c] = ch
    return ["".join(r) for r in rows], blades


def head_for(folder, name, plan):
    head = {"folder": folder, "name": name, "walls": plan["walls"], "enemy": list(plan["enemy"])}
    if plan.get("boss"):
        head["boss"] = plan["boss"]
    return head


def block_text(head, rows, blades, solution, bomb):
    out = ["level %s %s" % (head["folder"], head["name"]), "enemy " + " ".join(head["enemy"])]
    if head.get("boss"):
        out.append("boss " + head["boss"])
    if bomb:
        out.append("bomb " + bomb)
    out.append("walls " + " ".join(head["walls"]))
    out += [" ".join(r) for r in rows]
    out += ["blade %d %d %d %d" % b for b in blades]
    out.append("; %d moves: %s" % (len(solution[0]), " ".join(solution[0])))
    out.append("end")
    return "\n".join(out)


def draw_level(folder, n, seed, tries):
    rng = random.Random("%s-%d-%d" % (folder, n, seed))
    plan = level_plan(folder, n, rng)
    # A plan no board meets is eased a step at a time: more moves allowed, fewer trees, one bomb.
    for ease in range(4):
        block = draw_to(folder, n, plan, rng, tries)
        if block:
            return block
        plan["moves"] = (plan["moves"][0], plan["moves"][1] + 2)
        plan["obstacles"] = max(5, plan["obstacles"] - 1)
        plan["bombs"] = min(1, plan.get("bombs", 0))
        plan["hazards"] = plan["hazards"][:2]
    return None


def draw_to(folder, n, plan, rng, tries):
    head = head_for(folder, "Lv_%d" % n, plan)
    bouncy = THEMES[folder]["bouncy"]
    for _ in range(tries):
        rows, blades = draw_board(rng, plan, bouncy)
        try:
            h = dict(head)
            if "J" in "".join(rows):
                h["bomb"] = "aiEnemy16"
            _, out = levels.build_level(h, rows, blades, "search")
            layout = levels.parse_layout(out, "search")
            levels.check_structure(layout, "search")
            solution = levels.solve(layout, max_moves=plan["moves"][1])
            if not solution or not (plan["moves"][0] <= len(solution[0]) <= plan["moves"][1]):
                continue
            levels.check_bombs(layout, "search")
        except (levels.LayoutError, SystemExit):
            continue
        return block_text(head, rows, blades, solution, h.get("bomb"))
    return None


def replace_blocks(path, blocks):
    """Puts each level's block in place of its old one in a map file (or at its end)."""
    text = open(path, encoding="utf-8").read() if os.path.exists(path) else ""
    for name, block in blocks:
        pattern = re.compile(r"^level \S+ %s\n.*?^end\n" % re.escape(name), re.S | re.M)
        if pattern.search(text):
            text = pattern.sub(lambda _: block + "\n", text, count=1)
        else:
            text = text.rstrip("\n") + "\n\n" + block + "\n"
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def campaign(argv):
    ap = argparse.ArgumentParser(prog="search.py campaign")
    ap.add_argument("--folder", required=True, choices=levels.FOLDERS)
    ap.add_argument("--levels", required=True, help="first-last within the scene, e.g. 11-60")
    ap.add_argument("--only", default="", help="comma-separated levels to draw again (others are left)")
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--tries", type=int, default=4000)
    ap.add_argument("--maps", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), "maps"))
    args = ap.parse_args(argv)
    first, last = (int(v) for v in args.levels.split("-"))
    only = {int(v) for v in args.only.split(",") if v}
    blocks, failed = [], []
    for n in range(first, last + 1):
        if only and n not in only:
            continue
        block = draw_level(args.folder, n, args.seed, args.tries)
        if block is None:
            failed.append(n)
            continue
        blocks.append(("Lv_%d" % n, block))
        print(block.splitlines()[-2].replace(";", "Lv_%d:" % n))
    replace_blocks(os.path.join(args.maps, args.folder + ".txt"), blocks)
    if failed:
        print("no board found for levels %s" % ", ".join(map(str, failed)))
        return 1
    return 0


# ---------------------------------------------------------------------------------------
# Thickening a board drawn by hand: more enemies on the same obstacles and hazards.
#
#   search.py thicken --folder christmas --levels 1-10 --add 1 [--only 4,7] [--seed N] [--more 3]
#
# Each level of the range gets `--add` more enemies of its own walking kinds (the kind it has
# fewest of first) on free cells, drawn until the checker solves the board with a shortest
# clear no shorter than before and at most `--more` moves longer; the block in
# maps/<folder>.txt keeps everything else as it was.

def read_block(text, name):
    m = re.search(r"^level \S+ %s\n.*?^end\n" % re.escape(name), text, re.S | re.M)
    if not m:
        raise SystemExit("search: no block for %s" % name)
    return m.group(0)


def parse_block(block):
    """(head, rows, blades, row line numbers) of a map block, as levels.py generate reads it."""
    head, rows, blades, row_lines = {}, [], [], []
    for i, line in enumerate(block.splitlines()):
        text = line.split(";", 1)[0].strip()
        if not text:
            continue
        word, _, rest = text.partition(" ")
        if word == "level":
            head["folder"], head["name"] = rest.split()
        elif word == "walls":
            head["walls"] = rest.split()
        elif word == "enemy":
            head["enemy"] = rest.split()
        elif word in ("boss", "bomb", "comment"):
            head[word] = rest.strip()
        elif word == "blade":
            blades.append(tuple(int(v) for v in rest.split()))
        elif word == "face":
            r, c, yaw = (int(v) for v in rest.split())
            head.setdefault("faces", {})[(r, c)] = yaw
        elif word != "end":
            rows.append(text.replace(" ", ""))
            row_lines.append(i)
    return head, rows, blades, row_lines


def board_solution(head, rows, blades, max_moves):
    h = dict(head)
    if "J" in "".join(rows) and "bomb" not in h:
        h["bomb"] = "aiEnemy16"
    _, out = levels.build_level(h, rows, blades, "search")
    layout = levels.parse_layout(out, "search")
    levels.check_structure(layout, "search")
    solution = levels.solve(layout, max_moves=max_moves)
    if solution:
        levels.check_bombs(layout, "search")
    return solution


def thicken_block(block, add, more, rng, tries):
    head, rows, blades, row_lines = parse_block(block)
    before = board_solution(head, rows, blades, 40)
    if before is None:
        raise SystemExit("search: %s is not solved as it stands" % head["name"])
    # Bombs are placed with their approach in mind; a thickened board gets walking enemies.
    letters = "".join(ch for ch, k in zip("EFGH", head.get("enemy", [])) if k != "aiEnemy16")
    if not letters:
        return None
    # The way to the exit stays open, and no enemy starts beside the hero: its cone would be
    # on the hero before the first swipe.
    reserved = {(0, 2)} | {(6 + dr, 2 + dc) for dr in (-1, 0, 1) for dc in (-1, 0, 1)}
    free = [(r, c) for r in range(levels.ROWS) for c in range(levels.COLS)
            if rows[r][c] == "." and (r, c) not in reserved]
    for _ in range(tries):
        grid = [list(r) for r in rows]
        for cell in rng.sample(free, add):
            counts = {ch: sum(r.count(ch) for r in grid) for ch in letters}
            fewest = min(counts.values())
            grid[cell[0]][cell[1]] = rng.choice([ch for ch in letters if counts[ch] == fewest])
        drawn = ["".join(r) for r in grid]
        try:
            solution = board_solution(head, drawn, blades, len(before[0]) + more)
        except (levels.LayoutError, SystemExit):
            continue
        if solution and len(solution[0]) >= len(before[0]):
            lines = block.splitlines()
            for i, row in zip(row_lines, drawn):
                lines[i] = " ".join(row)
            lines = [l for l in lines if not re.match(r"^; \d+ moves:", l)]
            lines.insert(len(lines) - 1, "; %d moves: %s" % (len(solution[0]), " ".join(solution[0])))
            return "\n".join(lines) + "\n", len(before[0]), solution
    return None


def thicken(argv):
    ap = argparse.ArgumentParser(prog="search.py thicken")
    ap.add_argument("--folder", required=True, choices=levels.FOLDERS)
    ap.add_argument("--levels", required=True, help="first-last within the scene, e.g. 1-10")
    ap.add_argument("--only", default="", help="comma-separated levels to thicken (others are left)")
    ap.add_argument("--add", type=int, default=1, help="enemies to add to each level")
    ap.add_argument("--more", type=int, default=3, help="moves the shortest clear may grow by")
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--tries", type=int, default=3000)
    ap.add_argument("--maps", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), "maps"))
    args = ap.parse_args(argv)
    path = os.path.join(args.maps, args.folder + ".txt")
    text = open(path, encoding="utf-8").read()
    first, last = (int(v) for v in args.levels.split("-"))
    only = {int(v) for v in args.only.split(",") if v}
    failed = []
    for n in range(first, last + 1):
        if only and n not in only:
            continue
        name = "Lv_%d" % n
        block = read_block(text, name)
        result = thicken_block(block, args.add, args.more, random.Random("%s-%d-%d" % (args.folder, n, args.seed)),
                               args.tries)
        if result is None:
            failed.append(n)
            continue
        new_block, old_moves, solution = result
        text = text.replace(block, new_block, 1)
        print("%s: %d enemies more, %d moves (was %d): %s" % (name, args.add, len(solution[0]), old_moves,
                                                              " ".join(solution[0])))
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)
    if failed:
        print("no board found for levels %s" % ", ".join(map(str, failed)))
        return 1
    return 0


if __name__ == "__main__":
    if len(sys.argv) > 1 and sys.argv[1] == "campaign":
        raise SystemExit(campaign(sys.argv[2:]))
    if len(sys.argv) > 1 and sys.argv[1] == "thicken":
        raise SystemExit(thicken(sys.argv[2:]))
    raise SystemExit(main())
