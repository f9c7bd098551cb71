"""The play-through's answers: what a driver that plays the game by input alone needs to
know, written beside the data set (playthrough/answers.json in the build folder, never
in the program folder) from the same files and pictures the game reads.

It holds the story in order (cut-scenes with their page counts, levels with their
searches, journal records and mini-game), for every search of every location the clue
lines in the order of the clue list and the clicks that collect them (special items as
their click sequences), points of bare background for losing time on purpose, and the
places of the buttons of the left panel, the map, the journal, the cut-scenes and the
mini-games. Points are screen coordinates of the 800 x 600 window.
"""
import json
import os

from PIL import Image

from ..lib import scene as scn, strings
from . import cutscenes, journal, locations, mapscreen, minigames

INPUTS = []
DATA_INPUTS = ["cfg/storyline.cfg", "cfg/map.cfg", "cfg/leftpanel.cfg", "cfg/cutscenescreen.cfg", "cfg/journal.cfg",
               "cfg/matchtheflyer.cfg", "cfg/unshredflyer.cfg", "cfg/Pets.cfg", "cfg/searchscreen.cfg",
               "cfg/penalty.cfg", "cfg/popup.cfg", "cfg/menudialog.cfg"]
FORMAT = 1


def _pt(v):
    return [int(x) for x in v.split(",")]


def _centre(pos, size):
    return [pos[0] + size[0] // 2, pos[1] + size[1] // 2]


def _frame_size(ctx, rel, frames):
    with Image.open(ctx.out.path(rel)) as im:
        return im.width // frames, im.height


def _button_point(ctx, rel, frames, pos):
    """The deepest opaque point of a button's first frame, on the screen."""
    with Image.open(ctx.out.path(rel)) as im:
        w = im.width // frames
        a = im.convert("RGBA").crop((0, 0, w, im.height)).getchannel("A").point(lambda v: 255 if v >= 250 else 0)
    pt, _ = scn.Scene.deepest_point(a)
    return [pos[0] + pt[0], pos[1] + pt[1]]


def cutscene_items(value):
    out = []
    for item in [v for v in value.split("|") if v]:
        kind, _, arg = item.partition("=")
        if kind == "swf":
            movie, _, music = arg.partition(",")
            n = int(os.path.basename(movie)[len("cutscene_"):-len(".swf")])
            out.append({"kind": "swf", "movie": movie, "music": music, "pages": len(cutscenes.MOVIES[n]),
                        "text_keys": [p[0] for p in cutscenes.MOVIES[n]]})
        else:
            out.append({"kind": kind, "picture": arg or "flyer_image",
                        "note": "leave it with the next button once its tacks have landed"})
    return out


def build_answers(ctx):
    cfg = {rel: strings.data_config(rel) for rel in DATA_INPUTS}
    story = cfg["cfg/storyline.cfg"]
    mp = cfg["cfg/map.cfg"]
    side = ctx.side
    locs = {}
    for m in locations.ALL:
        with open(side.path("playthrough/locations/%s.json" % m.LOCATION), encoding="utf-8") as f:
            locs[m.LOCATION] = json.load(f)
    # the map: where each location's button and its page's tab are
    buttons = {}
    for page, sec, loc in mapscreen.locations(mp):
        pos = _pt(mp[sec]["Pos"])
        buttons[loc] = {"page": page, "button": _button_point(ctx, "art/map/loc_%s.png" % loc, 4, pos),
                        "button_id": 600 + len(buttons),
                        "tab": [160 + 160 * page + mapscreen.TAB_W // 2, mapscreen.TAB_H // 2],
                        "searches": int(mp[sec]["Loc0_Sets"])}
    levels = []
    for n in range(1, int(story["Main"]["LevelsCount"]) + 1):
        sec = story["Level%d" % n]
        searches = []
        for i in range(int(sec["SearchLocations"])):
            loc, num = sec["SearchLocation%d" % i].split(",")
            searches.append({"location": loc, "number": int(num), "map": buttons[loc]})
        pets = []
        for s in searches:
            pets += locs[s["location"]]["searches"][str(s["number"])]["required"]["pets"]
        levels.append({
            "level": n, "time_s": int(sec["MinTime"]), "hints_at_least": int(sec["MinHints"]),
            "intro_cutscene": cutscene_items(sec.get("IntroCutscene", "")),
            "searches": searches,
            "journal_records": [sec["JournalRecord%d" % k] for k in range(int(sec["JournalRecordsCount"]))],
            "final_cutscene": cutscene_items(sec.get("FinalCutscene", "")),
            "mini_game": {"0": "match_the_flyer", "1": "unshred_the_flyer"}.get(sec["MiniGame"], "none"),
            "pets_found": pets,
        })
    lp = cfg["cfg/leftpanel.cfg"]["UIElements"]
    panel = {name: _centre(_pt(lp[key]), (64, 52)) for name, key in
             (("hint", "hintpos"), ("map", "mappos"), ("journal", "shelterpos"), ("menu", "menupos"))}
    cs = cfg["cfg/cutscenescreen.cfg"]
    cs_size = _frame_size(ctx, "art/cutscene/btn_next.png", 4)
    jr = cfg["cfg/journal.cfg"]["Main"]
    mt = cfg["cfg/matchtheflyer.cfg"]
    cage_pos, cage_off, rows = _pt(mt["Cages"]["Pos"]), _pt(mt["Cages"]["Offset"]), int(mt["Cages"]["Rows"])
    cages = {}
    for n in (8, 9, 10):
        cols = (n - 1) // rows + 1
        cages[str(n)] = [[cage_pos[0] + (i % cols) * cage_off[0] + 56, cage_pos[1] + (i // cols) * cage_off[1] + 58]
                         for i in range(n)]
    un = cfg["cfg/unshredflyer.cfg"]["Strips"]
    pets = cfg["cfg/Pets.cfg"]
    sh = cfg["cfg/searchscreen.cfg"]
    answers = {
        "format": FORMAT,
        "about": __doc__.strip(),
        "screen": [800, 600],
        "story": {
            "intro_cutscene": cutscene_items(story["Main"].get("IntroCutscene", "")),
            "levels": levels,
            "final_cutscene": cutscene_items(story["Main"].get("FinalCutscene", "")),
        },
        "locations": locs,
        "timing": {"collect_pause_ms": int(sh["SearchScreen"]["DelayBeforeCollectionCanResume"]),
                   "collect_animation_ms": 900, "hint_ms": int(sh["Hints"]["Lifetime"]),
                   "wrong_clicks": {"counted_right_of_x": 150, "every_fifth_costs_s": 30,
                                    "rapid_period_s": int(cfg["cfg/penalty.cfg"]["Main"]["AcceptableWrongClickPeriod"]),
                                    "rapid_allowed": int(cfg["cfg/penalty.cfg"]["Main"]["AcceptableWrongClicksCount"]),
                                    "rapid_penalty_s": int(cfg["cfg/penalty.cfg"]["Main"]["PenaltyTimeValue"])}},
        "left_panel": {"buttons": panel, "button_ids": {"menu": 100, "journal": 101, "hint": 102, "map": 103}},
        "map": {"locations": buttons, "tab_ids_from": 500, "button_ids_from": 600},
        "cutscene_screen": {
            "prev": _centre(_pt(cs["prev_button"]["pos"]), cs_size), "next": _centre(_pt(cs["next_button"]["pos"]), cs_size),
            "flyer_next": _centre(_pt(cs["next_button"]["pos"]), cs_size),
            "button_fade_delay_ms": int(cs["options"]["button_fade_delay"]),
            "note": "a movie's next button appears after the page has asked for its text; on a flyer page it "
                    "appears when the tacks have landed",
        },
        "journal": {"prev": _centre(_pt(jr["PrevBtnPos"]), (64, 48)), "next": _centre(_pt(jr["NextBtnPos"]), (64, 48)),
                    "close": _centre(_pt(jr["CloseBtnPos"]), (journal.CLOSE_W, journal.CLOSE_H))},
        "match_the_flyer": {
            "cage_clicks_by_count": cages,
            "reading_flyer": _pt(mt["Flyers"]["RightStackPos"]), "flyer_size": [minigames.CARD_W, minigames.CARD_H],
            "pet_picture_offset": _pt(mt["Flyers"]["AnimalImageOffset"]),
            "animal_offset_in_cage": _pt(mt["Cages"]["AnimalOffset"]),
            "pet_pictures": {pets["Pets"]["Pet%d" % i]: "art/pets/%s/normal.png" % pets["Pets"]["Pet%d" % i]
                             for i in range(int(pets["Pets"]["Count"]))},
            "time_s": int(mt["Main"]["TimeRestriction"]),
            "note": "cages are shuffled; open one after the other until the reading flyer's pet shows (each "
                    "pet's picture is its NormalImage), then remember what each opened cage held",
        },
        "unshred_the_flyer": {
            "strip_width": int(un["FlyerWidth"]) // 6, "strips": 6, "row_pos": _pt(un["Pos"]),
            "gap": int(un["Offset"]), "height": int(un["FlyerHeight"]), "time_s":
                int(cfg["cfg/unshredflyer.cfg"]["UnshredFlyer"]["TimeRestriction"]),
            "flyers": {pets["Pets"]["Pet%d" % i]: "art/pets/%s/full.png" % pets["Pets"]["Pet%d" % i]
                       for i in range(int(pets["Pets"]["Count"]))},
            "note": "group i starts at row_pos.x + i * gap + (strips before it) * strip_width; a strip's "
                    "picture is frame k of the pet's flyer; click one strip, then another, to swap their groups",
        },
        "dialogs": {
            "result_dialogs_centre": [475, 300], "result_ok_id": 1, "result_cancel_id": 2, "result_next_id": 3,
            "button_pictures": {"ok": "art/ui/btn_ok.png", "try_again": "art/game/btn_tryagain.png",
                                "main_menu": "art/game/btn_mainmenu.png", "skip": "art/game/btn_skip.png",
                                "lets_go": "art/game/btn_letsgo.png", "yes": "art/ui/btn_yes.png", "no": "art/ui/btn_no.png",
                                "menu_quit": "art/game/menu_quit.png", "menu_continue": "art/game/menu_continue.png",
                                "menu_mainmenu": "art/game/menu_mainmenu.png"},
            "note": "dialog layouts come from the dialog code: find a button by its picture (frame 0 of four) "
                    "on the screen; Enter takes the yes and OK buttons, Esc the no buttons",
        },
    }
    side.write_bytes("playthrough/answers.json", json.dumps(answers, indent=1, sort_keys=True).encode("utf-8"))


STEPS = []
FINAL_STEPS = [build_answers]
