"""The community garden: a fence and a hedge under the sky, vegetable beds, the tool
shed Biscuit hid under, flowers everywhere. Its special item is the ladybug on the
daisy that keeps turning round (COffsiteStorage_ScarabBehavior: its own script
sends "event:flip_scarab", which mirrors it). Forms as in bakery.py.
"""
import math

from PIL import ImageChops

from ...lib import clipart, draw, rooms, scene as scn
from . import base

LOCATION = "Garden"
ART = {
    "rake": "tools/leafrake_benji_park_01.png", "shovel": "tools/roundpointshovel_benji_p_01.png",
    "trowel": "tools/trowel_benji_park_01.png", "shears": "tools/bypasslopper_benji_park_01.png",
    "pot": "plants/flowers/flowerandpot_daniel_ste_r.png", "sunflower": "plants/flowers/daisy_jonathan_dietrich_01.png",
    "mushroom": "plants/mushroom.png", "pumpkin": "food/pumpkin_erik_postma_01.png",
    "tomato": "food/pomodori_architetto_fran_01.png", "acorn": "plants/acorn_jonathan_dietrich_01.png",
    "snail": "animals/bugs/lumaca_architetto_france_01.png", "bee": "animals/bugs/bee.png",
    "ladybug": "animals/bugs/ladybug_01.png", "boomerang": "recreation/toys/boomerang_01.png",
    "hat": "people/clothing/hats/baseball_cap_ganson.png", "lemonade": "food/beverages/lemonade.png",
    "fork": "tools/cultivator_benji_park_01.png", "bucket": "painted/tin_bucket",
    "butterfly": "animals/bugs/butterfly_jonvdveen_01.png", "corn": "food/vegetables/corn_cob.png",
    "radish": "food/vegetables/ravanello_architetto_fra_01.png", "onion": "food/vegetables/onion_joerg_rosenbauer_01.png",
    "carrot": "food/vegetables/what_s_up_doc_01.png", "apple": "food/fruit/apple.png", "pear": "food/fruit/pear.png",
    "strawberry": "food/fruit/strawberry_01.png", "ball": "recreation/sports/soccer_ball_ganson.png",
    "chair": "buildings/furniture/sedia_in_legno_architett_01.png", "shed": "buildings/homes/home12.png",
    "tree": "plants/trees/tree_whit_fruits_01.png",
    "tulips": "plants/flowers/tulips_ganson.png", "geranium": "plants/flowers/geranium_ganson.png",
    "redflower": "plants/flowers/red_flower_01.png", "daisy": "plants/flowers/daisy_jonathan_dietrich_01.png",
    "flower2": "plants/flowers/flower_02.png", "fiore": "plants/flowers/fiore_01.png",
    "biscuit": "animals/mammals/dogs/beagle_copper_ganson.png", "clover": "animals/mammals/coniglio_architetto_fran_01.png",
    "shadow": "animals/mammals/dogs/black_lab_ganson.png", "truffle": "animals/mammals/pig_marcelo_caiafa1.png",
}
INPUTS = clipart.inputs(ART.values())
# what the garden scatters beside and in front of its items (no trees: they would float)
HIDING = ["fiore", "flower2", "geranium", "onion", "redflower", "shears", "tulips"]
W, H = base.W, base.H

LAWN = 290
BED_A = (24, 392, 300, 468)      # the vegetable beds (x0, y0, x1, y1)
BED_B = (330, 486, 560, 566)


def paint():
    img = rooms.sky(W, H, seed="garden sky")
    # far trees and the hedge
    for i in range(14):
        cx = i * 52 + 10
        r = 40 + 12 * math.sin(i * 1.9)
        m = draw.ellipse_mask(W, H, (cx - r, 200 - r * 0.9, cx + r, 200 + r))
        img.alpha_composite(draw.fill(W, H, (118, 160, 96), m))
    rooms.rect(img, (0, 216, W, LAWN), (104, 146, 80, 255))
    rooms.lawn(img, LAWN, seed="garden lawn")
    # the fence
    for x in range(-6, W, 38):
        rooms.rrect(img, (x, 226, x + 24, 318), 5, (236, 226, 206, 255))
        rooms.rect(img, (x + 2, 314, x + 22, 320), (140, 120, 96, 120))
    for y in (246, 292):
        rooms.rect(img, (0, y, W, y + 10), (222, 210, 188, 255))
    # a path and the beds
    path = draw.polygon_mask(W, H, [(250, LAWN), (330, LAWN), (420, 600), (240, 600)])
    img.alpha_composite(draw.fill(W, H, (226, 204, 164), path))
    for box in (BED_A, BED_B):
        rooms.rrect(img, (box[0] - 6, box[1] - 6, box[2] + 6, box[3] + 6), 10, (150, 98, 56, 255))
        rooms.rrect(img, box, 8, (120, 84, 56, 255))
    base.paint_clutter(img, ART, [
        ("tree", 200, 96, 300, 0), ("tulips", 44, 420, 318, 0), ("geranium", 40, 470, 318, 0),
        ("fiore", 40, 610, 318, 0), ("flower2", 30, 170, 318, 0), ("corn", 40, 60, 452, 0), ("onion", 30, 120, 452, 0),
        ("carrot", 36, 250, 456, 0), ("radish", 30, 390, 550, 0), ("onion", 30, 470, 552, 10),
        ("redflower", 40, 620, 420, 0), ("fiore", 34, 600, 470, 0), ("geranium", 44, 30, 360, 0),
        ("tulips", 40, 360, 360, 0),
    ], amount=0.2)
    return img


def front_flowers(bg):
    return base.clutter_layer(ART, bg, [
        ("tulips", 56, 40, 600, 0), ("geranium", 60, 120, 604, 0), ("fiore", 48, 200, 600, 0),
        ("redflower", 50, 470, 604, 0), ("tulips", 54, 596, 602, 0), ("flower2", 34, 630, 560, 0),
        ("fiore", 36, 160, 470, 0), ("redflower", 42, 290, 470, 0), ("flower2", 34, 330, 318, 0),
        ("flower2", 30, 540, 566, 0),
    ])


def shed(bg):
    img = clipart.warm(clipart.load(ART["shed"]), saturation=0.85, warmth=0.1)
    return draw.fit(img, 250, 250)


PROPS = [
    ("shed", shed, ("bottom", 524, 384), 50),
    ("flowers", front_flowers, ("at", 0, 0), 65),
]

ITEMS = [
    (1, "Rake", "rake", 120, 212, 318, -18, 10, {"tint": 0.25}),
    (2, "Shovel", "shovel", 96, 282, 452, 12, 30, {"tint": 0.25}),
    (3, "Trowel", "trowel", 54, 150, 462, 40, 30, {"tint": 0.3}),
    (4, "Radish", "radish", 40, 596, 530, -20, 60, {"tint": 0.3}),
    (5, "Flower pot", "pot", 48, 320, 340, 0, 30, {"tint": 0.25}),
    (6, "Daisy", "sunflower", 110, 380, 322, 0, 12, {"tint": 0.15}),
    (7, "Mushroom", "mushroom", 30, 230, 580, 0, 60, {"tint": 0.25}),
    (8, "Pumpkin", "pumpkin", 46, 196, 456, 0, 30, {"tint": 0.25}),
    (9, "Tomato", "tomato", 30, 420, 548, 10, 30, {"tint": 0.3}),
    (10, "Acorn", "acorn", 26, 60, 300, 15, 30, {"tint": 0.2}),
    (11, "Acorn", "acorn", 26, 318, 560, -20, 30, {"tint": 0.25}),
    (12, "Acorn", "acorn", 26, 574, 430, 30, 30, {"tint": 0.2}),
    (13, "Snail", "snail", 40, 250, 262, 0, 12, {"tint": 0.25}),
    (14, "Bee", "bee", 44, 200, 240, 12, 12, {"tint": 0.2}),
    (15, "Boomerang", "boomerang", 40, 340, 244, 20, 12, {"tint": 0.3}),
    (16, "Cap", "hat", 44, 130, 318, 8, 12, {"tint": 0.3}),
    (17, "Lemonade", "lemonade", 34, 404, 420, 0, 30, {"tint": 0.25}),
    (18, "Garden fork", "fork", 78, 540, 556, -50, 30, {"tint": 0.3}),
    (19, "Bucket", "bucket", 44, 476, 470, 0, 30, {"tint": 0.3}),
    (20, "Carrot", "carrot", 56, 90, 458, -20, 30, {"tint": 0.25}),
    (21, "Apple", "apple", 24, 44, 376, 0, 30, {"tint": 0.25}),
    (22, "Pear", "pear", 24, 126, 238, 0, 8, {"tint": 0.2}),
    (23, "Strawberry", "strawberry", 22, 510, 562, 0, 30, {"tint": 0.25}),
    (24, "Ball", "ball", 36, 620, 580, 0, 60, {"tint": 0.3}),
    (25, "Garden chair", "chair", 70, 340, 462, 0, 28, {"tint": 0.3}),
    (27, "Corn cob", "corn", 36, 226, 400, 30, 12, {"tint": 0.25}),
    # pets
    (31, "Biscuit", "biscuit", 74, 430, 394, 0, 45, {"pet": "biscuit", "tint": 0.15, "mirror": True}),
    (32, "Clover the rabbit", "clover", 50, 270, 474, 0, 29, {"pet": "clover", "tint": 0.15}),
    (33, "Shadow the dog", "shadow", 76, 612, 486, 0, 31, {"pet": "shadow", "tint": 0.15}),
    (34, "Truffle the piglet", "truffle", 54, 470, 586, 0, 61, {"pet": "truffle", "tint": 0.15}),
]

LADYBUG = 26


def add_specials(s):
    """The ladybug on the daisy's leaf: it turns round every few seconds; a click
    collects it. Its click point is one that lies on it whichever way it faces."""
    bug = draw.padded(draw.fit(clipart.warm(clipart.load(ART["ladybug"]), saturation=0.8), 30, 30), 2, 2)
    piece = scn.Piece("item_%03d" % LADYBUG, "item", bug, base.place(bug, 398, 272), 14, name="Ladybug")
    header = "The ladybug on the daisy: every few seconds it turns round (event:flip_scarab)."

    def make(p):
        f = base.script(p, LOCATION, header, "garden_ladybug")
        f.section("State0").keys([("Frame", 0), ("ChangeNextState", 2600)])
        f.section("State1").keys([("Broadcast", "event:flip_scarab"), ("ChangeState", (0, 1))])
        return f
    piece.anim = scn.Animated([bug], "ladybug.cfg", make, special="COffsiteStorage_ScarabBehavior",
                              events={"event:item_%03d_clicked" % LADYBUG: "state:1001"}, index_name="garden_ladybug")
    piece.click_mask = ImageChops.darker(bug.getchannel("A"), clipart.mirrored(bug).getchannel("A"))
    s.add(piece)
    s.sequences[piece.id] = lambda sc: [{"click": sc.click_point(piece), "item": piece.id, "collects": piece.id,
                                         "note": "it turns round in place; the point lies on it either way"}]
    # a butterfly over the beds
    wings = clipart.warm(clipart.load(ART["butterfly"]), saturation=0.8)
    frames = []
    for k, squash in enumerate((1.0, 0.6, 0.3, 0.6)):
        b = draw.fit(wings, 36, 36)
        b = b.resize((max(2, int(b.width * squash)), b.height))
        f = draw.blank(40, 40)
        draw.over(f, b, ((40 - b.width) / 2, (40 - b.height) / 2))
        frames.append(f)
    base.decoration(s, 41, "garden_butterfly", frames, (300, 330), 66, [120, 120, 120, 120], "butterfly.cfg",
                    "A butterfly beating its wings over the garden.")



GROUPS = {"garden_acorns": ["item_010", "item_011", "item_012"]}
SEARCHES = {
    1: dict(required=["item_001", "item_003", "item_005", "item_008", "garden_acorns", "item_016", "item_026",
                      "item_031", "item_032", "item_041"],
            replay=["item_002", "item_006", "item_009", "item_013", "item_017", "item_020", "item_021", "item_026",
                    "item_031", "item_032", "item_041"]),
    2: dict(required=["item_004", "item_007", "item_014", "item_015", "item_018", "item_019", "item_022", "item_024",
                      "item_027", "item_033", "item_034", "item_041"],
            replay=["item_002", "item_006", "item_009", "item_013", "item_023", "item_025", "item_012", "item_017",
                    "item_033", "item_034", "item_041"]),
}
NAME_OVERRIDES = {("item_019", 2): "Tin bucket"}
