"""Text drawn into pictures: DejaVu fonts, outlines and soft shadows."""
from PIL import ImageDraw, ImageFont

from . import draw, theme

_fonts = {}


def font(size, bold=False, path=None):
    path = path or (theme.FONT_BOLD if bold else theme.FONT_REGULAR)
    key = (path, size)
    if key not in _fonts:
        _fonts[key] = ImageFont.truetype(path, size)
    return _fonts[key]


def measure(text, fnt, stroke=0):
    x0, y0, x1, y1 = fnt.getbbox(text, stroke_width=stroke)
    return x1 - x0, y1 - y0


def fit_font(text, max_width, size, bold=True, min_size=9, path=None):
    """The largest font not above `size` in which the text fits the width."""
    while size > min_size and measure(text, font(size, bold, path))[0] > max_width:
        size -= 1
    return font(size, bold, path)


def label(text, fnt, color, stroke=0, stroke_color=None, shadow=None, spacing=0):
    """The text as a tight RGBA picture.

    shadow: (dx, dy, blur, opacity, colour) or None. stroke: outline width in pixels.
    """
    w, h = measure(text, fnt, stroke)
    pad = 2 + stroke
    sh_pad = 0
    if shadow:
        dx, dy, blur, _, _ = shadow
        sh_pad = int(blur * 2 + max(abs(dx), abs(dy))) + 1
    W, H = w + 2 * (pad + sh_pad), h + 2 * (pad + sh_pad)
    x0, y0, _, _ = fnt.getbbox(text, stroke_width=stroke)
    origin = (pad + sh_pad - x0, pad + sh_pad - y0)
    layer = draw.blank(W, H)
    d = ImageDraw.Draw(layer)
    d.text(origin, text, font=fnt, fill=tuple(color) + (255,), stroke_width=stroke,
           stroke_fill=(tuple(stroke_color) + (255,)) if stroke_color else None)
    if not shadow:
        return layer
    dx, dy, blur, opacity, scolor = shadow
    sh = draw.shadow_of(layer.getchannel("A"), blur, scolor, opacity)
    out = draw.blank(W, H)
    draw.over(out, sh, (dx, dy))
    out.alpha_composite(layer)
    return out


def place(dst, text, fnt, color, center=None, left=None, top=None, **kw):
    """Draws label(...) into dst, centred on `center` or with its text box at left/top."""
    img = label(text, fnt, color, **kw)
    w, h = measure(text, fnt, kw.get("stroke", 0))
    ox = (img.width - w) // 2
    oy = (img.height - h) // 2
    if center is not None:
        x = center[0] - w / 2 - ox
        y = center[1] - h / 2 - oy
    else:
        x = left - ox
        y = top - oy
    draw.over(dst, img, (x, y))
    return w, h


def wrap(text, fnt, width):
    """Splits text into lines no wider than `width` (greedy, at blanks)."""
    lines, cur = [], ""
    for word in text.split():
        trial = word if not cur else cur + " " + word
        if measure(trial, fnt)[0] <= width or not cur:
            cur = trial
        else:
            lines.append(cur)
            cur = word
    if cur:
        lines.append(cur)
    return lines
