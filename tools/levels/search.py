#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Authoring aid: draws random boards for one level until one is solved in the wanted
number of moves, and prints it as a map block for maps/*.txt.

  search.py --name Lv_7 --enemy aiEnemy2 aiEnemy3 --props B X --moves 8 9 --seed 7

The printed map still goes through `levels.py generate` and `levels.py check`.
"""

import argparse
import random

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


if __name__ == "__main__":
    raise SystemExit(main())
