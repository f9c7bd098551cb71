"""The map of Maple Hollow: its two pages, their tabs, the tabs' hot spot and the
location buttons, placed where cfg/map.cfg puts them.

A page picture is the whole area right of the left panel (650 x 600, at [Map] PagePos);
its top strip is the bar the tabs stand on. A location button is a strip of four frames
(normal, pressed, hover, inactive) of a building with its name plate and a round badge
where the map writes the number of clues left ([Page.._Loc..] RemainedCluesPos).
"""
import math
import random

from PIL import Image, ImageFilter

from ..lib import clipart, draw, icons, strings, text, theme, widgets

BUILDINGS = {
    "Bakery": ["buildings/homes/home3.png"],
    "Library": ["buildings/school_country__abiclipa_01.png"],
    "ToyShop": ["buildings/homes/pinkhome.png"],
    "Attic": ["buildings/homes/house_christoph_brill_01.png"],
    "Garden": ["plants/trees/tree_whit_fruits_01.png", "buildings/homes/home12.png"],
    "Harbour": ["buildings/homes/lighthouse_matthew_gates_.png", "transportation/boating/boat_jarno_vasamaa_.png"],
}
TREES = ["plants/trees/tree_whit_fruits_01.png", "plants/trees/evergreen/plain_tree_01.png",
         "plants/trees/evergreen/tree_02.png"]
INPUTS = sorted({p for v in BUILDINGS.values() for p in v} | set(TREES))
DATA_INPUTS = ["cfg/map.cfg"]

PAGE_W, PAGE_H = 650, 600
TAB_W, TAB_H = 150, 38
BUTTON_W, BUTTON_H = 172, 150


def config():
    return strings.data_config("cfg/map.cfg")


def locations(cfg):
    """(page, button section, location name) for every button of the map."""
    out = []
    for p in range(int(cfg["Pages"]["Count"])):
        for j in range(int(cfg["Page%d" % p]["Locations"])):
            sec = cfg["Page%d_Loc%d" % (p, j)]
            out.append((p, "Page%d_Loc%d" % (p, j), sec["Loc0_Id"].split(",")[0]))
    return out


def build_pages(ctx):
    cfg = config()
    px, py = (int(v) for v in cfg["Map"]["PagePos"].split(","))
    for p in range(int(cfg["Pages"]["Count"])):
        buttons = []
        for page, sec, loc in locations(cfg):
            if page == p:
                x, y = (int(v) for v in cfg[sec]["Pos"].split(","))
                buttons.append((x - px, y - py))
        ctx.out.png("art/map/page_%d.png" % p, page_picture(p, buttons).convert("RGB"))
        ctx.out.png("art/map/tab_%d.png" % p, tab_strip(ctx.text("img_map_tab%d" % p), p))
    mask = draw.blank(TAB_W, TAB_H, (255, 255, 255, 255))
    mask.putpixel((0, 0), (255, 255, 255, 0))
    ctx.out.png("art/map/tab_mask.png", mask)


def build_buttons(ctx):
    cfg = config()
    for page, sec, loc in locations(cfg):
        badge = tuple(int(v) for v in cfg[sec]["RemainedCluesPos"].split(","))
        ctx.out.png("art/map/loc_%s.png" % loc, location_button(loc, ctx.text("img_map_" + loc), badge))


STEPS = [build_pages, build_buttons]


# ---- pages -------------------------------------------------------------------------------

PARCH_TOP, PARCH_BOTTOM = (246, 230, 196), (232, 208, 166)


def page_picture(p, buttons):
    rng = random.Random("map page %d" % p)
    img = draw.vgradient(PAGE_W, PAGE_H, [(0.0, PARCH_TOP), (1.0, PARCH_BOTTOM)])
    img = draw.apply_grain(img, draw.noise_texture(PAGE_W, PAGE_H, rng, strength=7, blur=1.0), 0.7)
    # the tab bar along the top
    bar = draw.vgradient(PAGE_W, TAB_H, [(0.0, (150, 98, 56)), (1.0, (118, 74, 42))])
    img.alpha_composite(bar, (0, 0))
    img.alpha_composite(draw.fill(PAGE_W, 4, (90, 56, 32), Image.new("L", (PAGE_W, 4), 255)), (0, TAB_H - 2))
    if p == 0:
        _old_town(img, rng)
    else:
        _river(img, rng)
    # trees scattered where no button stands
    for _ in range(26):
        x, y = rng.uniform(10, PAGE_W - 40), rng.uniform(TAB_H + 10, PAGE_H - 50)
        if any(bx - 30 < x < bx + BUTTON_W and by - 40 < y < by + BUTTON_H for bx, by in buttons):
            continue
        # none on the water or the bridge (a tree is 34 x 40 from its top left corner)
        if p == 1 and abs(y + 20 - _river_y(x + 17)) < 60:
            continue
        tree = clipart.silhouette(draw.fit(clipart.load(TREES[rng.randrange(len(TREES))]), 34, 40),
                                  (132, 150, 96), alpha=210)
        draw.over(img, tree, (x, y))
    # a compass rose and an old border
    _compass(img, PAGE_W - 70, PAGE_H - 70)
    edge = draw.map_values(draw.radial_values(PAGE_W, PAGE_H, PAGE_W / 2, PAGE_H / 2 + 18, 594, 537),
                           [(0.0, (120, 70, 30, 0)), (0.8, (120, 70, 30, 0)), (1.0, (120, 70, 30, 90))])
    img.alpha_composite(edge)
    return img


def _road(img, pts, width, color=(214, 186, 140), edge=(176, 142, 98)):
    w, h = img.size
    for c, wd in ((edge, width + 4), (color, width)):
        m = draw.mask_supersample(w, h, lambda d, s: d.line([(x * s, y * s) for x, y in pts], fill=255,
                                                            width=int(wd * s), joint="curve"))
        img.alpha_composite(draw.fill(w, h, c, m))


def _curve(points, n=40):
    """A smooth line through points (Catmull-Rom)."""
    out = []
    pts = [points[0]] + points + [points[-1]]
    for i in range(1, len(pts) - 2):
        p0, p1, p2, p3 = pts[i - 1], pts[i], pts[i + 1], pts[i + 2]
        for k in range(n):
            t = k / n
            t2, t3 = t * t, t * t * t
            out.append(tuple(0.5 * ((2 * p1[j]) + (-p0[j] + p2[j]) * t + (2 * p0[j] - 5 * p1[j] + 4 * p2[j] - p3[j]) * t2
                                    + (-p0[j] + 3 * p1[j] - 3 * p2[j] + p3[j]) * t3) for j in range(2)))
    out.append(points[-1])
    return out


def _old_town(img, rng):
    _road(img, _curve([(-10, 330), (120, 300), (300, 290), (450, 250), (660, 230)]), 26)
    _road(img, _curve([(300, 290), (310, 420), (280, 610)]), 22)
    _road(img, _curve([(120, 300), (90, 150), (130, 40)]), 18)
    _road(img, _curve([(450, 250), (520, 180), (560, 40)]), 16)
    # the town square with its fountain
    sq = draw.ellipse_mask(PAGE_W, PAGE_H, (250, 250, 360, 330))
    img.alpha_composite(draw.fill(PAGE_W, PAGE_H, (222, 196, 150), sq))
    ring = draw.mask_supersample(PAGE_W, PAGE_H, lambda d, s: d.ellipse([282 * s, 268 * s, 328 * s, 312 * s],
                                                                        outline=255, width=int(4 * s)))
    img.alpha_composite(draw.fill(PAGE_W, PAGE_H, (150, 120, 90), ring))
    water = draw.ellipse_mask(PAGE_W, PAGE_H, (286, 272, 324, 308))
    img.alpha_composite(draw.fill(PAGE_W, PAGE_H, (150, 196, 214), water))


def _river_y(x):
    return 330 + 40 * math.sin(x / 120.0) + 18 * math.sin(x / 47.0 + 1.2)


def _river(img, rng):
    pts = [(x, _river_y(x)) for x in range(-20, PAGE_W + 21, 6)]
    w, h = img.size
    for c, wd in (((120, 166, 186), 64), ((150, 196, 214), 54), ((176, 214, 228), 24)):
        m = draw.mask_supersample(w, h, lambda d, s: d.line([(x * s, y * s) for x, y in pts], fill=255,
                                                            width=int(wd * s), joint="curve"))
        img.alpha_composite(draw.fill(w, h, c, m))
    # a bridge and the roads that cross it
    _road(img, _curve([(320, 40), (310, 200), (330, 330), (380, 470), (430, 610)]), 20)
    _bridge(img, 330, _river_y(330))
    _road(img, _curve([(-10, 180), (150, 200), (310, 200)]), 16)
    _road(img, _curve([(380, 470), (520, 520), (660, 540)]), 16)


def _bridge(img, bx, by, half_w=18, half_l=42):
    """A wooden footbridge over the river, seen from above: its shadow on the water, a
    deck of planks across the road, and a rail with posts along each side."""
    w, h = img.size
    x0, x1, y0, y1 = bx - half_w, bx + half_w, by - half_l, by + half_l
    shadow = draw.mask_supersample(w, h, lambda d, s: d.rectangle([(x0 + 4) * s, (y0 + 14) * s, (x1 + 7) * s,
                                                                   (y1 - 10) * s], fill=255))
    img.alpha_composite(draw.fill(w, h, (70, 100, 116, 90), shadow.filter(ImageFilter.GaussianBlur(2))))

    def deck(d, s):
        d.rounded_rectangle([x0 * s, y0 * s, x1 * s, y1 * s], radius=3 * s, fill=(186, 134, 84, 255))
        for k, y in enumerate(range(int(y0) + 5, int(y1) - 1, 6)):
            d.line([((x0 + 4) * s, y * s), ((x1 - 4) * s, y * s)], fill=(132, 88, 50, 255), width=max(1, s))
            if k % 3 == 1:  # a plank a shade lighter now and then
                d.rectangle([(x0 + 5) * s, (y - 5) * s, (x1 - 5) * s, (y - 1) * s], fill=(198, 148, 98, 255))
        for x in (x0 + 1, x1 - 5):
            d.rectangle([x * s, (y0 - 2) * s, (x + 4) * s, (y1 + 2) * s], fill=(116, 74, 40, 255))
            for y in range(int(y0) - 3, int(y1) + 4, 14):
                d.rectangle([(x - 1) * s, y * s, (x + 5) * s, (y + 5) * s], fill=(96, 60, 32, 255))
    img.alpha_composite(draw.supersample(w, h, deck))


def _compass(img, cx, cy, r=30):
    w, h = img.size

    def paint(d, s):
        for ang, col in ((0, (150, 64, 32, 220)), (180, (146, 90, 48, 200)), (90, (146, 90, 48, 200)),
                         (270, (146, 90, 48, 200))):
            a = math.radians(ang)
            tip = (cx + r * math.sin(a), cy - r * math.cos(a))
            l = (cx + 7 * math.sin(a + math.pi / 2), cy - 7 * math.cos(a + math.pi / 2))
            rr = (cx + 7 * math.sin(a - math.pi / 2), cy - 7 * math.cos(a - math.pi / 2))
            d.polygon([(tip[0] * s, tip[1] * s), (l[0] * s, l[1] * s), (cx * s, cy * s), (rr[0] * s, rr[1] * s)], fill=col)
    img.alpha_composite(draw.supersample(w, h, paint))
    text.place(img, "N", text.font(13, True), (150, 64, 32), center=(cx, cy - r - 10))


def tab_strip(caption, p):
    """Three frames: normal, selected, nothing left to search."""
    frames = []
    fnt = text.font(15, True)
    for state in ("normal", "selected", "done"):
        f = draw.blank(TAB_W, TAB_H)
        top = {"normal": (236, 206, 160), "selected": (255, 246, 226), "done": (196, 186, 172)}[state]
        bottom = {"normal": (214, 176, 124), "selected": (246, 230, 196), "done": (176, 166, 152)}[state]
        body = draw.mask_supersample(TAB_W, TAB_H + 12, lambda d, s: d.rounded_rectangle(
            [2 * s, 4 * s, (TAB_W - 2) * s, (TAB_H + 12) * s], radius=10 * s, fill=255)).crop((0, 0, TAB_W, TAB_H))
        edge = draw.mask_supersample(TAB_W, TAB_H + 12, lambda d, s: d.rounded_rectangle(
            [0, 2 * s, TAB_W * s, (TAB_H + 12) * s], radius=11 * s, fill=255)).crop((0, 0, TAB_W, TAB_H))
        f.alpha_composite(draw.fill(TAB_W, TAB_H, (104, 64, 38), edge))
        f.alpha_composite(draw.with_mask(draw.vgradient(TAB_W, TAB_H, [(0.0, top), (1.0, bottom)]), body))
        ink = theme.GREY_TEXT if state == "done" else theme.INK
        glyph = icons.paw(16, theme.ORANGE if state == "selected" else (ink if state == "done" else theme.CARAMEL))
        tw, _ = text.measure(caption, fnt)
        x0 = (TAB_W - tw - 22) / 2
        draw.over(f, glyph, (x0, 13))
        text.place(f, caption, fnt, ink, left=x0 + 22, top=12)
        if state == "done":
            draw.over(f, icons.check(16, theme.TEAL), (TAB_W - 24, 12))
        frames.append(f)
    return draw.strip(frames)


def location_button(loc, caption, badge):
    pics = [clipart.warm(clipart.load(src), saturation=0.9, warmth=0.08) for src in BUILDINGS[loc]]
    art = draw.blank(BUTTON_W, 116)
    if len(pics) == 1:
        b = draw.fit(pics[0], 128, 108)
        draw.over(art, b, ((BUTTON_W - b.width) / 2, 112 - b.height))
    else:
        a = draw.fit(pics[0], 84, 104)
        b = draw.fit(pics[1], 92, 80)
        draw.over(art, a, (30, 112 - a.height))
        draw.over(art, b, (BUTTON_W - b.width - 14, 112 - b.height))
    art = draw.outline(art, 2, theme.CREAM)
    frames = []
    fnt = text.fit_font(caption, 142, 14)
    for state in ("normal", "pressed", "hover", "inactive"):
        f = draw.blank(BUTTON_W, BUTTON_H)
        dy = 2 if state == "pressed" else 0
        piece = art
        if state == "inactive":
            piece = clipart.tint(clipart.warm(art, saturation=0.0), (200, 190, 176), 0.45)
        shadow = draw.shadow_of(piece.getchannel("A"), 3, (70, 40, 20), 0.35)
        draw.over(f, shadow, (-4, 2 + dy - 4))
        if state == "hover":
            draw.over(f, draw.glow_of(piece.getchannel("A"), 4, (255, 226, 150), 0.9, spread=2), (-4, dy - 4))
        draw.over(f, piece, (-4, dy - 4))
        plate_style = "inactive" if state == "inactive" else "secondary"
        look = widgets.ButtonLook(154, 34, pad_x=2, pad_top=2, pad_bottom=6, radius=10)
        plate = widgets.button_frame(look, plate_style, caption, fnt, None,
                                     {"normal": "normal", "pressed": "pressed", "hover": "hover", "inactive": "inactive"}[state])
        draw.over(f, plate, ((BUTTON_W - 154) / 2, BUTTON_H - 34))
        if state != "inactive":
            bx, by = badge
            disc = draw.blank(30, 30)
            disc.alpha_composite(draw.fill(30, 30, theme.ORANGE_EDGE, draw.ellipse_mask(30, 30, (1, 1, 29, 29))))
            disc.alpha_composite(draw.fill(30, 30, theme.ORANGE, draw.ellipse_mask(30, 30, (3, 3, 27, 27))))
            draw.over(f, draw.with_soft_shadow(disc, (0, 2), 2, 0.35, pad=3), (bx - 18, by - 16 + dy))
        f.putpixel((0, 0), (0, 0, 0, 0))
        frames.append(f)
    return draw.strip(frames)
