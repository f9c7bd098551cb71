"""Small glyphs drawn by code: paws, hearts, gears, arrows and the like.

Each function returns a size x size RGBA picture in one colour, drawn supersampled. They
go on buttons, rules pages and cursors.
"""
import math

from . import draw


def _poly(d, s, pts, color):
    d.polygon([(x * s, y * s) for x, y in pts], fill=color)


def _ell(d, s, cx, cy, rx, ry, color, rot=0.0):
    if rot == 0.0:
        d.ellipse([(cx - rx) * s, (cy - ry) * s, (cx + rx) * s, (cy + ry) * s], fill=color)
        return
    pts = []
    for i in range(48):
        t = 2 * math.pi * i / 48
        x, y = rx * math.cos(t), ry * math.sin(t)
        c, n = math.cos(rot), math.sin(rot)
        pts.append((cx + x * c - y * n, cy + x * n + y * c))
    _poly(d, s, pts, color)


def _col(color):
    return tuple(color[:3]) + ((color[3],) if len(color) > 3 else (255,))


def paw(size, color, tilt=0.0):
    """A paw print: one big pad and four toes. tilt in degrees."""
    c = _col(color)
    r = math.radians(tilt)

    def rot(x, y):
        x, y = x - 0.5, y - 0.5
        return (0.5 + x * math.cos(r) - y * math.sin(r)) * size, (0.5 + x * math.sin(r) + y * math.cos(r)) * size

    def paint(d, s):
        px, py = rot(0.5, 0.66)
        _ell(d, s, px, py, size * 0.23, size * 0.19, c, r)
        # the heel pad's three lobes
        for dx in (-0.11, 0.11):
            qx, qy = rot(0.5 + dx, 0.74)
            _ell(d, s, qx, qy, size * 0.13, size * 0.12, c, r)
        for (tx, ty, tr, ang) in ((0.2, 0.42, 0.095, -0.5), (0.38, 0.24, 0.105, -0.2),
                                  (0.62, 0.24, 0.105, 0.2), (0.8, 0.42, 0.095, 0.5)):
            x, y = rot(tx, ty)
            _ell(d, s, x, y, size * tr, size * tr * 1.25, c, r + ang)
    return draw.supersample(size, size, paint)


def heart(size, color):
    c = _col(color)

    def paint(d, s):
        pts = []
        for i in range(120):
            t = 2 * math.pi * i / 120
            x = 16 * math.sin(t) ** 3
            y = 13 * math.cos(t) - 5 * math.cos(2 * t) - 2 * math.cos(3 * t) - math.cos(4 * t)
            pts.append((size / 2 + x * size / 36, size * 0.46 - y * size / 36))
        _poly(d, s, pts, c)
    return draw.supersample(size, size, paint)


def play(size, color):
    c = _col(color)

    def paint(d, s):
        m = size * 0.2
        pts = [(m * 1.25, m), (size - m * 0.9, size / 2), (m * 1.25, size - m)]
        _poly(d, s, pts, c)
        w = max(1, int(size * 0.12 * s))
        d.line([(x * s, y * s) for x, y in pts + [pts[0]]], fill=c, width=w, joint="curve")
    return draw.supersample(size, size, paint)


def gear(size, color, teeth=8):
    c = _col(color)

    def paint(d, s):
        cx = cy = size / 2
        ro, ri = size * 0.46, size * 0.34
        pts = []
        n = teeth * 4
        for i in range(n):
            t = 2 * math.pi * (i + 0.5) / n
            rr = ro if (i % 4) in (0, 1) else ri
            pts.append((cx + rr * math.cos(t), cy + rr * math.sin(t)))
        _poly(d, s, pts, c)
        _ell(d, s, cx, cy, ri * 0.98, ri * 0.98, c)
        _ell(d, s, cx, cy, size * 0.14, size * 0.14, (0, 0, 0, 0))
    return draw.supersample(size, size, paint)


def book(size, color):
    c = _col(color)

    def paint(d, s):
        m = size * 0.1
        top, bot = size * 0.22, size * 0.82
        mid = size / 2
        # two pages bending down to the spine
        left = [(m, top), (mid - size * 0.04, top + size * 0.06), (mid - size * 0.04, bot), (m, bot - size * 0.06)]
        right = [(mid + size * 0.04, top + size * 0.06), (size - m, top), (size - m, bot - size * 0.06),
                 (mid + size * 0.04, bot)]
        _poly(d, s, left, c)
        _poly(d, s, right, c)
        lw = max(1, int(size * 0.05 * s))
        hole = (0, 0, 0, 0)
        for i in range(3):
            y = top + size * (0.17 + 0.14 * i)
            d.line([((m + size * 0.07) * s, y * s), ((mid - size * 0.1) * s, (y + size * 0.03) * s)], fill=hole, width=lw)
            d.line([((mid + size * 0.1) * s, (y + size * 0.03) * s), ((size - m - size * 0.07) * s, y * s)], fill=hole, width=lw)
    return draw.supersample(size, size, paint)


def person(size, color):
    c = _col(color)

    def paint(d, s):
        _ell(d, s, size / 2, size * 0.32, size * 0.19, size * 0.19, c)
        d.pieslice([size * 0.14 * s, size * 0.56 * s, size * 0.86 * s, size * 1.3 * s], 180, 360, fill=c)
    return draw.supersample(size, size, paint)


def door(size, color):
    """Leaving: an open door with an arrow."""
    c = _col(color)

    def paint(d, s):
        w = max(1, int(size * 0.1 * s))
        d.rounded_rectangle([size * 0.14 * s, size * 0.1 * s, size * 0.6 * s, size * 0.9 * s],
                            radius=size * 0.06 * s, outline=c, width=w)
        _poly(d, s, [(size * 0.14, size * 0.1), (size * 0.42, size * 0.2), (size * 0.42, size * 0.98),
                     (size * 0.14, size * 0.9)], c)
        y = size * 0.5
        d.line([(size * 0.5 * s, y * s), (size * 0.84 * s, y * s)], fill=c, width=w)
        _poly(d, s, [(size * 0.94, y), (size * 0.76, y - size * 0.15), (size * 0.76, y + size * 0.15)], c)
    return draw.supersample(size, size, paint)


def arrow(size, color, direction):
    """A solid triangle pointing "up", "down", "left" or "right"."""
    c = _col(color)
    a, b = size * 0.24, size * 0.78
    pts = {"up": [(size / 2, a), (b, size * 0.68), (size - b, size * 0.68)],
           "down": [(size / 2, size - a), (b, size * 0.32), (size - b, size * 0.32)],
           "left": [(a, size / 2), (size * 0.68, b), (size * 0.68, size - b)],
           "right": [(size - a, size / 2), (size * 0.32, b), (size * 0.32, size - b)]}[direction]

    def paint(d, s):
        _poly(d, s, pts, c)
        d.line([(x * s, y * s) for x, y in pts + [pts[0]]], fill=c, width=max(1, int(size * 0.08 * s)), joint="curve")
    return draw.supersample(size, size, paint)


def check(size, color, weight=0.16):
    c = _col(color)

    def paint(d, s):
        pts = [(size * 0.2, size * 0.54), (size * 0.42, size * 0.76), (size * 0.82, size * 0.26)]
        d.line([(x * s, y * s) for x, y in pts], fill=c, width=int(size * weight * s), joint="curve")
        r = size * weight / 2
        for x, y in (pts[0], pts[-1]):
            _ell(d, s, x, y, r, r, c)
    return draw.supersample(size, size, paint)


def plus(size, color):
    c = _col(color)

    def paint(d, s):
        t = size * 0.16
        d.rounded_rectangle([(size / 2 - t / 2) * s, size * 0.18 * s, (size / 2 + t / 2) * s, size * 0.82 * s],
                            radius=t / 2 * s, fill=c)
        d.rounded_rectangle([size * 0.18 * s, (size / 2 - t / 2) * s, size * 0.82 * s, (size / 2 + t / 2) * s],
                            radius=t / 2 * s, fill=c)
    return draw.supersample(size, size, paint)


def cross(size, color):
    c = _col(color)

    def paint(d, s):
        w = int(size * 0.16 * s)
        a, b = size * 0.24, size * 0.76
        d.line([(a * s, a * s), (b * s, b * s)], fill=c, width=w)
        d.line([(a * s, b * s), (b * s, a * s)], fill=c, width=w)
        for x, y in ((a, a), (b, b), (a, b), (b, a)):
            _ell(d, s, x, y, size * 0.08, size * 0.08, c)
    return draw.supersample(size, size, paint)


def magnifier(size, color, glass=None):
    """A magnifying glass; `glass` fills the lens (None leaves it clear)."""
    c = _col(color)

    def paint(d, s):
        cx, cy, r = size * 0.4, size * 0.4, size * 0.27
        w = size * 0.09
        if glass:
            _ell(d, s, cx, cy, r, r, _col(glass))
        d.ellipse([(cx - r) * s, (cy - r) * s, (cx + r) * s, (cy + r) * s], outline=c, width=int(w * s))
        d.line([((cx + r * 0.72) * s, (cy + r * 0.72) * s), (size * 0.88 * s, size * 0.88 * s)], fill=c,
               width=int(size * 0.15 * s))
        _ell(d, s, size * 0.88, size * 0.88, size * 0.075, size * 0.075, c)
    return draw.supersample(size, size, paint)


def sparkle(size, color, thin=0.16):
    """A four-pointed twinkle."""
    c = _col(color)

    def paint(d, s):
        h = size / 2
        t = size * thin
        pts = []
        for i in range(8):
            ang = math.pi / 4 * i - math.pi / 2
            rr = h * 0.98 if i % 2 == 0 else t
            pts.append((h + rr * math.cos(ang), h + rr * math.sin(ang)))
        _poly(d, s, pts, c)
    return draw.supersample(size, size, paint)


def clock(size, color, face=None):
    c = _col(color)

    def paint(d, s):
        cx = cy = size / 2
        r = size * 0.42
        if face:
            _ell(d, s, cx, cy, r, r, _col(face))
        d.ellipse([(cx - r) * s, (cy - r) * s, (cx + r) * s, (cy + r) * s], outline=c, width=int(size * 0.09 * s))
        w = int(size * 0.08 * s)
        d.line([(cx * s, cy * s), (cx * s, (cy - r * 0.62) * s)], fill=c, width=w)
        d.line([(cx * s, cy * s), ((cx + r * 0.48) * s, (cy + r * 0.18) * s)], fill=c, width=w)
        _ell(d, s, cx, cy, size * 0.06, size * 0.06, c)
    return draw.supersample(size, size, paint)


def info(size, color):
    c = _col(color)

    def paint(d, s):
        _ell(d, s, size / 2, size * 0.24, size * 0.1, size * 0.1, c)
        d.rounded_rectangle([size * 0.4 * s, size * 0.42 * s, size * 0.6 * s, size * 0.86 * s], radius=size * 0.08 * s, fill=c)
    return draw.supersample(size, size, paint)


def envelope(size, color):
    c = _col(color)

    def paint(d, s):
        w = int(size * 0.08 * s)
        d.rounded_rectangle([size * 0.1 * s, size * 0.24 * s, size * 0.9 * s, size * 0.78 * s], radius=size * 0.06 * s,
                            outline=c, width=w)
        d.line([(size * 0.12 * s, size * 0.27 * s), (size * 0.5 * s, size * 0.55 * s), (size * 0.88 * s, size * 0.27 * s)],
               fill=c, width=w, joint="curve")
    return draw.supersample(size, size, paint)


BY_NAME = {
    "paw": paw, "heart": heart, "play": play, "gear": gear, "book": book, "person": person, "door": door,
    "check": check, "plus": plus, "cross": cross, "magnifier": magnifier, "sparkle": sparkle, "clock": clock,
    "info": info, "envelope": envelope,
    "left": lambda n, c: arrow(n, c, "left"), "right": lambda n, c: arrow(n, c, "right"),
    "up": lambda n, c: arrow(n, c, "up"), "down": lambda n, c: arrow(n, c, "down"),
}


def named(name, size, color):
    return BY_NAME[name](size, color)
