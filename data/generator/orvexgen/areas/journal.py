"""The case journal: an open notebook on the shelter's desk, and its three buttons.

The pages' text areas and the buttons' places follow cfg/journal.cfg.
"""
import random

from PIL import Image

from ..lib import clipart, draw, icons, strings, text, widgets
from . import game_ui, ui

PEN = "office/pen_01.png"
MUG = "office/cup_rollandin_francesco_.png"
INPUTS = [PEN, MUG]
DATA_INPUTS = ["cfg/journal.cfg"]

W, H = 800, 600
BOOK = (54, 56, 746, 566)
CLOSE_W, CLOSE_H = 210, 46


def build(ctx):
    cfg = strings.data_config("cfg/journal.cfg")["Main"]
    ctx.out.png("art/journal/background.png", background(ctx.text("img_journal_title"), cfg).convert("RGB"))
    ctx.out.png("art/journal/btn_prev.png", arrow_button("left"))
    ctx.out.png("art/journal/btn_next.png", arrow_button("right"))
    # wide enough that its label keeps the size of the other buttons' labels
    ctx.out.png("art/journal/btn_close.png", ui.button(ctx.text("img_journal_close"), "primary", "left", CLOSE_W, CLOSE_H, 16))


STEPS = [build]


def background(title, cfg):
    rng = random.Random("journal desk")
    img = game_ui.wood(W, H, "journal desk", top=(170, 112, 66), bottom=(126, 78, 44))
    x0, y0, x1, y1 = BOOK
    mid = (x0 + x1) // 2
    # the cover peeking out around the pages, then the two pages
    cover = draw.blank(W, H)
    cover.alpha_composite(draw.fill(W, H, (120, 58, 40), draw.mask_supersample(W, H, lambda d, s: d.rounded_rectangle(
        [(x0 - 12) * s, (y0 - 10) * s, (x1 + 12) * s, (y1 + 12) * s], radius=16 * s, fill=255))))
    img.alpha_composite(draw.with_soft_shadow(cover, (0, 8), 10, 0.45, pad=0))
    for left in (True, False):
        px0, px1 = (x0, mid) if left else (mid, x1)
        page = draw.hgradient(px1 - px0, y1 - y0, [(0.0, (252, 246, 230)), (0.85, (250, 242, 222)), (1.0, (226, 212, 184))]
                              if not left else [(0.0, (226, 212, 184)), (0.15, (250, 242, 222)), (1.0, (252, 246, 230))])
        page = draw.apply_grain(page, draw.noise_texture(px1 - px0, y1 - y0, rng, strength=4, blur=0.8), 0.6)
        mask = draw.rounded_mask(px1 - px0, y1 - y0, 10)
        img.alpha_composite(draw.with_mask(page, mask), (px0, y0))
        # ruled lines under the record text
        ry = int(cfg["LeftRecordPos"].split(",")[1])
        for k in range(17):
            y = ry + 16 + k * 19
            if y > y1 - 80:
                break
            line = draw.fill(px1 - px0 - 60, 1, (186, 208, 222, 150), Image.new("L", (px1 - px0 - 60, 1), 255))
            img.alpha_composite(line, (px0 + 30, y))
    # the fold in the middle
    fold = draw.hgradient(40, y1 - y0, [(0.0, (0, 0, 0, 0)), (0.5, (90, 60, 30, 90)), (1.0, (0, 0, 0, 0))])
    img.alpha_composite(fold, (mid - 20, y0))
    # the title on the left page's top, a paw on the right
    text.place(img, title, text.font(15, True), (176, 112, 70), center=((x0 + mid) / 2, y0 + 18))
    draw.over(img, icons.paw(20, (226, 172, 110)), ((mid + x1) / 2 - 10, y0 + 8))
    # a pen and a mug on the desk
    pen = draw.rotate(draw.fit(clipart.load(PEN), 150, 150), -30)
    draw.over(img, draw.with_soft_shadow(pen, (3, 5), 4, 0.35), (640, 462))
    mug = draw.fit(clipart.warm(clipart.load(MUG)), 64, 64)
    draw.over(img, draw.with_soft_shadow(mug, (3, 5), 4, 0.35), (6, 480))
    return img


def arrow_button(direction):
    return widgets.button_strip(64, 48, "secondary", "", text.font(14, True), direction, icon_size=26)
