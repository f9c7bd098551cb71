"""Painted surroundings for the search scenes: walls, floors, windows, shelves,
cupboards, skies and lawns, drawn by code in the game's warm palette, so that the clip
art placed on them sits in one picture.
"""
import math
import random

from PIL import Image, ImageDraw, ImageFilter

from . import draw


def rng(name):
    return random.Random("rooms " + name)


def band(w, h, x0, y0, x1, y1):
    m = Image.new("L", (w, h), 0)
    m.paste(255, (int(x0), int(y0), int(x1), int(y1)))
    return m


def rect(img, box, color):
    w, h = img.size
    img.alpha_composite(draw.fill(w, h, color, band(w, h, *box)))


def rrect(img, box, radius, color):
    w, h = img.size
    x0, y0, x1, y1 = box
    m = draw.mask_supersample(w, h, lambda d, s: d.rounded_rectangle([x0 * s, y0 * s, x1 * s - 1, y1 * s - 1],
                                                                     radius=radius * s, fill=255))
    img.alpha_composite(draw.fill(w, h, color, m))


def wall(w, h, top, bottom, pattern=None, pattern_color=None, seed="wall"):
    img = draw.vgradient(w, h, [(0.0, top), (1.0, bottom)])
    r = rng(seed)
    if pattern == "stripes":
        for x in range(0, w, 36):
            rect(img, (x, 0, x + 14, h), pattern_color)
    elif pattern == "dots":
        m = draw.mask_supersample(w, h, lambda d, s: [d.ellipse([(x + (18 if (y // 32) % 2 else 0) - 4) * s, (y - 4) * s,
                                                                 (x + (18 if (y // 32) % 2 else 0) + 4) * s, (y + 4) * s],
                                                                fill=255)
                                                       for y in range(16, h, 32) for x in range(8, w + 20, 36)])
        img.alpha_composite(draw.fill(w, h, pattern_color, m))
    elif pattern == "bricks":
        for row, y in enumerate(range(0, h, 26)):
            off = 30 if row % 2 else 0
            for x in range(-off, w, 60):
                c = draw.lerp(pattern_color, top, r.uniform(0.0, 0.3))
                rrect(img, (x + 2, y + 2, x + 58, y + 24), 3, tuple(c) + (255,))
    elif pattern == "boards":
        for x in range(0, w, 44):
            c = draw.lerp(top, bottom, r.uniform(0.1, 0.6))
            rect(img, (x, 0, x + 43, h), tuple(c) + (255,))
            rect(img, (x + 43, 0, x + 44, h), tuple(pattern_color) + (255,))
    return draw.apply_grain(img, draw.noise_texture(w, h, r, strength=5, blur=0.8), 0.5)


def floor(img, y0, light, dark, kind="planks", seed="floor"):
    w, h = img.size
    r = rng(seed)
    fl = draw.vgradient(w, h - y0, [(0.0, light), (1.0, dark)])
    if kind == "planks":
        y = 0
        k = 0
        while y < h - y0:
            ph = 18 + k * 3
            rect(fl, (0, y + ph - 2, w, y + ph), tuple(draw.lerp(dark, (40, 24, 12), 0.3)) + (150,))
            off = r.uniform(0, 120)
            for x in range(int(-off), w, 160):
                rect(fl, (x, y, x + 2, y + ph), tuple(draw.lerp(dark, (40, 24, 12), 0.3)) + (110,))
            y += ph
            k += 1
    elif kind == "tiles":
        for ty in range(0, h - y0, 30):
            for tx in range(0, w, 30):
                if (tx // 30 + ty // 30) % 2:
                    rect(fl, (tx, ty, tx + 30, ty + 30), tuple(draw.lerp(light, dark, 0.5)) + (120,))
    fl = draw.apply_grain(fl, draw.noise_texture(w, h - y0, r, strength=6, blur=0.8), 0.6)
    img.alpha_composite(fl, (0, y0))
    # the skirting board
    rect(img, (0, y0 - 10, w, y0), tuple(draw.lerp(dark, (255, 255, 255), 0.15)) + (255,))
    rect(img, (0, y0 - 1, w, y0 + 2), (60, 36, 20, 120))


def window(img, box, sky_top=(150, 200, 236), sky_bottom=(226, 240, 246), frame=(236, 226, 206), night=False):
    w, h = img.size
    x0, y0, x1, y1 = box
    rrect(img, (x0 - 8, y0 - 8, x1 + 8, y1 + 8), 6, tuple(frame) + (255,))
    glass = draw.vgradient(x1 - x0, y1 - y0, [(0.0, sky_top), (1.0, sky_bottom)])
    if not night:
        for cx, cy in ((0.3, 0.35), (0.75, 0.55)):
            c = draw.ellipse_mask(x1 - x0, y1 - y0, ((x1 - x0) * cx - 26, (y1 - y0) * cy - 10, (x1 - x0) * cx + 26,
                                                     (y1 - y0) * cy + 10))
            glass.alpha_composite(draw.fill(x1 - x0, y1 - y0, (255, 255, 255, 200), c.filter(ImageFilter.GaussianBlur(3))))
    img.alpha_composite(glass, (x0, y0))
    mx, my = (x0 + x1) // 2, (y0 + y1) // 2
    rect(img, (mx - 3, y0, mx + 3, y1), tuple(frame) + (255,))
    rect(img, (x0, my - 3, x1, my + 3), tuple(frame) + (255,))
    rect(img, (x0 - 14, y1 + 6, x1 + 14, y1 + 16), tuple(draw.lerp(frame, (120, 80, 50), 0.3)) + (255,))


def curtain(w, h, color, seed="curtain"):
    """A gathered curtain panel (RGBA)."""
    out = draw.blank(w, h)
    folds = max(3, w // 16)
    for k in range(folds):
        x = k * w / folds
        shade = 0.22 * (0.5 + 0.5 * math.sin(k * 1.7))
        c = draw.lerp(color, (40, 20, 20), shade)
        rect(out, (x, 0, x + w / folds + 1, h), tuple(c) + (255,))
    hi = draw.hgradient(w, h, [(0.0, (255, 255, 255, 40)), (0.5, (255, 255, 255, 0)), (1.0, (0, 0, 0, 40))])
    out.alpha_composite(draw.with_mask(hi, out.getchannel("A")))
    rect(out, (0, 0, w, 10), tuple(draw.lerp(color, (255, 220, 150), 0.4)) + (255,))
    return out


def plank(w, h=14, color=(176, 116, 66), seed="plank"):
    """A wooden shelf board seen from the front (RGBA), with its shadow below."""
    out = draw.blank(w, h + 10)
    r = rng(seed)
    wood = draw.vgradient(w, h, [(0.0, draw.lerp(color, (255, 255, 255), 0.25)), (0.3, color),
                                 (1.0, draw.lerp(color, (40, 24, 12), 0.3))])
    wood = draw.apply_grain(wood, draw.noise_texture(w, h, r, strength=8, blur=0.5), 0.6)
    sh = draw.vgradient(w, 10, [(0.0, (60, 36, 20, 110)), (1.0, (60, 36, 20, 0))])
    out.alpha_composite(sh, (0, h))
    out.alpha_composite(wood, (0, 0))
    return out


def cabinet(w, h, color, doors=2, top=None, seed="cabinet", knobs=(214, 170, 90)):
    """The front of a counter or cupboard (RGBA): panels, knobs and a top board."""
    out = draw.blank(w, h)
    r = rng(seed)
    body = draw.vgradient(w, h, [(0.0, color), (1.0, draw.lerp(color, (40, 24, 12), 0.25))])
    body = draw.apply_grain(body, draw.noise_texture(w, h, r, strength=6, blur=0.6), 0.6)
    out.alpha_composite(body)
    dw = (w - 16) / doors
    for k in range(doors):
        x = 8 + k * dw
        rrect(out, (x + 6, 26, x + dw - 6, h - 12), 6, tuple(draw.lerp(color, (40, 24, 12), 0.18)) + (255,))
        rrect(out, (x + 10, 30, x + dw - 10, h - 16), 5, tuple(draw.lerp(color, (255, 255, 255), 0.08)) + (255,))
        kx = x + (dw - 20 if k % 2 == 0 else 14)
        rrect(out, (kx, h / 2 - 4, kx + 8, h / 2 + 4), 4, tuple(knobs) + (255,))
    topc = top or draw.lerp(color, (255, 255, 255), 0.2)
    rect(out, (0, 0, w, 16), tuple(topc) + (255,))
    rect(out, (0, 16, w, 19), (60, 36, 20, 90))
    return out


def picture(w, h, inner, frame=(176, 116, 66)):
    out = draw.blank(w, h)
    rrect(out, (0, 0, w, h), 4, tuple(frame) + (255,))
    rect(out, (6, 6, w - 6, h - 6), (255, 250, 238, 255))
    pic = draw.fit(inner, w - 18, h - 18)
    draw.over(out, pic, ((w - pic.width) / 2, (h - pic.height) / 2))
    return out


def sky(w, h, top=(150, 200, 236), bottom=(236, 244, 240), seed="sky"):
    img = draw.vgradient(w, h, [(0.0, top), (1.0, bottom)])
    r = rng(seed)
    for _ in range(4):
        cx, cy = r.uniform(40, w - 40), r.uniform(20, h * 0.3)
        m = Image.new("L", (w, h), 0)
        for k in range(6):
            rr = r.uniform(16, 28)
            dx = r.uniform(-50, 50)
            m.paste(255, (0, 0), draw.ellipse_mask(w, h, (cx + dx - rr * 1.4, cy - rr * 0.7, cx + dx + rr * 1.4, cy + rr * 0.7)))
        img.alpha_composite(draw.fill(w, h, (255, 255, 255, 190), m.filter(ImageFilter.GaussianBlur(4))))
    return img


def lawn(img, y0, light=(170, 200, 110), dark=(110, 150, 76), seed="lawn"):
    w, h = img.size
    r = rng(seed)
    g = draw.vgradient(w, h - y0, [(0.0, light), (1.0, dark)])
    blades = Image.new("L", (w, h - y0), 0)
    d = ImageDraw.Draw(blades)
    for _ in range((w * (h - y0)) // 60):
        x, y = r.uniform(0, w), r.uniform(0, h - y0)
        d.line([(x, y), (x + r.uniform(-3, 3), y - r.uniform(4, 10))], fill=r.randint(60, 160), width=1)
    g.alpha_composite(draw.fill(w, h - y0, tuple(draw.lerp(dark, (40, 70, 30), 0.3)), blades))
    img.alpha_composite(g, (0, y0))


def soft_shadow_under(img, cx, y, rx, ry=6, opacity=0.35):
    w, h = img.size
    m = draw.ellipse_mask(w, h, (cx - rx, y - ry, cx + rx, y + ry)).filter(ImageFilter.GaussianBlur(3))
    img.alpha_composite(draw.fill(w, h, (50, 30, 20), m.point(lambda v: int(v * opacity))))
