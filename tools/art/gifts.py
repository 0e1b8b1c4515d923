"""The gift drone, the drop box's shadow, the DJ chicken and the fast-laying burst, the buff ring,
and the pieces of the chicken shop, the collection and the chicken popups."""

import math

from . import chickens
from .items import GOLD, GOLD_DK, INK, gem, sparkle
from .svg import Doc, darken, lighten, num, regular, star5

SKY = "#5ab8f0"
SKY_DK = "#1f6aa8"
WHITE_DK = "#6a7a8a"


# ---------------------------------------------------------------------------------------------
# The drone. The parts stand on the drone's hover node, 100 px a unit: the body 10 px above it,
# the rotors at (±50, 40) from the body's middle, the parcel hanging 50 px below the node.

def drone_body(d):
    cx, cy = 80, 55
    # Arms out to the rotor hubs, then the hubs.
    for sx in (-1, 1):
        hx = cx + sx * 50
        d.path(f"M{num(cx + sx * 24)} {num(cy - 6)} L{num(hx)} {num(cy - 38)}",
               stroke="#3a4452", stroke_width=11, stroke_linecap="round")
        d.path(f"M{num(cx + sx * 24)} {num(cy - 6)} L{num(hx)} {num(cy - 38)}",
               stroke="#aab6c4", stroke_width=6, stroke_linecap="round")
        d.rect(hx - 9, cy - 48, 18, 14, rx=4, fill="#e8463c", stroke="#7a1414", stroke_width=3)
    # Skids under the body.
    for sx in (-1, 1):
        d.path(f"M{num(cx + sx * 18)} {num(cy + 22)} L{num(cx + sx * 28)} {num(cy + 40)}",
               stroke="#3a4452", stroke_width=5, stroke_linecap="round")
    d.path(f"M{num(cx - 40)} {num(cy + 40)} L{num(cx + 40)} {num(cy + 40)}", stroke="#3a4452",
           stroke_width=6, stroke_linecap="round")
    # The body: a white capsule with a sky-blue belly and a yellow stripe.
    d.rect(cx - 44, cy - 26, 88, 54, rx=26, fill=d.linear([(0, "#ffffff"), (1, "#d8e4f0")]),
           stroke=WHITE_DK, stroke_width=4)
    d.path(f"M{num(cx - 42)} {num(cy + 8)} C{num(cx - 30)} {num(cy + 30)} {num(cx + 30)} "
           f"{num(cy + 30)} {num(cx + 42)} {num(cy + 8)} L{num(cx + 40)} {num(cy + 14)} "
           f"C{num(cx + 28)} {num(cy + 32)} {num(cx - 28)} {num(cy + 32)} {num(cx - 40)} "
           f"{num(cy + 14)} Z", fill=SKY, stroke=SKY_DK, stroke_width=2)
    d.rect(cx - 43, cy - 4, 86, 7, fill=GOLD, opacity=0.9)
    # The face screen, a dark glossy window the eyes light up on.
    d.rect(cx - 30, cy - 20, 60, 32, rx=14, fill=d.linear([(0, "#2a3a52"), (1, "#101a2a")]),
           stroke="#0a1220", stroke_width=3)
    d.path(f"M{num(cx - 22)} {num(cy - 14)} Q{num(cx - 4)} {num(cy - 20)} {num(cx + 10)} "
           f"{num(cy - 15)}", stroke="#ffffff", stroke_width=3, stroke_opacity=0.35,
           stroke_linecap="round", fill="none")
    # The hook for the parcel's ropes.
    d.circle(cx, cy + 30, 4, fill="none", stroke="#3a4452", stroke_width=3)


def rotor(d, spread):
    """Two blades about the hub in the middle; spread 0 is a blur disc."""
    cx, cy = 40, 12
    d.ellipse(cx, cy, 38, 8, fill="#c8d4e0", fill_opacity=0.45)
    if spread:
        for s in (-1, 1):
            d.ellipse(cx + s * 18, cy, 19, 4.5, fill="#5a6472", stroke="#2a323c", stroke_width=2)
    else:
        d.ellipse(cx, cy, 34, 3, fill="#5a6472", fill_opacity=0.7)
    d.circle(cx, cy, 6, fill="#e8463c", stroke="#7a1414", stroke_width=2)


def rotor_a(d):
    rotor(d, True)


def rotor_b(d):
    rotor(d, False)


def face_happy(d):
    # Curved, glowing eyes and pink cheeks on the screen.
    for x in (24, 48):
        d.path(f"M{x - 8} 22 Q{x} 10 {x + 8} 22", fill="none", stroke="#6ff0ff", stroke_width=5,
               stroke_linecap="round")
    for x in (12, 60):
        d.ellipse(x, 27, 5, 3, fill="#ff7ea8", opacity=0.8)


def face_angry(d):
    # Slanted red eyes under a frown of brows.
    for x, s in ((24, 1), (48, -1)):
        d.path(f"M{x - 9} {20 - 5 * s} L{x + 9} {20 + 5 * s}", stroke="#ff4a3a", stroke_width=4,
               stroke_linecap="round")
        d.ellipse(x, 25, 5, 4, fill="#ff4a3a")
    d.path("M28 34 Q36 30 44 34", fill="none", stroke="#ff4a3a", stroke_width=3,
           stroke_linecap="round")


def parcel(d):
    # Two ropes from the hook (top middle) to the crate's corners, then the crate.
    d.path("M50 2 L24 40 M50 2 L76 40", stroke="#8a6a3a", stroke_width=3, fill="none")
    d.rect(18, 38, 64, 54, rx=6, fill=d.linear([(0, "#f0c070"), (1, "#c89040")]),
           stroke="#6a4220", stroke_width=4)
    d.rect(14, 34, 72, 12, rx=4, fill="#f8d490", stroke="#6a4220", stroke_width=3)
    d.rect(46, 34, 8, 58, fill="#e8463c", opacity=0.85)


# ---------------------------------------------------------------------------------------------
# The field's figures for the fast-laying buff.

def music_note(d, x, y, s, col):
    dk = darken(col, 0.45)
    d.ellipse(x, y + 16 * s, 7 * s, 5 * s, fill=col, stroke=dk, stroke_width=2,
              transform=f"rotate(-20 {num(x)} {num(y + 16 * s)})")
    d.path(f"M{num(x + 6 * s)} {num(y + 14 * s)} L{num(x + 6 * s)} {num(y - 10 * s)} "
           f"Q{num(x + 18 * s)} {num(y - 4 * s)} {num(x + 14 * s)} {num(y + 6 * s)}",
           fill="none", stroke=dk, stroke_width=3 * s, stroke_linecap="round")


def dj_chicken(d):
    # A dapper chicken with headphones behind a turntable deck, notes flying up.
    d.ellipse(110, 206, 90, 11, fill="#3a2a1a", fill_opacity=0.25)
    d.open("translate(22 4) scale(0.72)")
    for layer in chickens.LAYERS:
        chickens.draw_layer(d, 6, layer)
    d.close()
    # Headphones over the head (the head's middle is at (98, 92) of the model, scaled).
    hx, hy, r = 22 + 98 * 0.72, 4 + 92 * 0.72, 42 * 0.72
    d.path(f"M{num(hx - r - 2)} {num(hy)} A{num(r + 4)} {num(r + 4)} 0 0 1 {num(hx + r + 2)} "
           f"{num(hy)}", fill="none", stroke="#2a2a3a", stroke_width=7, stroke_linecap="round")
    for sx in (-1, 1):
        d.rect(hx + sx * (r + 2) - 8, hy - 8, 16, 22, rx=6, fill="#e8463c", stroke="#5a0a0a",
               stroke_width=3)
    # The deck: a table front with two turntables and a row of lights.
    d.rect(20, 150, 180, 52, rx=10, fill=d.linear([(0, "#4a3a6a"), (1, "#2a1a3a")]),
           stroke="#120a1a", stroke_width=4)
    d.rect(16, 140, 188, 16, rx=6, fill="#6a5a8a", stroke="#120a1a", stroke_width=3)
    for x in (60, 160):
        d.ellipse(x, 146, 26, 7, fill="#1a1a22", stroke="#000000", stroke_width=2)
        d.ellipse(x, 146, 8, 2.5, fill="#e8463c")
    for i, col in enumerate(("#ff5a5a", "#ffc928", "#5ae07a", "#5ab8f0", "#c07aff")):
        d.circle(58 + 26 * i, 178, 6, fill=col, stroke="#ffffff", stroke_width=1.5)
    music_note(d, 190, 46, 1.1, "#ff7ea8")
    music_note(d, 16, 66, 0.9, "#5ab8f0")
    sparkle(d, 196, 110, 8, col=GOLD)


def fever_burst(d):
    c = 260
    d.circle(c, c, 250, fill=d.radial([(0, "#fff6c0", 0.9), (0.55, "#ffc928", 0.45),
                                       (1, "#ff8a3a", 0)]))
    for i in range(16):
        a = math.radians(i * 22.5)
        w = 0.09
        col = "#fff2a0" if i % 2 == 0 else "#ffb44a"
        d.path(f"M{c} {c} L{num(c + 250 * math.cos(a - w))} {num(c + 250 * math.sin(a - w))} "
               f"L{num(c + 250 * math.cos(a + w))} {num(c + 250 * math.sin(a + w))} Z",
               fill=col, opacity=0.55)
    d.circle(c, c, 92, fill=d.radial([(0, "#ffffff"), (1, "#ffe27a")]), stroke="#ff9a2a",
             stroke_width=8)
    # A lightning bolt over a chicken head: ten times the laying.
    d.open(f"translate({c - 92} {c - 96}) scale(1.45)")
    d.poly([(84, 8), (118, 8), (98, 50), (122, 48), (78, 120), (90, 66), (68, 68)],
           fill=d.linear([(0, "#fff6a0"), (1, "#ffb42e")]), stroke="#8a5206", stroke_width=4,
           stroke_linejoin="round")
    d.close()
    for k in range(8):
        a = math.radians(k * 45 + 20)
        x, y = c + 160 * math.cos(a), c + 160 * math.sin(a)
        if k % 2:
            d.poly(star5(x, y, 22), fill=GOLD, stroke=GOLD_DK, stroke_width=3)
        else:
            music_note(d, x - 8, y - 14, 1.5, ("#ff7ea8", "#5ab8f0", "#7ae07a", "#c07aff")[k // 2])


def buff_ring(d):
    # Lit round the buff button while its buff runs (drawn as a radial fill).
    d.circle(75, 75, 66, fill="none", stroke="#7aff9a", stroke_width=12, stroke_opacity=0.35)
    d.circle(75, 75, 66, fill="none", stroke=d.linear([(0, "#fff2a0"), (1, "#3ad06a")]),
             stroke_width=7)


# ---------------------------------------------------------------------------------------------
# The chicken shop, the collection and the chicken popups.

def shop_panel(d):
    w, h = 1000, 1500
    d.rect(6, 14, w - 12, h - 20, rx=48, fill="#4a2e1a", fill_opacity=0.25)
    d.rect(4, 4, w - 8, h - 16, rx=46, fill=d.linear([(0, "#fff6e2"), (1, "#f6e2bc")]),
           stroke="#8a5a2a", stroke_width=8)
    d.rect(30, 150, w - 60, h - 200, rx=30, fill="#e8cfa0", fill_opacity=0.55)
    # A striped awning over the title, as at a market stall.
    for i in range(10):
        col = "#e8463c" if i % 2 == 0 else "#fff6e2"
        d.path(f"M{30 + i * 94} 24 L{124 + i * 94} 24 L{124 + i * 94} 96 "
               f"Q{77 + i * 94} 130 {30 + i * 94} 96 Z", fill=col, stroke="#8a2a1a",
               stroke_width=3)
    # A wooden sign over the awning's middle for the title.
    d.rect(288, 20, 424, 104, rx=26, fill="#4a2e1a", fill_opacity=0.35)
    d.rect(284, 14, 432, 100, rx=26, fill=d.linear([(0, "#c8884a"), (1, "#8a5428")]),
           stroke="#4a2e1a", stroke_width=6)
    d.rect(298, 26, 404, 24, rx=12, fill="#ffffff", fill_opacity=0.18)


def shop_row(d):
    w, h = 920, 200
    d.rect(4, 6, w - 8, h - 10, rx=26, fill=d.linear([(0, "#ffffff"), (1, "#fbefd8")]),
           stroke="#c8a070", stroke_width=5)
    d.circle(110, h / 2, 78, fill=d.radial([(0, "#fff8e0"), (1, "#f4dcae")]),
             stroke="#e0bc84", stroke_width=4)


def lock_cover(d, w, h, r):
    # A locked slot: dark cloth with a padlock in the middle.
    d.rect(4, 6, w - 8, h - 10, rx=r, fill=d.linear([(0, "#8a7a6a"), (1, "#5a4a3e")]),
           stroke="#3a2e24", stroke_width=5)
    for i in range(1, 6):
        d.line(4 + i * (w - 8) / 6, 10, 4 + i * (w - 8) / 6 - 40, h - 8, stroke="#ffffff",
               stroke_width=3, stroke_opacity=0.08)
    cx, cy = w / 2, h / 2
    d.path(f"M{num(cx - 22)} {num(cy - 6)} L{num(cx - 22)} {num(cy - 24)} A22 22 0 0 1 "
           f"{num(cx + 22)} {num(cy - 24)} L{num(cx + 22)} {num(cy - 6)}", fill="none",
           stroke="#d8d0c4", stroke_width=9)
    d.rect(cx - 34, cy - 10, 68, 54, rx=10, fill=d.linear([(0, GOLD), (1, GOLD_DK)]),
           stroke="#6a4a0a", stroke_width=4)
    d.circle(cx, cy + 12, 7, fill="#4a2e1a")
    d.rect(cx - 3, cy + 14, 6, 16, fill="#4a2e1a")


def shop_lock(d):
    lock_cover(d, 920, 200, 26)


def card(d):
    w, h = 290, 380
    d.rect(4, 6, w - 8, h - 10, rx=26, fill=d.linear([(0, "#ffffff"), (1, "#fbefd8")]),
           stroke="#c8a070", stroke_width=5)
    d.circle(w / 2, 130, 104, fill=d.radial([(0, "#fff8e0"), (1, "#f4dcae")]),
             stroke="#e0bc84", stroke_width=4)


def card_cover(d):
    # A kind not reached yet: a dark card, an empty frame and a question mark.
    w, h = 290, 380
    d.rect(4, 6, w - 8, h - 10, rx=26, fill=d.linear([(0, "#9a8a7a"), (1, "#6a5a4e")]),
           stroke="#3a2e24", stroke_width=5)
    d.circle(w / 2, 130, 104, fill=d.radial([(0, "#5a4a3e"), (1, "#3a2e24")]),
             stroke="#2a2018", stroke_width=4)
    d.path("M117 104 Q117 64 145 64 Q175 64 175 94 Q175 116 152 126 L152 150", fill="none",
           stroke="#f4e8d4", stroke_width=16, stroke_linecap="round")
    d.circle(152, 186, 10, fill="#f4e8d4")
    d.rect(40, 270, w - 80, 40, rx=20, fill="#3a2e24", fill_opacity=0.6)
    d.rect(50, 318, w - 100, 34, rx=17, fill="#3a2e24", fill_opacity=0.45)


def btn_small(d, top, bot, edge):
    w, h = 260, 110
    d.rect(4, 10, w - 8, h - 12, rx=28, fill=darken(bot, 0.25))
    d.rect(4, 4, w - 8, h - 14, rx=28, fill=d.linear([(0, top), (1, bot)]), stroke=edge,
           stroke_width=4)
    d.path(f"M30 18 L{w - 30} 18", stroke="#ffffff", stroke_width=5, stroke_opacity=0.35,
           stroke_linecap="round")


def btn_small_on(d):
    btn_small(d, "#7ae07a", "#2aa04a", "#14602a")


def btn_small_off(d):
    btn_small(d, "#c8c4bc", "#8a8680", "#4a4844")


def btn_small_gold(d):
    btn_small(d, "#ffe27a", "#f0a020", "#8a5206")


def odds_arrow(d, disc, disc_dk, arrow, arrow_dk):
    # An arrow climbing in a disc: better odds.
    d.circle(32, 32, 28, fill=d.radial([(0, lighten(disc, 0.4)), (1, disc)]), stroke=disc_dk,
             stroke_width=4)
    d.poly([(32, 10), (50, 32), (39, 32), (39, 52), (25, 52), (25, 32), (14, 32)],
           fill=arrow, stroke=arrow_dk, stroke_width=3, stroke_linejoin="round")


def odds_up(d):
    odds_arrow(d, "#ffc928", GOLD_DK, "#3ab86a", "#14602a")


def odds_up_off(d):
    odds_arrow(d, "#c8c4bc", "#6a6660", "#8a8680", "#4a4844")


def new_level_burst(d):
    c = 200
    for i in range(12):
        a = math.radians(i * 30)
        d.path(f"M{c} {c} L{num(c + 196 * math.cos(a - 0.13))} {num(c + 196 * math.sin(a - 0.13))} "
               f"L{num(c + 196 * math.cos(a + 0.13))} {num(c + 196 * math.sin(a + 0.13))} Z",
               fill="#fff2a0", opacity=0.7)
    d.circle(c, c, 150, fill=d.radial([(0, "#ffffff", 0.95), (1, "#ffe27a", 0.2)]))
    for x, y, r in ((60, 70, 14), (340, 90, 12), (330, 320, 16), (70, 330, 10)):
        sparkle(d, x, y, r, col=GOLD)


def files():
    out = {}

    def add(name, w, h, fn):
        doc = Doc(w, h)
        fn(doc)
        out[name] = doc

    add("Drone/drone_body", 160, 110, drone_body)
    add("Drone/rotor_a", 80, 24, rotor_a)
    add("Drone/rotor_b", 80, 24, rotor_b)
    add("Drone/face_happy", 72, 40, face_happy)
    add("Drone/face_angry", 72, 40, face_angry)
    add("Drone/parcel", 100, 100, parcel)
    add("Field/dj_chicken", 220, 220, dj_chicken)
    add("Field/fever_burst", 520, 520, fever_burst)
    add("Ui/buff_ring", 150, 150, buff_ring)
    add("Ui/shop_panel", 1000, 1500, shop_panel)
    add("Ui/shop_row", 920, 200, shop_row)
    add("Ui/shop_lock", 920, 200, shop_lock)
    add("Ui/card", 290, 380, card)
    add("Ui/card_cover", 290, 380, card_cover)
    add("Ui/btn_small_on", 260, 110, btn_small_on)
    add("Ui/btn_small_off", 260, 110, btn_small_off)
    add("Ui/btn_small_gold", 260, 110, btn_small_gold)
    add("Ui/odds_up", 64, 64, odds_up)
    add("Ui/odds_up_off", 64, 64, odds_up_off)
    add("Ui/new_level_burst", 400, 400, new_level_burst)
    return out
