"""The route of the play-through: what a player does, screen by screen, from the first
start to the end of the story, and what each screen must look like to go on.

Every step is input (clicks and keys) and waiting for the next screen, recognised by the
data set's pictures where the data set's files put them (dataset.Look). Milestones name
the points where a run may stop (--until): the route up to the milestone is played, then
the game is closed with Alt+F4 and must end cleanly.
"""
import time

from PIL import ImageChops, ImageStat

from dataset import Look, any_of, find, point
from harness import SCREEN, PlaythroughFailure, difference, log

# The route's milestones in order. The shell's part ("start" to "player") plays on the
# framework's own data set; the rest needs the game and its story data set.
MILESTONES = ["start", "splash", "menu", "player", "intro", "map", "hint", "lost-by-time", "level-1",
              "mini-game-1", "quit-mid-level", "continued", "level-2", "mini-game-2", "story", "finale", "end"]

PLAYER_NAME = "Robin"


class StopHere(Exception):
    """The milestone asked for is reached."""


class Route:
    def __init__(self, player, data, runner, until):
        self.p = player
        self.data = data
        self.runner = runner
        self.until = until
        self.done = []
        self.answers = data.answers
        player.describe = self.describe

    def describe(self, shot):
        """The screens and dialogs the route knows that are on a screenshot."""
        looks = [("the main menu", self.menu_look)]
        if self.data.has("cfg/dplayas.cfg"):
            looks.append(("the choose-player dialog", lambda: self.dialog_look("cfg/dplayas.cfg", "addbutton")))
            looks.append(("the name entry", lambda: self.dialog_look("cfg/dentername.cfg", "entername_ok")))
        if self.answers:
            looks += [("a cut-scene page", self.next_look), ("the map", self.map_look),
                      ("a search", self.search_look), ("the loading picture", self.loading_look)]
            for rel, name in (("cfg/dsscomp.cfg", "the search won"), ("cfg/dssfail.cfg", "the search lost"),
                              ("cfg/dmini2comp.cfg", "match the flyer won"),
                              ("cfg/dmini1comp.cfg", "unshred the flyer won")):
                looks.append((name + " dialog", lambda rel=rel: self.result_dialog_look(rel)))
        seen = []
        for name, make in looks:
            try:
                if make()(shot):
                    seen.append(name)
            except (KeyError, ValueError, OSError):
                pass
        return seen

    # -- milestones ---------------------------------------------------------------------

    def milestone(self, name):
        assert name in MILESTONES, name
        self.done.append(name)
        log("milestone %s" % name)
        if name == self.until:
            raise StopHere()

    def needs_game(self, what):
        if not self.runner.is_game:
            raise PlaythroughFailure("%s needs the game program (lostpets); only the framework's program was found"
                                     % what)
        if not self.answers:
            raise PlaythroughFailure("%s needs the play-through's answers of the story data set "
                                     "(build/playthrough/answers.json)" % what)

    # -- looks of the shell -------------------------------------------------------------

    def menu_look(self):
        menu = self.data.cfg("cfg/menu.cfg")
        background = Look(self.data, menu["background"]["img"], box=(0, 560, 40, 600))
        play = menu["startbutton1"]
        button = Look(self.data, play["img"], point(play["pos"]), 0, 4)
        return lambda shot: background(shot) and button(shot)

    def menu_button(self, section):
        s = self.data.cfg("cfg/menu.cfg")[section]
        x, y = point(s["pos"])
        w, h = self.data.frame_size(s["img"], 4)
        return x + w // 2, y + h // 2

    def dialog_look(self, rel, section):
        pic, pos, _ = self.data.dialog_button(rel, section)
        return Look(self.data, pic, pos, 0, 4, slack=3)

    # -- the route ----------------------------------------------------------------------

    def play(self):
        try:
            self.start()
            self.shell()
            self.game()
        except StopHere:
            pass
        return self.done

    def start(self):
        self.runner.start_game()
        self.p.park()
        self.p.wait("the game's first frame", lambda shot: shot.getbbox() is not None, timeout=60)
        self.milestone("start")

    def shell(self):
        splash = self.data.cfg("cfg/splash.cfg")["background"]["img"]
        splash_look = Look(self.data, splash, box=(0, 250, 40, 350))
        self.p.wait("the splash", splash_look, timeout=30)
        self.p.save("splash")
        # The splash is watched to its end; its title comes in after a second or two.
        self.p.sleep(1.6)
        self.p.save("splash-title")
        self.milestone("splash")

        menu = self.menu_look()
        choose, enter = self.player_dialog_looks()
        # With no player yet, the game may open the player choice over the menu at once.
        shot = self.p.wait("the main menu", any_of(menu, choose, enter), timeout=60, settle=1.0)
        self.p.save("menu", shot)
        self.milestone("menu")

        self.create_player(shot)
        self.milestone("player")

    def player_dialog_looks(self):
        return (self.dialog_look("cfg/dplayas.cfg", "addbutton"),
                self.dialog_look("cfg/dentername.cfg", "entername_ok"))

    def create_player(self, shot):
        """A new player: the choose-player dialog (or straight its name entry), opened by
        Play when the game did not open it by itself, a name typed, and the game started
        with that player."""
        choose, enter = self.player_dialog_looks()
        menu = self.menu_look()
        if not (choose(shot) or enter(shot)):
            self.p.click(*self.menu_button("startbutton1"), what="Play")
            self.p.park()
            shot = self.p.wait("the player choice", any_of(choose, enter), timeout=20, settle=0.5)
        if not enter(shot):
            self.p.save("choose-player", shot)
            _, _, add = self.data.dialog_button("cfg/dplayas.cfg", "addbutton")
            self.p.click(*add, what="New player")
            self.p.park()
            shot = self.p.wait("the name entry", enter, timeout=20, settle=0.5)
        self.p.save("enter-name", shot)
        self.p.type(PLAYER_NAME)
        self.p.sleep(0.5)
        self.p.save("enter-name-typed")
        self.p.key("Return")
        self.p.park()
        # The player is chosen at once when a start waits for one. Otherwise the choice comes
        # back with the new name selected (OK chooses it), or the menu shows the player (Play
        # starts): whatever comes is answered until the menu and its dialogs are gone.
        deadline = time.monotonic() + 60 * self.p.slow
        answered = set()
        while True:
            shot = self.p.wait("the next step of the player's start", lambda s: not enter(s), timeout=30,
                               settle=1.0)
            if choose(shot) and "choose" not in answered:
                answered.add("choose")
                self.p.save("choose-player-named", shot)
                _, _, ok = self.data.dialog_button("cfg/dplayas.cfg", "okbutton")
                self.p.click(*ok, what="OK")
            elif menu(shot) and "menu" not in answered:
                answered.add("menu")
                self.p.save("menu-with-player", shot)
                self.p.click(*self.menu_button("startbutton1"), what="Play")
            elif not (menu(shot) or choose(shot)):
                break
            if time.monotonic() > deadline:
                raise PlaythroughFailure("the game did not start after the player was chosen")
            self.p.park()
            self.p.sleep(1.0)
        if not self.runner.is_game:
            self.p.wait("the stand-in game", lambda s: not menu(s), timeout=20, settle=1.0)
            self.p.save("game-stand-in")

    # -- the game -----------------------------------------------------------------------

    def game(self):
        self.needs_game("the story")
        story = self.answers["story"]
        self.cutscene(story["intro_cutscene"], "intro")
        self.milestone("intro")
        for level in story["levels"]:
            self.level(level)
        self.milestone("story")
        self.cutscene(story["final_cutscene"], "finale")
        self.milestone("finale")
        self.back_in_menu_and_quit()
        self.milestone("end")

    # cut-scenes

    def next_look(self):
        cfg = self.data.cfg("cfg/cutscenescreen.cfg")
        pic, frames = self.data.image("cs_next_button")
        return Look(self.data, pic, point(cfg["next_button"]["pos"]), 0, frames)

    def cutscene(self, items, name):
        cs = self.answers["cutscene_screen"]
        next_look = self.next_look()
        for i, item in enumerate(items):
            pages = item.get("pages", 1) if item["kind"] == "swf" else 1
            for page in range(pages):
                label = "%s-%d-%s-%d" % (name, i + 1, item["kind"], page + 1)
                shot = self.p.wait("cut-scene page %s" % label, next_look, timeout=60, settle=0.3)
                self.p.save(label, shot)
                self.p.click(*cs["next"], what="next page")
                self.p.park()
                self.p.sleep(cs["button_fade_delay_ms"] / 1000.0 + 0.2)

    # levels

    def level(self, level):
        n = level["level"]
        if n > 1 or level["intro_cutscene"]:
            self.cutscene(level["intro_cutscene"], "level%d-intro" % n)
        self.wait_map("level %d" % n)
        self.p.save("level%d-map" % n)
        if n == 1:
            self.milestone("map")
        replay = False
        searches = list(level["searches"])
        index = 0
        while index < len(searches):
            s = searches[index]
            self.open_search(s, n, replay)
            if n == 1 and index == 0 and not replay:
                self.use_hint(s)
                self.milestone("hint")
                self.lose_by_time(s)
                self.milestone("lost-by-time")
                # The level starts again with its searches laid out anew (replay).
                replay = True
                self.wait_map("level %d replayed" % n)
                self.p.save("level%d-map-replay" % n)
                index = 0
                continue
            self.collect(s, replay)
            self.finish_search(s, last=index == len(searches) - 1)
            if n == 2 and index == 0 and len(searches) > 1:
                self.high_scores()
                self.second_game_in_run()
                self.quit_mid_level()
                self.milestone("quit-mid-level")
                self.continue_saved_game(n)
                self.milestone("continued")
            index += 1
        self.cutscene(level["final_cutscene"], "level%d-end" % n)
        if n <= 2:
            self.milestone("level-%d" % n)
        mini = level["mini_game"]
        if mini == "match_the_flyer":
            self.match_the_flyer(level)
        elif mini == "unshred_the_flyer":
            self.unshred_the_flyer(level)
        if n <= 2 and mini != "none":
            self.milestone("mini-game-%d" % n)

    def map_look(self):
        cfg = self.data.cfg("cfg/map.cfg")
        page_pos = point(cfg["Map"]["PagePos"])
        # Either page may be up; its bottom right corner shows the page itself.
        looks = []
        for k in range(int(cfg["Pages"]["Count"])):
            pic, _ = self.data.image(cfg["Page%d" % k]["MapImg"])
            w, h = self.data.frame_size(pic)
            looks.append(Look(self.data, pic, page_pos, box=(w - 60, h - 60, w - 10, h - 10)))
        return any_of(*looks)

    def wait_map(self, what):
        self.p.park()
        return self.p.wait("the map (%s)" % what, self.map_look(), timeout=60, settle=1.0)

    def loading_look(self):
        """The loading picture the game shows while a screen gets ready."""
        pic, _ = self.data.image("img_loading_splash")
        w, h = self.data.frame_size(pic)
        return Look(self.data, pic, (SCREEN[0] - w, 0), box=(w - 120, h - 60, w - 20, h - 10))

    def search_look(self):
        """A search in play: the left panel beside a scene, not the loading picture."""
        pic, _ = self.data.image("searchui_bg")
        panel = Look(self.data, pic, point(self.data.cfg("cfg/leftpanel.cfg")["UIElements"]["bgpos"]),
                     box=(0, 472, 150, 492))  # the wood between the buttons and the donations
        loading = self.loading_look()
        return lambda shot: panel(shot) and not loading(shot)

    def open_search(self, s, level, replay):
        m = s["map"]
        self.p.click(*m["tab"], what="map tab")
        self.p.sleep(0.5)
        self.p.click(*m["button"], what="%s on the map" % s["location"])
        self.p.park()
        # The map goes; the search comes after its loading picture.
        not_map = self.map_look()
        self.p.wait("the map leaving", lambda shot: not not_map(shot), timeout=30)
        shot = self.p.wait("the search %s %d" % (s["location"], s["number"]), self.search_look(), timeout=90,
                           settle=1.0)
        self.p.save("level%d-%s-%d%s" % (level, s["location"], s["number"], "-replay" if replay else ""), shot)

    def search_answers(self, s, replay):
        loc = self.answers["locations"][s["location"]]
        return loc, loc["searches"][str(s["number"])]["replay" if replay else "required"]

    def use_hint(self, s):
        self.p.click(*self.answers["left_panel"]["buttons"]["hint"], what="hint")
        self.p.park()
        self.p.sleep(0.5)
        self.p.save("hint")
        self.p.sleep(self.answers["timing"]["hint_ms"] / 1000.0)

    def lose_by_time(self, s):
        """Wrong clicks on bare background until the level's time is gone, then try again."""
        loc, _ = self.search_answers(s, False)
        points = loc["wrong_click_points"]
        fail = self.result_dialog_look("cfg/dssfail.cfg")
        start = time.monotonic()
        k = 0
        saved_midway = False
        while True:
            for _ in range(6):
                self.p.click(*points[k % len(points)])
                k += 1
            shot = self.p.grab()
            if fail(shot):
                break
            if not saved_midway and time.monotonic() - start > 5:
                self.p.save("losing-time", shot)
                saved_midway = True
            if time.monotonic() - start > 240 * self.p.slow:
                raise PlaythroughFailure("the search was not lost after %d wrong clicks" % k)
        self.p.park()
        shot = self.p.wait("the search lost", fail, timeout=10, settle=0.5)
        self.p.save("search-lost", shot)
        self.click_dialog_button(shot, "cfg/dssfail.cfg", "okbutton", "try again")

    def result_dialog_look(self, rel, section="okbutton"):
        """A result dialog: its button where its description puts it in a dialog centred on
        the result dialogs' point (give or take a resized dialog's growth)."""
        d = self.data.cfg(rel)
        pic = d[section]["img"]
        frame = self.data.frame(pic, 0, 4)
        cx, cy = self.answers["dialogs"]["result_dialogs_centre"]
        w, h = point(d["dialog"].get("minsize", "0,0"))
        bx, by = point(d[section]["pos"])
        x, y = cx - w // 2 + bx, cy - h // 2 + by
        region = (x - 48, y - 48, x + frame.width + 48, y + frame.height + 48)
        return lambda shot: find(shot, frame, region) is not None

    def click_dialog_button(self, shot, rel, section, what):
        pic = self.data.cfg(rel)[section]["img"]
        frame = self.data.frame(pic, 0, 4)
        at = find(shot, frame)
        if not at:
            raise PlaythroughFailure("no %s button on the screen" % what)
        self.p.click(at[0] + frame.width // 2, at[1] + frame.height // 2, what=what)
        self.p.park()

    def collect(self, s, replay):
        _, answers = self.search_answers(s, replay)
        pause = self.answers["timing"]["collect_pause_ms"] / 1000.0
        for i, action in enumerate(answers["actions"]):
            if action.get("wait_ms"):
                self.p.sleep(action["wait_ms"] / 1000.0)
            if action.get("collects"):
                self.click_until_changed(action["click"], action["collects"], pause)
            else:
                # A click that prepares a collection (a curtain drawn, a first click on a pet)
                # may change nothing to see, and must not be repeated: it is clicked once.
                self.click_until_changed(action["click"], action.get("item"), pause, tries=1, required=False)
            if i == len(answers["actions"]) // 2:
                self.p.save("%s-%d-half" % (s["location"], s["number"]))

    def click_until_changed(self, at, what, pause, tries=3, required=True):
        """A click on an item, once more when nothing changed where it was (a click that came
        while the screen was still busy with the one before)."""
        x, y = at
        box = (max(0, x - 10), max(0, y - 10), min(SCREEN[0], x + 11), min(SCREEN[1], y + 11))
        self.p.park()
        before = self.p.grab().crop(box)
        for attempt in range(tries):
            self.p.click(x, y, what=what if attempt == 0 else "%s again" % what)
            self.p.park()
            # Watched from the click on: some reactions (a flap of wings) are over in half a
            # second. The pause after it lets the game finish with the click.
            end = time.monotonic() + 2.0 * self.p.slow
            while time.monotonic() < end:
                if difference(self.p.grab().crop(box), before) > 2.0:
                    self.p.sleep(pause + 0.1)
                    return
                time.sleep(0.05)
        if required:
            raise PlaythroughFailure("clicking %s at %d,%d changed nothing on the screen" % (what, x, y))
        log("(nothing to see changed at %d,%d)" % (x, y))

    def finish_search(self, s, last):
        won = self.result_dialog_look("cfg/dsscomp.cfg")
        self.p.park()
        shot = self.p.wait("the search won (%s %d)" % (s["location"], s["number"]), won, timeout=30, settle=0.5)
        self.p.save("%s-%d-won" % (s["location"], s["number"]), shot)
        self.click_dialog_button(shot, "cfg/dsscomp.cfg", "okbutton", "OK")
        if not last:
            shot = self.wait_map("after %s %d" % (s["location"], s["number"]))
            self.p.save("map-after-%s-%d" % (s["location"], s["number"]), shot)

    # the in-game menu's high scores, and a second game in the same run

    def open_in_game_menu(self):
        self.p.click(*self.answers["left_panel"]["buttons"]["menu"], what="menu")
        self.p.park()
        quit_frame = self.data.frame(self.answers["dialogs"]["button_pictures"]["menu_quit"], 0, 4)
        return self.p.wait("the in-game menu", lambda sh: find(sh, quit_frame) is not None, timeout=20, settle=0.5)

    def click_picture(self, shot, rel, what):
        frame = self.data.frame(rel, 0, 4)
        at = find(shot, frame)
        if not at:
            raise PlaythroughFailure("no %s button on the screen" % what)
        self.p.click(at[0] + frame.width // 2, at[1] + frame.height // 2, what=what)
        self.p.park()

    def text_drawn(self, shot, back, origin, box, text, font_section, colour, align):
        """Whether the text, drawn in the font of a [font_section] of cfg/dhighscores.cfg in the
        box (x, y, w, h inside the dialog picture; left, centred or right), is on the screen
        over the picture: the screen must be much nearer the text drawn on the picture than
        the bare picture."""
        from PIL import ImageDraw, ImageFont
        f = self.data.cfg("cfg/dhighscores.cfg")[font_section]
        font = ImageFont.truetype(self.data.path(f["font"]), int(f["fontsize"]))
        x, y, w, h = box
        bare = back.crop((x, y, x + w, y + h)).convert("RGB")
        crop = shot.crop((origin[0] + x, origin[1] + y, origin[0] + x + w, origin[1] + y + h)).convert("RGB")
        width = font.getlength(text)
        tx = int({"left": 0, "centre": (w - width) / 2, "right": w - width}[align])

        def ink(a, b):  # where two pictures differ clearly
            return ImageChops.difference(a, b).convert("L").point(lambda v: 255 if v > 40 else 0)

        seen = ink(crop, bare)
        best = None
        # The text may lie a few pixels off the place reckoned here (the fonts' own metrics).
        for dy in range(-3, 4):
            for dx in range(-3, 4):
                drawn = bare.copy()
                ImageDraw.Draw(drawn).text((tx + dx, dy), text, font=font, fill=colour)
                # Over the pixels of either text (the one expected, the one on the screen).
                mask = ImageChops.lighter(ink(drawn, bare), seen)
                if not mask.getbbox():
                    continue
                d_text = sum(ImageStat.Stat(ImageChops.difference(crop, drawn), mask).mean)
                d_bare = sum(ImageStat.Stat(ImageChops.difference(crop, bare), mask).mean)
                if best is None or d_text < best[0]:
                    best = (d_text, d_bare)
        if best is None:
            return False
        log("%r: %.1f from the text, %.1f from the bare picture" % (text, best[0], best[1]))
        # (One glyph more or less is within it; another word or no text is not.)
        return best[0] < 0.45 * best[1]

    def high_scores(self):
        """Menu, High scores: the table's picture with its title and rows; Close."""
        shot = self.open_in_game_menu()
        self.click_picture(shot, self.data.cfg("cfg/menudialog.cfg")["menu_scores"]["img"], "High scores")
        layout = self.data.cfg("cfg/dhighscores.cfg")["highscores"]
        back = self.data.picture(layout["backimg"])
        origin = ((SCREEN[0] - back.width) // 2, (SCREEN[1] - back.height) // 2)
        # The parchment left of the rows, below the title.
        margin = int(layout["leftmargin"])
        look = Look(self.data, layout["backimg"], origin, box=(12, 100, margin - 4, 300), slack=3)
        shot = self.p.wait("the high scores", look, timeout=20, settle=0.8)
        self.p.save("high-scores", shot)
        colour = tuple(int(v) for v in layout["scorecolor"].split(",")[:3])
        tx, ty = point(layout["titlepos"])
        title_h = int(self.data.cfg("cfg/dhighscores.cfg")["highscorestitle"]["fontsize"]) + 8
        if not self.text_drawn(shot, back, origin, (tx, ty, back.width - 2 * tx, title_h), "High Scores",
                               "highscorestitle", colour, "centre"):
            raise PlaythroughFailure("the high scores show no title \"High Scores\" in the middle of the table")
        scores = self.data.cfg("scores.cfg")["games"]
        top, row_h = int(layout["topmargin"]), int(layout["fontsize"]) + 4
        name_x = margin + int(layout["nameoffset"])
        score_x = margin + int(layout["scoreoffset"])
        name = scores.get("pl1", "")
        score = "{:,}".format(int(scores.get("sc1", "0")))
        if not (self.text_drawn(shot, back, origin, (name_x, top, int(layout["namewidth"]), row_h), name,
                                "highscores", colour, "left") and
                self.text_drawn(shot, back, origin, (score_x, top, int(layout["scorewidth"]), row_h), score,
                                "highscores", colour, "right")):
            raise PlaythroughFailure("the high scores' first row does not show %s with %s" % (name, score))
        self.click_picture(shot, layout["closeimg"], "Close")
        self.p.wait("the high scores closed", lambda sh: not look(sh), timeout=20, settle=0.8)
        self.wait_map("after the high scores")

    def counter_boxes(self):
        """Boxes of the map's clock and donation box (their digits are centred on their Pos)."""
        cfg = self.data.cfg("cfg/commonobjects.cfg")
        tx, ty = point(cfg["GameTimer"]["Pos"])
        dx, dy = point(cfg["DonationBox"]["Pos"])
        return (tx - 44, ty - 12, tx + 44, ty + 12), (dx - 54, dy - 11, dx + 60, dy + 11)

    def second_game_in_run(self):
        """Main menu and Play again without quitting: the map shows this game's clock, running,
        and its donations (those it showed before)."""
        clock_box, donation_box = self.counter_boxes()
        before = self.wait_map("before the main menu")
        donations = before.crop(donation_box).convert("RGB")
        shot = self.open_in_game_menu()
        self.click_picture(shot, self.answers["dialogs"]["button_pictures"]["menu_mainmenu"], "Main menu")
        yes = self.data.frame(self.answers["dialogs"]["button_pictures"]["yes"], 0, 4)
        shot = self.p.wait("the main-menu confirmation", lambda sh: find(sh, yes) is not None, timeout=20, settle=0.5)
        self.p.save("main-menu-confirmation", shot)
        self.click_picture(shot, self.answers["dialogs"]["button_pictures"]["yes"], "Yes")
        shot = self.p.wait("the main menu in the same run", self.menu_look(), timeout=60, settle=1.0)
        self.p.save("menu-same-run", shot)
        self.p.click(*self.menu_button("startbutton1"), what="Play (the same run)")
        first = self.wait_map("the second game of the run")
        self.p.save("second-game-map", first)
        self.p.sleep(2.5)
        later = self.p.grab()
        self.p.save("second-game-map-later", later)
        if difference(first.crop(clock_box), later.crop(clock_box)) == 0:
            raise PlaythroughFailure("the second game's map clock stands still")
        shown = later.crop(donation_box).convert("RGB")
        if sum(ImageStat.Stat(ImageChops.difference(shown, donations)).mean) > 6:
            raise PlaythroughFailure("the second game's map shows other donations than the game before it")

    # quitting and continuing

    def quit_mid_level(self):
        """The in-game menu's quit, confirmed: the game ends with 0 and keeps the progress."""
        self.p.click(*self.answers["left_panel"]["buttons"]["menu"], what="menu")
        self.p.park()
        pics = self.answers["dialogs"]["button_pictures"]
        quit_frame = self.data.frame(pics["menu_quit"], 0, 4)
        shot = self.p.wait("the in-game menu", lambda sh: find(sh, quit_frame) is not None, timeout=20, settle=0.5)
        self.p.save("in-game-menu", shot)
        at = find(shot, quit_frame)
        self.p.click(at[0] + quit_frame.width // 2, at[1] + quit_frame.height // 2, what="quit")
        self.p.park()
        yes = self.data.frame(pics["yes"], 0, 4)
        shot = self.p.wait("the quit confirmation", lambda sh: find(sh, yes) is not None, timeout=20, settle=0.5)
        self.p.save("quit-confirmation", shot)
        self.p.key("Return")
        code = self.runner.game.wait_exit(60)
        if code != 0:
            raise PlaythroughFailure("quitting from the game ended it with code %d" % code)

    def continue_saved_game(self, level):
        self.runner.start_game()
        self.p.park()
        # Watched at the first start; skipped this time (Escape).
        splash = self.data.cfg("cfg/splash.cfg")["background"]["img"]
        self.p.wait("the splash again", Look(self.data, splash, box=(0, 250, 40, 350)), timeout=60, settle=0.5)
        self.p.key("Escape")
        self.p.wait("the menu again", self.menu_look(), timeout=90, settle=1.0)
        self.p.save("menu-again")
        self.p.click(*self.menu_button("startbutton1"), what="Play (continue)")
        self.p.park()
        # The saved game goes on at the map of the level that was left: anything else
        # (the introduction, the level's start) is progress lost.
        next_page = self.next_look()
        shot = self.p.wait("the saved game's map", lambda sh: self.map_look()(sh) or next_page(sh), timeout=90,
                           settle=1.0)
        if not self.map_look()(shot):
            self.p.save("progress-lost", shot)
            raise PlaythroughFailure("lost progress: the saved game started with a cut-scene, not at the map of "
                                     "level %d" % level)
        self.p.save("continued-map", shot)

    # mini-games

    # A pet's picture at its place at full size reads within this of it (blending keeps it
    # just above 0); a cage still closed, or another pet, reads far above the tolerance.
    PET_SURE = 5.0

    @staticmethod
    def pet_pictures(pictures):
        """{pet: (RGB, mask of its opaque pixels)} of pictures given as {pet: RGBA}."""
        return {pet: (pic.convert("RGB"), pic.getchannel("A").point(lambda a: 255 if a >= 250 else 0))
                for pet, pic in pictures.items()}

    def pet_at(self, shot, x, y, pictures, tolerance=25.0, slack=4):
        """(pet, sure): which of the pictures (from pet_pictures) is on the screen with its
        corner at x, y (give or take a few pixels), or None; sure when it is there at its
        very place and at full size, so that no scaling or fade can have been caught."""
        def distance(pic, dx, dy):
            rgb, mask = pic
            crop = shot.crop((x + dx, y + dy, x + dx + rgb.width, y + dy + rgb.height))
            return sum(ImageStat.Stat(ImageChops.difference(crop, rgb), mask).mean) / 3

        # The place itself first: a pet standing still is there, and the rest is not needed.
        at_place = sorted((distance(pic, 0, 0), pet) for pet, pic in pictures.items())
        if at_place and at_place[0][0] <= self.PET_SURE and (len(at_place) == 1 or at_place[1][0] > tolerance):
            return at_place[0][1], True
        best = at_place[0] if at_place else None
        for pet, pic in pictures.items():
            for dy in range(-slack, slack + 1, 2):
                for dx in range(-slack, slack + 1, 2):
                    d = distance(pic, dx, dy)
                    if best is None or d < best[0]:
                        best = (d, pet)
        return (best[1] if best and best[0] <= tolerance else None), False

    def close_intro_box(self, what):
        """The mini-game's message box (over the middle of the board): its button pressed, and
        the box gone."""
        frame = self.data.frame(self.data.cfg("cfg/popup.cfg")["emptytext_ok"]["img"], 0, 4)
        region = (200, 150, 750, 550)
        shot = self.p.wait("the intro of %s" % what, lambda sh: find(sh, frame, region) is not None, timeout=20,
                           settle=0.5)
        at = find(shot, frame, region)
        self.p.click(at[0] + frame.width // 2, at[1] + frame.height // 2, what="the intro's button")
        self.p.park()
        self.p.wait("the intro of %s gone" % what, lambda sh: find(sh, frame, region) is None, timeout=10)
        self.p.sleep(0.5)

    def within(self, test, timeout):
        """The first screenshot on which test holds, or None when none came within the time."""
        end = time.monotonic() + timeout * self.p.slow
        while True:
            shot = self.p.grab()
            if test(shot):
                return shot
            if time.monotonic() > end:
                return None
            time.sleep(0.05)

    def read_pet(self, x, y, pictures, timeout, stop=None):
        """(pet, shot): the pet whose picture is at x, y, seen sure on one screenshot or the
        same on two in a row (not one caught in a scaling or a fade), or (None, shot) when
        none came within the time or stop(shot) holds."""
        end = time.monotonic() + timeout * self.p.slow
        last = None
        while True:
            shot = self.p.grab()
            if stop and stop(shot):
                return None, shot
            pet, sure = self.pet_at(shot, x, y, pictures)
            if pet and (sure or pet == last):
                return pet, shot
            last = pet
            if time.monotonic() > end:
                return None, shot

    def match_the_flyer(self, level):
        """The reading flyer's pet is recognised by its picture; cages are opened one after
        the other and what each held is remembered, so a pet seen once is picked at once."""
        mt = self.answers["match_the_flyer"]
        pets = self.pet_pictures({pet: self.data.picture(rel) for pet, rel in mt["pet_pictures"].items()})
        bg, _ = self.data.image("img_gameback")
        board = Look(self.data, bg, (150, 0), box=(500, 560, 600, 590))
        shot = self.p.wait("match the flyer", board, timeout=60, settle=1.0)
        self.p.save("match-the-flyer", shot)
        self.close_intro_box("match the flyer")
        rx, ry = mt["reading_flyer"]
        ox, oy = mt["pet_picture_offset"]
        ax, ay = mt["animal_offset_in_cage"]
        cage_pic, cage_frames = self.data.image("img_cage")

        def cage_at(shot, cx, cy):  # open or closed
            return any(Look(self.data, cage_pic, (cx - 56, cy - 58), k, cage_frames)(shot) for k in range(cage_frames))

        shot = self.p.grab()
        cages = None
        # The layout of the number of cages on the board: the largest whose every place has one.
        for count in sorted(mt["cage_clicks_by_count"], key=int, reverse=True):
            places = mt["cage_clicks_by_count"][count]
            if all(cage_at(shot, cx, cy) for cx, cy in places):
                cages = places
                break
        if cages is None:
            self.p.save("match-the-flyer-board", shot)
            raise PlaythroughFailure("match the flyer: no cage layout of the answers is on the board")
        known = {}  # cage index: the pet seen in it, or "matched"
        missed = {}  # cage index: the pets it was opened for while no screenshot caught its animal
        won = self.result_dialog_look("cfg/dmini2comp.cfg")
        # The pick's result sign over the board: while it shows, the next flyer is not up yet.
        board_clear = Look(self.data, bg, (150, 0), box=(295, 250, 355, 272))
        start = time.monotonic()
        saved_midway = False
        last_wrong = None  # the flyer's pet after a wrong pick: it stays at the reading place
        shut = 0  # clicks in a row that opened no cage
        while True:
            if time.monotonic() - start > mt["time_s"] * self.p.slow:
                raise PlaythroughFailure("match the flyer was not won in its time")
            wanted, shot = self.read_pet(rx + ox, ry + oy, pets, 10, stop=won)
            if wanted is not None and wanted == last_wrong:
                # Still the flyer just missed, unless the game turned the same one up again (the
                # stack gone through): a slow game may not have moved the next one over it yet.
                self.within(lambda sh: self.pet_at(sh, rx + ox, ry + oy, pets)[0] not in (None, last_wrong), 2.0)
                wanted, shot = self.read_pet(rx + ox, ry + oy, pets, 10, stop=won)
            if wanted is None:
                if won(shot):
                    break
                self.p.save("match-the-flyer-unknown-flyer", shot)
                raise PlaythroughFailure("match the flyer: no pet recognised on the reading flyer")
            target = next((i for i, pet in known.items() if pet == wanted), None)
            if target is None:
                target = next((i for i in range(len(cages)) if i not in known and wanted not in missed.get(i, ())),
                              None)
            if target is None:
                raise PlaythroughFailure("match the flyer: every cage was opened and none holds %s (seen: %s)" %
                                         (wanted, known))
            cx, cy = cages[target]
            animal = (cx - 56 + ax, cy - 58 + ay)
            result = lambda sh: not board_clear(sh) or won(sh)
            self.p.click(cx, cy, what="cage %d for %s" % (target, wanted))
            self.p.park()
            # The animal shows for a moment only; the result sign follows, and a wrong cage
            # closes again with it.
            held, shot = self.read_pet(*animal, pets, 2.5, stop=result)
            if held is None and not result(shot) and self.within(result, 5) is None:
                # No animal and no result: the click came before the game took picks again
                # (a slow machine). The flyer is read anew, as it may have changed since.
                shut += 1
                log("cage %d did not open" % target)
                if shut >= 3:
                    self.p.save("match-the-flyer-cage-shut", self.p.grab())
                    raise PlaythroughFailure("match the flyer: cage %d did not open when clicked" % target)
                continue
            shut = 0
            if held is not None:
                log("cage %d holds %s" % (target, held))
                if not saved_midway and len(known) + 1 >= len(cages) // 2:
                    self.p.save("match-the-flyer-midway", shot)
                    saved_midway = True
                self.p.wait("the pick's result", result, timeout=5)
            # The last right pick ends the round: its dialog comes over the sign.
            if won(self.p.wait("the pick's result gone", lambda sh: board_clear(sh) or won(sh), timeout=10)):
                break
            # The game's verdict stays on the board: a right pick keeps the animal in its open
            # cage (standing still once the sign is gone), a wrong one closed the cage again.
            stays, shot = self.read_pet(*animal, pets, 0.5)
            if stays is not None and stays != (held or wanted):
                self.p.save("match-the-flyer-wrong-match", shot)
                raise PlaythroughFailure("match the flyer: cage %d stays open with %s for the flyer of %s" %
                                         (target, stays, held or wanted))
            if held is None and stays is None:
                # Opened and shut again while no screenshot caught its animal: it is opened once
                # more for a later flyer.
                missed.setdefault(target, set()).add(wanted)
                log("cage %d: its animal was not caught while it showed" % target)
                if len(missed[target]) >= 3:
                    self.p.save("match-the-flyer-unknown-animal", shot)
                    raise PlaythroughFailure("match the flyer: no pet recognised in cage %d the %d times it "
                                             "opened" % (target, len(missed[target])))
            elif stays is not None:
                if held is None:
                    log("cage %d holds %s (seen after the pick)" % (target, stays))
                known[target] = "matched"
            else:
                known[target] = held
            last_wrong = None if known.get(target) == "matched" else wanted
            self.p.sleep(0.7)  # the next flyer turns over and moves to the reading place
        shot = self.p.wait("match the flyer won", won, timeout=10, settle=0.5)
        self.p.save("match-the-flyer-won", shot)
        self.click_dialog_button(shot, "cfg/dmini2comp.cfg", "okbutton", "OK")

    def unshred_the_flyer(self, level):
        """The flyer's strips recognised by their pictures, group by group across the row;
        the groups are put in order by swaps (a selection sort), the board read again after
        each swap, since neighbouring groups that continue each other join."""
        un = self.answers["unshred_the_flyer"]
        bg, _ = self.data.image("unshredflyer_bg")
        board = Look(self.data, bg, (0, 0), box=(300, 562, 420, 580))  # below the strips, clear of the left panel
        shot = self.p.wait("unshred the flyer", board, timeout=60, settle=1.0)
        self.p.save("unshred-the-flyer", shot)
        self.close_intro_box("unshred the flyer")
        won = self.result_dialog_look("cfg/dmini1comp.cfg")
        width, count, gap, height = un["strip_width"], un["strips"], un["gap"], un["height"]
        x0, y0 = un["row_pos"]
        frames = {}
        for pet, rel in un["flyers"].items():
            pic = self.data.picture(rel)
            frames[pet] = [(part.convert("RGB"), part.getchannel("A").point(lambda a: 255 if a >= 250 else 0))
                           for part in (pic.crop((k * width, 0, k * width + width, height)) for k in range(count))]

        def strip_at(shot, x, pet):
            """(difference, strip number) of the best strip of the pet's flyer at x."""
            crop = shot.crop((x, y0, x + width, y0 + height))
            return min((sum(ImageStat.Stat(ImageChops.difference(crop, rgb), mask).mean) / 3, k)
                       for k, (rgb, mask) in enumerate(frames[pet]))

        def read_groups(shot, pet):
            """[[strip numbers], ...] left to right, or None when the row cannot be read (a
            group moving). A group follows the one before it after the gap."""
            groups, x = [], x0
            while sum(len(g) for g in groups) < count:
                joined = strip_at(shot, x, pet) if groups else (99, None)
                apart = strip_at(shot, x + gap, pet) if groups else strip_at(shot, x, pet)
                if min(joined[0], apart[0]) > 6:
                    return None
                if joined[0] <= apart[0]:
                    groups[-1].append(joined[1])
                else:
                    groups.append([apart[1]])
                    x += gap if len(groups) > 1 else 0
                x += width
            return groups

        def centre(groups, i):
            before = sum(len(g) for g in groups[:i])
            return x0 + i * gap + before * width + len(groups[i]) * width // 2, y0 + height // 2

        def identify(shot):
            """The pet whose flyer the whole row reads as, or None while the strips move (the
            deal spreads them after the intro, so the first strip alone can look like another
            flyer's)."""
            readable = [(strip_at(shot, x0, p)[0], p) for p in frames if read_groups(shot, p) is not None]
            return min(readable)[1] if readable else None

        pet = None
        unread = 0
        start = time.monotonic()
        swaps = 0
        while True:
            if time.monotonic() - start > un["time_s"] * self.p.slow:
                self.p.save("unshred-the-flyer-unread", self.p.grab())
                raise PlaythroughFailure("unshred the flyer was not won in time")
            shot = self.p.grab()
            if won(shot):
                break
            if pet is None:
                pet = identify(shot)
                if pet is None:
                    self.p.sleep(0.3)
                    continue
                log("the flyer is %s's" % pet)
            groups = read_groups(shot, pet)
            if groups is None:
                unread += 1
                if unread >= 10:  # read it again from scratch
                    pet, unread = None, 0
                self.p.sleep(0.3)
                continue
            unread = 0
            firsts = [g[0] for g in groups]
            i = next((i for i in range(len(groups)) if firsts[i] != sorted(firsts)[i]), None)
            if i is None:
                # In order: the game joins the groups and shows the whole flyer.
                self.p.wait("unshred the flyer won", won, timeout=10)
                break
            j = firsts.index(sorted(firsts)[i])
            log("groups %s: swapping %s and %s" % (groups, groups[j], groups[i]))
            self.p.click(*centre(groups, j), what="group %s" % groups[j])
            self.p.sleep(0.4)
            self.p.click(*centre(groups, i), what="group %s" % groups[i])
            self.p.park()
            swaps += 1
            if swaps == 1:
                self.p.sleep(0.6)
                self.p.save("unshred-the-flyer-swapping")
            self.p.sleep(1.0)
            if swaps > 4 * count:
                raise PlaythroughFailure("unshred the flyer: still not in order after %d swaps" % swaps)
        shot = self.p.wait("unshred the flyer won", won, timeout=10, settle=0.5)
        self.p.save("unshred-the-flyer-won", shot)
        self.click_dialog_button(shot, "cfg/dmini1comp.cfg", "okbutton", "OK")

    def back_in_menu_and_quit(self):
        shot = self.p.wait("the menu after the story", self.menu_look(), timeout=90, settle=1.0)
        self.p.save("menu-after-story", shot)
