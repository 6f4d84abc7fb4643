#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Makes the game's font: a subset of WenQuanYi Micro Hei (Debian: fonts-wqy-microhei)
holding every character the game's texts use, so the shipped file stays small.

Characters are collected from every *.csv, *.json and *.txt under assets/ (language tables,
config tables, level and screen data), from non-ASCII characters in the sources under
src/ (texts the code may show; --check only warns about these, since many are log
lines), from tools/font/extra_chars.txt, and from a fixed list of
printable ASCII and common Chinese punctuation.

    /usr/bin/python3 tools/font/subset_font.py           # writes assets/fonts/
    /usr/bin/python3 tools/font/subset_font.py --check   # fails if a text needs a glyph
                                                         # the shipped font lacks

Re-run it after adding or changing texts (a new language table, new labels). Needs
fontTools (Debian: python3-fonttools).
"""
import argparse
import shutil
import sys
from pathlib import Path

from fontTools import subset
from fontTools.ttLib import TTCollection, TTFont

ROOT = Path(__file__).resolve().parents[2]
SOURCE_FONT = Path("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc")
LICENCE_FILES = {
    Path("/usr/share/doc/fonts-wqy-microhei/copyright"): "COPYRIGHT-wqy-microhei.txt",
    Path("/usr/share/common-licenses/Apache-2.0"): "LICENSE-Apache-2.0.txt",
}
OUT_NAME = "wqy-microhei-subset.ttf"

FIXED = "".join(chr(c) for c in range(0x20, 0x7F)) + (
    "，。！？、：；“”‘’（）《》【】「」…—～·％＋－×÷￥々〇"
    "０１２３４５６７８９"
)


def is_text_char(c):
    """Characters that need a glyph (not controls, not the byte-order mark)."""
    o = ord(c)
    return o >= 0x20 and o != 0x7F and o != 0xFEFF and not (0x80 <= o < 0xA0) and c not in "\u200b\u200c\u200d"


def collect(root):
    """Returns {char: "file:line"} of its first use."""
    found = {}

    def scan(path, only_non_ascii):
        try:
            text = path.read_text(encoding="utf-8")
        except (OSError, UnicodeDecodeError) as e:
            print(f"warning: {path}: {e}", file=sys.stderr)
            return
        for n, line in enumerate(text.splitlines(), 1):
            for c in line:
                if not is_text_char(c) or (only_non_ascii and ord(c) < 0x80):
                    continue
                found.setdefault(c, f"{path.relative_to(root)}:{n}")

    assets = root / "assets"
    for pattern in ("*.csv", "*.json", "*.txt"):
        for path in sorted(assets.rglob(pattern)):
            if path.parent == assets / "ui" and path.name == "atlas.json":
                continue  # the generated atlas index holds only sprite names
            scan(path, False)
    for pattern in ("*.cpp", "*.h"):
        for path in sorted((root / "src").rglob(pattern)):
            scan(path, True)
    extra = root / "tools/font/extra_chars.txt"
    if extra.exists():
        scan(extra, False)
    for c in FIXED:
        found.setdefault(c, "fixed list")
    return found


def load_source():
    if SOURCE_FONT.suffix == ".ttc":
        return TTCollection(str(SOURCE_FONT)).fonts[0]
    return TTFont(str(SOURCE_FONT))


def make(root, out_dir, chars):
    font = load_source()
    cmap = font.getBestCmap()
    missing = sorted(c for c in chars if ord(c) not in cmap and c != " ")
    options = subset.Options()
    options.layout_features = ["*"]
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.notdef_outline = True
    options.hinting = True
    options.glyph_names = False
    options.drop_tables += ["FFTM"]
    sub = subset.Subsetter(options)
    sub.populate(unicodes=[ord(c) for c in chars])
    sub.subset(font)
    out_dir.mkdir(parents=True, exist_ok=True)
    font.save(str(out_dir / OUT_NAME))
    for src, name in LICENCE_FILES.items():
        shutil.copyfile(src, out_dir / name)
    return missing


def check(out_dir, chars):
    path = out_dir / OUT_NAME
    if not path.exists():
        print(f"{path}: missing; run tools/font/subset_font.py", file=sys.stderr)
        return 1
    cmap = TTFont(str(path)).getBestCmap()
    missing = [(c, where) for c, where in sorted(chars.items(), key=lambda kv: kv[1]) if ord(c) not in cmap]
    # Code also holds log lines that are never drawn: those only warn.
    for c, where in missing:
        kind = "warning" if where.startswith("src/") else "error"
        print(f"{where}: {kind}: the shipped font has no glyph for '{c}' (U+{ord(c):04X})", file=sys.stderr)
    missing = [m for m in missing if not m[1].startswith("src/")]
    if missing:
        print(f"{len(missing)} characters lack a glyph: re-run tools/font/subset_font.py", file=sys.stderr)
        return 1
    print(f"the font covers every asset text ({len(chars)} characters collected)")
    return 0


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--root", type=Path, default=ROOT, help="repository root (default: this checkout)")
    ap.add_argument("--out", type=Path, default=None, help="output folder (default: ROOT/assets/fonts)")
    ap.add_argument("--check", action="store_true", help="only check the shipped font against the texts")
    args = ap.parse_args()
    root = args.root.resolve()
    out_dir = args.out or root / "assets/fonts"
    chars = collect(root)
    if args.check:
        return check(out_dir, chars)
    if not SOURCE_FONT.exists():
        print(f"{SOURCE_FONT}: not installed (apt-get install fonts-wqy-microhei)", file=sys.stderr)
        return 1
    missing = make(root, out_dir, chars)
    for c in missing:
        print(f"{chars[c]}: the source font itself has no glyph for '{c}' (U+{ord(c):04X})", file=sys.stderr)
    print(f"wrote {out_dir / OUT_NAME} with {len(chars)} characters")
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main())
