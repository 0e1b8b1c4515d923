"""The options menu's sound switches and its two sound icons, and the boot scene's logo: a hen
over an egg on a sunny badge."""

from . import eggs, items
from .items import hen_head, sparkle
from .svg import num

GREEN, GREEN_DK = "#5ac83a", "#1f5a14"
GREY, GREY_DK = "#c8c8d0", "#5a5a64"


def switch(d, on):
    # A pill track with its knob at the right (on) or the left (off).
    fill, edge = (GREEN, GREEN_DK) if on else (GREY, GREY_DK)
    d.rect(4, 14, 232, 100, rx=50, fill=edge)
    d.rect(4, 6, 232, 100, rx=50, fill=fill, stroke=edge, stroke_width=5)
    d.rect(26, 16, 150, 20, rx=10, fill="#ffffff", fill_opacity=0.3)
    x = 184 if on else 56
    d.circle(x, 62, 40, fill=edge)
    d.circle(x, 56, 40, fill=d.linear([(0, "#ffffff"), (1, "#e4e4ea")]), stroke=edge,
             stroke_width=5)


def note(d):
    # Two joined eighth notes: the music.
    c, dk = "#ffb838", "#7a4a14"
    d.path("M44 92 L44 30 L104 18 L104 80", fill="none", stroke=dk, stroke_width=9,
           stroke_linejoin="round")
    d.path("M44 30 L104 18 L104 36 L44 48 Z", fill=dk)
    for x, y in ((32, 94), (92, 82)):
        d.ellipse(x, y, 17, 13, fill=c, stroke=dk, stroke_width=5)


def speaker(d):
    # A speaker with two sound waves: the effects.
    c, dk = "#7ac8f0", "#1a4a6a"
    d.poly([(14, 48), (38, 48), (66, 22), (66, 106), (38, 80), (14, 80)], fill=c, stroke=dk,
           stroke_width=6, stroke_linejoin="round")
    for r in (20, 36):
        d.path(f"M{num(76 + r * 0.2)} {num(64 - r)} Q{num(80 + r)} 64 {num(76 + r * 0.2)} "
               f"{num(64 + r)}", fill="none", stroke=dk, stroke_width=7, stroke_linecap="round")


def logo(d):
    # A round sunny badge, an egg standing in it and the hen peeking over it.
    d.circle(300, 316, 270, fill="#8a5a2a", fill_opacity=0.35)
    d.circle(300, 300, 270, fill=d.radial([(0, "#fff4c0"), (0.7, "#ffd060"), (1, "#f0a030")]),
             stroke="#8a5a2a", stroke_width=14)
    d.circle(300, 300, 232, fill="none", stroke="#fff8e0", stroke_width=8, stroke_opacity=0.8)
    d.open("translate(204 250) scale(3)")
    eggs.draw_shell(d, 1)
    eggs.draw_shine(d, 1)
    d.close()
    hen_head(d, 1, 300, 215, 1.7)
    sparkle(d, 150, 150, 26)
    sparkle(d, 460, 200, 18)
    sparkle(d, 430, 450, 22)


def files():
    out = {}

    def add(name, w, h, fn, *a):
        doc = items.Doc(w, h)
        fn(doc, *a)
        out[name] = doc

    add("Ui/switch_on", 240, 120, switch, True)
    add("Ui/switch_off", 240, 120, switch, False)
    add("Ui/icon_music", 128, 128, note)
    add("Ui/icon_effects", 128, 128, speaker)
    add("Ui/logo", 600, 600, logo)
    return out
