"""Small SVG writer and colour helpers for the art generator.

Everything here writes only what SDL2_image's built-in SVG reader draws well: paths and basic
shapes, linear and radial gradients (coordinates always in percent, the only form it places
correctly in bounding-box units), strokes, opacity and transforms. No text, styles, filters,
masks or clip paths.
"""

import math


def num(x):
    """A number as short, stable text: at most two decimals, no trailing zeros."""
    if isinstance(x, int):
        return str(x)
    s = f"{x:.2f}".rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def pts(points):
    return " ".join(f"{num(x)},{num(y)}" for x, y in points)


# ---------------------------------------------------------------------------------------------
# Colours


def rgb(c):
    c = c.lstrip("#")
    return tuple(int(c[i:i + 2], 16) for i in (0, 2, 4))


def hexc(r, g, b):
    clamp = lambda v: max(0, min(255, int(round(v))))
    return f"#{clamp(r):02x}{clamp(g):02x}{clamp(b):02x}"


def mix(a, b, t):
    ra, rb = rgb(a), rgb(b)
    return hexc(*(x + (y - x) * t for x, y in zip(ra, rb)))


def lighten(c, t):
    return mix(c, "#ffffff", t)


def darken(c, t):
    return mix(c, "#000000", t)


def outline_of(c):
    """A soft dark outline that keeps a hint of the fill's hue."""
    return mix(c, "#3a2418", 0.78)


# ---------------------------------------------------------------------------------------------
# Documents


class Doc:
    """One SVG file: gradients in <defs>, then the shapes in drawing order."""

    def __init__(self, w, h):
        self.w, self.h = w, h
        self.defs = []
        self.body = []
        self.ids = 0

    # gradients ------------------------------------------------------------------------------
    def _id(self, kind):
        self.ids += 1
        return f"{kind}{self.ids}"

    @staticmethod
    def _stops(stops):
        out = []
        for s in stops:
            off, col = s[0], s[1]
            op = s[2] if len(s) > 2 else 1
            extra = f' stop-opacity="{num(op)}"' if op != 1 else ""
            out.append(f'<stop offset="{num(off)}" stop-color="{col}"{extra}/>')
        return "".join(out)

    def linear(self, stops, x1=0, y1=0, x2=0, y2=100):
        """Linear gradient over the shape's box; coordinates in percent."""
        gid = self._id("l")
        self.defs.append(
            f'<linearGradient id="{gid}" x1="{num(x1)}%" y1="{num(y1)}%" x2="{num(x2)}%" '
            f'y2="{num(y2)}%">{self._stops(stops)}</linearGradient>')
        return f"url(#{gid})"

    def radial(self, stops, cx=50, cy=50, r=50, fx=None, fy=None):
        """Radial gradient over the shape's box; coordinates in percent."""
        gid = self._id("r")
        focus = ""
        if fx is not None:
            focus = f' fx="{num(fx)}%" fy="{num(fy)}%"'
        self.defs.append(
            f'<radialGradient id="{gid}" cx="{num(cx)}%" cy="{num(cy)}%" r="{num(r)}%"{focus}>'
            f'{self._stops(stops)}</radialGradient>')
        return f"url(#{gid})"

    # shapes ----------------------------------------------------------------------------------
    def el(self, tag, **attrs):
        parts = [f"<{tag}"]
        for k, v in attrs.items():
            if v is None:
                continue
            k = k.rstrip("_").replace("_", "-")
            if isinstance(v, float):
                v = num(v)
            parts.append(f' {k}="{v}"')
        parts.append("/>")
        self.body.append("".join(parts))

    def path(self, d, **a):
        self.el("path", d=d, **a)

    def circle(self, cx, cy, r, **a):
        self.el("circle", cx=num(cx), cy=num(cy), r=num(r), **a)

    def ellipse(self, cx, cy, rx, ry, **a):
        self.el("ellipse", cx=num(cx), cy=num(cy), rx=num(rx), ry=num(ry), **a)

    def rect(self, x, y, w, h, rx=0, **a):
        self.el("rect", x=num(x), y=num(y), width=num(w), height=num(h),
                rx=num(rx) if rx else None, **a)

    def poly(self, points, **a):
        self.el("polygon", points=pts(points), **a)

    def line(self, x1, y1, x2, y2, **a):
        self.el("line", x1=num(x1), y1=num(y1), x2=num(x2), y2=num(y2), **a)

    def open(self, transform=None, opacity=None):
        attrs = ""
        if transform:
            attrs += f' transform="{transform}"'
        if opacity is not None:
            attrs += f' opacity="{num(opacity)}"'
        self.body.append(f"<g{attrs}>")

    def close(self):
        self.body.append("</g>")

    def text(self):
        head = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{self.w}" height="{self.h}" '
                f'viewBox="0 0 {self.w} {self.h}">')
        lines = [head]
        if self.defs:
            lines.append("<defs>")
            lines.extend(self.defs)
            lines.append("</defs>")
        lines.extend(self.body)
        lines.append("</svg>")
        return "\n".join(lines) + "\n"


# ---------------------------------------------------------------------------------------------
# Shape helpers


def star_path(cx, cy, r, pinch=0.0):
    """A four-pointed sparkle: concave sides drawn with quadratic curves."""
    k = pinch
    return (f"M{num(cx)} {num(cy - r)} Q{num(cx + k)} {num(cy - k)} {num(cx + r)} {num(cy)} "
            f"Q{num(cx + k)} {num(cy + k)} {num(cx)} {num(cy + r)} "
            f"Q{num(cx - k)} {num(cy + k)} {num(cx - r)} {num(cy)} "
            f"Q{num(cx - k)} {num(cy - k)} {num(cx)} {num(cy - r)} Z")


def star5(cx, cy, r, inner=0.45, rot=0.0):
    out = []
    for i in range(10):
        a = math.radians(rot - 90 + i * 36)
        rr = r if i % 2 == 0 else r * inner
        out.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return out


def regular(cx, cy, r, n, rot=0.0):
    return [(cx + r * math.cos(math.radians(rot + 360 * i / n - 90)),
             cy + r * math.sin(math.radians(rot + 360 * i / n - 90))) for i in range(n)]


def poly_d(points, closed=True):
    d = "M" + " L".join(f"{num(x)} {num(y)}" for x, y in points)
    return d + (" Z" if closed else "")


def smooth_d(points, closed=True, t=0.5):
    """A smooth closed curve through the points (Catmull-Rom turned into cubic Beziers)."""
    n = len(points)
    if n < 3:
        return poly_d(points, closed)
    d = [f"M{num(points[0][0])} {num(points[0][1])}"]
    rng = range(n) if closed else range(n - 1)
    for i in rng:
        p0 = points[(i - 1) % n] if closed or i > 0 else points[i]
        p1 = points[i]
        p2 = points[(i + 1) % n]
        p3 = points[(i + 2) % n] if closed or i + 2 < n else p2
        c1 = (p1[0] + (p2[0] - p0[0]) * t / 3, p1[1] + (p2[1] - p0[1]) * t / 3)
        c2 = (p2[0] - (p3[0] - p1[0]) * t / 3, p2[1] - (p3[1] - p1[1]) * t / 3)
        d.append(f"C{num(c1[0])} {num(c1[1])} {num(c2[0])} {num(c2[1])} "
                 f"{num(p2[0])} {num(p2[1])}")
    if closed:
        d.append("Z")
    return " ".join(d)


def ellipse_band(cx, cy, rx, ry, y1, y2, steps=16):
    """The part of an ellipse between heights y1 and y2, as a polygon (for stripes)."""
    y1, y2 = max(y1, cy - ry + 0.01), min(y2, cy + ry - 0.01)
    if y2 <= y1:
        return []
    left, right = [], []
    for i in range(steps + 1):
        y = y1 + (y2 - y1) * i / steps
        hw = rx * math.sqrt(max(0.0, 1 - ((y - cy) / ry) ** 2))
        left.append((cx - hw, y))
        right.append((cx + hw, y))
    return left + right[::-1]


def ellipse_vband(cx, cy, rx, ry, x1, x2, steps=16):
    """The part of an ellipse between x1 and x2, as a polygon."""
    x1, x2 = max(x1, cx - rx + 0.01), min(x2, cx + rx - 0.01)
    if x2 <= x1:
        return []
    top, bot = [], []
    for i in range(steps + 1):
        x = x1 + (x2 - x1) * i / steps
        hh = ry * math.sqrt(max(0.0, 1 - ((x - cx) / rx) ** 2))
        top.append((x, cy - hh))
        bot.append((x, cy + hh))
    return top + bot[::-1]


def inside_ellipse(cx, cy, rx, ry, x, y, margin=0.0):
    return ((x - cx) / (rx - margin)) ** 2 + ((y - cy) / (ry - margin)) ** 2 <= 1.0
