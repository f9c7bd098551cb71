// Movies the SWF player refuses, and what it skips.
#include "platform/SwfPlayerTestSupport.h"

#include <zlib.h>

namespace {

using swf_test::SwfPlayerTest;

// A small valid movie with one gray square and one frame. The broken movies below start from it,
// so each differs from a playable one only in the damage done to it.
std::vector<uint8_t> Simple() {
    swfw::Writer w(20, 20, 10);
    w.Place(1, w.DefineSolidRect(0, 0, 20, 20, swfw::Rgba{9, 9, 9, 255}));
    w.ShowFrame();
    return w.Finish(false);
}

// Writes the length into bytes 4 to 7 of the header, lowest byte first: 100 becomes 64 00 00 00 in
// hex. The movie must already have at least 8 bytes.
void SetLength(std::vector<uint8_t>& m, uint32_t length) {
    for (int i = 0; i < 4; ++i)
        m[4 + i] = static_cast<uint8_t>(length >> (8 * i));
}

// A compressed movie whose header declares `declared` bytes.
std::vector<uint8_t> Compressed(const std::vector<uint8_t>& plain, uint32_t declared) {
    // The first 8 bytes, signature, version and length, stay uncompressed in a CWS movie; only
    // what follows them is deflated.
    std::vector<uint8_t> body(plain.begin() + 8, plain.end());
    uLongf size = compressBound(body.size());
    std::vector<uint8_t> out(size);
    compress(out.data(), &size, body.data(), body.size());
    // compressBound gave the worst case, and compress has put the true size into the variable;
    // without the cut, unused bytes would trail the stream.
    out.resize(size);
    std::vector<uint8_t> m = {'C', 'W', 'S', 8, 0, 0, 0, 0};
    // The declared length counts the movie as it is after inflating, header included, so the size
    // of the plain movie is the right value here.
    SetLength(m, declared);
    m.insert(m.end(), out.begin(), out.end());
    return m;
}

// The movie is made by a function, so it is built when its test runs, and the reason is only a
// part of the expected log line.
struct Broken {
    const char* name;
    std::function<std::vector<uint8_t>()> make;
    const char* reason;
};

class Refused : public SwfPlayerTest, public ::testing::WithParamInterface<Broken> {};

TEST_P(Refused, TheMovieIsRefusedWithALogLineAndPlaysAsNoMovie) {
    Open(20, 20);
    Put(FlashMsg::PutBackgroundColor, 0x123456);
    EXPECT_TRUE(FlashFailed(Load(GetParam().make())));
    // Starts as success so that the failure below must have been set by the query.
    FlashResult r = kFlashOk;
    Query(FlashMsg::GetTotalFrames, &r);
    EXPECT_TRUE(FlashFailed(r));
    EXPECT_EQ(Query(FlashMsg::IsPlaying), 0);
    EXPECT_EQ(Picture()[0], 0xFF123456u) << "the background only";
    const std::string log = swf_test::ReadLog();
    // Exactly one line, although the player was queried and drawn after the refusal.
    EXPECT_EQ(swf_test::Count(log, "is refused and plays as no movie"), 1);
    EXPECT_NE(log.find(GetParam().reason), std::string::npos) << log;
}

const Broken kBroken[] = {
    {"Empty", [] { return std::vector<uint8_t>(); }, "too short"},
    {"NotAMovie", [] { return std::vector<uint8_t>{'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0}; }, "not an uncompressed"},
    {"Truncated",
     [] {
         auto m = Simple();
         // Drops the last 10 bytes while the header still declares the old length.
         m.resize(m.size() - 10);
         return m;
     },
     "shorter than its declared length"},
    {"DeclaresMoreThan64MB",
     [] {
         auto m = Simple();
         // One byte over the limit. The movie itself is tiny, so the declared length must be
         // checked against the limit before it is compared with the data.
         SetLength(m, 64u * 1024 * 1024 + 1);
         return m;
     },
     "more than 64 MB"},
    {"CompressedLongerThanDeclared",
     [] {
         auto m = Simple();
         // The stream inflates to 4 bytes more than declared; the next case ends 100 bytes before
         // the declared length.
         return Compressed(m, static_cast<uint32_t>(m.size() - 4));
     },
     "does not inflate to its declared length"},
    {"CompressedShorterThanDeclared",
     [] {
         auto m = Simple();
         return Compressed(m, static_cast<uint32_t>(m.size() + 100));
     },
     "does not inflate to its declared length"},
    {"CompressedGarbage",
     [] {
         std::vector<uint8_t> m = {'C', 'W', 'S', 8, 100, 0, 0, 0, 1, 2, 3, 4, 5, 6};
         return m;
     },
     "does not inflate"},
    {"ATagRunsPastTheEnd",
     [] {
         // The bytes inserted before the two-byte End tag read as 0x033F: code 12 in the upper ten
         // bits, and 0x3F in the lower six, which announces a four-byte length. That length is
         // 0x3E8, or 1000, with nothing behind it.
         auto m = Simple();
         // The last tag before End claims 1000 bytes.
         m.insert(m.end() - 2, {0x3F, 0x03, 0xE8, 0x03, 0x00, 0x00});
         // The header must match the new size, or the movie would be refused for its length and
         // the tag never reached.
         SetLength(m, static_cast<uint32_t>(m.size()));
         return m;
     },
     "runs past the end"},
    {"AShapeCutShort",
     [] {
         swfw::Writer w(20, 20, 10);
         // The byte 0x50 starts with the bits 01010, so four fields of 10 bits should follow, but
         // only 3 bits are left.
         w.Tag(2, {1, 0, 0x50}); // DefineShape: an id and half a rectangle
         w.ShowFrame();
         return w.Finish(false);
     },
     "cut short"},
    {"ABitmapOfAnUnknownFormat",
     [] {
         swfw::Writer w(20, 20, 10);
         // The body is the id 1, the format 7, then width 1 and height 1 as 16-bit numbers.
         w.Tag(20, {1, 0, 7, 1, 0, 1, 0});
         w.ShowFrame();
         return w.Finish(false);
     },
     "unknown format"},
    {"AHugeBitmap",
     [] {
         swfw::Writer w(20, 20, 10);
         // No pixel data follows, so the size has to be refused before anything is inflated or
         // allocated for it.
         w.Tag(36, {1, 0, 5, 0x01, 0x40, 0x01, 0x40}); // 16385 x 16385
         w.ShowFrame();
         return w.Finish(false);
     },
     "larger than 8192 pixels"},
    {"ABitmapWhoseDataEndsEarly",
     [] {
         swfw::Writer w(20, 20, 10);
         // A 10 x 10 bitmap with 4 bytes a pixel needs 400 bytes. This stream is intact but holds
         // 392, two pixels short.
         std::vector<uint8_t> raw(10 * 10 * 4 - 8, 0xFF);
         uLongf size = compressBound(raw.size());
         std::vector<uint8_t> packed(size);
         compress(packed.data(), &size, raw.data(), raw.size());
         packed.resize(size);
         std::vector<uint8_t> body = {1, 0, 5, 10, 0, 10, 0};
         body.insert(body.end(), packed.begin(), packed.end());
         w.Tag(36, body);
         w.ShowFrame();
         return w.Finish(false);
     },
     "does not inflate"},
};

// The names become parts of test names, so they must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Movies, Refused, ::testing::ValuesIn(kBroken),
                         [](const ::testing::TestParamInfo<Broken>& info) { return std::string(info.param.name); });

TEST_F(SwfPlayerTest, AMissingFileIsRefusedToo) {
    Open(20, 20);
    FlashMsgText m;
    m.text = "nowhere.swf";
    Send(FlashMsg::LoadMovie, &m);
    EXPECT_TRUE(FlashFailed(m.result));
    EXPECT_NE(swf_test::ReadLog().find("cannot be opened"), std::string::npos);
}

// FileAttributes opens every movie from version 8 on: read quietly, never named as skipped.
TEST_F(SwfPlayerTest, TagsOutsideTheSubsetAreSkippedAndNamedOnceInTheLog) {
    Open(20, 20);
    swfw::Writer w(20, 20, 10);
    w.Tag(69, {0x08, 0, 0, 0});      // FileAttributes
    w.Tag(77, {'<', 'x', '/', '>', 0}); // Metadata
    w.DefineDeviceFont("_sans");
    w.Place(1, w.DefineSolidRect(0, 0, 20, 20, swfw::Rgba{1, 2, 3, 255}));
    w.Tag(77, {0});
    w.ShowFrame();
    // Comes after the first frame, yet it is expected in the same single log line as the tags
    // before it.
    w.Tag(200, {1, 2, 3});
    w.ShowFrame();
    ASSERT_EQ(Load(w), kFlashOk);
    EXPECT_EQ(Picture()[0], 0xFF010203u) << "the rest plays";
    const std::string log = swf_test::ReadLog();
    EXPECT_EQ(swf_test::Count(log, "tags outside the subset"), 1);
    // Metadata occurs twice but is named once, and the list runs by tag number: DefineFont2 comes
    // before Metadata although it stands later in the movie.
    EXPECT_NE(log.find("DefineFont2 (48), Metadata (77), tag 200"), std::string::npos) << log;
    EXPECT_EQ(log.find("FileAttributes"), std::string::npos) << log;
}

TEST_F(SwfPlayerTest, ACompressedMovieOfTheRightLengthPlays) {
    Open(20, 20);
    swfw::Writer w(20, 20, 10);
    w.Place(1, w.DefineSolidRect(0, 0, 20, 20, swfw::Rgba{7, 8, 9, 255}));
    w.ShowFrame();
    ASSERT_EQ(Load(w.Finish(true)), kFlashOk);
    EXPECT_EQ(Picture()[0], 0xFF070809u);
}

} // namespace
