#!/usr/bin/python3
"""Checks a program folder's data set: every configuration file complete and in the form
the game reads, every file it names present (names are case-sensitive), pictures cut
into the frames the files expect, sounds at the mixer's rate.

    check_data.py --data BIN_DIR [--screenshots DIR] [--expect-movies | --movies-stamp FILE] [--answers FILE]

Exits 1 and lists the problems when there are any. With --screenshots it also draws the
mock-ups of preview.py there, for a person to look at.
"""
import argparse
import os
import re
import struct
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from PIL import Image, ImageFont  # noqa: E402

from orvexgen.lib.strings import read_config  # noqa: E402
import check_story  # noqa: E402

# Files read before "cfg/globals.cfg" would be loaded keep blanks around "=" in their keys
# and values; the others are read with substitutions: "(key)" names a text, and in either
# mode "<", ">>", "[" and "[[" start defines and random ranges.
EXTENSIONS = (".png", ".gif", ".ogg", ".ttf", ".cfg", ".jpg", ".wav")
DIALOG_FILES = ["cfg/dplayas.cfg", "cfg/dentername.cfg", "cfg/ddelname.cfg", "cfg/doptions.cfg",
                "cfg/dhighdetail.cfg", "cfg/dtellfriend.cfg", "cfg/drules.cfg", "cfg/menu.cfg"]
NAMED_DIALOGS = {"cfg/menu.cfg": ["updatedialog", "updaterequireddialog", "connectdialog", "connectproblemdialog"],
                 "cfg/dtellfriend.cfg": ["confirmation", "failure"]}
CONTROL_TYPES = {"animation", "background", "button", "checkbox", "input", "label", "radio", "radioset", "slider",
                 "textbox", "line", "listbox"}

REQUIRED = {
    "game.cfg": [("game", k) for k in (
        "musicvol soundsvol voicevol highdetail fullscreen betatracker fps checkcpu cputhreshold cpusbthreshold "
        "videomemthreshold appbytesperpixel appwidth appheight testslow audiochannels allowloadingthread "
        "allowdoublebuffered allowwebupdater audiobuffersize scrollbackground paintall windowsdelay usenewsetframe "
        "usecastanimatetrycatch stretchwidescreen savecrashes usedebugvar").split()],
    "cfg/vendor.cfg": [("vendor", "name"), ("vendor", "canConnect"), ("hostlink", "relpos"), ("distlink", "relpos")],
    "cfg/fonts.cfg": [("font", k) for k in ("name", "size", "smallsize", "dialogsize")],
    "cfg/splash.cfg": [("background", "img"), ("background", "fadetime")] +
                      [(c, k) for c in ("arrowcursor", "handcursor", "waitcursor") for k in ("img", "frames")],
    "cfg/splashanim.cfg": [("main", "background")],
    "cfg/menu.cfg": [("background", "fadetime"), ("background", "volumesound"), ("background", "numstartbuttons"),
                     ("welcome", "width"), ("welcome", "justify"), ("welcome", "pri"), ("news", "width"),
                     ("news", "justify"), ("news", "pri"), ("news", "linelength"), ("animations", "num")] +
                    [(b, k) for b in ("playerbutton", "optionsbutton", "rulesbutton", "quitbutton")
                     for k in ("pri", "alpha")],
    "cfg/dentername.cfg": [("bodytext", "str"), ("bodytext", "justify"), ("bodytext", "shadowdepth"),
                           ("textinput", "limit"), ("info", "width")] +
                          [("text", k) for k in ("enter1", "enter2", "cannotbeempty", "alreadyinuse", "notallowed")],
    "cfg/dplayas.cfg": [("text", "welcome"), ("text", "clickhere")],
    "cfg/doptions.cfg": [("tellafriend", "use"), ("highdetail", "use"), ("musicslider", "orientation"),
                         ("soundsslider", "orientation")],
    "cfg/drules.cfg": [("background", "pages"), ("title", "width")],
    "cfg/dtellfriend.cfg": [("bodytext", "justify"), ("bodytext", "shadowdepth"), ("textinput", "limit"),
                            ("textinput2", "limit"), ("info", "width"), ("info2", "width")] +
                           [("text", k) for k in ("title", "notvalid", "to", "from")],
    "cfg/loading.cfg": [("loading", "img"), ("loading", "pos")],
    "cfg/strings.cfg": [("text", "CannotBeEmpty2")],
}
PRE_GLOBALS = {"game.cfg", "cfg/vendor.cfg", "cfg/images.cfg"}
RELPOS = re.compile(r"^(topleft|top|topright|left|center|right|bottomleft|bottom|bottomright),-?\d+,-?\d+$")


class Checker:
    def __init__(self, root, expect_movies=False, answers=None):
        self.root = root
        self.expect_movies = expect_movies
        self.answers = answers
        self.problems = []
        self.cfgs = {}
        self.strings = {}

    def fail(self, where, what):
        self.problems.append("%s: %s" % (where, what))

    def path(self, rel):
        return os.path.join(self.root, rel)

    def exists(self, rel):
        """Case-sensitive: every part of the path must be listed by its folder."""
        folder = self.root
        for part in rel.split("/"):
            if part not in os.listdir(folder) if os.path.isdir(folder) else True:
                return False
            folder = os.path.join(folder, part)
        return True

    def config_files(self):
        found = []
        for base, _, files in os.walk(self.root):
            for f in files:
                if f.endswith(".cfg"):
                    found.append(os.path.relpath(os.path.join(base, f), self.root).replace(os.sep, "/"))
        return sorted(found)

    # ---- text form ---------------------------------------------------------------------

    def check_lines(self, rel):
        with open(self.path(rel), encoding="utf-8") as f:
            raw = f.read()
        if "\r" in raw:
            self.fail(rel, "carriage returns: write plain line feeds")
        seen = {}
        section = ""
        for n, line in enumerate(raw.split("\n"), 1):
            where = "%s:%d" % (rel, n)
            if line != line.rstrip():
                self.fail(where, "trailing blanks")
            if not line or line[0] in "#;":
                continue
            if line[0] in " \t":
                self.fail(where, "a line must not start with a blank")
                continue
            body = line.split("#", 1)[0]
            if body.startswith("["):
                section = body[1:body.find("]")]
                continue
            if "=" not in body:
                if rel.endswith("/searches.cfg"):
                    continue  # the searches files are read with key-only lines: a line is an item name
                self.fail(where, "a line without '=' is ignored by the game")
                continue
            key, value = body.split("=", 1)
            if key != key.rstrip() or value != value.strip():
                self.fail(where, "blanks around '=': files read before the globals keep them")
            if "#" in line and rel != "cfg/strings.cfg":
                self.fail(where, "'#' starts a comment: the rest of the line is not part of the value")
            if (section, key) in seen:
                self.fail(where, "key %s repeated in [%s] (line %d)" % (key, section, seen[(section, key)]))
            seen[(section, key)] = n
            if rel == "cfg/strings.cfg":
                continue
            is_frame_key = rel == "cfg/splashanim.cfg" and section.startswith("frame")
            for marker in ("<", ">>", "["):
                if marker in value:
                    self.fail(where, "'%s' in a value starts a substitution" % marker)
            if "(" in value and not is_frame_key:
                if rel in PRE_GLOBALS:
                    self.fail(where, "text references are not read in a file loaded before the strings")
                elif not value.startswith("(") or ")" not in value:
                    self.fail(where, "'(' must open a text reference at the start of the value")
                else:
                    ref = value[1:value.index(")")]
                    if ref not in self.strings:
                        self.fail(where, "no text (%s) in cfg/strings.cfg" % ref)

    # ---- referenced files ----------------------------------------------------------------

    def check_references(self, rel, cfg):
        # a scene's files name their pictures and scripts relative to the location
        # (check_story resolves them as the search screen does)
        in_scene = rel.startswith(check_story.SCENE_DIR) and rel.count("/") == 4
        for section, values in cfg.items():
            for key, value in values.items():
                if in_scene and key in ("img", "animation"):
                    continue
                candidates = [value.split(",")[0]]
                if rel == "cfg/splashanim.cfg" and section.startswith("frame"):
                    candidates = [key.split(",")[0]] if values[key] in ("98", "93", "95") else []
                for c in candidates:
                    if c.lower().endswith(EXTENSIONS) and not self.exists(c):
                        self.fail("%s [%s] %s" % (rel, section, key), "names %s, which is not in the data set" % c)

    # ---- per-file rules ------------------------------------------------------------------

    def get(self, rel, section, key):
        return self.cfgs.get(rel, {}).get(section, {}).get(key)

    def check_required(self):
        for rel, keys in REQUIRED.items():
            if rel not in self.cfgs:
                self.fail(rel, "missing")
                continue
            for section, key in keys:
                if self.get(rel, section, key) is None:
                    self.fail(rel, "required [%s] %s is missing" % (section, key))
        fonts = self.cfgs.get("cfg/fonts.cfg", {})
        for name, sec in fonts.get("registeredfonts", {}).items():
            if "font" not in fonts.get(sec, {}):
                self.fail("cfg/fonts.cfg", "registered font %s: [%s] has no font" % (name, sec))
        anim = self.cfgs.get("cfg/splashanim.cfg", {})
        if anim.get("subtitle", {}).get("fontsize", "0") != "0":
            for k in ("justify", "width", "font", "fontstyle"):
                if k not in anim["subtitle"]:
                    self.fail("cfg/splashanim.cfg", "required [subtitle] %s is missing" % k)
        num = int(anim.get("animations", {}).get("num", "0"))
        for i in range(num):
            if "anim%dimg" % i not in anim["animations"]:
                self.fail("cfg/splashanim.cfg", "required anim%dimg is missing" % i)
        for section in anim:
            m = re.match(r"^frame(\d{5})-(\d{5})$", section)
            if section.startswith("frame") and not m:
                self.fail("cfg/splashanim.cfg", "[%s] is not frameFFFFF-SSSSS" % section)
            elif m and int(m.group(2)) >= num:
                self.fail("cfg/splashanim.cfg", "[%s] names sprite %s of %d" % (section, m.group(2), num))
        main = anim.get("main", {})
        if int(main.get("framemillis", "500")) <= 0:
            self.fail("cfg/splashanim.cfg", "framemillis must be above 0")
        menu = self.cfgs.get("cfg/menu.cfg", {})
        for i in range(1, int(menu.get("animations", {}).get("num", "0")) + 1):
            for k in ("config", "frames", "pri", "loops", "speed", "begindelay", "loopdelay", "transparency", "alpha"):
                if "anim%d%s" % (i, k) not in menu["animations"]:
                    self.fail("cfg/menu.cfg", "required [animations] anim%d%s is missing" % (i, k))
        for i in range(1, min(10, int(menu.get("background", {}).get("numstartbuttons", "0"))) + 1):
            if "startbutton%d" % i not in menu:
                self.fail("cfg/menu.cfg", "[startbutton%d] is missing" % i)
        rules = self.cfgs.get("cfg/drules.cfg", {})
        for i in range(1, int(rules.get("background", {}).get("pages", "0")) + 1):
            for k in ("title", "rule"):
                if k not in rules.get("page%d" % i, {}):
                    self.fail("cfg/drules.cfg", "required [page%d] %s is missing" % (i, k))
        vendor = self.cfgs.get("cfg/vendor.cfg", {})
        if not vendor.get("vendor", {}).get("name"):
            self.fail("cfg/vendor.cfg", "[vendor] name must not be empty")
        for link in ("hostlink", "distlink"):
            sec = vendor.get(link)
            if sec:
                if not RELPOS.match(sec.get("relpos", "")):
                    self.fail("cfg/vendor.cfg", "[%s] relpos is not anchor,dx,dy" % link)
                if not re.match(r"^https?://", sec.get("url", "")):
                    self.fail("cfg/vendor.cfg", "[%s] url must be an http:// or https:// address" % link)

    def check_dialogs(self):
        for rel in DIALOG_FILES:
            cfg = self.cfgs.get(rel)
            if cfg is None:
                self.fail(rel, "missing")
                continue
            for name in ["dialog"] + NAMED_DIALOGS.get(rel, []):
                sec = cfg.get(name)
                if sec is None:
                    self.fail(rel, "dialog section [%s] is missing" % name)
                    continue
                for k in ("controls", "text"):
                    if k not in sec:
                        self.fail(rel, "[%s] %s is missing" % (name, k))
                listing = cfg.get(sec.get("controls", ""), None)
                if listing is None:
                    self.fail(rel, "[%s] controls names no section" % name)
                    continue
                kinds = []
                for key, control in listing.items():
                    if control == "_end_":
                        continue
                    csec = cfg.get(control)
                    if csec is None:
                        self.fail(rel, "control section [%s] is missing" % control)
                        continue
                    kind = csec.get("type")
                    kinds.append(kind)
                    if kind not in CONTROL_TYPES:
                        self.fail(rel, "[%s] type %r is no control type" % (control, kind))
                if "background" not in kinds:
                    self.fail(rel, "[%s] has no background control: the dialog has no frame" % name)
                for control in listing.values():
                    csec = cfg.get(control, {})
                    if csec.get("type") == "background":
                        self.check_frame_fill(rel, control, csec)
            self.check_dialog_bounds(rel, cfg)

    def check_frame_fill(self, rel, name, sec):
        """A dialog drawn without alpha keys out its fill colour: no solid pixel of the
        frame may have exactly that colour, or it would show as a hole."""
        img, fill = sec.get("img", ""), sec.get("fillcolor", "2,5,9")
        if not self.exists(img):
            return
        key = tuple(int(v) for v in fill.split(",")[:3])
        with Image.open(self.path(img)) as im:
            px = im.convert("RGBA").getdata()
            holes = sum(1 for p in px if p[3] == 255 and p[:3] == key)
        if holes:
            self.fail("%s [%s]" % (rel, name), "%d solid pixels of %s have the fill colour %s" % (holes, img, fill))

    def check_dialog_bounds(self, rel, cfg):
        """Items placed by position must lie inside the dialog's minimum size, clear of its
        right and bottom margins: the dialog grows to its items plus the margin, and a grown
        dialog is wider than its layout (its centred titles then sit off centre)."""
        if rel == "cfg/menu.cfg":
            return
        d = cfg["dialog"]
        mw, mh = (int(v) for v in d["minsize"].split(","))
        margin = int(d.get("margin", "0"))
        right, bottom = int(d.get("marginright", margin)), int(d.get("marginbottom", margin))
        for name, sec in cfg.items():
            if "pos" not in sec or name in ("dialog", "confirmation", "failure") or sec.get("type") == "background":
                continue
            if rel == "cfg/dtellfriend.cfg" and name.startswith("tellconf"):
                continue
            x, y = (int(v) for v in sec["pos"].split(","))
            if (x, y) == (-1, -1):
                continue  # laid out by the dialog (a column or row of buttons)
            w = h = 0
            img = sec.get("img") or sec.get("leftimage") or sec.get("rulesimgs")
            if img and self.exists(img):
                with Image.open(self.path(img)) as im:
                    n = 4 if sec.get("type") in ("button", "checkbox") or name.endswith("button") else \
                        int(sec.get("frames", cfg.get("background", {}).get("pages", 1) if img == sec.get("rulesimgs") else 1))
                    w, h = im.width // n, im.height
            elif "dim" in sec:
                w, h = (int(v) for v in sec["dim"].split(","))
            elif "width" in sec:
                w = int(sec["width"])
            if x < 0 or y < 0 or x + w + right > mw or y + h + bottom > mh:
                self.fail(rel, "[%s] (%d,%d %dx%d) does not leave the margins of the dialog's %dx%d"
                          % (name, x, y, w, h, mw, mh))

    # ---- pictures and sounds -------------------------------------------------------------

    def check_strip(self, where, rel, frames):
        if not self.exists(rel):
            return
        with Image.open(self.path(rel)) as im:
            if im.width % frames:
                self.fail(where, "%s is %d wide, not a strip of %d frames" % (rel, im.width, frames))

    def check_pictures(self):
        for rel, cfg in self.cfgs.items():
            for section, values in cfg.items():
                where = "%s [%s]" % (rel, section)
                is_button = (values.get("type") == "button" or section.endswith("button")
                             or section.startswith("startbutton") or section in ("update", "hostlink", "distlink"))
                for key in ("img", "imgname"):
                    v = values.get(key, "")
                    if is_button and v.endswith(".png"):
                        self.check_strip(where, v, 4)
                if values.get("type") == "checkbox":
                    self.check_strip(where, values["img"], 4)
        anim = self.cfgs.get("cfg/splashanim.cfg", {}).get("animations", {})
        for i in range(int(anim.get("num", "0"))):
            self.check_strip("cfg/splashanim.cfg anim%d" % i, anim["anim%dimg" % i], int(anim.get("anim%dframes" % i, 1)))
        for c in ("arrowcursor", "handcursor", "waitcursor"):
            s = self.cfgs["cfg/splash.cfg"].get(c, {})
            self.check_strip("cfg/splash.cfg [%s]" % c, s.get("img", ""), int(s.get("frames", 1)))
        rules = self.cfgs.get("cfg/drules.cfg", {}).get("background", {})
        self.check_strip("cfg/drules.cfg [background]", rules.get("rulesimgs", ""), int(rules.get("pages", 1)))
        for section, values in self.cfgs.get("cfg/images.cfg", {}).items():
            for key, value in values.items():
                parts = value.split(",")
                if len(parts) > 1:
                    self.check_strip("cfg/images.cfg %s" % key, parts[0], int(parts[1]))
        for base, _, files in os.walk(self.root):
            for f in files:
                full = os.path.join(base, f)
                rel = os.path.relpath(full, self.root).replace(os.sep, "/")
                if f.endswith(".png"):
                    with Image.open(full) as im:
                        if im.mode == "RGBA" and im.getpixel((0, 0))[3] != 0:
                            self.fail(rel, "top left pixel is not transparent (it names the colour key)")
                elif f.endswith(".ogg"):
                    rate, channels = ogg_rate(full)
                    if rate != 22050:
                        self.fail(rel, "%s Hz; the mixer runs at 22050 Hz" % rate)

    def check_splash_length(self):
        """The splash plays at every start: with its fade in and the half second the
        player waits after the last frame, it must be over in under 4 s."""
        main = self.cfgs.get("cfg/splashanim.cfg", {}).get("main", {})
        fade = self.cfgs.get("cfg/splash.cfg", {}).get("background", {}).get("fadetime", "0")
        try:
            millis, seconds, fade = int(main.get("framemillis", "500")), int(main.get("seconds", "60")), int(fade)
        except ValueError:
            self.fail("cfg/splashanim.cfg [main]", "framemillis, seconds or the splash's fadetime is no number")
            return
        if millis <= 0 or main.get("background", "0") == "0":
            return
        total = fade + (1000 // millis) * seconds * millis + 500
        if total >= 4000:
            self.fail("cfg/splashanim.cfg [main]", "the splash lasts %d ms at every start; keep it under 4000" % total)

    def check_flyer_lines(self):
        """Every pet's lines on a match-the-flyer card fit the card: a longer line runs
        over its edge and shows beside the flyers stacked under it."""
        mt = self.cfgs.get("cfg/matchtheflyer.cfg", {})
        pets = self.cfgs.get("cfg/Pets.cfg", {})
        value = self.cfgs.get("cfg/images.cfg", {}).get("FlyerMatch", {}).get("img_flyer", "")
        parts = value.split(",")
        if not mt or not pets or len(parts) < 2 or not self.exists(parts[0]):
            return
        with Image.open(self.path(parts[0])) as im:
            card_w = im.width // int(parts[1])
        fonts = {}
        for sec in ("FlyerTitle", "FlyerText", "FlyerDesc"):
            s = mt.get(sec, {})
            if self.exists(s.get("font", "")) and s.get("fontsize", "").isdigit():
                fonts[sec] = ImageFont.truetype(self.path(s["font"]), int(s["fontsize"]))
        for i in range(int(pets.get("Pets", {}).get("Count", "0"))):
            pid = pets["Pets"].get("Pet%d" % i, "")
            pet = pets.get("Pet_" + pid, {})
            kind = pet.get("Kind", "") + (", " + pet["Age"] if pet.get("Age") else "")
            for sec, line in (("FlyerTitle", pet.get("Name", "")), ("FlyerText", kind),
                              ("FlyerDesc", pet.get("Description", ""))):
                if sec in fonts and fonts[sec].getlength(line) > card_w - 8:
                    self.fail("cfg/Pets.cfg [Pet_%s]" % pid, "\"%s\" is wider than the %d pixels of a flyer in the "
                              "[%s] font of cfg/matchtheflyer.cfg" % (line, card_w, sec))

    def check_matching_colours(self):
        """Pictures drawn on a colour the files give elsewhere must use that colour."""
        pairs = []  # (where, picture, pixel, colour value)
        playas = self.cfgs.get("cfg/dplayas.cfg", {})
        back = playas.get("playerlist", {}).get("backcol")
        for key in ("upbutton", "downbutton"):
            img = playas.get(key, {}).get("img")
            if img and back:
                pairs.append(("cfg/dplayas.cfg [%s]" % key, img, (0, 0), back))
        for rel, frame, inputs in (("cfg/dentername.cfg", "entername_inputframe", ["textinput"]),
                                   ("cfg/dtellfriend.cfg", "tell_fromframe", ["textinput", "textinput2"])):
            cfg = self.cfgs.get(rel, {})
            img = cfg.get(frame, {}).get("img")
            for name in inputs:
                if img and "backcol" in cfg.get(name, {}):
                    pairs.append(("%s [%s]" % (rel, frame), img, None, cfg[name]["backcol"]))
        for where, img, pixel, value in pairs:
            if not self.exists(img):
                continue
            with Image.open(self.path(img)) as im:
                im = im.convert("RGBA")
                p = im.getpixel(pixel if pixel else (im.width // 2, im.height // 2))
            want = tuple(int(v) for v in value.split(",")[:3])
            if p[:3] != want:
                self.fail(where, "%s is drawn on %s, the files say %s" % (img, "%d,%d,%d" % p[:3], value))

    def check_texts_tell_the_rules(self):
        """Texts that give a number of the game's rules give the number its files use."""
        def text_of(rel, section, key):
            value = self.cfgs.get(rel, {}).get(section, {}).get(key, "")
            if value.startswith("(") and value.endswith(")"):
                value = self.strings.get(value[1:-1], "")
            return value
        limit = self.cfgs.get("cfg/dentername.cfg", {}).get("textinput", {}).get("limit", "").strip()
        penalty = self.cfgs.get("cfg/penalty.cfg", {}).get("Main", {}).get("PenaltyTimeValue", "").strip()
        for where, shown, number in (
                ("cfg/dentername.cfg [entername_rule]", text_of("cfg/dentername.cfg", "entername_rule", "str"), limit),
                ("cfg/strings.cfg rules_text4", self.strings.get("rules_text4", ""), penalty)):
            if not re.search(r"(?<!\d)%s(?!\d)" % re.escape(number), shown):
                self.fail(where, "\"%s\" does not tell the %s the files give" % (shown, number))

    def run(self):
        self.strings = read_config(self.path("cfg/strings.cfg")).get("text", {}) if self.exists("cfg/strings.cfg") else {}
        for rel in self.config_files():
            self.cfgs[rel] = read_config(self.path(rel), key_only=rel.endswith("/searches.cfg"))
            self.check_lines(rel)
            self.check_references(rel, self.cfgs[rel])
        self.check_required()
        self.check_dialogs()
        self.check_pictures()
        self.check_splash_length()
        self.check_flyer_lines()
        self.check_matching_colours()
        self.check_texts_tell_the_rules()
        check_story.run(self, self.expect_movies)
        if self.answers:
            check_story.check_answers(self, self.answers)
        return self.problems


def ogg_rate(path):
    with open(path, "rb") as f:
        head = f.read(200)
    i = head.find(b"\x01vorbis")
    if i < 0:
        return None, None
    channels = head[i + 11]
    rate = struct.unpack("<I", head[i + 12:i + 16])[0]
    return rate, channels


def main(argv):
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("--data", required=True)
    p.add_argument("--screenshots")
    p.add_argument("--expect-movies", action="store_true",
                   help="the cut-scene movies must be there (the build has the movie tool)")
    p.add_argument("--movies-stamp", help="the movie step's stamp file: when it exists, the movies must be there")
    p.add_argument("--answers", help="the play-through's answers file to check against the data set")
    args = p.parse_args(argv)
    # the movie step of the build leaves its stamp: then the movies must be there
    expect = args.expect_movies or bool(args.movies_stamp and os.path.exists(args.movies_stamp))
    problems = Checker(args.data, expect, args.answers).run()
    for line in problems:
        print(line)
    if args.screenshots:
        import preview
        preview.main(["--data", args.data, "--out", args.screenshots])
    print("%d problems" % len(problems))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
