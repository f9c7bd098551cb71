"""The cut-scenes: the pages of the eight story movies, and the pieces of the flyer
pages (cork board, tacks, the "case closed" stamp) and the page buttons.

The movies themselves are made by the movie tool from the pages drawn here: this area
writes each page as a PNG into the build folder (cutscenes/pages/) and a list of the
movies, their pages and the text boxes on them (cutscenes/movies.json); the build runs
the tool over that list (data/generator/make_movies.py). A page is 800 x 600: a picture
above and a paper strip below, where the movie shows its text (asked for by key from
cfg/cutscenes.cfg); the screen's page buttons sit in the strip's corners
(cfg/cutscenescreen.cfg).
"""
import json
import random

from PIL import Image, ImageFilter

from ..lib import clipart, draw, icons, strings, text, theme
from . import ui

W, H = 800, 600
PIC = (18, 16, 782, 420)           # the picture on a page
TEXT_BOX = (150, 452, 500, 132)    # where the movie shows the page's text: x, y, w, h
FONT_PX, TEXT_COLOR = 19, "523420"

HOUSES = ["buildings/homes/home3.png", "buildings/homes/home4.png", "buildings/homes/home12.png",
          "buildings/homes/house_christoph_brill_01.png", "buildings/homes/home2.png", "buildings/homes/pinkhome.png",
          "buildings/homes/casa_verde_architetto_fr_01.png"]
TREES = ["plants/trees/tree_whit_fruits_01.png", "plants/trees/evergreen/plain_tree_01.png"]
P = {  # the characters and things the pages show
    "nell": "people/people_juliane_krug_07b.png", "crumb": "people/people_juliane_krug_07c.png",
    "abel": "people/people_juliane_krug_05c.png", "grandpa": "people/people_juliane_krug_06a.png",
    "sam": "people/people_juliane_krug_09a.png", "ada": "people/people_juliane_krug_08a.png",
    "leo": "people/people_juliane_krug_09c.png", "page": "people/people_juliane_krug_07a.png",
    "beagle": "animals/mammals/dogs/beagle_copper_ganson.png",
    "cat": "animals/mammals/housecats/gatto_cat_architetto_fra_03.png",
    "kitten": "animals/mammals/housecats/kitten_gerald_g._01.png",
    "greycat": "animals/mammals/cartoon_cat_gerald_g._01.png",
    "lab": "animals/mammals/dogs/black_lab_ganson.png", "rabbit": "animals/mammals/coniglio_architetto_fran_01.png",
    "duck": "animals/birds/jonathon_s_duck_01.png", "pig": "animals/mammals/pig_marcelo_caiafa1.png",
    "terrier": "animals/mammals/dog_06_drawn_with_strai_01.png", "sleepycat": "animals/mammals/housecats/gattina_cat_architetto_f_01.png",
    "gull": "animals/birds/seagull_nicu_buculei_01.png", "moth": "animals/bugs/butterfly_jonvdveen_01.png",
    "boat": "transportation/boating/boat_jarno_vasamaa_.png", "lighthouse": "buildings/homes/lighthouse_matthew_gates_.png",
    "shed": "buildings/homes/home12.png", "bakery": "buildings/homes/home3.png",
    "library": "buildings/school_country__abiclipa_01.png", "toyshop": "buildings/homes/pinkhome.png",
    "willow": "buildings/homes/house_christoph_brill_01.png", "shelter": "buildings/firestation_mimooh_01.png",
    "keys": "tools/keyring_as_.png", "glass": "office/magnifying_glass_teudimu_01.png",
    "notebook": "office/note.png", "books": "education/books/stack_of_books_01.png",
    "teddy": "recreation/toys/simple_teddy_bear_gerald_01.png", "bun": "food/breads_and_carbs/bread.png",
    "clock": "office/clessidra_architetto_fra_01.png", "rope": "transportation/boating/knot_cleat_hitch.png",
    "flowers": "plants/flowers/tulips_ganson.png", "heart": None,
}
INPUTS = sorted(set(HOUSES + TREES + [v for v in P.values() if v]))
DATA_INPUTS = ["cfg/cutscenes.cfg", "cfg/cutscenescreen.cfg"]

# movie file number: the pages, each (text key, backdrop, pieces). A piece is
# (what, height, centre x, bottom y[, options]) in the picture's coordinates (764 x 404).
MOVIES = {
    1: [("intro_1", "day", [("house0", 170, 120, 330), ("house1", 150, 300, 320), ("house3", 200, 500, 330),
                            ("house2", 140, 680, 320), ("tree0", 150, 400, 330), ("greycat", 70, 250, 390),
                            ("beagle", 90, 580, 395, "mirror"), ("flowers", 50, 60, 395)]),
        ("intro_2", "storm", [("house0", 170, 140, 330, "dark"), ("house3", 210, 420, 330, "dark"),
                              ("house2", 150, 640, 330, "dark"), ("cat", 80, 300, 392, "mirror"),
                              ("beagle", 80, 560, 395), ("rabbit", 60, 700, 395)]),
        ("intro_3", "day", [("shelter", 210, 250, 340), ("board", 0, 560, 200), ("nell", 150, 470, 400),
                            ("sam", 110, 660, 400), ("abel", 120, 740, 400, "mirror")]),
        ("intro_4", "indoor", [("nell", 260, 250, 404), ("keys", 70, 470, 250), ("glass", 110, 560, 300),
                               ("notebook", 90, 660, 330), ("heart", 40, 400, 120)])],
    2: [("level1_start_1", "indoor", [("sam", 250, 220, 404), ("photo:beagle", 200, 520, 330)]),
        ("level1_start_2", "day", [("bakery", 200, 200, 340), ("shed", 130, 560, 330), ("tree0", 160, 680, 330),
                                   ("bun", 50, 330, 380), ("flowers", 60, 460, 390), ("sam", 120, 80, 404)])],
    3: [("level1_end_1", "day", [("shed", 240, 380, 350), ("beagle", 110, 390, 400), ("flowers", 60, 600, 395)]),
        ("level1_end_2", "day", [("sam", 210, 300, 404), ("beagle", 150, 470, 404, "mirror"), ("heart", 50, 390, 120),
                                 ("heart", 34, 450, 160)])],
    4: [("level2_start_1", "indoor", [("abel", 250, 230, 404), ("window", 0, 540, 230), ("clock", 80, 430, 330)]),
        ("level2_start_2", "indoor", [("books", 120, 170, 380), ("teddy", 130, 400, 380), ("sleepycat", 80, 610, 350),
                                      ("cushion", 0, 610, 380)])],
    5: [("level2_end_1", "indoor", [("theatre", 0, 382, 400), ("cat", 120, 382, 350)]),
        ("level2_end_2", "day", [("toyshop", 180, 170, 340), ("abel", 230, 430, 404), ("cat", 110, 560, 404),
                                 ("heart", 40, 500, 140)])],
    6: [("level3_start_1", "indoor", [("board", 0, 250, 210), ("ada", 200, 530, 404), ("leo", 200, 680, 404, "mirror")]),
        ("level3_start_2", "day", [("willow", 230, 200, 340), ("lighthouse", 210, 560, 330), ("boat", 130, 680, 390),
                                   ("kitten", 60, 330, 390)])],
    7: [("level3_end_1", "sea", [("boat", 330, 380, 380), ("kitten", 70, 380, 330), ("gull", 50, 620, 120)]),
        ("level3_end_2", "sea", [("ada", 200, 200, 404), ("leo", 200, 340, 404), ("grandpa", 210, 600, 404, "mirror"),
                                 ("kitten", 60, 470, 404), ("gull", 50, 420, 100), ("gull", 40, 520, 70, "mirror")])],
    8: [("finale_1", "evening", [("shelter", 230, 380, 350), ("beagle", 90, 120, 400), ("cat", 80, 220, 400),
                                 ("kitten", 56, 300, 400), ("lab", 100, 520, 400, "mirror"), ("duck", 70, 620, 400),
                                 ("pig", 60, 700, 400), ("rabbit", 56, 60, 400)]),
        ("finale_2", "indoor", [("board", 0, 382, 220), ("nell", 200, 150, 404), ("sam", 150, 620, 404),
                                ("crumb", 150, 720, 404, "mirror")]),
        ("finale_3", "evening", [("beagle", 120, 180, 400), ("sleepycat", 80, 380, 380), ("kitten", 70, 560, 400),
                                 ("moth", 40, 620, 250), ("theend", 0, 382, 120)])],
}


def build_page_step(numbers):
    def step(ctx):
        for n in numbers:
            for i, (key, backdrop, pieces) in enumerate(MOVIES[n]):
                page = render_page(n, i, backdrop, pieces, ctx)
                ctx.side.png("cutscenes/pages/%03d_%d.png" % (n, i + 1), page.convert("RGB"))
    step.__name__ = "build_pages_%s" % "_".join(str(n) for n in numbers)
    step.weight = 3
    return step


def build_manifest(ctx):
    texts = strings.data_config("cfg/cutscenes.cfg")["dialog"]
    movies = []
    for n in sorted(MOVIES):
        pages = []
        for i, (key, _, _) in enumerate(MOVIES[n]):
            if key not in texts:
                raise ValueError("cfg/cutscenes.cfg has no text %s" % key)
            pages.append({"picture": "cutscenes/pages/%03d_%d.png" % (n, i + 1),
                          "texts": [{"key": key, "box": list(TEXT_BOX)}]})
        movies.append({"movie": "images/cutscenes/flash/cutscene_%03d.swf" % n, "pages": pages,
                       "font_size": FONT_PX, "text_color": TEXT_COLOR, "align": "left"})
    ctx.side.write_bytes("cutscenes/movies.json", json.dumps({"movies": movies}, indent=1, sort_keys=True).encode("utf-8"))


def build_screen_parts(ctx):
    out = ctx.out
    out.png("art/cutscene/btn_prev.png", ui.button(ctx.text("img_cs_prev"), "secondary", "left", 110, 52, 18))
    out.png("art/cutscene/btn_next.png", ui.button(ctx.text("img_cs_next"), "primary", "right", 110, 52, 18, True))
    out.png("art/cutscene/board.png", cork_board().convert("RGB"))
    for i, color in enumerate(((226, 76, 64), (66, 134, 200), (250, 190, 60), (80, 168, 96))):
        out.png("art/cutscene/tack%02d.png" % (i + 1), tack(color))
    out.png("art/cutscene/stamp.png", stamp(ctx.text("img_stamp")))


STEPS = [build_page_step([1, 2]), build_page_step([3, 4, 5]), build_page_step([6, 7, 8]), build_manifest,
         build_screen_parts]


# ---- pages -------------------------------------------------------------------------------

def paper_strip(rng):
    img = draw.vgradient(W, H, [(0.0, (120, 80, 50)), (1.0, (92, 58, 34))])
    strip = draw.vgradient(W - 28, 176, [(0.0, (255, 250, 238)), (1.0, (244, 232, 206))])
    strip = draw.apply_grain(strip, draw.noise_texture(W - 28, 176, rng, strength=4, blur=0.8), 0.6)
    img.alpha_composite(draw.with_mask(strip, draw.rounded_mask(W - 28, 176, 14)), (14, 424 - 14 + 10))
    return img


def backdrop(kind, w, h, rng):
    if kind == "storm":
        img = draw.vgradient(w, h, [(0.0, (40, 48, 78)), (0.7, (70, 74, 104)), (1.0, (60, 70, 70))])
        rain = Image.new("L", (w, h), 0)
        from PIL import ImageDraw
        d = ImageDraw.Draw(rain)
        for _ in range(260):
            x, y = rng.uniform(0, w), rng.uniform(0, h)
            d.line([(x, y), (x - 6, y + 18)], fill=140, width=1)
        img.alpha_composite(draw.fill(w, h, (200, 214, 240), rain))
        bolt = [(520, 0), (490, 70), (515, 72), (470, 160), (540, 60), (512, 58), (545, 0)]
        img.alpha_composite(draw.fill(w, h, (255, 250, 200), draw.polygon_mask(w, h, bolt)))
        ground = draw.vgradient(w, 80, [(0.0, (60, 84, 60)), (1.0, (40, 60, 44))])
        img.alpha_composite(ground, (0, h - 80))
        return img
    if kind == "indoor":
        img = draw.vgradient(w, h, [(0.0, (246, 222, 186)), (0.72, (236, 204, 160)), (0.72, (176, 118, 72)),
                                    (1.0, (140, 90, 52))])
        for x in range(0, w, 46):
            img.alpha_composite(draw.fill(w, h, (226, 192, 150, 90), _vband(w, h, x, x + 20, 0, int(h * 0.72))))
        return img
    if kind == "evening":
        img = draw.vgradient(w, h, [(0.0, (120, 96, 170)), (0.45, (246, 150, 120)), (0.75, (255, 214, 150)),
                                    (0.75, (150, 170, 100)), (1.0, (110, 140, 80))])
        sun = draw.ellipse_mask(w, h, (w / 2 - 60, h * 0.62, w / 2 + 60, h * 0.62 + 120))
        img.alpha_composite(draw.fill(w, h, (255, 236, 180, 200), sun.filter(ImageFilter.GaussianBlur(6))))
        img.alpha_composite(draw.vgradient(w, int(h * 0.25) + 2, [(0.0, (150, 170, 100)), (1.0, (110, 140, 80))]),
                            (0, int(h * 0.75)))
        return img
    if kind == "sea":
        img = draw.vgradient(w, h, [(0.0, (150, 200, 236)), (0.55, (214, 236, 246)), (0.55, (86, 150, 186)),
                                    (1.0, (60, 120, 160))])
        for y in range(int(h * 0.6), h, 14):
            img.alpha_composite(draw.fill(w, h, (200, 230, 246, 110), _vband(w, h, 0, w, y, y + 2)))
        return img
    img = draw.vgradient(w, h, [(0.0, (160, 206, 236)), (0.6, (230, 240, 236)), (0.6, (168, 200, 112)),
                                (1.0, (120, 160, 80))])
    sun = draw.ellipse_mask(w, h, (w - 140, 24, w - 70, 94))
    img.alpha_composite(draw.fill(w, h, (255, 242, 190), sun))
    for cx, cy in ((140, 60), (400, 40), (560, 90)):
        m = Image.new("L", (w, h), 0)
        for k in range(5):
            r = 22 + 6 * (k % 2)
            m.paste(255, (0, 0), draw.ellipse_mask(w, h, (cx - 60 + k * 26 - r, cy - r * 0.7, cx - 60 + k * 26 + r, cy + r * 0.7)))
        img.alpha_composite(draw.fill(w, h, (255, 255, 255, 200), m.filter(ImageFilter.GaussianBlur(3))))
    return img


def _vband(w, h, x0, x1, y0, y1):
    m = Image.new("L", (w, h), 0)
    m.paste(255, (int(x0), int(y0), int(x1), int(y1)))
    return m


def _piece_picture(what, height, dark, rng, ctx):
    if what.startswith("house"):
        src = HOUSES[int(what[5:])]
    elif what.startswith("tree"):
        src = TREES[int(what[4:])]
    elif what.startswith("photo:"):
        return photo_frame(clipart.load(P[what[6:]]), height)
    elif what == "heart":
        return icons.heart(height, theme.HEART)
    elif what == "board":
        return flyer_board(rng)
    elif what == "window":
        return window_sill()
    elif what == "cushion":
        return cushion()
    elif what == "theatre":
        return theatre()
    elif what == "theend":
        return text.label(ctx.text("img_title"), text.font(44, True), (255, 246, 226), stroke=4,
                          stroke_color=(150, 64, 32), shadow=(0, 3, 3, 0.4, (60, 30, 10)))
    else:
        src = P[what]
    img = clipart.warm(clipart.load(src), saturation=0.95, warmth=0.06)
    img = draw.fit(img, height * 3, height)
    if what == "shelter":
        img = shelter_sign(img, ctx.text("img_shelter"))
    if dark:
        img = clipart.tint(img, (40, 46, 80), 0.55)
    return img


def render_page(n, i, kind, pieces, ctx):
    rng = random.Random("cutscene %d %d" % (n, i))
    img = paper_strip(rng)
    x0, y0, x1, y1 = PIC
    pw, ph = x1 - x0, y1 - y0
    pic = backdrop(kind, pw, ph, rng)
    for spec in pieces:
        what, height, cx, bottom = spec[:4]
        opts = spec[4:]
        piece = _piece_picture(what, height, "dark" in opts, rng, ctx)
        if "mirror" in opts:
            piece = clipart.mirrored(piece)
        if what not in ("board", "window", "theatre", "theend") and not what.startswith(("house", "tree")):
            piece = draw.with_soft_shadow(piece, (0, 3), 3, 0.25)
        draw.over(pic, piece, (cx - piece.width / 2, bottom - piece.height))
    frame = draw.with_mask(pic, draw.rounded_mask(pw, ph, 16))
    img.alpha_composite(draw.with_soft_shadow(frame, (0, 3), 4, 0.35, pad=6), (x0 - 6, y0 - 6))
    # a small paw at the strip's top, the page number of the movie in the corner
    draw.over(img, icons.paw(22, (226, 172, 110)), (W / 2 - 11, 428))
    return img


def shelter_sign(building, words):
    """The shelter is the town's old fire station: a sign with its new name over the old one."""
    out = building.copy()
    fnt = text.fit_font(words, out.width * 0.5, 16)
    tw, th = text.measure(words, fnt)
    w, h = int(tw + 20), int(th + 12)
    plank = draw.fill(w, h, (255, 246, 226), draw.rounded_mask(w, h, 5))
    plank.alpha_composite(draw.fill(w, h, (150, 98, 56), draw.mask_supersample(w, h, lambda d, s: d.rounded_rectangle(
        [0, 0, w * s - 1, h * s - 1], radius=5 * s, outline=255, width=int(2 * s)))))
    text.place(plank, words, fnt, (150, 64, 32), center=(w / 2, h / 2))
    draw.over(out, plank, (out.width * 0.12, out.height * 0.36))
    return out


def photo_frame(pet, height):
    w = int(height * 1.25)
    out = draw.blank(w, height)
    out.alpha_composite(draw.fill(w, height, (255, 255, 255), draw.rounded_mask(w, height, 4)))
    inner = draw.vgradient(w - 16, height - 30, [(0.0, (230, 240, 214)), (1.0, (196, 224, 170))])
    p = draw.fit(pet, w - 30, height - 44)
    draw.over(inner, p, ((w - 16 - p.width) / 2, height - 30 - p.height - 4))
    out.alpha_composite(inner, (8, 8))
    return draw.rotate(out, 4)


def flyer_board(rng, w=300, h=190):
    board = cork(w, h, rng)
    for k in range(4):
        fx, fy = 16 + k * 70, 22 + (k % 2) * 14
        sheet = draw.fill(58, 78, (255, 250, 238), draw.rounded_mask(58, 78, 3))
        text.place(sheet, "MISSING", text.font(9, True), (200, 70, 40), center=(29, 10))
        sheet.alpha_composite(draw.fill(58, 78, (200, 220, 190), _vband(58, 78, 8, 50, 18, 52)))
        draw.over(sheet, icons.paw(18, (150, 110, 80)), (20, 26))
        sheet = draw.rotate(sheet, rng.uniform(-6, 6))
        draw.over(board, draw.with_soft_shadow(sheet, (1, 2), 2, 0.3), (fx, fy))
        draw.over(board, tack((226, 76, 64), 14), (fx + 24, fy - 2))
    frame = draw.blank(w + 16, h + 16)
    frame.alpha_composite(draw.fill(w + 16, h + 16, (150, 98, 56), draw.rounded_mask(w + 16, h + 16, 6)))
    frame.alpha_composite(board, (8, 8))
    return frame


def cork(w, h, rng):
    img = draw.vgradient(w, h, [(0.0, (204, 160, 112)), (1.0, (184, 136, 92))])
    speck = Image.new("L", (w, h), 0)
    px = speck.load()
    for _ in range(w * h // 9):
        px[rng.randrange(w), rng.randrange(h)] = rng.randint(60, 200)
    img.alpha_composite(draw.fill(w, h, (120, 80, 46), speck.filter(ImageFilter.GaussianBlur(0.6))))
    return img


def window_sill(w=240, h=200):
    out = draw.blank(w, h)
    out.alpha_composite(draw.fill(w, h, (150, 98, 56), draw.rounded_mask(w, h, 6)))
    glass = draw.vgradient(w - 24, h - 40, [(0.0, (170, 212, 236)), (1.0, (226, 240, 246))])
    out.alpha_composite(glass, (12, 12))
    out.alpha_composite(draw.fill(w, h, (150, 98, 56), _vband(w, h, w / 2 - 4, w / 2 + 4, 12, h - 28)))
    out.alpha_composite(draw.fill(w, h, (198, 140, 86), _vband(w, h, 0, w, h - 28, h)))
    return out


def cushion(w=150, h=50):
    out = draw.blank(w, h)
    out.alpha_composite(draw.fill(w, h, (168, 60, 70), draw.ellipse_mask(w, h, (0, 0, w, h))))
    out.alpha_composite(draw.fill(w, h, (200, 90, 96), draw.ellipse_mask(w, h, (10, 4, w - 10, h - 16))))
    return out


def theatre(w=420, h=380):
    out = draw.blank(w, h)
    out.alpha_composite(draw.fill(w, h, (150, 98, 56), draw.rounded_mask(w, h, 10)))
    out.alpha_composite(draw.vgradient(w - 40, h - 90, [(0.0, (60, 40, 60)), (1.0, (90, 60, 80))]), (20, 40))
    for side, color in ((0, (190, 40, 50)), (1, (50, 80, 170))):
        cur = draw.blank(120, h - 90)
        for k in range(5):
            cur.alpha_composite(draw.fill(120, h - 90, draw.lerp(color, (255, 255, 255), 0.15 * (k % 2)),
                                          _vband(120, h - 90, k * 24, k * 24 + 24, 0, h - 90)))
        draw.over(out, cur, (20 if side == 0 else w - 140, 40))
    out.alpha_composite(draw.fill(w, 40, (200, 150, 70), draw.rounded_mask(w, 40, 8)), (0, 0))
    out.alpha_composite(draw.vgradient(w - 80, 40, [(0.0, (150, 60, 60)), (1.0, (110, 40, 40))]), (40, h - 70))
    cush = cushion(180, 56)
    draw.over(out, cush, ((w - 180) / 2, h - 116))
    return out


# ---- flyer pages and buttons ------------------------------------------------------------

def cork_board():
    rng = random.Random("flyer board")
    img = draw.vgradient(W, H, [(0.0, (150, 98, 56)), (1.0, (118, 74, 42))])
    board = cork(W - 40, H - 40, rng)
    img.alpha_composite(draw.with_soft_shadow(draw.with_mask(board, draw.rounded_mask(W - 40, H - 40, 10)), (0, 3), 5, 0.4,
                                              pad=8), (12, 12))
    return img


def tack(color, size=30):
    c = size / 2

    def paint(d, s):
        d.ellipse([2 * s, 2 * s, (size - 2) * s, (size - 2) * s], fill=tuple(draw.lerp(color, (40, 20, 10), 0.35)) + (255,))
        d.ellipse([4 * s, 3 * s, (size - 4) * s, (size - 5) * s], fill=tuple(color) + (255,))
        d.ellipse([(c - 6) * s, (c - 8) * s, (c - 1) * s, (c - 3) * s], fill=(255, 255, 255, 170))
    return draw.with_soft_shadow(draw.supersample(size, size, paint), (1, 2), 1.5, 0.4, pad=3)


def stamp(word):
    fnt = text.font(34, True)
    tw, th = text.measure(word, fnt)
    w, h = tw + 50, th + 40
    out = draw.blank(w, h)
    red = (196, 46, 40)
    ring = draw.mask_supersample(w, h, lambda d, s: d.rounded_rectangle([4 * s, 4 * s, (w - 4) * s, (h - 4) * s],
                                                                       radius=12 * s, outline=255, width=int(5 * s)))
    out.alpha_composite(draw.fill(w, h, red, ring))
    text.place(out, word, fnt, red, center=(w / 2, h / 2))
    # worn ink: let a little of the paper through
    rng = random.Random("stamp ink")
    holes = Image.new("L", (w, h), 255)
    px = holes.load()
    for _ in range(w * h // 14):
        px[rng.randrange(w), rng.randrange(h)] = rng.randint(120, 220)
    out.putalpha(Image.composite(holes.filter(ImageFilter.GaussianBlur(0.5)), Image.new("L", (w, h), 0),
                                 out.getchannel("A")).point(lambda v: v))
    a = out.getchannel("A")
    from PIL import ImageChops
    out.putalpha(ImageChops.multiply(a, holes.filter(ImageFilter.GaussianBlur(0.5))))
    out.putpixel((0, 0), (0, 0, 0, 0))
    return out
