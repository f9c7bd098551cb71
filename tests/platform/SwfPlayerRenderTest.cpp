// The SWF player's pictures, timeline and update rectangles.
#include "platform/SwfPlayerTestSupport.h"

#include <zlib.h>

#include <algorithm>

namespace {

using swf_test::SwfPlayerTest;
using swfw::Rgba;

// Rectangles cover a half-open range: x 10 with width 30 takes columns 10 to 39. The checks at x 9
// and x 50 expect plain background, so an edge on a whole pixel must not bleed into its neighbour.
TEST_F(SwfPlayerTest, SolidShapesOverTheBackgroundArePixelExact) {
    Open(100, 80);
    swfw::Writer w(100, 80, 10);
    w.SetBackground(10, 20, 30);
    w.Place(1, w.DefineSolidRect(10, 10, 30, 20, Rgba{255, 0, 0, 255}));
    w.Place(2, w.DefineSolidRect(20, 15, 30, 20, Rgba{0, 0, 255, 128}));
    w.ShowFrame();
    ASSERT_EQ(Load(w), kFlashOk);
    const auto p = Picture();
    ASSERT_EQ(p.size(), 100u * 80u);
    EXPECT_EQ(Pixel(p, 0, 0), 0xFF0A141Eu);
    EXPECT_EQ(Pixel(p, 10, 10), 0xFFFF0000u) << "the corner pixel belongs to the rectangle";
    EXPECT_EQ(Pixel(p, 9, 10), 0xFF0A141Eu);
    // Alpha 128 leaves 127/255 of what lies below: red 255 becomes 127 (7F) and blue becomes 128
    // (80).
    EXPECT_EQ(Pixel(p, 39, 29), 0xFF7F0080u) << "both rectangles";
    // Half-transparent blue over red and over the background.
    EXPECT_EQ(Pixel(p, 25, 20), 0xFF7F0080u);
    // Over the background each channel is rounded to nearest: 10 * 127 / 255 = 4.98 gives 05, 20
    // gives 9.96 or 0A, and 30 gives 14.94 + 128 = 142.94 or 8F. Cutting off the fraction would
    // fail here.
    EXPECT_EQ(Pixel(p, 45, 30), 0xFF050A8Fu);
    EXPECT_EQ(Pixel(p, 50, 35), 0xFF0A141Eu) << "right and bottom edges are outside";
}

TEST_F(SwfPlayerTest, ATransparentWindowLeavesTheBackgroundClear) {
    Open(100, 80, true);
    swfw::Writer w(100, 80, 10);
    w.SetBackground(10, 20, 30);
    w.Place(1, w.DefineSolidRect(10, 10, 30, 20, Rgba{255, 0, 0, 255}));
    w.Place(2, w.DefineSolidRect(20, 15, 30, 20, Rgba{0, 0, 255, 128}));
    w.ShowFrame();
    ASSERT_EQ(Load(w), kFlashOk);
    const auto p = Picture();
    EXPECT_EQ(Pixel(p, 0, 0) >> 24, 0u);
    EXPECT_EQ(Pixel(p, 12, 12), 0xFFFF0000u);
    // Premultiplied colour would read 80000080; the full FF in blue shows that the colour is
    // stored undimmed beside its alpha.
    EXPECT_EQ(Pixel(p, 45, 30), 0x800000FFu) << "straight alpha over nothing";
}

// A picture whose every pixel differs: (x * 7, y * 5, x + y, alpha).
std::vector<uint32_t> Pattern(int w, int h, uint8_t alpha) {
    std::vector<uint32_t> p;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            p.push_back(uint32_t(alpha) << 24 | uint32_t(x * 7 & 255) << 16 | uint32_t(y * 5 & 255) << 8 |
                        uint32_t((x + y) & 255));
    return p;
}

TEST_F(SwfPlayerTest, BitmapsArePixelExactOpaqueAndWithAlpha) {
    Open(64, 48, true);
    swfw::Writer w(64, 48, 10);
    const auto opaque = Pattern(32, 48, 255);
    const auto half = Pattern(32, 48, 255);
    std::vector<uint32_t> alpha = half;
    // Because the width 32 is even, odd and even indexes form whole columns: even x is clear, odd
    // x opaque. The clear pixels keep their colour bits, so what shows must follow alpha alone.
    for (size_t i = 0; i < alpha.size(); ++i)
        alpha[i] = (alpha[i] & 0xFFFFFF) | (i % 2 ? 0xFF000000u : 0u); // every other pixel clear
    w.Place(1, w.DefineBitmapRect(w.DefineBitmap(opaque, 32, 48), 32, 48));
    w.Place(2, w.DefineBitmapRect(w.DefineBitmap(alpha, 32, 48), 32, 48), 32, 0);
    w.ShowFrame();
    ASSERT_EQ(Load(w), kFlashOk);
    const auto p = Picture();
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 32; ++x) {
            ASSERT_EQ(Pixel(p, x, y), opaque[y * 32 + x]) << x << "," << y;
            const uint32_t a = alpha[y * 32 + x];
            if (a >> 24)
                ASSERT_EQ(Pixel(p, 32 + x, y), a) << x << "," << y;
            else
                ASSERT_EQ(Pixel(p, 32 + x, y) >> 24, 0u);
        }
}

TEST_F(SwfPlayerTest, APlacementScaleAndTheStageFitStretchBitmapsByNearestPixel) {
    Open(40, 20); // the 80 x 40 stage shown at half size
    swfw::Writer w(80, 40, 10);
    const auto pattern = Pattern(20, 10, 255);
    // The placement enlarges the 20 x 10 bitmap four times to fill the stage and the window halves
    // it again, so each bitmap pixel ends as a 2 x 2 block: window x = 1 reads bitmap pixel 3 / 4
    // = 0, x = 2 reads 5 / 4 = 1.
    w.Place(1, w.DefineBitmapRect(w.DefineBitmap(pattern, 20, 10), 20, 10), 0, 0, 4, 4);
    w.ShowFrame();
    ASSERT_EQ(Load(w), kFlashOk);
    const auto p = Picture();
    // Window pixel x covers stage pixels 2x..2x+1, whose centre 2x+1 lies in bitmap pixel (2x+1)/4.
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x)
            ASSERT_EQ(Pixel(p, x, y), pattern[((2 * y + 1) / 4) * 20 + (2 * x + 1) / 4]) << x << "," << y;
}

TEST_F(SwfPlayerTest, AColourMappedBitmapReadsItsTableAndPaddedRows) {
    Open(3, 2);
    swfw::Writer w(3, 2, 10);
    // DefineBitsLossless, format 3: two table colours, rows padded to four bytes.
    const std::vector<uint8_t> raw = {255, 0, 0, 0, 0, 255, /* rows: */ 0, 1, 0, 0, 1, 1, 0, 0};
    // compressBound gives an upper limit for the buffer; compress then writes the real length back
    // into size, and the resize cuts off the unused tail before the data goes into the tag.
    uLongf size = compressBound(raw.size());
    std::vector<uint8_t> packed(size);
    compress(packed.data(), &size, raw.data(), raw.size());
    packed.resize(size);
    swfw::Bytes body;
    const uint16_t id = w.NewId();
    body.U16(id);
    body.U8(3);
    body.U16(3);
    body.U16(2);
    // The table size is stored less one, so 1 announces the two colours in the first six bytes of
    // raw.
    body.U8(1); // two colours
    body.Append(packed);
    w.Tag(20, body.data);
    w.Place(1, w.DefineBitmapRect(id, 3, 2));
    w.ShowFrame();
    ASSERT_EQ(Load(w), kFlashOk);
    const auto p = Picture();
    const uint32_t red = 0xFFFF0000u, blue = 0xFF0000FFu;
    // The index rows 0 1 0 and 1 1 0 give these colours. If the padding byte were read as a pixel,
    // the second row would start with it and come out shifted.
    EXPECT_EQ(p, (std::vector<uint32_t>{red, blue, red, blue, blue, red}));
}

// A movie of n frames in which frame f shows a solid square of colour f at depth 1.
swfw::Writer Counting(int frames, double rate = 10) {
    swfw::Writer w(16, 16, rate);
    for (int f = 0; f < frames; ++f) {
        if (f > 0)
            w.Remove(1);
        // The frame number goes into the red channel, so frame 3 reads FF030000 and a picture
        // tells which frame drew it. The byte wraps after 255, so longer movies would repeat
        // colours.
        w.Place(1, w.DefineSolidRect(0, 0, 16, 16, Rgba{static_cast<uint8_t>(f), 0, 0, 255}));
        w.ShowFrame();
    }
    return w;
}

// At ten frames a second a frame lasts 100 ticks, and the fake clock moves only when told to. The
// test calls nothing else to drive the player, so a query has to answer with the playhead already
// caught up. Frame numbers start at 0: five frames run from 0 to 4.
TEST_F(SwfPlayerTest, FramesAdvanceAtTheMovieRateOnTheTickClock) {
    Open(16, 16);
    ASSERT_EQ(Load(Counting(5)), kFlashOk);
    Put(FlashMsg::PutLoop, 0);
    EXPECT_EQ(Query(FlashMsg::GetTotalFrames), 5);
    EXPECT_EQ(Query(FlashMsg::GetCurrentFrame), 0);
    Ticks::AdvanceFake(99);
    EXPECT_EQ(Query(FlashMsg::GetCurrentFrame), 0);
    Ticks::AdvanceFake(1);
    EXPECT_EQ(Query(FlashMsg::GetCurrentFrame), 1);
    // From frame 1 these 250 ticks make two whole frames; the other 50 are not enough for a third,
    // so the playhead stands at 3.
    Ticks::AdvanceFake(250);
    EXPECT_EQ(Query(FlashMsg::GetCurrentFrame), 3);
    EXPECT_EQ(Picture()[0], 0xFF030000u) << "the picture follows the frame";
    EXPECT_EQ(Query(FlashMsg::IsPlaying), -1);
    Ticks::AdvanceFake(1000);
    EXPECT_EQ(Query(FlashMsg::GetCurrentFrame), 4);
    EXPECT_EQ(Query(FlashMsg::IsPlaying), 0) << "without looping the movie stops at its end";
}

TEST_F(SwfPlayerTest, ALoopingMovieStartsAgainAndAFarBehindOneCatchesUpFourFramesAtMost) {
    Open(16, 16);
    ASSERT_EQ(Load(Counting(3)), kFlashOk);
    // True travels as -1 and false as 0, both into the player and back.
    Put(FlashMsg::PutLoop, -1);
    EXPECT_EQ(Query(FlashMsg::GetLoop), -1);
    Query(FlashMsg::GetCurrentFrame);
    Ticks::AdvanceFake(300);
    EXPECT_EQ(Query(FlashMsg::GetCurrentFrame), 0) << "frames 1, 2, then 0 again";
    Ticks::AdvanceFake(10000);
    EXPECT_EQ(Query(FlashMsg::GetCurrentFrame), 1) << "four frames, the rest dropped";
    Ticks::AdvanceFake(100);
    EXPECT_EQ(Query(FlashMsg::GetCurrentFrame), 2);
}

// The fake clock stands still throughout, so each change of frame comes from a message and not
// from playing.
TEST_F(SwfPlayerTest, HostMessagesMoveThePlayhead) {
    Open(16, 16);
    ASSERT_EQ(Load(Counting(6)), kFlashOk);
    EXPECT_EQ(Put(FlashMsg::GotoFrame, 4), kFlashOk);
    EXPECT_EQ(Query(FlashMsg::GetCurrentFrame), 4);
    EXPECT_EQ(Query(FlashMsg::IsPlaying), -1) << "going to a frame keeps playing";
    Send(FlashMsg::Back, nullptr);
    EXPECT_EQ(Query(FlashMsg::GetCurrentFrame), 3);
    EXPECT_EQ(Query(FlashMsg::IsPlaying), 0) << "a step stops";
    Send(FlashMsg::Forward, nullptr);
    Send(FlashMsg::Forward, nullptr);
    EXPECT_EQ(Query(FlashMsg::GetCurrentFrame), 5);
    Send(FlashMsg::Forward, nullptr);
    EXPECT_EQ(Query(FlashMsg::GetCurrentFrame), 5) << "no frame after the last";
    Send(FlashMsg::Rewind, nullptr);
    EXPECT_EQ(Query(FlashMsg::GetCurrentFrame), 0);
    // A target past the end is held to the last frame. The playhead comes from frame 0, so the
    // picture is right only if the removals and placements of the skipped frames are applied too.
    Put(FlashMsg::GotoFrame, 99);
    EXPECT_EQ(Query(FlashMsg::GetCurrentFrame), 5);
    EXPECT_EQ(Picture()[0], 0xFF050000u) << "the display list rebuilt up to the frame";
    EXPECT_EQ(FlashKit::Get().FPC_Play(window_), kFlashOk);
    EXPECT_EQ(Query(FlashMsg::IsPlaying), -1);
    EXPECT_EQ(FlashKit::Get().FPC_Stop(window_), kFlashOk);
    EXPECT_EQ(Query(FlashMsg::IsPlaying), 0);
}

TEST_F(SwfPlayerTest, TheBackgroundColourIsTheMoviesUntilTheHostSetsOne) {
    Open(8, 8);
    // This colour is set before the load and gives way to the movie's own; the one set after the
    // load wins. Colours are packed as RRGGBB, without alpha.
    Put(FlashMsg::PutBackgroundColor, 0x000000);
    swfw::Writer w(8, 8, 10);
    w.SetBackground(1, 2, 3);
    w.ShowFrame();
    ASSERT_EQ(Load(w), kFlashOk);
    EXPECT_EQ(Query(FlashMsg::GetBackgroundColor), 0x010203);
    Put(FlashMsg::PutBackgroundColor, 0x405060);
    EXPECT_EQ(Picture()[0], 0xFF405060u);
}

TEST_F(SwfPlayerTest, UpdateRectanglesCoverTheChangedTilesOnly) {
    Open(128, 96);
    swfw::Writer w(128, 96, 10);
    w.SetBackground(255, 255, 255);
    const uint16_t square = w.DefineSolidRect(0, 0, 10, 10, Rgba{0, 0, 0, 255});
    w.Place(1, square, 5, 5);
    w.ShowFrame();
    // With tiles of 32 pixels the square leaves column 0, row 0 for column 2, row 1 (70 / 32 = 2,
    // 40 / 32 = 1).
    w.Move(1, 70, 40);
    w.ShowFrame();
    ASSERT_EQ(Load(w), kFlashOk);
    Query(FlashMsg::GetCurrentFrame);
    ASSERT_FALSE(rects_.empty()) << "the first picture is reported";
    rects_.clear();
    Ticks::AdvanceFake(100);
    EXPECT_EQ(Query(FlashMsg::GetCurrentFrame), 1);
    ASSERT_FALSE(rects_.empty());
    auto covered = [this](int x, int y) {
        return std::any_of(rects_.begin(), rects_.end(), [x, y](const FlashNotifyUpdateRect& r) {
            return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
        });
    };
    for (const auto& r : rects_) {
        EXPECT_EQ(r.left % 32, 0);
        EXPECT_EQ(r.top % 32, 0);
        EXPECT_LE(r.right, 128);
        EXPECT_LE(r.bottom, 96);
    }
    EXPECT_TRUE(covered(5, 5)) << "where the square was";
    EXPECT_TRUE(covered(79, 49)) << "where it is";
    // These two points lie in row 2 (90 / 32 and 70 / 32), which the square never touches, so
    // reporting the whole window would fail here.
    EXPECT_FALSE(covered(120, 90));
    EXPECT_FALSE(covered(40, 70));
    rects_.clear();
    Query(FlashMsg::GetCurrentFrame);
    EXPECT_TRUE(rects_.empty()) << "nothing changed";
}

TEST_F(SwfPlayerTest, RenderNowSendsThePaintOfTheWholeWindow) {
    Open(16, 16);
    ASSERT_EQ(Load(Counting(2)), kFlashOk);
    FlashWindows::SendMessage(window_, FlashMsg::Paint, 0, 0);
    EXPECT_EQ(paints_, 1);
    // Mouse and keys change nothing in the subset (it has no buttons).
    FlashWindows::SendMessage(window_, FlashMsg::LButtonDown, FlashMsg::LeftButtonFlag, 3 | 4 << 16);
    FlashWindows::SendMessage(window_, FlashMsg::KeyDown, 65, 65 << 16 | 1);
    EXPECT_EQ(Query(FlashMsg::GetCurrentFrame), 0);
}

// Query hands back a value even when it fails, so the result code has to be asked for. IsPlaying
// is checked by its value instead, and the picture can still be taken: opaque white.
TEST_F(SwfPlayerTest, WithoutAMovieTheQueriesFailAndThePictureIsTheBackground) {
    Open(8, 8);
    FlashResult r = kFlashOk;
    Query(FlashMsg::GetTotalFrames, &r);
    EXPECT_TRUE(FlashFailed(r));
    Query(FlashMsg::GetCurrentFrame, &r);
    EXPECT_TRUE(FlashFailed(r));
    EXPECT_EQ(Query(FlashMsg::IsPlaying), 0);
    EXPECT_EQ(Picture()[0], 0xFFFFFFFFu);
    EXPECT_TRUE(FlashFailed(FlashKit::Get().FPC_Play(window_)));
}

} // namespace
