#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Draws the interface sprites described in assets/ui/sprites.json and packs them into
one atlas: assets/ui/atlas.png and its index assets/ui/atlas.json (read by the game).

Every sprite is drawn procedurally (rounded shapes, gradients, outlines, icon glyphs) at
four times its size and scaled down, so edges come out smooth. A sprite with a "portrait"
(hero head and shoulders in its round frame) or a "weapon" (parts along the weapon's axis,
drawn diagonal) is drawn by figures.py. Re-run after changing the descriptions:

    /usr/bin/python3 tools/atlas/make_atlas.py            # writes the atlas
    /usr/bin/python3 tools/atlas/make_atlas.py --check    # fails if the atlas is stale

Needs Pillow (Debian: python3-pil).
"""
import argparse
import io
import json
import math
import sys
from pathlib import Path

from PIL import Image, ImageChops, ImageDraw, ImageFilter

import figures

SS = 4  # supersampling factor
ROOT = Path(__file__).resolve().parents[2]


def rgba(text, alpha=None):
    text = text.lstrip("#")
    if len(text) == 6:
        text += "ff"
    r, g, b, a = (int(text[i:i + 2], 16) for i in range(0, 8, 2))
    return (r, g, b, a if alpha is None else alpha)


def shape_mask(size, shape, radius, inset=0.0):
    """An L mask of the shape, `inset` pixels (supersampled) inside the bounds."""
    w, h = size
    mask = Image.new("L", size, 0)
    d = ImageDraw.Draw(mask)
    box = (inset, inset, w - 1 - inset, h - 1 - inset)
    if box[2] <= box[0] or box[3] <= box[1]:
        return mask
    if shape in ("circle", "ring"):
        d.ellipse(box, fill=255)
    elif shape == "rect":
        d.rectangle(box, fill=255)
    else:
        r = min(h, w) / 2 if shape == "pill" else radius * SS
        d.rounded_rectangle(box, radius=max(0.0, r - inset), fill=255)
    return mask


def gradient(size, top, bottom):
    w, h = size
    img = Image.new("RGBA", size)
    px = []
    for y in range(h):
        t = y / max(1, h - 1)
        px.append(tuple(int(round(top[i] + (bottom[i] - top[i]) * t)) for i in range(4)))
    col = Image.new("RGBA", (1, h))
    col.putdata(px)
    img = col.resize((w, h))
    return img


def paint(base, mask, fill):
    layer = Image.new("RGBA", base.size, (0, 0, 0, 0))
    if isinstance(fill, Image.Image):
        layer = fill.copy()
    else:
        layer.paste(fill, (0, 0, base.size[0], base.size[1]))
    alpha = ImageChops.multiply(layer.getchannel("A"), mask)
    layer.putalpha(alpha)
    return Image.alpha_composite(base, layer)


# Icon glyphs in unit coordinates (0..1, y down), drawn filled.
def star_points(cx, cy, r_out, r_in, n=5, rot=-90):
    pts = []
    for i in range(n * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def heart_points(cx, cy, s):
    pts = []
    for i in range(64):
        t = 2 * math.pi * i / 64
        x = 16 * math.sin(t) ** 3
        y = 13 * math.cos(t) - 5 * math.cos(2 * t) - 2 * math.cos(3 * t) - math.cos(4 * t)
        pts.append((cx + x * s / 34, cy - y * s / 34))
    return pts


def draw_glyph(d, name, w, h, color, outline, stroke):
    """Draws glyph `name` into a supersampled image of w x h."""
    def P(pts):
        return [(x * w, y * h) for x, y in pts]

    lw = max(1, int(stroke * SS))
    kw = dict(fill=color, outline=outline, width=lw)
    if name == "coin":
        d.ellipse(P([(0.1, 0.1), (0.9, 0.9)]), **kw)
        d.ellipse(P([(0.27, 0.27), (0.73, 0.73)]), outline=outline, width=lw)
        d.rectangle(P([(0.45, 0.34), (0.55, 0.66)]), fill=outline)
    elif name in ("star", "star_empty"):
        pts = P(star_points(0.5, 0.54, 0.44, 0.19))
        d.polygon(pts, fill=color if name == "star" else (0, 0, 0, 0), outline=outline, width=lw)
    elif name == "heart":
        d.polygon(P(heart_points(0.5, 0.52, 0.8)), **kw)
    elif name == "lock":
        d.arc(P([(0.28, 0.1), (0.72, 0.6)]), 180, 360, fill=outline, width=int(lw * 2.2))
        d.rounded_rectangle(P([(0.18, 0.4), (0.82, 0.9)]), radius=0.1 * w, **kw)
        d.ellipse(P([(0.44, 0.55), (0.56, 0.67)]), fill=outline)
        d.rectangle(P([(0.475, 0.6), (0.525, 0.78)]), fill=outline)
    elif name == "check":
        d.line(P([(0.15, 0.52), (0.4, 0.77), (0.86, 0.24)]), fill=outline, width=int(0.24 * w), joint="curve")
        d.line(P([(0.15, 0.52), (0.4, 0.77), (0.86, 0.24)]), fill=color, width=int(0.13 * w), joint="curve")
    elif name == "close":
        for a, b in (((0.2, 0.2), (0.8, 0.8)), ((0.8, 0.2), (0.2, 0.8))):
            d.line(P([a, b]), fill=outline, width=int(0.26 * w))
        for a, b in (((0.2, 0.2), (0.8, 0.8)), ((0.8, 0.2), (0.2, 0.8))):
            d.line(P([a, b]), fill=color, width=int(0.14 * w))
    elif name == "play":
        d.polygon(P([(0.28, 0.15), (0.85, 0.5), (0.28, 0.85)]), **kw)
    elif name == "pause":
        d.rounded_rectangle(P([(0.2, 0.15), (0.42, 0.85)]), radius=0.05 * w, **kw)
        d.rounded_rectangle(P([(0.58, 0.15), (0.8, 0.85)]), radius=0.05 * w, **kw)
    elif name == "settings":
        pts = []
        for i in range(16):
            r = 0.45 if i % 2 == 0 else 0.34
            for da in (-7, 7):
                a = math.radians(i * 22.5 + da)
                pts.append((0.5 + r * math.cos(a), 0.5 + r * math.sin(a)))
        d.polygon(P(pts), **kw)
        d.ellipse(P([(0.36, 0.36), (0.64, 0.64)]), fill=outline)
    elif name in ("sound", "sound_off"):
        d.polygon(P([(0.1, 0.38), (0.3, 0.38), (0.55, 0.15), (0.55, 0.85), (0.3, 0.62), (0.1, 0.62)]), **kw)
        if name == "sound":
            d.arc(P([(0.45, 0.3), (0.75, 0.7)]), -55, 55, fill=outline, width=int(lw * 1.6))
            d.arc(P([(0.45, 0.15), (0.92, 0.85)]), -55, 55, fill=outline, width=int(lw * 1.6))
        else:
            d.line(P([(0.64, 0.34), (0.9, 0.66)]), fill=outline, width=int(lw * 2))
            d.line(P([(0.9, 0.34), (0.64, 0.66)]), fill=outline, width=int(lw * 2))
    elif name in ("arrow_left", "arrow_right"):
        pts = [(0.62, 0.12), (0.62, 0.32), (0.9, 0.32), (0.9, 0.68), (0.62, 0.68), (0.62, 0.88), (0.1, 0.5)]
        if name == "arrow_right":
            pts = [(1 - x, y) for x, y in pts]
        d.polygon(P(pts), **kw)
    elif name == "sword":
        d.polygon(P([(0.78, 0.1), (0.9, 0.22), (0.4, 0.72), (0.28, 0.6)]), **kw)
        d.polygon(P([(0.18, 0.52), (0.48, 0.82), (0.42, 0.88), (0.12, 0.58)]), **kw)
        d.polygon(P([(0.26, 0.74), (0.14, 0.86), (0.2, 0.92), (0.32, 0.8)]), **kw)
    elif name == "gift":
        d.rectangle(P([(0.15, 0.42), (0.85, 0.9)]), **kw)
        d.rectangle(P([(0.1, 0.3), (0.9, 0.45)]), **kw)
        d.rectangle(P([(0.44, 0.3), (0.56, 0.9)]), fill=outline)
        d.ellipse(P([(0.25, 0.1), (0.5, 0.32)]), outline=outline, width=lw)
        d.ellipse(P([(0.5, 0.1), (0.75, 0.32)]), outline=outline, width=lw)
    elif name == "clock":
        d.ellipse(P([(0.1, 0.1), (0.9, 0.9)]), **kw)
        d.line(P([(0.5, 0.5), (0.5, 0.24)]), fill=outline, width=lw)
        d.line(P([(0.5, 0.5), (0.7, 0.6)]), fill=outline, width=lw)
    elif name == "video":
        d.rounded_rectangle(P([(0.08, 0.25), (0.68, 0.75)]), radius=0.08 * w, **kw)
        d.polygon(P([(0.68, 0.45), (0.92, 0.28), (0.92, 0.72), (0.68, 0.55)]), **kw)
    elif name == "home":
        d.polygon(P([(0.5, 0.1), (0.92, 0.48), (0.8, 0.48), (0.8, 0.9), (0.2, 0.9), (0.2, 0.48), (0.08, 0.48)]), **kw)
        d.rectangle(P([(0.42, 0.62), (0.58, 0.9)]), fill=outline)
    elif name == "retry":
        d.arc(P([(0.15, 0.15), (0.85, 0.85)]), 40, 330, fill=outline, width=int(0.2 * w))
        d.arc(P([(0.15, 0.15), (0.85, 0.85)]), 40, 330, fill=color, width=int(0.1 * w))
        d.polygon(P([(0.62, 0.1), (0.95, 0.3), (0.62, 0.46)]), **kw)
    elif name == "shield":
        d.polygon(P([(0.5, 0.08), (0.88, 0.2), (0.82, 0.58), (0.5, 0.92), (0.18, 0.58), (0.12, 0.2)]), **kw)
    elif name == "skull":
        d.ellipse(P([(0.16, 0.08), (0.84, 0.7)]), **kw)
        d.rounded_rectangle(P([(0.3, 0.55), (0.7, 0.9)]), radius=0.06 * w, **kw)
        d.ellipse(P([(0.28, 0.32), (0.45, 0.5)]), fill=outline)
        d.ellipse(P([(0.55, 0.32), (0.72, 0.5)]), fill=outline)
    elif name == "steps":
        d.ellipse(P([(0.15, 0.35), (0.42, 0.85)]), **kw)
        d.ellipse(P([(0.55, 0.12), (0.82, 0.62)]), **kw)
    elif name == "plank":
        # The board prop: a wooden plank with its grain and two nails.
        d.rounded_rectangle(P([(0.06, 0.3), (0.94, 0.7)]), radius=0.06 * w, **kw)
        d.line(P([(0.18, 0.45), (0.62, 0.45)]), fill=outline, width=lw)
        d.line(P([(0.38, 0.57), (0.82, 0.57)]), fill=outline, width=lw)
        for x in (0.14, 0.86):
            d.ellipse(P([(x - 0.04, 0.46), (x + 0.04, 0.54)]), fill=outline)
    elif name == "barrel":
        # The barrel prop: staves bulging at the middle, two hoops.
        d.polygon(P([(0.28, 0.1), (0.72, 0.1), (0.84, 0.5), (0.72, 0.9), (0.28, 0.9), (0.16, 0.5)]), **kw)
        for y in (0.3, 0.7):
            d.line(P([(0.22, y), (0.78, y)]), fill=outline, width=int(lw * 1.6))
        d.line(P([(0.5, 0.1), (0.5, 0.9)]), fill=outline, width=lw)
    elif name == "plus":
        d.rectangle(P([(0.4, 0.12), (0.6, 0.88)]), **kw)
        d.rectangle(P([(0.12, 0.4), (0.88, 0.6)]), **kw)
    else:
        raise ValueError(f"unknown glyph '{name}'")


def draw_sprite(desc):
    w, h = desc["size"]
    size = (w * SS, h * SS)
    img = Image.new("RGBA", size, (0, 0, 0, 0))
    shape = desc.get("shape", "roundrect")
    radius = desc.get("radius", 0)
    inner = None
    if shape != "none":
        fill = desc.get("fill", ["#ffffff"])
        top = rgba(fill[0])
        bottom = rgba(fill[-1])
        border = desc.get("border", {})
        bw = border.get("width", 0) * SS
        lip = desc.get("lip", 0) * SS
        shadow = desc.get("shadow")
        body_h = size[1] - lip
        if shadow:
            # A soft drop shadow under the shape.
            m = shape_mask((size[0], body_h), shape, radius, inset=SS * 2)
            sh = Image.new("L", size, 0)
            sh.paste(m, (0, lip + SS * 2))
            sh = sh.filter(ImageFilter.GaussianBlur(SS * 2))
            img = paint(img, sh, rgba(shadow))
        if lip:
            # The darker lip under a button makes it look pressable.
            m = Image.new("L", size, 0)
            m.paste(shape_mask((size[0], body_h), shape, radius), (0, lip))
            img = paint(img, m, rgba(border.get("color", "#000000")))
        body = Image.new("L", size, 0)
        outer = shape_mask((size[0], body_h), shape, radius)
        body.paste(outer, (0, 0))
        if bw:
            img = paint(img, body, rgba(border["color"]))
        inner = Image.new("L", size, 0)
        inner.paste(shape_mask((size[0], body_h), shape, radius, inset=bw), (0, 0))
        if shape == "ring":
            hole = Image.new("L", size, 0)
            hole.paste(shape_mask((size[0], body_h), "circle", 0, inset=desc.get("ring", 10) * SS), (0, 0))
            inner = ImageChops.subtract(inner, hole)
        img = paint(img, inner, gradient(size, top, bottom))
        gloss = desc.get("gloss", 0)
        if gloss:
            # A lighter band over the top half.
            g = Image.new("L", size, 0)
            gd = ImageDraw.Draw(g)
            gd.rounded_rectangle((bw + 3 * SS, bw + 2 * SS, size[0] - bw - 3 * SS, bw + (body_h - 2 * bw) * 0.45),
                                 radius=max(1, radius * SS * 0.7), fill=int(255 * gloss))
            g = ImageChops.multiply(g, inner)
            img = paint(img, g, (255, 255, 255, 255))
    for key, draw in (("portrait", figures.draw_portrait), ("weapon", figures.draw_weapon)):
        if key not in desc:
            continue
        layer, over = draw(size, SS, desc[key])
        if inner is not None:
            # Inside the frame only.
            layer.putalpha(ImageChops.multiply(layer.getchannel("A"), inner))
        img = Image.alpha_composite(img, layer)
        if over is not None:
            img = Image.alpha_composite(img, over)
    glyph = desc.get("glyph")
    if glyph:
        layer = Image.new("RGBA", size, (0, 0, 0, 0))
        gd = ImageDraw.Draw(layer)
        gw = int(size[0] * desc.get("glyphScale", 1.0))
        gh = int(size[1] * desc.get("glyphScale", 1.0))
        sub = Image.new("RGBA", (gw, gh), (0, 0, 0, 0))
        draw_glyph(ImageDraw.Draw(sub), glyph, gw, gh, rgba(desc.get("glyphColor", "#ffffff")),
                   rgba(desc.get("glyphOutline", "#5a3210")), desc.get("glyphStroke", max(2, w // 18)))
        layer.paste(sub, ((size[0] - gw) // 2, (size[1] - gh) // 2))
        del gd
        img = Image.alpha_composite(img, layer)
    return img.resize((w, h), Image.LANCZOS)


def pack(images, width, padding):
    """Shelf packing, tallest first. Returns {name: (x, y)} and the atlas height."""
    order = sorted(images, key=lambda n: (-images[n].size[1], n))
    x = y = padding
    shelf = 0
    places = {}
    for name in order:
        w, h = images[name].size
        if x + w + padding > width:
            x = padding
            y += shelf + padding
            shelf = 0
        places[name] = (x, y)
        x += w + padding
        shelf = max(shelf, h)
    height = 1
    while height < y + shelf + padding:
        height *= 2
    return places, height


def build(desc_file):
    desc = json.loads(desc_file.read_text(encoding="utf-8"))
    width = desc.get("width", 1024)
    padding = desc.get("padding", 2)
    images = {}
    borders = {}
    for d in desc["sprites"]:
        name = d["name"]
        if name in images:
            raise ValueError(f"sprite '{name}' is described twice")
        images[name] = draw_sprite(d)
        s = d.get("slice", 0)
        borders[name] = [s] * 4 if isinstance(s, (int, float)) else list(s)
    places, height = pack(images, width, padding)
    atlas = Image.new("RGBA", (width, height), (0, 0, 0, 0))
    index = {"image": "atlas.png", "width": width, "height": height, "sprites": {}}
    for name in sorted(images):
        x, y = places[name]
        atlas.paste(images[name], (x, y))
        w, h = images[name].size
        entry = {"x": x, "y": y, "w": w, "h": h}
        if any(borders[name]):
            entry["border"] = borders[name]
        index["sprites"][name] = entry
    return atlas, index


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--sprites", type=Path, default=ROOT / "assets/ui/sprites.json")
    ap.add_argument("--out", type=Path, default=ROOT / "assets/ui")
    ap.add_argument("--check", action="store_true", help="fail when the committed atlas differs")
    args = ap.parse_args()
    try:
        atlas, index = build(args.sprites)
    except (OSError, ValueError, KeyError, json.JSONDecodeError) as e:
        print(f"{args.sprites}: {e}", file=sys.stderr)
        return 1
    text = json.dumps(index, indent=1, ensure_ascii=False) + "\n"
    png = io.BytesIO()
    atlas.save(png, "PNG", optimize=True)
    if args.check:
        old_index = (args.out / "atlas.json").read_text(encoding="utf-8") if (args.out / "atlas.json").exists() else ""
        old_png = (args.out / "atlas.png")
        same_pixels = old_png.exists() and Image.open(old_png).convert("RGBA").tobytes() == atlas.tobytes()
        if old_index != text or not same_pixels:
            print("the interface atlas is stale: run tools/atlas/make_atlas.py", file=sys.stderr)
            return 1
        print(f"atlas up to date: {len(index['sprites'])} sprites")
        return 0
    args.out.mkdir(parents=True, exist_ok=True)
    (args.out / "atlas.png").write_bytes(png.getvalue())
    (args.out / "atlas.json").write_text(text, encoding="utf-8")
    print(f"wrote {args.out / 'atlas.png'} ({atlas.size[0]}x{atlas.size[1]}, {len(index['sprites'])} sprites)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
