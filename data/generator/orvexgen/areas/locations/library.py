"""The town library: tall bookcases, a reading desk under the window, the armchair where
Mittens left her fur. Its special item is the wooden owl on the bookcase that
flaps its wings when clicked and only comes down on the third click
(CMagicShop_Falcon; its element id is item_079). Forms as in bakery.py.
"""
import random

from ...lib import clipart, draw, rooms, scene as scn, text
from . import base

LOCATION = "Library"
ART = {
    "book1": "education/books/book_01.png", "book2": "education/books/book_02.png",
    "diary": "education/books/diary_costea_bogdan_01.png", "books": "education/books/stack_of_books_taller_ga_.png",
    "hourglass": "office/clessidra_architetto_fra_01.png", "scissors": "office/scissors_01.png",
    "pencil": "education/pencil_benji_park_01.png", "quill": "office/feather.png",
    "magnifier": "office/magnifying_glass_teudimu_01.png", "folder": "office/folder_01.png",
    "violin": "recreation/music/violin_ganson.png", "trumpet": "recreation/music/trumpet_b_flat__ganson.png",
    "newspaper": "education/books/newspaper_nicu_buculei_01.png", "envelope": "office/envelope_01.png",
    "stamp": "education/stamp_01.png", "globe": "geography/globe_01.png", "cup": "office/cup_rollandin_francesco_.png",
    "apple": "food/fruit/apple_martin_schmidt-li_01r.png", "binoculars": "tools/binocolo_bn_architetto_f_01.png",
    "compass": "tools/bussola_mauro_olivo_01.png", "eraser": "office/eraser.png",
    "record": "recreation/music/45_rpm_record_gerald_g._01.png", "lamp": "office/liberty_architetto_franc_01.png",
    "yarn": "office/lana_architetto_francesc_01.png", "clock": "signs_and_symbols/clocks/orologio_da_parete_archi_01.png",
    "owl": "animals/birds/gufo_civetta_architetto__01.png", "canary": "animals/birds/bird_of_peace_mauro_oliv_01.png",
    "couch": "buildings/furniture/soft_blue_couch_jonadab_01.png", "desk": "buildings/furniture/tavolo_in_legno_architet_01.png",
    "flowers": "plants/flowers/flowerandpot_daniel_ste_r.png",
}
ART.update({
    # look-alikes the shelves hide the items among (never asked for)
    "stack": "education/books/stack_of_books_01.png", "tealbook": "education/books/closed_book_01.png",
    "oldbook": "education/books/old_book_lumen_design_st_01.png",
    "paperback": "education/books/paperback_book_black_gal_.png",
})
HIDING = ["books", "flowers", "stack", "tealbook", "oldbook", "paperback"]
INPUTS = clipart.inputs(ART.values())
W, H = base.W, base.H

CASE_TOPS = (118, 214, 310, 406)   # shelf boards of the two bookcases
CASES = ((14, 250), (420, 640))     # their x spans


def _spines(img, x0, x1, y_bottom, rng, height=70):
    x = x0 + 4
    colors = [(150, 64, 52), (64, 100, 140), (80, 130, 90), (190, 150, 70), (120, 80, 120), (170, 110, 70)]
    while x < x1 - 8:
        w = rng.randint(8, 16)
        h = rng.randint(height - 22, height)
        c = rng.choice(colors)
        tilt = rng.random() < 0.08
        rooms.rect(img, (x, y_bottom - h, x + w, y_bottom), tuple(draw.lerp(c, (250, 232, 200), 0.18)) + (255,))
        rooms.rect(img, (x + 2, y_bottom - h + 8, x + w - 2, y_bottom - h + 11), (236, 210, 150, 200))
        x += w + (6 if tilt else 1)


def paint():
    rng = random.Random("library spines")
    img = rooms.wall(W, H, (214, 196, 168), (196, 174, 142), "boards", (170, 140, 110), seed="library wall")
    rooms.floor(img, 470, (176, 120, 74), (140, 90, 52), "planks", seed="library floor")
    rooms.window(img, (272, 50, 398, 230), frame=(226, 210, 184))
    for x0, x1 in CASES:
        rooms.rect(img, (x0 - 6, 40, x1 + 6, 470), (120, 78, 46, 255))
        rooms.rect(img, (x0, 46, x1, 464), (92, 58, 34, 255))
        for y in CASE_TOPS:
            _spines(img, x0, x1, y, rng)
            draw.over(img, rooms.plank(x1 - x0, 10, (150, 98, 56), seed="lib %d %d" % (x0, y)), (x0, y))
        _spines(img, x0, x1, 462, rng, 50)
    # a rug
    rug = draw.mask_supersample(W, H, lambda d, s: d.ellipse([150 * s, 520 * s, 520 * s, 596 * s], fill=255))
    img.alpha_composite(draw.fill(W, H, (170, 70, 60), rug))
    rug2 = draw.mask_supersample(W, H, lambda d, s: d.ellipse([170 * s, 530 * s, 500 * s, 586 * s], fill=255))
    img.alpha_composite(draw.fill(W, H, (200, 120, 80), rug2))
    sign = draw.blank(150, 34)
    rooms.rrect(sign, (0, 0, 150, 34), 8, (64, 100, 90, 255))
    text.place(sign, "LIBRARY", text.font(16, True), (250, 240, 214), center=(75, 17))
    draw.over(img, sign, (260, 6))
    return img


def desk(bg):
    d = clipart.warm(clipart.load(ART["desk"]), saturation=0.8, warmth=0.12)
    return draw.fit(d, 300, 150)


def couch(bg):
    c = clipart.tint(clipart.warm(clipart.load(ART["couch"]), saturation=0.5), (180, 84, 64), 0.62)
    return draw.fit(c, 230, 160)


def desk_clutter(bg):
    return base.clutter_layer(ART, bg, [
        ("books", 52, 230, 400, 0), ("newspaper", 44, 300, 404, -8), ("flowers", 44, 440, 402, 0),
        ("cup", 26, 380, 404, 0), ("book2", 40, 160, 318, 10),
    ], amount=0.3)


PROPS = [
    ("desk", desk, ("bottom", 330, 520), 50),
    ("couch", couch, ("bottom", 540, 590), 52),
    ("desk_things", desk_clutter, ("at", 0, 0), 58),
]

ITEMS = [
    (1, "Red book", "book1", 30, 60, CASE_TOPS[0], -10, 10, {"tint": 0.3}),
    (2, "Open book", "book2", 40, 168, CASE_TOPS[1], 0, 10, {"tint": 0.3}),
    (3, "Diary", "diary", 30, 470, CASE_TOPS[1], 8, 10, {"tint": 0.3}),
    (4, "Hourglass", "hourglass", 32, 610, CASE_TOPS[0], 0, 10, {"tint": 0.3}),
    (5, "Scissors", "scissors", 44, 110, CASE_TOPS[2], 30, 10, {"tint": 0.35}),
    (6, "Pencil", "pencil", 52, 200, CASE_TOPS[3], 70, 10, {"tint": 0.3}),
    (7, "Quill", "quill", 40, 360, 396, 20, 60, {"tint": 0.25}),
    (8, "Magnifying glass", "magnifier", 40, 260, 402, -30, 60, {"tint": 0.3}),
    (9, "Folder", "folder", 52, 520, CASE_TOPS[2], 0, 10, {"tint": 0.3}),
    (10, "Violin", "violin", 62, 460, 462, 12, 30, {"tint": 0.3}),
    (11, "Trumpet", "trumpet", 66, 586, CASE_TOPS[3], 0, 10, {"tint": 0.3}),
    (12, "Envelope", "envelope", 30, 500, 590, -10, 70, {"tint": 0.35}),
    (13, "Stamp", "stamp", 28, 414, 404, 0, 60, {"tint": 0.3}),
    (14, "Globe", "globe", 48, 330, 230, 0, 9, {"tint": 0.25}),
    (15, "Apple", "apple", 22, 80, CASE_TOPS[3], 0, 10, {"tint": 0.3}),
    (16, "Binoculars", "binoculars", 40, 590, CASE_TOPS[1], 0, 10, {"tint": 0.3}),
    (17, "Compass", "compass", 26, 150, CASE_TOPS[0], 0, 10, {"tint": 0.3}),
    (18, "Eraser", "eraser", 44, 470, CASE_TOPS[0], 0, 11, {"tint": 0.3}),
    (19, "Record", "record", 40, 230, 462, 0, 30, {"tint": 0.3}),
    (20, "Reading lamp", "lamp", 62, 200, 404, 0, 57, {"tint": 0.2}),
    (21, "Ball of wool", "yarn", 38, 620, 520, 0, 60, {"tint": 0.3}),
    (22, "Wall clock", "clock", 50, 336, 300, 0, 8, {"tint": 0.2}),
    (23, "Open book", "book2", 36, 560, CASE_TOPS[2], -6, 11, {"tint": 0.3}),
    (24, "Red book", "book1", 28, 30, 584, 30, 70, {"tint": 0.3}),
    (25, "Newspaper", "newspaper", 40, 110, 590, -16, 70, {"tint": 0.35}),
    (26, "Cup", "cup", 26, 130, CASE_TOPS[1], 0, 10, {"tint": 0.3}),
    # pets
    (31, "Sunny the canary", "canary", 40, 200, CASE_TOPS[0] - 74, 0, 10, {"pet": "sunny", "tint": 0.1, "mirror": True}),
]

OWL = 79


def add_specials(s):
    """The wooden owl on top of the right bookcase: clicks one and two make it flap its
    wings (state 200), the third collects it."""
    owl = clipart.warm(clipart.load(ART["owl"]), saturation=0.85, warmth=0.1)
    owl = draw.fit(owl, 52, 52)
    still = draw.padded(owl, 10, 2)
    flap = draw.blank(still.width, still.height)
    draw.over(flap, draw.rotate(owl, 6), (4, 0))
    wing = draw.fill(still.width, still.height, (150, 120, 90), draw.mask_supersample(
        still.width, still.height, lambda d, sc: (d.ellipse([1 * sc, 14 * sc, 18 * sc, 34 * sc], fill=255),
                                                  d.ellipse([(still.width - 18) * sc, 14 * sc, (still.width - 1) * sc,
                                                             34 * sc], fill=255))))
    flap.alpha_composite(wing)
    frames = [still, flap]
    piece = scn.Piece("item_%03d" % OWL, "item", still, base.place(still, 546, CASE_TOPS[0]), 9, name="Wooden owl")
    header = ("The wooden owl on the bookcase: its first two clicks make it flap (state 200), the\n"
              "third collects it.")

    def make(p):
        f = base.script(p, LOCATION, header, "library_owl")
        f.section("State0").keys([("Frame", 0)])
        f.section("State200").keys([("SoundPlay", "AU_FLUTTER"), ("Frame", 1), ("ChangeNextState", 180)])
        f.section("State201").keys([("Frame", 0), ("ChangeNextState", 180)])
        f.section("State202").keys([("Frame", 1), ("ChangeNextState", 180)])
        f.section("State203").keys([("Frame", 0)])
        return f
    piece.anim = scn.Animated(frames, "owl.cfg", make, special="CMagicShop_Falcon", index_name="library_owl")
    piece.click_mask = base.intersect_alpha(frames)
    piece.attrs["covers"] = [(flap, (0, 0))]
    s.add(piece)

    def seq(sc):
        pt = sc.click_point(piece)
        return [{"click": pt, "item": piece.id, "wait_ms": 900, "note": "flaps its wings"},
                {"click": pt, "item": piece.id, "wait_ms": 900, "note": "flaps its wings"},
                {"click": pt, "item": piece.id, "collects": piece.id}]
    s.sequences[piece.id] = seq
    # a candle flickering on the desk
    frames = []
    for k in range(3):
        f = draw.blank(18, 44)
        rooms.rrect(f, (5, 20, 13, 44), 2, (250, 240, 220, 255))
        h = 16 + (k % 2) * 3
        flame = draw.mask_supersample(18, 44, lambda d, sc, h=h, k=k: d.ellipse(
            [(5 + (k - 1)) * sc, (20 - h) * sc, (13 + (k - 1)) * sc, 21 * sc], fill=255))
        f.alpha_composite(draw.fill(18, 44, (255, 200, 80), flame))
        frames.append(f)
    base.decoration(s, 40, "library_candle", frames, (404, 362), 59, [150, 120, 170], "candle.cfg",
                    "A candle flickering on the reading desk.")



SEARCHES = {
    1: dict(required=["item_001", "item_003", "item_005", "item_007", "item_009", "item_012", "item_014",
                      "item_018", "item_079", "item_031", "item_040"],
            replay=["item_002", "item_004", "item_006", "item_008", "item_010", "item_016", "item_019", "item_021",
                    "item_079", "item_031", "item_040"]),
}
NAME_OVERRIDES = {}
