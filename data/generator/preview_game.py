"""Mock-ups of the game's screens from the data set (called by preview.py): a search of
every location with the left panel and its clue list, the map's pages, the journal, a
movie page with its text, a flyer page, both mini-games and the in-game menu.

The scenes are the generator's composites from the build folder (preview/scenes/), the
rest is put together from the program folder's pictures at the places the files give.
Close to what the game shows, not pixel-exact.
"""
import json
import os

from PIL import Image, ImageDraw, ImageFont

import preview


def _pt(v):
    return tuple(int(x) for x in v.split(","))


def _frame(img, n, i=0):
    w = img.width // n
    return img.crop((i * w, 0, (i + 1) * w, img.height))


class Game:
    def __init__(self, data, side):
        self.data = data
        self.side = side
        self.index = {}
        for group, values in data.cfg("cfg/images.cfg").items():
            for name, value in values.items():
                parts = value.split(",")
                self.index[name] = (parts[0], int(parts[1]) if len(parts) > 1 and parts[1].isdigit() else 1)

    def named(self, name, frame=0):
        rel, cols = self.index[name]
        return _frame(self.data.image(rel), cols, frame)

    def font(self, sec):
        return ImageFont.truetype(self.data.p(sec.get("font", "fonts/DejaVuSans.ttf")), int(sec.get("fontsize", 16)))

    def panel(self, canvas, clue_lines=None, timer="14:32", donations="$1,250", hints=3, slots=()):
        lp = self.data.cfg("cfg/leftpanel.cfg")["UIElements"]
        for name, key in (("searchui_bg", "bgpos"), ("searchui_timerbg", "timerbgpos"),
                          ("searchui_donationbox", "donationboxpos"), ("searchui_evidencecase", "evidencepos")):
            canvas.alpha_composite(self.named(name), _pt(lp[key]))
        for name, key in (("searchui_hintbtn", "hintpos"), ("searchui_mapbtn", "mappos"),
                          ("searchui_shelterbtn", "shelterpos"), ("searchui_menubtn", "menupos")):
            canvas.alpha_composite(self.named(name, 0), _pt(lp[key]))
        co = self.data.cfg("cfg/commonobjects.cfg")
        self.digits(canvas, "img_timer_font", "0123456789:", timer, _pt(co["GameTimer"]["Pos"]))
        self.digits(canvas, "img_donation_font", "0123456789$,", donations, _pt(co["DonationBox"]["Pos"]))
        for i, pid in enumerate(slots):
            sec = self.data.cfg("cfg/leftpanel.cfg")["vehicleslot%d" % i]
            canvas.alpha_composite(self.named("pet_%s_thumb" % pid), _pt(sec["pos"]))
        ss = self.data.cfg("cfg/searchscreen.cfg")
        d = ImageDraw.Draw(canvas)
        head = self.font(ss["ClueHeader"])
        hc = preview.color(ss["ClueHeader"]["TextColor"])
        if clue_lines is not None:
            cl = ss["ClueList"]
            d.text((75, _pt(cl["ClickCluesPos"])[1]), cl["ClickCluesText"], font=head, fill=hc, anchor="mt")
            bx, by = _pt(cl["BasePos"])
            f = self.font(cl)
            for i, line in enumerate(clue_lines[:int(cl["ClueLines"])]):
                d.text((bx + 57, by + i * int(cl["LineSpacing"])), line, font=f, fill=preview.color(cl["TextColor"]),
                       anchor="mt")
            d.text((75, _pt(cl["CluesRemainingPos"])[1]), cl["CluesRemainingText"], font=head, fill=hc, anchor="mt")
            d.text((75, _pt(cl["CluesRemainingNumPos"])[1]), str(len(clue_lines)), font=head, fill=hc, anchor="mt")
            hx, hy = _pt(ss["Hints"]["HintTextPos"])
            hf = self.font(ss["HintTextFont"])
            d.text((hx + 1, hy + 1), "%d  Hints" % hints, font=hf, fill=(0, 0, 0))
            d.text((hx, hy), "%d  Hints" % hints, font=hf, fill=(255, 255, 255))

    def digits(self, canvas, name, chars, value, centre):
        rel, cols = self.index[name]
        img = self.data.image(rel)
        w = img.width // cols
        x0 = centre[0] - len(value) * w // 2
        for i, ch in enumerate(value):
            k = chars.index(ch) if ch in chars else 0
            canvas.alpha_composite(_frame(img, cols, k), (x0 + i * w, centre[1] - img.height // 2))


def search(game, loc, number=1):
    canvas = Image.new("RGBA", (800, 600), (0, 0, 0, 255))
    scene = os.path.join(game.side, "preview", "scenes", "%s.png" % loc)
    if os.path.exists(scene):
        canvas.alpha_composite(Image.open(scene).convert("RGBA"), (150, 0))
    with open(os.path.join(game.side, "playthrough", "answers.json"), encoding="utf-8") as f:
        entry = json.load(f)["locations"][loc]["searches"][str(number)]["required"]
    lines = ["%s (x%d)" % (l["name"], l["count"]) if l["count"] > 1 else l["name"] for l in entry["clue_lines"]]
    game.panel(canvas, lines, slots=entry["pets"][:4])
    return canvas


def map_page(game, page):
    mp = game.data.cfg("cfg/map.cfg")
    canvas = Image.new("RGBA", (800, 600), (0, 0, 0, 255))
    canvas.alpha_composite(game.named(mp["Page%d" % page]["MapImg"]), _pt(mp["Map"]["PagePos"]))
    for p in range(int(mp["Pages"]["Count"])):
        canvas.alpha_composite(game.named(mp["Page%d" % p]["TabImg"], 1 if p == page else 0), (160 + 160 * p, 0))
    d = ImageDraw.Draw(canvas)
    f = game.font(mp["Map"])
    for j in range(int(mp["Page%d" % page]["Locations"])):
        sec = mp["Page%d_Loc%d" % (page, j)]
        x, y = _pt(sec["Pos"])
        canvas.alpha_composite(game.named(sec["Img"], 0 if j != 1 else 3), (x, y))
        if j != 1:
            cx, cy = _pt(sec["RemainedCluesPos"])
            d.text((x + cx, y + cy), str(9 + j), font=f, fill=preview.color(mp["Map"]["FontColor"]), anchor="mm")
    game.panel(canvas, None)
    cl = mp["ClueList"]
    head = game.font(mp["ClueHeader"])
    for key, pos in (("CluesText1", "CluesPos1"), ("CluesText2", "CluesPos2")):
        x, y = _pt(cl[pos])
        for i, line in enumerate(preview.wrap(cl[key], head, 115)):
            d.text((x + 57, y + i * 18), line, font=head, fill=preview.color(mp["ClueHeader"]["TextColor"]), anchor="mt")
    return canvas


def journal(game):
    jc = game.data.cfg("cfg/journal.cfg")
    m = jc["Main"]
    canvas = game.named("journalscreen_bg").copy()
    recs = [jc["Records"][k].split("|", 1) for k in ("rec_biscuit", "rec_biscuit_clues")]
    d = ImageDraw.Draw(canvas)
    cap, body, num = game.font(jc["CaptionFont"]), game.font(jc["TextFont"]), game.font(jc["RecordNumbersFont"])
    col = preview.color(m["TextColor"])
    lx, ly = _pt(m["LeftCaptionPos"])
    d.text((lx + 400, ly), recs[0][0], font=cap, fill=col, anchor="ra")
    d.text(_pt(m["RightCaptionPos"]), recs[1][0], font=cap, fill=col)
    for (caption, text), key in zip(recs, ("LeftRecordPos", "RightRecordPos")):
        x, y = _pt(m[key])
        for i, line in enumerate(preview.wrap(text, body, int(m["RecordsWidth"]))):
            d.text((x, y + i * 19), line, font=body, fill=col)
    for n, key in ((2, "LeftRecordNumberPos"), (3, "RightRecordNumberPos")):
        d.text(_pt(m[key]), str(n), font=num, fill=col, anchor="mt")
    for name, key in (("journal_prev", "PrevBtnPos"), ("journal_next", "NextBtnPos"), ("journal_close", "CloseBtnPos")):
        canvas.alpha_composite(game.named(name, 0), _pt(m[key]))
    return canvas


def movie_page(game, picture, key):
    canvas = Image.open(os.path.join(game.side, picture)).convert("RGBA")
    with open(os.path.join(game.side, "cutscenes", "movies.json"), encoding="utf-8") as f:
        movie = json.load(f)["movies"][0]
    text = game.data.cfg("cfg/cutscenes.cfg")["dialog"][key]
    x, y, w, h = movie["pages"][0]["texts"][0]["box"]
    fnt = ImageFont.truetype(game.data.p("fonts/DejaVuSans.ttf"), movie["font_size"])
    d = ImageDraw.Draw(canvas)
    for i, line in enumerate(preview.wrap(text, fnt, w - 4)):
        d.text((x + 2, y + 2 + i * int(movie["font_size"] * 1.25)), line, font=fnt,
               fill=tuple(int(movie["text_color"][k:k + 2], 16) for k in (0, 2, 4)))
    cs = game.data.cfg("cfg/cutscenescreen.cfg")
    canvas.alpha_composite(game.named("cs_next_button", 0), _pt(cs["next_button"]["pos"]))
    return canvas


def flyer_page(game, pid, closed):
    cs = game.data.cfg("cfg/cutscenescreen.cfg")
    canvas = game.named("case_open_closed_background").copy()
    canvas.alpha_composite(game.named("found_header" if closed else "missing_header"), _pt(cs["flyer_header"]["pos"]))
    canvas.alpha_composite(game.named("flyer_%s" % pid), _pt(cs["flyer_image"]["pos"]))
    foot = "found_footer" if closed else "flyer_footer"
    canvas.alpha_composite(game.named(foot), _pt(cs[foot]["pos"]))
    for i in range(1, 5):
        canvas.alpha_composite(game.named("tack%02d" % i), _pt(cs["tack%d" % i]["pos"]))
    if closed:
        stamp = game.named("case_closed_stamp").rotate(9, expand=True, resample=Image.BICUBIC)
        canvas.alpha_composite(stamp, _pt(cs["case_closed_stamp"]["pos"]))
    canvas.alpha_composite(game.named("cs_next_button", 0), _pt(cs["next_button"]["pos"]))
    return canvas


def message_box(game, canvas, text, centre=None, pos=None):
    box, cfg, w, h = preview.dialog(game.data, "cfg/popup.cfg", "emptytext")
    mb = game.data.cfg("cfg/matchtheflyer.cfg")["MessageBox"]
    fnt = game.font(mb)
    d = ImageDraw.Draw(box)
    for i, line in enumerate(preview.wrap(text, fnt, 300)):
        d.text((30, 20 + i * 22), line, font=fnt, fill=(255, 255, 255))
    x, y = pos if pos else (centre[0] - w // 2, centre[1] - h // 2)
    canvas.alpha_composite(box, (x, y))


def match(game):
    mt = game.data.cfg("cfg/matchtheflyer.cfg")
    canvas = Image.new("RGBA", (800, 600), (0, 0, 0, 255))
    canvas.alpha_composite(game.named("img_gameback"), (150, 0))
    card = game.named("img_flyer")
    lx, ly = _pt(mt["Flyers"]["LeftStackPos"])
    ox, oy = _pt(mt["Flyers"]["FlyersOffset"])
    for k in range(6, -1, -1):
        canvas.alpha_composite(card, (lx - min(k, 3) * ox, ly - min(k, 3) * oy))
    rx, ry = _pt(mt["Flyers"]["RightStackPos"])
    canvas.alpha_composite(card, (rx, ry))
    ax, ay = _pt(mt["Flyers"]["AnimalImageOffset"])
    canvas.alpha_composite(game.named("pet_biscuit_normal"), (rx + ax, ry + ay))
    d = ImageDraw.Draw(canvas)
    for sec, txt in (("FlyerTitle", "Biscuit"), ("FlyerText", "Beagle, 3 years"), ("FlyerDesc", "Follows his nose")):
        f = game.font(mt[sec])
        d.text((rx + 75, ry + int(mt[sec]["PosY"])), txt, font=f, fill=(0, 0, 0), anchor="mt")
    cx, cy = _pt(mt["Cages"]["Pos"])
    cox, coy = _pt(mt["Cages"]["Offset"])
    rows, n = int(mt["Cages"]["Rows"]), 8
    cols = (n - 1) // rows + 1
    for i in range(n):
        x, y = cx + (i % cols) * cox, cy + (i // cols) * coy
        canvas.alpha_composite(game.named("img_cage", 0), (x, y))
        if i == 2:
            aox, aoy = _pt(mt["Cages"]["AnimalOffset"])
            canvas.alpha_composite(game.named("pet_rusty_normal"), (x + aox, y + aoy))
        else:
            canvas.alpha_composite(game.named("img_cage", 1), (x, y))
    game.panel(canvas, None, timer="02:30", slots=("smokey", "clover"))
    return canvas


def unshred(game, with_box=True):
    un = game.data.cfg("cfg/unshredflyer.cfg")
    canvas = game.named("unshredflyer_bg").copy()
    full = game.data.image(game.index["pet_sunny_full"][0])
    sw = int(un["Strips"]["FlyerWidth"]) // 6
    px, py = _pt(un["Strips"]["Pos"])
    off = int(un["Strips"]["Offset"])
    for i, k in enumerate((3, 0, 5, 1, 4, 2)):
        canvas.alpha_composite(full.crop((k * sw, 0, k * sw + sw, full.height)),
                               (px + i * off + i * sw, py - (30 if i == 1 else 0)))
    game.panel(canvas, None, timer="01:58", slots=("sunny", "luna", "oreo"))
    if with_box:
        message_box(game, canvas, un["MessageBox"]["IntroText"], pos=_pt(un["MessageBox"]["Pos"]))
    return canvas


def ingame_menu(game):
    canvas = search(game, "Bakery").copy()
    shade = Image.new("RGBA", canvas.size, (0, 0, 0, 90))
    canvas.alpha_composite(shade)
    box, cfg, w, h = preview.dialog(game.data, "cfg/menudialog.cfg")
    y = 70
    for k in sorted(cfg["menudialog_controls"]):
        sec = cfg[cfg["menudialog_controls"][k]]
        if sec.get("type") == "button":
            img = _frame(game.data.image(sec["img"]), 4, 0)
            box.alpha_composite(img, ((w - img.width) // 2, y))
            y += img.height + int(cfg["dialog"].get("buttonspacebetween", 8))
    canvas.alpha_composite(box, ((800 - w) // 2, (600 - h) // 2))
    return canvas


def result(game, rel, under):
    canvas = under.copy()
    box, cfg, w, h = preview.dialog(game.data, rel)
    for name in ("okbutton", "cancelbutton", "nextbutton"):
        if name in cfg:
            box.alpha_composite(_frame(game.data.image(cfg[name]["img"]), 4, 0), _pt(cfg[name]["pos"]))
    canvas.alpha_composite(box, (475 - w // 2, 300 - h // 2))
    return canvas


def shots(data, side):
    game = Game(data, side)
    out = {}
    if not os.path.exists(os.path.join(side, "playthrough", "answers.json")):
        return out
    for loc in ("Bakery", "Garden", "Library", "ToyShop", "Attic", "Harbour"):
        out["search_%s" % loc] = (lambda loc=loc: search(game, loc))
    out["search_won"] = lambda: result(game, "cfg/dsscomp.cfg", search(game, "Garden"))
    out["search_lost"] = lambda: result(game, "cfg/dssfail.cfg", search(game, "Library"))
    out["map_page0"] = lambda: map_page(game, 0)
    out["map_page1"] = lambda: map_page(game, 1)
    out["journal"] = lambda: journal(game)
    out["movie_intro1"] = lambda: movie_page(game, "cutscenes/pages/001_1.png", "intro_1")
    out["movie_intro4"] = lambda: movie_page(game, "cutscenes/pages/001_4.png", "intro_4")
    out["flyer_opened"] = lambda: flyer_page(game, "biscuit", False)
    out["flyer_closed"] = lambda: flyer_page(game, "mittens", True)
    out["match_the_flyer"] = lambda: match(game)
    out["unshred_the_flyer"] = lambda: unshred(game)
    out["ingame_menu"] = lambda: ingame_menu(game)
    return out
