"""The toy shop: shelves of toys on a dotted wall and the puppet theatre where Mittens
sleeps. Its special item is Mittens herself (CMagicShop_BlinkingCat, item_124), hiding
behind the theatre's red curtain (item_121) and blue curtain (item_117): the first
curtain click shows her for a moment, the next one brings her out in front of that
curtain, and then two clicks on her take her home. Forms as in bakery.py.
"""
import math

from ...lib import clipart, draw, rooms, scene as scn, text
from . import base

LOCATION = "ToyShop"
ART = {
    "teddy": "recreation/toys/simple_teddy_bear_gerald_01.png", "teddy2": "recreation/toys/teddybear_jarno_vasamaa_.png",
    "duck": "recreation/toys/rubber_duck1_ganson.png", "blocks": "recreation/toys/abc_blocks_petri_lummema_01.png",
    "train": "recreation/toys/kiddy_train_orlando_kara_.png", "cube": "recreation/toys/rubik_s_cube_petri_lumme_01.png",
    "robot": "recreation/toys/robot_ganson.png", "gameboy": "computer/hardware/gameboy_pocket_durex_r.png",
    "plane": "recreation/toys/toy_paper_plane_01.png", "wagon": "recreation/toys/wagon_01.png",
    "dice": "recreation/dice.png", "cards": "recreation/games/cards/cartes_guillaume_boitel_.png",
    "beachball": "recreation/toys/beach_ball_01.png", "football": "recreation/sports/soccer_ball_ganson.png",
    "boomerang": "recreation/toys/boomerang_01.png", "drum": "recreation/music/africandrum_benji_park1.png",
    "maracas": "recreation/music/maracas_ganson.png", "dino": "animals/dinosaurs/dino_architetto_francesc_05.png",
    "dino2": "animals/dinosaurs/dino_architetto_francesc_03.png", "lollipop": "food/desserts/lollipop_dave_pena_01.png",
    "top": "recreation/toys/beachball_v0.1.png",
    "sailboat": "transportation/boating/sailboat_illustration.png", "hat": "people/clothing/hats/tophat_benji_park_01.png",
    "balloons": "recreation/holiday/valentines/heart-ballons_benji_park_01.png", "gift": "recreation/holiday/gift02.png",
    "gift2": "recreation/holiday/gift04.png", "luna": "animals/mammals/housecats/gatto_cat_architetto_fra_04.png",
    "mittens": "animals/mammals/housecats/gatto_cat_architetto_fra_03.png",
}
ART.update({
    # look-alikes the shelves hide the toys among (never asked for)
    "baseball": "recreation/toys/baseball_anthony_liekens_01.png", "ball": "recreation/toys/ball.png",
    "figure": "recreation/toys/domo_kun_nicu_buculei_01.png",
})
HIDING = ["cards", "gift2", "baseball", "ball", "figure"]
INPUTS = clipart.inputs(ART.values())
W, H = base.W, base.H

SHELVES = (150, 260, 370)            # the toy shelves on the left wall
STAGE = (330, 120, 630, 420)         # the puppet theatre's opening (x0, y0, x1, y1)
CURTAIN_W = 104


def paint():
    img = rooms.wall(W, H, (250, 226, 214), (236, 206, 196), "dots", (255, 246, 240, 180), seed="toyshop wall")
    rooms.floor(img, 470, (196, 150, 110), (160, 114, 76), "planks", seed="toyshop floor")
    # bunting along the top of the wall
    pts = [(x, 18 + 14 * math.sin(x / 50.0)) for x in range(0, W + 1, 10)]
    line = draw.mask_supersample(W, H, lambda d, sc: d.line([(x * sc, y * sc) for x, y in pts], fill=255, width=sc))
    img.alpha_composite(draw.fill(W, H, (150, 98, 56), line))
    colors = [(236, 96, 80), (80, 150, 220), (250, 200, 60), (90, 180, 110)]
    for i, x in enumerate(range(10, W, 34)):
        y = 18 + 14 * math.sin(x / 50.0)
        tri = draw.polygon_mask(W, H, [(x - 12, y), (x + 12, y), (x, y + 24)])
        img.alpha_composite(draw.fill(W, H, colors[i % 4], tri))
    for y in SHELVES:
        draw.over(img, rooms.plank(300, 14, (214, 150, 96), seed="toy shelf %d" % y), (10, y))
    # the theatre's frame and its dark stage
    x0, y0, x1, y1 = STAGE
    rooms.rrect(img, (x0 - 24, y0 - 70, x1 + 24, 470), 14, (120, 60, 60, 255))
    rooms.rrect(img, (x0 - 14, y0 - 60, x1 + 14, 460), 10, (220, 170, 80, 255))
    rooms.rect(img, (x0, y0, x1, y1), (70, 46, 70, 255))
    stars = draw.mask_supersample(W, H, lambda d, s: [d.ellipse([(x - 2) * s, (y - 2) * s, (x + 2) * s, (y + 2) * s],
                                                                fill=255)
                                                       for x, y in ((360, 150), (420, 180), (520, 140), (590, 200),
                                                                    (470, 230), (380, 260), (560, 290))])
    img.alpha_composite(draw.fill(W, H, (255, 240, 180, 200), stars))
    rooms.rect(img, (x0, y1, x1, y1 + 40), (150, 70, 60, 255))
    sign = draw.blank(190, 40)
    rooms.rrect(sign, (0, 0, 190, 40), 10, (170, 60, 70, 255))
    text.place(sign, "Puppet Theatre", text.font(16, True), (255, 240, 214), center=(95, 20))
    draw.over(img, sign, ((x0 + x1) / 2 - 95, y0 - 56))
    base.paint_clutter(img, ART, [
        ("gift", 40, 40, SHELVES[0] + 2, 0), ("balloons", 60, 230, SHELVES[0] + 2, 0), ("gift2", 36, 290, SHELVES[1] + 2, 0),
        ("cards", 30, 120, SHELVES[2] + 2, 0), ("gift", 34, 260, SHELVES[2] + 2, 0, True), ("beachball", 40, 600, 600, 0),
    ], amount=0.25)
    return img


def curtain_frames(color):
    shut = rooms.curtain(CURTAIN_W, STAGE[3] - STAGE[1], color, seed="curtain %s" % (color,))
    opened = draw.blank(shut.width, shut.height)
    gathered = shut.resize((CURTAIN_W // 3, shut.height))
    return shut, gathered, opened


def front_toys(bg):
    return base.clutter_layer(ART, bg, [
        ("blocks", 44, 80, SHELVES[0] + 4, 0), ("gift2", 34, 180, SHELVES[1] + 4, 0), ("dice", 26, 250, SHELVES[1] + 4, 0),
        ("football", 36, 60, SHELVES[2] + 4, 0), ("gift", 40, 90, 600, 0), ("teddy2", 54, 300, 600, 0),
        ("cube", 24, 460, 474, 0),
    ], amount=0.25)


PROPS = [
    ("front_toys", front_toys, ("at", 0, 0), 64),
]

ITEMS = [
    (1, "Teddy bear", "teddy", 50, 130, SHELVES[0] + 2, 0, 10, {"tint": 0.25}),
    (2, "Rubber duck", "duck", 34, 200, SHELVES[0] + 2, 0, 10, {"tint": 0.3}),
    (3, "Toy blocks", "blocks", 34, 270, SHELVES[1] + 2, 0, 10, {"tint": 0.3}),
    (4, "Toy train", "train", 50, 80, SHELVES[1] + 2, 0, 10, {"tint": 0.25}),
    (5, "Puzzle cube", "cube", 26, 146, SHELVES[1] + 2, 10, 10, {"tint": 0.3}),
    (6, "Robot", "robot", 50, 220, SHELVES[2] + 2, 0, 10, {"tint": 0.25}),
    (7, "Game console", "gameboy", 30, 290, SHELVES[2] + 2, -10, 10, {"tint": 0.3}),
    (8, "Paper plane", "plane", 50, 120, 80, -12, 8, {"tint": 0.25}),
    (9, "Wagon", "wagon", 70, 140, 560, 0, 60, {"tint": 0.25}),
    (10, "Dice", "dice", 24, 176, SHELVES[2] + 2, 20, 10, {"tint": 0.3}),
    (11, "Lollipop", "lollipop", 40, 30, SHELVES[1] + 2, -8, 10, {"tint": 0.3}),
    (12, "Beach ball", "beachball", 36, 240, 596, 0, 60, {"tint": 0.25}),
    (13, "Football", "football", 34, 400, 596, 0, 60, {"tint": 0.25}),
    (14, "Boomerang", "boomerang", 40, 270, 100, 30, 8, {"tint": 0.3}),
    (15, "Drum", "drum", 44, 270, 470, 0, 30, {"tint": 0.25}),
    (16, "Maracas", "maracas", 36, 40, SHELVES[2] + 2, 0, 10, {"tint": 0.3}),
    (17, "Dinosaur", "dino", 50, 300, SHELVES[0] + 2, 0, 9, {"tint": 0.25}),
    (18, "Toy dinosaur", "dino2", 64, 560, 600, 0, 60, {"tint": 0.25}),
    (19, "Striped ball", "top", 40, 50, 470, 0, 30, {"tint": 0.3}),
    (20, "Toy boat", "sailboat", 44, 40, SHELVES[0] + 2, 0, 10, {"tint": 0.25}),
    (22, "Magician's hat", "hat", 40, 520, 466, 0, 30, {"tint": 0.3}),
    (23, "Present", "gift", 34, 350, 470, 0, 30, {"tint": 0.3}),
    (24, "Teddy bear", "teddy2", 40, 190, 470, 0, 30, {"tint": 0.25}),
    # pets
    (31, "Luna the cat", "luna", 70, 258, SHELVES[1] + 2, 0, 9, {"pet": "luna", "tint": 0.1}),
]

CAT, RED, BLUE = 124, 121, 117


def add_specials(s):
    x0, y0, x1, y1 = STAGE
    header_curtain = ("A curtain of the puppet theatre: a click draws it aside for a moment (state 10),\n"
                      "and behind it the cat may be hiding.")
    curtains = {}
    for num, color, left, name in ((RED, (190, 44, 52), True, "Red curtain"), (BLUE, (52, 84, 176), False, "Blue curtain")):
        shut, gathered, _ = curtain_frames(color)
        openf = draw.blank(shut.width, shut.height)
        draw.over(openf, gathered, (0 if left else shut.width - gathered.width, 0))
        frames = [shut, openf]
        cx = x0 if left else x1 - CURTAIN_W
        piece = scn.Piece("item_%03d" % num, "item", shut, (cx, y0), 40, name=name, clue=0)
        index = "toyshop_curtain_%s" % ("red" if left else "blue")

        def make(p, index=index):
            f = base.script(p, LOCATION, header_curtain, index)
            f.section("State0").key("Frame", 0)
            f.section("State10").keys([("SoundPlay", "AU_CURTAIN"), ("Frame", 1), ("ChangeNextState", 700)])
            f.section("State11").key("Frame", 0)
            return f
        piece.anim = scn.Animated(frames, "curtain_%s.cfg" % ("red" if left else "blue"), make, index_name=index,
                                  events={"event:item_%03d_clicked" % num: "state:10"})
        piece.click_mask = shut.getchannel("A")
        s.add(piece)
        curtains[num] = piece
    # the cat: sitting on the stage in front of a curtain, or peeking round it
    cat = clipart.warm(clipart.load(ART["mittens"]), saturation=0.9, warmth=0.05)
    cat = draw.fit(cat, 96, 96)
    sit = draw.padded(cat, 2, 2)
    peek = sit.copy()
    cut = draw.blank(sit.width, sit.height)
    cut.paste(sit.crop((0, 0, sit.width, sit.height * 2 // 5)), (0, 0))
    peek = cut
    frames = [sit, peek]
    red_front = base.place(sit, x0 + CURTAIN_W / 2 + 20, y1 - 4)
    blue_front = base.place(sit, x1 - CURTAIN_W / 2 - 20, y1 - 4)
    red_peek = (red_front[0] + 40, y0 + 60)
    blue_peek = (blue_front[0] - 40, y0 + 60)
    piece = scn.Piece("item_%03d" % CAT, "item", sit, red_front, 45, name="Mittens", pet="mittens")
    header = ("Mittens hides behind the curtains of the puppet theatre. The first curtain click\n"
              "shows her for a moment (StateRedCurtain1stShowing or StateBlueCurtain1stShowing);\n"
              "the next brings her out in front of that curtain (...2ndClick) and makes her\n"
              "clickable again; her first click keeps her there (...IsLast), her second\n"
              "collects her.")

    def make(p):
        f = base.script(p, LOCATION, header, "toyshop_mittens")
        f.section("Defines").keys([("StateRedCurtain1stShowing", 10), ("StateRedCurtain2ndClick", 20),
                                   ("StateRedCurtainIsLast", 30), ("StateBlueCurtain1stShowing", 40),
                                   ("StateBlueCurtain2ndClick", 50), ("StateBlueCurtainIsLast", 60)])
        f.section("State0").keys([("Hide", 1)])
        for base_state, front, peek_at in ((10, red_front, red_peek), (40, blue_front, blue_peek)):
            f.section("State%d" % base_state).keys([("Show", 1), ("Frame", 1), ("Alpha", 255),
                                                    ("Move", s.screen(peek_at)), ("SoundPlay", "AU_MEOW"),
                                                    ("ChangeNextState", 900)])
            f.section("State%d" % (base_state + 1)).keys([("Hide", 1)])
            f.section("State%d" % (base_state + 10)).keys([("Show", 1), ("Frame", 0), ("Alpha", 0),
                                                           ("Move", s.screen(front)), ("FadeTo", 255),
                                                           ("FadeToTime", 300), ("SoundPlay", "AU_MEOW"),
                                                           ("ChangeNextState", 400)])
            f.section("State%d" % (base_state + 11)).keys([("Broadcast", "event:enable")])
            f.section("State%d" % (base_state + 20)).keys([("Show", 1), ("Frame", 0), ("Alpha", 255),
                                                           ("Move", s.screen(front))])
        return f
    piece.anim = scn.Animated(frames, "mittens.cfg", make, special="CMagicShop_BlinkingCat",
                              index_name="toyshop_mittens")
    s.add(piece)

    def seq(sc):
        red = sc.click_point(curtains[RED])
        cat_pt = sc.click_point(piece)
        return [{"click": red, "item": curtains[RED].id, "wait_ms": 1200, "note": "Mittens peeks out for a moment"},
                {"click": red, "item": curtains[RED].id, "wait_ms": 1200,
                 "note": "Mittens comes out in front of the red curtain"},
                {"click": cat_pt, "item": piece.id, "wait_ms": 600, "note": "first click on Mittens: she stays"},
                {"click": cat_pt, "item": piece.id, "collects": piece.id}]
    s.sequences[piece.id] = seq
    # a pinwheel spinning on the counter
    frames = []
    for k in range(4):
        f = draw.blank(44, 70)
        rooms.rect(f, (21, 28, 24, 70), (150, 98, 56, 255))
        ang = k * math.pi / 8

        def blades(d, sc, ang=ang):
            for i, col in enumerate(((236, 90, 80, 255), (80, 150, 220, 255), (250, 200, 60, 255), (90, 180, 110, 255))):
                a = ang + i * math.pi / 2
                pts = [(22, 24), (22 + 18 * math.cos(a), 24 + 18 * math.sin(a)),
                       (22 + 14 * math.cos(a + 0.7), 24 + 14 * math.sin(a + 0.7))]
                d.polygon([(x * sc, y * sc) for x, y in pts], fill=col)
        f.alpha_composite(draw.supersample(44, 70, blades))
        frames.append(f)
    base.decoration(s, 40, "toyshop_pinwheel", frames, (640 - 50, 400), 62, [110, 110, 110, 110], "pinwheel.cfg",
                    "A pinwheel turning by the theatre.")



SEARCHES = {
    1: dict(required=["item_001", "item_004", "item_006", "item_008", "item_009", "item_013", "item_015",
                      "item_017", "item_031", "item_117", "item_121", "item_124", "item_040"],
            replay=["item_002", "item_003", "item_007", "item_010", "item_012", "item_016", "item_018", "item_022",
                    "item_031", "item_117", "item_121", "item_124", "item_040"]),
}
NAME_OVERRIDES = {}
