"""The two mini-games' pictures.

Match the flyer (cfg/matchtheflyer.cfg): the shelter's back room right of the left panel
(650 x 600 at x 150), with a cork strip for the flyer stacks and shelves for the cages;
the blank flyer card (150 x 200) the game writes a pet's picture and texts on; the cage
(frame 0 the cage, frame 1 its door, 112 x 116); the speech bubble, the push pin and the
sign shown after a pick (frame 0 a right match, frame 1 a wrong one).

Unshred the flyer (cfg/unshredflyer.cfg): a work table under a desk lamp for the whole
screen, the bubble and the result badge. The header and footer that frame the mended
flyer are the flyer pieces of the pets area.
"""
import random

from PIL import Image, ImageFilter

from ..lib import clipart, draw, icons, strings, text, theme, widgets
from . import cutscenes, game_ui

LAMP = "office/desk_lamp_gerald_g._01.png"
SCISSORS = "office/scissors.png"
TAPE = "office/scotch_rollandin_france_01.png"
INPUTS = [LAMP, SCISSORS, TAPE]
DATA_INPUTS = ["cfg/matchtheflyer.cfg", "cfg/unshredflyer.cfg"]

CAGE_W, CAGE_H = 112, 116
CARD_W, CARD_H = 176, 200


def build_match(ctx):
    cfg = strings.data_config("cfg/matchtheflyer.cfg")
    out = ctx.out
    out.png("art/match/background.png", match_background(cfg).convert("RGB"))
    out.png("art/match/flyer.png", flyer_card(cfg, ctx.text("img_shelter")))
    out.png("art/match/cage.png", cage_strip())
    out.png("art/match/bubble.png", bubble(ctx.text("img_match_bubble")))
    out.png("art/match/pin.png", cutscenes.tack((226, 76, 64), 26))
    out.png("art/match/result.png", result_strip())


def build_unshred(ctx):
    out = ctx.out
    out.png("art/unshred/background.png", unshred_background().convert("RGB"))
    out.png("art/unshred/bubble.png", bubble(ctx.text("img_unshred_bubble")))
    out.png("art/unshred/result.png", result_strip())


STEPS = [build_match, build_unshred]


def _pt(v):
    return tuple(int(x) for x in v.split(","))


def match_background(cfg):
    rng = random.Random("match room")
    w, h = 650, 600
    img = draw.vgradient(w, h, [(0.0, (250, 232, 200)), (1.0, (236, 212, 172))])
    for x in range(0, w, 40):
        img.alpha_composite(draw.fill(w, h, (240, 220, 184, 120), cutscenes._vband(w, h, x, x + 18, 0, h)))
    # the cork strip behind the flyer stacks
    cork = cutscenes.cork(w - 30, 236, rng)
    img.alpha_composite(draw.with_soft_shadow(draw.with_mask(cork, draw.rounded_mask(w - 30, 236, 10)), (0, 3), 4, 0.35,
                                              pad=6), (9, 12))
    # two shelves for the cages
    cx, cy = _pt(cfg["Cages"]["Pos"])
    ox, oy = _pt(cfg["Cages"]["Offset"])
    for r in range(int(cfg["Cages"]["Rows"])):
        y = cy + r * oy + CAGE_H
        shelf = game_ui.wood(w - 20, 14, "shelf %d" % r)
        img.alpha_composite(draw.with_soft_shadow(shelf, (0, 3), 3, 0.35, pad=4), (6, y - 4))
    # an arrow from the stack to the reading place
    lx, ly = _pt(cfg["Flyers"]["LeftStackPos"])
    rx, ry = _pt(cfg["Flyers"]["RightStackPos"])
    arrow = icons.arrow(60, (150, 98, 56, 200), "right")
    draw.over(img, arrow, ((lx + CARD_W + rx) / 2 - 150 - 30, ly + CARD_H / 2 - 30))
    return img


def flyer_card(cfg, shelter):
    """Two frames: the back of a flyer (an unread one lies face down on the stack), then
    its blank front, on which the game writes the pet's picture and three text lines."""
    return draw.strip([flyer_back(shelter), flyer_front(cfg)])


def flyer_back(shelter):
    img = draw.blank(CARD_W, CARD_H)
    body, pad = widgets.panel(CARD_W - 6, CARD_H - 6, 6, [(0.0, (236, 216, 180)), (1.0, (220, 196, 156))],
                              border=(176, 136, 90), border_width=1.5, shadow=False)
    draw.over(img, body, (3 - pad, 3 - pad))
    seal = draw.ellipse_mask(CARD_W, CARD_H, (CARD_W / 2 - 34, CARD_H / 2 - 44, CARD_W / 2 + 34, CARD_H / 2 + 24))
    img.alpha_composite(draw.fill(CARD_W, CARD_H, (246, 232, 204), seal))
    paw = icons.paw(44, (200, 150, 96))
    draw.over(img, paw, ((CARD_W - paw.width) / 2, CARD_H / 2 - 10 - paw.height / 2))
    text.place(img, shelter, text.fit_font(shelter, CARD_W - 20, 12), (150, 104, 62), center=(CARD_W / 2, CARD_H / 2 + 50))
    return img


def flyer_front(cfg):
    img = draw.blank(CARD_W, CARD_H)
    body, pad = widgets.panel(CARD_W - 6, CARD_H - 6, 6, [(0.0, (255, 252, 242)), (1.0, (246, 236, 214))],
                              border=(206, 176, 130), border_width=1.5, shadow=False)
    draw.over(img, body, (3 - pad, 3 - pad))
    text.place(img, "MISSING", text.font(13, True), (200, 70, 40), center=(CARD_W / 2, 15))
    ax, ay = _pt(cfg["Flyers"]["AnimalImageOffset"])
    img.alpha_composite(draw.fill(CARD_W, CARD_H, (214, 230, 200), _box(CARD_W, CARD_H, ax - 3, ay - 3, 102, 86)))
    for i in range(4):
        draw.over(img, icons.paw(12, (226, 172, 110)), (20 + i * (CARD_W - 52) / 3, CARD_H - 22))
    return img


def _box(w, h, x, y, bw, bh):
    return draw.mask_supersample(w, h, lambda d, s: d.rounded_rectangle([x * s, y * s, (x + bw) * s, (y + bh) * s],
                                                                       radius=4 * s, fill=255))


def cage_strip():
    """Frame 0: the cage with its back wall and straw; frame 1: the barred door."""
    back = draw.blank(CAGE_W, CAGE_H)
    back.alpha_composite(draw.fill(CAGE_W, CAGE_H, (120, 80, 50), draw.rounded_mask(CAGE_W, CAGE_H, 8)))
    back.alpha_composite(draw.vgradient(CAGE_W - 12, CAGE_H - 12, [(0.0, (226, 206, 170)), (1.0, (200, 176, 130))]), (6, 6))
    straw = Image.new("L", (CAGE_W, CAGE_H), 0)
    from PIL import ImageDraw
    d = ImageDraw.Draw(straw)
    rng = random.Random("straw")
    for _ in range(70):
        x = rng.uniform(8, CAGE_W - 8)
        y = rng.uniform(CAGE_H - 26, CAGE_H - 8)
        d.line([(x, y), (x + rng.uniform(-9, 9), y - rng.uniform(2, 8))], fill=255, width=1)
    back.alpha_composite(draw.fill(CAGE_W, CAGE_H, (236, 196, 100), straw))
    door = draw.blank(CAGE_W, CAGE_H)
    frame = draw.mask_supersample(CAGE_W, CAGE_H, lambda d, s: d.rounded_rectangle(
        [2 * s, 2 * s, (CAGE_W - 2) * s, (CAGE_H - 2) * s], radius=8 * s, outline=255, width=int(5 * s)))
    door.alpha_composite(draw.fill(CAGE_W, CAGE_H, (110, 116, 124), frame))
    bars = Image.new("L", (CAGE_W, CAGE_H), 0)
    d = ImageDraw.Draw(bars)
    for x in range(14, CAGE_W - 8, 12):
        d.line([(x, 6), (x, CAGE_H - 6)], fill=255, width=3)
    d.line([(6, CAGE_H / 2), (CAGE_W - 6, CAGE_H / 2)], fill=255, width=3)
    door.alpha_composite(draw.fill(CAGE_W, CAGE_H, (150, 156, 164), bars))
    door.alpha_composite(draw.vgradient(CAGE_W, CAGE_H, [(0.0, (255, 255, 255, 40)), (1.0, (0, 0, 0, 30))]))
    lock = draw.fill(16, 18, (214, 170, 60), draw.rounded_mask(16, 18, 4))
    draw.over(door, lock, (CAGE_W - 24, CAGE_H / 2 - 9))
    for f in (back, door):
        f.putpixel((0, 0), (0, 0, 0, 0))
    return draw.strip([back, door])


def bubble(words):
    fnt = text.font(15, True)
    tw, th = text.measure(words, fnt)
    w, h = tw + 36, th + 26
    out = draw.blank(w + 8, h + 22)
    body = draw.mask_supersample(w + 8, h + 22, lambda d, s: (
        d.rounded_rectangle([2 * s, 2 * s, (w + 2) * s, (h + 2) * s], radius=16 * s, fill=255),
        d.polygon([(24 * s, h * s), (46 * s, h * s), (20 * s, (h + 18) * s)], fill=255)))
    out.alpha_composite(draw.fill(w + 8, h + 22, (150, 98, 56), body.filter(ImageFilter.MaxFilter(5))))
    out.alpha_composite(draw.fill(w + 8, h + 22, (255, 250, 238), body))
    text.place(out, words, fnt, theme.INK, center=(w / 2 + 2, h / 2 + 2))
    return draw.with_soft_shadow(out, (0, 3), 3, 0.3)


def result_strip(size=140):
    right = draw.blank(size, size)
    right.alpha_composite(draw.fill(size, size, (255, 250, 238, 235), draw.ellipse_mask(size, size, (6, 6, size - 6, size - 6))))
    draw.over(right, icons.heart(size - 50, theme.HEART), (25, 28))
    draw.over(right, icons.check(50, theme.TEAL), (size - 62, size - 60))
    wrong = draw.blank(size, size)
    wrong.alpha_composite(draw.fill(size, size, (255, 250, 238, 235), draw.ellipse_mask(size, size, (6, 6, size - 6, size - 6))))
    draw.over(wrong, icons.paw(size - 60, (190, 170, 150)), (30, 26))
    draw.over(wrong, icons.cross(46, (200, 90, 70)), (size - 58, size - 58))
    frames = [draw.with_soft_shadow(f, (0, 3), 3, 0.35, pad=0) for f in (right, wrong)]
    return draw.strip(frames)


def unshred_background():
    rng = random.Random("unshred table")
    w, h = 800, 600
    img = game_ui.wood(w, h, "unshred table", top=(200, 150, 100), bottom=(160, 108, 66))
    mat = draw.vgradient(620, 560, [(0.0, (98, 140, 120)), (1.0, (74, 112, 96))])
    grid = Image.new("L", (620, 560), 0)
    from PIL import ImageDraw
    d = ImageDraw.Draw(grid)
    for x in range(0, 620, 30):
        d.line([(x, 0), (x, 560)], fill=90, width=1)
    for y in range(0, 560, 30):
        d.line([(0, y), (620, y)], fill=90, width=1)
    mat.alpha_composite(draw.fill(620, 560, (160, 200, 180), grid))
    img.alpha_composite(draw.with_soft_shadow(draw.with_mask(mat, draw.rounded_mask(620, 560, 12)), (0, 4), 5, 0.4, pad=8),
                        (165, 14))
    light = draw.map_values(draw.radial_values(w, h, 470, 260, 594, 481),
                            [(0.0, (255, 246, 210, 70)), (1.0, (255, 246, 210, 0))])
    img.alpha_composite(light)
    scissors = draw.rotate(draw.fit(clipart.load(SCISSORS), 80, 80), 30)
    draw.over(img, draw.with_soft_shadow(scissors, (3, 4), 3, 0.35), (700, 470))
    tape = draw.fit(clipart.load(TAPE), 70, 70)
    draw.over(img, draw.with_soft_shadow(tape, (3, 4), 3, 0.35), (690, 30))
    return img
