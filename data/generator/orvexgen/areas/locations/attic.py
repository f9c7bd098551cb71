"""The attic of Willow House: roof beams, a round window, trunks and boxes of old
things. Its special item is Rusty the terrier peeking out of a basket
(CMagicShop_Poodle, item_078: "event:item_078_clicked" sends it to state 1, where it
jumps out and sends itself to be collected). No item of this scene is item_079, whose
removal would send the poodle to its state 300. Forms as in bakery.py.
"""
import math

from PIL import ImageFilter

from ...lib import clipart, draw, rooms, scene as scn
from . import base

LOCATION = "Attic"
ART = {
    "suitcase": "containers/valigie_bags_architetto__01.png", "box": "containers/box_juliane_krug_r.png",
    "closedbox": "containers/closed_box_juliane_krug_.png", "lantern": "tools/hurricane_lamp_ganson.png",
    "gramophone": "computer/icons/etiquette-theme/stock/gramophone.png", "violin": "recreation/music/violin_ganson.png",
    "tophat": "people/clothing/hats/tophat_benji_park_01.png", "boot": "people/clothing/hiking_boot_jarno_vasama_.png",
    "sled": "recreation/sledge_01.png", "umbrella": "tools/umbrella.png", "teddy": "recreation/toys/teddybear_jarno_vasamaa_.png",
    "frame": "office/picture_frame_jakob_chao_.png", "oillamp": "tools/lampada_di_aladino_alad_01.png",
    "key": "tools/chiave_architetto_france_01.png", "padlock": "computer/icons/padlock_aj_ashton_01.png",
    "record": "recreation/music/45_rpm_record_gerald_g._01.png", "book": "education/books/book_01.png",
    "broom": "tools/broom_nicu_buculei_01.png", "yarn": "office/lana_architetto_francesc_01.png",
    "horse": "animals/mammals/horses/cavallo_architetto_franc_01.png", "clock": "signs_and_symbols/clocks/orologio_da_parete_archi_01.png",
    "globe": "geography/globe_01.png", "candle": "office/lamp_sergio_luiz_araujo__01.png",
    "barrel": "buildings/furniture/wooden_barrel_petri_lumm_01.png", "basket": "containers/cesto_architetto_frances_01.png",
    "cabinet": "buildings/furniture/mobile_architetto_france_01.png", "chair": "buildings/furniture/sedia_in_legno_architett_01.png",
    "couch": "buildings/furniture/soft_blue_couch_jonadab_01.png",
    "rusty": "animals/mammals/dog_06_drawn_with_strai_01.png", "misty": "animals/mammals/housecats/gattina_cat_architetto_f_01.png",
    "binoculars": "tools/binocolo_bn_architetto_f_01.png", "hat2": "people/clothing/hats/hat_01.png",
}
ART.update({
    # look-alikes the attic hides its things among (never asked for)
    "can": "containers/ammo_can_ganson.png", "stack": "education/books/stack_of_books_01.png",
})
HIDING = ["barrel", "can", "stack", "clock"]
INPUTS = clipart.inputs(ART.values())
W, H = base.W, base.H
FLOOR = 470


def paint():
    img = rooms.wall(W, H, (196, 150, 104), (170, 124, 82), "boards", (130, 90, 56), seed="attic wall")
    # the roof slopes in from both sides
    for pts in ([(0, 0), (200, 0), (0, 260)], [(W, 0), (W - 200, 0), (W, 260)]):
        img.alpha_composite(draw.fill(W, H, (110, 72, 44), draw.polygon_mask(W, H, pts)))
    for x in (110, 325, 540):
        rooms.rect(img, (x - 10, 0, x + 10, FLOOR), (120, 78, 46, 255))
    rooms.rect(img, (0, 40, W, 58), (120, 78, 46, 255))
    # the round window, with a soft beam of light
    win = draw.ellipse_mask(W, H, (270, 70, 380, 180))
    img.alpha_composite(draw.fill(W, H, (236, 226, 206), draw.ellipse_mask(W, H, (262, 62, 388, 188))))
    img.alpha_composite(draw.fill(W, H, (200, 226, 240), win))
    rooms.rect(img, (322, 70, 328, 180), (236, 226, 206, 255))
    rooms.rect(img, (270, 122, 380, 128), (236, 226, 206, 255))
    beam = draw.polygon_mask(W, H, [(280, 150), (370, 150), (470, 600), (200, 600)])
    img.alpha_composite(draw.fill(W, H, (255, 246, 214, 50), beam.filter(ImageFilter.GaussianBlur(12))))
    rooms.floor(img, FLOOR, (170, 118, 72), (130, 84, 50), "planks", seed="attic floor")
    # cobwebs in the top corners
    web = draw.mask_supersample(W, H, lambda d, s: [d.line([(210 * s, 4 * s), ((210 + 60 * math.cos(a)) * s,
                                                                                (4 + 60 * math.sin(a)) * s)],
                                                              fill=255, width=s) for a in (0.4, 0.9, 1.4, 1.9, 2.4)])
    img.alpha_composite(draw.fill(W, H, (240, 240, 236, 120), web))
    base.paint_clutter(img, ART, [
        ("closedbox", 80, 470, FLOOR + 4, 0), ("closedbox", 60, 500, FLOOR - 72, 8), ("box", 70, 610, FLOOR + 6, 0),
        ("frame", 60, 60, 300, 0), ("clock", 50, 600, 240, 0), ("barrel", 60, 40, FLOOR + 6, 0),
    ], amount=0.3)
    return img


def furniture_back(bg):
    """The wardrobe and the old armchair."""
    layer = draw.blank(W, H)
    cab = clipart.warm(clipart.load(ART["cabinet"]), saturation=0.7, warmth=0.15)
    cab = draw.fit(cab, 170, 170)
    draw.over(layer, draw.with_soft_shadow(cab, (2, 4), 4, 0.35), base.place(cab, 170, FLOOR + 20))
    couch = clipart.tint(clipart.warm(clipart.load(ART["couch"]), saturation=0.5), (120, 140, 90), 0.6)
    couch = draw.fit(couch, 210, 150)
    draw.over(layer, draw.with_soft_shadow(couch, (2, 4), 4, 0.35), base.place(couch, 470, 590))
    return layer


def basket(bg):
    b = clipart.tint(clipart.warm(clipart.load(ART["basket"]), saturation=0.45), (176, 124, 74), 0.5)
    return draw.fit(b, 120, 120)


def floor_things(bg):
    return base.clutter_layer(ART, bg, [
        ("closedbox", 64, 300, 600, 0), ("book", 30, 230, 600, 10), ("yarn", 30, 600, 598, 0),
        ("boot", 40, 40, 596, 0), ("record", 30, 420, 480, 0),
    ], amount=0.3)


PROPS = [
    ("furniture", furniture_back, ("at", 0, 0), 40),
    ("basket", basket, ("bottom", 110, 590), 52),
    ("floor_things", floor_things, ("at", 0, 0), 66),
]

ITEMS = [
    (1, "Suitcase", "suitcase", 70, 560, FLOOR - 2, 0, 30, {"tint": 0.25}),
    (2, "Open box", "box", 56, 390, FLOOR + 4, 0, 30, {"tint": 0.25}),
    (3, "Lantern", "lantern", 44, 170, 368, 0, 45, {"tint": 0.25}),
    (4, "Gramophone", "gramophone", 54, 600, 380, 0, 30, {"tint": 0.25}),
    (5, "Violin", "violin", 58, 330, FLOOR + 2, 20, 42, {"tint": 0.3}),
    (6, "Top hat", "tophat", 40, 520, FLOOR - 70, -10, 31, {"tint": 0.3}),
    (7, "Boot", "boot", 36, 300, FLOOR + 10, 0, 30, {"tint": 0.3}),
    (8, "Sled", "sled", 70, 600, 560, -8, 60, {"tint": 0.25}),
    (9, "Umbrella", "umbrella", 70, 70, 430, 20, 30, {"tint": 0.25}),
    (10, "Teddy bear", "teddy", 44, 410, 540, 0, 45, {"tint": 0.25}),
    (11, "Old lamp", "oillamp", 38, 170, 300, 0, 45, {"tint": 0.3}),
    (12, "Key", "key", 28, 344, 574, 30, 60, {"tint": 0.35}),
    (13, "Padlock", "padlock", 26, 520, 598, 0, 67, {"tint": 0.3}),
    (14, "Record", "record", 34, 470, 370, 0, 20, {"tint": 0.3}),
    (15, "Old book", "book", 30, 210, 392, -10, 45, {"tint": 0.3}),
    (16, "Broom", "broom", 110, 250, FLOOR - 6, -14, 20, {"tint": 0.3}),
    (17, "Ball of wool", "yarn", 32, 520, 520, 0, 45, {"tint": 0.3}),
    (18, "Toy horse", "horse", 60, 380, 430, 0, 20, {"tint": 0.25}),
    (19, "Globe", "globe", 40, 140, 600, 0, 67, {"tint": 0.3}),
    (20, "Candle lamp", "candle", 40, 600, 300, 0, 12, {"tint": 0.3}),
    (21, "Binoculars", "binoculars", 34, 110, 520, 0, 60, {"tint": 0.3}),
    (22, "Straw hat", "hat2", 40, 60, 250, 10, 12, {"tint": 0.3}),
    (23, "Picture frame", "frame", 46, 430, 240, 0, 12, {"tint": 0.25}),
    (24, "Chair", "chair", 80, 300, FLOOR - 2, 0, 18, {"tint": 0.3}),
    (25, "Record", "record", 30, 620, 470, 0, 31, {"tint": 0.3}),
    (26, "Small box", "closedbox", 36, 250, 540, 0, 45, {"tint": 0.25}),
    # pets
    (31, "Misty the cat", "misty", 76, 470, 520, 0, 41, {"pet": "misty", "tint": 0.12}),
]

POODLE = 78


def add_specials(s):
    """Rusty in the basket: only his head shows over its rim until he is clicked; then he
    jumps up (state 1) and sends himself to be collected."""
    dog = clipart.warm(clipart.load(ART["rusty"]), saturation=0.9, warmth=0.05)
    dog = draw.padded(draw.fit(dog, 70, 70), 2, 2)
    frames = [dog]
    piece = scn.Piece("item_%03d" % POODLE, "item", dog, base.place(dog, 112, 520), 50, name="Rusty", pet="rusty")
    header = "Rusty hides in the basket; a click on him (state 1) makes him jump out and go."

    def make(p):
        f = base.script(p, LOCATION, header, "attic_rusty")
        f.section("State0").key("Frame", 0)
        f.section("State1").keys([("SoundPlay", "AU_WOOF"), ("MoveToRel", (0, -24)), ("MoveToTime", 180),
                                  ("MoveToCue", 1)])
        f.section("State2").keys([("MoveToRel", (0, 10)), ("MoveToTime", 140), ("MoveToCue", 1)])
        f.section("State3").key("Broadcast", "event:ready_for_collection")
        for st in (100, 200, 300):
            f.section("State%d" % st).key("Frame", 0)
        return f
    piece.anim = scn.Animated(frames, "rusty.cfg", make, special="CMagicShop_Poodle", index_name="attic_rusty")
    s.add(piece)
    s.sequences[piece.id] = lambda sc: [{"click": sc.click_point(piece), "item": piece.id, "collects": piece.id,
                                         "wait_ms": 1300, "note": "Rusty jumps out of the basket"}]
    # a spider letting itself down on its thread
    frames = []
    for k in range(4):
        f = draw.blank(24, 90)
        y = 40 + int(10 * math.sin(k * math.pi / 2))
        rooms.rect(f, (11, 0, 13, y), (240, 240, 236, 200))
        body = draw.mask_supersample(24, 90, lambda d, sc, y=y: (
            d.ellipse([7 * sc, y * sc, 17 * sc, (y + 12) * sc], fill=255),
            [d.line([(12 * sc, (y + 6) * sc), ((12 + dx) * sc, (y + 6 + dy) * sc)], fill=255, width=int(1.5 * sc))
             for dx, dy in ((-9, -4), (-9, 4), (9, -4), (9, 4), (-7, 8), (7, 8))]))
        f.alpha_composite(draw.fill(24, 90, (60, 44, 40), body))
        frames.append(f)
    base.decoration(s, 40, "attic_spider", frames, (420, 56), 13, [500, 500, 500, 500], "spider.cfg",
                    "A small spider going up and down on its thread.")



SEARCHES = {
    1: dict(required=["item_001", "item_003", "item_005", "item_006", "item_008", "item_010", "item_012",
                      "item_019", "item_078", "item_031", "item_040"],
            replay=["item_002", "item_004", "item_007", "item_009", "item_011", "item_014", "item_017", "item_021",
                    "item_078", "item_031", "item_040"]),
}
NAME_OVERRIDES = {}
