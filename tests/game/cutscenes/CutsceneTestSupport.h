/*
 * Sets up a cut-scene screen that plays a movie whose every pixel is known in advance, so a test
 * can tell from the sprite alone which page is up and whether text was drawn on it. SetUp writes
 * the configuration, pictures and image index into the test's folder and then builds the screen.
 * MakeMovie turns MoviePixel into page pictures and has the movie tool join them, and Play hands
 * an item list to the screen and runs its first steps. PageShown and Ink then compare the sprite
 * with the same MoviePixel, so both sides must keep using that function and the shared text box
 * constants.
 */
#pragma once
// The cut-scene screen on the fake script with the SWF player kit loaded: its layout, texts
// and pictures from tests/data/game/cutscenes, and a three-page movie made by the movie tool.
#include <filesystem>
#include <memory>
#include <string>

#include <SDL/SDL.h>

#include "game/GameDataSupport.h"
#include "game/cutscenes/CCutsceneScreen.h"
#include "game/cutscenes/CSimpleFlashCutScene.h"
#include "graphics/Image.h"
#include "sprites/CastMemberButton.h"
#include "support/MovieTestSupport.h"

namespace game_test {

// Page p of the movie: a colour of its own with a lighter band, and its text box below.
inline uint32_t MoviePixel(int page, int x, int y)
{
    static const uint32_t colours[] = {0xFF2A4A6A, 0xFF5A3A2A, 0xFF2A5A3A};
    // Cells are 100 pixels wide and high, and odd ones are lighter by 16 in each channel. On page
    // 0, (120, 30) gives 1 + 0, odd, so 0xFF3A5A7A, while (120, 130) gives 1 + 1, even, so
    // 0xFF2A4A6A. No channel is above 0x6A, so the addition never carries into its neighbour. The
    // page must be 0 to 2.
    return ((x / 100 + y / 100) % 2) ? colours[page] + 0x00101010u : colours[page];
}

// The box of each page's text.
constexpr int kTextX = 40, kTextY = 470, kTextW = 720, kTextH = 50;

class CutsceneFixture : public GameDataFixture {
protected:
    void SetUp() override
    {
        // A fatal failure in the base leaves only the base's SetUp, so this wrapper is needed to
        // stop here too.
        ASSERT_NO_FATAL_FAILURE(GameDataFixture::SetUp());
        kit = std::make_unique<orvex_test::KitScope>("swf");
        ASSERT_TRUE(kit->Loaded());
        UseFixture("cutscenes/cutscenescreen.cfg", "cfg/cutscenescreen.cfg");
        UseFixture("cutscenes/cutscenes.cfg", "cfg/cutscenes.cfg");
        UseFixture("cutscenes/stamp.cfg", "cfg/animations/CutsceneScreen/stamp.cfg");
        SaveBadges("images/cs/prev.bmp", 50, {0xC08040, 0x906030, 0xE0A060, 0x909090});
        SaveBadges("images/cs/next.bmp", 50, {0x40A040, 0x307030, 0x60D060, 0x909090});
        SavePicture("images/cs/background.bmp", 800, 600, [](int x, int y) {
            return ((x / 8 + y / 8) % 2) ? 0x6A4A2Au : 0x624426u; // a cork board
        });
        SaveFrames("images/cs/missing.bmp", 400, 70, {0xD03030});
        SaveFrames("images/cs/found.bmp", 400, 70, {0x30A040});
        SavePicture("images/cs/flyer.bmp", 300, 300, [](int x, int y) {
            const int dx = x - 150, dy = y - 160;
            return dx * dx + dy * dy < 90 * 90 ? 0xC89050u : 0xF4F0E4u; // a round pet
        });
        SavePicture("images/cs/flyer_rex.bmp", 300, 300, [](int x, int y) {
            return (x / 30 + y / 30) % 2 ? 0x806040u : 0xF4F0E4u;
        });
        SaveFrames("images/cs/footer.bmp", 400, 60, {0xF4F0E4});
        SaveFrames("images/cs/found_footer.bmp", 400, 60, {0xB8E8B8});
        SaveBadges("images/cs/tack.bmp", 20, {0xE02020});
        SaveFrames("images/cs/stamp.bmp", 200, 90, {0xC02020});
        // The two button entries end in 4,1, matching the four colours their pictures were saved
        // with. All four tacks share one picture.
        AddImages("cs_prev_button=images/cs/prev.bmp,4,1\n"
                  "cs_next_button=images/cs/next.bmp,4,1\n"
                  "case_open_closed_background=images/cs/background.bmp\n"
                  "missing_header=images/cs/missing.bmp\n"
                  "found_header=images/cs/found.bmp\n"
                  "flyer_image=images/cs/flyer.bmp\n"
                  "flyer_rex=images/cs/flyer_rex.bmp\n"
                  "flyer_footer=images/cs/footer.bmp\n"
                  "found_footer=images/cs/found_footer.bmp\n"
                  "tack01=images/cs/tack.bmp\ntack02=images/cs/tack.bmp\n"
                  "tack03=images/cs/tack.bmp\ntack04=images/cs/tack.bmp\n"
                  "case_closed_stamp=images/cs/stamp.bmp\n");
        MakeState();
        screen = std::make_unique<CCutsceneScreen>(&script);
    }
    void TearDown() override
    {
        // The screen is still null when SetUp stopped early, because TearDown runs even then. The
        // screen is released before the kit and before the base's own cleanup.
        if (screen) {
            screen->DeleteScreenObjects();
            screen->SetScreenActive(false);
            manager->GetCast()->EndAnimationCycle();
            screen->GetScreenCast()->EndAnimationCycle();
            screen.reset();
        }
        kit.reset();
        // SDL keeps the modifier state for the whole process, so a key held by one test would
        // carry over into the next.
        SDL_SetModState(KMOD_NONE);
        GameDataFixture::TearDown();
    }
    void Steps(int n, unsigned ms = 16)
    {
        for (int i = 0; i < n; ++i)
            Step(ms);
    }
    // The three-page movie: texts "intro", "middle" and "end".
    static void MakeMovie(const std::string& path)
    {
        if (std::filesystem::path(path).has_parent_path())
            std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        // The pages are written to the working folder, where the tool picks them up by name. A
        // failed assertion here only returns from MakeMovie, so a caller that must stop as well
        // has to check for it.
        for (int page = 0; page < 3; ++page)
            ASSERT_TRUE(orvex_test::WritePng("movie_page" + std::to_string(page) + ".png", 800, 600,
                                             [page](int x, int y) { return MoviePixel(page, x, y); }));
        const std::string box =
            std::to_string(kTextX) + "," + std::to_string(kTextY) + "," + std::to_string(kTextW) + "," +
            std::to_string(kTextH);
        ASSERT_EQ(orvex_test::RunSwfTool({"pages", "-o", path, "--font-size", "22", "--text-color", "FFFFFF",
                                          "--align", "center", "--page", "movie_page0.png", "--text", "intro:" + box,
                                          "--page", "movie_page1.png", "--text", "middle:" + box, "--page",
                                          "movie_page2.png", "--text", "end:" + box}),
                  0);
    }
    // Shows the screen with the items, as the script does.
    void Play(const std::u16string& items)
    {
        screen->SetCutscene(items);
        screen->SetScreenActive(true);
        screen->ChangeState(1);
        Steps(3);
    }
    // The movie's picture as copied into the sprite.
    uint32_t MovieColour(int x, int y)
    {
        // Reads four bytes per pixel with no bounds check, so x and y must lie inside the surface.
        // SDL_GetRGB goes through the surface's format and drops alpha. The result gets a full
        // alpha because the colours of MoviePixel carry one.
        SDL_Surface* s = screen->GetMovie()->GetImage()->GetCanvas()->GetSurface();
        Uint8 r, g, b;
        SDL_GetRGB(*reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4), s->format, &r,
                   &g, &b);
        return 0xFF000000u | static_cast<uint32_t>(r) << 16 | static_cast<uint32_t>(g) << 8 | b;
    }
    // Which page of the movie the sprite shows, by the picture outside the text box; -1 none.
    int PageShown()
    {
        for (int page = 0; page < 3; ++page) {
            bool all = true;
            // The samples run from y 5 to 449, above the text box at 470, so drawn text cannot
            // hide a match. Each one must be exact, so a blend of two pages gives -1.
            for (int y = 5; y < 460 && all; y += 37)
                for (int x = 5; x < 800 && all; x += 41)
                    all = MovieColour(x, y) == MoviePixel(page, x, y);
            if (all)
                return page;
        }
        return -1;
    }
    // Pixels of the text box that are not the page's own: the text drawn there.
    int Ink(int page)
    {
        int ink = 0;
        // The result runs from 0 to 36000, the 720 by 50 box. The pages share no colour, so asking
        // about a page that is not showing counts the whole box as ink.
        for (int y = kTextY; y < kTextY + kTextH; ++y)
            for (int x = kTextX; x < kTextX + kTextW; ++x)
                ink += MovieColour(x, y) != MoviePixel(page, x, y);
        return ink;
    }
    // Shown and Gone are not opposites: a button halfway through a fade is neither. Gone does not
    // look at IsVisible.
    static bool Shown(CastMemberButton* b) { return b->IsVisible() && b->GetAlpha() == 255 && b->GetEnabled(); }
    static bool Gone(CastMemberButton* b) { return b->GetAlpha() == 0 && !b->GetEnabled() && !b->AllowClicks(); }

    std::unique_ptr<orvex_test::KitScope> kit;
    std::unique_ptr<CCutsceneScreen> screen;
};

} // namespace game_test
