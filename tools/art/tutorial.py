"""The tutorial's pictures: the president of the chicken company who talks the new farmer
through the farm, the hand that points at what to press, and the speech panel."""

from art.svg import Doc, darken, lighten


def president(d):
    """A plump white hen in a dark suit with a red tie and a gold chain, a top hat on her comb,
    one wing raised as if explaining. 300 x 360."""
    white, suit, tie = "#fbf7ef", "#2f3547", "#d8423a"
    line = "#3a2a20"
    # shadow
    d.ellipse(150, 344, 100, 14, fill="#000000", fill_opacity="0.18")
    # legs
    for x in (118, 178):
        d.path(f"M{x} 300 L{x} 336 M{x} 336 l-14 6 M{x} 336 l14 6 M{x} 336 l0 8",
               stroke="#e8a23a", stroke_width=8, stroke_linecap="round", fill="none")
    # tail feathers
    d.path("M58 210 C20 170 26 120 46 100 C56 140 70 160 84 178 Z", fill=white, stroke=line,
           stroke_width=5, stroke_linejoin="round")
    # body (the suit)
    d.path("M60 200 C60 120 240 120 246 200 C252 280 210 316 150 316 C90 316 56 280 60 200 Z",
           fill=d.linear([(0, lighten(suit, 0.15)), (1, darken(suit, 0.2))]), stroke=line,
           stroke_width=6)
    # shirt front and lapels
    d.path("M122 150 L150 250 L178 150 Z", fill="#ffffff", stroke=line, stroke_width=3)
    d.path("M122 150 L108 206 L140 196 Z", fill=darken(suit, 0.3))
    d.path("M178 150 L192 206 L160 196 Z", fill=darken(suit, 0.3))
    # tie
    d.path("M142 156 L158 156 L154 168 L164 226 L150 242 L136 226 L146 168 Z", fill=tie,
           stroke=darken(tie, 0.4), stroke_width=3, stroke_linejoin="round")
    # gold watch chain
    d.path("M186 236 Q204 252 222 232", fill="none", stroke="#f0c040", stroke_width=5,
           stroke_linecap="round")
    # raised wing (pointing up and out)
    d.path("M232 190 C262 170 280 128 270 96 C290 110 292 150 276 186 C266 208 246 214 232 206 Z",
           fill=suit, stroke=line, stroke_width=5, stroke_linejoin="round")
    d.ellipse(272, 94, 14, 12, fill=white, stroke=line, stroke_width=4)
    # head
    d.circle(150, 104, 56, fill=d.radial([(0, "#ffffff"), (1, white)], fx=40, fy=35),
             stroke=line, stroke_width=6)
    # comb peeking under the hat
    d.path("M118 58 C116 40 134 40 136 52 C138 36 158 36 158 52 C162 40 180 44 176 60 Z",
           fill="#e2463a", stroke=darken("#e2463a", 0.4), stroke_width=4)
    # top hat
    d.rect(104, 44, 92, 14, rx=6, fill="#23232b", stroke=line, stroke_width=4)
    d.rect(118, -2, 64, 50, rx=6, fill="#2b2b34", stroke=line, stroke_width=4)
    d.rect(118, 30, 64, 10, fill=tie)
    # eyes with a monocle on the right
    d.circle(130, 100, 8, fill="#2a1a14")
    d.circle(133, 97, 3, fill="#ffffff")
    d.circle(172, 100, 8, fill="#2a1a14")
    d.circle(175, 97, 3, fill="#ffffff")
    d.circle(172, 100, 16, fill="none", stroke="#f0c040", stroke_width=4)
    d.path("M186 108 Q196 130 190 150", fill="none", stroke="#f0c040", stroke_width=3)
    # beak and wattle
    d.path("M140 114 L164 114 L152 132 Z", fill="#f4a93a", stroke=darken("#f4a93a", 0.4),
           stroke_width=3, stroke_linejoin="round")
    d.path("M146 132 C140 150 160 150 156 132 Z", fill="#e2463a")
    # rosy cheeks
    d.ellipse(116, 120, 10, 6, fill="#ff9a9a", fill_opacity="0.6")
    d.ellipse(186, 122, 10, 6, fill="#ff9a9a", fill_opacity="0.6")


def hand(d):
    """A white-gloved hand pointing up with its index finger; the fingertip is at the top
    middle of the picture (the point it names). 160 x 200."""
    glove, line = "#ffffff", "#3a2a20"
    # cuff
    d.rect(46, 150, 76, 44, rx=12, fill="#ffd24a", stroke=line, stroke_width=6)
    # palm and folded fingers
    d.path("M44 96 C40 80 56 74 66 84 L66 70 C66 58 84 58 86 70 L86 72 C88 62 106 62 106 74 "
           "L106 80 C108 70 126 72 126 86 L126 126 C126 146 112 154 96 154 L72 154 "
           "C56 154 46 140 44 126 Z",
           fill=glove, stroke=line, stroke_width=6, stroke_linejoin="round")
    # index finger pointing up
    d.path("M62 96 L62 22 C62 6 88 6 88 22 L88 96 Z", fill=glove, stroke=line, stroke_width=6,
           stroke_linejoin="round")
    d.path("M70 20 Q75 14 80 20", fill="none", stroke="#d8d0c8", stroke_width=4,
           stroke_linecap="round")
    for x in (96, 116):
        d.path(f"M{x} 84 L{x} 100", stroke="#cfc6bc", stroke_width=4, stroke_linecap="round")


def speech(d):
    """The president's speech panel: cream with a brown frame, 760 x 250."""
    d.rect(6, 14, 748, 230, rx=40, fill="#5a3a1e", fill_opacity="0.3")
    d.rect(6, 6, 748, 230, rx=40, fill="#fffaf0", stroke="#8a5a2a", stroke_width=8)
    d.rect(22, 22, 716, 198, rx=30, fill="none", stroke="#f0d8a8", stroke_width=4)


def files():
    out = {}
    for name, w, h, fn in (("Tutorial/president", 300, 360, president),
                           ("Tutorial/hand", 160, 200, hand),
                           ("Tutorial/speech", 760, 250, speech)):
        doc = Doc(w, h)
        fn(doc)
        out[name] = doc
    return out
