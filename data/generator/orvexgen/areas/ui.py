"""The framework's own look: dialog frame tiles, dialog buttons, check box, slider, list
arrows, input frames, title ornament, cursors, the loading note, the rules pages'
pictures and the window icon.

Button captions come from cfg/strings.cfg ([text] keys starting with "img_"), so the
pictures say what the game's texts say.
"""
import math

from PIL import Image, ImageChops, ImageFilter

from ..lib import clipart, draw, icons, strings, text, theme, widgets

CABINET = "buildings/furniture/mobile_architetto_france_01.png"
TEDDY = "recreation/toys/simple_teddy_bear_gerald_01.png"
MAGNIFIER = "office/magnifying_glass_teudimu_01.png"
BALL = "recreation/toys/ball.png"
HOURGLASS = "office/clessidra_architetto_fra_01.png"
CAT = "animals/mammals/housecats/gatto_cat_architetto_fra_03.png"
DOG = "animals/mammals/dogs/beagle_copper_ganson.png"
HOUSE = "buildings/homes/house_christoph_brill_01.png"

INPUTS = [CABINET, TEDDY, MAGNIFIER, BALL, HOURGLASS, CAT, DOG, HOUSE]

# Dialog buttons: file, caption key, style, icon, icon on the right, width, height, font size
DIALOG_BUTTONS = [
    ("btn_ok", "img_btn_ok", "primary", "check", False, 136, 48, 18),
    ("btn_cancel", "img_btn_cancel", "secondary", None, False, 136, 48, 18),
    ("btn_yes", "img_btn_yes", "primary", "check", False, 136, 48, 18),
    ("btn_no", "img_btn_no", "secondary", None, False, 136, 48, 18),
    ("btn_done", "img_btn_done", "primary", "check", False, 136, 48, 18),
    ("btn_next", "img_btn_next", "secondary", "right", True, 136, 48, 18),
    ("btn_back", "img_btn_back", "secondary", "left", False, 136, 48, 18),
    ("btn_moreinfo", "img_btn_moreinfo", "secondary", "info", False, 124, 40, 15),
    ("btn_newplayer", "img_btn_newplayer", "secondary", "plus", False, 148, 48, 16),
    ("btn_delete", "img_btn_delete", "secondary", "cross", False, 148, 48, 16),
    ("btn_send", "img_btn_send", "primary", "envelope", False, 136, 48, 18),
    ("btn_tellfriend", "img_btn_tellfriend", "secondary", "envelope", False, 156, 40, 15),
]

LIST_BACK = (255, 252, 245)
INPUT_BACK = (255, 253, 247)


def build(ctx):
    out = ctx.out
    out.png("art/ui/frame.png", widgets.frame_tiles())
    for name, key, style, icon, icon_right, w, h, size in DIALOG_BUTTONS:
        out.png("art/ui/%s.png" % name, button(ctx.text(key), style, icon, w, h, size, icon_right))
    out.png("art/ui/checkbox.png", widgets.checkbox_strip())
    out.png("art/ui/slider_fill.png", widgets.slider_track(240, 28, True))
    out.png("art/ui/slider_empty.png", widgets.slider_track(240, 28, False))
    out.png("art/ui/slider_knob.png", widgets.slider_knob(26, 28))
    out.png("art/ui/arrow_up.png", widgets.arrow_strip(26, "up", LIST_BACK))
    out.png("art/ui/arrow_down.png", widgets.arrow_strip(26, "down", LIST_BACK))
    out.png("art/ui/input_name.png", widgets.input_frame(320, 28, INPUT_BACK))
    out.png("art/ui/input_mail.png", widgets.input_frame(372, 28, INPUT_BACK))
    out.png("art/ui/divider.png", widgets.divider(300))
    out.png("art/ui/picture_frame.png", picture_frame(240, 150))
    out.png("art/ui/loading.png", loading_note(ctx.text("img_loading")))
    out.png("art/ui/rules.png", rules_pictures())
    out.png("art/cursors/arrow.png", cursor_arrow())
    out.png("art/cursors/hand.png", cursor_paw())
    out.png("art/cursors/wait.png", cursor_wait())
    out.png("images/no_file_indicator.png", missing_picture())
    out.gif("images/gameicon.gif", window_icon(32))
    out.png("images/gameicon.png", window_icon(128).convert("RGBA"))


def button(caption, style, icon, w, h, size, icon_right=False):
    look = widgets.ButtonLook(w, h)
    isz = int(look.bh * 0.56)
    room = look.bw - 16 - ((isz + int(isz * 0.35)) if icon else 0)
    fnt = text.fit_font(caption, room, size)
    return widgets.button_strip(w, h, style, caption, fnt, icon, icon_after=icon_right)


def picture_frame(w, h, margin=6):
    """A rounded wooden frame drawn around the rules pictures (its middle is empty)."""
    W, H = w + 2 * margin, h + 2 * margin
    out = draw.blank(W, H)
    outer = draw.rounded_mask(W, H, 10)
    out.alpha_composite(widgets.offset(draw.shadow_of(outer, 3, (60, 34, 18), 0.35), 0, 3))
    out.alpha_composite(draw.fill(W, H, theme.CARAMEL_DARK, outer))
    out.alpha_composite(draw.fill(W, H, theme.CARAMEL, draw.rounded_mask(W, H, 10, inset=1.5)))
    hole = draw.rounded_mask(W, H, 6, inset=margin - 1)
    a = out.getchannel("A")
    out.putalpha(ImageChops.subtract(a, hole))
    return out


def loading_note(caption):
    """A small cream note with a paw, shown while the menu's files are read."""
    fnt = text.font(18, True)
    tw, _ = text.measure(caption, fnt)
    w, h = tw + 84, 52
    body, pad = widgets.panel(w, h, 16, [(0.0, theme.CREAM), (1.0, theme.PAPER)], border=theme.CARAMEL, shadow=True)
    glyph = icons.paw(30, theme.ORANGE)
    draw.over(body, glyph, (pad + 18, pad + (h - 30) / 2))
    text.place(body, caption, fnt, theme.INK, left=pad + 60, top=pad + (h - text.measure(caption, fnt)[1]) / 2 - 1)
    return body


# ---- cursors --------------------------------------------------------------------------

def _cursor_shadowed(shape_painter, size=32, fill_color=theme.CREAM, edge=theme.WOOD_DARK):
    edge_mask = draw.mask_supersample(size, size, lambda d, k: shape_painter(d, k, 0.0))
    inner_mask = draw.mask_supersample(size, size, lambda d, k: shape_painter(d, k, 1.6))
    out = draw.blank(size, size)
    out.alpha_composite(widgets.offset(draw.shadow_of(edge_mask, 1.4, (40, 24, 12), 0.45), 2, 2))
    out.alpha_composite(draw.fill(size, size, edge, edge_mask))
    grad = draw.vgradient(size, size, [(0.0, (255, 255, 250)), (1.0, fill_color)])
    out.alpha_composite(draw.with_mask(grad, inner_mask))
    return out


def cursor_arrow():
    """The arrow pointer; its hot spot is at (2, 2)."""
    pts = [(2, 2), (2, 23), (7.5, 18.2), (11.5, 27.5), (15.5, 25.8), (11.6, 16.8), (18.8, 16.6)]

    def shape(d, k, inset):
        # shrink the polygon towards its centre for the inner fill
        cx = sum(p[0] for p in pts) / len(pts)
        cy = sum(p[1] for p in pts) / len(pts)
        q = []
        for x, y in pts:
            dx, dy = x - cx, y - cy
            ln = (dx * dx + dy * dy) ** 0.5 or 1
            q.append(((x - dx / ln * inset * 1.2) * k, (y - dy / ln * inset * 1.2) * k))
        d.polygon(q, fill=255)
    return _cursor_shadowed(shape, fill_color=(255, 236, 206))


def cursor_paw():
    """The pointer over buttons: a paw, hot spot at the top of its middle toes (15, 3)."""
    size = 32
    glyph = icons.paw(28, (255, 255, 255))
    a = Image.new("L", (size, size), 0)
    a.paste(glyph.getchannel("A"), (2, 1))
    edge = a.filter(ImageFilter.MaxFilter(3))
    out = draw.blank(size, size)
    out.alpha_composite(widgets.offset(draw.shadow_of(edge, 1.4, (40, 24, 12), 0.45), 2, 2))
    out.alpha_composite(draw.fill(size, size, theme.WOOD_DARK, edge))
    grad = draw.vgradient(size, size, [(0.0, theme.ORANGE_TOP), (1.0, theme.ORANGE_DEEP)])
    out.alpha_composite(draw.with_mask(grad, a))
    return out


def cursor_wait(frames=8):
    """Eight frames of a ring of dots, the bright one going round."""
    size = 32
    out = []
    for f in range(frames):
        img = draw.blank(size, size)
        for i in range(8):
            ang = 2 * math.pi * i / 8 - math.pi / 2
            cx, cy = 16 + 10 * math.cos(ang), 16 + 10 * math.sin(ang)
            age = (f - i) % 8
            r = 3.6 - age * 0.22
            col = draw.lerp(theme.ORANGE, theme.SAND, min(1.0, age / 5))
            m = draw.ellipse_mask(size, size, (cx - r - 1, cy - r - 1, cx + r + 1, cy + r + 1))
            img.alpha_composite(draw.fill(size, size, theme.WOOD_DARK, m))
            m2 = draw.ellipse_mask(size, size, (cx - r, cy - r, cx + r, cy + r))
            img.alpha_composite(draw.fill(size, size, col, m2))
        sh = draw.shadow_of(img.getchannel("A"), 1.2, (40, 24, 12), 0.35)
        frame = draw.blank(size, size)
        draw.over(frame, sh, (1, 2))
        frame.alpha_composite(img)
        out.append(frame)
    return draw.strip(out)


# ---- rules pages ----------------------------------------------------------------------

def _page(w, h, top, bottom):
    page = draw.vgradient(w, h, [(0.0, top), (1.0, bottom)])
    return page


def rules_pictures(w=240, h=150):
    """One picture per rules page, side by side."""
    pages = [_rules_search(w, h), _rules_clues(w, h), _rules_hint(w, h), _rules_clock(w, h), _rules_home(w, h)]
    rounded = []
    for p in pages:
        rounded.append(draw.with_mask(p, draw.rounded_mask(w, h, 6)))
    return draw.strip(rounded)


def _room(w, h):
    img = _page(w, h, (252, 232, 204), (240, 210, 170))
    floor = draw.vgradient(w, 40, [(0.0, (214, 170, 120)), (1.0, (190, 140, 92))])
    draw.over(img, floor, (0, h - 40))
    return img


def _rules_search(w, h):
    img = _room(w, h)
    teddy = draw.fit(clipart.warm(clipart.load(TEDDY), saturation=0.9, warmth=0.05), 56, 56)
    draw.over(img, teddy, (132, h - 40 - teddy.height + 12))
    cabinet = draw.fit(clipart.warm(clipart.load(CABINET), saturation=0.85, warmth=0.08), 120, 110)
    draw.over(img, draw.with_soft_shadow(cabinet, (2, 3), 3, 0.25), (14, h - 40 - cabinet.height + 4 - 12))
    glass = draw.fit(clipart.warm(clipart.load(MAGNIFIER), saturation=0.8, warmth=0.1), 84, 84)
    draw.over(img, draw.with_soft_shadow(glass, (2, 3), 3, 0.35), (128, h - 124))
    return img


def _rules_clues(w, h):
    img = _page(w, h, (222, 238, 230), (196, 220, 208))
    note, pad = widgets.panel(120, 118, 8, [(0.0, (255, 253, 244)), (1.0, (246, 236, 214))], border=theme.SAND_EDGE,
                              border_width=1.5, shadow=True)
    note = draw.rotate(note, -4)
    draw.over(img, note, (w / 2 - note.width / 2, h / 2 - note.height / 2 + 2))
    x0, y0 = w / 2 - 44, h / 2 - 42
    for i in range(4):
        y = y0 + i * 24
        done = i < 2
        box = widgets.checkbox_strip(20, 16).crop((20 if done else 0, 0, 40 if done else 20, 20))
        draw.over(img, box, (x0, y))
        line = draw.blank(60, 5, theme.INK_FAINT if done else theme.INK_SOFT)
        draw.over(img, draw.with_mask(line, draw.rounded_mask(60, 5, 2.5)), (x0 + 26, y + 8))
    pawi = icons.paw(40, theme.ORANGE)
    draw.over(img, draw.with_soft_shadow(pawi, (1, 2), 2, 0.3), (w / 2 + 34, h / 2 + 8))
    return img


def _rules_hint(w, h):
    img = _page(w, h, (232, 228, 248), (206, 200, 232))
    ball = draw.fit(clipart.warm(clipart.load(BALL), saturation=0.85, warmth=0.05), 60, 60)
    draw.over(img, draw.with_soft_shadow(ball, (0, 3), 3, 0.3), (w / 2 - 30, h / 2 - 26))
    for i in range(8):
        ang = 2 * math.pi * i / 8
        r = 52 if i % 2 == 0 else 40
        s = 22 if i % 2 == 0 else 14
        sp = icons.sparkle(s, theme.GOLD)
        glow = draw.glow_of(sp.getchannel("A"), 2, (255, 255, 255), 0.9, spread=1)
        x, y = w / 2 + r * math.cos(ang) - s / 2, h / 2 + r * 0.8 * math.sin(ang) - s / 2 + 4
        draw.over(img, glow, (x, y))
        draw.over(img, sp, (x, y))
    return img


def _rules_clock(w, h):
    img = _page(w, h, (250, 230, 214), (236, 204, 182))
    glass = draw.fit(clipart.warm(clipart.load(HOURGLASS), saturation=0.9, warmth=0.05), 70, 110)
    draw.over(img, draw.with_soft_shadow(glass, (2, 3), 3, 0.3), (w / 2 - 74, h / 2 - glass.height / 2))
    bubble, pad = widgets.panel(64, 34, 14, [(0.0, (255, 140, 120)), (1.0, theme.INK_ERROR)], border=(140, 48, 30),
                                shadow=True)
    # the time a burst of wild clicks costs, as the penalizer's file gives it
    penalty = strings.data_config("cfg/penalty.cfg")["Main"]["PenaltyTimeValue"].strip()
    text.place(bubble, "-" + penalty, text.font(18, True), theme.CREAM, center=(pad + 32, pad + 17))
    draw.over(img, bubble, (w / 2 + 2, h / 2 - 52))
    draw.over(img, cursor_arrow(), (w / 2 + 26, h / 2 + 10))
    return img


def _rules_home(w, h):
    img = _page(w, h, (255, 226, 190), (255, 244, 220))
    grass = draw.vgradient(w, 44, [(0.0, theme.GRASS_LIGHT), (1.0, theme.GRASS)])
    draw.over(img, draw.with_mask(grass, draw.ellipse_mask(w, 44, (-40, 0, w + 40, 120))), (0, h - 40))
    house = clipart.warm(clipart.load(HOUSE), saturation=0.8, warmth=0.12)
    house = draw.fit(house, 110, 92)
    draw.over(img, house, (w / 2 - house.width / 2, h - 30 - house.height))
    cat = draw.fit(clipart.load(CAT), 60, 56)
    dog = draw.fit(clipart.mirrored(clipart.load(DOG)), 66, 58)
    draw.over(img, draw.with_soft_shadow(cat, (1, 2), 2, 0.3), (w / 2 + 36, h - 14 - cat.height))
    draw.over(img, draw.with_soft_shadow(dog, (1, 2), 2, 0.3), (w / 2 - 100, h - 12 - dog.height))
    hrt = icons.heart(30, theme.HEART)
    draw.over(img, draw.with_soft_shadow(hrt, (1, 2), 2, 0.3), (w / 2 - 14, 8))
    return img


def missing_picture(w=96, h=72):
    """What the game shows in place of a picture it cannot find: a grey card with a
    magnifying glass and a question mark, plain enough to be noticed in a scene."""
    card, pad = widgets.panel(w - 8, h - 8, 8, [(0.0, theme.GREY_TOP), (1.0, theme.GREY)], border=theme.GREY_EDGE,
                              border_width=2.0, shadow=False)
    out = draw.blank(w, h)
    draw.over(out, card, (4, 4))
    glass = icons.magnifier(40, theme.GREY_TEXT)
    draw.over(out, glass, (w / 2 - 26, h / 2 - 22))
    text.place(out, "?", text.font(20, True), theme.INK_SOFT, center=(w / 2 - 9, h / 2 - 6))
    return out


# ---- window icon ----------------------------------------------------------------------

def window_icon(size):
    """A round orange badge with a cream paw; a GIF for the window at 32 pixels."""
    big = 128
    img = draw.blank(big, big)
    disc = draw.ellipse_mask(big, big, (4, 4, big - 4, big - 4))
    img.alpha_composite(draw.fill(big, big, theme.ORANGE_EDGE, disc))
    grad = draw.vgradient(big, big, [(0.0, theme.ORANGE_TOP), (1.0, theme.ORANGE_DEEP)])
    img.alpha_composite(draw.with_mask(grad, draw.ellipse_mask(big, big, (10, 10, big - 10, big - 10))))
    glyph = icons.paw(84, theme.CREAM)
    draw.over(img, glyph, (22, 20))
    if size == big:
        return img
    small = img.resize((size, size), Image.LANCZOS)
    if size > 48:
        return small
    # GIF: one transparent colour; edges flattened onto a mid tone so they stay smooth
    flat = draw.color_keyed(small, (255, 0, 255), theme.ORANGE_EDGE, threshold=100)
    pal = flat.quantize(colors=63, method=Image.MEDIANCUT, dither=Image.NONE)
    # make the key colour's palette entry the transparent one
    key_index = pal.getpixel((0, 0))
    pal.info["transparency"] = key_index
    return pal


STEPS = [build]
