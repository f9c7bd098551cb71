// The small program on the framework runs the screen flow on the data set of the build under
// Xvfb, driven by clicks and keys pushed as SDL events: the splash plays, the main menu comes,
// a start without a player opens the choose-player dialog and, by itself, the enter-name
// dialog; the typed name becomes the first player and the start goes on to the game; back in
// the menu the options and the rules open and close, and the quit button ends the program
// with 0. The screenshots of the splash, the menu and the dialogs are kept in screenshots/ of
// the build folder for a person to look at.
#include <gtest/gtest.h>

#include <SDL/SDL.h>
#include <SDL/SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "ShellTestSupport.h"
#include "shell/ConfigFilePlayers.h"
#include "support/PngFile.h"
#include "support/TestEnv.h"

using namespace shell_test;

namespace {

struct Rgb {
    Uint8 r = 0, g = 0, b = 0, a = 0;
};

Rgb PixelOf(SDL_Surface* s, int x, int y) {
    Rgb c;
    if (!s || x < 0 || y < 0 || x >= s->w || y >= s->h) return c;
    SDL_LockSurface(s);
    Uint32 value = 0;
    const Uint8* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
    SDL_memcpy(&value, row + x * s->format->BytesPerPixel, s->format->BytesPerPixel);
    SDL_GetRGBA(value, s->format, &c.r, &c.g, &c.b, &c.a);
    SDL_UnlockSurface(s);
    return c;
}

// A pixel of a picture of the data set.
Rgb DataPixel(const std::string& file, int x, int y) {
    SDL_Surface* s = IMG_Load(file.c_str());
    const Rgb c = PixelOf(s, x, y);
    if (s) SDL_FreeSurface(s);
    return c;
}

// Equal but for the rounding of an alpha blend.
::testing::AssertionResult Same(const Rgb& a, const Rgb& b) {
    auto near = [](Uint8 x, Uint8 y) { return std::abs(int(x) - int(y)) <= 2; };
    if (near(a.r, b.r) && near(a.g, b.g) && near(a.b, b.b)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << int(a.r) << "," << int(a.g) << "," << int(a.b) << ") vs ("
                                         << int(b.r) << "," << int(b.g) << "," << int(b.b) << ")";
}

// Lets the program run; nothing it prints in the meantime is waited for later.
void Pause(Program& app, int ms) { app.ReadUntil("\x01never", ms); }

// Asks the program for a screenshot; the surface for pixel checks.
SDL_Surface* Capture(Program& app, const std::string& name) {
    const std::string bmp = name + ".bmp";
    app.Send("shot " + bmp);
    if (!app.ReadUntil("shot " + bmp, 10000)) return nullptr;
    return SDL_LoadBMP(bmp.c_str());
}

// Keeps a screenshot as a PNG for a person to look at.
void Keep(SDL_Surface* s, const std::string& name) {
    if (!s) return;
    std::filesystem::create_directories(ORVEX_SCREENSHOT_DIR);
    orvex_test::SavePng(s, std::string(ORVEX_SCREENSHOT_DIR) + "/" + name + ".png");
}

SDL_Surface* Shot(Program& app, const std::string& name) {
    SDL_Surface* s = Capture(app, name);
    Keep(s, name);
    return s;
}

// Screenshots until the pixel shows the colour (or, with same false, until it no longer
// does), for at most 10 s: a dialog fades in and out at the pace of a loaded machine. The
// last one is kept.
SDL_Surface* ShotWhen(Program& app, const std::string& name, int x, int y, const Rgb& colour, bool same = true) {
    SDL_Surface* s = nullptr;
    for (int tries = 0; tries < 50; ++tries) {
        if (s) SDL_FreeSurface(s);
        s = Capture(app, name);
        if (!s || static_cast<bool>(Same(PixelOf(s, x, y), colour)) == same) break;
        Pause(app, 200);
    }
    Keep(s, name);
    return s;
}

// Where the dialogs of the data set stand on the 800 x 600 screen: each is centred, its size
// that of its description with the frame's tiles.
constexpr int kEnterNameX = (800 - 432) / 2, kEnterNameY = (600 - 337) / 2;
constexpr int kOptionsX = (800 - 456) / 2, kOptionsY = (600 - 361) / 2;
constexpr int kRulesX = (800 - 576) / 2, kRulesY = (600 - 433) / 2;
// A point of the sky that the options and the rules cover and the menu leaves bare.
constexpr int kSkyX = 600, kSkyY = 150;

} // namespace

TEST(MenuProgramTest, PlaysTheSplashCreatesAFirstPlayerOpensTheDialogsAndQuits) {
    if (!orvex_test::UseRealDisplay()) GTEST_SKIP() << "no display (run under xvfb-run)";
    std::filesystem::copy(ORVEX_DATA_SET_DIR, ".", std::filesystem::copy_options::recursive);
    Program app({{"SDL_VIDEODRIVER", "x11"}, {"ORVEX_MINIAPP_FLOW", "1"}});
    ASSERT_TRUE(app.Started());
    ASSERT_TRUE(app.ReadUntil("state 3", 30000)) << app.AllOutput();
    // The pointer waits in a corner, away from the pixels checked.
    app.Send("cursor 790 590");
    // The title and the subtitle are in by 2 s, and the splash is not over before 3 s.
    Pause(app, 2200);
    SDL_Surface* splash = Shot(app, "screens-splash");
    ASSERT_NE(splash, nullptr) << app.AllOutput();
    EXPECT_EQ(splash->w, 800);
    EXPECT_TRUE(Same(PixelOf(splash, 20, 300), DataPixel("art/splash/background.png", 20, 300)));
    SDL_FreeSurface(splash);

    ASSERT_TRUE(app.ReadUntil("state 11", 30000)) << app.AllOutput();
    Pause(app, 1500); // the menu's fade-in
    SDL_Surface* menu = Shot(app, "screens-menu");
    ASSERT_NE(menu, nullptr);
    // Beside the panel: the menu's background; inside the play button (at 60,236): its picture.
    EXPECT_TRUE(Same(PixelOf(menu, 20, 300), DataPixel("art/menu/background.png", 20, 300)));
    const Rgb button = DataPixel("art/menu/btn_play.png", 30, 34);
    ASSERT_EQ(button.a, 255);
    EXPECT_TRUE(Same(PixelOf(menu, 60 + 30, 236 + 34), button));
    const Rgb sky = PixelOf(menu, kSkyX, kSkyY);
    SDL_FreeSurface(menu);

    // Play without a player: the choose-player dialog opens, and over it, since there is no
    // player yet, the enter-name dialog; the menu stays.
    app.Send("click 190 266");
    EXPECT_FALSE(app.ReadUntil("state", 1000));
    // Inside the name input, right of where the name goes: the input's own background.
    const int inputX = kEnterNameX + 56 + 300, inputY = kEnterNameY + 134 + 14;
    const Rgb input{255, 253, 247, 255};
    SDL_Surface* enterName = ShotWhen(app, "screens-entername", inputX, inputY, input);
    ASSERT_NE(enterName, nullptr);
    EXPECT_TRUE(Same(PixelOf(enterName, inputX, inputY), input));
    SDL_FreeSurface(enterName);

    // The typed name becomes the first player, and the start waiting for it goes on.
    app.Send("type Mia");
    app.Send("key 13 13");
    ASSERT_TRUE(app.ReadUntil("state 13", 10000)) << app.AllOutput();
    ASSERT_TRUE(app.ReadUntil("state 100", 10000)) << app.AllOutput();

    // Back from the game: the menu shows the player.
    app.Send("key 27 27");
    ASSERT_TRUE(app.ReadUntil("state 18", 10000)) << app.AllOutput();
    ASSERT_TRUE(app.ReadUntil("state 11", 10000)) << app.AllOutput();
    Pause(app, 1500);

    // Options: open over the menu, closed with Escape.
    app.Send("click 190 394");
    const Rgb ok = DataPixel("art/ui/btn_ok.png", 68, 20);
    ASSERT_EQ(ok.a, 255);
    const int okX = kOptionsX + 160 + 68, okY = kOptionsY + 288 + 20;
    SDL_Surface* options = ShotWhen(app, "screens-options", okX, okY, ok);
    ASSERT_NE(options, nullptr);
    EXPECT_TRUE(Same(PixelOf(options, okX, okY), ok));
    EXPECT_FALSE(Same(PixelOf(options, kSkyX, kSkyY), sky));
    SDL_FreeSurface(options);
    app.Send("key 27 27");
    SDL_Surface* closed = ShotWhen(app, "screens-options-closed", kSkyX, kSkyY, sky);
    ASSERT_NE(closed, nullptr);
    EXPECT_TRUE(Same(PixelOf(closed, kSkyX, kSkyY), sky));
    SDL_FreeSurface(closed);

    // Rules: open, then closed with their done button.
    app.Send("click 190 452");
    const Rgb done = DataPixel("art/ui/btn_done.png", 68, 20);
    ASSERT_EQ(done.a, 255);
    const int doneX = kRulesX + 220 + 68, doneY = kRulesY + 360 + 20;
    SDL_Surface* rules = ShotWhen(app, "screens-rules", doneX, doneY, done);
    ASSERT_NE(rules, nullptr);
    EXPECT_TRUE(Same(PixelOf(rules, doneX, doneY), done));
    SDL_FreeSurface(rules);
    // A dialog takes no clicks while it fades in.
    Pause(app, 400);
    app.Send("click " + std::to_string(doneX) + " " + std::to_string(doneY));
    SDL_Surface* gone = ShotWhen(app, "screens-rules-closed", kSkyX, kSkyY, sky);
    ASSERT_NE(gone, nullptr);
    EXPECT_TRUE(Same(PixelOf(gone, kSkyX, kSkyY), sky));
    SDL_FreeSurface(gone);

    // Nothing covers the menu any more: its quit button answers.
    app.Send("click 190 510");
    ASSERT_TRUE(app.ReadUntil("state 21", 10000)) << app.AllOutput();
    ASSERT_TRUE(app.ReadUntil("state 23", 10000)) << app.AllOutput();
    EXPECT_EQ(app.Wait(20000), 0);
    const std::string log = ReadLog();
    EXPECT_NE(log.find("Exiting with code 0"), std::string::npos) << log;
    EXPECT_EQ(log.find("does not open"), std::string::npos) << log;
    // Only after the program's log is read: this process's reader starts a log of its own here.
    ConfigFilePlayers players(u"players.cfg");
    EXPECT_EQ(players.GetSortedPlayers(), std::vector<std::u16string>{u"Mia"});
    EXPECT_EQ(players.GetCurrentPlayer(), u"Mia");
}
