#!/usr/bin/python3
"""Draws mock-ups of the menu, the dialogs and the splash, and of the game's screens
(preview_game.py), from the data set, for a person to look at before (or beside) the
game itself.

    preview.py --data BIN_DIR --out DIR

BIN_DIR is a program folder holding the generated pictures and the copied configuration
files (the build's bin folder). The mock-ups follow the files: dialog sizes rounded to
whole frame tiles, the frame painted tile by tile, items at the positions the files
give, texts from cfg/strings.cfg in the registered fonts. They are close to what the game
shows, not pixel-exact (the game renders text with SDL_ttf).
"""
import argparse
import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from PIL import Image, ImageDraw, ImageFont  # noqa: E402

from orvexgen.lib.strings import read_config  # noqa: E402


class Data:
    def __init__(self, root):
        self.root = root
        self.strings = read_config(self.p("cfg/strings.cfg")).get("text", {})
        self.fontcfg = read_config(self.p("cfg/fonts.cfg"))
        self._fonts = {}

    def p(self, rel):
        return os.path.join(self.root, rel)

    def cfg(self, rel):
        return read_config(self.p(rel))

    def text(self, value):
        if value and value.startswith("(") and "=" not in value:
            return self.strings.get(value[1:value.index(")")], "0")
        return value

    def font(self, section):
        name = section.get("RegisteredFont")
        if name:
            sec = self.fontcfg[self.fontcfg["registeredfonts"][name]]
            path, size = sec["font"], int(sec["fontsize"])
        elif "font" in section:
            path, size = section["font"], int(section.get("fontsize", 16))
        else:
            path, size = self.fontcfg["font"]["name"], int(self.fontcfg["font"]["size"])
        key = (path, size)
        if key not in self._fonts:
            self._fonts[key] = ImageFont.truetype(self.p(path), size)
        return self._fonts[key]

    def image(self, rel):
        return Image.open(self.p(rel)).convert("RGBA")


def point(v, default=(0, 0)):
    if not v or v.count(",") != 1:
        return default
    a, b = v.split(",")
    return int(float(a)), int(float(b))


def color(v, default=(0, 0, 0)):
    if not v or v.count(",") < 2:
        return default
    parts = v.split(",")
    return tuple(int(float(x)) & 255 for x in parts[:3])


def frame_of(strip, n, i):
    w = strip.width // n
    return strip.crop((i * w, 0, (i + 1) * w, strip.height))


def draw_text(canvas, data, sec, txt, x, y, width=0, justify=1, col=None):
    fnt = data.font(sec)
    col = col or color(sec.get("col"), (0, 0, 0))
    d = ImageDraw.Draw(canvas)
    tw = d.textlength(txt, font=fnt)
    if width and justify == 2:
        x += (width - tw) / 2
    elif width and justify == 3:
        x += width - tw
    d.text((x, y + 1), txt, font=fnt, fill=col + (255,))


def wrap(txt, fnt, width):
    out, cur = [], ""
    for para in txt.split("@"):
        for word in para.split():
            trial = (cur + " " + word) if cur else word
            if fnt.getlength(trial) <= width or not cur:
                cur = trial
            else:
                out.append(cur)
                cur = word
        out.append(cur)
        cur = ""
    return out


def text_box(canvas, data, sec, txt, x, y, w, h, justify=2, vjust=4):
    fnt = data.font(sec)
    lines = wrap(txt, fnt, w)
    lh = fnt.getbbox("Hg")[3] + 2
    total = lh * len(lines)
    oy = (h - total) // 2 if vjust == 2 else 0
    for i, line in enumerate(lines):
        draw_text(canvas, data, sec, line, x, y + oy + i * lh, w, justify)


def dialog(data, rel, section="dialog", fill=None):
    """The dialog's frame with its control list items; returns (canvas, cfg, W, H)."""
    cfg = data.cfg(rel)
    d = dict(cfg.get("dialog", {}))
    if section != "dialog":
        d.update(cfg.get(section, {}))
    controls = cfg.get(d["controls"], {})
    bg = None
    for k in sorted(controls):
        sec = cfg.get(controls[k], {})
        if sec.get("type") == "background":
            bg = sec
    tiles = data.image(bg["img"])
    tc, tr = int(bg.get("tilecols", 1)), int(bg.get("tilerows", 1))
    tw, th = tiles.width // tc, tiles.height // tr
    header = int(bg.get("headerheight", 1))
    mw, mh = point(d.get("minsize"), (100, 40))
    W = mw + (tw - ((mw - 1) % tw)) - 1
    H = mh + (th - ((mh - header - 1) % th)) - 1
    canvas = Image.new("RGBA", (W, H), (0, 0, 0, 0))

    def tile(c, r, x, y):
        canvas.alpha_composite(tiles.crop((c * tw, r * th, (c + 1) * tw, (r + 1) * th)), (x, y))
    bottom = H - th
    for y in range(header + th, bottom + header, th):
        for x in range(tw, W - tw, tw):
            tile(tc // 2, tr // 2, x, y)
    for x in range(tw, W - tw, tw):
        tile(tc // 2, 0, x, header)
        tile(tc // 2, tr - 1, x, bottom)
    for y in range(header + th, bottom + header, th):
        tile(0, tr // 2, 0, y)
        tile(tc - 1, tr // 2, W - tw, y)
    tile(0, 0, 0, header)
    tile(tc - 1, 0, W - tw, header)
    tile(tc - 1, tr - 1, W - tw, bottom)
    tile(0, tr - 1, 0, bottom)
    if d.get("text", "0") != "0":
        body = data.text(d["text"])
        fnt = data.font(d)
        lines = wrap(body, fnt, int(d.get("shortestfullline", 200)) + 60)
        margin = int(d.get("margin", 20))
        y = margin + header
        for line in lines:
            draw_text(canvas, data, d, line, 0, y, W, 2, color(d.get("fontcolor"), (128, 128, 128)))
            y += fnt.getbbox("Hg")[3] + 2
    for k in sorted(controls):
        add_control(canvas, data, cfg.get(controls[k], {}))
    return canvas, cfg, W, H


def add_control(canvas, data, sec, frame=0, override_text=None, value=50):
    kind = sec.get("type")
    x, y = point(sec.get("pos"), (-1, -1))
    if kind == "label":
        w, _ = point(sec.get("dim"), (40, 15))
        draw_text(canvas, data, sec, override_text or data.text(sec.get("str", " ")), x, y, w, int(sec.get("justify", 1)))
    elif kind == "textbox":
        w, h = point(sec.get("dim"), (40, 15))
        text_box(canvas, data, sec, override_text or data.text(sec.get("str", " ")), x, y, w, h, int(sec.get("justify", 2)))
    elif kind in ("animation", "button"):
        img = data.image(sec["img"])
        n = int(sec.get("frames", 1)) if kind == "animation" else 4
        canvas.alpha_composite(frame_of(img, n, frame), (x, y))
    elif kind == "checkbox":
        img = data.image(sec["img"])
        fw = img.width // 4
        canvas.alpha_composite(frame_of(img, 4, frame), (x, y))
        fnt = data.font(sec)
        fh = fnt.getbbox("Hg")[3]
        draw_text(canvas, data, sec, data.text(sec.get("str", " ")), x + int(sec.get("indent", 8)) + fw,
                  y - (fh - img.height) // 2)
    elif kind == "slider":
        track = data.image(sec["leftimage"])
        right = data.image(sec["rightimage"])
        knob = data.image(sec["knobimage"])
        inset = int(sec.get("knobleftrightoffset", 0))
        travel = track.width - inset - knob.width
        split = travel * value // 100 + knob.width // 2
        canvas.alpha_composite(track.crop((0, 0, split + inset // 2, track.height)), (x, y))
        canvas.alpha_composite(right.crop((inset // 2 + split, 0, track.width, track.height)), (x + inset // 2 + split, y))
        canvas.alpha_composite(knob, (x + inset // 2 + split - knob.width // 2, y + int(sec.get("knoboffset", 0))))


def sample_input(canvas, data, sec, txt):
    x, y = point(sec["pos"])
    w, h = point(sec["dim"])
    ImageDraw.Draw(canvas).rectangle([x, y, x + w - 1, y + h - 1], fill=color(sec.get("backcol")) + (255,))
    fnt = data.font(sec)
    ImageDraw.Draw(canvas).text((x + 7, y + 3), txt, font=fnt, fill=color(sec.get("col")) + (255,))
    tw = fnt.getlength(txt)
    ImageDraw.Draw(canvas).rectangle([x + 7 + tw, y + 3, x + 9 + tw, y + h - 4], fill=color(sec.get("col")) + (255,))


def on_menu(data, dlg, cfg_pos=(-1, -1), dim=150):
    bg = data.image("art/menu/background.png")
    shade = Image.new("RGBA", bg.size, (40, 24, 10, 70))
    bg.alpha_composite(shade)
    x = (800 - dlg.width) // 2 if cfg_pos[0] == -1 else cfg_pos[0]
    y = (600 - dlg.height) // 2 if cfg_pos[1] == -1 else cfg_pos[1]
    a = dlg.getchannel("A").point(lambda v: v * 64 // 255)
    sh = Image.new("RGBA", dlg.size, (60, 36, 20, 0))
    sh.putalpha(a)
    bg.alpha_composite(sh, (x + 6, y + 6))
    bg.alpha_composite(dlg, (x, y))
    return bg


def preview_playas(data):
    canvas, cfg, W, H = dialog(data, "cfg/dplayas.cfg")
    lst = cfg["playerlist"]
    x, y = point(lst["pos"])
    w, h = point(lst["dim"])
    bw = int(lst.get("buttonwidth", 16))
    d = ImageDraw.Draw(canvas)
    d.rectangle([x, y, x + w - 1, y + h - 1], fill=color(lst["backcol"]) + (255,))
    fnt = data.font(lst)
    lh = fnt.getbbox("L")[3] + 4
    for i, name in enumerate(["Mia", "Grandpa Joe", "Sam"]):
        if i == 1:
            d.rectangle([x, y + 2 + i * lh, x + w - bw - 1, y + 2 + i * lh + lh + 1], fill=color(lst["hilightcol"]) + (255,))
        tw = fnt.getlength(name)
        d.text((x + (w - bw - tw) / 2, y + 4 + i * lh), name, font=fnt, fill=color(lst["textcol"]) + (255,))
    d.rectangle([x, y, x + w - 1, y + h - 1], outline=color(lst["textcol"]) + (255,))
    d.rectangle([x + w - bw, y, x + w - 1, y + h - 1], outline=color(lst["textcol"]) + (255,))
    for key in ("upbutton", "downbutton"):
        img = Image.open(data.p(cfg[key]["img"])).convert("RGBA")
        canvas.alpha_composite(frame_of(img, 4, 0), point(cfg[key]["pos"]))
    for key, frame in (("okbutton", 2), ("cancelbutton", 0), ("addbutton", 0), ("deletebutton", 0)):
        img = data.image(cfg[key]["img"])
        canvas.alpha_composite(frame_of(img, 4, frame), point(cfg[key]["pos"]))
    return on_menu(data, canvas)


def preview_entername(data):
    canvas, cfg, W, H = dialog(data, "cfg/dentername.cfg")
    b = cfg["bodytext"]
    x, y = point(b["pos"])
    draw_text(canvas, data, b, data.text(b["str"]), x, y, point(b["dim"])[0], int(b["justify"]))
    sample_input(canvas, data, cfg["textinput"], "Mia")
    i = cfg["info"]
    hint = "%s %d %s" % (data.text(cfg["text"]["enter1"]), int(cfg["textinput"]["limit"]), data.text(cfg["text"]["enter2"]))
    x, y = point(i["pos"])
    draw_text(canvas, data, i, hint, x, y, int(i["width"]), int(i.get("justify", 1)))
    return on_menu(data, canvas)


def preview_delname(data):
    canvas, cfg, W, H = dialog(data, "cfg/ddelname.cfg")
    add_control(canvas, data, cfg["bodytext"])
    add_control(canvas, data, cfg["deletetext"], override_text="Delete Mia?")
    add_control(canvas, data, cfg["yesbutton"])
    add_control(canvas, data, cfg["nobutton"], frame=2)
    return on_menu(data, canvas)


def preview_options(data):
    canvas, cfg, W, H = dialog(data, "cfg/doptions.cfg")
    for key in ("optionslabel", "musiclabel", "soundslabel"):
        add_control(canvas, data, cfg[key])
    add_control(canvas, data, cfg["musicslider"], value=50)
    add_control(canvas, data, cfg["soundsslider"], value=62)
    add_control(canvas, data, cfg["fullscreen"], frame=0)
    add_control(canvas, data, cfg["highdetail"], frame=1)
    add_control(canvas, data, cfg["moreinfo"])
    add_control(canvas, data, cfg["okbutton"], frame=2)
    return on_menu(data, canvas)


def preview_highdetail(data):
    canvas, cfg, W, H = dialog(data, "cfg/dhighdetail.cfg")
    add_control(canvas, data, cfg["bodytext"])
    add_control(canvas, data, cfg["okbutton"])
    return on_menu(data, canvas)


def preview_rules(data, page=1):
    canvas, cfg, W, H = dialog(data, "cfg/drules.cfg")
    bgc = cfg["background"]
    strip = data.image(bgc["rulesimgs"])
    canvas.alpha_composite(frame_of(strip, int(bgc["pages"]), page - 1), point(bgc["rulesimgspos"]))
    t = cfg["title"]
    x, y = point(t["pos"])
    pg = cfg["page%d" % page]
    draw_text(canvas, data, t, data.text(pg["title"]), x, y, int(t["width"]), int(t["justify"]))
    tx = cfg["text"]
    x, y = point(tx["pos"])
    w, h = point(tx["dim"])
    text_box(canvas, data, tx, data.text(pg["rule"]), x, y, w, h, int(tx["justify"]), 2)
    add_control(canvas, data, dict(cfg["prevbutton"], type="button"), frame=3 if page == 1 else 0)
    add_control(canvas, data, dict(cfg["donebutton"], type="button"))
    add_control(canvas, data, dict(cfg["nextbutton"], type="button"), frame=3 if page == int(bgc["pages"]) else 0)
    return on_menu(data, canvas)


def preview_tellfriend(data):
    canvas, cfg, W, H = dialog(data, "cfg/dtellfriend.cfg")
    b = cfg["bodytext"]
    x, y = point(b["pos"])
    draw_text(canvas, data, b, data.text(cfg["text"]["title"]), x, y, point(b["dim"])[0], int(b["justify"]))
    for info, key in (("info", "from"), ("info2", "to")):
        s = cfg[info]
        x, y = point(s["pos"])
        draw_text(canvas, data, s, data.text(cfg["text"][key]), x, y, int(s["width"]), 1)
    sample_input(canvas, data, cfg["textinput"], "mia@example.org")
    sample_input(canvas, data, cfg["textinput2"], "")
    return on_menu(data, canvas)


def preview_update(data):
    canvas, cfg, W, H = dialog(data, "cfg/menu.cfg", "updatedialog")
    return on_menu(data, canvas)


def relpos(value, w, h, sw=800, sh=600):
    anchor, dx, dy = value.split(",")
    dx, dy = int(dx), int(dy)
    hpos = "left" if "left" in anchor else "right" if "right" in anchor else "center"
    vpos = "top" if anchor.startswith("top") else "bottom" if anchor.startswith("bottom") else "center"
    x = dx if hpos == "left" else sw - w - dx if hpos == "right" else (sw - w) // 2 + dx
    y = dy if vpos == "top" else sh - h - dy if vpos == "bottom" else (sh - h) // 2 + dy
    return x, y


def preview_menu(data, hover=None):
    menu = data.cfg("cfg/menu.cfg")
    img = data.image(menu["background"][menu["theme"].get("background", "img")])
    buttons = ["startbutton1", "playerbutton", "optionsbutton", "rulesbutton", "quitbutton"]
    for key in buttons:
        s = menu[key]
        strip = data.image(s["img"])
        img.alpha_composite(frame_of(strip, 4, 2 if key == hover else 0), point(s["pos"]))
    w = menu["welcome"]
    x, y = point(w["pos"])
    draw_text(img, data, w, data.text(data.cfg("cfg/dplayas.cfg")["text"]["welcome"]) + " Mia", x, y, int(w["width"]),
              int(w["justify"]))
    a = menu["animations"]
    strip = Image.open(data.p(a["anim1img"])).convert("RGBA")
    key = strip.getpixel((0, 0))
    fr = frame_of(strip, int(a["anim1frames"]), 1)
    px = fr.load()
    for yy in range(fr.height):
        for xx in range(fr.width):
            if px[xx, yy][:3] == key[:3]:
                px[xx, yy] = (0, 0, 0, 0)
    img.alpha_composite(fr, point(a["anim1pos"]))
    vendor = data.cfg("cfg/vendor.cfg")
    for sec in ("hostlink", "distlink"):
        s = vendor[sec]
        strip = data.image(s["img"])
        fr = frame_of(strip, 4, 0)
        img.alpha_composite(fr, relpos(s["relpos"], fr.width, fr.height))
    return img


def preview_splash(data, seconds):
    """The splash at a moment: key frames applied up to that time (fades and moves eased
    linearly, as an approximation of the game's timing)."""
    cfg = data.cfg("cfg/splashanim.cfg")
    main, anim = cfg["main"], cfg["animations"]
    ms = int(main["framemillis"])
    frame_now = int(seconds * 1000 / ms)
    img = data.image(main["background"])
    sprites = []
    for i in range(int(anim["num"])):
        sprites.append(dict(img=anim["anim%dimg" % i], frames=int(anim.get("anim%dframes" % i, 1)),
                            pos=point(anim["anim%dpos" % i]), pri=int(anim.get("anim%dpri" % i, 5)),
                            alpha=255 if anim.get("anim%dvisible" % i, "1") != "0" else 0,
                            mirror=anim.get("anim%dmirror" % i, "")))
    subtitle = None
    frames = sorted((int(k[5:10]), int(k[11:16]), k) for k in cfg if k.startswith("frame"))
    now = seconds * 1000
    for f, s, k in frames:
        if f > frame_now or f == 0:
            continue
        t0 = f * ms
        sp = sprites[s]
        for arg, cmd in cfg[k].items():
            cmd = int(cmd)
            parts = arg.split(",")
            if cmd == 0:
                dur = int(parts[1]) if len(parts) > 1 else 1000
                p = min(1.0, (now - t0) / max(1, dur))
                if parts[0] == "fadein":
                    sp["alpha"] = int(255 * p)
                elif parts[0] == "fadeout":
                    sp["alpha"] = int(255 * (1 - p))
                elif parts[0] == "show":
                    sp["alpha"] = 255
                elif parts[0] == "hide":
                    sp["alpha"] = 0
            elif cmd == 3:
                tx, ty, dur = int(parts[0]), int(parts[1]), int(parts[2])
                p = min(1.0, (now - t0) / max(1, dur))
                x0, y0 = sp["pos"]
                sp["pos"] = (int(x0 + (tx - x0) * p), int(y0 + (ty - y0) * p))
            elif cmd == 96:
                subtitle = arg
    for sp in sorted(sprites, key=lambda q: -q["pri"]):
        if sp["alpha"] <= 0:
            continue
        fr = frame_of(data.image(sp["img"]), sp["frames"], int(now / 120) % sp["frames"])
        if sp["mirror"] == "v":
            fr = fr.transpose(Image.FLIP_TOP_BOTTOM)
        if sp["alpha"] < 255:
            fr.putalpha(fr.getchannel("A").point(lambda v: v * sp["alpha"] // 255))
        img.alpha_composite(fr, sp["pos"])
    if subtitle:
        st = cfg["subtitle"]
        x, y = point(st["pos"])
        draw_text(img, data, st, subtitle, x, y, int(st["width"]), int(st["justify"]), color(st["col"]))
    return img


def main(argv):
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("--data", required=True)
    p.add_argument("--out", required=True)
    p.add_argument("--build-dir", help="where the generator put the scenes' previews and the answers "
                                        "(default: the folder above --data)")
    args = p.parse_args(argv)
    data = Data(args.data)
    os.makedirs(args.out, exist_ok=True)
    shots = {
        "menu": lambda: preview_menu(data, hover="startbutton1"),
        "dialog_playas": lambda: preview_playas(data),
        "dialog_entername": lambda: preview_entername(data),
        "dialog_delname": lambda: preview_delname(data),
        "dialog_options": lambda: preview_options(data),
        "dialog_highdetail": lambda: preview_highdetail(data),
        "dialog_rules1": lambda: preview_rules(data, 1),
        "dialog_rules5": lambda: preview_rules(data, 5),
        "dialog_tellfriend": lambda: preview_tellfriend(data),
        "dialog_update": lambda: preview_update(data),
        "splash_1s": lambda: preview_splash(data, 1.0),
        "splash_3s": lambda: preview_splash(data, 3.4),
        "splash_5s": lambda: preview_splash(data, 5.0),
        "splash_8s": lambda: preview_splash(data, 8.0),
    }
    import preview_game
    side = args.build_dir or os.path.dirname(os.path.abspath(args.data))
    shots.update({"game_" + k: v for k, v in preview_game.shots(data, side).items()})
    for name, make in shots.items():
        make().convert("RGB").save(os.path.join(args.out, "preview_%s.png" % name))
        print(name)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
