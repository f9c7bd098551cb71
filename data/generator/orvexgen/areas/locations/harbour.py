"""The harbour: the pier, Grandpa's boat and the lighthouse out on the point. Its special
item is the kite caught at the top of the boat's mast (COldForestDay_RocketAndFireBehavior:
it takes no clicks itself). A click on the mast's rope (item_050, a helper that is no
clue) shakes the kite loose: it drops onto the deck and sends itself to be collected.
Forms as in bakery.py.
"""
import math

from ...lib import clipart, draw, rooms, scene as scn
from . import base

LOCATION = "Harbour"
ART = {
    "anchor": "transportation/anchor_juliane_krug_01.png", "lifebuoy": "computer/icons/salvagente_architetto_fr_01.png",
    "fish1": "animals/fish/pescetto_arancione_archi_01.png", "fish2": "animals/fish/yellow_gourami_01.png",
    "fish3": "animals/fish/brown_fish_01.png", "crab": "animals/crawfish2_ganson.png",
    "gull": "animals/birds/gabbiano_architetto_fran_01.png", "binoculars": "tools/binocolo_bn_architetto_f_01.png",
    "compass": "tools/bussola_mauro_olivo_01.png", "bottle": "tools/bottle_jean_victor_balin_.png",
    "boot": "people/clothing/hiking_boot_jarno_vasama_.png", "bucket": "painted/tin_bucket",
    "lantern": "tools/hurricane_lamp_ganson.png", "icecream": "food/desserts/cone1_ganson.png",
    "beachball": "recreation/toys/beach_ball_01.png", "box2": "containers/closed_box_juliane_krug_r.png",
    "duck": "recreation/toys/rubber_duck2_ganson.png", "hat": "people/clothing/hats/aussie_hat_01.png",
    "box": "containers/cardboard_box_jarno_vasa_.png",
    "anchor2": "transportation/anchor_juliane_krug_01.png",
    "melon": "food/fruit/watermelon_simple.png", "umbrella": "geography/canada_umbrella_ganson.png",
    "barrel": "buildings/furniture/wooden_barrel_petri_lumm_01.png", "crate": "containers/closed_box_juliane_krug_.png",
    "boat": "transportation/boating/boat_jarno_vasamaa1.png", "lighthouse": "buildings/homes/lighthouse_matthew_gates_.png",
    "smallboat": "transportation/boating/boat_jarno_vasamaa_.png", "key": "tools/key_jordan_wiens_01.png",
    "pepper": "animals/mammals/housecats/kitten_gerald_g._01.png", "waddles": "animals/birds/jonathon_s_duck_01.png",
}
INPUTS = clipart.inputs(ART.values())
# what the pier scatters beside and in front of its items (no lighthouses or boats)
HIDING = ["box", "box2", "barrel", "crate"]
W, H = base.W, base.H
HORIZON, PIER = 226, 392


def paint():
    img = rooms.sky(W, H, (150, 200, 236), (226, 240, 246), seed="harbour sky")
    sea = draw.vgradient(W, H - HORIZON, [(0.0, (110, 170, 200)), (1.0, (70, 130, 170))])
    img.alpha_composite(sea, (0, HORIZON))
    for y in range(HORIZON + 8, PIER, 12):
        for x in range((y * 7) % 40, W, 40):
            rooms.rect(img, (x, y, x + 16, y + 2), (210, 236, 246, 110))
    # the point with the lighthouse, and a small boat far out
    point = draw.polygon_mask(W, H, [(430, HORIZON), (480, 206), (600, 200), (650, 206), (650, HORIZON + 6)])
    img.alpha_composite(draw.fill(W, H, (150, 160, 110), point))
    base.paint_clutter(img, ART, [("lighthouse", 120, 560, 212, 0), ("smallboat", 60, 230, 250, 0)], amount=0.25)
    # the pier's planks and its posts
    deck = draw.vgradient(W, H - PIER, [(0.0, (190, 146, 100)), (1.0, (150, 106, 66))])
    img.alpha_composite(deck, (0, PIER))
    for y in range(PIER, H, 22):
        rooms.rect(img, (0, y, W, y + 2), (110, 72, 44, 150))
    for x in (20, 320, 620):
        rooms.rrect(img, (x - 10, PIER - 50, x + 10, PIER + 20), 6, (120, 80, 50, 255))
    # what lies about on the pier: crates, barrels, coils of rope
    base.paint_clutter(img, ART, [
        ("crate", 90, 610, 470, 0), ("barrel", 64, 640, 520, 0), ("box", 70, 470, 540, 0), ("barrel", 48, 300, 470, 0),
        ("box", 50, 180, 560, 8), ("crate", 70, 90, 500, 4), ("barrel", 56, 260, 600, 0), ("bucket", 34, 560, 600, 0),
        ("box", 60, 380, 600, -4), ("bucket", 40, 520, 470, 0), ("crate", 60, 40, 600, 0),
    ], amount=0.3)
    return img


def boat(bg):
    b = clipart.warm(clipart.load(ART["boat"]), saturation=0.85, warmth=0.08)
    return draw.fit(b, 330, 330)


def deck_things(bg):
    return base.clutter_layer(ART, bg, [
        ("barrel", 70, 560, 520, 0), ("crate", 70, 470, 470, 0), ("crate", 56, 620, 600, 6),
        ("box2", 40, 80, 600, 0), ("bucket", 36, 270, 600, 0), ("box", 44, 210, 484, -6), ("box", 50, 330, 604, 0),
        ("barrel", 44, 430, 604, 0),
    ], amount=0.25)


PROPS = [
    ("boat", boat, ("bottom", 230, 410), 30),
    ("deck_things", deck_things, ("at", 0, 0), 60),
]

ITEMS = [
    (1, "Anchor", "anchor", 56, 370, 460, -10, 50, {"tint": 0.25}),
    (2, "Lifebuoy", "lifebuoy", 50, 320, PIER - 14, 0, 40, {"tint": 0.2}),
    (3, "Goldfish", "fish1", 40, 120, 350, 10, 20, {"tint": 0.25}),
    (4, "Yellow fish", "fish2", 34, 600, 300, -10, 20, {"tint": 0.25}),
    (5, "Brown fish", "fish3", 34, 440, 360, 0, 20, {"tint": 0.3}),
    (6, "Crab", "crab", 40, 200, 590, 0, 62, {"tint": 0.3}),
    (7, "Seagull", "gull", 50, 24, PIER - 46, 0, 41, {"tint": 0.2}),
    (8, "Binoculars", "binoculars", 36, 520, 470, 0, 59, {"tint": 0.3}),
    (9, "Compass", "compass", 26, 150, 520, 0, 55, {"tint": 0.3}),
    (10, "Bottle", "bottle", 40, 420, 590, 30, 62, {"tint": 0.3}),
    (11, "Boot", "boot", 36, 620, PIER + 40, 0, 55, {"tint": 0.3}),
    (12, "Bucket", "bucket", 40, 40, 470, 0, 55, {"tint": 0.3}),
    (13, "Lantern", "lantern", 44, 300, 300, 0, 35, {"tint": 0.25}),
    (14, "Ice cream", "icecream", 44, 240, 470, 0, 55, {"tint": 0.3}),
    (15, "Beach ball", "beachball", 40, 500, 592, 0, 62, {"tint": 0.3}),
    (16, "Rubber duck", "duck", 36, 560, 440, 0, 55, {"tint": 0.3}),
    (17, "Sun hat", "hat", 40, 100, 600, 0, 62, {"tint": 0.3}),
    (18, "Watermelon", "melon", 44, 620, 384, 0, 42, {"tint": 0.3}),
    (19, "Umbrella", "umbrella", 66, 600, 440, -20, 50, {"tint": 0.2}),
    (20, "Key", "key", 24, 340, 560, 40, 55, {"tint": 0.35}),
    (21, "Barrel", "barrel", 50, 120, 440, 0, 50, {"tint": 0.25}),
    (22, "Crate", "crate", 50, 430, 420, 0, 50, {"tint": 0.25}),
    (23, "Seagull", "gull", 44, 480, 150, 0, 10, {"tint": 0.2, "mirror": True}),
    (24, "Goldfish", "fish1", 26, 330, 520, -20, 55, {"tint": 0.3}),
    # pets
    (31, "Pepper", "pepper", 50, 250, 362, 0, 35, {"pet": "pepper", "tint": 0.1}),
    (32, "Waddles", "waddles", 56, 60, 560, 0, 58, {"pet": "waddles", "tint": 0.1}),
]

KITE, ROPE = 40, 50


def kite_picture():
    w, h = 46, 70
    img = draw.blank(w, h)
    body = draw.polygon_mask(w, h, [(23, 2), (44, 26), (23, 52), (2, 26)])
    img.alpha_composite(draw.fill(w, h, (236, 96, 80), body))
    quarter = draw.polygon_mask(w, h, [(23, 2), (44, 26), (23, 26)])
    img.alpha_composite(draw.fill(w, h, (250, 200, 70), quarter))
    quarter = draw.polygon_mask(w, h, [(23, 26), (2, 26), (23, 52)])
    img.alpha_composite(draw.fill(w, h, (250, 200, 70), quarter))
    tail = draw.mask_supersample(w, h, lambda d, s: d.line([(23 * s, 50 * s), (30 * s, 58 * s), (20 * s, 64 * s),
                                                            (26 * s, 69 * s)], fill=255, width=int(2 * s)))
    img.alpha_composite(draw.fill(w, h, (120, 80, 50), tail))
    return img


def add_specials(s):
    boat_piece = next(p for p in s.pieces if p.id == "boat")
    bx, by = boat_piece.pos
    # the rope down the mast: a helper item whose click shakes the kite loose
    rope_frames = []
    for k in range(3):
        f = draw.blank(26, 170)
        pts = [(13 + (2.5 * math.sin(y / 18.0 + k * 2.1) if k else 0), y) for y in range(0, 170, 6)]
        m = draw.mask_supersample(26, 170, lambda d, sc, pts=pts: d.line([(x * sc, y * sc) for x, y in pts], fill=255,
                                                                          width=int(11 * sc), joint="curve"))
        f.alpha_composite(draw.fill(26, 170, (196, 150, 96), m))
        rope_frames.append(f)
    rope = scn.Piece("item_%03d" % ROPE, "item", rope_frames[0], (bx + 150, by + 70), 36, name="Rope", clue=0)

    def make_rope(p):
        f = base.script(p, LOCATION, "The rope down the mast: a click shakes it (state 10).", "harbour_rope")
        f.section("State0").key("Frame", 0)
        f.section("State10").keys([("Frame", 1), ("ChangeNextState", 120)])
        f.section("State11").keys([("Frame", 2), ("ChangeNextState", 120)])
        f.section("State12").keys([("Frame", 1), ("ChangeNextState", 120)])
        f.section("State13").key("Frame", 0)
        return f
    rope.anim = scn.Animated(rope_frames, "rope.cfg", make_rope, index_name="harbour_rope",
                             events={"event:item_%03d_clicked" % ROPE: "state:10"})
    rope.click_mask = base.intersect_alpha(rope_frames)
    rope.attrs["covers"] = [(fr, (0, 0)) for fr in rope_frames[1:]]
    s.add(rope)
    # the kite at the top of the mast
    kite = kite_picture()
    top = (bx + 150, by + 14)
    piece = scn.Piece("item_%03d" % KITE, "item", kite, top, 37, name="Kite")
    fall_to = (bx + 230, PIER - 40)
    header = ("The kite caught on the mast. It takes no clicks: when the rope (item_%03d) is\n"
              "clicked it drops onto the deck (state 10) and sends itself to be collected." % ROPE)

    def make_kite(p):
        f = base.script(p, LOCATION, header, "harbour_kite")
        f.section("State0").key("Frame", 0)
        f.section("State10").keys([("SoundPlay", "AU_SWOOSH"), ("MoveTo", s.screen(fall_to)), ("MoveToTime", 700),
                                   ("MoveToTimeTransform", 1), ("RotateTo", 40), ("RotateToTime", 700),
                                   ("MoveToCue", 1)])
        f.section("State11").key("Broadcast", "event:ready_for_collection")
        return f
    piece.anim = scn.Animated([kite], "kite.cfg", make_kite, special="COldForestDay_RocketAndFireBehavior",
                              index_name="harbour_kite", events={"event:item_%03d_clicked" % ROPE: "state:10"})
    s.add(piece)
    s.sequences[piece.id] = lambda sc: [{"click": sc.click_point(rope), "item": rope.id, "collects": piece.id,
                                         "wait_ms": 2200, "note": "the kite drops from the mast and is collected"}]
    # a flag waving on the pier's middle post
    frames = []
    for k in range(3):
        f = draw.blank(50, 70)
        rooms.rect(f, (2, 0, 5, 70), (120, 80, 50, 255))
        pts = [(5, 4)] + [(5 + x, 4 + 4 * math.sin(x / 9.0 + k * 2.1)) for x in range(0, 44, 4)] + \
              [(49, 30 + 4 * math.sin(44 / 9.0 + k * 2.1))] + [(5 + x, 30 + 4 * math.sin(x / 9.0 + k * 2.1))
                                                              for x in range(44, -1, -4)]
        f.alpha_composite(draw.fill(50, 70, (236, 96, 80), draw.polygon_mask(50, 70, pts)))
        frames.append(f)
    base.decoration(s, 41, "harbour_flag", frames, (318, PIER - 118), 34, [160, 160, 160], "flag.cfg",
                    "A flag waving on the pier.")



SEARCHES = {
    1: dict(required=["item_001", "item_002", "item_004", "item_006", "item_008", "item_013", "item_016",
                      "item_019", "item_040", "item_050", "item_031", "item_032", "item_041"],
            replay=["item_003", "item_005", "item_007", "item_009", "item_010", "item_012", "item_017", "item_018",
                    "item_040", "item_050", "item_031", "item_032", "item_041"]),
}
NAME_OVERRIDES = {}
