// The wide-screen mode set: letterbox decisions, bar offsets, bars and shifted drawing.
#include <gtest/gtest.h>

#include <SDL/SDL.h>

#include "platform/DesktopMetrics.h"
#include "sprites/WideScreenMode.h"

namespace {

// A display that takes every full-screen mode: after a mode set it runs at the surface's size.
DesktopMetrics::Size TakingDisplay(DesktopMetrics::Size desktop)
{
    // Null as long as no mode has been set; the desktop size is answered then.
    SDL_Surface* s = SDL_GetVideoSurface();
    // A window does not change the display's resolution, so only a full-screen surface replaces
    // the desktop size.
    if (s && (s->flags & SDL_FULLSCREEN))
        return {s->w, s->h};
    return desktop;
}

class VideoModeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0);
        // The mode state is static and would carry over from one test to the next, so it is reset
        // here and again in TearDown.
        WideScreenMode::Reset();
        // Sets the stretch choice explicitly, so that the letterbox results do not depend on a
        // setting from elsewhere.
        WideScreenMode::SetStretchWideScreen(0);
    }
    void TearDown() override
    {
        DesktopMetrics::ClearSource();
        WideScreenMode::ClearStretchWideScreen();
        WideScreenMode::Reset();
        SDL_Quit();
    }
    void Desktop(int w, int h, bool takesModes = true)
    {
        DesktopMetrics::Size d{w, h};
        // The size is captured by value because the source is called long after this function has
        // returned.
        if (takesModes)
            DesktopMetrics::SetSource([d] { return TakingDisplay(d); });
        else
            DesktopMetrics::SetSource([d] { return d; });
    }
};

struct LetterboxCase {
    // Becomes part of the test's name, where GoogleTest accepts only letters, digits and
    // underscores.
    const char* name;
    int desktopW, desktopH;
    bool letterbox;
    // The mode really set, and where the 800 x 600 picture begins in it; without a letterbox the
    // offsets are 0.
    int modeW, modeH, offsetX, offsetY;
};

class LetterboxArithmetic : public VideoModeTest, public ::testing::WithParamInterface<LetterboxCase> {};

TEST_P(LetterboxArithmetic, FullScreenModeAndOffsets)
{
    const LetterboxCase& c = GetParam();
    Desktop(c.desktopW, c.desktopH);
    SDL_Surface* s = WideScreenSetVideoMode(800, 600, 32, SDL_FULLSCREEN, true);
    ASSERT_NE(s, nullptr);
    const WideScreenState& st = WideScreenGetState();
    EXPECT_EQ(st.letterbox, c.letterbox);
    EXPECT_EQ(s->w, c.modeW);
    EXPECT_EQ(s->h, c.modeH);
    EXPECT_EQ(st.modeW, c.modeW);
    EXPECT_EQ(st.modeH, c.modeH);
    // The requested size stays 800 x 600 even where the mode takes the desktop's size.
    EXPECT_EQ(st.requestedW, 800);
    EXPECT_EQ(st.requestedH, 600);
    EXPECT_EQ(st.offsetX, c.offsetX);
    EXPECT_EQ(st.offsetY, c.offsetY);
}

// Each offset is half of what the picture leaves free: for 1366 x 768, (1366 - 800) / 2 = 283 and
// (768 - 600) / 2 = 84. The 4:3 desktops take 800 x 600 itself whatever their size, while 5:4,
// though narrower than 4:3, is letterboxed as well.
INSTANTIATE_TEST_SUITE_P(
    Desktops, LetterboxArithmetic,
    ::testing::Values(LetterboxCase{"4x3", 1024, 768, false, 800, 600, 0, 0},
                      LetterboxCase{"4x3big", 1600, 1200, false, 800, 600, 0, 0},
                      LetterboxCase{"16x10", 1680, 1050, true, 1680, 1050, 440, 225},
                      LetterboxCase{"16x9", 1920, 1080, true, 1920, 1080, 560, 240},
                      LetterboxCase{"16x9odd", 1366, 768, true, 1366, 768, 283, 84},
                      LetterboxCase{"5x4", 1280, 1024, true, 1280, 1024, 240, 212}),
    [](const ::testing::TestParamInfo<LetterboxCase>& info) { return std::string(info.param.name); });

TEST_F(VideoModeTest, DisplayRefusingTheModeGetsTheDesktopLetterboxed)
{
    // The shape is 4:3, so proportions alone would not call for bars. They come from the display
    // still reporting 1024 x 768 after the mode set, giving offsets (1024 - 800) / 2 = 112 and
    // (768 - 600) / 2 = 84.
    Desktop(1024, 768, false); // never leaves 1024 x 768
    SDL_Surface* s = WideScreenSetVideoMode(800, 600, 32, SDL_FULLSCREEN, true);
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(WideScreenMode::Letterboxed());
    EXPECT_EQ(s->w, 1024);
    EXPECT_EQ(WideScreenMode::OffsetX(), 112);
    EXPECT_EQ(WideScreenMode::OffsetY(), 84);
}

TEST_F(VideoModeTest, StretchAndWindowNeverLetterbox)
{
    Desktop(1920, 1080);
    // Starts from a letterboxed mode, so that the window set next has offsets to clear.
    ASSERT_NE(WideScreenSetVideoMode(800, 600, 32, SDL_FULLSCREEN, true), nullptr);
    EXPECT_TRUE(WideScreenMode::Letterboxed());
    SDL_Surface* s = WideScreenSetVideoMode(800, 600, 32, 0, false);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->w, 800);
    EXPECT_FALSE(WideScreenMode::Letterboxed());
    EXPECT_EQ(WideScreenMode::OffsetX(), 0);
    EXPECT_EQ(WideScreenMode::OffsetY(), 0);

    // Same wide desktop, but with stretching on the requested 800 x 600 is set without bars.
    WideScreenMode::SetStretchWideScreen(1);
    s = WideScreenSetVideoMode(800, 600, 32, SDL_FULLSCREEN, true);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->w, 800);
    EXPECT_FALSE(WideScreenMode::Letterboxed());
}

TEST_F(VideoModeTest, UnknownDesktopSetsThePlainMode)
{
    // A size of 0 x 0 stands for a desktop that cannot be determined; no bars can be worked out
    // from it.
    Desktop(0, 0, false);
    SDL_Surface* s = WideScreenSetVideoMode(800, 600, 32, SDL_FULLSCREEN, true);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->w, 800);
    EXPECT_FALSE(WideScreenMode::Letterboxed());
}

Uint32 PixelAt(SDL_Surface* s, int x, int y)
{
    // The pitch is in bytes and may include padding, so it is divided by 4 to count 32-bit pixels.
    // Works for 4-byte formats only, and the callers lock the surface first.
    return static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x];
}

TEST_F(VideoModeTest, BarsAreBlackAndLeaveThePictureAlone)
{
    Desktop(1366, 768);
    SDL_Surface* s = WideScreenSetVideoMode(800, 600, 32, SDL_FULLSCREEN, true);
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->format->BytesPerPixel, 4);
    const Uint32 white = SDL_MapRGB(s->format, 255, 255, 255);
    // With everything white beforehand, each black pixel found later was painted by the bars.
    SDL_FillRect(s, nullptr, white);
    // This clip lies wholly inside the left bar, so the bars turn out complete only if painting
    // ignores it, and it must be in place again afterwards.
    SDL_Rect clip{10, 10, 20, 20};
    SDL_SetClipRect(s, &clip);
    WideScreenPaintBars(s);
    SDL_Rect after;
    SDL_GetClipRect(s, &after);
    EXPECT_EQ(after.x, 10);
    EXPECT_EQ(after.w, 20);

    const Uint32 black = SDL_MapRGB(s->format, 0, 0, 0);
    SDL_LockSurface(s);
    EXPECT_EQ(PixelAt(s, 0, 0), black);
    EXPECT_EQ(PixelAt(s, 282, 300), black);    // left bar
    EXPECT_EQ(PixelAt(s, 283, 300), white);    // first picture column
    EXPECT_EQ(PixelAt(s, 1082, 300), white);   // last picture column
    EXPECT_EQ(PixelAt(s, 1083, 300), black);   // right bar, no gap at the odd width
    // The right bar covers 1083 to 1365, again 283 columns: 283 + 800 + 283 = 1366.
    EXPECT_EQ(PixelAt(s, 1365, 767), black);
    EXPECT_EQ(PixelAt(s, 600, 83), black);     // top bar
    EXPECT_EQ(PixelAt(s, 600, 84), white);
    EXPECT_EQ(PixelAt(s, 600, 683), white);
    EXPECT_EQ(PixelAt(s, 600, 684), black);    // bottom bar
    SDL_UnlockSurface(s);
}

TEST_F(VideoModeTest, BlitsAndFillsShiftOnlyOntoTheModeSizedSingleBufferedScreen)
{
    Desktop(1280, 1024);
    SDL_Surface* screen = WideScreenSetVideoMode(800, 600, 32, SDL_FULLSCREEN, true);
    ASSERT_NE(screen, nullptr);
    SDL_FillRect(screen, nullptr, 0);
    // Has the picture's size and the screen's colour masks, so one colour value fits both surfaces
    // and only the target differs.
    SDL_Surface* other = SDL_CreateRGBSurface(SDL_SWSURFACE, 800, 600, 32, screen->format->Rmask,
                                              screen->format->Gmask, screen->format->Bmask, 0);
    SDL_FillRect(other, nullptr, 0);
    const Uint32 red = SDL_MapRGB(screen->format, 255, 0, 0);

    SDL_Rect r{0, 0, 4, 4};
    WideScreenFillRect(screen, &r, red);
    EXPECT_EQ(r.x, 0); // the caller sees its own coordinates
    SDL_Rect o{0, 0, 4, 4};
    WideScreenFillRect(other, &o, red);

    SDL_Surface* dot = SDL_CreateRGBSurface(SDL_SWSURFACE, 2, 2, 32, screen->format->Rmask,
                                            screen->format->Gmask, screen->format->Bmask, 0);
    SDL_FillRect(dot, nullptr, red);
    SDL_Rect at{100, 50, 0, 0};
    WideScreenBlitSurface(dot, nullptr, screen, &at);
    // SDL writes the final position back into the target rectangle; the caller must still find 100
    // there, not the shifted 340.
    EXPECT_EQ(at.x, 100);

    SDL_LockSurface(screen);
    EXPECT_EQ(PixelAt(screen, 0, 0), 0u);
    EXPECT_EQ(PixelAt(screen, 240, 212), red);
    // 100 + 240 and 50 + 212: the blit is moved by the same offsets as the fill.
    EXPECT_EQ(PixelAt(screen, 340, 262), red);
    SDL_UnlockSurface(screen);
    SDL_LockSurface(other);
    EXPECT_EQ(PixelAt(other, 0, 0), red);
    SDL_UnlockSurface(other);

    // With a back buffer the frame copies itself onto the picture; nothing shifts.
    WideScreenMode::SetDoubleBufferMark(true);
    SDL_Rect z{0, 0, 1, 1};
    WideScreenFillRect(screen, &z, red);
    SDL_LockSurface(screen);
    // This pixel was still 0 after the first fill, so red here means the second fill was not
    // shifted.
    EXPECT_EQ(PixelAt(screen, 0, 0), red);
    SDL_UnlockSurface(screen);
    // Only the surfaces created here are freed; the video surface belongs to SDL and goes with
    // SDL_Quit.
    SDL_FreeSurface(dot);
    SDL_FreeSurface(other);
}

} // namespace
