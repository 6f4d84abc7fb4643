# SPDX-License-Identifier: MIT
"""Hero portraits and weapon icons for the interface atlas (used by make_atlas.py).

A portrait is a head and shoulders drawn from a few named colours (skin, hair, outfit) and
a list of things the hero wears (headband, hat, ears, helm, ...), clipped to the round frame
the sprite's shape gives it. A weapon icon is a list of parts laid out along the weapon's
axis (butt at y 0, tip at y 1, x across), turned diagonal and fitted into the sprite, with
a dark outline around the whole silhouette so it reads on any ground.

Everything is drawn supersampled at the size make_atlas.py hands in.
"""
import math

from PIL import Image, ImageChops, ImageDraw, ImageFilter

INK = "#2b2233"


def rgba(text, alpha=None):
    text = text.lstrip("#")
    if len(text) == 6:
        text += "ff"
    r, g, b, a = (int(text[i:i + 2], 16) for i in range(0, 8, 2))
    return (r, g, b, a if alpha is None else alpha)


def mix(color, other, t):
    return tuple(int(round(color[i] + (other[i] - color[i]) * t)) for i in range(3)) + (color[3],)


def darker(color, t=0.45):
    return mix(color, (0, 0, 0, 255), t)


class Canvas:
    """A supersampled RGBA layer with mask helpers in unit coordinates (0..1, y down)."""

    def __init__(self, size, ss):
        self.size = size
        self.ss = ss
        self.img = Image.new("RGBA", size, (0, 0, 0, 0))

    def px(self, x, y):
        return (x * self.size[0], y * self.size[1])

    def mask(self):
        return Image.new("L", self.size, 0)

    def ellipse(self, box):
        m = self.mask()
        ImageDraw.Draw(m).ellipse(self.px(box[0], box[1]) + self.px(box[2], box[3]), fill=255)
        return m

    def polygon(self, pts):
        m = self.mask()
        ImageDraw.Draw(m).polygon([self.px(x, y) for x, y in pts], fill=255)
        return m

    def rect(self, box):
        return self.polygon([(box[0], box[1]), (box[2], box[1]), (box[2], box[3]), (box[0], box[3])])

    def below(self, y):
        return self.rect((-1, y, 2, 2))

    def above(self, y):
        return self.rect((-1, -1, 2, y))

    def put(self, mask, color, line=None, width=1.0, alpha=1.0):
        """Paints `mask` in `color` with an edge of `width` final pixels in `line`."""
        layer = Image.new("RGBA", self.size, color)
        a = mask if alpha >= 1.0 else mask.point(lambda v: int(v * alpha))
        layer.putalpha(a)
        self.img = Image.alpha_composite(self.img, layer)
        if line is not None and width > 0:
            k = max(3, int(round(width * self.ss)) * 2 + 1)
            edge = ImageChops.subtract(mask, mask.filter(ImageFilter.MinFilter(k)))
            ink = Image.new("RGBA", self.size, line)
            ink.putalpha(edge)
            self.img = Image.alpha_composite(self.img, ink)


def union(*masks):
    out = masks[0]
    for m in masks[1:]:
        out = ImageChops.lighter(out, m)
    return out


def cut(mask, *others):
    for m in others:
        mask = ImageChops.subtract(mask, m)
    return mask


def both(a, b):
    return ImageChops.multiply(a, b)


# ---- portraits

HEAD = (0.22, 0.2, 0.78, 0.74)
BODY = (0.08, 0.72, 0.92, 1.34)
# Worn things by the layer they are drawn in: behind the head, on the body, on the face,
# on top of the rest and, last, over the frame itself.
LAYERS = {
    "back": ("buns", "ears", "bandTail"),
    "body": ("collar", "scarf", "beads", "plate"),
    "face": ("mask", "dot"),
    "top": ("headband", "hat", "helm"),
    "over": ("horns",),
}
KINDS = {k for kinds in LAYERS.values() for k in kinds}


def draw_portrait(size, ss, desc):
    """The head-and-shoulders described by `desc` (the sprite's "portrait"): the layer inside
    the frame and the layer drawn over it."""
    c = Canvas(size, ss)
    ink = rgba(desc.get("ink", INK))
    lw = desc.get("line", 1.6)
    skin = rgba(desc["skin"])
    outfit = rgba(desc["outfit"])
    hair = rgba(desc["hair"]) if desc.get("hair") else None
    wear = {}
    for item in desc.get("wear", []):
        kind = item.get("kind")
        if kind not in KINDS:
            raise ValueError(f"unknown portrait item '{kind}' (known: {', '.join(sorted(KINDS))})")
        wear[kind] = item
    if "headband" in wear and "bandTail" not in wear:
        wear["bandTail"] = wear["headband"]

    def col(kind, key="color"):
        return rgba(wear[kind][key])

    head = c.ellipse(HEAD)
    hair_mask = cut(c.ellipse((0.19, 0.12, 0.81, 0.62)), c.ellipse((0.25, 0.33, 0.75, 0.9)))

    # Behind the head.
    if "bandTail" in wear:
        color = col("bandTail")
        c.put(c.polygon([(0.74, 0.33), (0.95, 0.28), (0.93, 0.38), (0.76, 0.39)]), color, ink, lw)
        c.put(c.polygon([(0.74, 0.36), (0.92, 0.47), (0.86, 0.53), (0.73, 0.41)]), color, ink, lw)
    if "buns" in wear:
        color = rgba(wear["buns"].get("color", desc.get("hair", "#000000")))
        for cx in (0.2, 0.8):
            c.put(c.ellipse((cx - 0.12, 0.2, cx + 0.12, 0.44)), color, ink, lw)
    if "ears" in wear:
        color = col("ears")
        inner = rgba(wear["ears"].get("inner", "#fff3e0"))
        for s in (1, -1):
            def X(x):
                return x if s == 1 else 1 - x
            c.put(c.polygon([(X(0.2), 0.36), (X(0.2), 0.02), (X(0.47), 0.22)]), color, ink, lw)
            c.put(c.polygon([(X(0.25), 0.28), (X(0.25), 0.12), (X(0.38), 0.22)]), inner)
    # Body and neck.
    c.put(c.rect((0.42, 0.66, 0.58, 0.8)), darker(skin, 0.12), ink, lw)
    c.put(c.ellipse(BODY), outfit, ink, lw)
    if "collar" in wear:
        color = col("collar")
        c.put(both(c.polygon([(0.32, 0.74), (0.5, 0.98), (0.68, 0.74), (0.6, 0.74), (0.5, 0.87), (0.4, 0.74)]),
                   c.ellipse(BODY)), color, darker(color, 0.35), lw * 0.7)
    if "scarf" in wear:
        color = col("scarf")
        c.put(c.ellipse((0.27, 0.7, 0.73, 0.86)), color, ink, lw)
        c.put(c.polygon([(0.58, 0.8), (0.7, 0.8), (0.74, 1.0), (0.6, 1.0)]), color, ink, lw)
    if "beads" in wear:
        color = col("beads")
        for i in range(7):
            a = math.radians(12 + i * 26)
            x, y = 0.5 + 0.25 * math.cos(a), 0.73 + 0.17 * math.sin(a)
            c.put(c.ellipse((x - 0.05, y - 0.05, x + 0.05, y + 0.05)), color, ink, lw * 0.7)
    if "plate" in wear:
        color = col("plate")
        c.put(c.polygon([(0.34, 0.8), (0.66, 0.8), (0.62, 0.98), (0.5, 1.02), (0.38, 0.98)]), color, ink, lw)
        c.put(c.rect((0.47, 0.83, 0.53, 0.96)), darker(color, 0.2))

    # Head and face.
    c.put(head, skin, ink, lw)
    if hair is None:
        # A bald head catches the light.
        c.put(c.ellipse((0.32, 0.24, 0.5, 0.34)), (255, 255, 255, 255), alpha=0.45)
    eye = rgba(desc.get("eyes", "#1b1b26"))
    for cx in (0.385, 0.615):
        c.put(c.ellipse((cx - 0.04, 0.46, cx + 0.04, 0.58)), eye)
        c.put(c.ellipse((cx - 0.005, 0.475, cx + 0.03, 0.51)), (255, 255, 255, 255))
    if "mask" not in wear:
        cheek = rgba(desc.get("cheeks", "#ff9a9a"))
        for cx in (0.3, 0.7):
            c.put(c.ellipse((cx - 0.05, 0.58, cx + 0.05, 0.63)), cheek, alpha=0.8)
        m = c.mask()
        ImageDraw.Draw(m).arc(c.px(0.44, 0.58) + c.px(0.56, 0.66), 20, 160, fill=255, width=max(1, int(1.4 * ss)))
        c.put(m, darker(skin, 0.55))
    else:
        color = col("mask")
        c.put(both(head, c.below(0.6)), color, ink, lw)
    if "dot" in wear:
        c.put(c.ellipse((0.465, 0.3, 0.535, 0.37)), col("dot"), darker(col("dot"), 0.4), lw * 0.5)

    # Hair, then what sits on top of it.
    if hair is not None:
        c.put(hair_mask, hair, ink, lw)
        # A little shine on the hair.
        c.put(both(hair_mask, c.ellipse((0.3, 0.16, 0.48, 0.24))), (255, 255, 255, 255), alpha=0.3)
    if "headband" in wear:
        color = col("headband")
        c.put(both(union(head, hair_mask), c.rect((0, 0.3, 1, 0.37))), color, ink, lw)
        c.put(c.ellipse((0.71, 0.3, 0.79, 0.38)), color, ink, lw)
    if "hat" in wear:
        color = col("hat")
        shade = darker(color, 0.22)
        c.put(c.polygon([(0.5, 0.04), (0.18, 0.34), (0.82, 0.34)]), color, ink, lw)
        for x in (0.38, 0.62):
            m = c.mask()
            ImageDraw.Draw(m).line([c.px(0.5, 0.07), c.px(x, 0.33)], fill=255, width=max(1, int(1.2 * ss)))
            c.put(m, shade)
        c.put(c.ellipse((0.0, 0.27, 1.0, 0.43)), color, ink, lw)
        c.put(c.ellipse((0.3, 0.31, 0.7, 0.37)), shade)
    if "helm" in wear:
        color = col("helm")
        trim = rgba(wear["helm"].get("trim", "#f1c40f"))
        helm = cut(c.ellipse((0.17, 0.1, 0.83, 0.7)), c.ellipse((0.28, 0.37, 0.72, 0.92)))
        c.put(helm, color, ink, lw)
        c.put(both(helm, c.rect((0.46, 0.0, 0.54, 0.4))), trim, darker(trim, 0.35), lw * 0.6)
        c.put(c.ellipse((0.3, 0.15, 0.44, 0.22)), (255, 255, 255, 255), alpha=0.35)

    # Horns stand out over the frame.
    over = Canvas(size, ss)
    if "horns" in wear:
        color = col("horns")
        for s in (1, -1):
            def X(x):
                return x if s == 1 else 1 - x
            over.put(over.polygon([(X(0.24), 0.3), (X(0.12), 0.16), (X(0.1), 0.02), (X(0.2), 0.1), (X(0.36), 0.2)]),
                     color, ink, lw)
    return c.img, over.img


# ---- weapons

def ellipse_points(box, n=40):
    cx, cy = (box[0] + box[2]) / 2, (box[1] + box[3]) / 2
    rx, ry = (box[2] - box[0]) / 2, (box[3] - box[1]) / 2
    return [(cx + rx * math.cos(2 * math.pi * i / n), cy + ry * math.sin(2 * math.pi * i / n)) for i in range(n)]


def part_points(part):
    shape = part.get("shape", "polygon")
    if shape == "rect":
        x0, y0, x1, y1 = part["box"]
        return [(x0, y0), (x1, y0), (x1, y1), (x0, y1)]
    if shape == "ellipse":
        return ellipse_points(part["box"])
    if shape == "polygon":
        pts = [tuple(p) for p in part["points"]]
        if len(pts) < 3:
            raise ValueError("a weapon polygon needs three points or more")
        return pts
    raise ValueError(f"unknown weapon part shape '{shape}'")


def draw_weapon(size, ss, desc):
    """The icon described by `desc` (the sprite's "weapon"): its layer, and no layer over a frame."""
    w, h = size
    angle = math.radians(desc.get("angle", 45))
    ink = rgba(desc.get("ink", INK))
    outline = desc.get("outline", 2.5) * ss
    margin = desc.get("margin", 3) * ss + outline
    # The weapon's axis (y up) turned `angle` clockwise from straight up, on screen (y down).
    ax, ay = math.sin(angle), -math.cos(angle)   # along the axis, towards the tip
    bx, by = -ay, ax                              # across it, local +x
    parts = desc["parts"]
    turned = []
    for part in parts:
        pts = [(x * bx + y * ax, x * by + y * ay) for x, y in part_points(part)]
        turned.append(pts)
    xs = [p[0] for pts in turned for p in pts]
    ys = [p[1] for pts in turned for p in pts]
    scale = min((w - 2 * margin) / (max(xs) - min(xs)), (h - 2 * margin) / (max(ys) - min(ys)))
    ox = w / 2 - (max(xs) + min(xs)) / 2 * scale
    oy = h / 2 - (max(ys) + min(ys)) / 2 * scale

    def screen(pts):
        return [(ox + x * scale, oy + y * scale) for x, y in pts]

    masks = []
    for pts in turned:
        m = Image.new("L", size, 0)
        ImageDraw.Draw(m).polygon(screen(pts), fill=255)
        masks.append(m)
    # The light comes from the upper left: the half of each shiny part on local -x is lighter.
    half = Image.new("L", size, 0)
    far = 4 * max(w, h)
    cx, cy = w / 2, h / 2
    ImageDraw.Draw(half).polygon([(cx + ax * far, cy + ay * far), (cx - ax * far, cy - ay * far),
                                  (cx - ax * far - bx * far, cy - ay * far - by * far),
                                  (cx + ax * far - bx * far, cy + ay * far - by * far)], fill=255)

    img = Image.new("RGBA", size, (0, 0, 0, 0))
    silhouette = union(*masks)
    k = max(3, int(round(outline)) * 2 + 1)
    rim = Image.new("RGBA", size, ink)
    rim.putalpha(silhouette.filter(ImageFilter.MaxFilter(k)))
    img = Image.alpha_composite(img, rim)
    for part, m in zip(parts, masks):
        color = rgba(part["color"])
        layer = Image.new("RGBA", size, color)
        layer.putalpha(m)
        img = Image.alpha_composite(img, layer)
        if part.get("shine"):
            lit = Image.new("RGBA", size, (255, 255, 255, 255))
            lit.putalpha(both(m, half).point(lambda v: int(v * 0.38)))
            img = Image.alpha_composite(img, lit)
        if part.get("edge", True):
            edge = ImageChops.subtract(m, m.filter(ImageFilter.MinFilter(ss // 2 * 2 + 1)))
            line = Image.new("RGBA", size, darker(color, 0.45))
            line.putalpha(edge)
            img = Image.alpha_composite(img, line)
    return img, None
