"""Buyers, boxes, counter icons, bars, buttons and menu icons."""

import math

from . import chickens, eggs
from .svg import Doc, darken, lighten, mix, num, outline_of, poly_d, regular, smooth_d, star5, \
    star_path

GOLD = "#ffc928"
GOLD_DK = "#b8770e"
INK = "#4a2e1a"


def sparkle(d, x, y, r, col="#ffffff", op=None):
    d.path(star_path(x, y, r, r * 0.18), fill=col, opacity=op)


# ---------------------------------------------------------------------------------------------
# Buyers: head-and-shoulders portraits on a round backdrop, 160x160.

SKIN = {"light": "#ffe0c4", "peach": "#f8cfa8", "tan": "#e0a878", "brown": "#b87a4e",
        "dark": "#8a5634"}


def B(skin, shirt, hair, style, back, acc=(), vip=False, hat=None, eyes="dot"):
    return dict(skin=SKIN[skin], shirt=shirt, hair=hair, style=style, back=back, acc=acc,
                vip=vip, hat=hat, eyes=eyes)


BUYERS = [
    B("light", "#5aa84a", "#8a5a2a", "short", "#d8f2c8", acc=("overalls",)),
    B("peach", "#9a6ac8", "#d8d8e0", "bun", "#eadcf8", acc=("glasses", "pearls")),
    B("tan", "#ff7eaa", "#4a2a1a", "pigtails", "#ffe0ea", acc=("bows",)),
    B("dark", "#ffffff", "#2a1a10", "short", "#fff0d0", acc=("mustache", "baker")),
    B("light", "#4a8ae0", "#e0a040", "short", "#d8ecff", hat="cap"),
    B("peach", "#e84a4a", "#2a1a20", "long", "#ffe4d8", acc=("earrings",)),
    B("tan", "#e8823a", "#6a3a1a", "none", "#ffe8cc", acc=("beard",), hat="beanie"),
    B("brown", "#ffd23a", "#2a1a10", "curly", "#fff6c8", acc=("raincoat",)),
]

VIPS = [
    B("light", "#6a3aa8", "#3a2a1a", "short", "#5a2a8a", acc=("mustache", "monocle", "tie"),
      vip=True, hat="tophat"),
    B("peach", "#ffc928", "#e8b040", "long", "#7a3aa8", acc=("pearls", "earrings"), vip=True,
      hat="tiara"),
    B("tan", "#8a2ac8", "#f0f0f4", "short", "#4a1a7a", acc=("beard", "ermine"), vip=True,
      hat="crown"),
    B("brown", "#e8b020", "#2a1a10", "curly", "#6a2a98", acc=("shades", "chain"), vip=True,
      hat="purplehat"),
]

BC, BR = 80, 76  # backdrop centre and radius


def circle_pt(angle_deg):
    a = math.radians(angle_deg)
    return BC + BR * math.sin(a), BC + BR * math.cos(a)


def draw_buyer(d, b):
    ink = INK
    # Backdrop.
    if b["vip"]:
        d.circle(BC, BC, BR, fill=d.radial([(0, lighten(b["back"], 0.35)), (1, b["back"])]),
                 stroke=GOLD, stroke_width=6)
        d.circle(BC, BC, BR - 6, fill="none", stroke="#fff2a0", stroke_width=1.5,
                 stroke_opacity=0.7)
        for x, y, r in ((28, 40, 6), (134, 46, 5), (124, 24, 3.5), (20, 82, 3.5)):
            sparkle(d, x, y, r, col="#fff2a0")
    else:
        d.circle(BC, BC, BR, fill=d.radial([(0, lighten(b["back"], 0.5)), (1, b["back"])]))
    # Torso: shoulders, its bottom following the backdrop circle.
    lx, ly = circle_pt(-52)
    rx, ry = circle_pt(52)
    shirt = b["shirt"]
    torso = (f"M{num(lx)} {num(ly)} C{num(lx + 2)} {num(ly - 26)} 40 118 60 114 L100 114 "
             f"C120 118 {num(rx - 2)} {num(ry - 26)} {num(rx)} {num(ry)} "
             f"A{BR} {BR} 0 0 1 {num(lx)} {num(ly)} Z")
    d.path(torso, fill=d.linear([(0, lighten(shirt, 0.15)), (1, darken(shirt, 0.12))]),
           stroke=outline_of(shirt) if shirt != "#ffffff" else "#8a7a6a", stroke_width=3.5,
           stroke_linejoin="round")
    acc = b["acc"]
    if "overalls" in acc:
        d.path("M58 130 L102 130 L104 150 L56 150 Z", fill="#4a6ac8", stroke="#23346a",
               stroke_width=2.5, stroke_linejoin="round")
        d.path("M58 132 L52 116 M102 132 L108 116", stroke="#4a6ac8", stroke_width=6,
               stroke_linecap="round")
        d.circle(62, 134, 3, fill=GOLD)
        d.circle(98, 134, 3, fill=GOLD)
    if "raincoat" in acc:
        d.path("M80 116 L80 156", stroke=darken(shirt, 0.3), stroke_width=3)
        for y in (128, 142):
            d.circle(86, y, 2.6, fill=darken(shirt, 0.35))
    if "baker" in acc:
        d.path("M60 114 L80 138 L100 114", fill="none", stroke="#d8d0c0", stroke_width=3)
        for y in (134, 146):
            d.circle(80, y, 2.6, fill="#a89a88")
    if "tie" in acc:
        d.path("M66 114 L80 132 L94 114 Z", fill="#ffffff", stroke="#8a7a90", stroke_width=2)
        d.path("M76 118 L84 118 L87 142 L80 150 L73 142 Z", fill=GOLD, stroke=GOLD_DK,
               stroke_width=2, stroke_linejoin="round")
        d.path("M66 114 L56 140 M94 114 L104 140", stroke=darken(shirt, 0.35), stroke_width=3)
    if "ermine" in acc:
        for x in range(48, 116, 12):
            d.circle(x, 120, 8, fill="#ffffff", stroke="#8a7a90", stroke_width=2)
        for x in (60, 84, 108):
            d.path(f"M{x} 118 l-2 5 l2 -1 l2 1 Z", fill="#1d1d28")
    if "chain" in acc:
        d.path("M62 116 C66 138 94 138 98 116", fill="none", stroke=GOLD_DK, stroke_width=5,
               stroke_linecap="round")
        d.path("M62 116 C66 138 94 138 98 116", fill="none", stroke=GOLD, stroke_width=3,
               stroke_linecap="round", stroke_dasharray="3 2")
        d.circle(80, 136, 7, fill=GOLD, stroke=GOLD_DK, stroke_width=2)
    # Neck and head.
    skin, skin_out = b["skin"], darken(b["skin"], 0.45)
    d.rect(70, 96, 20, 22, rx=6, fill=darken(skin, 0.08), stroke=skin_out, stroke_width=3)
    if "pearls" in acc:
        for i in range(7):
            a = math.radians(200 + i * 23.3)
            d.circle(80 + 16 * math.cos(a) * -1, 112 - 8 * math.sin(a) * -1 + 2, 3.4,
                     fill="#fff8f0", stroke="#b8a8a0", stroke_width=1.2)
    hair = b["hair"]
    hair_out = darken(hair, 0.45) if hair not in ("#d8d8e0", "#f0f0f4") else "#8a8a98"
    style = b["style"]
    if style == "long":
        d.path("M42 70 C38 30 122 30 118 70 L122 116 C108 122 96 112 96 100 L64 100 "
               "C64 112 52 122 38 116 Z", fill=hair, stroke=hair_out, stroke_width=3,
               stroke_linejoin="round")
    if style == "pigtails":
        for x, s in ((38, -1), (122, 1)):
            d.ellipse(x, 78, 10, 16, fill=hair, stroke=hair_out, stroke_width=3)
    if style == "bun":
        d.circle(80, 32, 14, fill=hair, stroke=hair_out, stroke_width=3)
    for x in (45, 115):
        d.circle(x, 74, 7, fill=skin, stroke=skin_out, stroke_width=3)
    d.circle(80, 70, 35, fill=d.radial([(0, lighten(skin, 0.3)), (1, skin)], cx=40, cy=35,
                                      r=70), stroke=skin_out, stroke_width=3.5)
    # Hair on top.
    if style in ("short", "long", "pigtails", "bun"):
        d.path("M45 68 C42 40 60 30 80 30 C102 30 120 40 115 68 C108 56 100 50 88 48 "
               "C76 56 60 58 45 68 Z", fill=hair, stroke=hair_out, stroke_width=3,
               stroke_linejoin="round")
    elif style == "curly":
        for i in range(9):
            a = math.radians(-180 + i * 22.5)
            d.circle(80 + 34 * math.cos(a), 62 + 30 * math.sin(a), 11, fill=hair,
                     stroke=hair_out, stroke_width=2.5)
        d.path("M50 60 C56 44 104 44 110 60 C100 52 60 52 50 60 Z", fill=hair)
    if "bows" in acc:
        for x in (38, 122):
            d.path(f"M{x} 64 l-9 -7 l0 14 Z M{x} 64 l9 -7 l0 14 Z", fill="#ff4a8a",
                   stroke="#a81a4a", stroke_width=2, stroke_linejoin="round")
    if "earrings" in acc:
        for x in (45, 115):
            d.circle(x, 84, 3.5, fill=GOLD, stroke=GOLD_DK, stroke_width=1.2)
    # Face.
    if "shades" in acc:
        d.path("M52 64 L108 64", stroke="#15151d", stroke_width=3)
        for x in (66, 94):
            d.path(f"M{x - 12} 62 L{x + 12} 62 L{x + 10} 72 Q{x} 78 {x - 10} 72 Z",
                   fill="#23283c", stroke="#0c0d14", stroke_width=2)
            d.path(f"M{x - 7} 65 L{x - 2} 65", stroke="#ffffff", stroke_width=2,
                   stroke_linecap="round")
    else:
        for x in (67, 93):
            d.ellipse(x, 68, 4.2, 5.2, fill="#2a1f1a")
            d.circle(x - 1.4, 66.2, 1.5, fill="#ffffff")
        for x, s in ((67, -1), (93, 1)):
            d.path(f"M{x - 6} {57 - (1 if s < 0 else 0)} Q{x} 53 {x + 6} 57", fill="none",
                   stroke=hair_out if style != "none" else "#4a2a1a", stroke_width=2.5,
                   stroke_linecap="round")
    if "glasses" in acc:
        for x in (67, 93):
            d.circle(x, 68, 9, fill="#ffffff", fill_opacity=0.25, stroke="#6a4a8a",
                     stroke_width=2.5)
        d.path("M76 68 L84 68", stroke="#6a4a8a", stroke_width=2.5)
    if "monocle" in acc:
        d.circle(93, 68, 9, fill="#ffffff", fill_opacity=0.3, stroke=GOLD, stroke_width=2.5)
        d.path("M101 72 C106 86 104 96 100 104", fill="none", stroke=GOLD, stroke_width=1.5)
    d.ellipse(58, 80, 6, 3.5, fill="#ff8a8a", opacity=0.5)
    d.ellipse(102, 80, 6, 3.5, fill="#ff8a8a", opacity=0.5)
    d.ellipse(80, 76, 3.5, 3, fill=darken(skin, 0.12))
    if "beard" in acc:
        d.path("M48 76 C50 108 70 114 80 114 C90 114 110 108 112 76 C104 90 96 94 80 94 "
               "C64 94 56 90 48 76 Z", fill=hair, stroke=hair_out, stroke_width=3,
               stroke_linejoin="round")
    if "mustache" in acc:
        d.path("M80 82 C72 78 62 80 60 88 C68 86 74 88 80 85 C86 88 92 86 100 88 C98 80 88 78 "
               "80 82 Z", fill=hair if "tie" in acc or "beard" in acc else "#2a1a10",
               stroke=hair_out, stroke_width=2, stroke_linejoin="round")
    d.path("M68 88 Q80 100 92 88", fill="#b8403a" if "beard" not in acc else "none",
           stroke="#6a2a1a", stroke_width=2.5, stroke_linecap="round", stroke_linejoin="round")
    # Hats.
    hat = b["hat"]
    if hat == "cap":
        d.path("M44 56 C44 26 116 26 116 56 Z", fill="#e84a4a", stroke="#8a1a1a",
               stroke_width=3, stroke_linejoin="round")
        d.path("M40 56 C60 50 100 50 120 56 C126 58 132 62 130 64 C110 60 60 60 40 60 Z",
               fill="#c83232", stroke="#8a1a1a", stroke_width=3, stroke_linejoin="round")
        d.circle(80, 28, 3.5, fill="#c83232")
        d.circle(80, 44, 7, fill="#ffffff", stroke="#8a1a1a", stroke_width=1.5)
    elif hat == "beanie":
        d.path("M44 58 C42 20 118 20 116 58 Z", fill="#3a8a6a", stroke="#1a4a3a",
               stroke_width=3, stroke_linejoin="round")
        d.rect(42, 50, 76, 12, rx=5, fill="#2a6a50", stroke="#1a4a3a", stroke_width=3)
        d.circle(80, 22, 8, fill="#f0f0f0", stroke="#8a8a8a", stroke_width=2)
    elif hat == "tophat":
        d.ellipse(80, 40, 44, 8, fill="#2a1a3a", stroke="#0a0510", stroke_width=3)
        d.path("M56 40 L58 2 L102 2 L104 40 Z", fill=d.linear([(0, "#4a2a6a"), (1, "#1a0a2a")],
                                                           x1=0, y1=0, x2=100, y2=0),
               stroke="#0a0510", stroke_width=3, stroke_linejoin="round")
        d.rect(57, 26, 46, 9, fill=GOLD, stroke=GOLD_DK, stroke_width=1.5)
        sparkle(d, 64, 12, 4, col="#ffffff", op=0.7)
    elif hat == "purplehat":
        d.ellipse(80, 40, 42, 8, fill="#6a2a98", stroke="#2a0a48", stroke_width=3)
        d.path("M58 40 L60 8 L100 8 L102 40 Z", fill=d.linear([(0, "#9a4ad8"), (1, "#5a1a88")],
                                                           x1=0, y1=0, x2=100, y2=0),
               stroke="#2a0a48", stroke_width=3, stroke_linejoin="round")
        d.rect(59, 28, 42, 8, fill=GOLD, stroke=GOLD_DK, stroke_width=1.5)
        d.poly(star5(92, 32, 6), fill="#ffffff")
    elif hat == "tiara":
        d.path("M54 44 L60 30 L68 40 L80 22 L92 40 L100 30 L106 44 C94 40 66 40 54 44 Z",
               fill=d.linear([(0, "#fff2a0"), (1, GOLD)]), stroke=GOLD_DK, stroke_width=2.5,
               stroke_linejoin="round")
        d.poly(regular(80, 32, 5, 4), fill="#e8263a", stroke="#6a0a1a", stroke_width=1)
    elif hat == "crown":
        d.path("M50 46 L46 14 L62 30 L80 8 L98 30 L114 14 L110 46 C96 40 64 40 50 46 Z",
               fill=d.linear([(0, "#fff2a0"), (0.5, GOLD), (1, "#d88a0a")]), stroke="#7a4a06",
               stroke_width=3, stroke_linejoin="round")
        for x, y in ((46, 14), (80, 8), (114, 14)):
            d.circle(x, y, 4, fill="#ffffff", stroke="#7a4a06", stroke_width=1.5)
        for x, c in ((64, "#3a7bd8"), (80, "#e8263a"), (96, "#3ab86a")):
            d.ellipse(x, 38, 4.5, 3.5, fill=c, stroke="#7a4a06", stroke_width=1.2)


# ---------------------------------------------------------------------------------------------
# Boxes.


def draw_crate(d, wood, dark, edge, ribbon, ribbon_dk, corner=None, gem=None):
    # Drop shadow, body, lid.
    d.ellipse(80, 150, 62, 8, fill="#3a2a1a", fill_opacity=0.22)
    d.rect(24, 64, 112, 84, rx=8, fill=d.linear([(0, wood), (1, dark)]), stroke=edge,
           stroke_width=4)
    for y in (92, 120):
        d.line(28, y, 132, y, stroke=edge, stroke_width=2.5, stroke_opacity=0.55)
    d.path("M30 70 L130 142 M130 70 L30 142", stroke=edge, stroke_width=3, stroke_opacity=0.3)
    d.rect(16, 46, 128, 26, rx=8, fill=d.linear([(0, lighten(wood, 0.2)), (1, wood)]),
           stroke=edge, stroke_width=4)
    d.line(22, 52, 138, 52, stroke="#ffffff", stroke_width=2.5, stroke_opacity=0.35,
           stroke_linecap="round")
    # Ribbon: a vertical band, a band on the lid, and a bow.
    d.rect(70, 46, 20, 102, fill=d.linear([(0, lighten(ribbon, 0.2)), (1, ribbon)], x1=0,
                                          y1=0, x2=100, y2=0), stroke=ribbon_dk, stroke_width=2.5)
    d.path("M80 46 C60 22 40 30 50 44 C56 50 70 48 80 46 Z", fill=ribbon, stroke=ribbon_dk,
           stroke_width=3, stroke_linejoin="round")
    d.path("M80 46 C100 22 120 30 110 44 C104 50 90 48 80 46 Z", fill=ribbon, stroke=ribbon_dk,
           stroke_width=3, stroke_linejoin="round")
    d.path("M76 48 L64 66 L72 64 L74 72 L80 50 Z", fill=darken(ribbon, 0.1), stroke=ribbon_dk,
           stroke_width=2, stroke_linejoin="round")
    d.path("M84 48 L96 66 L88 64 L86 72 L80 50 Z", fill=darken(ribbon, 0.1), stroke=ribbon_dk,
           stroke_width=2, stroke_linejoin="round")
    d.circle(80, 46, 7, fill=lighten(ribbon, 0.1), stroke=ribbon_dk, stroke_width=2.5)
    if gem:
        d.poly(regular(80, 46, 5, 4), fill=gem, stroke="#0a3a5a", stroke_width=1.5)
    if corner:
        for x, y, sx, sy in ((24, 148, 1, -1), (136, 148, -1, -1), (16, 46, 1, 1),
                             (144, 46, -1, 1)):
            d.path(f"M{x} {y + sy * 18} L{x} {y} L{x + sx * 18} {y}", fill="none",
                   stroke=corner, stroke_width=6, stroke_linecap="round",
                   stroke_linejoin="round")
        for x, y in ((30, 78), (130, 78), (30, 138), (130, 138)):
            d.circle(x, y, 3, fill=corner, stroke=GOLD_DK, stroke_width=1)
    else:
        for x, y in ((30, 78), (130, 78), (30, 138), (130, 138)):
            d.circle(x, y, 2.6, fill="#8a7a6a", stroke=edge, stroke_width=1)


def basic_box(d):
    draw_crate(d, "#e0a860", "#b87a3a", "#6a4220", "#e8463c", "#8a1a1a")


def rare_box(d):
    d.circle(80, 92, 74, fill=d.radial([(0, "#fff2a0", 0.8), (0.6, "#e8b0ff", 0.35),
                                        (1, "#c080ff", 0)]))
    for i in range(8):
        a = math.radians(i * 45 + 22.5)
        d.path(f"M80 92 L{num(80 + 78 * math.cos(a - 0.12))} {num(92 + 78 * math.sin(a - 0.12))} "
               f"L{num(80 + 78 * math.cos(a + 0.12))} {num(92 + 78 * math.sin(a + 0.12))} Z",
               fill="#fff6c8", opacity=0.35)
    draw_crate(d, "#9a5ad8", "#5a2a98", "#2a0a4a", GOLD, GOLD_DK, corner=GOLD, gem="#7fe8ff")
    for x, y, r in ((22, 30, 8), (140, 28, 6), (146, 100, 5), (14, 110, 5)):
        sparkle(d, x, y, r, col="#fff6c8")


def clear_stamp(d):
    g, gd = "#3ab86a", "#1a7a42"
    d.open("rotate(-12 80 80)")
    d.circle(80, 80, 66, fill="#ffffff", fill_opacity=0.85, stroke=g, stroke_width=8)
    d.circle(80, 80, 54, fill="none", stroke=g, stroke_width=3, stroke_dasharray="6 5")
    d.path("M48 82 L70 104 L114 56", fill="none", stroke=gd, stroke_width=22,
           stroke_linecap="round", stroke_linejoin="round")
    d.path("M48 82 L70 104 L114 56", fill="none", stroke=g, stroke_width=14,
           stroke_linecap="round", stroke_linejoin="round")
    for a in (200, 340):
        r = math.radians(a)
        d.poly(star5(80 + 60 * math.cos(r), 80 + 60 * math.sin(r), 7), fill=g)
    d.close()


# ---------------------------------------------------------------------------------------------
# Counters (96x96) and small coins.


def coin(d, cx, cy, r, on=True):
    if on:
        rim, face, dk, hi = "#e8a21c", "#ffd23a", "#8a5206", "#fff2a0"
    else:
        rim, face, dk, hi = "#a8a8b0", "#cfcfd6", "#5a5a64", "#f0f0f4"
    d.ellipse(cx, cy + r * 0.1, r, r, fill=dk)
    d.circle(cx, cy, r, fill=d.linear([(0, hi), (0.4, face), (1, rim)]), stroke=dk,
             stroke_width=max(2, r * 0.08))
    d.circle(cx, cy, r * 0.72, fill="none", stroke=rim, stroke_width=max(2, r * 0.1))
    d.poly(star5(cx, cy, r * 0.45), fill=rim, stroke=dk, stroke_width=max(1, r * 0.04),
           stroke_linejoin="round")
    d.path(f"M{num(cx - r * 0.55)} {num(cy - r * 0.35)} Q{num(cx - r * 0.3)} "
           f"{num(cy - r * 0.68)} {num(cx + r * 0.1)} {num(cy - r * 0.72)}", fill="none",
           stroke="#ffffff", stroke_width=max(2, r * 0.1), stroke_linecap="round",
           stroke_opacity=0.8)


def gem(d, cx, cy, s, col="#4fb6e8", dk="#1f5f98"):
    top = cy - s * 0.55
    mid = cy - s * 0.15
    bot = cy + s * 0.75
    d.poly([(cx - s * 0.5, top), (cx + s * 0.5, top), (cx + s * 0.9, mid), (cx, bot),
            (cx - s * 0.9, mid)], fill=d.linear([(0, lighten(col, 0.4)), (1, col)]), stroke=dk,
           stroke_width=max(2, s * 0.08), stroke_linejoin="round")
    d.poly([(cx - s * 0.9, mid), (cx + s * 0.9, mid), (cx, bot)], fill=darken(col, 0.12))
    d.poly([(cx - s * 0.5, top), (cx - s * 0.2, mid), (cx - s * 0.9, mid)],
           fill=lighten(col, 0.45))
    d.poly([(cx - s * 0.2, mid), (cx + s * 0.2, mid), (cx, bot)], fill=lighten(col, 0.15))
    d.poly([(cx - s * 0.5, top), (cx + s * 0.5, top), (cx + s * 0.2, mid), (cx - s * 0.2, mid)],
           fill=lighten(col, 0.3))
    d.poly([(cx - s * 0.5, top), (cx + s * 0.5, top), (cx + s * 0.9, mid), (cx, bot),
            (cx - s * 0.9, mid)], fill="none", stroke=dk, stroke_width=max(2, s * 0.08),
           stroke_linejoin="round")
    d.path(f"M{num(cx - s * 0.9)} {num(mid)} L{num(cx + s * 0.9)} {num(mid)}", stroke=dk,
           stroke_width=max(1, s * 0.04))
    sparkle(d, cx - s * 0.45, top + s * 0.12, s * 0.22)


def hud_gold(d):
    coin(d, 48, 46, 38)


def hud_gem(d):
    gem(d, 48, 46, 44)


def hud_egg(d):
    d.open("translate(12 4) scale(1.12)")
    eggs.egg_base(d)
    d.close()


def hen_head(d, level, cx, cy, s):
    """The head of a chicken kind (comb, head, beak, eye, cheeks) centred on (cx, cy) at scale
    s, as part of an icon."""
    hx, hy = 88, 80  # middle of the head, comb and beak in the model frame
    d.open(f"translate({num(cx - s * hx)} {num(cy - s * hy)}) scale({num(s)})")
    for layer in ("comb", "head", "beak", "eye", "face"):
        chickens.draw_layer(d, level, layer)
    d.close()


def hud_chicken(d):
    hen_head(d, 5, 48, 48, 0.8)


# ---------------------------------------------------------------------------------------------
# Bars and gauges.


def bar_top(d):
    # Cream, slightly see-through, square at the top edge and rounded below; brown text sits on
    # it. The rounded rectangle runs past the top of the picture, which cuts it off there.
    d.rect(0, -60, 1080, 258, rx=60, fill="#7a4a1e", fill_opacity=0.3)
    d.rect(0, -60, 1080, 250, rx=60, fill=d.linear([(0, "#fffaf0", 0.92), (1, "#ffeccc", 0.88)]),
           stroke="#c8904a", stroke_width=5)
    d.rect(14, -60, 1052, 236, rx=50, fill="none", stroke="#ffffff", stroke_width=3,
           stroke_opacity=0.7)


def bar_bottom(d):
    d.rect(0, 2, 1080, 360, rx=70, fill="#7a4a1e", fill_opacity=0.3)
    d.rect(0, 10, 1080, 352, rx=70, fill=d.linear([(0, "#fffaf0", 0.9), (1, "#ffe6bc", 0.94)]),
           stroke="#c8904a", stroke_width=5)
    d.rect(14, 24, 1052, 330, rx=60, fill="none", stroke="#ffffff", stroke_width=3,
           stroke_opacity=0.7)


def gauge(d, kind):
    if kind == "bg":
        d.rect(1, 1, 298, 38, rx=19, fill="#2a1a0c", fill_opacity=0.6, stroke="#ffe6b0",
               stroke_width=2, stroke_opacity=0.6)
        d.rect(5, 5, 290, 8, rx=4, fill="#000000", fill_opacity=0.2)
        return
    if kind == "fill":
        top, mid, bot = "#c8f06a", "#7ad23a", "#4aa82a"
    else:
        top, mid, bot = "#ff9a8a", "#f0463a", "#b81e1e"
    d.rect(2, 2, 296, 36, rx=18, fill=d.linear([(0, top), (0.5, mid), (1, bot)]))
    d.rect(12, 6, 276, 9, rx=4.5, fill="#ffffff", fill_opacity=0.45)


# ---------------------------------------------------------------------------------------------
# Buttons.


def lip_button(d, w, h, top, mid, bot, edge, rx=None, inset=4, lip=10):
    rx = rx if rx is not None else (h - lip) / 2
    d.rect(inset, inset + lip, w - 2 * inset, h - 2 * inset - lip, rx=rx, fill=edge)
    d.rect(inset, inset, w - 2 * inset, h - 2 * inset - lip, rx=rx,
           fill=d.linear([(0, top), (0.55, mid), (1, bot)]), stroke=edge, stroke_width=4)
    d.rect(inset + rx * 0.5, inset + 8, w - 2 * inset - rx, (h - lip) * 0.22, rx=(h - lip) * 0.11,
           fill="#ffffff", fill_opacity=0.35)


def chicken_silhouette(d, x, y, s, col, edge):
    """A plain chicken shape facing left in one colour, for buttons."""
    d.open(f"translate({num(x)} {num(y)}) scale({num(s)})")
    for a in (0, 1):
        fill = edge if a == 0 else col
        sw = 10 if a == 0 else None
        st = edge if a == 0 else None
        for ang, ln in ((20, 40), (45, 44), (70, 36)):
            d.path(chickens.feather_d(ln, 12, 6), fill=fill, stroke=st, stroke_width=sw,
                   stroke_linejoin="round", transform=f"translate(96 52) rotate({ang})")
        d.path(chickens.comb_bumps(3, 26, 52, 22, [9, 12, 9]), fill=fill, stroke=st,
               stroke_width=sw, stroke_linejoin="round")
        d.path("M22 34 L6 42 L22 48 Z", fill=fill, stroke=st, stroke_width=sw,
               stroke_linejoin="round")
        d.ellipse(72, 70, 40, 30, fill=fill, stroke=st, stroke_width=sw)
        d.circle(40, 42, 22, fill=fill, stroke=st, stroke_width=sw)
        d.path("M60 96 L58 110 M80 96 L78 110", stroke=fill if a else edge,
               stroke_width=6 if a else 12, stroke_linecap="round")
    d.close()
    d.circle(x + 34 * s, y + 38 * s, 4 * s, fill=edge)


def btn_buy(d, on):
    # The game writes the label in the middle and the price below it, so the chicken stays a
    # soft shape at the left end.
    if on:
        lip_button(d, 420, 180, "#ffe27a", "#ffb42e", "#ff8a1e", "#a8520e", rx=60)
        chicken_silhouette(d, 18, 40, 0.82, "#ffe6a0", "#f09a2a")
        sparkle(d, 372, 44, 9, col="#ffffff")
        sparkle(d, 390, 70, 5, col="#ffffff")
    else:
        lip_button(d, 420, 180, "#e4e4ea", "#c4c4cc", "#a8a8b2", "#6a6a74", rx=60)
        chicken_silhouette(d, 18, 40, 0.82, "#dcdce2", "#a8a8b2")


def coin_small(d, on):
    coin(d, 32, 31, 27, on=on)


def btn_round(d):
    d.circle(90, 98, 82, fill="#a8520e")
    d.circle(90, 88, 82, fill=d.linear([(0, "#fff8e8"), (1, "#ffe2b0")]), stroke="#a8520e",
             stroke_width=5)
    d.circle(90, 88, 70, fill="none", stroke="#ffb42e", stroke_width=6)
    d.ellipse(90, 40, 44, 14, fill="#ffffff", fill_opacity=0.55)


def badge(d):
    d.circle(24, 25, 20, fill="#8a1a1a")
    d.circle(24, 23, 20, fill=d.radial([(0, "#ff8a7a"), (1, "#e8262a")], cx=40, cy=35, r=70),
             stroke="#ffffff", stroke_width=4)
    d.ellipse(18, 15, 6, 3.5, fill="#ffffff", fill_opacity=0.6)


def panel(d):
    d.rect(10, 22, 880, 1070, rx=56, fill="#5a3a1e", fill_opacity=0.35)
    d.rect(10, 10, 880, 1070, rx=56, fill="#fff6e4", stroke="#8a5a2a", stroke_width=8)
    d.rect(32, 32, 836, 1026, rx=40, fill="none", stroke="#f0d8a8", stroke_width=4)
    d.rect(32, 32, 836, 120, rx=40, fill="#ffe6b8", fill_opacity=0.6)


def flat_button(d, col):
    palettes = {"green": ("#a8f07a", "#5ac83a", "#3a9a2a", "#1f5a14"),
                "blue": ("#9ad8ff", "#4aa8f0", "#2a78d0", "#143e7a"),
                "grey": ("#f0f0f4", "#c8c8d0", "#a0a0aa", "#5a5a64")}
    lip_button(d, 420, 140, *palettes[col], rx=52)


def btn_close(d):
    d.circle(48, 52, 42, fill="#8a1a1a")
    d.circle(48, 46, 42, fill=d.linear([(0, "#ff8a7a"), (1, "#d8262a")]), stroke="#8a1a1a",
             stroke_width=4)
    d.path("M32 30 L64 62 M64 30 L32 62", stroke="#8a1a1a", stroke_width=16,
           stroke_linecap="round")
    d.path("M32 30 L64 62 M64 30 L32 62", stroke="#ffffff", stroke_width=10,
           stroke_linecap="round")


def row(d):
    d.rect(6, 14, 988, 180, rx=36, fill="#8a5a2a", fill_opacity=0.3)
    d.rect(6, 6, 988, 180, rx=36, fill=d.linear([(0, "#fffdf6"), (1, "#fff0d4")]),
           stroke="#d8b07a", stroke_width=5)
    d.rect(20, 18, 960, 40, rx=20, fill="#ffffff", fill_opacity=0.5)


def dim(d):
    d.rect(0, 0, 16, 16, fill="#000000")


# ---------------------------------------------------------------------------------------------
# Menu icons, 128x128, drawn to sit inside the round button.


def arrow(d, path, col, dk, w=10):
    d.path(path, fill="none", stroke=dk, stroke_width=w + 5, stroke_linecap="round",
           stroke_linejoin="round")
    d.path(path, fill="none", stroke=col, stroke_width=w, stroke_linecap="round",
           stroke_linejoin="round")


def arrow_head(d, x, y, ang, s, col, dk):
    a = math.radians(ang)
    p = [(x + s * math.cos(a), y + s * math.sin(a)),
         (x + s * 0.8 * math.cos(a + 2.3), y + s * 0.8 * math.sin(a + 2.3)),
         (x + s * 0.8 * math.cos(a - 2.3), y + s * 0.8 * math.sin(a - 2.3))]
    d.poly(p, fill=col, stroke=dk, stroke_width=3, stroke_linejoin="round")


def icon_automerge(d):
    # Two chicks, arrows from each into one grown hen below.
    hen_head(d, 1, 22, 28, 0.36)
    hen_head(d, 1, 106, 28, 0.36)
    arrow(d, "M30 52 C34 62 40 68 46 72", "#4fb4f0", "#1f5a98", 7)
    arrow(d, "M98 52 C94 62 88 68 82 72", "#4fb4f0", "#1f5a98", 7)
    arrow_head(d, 50, 76, 40, 13, "#4fb4f0", "#1f5a98")
    arrow_head(d, 78, 76, 140, 13, "#4fb4f0", "#1f5a98")
    hen_head(d, 4, 66, 98, 0.46)
    sparkle(d, 64, 24, 12, col=GOLD)


def basket_shape(d, x, y, s):
    d.open(f"translate({num(x)} {num(y)}) scale({num(s)})")
    d.path("M10 40 L110 40 L98 92 C96 100 90 104 82 104 L38 104 C30 104 24 100 22 92 Z",
           fill=d.linear([(0, "#e8b060"), (1, "#b07a30")]), stroke="#5a3a14", stroke_width=5,
           stroke_linejoin="round")
    for i in range(1, 5):
        yy = 40 + i * 12.5
        d.line(14 + i * 2.2, yy, 106 - i * 2.2, yy, stroke="#7a5020", stroke_width=2.5)
    for i in range(1, 8):
        xx = 10 + i * 12.5
        d.line(xx, 42, 60 + (xx - 60) * 0.8, 102, stroke="#7a5020", stroke_width=2,
               stroke_opacity=0.6)
    d.rect(4, 32, 112, 14, rx=7, fill="#d89a48", stroke="#5a3a14", stroke_width=5)
    d.close()


def icon_collect(d):
    basket_shape(d, 8, 44, 0.95)
    for x in (40, 62, 84):
        d.ellipse(x, 70, 11, 14, fill="#fff6e4", stroke="#b8905a", stroke_width=2.5)
    arrow(d, "M64 8 L64 40", "#ffffff", "#2a78d0", 9)
    arrow_head(d, 64, 50, 90, 16, "#ffffff", "#2a78d0")


def icon_buff_auto(d):
    # A horseshoe magnet pulling an egg.
    d.path("M20 40 L20 70 C20 100 70 100 70 70 L70 40", fill="none", stroke="#6a1010",
           stroke_width=28, stroke_linecap="butt")
    d.path("M20 40 L20 70 C20 100 70 100 70 70 L70 40", fill="none", stroke="#e8463c",
           stroke_width=20, stroke_linecap="butt")
    d.rect(8, 22, 24, 20, rx=3, fill="#e8eef4", stroke="#5a6270", stroke_width=3.5)
    d.rect(58, 22, 24, 20, rx=3, fill="#e8eef4", stroke="#5a6270", stroke_width=3.5)
    d.open("translate(78 30) scale(0.62)")
    eggs.egg_base(d)
    d.close()
    for i, y in enumerate((38, 52, 66)):
        d.path(f"M{88 - 6 * (i % 2)} {y} q-6 4 -12 0", fill="none", stroke="#4fb4f0",
               stroke_width=3, stroke_linecap="round")


def icon_buff_fast(d):
    hen_head(d, 21, 50, 72, 0.66)
    d.poly([(84, 8), (118, 8), (98, 50), (122, 48), (78, 120), (90, 66), (68, 68)],
           fill=d.linear([(0, "#fff6a0"), (1, "#ffb42e")]), stroke="#8a5206", stroke_width=4,
           stroke_linejoin="round")
    for y in (72, 86, 100):
        d.path(f"M{6} {y} L{24} {y}", stroke="#ffffff", stroke_width=5, stroke_linecap="round",
               stroke_opacity=0.9)


def icon_gem_reward(d):
    for i in range(10):
        a = math.radians(i * 36)
        d.path(f"M64 66 L{num(64 + 62 * math.cos(a - 0.14))} {num(66 + 62 * math.sin(a - 0.14))} "
               f"L{num(64 + 62 * math.cos(a + 0.14))} {num(66 + 62 * math.sin(a + 0.14))} Z",
               fill="#fff2a0", opacity=0.6)
    gem(d, 40, 82, 26, col="#b070f0", dk="#4a1a8a")
    gem(d, 88, 82, 26, col="#4fe0a0", dk="#0a6a40")
    gem(d, 64, 58, 38)
    sparkle(d, 108, 22, 9, col=GOLD)


def icon_shop(d):
    d.rect(18, 58, 92, 58, rx=6, fill="#fff6e4", stroke="#6a4220", stroke_width=5)
    d.rect(50, 78, 28, 38, rx=4, fill="#b87a3a", stroke="#6a4220", stroke_width=4)
    d.rect(84, 72, 18, 18, rx=3, fill="#bfe4fb", stroke="#6a4220", stroke_width=3)
    for i in range(5):
        x = 10 + i * 21.6
        col = "#e8463c" if i % 2 == 0 else "#ffffff"
        d.path(f"M{num(x)} 30 L{num(x + 21.6)} 30 L{num(x + 21.6)} 54 Q{num(x + 10.8)} 66 "
               f"{num(x)} 54 Z", fill=col, stroke="#6a1a1a", stroke_width=3.5,
               stroke_linejoin="round")
    d.rect(6, 20, 116, 14, rx=6, fill="#e8463c", stroke="#6a1a1a", stroke_width=4)
    coin(d, 100, 104, 16)


def icon_upgrade(d):
    d.path("M64 10 L112 60 L84 60 L84 112 L44 112 L44 60 L16 60 Z",
           fill=d.linear([(0, "#a8f07a"), (1, "#3a9a2a")]), stroke="#1f5a14", stroke_width=5,
           stroke_linejoin="round")
    d.path("M64 22 L96 54", stroke="#ffffff", stroke_width=6, stroke_linecap="round",
           stroke_opacity=0.6)
    d.poly(star5(64, 82, 14), fill=GOLD, stroke=GOLD_DK, stroke_width=2.5,
           stroke_linejoin="round")


def icon_quest(d):
    d.rect(22, 16, 84, 104, rx=10, fill="#fff6e4", stroke="#6a4220", stroke_width=5)
    d.rect(44, 8, 40, 18, rx=6, fill="#b87a3a", stroke="#6a4220", stroke_width=4)
    for i, done in enumerate((True, True, False)):
        y = 46 + i * 26
        d.rect(34, y - 8, 16, 16, rx=3, fill="#ffffff", stroke="#8a5a2a", stroke_width=3)
        if done:
            d.path(f"M36 {y} L42 {y + 6} L52 {y - 8}", fill="none", stroke="#3ab86a",
                   stroke_width=5, stroke_linecap="round", stroke_linejoin="round")
        d.path(f"M58 {y} L94 {y}", stroke="#c8a878", stroke_width=6, stroke_linecap="round")


def icon_collection(d):
    d.path("M64 26 C48 16 26 16 10 22 L10 108 C26 102 48 102 64 112 Z",
           fill=d.linear([(0, "#ffffff"), (1, "#f0e0c4")]), stroke="#6a4220", stroke_width=5,
           stroke_linejoin="round")
    d.path("M64 26 C80 16 102 16 118 22 L118 108 C102 102 80 102 64 112 Z",
           fill=d.linear([(0, "#f0e0c4"), (1, "#ffffff")]), stroke="#6a4220", stroke_width=5,
           stroke_linejoin="round")
    hen_head(d, 1, 37, 66, 0.36)
    d.open("translate(80 36) scale(0.46)")
    eggs.draw_shell(d, 25)
    eggs.draw_shine(d, 25)
    d.close()
    d.rect(56, 4, 16, 32, fill="#e8463c")
    d.path("M56 36 L64 28 L72 36", fill="#e8463c")


def icon_option(d):
    teeth = []
    for k in range(8):
        c = k * 45 + 22.5
        for da, r in ((-17, 44), (-9, 57), (9, 57), (17, 44)):
            a = math.radians(c + da)
            teeth.append((64 + r * math.cos(a), 64 + r * math.sin(a)))
    d.poly(teeth, fill=d.linear([(0, "#e8eef4"), (1, "#9aa6b4")]), stroke="#3a4452",
           stroke_width=5, stroke_linejoin="round")
    d.circle(64, 64, 18, fill="#fff6e4", stroke="#3a4452", stroke_width=5)


def files():
    out = {}

    def add(name, w, h, fn, *a):
        doc = Doc(w, h)
        fn(doc, *a)
        out[name] = doc

    for i, b in enumerate(BUYERS, start=1):
        add(f"Buyer/buyer{i}", 160, 160, draw_buyer, b)
    for i, b in enumerate(VIPS, start=1):
        add(f"Buyer/vip{i}", 160, 160, draw_buyer, b)
    add("Box/basic_box", 160, 160, basic_box)
    add("Box/rare_box", 160, 160, rare_box)
    add("UI/clear", 160, 160, clear_stamp)
    add("Hud/gold", 96, 96, hud_gold)
    add("Hud/gem", 96, 96, hud_gem)
    add("Hud/egg", 96, 96, hud_egg)
    add("Hud/chicken", 96, 96, hud_chicken)
    add("Hud/bar_top", 1080, 200, bar_top)
    add("Hud/bar_bottom", 1080, 300, bar_bottom)
    add("Hud/gauge_bg", 300, 40, gauge, "bg")
    add("Hud/gauge_fill", 300, 40, gauge, "fill")
    add("Hud/gauge_warning", 300, 40, gauge, "warning")
    add("Ui/btn_buy_on", 420, 180, btn_buy, True)
    add("Ui/btn_buy_off", 420, 180, btn_buy, False)
    add("Ui/coin_on", 64, 64, coin_small, True)
    add("Ui/coin_off", 64, 64, coin_small, False)
    add("Ui/btn_round", 180, 180, btn_round)
    for name in ("automerge", "collect", "buff_auto", "buff_fast", "gem_reward", "shop",
                 "upgrade", "quest", "collection", "option"):
        add(f"Ui/icon_{name}", 128, 128, globals()[f"icon_{name}"])
    add("Ui/badge", 48, 48, badge)
    add("Ui/panel", 900, 1100, panel)
    for col in ("green", "blue", "grey"):
        add(f"Ui/btn_{col}", 420, 140, flat_button, col)
    add("Ui/btn_close", 96, 96, btn_close)
    add("Ui/row", 1000, 200, row)
    add("Ui/dim", 16, 16, dim)
    return out
