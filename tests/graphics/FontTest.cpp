// Fonts measured against DejaVu Sans: every expected size comes from the face's own metrics.
#include <gtest/gtest.h>

#include <SDL/SDL_ttf.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "core/Debug.h"
#include "core/StringUtils.h"
#include "core/TextConvert.h"
#include "graphics/Font.h"
#include "platform/TtfText.h"
#include "support/TestEnv.h"

namespace {

std::u16string FontPath() { return TextConvert::FromUtf8(orvex_test::DataPath("fonts/DejaVuSans.ttf")); }

// Width and height of one line as the library measures it.
Dimension LibSize(TTF_Font* f, const std::u16string& line) {
    std::vector<Uint16> buf(line.begin(), line.end());
    buf.push_back(0);
    int w = 0, h = 0;
    EXPECT_EQ(TTF_SizeUNICODE(f, buf.data(), &w, &h), 0);
    return Dimension(w, h);
}

Uint32 AlphaAt(SDL_Surface* s, int x, int y) {
    const Uint32 p = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch)[x];
    return (p & s->format->Amask) >> s->format->Ashift;
}

long long TotalInk(SDL_Surface* s) {
    long long sum = 0;
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) sum += AlphaAt(s, x, y);
    return sum;
}

struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

class FontTest : public ::testing::Test {
protected:
    Font font{FontPath(), 20};
    TTF_Font* ttf() { return font.GetTTF(); }
};

} // namespace

TEST_F(FontTest, OpensAndAnswersTheFaceMetrics) {
    ASSERT_TRUE(font.IsOpen());
    EXPECT_EQ(font.Ascent(), TTF_FontAscent(ttf()));
    EXPECT_EQ(font.Descent(), TTF_FontDescent(ttf()));
    EXPECT_EQ(font.GetH(), TTF_FontHeight(ttf()));
    EXPECT_EQ(font.LineSkip(), TTF_FontLineSkip(ttf()));
    EXPECT_FALSE(font.Monospaced());
    EXPECT_EQ(font.GetName(), u"Font 1");

    Font styled(FontPath(), 14, TTF_STYLE_BOLD);
    ASSERT_TRUE(styled.IsOpen());
    EXPECT_EQ(TTF_GetFontStyle(styled.GetTTF()), TTF_STYLE_BOLD);
    EXPECT_EQ(styled.GetName(), u"Font 2");
    EXPECT_EQ(Font().GetName(), u"Font 0");

    Font mono(TextConvert::FromUtf8("/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf"), 12);
    if (mono.IsOpen()) {
        EXPECT_TRUE(mono.Monospaced());
    }
}

TEST_F(FontTest, MissingFileLeavesNoFaceAndMeasuresNothing) {
    Font missing(u"fonts/nothere.ttf", 12);
    EXPECT_FALSE(missing.IsOpen());
    EXPECT_EQ(missing.TextDim(u"abc"), Dimension(0, 0));
    EXPECT_EQ(missing.GetH(), 0);
    EXPECT_EQ(missing.RenderBlended(u"abc", Color(), 0), nullptr);
    EXPECT_EQ(missing.RenderBlended(u"abc", Color(), 3), nullptr);

    // A failed Init closes what was open before.
    Font reopened(FontPath(), 12);
    ASSERT_TRUE(reopened.IsOpen());
    EXPECT_FALSE(reopened.Init(u"nothere.ttf", 12, 0));
    EXPECT_FALSE(reopened.IsOpen());
}

TEST_F(FontTest, TextDimTakesTheWidestLineAndSumsLineHeights) {
    const int h = LibSize(ttf(), u"ab").height;
    EXPECT_EQ(font.TextDim(u"ab"), LibSize(ttf(), u"ab"));
    EXPECT_EQ(font.TextDim(u"ab\nlonger line"), Dimension(LibSize(ttf(), u"longer line").width, 2 * h));
    EXPECT_EQ(font.TextDim(u"longer line\nab"), Dimension(LibSize(ttf(), u"longer line").width, 2 * h));
    // The empty line after a final line feed still counts.
    EXPECT_EQ(font.TextDim(u"ab\n"), Dimension(LibSize(ttf(), u"ab").width, 2 * h));
    EXPECT_EQ(font.TextDim(u""), Dimension(0, h));
}

TEST_F(FontTest, ParseStrGivesLastHeightPlusLineSkips) {
    std::vector<std::u16string> lines;
    Dimension dim;
    font.ParseStr(u"one\nthree three\ntwo", lines, dim);
    ASSERT_EQ(lines, (std::vector<std::u16string>{u"one", u"three three", u"two"}));
    EXPECT_EQ(dim.width, LibSize(ttf(), u"three three").width);
    EXPECT_EQ(dim.height, LibSize(ttf(), u"two").height + 2 * font.LineSkip());

    std::vector<std::u16string> trailing;
    font.ParseStr(u"a\n", trailing);
    EXPECT_EQ(trailing, (std::vector<std::u16string>{u"a", u""}));
}

TEST_F(FontTest, CopiesShareTheFaceUntilTheLastOneGoes) {
    auto original = std::make_unique<Font>(FontPath(), 18);
    TTF_Font* face = original->GetTTF();
    ASSERT_NE(face, nullptr);
    Font copy(*original);
    Font assigned;
    assigned = *original;
    EXPECT_EQ(copy.GetTTF(), face);
    EXPECT_EQ(assigned.GetTTF(), face);
    const Dimension expected = original->TextDim(u"shared");
    original.reset();
    EXPECT_EQ(copy.TextDim(u"shared"), expected);
    copy.Close();
    EXPECT_FALSE(copy.IsOpen());
    EXPECT_EQ(assigned.TextDim(u"shared"), expected);
}

TEST(FontLibraryTest, FontsHoldTrueTypeThemselves) {
    ASSERT_EQ(TTF_WasInit(), 0);
    {
        Font f(FontPath(), 10);
        EXPECT_TRUE(f.IsOpen());
        EXPECT_GT(TTF_WasInit(), 0);
        Font g(f);
    }
    EXPECT_EQ(TTF_WasInit(), 0);

    // Someone else's start and stop do not pull the library from under an open face.
    Font kept(FontPath(), 10);
    TTF_Init();
    TTF_Quit();
    EXPECT_EQ(kept.TextDim(u"x"), LibSize(kept.GetTTF(), u"x"));
}

TEST_F(FontTest, RenderWithoutSpacingIsTheLibraryOutput) {
    Surface s(font.RenderBlended(u"Hello", Color(10, 20, 30, 255), 0));
    ASSERT_TRUE(s);
    EXPECT_EQ(Dimension(s->w, s->h), LibSize(ttf(), u"Hello"));
    EXPECT_EQ(s->format->BitsPerPixel, 32);
    EXPECT_NE(s->format->Amask, 0u);
    EXPECT_EQ(font.RenderBlended(u"", Color(), 0), nullptr);
}

TEST_F(FontTest, SpacingAddsPixelsBetweenNeighbours) {
    struct Case {
        std::u16string text;
        int spacing;
    };
    const Case cases[] = {{u"HIH", 3}, {u"HIH", 1}, {u"mnm", 7}, {u"HIH", -1}, {u"ab cd", 2}, {u"AVAT", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(TextConvert::ToUtf8(c.text) + " spacing " + std::to_string(c.spacing));
        Surface plain(font.RenderBlended(c.text, Color(255, 255, 255, 255), 0));
        Surface spaced(font.RenderBlended(c.text, Color(255, 255, 255, 255), c.spacing));
        ASSERT_TRUE(plain);
        ASSERT_TRUE(spaced);
        const int gaps = static_cast<int>(c.text.size()) - 1;
        EXPECT_EQ(spaced->w, plain->w + c.spacing * gaps);
        EXPECT_EQ(spaced->h, plain->h);
        EXPECT_EQ(spaced->format->Amask, plain->format->Amask);
        if (c.spacing > 0) {
            // Glyphs moved apart, none lost or doubled.
            EXPECT_EQ(TotalInk(spaced.get()), TotalInk(plain.get()));
        }
    }
}

TEST_F(FontTest, SpacedGlyphSitsWhereTheLibraryPutsIt) {
    // One character has no neighbour: the composition must match the library pixel for pixel,
    // including glyphs that reach left of their pen (j) or below the base line (g).
    for (char16_t ch : std::u16string(u"Hgjy.W")) {
        SCOPED_TRACE(static_cast<int>(ch));
        const std::u16string text(1, ch);
        Surface plain(font.RenderBlended(text, Color(0, 0, 255, 255), 0));
        Surface spaced(font.RenderBlended(text, Color(0, 0, 255, 255), 4));
        ASSERT_TRUE(plain && spaced);
        ASSERT_EQ(spaced->w, plain->w);
        ASSERT_EQ(spaced->h, plain->h);
        int differing = 0;
        for (int y = 0; y < plain->h; ++y)
            for (int x = 0; x < plain->w; ++x)
                if (AlphaAt(plain.get(), x, y) != AlphaAt(spaced.get(), x, y)) ++differing;
        EXPECT_EQ(differing, 0);
    }
}

TEST_F(FontTest, SpacedTextReachingBelowTheFaceIsAsTallAsTheLibrarysRendering) {
    // Marks below the base line that reach past the face's descent at this size: the library
    // makes its rendering taller for them, and so must the spaced one.
    auto inkInRow = [](SDL_Surface* s, int y) {
        long long sum = 0;
        for (int x = 0; x < s->w; ++x) sum += AlphaAt(s, x, y);
        return sum;
    };
    for (const std::u16string& text : {std::u16string(u"a\u0316b"), std::u16string(u"g\u0317y"), std::u16string(u"Hg")}) {
        SCOPED_TRACE(TextConvert::ToUtf8(text));
        Surface plain(font.RenderBlended(text, Color(255, 255, 255, 255), 0));
        Surface spaced(font.RenderBlended(text, Color(255, 255, 255, 255), 2));
        ASSERT_TRUE(plain && spaced);
        ASSERT_EQ(spaced->h, plain->h);
        // Nothing cut off at the bottom.
        EXPECT_EQ(inkInRow(spaced.get(), spaced->h - 1) > 0, inkInRow(plain.get(), plain->h - 1) > 0);
    }
    EXPECT_GT(font.TextDim(u"a\u0316b").height, font.GetH()); // the case the test is about
}

TEST_F(FontTest, SpacedTextKeepsTheColour) {
    Surface s(font.RenderBlended(u"AB", Color(200, 100, 50, 255), 2));
    ASSERT_TRUE(s);
    bool inked = false;
    for (int y = 0; y < s->h; ++y) {
        for (int x = 0; x < s->w; ++x) {
            if (AlphaAt(s.get(), x, y) == 0) continue;
            inked = true;
            Uint8 r, g, b, a;
            SDL_GetRGBA(reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch)[x], s->format,
                        &r, &g, &b, &a);
            ASSERT_EQ(r, 200);
            ASSERT_EQ(g, 100);
            ASSERT_EQ(b, 50);
        }
    }
    EXPECT_TRUE(inked);
}

TEST_F(FontTest, WordWrapMeasuresWithTheFont) {
    // Room for "aaa bbb" but not for the third word.
    const int width = font.TextDim(u"aaa bbb ").width + font.TextDim(u"c").width;
    std::vector<std::u16string> lines;
    StringUtils::WordWrap(u"aaa bbb ccc", lines, width, &font);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(StringUtils::Trim(lines[1]), u"ccc");
}

// A size from a file far beyond any screen (a journal asked for 1588) opens the face at the
// largest size, with a log line: its text pictures took half a gigabyte.
TEST(FontSizeTest, ASizeBeyondTheLargestOpensAtTheLargestWithALogLine) {
    Debug::ResetForTest();
    Font huge(FontPath(), 1588);
    ASSERT_TRUE(huge.IsOpen());
    Font largest(FontPath(), Font::kMaxSize);
    EXPECT_EQ(huge.GetH(), largest.GetH());
    EXPECT_LT(huge.GetH(), 2 * Font::kMaxSize);
    Debug::DebugFlush();
    std::ifstream in("debug.txt");
    const std::string log((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(log.find("of size 1588 cut to 256"), std::string::npos);
    Debug::ResetForTest();
}

// The library's string renderer moves only a first glyph that reaches left of its pen; a later
// one (a combining mark after a space, as a news line from the update server may hold) was
// written before the picture's pixels and broke the heap. Such a text is composed glyph by
// glyph, inside its picture; every other text is still the library's.
TEST_F(FontTest, AMarkReachingLeftOfTheTextIsDrawnInsideThePicture) {
    ASSERT_TRUE(font.IsOpen());
    TTF_Font* face = font.GetTTF();
    EXPECT_FALSE(TtfText::LibraryDrawsInside(face, u" \u0489\ufffd\ufffd\ufffd"));
    for (const char16_t* text : {u"Hello", u"jump and jive", u"\u0489 first", u"A", u""})
        EXPECT_TRUE(TtfText::LibraryDrawsInside(face, text)) << TextConvert::ToUtf8(text);

    SDL_Surface* s = font.RenderBlended(u" \u0489\ufffd", Color(10, 20, 30, 255), 0);
    ASSERT_NE(s, nullptr);
    EXPECT_GT(s->w, 0);
    EXPECT_LE(s->w, font.TextDim(u" \u0489\ufffd").width + 16);
    Uint32 ink = 0;
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x)
            ink = std::max(ink, (reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch)[x] >> 24));
    SDL_UnlockSurface(s);
    EXPECT_GT(ink, 0u);
    SDL_FreeSurface(s);
}

// A text from a file may hold NULs. The library's functions stop at the first one, and so does
// every path of ours: composing the NUL's glyph as well made a wider picture than the one
// measured, and leaked that glyph (the library's cache never frees it).
TEST_F(FontTest, ATextEndsAtItsFirstNulInEveryRenderingPath) {
    const std::u16string withNul(u"AB\0CD", 5);
    const std::u16string markWithNul(u" \u0489\0X", 4);
    struct Case {
        std::u16string text, upToNul;
        int spacing;
    };
    const Case cases[] = {{withNul, u"AB", 0}, {withNul, u"AB", 2}, {markWithNul, u" \u0489", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(TextConvert::ToUtf8(c.upToNul) + " spacing " + std::to_string(c.spacing));
        Surface whole(font.RenderBlended(c.text, Color(255, 255, 255, 255), c.spacing));
        Surface cut(font.RenderBlended(c.upToNul, Color(255, 255, 255, 255), c.spacing));
        ASSERT_TRUE(whole && cut);
        EXPECT_EQ(Dimension(whole->w, whole->h), Dimension(cut->w, cut->h));
        EXPECT_EQ(TotalInk(whole.get()), TotalInk(cut.get()));
    }
    EXPECT_EQ(font.RenderBlended(std::u16string(u"\0A", 2), Color(), 3), nullptr);
}
