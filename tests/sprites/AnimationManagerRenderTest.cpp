// The dirty-rectangle path presents exactly what a full repaint of every frame presents; and
// one render into a real window, read back from the window surface.
#include "ScreenTestSupport.h"

#include <cstring>

#include "support/TestEnv.h"

namespace {

// Full-screen backdrop with a pattern, so that a misplaced or missed repaint shows.
class PatternMember : public CastMember {
public:
    // Joins the cast only after its size is set, so it is never shown with an empty rectangle.
    // Depth 1000 puts it behind the other members, whose numbers are lower.
    explicit PatternMember(Cast* cast) : CastMember(nullptr, 0, 0, 1000)
    {
        _rect.width = 800;
        _rect.height = 600;
        SetCast(cast);
        Show();
    }
    void Paint(Canvas* canvas, Rectangle* clip) override
    {
        SDL_Surface* s = canvas->GetSurface();
        // A null clip means the whole member; otherwise painting is limited to the part of it that
        // lies in the clip.
        Rectangle area = clip ? (GetRect() - *clip) : GetRect();
        SDL_LockSurface(s);
        for (int y = area.y; y < area.y + area.height; ++y) {
            Uint32* row = static_cast<Uint32*>(s->pixels) + y * (s->pitch / 4);
            // The colour depends on the position alone, so repainting any part gives the same
            // pixels again. The casts keep the low eight bits: at (300, 200) the colour is 44,
            // 200, 228.
            for (int x = area.x; x < area.x + area.width; ++x)
                row[x] = SDL_MapRGB(s->format, static_cast<Uint8>(x), static_cast<Uint8>(y), static_cast<Uint8>(x ^ y));
        }
        SDL_UnlockSurface(s);
    }
};

// Plays the same 40 frames from the same fake start time on a new framework and manager, so two
// runs can differ only through repaintEveryFrame. It returns a copy of every presented frame, 800
// * 600 * 4 bytes each, which comes to about 77 MB per run.
std::vector<std::vector<Uint32>> RunSequence(bool repaintEveryFrame)
{
    Ticks::SetFake(50000);
    TestFramework framework;
    framework.GetGameConfig()->_windowsDelay = 0;
    WideScreenMode::Reset();
    Rectangle::SetScreenWH(800, 600);
    SDL_Surface* screen = WideScreenSetVideoMode(800, 600, 32, 0, false);
    AnimationManager manager(&framework, screen, false, true);
    framework._animationManager = &manager;
    Cast* cast = manager.GetCast();
    new PatternMember(cast);
    auto* mover = new PaintMember(cast, 10, 10, 60, 40, 20, 255, 0, 0);
    auto* fader = new PaintMember(cast, 300, 200, 120, 90, 15, 0, 255, 0);
    auto* blinker = new PaintMember(cast, 500, 400, 50, 50, 12, 0, 0, 255);
    blinker->Hide();
    // Odd x and width, stepping one column now and then: its areas get widened.
    auto* ticker = new PaintMember(cast, 123, 501, 77, 21, 9, 200, 100, 50);
    PaintMember* temp = nullptr;
    fader->FadeOut(0, 600, nullptr);

    std::vector<std::vector<Uint32>> frames;
    // Each pass is 20 ms and mixes moves, showing, hiding, creation, deletion and screen fades, so
    // that different kinds of dirty areas overlap. The mover stops after 25 steps at (235, 135).
    // The fade out that starts in pass 18 takes about ten passes and is over before the fade in of
    // pass 30.
    for (int i = 0; i < 40; ++i) {
        Ticks::AdvanceFake(20);
        if (i < 25)
            mover->Move(mover->GetX() + 9, mover->GetY() + 5);
        if (i % 3 == 0)
            ticker->Move(ticker->GetX() + 1, ticker->GetY());
        // Marks the ticker dirty in every pass, including the two out of three in which it does
        // not move.
        ticker->Repaint();
        if (i == 5)
            blinker->Show();
        if (i == 12)
            blinker->Hide();
        if (i == 3)
            temp = new PaintMember(cast, 650, 50, 80, 80, 8, 255, 255, 0);
        if (i == 9) {
            cast->SafeDelete(temp);
            temp = nullptr;
        }
        if (i == 18)
            manager.FadeOut(200, nullptr);
        if (i == 30)
            manager.FadeIn(150, nullptr);
        manager.DoIt();
        // Has to come between DoIt and Render: the members have their new state by then, and the
        // render still has the whole screen to paint.
        if (repaintEveryFrame)
            manager.RepaintAll();
        manager.Render();
        SDL_Surface* s = manager.GetSurface();
        std::vector<Uint32> pixels(800 * 600);
        // Copied row by row because the pitch of a surface may be larger than 800 * 4 bytes.
        for (int y = 0; y < 600; ++y)
            std::memcpy(&pixels[y * 800], static_cast<Uint8*>(s->pixels) + y * s->pitch, 800 * 4);
        frames.push_back(std::move(pixels));
    }
    // The manager is declared after the framework and is destroyed first, so the framework must
    // drop its pointer before the function returns.
    framework._animationManager = nullptr;
    Ticks::ClearFake();
    return frames;
}

TEST(AnimationManagerRenderTest, DirtyPathPresentsWhatAFullRepaintPresents)
{
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0);
    const auto dirty = RunSequence(false);
    const auto full = RunSequence(true);
    ASSERT_EQ(dirty.size(), full.size());
    // Counts the differing pixels of each frame and remembers the first. An index becomes
    // coordinates through the width: 80123 is x = 123, y = 100.
    for (size_t f = 0; f < dirty.size(); ++f) {
        size_t diff = 0, first = 0;
        for (size_t p = 0; p < dirty[f].size(); ++p) {
            if (dirty[f][p] != full[f][p]) {
                if (diff++ == 0)
                    first = p;
            }
        }
        EXPECT_EQ(diff, 0u) << "frame " << f << " first at " << first % 800 << "," << first / 800;
    }
    // The sequence did change the picture: fade-out reached black in the middle.
    EXPECT_NE(dirty[0], dirty[10]);
    SDL_Quit();
}

// Needs a real display and is skipped without one. The three members overlap by depth: the black
// one at 100 covers the screen behind the red one at 10 and the blue one at 5.
TEST(AnimationManagerRealWindowTest, RendersAKnownCastIntoAnXWindow)
{
    if (!orvex_test::UseRealDisplay())
        GTEST_SKIP() << "no display";
    TestFramework framework;
    framework.GetGameConfig()->_windowsDelay = 0;
    WideScreenMode::Reset();
    Rectangle::SetScreenWH(800, 600);
    SDL_Surface* screen = WideScreenSetVideoMode(800, 600, 32, 0, false);
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->w, 800);
    AnimationManager manager(&framework, screen, false, true);
    framework._animationManager = &manager;
    new PaintMember(manager.GetCast(), 0, 0, 800, 600, 100, 0, 0, 0);
    new PaintMember(manager.GetCast(), 100, 100, 200, 150, 10, 255, 0, 0);
    new PaintMember(manager.GetCast(), 500, 300, 100, 100, 5, 0, 0, 255);
    manager.DoIt();
    manager.Render();
    SDL_Surface* s = SDL_GetVideoSurface();
    // The manager must be drawing on the window surface itself, otherwise the pixels read below
    // would say nothing about the window.
    ASSERT_EQ(s, manager.GetSurface());
    SDL_LockSurface(s);
    auto at = [&](int x, int y) {
        Uint8 r, g, b;
        // The offset is worked out in bytes, row times pitch plus four bytes per pixel, and only
        // then read as a 32-bit pixel.
        SDL_GetRGB(*reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4), s->format, &r, &g,
                   &b);
        return std::vector<int>{r, g, b};
    };
    // The first point lies in the red area from (100, 100) to (299, 249), the second in the blue
    // one from (500, 300) to (599, 399), and the third touches only the backdrop.
    EXPECT_EQ(at(150, 150), (std::vector<int>{255, 0, 0}));
    EXPECT_EQ(at(550, 350), (std::vector<int>{0, 0, 255}));
    EXPECT_EQ(at(10, 10), (std::vector<int>{0, 0, 0}));
    SDL_UnlockSurface(s);
    framework._animationManager = nullptr;
}

} // namespace
