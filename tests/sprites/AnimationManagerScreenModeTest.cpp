// The switch between window and full screen at the end of the frame: requests, buffering
// decisions, the letterboxed back buffer and its bars, the 16-bit second mode set.
#include "ScreenTestSupport.h"

#include <fstream>
#include <iterator>

#include "graphics/Image.h"
#include "platform/DesktopMetrics.h"
#include "sprites/CastMemberCursor.h"

namespace {

// Counts two calls the manager makes on its framework. The focus call is passed on to the base
// class, while iconifying is only counted, so no window is really minimised.
class ModeFramework : public TestFramework {
public:
    int focusCalls = 0;
    int iconified = 0;
    void OnInputFocus() override
    {
        ++focusCalls;
        TestFramework::OnInputFocus();
    }
    void IconifyWindow() override { ++iconified; }
};

// Counts how often the manager asks the script to place the cursor.
class CursorScript : public Script {
public:
    using Script::Script;
    void PositionCursor() override { ++positioned; }
    int positioned = 0;
};

// The flush has to come first, or lines still held in memory would be missing. The text covers the
// whole test so far, so counts add up over several mode changes.
std::string LogText()
{
    Debug::DebugFlush();
    std::ifstream in("debug.txt", std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

int Count(const std::string& text, const std::string& what)
{
    int n = 0;
    for (size_t pos = text.find(what); pos != std::string::npos; pos = text.find(what, pos + 1))
        ++n;
    return n;
}

// Works for 32-bit surfaces only, because it steps and reads in Uint32 units. The value is raw, so
// compare it with SDL_MapRGB of the same format.
Uint32 PixelAt(SDL_Surface* s, int x, int y)
{
    SDL_LockSurface(s);
    const Uint32 p = static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x];
    SDL_UnlockSurface(s);
    return p;
}

class ScreenModeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0);
        Ticks::SetFake(10000);
        framework = std::make_unique<ModeFramework>();
        framework->GetGameConfig()->_windowsDelay = 0;
        WideScreenMode::Reset();
        // Switches stretching off, so a desktop of another shape gets bars around the picture.
        WideScreenMode::SetStretchWideScreen(0);
        Rectangle::SetScreenWH(800, 600);
        SDL_Surface* screen = WideScreenSetVideoMode(800, 600, 32, 0, false);
        ASSERT_NE(screen, nullptr);
        manager = std::make_unique<AnimationManager>(framework.get(), screen, false, true);
        framework->_animationManager = manager.get();
        manager->SetLogLevel(2);
    }
    void TearDown() override
    {
        // The framework's pointer is cleared before the manager dies, and the manager goes before
        // the framework it was built with. SDL_Quit comes last because the manager uses SDL
        // surfaces.
        framework->_animationManager = nullptr;
        manager.reset();
        framework.reset();
        DesktopMetrics::ClearSource();
        WideScreenMode::ClearStretchWideScreen();
        WideScreenMode::Reset();
        Ticks::ClearFake();
        SDL_Quit();
    }
    // A display of that size that takes every full-screen mode it is given.
    void Desktop(int w, int h)
    {
        // While a full-screen mode is set, the reported size is that of the mode, as on a display
        // that has really switched. In a window it is the size given here. The sizes are captured
        // by value because the source is called long after this function has returned.
        DesktopMetrics::SetSource([w, h] {
            SDL_Surface* s = SDL_GetVideoSurface();
            if (s && (s->flags & SDL_FULLSCREEN))
                return DesktopMetrics::Size{s->w, s->h};
            return DesktopMetrics::Size{w, h};
        });
    }
    void Frame()
    {
        Ticks::AdvanceFake(16);
        manager->DoIt();
        manager->Render();
    }

    std::unique_ptr<ModeFramework> framework;
    std::unique_ptr<AnimationManager> manager;
};

// SetScreenMode only notes a request, and the end of the next frame carries it out. Asking for the
// current mode leaves nothing pending, and a later request in the same frame replaces the earlier
// one.
TEST_F(ScreenModeTest, RequestsWaitForTheEndOfTheFrameAndTheLastOneCounts)
{
    Desktop(1024, 768);
    manager->SetScreenMode(false); // the mode it has
    EXPECT_FALSE(manager->AboutToSetNewScreenMode());

    manager->SetScreenMode(true);
    EXPECT_TRUE(manager->AboutToSetNewScreenMode());
    EXPECT_FALSE(manager->IsFullScreen());
    manager->SetScreenMode(false); // changed its mind within the frame
    Frame();
    EXPECT_FALSE(manager->AboutToSetNewScreenMode());
    EXPECT_FALSE(manager->IsFullScreen());
    // Going to full screen and back within one frame must not touch the display, so the framework
    // hears of no focus change.
    EXPECT_EQ(framework->focusCalls, 0);

    CursorScript script(manager->GetGameTime());
    manager->SetScript(&script);
    manager->SetScreenMode(true);
    Frame();
    EXPECT_TRUE(manager->IsFullScreen());
    EXPECT_TRUE(manager->GetSurface()->flags & SDL_FULLSCREEN);
    // 1024 / 768 and 800 / 600 are both 4:3, so no bars are needed.
    EXPECT_FALSE(WideScreenMode::Letterboxed()); // 4:3 desktop
    EXPECT_EQ(script.positioned, 3);
    EXPECT_EQ(framework->focusCalls, 1);
    EXPECT_TRUE(manager->AllDirty());
    // The script is on the stack and ends before the manager does, so it has to be taken out here.
    manager->SetScript(nullptr);
}

TEST_F(ScreenModeTest, LowVideoMemorySingleBuffersTheFullScreen)
{
    // The dummy display, like X11, reports no video memory.
    framework->GetGameConfig()->_allowDoubleBuffered = true;
    Desktop(1024, 768);
    manager->SetScreenMode(true);
    Frame();
    ASSERT_TRUE(manager->IsFullScreen());
    EXPECT_FALSE(manager->GetDoubleBuffered());
    // With a single buffer the manager is itself the canvas that members paint on; with two it
    // hands out a separate back buffer.
    EXPECT_EQ(manager->GetPaintCanvas(), manager.get());
    const std::string log = LogText();
    EXPECT_EQ(Count(log, "Not enough video memory -- using single buffering: 0"), 1) << log;
    EXPECT_EQ(Count(log, "Not Using Double Buffering"), 1);
    EXPECT_EQ(Count(log, "SET SCREEN MODE 1"), 1);

    // Enough memory: double-buffered as the settings and the detail allow.
    manager->SetMinVideoMemory(0);
    // The manager is already in full screen, where SetScreenMode(true) would change nothing, so a
    // reset is what makes it set the mode and decide on buffering again.
    manager->ResetScreenMode();
    Frame();
    EXPECT_TRUE(manager->GetDoubleBuffered());
    Canvas* back = manager->GetPaintCanvas();
    ASSERT_NE(back, manager.get());
    EXPECT_EQ(back->GetName(), std::u16string(u"_screenBuffer"));
    EXPECT_EQ(back->GetW(), 800);
    EXPECT_EQ(back->GetH(), 600);
}

// The picture keeps its size of 800 by 600 in the middle of 1280 by 1024. The bars are (1280 -
// 800) / 2 = 240 wide and (1024 - 600) / 2 = 212 high, so the picture covers x from 240 to 1039
// and y from 212 to 811.
TEST_F(ScreenModeTest, LetterboxPaintsIntoABackBufferAndKeepsTheBarsOnTheScreen)
{
    Desktop(1280, 1024);
    manager->SetScreenMode(true);
    Frame();
    ASSERT_TRUE(WideScreenMode::Letterboxed());
    ASSERT_EQ(manager->GetSurface()->w, 1280);
    // Forced on although the memory check said single buffering.
    EXPECT_TRUE(manager->GetDoubleBuffered());
    Canvas* back = manager->GetPaintCanvas();
    ASSERT_NE(back, manager.get());
    EXPECT_EQ(back->GetW(), 800);

    new PaintMember(manager->GetCast(), 0, 0, 800, 600, 100, 255, 0, 0);
    Frame();
    SDL_Surface* screen = manager->GetSurface();
    const Uint32 red = SDL_MapRGB(screen->format, 255, 0, 0);
    const Uint32 black = SDL_MapRGB(screen->format, 0, 0, 0);
    // The first two points are opposite corners of the picture. The three after them lie just
    // outside its left, top and right edges.
    EXPECT_EQ(PixelAt(screen, 240, 212), red);
    EXPECT_EQ(PixelAt(screen, 1039, 811), red);
    EXPECT_EQ(PixelAt(screen, 239, 500), black);
    EXPECT_EQ(PixelAt(screen, 600, 211), black);
    EXPECT_EQ(PixelAt(screen, 1040, 500), black);

    // A repaint blacks the bars of the screen, never a corner of the picture in the buffer.
    SDL_Surface* buffer = manager->GetPaintCanvas()->GetSurface();
    const Uint32 white = SDL_MapRGB(buffer->format, 255, 255, 255);
    // White in both surfaces makes any black written by RepaintAll visible. No frame is run before
    // the checks, so the bars must be blackened by the call itself.
    SDL_FillRect(buffer, nullptr, white);
    SDL_FillRect(screen, nullptr, white);
    manager->RepaintAll();
    EXPECT_EQ(PixelAt(buffer, 10, 10), white);
    EXPECT_EQ(PixelAt(buffer, 239, 211), white);
    EXPECT_EQ(PixelAt(screen, 10, 10), black);
    // The middle of the screen belongs to the picture and stays white until the next render.
    EXPECT_EQ(PixelAt(screen, 640, 512), white);

    // The next change starts letterboxed: double buffering is forced before the mode is set.
    manager->ResetScreenMode();
    Frame();
    // The single entry is from the first switch, which chose one buffer before the bars were
    // known. A second entry would mean that this change had made the same choice again.
    EXPECT_EQ(Count(LogText(), "Not Using Double Buffering"), 1);
}

TEST_F(ScreenModeTest, SixteenBitsSetsTheModeAgainAndNewSurfacesFollowIt)
{
    // The setting is given in bits here despite its name: the surface must report the same 16 as
    // its BitsPerPixel.
    framework->GetGameConfig()->_bytesPerPixel = 16;
    Desktop(1024, 768);
    manager->SetScreenMode(true);
    Frame();
    ASSERT_NE(manager->GetSurface(), nullptr);
    EXPECT_EQ(manager->GetSurface()->format->BitsPerPixel, 16);
    // The default format for new canvases has to follow the screen, or they would still be created
    // for the old depth.
    ASSERT_NE(Canvas::GetDefaultPixelFormat(), nullptr);
    EXPECT_EQ(Canvas::GetDefaultPixelFormat()->BitsPerPixel, 16);
}

// A reset keeps full screen and only sets the mode again. It also has a later effect: the next
// request for a window iconifies at once, inside SetScreenMode, while the mode itself still
// changes at the end of the frame.
TEST_F(ScreenModeTest, ResetOfAFullScreenIconifiesWhenItThenGoesToAWindow)
{
    Desktop(1024, 768);
    manager->ResetScreenMode(); // a window: nothing to reset
    EXPECT_FALSE(manager->AboutToSetNewScreenMode());
    manager->SetScreenMode(true);
    Frame();
    manager->ResetScreenMode();
    EXPECT_TRUE(manager->AboutToSetNewScreenMode());
    Frame();
    EXPECT_TRUE(manager->IsFullScreen());
    EXPECT_EQ(framework->iconified, 0);
    manager->SetScreenMode(false);
    EXPECT_EQ(framework->iconified, 1);
    Frame();
    EXPECT_FALSE(manager->IsFullScreen());
    EXPECT_FALSE(manager->GetSurface()->flags & SDL_FULLSCREEN);
}

TEST_F(ScreenModeTest, TheCursorIsShownAfterEveryChangeAndKeptOnTheLetterboxedPicture)
{
    auto* canvas = new Canvas(8, 8, manager->GetSurface()->format);
    auto* picture = new Image(canvas);
    picture->ForceCanvasDelete();
    auto cursor = std::make_unique<CastMemberCursor>(nullptr, picture, FrPoint(2, 2), nullptr, FrPoint(0, 0),
                                                     nullptr, FrPoint(0, 0), 0, 0, 0);
    framework->_cursor = cursor.get();

    Desktop(1024, 768);
    manager->SetScreenMode(true);
    Frame();
    ASSERT_FALSE(WideScreenMode::Letterboxed());
    EXPECT_TRUE(framework->CursorVisible());
    EXPECT_EQ(manager->GetCast()->GetCursor(), cursor.get());
    EXPECT_TRUE(cursor->IsVisible());
    cursor->Move(5000, 5000); // no limit without bars
    // The position is the pointer less the hot spot: 5000 - 2 = 4998.
    EXPECT_EQ(cursor->GetX(), 4998);

    // Goes through a window first, because asking for full screen while in it would be no change,
    // and the display source would still report the size of the old mode.
    manager->SetScreenMode(false);
    Frame();
    Desktop(1280, 1024);
    manager->SetScreenMode(true);
    Frame();
    ASSERT_TRUE(WideScreenMode::Letterboxed());
    cursor->Move(5000, 5000); // right and bottom limits less the hot spot, then the hot spot
    // The right limit is 800 - 2 = 798, and taking off the hot spot gives 796. Vertically it is
    // 600 - 2 = 598 and then 596.
    EXPECT_EQ(cursor->GetX(), 796);
    EXPECT_EQ(cursor->GetY(), 596);
    cursor->Move(-50, -50);
    EXPECT_EQ(cursor->GetX(), 0);
    EXPECT_EQ(cursor->GetY(), 0);

    // The cursor is destroyed when the test body ends, before TearDown, so the framework must not
    // keep pointing to it.
    framework->_cursor = nullptr;
}

} // namespace
