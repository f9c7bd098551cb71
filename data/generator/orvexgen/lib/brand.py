"""The game's title lettering and the studio's mark, shared by the splash and the menu."""
from PIL import Image, ImageDraw, ImageChops

from . import clipart, draw, icons, text, theme

MAGNIFIER = "office/magnifying_glass_teudimu_01.png"
INPUTS = [MAGNIFIER]


def _lettering(words, size, fill_top, fill_bottom, edge, edge_width, path=None, accent=None):
    """Big lettering: a gradient fill inside a dark outline, on a transparent canvas.

    accent: (character, top colour, bottom colour) fills that character (its first
    occurrence) with its own gradient.
    """
    fnt = text.font(size, True, path)
    x0, y0, x1, y1 = fnt.getbbox(words, stroke_width=edge_width)
    pad = edge_width + 4
    w, h = x1 - x0 + 2 * pad, y1 - y0 + 2 * pad
    origin = (pad - x0, pad - y0)
    outer = Image.new("L", (w, h), 0)
    ImageDraw.Draw(outer).text(origin, words, font=fnt, fill=255, stroke_width=edge_width, stroke_fill=255)
    inner = Image.new("L", (w, h), 0)
    ImageDraw.Draw(inner).text(origin, words, font=fnt, fill=255)
    img = draw.fill(w, h, edge, outer)
    top, bottom = pad + (-y0 + fnt.getbbox("A")[1]), pad + (y1 - y0) - edge_width
    grad = draw.vgradient(w, h, [(top / h, fill_top), (bottom / h, fill_bottom)])
    img.alpha_composite(draw.with_mask(grad, inner))
    if accent:
        ch, a_top, a_bottom = accent
        i = words.index(ch)
        ax0 = origin[0] + fnt.getlength(words[:i])
        ax1 = origin[0] + fnt.getlength(words[:i + 1])
        span = Image.new("L", (w, h), 0)
        ImageDraw.Draw(span).rectangle([ax0 - 1, 0, ax1 + 1, h], fill=255)
        agrad = draw.vgradient(w, h, [(top / h, a_top), (bottom / h, a_bottom)])
        img.alpha_composite(draw.with_mask(agrad, ImageChops.multiply(inner, span)))
    # a thin light line along the top inside of each letter
    shine = ImageChops.subtract(inner, inner.transform(inner.size, Image.AFFINE, (1, 0, 0, 0, 1, -2)))
    img.alpha_composite(draw.fill(w, h, (255, 255, 250), shine.point(lambda v: v * 2 // 3)))
    return img


def title_logo(title, tagline, size=64):
    """The title lettering with a magnifying glass leaning on it and the tagline below."""
    edge = max(3, size // 13)
    accent = ("&", theme.ORANGE_TOP, theme.ORANGE_DEEP) if "&" in title else None
    word = _lettering(title, size, (255, 252, 236), (255, 206, 128), theme.WOOD_DARK, edge, accent=accent)
    glass = clipart.warm(clipart.load(MAGNIFIER), saturation=0.85, warmth=0.12)
    glass = draw.rotate(draw.fit(glass, size * 1.2, size * 1.2), 12)
    tag_font = text.font(max(12, size * 5 // 16), True)
    tag = text.label(tagline, tag_font, theme.CARAMEL_DARK, stroke=max(2, size // 22), stroke_color=theme.CREAM)
    paw = icons.paw(int(tag.height * 1.1), theme.ORANGE, tilt=-12)
    gap = size // 12
    W = word.width + glass.width // 2
    top = glass.height // 3
    H = top + word.height + gap + tag.height
    out = draw.blank(W, H)
    draw.over(out, word, (0, top))
    draw.over(out, glass, (word.width - glass.width // 2 - size // 8, 0))
    ty = top + word.height + gap - size // 8
    tx = (word.width - tag.width) // 2
    draw.over(out, tag, (tx, ty))
    draw.over(out, paw, (tx - paw.width - 4, ty + (tag.height - paw.height) // 2))
    draw.over(out, icons.paw(int(tag.height * 1.1), theme.ORANGE, tilt=12),
              (tx + tag.width + 4, ty + (tag.height - paw.height) // 2))
    return draw.with_soft_shadow(draw.trim(out), offset=(0, size // 16 + 2), blur=size // 12 + 2, opacity=0.4)


def studio_mark(name, size=56):
    """The studio's mark: an orange badge with a paw and the name in round letters."""
    badge_d = int(size * 1.6)
    badge = draw.blank(badge_d, badge_d)
    disc = draw.ellipse_mask(badge_d, badge_d, (2, 2, badge_d - 2, badge_d - 2))
    badge.alpha_composite(draw.fill(badge_d, badge_d, theme.ORANGE_EDGE, disc))
    grad = draw.vgradient(badge_d, badge_d, [(0.0, theme.ORANGE_TOP), (1.0, theme.ORANGE_DEEP)])
    badge.alpha_composite(draw.with_mask(grad, draw.ellipse_mask(badge_d, badge_d, (6, 6, badge_d - 6, badge_d - 6))))
    glyph = icons.paw(int(badge_d * 0.66), theme.CREAM)
    draw.over(badge, glyph, ((badge_d - glyph.width) / 2, (badge_d - glyph.height) / 2 - 2))
    word = text.label(name, text.font(size, True), theme.INK)
    sub = text.label("games", text.font(size // 3, True), theme.CARAMEL)
    W = badge.width + size // 3 + max(word.width, sub.width)
    H = max(badge.height, word.height + sub.height)
    out = draw.blank(W, H)
    draw.over(out, badge, (0, (H - badge.height) // 2))
    x = badge.width + size // 3
    y = (H - word.height - sub.height) // 2
    draw.over(out, word, (x, y))
    draw.over(out, sub, (x + word.width - sub.width - 6, y + word.height + 1))
    return draw.with_soft_shadow(out, offset=(0, 3), blur=4, opacity=0.25)
