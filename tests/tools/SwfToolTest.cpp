// orvex-swf, the movie tool: its command line and the files it writes.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/Debug.h"
#include "core/Ticks.h"
#include "platform/FlashBitmap.h"
#include "platform/FlashKit.h"
#include "platform/FlashWindows.h"
#include "support/MovieTestSupport.h"

namespace {

using orvex_test::RunSwfTool;

// A file that cannot be opened gives an empty vector, not an error, so a caller must check the
// size before it indexes.
std::vector<uint8_t> Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

uint32_t Solid(int x, int y, uint32_t c) {
    (void)x;
    (void)y;
    return c;
}

// Gives each test two 8 x 6 pictures of one colour in the working folder. The names are relative
// and TestMain.cpp makes a fresh folder for each test, so files left by one test are not seen by
// the next.
class SwfTool : public ::testing::Test {
protected:
    void SetUp() override {
        Debug::ResetForTest();
        // A failed assertion here makes googletest skip the test body, so no test runs without its
        // pictures.
        ASSERT_TRUE(orvex_test::WritePng("red.png", 8, 6, [](int x, int y) { return Solid(x, y, 0xFFFF0000u); }));
        ASSERT_TRUE(orvex_test::WritePng("blue.png", 8, 6, [](int x, int y) { return Solid(x, y, 0xFF0000FFu); }));
    }
    void TearDown() override { Debug::ResetForTest(); }

    // Frames and first pixel of a movie as the SWF kit plays it.
    void Play(const std::string& path, int& frames, uint32_t& pixel) {
        // Declared first so that the kit outlives the window, which is destroyed at the end of the
        // body. The assertions below return from Play alone: the calling test goes on with
        // whatever `frames` and `pixel` hold by then.
        orvex_test::KitScope kit("swf");
        ASSERT_TRUE(kit.Loaded());
        FlashHwnd w = FlashWindows::CreateWindowEx(0, kFlashWindowClass, "", kFlashStyleChild, 0, 0, 8, 6, 0);
        FlashMsgText load;
        // Only the pointer is handed over, so `path` must live through the SendMessage call.
        // Results come back in the same structure.
        load.text = path.c_str();
        FlashWindows::SendMessage(w, FlashMsg::LoadMovie, 0, reinterpret_cast<intptr_t>(&load));
        ASSERT_EQ(load.result, kFlashOk);
        FlashMsgInt total;
        FlashWindows::SendMessage(w, FlashMsg::GetTotalFrames, 0, reinterpret_cast<intptr_t>(&total));
        frames = total.value;
        FlashMsgInt last;
        // Frames count from 0, so a movie of 9 frames is sent to frame 8. The pixel returned is
        // therefore that of the last frame, not of the first.
        last.value = frames - 1;
        FlashWindows::SendMessage(w, FlashMsg::GotoFrame, 0, reinterpret_cast<intptr_t>(&last));
        FlashMsgBitmap b;
        FlashWindows::SendMessage(w, FlashMsg::GetFrameBitmap, 0, reinterpret_cast<intptr_t>(&b));
        FlashBitmap::Info info;
        ASSERT_TRUE(FlashBitmap::Get(b.bitmap, info));
        // Takes the first 32-bit pixel in memory. The pictures are of one colour, so it does not
        // matter which corner that is. It must be read before the bitmap is deleted.
        pixel = reinterpret_cast<const uint32_t*>(info.bits)[0];
        FlashBitmap::Delete(b.bitmap);
        FlashWindows::DestroyWindow(w);
    }
};

TEST_F(SwfTool, HelpPrintsTheCommandLine) {
    // Holds stdout and stderr together, so these checks do not depend on which of the two the tool
    // prints to.
    std::string out;
    EXPECT_EQ(RunSwfTool({"--help"}, &out), 0);
    EXPECT_NE(out.find("orvex-swf pages -o OUT.swf"), std::string::npos);
    EXPECT_NE(out.find("orvex-swf strip -o OUT.swf"), std::string::npos);
    EXPECT_NE(out.find("\"page=FinalPage\""), std::string::npos);
}

// One wrong command line with the exit status it must give and a piece of text that must occur
// somewhere in the output. In the table below, 2 goes with faults in the command line itself and 1
// with a picture that cannot be read.
struct BadLine {
    std::vector<std::string> args;
    int status;
    const char* message;
};

// Named by the message it expects, so that the test names stay the same from build to build.
void PrintTo(const BadLine& line, std::ostream* os) { *os << line.message; }

// Builds on the fixture so that red.png and blue.png exist for every line; a case that names
// red.png thus fails for its own fault and not for a missing picture.
class SwfToolErrors : public SwfTool, public ::testing::WithParamInterface<BadLine> {};

TEST_P(SwfToolErrors, AreReportedWithAStatusAndNoFile) {
    std::string out;
    EXPECT_EQ(RunSwfTool(GetParam().args, &out), GetParam().status);
    EXPECT_NE(out.find(GetParam().message), std::string::npos) << out;
    // The folder starts without an out.swf, so finding one would mean that the tool wrote it
    // despite the error.
    EXPECT_FALSE(std::ifstream("out.swf").good());
}

// Each line has one fault meant to be met first: "k:1,2,0,4" has a width of 0, for example, and
// "12345" is one digit short of a six-digit colour. The last line is well formed and fails only
// when the picture is opened.
INSTANTIATE_TEST_SUITE_P(
    Lines, SwfToolErrors,
    ::testing::Values(BadLine{{}, 2, "no command"}, BadLine{{"film"}, 2, "unknown command"},
                      BadLine{{"pages", "--page", "red.png"}, 2, "no output file"},
                      BadLine{{"pages", "-o", "out.swf", "--text", "k:1,2,3,4"}, 2, "--text before the first --page"},
                      BadLine{{"pages", "-o", "out.swf", "--page", "red.png", "--text", "k:1,2,0,4"}, 2,
                              "positive size"},
                      BadLine{{"strip", "-o", "out.swf", "--rate", "0", "red.png"}, 2, "bad frame rate"},
                      BadLine{{"strip", "-o", "out.swf", "--text-color", "12345", "red.png"}, 2, "bad colour"},
                      BadLine{{"strip", "-o", "out.swf"}, 2, "no pictures"},
                      BadLine{{"strip", "-o", "out.swf", "missing.png"}, 1, "cannot read the picture missing.png"}));

TEST_F(SwfTool, WritesCompressedPageMoviesByDefaultAndPlainOnesOnRequest) {
    ASSERT_EQ(RunSwfTool({"pages", "-o", "p.swf", "--page", "red.png", "--text", "intro:1,1,6,4", "--page", "blue.png"}), 0);
    ASSERT_EQ(RunSwfTool({"pages", "--plain", "-o", "plain.swf", "--page", "red.png", "--page", "blue.png"}), 0);
    const auto compressed = Read("p.swf"), plain = Read("plain.swf");
    // Stops the test before the iterators below could run past the end of a missing or cut-off
    // file.
    ASSERT_GT(compressed.size(), 8u);
    EXPECT_EQ(std::string(compressed.begin(), compressed.begin() + 3), "CWS");
    EXPECT_EQ(std::string(plain.begin(), plain.begin() + 3), "FWS");
    // The fourth byte of a movie is its version, right after the three letters that tell
    // compressed (CWS) from plain (FWS).
    EXPECT_EQ(plain[3], 8) << "ExternalInterface needs version 8";
    int frames = 0;
    uint32_t pixel = 0;
    // Play stops on the last frame, so two pages must give 2 frames and the blue of the second.
    Play("p.swf", frames, pixel);
    EXPECT_EQ(frames, 2);
    EXPECT_EQ(pixel, 0xFF0000FFu) << "the second page";
}

TEST_F(SwfTool, AStripShowsEachPictureForItsRepeatCount) {
    ASSERT_EQ(RunSwfTool({"strip", "-o", "s.swf", "--repeat", "3", "--label", "frame:0,0,8,6", "red.png", "blue.png",
                          "red.png"}),
              0);
    int frames = 0;
    uint32_t pixel = 0;
    Play("s.swf", frames, pixel);
    // Three pictures shown 3 times each make 9 frames: red in 0 to 2, blue in 3 to 5, red in 6 to
    // 8. Play reads frame 8.
    EXPECT_EQ(frames, 9);
    // The mask drops the alpha byte, so only the colour is compared.
    EXPECT_EQ(pixel & 0xFFFFFF, 0xFF0000u) << "the third picture";
}

} // namespace
