"""Crumb's Bakery: shelves of bread on a striped wall, the shop counter, flour sacks by
the window. Its special item is the piggy bank that peeks over the sacks
(CFrenchRestaurant_PigPeekaboo, a plain animated item: a click makes it oink and go).

Forms of a location module:
  PROPS  (id, picture or function making it, ("bottom", centre x, bottom y) or
         ("at", x, y), depth)
  ITEMS  (number, clue name, ART key, size, centre x, bottom y, turn in degrees, depth
         [, options: pet, clue, tint, mirror])
  depth  orders the scene back to front: the background is 0; a larger depth is built
         later and lies in front.
"""
import math

from PIL import ImageChops, ImageFilter

from ...lib import clipart, draw, icons, rooms, scene as scn, text
from . import base

LOCATION = "Bakery"
ART = {
    "bread": "food/breads_and_carbs/bread.png", "croissant": "food/breads_and_carbs/croissant_gerald_g._01.png",
    "croissant2": "food/breads_and_carbs/croissant_01.png", "honey": "food/honey.png",
    "teapot": "food/beverages/teapot_ganson.png", "sugar": "food/sugarbox_01.png",
    "recipes": "education/books/libro_di_ricette_di_cuc_01.png", "muffin": "food/breads_and_carbs/muffin1.png",
    "muffin3": "food/breads_and_carbs/muffin_3.png", "pie": "food/desserts/pie_cherry.png",
    "cheese": "food/dairy/cheese_01.png", "milk": "food/beverages/milk_ganson.png",
    "cherries": "food/fruit/cherries.png", "lollipop": "food/desserts/candy_20.png",
    "cake": "food/desserts/birthday_cake.png", "pretzel": "food/breads_and_carbs/pretzel_01.png",
    "cup": "food/beverages/coffe_tea_01.png", "lemon": "food/fruit/lemon.png", "butter": "food/dairy/butter_01.png",
    "broom": "tools/broom_nicu_buculei_01.png", "bucket": "painted/tin_bucket",
    "key": "tools/key_jordan_wiens_01.png", "hourglass": "office/clessidra_architetto_fra_01.png",
    "strawberry": "food/fruit/strawberry.png", "apple": "food/fruit/apple.png", "kettle": "food/beverages/a_teapot_01.png",
    "plate": "food/large_plate.png", "pear": "food/fruit/pear_simple.png", "banana": "food/fruit/banana.png",
    "smokey": "animals/mammals/cartoon_cat_gerald_g._01.png",
    "oreo": "animals/mammals/housecats/gatto_cat_architetto_fra_01.png",
    "pig": "animals/mammals/pig_marcelo_caiafa1.png",
    # never asked for: what fills the shop
    "basket": "containers/cesto_architetto_frances_01.png", "bag": "containers/paperbag2_juliane_krug.png",
    "bag1": "containers/paperbag1_juliane_krug.png", "galette": "food/galette_01.png",
    "waffle": "food/desserts/gauffre_au_chocolat_01.png", "flan": "food/desserts/flan_jean-victor_balin_01.png",
    "pinkcake": "food/desserts/pink_cake_gabrielle_now_r.png", "cookie": "food/desserts/crazy_cookie_dave_pena_01.png",
    "teacup": "food/beverages/teacup_ganson.png", "mug": "food/beverages/mug_toh_yen_cheng_01.png",
    "orange": "food/fruit/orange_simple.png", "pumpkin": "food/pumpkin2_yemu_01.png",
    "muffin2": "food/desserts/muffin_jean_victor_balin_.png", "bread2": "food/breads_and_carbs/bread_01.png",
}
INPUTS = clipart.inputs(ART.values())
W, H = base.W, base.H

WALL_TOP, WALL_BOTTOM = (252, 232, 200), (244, 214, 172)
SHELF1, SHELF2 = 150, 252          # tops of the two wall shelves
COUNTER_TOP = 392


def paint():
    img = rooms.wall(W, H, WALL_TOP, WALL_BOTTOM, "stripes", (246, 222, 184, 140), seed="bakery wall")
    rooms.floor(img, 440, (214, 170, 120), (170, 124, 80), "tiles", seed="bakery floor")
    rooms.window(img, (34, 60, 186, 200), frame=(250, 244, 230))
    cur = rooms.curtain(60, 170, (214, 96, 80))
    draw.over(img, cur, (4, 40))
    draw.over(img, clipart.mirrored(cur), (188, 40))
    for y in (SHELF1, SHELF2):
        draw.over(img, rooms.plank(400, 14, seed="bakery shelf %d" % y), (236, y))
        for bx in (256, 606):
            rooms.rect(img, (bx, y + 14, bx + 8, y + 40), (150, 98, 56, 255))
    # the sign over the shelves
    sign = draw.blank(240, 46)
    rooms.rrect(sign, (0, 0, 240, 46), 10, (150, 64, 32, 255))
    rooms.rrect(sign, (4, 4, 236, 42), 8, (255, 240, 214, 255))
    text.place(sign, "Crumb's Bakery", text.font(20, True), (150, 64, 32), center=(120, 23))
    draw.over(img, sign, (316, 40))
    # a chalkboard with the day's bread and a clock on the wall
    board = draw.blank(150, 100)
    rooms.rrect(board, (0, 0, 150, 100), 6, (150, 98, 56, 255))
    rooms.rrect(board, (6, 6, 144, 94), 4, (54, 70, 62, 255))
    text.place(board, "Today", text.font(15, True), (240, 236, 220), center=(75, 24))
    text.place(board, "Honey buns", text.font(13, False), (240, 236, 220), center=(75, 50))
    text.place(board, "Apple pie", text.font(13, False), (240, 236, 220), center=(75, 72))
    draw.over(img, draw.with_soft_shadow(board, (2, 3), 3, 0.3, pad=0), (40, 290))
    draw.over(img, icons.clock(56, (120, 80, 50), face=(255, 250, 238)), (250, 300))
    # a hook for the kettle on the wall by the window
    rooms.rrect(img, (210, 96, 222, 108), 5, (120, 80, 50, 255))
    base.paint_clutter(img, ART, [
        ("bread2", 60, 262, SHELF1 + 2, 0), ("galette", 40, 338, SHELF1 + 2, 0), ("basket", 64, 400, SHELF1 + 3, 0),
        ("mug", 30, 462, SHELF1 + 2, 0), ("bag", 44, 520, SHELF1 + 2, 0), ("pinkcake", 44, 576, SHELF1 + 2, 0),
        ("flan", 40, 262, SHELF2 + 2, 0), ("pretzel", 40, 312, SHELF2 + 2, 0), ("teacup", 34, 380, SHELF2 + 2, 0),
        ("bread2", 56, 440, SHELF2 + 2, 0, True), ("orange", 28, 500, SHELF2 + 2, 0), ("muffin2", 36, 552, SHELF2 + 2, 0),
        ("cookie", 30, 612, SHELF2 + 2, 0), ("pumpkin", 44, 120, 214, 0), ("teacup", 30, 64, 214, 0, True),
        ("basket", 70, 600, 600, 0), ("bag1", 50, 40, 600, 0),
    ], amount=0.32)
    return img


def counter():
    c = rooms.cabinet(420, 176, (196, 132, 80), doors=3, top=(240, 226, 204), seed="bakery counter")
    # the middle door is a glass display case: pastries on a shelf inside, the glass
    # catching the light from the window
    gw, gh = 94, 118
    case = draw.vgradient(gw, gh, [(0.0, (120, 76, 44)), (1.0, (92, 56, 32))])
    rooms.rect(case, (0, 56, gw, 62), (214, 170, 120, 255))
    rooms.rect(case, (0, gh - 8, gw, gh), (214, 170, 120, 255))
    for key, size, cx, bottom in (("cookie", 24, 18, 56), ("muffin2", 28, 47, 56), ("galette", 26, 76, 56),
                                  ("flan", 30, 26, gh - 8), ("pinkcake", 32, 68, gh - 8)):
        pastry = clipart.warm(draw.fit(clipart.load(ART[key]), size, size), saturation=0.8, warmth=0.1)
        draw.over(case, pastry, base.place(pastry, cx, bottom))
    glass = draw.vgradient(gw, gh, [(0.0, (236, 246, 250, 70)), (1.0, (206, 228, 236, 40))])
    streaks = draw.polygon_mask(gw, gh, [(18, 0), (40, 0), (8, gh), (-14, gh)])
    streaks.paste(255, (0, 0), draw.polygon_mask(gw, gh, [(52, 0), (60, 0), (28, gh), (20, gh)]))
    glass.alpha_composite(draw.fill(gw, gh, (255, 255, 255, 70), streaks))
    case.alpha_composite(glass)
    case = draw.with_mask(case, draw.rounded_mask(gw, gh, 4))
    c.alpha_composite(case, (168, 36))
    return c


def sacks():
    out = draw.blank(200, 170)
    for i, (x, y, w, h) in enumerate(((0, 40, 110, 130), (80, 20, 116, 150), (40, 90, 100, 80))):
        sack = draw.blank(w, h)
        body = draw.mask_supersample(w, h, lambda d, s: d.rounded_rectangle([2 * s, 10 * s, (w - 2) * s, (h - 2) * s],
                                                                           radius=22 * s, fill=255))
        grad = draw.vgradient(w, h, [(0.0, (246, 236, 214)), (1.0, (214, 196, 160))])
        sack.alpha_composite(draw.with_mask(grad, body))
        rooms.rect(sack, (w / 2 - 14, 4, w / 2 + 14, 16), (200, 176, 130, 255))
        text.place(sack, "FLOUR", text.font(13, True), (170, 120, 80), center=(w / 2, h / 2 + 6))
        draw.over(out, draw.with_soft_shadow(sack, (2, 3), 3, 0.3, pad=0), (x, y))
    return out


def shelf_front(bg):
    """Bread and jars standing in front of some of the shelf items."""
    return base.clutter_layer(ART, bg, [
        ("bread2", 50, 330, SHELF1 + 4, 0), ("mug", 28, 446, SHELF1 + 4, 0), ("bag", 40, 506, SHELF1 + 5, 0, True),
        ("galette", 34, 300, SHELF2 + 4, 0), ("teacup", 30, 436, SHELF2 + 4, 0), ("muffin2", 32, 542, SHELF2 + 4, 0),
        ("orange", 24, 126, 216, 0),
    ])


def counter_front(bg):
    """Cakes and baskets at the front of the counter."""
    return base.clutter_layer(ART, bg, [
        ("basket", 70, 340, COUNTER_TOP + 12, 0), ("pinkcake", 42, 456, COUNTER_TOP + 12, 0),
        ("flan", 34, 560, COUNTER_TOP + 12, 0), ("cookie", 26, 610, COUNTER_TOP + 12, 0),
    ])


PROPS = [
    ("shelf_front", shelf_front, ("at", 0, 0), 20),
    ("counter", counter, ("bottom", 420, 566), 50),
    ("counter_front", counter_front, ("at", 0, 0), 64),
    ("sacks", sacks, ("bottom", 106, 590), 52),
]

ITEMS = [
    # on the upper shelf: some behind the bread and jars in front
    (1, "Loaf of bread", "bread", 46, 296, SHELF1 + 2, -4, 10, {"tint": 0.3}),
    (2, "Croissant", "croissant", 34, 366, SHELF1 + 2, 8, 24),
    (3, "Jar of honey", "honey", 32, 432, SHELF1 + 2, 0, 10, {"tint": 0.35}),
    (4, "Teapot", "teapot", 40, 492, SHELF1 + 2, 0, 10, {"tint": 0.3}),
    (5, "Sugar box", "sugar", 30, 548, SHELF1 + 2, -6, 24),
    (6, "Recipe book", "recipes", 40, 614, SHELF1 + 4, 12, 12, {"tint": 0.3}),
    # on the lower shelf
    (7, "Muffin", "muffin", 32, 278, SHELF2 + 2, 0, 10, {"tint": 0.35}),
    (8, "Cherry pie", "pie", 48, 344, SHELF2 + 3, 0, 24),
    (9, "Cheese", "cheese", 34, 412, SHELF2 + 2, -10, 10, {"tint": 0.3}),
    (10, "Milk", "milk", 36, 470, SHELF2 + 2, 0, 24, {"tint": 0.25}),
    (11, "Cherries", "cherries", 28, 522, SHELF2 + 1, 10, 10),
    (12, "Lollipop", "lollipop", 34, 584, SHELF2 + 2, -20, 24, {"tint": 0.3}),
    # on the counter, some behind the cakes at its front
    (13, "Birthday cake", "cake", 56, 292, COUNTER_TOP + 6, 0, 60, {"tint": 0.25}),
    (14, "Waffle", "waffle", 36, 384, COUNTER_TOP + 6, 12, 60, {"tint": 0.3}),
    (15, "Croissant", "croissant2", 32, 430, COUNTER_TOP + 7, -14, 66),
    (16, "Cup of tea", "cup", 36, 492, COUNTER_TOP + 6, 0, 60, {"tint": 0.3}),
    (17, "Lemon", "lemon", 24, 530, COUNTER_TOP + 6, 20, 66, {"tint": 0.35}),
    (18, "Butter", "butter", 32, 590, COUNTER_TOP + 8, 0, 60, {"tint": 0.3}),
    # peeking over the counter from behind it
    (19, "Broom", "broom", 110, 606, COUNTER_TOP + 50, 14, 40, {"tint": 0.3}),
    (20, "Muffin", "muffin3", 32, 228, COUNTER_TOP + 14, -8, 40, {"tint": 0.3}),
    # about the shop
    (21, "Bucket", "bucket", 40, 232, 596, 0, 70, {"tint": 0.3}),
    (22, "Key", "key", 28, 176, 470, 30, 70, {"tint": 0.4}),
    (23, "Hourglass", "hourglass", 32, 166, 214, 0, 8, {"tint": 0.3}),
    (24, "Strawberry", "strawberry", 22, 628, 592, -10, 70, {"tint": 0.3}),
    (25, "Apple", "apple", 24, 204, 562, 0, 53, {"tint": 0.3}),
    (26, "Kettle", "kettle", 40, 216, 146, 6, 9, {"tint": 0.3}),
    (27, "Plate", "plate", 48, 58, 262, 0, 8, {"tint": 0.35}),
    (28, "Pear", "pear", 24, 100, 214, -12, 9, {"tint": 0.3}),
    (29, "Banana", "banana", 36, 250, COUNTER_TOP + 8, 25, 62, {"tint": 0.3}),
    # pets
    (31, "Smokey the cat", "smokey", 66, 596, SHELF1 + 4, 0, 13, {"pet": "smokey", "tint": 0.12}),
    (32, "Oreo the cat", "oreo", 62, 530, COUNTER_TOP + 10, 0, 59, {"pet": "oreo", "tint": 0.12}),
]

PIG = 30


def add_specials(s):
    """The piggy bank behind the sacks: it blinks now and then; a click makes it oink,
    blush and hop into the van."""
    pig = clipart.warm(clipart.load(ART["pig"]), saturation=0.9, warmth=0.08)
    pig = clipart.tint(draw.fit(pig, 62, 62), (255, 196, 196), 0.15)
    still = draw.padded(pig, 2, 2)
    a = still.getchannel("A")
    frames = [still]
    # a blink: the whole pig a shade darker for a moment
    frames.append(clipart.tint(still, (200, 140, 140), 0.12))
    # a blush, kept inside the pig's outline
    cheek = draw.ellipse_mask(still.width, still.height, (still.width * 0.62, still.height * 0.42,
                                                          still.width * 0.86, still.height * 0.62))
    cheek = ImageChops.multiply(cheek.filter(ImageFilter.GaussianBlur(2)), a).point(lambda v: v * 150 // 255)
    blush = still.copy()
    blush.alpha_composite(draw.fill(still.width, still.height, (240, 90, 110), cheek))
    blush.putalpha(a)
    frames.append(blush)
    piece = scn.Piece("item_%03d" % PIG, "item", frames[0], base.place(frames[0], 92, 462), 45, name="Piggy bank")
    header = ("The piggy bank of the bakery: it blinks now and then; when it is clicked it oinks,\n"
              "blushes, and sends itself to be collected.")

    def make(p):
        f = base.script(p, LOCATION, header, "bakery_pig")
        base.frame_loop(f, 0, [(0, 2600), (1, 180)], 0)
        f.section("State10").keys([("SoundPlay", "AU_OINK"), ("Frame", 2), ("ChangeNextState", 450)])
        f.section("State11").key("Broadcast", "event:ready_for_collection")
        return f
    piece.anim = scn.Animated(frames, "piggybank.cfg", make, special="CFrenchRestaurant_PigPeekaboo",
                              events={"event:item_%03d_clicked" % PIG: "state:10"}, index_name="bakery_pig")
    piece.click_mask = base.intersect_alpha(frames)
    s.add(piece)
    s.sequences[piece.id] = lambda sc: [{"click": sc.click_point(piece), "item": piece.id, "collects": piece.id,
                                         "wait_ms": 1400}]
    # steam over the cup of tea on the counter
    steam = []
    for k in range(3):
        f = draw.blank(30, 44)
        m = draw.mask_supersample(30, 44, lambda d, sc, k=k: d.line(
            [((15 + 6 * math.sin((y + k * 6) / 6.0)) * sc, y * sc) for y in range(4, 42, 2)],
            fill=255, width=int(3 * sc)))
        f.alpha_composite(draw.fill(30, 44, (255, 255, 255, 150), m.filter(ImageFilter.GaussianBlur(1.5))))
        steam.append(f)
    base.decoration(s, 33, "bakery_steam", steam, (476, COUNTER_TOP - 92), 63, [260, 260, 260], "steam.cfg",
                    "Steam rising from the cup of tea on the counter.")


GROUPS = {
    "bakery_shelves_1": ["item_001", "item_003", "item_008", "item_012"],
    "bakery_counter_1": ["item_013", "item_015", "item_016", "item_019"],
}
SEARCHES = {
    1: dict(required=["bakery_shelves_1", "bakery_counter_1", "item_002", "item_030", "item_031", "item_033"],
            replay=["item_004", "item_007", "item_009", "item_014", "item_017", "item_021", "item_026",
                    "item_029", "item_030", "item_031", "item_033"],
            exclusions=["item_027"]),
    2: dict(required=["item_005", "item_006", "item_010", "item_011", "item_018", "item_020", "item_020_2",
                      "item_022", "item_023", "item_024", "item_025", "item_032", "item_033"],
            replay=["item_001", "item_028", "item_012", "item_013", "item_016", "item_019", "item_022", "item_025",
                    "item_027", "item_032", "item_033"]),
}
NAME_OVERRIDES = {("item_019", 1): "Old broom", ("item_023", 2): "Egg timer"}
