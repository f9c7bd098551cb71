// The small program on the framework runs the screen flow on the data set of the build under
// Xvfb: the splash plays, the main menu comes, its buttons answer clicks pushed as SDL events,
// and its quit button ends the program with 0. The screenshots of the splash and the menu are
// kept in screenshots/ of the build folder for a person to look at.
#include <gtest/gtest.h>

#include <SDL/SDL.h>
#include <SDL/SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "ShellTestSupport.h"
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

// Asks the program for a screenshot and keeps it as a PNG; the surface for pixel checks.
SDL_Surface* Shot(Program& app, const std::string& name) {
    const std::string bmp = name + ".bmp";
    app.Send("shot " + bmp);
    if (!app.ReadUntil("shot " + bmp, 10000)) return nullptr;
    SDL_Surface* s = SDL_LoadBMP(bmp.c_str());
    if (s) {
        std::filesystem::create_directories(ORVEX_SCREENSHOT_DIR);
        orvex_test::SavePng(s, std::string(ORVEX_SCREENSHOT_DIR) + "/" + name + ".png");
    }
    return s;
}

void Pause(Program& app, int ms) { app.ReadUntil("\x01never", ms); }

} // namespace

TEST(MenuProgramTest, PlaysTheSplashShowsTheMenuAndQuitsFromIt) {
    if (!orvex_test::UseRealDisplay()) GTEST_SKIP() << "no display (run under xvfb-run)";
    std::filesystem::copy(ORVEX_DATA_SET_DIR, ".", std::filesystem::copy_options::recursive);
    Program app({{"SDL_VIDEODRIVER", "x11"}, {"ORVEX_MINIAPP_FLOW", "1"}});
    ASSERT_TRUE(app.Started());
    ASSERT_TRUE(app.ReadUntil("state 3", 30000)) << app.AllOutput();
    // The pointer waits in a corner, away from the pixels checked.
    app.Send("cursor 790 590");
    // The title and the subtitle are in by 6 s.
    Pause(app, 6500);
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
    SDL_FreeSurface(menu);

    // Play without a player, options and rules ask for their dialogs; the menu stays.
    for (const char* click : {"click 190 266", "click 190 394", "click 190 452"}) {
        app.Send(click);
        EXPECT_FALSE(app.ReadUntil("state", 400)) << click;
    }

    app.Send("click 190 510");
    ASSERT_TRUE(app.ReadUntil("state 21", 10000)) << app.AllOutput();
    ASSERT_TRUE(app.ReadUntil("state 23", 10000)) << app.AllOutput();
    EXPECT_EQ(app.Wait(20000), 0);
    const std::string log = ReadLog();
    EXPECT_NE(log.find("Exiting with code 0"), std::string::npos) << log;
    EXPECT_NE(log.find("choose-player dialog"), std::string::npos) << log;
    EXPECT_NE(log.find("options dialog"), std::string::npos);
    EXPECT_NE(log.find("rules dialog"), std::string::npos);
}
