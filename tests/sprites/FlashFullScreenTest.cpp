// Full-screen movies and movie backgrounds of the cast.
#include "sprites/FlashTestSupport.h"

#include <SDL/SDL.h>

#include "SwfWriter.h"
#include "graphics/FlashBackground.h"
#include "graphics/FullScreenFlashPlayer.h"
#include "graphics/Image.h"
#include "graphics/SWFHelper.h"
#include "platform/FlashWindows.h"

namespace {

using flash_test::FlashTest;

// A movie of the application's size (80 x 60 here) whose frame f is one colour: red = f.
void WriteCountingMovie(const std::string& path, int frames, double rate) {
    swfw::Writer w(80, 60, rate);
    for (int f = 0; f < frames; ++f) {
        // The first frame has nothing to remove; each later one must free depth 1 before placing
        // its own rectangle there.
        if (f > 0)
            w.Remove(1);
        // Red holds the frame number in one byte, so it names the frame without doubt only for
        // movies of up to 256 frames.
        w.Place(1, w.DefineSolidRect(0, 0, 80, 60, swfw::Rgba{static_cast<uint8_t>(f), 10, 20, 255}));
        w.ShowFrame();
    }
    orvex_test::WriteBytes(path, w.Finish(true));
}

// Returns 0xRRGGBB whatever the channel order of the surface, and drops alpha. It steps four bytes
// a pixel, so the surface must be 32-bit.
uint32_t At(Image* image, int x, int y) {
    SDL_Surface* s = image->GetCanvas()->GetSurface();
    Uint8 r, g, b;
    SDL_GetRGB(*reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4), s->format, &r, &g,
               &b);
    return uint32_t(r) << 16 | uint32_t(g) << 8 | b;
}

class FullScreen : public FlashTest {
protected:
    void SetUp() override {
        // The base creates the services and the cast, so it has to run before the size is set.
        FlashTest::SetUp();
        services->width = 80;
        services->height = 60;
        Canvas::SetDefaultPixelFormat(nullptr);
    }
    // A background the cast owns, black.
    Image* GiveBackground() {
        auto* canvas = new Canvas(80, 60, Canvas::PerPixelFormat());
        canvas->Clear(Color(0, 0, 0, 255));
        auto* image = new Image(canvas);
        // The canvas is allocated here and kept nowhere else, so the image is told to delete it.
        // The returned pointer is only borrowed from the cast.
        image->ForceCanvasDelete();
        cast->SetBackground(image);
        return image;
    }
};

TEST_F(FullScreen, StartingSendsTheMessagesInOrderAndMakesTheFrameImage) {
    UseKit("recording");
    EXPECT_TRUE(cast->StartFullScreenFlashMovie(u"intro.swf", 1, false, 7, 0));
    // The handle is read while the movie runs, because it is needed after the stop to check that
    // the window is gone.
    const FlashHwnd w = GetFullScreenFlashWindow();
    ASSERT_NE(w, 0u);
    // The order matters as much as the values: the listener is set before the path is sent, and
    // the 7 passed to the start call arrives with 0x1509 before play begins.
    EXPECT_EQ(Calls(w), (std::vector<std::string>{"CreateWindow ex=0x00000000 style=0x40000001 80x60", "0x1539 0",
                                                  "FPCSetEventListener", "0x153D " + FlashMoviePath(u"intro.swf"),
                                                  "0x1533 1", "0x1509 7", "FPC_Play", "0x153B 0"}));
    ASSERT_NE(cast->GetFlashFrameImage(), nullptr);
    EXPECT_EQ(cast->GetFlashFrameImage()->GetCanvas()->GetName(), u"imgBGCanvas - 2");
    EXPECT_EQ(cast->GetFlashFrameImage()->GetW(), 80);
    cast->StopFullScreenFlashMovie();
    EXPECT_FALSE(FlashWindows::IsWindow(w));
    EXPECT_EQ(cast->GetFlashFrameImage(), nullptr);
}

TEST_F(FullScreen, WithoutAKitOrWithAMovieThatDoesNotLoadNothingStarts) {
    UseKit("none");
    EXPECT_FALSE(cast->StartFullScreenFlashMovie(u"intro.swf", 0, false, 0, 0));
    EXPECT_FALSE(cast->IsFullScreenFlashMoviePlaying());
    UseKit("recording");
    // Here the kit is present but refuses the movie, so a window already created for it has to be
    // destroyed again.
    FlashKitRecording::SetResult(0x153D, kFlashFail);
    EXPECT_FALSE(cast->StartFullScreenFlashMovie(u"broken.swf", 0, false, 0, 0));
    EXPECT_EQ(GetFullScreenFlashWindow(), 0u);
    EXPECT_EQ(FlashWindows::CountWindows(), 0);
}

TEST_F(FullScreen, AMovieWithAStopFrameStopsThereAndItsLastCopiedFrameBecomesTheBackground) {
    UseKit("swf");
    // With 150 frames the movie is longer than its stop frame 120, so an end at 120 cannot be the
    // natural end.
    WriteCountingMovie("long.swf", 150, 30);
    Image* background = GiveBackground();
    ASSERT_TRUE(cast->StartFullScreenFlashMovie(u"long.swf", 1, false, 0, 120));
    unsigned now = 0;
    int highest = -1;
    uint32_t lastCopied = 0;
    // Reaching frame 120 at 30 frames a second takes about 4 s, and 400 steps of 34 ms allow 13.6
    // s. A movie that never stops fails the test and does not hang it.
    for (int step = 0; step < 400 && cast->FullScreenFlashMovieStarted(); ++step) {
        Ticks::AdvanceFake(34);
        now += 34;
        cast->Animate(now, false, 0);
        // Animate may have ended the movie, and then the window and the frame image are gone, so
        // neither may be read.
        if (!cast->FullScreenFlashMovieStarted())
            break;
        highest = std::max(highest, QueryFlashValue(GetFullScreenFlashWindow(), FlashMsg::GetCurrentFrame, -1));
        lastCopied = At(cast->GetFlashFrameImage(), 40, 30);
    }
    EXPECT_FALSE(cast->FullScreenFlashMovieStarted()) << "the movie ended";
    EXPECT_EQ(highest, 120) << "it stopped at its stop frame";
    // The red byte tells which frame was copied last. The copy may trail the player a little, so
    // 117 to 120 are accepted.
    EXPECT_GE(lastCopied >> 16, 117u);
    EXPECT_LE(lastCopied >> 16, 120u);
    EXPECT_EQ(At(background, 40, 30), lastCopied) << "a movie of a level leaves its last frame in the background";
    EXPECT_EQ(GetFullScreenFlashWindow(), 0u);
}

TEST_F(FullScreen, AMovieOfLevelZeroLeavesTheBackgroundAsItWas) {
    UseKit("swf");
    WriteCountingMovie("short.swf", 5, 30);
    Image* background = GiveBackground();
    ASSERT_TRUE(cast->StartFullScreenFlashMovie(u"short.swf", 0, false, 0, 0));
    unsigned now = 0;
    for (int step = 0; step < 50 && cast->FullScreenFlashMovieStarted(); ++step) {
        Ticks::AdvanceFake(34);
        cast->Animate(now += 34, false, 0);
    }
    EXPECT_FALSE(cast->FullScreenFlashMovieStarted());
    // Even the movie's first frame is 0x000A14, so pure black proves that no frame was copied.
    EXPECT_EQ(At(background, 40, 30), 0u);
}

TEST_F(FullScreen, ACopyTakesOnlyAPictureThatArrivedWithItsOwnRender) {
    UseKit("recording");
    FlashKitRecording::SetPicture([](FlashHwnd, int, int, int) { return 0xFF112233u; });
    ASSERT_TRUE(StartFullScreenFlashPlayer(u"intro.swf", false, 0, 0));
    CopyFullScreenFlashFrame();
    EXPECT_EQ(At(GetFullScreenFlashFrameImage(), 5, 5), 0x112233u);
    // The kit stops painting: the next copy must not take the earlier picture again.
    GetFullScreenFlashFrameImage()->GetCanvas()->Clear(Color(0, 0, 0, 255));
    // The image was just cleared to black, so a copy that reused the kit's earlier picture would
    // show 0x112233 again.
    FlashKitRecording::SetPaintOnRender(false);
    CopyFullScreenFlashFrame();
    EXPECT_EQ(At(GetFullScreenFlashFrameImage(), 5, 5), 0u);
    StopFullScreenFlashPlayer();
}

TEST_F(FullScreen, ABackgroundFrameOfAMovieIsDrawnIntoTheBackground) {
    UseKit("swf");
    WriteCountingMovie("bg.swf", 10, 12);
    Image* background = GiveBackground();
    cast->SetBackground(u"bg.swf", 6);
    // Frame 6 has the colour (6, 10, 20), which is 0x060A14.
    EXPECT_EQ(At(background, 10, 10), 0x060A14u);
    EXPECT_EQ(GetFlashBackgroundImage(), nullptr) << "the renderer is freed after";
    cast->SetBackground(u"missing.swf", 2);
    EXPECT_EQ(At(background, 10, 10), 0x060A14u) << "a movie that does not load draws nothing";
    EXPECT_FALSE(RenderFlashBackground(u"missing.swf", 2));
    EXPECT_EQ(FlashWindows::CountWindows(), 0);
}

TEST_F(FullScreen, TheBackgroundRendererAnswersFalseWhenNoPaintArrives) {
    UseKit("recording");
    FlashKitRecording::SetPaintOnRender(false);
    // The kit accepts the movie but paints nothing, so success depends on a picture arriving and
    // not on loading alone.
    EXPECT_FALSE(RenderFlashBackground(u"bg.swf", 0));
    EXPECT_EQ(GetFlashBackgroundImage(), nullptr);
    FlashKitRecording::SetPaintOnRender(true);
    EXPECT_TRUE(RenderFlashBackground(u"bg.swf", 3));
    const auto calls = Calls(FlashKitRecording::LastWindow());
    // Only the calls from the first 0x1533 on are compared, so window creation and loading are
    // left out. The requested frame 3 must appear in both messages.
    EXPECT_EQ(From(calls, "0x1533"), (std::vector<std::string>{"0x1533 3", "FPC_Stop", "0x1509 3", "0x000F"}));
    ASSERT_NE(GetFlashBackgroundImage(), nullptr);
    EXPECT_EQ(GetFlashBackgroundImage()->GetCanvas()->GetName(), u"imgBGCanvas - 1");
    // After a successful render the image stays until it is freed, so a direct caller has to do
    // this itself.
    FreeFlashBackground();
}

} // namespace
