// "renderswf://" images: the options, the layout of the frames, the calls each frame makes, and
// real movies drawn by the SWF kit.
#include <gtest/gtest.h>

#include <SDL/SDL.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "SwfWriter.h"
#include "core/Debug.h"
#include "core/Ticks.h"
#include "graphics/Canvas.h"
#include "graphics/SWFHelper.h"
#include "platform/FlashKit.h"
#include "platform/FlashKitRecording.h"
#include "support/MovieTestSupport.h"

namespace {

using orvex_test::KitScope;

// Each test gets a fresh Debug state and picks its kit by name with UseKit. The kit lives as long
// as the scope object held here, so it has to outlast the SWFHelper call and the reading of the
// recorded calls.
class SwfImage : public ::testing::Test {
protected:
    void SetUp() override { Debug::ResetForTest(); }
    // The kit's scope ends first and Debug is reset last, so the reset also covers whatever
    // happens while the kit closes.
    void TearDown() override {
        kit.reset();
        Debug::ResetForTest();
    }
    // The new scope is built before a scope already held is destroyed, because the assignment
    // comes after make_unique.
    void UseKit(const std::string& name) {
        kit = std::make_unique<KitScope>(name);
        ASSERT_TRUE(kit->Loaded());
    }
    // The calls of the renderer's (one) window.
    static std::vector<std::string> WindowCalls() { return FlashKitRecording::Calls(FlashKitRecording::LastWindow()); }
    // Works only for 32-bit surfaces: pitch counts bytes, so the address is worked out in bytes
    // before the cast. Nothing checks x and y against the size.
    static uint32_t At(SDL_Surface* s, int x, int y) {
        return *reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4);
    }
    std::unique_ptr<KitScope> kit;
};

// The recording kit's picture: the frame it was sent to, in blue, over (x, y) in red and green.
uint32_t ByFrame(FlashHwnd, int frame, int x, int y) {
    // Frame 2 at (7, 9) gives 0xFF070902. Each part keeps only its low 8 bits, so frames or
    // coordinates 256 apart look alike. The window handle is ignored, which is why the tests can
    // pass 0 for it.
    return 0xFF000000u | uint32_t(x & 255) << 16 | uint32_t(y & 255) << 8 | uint32_t(frame & 255);
}

// The scope is local and not made with UseKit, since that helper asserts that a kit was loaded.
TEST_F(SwfImage, WithoutAKitThereIsNoPicture) {
    KitScope none("none");
    EXPECT_EQ(SWFHelperLoadAsSDLSurface(u"renderswf://anim.swf"), nullptr);
}

// The expected size of 80 x 60 and the single frame are the defaults for an address that names no
// options.
TEST_F(SwfImage, WithoutOptionsOrTheirFileEveryOptionTakesItsDefault) {
    UseKit("recording");
    SDL_Surface* s = SWFHelperLoadAsSDLSurface(u"renderswf://anim.swf");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->w, 80);
    EXPECT_EQ(s->h, 60);
    EXPECT_EQ(s->format->BitsPerPixel, 32);
    EXPECT_EQ(s->format->Amask, 0xFF000000u);
    // The whole list is compared, so an added, missing or moved call fails. The variables go out
    // before the movie's path, the frame's own variables go out before the frame number, and the
    // window is destroyed last.
    EXPECT_EQ(WindowCalls(),
              (std::vector<std::string>{"CreateWindow ex=0x00000000 style=0x40000001 80x60", "0x1569", "0x1543 Transparent",
                                        "0x153D " + FlashMoviePath(u"anim.swf"), "0x1533 1", "0x156D always", "0x1530",
                                        "0x1569 frame=0&frames=1", "0x1509 0", "0x1404", "DestroyWindow"}));
    SDL_FreeSurface(s);
}

TEST_F(SwfImage, TheConfigurationSectionSuppliesTheOptionsAndTheVariables) {
    UseKit("recording");
    std::filesystem::create_directories("cfg");
    // An address that names neither cfg nor section reads this file and its [variables] section.
    // The same keys serve as options and as variables for the movie, so width sizes the picture
    // and is sent on as well.
    std::ofstream("cfg/renderswf.cfg") << "[variables]\nwidth=20\nheight=10\nframes=3\nname=Zoe & co\n";
    std::ofstream("other.cfg") << "[s]\nheight=7\n";
    SDL_Surface* s = SWFHelperLoadAsSDLSurface(u"renderswf://anim.swf");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->w, 60) << "three frames of 20";
    EXPECT_EQ(s->h, 10);
    // In the order of the section's keys, values encoded.
    EXPECT_EQ(WindowCalls()[1], "0x1569 frames=3&height=10&name=Zoe%20%26%20co&width=20&");
    SDL_FreeSurface(s);
    // The named section replaces the default one and is not merged with it: it sets only the
    // height, so the width goes back to 80 and not to the 20 of cfg/renderswf.cfg, and there is
    // one frame again.
    s = SWFHelperLoadAsSDLSurface(u"renderswf://anim.swf?cfg=other.cfg&section=s");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->w, 80);
    EXPECT_EQ(s->h, 7);
    SDL_FreeSurface(s);
}

TEST_F(SwfImage, AOneFrameMovieIsRenderedFramesTimesSideBySide) {
    UseKit("recording");
    FlashKitRecording::SetPicture(&ByFrame);
    // A row of this strip takes 4 x 100 x 4 = 1,600 bytes, far below the limit at which frames are
    // stacked.
    SDL_Surface* s = SWFHelperLoadAsSDLSurface(u"renderswf://anim.swf?width=100&height=50&frames=4");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->w, 400);
    EXPECT_EQ(s->h, 50);
    // Frame f starts at x = f * 100. The second sample is the last pixel of the frame, for frame 3
    // at (399, 49), so a frame that is cut short or shifted by one shows up.
    for (int f = 0; f < 4; ++f) {
        EXPECT_EQ(At(s, f * 100 + 7, 9), ByFrame(0, f, 7, 9)) << f;
        EXPECT_EQ(At(s, f * 100 + 99, 49), ByFrame(0, f, 99, 49)) << f;
    }
    std::vector<std::string> perFrame;
    // Searching backwards from position 0 is a test for a prefix. What remains are the frame
    // variables and the frame numbers, which must alternate with the variables first, so that a
    // movie drawing them sees the values of the frame being rendered.
    for (const std::string& c : WindowCalls())
        if (c.rfind("0x1569 frame", 0) == 0 || c.rfind("0x1509", 0) == 0)
            perFrame.push_back(c);
    EXPECT_EQ(perFrame, (std::vector<std::string>{"0x1569 frame=0&frames=4", "0x1509 0", "0x1569 frame=1&frames=4",
                                                  "0x1509 1", "0x1569 frame=2&frames=4", "0x1509 2",
                                                  "0x1569 frame=3&frames=4", "0x1509 3"}));
    SDL_FreeSurface(s);
}

TEST_F(SwfImage, FramesLieTopToBottomWhenARowWouldPass65535Bytes) {
    UseKit("recording");
    FlashKitRecording::SetPicture(&ByFrame);
    // The movie's own 200 frames count here, although the address asks for frames=1; that option
    // repeats a movie of one frame.
    FlashKitRecording::SetTotalFrames(200);
    SDL_Surface* s = SWFHelperLoadAsSDLSurface(u"renderswf://anim.swf?width=100&height=3&frames=1");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->w, 100) << "200 x 100 x 4 = 80,000 bytes a row";
    EXPECT_EQ(s->h, 600);
    // Stacked, frame 199 starts at row 597, so its pixel (5, 1) lies at (5, 598).
    EXPECT_EQ(At(s, 5, 199 * 3 + 1), ByFrame(0, 199, 5, 1));
    SDL_FreeSurface(s);
    FlashKitRecording::SetTotalFrames(163); // 163 x 100 x 4 = 65,200 bytes: side by side
    s = SWFHelperLoadAsSDLSurface(u"renderswf://anim.swf?width=100&height=3");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->w, 16300);
    SDL_FreeSurface(s);
}

TEST_F(SwfImage, PlayStartsTheMovieAndCallCallsTheFunctionAfterEveryFrameChange) {
    UseKit("recording");
    SDL_Surface* s = SWFHelperLoadAsSDLSurface(u"renderswf://anim.swf?play=true&call=Next&width=4&height=4&frames=2");
    ASSERT_NE(s, nullptr);
    SDL_FreeSurface(s);
    // One copy is kept because WindowCalls returns a new vector each time, and the iterators
    // compared below must come from the same one.
    const auto calls = WindowCalls();
    const auto play = std::find(calls.begin(), calls.end(), "FPC_Play");
    const auto firstFrame = std::find(calls.begin(), calls.end(), "0x1509 0");
    ASSERT_NE(play, calls.end());
    EXPECT_LT(play, firstFrame);
    // Two frames are rendered, so the function is called twice. The check after this one pins its
    // place directly behind the frame change.
    EXPECT_EQ(std::count(calls.begin(), calls.end(),
                         "FPCCallFunctionBSTR <invoke name=\"Next\" returntype=\"xml\"></invoke>"),
              2);
    EXPECT_EQ(*(firstFrame + 1), "FPCCallFunctionBSTR <invoke name=\"Next\" returntype=\"xml\"></invoke>");
}

TEST_F(SwfImage, BadSizesTakeTheDefaultsAndAMovieThatDoesNotLoadGivesNoPicture) {
    UseKit("recording");
    // Zero and negative numbers count as not given, so the picture is a single frame of 80 x 60.
    SDL_Surface* s = SWFHelperLoadAsSDLSurface(u"renderswf://anim.swf?width=0&height=-5&frames=-2");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->w, 80);
    EXPECT_EQ(s->h, 60);
    SDL_FreeSurface(s);
    // From here on the kit answers the message that carries the movie's path with a failure. The
    // window already exists by then and must still be destroyed.
    FlashKitRecording::SetResult(0x153D, kFlashFail);
    EXPECT_EQ(SWFHelperLoadAsSDLSurface(u"renderswf://intro"), nullptr);
    EXPECT_EQ(WindowCalls().back(), "DestroyWindow");
    // The loader then tries the text as a file, which does not exist.
    EXPECT_EQ(Canvas::LoadImgToSurface(u"renderswf://intro"), nullptr);
    // The log has to be flushed before debug.txt is read, or the line looked for may not be in the
    // file yet.
    Debug::DebugFlush();
    std::ifstream in("debug.txt");
    const std::string log((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(log.find("Can't open real image file renderswf://intro"), std::string::npos) << log;
}

TEST_F(SwfImage, TooManyFramesForOnePictureGiveNone) {
    UseKit("recording");
    // Side by side a row would take 16,000 x 100 x 4 = 6,400,000 bytes, and stacked the picture
    // would be 1,600,000 rows high. The answer is no picture, not a shortened one.
    FlashKitRecording::SetTotalFrames(16000);
    EXPECT_EQ(SWFHelperLoadAsSDLSurface(u"renderswf://anim.swf?width=100&height=100"), nullptr);
}

TEST_F(SwfImage, TheSwfKitDrawsTheFramesOfAStripMadeByTheTool) {
    UseKit("swf");
    const uint32_t colours[] = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu};
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(orvex_test::WritePng("f" + std::to_string(i) + ".png", 8, 6,
                                         [&](int, int) { return colours[i]; }));
    ASSERT_EQ(orvex_test::RunSwfTool({"strip", "-o", "strip.swf", "f0.png", "f1.png", "f2.png"}), 0);
    // No frames option is given: the strip's width of 24 comes from the three frames in the movie
    // itself.
    SDL_Surface* s = SWFHelperLoadAsSDLSurface(u"renderswf://strip.swf?width=8&height=6");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->w, 24);
    EXPECT_EQ(s->h, 6);
    for (int i = 0; i < 3; ++i)
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 8; ++x)
                ASSERT_EQ(At(s, i * 8 + x, y), colours[i]) << i << " " << x << "," << y;
    SDL_FreeSurface(s);

    // A one-frame movie that shows the variable "frame": each render shows its own number.
    ASSERT_TRUE(orvex_test::WritePng("white.png", 60, 30, [](int, int) { return 0xFFFFFFFFu; }));
    ASSERT_EQ(orvex_test::RunSwfTool({"strip", "-o", "label.swf", "--font-size", "20", "--label", "frame:0,0,60,30",
                                      "white.png"}),
              0);
    s = SWFHelperLoadAsSDLSurface(u"renderswf://label.swf?width=60&height=30&frames=3");
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->w, 180);
    // Cuts the strip back into its frames, 60 x 30 = 1,800 pixels each, so that neighbours can be
    // compared whole. Equal cells would mean that a render kept the number of the one before.
    std::vector<std::vector<uint32_t>> cells(3);
    for (int f = 0; f < 3; ++f)
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 60; ++x)
                cells[f].push_back(At(s, f * 60 + x, y));
    EXPECT_NE(cells[0], cells[1]);
    EXPECT_NE(cells[1], cells[2]);
    // This copy runs row by row across all three frames, the order a 180 x 30 screenshot needs,
    // while the cells above are grouped by frame.
    std::vector<uint32_t> all;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 180; ++x)
            all.push_back(At(s, x, y));
    orvex_test::SaveScreenshot("renderswf-frame-numbers", 180, 30, all);
    SDL_FreeSurface(s);
}

} // namespace
