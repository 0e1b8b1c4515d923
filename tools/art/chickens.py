"""The thirty chicken kinds, drawn in eleven stacked layers.

All drawing here happens in one "model frame": a 256x256 picture of the whole chicken, facing
left, feet near y=230, body centred, the model's pivot in the middle (128, 128). Each layer file
is that frame shifted by its part's local pose (see gen_art.py), so the layers line up again when
the game places them on their part nodes.
"""

import math

from .svg import (darken, ellipse_band, ellipse_vband, lighten, mix, num, outline_of, poly_d,
                  regular, smooth_d, star5, star_path)

LAYERS = ["shadow", "legs", "tail", "body", "wing", "head", "comb", "beak", "eye", "face",
          "prop"]

# Fixed head geometry, shared by every kind so that faces and props fit them all.
HEAD = (98.0, 92.0)
HEAD_R = 42.0
EYE = (80.0, 84.0)
CHEEK = (93.0, 106.0)
STROKE = 4
GOLD = "#ffc928"
GOLD_DK = "#b8770e"
RED_COMB = "#ec4a3f"
BEAK = "#ffa726"
LEGS = "#f7a12f"

RAINBOW = ["#ff5a5a", "#ff9f3a", "#ffe14a", "#6fd36a", "#4fb4f0", "#8c6cf0"]


def K(**kw):
    base = dict(shape="hen", body="#ffffff", belly=None, wing=None, tail=None, tail_n=4,
                tail_len=58, comb="comb", comb_col=RED_COMB, comb_size=2, beak=BEAK,
                wattle=True, legs=LEGS, cheek="#ff8fa0", eye="normal", pattern=None,
                prop=None, trim=None, sparkle=0, metal=False, wing_style="normal",
                tail_style="normal", shadow="plain", face=None, outline=None)
    base.update(kw)
    b = base["body"]
    if base["belly"] is None:
        base["belly"] = lighten(b, 0.45)
    if base["wing"] is None:
        base["wing"] = darken(b, 0.06)
    if base["tail"] is None:
        base["tail"] = [darken(b, 0.15), b, darken(b, 0.28)]
    if base["outline"] is None:
        base["outline"] = outline_of(b)
    return base


# One entry per level, 1..30. The Korean names are in tools/gen_data.py.
KINDS = [
    # 1 병아리: a round cream-yellow chick.
    K(shape="chick", body="#ffe36e", belly="#fff3b8", wing="#ffd54a", tail_n=2, tail_len=20,
      comb="tuft", wattle=False, tail_style="tuft"),
    # 2 꼬마닭: a bigger pale chick with a tiny comb and a pink bow.
    K(shape="young", body="#fff1c4", belly="#fffaf0", wing="#ffe08a",
      tail=["#ffe08a", "#fff1c4", "#ffd36a"], tail_n=3, tail_len=30, comb_size=1,
      wattle=False, prop="bow"),
    # 3 아기닭: a white baby hen with a blue bib.
    K(shape="young", body="#fbfbff", belly="#ffffff", wing="#e9eef8",
      tail=["#e4e9f4", "#ffffff", "#d8dfee"], tail_n=3, tail_len=36, comb_size=1,
      prop="bib", outline="#5a5f78"),
    # 4 토종닭: a red-brown native hen, dark green tail, wheat stalk in the beak.
    K(body="#c46a32", belly="#e0965a", wing="#a4521f",
      tail=["#2f5444", "#23392f", "#3f6b55"], tail_n=4, tail_len=60, comb_size=2,
      prop="wheat"),
    # 5 얼룩닭: a white hen with black spots and a red bow tie.
    K(body="#fbf7ef", belly="#ffffff", wing="#efe8da", pattern="spots",
      tail=["#2b2b2b", "#f5f0e6", "#3a3a3a"], tail_n=4, tail_len=62, comb_size=2,
      prop="bowtie", outline="#4b4038"),
    # 6 멋쟁이닭: a blue dandy with sunglasses.
    K(body="#7fa9e6", belly="#cfe0fb", wing="#5f8bd0",
      tail=["#3f6fc4", "#8fc3f0", "#2e56a0"], tail_n=5, tail_len=64, comb_size=2,
      prop="sunglasses"),
    # 7 농부닭: a buff farmer with a straw hat.
    K(body="#e9b36a", belly="#f6d9a6", wing="#d0913f",
      tail=["#a8642a", "#d0913f", "#8a4e1e"], tail_n=5, tail_len=64, comb_size=2,
      prop="strawhat"),
    # 8 요리사닭: a cream-white chef with a tall hat and red neckerchief.
    K(body="#fffaf0", belly="#ffffff", wing="#f1e8d6",
      tail=["#f1e8d6", "#ffffff", "#e4d8c0"], tail_n=5, tail_len=64, comb_size=2,
      prop="chefhat", outline="#6a5646"),
    # 9 화가닭: a lavender painter with paint splashes and a beret.
    K(body="#c9a6ec", belly="#ead9fb", wing="#ab86d8", pattern="paint",
      tail=["#8f6ac8", "#d4b8f2", "#7b58b4"], tail_n=5, tail_len=66, comb_size=2,
      prop="beret", face="paint"),
    # 10 가수닭: a red singer with golden headphones.
    K(body="#ea5a4e", belly="#fbb3a0", wing="#c8413a",
      tail=["#ffc53d", "#ea5a4e", "#b32e2a"], tail_n=5, tail_len=68, comb_size=3,
      comb_col="#ffcf3f", prop="headphones"),
    # 11 댄서닭: a hot-pink dancer with a feather boa.
    K(body="#ff8cb6", belly="#ffd0e2", wing="#f06aa0",
      tail=["#c74be0", "#ff8cb6", "#ff5f9a"], tail_n=6, tail_len=70, comb_size=3,
      prop="boa", face="lashes"),
    # 12 탐험가닭: a khaki explorer with a pith helmet and a green neckerchief.
    K(body="#cfb47c", belly="#eadbb6", wing="#b2955c",
      tail=["#8a6e3c", "#cfb47c", "#6f5630"], tail_n=6, tail_len=70, comb_size=2,
      prop="pith"),
    # 13 기사닭: a steel-grey knight with a plumed helmet.
    K(body="#a7b6c9", belly="#dbe4ee", wing="#8a9bb2", metal=True,
      tail=["#d84a4a", "#a7b6c9", "#6c7f98"], tail_n=6, tail_len=72, comb="none",
      prop="knight"),
    # 14 마법사닭: an indigo wizard with stars and a pointed hat.
    K(body="#6a74db", belly="#b7bef5", wing="#5058c0", pattern="stars",
      tail=["#3e43a8", "#8f98ee", "#ffd84a"], tail_n=6, tail_len=74, comb_size=3,
      prop="wizard"),
    # 15 닌자닭: a charcoal ninja with a red headband.
    K(body="#40424f", belly="#6a6d7e", wing="#2f313c",
      tail=["#24252e", "#50525f", "#d83b3b"], tail_n=6, tail_len=74, comb_size=2,
      prop="ninja", face="brow", cheek="#ff7a7a", outline="#17171d"),
    # 16 해적닭: a striped sailor-pirate with a tricorn and an eye patch.
    K(body="#f7f4ee", belly="#ffffff", wing="#2f4d86", pattern="stripes",
      tail=["#2f4d86", "#f7f4ee", "#d84a4a"], tail_n=6, tail_len=76, comb_size=2,
      prop="pirate", outline="#2a2f45"),
    # 17 우주닭: an astronaut in a glass helmet.
    K(body="#eef1fb", belly="#ffffff", wing="#c9d2ee", pattern="suit",
      tail=["#7c8fd8", "#eef1fb", "#4a5bb0"], tail_n=6, tail_len=76, comb_size=2,
      prop="space", outline="#3c4466"),
    # 18 로봇닭: a metal robot with rivets, a fin comb, LED eyes and an antenna.
    K(body="#b9c4d0", belly="#e1e7ee", wing="#93a1b2", metal=True, pattern="panels",
      tail=["#7d8b9e", "#c8d1db", "#5e6b7c"], tail_n=5, tail_len=70, comb="fin",
      comb_col="#8a98aa", beak="#f0b43c", legs="#7d8b9e", eye="led", wattle=False,
      prop="antenna", cheek="#5fd7ff", outline="#3a4452", tail_style="metal"),
    # 19 구름닭: a fluffy sky-blue cloud chicken.
    K(body="#d7eeff", belly="#ffffff", wing="#b7dcfb", pattern="puffy",
      tail=["#ffffff", "#bfe0fb", "#e8f5ff"], tail_n=6, tail_len=72, comb="puff",
      comb_col="#ffffff", prop="cloud", outline="#5577a0", tail_style="puff"),
    # 20 무지개닭: a rainbow-striped chicken.
    K(body="#fffaf2", belly="#ffffff", wing="#ffffff", pattern="rainbow",
      tail=RAINBOW, tail_n=6, tail_len=80, comb="rainbow", prop="rainbow", sparkle=2,
      outline="#5a4a6a", wing_style="rainbow"),
    # 21 번개닭: a yellow lightning chicken with a zigzag and goggles.
    K(body="#ffd23a", belly="#fff0a8", wing="#f4b81e", pattern="bolt",
      tail=["#2d2d3a", "#ffd23a", "#48485a"], tail_n=6, tail_len=80, comb="bolt",
      comb_col="#4fc3ff", prop="goggles", sparkle=2, outline="#6a4a10"),
    # 22 얼음닭: an ice-blue chicken with crystal facets and an ice crown.
    K(body="#a9e6f8", belly="#e6f8ff", wing="#86d2ee", pattern="facets",
      tail=["#6cc4ea", "#d8f4ff", "#4aa8d8"], tail_n=6, tail_len=82, comb="crystal",
      comb_col="#d8f6ff", legs="#8ccbe6", beak="#ffd27a", prop="icecrown", sparkle=2,
      cheek="#9fd0ff", outline="#2f6f8f", tail_style="crystal"),
    # 23 불꽃닭: an orange-red fire chicken with a flame comb and flame tail.
    K(body="#ff7a2c", belly="#ffc46a", wing="#e4501e",
      tail=["#ff3b1f", "#ffb02e", "#ffe36a"], tail_n=6, tail_len=84, comb="flame",
      comb_col="#ffb02e", prop="embers", sparkle=2, cheek="#ffd06a", outline="#7a2a10",
      tail_style="flame", face="brow"),
    # 24 은빛닭: a polished silver chicken with a silver medal and a short blue cape.
    K(body="#d5dbe3", belly="#f4f7fa", wing="#b9c2ce", metal=True,
      tail=["#aab4c2", "#eef2f6", "#8a95a6"], tail_n=7, tail_len=84, comb_size=3,
      trim="#f4f7fa", prop="silver", sparkle=3, outline="#4a5262"),
    # 25 황금닭: a golden chicken with a red cape and a gold medal.
    K(body="#ffc93c", belly="#ffeaa0", wing="#f0aa1c", metal=True,
      tail=["#f0aa1c", "#fff0a0", "#d88a0a"], tail_n=7, tail_len=86, comb_size=3,
      trim="#fff4b8", prop="goldcape", sparkle=3, outline="#7a4a06", legs="#e89a1c"),
    # 26 다이아닭: a diamond chicken with facets, a crystal comb and a tiara.
    K(body="#c6f4ff", belly="#f2fdff", wing="#9fe2f6", pattern="diamond",
      tail=["#7fd8f4", "#f2fdff", "#b49cff"], tail_n=7, tail_len=86, comb="crystal",
      comb_col="#e8fbff", trim="#ffffff", prop="tiara", sparkle=4, outline="#3a6a8a",
      tail_style="crystal", cheek="#ffb0d0"),
    # 27 장군닭: an olive general with a peaked cap, epaulettes and medals.
    K(body="#6d8a45", belly="#a6bd7c", wing="#55702f",
      tail=["#3f5522", "#8aa860", "#c9a64a"], tail_n=7, tail_len=88, comb_size=3,
      trim=GOLD, prop="general", sparkle=3, face="brow", outline="#26331a"),
    # 28 임금님닭: a royal purple king with a crown and an ermine-trimmed cape.
    K(body="#a058d2", belly="#dcb6f4", wing="#8240b4",
      tail=["#ffc928", "#a058d2", "#6a2c98"], tail_n=7, tail_len=90, comb_size=3,
      trim=GOLD, prop="king", sparkle=4, outline="#3e1a5c"),
    # 29 천상의 닭: a pearly angel chicken with gold trim, angel wings and a halo.
    K(body="#fffbf2", belly="#ffffff", wing="#ffffff", wing_style="angel",
      tail=["#fff3c8", "#ffffff", "#ffe08a"], tail_n=7, tail_len=90, comb="crest",
      comb_col="#ffd84a", trim=GOLD, prop="halo", sparkle=5, outline="#8a6a3a",
      shadow="glow", cheek="#ffb3c6"),
    # 30 전설의 봉황: a fire phoenix with a crest, flame wings, long plumes and an aura.
    K(body="#f0452a", belly="#ffb347", wing="#ff7a1e", wing_style="flame",
      tail=["#ff3b1f", "#ffb02e", "#ffe36a", "#c81e3a"], tail_n=7, tail_len=96,
      comb="crest", comb_col="#ffcf3a", beak="#ffd23a", legs="#ffb02e", trim=GOLD,
      prop="phoenix", sparkle=6, outline="#6a1408", tail_style="phoenix", shadow="fire",
      cheek="#ffd36a", face="brow"),
]
assert len(KINDS) == 30


def body_geom(k):
    """Centre and radii of the body ellipse."""
    return {"chick": (142, 172, 56, 52), "young": (142, 168, 64, 54)}.get(
        k["shape"], (146, 162, 74, 58))


# ---------------------------------------------------------------------------------------------
# Shared paint


def body_fill(d, k, base=None, light=None, dark=None):
    base = base or k["body"]
    light = light or lighten(base, 0.55)
    dark = dark or darken(base, 0.16)
    if k["metal"]:
        return d.linear([(0, lighten(base, 0.7)), (0.35, base), (0.5, lighten(base, 0.45)),
                         (0.78, darken(base, 0.14)), (1, darken(base, 0.05))],
                        x1=10, y1=0, x2=40, y2=100)
    if k["tail_style"] == "phoenix":
        return d.radial([(0, "#ffe27a"), (0.45, "#ff8a2a"), (1, "#d8261c")],
                        cx=40, cy=40, r=70, fx=35, fy=30)
    return d.radial([(0, light), (0.55, base), (1, dark)], cx=40, cy=38, r=68, fx=32, fy=28)


def sparkle(d, x, y, r, col="#ffffff", op=1.0):
    d.path(star_path(x, y, r, r * 0.18), fill=col, opacity=op if op != 1 else None)


def outlined_stroke(d, path, col, out, w=6):
    d.path(path, fill="none", stroke=out, stroke_width=w + 4, stroke_linecap="round",
           stroke_linejoin="round")
    d.path(path, fill="none", stroke=col, stroke_width=w, stroke_linecap="round",
           stroke_linejoin="round")


def feather_d(length, width, bend=0.0):
    """A feather pointing up from (0, 0); bend moves its tip sideways."""
    L, W, b = length, width, bend
    return (f"M0 0 C{num(W)} {num(-L * 0.25)} {num(W * 0.8 + b * 0.6)} {num(-L * 0.78)} "
            f"{num(b)} {num(-L)} C{num(-W * 0.55 + b * 0.6)} {num(-L * 0.8)} {num(-W)} "
            f"{num(-L * 0.25)} 0 0 Z")


def flame_d(cx, by, w, h, lean=0.0):
    """A flame standing on (cx, by), width w, height h: a tall middle tongue between two
    shorter ones, sharp tips, round belly; lean moves the tips sideways."""
    L = lean
    keys = [((cx - w * 0.5, by - h * 0.28), 0.22),
            ((cx - w * 0.32 + L * 0.4, by - h * 0.7), 0.12),
            ((cx - w * 0.12 + L * 0.5, by - h * 0.5), -0.12),
            ((cx + L, by - h), 0.14),
            ((cx + w * 0.14 + L * 0.5, by - h * 0.54), -0.12),
            ((cx + w * 0.34 + L * 0.4, by - h * 0.66), 0.12),
            ((cx + w * 0.5, by - h * 0.24), 0.2),
            ((cx, by + w * 0.1), 0.3),
            ((cx - w * 0.5, by - h * 0.28), 0.3)]
    return bulge_d(keys)


def bulge_d(keys):
    """Quadratic segments through key points; each control point bows out (positive) or in
    (negative) from the chord by a fraction of its length. Tips stay sharp."""
    (x0, y0), _ = keys[-1]
    d = [f"M{num(x0)} {num(y0)}"]
    for (x1, y1), b in keys:
        dx, dy = x1 - x0, y1 - y0
        mx, my = (x0 + x1) / 2 + dy * b, (y0 + y1) / 2 - dx * b
        d.append(f"Q{num(mx)} {num(my)} {num(x1)} {num(y1)}")
        x0, y0 = x1, y1
    return " ".join(d) + " Z"


def flame(d, cx, by, w, h, lean=0.0, out="#a8200a", sw=2.0, op=None):
    """An outlined two-tone flame."""
    d.path(flame_d(cx, by, w, h, lean), fill=d.linear([(0, "#ffd23a"), (0.55, "#ff7a1e"),
                                                       (1, "#e8321f")], y1=100, y2=0),
           stroke=out, stroke_width=sw, stroke_linejoin="round", opacity=op)
    d.path(flame_d(cx + lean * 0.1, by - h * 0.04, w * 0.5, h * 0.55, lean * 0.5),
           fill=d.linear([(0, "#fffbe0"), (1, "#ffe36a")], y1=100, y2=0), opacity=op)


# ---------------------------------------------------------------------------------------------
# Layers


def draw_shadow(d, k, lv):
    cx = 142
    if k["shadow"] == "fire":
        d.ellipse(cx, 231, 92, 17, fill=d.radial([(0, "#ffdd55", 0.75), (0.6, "#ff7a1e", 0.35),
                                                   (1, "#ff3b1f", 0)]))
        for i, x in enumerate((64, 92, 190, 218)):
            h = 26 + 10 * (i % 2)
            flame(d, x, 236, 20, h, lean=(-4 if x < cx else 4), op=0.9)
    elif k["shadow"] == "glow":
        d.ellipse(cx, 231, 88, 16, fill=d.radial([(0, "#fff4b0", 0.9), (0.6, "#ffe27a", 0.4),
                                                   (1, "#ffe27a", 0)]))
    rx = 50 if k["shape"] == "chick" else 58 if k["shape"] == "young" else 64
    d.ellipse(cx, 231, rx, 10, fill="#3a2a1a", fill_opacity=0.22)


def draw_legs(d, k, lv):
    col, out = k["legs"], darken(k["legs"], 0.5)
    bx, by, rx, ry = body_geom(k)
    top = by + ry * 0.55
    for x in (bx - 18, bx + 12):
        foot = (f"M{num(x)} {num(top)} L{num(x)} 226 M{num(x)} 226 L{num(x - 13)} 229 "
                f"M{num(x)} 226 L{num(x - 9)} 233 M{num(x)} 226 L{num(x + 6)} 230")
        outlined_stroke(d, foot, col, out, w=5)


def draw_tail(d, k, lv):
    bx, by, rx, ry = body_geom(k)
    base = (bx + rx * 0.78, by - ry * 0.32)
    n, L = k["tail_n"], k["tail_len"]
    cols = k["tail"]
    out = k["outline"]
    style = k["tail_style"]
    if style == "tuft":
        for i, (a, l) in enumerate(((35, 22), (65, 18))):
            d.open(f"translate({num(base[0] - 4)} {num(base[1] + 6)}) rotate({a})")
            d.path(feather_d(l, 8, 3), fill=cols[i % len(cols)], stroke=out,
                   stroke_width=STROKE - 1, stroke_linejoin="round")
            d.close()
        return
    if style == "phoenix":
        draw_phoenix_tail(d, k, base)
        return
    # Feathers fan out from straight-up-right (a0) towards the back (a1), longest in the middle.
    a0, a1 = 12, 78
    order = list(range(n))
    for i in order:
        t = i / max(1, n - 1)
        ang = a0 + (a1 - a0) * t
        length = L * (0.78 + 0.32 * math.sin(math.pi * (0.25 + 0.6 * t)))
        # Keep the tip inside the picture.
        dx, dy = math.sin(math.radians(ang)), -math.cos(math.radians(ang))
        if dx > 0:
            length = min(length, (238 - base[0]) / dx)
        if dy < 0:
            length = min(length, (base[1] - 10) / -dy)
        width = 12 + L * 0.08
        col = cols[i % len(cols)]
        d.open(f"translate({num(base[0])} {num(base[1])}) rotate({num(ang)})")
        if style == "flame":
            flame(d, 0, 4, width * 1.8, length, lean=8, out=out, sw=STROKE - 1)
        elif style == "crystal":
            w = width * 0.9
            shard = [(0, 4), (w, -length * 0.45), (w * 0.2, -length), (-w * 0.7, -length * 0.5)]
            d.path(poly_d(shard), fill=d.linear([(0, lighten(col, 0.5)), (1, col)]),
                   stroke=out, stroke_width=STROKE - 1, stroke_linejoin="round")
            d.path(f"M0 0 L{num(w * 0.2)} {num(-length)}", stroke="#ffffff",
                   stroke_width=2, stroke_opacity=0.7)
        elif style == "puff":
            if i % 2:
                d.close()
                continue
            d.path(cloud_path(0, -length * 0.55, length * 0.55, length * 0.9), fill=col,
                   stroke=out, stroke_width=STROKE - 1, stroke_linejoin="round")
        else:
            bend = 10 if lv >= 10 else 5
            fill = d.linear([(0, lighten(col, 0.25)), (1, col)], y1=0, y2=100) \
                if lv >= 8 else col
            d.path(feather_d(length, width, bend), fill=fill, stroke=out,
                   stroke_width=STROKE - 1, stroke_linejoin="round")
            if style == "metal":
                d.path(f"M0 -6 L{num(bend * 0.6)} {num(-length * 0.8)}", stroke="#ffffff",
                       stroke_width=2, stroke_opacity=0.6, stroke_linecap="round")
            elif lv >= 6:
                d.path(f"M0 -4 Q{num(bend * 0.2)} {num(-length * 0.5)} {num(bend * 0.8)} "
                       f"{num(-length * 0.85)}", fill="none", stroke=darken(col, 0.25),
                       stroke_width=2, stroke_linecap="round", stroke_opacity=0.6)
            if k["trim"] and lv >= 24:
                d.path(f"M{num(bend * 0.9)} {num(-length + 3)} L{num(bend)} {num(-length)}",
                       stroke=k["trim"], stroke_width=5, stroke_linecap="round")
        d.close()


def draw_phoenix_tail(d, k, base):
    """Long plumes that sweep up and back, each with a golden eye-spot."""
    out = k["outline"]
    plumes = [(10, 112, "#ff3b1f"), (28, 118, "#ff8a1e"), (46, 110, "#ffb02e"),
              (64, 96, "#ff5a1f"), (80, 74, "#ffd23a")]
    for ang, length, col in plumes:
        dx, dy = math.sin(math.radians(ang)), -math.cos(math.radians(ang))
        if dx > 0:
            length = min(length, (236 - base[0]) / dx)
        if dy < 0:
            length = min(length, (base[1] - 4) / -dy)
        d.open(f"translate({num(base[0])} {num(base[1])}) rotate({ang})")
        fill = d.linear([(0, "#ffe36a"), (0.45, col), (1, "#c81e3a")], y1=100, y2=0)
        d.path(feather_d(length, 15, 14), fill=fill, stroke=out, stroke_width=STROKE - 1,
               stroke_linejoin="round")
        ex, ey = 14 * 0.75, -length * 0.82
        d.ellipse(ex, ey, 6, 8, fill=GOLD, stroke=GOLD_DK, stroke_width=2)
        d.ellipse(ex, ey, 2.6, 3.6, fill="#3a7bd8")
        d.close()


def draw_body(d, k, lv):
    cx, cy, rx, ry = body_geom(k)
    out = k["outline"]
    pat = k["pattern"]
    if pat == "puffy":
        # A cloud outline: bumps all around the ellipse.
        bumps = []
        for i in range(22):
            a = 2 * math.pi * i / 22
            rr = 1.0 if i % 2 == 0 else 0.9
            bumps.append((cx + rx * rr * math.cos(a), cy + ry * rr * math.sin(a)))
        d.path(smooth_d(bumps, t=0.9), fill=body_fill(d, k), stroke=out,
               stroke_width=STROKE, stroke_linejoin="round")
    else:
        d.ellipse(cx, cy, rx, ry, fill=body_fill(d, k), stroke=out, stroke_width=STROKE)
    # Belly: a lighter patch at the front-bottom.
    bel = (cx - rx * 0.33, cy + ry * 0.22, rx * 0.55, ry * 0.62)
    if pat not in ("rainbow", "stripes", "bolt"):
        d.ellipse(*bel, fill=d.radial([(0, k["belly"]), (0.7, k["belly"], 0.85),
                                       (1, k["belly"], 0)]))
    if pat == "spots":
        spots = [(-0.45, -0.35, 6), (-0.1, -0.55, 5), (0.25, -0.4, 7), (0.55, -0.05, 6),
                 (0.2, 0.1, 5), (-0.25, 0.35, 6), (0.35, 0.5, 7), (0.65, 0.35, 4),
                 (-0.6, 0.1, 4), (0.0, 0.72, 4)]
        for sx, sy, r in spots:
            d.ellipse(cx + sx * rx, cy + sy * ry, r, r * 0.8, fill="#2e2a28")
    elif pat == "paint":
        for (sx, sy, r, col) in ((-0.4, -0.3, 8, "#ff6b6b"), (0.3, -0.45, 7, "#4fb4f0"),
                                 (0.55, 0.25, 9, "#ffd84a"), (-0.1, 0.5, 7, "#6fd36a"),
                                 (0.1, 0.05, 5, "#ff9f3a")):
            x, y = cx + sx * rx, cy + sy * ry
            blob = [(x + r * math.cos(a) * (1.0 + 0.3 * ((i * 7) % 3 - 1)),
                     y + r * math.sin(a) * (1.0 + 0.3 * ((i * 5) % 3 - 1)))
                    for i, a in enumerate(2 * math.pi * j / 7 for j in range(7))]
            d.path(smooth_d(blob), fill=col, opacity=0.9)
            d.circle(x + r * 1.5, y + r * 0.9, r * 0.3, fill=col, opacity=0.9)
    elif pat == "stars":
        for sx, sy, r in ((-0.4, -0.3, 7), (0.3, -0.45, 6), (0.55, 0.2, 8), (0.0, 0.45, 6),
                          (0.15, 0.0, 5), (-0.55, 0.25, 5)):
            d.poly(star5(cx + sx * rx, cy + sy * ry, r), fill="#ffe066")
    elif pat == "stripes":
        for i in range(5):
            y1 = cy - ry + 12 + i * 22
            band = ellipse_band(cx, cy, rx - 2, ry - 2, y1, y1 + 10)
            if band:
                d.poly(band, fill="#2f4d86")
    elif pat == "rainbow":
        h = (2 * ry - 4) / len(RAINBOW)
        for i, col in enumerate(RAINBOW):
            y1 = cy - ry + 2 + i * h
            band = ellipse_band(cx, cy, rx - 2, ry - 2, y1 - 0.5, y1 + h + 0.5)
            if band:
                d.poly(band, fill=col, opacity=0.9)
        d.ellipse(cx - rx * 0.3, cy - ry * 0.45, rx * 0.35, ry * 0.16, fill="#ffffff",
                  opacity=0.35)
    elif pat == "bolt":
        zig = [(cx - rx * 0.95, cy - 6), (cx - 30, cy - 16), (cx - 14, cy + 4), (cx + 12, cy - 18),
               (cx + 30, cy + 2), (cx + rx * 0.96, cy - 12), (cx + rx * 0.94, cy + 6),
               (cx + 28, cy + 22), (cx + 12, cy + 2), (cx - 12, cy + 24), (cx - 30, cy + 4),
               (cx - rx * 0.96, cy + 12)]
        d.poly(zig, fill="#3a3a4a")
    elif pat == "facets":
        for pts_ in (((cx - 40, cy - 40), (cx - 10, cy - 50), (cx - 20, cy - 20)),
                     ((cx + 10, cy - 30), (cx + 40, cy - 40), (cx + 30, cy - 5)),
                     ((cx + 30, cy + 10), (cx + 55, cy + 5), (cx + 40, cy + 35)),
                     ((cx - 20, cy + 10), (cx + 5, cy + 20), (cx - 10, cy + 42))):
            d.poly(pts_, fill="#ffffff", opacity=0.45)
    elif pat == "diamond":
        for pts_ in (((cx - 45, cy - 30), (cx - 15, cy - 52), (cx - 5, cy - 20)),
                     ((cx - 5, cy - 20), (cx + 30, cy - 48), (cx + 35, cy - 10)),
                     ((cx + 35, cy - 10), (cx + 66, cy - 10), (cx + 40, cy + 30)),
                     ((cx - 30, cy + 5), (cx + 10, cy + 10), (cx - 10, cy + 45))):
            d.poly(pts_, fill="#ffffff", opacity=0.55)
        d.poly(((cx + 10, cy + 10), (cx + 40, cy + 30), (cx + 10, cy + 50)), fill="#b49cff",
               opacity=0.35)
    elif pat == "panels":
        d.path(f"M{num(cx - rx * 0.9)} {num(cy)} L{num(cx + rx * 0.95)} {num(cy)}",
               stroke=darken(k['body'], 0.3), stroke_width=2.5)
        d.path(f"M{num(cx + 10)} {num(cy - ry * 0.96)} L{num(cx + 10)} {num(cy + ry * 0.97)}",
               stroke=darken(k['body'], 0.3), stroke_width=2.5)
        for sx, sy in ((-0.55, -0.3), (0.45, -0.45), (0.6, 0.35), (-0.35, 0.45), (0.05, 0.62),
                       (-0.75, 0.2)):
            d.circle(cx + sx * rx, cy + sy * ry, 3.2, fill=lighten(k['body'], 0.5),
                     stroke=darken(k['body'], 0.35), stroke_width=1.5)
        d.rect(cx - 38, cy + 10, 28, 20, rx=4, fill="#3a4452")
        for i, col in enumerate(("#5fe08a", "#ffd84a", "#ff6b6b")):
            d.circle(cx - 31 + i * 7, cy + 20, 2.6, fill=col)
    elif pat == "suit":
        d.circle(cx - 30, cy + 14, 11, fill="#4a5bb0", stroke="#2a3470", stroke_width=2)
        d.poly(star5(cx - 30, cy + 14, 7), fill="#ffe066")
        d.path(f"M{num(cx + 20)} {num(cy - ry + 6)} L{num(cx + 20)} {num(cy + ry - 6)}",
               stroke="#c9d2ee", stroke_width=4)
    # A soft highlight on the back.
    d.ellipse(cx + rx * 0.12, cy - ry * 0.62, rx * 0.32, ry * 0.13, fill="#ffffff",
              opacity=0.35 if k["metal"] else 0.22)
    if lv >= 25 and k["trim"]:
        # A few golden glints on grand kinds.
        sparkle(d, cx + rx * 0.5, cy - ry * 0.2, 6, col="#ffffff", op=0.9)


def wing_d(k):
    cx, cy, rx, ry = body_geom(k)
    if k["shape"] == "chick":
        x, y = cx - 14, cy - 14
        return (f"M{num(x)} {num(y)} C{num(x + 4)} {num(y - 14)} {num(x + 36)} {num(y - 10)} "
                f"{num(x + 50)} {num(y + 12)} C{num(x + 44)} {num(y + 12)} {num(x + 46)} "
                f"{num(y + 22)} {num(x + 38)} {num(y + 24)} C{num(x + 34)} {num(y + 32)} "
                f"{num(x + 24)} {num(y + 32)} {num(x + 18)} {num(y + 30)} C{num(x + 4)} "
                f"{num(y + 28)} {num(x - 2)} {num(y + 12)} {num(x)} {num(y)} Z")
    s = rx / 74.0
    x, y = cx - 26 * s, cy - 16
    P = lambda dx, dy: f"{num(x + dx * s)} {num(y + dy)}"
    return (f"M{P(0, 0)} C{P(4, -20)} {P(52, -22)} {P(84, 8)} "
            f"C{P(74, 10)} {P(76, 20)} {P(68, 24)} C{P(66, 32)} {P(56, 34)} {P(50, 33)} "
            f"C{P(46, 42)} {P(34, 44)} {P(26, 42)} C{P(8, 40)} {P(-4, 20)} {P(0, 0)} Z")


def draw_wing(d, k, lv):
    out = k["outline"]
    style = k["wing_style"]
    cx, cy, rx, ry = body_geom(k)
    if style == "angel":
        draw_big_wing(d, k, ["#ffffff", "#fff6dc", "#ffe9a8"], GOLD)
        return
    if style == "flame":
        draw_big_wing(d, k, ["#ffe36a", "#ffb02e", "#ff5a1f", "#d8261c"], GOLD)
        return
    wd = wing_d(k)
    if style == "rainbow":
        fill = d.linear([(i / 5, c) for i, c in enumerate(RAINBOW)], x1=0, y1=0, x2=100, y2=0)
    elif k["metal"]:
        fill = d.linear([(0, lighten(k["wing"], 0.5)), (0.5, k["wing"]),
                         (1, darken(k["wing"], 0.15))], x1=0, y1=0, x2=30, y2=100)
    else:
        fill = d.linear([(0, lighten(k["wing"], 0.2)), (1, darken(k["wing"], 0.1))])
    d.path(wd, fill=fill, stroke=out, stroke_width=STROKE, stroke_linejoin="round")
    if k["shape"] != "chick":
        s = rx / 74.0
        x, y = cx - 26 * s, cy - 16
        for (a, b, c, e) in (((30, 6), (50, 10), (64, 18), None), ((22, 16), (38, 22), (50, 30),
                                                                 None)):
            d.path(f"M{num(x + a[0] * s)} {num(y + a[1])} Q{num(x + b[0] * s)} {num(y + b[1])} "
                   f"{num(x + c[0] * s)} {num(y + c[1])}", fill="none",
                   stroke=darken(k["wing"], 0.3), stroke_width=2.2, stroke_linecap="round",
                   stroke_opacity=0.7)
    if k["trim"]:
        d.path(wd, fill="none", stroke=k["trim"], stroke_width=2, stroke_opacity=0.9,
               transform=f"translate({num(cx)} {num(cy)}) scale(0.86) "
                         f"translate({num(-cx)} {num(-cy)})")


def draw_big_wing(d, k, cols, trim):
    """A raised wing of long feathers, for the angel and the phoenix."""
    out = k["outline"]
    root = (146, 148)
    feathers = [(-28, 66), (-10, 80), (8, 86), (26, 82), (44, 72), (62, 58)]
    for i, (ang, length) in enumerate(reversed(feathers)):
        col = cols[i % len(cols)]
        d.open(f"translate({root[0]} {root[1]}) rotate({ang + 8})")
        fill = d.linear([(0, lighten(col, 0.3)), (1, col)], y1=100, y2=0)
        d.path(feather_d(length, 15, 10), fill=fill, stroke=out, stroke_width=STROKE - 1,
               stroke_linejoin="round")
        d.close()
    # Coverts: a rounded shoulder with scalloped lower edge.
    x, y = root
    cov = (f"M{x - 24} {y + 8} C{x - 24} {y - 14} {x + 10} {y - 22} {x + 30} {y - 6} "
           f"Q{x + 34} {y + 6} {x + 26} {y + 12} Q{x + 22} {y + 22} {x + 12} {y + 20} "
           f"Q{x + 4} {y + 30} {x - 6} {y + 24} Q{x - 18} {y + 28} {x - 24} {y + 8} Z")
    if k["wing_style"] == "flame":
        cfill = d.linear([(0, "#ffb02e"), (1, "#e8402a")])
    else:
        cfill = d.linear([(0, "#ffffff"), (1, cols[1])])
    d.path(cov, fill=cfill, stroke=out, stroke_width=STROKE, stroke_linejoin="round")
    d.path(f"M{x - 16} {y + 2} Q{x + 4} {y - 12} {x + 24} {y - 2}", fill="none", stroke=trim,
           stroke_width=3, stroke_linecap="round")


def draw_head(d, k, lv):
    hx, hy = HEAD
    out = k["outline"]
    pat = k["pattern"]
    if pat == "puffy":
        bumps = []
        for i in range(16):
            a = 2 * math.pi * i / 16
            rr = HEAD_R * (1.0 if i % 2 == 0 else 0.92)
            bumps.append((hx + rr * math.cos(a), hy + rr * math.sin(a)))
        d.path(smooth_d(bumps, t=0.9), fill=body_fill(d, k), stroke=out, stroke_width=STROKE)
    else:
        base = "#ffb02e" if k["tail_style"] == "phoenix" else None
        if k["tail_style"] == "phoenix":
            fill = d.radial([(0, "#ffe27a"), (0.6, "#ff9a2a"), (1, "#e8402a")], cx=40, cy=38,
                            r=68)
        elif pat == "rainbow":
            fill = d.radial([(0, "#ffffff"), (1, "#fde9f4")], cx=40, cy=38, r=68)
        elif pat == "stripes":
            fill = d.radial([(0, "#ffffff"), (1, "#e8e4dc")], cx=40, cy=38, r=68)
        else:
            fill = body_fill(d, k, base)
        d.circle(hx, hy, HEAD_R, fill=fill, stroke=out, stroke_width=STROKE)
    if pat == "spots":
        for sx, sy, r in ((22, -16, 4), (30, 6, 5), (12, 22, 3.5), (-4, -30, 3)):
            d.ellipse(hx + sx, hy + sy, r, r * 0.8, fill="#2e2a28")
    elif pat == "panels":
        d.path(f"M{num(hx + 10)} {num(hy - HEAD_R + 3)} L{num(hx + 10)} {num(hy + HEAD_R - 4)}",
               stroke=darken(k['body'], 0.3), stroke_width=2.5)
        d.circle(hx + 26, hy + 10, 3.2, fill=lighten(k['body'], 0.5),
                 stroke=darken(k['body'], 0.35), stroke_width=1.5)
    elif pat == "facets" or pat == "diamond":
        d.poly(((hx + 6, hy - 30), (hx + 28, hy - 22), (hx + 14, hy - 6)), fill="#ffffff",
               opacity=0.5)
    elif pat == "paint":
        d.circle(hx + 24, hy - 18, 6, fill="#4fb4f0", opacity=0.9)
    elif pat == "stars":
        d.poly(star5(hx + 22, hy + 14, 6), fill="#ffe066")
    # Head shine.
    d.ellipse(hx - 14, hy - 24, 12, 7, fill="#ffffff", opacity=0.4,
              transform=f"rotate(-25 {num(hx - 14)} {num(hy - 24)})")


def comb_bumps(n, x0, x1, base_y, heights):
    """Closed outline of a comb: a smooth curve over n round bumps on a base line."""
    pts_ = [(x0 + 2, base_y + 6)]
    for i in range(n):
        t = (i + 0.5) / n
        x = x0 + (x1 - x0) * t
        pts_.append((x, base_y - heights[i]))
        if i < n - 1:
            xm = x0 + (x1 - x0) * (i + 1) / n
            pts_.append((xm, base_y - heights[i] * 0.45))
    pts_.append((x1 - 2, base_y + 6))
    pts_.append(((x0 + x1) / 2, base_y + 10))
    return smooth_d(pts_, t=0.8)


def draw_comb(d, k, lv):
    hx, hy = HEAD
    top = hy - HEAD_R
    out = outline_of(k["comb_col"]) if k["comb"] not in ("tuft", "puff") else k["outline"]
    style = k["comb"]
    col = k["comb_col"]
    if style == "none":
        return
    if style == "tuft":
        for dx, h, lean in ((-6, 16, -6), (4, 20, 4)):
            d.path(feather_d(h, 5, lean), fill=k["body"], stroke=k["outline"],
                   stroke_width=STROKE - 1, stroke_linejoin="round",
                   transform=f"translate({num(hx + dx)} {num(top + 4)})")
        return
    if style == "comb" or style == "rainbow":
        size = k["comb_size"]
        n = {1: 3, 2: 4, 3: 5}[size]
        hmax = {1: 10, 2: 15, 3: 20}[size] + (4 if lv >= 24 else 0)
        x0, x1 = hx - 28 - size * 2, hx + 14 + size * 3
        heights = [hmax * (0.75 + 0.25 * math.sin(math.pi * (i + 0.5) / n)) for i in range(n)]
        fill = d.linear([(0, lighten(col, 0.3)), (1, darken(col, 0.1))]) if style == "comb" \
            else d.linear([(i / 5, c) for i, c in enumerate(RAINBOW)], x1=0, y1=0, x2=100, y2=0)
        d.path(comb_bumps(n, x0, x1, top + 4, heights), fill=fill, stroke=out,
               stroke_width=STROKE, stroke_linejoin="round")
        d.ellipse(x0 + 12, top - heights[0] * 0.4, 4, 3, fill="#ffffff", opacity=0.45)
        if lv >= 24 and k["trim"]:
            d.circle((x0 + x1) / 2, top - hmax * 0.25, 3.4, fill=k["trim"], stroke=GOLD_DK,
                     stroke_width=1.2)
        return
    if style == "fin":
        fin = [(hx - 26, top + 8), (hx - 20, top - 18), (hx + 10, top - 26), (hx + 14, top + 8)]
        d.path(poly_d(fin), fill=d.linear([(0, "#dfe6ee"), (1, col)]), stroke=k["outline"],
               stroke_width=STROKE, stroke_linejoin="round")
        for i in range(3):
            d.circle(hx - 14 + i * 10, top - 2 - i * 3, 2.4, fill="#5e6b7c")
        return
    if style == "puff":
        for (dx, dy, r) in ((-16, -4, 10), (-2, -12, 13), (14, -6, 10)):
            d.circle(hx + dx, top + dy, r, fill="#ffffff", stroke=k["outline"],
                     stroke_width=STROKE - 1)
        d.ellipse(hx - 2, top - 1, 24, 7, fill="#ffffff")
        return
    if style == "bolt":
        bolt = [(hx - 16, top + 6), (hx - 6, top - 26), (hx + 2, top - 10), (hx + 12, top - 34),
                (hx + 8, top - 4), (hx + 0, top - 14), (hx - 4, top + 6)]
        d.path(poly_d(bolt), fill=d.linear([(0, "#ffffff"), (0.4, col), (1, "#2a8fd8")]),
               stroke="#1f4a7a", stroke_width=STROKE - 1, stroke_linejoin="round")
        return
    if style == "crystal":
        shards = [(-18, 20, -14), (-4, 30, -4), (10, 24, 8)]
        for dx, h, lean in shards:
            x = hx + dx
            shard = [(x - 7, top + 8), (x - 5 + lean * 0.3, top - h * 0.6), (x + lean * 0.5, top - h),
                     (x + 6 + lean * 0.3, top - h * 0.55), (x + 7, top + 8)]
            d.path(poly_d(shard), fill=d.linear([(0, "#ffffff"), (1, col)]),
                   stroke=k["outline"], stroke_width=STROKE - 1, stroke_linejoin="round")
            d.path(f"M{num(x - 1)} {num(top + 4)} L{num(x + lean * 0.5)} {num(top - h + 4)}",
                   stroke="#ffffff", stroke_width=1.6, stroke_opacity=0.8)
        return
    if style == "flame":
        flame(d, hx - 2, top + 10, 52, 46, lean=6, out=out, sw=STROKE - 1)
        return
    if style == "crest":
        plumes = [(-40, 30), (-22, 40), (-6, 46), (10, 40), (26, 32)]
        if k["tail_style"] == "phoenix":
            cols = ["#ffe36a", "#ffb02e", "#ff7a1e", "#ffb02e", "#ffe36a"]
        else:
            cols = ["#fff3c8", "#ffe08a", col, "#ffe08a", "#fff3c8"]
        for (ang, length), c in zip(plumes, cols):
            d.open(f"translate({num(hx + 4)} {num(top + 6)}) rotate({ang})")
            d.path(feather_d(length, 7, ang * 0.15), fill=d.linear([(0, lighten(c, 0.4)), (1, c)],
                                                                    y1=0, y2=100),
                   stroke=out, stroke_width=STROKE - 1, stroke_linejoin="round")
            d.circle(ang * 0.15, -length + 4, 3.6, fill=GOLD, stroke=GOLD_DK, stroke_width=1.2)
            d.close()
        return


def draw_beak(d, k, lv):
    col = k["beak"]
    out = darken(col, 0.55)
    if k["wattle"]:
        wat = k["comb_col"] if k["comb"] in ("comb",) else RED_COMB
        if k["comb"] == "rainbow":
            wat = "#ff5a5a"
        if k["comb"] in ("crest", "flame", "crystal", "bolt"):
            wat = {"crest": "#ff7a5a" if k["tail_style"] != "phoenix" else "#e8322a",
                   "flame": "#ff4a1f", "crystal": "#8fd8f8", "bolt": "#4fc3ff"}[k["comb"]]
            if k["tail_style"] != "phoenix" and k["comb"] == "crest":
                wat = "#ff8a8a"
        d.path("M54 104 C46 116 48 128 56 128 C64 128 66 116 62 104 Z",
               fill=d.linear([(0, lighten(wat, 0.2)), (1, darken(wat, 0.1))]),
               stroke=outline_of(wat), stroke_width=STROKE - 1, stroke_linejoin="round")
    d.path("M62 84 C52 84 42 90 36 97 C44 103 54 106 62 106 Z",
           fill=d.linear([(0, lighten(col, 0.3)), (1, darken(col, 0.08))]), stroke=out,
           stroke_width=STROKE - 1, stroke_linejoin="round")
    d.path("M39 97 L58 96", fill="none", stroke=out, stroke_width=2, stroke_linecap="round")
    d.ellipse(52, 89, 4, 2, fill="#ffffff", opacity=0.5)


def draw_eye(d, k, lv):
    x, y = EYE
    if k["eye"] == "led":
        d.rect(x - 9, y - 7, 18, 14, rx=4, fill="#23303f", stroke="#3a4452", stroke_width=2)
        d.rect(x - 6, y - 4, 12, 8, rx=3, fill="#5fd7ff")
        d.rect(x - 5, y - 3, 4, 3, rx=1, fill="#ffffff")
        return
    d.ellipse(x, y, 6.5, 8.5, fill="#2a1f1a")
    d.circle(x - 2, y - 3.5, 2.6, fill="#ffffff")
    d.circle(x + 2.4, y + 3, 1.2, fill="#ffffff", opacity=0.8)
    if lv >= 20:
        # Grand kinds get a sparkle in the eye.
        d.path(star_path(x + 2, y - 3, 2.6, 0.4), fill="#ffffff")


def draw_face(d, k, lv):
    draw_cheeks(d, k["cheek"])
    x, y = EYE
    extra = k["face"]
    if extra == "brow":
        d.path(f"M{num(x - 8)} {num(y - 15)} Q{num(x)} {num(y - 19)} {num(x + 9)} {num(y - 13)}",
               fill="none", stroke="#2a1f1a", stroke_width=3.2, stroke_linecap="round")
    elif extra == "lashes":
        for i in range(3):
            a = math.radians(-150 + i * 30)
            d.line(x + 7 * math.cos(a), y + 9 * math.sin(a), x + 12 * math.cos(a),
                   y + 14 * math.sin(a), stroke="#2a1f1a", stroke_width=2.2,
                   stroke_linecap="round")
    elif extra == "paint":
        for dx, dy, r, col in ((10, 8, 3.5, "#4fb4f0"), (16, 2, 2.2, "#ffd84a"),
                               (4, 12, 2, "#ff6b6b")):
            d.circle(CHEEK[0] + dx, CHEEK[1] + dy, r, fill=col)


def draw_cheeks(d, col, scale=1.0, op=0.6):
    cx, cy = CHEEK
    d.ellipse(cx, cy, 9 * scale, 5.5 * scale, fill=col, opacity=op)


# ---------------------------------------------------------------------------------------------
# Props (layer 10): accessories that grow grander with level.


def draw_prop(d, k, lv):
    name = k["prop"]
    if name:
        PROPS[name](d, k)
    n = k["sparkle"]
    spots = [(30, 30, 8), (226, 40, 7), (20, 150, 6), (180, 20, 6), (224, 112, 5), (56, 6, 5)]
    for (x, y, r) in spots[:n]:
        sparkle(d, x, y, r + 1, col=GOLD if lv < 29 else "#fff6c8")
        sparkle(d, x, y, r * 0.5, col="#ffffff")


def p_bow(d, k):
    x, y = HEAD[0] + 18, HEAD[1] - HEAD_R + 8
    col, out = "#ff7eb3", "#b83a72"
    d.path(f"M{x} {y} C{x - 22} {y - 18} {x - 26} {y + 10} {x} {y} Z", fill=col, stroke=out,
           stroke_width=3, stroke_linejoin="round")
    d.path(f"M{x} {y} C{x + 22} {y - 22} {x + 28} {y + 8} {x} {y} Z", fill=col, stroke=out,
           stroke_width=3, stroke_linejoin="round")
    d.circle(x, y, 5, fill="#ff5a9a", stroke=out, stroke_width=2.5)


def p_bib(d, k):
    # A round bib hanging under the beak, with a little egg on it.
    d.path("M70 126 C74 122 120 118 132 126 C136 150 116 166 98 164 C80 162 66 146 70 126 Z",
           fill="#8fc8ff", stroke="#3a6ea8", stroke_width=3, stroke_linejoin="round")
    d.path("M72 130 C90 124 116 122 130 130", fill="none", stroke="#ffffff", stroke_width=3,
           stroke_dasharray="4 4", stroke_linecap="round")
    d.ellipse(100, 146, 7, 9, fill="#ffffff", stroke="#3a6ea8", stroke_width=2)


def p_wheat(d, k):
    d.path("M44 100 Q24 112 8 134", fill="none", stroke="#c99a3a", stroke_width=3,
           stroke_linecap="round")
    for i in range(4):
        t = 0.25 + i * 0.2
        x, y = 44 - 36 * t, 100 + 34 * t
        d.ellipse(x - 4, y - 3, 5, 2.6, fill="#f2c14e", stroke="#a87a22", stroke_width=1.2,
                  transform=f"rotate(-35 {num(x - 4)} {num(y - 3)})")
        d.ellipse(x + 3, y + 3, 5, 2.6, fill="#f2c14e", stroke="#a87a22", stroke_width=1.2,
                  transform=f"rotate(55 {num(x + 3)} {num(y + 3)})")


def p_bowtie(d, k, x=108, y=136, col="#e84a4a", dots=True):
    out = darken(col, 0.5)
    d.path(f"M{x} {y} L{x - 20} {y - 12} L{x - 20} {y + 12} Z", fill=col, stroke=out,
           stroke_width=3, stroke_linejoin="round")
    d.path(f"M{x} {y} L{x + 20} {y - 12} L{x + 20} {y + 12} Z", fill=col, stroke=out,
           stroke_width=3, stroke_linejoin="round")
    d.rect(x - 5, y - 6, 10, 12, rx=3, fill=darken(col, 0.15), stroke=out, stroke_width=2.5)
    if dots:
        for dx, dy in ((-13, -3), (-12, 5), (13, -3), (12, 5)):
            d.circle(x + dx, y + dy, 2, fill="#ffffff")


def p_sunglasses(d, k):
    x, y = EYE
    # Arm back to the ear, the far lens peeking past the beak, then the near lens.
    d.path(f"M{x + 12} {y - 6} L{x + 40} {y - 2}", stroke="#1d1d28", stroke_width=4,
           stroke_linecap="round")
    d.path(f"M{x - 30} {y - 4} L{x - 22} {y - 6} L{x - 23} {y + 6} Q{x - 28} {y + 8} {x - 31} "
           f"{y + 3} Z", fill="#23283c", stroke="#0c0d14", stroke_width=2.5,
           stroke_linejoin="round")
    d.path(f"M{x - 22} {y - 6} L{x - 14} {y - 8}", stroke="#0c0d14", stroke_width=3.5,
           stroke_linecap="round")
    d.path(f"M{x - 15} {y - 10} L{x + 15} {y - 10} L{x + 13} {y + 6} Q{x} {y + 16} {x - 13} "
           f"{y + 6} Z", fill=d.linear([(0, "#4a5078"), (1, "#151826")]), stroke="#0c0d14",
           stroke_width=3, stroke_linejoin="round")
    d.path(f"M{x - 9} {y - 5} L{x - 1} {y - 5} M{x - 8} {y} L{x - 4} {y}", stroke="#ffffff",
           stroke_width=2.5, stroke_linecap="round", stroke_opacity=0.85)
    p_bowtie(d, k, x=110, y=136, col="#3a4fa8", dots=False)


def p_strawhat(d, k):
    cx, cy = HEAD[0] + 4, HEAD[1] - HEAD_R + 10
    d.ellipse(cx, cy, 56, 13, fill=d.linear([(0, "#ffe28a"), (1, "#e2b04a")]),
              stroke="#9a6a1c", stroke_width=3.5)
    d.path(f"M{cx - 30} {cy} C{cx - 30} {cy - 36} {cx + 30} {cy - 36} {cx + 30} {cy} Z",
           fill=d.linear([(0, "#ffe9a0"), (1, "#e8b850")]), stroke="#9a6a1c", stroke_width=3.5,
           stroke_linejoin="round")
    d.path(f"M{cx - 30} {cy - 6} C{cx - 10} {cy - 2} {cx + 10} {cy - 2} {cx + 30} {cy - 6} "
           f"L{cx + 30} {cy} C{cx + 10} {cy + 4} {cx - 10} {cy + 4} {cx - 30} {cy} Z",
           fill="#e84a4a")
    for i in range(5):
        x = cx - 48 + i * 24
        d.path(f"M{x} {cy + 2} l6 -4", stroke="#c8902c", stroke_width=2, stroke_linecap="round")


def p_chefhat(d, k):
    cx, top = HEAD[0] + 6, HEAD[1] - HEAD_R
    b = top + 4
    d.path(f"M{cx - 26} {b} C{cx - 46} {b - 10} {cx - 36} {b - 40} {cx - 16} {b - 32} "
           f"C{cx - 12} {b - 50} {cx + 18} {b - 50} {cx + 18} {b - 34} "
           f"C{cx + 40} {b - 40} {cx + 46} {b - 12} {cx + 26} {b} Z",
           fill=d.radial([(0, "#ffffff"), (1, "#e8e6ee")], cx=40, cy=30, r=70), stroke="#7a7488",
           stroke_width=3.5, stroke_linejoin="round")
    d.rect(cx - 27, b - 8, 54, 16, rx=5, fill="#ffffff", stroke="#7a7488", stroke_width=3.5)
    d.path(f"M{cx - 6} {b - 30} Q{cx - 2} {b - 18} {cx - 10} {b - 10}", fill="none",
           stroke="#d8d4e2", stroke_width=2.5, stroke_linecap="round")
    # Red neckerchief.
    d.path("M78 128 C94 136 118 136 134 124 L128 140 C116 146 102 150 92 150 Z",
           fill="#e84a4a", stroke="#8a1f1f", stroke_width=3, stroke_linejoin="round")
    d.path("M92 146 L86 166 L100 156 Z", fill="#d83a3a", stroke="#8a1f1f", stroke_width=2.5,
           stroke_linejoin="round")


def p_beret(d, k):
    cx, cy = HEAD[0] + 6, HEAD[1] - HEAD_R + 8
    d.path(f"M{cx - 40} {cy + 4} C{cx - 44} {cy - 22} {cx + 30} {cy - 30} {cx + 46} {cy - 2} "
           f"C{cx + 40} {cy + 6} {cx - 20} {cy + 10} {cx - 40} {cy + 4} Z",
           fill=d.radial([(0, "#ff6a7a"), (1, "#c8283a")], cx=40, cy=30, r=70), stroke="#6a1020",
           stroke_width=3.5, stroke_linejoin="round")
    d.path(f"M{cx + 2} {cy - 20} q2 -8 8 -9", fill="none", stroke="#6a1020", stroke_width=3.5,
           stroke_linecap="round")
    # A paintbrush tucked behind, tip up.
    d.path(f"M{cx + 34} {cy + 30} L{cx + 58} {cy - 20}", stroke="#b07a3a", stroke_width=5,
           stroke_linecap="round")
    d.path(f"M{cx + 56} {cy - 16} L{cx + 62} {cy - 30} L{cx + 64} {cy - 16} Z", fill="#4fb4f0",
           stroke="#1f5a8a", stroke_width=2, stroke_linejoin="round")


def p_headphones(d, k):
    hx, hy = HEAD
    band = f"M{hx - 30} {hy - 8} C{hx - 34} {hy - 62} {hx + 40} {hy - 66} {hx + 38} {hy - 4}"
    d.path(band, fill="none", stroke="#3a2a1a", stroke_width=9, stroke_linecap="round")
    d.path(band, fill="none", stroke=GOLD, stroke_width=5, stroke_linecap="round")
    d.ellipse(hx + 34, hy + 2, 13, 17, fill=d.linear([(0, "#ffe27a"), (1, "#e89a1c")]),
              stroke="#7a4a06", stroke_width=3.5)
    d.ellipse(hx + 34, hy + 2, 6, 9, fill="#3a2a1a")
    d.poly(star5(hx + 34, hy + 2, 5), fill=GOLD)
    note(d, 26, 24, 0.8, col="#e84a8a")


def p_boa(d, k):
    # A flowing silk scarf around the neck, its ends streaming back, and a flower on the head.
    d.path("M68 120 C86 136 118 138 140 122 L144 134 C120 152 84 150 66 132 Z",
           fill=d.linear([(0, "#e58af5"), (1, "#a83ad0")]), stroke="#5a1a70", stroke_width=3,
           stroke_linejoin="round")
    d.path("M136 126 C156 124 176 136 200 128 C196 140 206 146 214 150 C190 156 168 144 146 "
           "140 Z", fill=d.linear([(0, "#c74be0"), (1, "#e58af5")], x1=0, y1=0, x2=100, y2=0),
           stroke="#5a1a70", stroke_width=3, stroke_linejoin="round")
    d.path("M140 134 C150 148 160 160 184 166 C176 172 178 180 182 184 C160 182 146 166 136 "
           "142 Z", fill="#c74be0", stroke="#5a1a70", stroke_width=3, stroke_linejoin="round")
    fx, fy = HEAD[0] + 26, HEAD[1] - HEAD_R + 12
    for i in range(5):
        a = math.radians(i * 72 - 90)
        d.circle(fx + 8 * math.cos(a), fy + 8 * math.sin(a), 7, fill="#ff5a8a",
                 stroke="#a8203a", stroke_width=2)
    d.circle(fx, fy, 5, fill="#ffe066", stroke="#a87a10", stroke_width=1.5)


def p_pith(d, k):
    cx, cy = HEAD[0] + 4, HEAD[1] - HEAD_R + 12
    d.ellipse(cx, cy, 52, 11, fill="#c9a868", stroke="#6a5028", stroke_width=3.5)
    d.path(f"M{cx - 36} {cy} C{cx - 38} {cy - 44} {cx + 38} {cy - 44} {cx + 36} {cy} Z",
           fill=d.radial([(0, "#f4e2b0"), (1, "#c9a868")], cx=40, cy=30, r=70), stroke="#6a5028",
           stroke_width=3.5, stroke_linejoin="round")
    d.path(f"M{cx - 35} {cy - 8} C{cx - 10} {cy - 3} {cx + 10} {cy - 3} {cx + 35} {cy - 8}",
           fill="none", stroke="#6a8a3a", stroke_width=6)
    d.circle(cx, cy - 30, 4, fill="#a88848", stroke="#6a5028", stroke_width=2)
    # Green neckerchief.
    d.path("M80 126 C96 136 118 134 132 124 L130 140 C116 146 100 148 90 146 Z",
           fill="#6a9a3a", stroke="#2f4a1a", stroke_width=3, stroke_linejoin="round")


def p_knight(d, k):
    hx, hy = HEAD
    steel = d.linear([(0, "#f2f5f8"), (0.5, "#b8c4d2"), (1, "#7a8aa0")], x1=0, y1=0, x2=100,
                     y2=60)
    # Dome over the top and back of the head, open at the front for the eye and beak.
    d.path(f"M{hx - 42} {hy - 12} C{hx - 40} {hy - 56} {hx + 44} {hy - 58} {hx + 43} {hy + 4} "
           f"L{hx + 42} {hy + 32} C{hx + 30} {hy + 36} {hx + 22} {hy + 32} {hx + 18} {hy + 22} "
           f"L{hx + 4} {hy - 14} Z", fill=steel, stroke="#3a4452", stroke_width=3.5,
           stroke_linejoin="round")
    # Raised visor.
    d.path(f"M{hx - 46} {hy - 16} C{hx - 36} {hy - 30} {hx + 8} {hy - 34} {hx + 24} {hy - 22} "
           f"L{hx + 22} {hy - 13} C{hx + 4} {hy - 24} {hx - 32} {hy - 20} {hx - 44} {hy - 8} Z",
           fill="#8a9ab0", stroke="#3a4452", stroke_width=3, stroke_linejoin="round")
    for i in range(3):
        d.circle(hx + 32, hy - 16 + i * 14, 2.6, fill="#e8eef4", stroke="#3a4452",
                 stroke_width=1.2)
    # Red plume.
    for i, (ang, length) in enumerate(((20, 36), (40, 40), (60, 34))):
        d.open(f"translate({hx + 12} {hy - 46}) rotate({ang})")
        d.path(feather_d(length, 8, 8), fill="#e84a4a" if i % 2 == 0 else "#ff7a6a",
               stroke="#7a1a1a", stroke_width=2.5, stroke_linejoin="round")
        d.close()
    d.circle(hx + 12, hy - 46, 5, fill=GOLD, stroke=GOLD_DK, stroke_width=2)


def p_wizard(d, k):
    cx, cy = HEAD[0] + 4, HEAD[1] - HEAD_R + 12
    d.ellipse(cx, cy, 50, 11, fill="#3e43a8", stroke="#1a1d5a", stroke_width=3.5)
    d.path(f"M{cx - 34} {cy} C{cx - 20} {cy - 28} {cx + 6} {cy - 50} {cx + 54} {cy - 52} "
           f"C{cx + 34} {cy - 36} {cx + 30} {cy - 20} {cx + 34} {cy} Z",
           fill=d.linear([(0, "#7a80f0"), (1, "#3e43a8")], x1=0, y1=0, x2=100, y2=100),
           stroke="#1a1d5a", stroke_width=3.5, stroke_linejoin="round")
    d.path(f"M{cx - 33} {cy - 4} C{cx - 10} {cy + 2} {cx + 14} {cy + 2} {cx + 34} {cy - 4}",
           fill="none", stroke=GOLD, stroke_width=5)
    d.poly(star5(cx + 6, cy - 24, 8), fill=GOLD, stroke=GOLD_DK, stroke_width=1.5)
    d.poly(star5(cx + 28, cy - 40, 5), fill="#ffffff")
    d.circle(cx + 54, cy - 52, 5, fill=GOLD, stroke=GOLD_DK, stroke_width=1.5)


def p_ninja(d, k):
    hx, hy = HEAD
    y = hy - 28
    d.path(f"M{hx - 42} {y + 2} C{hx - 20} {y - 8} {hx + 20} {y - 8} {hx + 42} {y + 4} "
           f"L{hx + 41} {y + 16} C{hx + 20} {y + 6} {hx - 20} {y + 6} {hx - 41} {y + 14} Z",
           fill="#d83b3b", stroke="#6a1010", stroke_width=3, stroke_linejoin="round")
    d.rect(hx - 20, y - 4, 16, 12, rx=2, fill="#c8d0da", stroke="#3a4452", stroke_width=2)
    kx, ky = hx + 42, y + 10
    d.path(f"M{kx} {ky} C{kx + 16} {ky - 6} {kx + 26} {ky + 4} {kx + 40} {ky - 4} L{kx + 38} "
           f"{ky + 6} C{kx + 26} {ky + 12} {kx + 14} {ky + 4} {kx} {ky + 6} Z", fill="#d83b3b",
           stroke="#6a1010", stroke_width=2.5, stroke_linejoin="round")
    d.path(f"M{kx} {ky + 2} C{kx + 12} {ky + 10} {kx + 20} {ky + 22} {kx + 34} {ky + 22} "
           f"L{kx + 30} {ky + 30} C{kx + 16} {ky + 28} {kx + 8} {ky + 16} {kx} {ky + 8} Z",
           fill="#c02a2a", stroke="#6a1010", stroke_width=2.5, stroke_linejoin="round")
    d.circle(kx, ky + 3, 5, fill="#c02a2a", stroke="#6a1010", stroke_width=2.5)


def p_pirate(d, k):
    hx, hy = HEAD
    x, y = EYE
    # Eye patch with its strap.
    d.path(f"M{hx - 40} {hy - 28} L{hx + 40} {hy - 4}", stroke="#1d1d28", stroke_width=3.5,
           stroke_linecap="round")
    d.ellipse(x, y + 1, 11, 12, fill="#1d1d28", stroke="#000000", stroke_width=2)
    # Tricorn hat.
    cy = hy - HEAD_R + 6
    d.path(f"M{hx - 52} {cy + 2} C{hx - 40} {cy - 14} {hx - 30} {cy - 40} {hx + 4} {cy - 40} "
           f"C{hx + 38} {cy - 40} {hx + 44} {cy - 14} {hx + 56} {cy - 2} "
           f"C{hx + 30} {cy + 8} {hx - 24} {cy + 12} {hx - 52} {cy + 2} Z",
           fill=d.linear([(0, "#3a3a4a"), (1, "#15151d")]), stroke="#000000", stroke_width=3,
           stroke_linejoin="round")
    d.path(f"M{hx - 46} {cy} C{hx - 20} {cy + 6} {hx + 26} {cy + 2} {hx + 50} {cy - 4}",
           fill="none", stroke=GOLD, stroke_width=3)
    # A small skull and crossbones drawn as shapes.
    sx, sy = hx + 2, cy - 20
    d.path(f"M{sx - 10} {sy + 8} L{sx + 10} {sy - 4} M{sx - 10} {sy - 4} L{sx + 10} {sy + 8}",
           stroke="#ffffff", stroke_width=3, stroke_linecap="round")
    d.circle(sx, sy - 2, 7, fill="#ffffff")
    d.circle(sx - 2.5, sy - 2, 1.8, fill="#15151d")
    d.circle(sx + 2.5, sy - 2, 1.8, fill="#15151d")


def p_space(d, k):
    hx, hy = HEAD
    # Collar ring, then the glass dome over the whole head.
    d.ellipse(hx + 6, hy + 40, 42, 10, fill="#c9d2ee", stroke="#3c4466", stroke_width=3.5)
    d.circle(hx - 2, hy - 2, 56, fill=d.radial([(0, "#ffffff", 0.05), (0.8, "#bfe0ff", 0.22),
                                                (1, "#8fb8f0", 0.45)]),
             stroke="#5a6aa0", stroke_width=3.5)
    d.path(f"M{hx - 40} {hy - 26} C{hx - 30} {hy - 46} {hx - 10} {hy - 54} {hx + 6} {hy - 54}",
           fill="none", stroke="#ffffff", stroke_width=5, stroke_linecap="round",
           stroke_opacity=0.85)
    d.circle(hx - 42, hy - 6, 3, fill="#ffffff", opacity=0.8)
    d.path(f"M{hx + 34} {hy - 40} L{hx + 46} {hy - 60}", stroke="#5a6aa0", stroke_width=3,
           stroke_linecap="round")
    d.circle(hx + 46, hy - 62, 5, fill="#ff5a5a", stroke="#8a1f1f", stroke_width=2)


def p_antenna(d, k):
    hx, top = HEAD[0] + 20, HEAD[1] - HEAD_R
    d.path(f"M{hx} {top + 6} L{hx + 6} {top - 26}", stroke="#5e6b7c", stroke_width=4,
           stroke_linecap="round")
    d.circle(hx + 6, top - 30, 7, fill=d.radial([(0, "#ffffff"), (0.4, "#ff7a7a"),
                                                  (1, "#d83b3b")]), stroke="#6a1010",
             stroke_width=2.5)
    for r in (12, 17):
        d.path(f"M{hx + 6 - r * 0.7} {top - 30 - r * 0.7} A{r} {r} 0 0 1 {hx + 6 + r * 0.7} "
               f"{top - 30 - r * 0.7}", fill="none", stroke="#5fd7ff", stroke_width=2.5,
               stroke_linecap="round", stroke_opacity=0.8)
    d.circle(HEAD[0] + 36, HEAD[1] + 4, 6, fill="#93a1b2", stroke="#3a4452", stroke_width=2.5)
    d.path(f"M{HEAD[0] + 33} {HEAD[1] + 4} L{HEAD[0] + 39} {HEAD[1] + 4}", stroke="#3a4452",
           stroke_width=2)


def cloud_path(cx, cy, w, h):
    pts_ = []
    bumps = 9
    for i in range(bumps * 2):
        a = 2 * math.pi * i / (bumps * 2)
        rr = 1.0 if i % 2 == 0 else 0.82
        y = cy + h / 2 * rr * math.sin(a)
        if math.sin(a) > 0.3:
            y = cy + h * 0.38
        pts_.append((cx + w / 2 * rr * math.cos(a), y))
    return smooth_d(pts_, t=0.9)


def p_cloud(d, k):
    cx, cy = 120, 22
    for i, x in enumerate((104, 118, 132)):
        d.path(f"M{x} {cy + 18} q-3 8 0 12 q3 -4 0 -12 Z", fill="#6ab8f4",
               stroke="#2f6fa8", stroke_width=1.5)
    d.path(cloud_path(cx, cy, 64, 28), fill=d.linear([(0, "#ffffff"), (1, "#d4eaff")]),
           stroke="#5577a0", stroke_width=3, stroke_linejoin="round")
    d.path(f"M{cx - 6} {cy + 4} q4 4 8 0", fill="none", stroke="#5577a0", stroke_width=2,
           stroke_linecap="round")
    d.circle(cx - 12, cy + 1, 2, fill="#5577a0")
    d.circle(cx + 8, cy + 1, 2, fill="#5577a0")


def p_rainbow(d, k):
    # A rainbow scarf around the neck.
    for i, col in enumerate(RAINBOW):
        off = i * 4
        d.path(f"M{70 + off * 0.2} {122 + off} C{90} {136 + off} {116} {134 + off} "
               f"{136 - off * 0.3} {122 + off}", fill="none", stroke=col, stroke_width=5)
    d.path("M70 120 C90 134 116 132 136 120", fill="none", stroke="#5a4a6a", stroke_width=2)
    d.path("M66 142 C90 158 116 156 132 144", fill="none", stroke="#5a4a6a", stroke_width=2)
    for i, col in enumerate(RAINBOW):
        d.path(f"M{126 + i * 3} {132 + i * 2} l{16 + i * 2} {30 - i}", stroke=col,
               stroke_width=4, stroke_linecap="round")


def p_goggles(d, k):
    hx, hy = HEAD
    y = hy - 26
    d.path(f"M{hx - 42} {y + 6} C{hx - 20} {y - 6} {hx + 20} {y - 6} {hx + 42} {y + 8}",
           fill="none", stroke="#3a3a4a", stroke_width=7, stroke_linecap="round")
    for x in (hx - 18, hx + 8):
        d.circle(x, y, 12, fill=d.radial([(0, "#eaffff"), (0.6, "#7fdcff"), (1, "#2a8fd8")],
                                          cx=35, cy=35, r=70),
                 stroke="#7a5a1a", stroke_width=4)
        d.path(f"M{x - 6} {y - 4} q3 -4 7 -4", fill="none", stroke="#ffffff", stroke_width=2.5,
               stroke_linecap="round")
    # Little lightning sparks.
    for (x, y2, s) in ((30, 60, 1.0), (188, 52, 0.8)):
        bolt = [(0, 0), (8, -2), (2, 10), (12, 8), (-2, 26), (3, 12), (-6, 14)]
        d.poly([(x + px * s, y2 + py * s) for px, py in bolt], fill="#ffe14a", stroke="#a87a10",
               stroke_width=2, stroke_linejoin="round")


def p_icecrown(d, k):
    hx, top = HEAD[0] + 4, HEAD[1] - HEAD_R + 4
    d.path(f"M{hx - 32} {top + 6} C{hx - 10} {top} {hx + 10} {top} {hx + 32} {top + 6}",
           fill="none", stroke="#e6f8ff", stroke_width=8, stroke_linecap="round")
    d.path(f"M{hx - 32} {top + 6} C{hx - 10} {top} {hx + 10} {top} {hx + 32} {top + 6}",
           fill="none", stroke="#2f6f8f", stroke_width=2)
    for dx, h in ((-24, 14), (-12, 22), (0, 30), (12, 22), (24, 14)):
        x = hx + dx
        d.path(poly_d([(x - 5, top + 4), (x, top + 4 - h), (x + 5, top + 4)]),
               fill=d.linear([(0, "#ffffff"), (1, "#7fd0f0")]), stroke="#2f6f8f",
               stroke_width=2.2, stroke_linejoin="round")
    # Snowflake.
    sx, sy = 200, 44
    for a in range(0, 180, 60):
        r = math.radians(a)
        d.line(sx - 12 * math.cos(r), sy - 12 * math.sin(r), sx + 12 * math.cos(r),
               sy + 12 * math.sin(r), stroke="#ffffff", stroke_width=3.5, stroke_linecap="round")
        d.line(sx - 12 * math.cos(r), sy - 12 * math.sin(r), sx + 12 * math.cos(r),
               sy + 12 * math.sin(r), stroke="#7fd0f0", stroke_width=1.5, stroke_linecap="round")


def p_embers(d, k):
    for (x, y, s) in ((34, 44, 14), (196, 36, 12), (224, 90, 10), (20, 110, 10)):
        flame(d, x, y, s * 1.2, s * 1.7, lean=2)
    # A small flame badge on the chest.
    d.circle(104, 150, 11, fill=GOLD, stroke=GOLD_DK, stroke_width=2.5)
    d.path(flame_d(104, 156, 10, 14, lean=1), fill="#ff5a1f")


def medal(d, x, y, col, ribbon, r=11):
    d.path(f"M{x - 8} {y - 26} L{x - 2} {y - 6} L{x + 2} {y - 6} L{x + 8} {y - 26} Z",
           fill=ribbon, stroke=darken(ribbon, 0.5), stroke_width=2, stroke_linejoin="round")
    d.circle(x, y + 2, r, fill=d.radial([(0, lighten(col, 0.6)), (0.6, col),
                                          (1, darken(col, 0.25))], cx=35, cy=35, r=70),
             stroke=darken(col, 0.5), stroke_width=2.5)
    d.poly(star5(x, y + 2, r * 0.55), fill=lighten(col, 0.7))


def cape(d, col, trim, ermine=False):
    """A cape from the neck, over the back and fluttering out behind; its hem stays above the
    body's lower edge (the prop layer's picture ends there)."""
    edge = darken(col, 0.55)
    body = ("M110 118 C140 106 178 112 198 126 C214 138 226 156 230 176 Q222 170 214 180 "
            "Q204 170 192 180 Q180 172 168 181 Q156 172 146 180 C142 160 134 142 114 132 Z")
    d.path(body, fill=d.linear([(0, lighten(col, 0.25)), (0.6, col), (1, darken(col, 0.25))],
                               x1=0, y1=0, x2=60, y2=100),
           stroke=edge, stroke_width=3.5, stroke_linejoin="round")
    for x0, y0, x1, y1 in ((140, 120, 170, 180), (168, 122, 200, 178), (192, 130, 222, 172)):
        d.path(f"M{x0} {y0} Q{(x0 + x1) / 2 + 6} {(y0 + y1) / 2} {x1} {y1}", fill="none",
               stroke=darken(col, 0.3), stroke_width=2.5, stroke_linecap="round",
               stroke_opacity=0.8)
    hem = "M146 180 Q156 172 168 181 Q180 172 192 180 Q204 170 214 180 Q222 170 230 176"
    if ermine:
        d.path(hem, fill="none", stroke="#ffffff", stroke_width=7, stroke_linecap="round")
        for x, y in ((160, 176), (186, 176), (210, 175)):
            d.path(f"M{x} {y - 3} l-2 5 l2 -1 l2 1 Z", fill="#1d1d28")
        # Fluffy ermine collar.
        for i, (x, y) in enumerate(((74, 124), (88, 130), (104, 133), (120, 131), (136, 126),
                                    (150, 120))):
            d.circle(x, y, 10, fill="#ffffff", stroke="#8a7a90", stroke_width=2.5)
        for i, (x, y) in enumerate(((74, 124), (88, 130), (104, 133), (120, 131), (136, 126),
                                    (150, 120))):
            d.circle(x, y, 8.5, fill="#ffffff")
        for x, y in ((88, 131), (120, 132), (150, 121)):
            d.path(f"M{x} {y - 3} l-2 5 l2 -1 l2 1 Z", fill="#1d1d28")
    else:
        d.path(hem, fill="none", stroke=trim, stroke_width=4, stroke_linecap="round")
        d.path("M104 122 C124 112 150 112 168 120", fill="none", stroke=edge, stroke_width=9,
               stroke_linecap="round")
        d.path("M104 122 C124 112 150 112 168 120", fill="none", stroke=trim, stroke_width=5,
               stroke_linecap="round")
        d.circle(106, 123, 6, fill=trim, stroke=darken(trim, 0.5), stroke_width=2)


def p_silver(d, k):
    # A prize rosette: pleated blue ring, two tails, a silver centre with a star.
    x, y = 106, 146
    d.path(f"M{x - 4} {y + 8} L{x - 14} {y + 30} L{x - 6} {y + 27} L{x - 2} {y + 34} L{x + 4} "
           f"{y + 10} Z", fill="#2f5ab8", stroke="#15306a", stroke_width=2,
           stroke_linejoin="round")
    d.path(f"M{x + 4} {y + 8} L{x + 16} {y + 29} L{x + 8} {y + 27} L{x + 6} {y + 34} L{x - 2} "
           f"{y + 10} Z", fill="#4a7ad8", stroke="#15306a", stroke_width=2,
           stroke_linejoin="round")
    ring = []
    for i in range(24):
        a = 2 * math.pi * i / 24
        r = 17 if i % 2 == 0 else 14
        ring.append((x + r * math.cos(a), y + r * math.sin(a)))
    d.poly(ring, fill="#4a7ad8", stroke="#15306a", stroke_width=2, stroke_linejoin="round")
    d.circle(x, y, 11, fill=d.radial([(0, "#ffffff"), (0.6, "#d5dbe3"), (1, "#8a95a6")],
                                      cx=35, cy=35, r=70), stroke="#4a5262", stroke_width=2)
    d.poly(star5(x, y, 6.5), fill="#ffffff", stroke="#8a95a6", stroke_width=1)
    # A silver chain around the neck.
    d.path("M74 124 C90 138 120 138 138 122", fill="none", stroke="#8a95a6", stroke_width=5,
           stroke_linecap="round")
    d.path("M74 124 C90 138 120 138 138 122", fill="none", stroke="#eef2f6", stroke_width=2.5,
           stroke_linecap="round", stroke_dasharray="4 3")


def p_goldcape(d, k):
    cape(d, "#d8323c", GOLD)
    medal(d, 104, 150, GOLD, "#d8323c", r=12)
    d.circle(112, 126, 5, fill=GOLD, stroke=GOLD_DK, stroke_width=2)


def p_tiara(d, k):
    hx, top = HEAD[0] + 2, HEAD[1] - HEAD_R + 6
    d.path(f"M{hx - 30} {top + 4} C{hx - 10} {top - 4} {hx + 10} {top - 4} {hx + 30} {top + 4}",
           fill="none", stroke="#e8eef4", stroke_width=5, stroke_linecap="round")
    d.path(f"M{hx - 26} {top + 2} L{hx - 18} {top - 12} L{hx - 8} {top - 2} L{hx} {top - 22} "
           f"L{hx + 8} {top - 2} L{hx + 18} {top - 12} L{hx + 26} {top + 2}", fill="none",
           stroke="#e8eef4", stroke_width=3.5, stroke_linejoin="round", stroke_linecap="round")
    d.poly(regular(hx, top - 22, 7, 4), fill="#7fe8ff", stroke="#2f6f8f", stroke_width=2)
    d.poly(regular(hx - 18, top - 12, 4.5, 4), fill="#ff9ad0", stroke="#8a2f6a", stroke_width=1.5)
    d.poly(regular(hx + 18, top - 12, 4.5, 4), fill="#b49cff", stroke="#4a2f8a", stroke_width=1.5)
    # A diamond necklace.
    d.path("M76 126 C92 138 118 138 134 124", fill="none", stroke="#e8eef4", stroke_width=3)
    d.poly(regular(104, 142, 9, 4), fill=d.linear([(0, "#ffffff"), (1, "#7fe8ff")]),
           stroke="#2f6f8f", stroke_width=2)


def p_general(d, k):
    hx, hy = HEAD
    cy = hy - HEAD_R + 10
    # Peaked cap.
    d.path(f"M{hx - 32} {cy + 4} C{hx - 40} {cy - 26} {hx + 44} {cy - 30} {hx + 40} {cy + 4} Z",
           fill=d.linear([(0, "#7a9a50"), (1, "#3f5522")]), stroke="#1a2410", stroke_width=3.5,
           stroke_linejoin="round")
    d.rect(hx - 33, cy - 4, 74, 12, rx=4, fill="#2a3a18", stroke="#1a2410", stroke_width=3)
    d.path(f"M{hx - 33} {cy + 6} C{hx - 50} {cy + 8} {hx - 58} {cy + 14} {hx - 56} {cy + 18} "
           f"C{hx - 40} {cy + 16} {hx - 30} {cy + 12} {hx - 20} {cy + 8} Z", fill="#1a1a1a",
           stroke="#000000", stroke_width=2.5, stroke_linejoin="round")
    d.path(f"M{hx - 30} {cy + 2} L{hx + 38} {cy + 2}", stroke=GOLD, stroke_width=2.5)
    d.poly(star5(hx + 4, cy - 14, 9), fill=GOLD, stroke=GOLD_DK, stroke_width=1.5)
    # A red sash with a gold edge, a gold shoulder cord and a row of medals.
    d.path("M136 120 L152 124 L112 184 L92 184 Z", fill="#d8323c", stroke="#6a1010",
           stroke_width=2.5, stroke_linejoin="round")
    d.path("M140 128 C130 150 112 156 96 150", fill="none", stroke=GOLD_DK, stroke_width=5,
           stroke_linecap="round")
    d.path("M140 128 C130 150 112 156 96 150", fill="none", stroke=GOLD, stroke_width=3,
           stroke_linecap="round")
    for i, (col, rib) in enumerate(((GOLD, "#d8323c"), ("#d5dbe3", "#3a6ad0"),
                                    ("#e8a05a", "#6a9a3a"))):
        medal(d, 80 + i * 15, 166, col, rib, r=6.5)


def p_king(d, k):
    cape(d, "#d8263a", GOLD, ermine=True)
    hx, top = HEAD[0] + 2, HEAD[1] - HEAD_R + 6
    gold = d.linear([(0, "#fff2a0"), (0.5, GOLD), (1, "#d88a0a")])
    d.path(f"M{hx - 30} {top + 6} L{hx - 34} {top - 26} L{hx - 18} {top - 10} L{hx - 6} "
           f"{top - 34} L{hx + 6} {top - 10} L{hx + 22} {top - 30} L{hx + 30} {top - 6} "
           f"L{hx + 30} {top + 8} C{hx + 10} {top + 2} {hx - 10} {top + 2} {hx - 30} {top + 6} Z",
           fill=gold, stroke="#7a4a06", stroke_width=3.5, stroke_linejoin="round")
    d.path(f"M{hx - 30} {top - 2} C{hx - 10} {top - 8} {hx + 10} {top - 8} {hx + 30} {top - 2}",
           fill="none", stroke="#7a4a06", stroke_width=2)
    for x, y in ((hx - 34, top - 26), (hx - 6, top - 34), (hx + 22, top - 30)):
        d.circle(x, y, 4, fill="#ffffff", stroke="#7a4a06", stroke_width=1.5)
    for x, col in ((hx - 18, "#3a7bd8"), (hx - 2, "#e8263a"), (hx + 14, "#3ab86a")):
        d.ellipse(x, top - 1, 4.5, 3.5, fill=col, stroke="#7a4a06", stroke_width=1.2)


def p_halo(d, k):
    hx, hy = HEAD[0] + 4, HEAD[1] - HEAD_R - 18
    d.ellipse(hx, hy, 34, 10, fill="none", stroke="#fff4b0", stroke_width=12, opacity=0.5)
    d.ellipse(hx, hy, 34, 10, fill="none", stroke=GOLD, stroke_width=6)
    d.ellipse(hx, hy, 34, 10, fill="none", stroke="#fff8d0", stroke_width=2)
    d.path("M80 126 C94 136 116 136 132 124", fill="none", stroke=GOLD, stroke_width=3)
    d.poly(star5(104, 142, 9), fill=GOLD, stroke=GOLD_DK, stroke_width=1.5)


def p_phoenix(d, k):
    # Flames licking up around the head and back, a jewelled circlet and a gem on the chest.
    flames = [(176, 100, 18, 36, 6), (206, 64, 16, 32, 8), (150, 44, 14, 28, 4),
              (30, 60, 12, 24, -4)]
    for x, y, w, h, lean in flames:
        flame(d, x, y, w * 1.3, h, lean)
    hx, top = HEAD[0] + 2, HEAD[1] - HEAD_R + 10
    d.path(f"M{hx - 32} {top + 2} C{hx - 10} {top - 8} {hx + 12} {top - 8} {hx + 32} {top + 2}",
           fill="none", stroke="#7a4a06", stroke_width=8, stroke_linecap="round")
    d.path(f"M{hx - 32} {top + 2} C{hx - 10} {top - 8} {hx + 12} {top - 8} {hx + 32} {top + 2}",
           fill="none", stroke=GOLD, stroke_width=5, stroke_linecap="round")
    d.poly(regular(hx, top - 6, 7, 4), fill="#3ad8a0", stroke="#0a5a3a", stroke_width=2)
    medal(d, 104, 150, GOLD, "#c81e3a", r=11)
    d.poly(regular(104, 152, 6, 6), fill="#e8263a", stroke="#6a0a1a", stroke_width=1.5)


PROPS = {
    "bow": p_bow, "bib": p_bib, "wheat": p_wheat, "bowtie": p_bowtie,
    "sunglasses": p_sunglasses, "strawhat": p_strawhat, "chefhat": p_chefhat,
    "beret": p_beret, "headphones": p_headphones, "boa": p_boa, "pith": p_pith,
    "knight": p_knight, "wizard": p_wizard, "ninja": p_ninja, "pirate": p_pirate,
    "space": p_space, "antenna": p_antenna, "cloud": p_cloud, "rainbow": p_rainbow,
    "goggles": p_goggles, "icecrown": p_icecrown, "embers": p_embers, "silver": p_silver,
    "goldcape": p_goldcape, "tiara": p_tiara, "general": p_general, "king": p_king,
    "halo": p_halo, "phoenix": p_phoenix,
}

DRAW = {
    "shadow": draw_shadow, "legs": draw_legs, "tail": draw_tail, "body": draw_body,
    "wing": draw_wing, "head": draw_head, "comb": draw_comb, "beak": draw_beak,
    "eye": draw_eye, "face": draw_face, "prop": draw_prop,
}


def draw_layer(d, level, layer):
    DRAW[layer](d, KINDS[level - 1], level)


# ---------------------------------------------------------------------------------------------
# Faces for idle actions (drawn in the model frame, shown on the face layer's node).


def face_happy(d):
    x, y = EYE
    draw_cheeks(d, "#ff6f8a", scale=1.35, op=0.75)
    # Big glossy delighted eye over the usual one.
    d.ellipse(x, y, 8.5, 10.5, fill="#2a1f1a")
    d.circle(x - 2.5, y - 4, 3.6, fill="#ffffff")
    d.path(star_path(x + 3, y + 3, 3, 0.5), fill="#ffffff")
    # Smiling crease under the eye and little hearts.
    d.path(f"M{num(x - 9)} {num(y + 14)} Q{num(x)} {num(y + 19)} {num(x + 9)} {num(y + 14)}",
           fill="none", stroke="#2a1f1a", stroke_width=2.5, stroke_linecap="round")
    for hx, hy, s in ((40, 50, 1.0), (134, 40, 0.8)):
        d.path(heart_d(hx, hy, 9 * s), fill="#ff5a7a", stroke="#a8203a", stroke_width=2)


def heart_d(x, y, s):
    return (f"M{num(x)} {num(y + s * 0.9)} C{num(x - s * 1.4)} {num(y)} {num(x - s * 0.8)} "
            f"{num(y - s * 1.0)} {num(x)} {num(y - s * 0.35)} C{num(x + s * 0.8)} "
            f"{num(y - s * 1.0)} {num(x + s * 1.4)} {num(y)} {num(x)} {num(y + s * 0.9)} Z")


def face_sing(d):
    x, y = EYE
    draw_cheeks(d, "#ff7a8a", scale=1.2, op=0.7)
    # An open beak: upper and lower halves with the mouth between.
    d.path("M62 80 C52 80 40 84 32 90 C44 94 54 95 62 95 Z", fill="#ffb03a", stroke="#7a4a10",
           stroke_width=3, stroke_linejoin="round")
    d.path("M62 99 C54 99 44 102 38 108 C46 112 56 111 62 109 Z", fill="#f09a22",
           stroke="#7a4a10", stroke_width=3, stroke_linejoin="round")
    d.path("M62 95 C54 95 44 96 38 100 C44 100 54 100 62 99 Z", fill="#b8283a")
    # A raised, happy brow over the eye.
    d.path(f"M{num(x - 8)} {num(y - 12)} Q{num(x)} {num(y - 17)} {num(x + 8)} {num(y - 12)}",
           fill="none", stroke="#2a1f1a", stroke_width=2.5, stroke_linecap="round")
    for nx, ny, s in ((22, 52, 1.0), (30, 20, 0.8), (132, 28, 0.9)):
        note(d, nx, ny, s)


def note(d, x, y, s=1.0, col="#5a4ad8", double=False):
    out = darken(col, 0.5)
    d.ellipse(x, y + 18 * s, 7 * s, 5 * s, fill=col, stroke=out, stroke_width=2,
              transform=f"rotate(-20 {num(x)} {num(y + 18 * s)})")
    d.path(f"M{num(x + 6 * s)} {num(y + 16 * s)} L{num(x + 6 * s)} {num(y - 8 * s)}",
           stroke=out, stroke_width=3 * s, stroke_linecap="round")
    if double:
        d.ellipse(x + 22 * s, y + 14 * s, 7 * s, 5 * s, fill=col, stroke=out, stroke_width=2,
                  transform=f"rotate(-20 {num(x + 22 * s)} {num(y + 14 * s)})")
        d.path(f"M{num(x + 28 * s)} {num(y + 12 * s)} L{num(x + 28 * s)} {num(y - 12 * s)}",
               stroke=out, stroke_width=3 * s, stroke_linecap="round")
        d.path(f"M{num(x + 6 * s)} {num(y - 8 * s)} L{num(x + 28 * s)} {num(y - 12 * s)} "
               f"L{num(x + 28 * s)} {num(y - 5 * s)} L{num(x + 6 * s)} {num(y - 1 * s)} Z",
               fill=out)
    else:
        d.path(f"M{num(x + 6 * s)} {num(y - 8 * s)} Q{num(x + 18 * s)} {num(y - 2 * s)} "
               f"{num(x + 14 * s)} {num(y + 8 * s)}", fill="none", stroke=out,
               stroke_width=3 * s, stroke_linecap="round")


def face_surprised(d):
    x, y = EYE
    # Wide white eye with a small pupil, covering the usual eye.
    d.ellipse(x, y, 12, 14, fill="#ffffff", stroke="#2a1f1a", stroke_width=2.5)
    d.circle(x - 1, y + 1, 4.5, fill="#2a1f1a")
    d.circle(x - 2.5, y - 1, 1.5, fill="#ffffff")
    d.path(f"M{num(x - 10)} {num(y - 20)} Q{num(x)} {num(y - 27)} {num(x + 10)} {num(y - 22)}",
           fill="none", stroke="#2a1f1a", stroke_width=2.6, stroke_linecap="round")
    # An exclamation mark drawn as shapes, and a sweat drop.
    d.path("M150 14 L162 14 L158 52 L154 52 Z", fill="#ff5a3a", stroke="#8a200a",
           stroke_width=2.5, stroke_linejoin="round")
    d.circle(156, 62, 5.5, fill="#ff5a3a", stroke="#8a200a", stroke_width=2.5)
    d.path("M136 70 C130 80 130 88 136 90 C142 88 142 80 136 70 Z", fill="#8fd0ff",
           stroke="#2f6fa8", stroke_width=2)
    # Small ring mouth on the beak.
    d.ellipse(44, 98, 5, 4, fill="#8a2a1a", stroke="#4a1a0a", stroke_width=1.5)


def face_sleepy(d):
    x, y = EYE
    draw_cheeks(d, "#ff9aae", op=0.5)
    # A sleep mask over the eyes, with a closed eye drawn on it.
    d.path(f"M{num(x - 22)} {num(y - 10)} C{num(x - 10)} {num(y - 16)} {num(x + 14)} "
           f"{num(y - 16)} {num(x + 26)} {num(y - 8)} L{num(x + 26)} {num(y + 8)} "
           f"C{num(x + 14)} {num(y + 14)} {num(x - 10)} {num(y + 14)} {num(x - 22)} "
           f"{num(y + 10)} Z", fill="#8a8ae8", stroke="#3a3a8a", stroke_width=2.5,
           stroke_linejoin="round")
    d.path(f"M{num(x + 26)} {num(y - 4)} L{num(x + 60)} {num(y - 12)}", stroke="#3a3a8a",
           stroke_width=3, stroke_linecap="round")
    d.path(f"M{num(x - 9)} {num(y)} Q{num(x)} {num(y + 7)} {num(x + 9)} {num(y)}", fill="none",
           stroke="#ffffff", stroke_width=2.5, stroke_linecap="round")
    for i in range(3):
        a = math.radians(60 + i * 30)
        d.line(x + 9 * math.cos(a) - 2, y + 5 * math.sin(a) + 1, x + 13 * math.cos(a) - 2,
               y + 9 * math.sin(a) + 1, stroke="#ffffff", stroke_width=1.8,
               stroke_linecap="round")
    d.poly(star5(x + 16, y - 6, 4), fill="#ffe066")
    # Z z z as zigzag strokes, and a snot bubble at the beak.
    for zx, zy, s in ((140, 50, 1.0), (160, 26, 0.75), (176, 8, 0.55)):
        z = 12 * s
        d.path(f"M{num(zx - z)} {num(zy - z)} L{num(zx + z)} {num(zy - z)} L{num(zx - z)} "
               f"{num(zy + z)} L{num(zx + z)} {num(zy + z)}", fill="none", stroke="#3a3a8a",
               stroke_width=7 * s + 2, stroke_linecap="round", stroke_linejoin="round")
        d.path(f"M{num(zx - z)} {num(zy - z)} L{num(zx + z)} {num(zy - z)} L{num(zx - z)} "
               f"{num(zy + z)} L{num(zx + z)} {num(zy + z)}", fill="none", stroke="#b8c8ff",
               stroke_width=7 * s - 2, stroke_linecap="round", stroke_linejoin="round")
    d.circle(30, 104, 9, fill="#cfeaff", fill_opacity=0.7, stroke="#6aa8d8", stroke_width=2)
    d.circle(27, 101, 2.5, fill="#ffffff")


FACES = {"happy": face_happy, "sing": face_sing, "surprised": face_surprised,
         "sleepy": face_sleepy}


# ---------------------------------------------------------------------------------------------
# Idle-action props (drawn in the model frame, shown on the prop layer's node).


def act_mirror(d):
    cx, cy = 24, 84
    d.path(f"M{cx + 8} {cy + 20} L{cx + 22} {cy + 62}", stroke="#7a4a1a", stroke_width=10,
           stroke_linecap="round")
    d.path(f"M{cx + 8} {cy + 20} L{cx + 22} {cy + 62}", stroke="#c98a4a", stroke_width=6,
           stroke_linecap="round")
    d.ellipse(cx, cy, 22, 27, fill=d.linear([(0, GOLD), (1, "#d88a0a")]), stroke="#7a4a06",
              stroke_width=3.5)
    d.ellipse(cx, cy, 16, 21, fill=d.linear([(0, "#f4fbff"), (0.5, "#bfe4fb"), (1, "#8fc8f0")],
                                            x1=0, y1=0, x2=100, y2=100))
    d.path(f"M{cx - 8} {cy - 6} L{cx + 2} {cy - 16} M{cx - 8} {cy + 4} L{cx + 8} {cy - 12}",
           stroke="#ffffff", stroke_width=3, stroke_linecap="round")
    sparkle(d, cx + 18, cy - 26, 6, col="#ffffff")
    sparkle(d, cx + 18, cy - 26, 3, col=GOLD)


def act_paint(d):
    # A small easel with a canvas in front, a brush held at the beak, and paint dots.
    d.path("M6 184 L24 66 M52 184 L34 66 M29 66 L29 184", stroke="#7a4a1a", stroke_width=6,
           stroke_linecap="round")
    d.path("M6 184 L24 66 M52 184 L34 66 M29 66 L29 184", stroke="#c98a4a", stroke_width=3,
           stroke_linecap="round")
    d.rect(0, 70, 58, 62, rx=3, fill="#fffdf5", stroke="#6a4a2a", stroke_width=3.5)
    d.rect(-2, 130, 62, 7, rx=2, fill="#a86a2a", stroke="#6a4a2a", stroke_width=2)
    d.circle(18, 90, 9, fill="#ffd84a")
    d.path("M4 124 C14 106 26 112 34 118 C42 110 50 112 56 120 L56 128 L4 128 Z",
           fill="#6fd36a")
    d.path("M40 82 l4 8 l8 -2 l-4 8 l4 6", fill="none", stroke="#4fb4f0", stroke_width=3,
           stroke_linecap="round")
    # Brush.
    d.path("M42 98 L64 108", stroke="#7a4a1a", stroke_width=7, stroke_linecap="round")
    d.path("M42 98 L64 108", stroke="#e8b04a", stroke_width=4, stroke_linecap="round")
    d.path("M42 98 L34 94 L38 101 Z", fill="#e84a4a", stroke="#6a1010", stroke_width=2,
           stroke_linejoin="round")
    for x, y, c in ((70, 176, "#e84a4a"), (80, 182, "#4fb4f0"), (62, 184, "#ffd84a")):
        d.ellipse(x, y, 4, 2.4, fill=c)


def act_newspaper(d):
    # A folded newspaper held open in front of the chest (lines and boxes, no letters).
    d.path("M46 96 L118 104 L112 176 L38 166 Z", fill="#f4f1e8", stroke="#5a5448",
           stroke_width=3.5, stroke_linejoin="round")
    d.path("M118 104 L150 112 L146 180 L112 176 Z", fill="#e4dfd2", stroke="#5a5448",
           stroke_width=3.5, stroke_linejoin="round")
    d.path("M52 108 L110 114", stroke="#3a3630", stroke_width=6, stroke_linecap="round")
    d.path("M54 122 L80 125 L78 146 L52 143 Z", fill="#a8b8c8", stroke="#5a5448",
           stroke_width=1.5)
    for i in range(5):
        y = 128 + i * 7
        d.path(f"M86 {y} L106 {y + 2}", stroke="#8a8478", stroke_width=2.5,
               stroke_linecap="round")
    for i in range(3):
        y = 152 + i * 7
        d.path(f"M50 {y} L106 {y + 5}", stroke="#8a8478", stroke_width=2.5,
               stroke_linecap="round")
    for i in range(6):
        y = 122 + i * 8
        d.path(f"M120 {y} L142 {y + 2}", stroke="#8a8478", stroke_width=2.5,
               stroke_linecap="round")


def act_demo(d):
    # A protest sign on a stick: an egg with a cross over it.
    d.path("M60 40 L70 184", stroke="#7a4a1a", stroke_width=10, stroke_linecap="round")
    d.path("M60 40 L70 184", stroke="#c98a4a", stroke_width=6, stroke_linecap="round")
    d.rect(8, -8, 104, 76, rx=8, fill="#fffdf5", stroke="#5a4a3a", stroke_width=4,
           transform="rotate(-6 60 30)")
    d.ellipse(60, 30, 18, 23, fill="#ffe9c8", stroke="#a8784a", stroke_width=3.5)
    d.path("M36 6 L84 54 M84 6 L36 54", stroke="#e83a3a", stroke_width=8,
           stroke_linecap="round")


def act_song(d):
    note(d, 20, 34, 1.2, col="#5a4ad8", double=True)
    note(d, 140, 6, 0.9, col="#e84a8a")
    note(d, 176, 48, 0.8, col="#3ab86a")
    note(d, 4, 96, 0.7, col="#ff9a2a")


def act_phone(d):
    # A smartphone held up to the face, with a little heart on the screen.
    d.rect(14, 62, 38, 66, rx=8, fill="#2a2f3a", stroke="#10131a", stroke_width=3,
           transform="rotate(-12 33 95)")
    d.rect(19, 70, 28, 48, rx=4, fill=d.linear([(0, "#8fd8ff"), (1, "#5a8af0")]),
           transform="rotate(-12 33 95)")
    d.path(heart_d(32, 92, 8), fill="#ff5a7a", transform="rotate(-12 33 95)")
    d.circle(40, 126, 2.5, fill="#5a6270", transform="rotate(-12 33 95)")
    for r in (8, 14):
        d.path(f"M{12 - r * 0.5} {60 - r * 0.8} A{r} {r} 0 0 0 {12 - r * 0.95} {60 + r * 0.1}",
               fill="none", stroke="#5a8af0", stroke_width=2.5, stroke_linecap="round")


ACTS = {"mirror": act_mirror, "paint": act_paint, "newspaper": act_newspaper,
        "demo": act_demo, "song": act_song, "phone": act_phone}
