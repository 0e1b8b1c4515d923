"""The farm field background (1080x1920) and the egg basket."""

import math
import random

from .svg import Doc, darken, lighten, mix, num, smooth_d

W, H = 1080, 1920
FENCE_TOP = 250          # the top fence's lower rail
SIDE_L, SIDE_R = 34, 1046
PLAY_BOTTOM = 1630       # roughly where the bottom bar starts


def grass(d, rng):
    d.rect(0, 0, W, H, fill=d.linear([(0, "#9ed27c"), (0.5, "#a8d888"), (1, "#8cc86e")]))
    # Broad lighter patches, calm and soft.
    for cx, cy, rx, ry in ((300, 520, 260, 120), (780, 760, 300, 140), (380, 1080, 320, 150),
                           (760, 1360, 280, 120), (260, 1500, 220, 90), (560, 900, 200, 80)):
        d.ellipse(cx, cy, rx, ry, fill=d.radial([(0, "#ffffff", 0.22), (1, "#ffffff", 0)]))
    for cx, cy, rx, ry in ((620, 560, 180, 70), (200, 800, 160, 70), (880, 1120, 160, 80),
                           (520, 1250, 200, 70)):
        d.ellipse(cx, cy, rx, ry, fill=d.radial([(0, "#6aa84a", 0.16), (1, "#6aa84a", 0)]))
    # Grass tufts: more near the edges, few and faint in the middle.
    for _ in range(260):
        x = rng.uniform(20, W - 20)
        y = rng.uniform(FENCE_TOP + 40, H - 20)
        edge = min(x, W - x) < 170 or y > PLAY_BOTTOM - 40
        if not edge and rng.random() < 0.6:
            continue
        s = rng.uniform(0.7, 1.3)
        col = "#6aac4a" if edge else "#86c266"
        d.path(f"M{num(x - 7 * s)} {num(y)} L{num(x - 3 * s)} {num(y - 12 * s)} L{num(x)} "
               f"{num(y)} L{num(x + 3 * s)} {num(y - 14 * s)} L{num(x + 7 * s)} {num(y)}",
               fill="none", stroke=col, stroke_width=2.6, stroke_linecap="round",
               stroke_linejoin="round", stroke_opacity=0.9 if edge else 0.6)


def hedge(d, rng):
    # Bushes behind the top fence (mostly under the top bar).
    d.rect(0, 0, W, 200, fill=d.linear([(0, "#5a9a44"), (1, "#6aaa50")]))
    x = -30
    while x < W + 40:
        r = rng.uniform(46, 64)
        d.circle(x, 196 - r * 0.4, r, fill="#5a9a40", stroke="#3a6a2a", stroke_width=3)
        d.circle(x - r * 0.25, 196 - r * 0.7, r * 0.35, fill="#7aba5a", opacity=0.6)
        x += r * 1.3
    d.rect(0, 196, W, 40, fill="#8cc86e")


def fence_top(d):
    wood, dark, edge = "#e0b070", "#b8823e", "#6a4220"
    gate = (820, 930)
    for y in (FENCE_TOP - 46, FENCE_TOP - 10):
        for x0, x1 in ((0, gate[0]), (gate[1], W)):
            d.rect(x0 - 10, y, x1 - x0 + 20, 16, rx=6, fill=d.linear([(0, wood), (1, dark)]),
                   stroke=edge, stroke_width=3)
    x = 18
    while x < W:
        if not (gate[0] - 10 < x < gate[1] + 10):
            post(d, x, FENCE_TOP - 76, 24, 96, wood, dark, edge)
        x += 84
    post(d, gate[0] - 14, FENCE_TOP - 96, 30, 118, wood, dark, edge)
    post(d, gate[1] - 16, FENCE_TOP - 96, 30, 118, wood, dark, edge)


def post(d, x, y, w, h, wood, dark, edge):
    d.rect(x, y + 6, w, h, rx=6, fill="#3a2a1a", fill_opacity=0.2)
    d.rect(x, y, w, h, rx=6, fill=d.linear([(0, wood), (1, dark)], x1=0, y1=0, x2=100, y2=0),
           stroke=edge, stroke_width=3)
    d.path(f"M{num(x + 4)} {num(y + 4)} L{num(x + w / 2)} {num(y - 8)} L{num(x + w - 4)} "
           f"{num(y + 4)} Z", fill=wood, stroke=edge, stroke_width=3, stroke_linejoin="round")


def fence_side(d, x):
    wood, dark, edge = "#e0b070", "#b8823e", "#6a4220"
    top, bot = FENCE_TOP + 6, PLAY_BOTTOM + 60
    for dx in (-10, 10):
        d.rect(x + dx - 5, top, 10, bot - top, rx=5, fill=d.linear([(0, wood), (1, dark)], x1=0,
                                                                   y1=0, x2=100, y2=0),
               stroke=edge, stroke_width=2.5)
    y = top + 30
    while y < bot:
        d.rect(x - 16, y + 5, 32, 30, rx=8, fill="#3a2a1a", fill_opacity=0.2)
        d.rect(x - 16, y, 32, 30, rx=8, fill=d.radial([(0, lighten(wood, 0.2)), (1, dark)]),
               stroke=edge, stroke_width=3)
        d.circle(x, y + 15, 6, fill="none", stroke=edge, stroke_width=2, stroke_opacity=0.5)
        y += 120


def dirt_path(d):
    # Through the gate, down the right side, then along the bottom and out to the left.
    outer = [(820, 240), (930, 240), (940, 420), (990, 700), (1000, 1100), (985, 1500),
             (930, 1640), (760, 1700), (400, 1720), (0, 1700), (0, 1800), (420, 1810),
             (820, 1790), (1010, 1700), (1080, 1560), (1080, 1000)]
    pts = [(830, 232), (925, 232), (935, 420), (972, 700), (982, 1100), (966, 1480),
           (900, 1610), (740, 1650), (380, 1660), (-20, 1640), (-20, 1760), (400, 1770),
           (800, 1750), (990, 1660), (1046, 1480), (1058, 1100), (1046, 700), (990, 420)]
    body = smooth_d(pts, t=0.6)
    d.path(body, fill="#c8a06a", opacity=0.5)
    d.path(body, fill=d.linear([(0, "#ecd2a0"), (1, "#dcb880")]), stroke="#c49a62",
           stroke_width=5, transform="translate(0 -4)")
    # Pebbles and wheel ruts.
    for x, y, r in ((880, 300, 8), (960, 560, 7), (1010, 900, 9), (1000, 1240, 7),
                    (940, 1560, 8), (700, 1690, 9), (480, 1712, 7), (240, 1706, 8),
                    (90, 1716, 7), (1030, 1380, 6), (1018, 760, 6)):
        d.ellipse(x, y, r * 1.4, r, fill="#c09060", stroke="#a87a48", stroke_width=2)
        d.ellipse(x - r * 0.4, y - r * 0.35, r * 0.5, r * 0.28, fill="#e8cfa0")


def flower(d, x, y, s, petal, centre="#ffd84a"):
    d.path(f"M{num(x)} {num(y + 6 * s)} L{num(x)} {num(y + 18 * s)}", stroke="#4a8a34",
           stroke_width=2.5 * s, stroke_linecap="round")
    for i in range(5):
        a = math.radians(i * 72 - 90)
        d.circle(x + 6 * s * math.cos(a), y + 6 * s * math.sin(a), 5 * s, fill=petal,
                 stroke=darken(petal, 0.35), stroke_width=1.2 * s)
    d.circle(x, y, 3.6 * s, fill=centre, stroke="#b8860a", stroke_width=1)


def flowers(d, rng):
    spots = []
    for _ in range(22):  # left and right strips
        side = rng.random() < 0.5
        x = rng.uniform(60, 150) if side else rng.uniform(930, 1020)
        y = rng.uniform(FENCE_TOP + 80, PLAY_BOTTOM - 20)
        if not side and y > 300:
            x = rng.uniform(60, 150) if rng.random() < 0.3 else x
            if 300 < y and 880 < x:  # keep off the path on the right
                x = rng.uniform(860, 905)
        spots.append((x, y))
    for _ in range(14):  # along the top fence
        spots.append((rng.uniform(80, 800), rng.uniform(FENCE_TOP + 24, FENCE_TOP + 70)))
    cols = ["#ff8ab0", "#ffffff", "#ffd84a", "#b89aff", "#ff7a6a"]
    for i, (x, y) in enumerate(spots):
        flower(d, x, y, rng.uniform(0.8, 1.15), cols[i % len(cols)])


def hay_bale(d, x, y, r):
    d.ellipse(x, y + r * 0.85, r * 1.05, r * 0.25, fill="#3a2a1a", fill_opacity=0.22)
    d.circle(x, y, r, fill=d.radial([(0, "#ffe49a"), (0.7, "#f0c460"), (1, "#d8a040")]),
             stroke="#9a6a1c", stroke_width=4)
    spiral = []
    for i in range(40):
        a = i * 0.5
        rr = r * 0.85 * i / 40
        spiral.append((x + rr * math.cos(a), y + rr * math.sin(a)))
    d.path("M" + " L".join(f"{num(px)} {num(py)}" for px, py in spiral), fill="none",
           stroke="#b8862a", stroke_width=3, stroke_linecap="round", stroke_linejoin="round")
    for a in (-0.6, 0.9, 2.4):
        d.path(f"M{num(x + r * 0.9 * math.cos(a))} {num(y + r * 0.9 * math.sin(a))} l8 -10",
               stroke="#f8e0a0", stroke_width=3, stroke_linecap="round")


def square_bale(d, x, y, w, h):
    d.rect(x + 4, y + 10, w, h, rx=8, fill="#3a2a1a", fill_opacity=0.22)
    d.rect(x, y, w, h, rx=8, fill=d.linear([(0, "#ffe49a"), (1, "#e0b050")]), stroke="#9a6a1c",
           stroke_width=4)
    for t in (0.3, 0.7):
        d.line(x + w * t, y + 2, x + w * t, y + h - 2, stroke="#a8722a", stroke_width=4)
    for i in range(6):
        xx = x + 10 + i * (w - 20) / 5
        d.path(f"M{num(xx)} {num(y + h * 0.3)} l6 -8", stroke="#c8962a", stroke_width=2.5,
               stroke_linecap="round")


def field(d):
    rng = random.Random(20240)
    grass(d, rng)
    dirt_path(d)
    hedge(d, rng)
    fence_top(d)
    fence_side(d, SIDE_L)
    fence_side(d, SIDE_R)
    flowers(d, rng)
    hay_bale(d, 120, FENCE_TOP + 110, 46)
    square_bale(d, 170, FENCE_TOP + 120, 96, 60)
    hay_bale(d, 110, PLAY_BOTTOM - 90, 42)
    square_bale(d, 770, FENCE_TOP + 40, 90, 56)
    hay_bale(d, 890, 1500, 40)


def basket(d):
    d.ellipse(110, 150, 92, 9, fill="#3a2a1a", fill_opacity=0.25)
    # Handle behind.
    d.path("M36 70 C40 0 180 0 184 70", fill="none", stroke="#5a3a14", stroke_width=16,
           stroke_linecap="round")
    d.path("M36 70 C40 0 180 0 184 70", fill="none", stroke="#c88a3a", stroke_width=10,
           stroke_linecap="round")
    d.path("M44 50 C60 14 160 14 176 50", fill="none", stroke="#e8b060", stroke_width=3,
           stroke_linecap="round", stroke_dasharray="8 8")
    # Inside, straw and a few eggs.
    d.ellipse(110, 70, 88, 18, fill="#6a4218")
    for x, y, c in ((76, 60, "#fff6e4"), (110, 56, "#e8c08a"), (144, 60, "#fff6e4")):
        d.ellipse(x, y, 15, 19, fill=d.radial([(0, "#ffffff"), (1, c)], cx=38, cy=32, r=72),
                  stroke="#b8905a", stroke_width=2.5)
        d.ellipse(x - 5, y - 7, 3.5, 6, fill="#ffffff", opacity=0.7)
    for i in range(9):
        x = 40 + i * 17
        d.path(f"M{x} 74 l{6 - (i % 3) * 5} -12", stroke="#f0c860", stroke_width=3,
               stroke_linecap="round")
    # Woven body.
    body = "M24 72 L196 72 L180 138 C178 148 170 152 160 152 L60 152 C50 152 42 148 40 138 Z"
    d.path(body, fill=d.linear([(0, "#e8b060"), (1, "#a86e28")]), stroke="#5a3a14",
           stroke_width=5, stroke_linejoin="round")
    for i in range(4):
        y0 = 86 + i * 16
        inset = (y0 - 72) * 16 / 66
        for j in range(10):
            x0 = 24 + inset + j * (172 - 2 * inset) / 10
            w = (172 - 2 * inset) / 10
            col = "#d89a48" if (i + j) % 2 == 0 else "#b87a30"
            d.rect(x0 + 1.5, y0 - 6, w - 3, 12, rx=5, fill=col, stroke="#7a5020",
                   stroke_width=1.5)
    d.rect(16, 64, 188, 18, rx=9, fill=d.linear([(0, "#f0c070"), (1, "#c88a3a")]),
           stroke="#5a3a14", stroke_width=5)
    for i in range(11):
        x = 26 + i * 17
        d.path(f"M{x} 67 l8 12", stroke="#8a5a20", stroke_width=2, stroke_opacity=0.6)
    d.rect(28, 68, 60, 4, rx=2, fill="#ffffff", fill_opacity=0.35)


def files():
    f, b = Doc(W, H), Doc(220, 160)
    field(f)
    basket(b)
    return {"Field/field": f, "Field/basket": b}
