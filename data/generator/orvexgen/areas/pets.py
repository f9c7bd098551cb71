"""The pets: four pictures of each (the flyer in six strips, the picture on flyers and
in cages, a small one and the van's thumbnail) and the header and footer pieces of the
flyers that the cut-scenes and unshred the flyer put around a pet's flyer.

Names, kinds and texts come from cfg/Pets.cfg, so the flyers say what the game's
files say. A flyer (the pet's FullImage) is 360 x 407, as cfg/unshredflyer.cfg's
FlyerWidth and FlyerHeight; its header is 70 pixels above it and its footer below it.
"""
from PIL import Image

from ..lib import clipart, draw, icons, strings, text, theme

ART = {  # pet id: clip art, mirrored, backdrop colour of its photo
    "biscuit": ("animals/mammals/dogs/beagle_copper_ganson.png", False, (198, 226, 170)),
    "mittens": ("animals/mammals/housecats/gatto_cat_architetto_fra_03.png", True, (250, 214, 190)),
    "pepper": ("animals/mammals/housecats/kitten_gerald_g._01.png", False, (206, 224, 238)),
    "smokey": ("animals/mammals/cartoon_cat_gerald_g._01.png", False, (255, 226, 176)),
    "clover": ("animals/mammals/coniglio_architetto_fran_01.png", False, (186, 214, 150)),
    "sunny": ("animals/birds/bird_of_peace_mauro_oliv_01.png", True, (190, 216, 236)),
    "luna": ("animals/mammals/housecats/gatto_cat_architetto_fra_04.png", False, (214, 196, 232)),
    "oreo": ("animals/mammals/housecats/gatto_cat_architetto_fra_01.png", False, (252, 206, 170)),
    "rusty": ("animals/mammals/dog_06_drawn_with_strai_01.png", False, (214, 232, 196)),
    "misty": ("animals/mammals/housecats/gattina_cat_architetto_f_01.png", False, (240, 222, 196)),
    "waddles": ("animals/birds/jonathon_s_duck_01.png", True, (184, 218, 226)),
    "shadow": ("animals/mammals/dogs/black_lab_ganson.png", False, (250, 228, 184)),
    "truffle": ("animals/mammals/pig_marcelo_caiafa1.png", False, (212, 230, 180)),
    "noodle": ("animals/mammals/dog_04_drawn_with_strai_01.png", False, (248, 220, 200)),
    "bruno": ("animals/mammals/dog_05_drawn_with_strai_01.png", True, (226, 214, 246)),
    "goldie": ("animals/fish/pescetto_arancione_archi_01.png", False, (180, 220, 240)),
}
INPUTS = [a for a, _, _ in ART.values()]
DATA_INPUTS = ["cfg/Pets.cfg"]

FLYER_W, FLYER_H, STRIPS = 360, 407, 6
HEADER_H, FOOTER_H = 70, 104
NORMAL = (96, 80)
PAPER_TOP, PAPER_BOTTOM = (255, 252, 242), (246, 236, 214)


def pet_picture(pid):
    src, mirror, _ = ART[pid]
    img = clipart.load(src)
    if mirror:
        img = clipart.mirrored(img)
    return clipart.warm(img, saturation=0.95, warmth=0.05)


def records():
    cfg = strings.data_config("cfg/Pets.cfg")
    ids = [cfg["Pets"]["Pet%d" % i] for i in range(int(cfg["Pets"]["Count"]))]
    return [(pid, cfg["Pet_" + pid]) for pid in ids]


def _build(ctx, part):
    for i, (pid, rec) in enumerate(records()):
        if i % 4 != part:
            continue
        if pid not in ART:
            raise ValueError("cfg/Pets.cfg names a pet %s that has no picture here" % pid)
        base = pet_picture(pid)
        d = "art/pets/%s/" % pid
        ctx.out.png(d + "full.png", flyer(pid, rec, base))
        ctx.out.png(d + "normal.png", draw.padded(draw.fit(base, NORMAL[0] - 2, NORMAL[1] - 2), 1, 1))
        ctx.out.png(d + "small.png", draw.padded(draw.fit(base, 62, 62), 1, 1))
        ctx.out.png(d + "thumb.png", thumb(pid, base))


def build_pets_0(ctx):
    _build(ctx, 0)


def build_pets_1(ctx):
    _build(ctx, 1)


def build_pets_2(ctx):
    _build(ctx, 2)


def build_pets_3(ctx):
    _build(ctx, 3)


def build_flyer_parts(ctx):
    out = ctx.out
    out.png("art/flyer/header_missing.png", header(ctx.text("img_flyer_missing"), (214, 84, 52), (178, 60, 34)))
    out.png("art/flyer/header_found.png", header(ctx.text("img_flyer_found"), (78, 150, 142), (52, 112, 108)))
    out.png("art/flyer/footer.png", footer(ctx.text("img_flyer_footer"), ctx.text("img_shelter"), tabs=True))
    out.png("art/flyer/footer_found.png", footer(ctx.text("img_flyer_found_footer"), ctx.text("img_shelter"), tabs=False))


STEPS = [build_pets_0, build_pets_1, build_pets_2, build_pets_3, build_flyer_parts]


# ---- pictures ---------------------------------------------------------------------------

def paper(w, h, seed):
    import random
    rng = random.Random(seed)
    img = draw.vgradient(w, h, [(0.0, PAPER_TOP), (1.0, PAPER_BOTTOM)])
    return draw.apply_grain(img, draw.noise_texture(w, h, rng, strength=5, blur=0.7), 0.6)


def flyer(pid, rec, base):
    """The flyer of a pet: photo, name, kind and age, a line about it. Its sides are
    straight so that header and footer join it, and every strip shows part of the photo
    and of the texts, so the strips of unshred the flyer can be told apart."""
    _, _, backdrop = ART[pid]
    img = paper(FLYER_W, FLYER_H, "flyer " + pid)
    # the photo: a white-bordered snapshot, a little tilted, on a tape strip
    pw, ph = 300, 214
    photo = draw.blank(pw, ph)
    photo.alpha_composite(draw.fill(pw, ph, (255, 255, 255), draw.rounded_mask(pw, ph, 4)))
    inner = draw.vgradient(pw - 20, ph - 20, [(0.0, draw.lerp(backdrop, (255, 255, 255), 0.35)), (1.0, backdrop)])
    glow = draw.map_values(draw.radial_values(pw - 20, ph - 20, (pw - 20) / 2, ph * 0.42, pw * 0.707, ph * 0.707),
                           [(0.0, (255, 255, 255, 150)), (1.0, (255, 255, 255, 0))])
    inner.alpha_composite(glow)
    pet = draw.fit(base, pw - 44, ph - 36)
    draw.over(inner, draw.with_soft_shadow(pet, (0, 4), 5, 0.28), ((pw - 20 - pet.width) / 2 - 12, (ph - 20 - pet.height) / 2 - 12 + 6))
    photo.alpha_composite(inner, (10, 10))
    photo = draw.with_soft_shadow(draw.rotate(photo, -2.5), (2, 4), 4, 0.3)
    draw.over(img, photo, ((FLYER_W - photo.width) / 2, 2))
    tape = draw.fill(70, 20, (255, 236, 170, 170), draw.rounded_mask(70, 20, 2))
    draw.over(img, draw.rotate(tape, 4), ((FLYER_W - 74) / 2, 2))
    name_font = text.fit_font(rec["Name"], FLYER_W - 40, 38)
    text.place(img, rec["Name"], name_font, (150, 64, 32), center=(FLYER_W / 2, 268),
               shadow=(0, 2, 1.0, 0.25, (120, 70, 30)))
    line = "%s, %s" % (rec["Kind"], rec["Age"])
    text.place(img, line, text.fit_font(line, FLYER_W - 40, 19, bold=True), theme.INK, center=(FLYER_W / 2, 308))
    desc = rec["Description"]
    text.place(img, desc, text.fit_font(desc, FLYER_W - 40, 18, bold=False), theme.INK_SOFT, center=(FLYER_W / 2, 338))
    for i in range(9):
        x = 20 + i * 38
        draw.over(img, icons.paw(18, (226, 172, 110, 200), tilt=90 + (10 if i % 2 else -10)), (x, 366 + (6 if i % 2 else 0)))
    # thin borders down both sides, which header and footer continue
    for x in (0, FLYER_W - 2):
        img.alpha_composite(draw.fill(FLYER_W, FLYER_H, (214, 190, 150), _rect_mask(FLYER_W, FLYER_H, x, 0, 2, FLYER_H)))
    return img.convert("RGBA")


def _rect_mask(w, h, x, y, rw, rh):
    m = Image.new("L", (w, h), 0)
    m.paste(255, (x, y, x + rw, y + rh))
    return m


def header(word, top, bottom):
    w, h = FLYER_W, HEADER_H
    out = draw.blank(w, h)
    page = paper(w, h + 20, "header " + word)
    mask = draw.mask_supersample(w, h + 20, lambda d, s: d.rounded_rectangle([0, 0, w * s - 1, (h + 20) * s - 1],
                                                                             radius=14 * s, fill=255))
    page = draw.with_mask(page, mask).crop((0, 0, w, h))
    out.alpha_composite(page)
    fnt = text.font(44, True)
    glyphs = text.label(word, fnt, (255, 255, 255), stroke=3, stroke_color=bottom)
    grad = draw.vgradient(glyphs.width, glyphs.height, [(0.0, top), (1.0, bottom)])
    inner = text.label(word, fnt, (255, 255, 255))
    lettering = draw.blank(glyphs.width, glyphs.height)
    lettering.alpha_composite(draw.fill(glyphs.width, glyphs.height, bottom, glyphs.getchannel("A")))
    off = ((glyphs.width - inner.width) // 2, (glyphs.height - inner.height) // 2)
    tinted = draw.with_mask(grad.crop((off[0], off[1], off[0] + inner.width, off[1] + inner.height)), inner.getchannel("A"))
    lettering.alpha_composite(tinted, off)
    draw.over(out, lettering, ((w - lettering.width) / 2, (h - lettering.height) / 2 + 2))
    for x in (0, w - 2):
        out.alpha_composite(draw.with_mask(draw.fill(w, h, (214, 190, 150), _rect_mask(w, h, x, 12, 2, h - 12)),
                                           mask.crop((0, 0, w, h))))
    return out


def footer(words, shelter, tabs):
    w, h = FLYER_W, FOOTER_H
    page = paper(w, h + 20, "footer " + words)
    mask = draw.mask_supersample(w, h + 20, lambda d, s: d.rounded_rectangle([0, 0, w * s - 1, (h + 20) * s - 1],
                                                                             radius=14 * s, fill=255))
    page = draw.with_mask(page, mask).crop((0, 20, w, h + 20))
    out = draw.blank(w, h)
    out.alpha_composite(page)
    fnt = text.font(15, True)
    lines = text.wrap(words, fnt, w - 60)
    y = 14
    for line in lines:
        text.place(out, line, fnt, theme.INK, center=(w / 2, y + 8))
        y += 20
    if tabs:
        # the tear-off tabs along the bottom, each with the shelter's name
        tab_font = text.font(8, True)
        for i in range(8):
            x = 8 + i * 43
            tab = draw.blank(40, 40)
            tab.alpha_composite(draw.fill(40, 40, (250, 244, 228), draw.rounded_mask(40, 40, 2)))
            label = text.label(shelter, tab_font, theme.INK_SOFT)
            label = label.rotate(90, expand=True)
            draw.over(tab, draw.fit(label, 36, 36), (12, 2))
            draw.over(out, tab, (x, h - 46))
    else:
        for i in range(5):
            draw.over(out, icons.heart(22, theme.HEART), (w / 2 - 120 + i * 52, h - 42))
    return out


def thumb(pid, base):
    """The van window's picture: the pet on a small round cream backdrop."""
    size = 28
    out = draw.blank(size, size)
    out.alpha_composite(draw.fill(size, size, (255, 248, 232), draw.ellipse_mask(size, size, (1, 1, size - 1, size - 1))))
    pet = draw.fit(base, size - 4, size - 4)
    draw.over(out, pet, ((size - pet.width) / 2, (size - pet.height) / 2))
    out.putpixel((0, 0), (0, 0, 0, 0))
    return out
