"""The upgrade menu and the quest menu: their panel, the five upgrade pictures, the buy button's
arrow, gems and tier stars in an on and an off look, and the play-time clock."""

import math

from . import eggs, items
from .items import GOLD, GOLD_DK, coin, gem, hen_head, sparkle
from .svg import darken, lighten, num, star5

GREEN, GREEN_DK = "#5ac83a", "#1f5a14"
GREY, GREY_DK = "#c8c8d0", "#5a5a64"


def menu_panel(d, h):
    # A header band for the title, a darker well for the rows.
    w = 1000
    d.rect(10, 24, w - 20, h - 30, rx=60, fill="#5a3a1e", fill_opacity=0.35)
    d.rect(10, 10, w - 20, h - 30, rx=60, fill="#fff6e4", stroke="#8a5a2a", stroke_width=8)
    d.rect(32, 32, w - 64, h - 74, rx=44, fill="none", stroke="#f0d8a8", stroke_width=4)
    d.rect(32, 32, w - 64, 130, rx=44, fill="#ffe6b8", fill_opacity=0.7)
    d.rect(40, 176, w - 80, h - 230, rx=34, fill="#f4e2c2", fill_opacity=0.65)


def egg_at(d, x, y, s, level=1):
    d.open(f"translate({num(x)} {num(y)}) scale({num(s)})")
    eggs.draw_shell(d, level)
    eggs.draw_shine(d, level)
    d.close()


def plus(d, cx, cy, r):
    d.circle(cx, cy, r, fill=GREEN, stroke=GREEN_DK, stroke_width=4)
    arm = r * 0.55
    d.path(f"M{num(cx - arm)} {num(cy)} L{num(cx + arm)} {num(cy)} M{num(cx)} {num(cy - arm)} "
           f"L{num(cx)} {num(cy + arm)}", stroke="#ffffff", stroke_width=r * 0.32,
           stroke_linecap="round")


def upgrade_egg_field(d):
    # A nest of eggs with room for more.
    d.ellipse(64, 96, 54, 22, fill="#b07a30", stroke="#5a3a14", stroke_width=5)
    for x, y in ((34, 66), (58, 58), (82, 64)):
        egg_at(d, x - 16, y - 20, 0.5)
    d.path("M14 92 Q64 124 114 92", fill="none", stroke="#e8b060", stroke_width=8,
           stroke_linecap="round")
    plus(d, 104, 30, 20)


def upgrade_chicken_field(d):
    # A fence with two hens' heads over it.
    hen_head(d, 3, 40, 46, 0.42)
    hen_head(d, 6, 82, 40, 0.46)
    for x in (14, 44, 74, 104):
        d.rect(x, 62, 14, 56, rx=4, fill="#e8b060", stroke="#5a3a14", stroke_width=4)
    d.rect(6, 76, 116, 12, rx=4, fill="#d89a48", stroke="#5a3a14", stroke_width=4)
    d.rect(6, 98, 116, 12, rx=4, fill="#d89a48", stroke="#5a3a14", stroke_width=4)
    plus(d, 108, 22, 18)


def upgrade_speed(d):
    # An egg with speed lines and a lightning bolt.
    egg_at(d, 34, 26, 1.0)
    for y in (48, 66, 84):
        d.path(f"M8 {y} L28 {y}", stroke="#4fb4f0", stroke_width=7, stroke_linecap="round")
    d.poly([(96, 8), (122, 8), (106, 40), (124, 38), (88, 92), (98, 52), (80, 54)],
           fill=items.GOLD, stroke=GOLD_DK, stroke_width=4, stroke_linejoin="round")


def upgrade_price(d):
    # An egg sitting on a price tag with a coin.
    d.path("M12 70 L58 24 L116 24 L116 82 L70 128 Z", fill="#fff0c8", stroke="#8a5a2a",
           stroke_width=5, stroke_linejoin="round")
    d.circle(100, 40, 7, fill="#8a5a2a")
    egg_at(d, 40, 30, 0.9, level=4)
    coin(d, 44, 96, 20)


def upgrade_amount(d):
    # Three eggs stacked with a plus.
    egg_at(d, 14, 50, 0.85)
    egg_at(d, 52, 50, 0.85, level=2)
    egg_at(d, 33, 10, 0.85, level=3)
    plus(d, 104, 28, 18)


def arrow_up(d, on):
    col, dk = ("#ffffff", GREEN_DK) if on else ("#f0f0f4", GREY_DK)
    d.path("M32 6 L58 34 L42 34 L42 58 L22 58 L22 34 L6 34 Z", fill=col, stroke=dk,
           stroke_width=5, stroke_linejoin="round")


def gem_small(d, on):
    if on:
        gem(d, 32, 30, 28)
    else:
        gem(d, 32, 30, 28, col="#c4c4cc", dk="#5a5a64")


def star_mark(d, on):
    pts = star5(32, 34, 28, inner=0.48, rot=0.0)
    if on:
        d.poly([(x, y + 3) for x, y in pts], fill=GOLD_DK)
        d.poly(pts, fill=d.linear([(0, "#fff2a0"), (1, GOLD)]), stroke=GOLD_DK, stroke_width=3.5,
               stroke_linejoin="round")
        sparkle(d, 22, 22, 6)
    else:
        d.poly(pts, fill="#e4d8c4", stroke="#b8a488", stroke_width=3.5, stroke_linejoin="round")


def icon_clock(d):
    d.circle(64, 70, 50, fill="#8a5a2a")
    d.circle(64, 66, 50, fill=d.linear([(0, "#ffffff"), (1, "#f0e0c4")]), stroke="#6a4220",
             stroke_width=6)
    for k in range(12):
        a = math.radians(k * 30)
        r1, r2 = (36, 44) if k % 3 == 0 else (40, 44)
        d.line(64 + r1 * math.cos(a), 66 + r1 * math.sin(a), 64 + r2 * math.cos(a),
               66 + r2 * math.sin(a), stroke="#6a4220", stroke_width=4, stroke_linecap="round")
    d.path("M64 66 L64 36 M64 66 L86 76", stroke="#4a2e1a", stroke_width=7,
           stroke_linecap="round")
    d.circle(64, 66, 6, fill="#e8463c")
    d.rect(54, 6, 20, 12, rx=4, fill="#b87a3a", stroke="#6a4220", stroke_width=3)


def icon_event(d):
    """The event menu's button: a red gift box with a gold ribbon and bow, 128 x 128."""
    line = "#5a2418"
    d.rect(18, 58, 92, 58, rx=8, fill=d.linear([(0, "#f25a4a"), (1, "#c23a2e")]), stroke=line,
           stroke_width=5)
    d.rect(12, 40, 104, 24, rx=6, fill="#ff7262", stroke=line, stroke_width=5)
    d.rect(56, 40, 16, 76, fill="#ffd24a", stroke=line, stroke_width=4)
    d.path("M64 40 C44 14 22 24 34 38 C40 44 52 42 64 40 Z", fill="#ffd24a", stroke=line,
           stroke_width=4, stroke_linejoin="round")
    d.path("M64 40 C84 14 106 24 94 38 C88 44 76 42 64 40 Z", fill="#ffd24a", stroke=line,
           stroke_width=4, stroke_linejoin="round")
    d.circle(64, 40, 7, fill="#f0b020", stroke=line, stroke_width=3)


def files():
    out = {}

    def add(name, w, h, fn, *a):
        doc = items.Doc(w, h)
        fn(doc, *a)
        out[name] = doc

    add("Ui/menu_panel", 1000, 1300, menu_panel, 1300)  # five upgrade rows
    add("Ui/menu_panel_tall", 1000, 1560, menu_panel, 1560)  # eight quest rows
    for name in ("egg_field", "chicken_field", "speed", "price", "amount"):
        add(f"Ui/upgrade_{name}", 128, 128, globals()[f"upgrade_{name}"])
    for on in (True, False):
        state = "on" if on else "off"
        add(f"Ui/arrow_{state}", 64, 64, arrow_up, on)
        add(f"Ui/gem_{state}", 64, 64, gem_small, on)
        add(f"Ui/star_{state}", 64, 64, star_mark, on)
    add("Ui/icon_clock", 128, 128, icon_clock)
    add("Ui/icon_event", 128, 128, icon_event)
    return out
