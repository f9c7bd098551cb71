"""The main menu: its background scene, its buttons, the link badges, the butterfly that
flutters over the meadow, and the menu music.

The positions here match cfg/menu.cfg and cfg/vendor.cfg: the button panel painted into
the background sits under the buttons the menu file places.
"""
import math

from PIL import Image, ImageChops, ImageFilter

from ..lib import brand, clipart, compose, draw, icons, strings, synth, text, theme, widgets

W, H = 800, 600
LOGO_POS = (192, 6)

HOUSES = ["buildings/homes/house.png", "buildings/homes/home12.png", "buildings/homes/home4.png",
          "buildings/homes/home14.png", "buildings/homes/house_christoph_brill_01.png",
          "buildings/homes/house_juliane_krug_01.png", "buildings/homes/home6.png"]
TREES = ["plants/trees/tree_whit_fruits_01.png", "plants/trees/evergreen/plain_tree_01.png",
         "plants/trees/evergreen/tree_02.png"]
FLOWERS = ["plants/flowers/flower_peterm_01.png", "plants/flowers/red_flower_01.png",
           "plants/flowers/tulips_ganson.png"]
DOG = "animals/mammals/dogs/beagle_copper_ganson.png"
CAT = "animals/mammals/housecats/gatto_cat_architetto_fra_03.png"

INPUTS = HOUSES + TREES + FLOWERS + [DOG, CAT] + brand.INPUTS
DATA_INPUTS = ["cfg/menu.cfg"]

# Where the menu file puts things (cfg/menu.cfg).
PANEL = (40, 170, 296, 378)          # x, y, width, height of the cream board behind the buttons
PLAY = (60, 236, 264, 68)           # start button 1: x, y, frame width, frame height
BUTTONS_X, BUTTONS_Y, BUTTON_W, BUTTON_H, BUTTON_STEP = 64, 312, 256, 54, 58
BUTTERFLY_AREA = (380, 340, 520, 420)  # where the butterfly flies (x0, y0, x1, y1)

MENU_BUTTONS = [  # file, caption key, icon
    ("btn_player", "img_menu_player", "person"),
    ("btn_options", "img_menu_options", "gear"),
    ("btn_rules", "img_menu_rules", "book"),
    ("btn_quit", "img_menu_quit", "door"),
]


def build_pictures(ctx):
    out = ctx.out
    bg = background(ctx)
    out.png("art/menu/background.png", bg.convert("RGB"))
    logo_pictures(ctx)
    out.png("art/menu/btn_play.png", widgets.button_strip(PLAY[2], PLAY[3], "primary", ctx.text("img_menu_play"),
                                                          text.font(27, True), "paw", icon_size=34))
    for name, key, icon in MENU_BUTTONS:
        out.png("art/menu/%s.png" % name, widgets.button_strip(BUTTON_W, BUTTON_H, "secondary", ctx.text(key),
                                                               text.font(20, True), icon))
    out.png("art/menu/btn_update.png", widgets.button_strip(184, 40, "teal", ctx.text("img_menu_update"),
                                                            text.fit_font(ctx.text("img_menu_update"), 150, 15), None))
    out.png("art/menu/link_art.png", link_badge(ctx.text("img_link_art"), "heart"))
    out.png("art/menu/link_fonts.png", link_badge(ctx.text("img_link_fonts"), "book"))
    out.png("art/menu/butterfly.png", butterfly_strip(bg))


def build_music(ctx):
    ctx.out.write_bytes("music/menu.ogg", menu_music())


STEPS = [build_pictures, build_music]


# ---- the background scene -------------------------------------------------------------

def _curve(x, base, parts):
    return base + sum(a * math.sin(x / p + ph) for a, p, ph in parts)


def _hill(base, parts, top, bottom, blur=0.0, rim=None):
    """A hill whose top follows a sum of sines; rim: a soft light line along its top."""
    pts = [(x, _curve(x, base, parts)) for x in range(-10, W + 11, 5)] + [(W + 10, H + 10), (-10, H + 10)]
    mask = draw.polygon_mask(W, H, pts)
    if blur:
        mask = mask.filter(ImageFilter.GaussianBlur(blur))
    y0 = int(base - sum(abs(a) for a, _, _ in parts))
    grad = draw.vgradient(W, H, [(y0 / H, top), (1.0, bottom)])
    hill = draw.with_mask(grad, mask)
    if rim:
        edge = draw.mask_supersample(W, H, lambda d, k: d.line([(x * k, (y + 1.5) * k) for x, y in pts[:-2]],
                                                                  fill=255, width=int(3 * k)))
        edge = edge.filter(ImageFilter.GaussianBlur(1.5))
        hill.alpha_composite(draw.fill(W, H, rim, ImageChops.multiply(edge, mask).point(lambda v: v * 3 // 5)))
    return hill


def _clouds(rng):
    layer = draw.blank(W, H)
    for cx, cy, scale in ((150, 92, 1.0), (470, 60, 0.8), (690, 128, 1.1), (330, 150, 0.6)):
        m = Image.new("L", (W, H), 0)
        for _ in range(7):
            dx = rng.uniform(-60, 60) * scale
            dy = rng.uniform(-10, 12) * scale
            r = rng.uniform(22, 40) * scale
            m.paste(255, (0, 0), draw.ellipse_mask(W, H, (cx + dx - r * 1.5, cy + dy - r, cx + dx + r * 1.5, cy + dy + r)))
        m = m.filter(ImageFilter.GaussianBlur(6))
        layer.alpha_composite(draw.fill(W, H, (255, 250, 240), m.point(lambda v: v * 150 // 255)))
    return layer


def _silhouettes(rng, ridge):
    """The little town on the far hill: flat shapes in a soft rose grey, with gaps."""
    layer = draw.blank(W, H)
    color = (208, 162, 154)
    x = 352
    i = 0
    while x < W:
        if i % 3 == 1:
            src, hgt = TREES[(i // 3) % len(TREES)], rng.randint(30, 46)
        else:
            src, hgt = HOUSES[(i * 3 + 1) % len(HOUSES)], rng.randint(26, 38)
        shape = clipart.silhouette(draw.fit(clipart.load(src), 64, hgt), color)
        base = min(ridge(x + d) for d in range(0, shape.width, 3))
        draw.over(layer, shape, (x, base - shape.height + 5))
        x += shape.width + rng.randint(2, 22)
        i += 1
    return layer


def background(ctx, with_logo=True):
    rng = synth.rng_for("menu background")
    img = draw.vgradient(W, H, [(0.0, (250, 190, 146)), (0.42, (255, 222, 182)), (0.62, (255, 238, 208)),
                                (1.0, (255, 238, 208))])
    glow = draw.map_values(draw.radial_values(W, H, 600, 300, 467, 368),
                           [(0.0, theme.SUN + (220,)), (0.6, theme.SUN + (60,)), (1.0, theme.SUN + (0,))])
    img.alpha_composite(glow)
    img.alpha_composite(_clouds(rng))
    far = [(14, 80, 0.5), (8, 33, 1.3)]
    img.alpha_composite(_hill(352, far, (222, 178, 164), (204, 156, 146), blur=0.6))
    img.alpha_composite(_silhouettes(rng, lambda x: _curve(x, 352, far)))
    mid = [(16, 130, 2.0), (6, 47, 0.3)]
    img.alpha_composite(_hill(404, mid, (206, 200, 136), (176, 178, 112), blur=0.6, rim=(236, 226, 170)))
    near = [(18, 170, 4.2), (7, 61, 1.1)]
    img.alpha_composite(_hill(452, near, theme.GRASS_LIGHT, theme.GRASS_DEEP, blur=0.5, rim=(214, 226, 150)))
    grain = draw.noise_texture(W, H, rng, strength=6, blur=0.6)
    img = draw.apply_grain(img, grain, 0.5)
    _flowers(img, rng)
    _pets(img)
    _panel(img)
    if with_logo:
        draw.over(img, title_logo(ctx), LOGO_POS)
    vignette = draw.map_values(draw.radial_values(W, H, W / 2, H / 2, 792, 608),
                               [(0.0, (60, 30, 10, 0)), (0.75, (60, 30, 10, 0)), (1.0, (60, 30, 10, 70))])
    img.alpha_composite(vignette)
    return img


def title_logo(ctx):
    return brand.title_logo(ctx.text("img_title"), ctx.text("img_tagline"), 60)


def logo_pictures(ctx):
    """The game's animated title over the menu ([logo] of cfg/menu.cfg, cfg/logoanim.cfg):
    the lettering as painted, the same lit up, the torch's light that sweeps over it, and
    the background under it without the lettering."""
    logo = title_logo(ctx)
    pos = tuple(int(v) for v in strings.data_config("cfg/menu.cfg")["logo"]["pos"].split(","))
    if pos != LOGO_POS:
        raise ValueError("cfg/menu.cfg [logo] pos must be %d,%d, where the menu paints the title" % LOGO_POS)
    plain = background(ctx, with_logo=False)
    box = (pos[0], pos[1], pos[0] + logo.width, pos[1] + logo.height)
    restore = plain.crop(box)
    restore.putpixel((0, 0), restore.getpixel((0, 0))[:3] + (0,))
    dark = plain.crop(box)
    dark.alpha_composite(logo)
    dark.putpixel((0, 0), dark.getpixel((0, 0))[:3] + (0,))
    lit = clipart.tint(logo, (255, 236, 170), 0.25)
    glow = draw.glow_of(logo.getchannel("A"), 6, (255, 230, 150), 0.8, spread=3)
    bright = draw.blank(logo.width, logo.height)
    bright.alpha_composite(glow)
    bright.alpha_composite(lit)
    ctx.out.png("art/menu/logo_dark.png", dark)
    ctx.out.png("art/menu/logo_bright.png", bright)
    ctx.out.png("art/menu/logo_bg_restore.png", restore)
    ctx.out.png("art/menu/logo_flashlight.png", flashlight())


def flashlight(size=150):
    beam = draw.map_values(draw.radial_values(size, size, size / 2, size / 2, size / 2),
                           [(0.0, (255, 250, 220, 200)), (0.45, (255, 240, 190, 90)), (1.0, (255, 240, 190, 0))])
    return beam


def _flowers(img, rng):
    spots = []
    for _ in range(26):
        x = rng.uniform(340, 790)
        y = rng.uniform(470, 596)
        spots.append((y, x))
    for y, x in sorted(spots):
        src = FLOWERS[int(x * 7 + y) % len(FLOWERS)]
        size = 14 + (y - 460) / 140 * 20
        fl = clipart.warm(draw.fit(clipart.load(src), size, size * 1.3), saturation=0.75, warmth=0.1)
        draw.over(img, fl, (x - fl.width / 2, y - fl.height))


def _contact_shadow(img, cx, cy, rx, ry, opacity=0.3):
    m = draw.ellipse_mask(W, H, (cx - rx, cy - ry, cx + rx, cy + ry)).filter(ImageFilter.GaussianBlur(5))
    img.alpha_composite(draw.fill(W, H, (50, 70, 20), m.point(lambda v: int(v * opacity))))


def _pets(img):
    dog = clipart.warm(draw.fit(clipart.load(DOG), 230, 210), saturation=0.95, warmth=0.06)
    cat = clipart.warm(draw.fit(clipart.mirrored(clipart.load(CAT)), 160, 140), saturation=0.95, warmth=0.06)
    dx, dy = 794 - dog.width, 580 - dog.height
    cx, cy = 392, 588 - cat.height
    _contact_shadow(img, dx + dog.width * 0.55, 574, dog.width * 0.42, 12)
    _contact_shadow(img, cx + cat.width * 0.5, 582, cat.width * 0.42, 9)
    draw.over(img, draw.outline(cat, 2, (255, 246, 226)), (cx - 4, cy - 4))
    draw.over(img, draw.outline(dog, 2, (255, 246, 226)), (dx - 4, dy - 4))
    heart = icons.heart(28, theme.HEART)
    draw.over(img, draw.with_soft_shadow(heart, (0, 2), 2, 0.3), ((cx + cat.width + dx) / 2 - 14, dy - 6))


def _panel(img):
    x, y, w, h = PANEL
    board, pad = widgets.panel(w, h, 22, [(0.0, (255, 250, 238, 235)), (1.0, (250, 238, 214, 235))],
                               border=(199, 132, 74, 255), border_width=3.0, shadow=True, shadow_opacity=0.35)
    draw.over(img, board, (x - pad, y - pad))
    # a small paw ornament under the welcome line
    div = widgets.divider(w - 60, ornament="paw")
    draw.over(img, div, (x + 30, y + 44))


# ---- small pictures ---------------------------------------------------------------------

def link_badge(caption, icon):
    """A small pill-shaped link button (four frames, like every button)."""
    fnt = text.font(12, True)
    tw, _ = text.measure(caption, fnt)
    w = tw + 48
    return widgets.button_strip(w, 30, "secondary", caption, fnt, icon, icon_size=14, radius=10)


def _butterfly(open_ratio, size=40):
    """A butterfly seen from above, its wings opened by open_ratio (0 closed, 1 open)."""
    c = size / 2

    def right_wings(d, s):
        d.ellipse([(c + 1) * s, 5 * s, (c + 17) * s, 21 * s], fill=(246, 150, 66, 255))
        d.ellipse([(c + 1) * s, 18 * s, (c + 13) * s, 32 * s], fill=(250, 196, 92, 255))
        d.ellipse([(c + 8) * s, 9 * s, (c + 13) * s, 14 * s], fill=(255, 244, 220, 255))
    wings = draw.outline(draw.supersample(size, size, right_wings), 1, theme.WOOD_DARK)
    wings = wings.crop((3, 3, 3 + size, 3 + size))  # undo the outline's padding
    half = wings.crop((int(c), 0, size, size))
    ww = max(2, int(half.width * open_ratio))
    half = half.resize((ww, size), Image.LANCZOS)
    img = draw.blank(size, size)
    draw.over(img, half, (c, 0))
    draw.over(img, half.transpose(Image.FLIP_LEFT_RIGHT), (c - ww, 0))
    body = draw.mask_supersample(size, size, lambda d, s: d.ellipse([(c - 2) * s, 8 * s, (c + 2) * s, 32 * s], fill=255))
    img.alpha_composite(draw.fill(size, size, theme.WOOD_DARK, body))
    return img


def butterfly_strip(bg):
    """Four frames of wing beats, colour-keyed: the menu shows its animations without alpha.

    The edges are blended with the meadow colour where it flies, so the hard key edge does
    not show a fringe.
    """
    x0, y0, x1, y1 = BUTTERFLY_AREA
    area = bg.crop((x0, y0, x1, y1)).convert("RGB").resize((1, 1), Image.BOX)
    matte = area.getpixel((0, 0))
    frames = [_butterfly(r) for r in (1.0, 0.7, 0.35, 0.7)]
    keyed = [draw.color_keyed(f, (255, 0, 255), matte) for f in frames]
    out = Image.new("RGB", (40 * len(keyed), 40), (255, 0, 255))
    for i, f in enumerate(keyed):
        out.paste(f, (40 * i, 0))
    return out


# ---- music ------------------------------------------------------------------------------

MENU_CHORDS = ["F", "Dm", "Bb", "C", "F", "Am", "Bb", "C", "Dm", "Bb", "Csus", "F"]
MENU_MELODY = [
    ("A4", 1), ("C5", 1), ("D5", 1.5), ("C5", 0.5),
    ("A4", 2), ("F4", 1), ("G4", 1),
    ("F4", 1), ("G4", 1), ("A4", 1), ("C5", 1),
    ("G4", 3), (None, 1),
    ("A4", 1), ("C5", 1), ("F5", 1.5), ("E5", 0.5),
    ("C5", 2), ("A4", 1), ("C5", 1),
    ("D5", 1.5), ("C5", 0.5), ("A4", 1), ("G4", 1),
    ("E4", 1), ("G4", 3),
    ("F5", 1), ("E5", 0.5), ("D5", 0.5), ("C5", 2),
    ("D5", 1), ("C5", 1), ("Bb4", 1), ("A4", 1),
    ("G4", 2), ("A4", 1), ("G4", 1),
    ("F4", 4),
]


def menu_music():
    """A calm loop in F major: soft pad, plucked arpeggios, bass and an electric piano tune."""
    rng = synth.rng_for("menu music")
    song = compose.Song(bpm=84, bars=len(MENU_CHORDS), tail=1.2)
    song.pad(MENU_CHORDS, octave=3, level=0.32)
    song.bass(MENU_CHORDS, rng, level=0.55)
    song.arpeggio(MENU_CHORDS, rng, octave=4, level=0.2)
    song.melody(MENU_MELODY, synth.epiano, level=0.5, pan=0.1)
    return synth.encode_ogg(song.mix.wav_bytes(0.8), "music/menu.ogg",
                            ["reverb", "45", "50", "80", "80", "12", "-2", "gain", "-n", "-2",
                             "fade", "t", "0.05", "-0", "1.0"], quality=4)
