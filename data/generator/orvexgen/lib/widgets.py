"""Controls drawn as pictures: button strips, check boxes, sliders, arrows, input frames
and the nine-slice frame tiles of the dialogs.

A button strip has four frames side by side, in the order the game shows them:
normal, pressed, hover (the pointer is over it) and inactive.
"""
from PIL import Image

from . import draw, icons, text, theme

STYLES = {
    # body gradient top/middle/bottom, edge, text colour, text shadow colour
    "primary": dict(top=theme.ORANGE_TOP, mid=theme.ORANGE, bottom=theme.ORANGE_DEEP, edge=theme.ORANGE_EDGE,
                    ink=theme.CREAM, ink_shadow=(150, 64, 20), glow=(255, 214, 120)),
    "secondary": dict(top=theme.SAND_TOP, mid=theme.SAND, bottom=theme.SAND_DEEP, edge=theme.SAND_EDGE,
                      ink=theme.INK, ink_shadow=(255, 255, 246), glow=(255, 226, 150)),
    "teal": dict(top=(124, 190, 180), mid=theme.TEAL, bottom=theme.TEAL_DEEP, edge=(40, 88, 84),
                 ink=theme.CREAM, ink_shadow=(30, 70, 66), glow=(190, 240, 224)),
    "inactive": dict(top=theme.GREY_TOP, mid=theme.GREY, bottom=(192, 184, 172), edge=theme.GREY_EDGE,
                     ink=theme.GREY_TEXT, ink_shadow=(246, 242, 236), glow=None),
}


def _lighter(c, t):
    return draw.lerp(c, (255, 255, 255), t)


def _darker(c, t):
    return draw.lerp(c, (40, 24, 12), t)


class ButtonLook:
    """Geometry of a button picture: the frame size and the body inside it."""

    def __init__(self, w, h, pad_x=4, pad_top=3, pad_bottom=7, radius=None):
        self.w, self.h = w, h
        self.bx, self.by = pad_x, pad_top
        self.bw, self.bh = w - 2 * pad_x, h - pad_top - pad_bottom
        self.radius = radius if radius is not None else self.bh * 0.42


def _body(look, style, state):
    """The button's body (without shadow or glow) as a w x h layer."""
    w, h = look.w, look.h
    s = dict(style)
    dy = 2 if state == "pressed" else 0
    if state == "hover":
        s["top"], s["mid"], s["bottom"] = _lighter(s["top"], 0.25), _lighter(s["mid"], 0.18), _lighter(s["bottom"], 0.1)
    if state == "pressed":
        s["top"], s["mid"], s["bottom"] = _darker(s["top"], 0.1), _darker(s["mid"], 0.1), _darker(s["bottom"], 0.08)
    box = (look.bx, look.by + dy, look.bx + look.bw, look.by + look.bh + dy)
    outer = draw.mask_supersample(w, h, lambda d, k: d.rounded_rectangle(
        [box[0] * k, box[1] * k, box[2] * k - 1, box[3] * k - 1], radius=look.radius * k, fill=255))
    inner = draw.mask_supersample(w, h, lambda d, k: d.rounded_rectangle(
        [(box[0] + 1.5) * k, (box[1] + 1.5) * k, (box[2] - 1.5) * k - 1, (box[3] - 1.5) * k - 1],
        radius=(look.radius - 1.5) * k, fill=255))
    edge = draw.fill(w, h, s["edge"], outer)
    grad = draw.vgradient(w, h, [(0.0, s["top"]), ((box[1] + look.bh * 0.45) / h, s["mid"]), (box[3] / h, s["bottom"]),
                                 (1.0, s["bottom"])])
    layer = draw.stack(edge, draw.with_mask(grad, inner))
    # Gloss: a soft light band over the upper half of the body.
    gloss_mask = draw.mask_supersample(w, h, lambda d, k: d.rounded_rectangle(
        [(box[0] + 3) * k, (box[1] + 2.5) * k, (box[2] - 3) * k - 1, (box[1] + look.bh * 0.5) * k],
        radius=(look.radius - 3) * k, fill=255))
    if state != "pressed":
        fade = draw.vgradient(w, h, [(box[1] / h, (255, 255, 255, 120)), ((box[1] + look.bh * 0.5) / h, (255, 255, 255, 0))])
        layer.alpha_composite(draw.with_mask(fade, gloss_mask))
    else:
        # a pressed button is lit from inside: a little shade along its top edge
        fade = draw.vgradient(w, h, [(box[1] / h, (60, 30, 10, 70)), ((box[1] + 6) / h, (60, 30, 10, 0))])
        layer.alpha_composite(draw.with_mask(fade, inner))
    return layer, outer, dy


def button_frame(look, style_name, caption, fnt, icon=None, state="normal", icon_size=None, icon_after=False):
    """One frame of a button: shadow or glow, body, icon and caption."""
    style = STYLES["inactive"] if state == "inactive" else STYLES[style_name]
    body, outer, dy = _body(look, style, state)
    frame = draw.blank(look.w, look.h)
    alpha = outer
    if state == "pressed":
        frame.alpha_composite(offset(draw.shadow_of(alpha, 1.2, (70, 40, 20), 0.35), 0, 0))
    elif state == "inactive":
        frame.alpha_composite(offset(draw.shadow_of(alpha, 2.5, (70, 40, 20), 0.18), 0, 2))
    else:
        frame.alpha_composite(offset(draw.shadow_of(alpha, 2.5, (70, 40, 20), 0.42), 0, 3))
        if state == "hover" and style["glow"]:
            frame.alpha_composite(draw.glow_of(alpha, 3.0, style["glow"], 0.75, spread=1))
    frame.alpha_composite(body)
    # content: icon and caption centred as a group
    ink = style["ink"]
    tw, th = text.measure(caption, fnt) if caption else (0, 0)
    isz = icon_size or int(look.bh * 0.56)
    gap = int(isz * 0.35) if (icon and caption) else 0
    total = tw + (isz + gap if icon else 0)
    x0 = look.bx + (look.bw - total) / 2
    cy = look.by + look.bh / 2 + dy
    text_x = x0 + (0 if icon_after else (isz + gap if icon else 0))
    icon_x = x0 + tw + gap if icon_after else x0
    if icon:
        glyph = icons.named(icon, isz, ink)
        if state != "inactive":
            glyph = _with_text_shadow(glyph, style["ink_shadow"])
            draw.over(frame, glyph, (icon_x - 2, cy - glyph.height / 2 + 1))
        else:
            draw.over(frame, glyph, (icon_x, cy - isz / 2))
    if caption:
        shadow = (0, 1, 0.6, 0.7, style["ink_shadow"])
        text.place(frame, caption, fnt, ink, center=(text_x + tw / 2, cy + 0.5), shadow=shadow)
    return frame


def _with_text_shadow(glyph, color):
    out = draw.padded(glyph, 2, 2)
    sh = draw.shadow_of(out.getchannel("A"), 0.6, color, 0.7)
    res = draw.blank(out.width, out.height)
    draw.over(res, sh, (0, 1))
    res.alpha_composite(out)
    return res


def offset(layer, dx, dy):
    """The layer moved by dx, dy on a canvas of the same size."""
    out = draw.blank(layer.width, layer.height)
    draw.over(out, layer, (dx, dy))
    return out


def button_strip(w, h, style, caption, fnt, icon=None, icon_size=None, radius=None, icon_after=False):
    """The four frames of a button: normal, pressed, hover, inactive."""
    look = ButtonLook(w, h, radius=radius)
    frames = [button_frame(look, style, caption, fnt, icon, st, icon_size, icon_after)
              for st in ("normal", "pressed", "hover", "inactive")]
    return draw.strip(frames)


def checkbox_strip(size=30, box=24):
    """Check box frames: unchecked, checked, unchecked inactive, checked inactive."""
    frames = []
    for checked, active in ((False, True), (True, True), (False, False), (True, False)):
        f = draw.blank(size, size)
        o = (size - box) / 2
        edge = theme.CARAMEL_DARK if active else theme.GREY_EDGE
        face_top = theme.CREAM if active else theme.GREY_TOP
        face_bot = theme.PAPER_SHADE if active else theme.GREY
        outer = draw.mask_supersample(size, size, lambda d, k: d.rounded_rectangle(
            [o * k, (o - 1) * k, (o + box) * k - 1, (o + box - 1) * k - 1], radius=6 * k, fill=255))
        inner = draw.mask_supersample(size, size, lambda d, k: d.rounded_rectangle(
            [(o + 2) * k, (o + 1) * k, (o + box - 2) * k - 1, (o + box - 3) * k - 1], radius=4.5 * k, fill=255))
        f.alpha_composite(offset(draw.shadow_of(outer, 1.5, (70, 40, 20), 0.3), 0, 1))
        f.alpha_composite(draw.fill(size, size, edge, outer))
        grad = draw.vgradient(size, size, [(o / size, face_bot), ((o + box) / size, face_top)])
        f.alpha_composite(draw.with_mask(grad, inner))
        if checked:
            mark = icons.check(int(box * 1.1), theme.ORANGE_DEEP if active else theme.GREY_TEXT, weight=0.17)
            draw.over(f, mark, ((size - mark.width) / 2 + 1, (size - mark.height) / 2 - 2))
        frames.append(f)
    return draw.strip(frames)


def slider_track(w, h, filled, bar=10):
    """The slider's track: the bar in the middle of a w x h picture as tall as the knob."""
    f = draw.blank(w, h)
    y0 = (h - bar) / 2
    outer = draw.mask_supersample(w, h, lambda d, k: d.rounded_rectangle(
        [1 * k, y0 * k, (w - 1) * k - 1, (y0 + bar) * k - 1], radius=bar / 2 * k, fill=255))
    inner = draw.mask_supersample(w, h, lambda d, k: d.rounded_rectangle(
        [2.5 * k, (y0 + 1.5) * k, (w - 2.5) * k - 1, (y0 + bar - 1.5) * k - 1], radius=(bar / 2 - 1.5) * k, fill=255))
    if filled:
        edge, top, bottom = theme.ORANGE_EDGE, theme.ORANGE_TOP, theme.ORANGE_DEEP
    else:
        edge, top, bottom = theme.SAND_EDGE, theme.SAND_DEEP, theme.SAND_TOP
    f.alpha_composite(draw.fill(w, h, edge, outer))
    grad = draw.vgradient(w, h, [(y0 / h, top), ((y0 + bar) / h, bottom)])
    f.alpha_composite(draw.with_mask(grad, inner))
    return f


def slider_knob(w, h):
    f = draw.blank(w, h)
    d = min(w, h) - 6
    x0, y0 = (w - d) / 2, (h - d) / 2 - 1
    outer = draw.ellipse_mask(w, h, (x0, y0, x0 + d, y0 + d))
    inner = draw.ellipse_mask(w, h, (x0 + 1.6, y0 + 1.6, x0 + d - 1.6, y0 + d - 1.6))
    f.alpha_composite(offset(draw.shadow_of(outer, 1.6, (70, 40, 20), 0.45), 0, 2))
    f.alpha_composite(draw.fill(w, h, theme.CARAMEL_DARK, outer))
    grad = draw.vgradient(w, h, [(y0 / h, (255, 255, 250)), ((y0 + d) / h, theme.SAND)])
    f.alpha_composite(draw.with_mask(grad, inner))
    dot = draw.ellipse_mask(w, h, (w / 2 - 3.5, y0 + d / 2 - 3.5, w / 2 + 3.5, y0 + d / 2 + 3.5))
    f.alpha_composite(draw.fill(w, h, theme.ORANGE, dot))
    return f


def arrow_strip(size, direction, background):
    """Scroll arrows of a list: opaque frames (the list shows them without transparency)."""
    frames = []
    for state in ("normal", "pressed", "hover", "inactive"):
        style = STYLES["inactive"] if state == "inactive" else STYLES["secondary"]
        f = draw.blank(size, size, background)
        dy = 1 if state == "pressed" else 0
        m = 2
        outer = draw.mask_supersample(size, size, lambda d, k: d.rounded_rectangle(
            [m * k, (m + dy) * k, (size - m) * k - 1, (size - m + dy) * k - 1], radius=5 * k, fill=255))
        inner = draw.mask_supersample(size, size, lambda d, k: d.rounded_rectangle(
            [(m + 1.5) * k, (m + 1.5 + dy) * k, (size - m - 1.5) * k - 1, (size - m - 1.5 + dy) * k - 1],
            radius=3.5 * k, fill=255))
        top, bot = style["top"], style["bottom"]
        if state == "hover":
            top, bot = _lighter(top, 0.3), _lighter(bot, 0.2)
        if state == "pressed":
            top, bot = _darker(top, 0.12), _darker(bot, 0.1)
        f.alpha_composite(draw.fill(size, size, style["edge"], outer))
        f.alpha_composite(draw.with_mask(draw.vgradient(size, size, [(0.1, top), (0.9, bot)]), inner))
        glyph = icons.arrow(size - 8, theme.INK_SOFT if state != "inactive" else theme.GREY_TEXT, direction)
        draw.over(f, glyph, (4, 4 + dy))
        frames.append(f.convert("RGB"))
    out = Image.new("RGB", (size * 4, size))
    for i, f in enumerate(frames):
        out.paste(f, (i * size, 0))
    return out


def input_frame(w, h, back, border=theme.CARAMEL, margin=6):
    """The rounded frame drawn around a text input box of w x h.

    Its inner area has the input's own back colour, so the box's square fill disappears
    into it and the input looks rounded.
    """
    W, H = w + 2 * margin, h + 2 * margin
    f = draw.blank(W, H)
    outer = draw.rounded_mask(W, H, 9)
    inner = draw.rounded_mask(W, H, 9, inset=2)
    f.alpha_composite(draw.fill(W, H, border, outer))
    f.alpha_composite(draw.fill(W, H, back, inner))
    # a soft shade under the top border, inside the frame but outside the input box
    shade = draw.vgradient(W, H, [(2 / H, (120, 80, 40, 60)), ((margin + 1) / H, (120, 80, 40, 0))])
    f.alpha_composite(draw.with_mask(shade, inner))
    return f


def frame_tiles(tile=theme.FRAME_TILE, radius=17):
    """The dialog frame as a 3 x 3 grid of tiles (corners, edges, centre).

    Drawn as one rounded panel of 3 x 3 tiles: the edges are straight between the
    corners, so the edge tiles repeat along the sides and the flat centre tile fills
    the rest. Bands from the outside in: dark outline, caramel wood, light bevel,
    paper.
    """
    size = tile * 3
    bands = [  # (inset, colour)
        (0.0, theme.FRAME_BORDER),
        (1.6, (170, 108, 60)),
        (3.2, (206, 146, 86)),
        (5.2, (226, 172, 110)),
        (6.6, (150, 98, 56)),
        (7.6, (255, 252, 242)),
        (8.6, theme.PAPER),
    ]

    def paint(d, s):
        for inset, color in bands:
            d.rounded_rectangle([inset * s, inset * s, (size - inset) * s - 1, (size - inset) * s - 1],
                                radius=max(1.0, radius - inset) * s, fill=tuple(color) + (255,))
    return draw.supersample(size, size, paint)


def divider(w, color=theme.CARAMEL, ornament="paw"):
    """A thin line with a small paw in the middle, under dialog titles."""
    h = 18
    f = draw.blank(w, h)
    line = draw.mask_supersample(w, h, lambda d, k: d.rounded_rectangle(
        [4 * k, (h / 2 - 1) * k, (w - 4) * k - 1, (h / 2 + 1) * k - 1], radius=1 * k, fill=255))
    fade = draw.hgradient(w, h, [(0.0, tuple(color) + (0,)), (0.3, tuple(color) + (255,)),
                                 (0.7, tuple(color) + (255,)), (1.0, tuple(color) + (0,))])
    f.alpha_composite(draw.with_mask(fade, line))
    if ornament:
        pad = draw.blank(30, h, tuple(theme.PAPER) + (255,))
        m = draw.rounded_mask(30, h, 8)
        draw.over(f, draw.with_mask(pad, m), (w / 2 - 15, 0))
        glyph = icons.paw(h, color)
        draw.over(f, glyph, (w / 2 - h / 2, 0))
    return f


def panel(w, h, radius, fill_stops, border=None, border_width=2.0, shadow=True, shadow_opacity=0.3):
    """A free-standing rounded panel with an optional border and soft shadow."""
    pad = 10 if shadow else 0
    W, H = w + 2 * pad, h + 2 * pad
    out = draw.blank(W, H)
    body = draw.mask_supersample(W, H, lambda d, k: d.rounded_rectangle(
        [pad * k, pad * k, (pad + w) * k - 1, (pad + h) * k - 1], radius=radius * k, fill=255))
    if shadow:
        out.alpha_composite(offset(draw.shadow_of(body, 5, (60, 34, 18), shadow_opacity), 0, 4))
    if border:
        out.alpha_composite(draw.fill(W, H, border, body))
        body = draw.mask_supersample(W, H, lambda d, k: d.rounded_rectangle(
            [(pad + border_width) * k, (pad + border_width) * k, (pad + w - border_width) * k - 1,
             (pad + h - border_width) * k - 1], radius=(radius - border_width) * k, fill=255))
    grad = draw.vgradient(W, H, [(pad / H + p * h / H, c) for p, c in fill_stops])
    out.alpha_composite(draw.with_mask(grad, body))
    return out, pad
