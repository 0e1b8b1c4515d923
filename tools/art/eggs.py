"""Eggs: one per chicken kind, a shell layer and a shine layer on a 64x80 canvas, plus the
flattened egg pictures and a plain egg for menus."""

import math

from .svg import Doc, darken, lighten, mix, num, outline_of, poly_d, regular, smooth_d, star5, \
    star_path

W, H = 64, 80
CX = 32.0
TOP, BOT = 8.0, 76.0
# The egg outline: four cubic curves, narrower at the top.
EGG_D = "M32 8 C48 8 57 34 57 50 C57 66 46 76 32 76 C18 76 7 66 7 50 C7 34 16 8 32 8 Z"


def _cubic(p0, p1, p2, p3, t):
    u = 1 - t
    return tuple(u ** 3 * a + 3 * u * u * t * b + 3 * u * t * t * c + t ** 3 * e
                 for a, b, c, e in zip(p0, p1, p2, p3))


def _right_side():
    pts = []
    for seg in (((32, 8), (48, 8), (57, 34), (57, 50)), ((57, 50), (57, 66), (46, 76), (32, 76))):
        for i in range(40):
            pts.append(_cubic(*seg, i / 40))
    pts.append((32, 76))
    return pts


RIGHT = _right_side()


def half_width(y):
    """Half the egg's width at height y (0 outside)."""
    if y <= TOP or y >= BOT:
        return 0.0
    for (x0, y0), (x1, y1) in zip(RIGHT, RIGHT[1:]):
        if y0 <= y <= y1 and y1 > y0:
            t = (y - y0) / (y1 - y0)
            return x0 + (x1 - x0) * t - CX
    return 0.0


def band(y1, y2, inset=0.0, wave=0.0, waves=3, steps=14):
    """The part of the egg between heights y1 and y2 as a polygon; a wave bends its edges."""
    y1, y2 = max(y1, TOP + 0.5), min(y2, BOT - 0.5)
    top, bot = [], []
    for i in range(steps + 1):
        f = i / steps
        for y0, out in ((y1, top), (y2, bot)):
            hw = half_width(y0) - inset
            x = CX - hw + 2 * hw * f
            yy = y0 + wave * math.sin(f * math.pi * 2 * waves)
            out.append((x, yy))
    left, right = [], []
    for i in range(steps + 1):
        y = y1 + (y2 - y1) * i / steps
        hw = half_width(y) - inset
        left.append((CX - hw, y))
        right.append((CX + hw, y))
    return top + right + bot[::-1] + left[::-1]


def inside(x, y, margin=3.0):
    return abs(x - CX) <= half_width(y) - margin


# ---------------------------------------------------------------------------------------------
# Egg kinds: base colour, light and dark tones, outline, pattern.


def E(base, pattern=None, accent=None, accent2=None, metal=False, glow=None, out=None):
    return dict(base=base, pattern=pattern, accent=accent, accent2=accent2, metal=metal,
                glow=glow, out=out or outline_of(base))


RAINBOW = ["#ff5a5a", "#ff9f3a", "#ffe14a", "#6fd36a", "#4fb4f0", "#8c6cf0"]

EGGS = [
    E("#fbf8f2"),                                                   # 1 plain white
    E("#fff0c8", "dots", "#ffd77a"),                                # 2 cream, soft dots
    E("#e6f0ff", "hearts", "#9cc4ff"),                              # 3 baby blue, hearts
    E("#d9a06a"),                                                   # 4 brown
    E("#fbf7ef", "spots", "#3a332e"),                             # 5 spotted
    E("#8fb8ee", "wave", "#ffffff"),                                # 6 blue with a white wave
    E("#e8c08a", "spots", "#a8703a"),                             # 7 farm brown spots
    E("#ffffff", "dots", "#e84a4a"),                                # 8 white with red dots
    E("#d7bdf2", "paint", "#ff6b6b", "#4fb4f0"),                    # 9 lavender paint splashes
    E("#ea5a4e", "zigzag", "#ffc93c"),                              # 10 red with a gold zigzag
    E("#ff9cc4", "stripes", "#c74be0"),                             # 11 pink, purple stripes
    E("#cfb47c", "camo", "#8a9a4a", "#6a5630"),                     # 12 khaki camouflage
    E("#aab8ca", "rivets", "#6c7f98", metal=True),                  # 13 steel with rivets
    E("#5a64d0", "stars", "#ffe066"),                               # 14 indigo with stars
    E("#3b3d4a", "band", "#d83b3b"),                                # 15 charcoal, red band
    E("#f7f4ee", "stripes", "#2f4d86"),                             # 16 sailor stripes
    E("#26305e", "space", "#ffffff", "#ff9a5a"),                    # 17 night sky and a planet
    E("#b9c4d0", "panels", "#5e6b7c", metal=True),                  # 18 robot panels
    E("#9fd4ff", "clouds", "#ffffff"),                              # 19 sky with clouds
    E("#ffffff", "rainbow"),                                        # 20 rainbow
    E("#ffd23a", "bolt", "#3a3a4a"),                                # 21 yellow with a bolt
    E("#a9e6f8", "facets", "#ffffff"),                              # 22 ice
    E("#ff7a2c", "flames", "#ffe36a", "#d8261c"),                   # 23 fire
    E("#d5dbe3", "shine", "#ffffff", metal=True),                   # 24 silver
    E("#ffc93c", "shine", "#fff4b8", metal=True),                   # 25 gold
    E("#c6f4ff", "gems", "#ffffff", "#b49cff"),                     # 26 diamond, gem-studded
    E("#6d8a45", "army", "#ffc928", "#d8323c"),                     # 27 general: band and star
    E("#a058d2", "crown", "#ffc928", "#e8263a"),                    # 28 royal purple, gold crown
    E("#fffbf2", "halo", "#ffc928", glow="#fff2a0"),                # 29 pearl with gold
    E("#f0452a", "phoenix", "#ffe36a", "#ffb02e", glow="#ffb02e"),  # 30 glowing phoenix egg
]


def shell_fill(d, e):
    b = e["base"]
    if e["metal"]:
        return d.linear([(0, lighten(b, 0.75)), (0.3, b), (0.5, lighten(b, 0.5)),
                         (0.75, darken(b, 0.15)), (1, darken(b, 0.05))], x1=0, y1=0, x2=100,
                        y2=30)
    if e["pattern"] == "phoenix":
        return d.radial([(0, "#ffe27a"), (0.5, "#ff8a2a"), (1, "#c81e1a")], cx=40, cy=45, r=65)
    if e["pattern"] == "space":
        return d.radial([(0, "#4a5aa8"), (1, "#141a3a")], cx=40, cy=35, r=70)
    return d.radial([(0, lighten(b, 0.6)), (0.55, b), (1, darken(b, 0.14))], cx=38, cy=32,
                    r=72, fx=34, fy=26)


def draw_shell(d, lv):
    e = EGGS[lv - 1]
    p, a, a2 = e["pattern"], e["accent"], e["accent2"]
    if e["glow"]:
        d.ellipse(CX, 44, 31, 38, fill=d.radial([(0, e["glow"], 0.0), (0.75, e["glow"], 0.55),
                                                 (1, e["glow"], 0)]))
    d.path(EGG_D, fill=shell_fill(d, e))
    if p == "dots":
        for x, y, r in ((22, 30, 3), (38, 22, 2.5), (44, 40, 3.5), (24, 52, 3.5), (40, 60, 3),
                        (30, 42, 2.2), (48, 54, 2.4), (16, 42, 2.2), (32, 68, 2.4)):
            if inside(x, y, r + 1):
                d.circle(x, y, r, fill=a)
    elif p == "hearts":
        for x, y, s in ((22, 34, 4), (42, 30, 3.5), (32, 50, 5), (20, 60, 3.5), (46, 58, 4)):
            d.path(heart_d(x, y, s), fill=a)
    elif p == "spots":
        for i in range(18):
            x = 12 + (i * 37) % 40
            y = 16 + (i * 23) % 56
            r = 1.2 + (i % 3) * 0.7
            if inside(x, y, r + 1.5):
                d.ellipse(x, y, r, r * 0.8, fill=a)
    elif p == "wave":
        d.poly(band(40, 50, wave=2.2, waves=2), fill=a, opacity=0.9)
        d.poly(band(56, 60, wave=1.6, waves=2), fill=a, opacity=0.6)
    elif p == "stripes":
        for y in (24, 38, 52, 66):
            d.poly(band(y, y + 6), fill=a)
    elif p == "zigzag":
        top, bot = [], []
        for i in range(9):
            y = 42 if i % 2 == 0 else 49
            for yy, out in ((y, top), (y + 8, bot)):
                hw = half_width(yy) - 0.5
                out.append((CX - hw + 2 * hw * i / 8, yy))
        d.poly(top + bot[::-1], fill=a)
    elif p == "paint":
        for x, y, r, c in ((22, 32, 5, a), (42, 26, 4, a2), (40, 52, 6, "#ffd84a"),
                           (22, 58, 4.5, "#6fd36a")):
            blob = [(x + r * math.cos(t) * (1 + 0.25 * ((i * 7) % 3 - 1)),
                     y + r * math.sin(t) * (1 + 0.25 * ((i * 5) % 3 - 1)))
                    for i, t in enumerate(2 * math.pi * j / 7 for j in range(7))]
            d.path(smooth_d(blob), fill=c)
    elif p == "camo":
        for x, y, r, c in ((20, 30, 6, a), (40, 24, 5, a2), (42, 46, 7, a), (22, 54, 6, a2),
                           (36, 64, 5, a), (30, 40, 4, a2)):
            blob = [(x + r * math.cos(t) * (1 + 0.3 * ((i * 5) % 3 - 1)),
                     y + r * 0.8 * math.sin(t) * (1 + 0.3 * ((i * 7) % 3 - 1)))
                    for i, t in enumerate(2 * math.pi * j / 8 for j in range(8))]
            if inside(x, y, r):
                d.path(smooth_d(blob), fill=c, opacity=0.85)
    elif p == "rivets":
        d.poly(band(44, 52), fill=a)
        for i in range(5):
            x = 12 + i * 10
            if inside(x, 48, 2):
                d.circle(x, 48, 1.8, fill="#e8eef4")
    elif p == "stars":
        for x, y, r in ((22, 30, 5), (42, 26, 3.5), (38, 48, 6), (20, 58, 4), (46, 62, 3.5)):
            d.poly(star5(x, y, r), fill=a)
    elif p == "band":
        d.poly(band(38, 50), fill=a)
        d.rect(26, 40, 12, 8, rx=1.5, fill="#c8d0da")
    elif p == "space":
        for x, y, r in ((20, 26, 1.5), (40, 20, 1.2), (46, 36, 1.6), (16, 48, 1.2),
                        (28, 66, 1.4), (46, 62, 1.2), (34, 32, 1)):
            d.path(star_path(x, y, r * 2.2, r * 0.3), fill=a)
        d.circle(30, 48, 9, fill=a2)
        d.ellipse(30, 48, 15, 4, fill="none", stroke="#ffe066", stroke_width=2,
                  transform="rotate(-20 30 48)")
    elif p == "panels":
        d.path("M9 46 L55 46 M32 10 L32 75", stroke=a, stroke_width=1.8)
        for x, y in ((22, 30), (42, 30), (22, 60), (42, 60)):
            d.circle(x, y, 2, fill="#e8eef4", stroke=a, stroke_width=1)
        d.circle(32, 46, 4, fill="#5fd7ff", stroke=a, stroke_width=1.5)
    elif p == "clouds":
        for x, y, w in ((24, 32, 18), (40, 52, 20), (20, 62, 14)):
            d.path(cloud_d(x, y, w, w * 0.5), fill=a)
    elif p == "rainbow":
        hgt = (BOT - TOP - 4) / 6
        for i, c in enumerate(RAINBOW):
            d.poly(band(TOP + 2 + i * hgt - 0.4, TOP + 2 + (i + 1) * hgt + 0.4), fill=c)
    elif p == "bolt":
        d.poly([(20, 14), (36, 12), (28, 36), (42, 34), (22, 70), (28, 44), (16, 46)], fill=a)
    elif p == "facets":
        for tri in (((16, 30), (30, 16), (28, 36)), ((34, 40), (50, 34), (46, 56)),
                    ((18, 52), (30, 60), (20, 66))):
            d.poly(tri, fill=a, opacity=0.55)
    elif p == "flames":
        for x, h in ((18, 30), (32, 40), (46, 28)):
            d.path(flame_small(x, 74, 14, h), fill=a2, opacity=0.9)
            d.path(flame_small(x, 74, 7, h * 0.55), fill=a)
    elif p == "shine":
        d.poly(band(44, 49), fill=a, opacity=0.5)
    elif p == "gems":
        for tri in (((16, 34), (30, 18), (30, 40)), ((34, 42), (50, 36), (44, 58))):
            d.poly(tri, fill=a, opacity=0.6)
        d.poly(band(46, 52), fill="#e8eef4")
        for x, c in ((16, "#ff6ab0"), (24, "#7fe8ff"), (32, a2), (40, "#6fe0a0"), (48, "#ffd84a")):
            d.poly(regular(x, 49, 4.2, 4), fill=c, stroke=darken(c, 0.5), stroke_width=1)
    elif p == "army":
        d.poly(band(40, 48), fill=a2)
        d.poly(band(39, 41), fill=a)
        d.poly(band(47, 49), fill=a)
        d.poly(star5(32, 28, 7), fill=a, stroke=darken(a, 0.4), stroke_width=1)
    elif p == "crown":
        d.poly(band(50, 56), fill=a)
        d.path("M18 50 L18 36 L25 44 L32 32 L39 44 L46 36 L46 50 Z", fill=a,
               stroke=darken(a, 0.4), stroke_width=1.5, stroke_linejoin="round")
        for x, c in ((25, a2), (32, "#3a7bd8"), (39, a2)):
            d.circle(x, 50, 2.4, fill=c)
    elif p == "halo":
        d.poly(band(44, 48), fill=a)
        d.ellipse(CX, 20, 12, 4, fill="none", stroke=a, stroke_width=2.5)
        d.poly(star5(32, 60, 6), fill=a)
    elif p == "phoenix":
        for x, h in ((16, 26), (32, 36), (48, 24)):
            d.path(flame_small(x, 74, 16, h), fill=a2, opacity=0.9)
            d.path(flame_small(x, 74, 8, h * 0.55), fill=a)
        d.poly(band(36, 41), fill="#ffc928")
        d.poly(regular(32, 38, 5, 4), fill="#3ad8a0", stroke="#0a5a3a", stroke_width=1)
    d.path(EGG_D, fill="none", stroke=e["out"], stroke_width=3)


def draw_shine(d, lv):
    d.ellipse(22, 28, 6, 11, fill="#ffffff", opacity=0.7, transform="rotate(20 22 28)")
    d.circle(21, 44, 2.2, fill="#ffffff", opacity=0.6)
    if lv >= 20:
        d.path(star_path(45, 22, 6, 1), fill="#ffffff")
    if lv >= 25:
        d.path(star_path(50, 60, 4.5, 0.8), fill="#ffffff")
    if lv >= 29:
        d.path(star_path(12, 64, 4, 0.7), fill="#fff6c8")


def heart_d(x, y, s):
    return (f"M{num(x)} {num(y + s * 0.9)} C{num(x - s * 1.4)} {num(y)} {num(x - s * 0.8)} "
            f"{num(y - s * 1.0)} {num(x)} {num(y - s * 0.35)} C{num(x + s * 0.8)} "
            f"{num(y - s * 1.0)} {num(x + s * 1.4)} {num(y)} {num(x)} {num(y + s * 0.9)} Z")


def cloud_d(cx, cy, w, h):
    x0, x1 = cx - w / 2, cx + w / 2
    return (f"M{num(x0)} {num(cy)} A{num(h * 0.45)} {num(h * 0.45)} 0 0 1 {num(cx - w * 0.18)} "
            f"{num(cy - h * 0.5)} A{num(h * 0.6)} {num(h * 0.6)} 0 0 1 {num(cx + w * 0.25)} "
            f"{num(cy - h * 0.4)} A{num(h * 0.45)} {num(h * 0.45)} 0 0 1 {num(x1)} {num(cy)} Z")


def flame_small(cx, by, w, h):
    return (f"M{num(cx - w / 2)} {num(by)} C{num(cx - w / 2)} {num(by - h * 0.5)} "
            f"{num(cx - w * 0.1)} {num(by - h * 0.6)} {num(cx)} {num(by - h)} "
            f"C{num(cx + w * 0.15)} {num(by - h * 0.6)} {num(cx + w / 2)} {num(by - h * 0.5)} "
            f"{num(cx + w / 2)} {num(by)} Z")


def egg_base(d):
    d.ellipse(CX, 77, 20, 3, fill="#3a2a1a", fill_opacity=0.18)
    d.path(EGG_D, fill=d.radial([(0, "#ffffff"), (0.6, "#fff3dc"), (1, "#f0d6a8")], cx=38,
                                cy=32, r=72, fx=34, fy=26), stroke="#b8905a", stroke_width=3)
    draw_shine(d, 1)


def files(kinds):
    out = {}
    assert kinds == len(EGGS)
    for lv in range(1, kinds + 1):
        nn = f"{lv:02d}"
        shell, shine, flat = Doc(W, H), Doc(W, H), Doc(W, H)
        draw_shell(shell, lv)
        draw_shine(shine, lv)
        draw_shell(flat, lv)
        draw_shine(flat, lv)
        out[f"Egg/egg{nn}_shell"] = shell
        out[f"Egg/egg{nn}_shine"] = shine
        out[f"Egg/egg{nn}"] = flat
    base = Doc(W, H)
    egg_base(base)
    out["Egg/egg_base"] = base
    return out
