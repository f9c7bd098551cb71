"""The story part of the data check (check_data.py runs it): the game's files complete,
every name they give found where the game looks for it, the scenes playable.

Each rule reads the files as the game does: required keys present, image names listed
in cfg/images.cfg in the group the game loads before it shows them, scene pictures
where the search screen resolves them (a ".png" of a layout becomes a ".jp2" under
images/SearchScreen/<location>/), sounds the scripts play registered, the storyline's
searches, records, cut-scenes and pets defined, every search of 8 to 12 clues.
"""
import os
import re
import struct

from PIL import Image, ImageFont

REQUIRED = {
    "cfg/thegame.cfg": [("stats", "width"), ("jqs", "screenfadetime"), ("menubutton", "pos")],
    "cfg/leftpanel.cfg": [("UIElements", k) for k in ("bgpos", "timerbgpos", "shelterpos", "donationboxpos", "menupos",
                                                      "mappos", "hintpos", "evidencepos", "vehicleslots")],
    "cfg/commonobjects.cfg": [("DonationBox", "Pos"), ("DonationBox", "AnimationTime"), ("GameTimer", "Pos"),
                              ("GameTimer", "AnimationTime")],
    "cfg/storyline.cfg": [("Main", "LevelsCount")],
    "cfg/searchscreen.cfg": [("SearchScreen", "TimeRestriction"), ("SearchScreen", "DonationsPerSecond"),
                             ("SearchScreen", "searchoffset"), ("Hints", "SparklesCount"), ("Hints", "Radius"),
                             ("Hints", "Lifetime"), ("ClueList", "LineSpacing"), ("ClueList", "ClueLines"),
                             ("ClueList", "ClickCluesText"), ("ClueList", "CluesRemainingText"), ("ClueList", "font"),
                             ("ClueHeader", "font")],
    "cfg/penalty.cfg": [("Main", k) for k in ("AcceptableWrongClickPeriod", "AcceptableWrongClicksCount",
                                              "PenaltyTimeValue")],
    "cfg/map.cfg": [("ClueList", k) for k in ("CluesText1", "CluesText2", "CluesRemainingText")] +
                   [("Pages", "Count"), ("Map", "font"), ("ClueHeader", "font")],
    "cfg/journal.cfg": [("Main", k) for k in ("RecordsWidth", "LeftCaptionPos", "RightCaptionPos", "LeftRecordPos",
                                              "RightRecordPos", "LeftRecordNumberPos", "RightRecordNumberPos",
                                              "TextColor", "PrevBtnPos", "NextBtnPos", "CloseBtnPos")] +
                       [(s, "font") for s in ("TextFont", "CaptionFont", "RecordNumbersFont")],
    "cfg/cutscenescreen.cfg": [("options", "button_fade_delay"), ("options", "tack_drop_time")] +
                              [(s, "pos") for s in ("prev_button", "next_button", "case_open_closed_background",
                                                    "flyer_header", "flyer_image", "flyer_footer", "found_footer",
                                                    "case_closed_stamp", "tack1", "tack2", "tack3", "tack4")],
    "cfg/dhighscores.cfg": [("highscores", k) for k in ("rankoffset", "nameoffset", "backimg", "clearimg", "closeimg",
                                                        "font")] + [("highscorestitle", "font")],
    "cfg/matchtheflyer.cfg": [("Cages", "Rows"), ("Main", "TimeRestriction"), ("Main", "FlyersPerPet"),
                              ("Main", "DonationsPerSecond"), ("FlyerTitle", "PosY"), ("FlyerText", "PosY"),
                              ("FlyerDesc", "PosY"), ("MessageBox", "IntroText"), ("MessageBox", "GameCompleteText"),
                              ("MessageBox", "OutOfTimeText")] +
                             [(s, "font") for s in ("FlyerTitle", "FlyerText", "FlyerDesc", "MessageBox")],
    "cfg/unshredflyer.cfg": [("UnshredFlyer", "TimeRestriction"), ("UnshredFlyer", "DonationsPerSecond"),
                             ("Strips", "FlyerWidth"), ("Strips", "FlyerHeight"), ("Strips", "Offset"),
                             ("Strips", "MoveTime"), ("MessageBox", "IntroText"), ("MessageBox", "GameCompleteText"),
                             ("MessageBox", "OutOfTimeText"), ("UnshredFlyer", "font"), ("MessageBox", "font")],
    "cfg/logoanim.cfg": [("logo", k) for k in ("fade_delay", "restart_lo", "restart_hi")],
    "cfg/menu.cfg": [("logo", "pos"), ("logo", "restorepos")],
    "cfg/Pets.cfg": [("Pets", "Count")],
    "cfg/music.cfg": [("map", "music"), ("journal", "music")],
    "cfg/cutscenes.cfg": [],
    "scores.cfg": [("games", "sc%d" % n) for n in range(1, 11)],
}
# the dialog files of the game: sections the code loads by name besides [dialog]
GAME_DIALOGS = {
    "cfg/dsscomp.cfg": ["okbutton"], "cfg/dssfail.cfg": ["okbutton", "cancelbutton"],
    "cfg/dmini2comp.cfg": ["okbutton"], "cfg/dmini2fail.cfg": ["okbutton"],
    "cfg/dmini1comp.cfg": ["okbutton"], "cfg/dmini1fail.cfg": ["okbutton", "nextbutton"],
    "cfg/dquit.cfg": ["okbutton", "cancelbutton"], "cfg/menudialog.cfg": [],
    "cfg/popup.cfg": ["quitconfirmation", "mainmenuconfirmation", "newgameconfirmation",
                      "clearhighscoresconfirmation", "emptytext", "savefailed_full", "savefailed_readonly",
                      "savefailed", "saveunreadable", "saveunreadable_kept"],
}
# the game's files of one dialog each, laid out by [dialog] (the pop-ups' file holds several)
ONE_DIALOG_FILES = [rel for rel in GAME_DIALOGS if rel != "cfg/popup.cfg"]
# image names the game's code asks for, and the image group that must hold each
CODE_IMAGES = {
    "common_images": ["unloaded_visual", "img_loading_splash"],
    "gameimages": ["img_donation_font", "img_timer_font", "img_donations_sfx_inc", "img_timer_sfx"],
    "searchscreen": ["img_sparkle", "found_sparkle"],
    "leftpanel": ["searchui_bg", "searchui_timerbg", "searchui_evidencecase", "searchui_donationbox",
                  "searchui_mapbtn", "searchui_hintbtn", "searchui_shelterbtn", "searchui_menubtn"],
    "mapscreen": ["tabs_mask"],
    "journalscreen": ["journalscreen_bg", "journal_prev", "journal_next", "journal_close"],
    "cutscenescreen": ["cs_prev_button", "cs_next_button", "tack01", "tack02", "tack03", "tack04",
                       "case_closed_stamp", "case_open_closed_background", "missing_header", "found_header",
                       "flyer_footer", "found_footer", "flyer_image"],
    "FlyerMatch": ["img_gameback", "img_flyer", "img_cage", "img_match_flyer_bubble"],
    "UnshredFlyer": ["unshredflyer_bg", "flyer_image_found", "flyer_image_footer", "img_unshred_flyer_bubble"],
    "mainmenuimages": ["logo_dark", "logo_bright", "logo_flashlight", "logo_bg_restore"],
}
FRAMES = {"img_donation_font": 12, "img_timer_font": 11, "img_cage": 2, "searchui_mapbtn": 4, "searchui_hintbtn": 4,
          "searchui_shelterbtn": 4, "searchui_menubtn": 4, "journal_prev": 4, "journal_next": 4, "journal_close": 4,
          "cs_prev_button": 4, "cs_next_button": 4}
SCENE_DIR = "cfg/animations/SearchScreen/"
SPECIALS = {"CMagicShop_BlinkingCat", "CMagicShop_FlyingDove", "CMagicShop_Falcon", "CMagicShop_Poodle",
            "CMagicShop_Mutt", "COffsiteStorage_ScarabBehavior", "COldForestDay_RocketAndFireBehavior",
            "CFrenchRestaurant_PigPeekaboo", "CWaterTreatment_OllieBehavior", "CWaterTreatmentNight_DaisyBehavior"}
FIXED_IDS = {"CMagicShop_Falcon": "item_079", "CMagicShop_Poodle": "item_078", "CMagicShop_BlinkingCat": "item_124",
             "CMagicShop_FlyingDove": "item_125", "CMagicShop_Mutt": "item_007"}
ANIM_IMAGE_KEYS = ("Image",)


def index_groups(chk):
    """{name: (group, value)} of cfg/images.cfg."""
    out = {}
    for group, values in chk.cfgs.get("cfg/images.cfg", {}).items():
        for name, value in values.items():
            out[name] = (group, value)
    return out


def run(chk, expect_movies=False):
    cfgs = chk.cfgs
    index = index_groups(chk)
    for rel, keys in REQUIRED.items():
        cfg = cfgs.get(rel)
        if cfg is None:
            chk.fail(rel, "missing")
            continue
        for section, key in keys:
            if chk.get(rel, section, key) is None:
                chk.fail(rel, "required [%s] %s is missing" % (section, key))
    for rel, sections in GAME_DIALOGS.items():
        cfg = cfgs.get(rel)
        if cfg is None:
            chk.fail(rel, "missing")
            continue
        for name in ["dialog"] + sections:
            if name not in cfg:
                chk.fail(rel, "section [%s] is missing" % name)
        for name, sec in cfg.items():
            if sec.get("type") == "button" and "img" in sec:
                chk.check_strip("%s [%s]" % (rel, name), sec["img"], 4)
        if rel in ONE_DIALOG_FILES:
            chk.check_dialog_bounds(rel, cfg)
    _images(chk, index)
    _pets(chk, index)
    _map(chk, index)
    _storyline(chk, expect_movies, index)
    _scenes(chk, index)
    _scripts(chk, index)


def _need_image(chk, where, name, index, groups=None):
    if name not in index:
        chk.fail(where, "image %s is not in cfg/images.cfg" % name)
        return
    if groups and index[name][0] not in groups:
        chk.fail(where, "image %s is in [%s] of cfg/images.cfg, not in %s" % (name, index[name][0], "/".join(groups)))


def _images(chk, index):
    for group, names in CODE_IMAGES.items():
        for name in names:
            _need_image(chk, "the game's code", name, index, [group])
    for name, frames in FRAMES.items():
        if name in index:
            parts = index[name][1].split(",")
            if len(parts) < 2 or int(parts[1]) != frames:
                chk.fail("cfg/images.cfg %s" % name, "must be cut into %d frames" % frames)
    lp = chk.cfgs.get("cfg/leftpanel.cfg", {})
    for i in range(int(lp.get("UIElements", {}).get("vehicleslots", "0"))):
        for k in ("size", "pos"):
            if k not in lp.get("vehicleslot%d" % i, {}):
                chk.fail("cfg/leftpanel.cfg", "[vehicleslot%d] %s is missing" % (i, k))
    if not chk.exists("cfg/animations/CutsceneScreen/stamp.cfg"):
        chk.fail("cfg/animations/CutsceneScreen/stamp.cfg", "missing")
    hs = chk.cfgs.get("cfg/dhighscores.cfg", {}).get("highscores", {})
    for key in ("clearimg", "closeimg"):
        if key in hs:
            chk.check_strip("cfg/dhighscores.cfg %s" % key, hs[key], 4)


def _pets(chk, index):
    pets = chk.cfgs.get("cfg/Pets.cfg", {})
    count = int(pets.get("Pets", {}).get("Count", "0"))
    stories = 0
    flyer_w = int(chk.get("cfg/unshredflyer.cfg", "Strips", "FlyerWidth") or 0)
    flyer_h = int(chk.get("cfg/unshredflyer.cfg", "Strips", "FlyerHeight") or 0)
    for i in range(count):
        pid = pets["Pets"].get("Pet%d" % i)
        sec = pets.get("Pet_%s" % pid)
        where = "cfg/Pets.cfg [Pet_%s]" % pid
        if sec is None:
            chk.fail(where, "missing")
            continue
        for key in ("Name", "FullImage", "NormalImage", "SmallImage", "ThumbImage", "Kind", "Age", "Description",
                    "FoundIn", "StoryPet"):
            if key not in sec:
                chk.fail(where, "%s is missing" % key)
        stories += sec.get("StoryPet", "0") != "0"
        for key in ("FullImage", "NormalImage", "SmallImage", "ThumbImage"):
            if key in sec:
                _need_image(chk, where + " " + key, sec[key], index, ["Pet_" + pid])
        full = index.get(sec.get("FullImage", ""), (None, ""))[1].split(",")
        if full[0] and chk.exists(full[0]):
            with Image.open(chk.path(full[0])) as im:
                if (im.width, im.height) != (flyer_w, flyer_h):
                    chk.fail(where, "its flyer is %dx%d, cfg/unshredflyer.cfg says %dx%d" % (im.width, im.height,
                                                                                           flyer_w, flyer_h))
            if len(full) < 2 or int(full[1]) < 2:
                chk.fail(where, "its FullImage must be cut into strips (columns in cfg/images.cfg)")
    if count - stories < 10 or count < 12:
        chk.fail("cfg/Pets.cfg", "%d pets, %d of them not story pets: the game wants 12 and 10 at least"
                 % (count, count - stories))


def _map(chk, index):
    mp = chk.cfgs.get("cfg/map.cfg", {})
    for p in range(int(mp.get("Pages", {}).get("Count", "0"))):
        sec = mp.get("Page%d" % p, {})
        for key in ("TabImg", "MapImg"):
            _need_image(chk, "cfg/map.cfg [Page%d] %s" % (p, key), sec.get(key, ""), index, ["mapscreen"])
        if sec.get("TabImg") in index:
            parts = index[sec["TabImg"]][1].split(",")
            if len(parts) < 2 or int(parts[1]) != 3:
                chk.fail("cfg/images.cfg %s" % sec["TabImg"], "a tab has three frames")
        for j in range(int(sec.get("Locations", "0"))):
            loc = mp.get("Page%d_Loc%d" % (p, j), {})
            where = "cfg/map.cfg [Page%d_Loc%d]" % (p, j)
            _need_image(chk, where, loc.get("Img", ""), index, ["mapscreen"])
            for k in range(int(loc.get("LocCount", "0"))):
                if "Loc%d_Id" % k not in loc or "Loc%d_Sets" % k not in loc:
                    chk.fail(where, "Loc%d_Id and Loc%d_Sets are needed" % (k, k))


def map_locations(chk):
    mp = chk.cfgs.get("cfg/map.cfg", {})
    out = {}
    for p in range(int(mp.get("Pages", {}).get("Count", "0"))):
        for j in range(int(mp.get("Page%d" % p, {}).get("Locations", "0"))):
            loc = mp.get("Page%d_Loc%d" % (p, j), {})
            for k in range(int(loc.get("LocCount", "0"))):
                out[loc.get("Loc%d_Id" % k, "").split(",")[0]] = int(loc.get("Loc%d_Sets" % k, "0"))
    return out


def _cutscene(chk, where, value, expect_movies, index):
    music = chk.cfgs.get("cfg/music.cfg", {})
    for item in [v for v in value.split("|") if v]:
        kind, _, arg = item.partition("=")
        if kind == "swf":
            movie, _, section = arg.partition(",")
            if not re.match(r"^images/cutscenes/flash/cutscene_\d{3}\.swf$", movie):
                chk.fail(where, "movie %s is not images/cutscenes/flash/cutscene_NNN.swf" % movie)
            if expect_movies and not chk.exists(movie):
                chk.fail(where, "movie %s is not in the data set" % movie)
            if chk.exists(movie):
                with open(chk.path(movie), "rb") as f:
                    if f.read(3) not in (b"FWS", b"CWS"):
                        chk.fail(movie, "is no SWF movie")
            if section and section not in music:
                chk.fail(where, "music section %s is not in cfg/music.cfg" % section)
        elif kind in ("case_opened", "case_closed"):
            _need_image(chk, where, arg or "flyer_image", index, ["cutscenescreen"])
        else:
            chk.fail(where, "unknown cut-scene item %s" % item)


def _storyline(chk, expect_movies, index):
    story = chk.cfgs.get("cfg/storyline.cfg", {})
    records = chk.cfgs.get("cfg/journal.cfg", {}).get("Records", {})
    music = chk.cfgs.get("cfg/music.cfg", {})
    locs = map_locations(chk)
    levels = int(story.get("Main", {}).get("LevelsCount", "0"))
    if levels < 3:
        chk.fail("cfg/storyline.cfg", "%d levels; the story has three at least" % levels)
    for key in ("IntroCutscene", "FinalCutscene"):
        _cutscene(chk, "cfg/storyline.cfg [Main] " + key, story.get("Main", {}).get(key, ""), expect_movies, index)
    games = set()
    for n in range(1, levels + 1):
        sec = story.get("Level%d" % n, {})
        where = "cfg/storyline.cfg [Level%d]" % n
        for key in ("MinTime", "MinHints", "SearchLocations", "JournalRecordsCount", "MiniGame"):
            if key not in sec:
                chk.fail(where, "%s is missing" % key)
        games.add(sec.get("MiniGame"))
        count = int(sec.get("SearchLocations", "0"))
        places = set()
        for i in range(count):
            value = sec.get("SearchLocation%d" % i, "")
            parts = value.split(",")
            if len(parts) != 2:
                chk.fail(where, "SearchLocation%d %r is not location,number" % (i, value))
                continue
            loc, num = parts[0], int(parts[1])
            places.add(loc)
            if loc not in locs:
                chk.fail(where, "location %s has no button on the map" % loc)
            elif num > locs[loc]:
                chk.fail(where, "%s has %d searches on the map, not %d" % (loc, locs[loc], num))
            if "search_%d_required" % num not in chk.cfgs.get(SCENE_DIR + loc + "/searches.cfg", {}):
                chk.fail(where, "%s has no search %d" % (loc, num))
            if "%s:%d" % (loc, num) not in music:
                chk.fail(where, "cfg/music.cfg has no section %s:%d" % (loc, num))
        if len(places) < 2:
            chk.fail(where, "a level searches two locations at least")
        for i in range(int(sec.get("JournalRecordsCount", "0"))):
            rid = sec.get("JournalRecord%d" % i, "")
            if rid not in records:
                chk.fail(where, "journal record %s is not in cfg/journal.cfg [Records]" % rid)
            elif "|" not in records[rid]:
                chk.fail("cfg/journal.cfg " + rid, "a record is caption|text")
        for key in ("IntroCutscene", "FinalCutscene"):
            _cutscene(chk, "%s %s" % (where, key), sec.get(key, ""), expect_movies, index)
    if not {"0", "1"} <= games:
        chk.fail("cfg/storyline.cfg", "the levels must reach both mini-games (MiniGame 0 and 1)")
    for name, sec in music.items():
        for key, track in sec.items():
            if key.startswith("music") and not chk.exists(track):
                chk.fail("cfg/music.cfg [%s] %s" % (name, key), "names %s, which is not in the data set" % track)


def _jp2_size(path):
    """Width, height and components from a JP2 file's header box (ihdr)."""
    with open(path, "rb") as f:
        data = f.read(200)
    if not data.startswith(b"\x00\x00\x00\x0cjP  \r\n\x87\n"):
        return None
    i = data.find(b"ihdr")
    if i < 0:
        return None
    h, w, nc = struct.unpack(">IIH", data[i + 4:i + 14])
    return w, h, nc


def _scenes(chk, index):
    story_locs = map_locations(chk)
    specials_seen = set()
    offset = chk.get("cfg/searchscreen.cfg", "SearchScreen", "searchoffset") or "0,0"
    for loc in sorted(story_locs):
        d = SCENE_DIR + loc + "/"
        files = {k: chk.cfgs.get(d + k + ".cfg") for k in ("layout", "searches", "items", "names")}
        for k, v in files.items():
            if v is None:
                chk.fail(d + k + ".cfg", "missing")
        if None in files.values():
            continue
        layout, searches, items, names = (files[k] for k in ("layout", "searches", "items", "names"))
        n = int(layout.get("elements", {}).get("elements", "0"))
        ids = {}
        findable = 0
        props = 0
        for i in range(n):
            sec = layout.get("element_%d" % i)
            where = "%slayout.cfg [element_%d]" % (d, i)
            if sec is None:
                chk.fail(where, "missing")
                continue
            for key in ("id", "type", "img", "pos"):
                if key not in sec:
                    chk.fail(where, "%s is missing" % key)
            ids[sec.get("id")] = sec
            jp2 = "images/SearchScreen/%s/%s" % (loc, sec.get("img", "").replace(".png", ".jp2", 1))
            if not chk.exists(jp2):
                chk.fail(where, "its picture %s is not in the data set" % jp2)
            else:
                size = _jp2_size(chk.path(jp2))
                if size is None:
                    chk.fail(jp2, "is no JPEG 2000 file")
                elif i == 0 and size[:2] != (650, 600):
                    chk.fail(jp2, "the scene's background must be 650 x 600")
                elif i > 0 and size[2] != 4:
                    chk.fail(jp2, "a piece in front of the background keeps its alpha (4 components)")
            if sec.get("type") == "item":
                item = items.get(sec.get("id"), {})
                if item.get("behavior") != "animation" and item.get("clue", "1") != "0":
                    findable += 1
            elif i > 0:
                props += 1
        if findable < 25:
            chk.fail(d + "layout.cfg", "%d findable items; a location has 25 at least" % findable)
        if props < 1:
            chk.fail(d + "layout.cfg", "the scene has no prop besides its background")
        for iid, sec in items.items():
            if iid.endswith("_events"):
                continue
            where = "%sitems.cfg [%s]" % (d, iid)
            if "animation" in sec and not chk.exists(d + sec["animation"]):
                chk.fail(where, "names %s, which is not in the data set" % (d + sec["animation"]))
            if "animation" in sec or sec.get("behavior") == "animation":
                _need_image(chk, where, sec.get("img", ""), index, [loc])
            if "events" in sec and sec["events"] not in items:
                chk.fail(where, "its events section %s is missing" % sec["events"])
            special = sec.get("special")
            if special:
                if special not in SPECIALS:
                    chk.fail(where, "special %s names no behaviour" % special)
                elif FIXED_IDS.get(special, iid) != iid:
                    chk.fail(where, "%s answers only to %s" % (special, FIXED_IDS[special]))
                specials_seen.add(loc)
            if sec.get("type") == "pet" and "Pet_" + sec.get("pet_id", "") not in chk.cfgs.get("cfg/Pets.cfg", {}):
                chk.fail(where, "pet %s is not in cfg/Pets.cfg" % sec.get("pet_id"))
        for name in searches:
            m = re.match(r"^search_(\d+)_(required|replay|exclusions)$", name)
            if not m or m.group(2) == "exclusions":
                continue
            leaves = _leaves(searches, list(searches[name]))
            clues = [x for x in leaves if x in ids and items.get(x, {}).get("clue", "1") != "0"
                     and items.get(x, {}).get("behavior") != "animation"]
            missing = [x for x in leaves if x not in ids]
            if missing:
                chk.fail("%ssearches.cfg [%s]" % (d, name), "names %s, not in the layout" % ", ".join(missing))
            if not 8 <= len(clues) <= 12:
                chk.fail("%ssearches.cfg [%s]" % (d, name), "%d clues; a search has 8 to 12" % len(clues))
            for x in clues:
                if x not in names.get("names", {}):
                    chk.fail("%snames.cfg" % d, "%s has no name" % x)
            _clue_lines_fit(chk, d, name, m.group(1), clues, names.get("names", {}))
        if loc not in specials_seen:
            chk.fail(d + "items.cfg", "the location has no special item")
    if offset.count(",") != 1:
        chk.fail("cfg/searchscreen.cfg", "searchoffset is not a point")


# The width of a line of the search screen's clue list; a longer text is cut.
CLUE_LINE_WIDTH = 115


def _clue_lines_fit(chk, d, search, number, clues, names):
    """Every line the search shows in its clue list fits it: the name, with " (xN)" when
    several items share it."""
    font_file = chk.get("cfg/searchscreen.cfg", "ClueList", "font")
    size = chk.get("cfg/searchscreen.cfg", "ClueList", "fontsize")
    if not font_file or not size or not chk.exists(font_file):
        return
    font = ImageFont.truetype(chk.path(font_file), int(size))
    counts = {}
    for x in clues:
        text = names.get("%s_%s" % (x, number), names.get(x))
        if text:
            counts[text] = counts.get(text, 0) + 1
    for text, count in sorted(counts.items()):
        line = text if count == 1 else "%s (x%d)" % (text, count)
        if font.getlength(line) > CLUE_LINE_WIDTH:
            chk.fail("%snames.cfg" % d, "the clue line \"%s\" of [%s] is wider than the clue list" % (line, search))


def _leaves(searches, keys):
    out = []
    for k in keys:
        k = k.split(":")[0].strip()
        if k in searches:
            out += _leaves(searches, list(searches[k]))
            continue
        parts = k.split("_")
        if len(parts) == 3 and parts[0] == "item":
            k = "_".join(parts[:2])
        if k not in out:
            out.append(k)
    return out


def _scripts(chk, index):
    """Animation scripts: their pictures named in the index, their sounds registered."""
    sounds = set(chk.cfgs.get("cfg/thegame.cfg", {}).get("sounds", {})) | \
        set(chk.cfgs.get("cfg/menu.cfg", {}).get("sounds", {}))
    for rel, cfg in chk.cfgs.items():
        if not (rel.startswith("cfg/animations/") or rel == "cfg/logoanim.cfg"):
            continue
        for sec, values in cfg.items():
            if not (sec == "Init" or sec.startswith("State")):
                continue
            for key in ("SoundPlay", "SoundInit"):
                if key in values and len(values[key]) > 1 and values[key] not in sounds:
                    chk.fail("%s [%s] %s" % (rel, sec, key), "sound %s is not registered" % values[key])
            if "Image" in values:
                _need_image(chk, "%s [%s]" % (rel, sec), values["Image"], index)


def check_answers(chk, path):
    """The answers file covers every search of the story, its clicks on the screen."""
    import json
    if not os.path.exists(path):
        chk.fail(path, "missing")
        return
    with open(path, encoding="utf-8") as f:
        answers = json.load(f)
    for level in answers["story"]["levels"]:
        for s in level["searches"]:
            loc = answers["locations"].get(s["location"])
            if loc is None:
                chk.fail(path, "no answers for %s" % s["location"])
                continue
            for kind in ("required", "replay"):
                entry = loc["searches"].get(str(s["number"]), {}).get(kind)
                if not entry or not entry["actions"]:
                    chk.fail(path, "no clicks for %s search %d (%s)" % (s["location"], s["number"], kind))
                    continue
                collected = {a.get("collects") for a in entry["actions"]}
                for line in entry["clue_lines"]:
                    for item in line["items"]:
                        if item not in collected:
                            chk.fail(path, "%s search %d: nothing collects %s" % (s["location"], s["number"], item))
                for a in entry["actions"]:
                    if "click" in a:
                        x, y = a["click"]
                        if not (150 < x < 800 and 0 <= y < 600):
                            chk.fail(path, "%s search %d: click %s lies outside the scene" % (s["location"],
                                                                                             s["number"], a["click"]))
