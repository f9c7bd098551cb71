/*
 * Checks that a rendered text keeps two surfaces, one to be shown and faded and an original that
 * each fade is worked out from. Every test builds its own text objects from the fixture's font and
 * colour and compares them pixel by pixel through the two helpers. A drop shadow follows the ink
 * of the original, has an alpha of its own and is scaled along with the text. Whether shadows are
 * made at all is a switch of the whole application, so the test that turns it off has to turn it
 * on again.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/TextConvert.h"
#include "graphics/Canvas.h"
#include "graphics/Font.h"
#include "graphics/TextSurface.h"
#include "shell/Application.h"
#include "support/TestEnv.h"

namespace {

// Rows are stepped in bytes by the pitch, then x counts whole 32-bit pixels; other depths would be
// misread.
Uint32 PixelAt(SDL_Surface* s, int x, int y) {
    return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch)[x];
}
// The mask and shift come from the surface's own format, so this works wherever the alpha byte
// lies. Without an alpha mask the result is 0.
Uint32 AlphaAt(SDL_Surface* s, int x, int y) {
    return (PixelAt(s, x, y) & s->format->Amask) >> s->format->Ashift;
}

class TextSurfaceTest : public ::testing::Test {
protected:
    Font font{TextConvert::FromUtf8(orvex_test::DataPath("fonts/DejaVuSans.ttf")), 24};
    Color white{255, 255, 255, 255};
};

} // namespace

TEST_F(TextSurfaceTest, RendersTwiceAtTheFontsSize) {
    TextSurface t(u"Text", &font, white, 255, 0);
    ASSERT_NE(t.GetSurface(), nullptr);
    ASSERT_NE(t.GetOriginalSurface(), nullptr);
    EXPECT_NE(t.GetSurface(), t.GetOriginalSurface());
    const Dimension d = font.TextDim(u"Text");
    EXPECT_EQ(t.GetW(), d.width);
    EXPECT_EQ(t.GetH(), d.height);
    EXPECT_EQ(t.SrcRect(), Rectangle(0, 0, d.width, d.height));
    EXPECT_EQ(t.DstRect(), Rectangle(0, 0, d.width, d.height));
    EXPECT_EQ(t.GetName(), u"Text Surface");
}

TEST_F(TextSurfaceTest, SpacingWidensTheRendering) {
    TextSurface plain(u"abc", &font, white, 255, 0);
    TextSurface spaced(u"abc", &font, white, 255, 4);
    // Three letters have two gaps, so a spacing of 4 adds 8; nothing is added after the last
    // letter.
    EXPECT_EQ(spaced.GetW(), plain.GetW() + 8);
    EXPECT_EQ(spaced.SrcRect().width, spaced.GetW());
}

TEST_F(TextSurfaceTest, EmptyTextOrNoFontKeepsNoSurface) {
    TextSurface empty(u"", &font, white, 255, 0);
    EXPECT_EQ(empty.GetSurface(), nullptr);
    EXPECT_EQ(empty.GetW(), 0);
    Color c;
    EXPECT_EQ(empty.CreateDropShadow(c, 100), nullptr);
    // A font whose file does not exist can still be constructed and passed on; the text then
    // simply has no surfaces.
    Font missing(u"nothere.ttf", 10);
    TextSurface none(u"abc", &missing, white, 255, 0);
    EXPECT_EQ(none.GetSurface(), nullptr);
    EXPECT_EQ(none.GetOriginalSurface(), nullptr);
}

TEST_F(TextSurfaceTest, SetAlphaAlwaysWorksFromTheRenderedPixels) {
    TextSurface t(u"Wq", &font, white, 255, 0);
    SDL_Surface* s = t.GetSurface();
    SDL_Surface* orig = t.GetOriginalSurface();
    t.SetAlpha(128);
    int inked = 0;
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) {
            const Uint32 a = AlphaAt(orig, x, y);
            // Whole-number division rounds down: an alpha of 200 becomes 200 * 128 / 255 = 100.
            ASSERT_EQ(AlphaAt(s, x, y), a * 128 / 255);
            // Counts pixels with ink, because an empty rendering would pass the comparison with 0
            // equal to 0 everywhere.
            inked += a > 0;
        }
    EXPECT_GT(inked, 0);
    // Full alpha must bring back the exact original. Scaling the faded pixels again would leave
    // that 200 at 100.
    t.SetAlpha(255);
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) ASSERT_EQ(PixelAt(s, x, y), PixelAt(orig, x, y));
}

TEST_F(TextSurfaceTest, ConstructionAlphaBelowFullIsApplied) {
    TextSurface t(u"A", &font, white, 64, 0);
    EXPECT_EQ(t.GetAlpha(), 64);
    SDL_Surface* s = t.GetSurface();
    SDL_Surface* orig = t.GetOriginalSurface();
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) ASSERT_EQ(AlphaAt(s, x, y), AlphaAt(orig, x, y) * 64 / 255);
}

TEST_F(TextSurfaceTest, DropShadowFollowsTheShapeAndItsAlphaScales) {
    TextSurface t(u"Hi", &font, white, 255, 0);
    Color black(0, 0, 0, 255);
    SDL_Surface* first = t.CreateDropShadow(black, 200);
    ASSERT_NE(first, nullptr);
    Color grey(90, 90, 90, 255);
    SDL_Surface* shadow = t.CreateDropShadow(grey, 100);
    ASSERT_EQ(shadow, t.GetDropShadow()); // only the second one is kept
    // The alpha passed in is also written into the caller's colour, which came in with 255.
    EXPECT_EQ(grey.GetA(), 100);
    EXPECT_EQ(t.GetDropShadowAlpha(), 100);
    SDL_Surface* orig = t.GetOriginalSurface();
    // Pixels without ink hold white with alpha 0, and the same value is set as the colour key, so
    // they are skipped when the shadow is drawn.
    const Uint32 key = SDL_MapRGBA(shadow->format, 255, 255, 255, 0);
    EXPECT_TRUE(shadow->flags & SDL_SRCCOLORKEY);
    EXPECT_EQ(shadow->format->colorkey, key);
    for (int y = 0; y < shadow->h; ++y)
        for (int x = 0; x < shadow->w; ++x) {
            if (AlphaAt(orig, x, y) != 0) {
                ASSERT_EQ(PixelAt(shadow, x, y), SDL_MapRGBA(shadow->format, 90, 90, 90, 100));
            } else {
                ASSERT_EQ(PixelAt(shadow, x, y), key);
            }
        }
    // The two alphas multiply: 51 * 100 / 255 = 20 for each inked pixel, while the key pixels stay
    // as they are.
    t.SetAlpha(51);
    for (int y = 0; y < shadow->h; ++y) {
        for (int x = 0; x < shadow->w; ++x) {
            if (PixelAt(shadow, x, y) != key) {
                ASSERT_EQ(AlphaAt(shadow, x, y), 51u * 100 / 255);
            }
        }
    }
}

TEST_F(TextSurfaceTest, WhiteShadowFadedOutComesBack) {
    TextSurface t(u"Hi", &font, white, 255, 0);
    Color shadowColour(255, 255, 255, 255);
    SDL_Surface* shadow = t.CreateDropShadow(shadowColour, 120);
    ASSERT_NE(shadow, nullptr);
    // At alpha 0 a white shadow pixel has exactly the value of the key, so the shadow alone no
    // longer tells ink from background. The ink must still return to 120, and the loop finds it
    // through the original's alpha.
    t.SetAlpha(0);
    t.SetAlpha(255);
    SDL_Surface* orig = t.GetOriginalSurface();
    int ink = 0;
    for (int y = 0; y < shadow->h; ++y)
        for (int x = 0; x < shadow->w; ++x)
            if (AlphaAt(orig, x, y) != 0) {
                ++ink;
                ASSERT_EQ(AlphaAt(shadow, x, y), 120u);
            }
    EXPECT_GT(ink, 0);
}

TEST_F(TextSurfaceTest, NoShadowWhileDropShadowsAreOff) {
    TextSurface t(u"Hi", &font, white, 255, 0);
    Color black(0, 0, 0, 255);
    ASSERT_NE(t.CreateDropShadow(black, 100), nullptr);
    Application::AllowDropShadows(false);
    // With the switch off the call makes nothing and also drops the shadow made before.
    EXPECT_EQ(t.CreateDropShadow(black, 100), nullptr);
    EXPECT_EQ(t.GetDropShadow(), nullptr);
    Application::AllowDropShadows(true);
}
