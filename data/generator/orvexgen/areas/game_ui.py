"""The game's own look around the scenes: the left panel with its buttons, the clock and
donation digits and their effects, the hint sparkles, the loading picture, the buttons
of the game's dialogs and of the in-game menu, the dark frame of the mini-games'
message boxes and the high-score table.

Positions here follow cfg/leftpanel.cfg, cfg/commonobjects.cfg and cfg/searchscreen.cfg:
the panel is 150 pixels wide, the clue list's ruled lines sit under the clue lines, the
van's windows under the vehicle slots.
"""
import math

from PIL import Image, ImageDraw, ImageFilter

from ..lib import draw, icons, strings, text, theme, widgets
from . import ui

INPUTS = []
DATA_INPUTS = ["cfg/leftpanel.cfg", "cfg/searchscreen.cfg", "cfg/commonobjects.cfg", "cfg/dhighscores.cfg"]

PANEL_W, PANEL_H = 150, 600
WOOD_TOP, WOOD_BOTTOM = (186, 124, 72), (142, 88, 48)
NOTE_BOX = (6, 48, 144, 352)     # the notepad of the clue list on the panel

# dialog buttons of the game (136 x 48, like the framework's)
DIALOG_BUTTONS = [
    ("btn_tryagain", "img_btn_tryagain", "primary", "play", False),
    ("btn_mainmenu", "img_btn_mainmenu", "secondary", "door", False),
    ("btn_skip", "img_btn_skip", "secondary", "right", True),
    ("btn_quit", "img_btn_quit", "primary", "door", False),
    ("btn_letsgo", "img_btn_letsgo", "primary", "paw", False),
    ("btn_clear", "img_btn_clear", "secondary", "cross", False),
    ("btn_close", "img_btn_close", "primary", "check", False),
]
MENU_BUTTONS = [
    ("menu_continue", "img_menu_continue", "primary", "play"),
    ("menu_options", "img_menu_options", "secondary", "gear"),
    ("menu_rules", "img_menu_rules", "secondary", "book"),
    ("menu_scores", "img_menu_scores", "secondary", "heart"),
    ("menu_newgame", "img_menu_newgame", "secondary", "left"),
    ("menu_mainmenu", "img_menu_mainmenu", "secondary", "door"),
    ("menu_quit", "img_menu_quit", "secondary", "cross"),
]


def build_panel(ctx):
    out = ctx.out
    out.png("art/game/panel.png", panel().convert("RGB"))
    out.png("art/game/panel_timer.png", badge(128, 40, "clock"))
    out.png("art/game/panel_donations.png", badge(132, 38, "heart"))
    out.png("art/game/panel_van.png", van())
    for name, key, glyph in (("hint", "img_panel_hint", "magnifier"), ("map", "img_panel_map", "map"),
                             ("journal", "img_panel_journal", "book"), ("menu", "img_panel_menu", "gear")):
        out.png("art/game/btn_panel_%s.png" % name, tile_button(64, 52, ctx.text(key), glyph))
    out.png("art/game/timer_font.png", digit_strip("0123456789:", 14, 22, 19, theme.CREAM, (70, 40, 20)))
    out.png("art/game/donation_font.png", digit_strip("0123456789$,", 12, 20, 17, (255, 232, 150), (90, 50, 20)))
    out.png("art/game/donation_sfx.png", donation_burst())
    out.png("art/game/timer_sfx.png", timer_flash())
    out.png("art/game/sparkle.png", hint_sparkle())
    out.png("art/game/found_sparkle.png", found_sparkle())
    out.png("art/game/unloaded_visual.png", draw.blank(16, 16))
    out.png("art/game/loading_splash.png", loading_splash(ctx.text("img_loading_scene")).convert("RGB"))


def build_dialogs(ctx):
    out = ctx.out
    for name, key, style, glyph, right in DIALOG_BUTTONS:
        out.png("art/game/%s.png" % name, ui.button(ctx.text(key), style, glyph, 136, 48, 18, right))
    for name, key, style, glyph in MENU_BUTTONS:
        out.png("art/game/%s.png" % name, ui.button(ctx.text(key), style, glyph, 220, 46, 18))
    out.png("art/game/frame_dark.png", dark_frame_tiles())
    layout = strings.data_config("cfg/dhighscores.cfg")["highscores"]
    out.png("art/game/highscores_back.png", highscores_back(layout))


STEPS = [build_panel, build_dialogs]


# ---- the left panel ---------------------------------------------------------------------

def wood(w, h, seed, top=WOOD_TOP, bottom=WOOD_BOTTOM):
    import random
    rng = random.Random(seed)
    img = draw.vgradient(w, h, [(0.0, top), (1.0, bottom)])
    # long grain lines along the board
    grain = Image.new("L", (w, h), 128)
    px = grain.load()
    for x in range(w):
        base = 128 + int(10 * math.sin(x * 0.37 + rng.uniform(0, 6)) + rng.uniform(-8, 8))
        for y in range(h):
            px[x, y] = max(0, min(255, base + int(4 * math.sin(y * 0.05 + x * 0.2))))
    grain = grain.filter(ImageFilter.GaussianBlur(0.8))
    return draw.apply_grain(img, grain, 0.7)


def panel():
    img = wood(PANEL_W, PANEL_H, "panel wood")
    # a darker groove down the right edge, where the panel meets the scene
    img.alpha_composite(draw.hgradient(PANEL_W, PANEL_H, [(0.0, (0, 0, 0, 0)), (0.9, (0, 0, 0, 0)),
                                                          (1.0, (60, 30, 10, 150))]))
    x0, y0, x1, y1 = NOTE_BOX
    note, pad = widgets.panel(x1 - x0, y1 - y0, 6, [(0.0, (255, 251, 240)), (1.0, (246, 236, 212))],
                              border=(190, 160, 120), border_width=1.0, shadow=True, shadow_opacity=0.4)
    # ruled lines under the twelve clue lines, and a red margin line
    cfg = strings.data_config("cfg/searchscreen.cfg")["ClueList"]
    by = int(cfg["BasePos"].split(",")[1])
    step = int(cfg["LineSpacing"])
    lines = int(cfg["ClueLines"])
    for i in range(lines):
        y = by + i * step + 16 - y0 + pad
        note.alpha_composite(draw.fill(note.width, note.height, (170, 196, 214, 160),
                                       _hline(note.width, note.height, pad + 6, pad + x1 - x0 - 6, y)))
    note.alpha_composite(draw.fill(note.width, note.height, (226, 140, 130, 170),
                                   _vline(note.width, note.height, pad + 12, pad + 22, pad + y1 - y0 - 4)))
    draw.over(img, note, (x0 - pad, y0 - pad))
    # the spiral binding along the notepad's top
    for i in range(9):
        cx = x0 + 12 + i * 15
        ring = draw.supersample(12, 16, lambda d, s: d.ellipse([1 * s, 1 * s, 10 * s, 15 * s], outline=(120, 120, 126, 255),
                                                               width=int(2.2 * s)))
        draw.over(img, ring, (cx - 6, y0 - 12))
    # a paw stamped into the wood at the foot of the notepad
    draw.over(img, icons.paw(22, (120, 74, 40, 140)), (64, 356))
    return img


def _hline(w, h, x0, x1, y):
    return draw.mask_supersample(w, h, lambda d, s: d.line([(x0 * s, y * s), (x1 * s, y * s)], fill=255, width=s))


def _vline(w, h, x, y0, y1):
    return draw.mask_supersample(w, h, lambda d, s: d.line([(x * s, y0 * s), (x * s, y1 * s)], fill=255, width=s))


def badge(w, h, glyph):
    """A dark rounded plate the digits are drawn on, with an icon at its left."""
    body, pad = widgets.panel(w - 6, h - 6, (h - 6) / 2, [(0.0, (96, 62, 38)), (1.0, (66, 40, 24))],
                              border=(230, 190, 130), border_width=2.0, shadow=True, shadow_opacity=0.45)
    out = draw.blank(w, h)
    draw.over(out, body, (3 - pad, 3 - pad))
    isz = h - 12
    if glyph == "clock":
        g = icons.clock(isz, theme.CREAM, face=(255, 214, 150))
    else:
        g = icons.heart(isz, theme.HEART)
    draw.over(out, g, (8, (h - isz) / 2))
    return out


def van():
    """The shelter van: its four windows are where the found pets ride along."""
    w, h = 140, 62
    out = draw.blank(w, h)

    def body(d, s):
        d.rounded_rectangle([2 * s, 6 * s, 136 * s, 50 * s], radius=10 * s, fill=(255, 250, 238, 255),
                            outline=(104, 64, 38, 255), width=int(2 * s))
        d.rectangle([4 * s, 40 * s, 134 * s, 46 * s], fill=(244, 142, 58, 255))
        d.polygon([(116 * s, 8 * s), (134 * s, 18 * s), (134 * s, 40 * s), (116 * s, 40 * s)], fill=(250, 238, 214, 255))
    out.alpha_composite(draw.supersample(w, h, body))
    for x in (10, 41, 72, 103):
        win = draw.supersample(32, 32, lambda d, s: d.rounded_rectangle([1 * s, 1 * s, 31 * s, 31 * s], radius=6 * s,
                                                                       fill=(190, 222, 230, 255),
                                                                       outline=(104, 64, 38, 255), width=int(1.6 * s)))
        draw.over(out, win, (x, 18))
    for cx in (28, 110):
        wheel = draw.supersample(20, 20, lambda d, s: (d.ellipse([0, 0, 20 * s - 1, 20 * s - 1], fill=(60, 44, 36, 255)),
                                                       d.ellipse([6 * s, 6 * s, 14 * s, 14 * s], fill=(200, 190, 180, 255))))
        draw.over(out, wheel, (cx - 10, 42))
    draw.over(out, icons.paw(10, theme.ORANGE), (120, 26))
    return draw.with_soft_shadow(out, offset=(0, 2), blur=2, opacity=0.35, pad=0)


def map_glyph(size, color):
    def paint(d, s):
        pts = [(0.08, 0.2), (0.36, 0.1), (0.64, 0.22), (0.92, 0.12), (0.92, 0.8), (0.64, 0.9), (0.36, 0.78), (0.08, 0.88)]
        d.polygon([(x * size * s, y * size * s) for x, y in pts], fill=tuple(color[:3]) + (255,))
    img = draw.supersample(size, size, paint)
    folds = draw.mask_supersample(size, size, lambda d, s: (
        d.line([(0.36 * size * s, 0.1 * size * s), (0.36 * size * s, 0.78 * size * s)], fill=255, width=int(1.5 * s)),
        d.line([(0.64 * size * s, 0.22 * size * s), (0.64 * size * s, 0.9 * size * s)], fill=255, width=int(1.5 * s))))
    img.alpha_composite(draw.fill(size, size, (150, 98, 56), folds))
    return img


def tile_button(w, h, caption, glyph):
    """A square-ish panel button: its icon over a small caption, four frames."""
    look = widgets.ButtonLook(w, h, pad_x=3, pad_top=2, pad_bottom=6, radius=10)
    frames = []
    fnt = text.font(11, True)
    for state in ("normal", "pressed", "hover", "inactive"):
        frame = widgets.button_frame(look, "secondary", "", fnt, None, state)
        ink = theme.GREY_TEXT if state == "inactive" else theme.INK
        dy = 2 if state == "pressed" else 0
        isz = 24
        if glyph == "map":
            g = map_glyph(isz, ink)
        else:
            g = icons.named(glyph, isz, ink)
        draw.over(frame, g, ((w - isz) / 2, 6 + dy))
        text.place(frame, caption, fnt, ink, center=(w / 2, 38 + dy))
        frames.append(frame)
    return draw.strip(frames)


def digit_strip(chars, fw, fh, size, color, edge):
    """One frame per character, all on one baseline (the digits centred in the frame), so
    that a comma sits low like a comma and a colon between the digits."""
    fnt = text.font(size, True)
    _, top, _, bottom = fnt.getbbox("0", anchor="ls")
    baseline = (fh + (bottom - top)) / 2 - bottom
    frames = []
    for ch in chars:
        f = draw.blank(fw, fh)
        x0, _, x1, _ = fnt.getbbox(ch, anchor="ls", stroke_width=2)
        ImageDraw.Draw(f).text(((fw - (x1 - x0)) / 2 - x0, baseline), ch, font=fnt, anchor="ls",
                               fill=tuple(color) + (255,), stroke_width=2, stroke_fill=tuple(edge) + (255,))
        frames.append(f)
    return draw.strip(frames)


def donation_burst(size=72):
    out = draw.blank(size, size)
    c = size / 2
    for i in range(8):
        a = i * math.pi / 4
        g = icons.heart(14, theme.HEART) if i % 2 else icons.sparkle(14, theme.GOLD)
        draw.over(out, g, (c + math.cos(a) * 24 - 7, c + math.sin(a) * 24 - 7))
    ring = draw.mask_supersample(size, size, lambda d, s: d.ellipse([14 * s, 14 * s, (size - 14) * s, (size - 14) * s],
                                                                    outline=255, width=int(3 * s)))
    out.alpha_composite(draw.fill(size, size, (255, 226, 140, 200), ring.filter(ImageFilter.GaussianBlur(1))))
    return out


def timer_flash(w=110, h=52):
    out = draw.blank(w, h)
    m = draw.rounded_mask(w, h, h / 2, inset=4)
    out.alpha_composite(draw.fill(w, h, (255, 120, 80, 150), m.filter(ImageFilter.GaussianBlur(3))))
    ring = draw.mask_supersample(w, h, lambda d, s: d.rounded_rectangle([5 * s, 5 * s, (w - 5) * s, (h - 5) * s],
                                                                       radius=(h / 2 - 5) * s, outline=255, width=int(3 * s)))
    out.alpha_composite(draw.fill(w, h, (255, 236, 200, 255), ring))
    return out


def hint_sparkle(size=28):
    out = draw.blank(size, size)
    glow = draw.ellipse_mask(size, size, (4, 4, size - 4, size - 4)).filter(ImageFilter.GaussianBlur(4))
    out.alpha_composite(draw.fill(size, size, (255, 240, 160, 200), glow))
    draw.over(out, icons.sparkle(size - 6, (255, 252, 230)), (3, 3))
    return out


def found_sparkle(size=22, frames=6):
    out = []
    for i in range(frames):
        f = draw.blank(size, size)
        k = 0.55 + 0.45 * math.sin(i / frames * math.pi * 2) ** 2
        s = max(6, int((size - 4) * k))
        glow = draw.ellipse_mask(size, size, (3, 3, size - 3, size - 3)).filter(ImageFilter.GaussianBlur(3))
        f.alpha_composite(draw.fill(size, size, (255, 220, 120, int(90 + 80 * k)), glow))
        draw.over(f, icons.sparkle(s, (255, 250, 225)), ((size - s) / 2, (size - s) / 2))
        out.append(f)
    return draw.strip(out)


def loading_splash(caption):
    """Shown while a scene's pictures load: a calm cream page with a trail of paws."""
    w, h = 800, 600
    img = draw.vgradient(w, h, [(0.0, (255, 244, 222)), (1.0, (246, 226, 194))])
    glow = draw.map_values(draw.radial_values(w, h, 400, 280, 594, 452),
                           [(0.0, (255, 252, 240, 200)), (1.0, (255, 252, 240, 0))])
    img.alpha_composite(glow)
    for i in range(7):
        x = 180 + i * 70
        y = 330 + (18 if i % 2 else -18) - i * 4
        draw.over(img, icons.paw(44, (226, 172, 110, 190), tilt=70 + (8 if i % 2 else -8)), (x, y))
    big = icons.magnifier(120, theme.CARAMEL)
    draw.over(img, draw.with_soft_shadow(big, (0, 4), 4, 0.3), (340, 150))
    fnt = text.font(26, True)
    text.place(img, caption, fnt, theme.INK, center=(400, 460), shadow=(0, 2, 1.5, 0.35, theme.CREAM))
    return img


def dark_frame_tiles(tile=theme.FRAME_TILE, radius=17):
    """The frame of the mini-games' message boxes: the same wood, a dark slate inside so
    that their white text reads well."""
    size = tile * 3
    bands = [(0.0, (40, 56, 59)), (1.6, (170, 108, 60)), (3.2, (206, 146, 86)), (5.2, (226, 172, 110)),
             (6.6, (150, 98, 56)), (7.6, (92, 120, 118)), (8.6, (52, 78, 80))]

    def paint(d, s):
        for inset, color in bands:
            d.rounded_rectangle([inset * s, inset * s, (size - inset) * s - 1, (size - inset) * s - 1],
                                radius=max(1.0, radius - inset) * s, fill=tuple(color) + (255,))
    return draw.supersample(size, size, paint)


def highscores_back(layout):
    w, h = 420, 396
    body, pad = widgets.panel(w - 8, h - 8, 20, [(0.0, theme.CREAM), (1.0, theme.PAPER)], border=theme.CARAMEL_DARK,
                              border_width=3.0, shadow=False)
    out = draw.blank(w, h)
    draw.over(out, body, (4 - pad, 4 - pad))
    top = int(layout["topmargin"])
    left = int(layout["leftmargin"])
    for i in range(10):
        if i % 2 == 0:
            y = top + 22 * i - 3
            band = draw.rounded_mask(w - 2 * left + 16, 22, 6)
            draw.over(out, draw.fill(band.width, 22, (236, 220, 192, 140), band), (left - 8, y))
    draw.over(out, widgets.divider(300), ((w - 300) / 2, 56))
    for x, y in ((22, 22), (w - 44, 22)):
        draw.over(out, icons.paw(22, (226, 172, 110)), (x, y))
    return out
