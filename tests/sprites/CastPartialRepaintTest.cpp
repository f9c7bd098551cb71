// Members painted over a small dirty area touch only that area: what a partial repaint leaves
// on screen is what a full repaint paints.
#include "CastPaintSupport.h"

#include <cstring>

#include "core/TextConvert.h"
#include "graphics/Font.h"
#include "sprites/CastMemberImage.h"
#include "sprites/CastMemberText.h"
#include "sprites/CastMemberTextImage.h"
#include "support/TestEnv.h"

using namespace cast_paint;

namespace {

class PartialRepaintTest : public CastPaintFixture {
protected:
    std::vector<Uint32> Pixels()
    {
        SDL_Surface* s = screen->GetSurface();
        std::vector<Uint32> out(static_cast<size_t>(s->w * s->h));
        for (int y = 0; y < s->h; ++y)
            std::memcpy(&out[static_cast<size_t>(y * s->w)], static_cast<Uint8*>(s->pixels) + y * s->pitch,
                        static_cast<size_t>(s->w) * 4);
        return out;
    }
    // The frames of a pointer passing over: one small dirty area after the other.
    void PassOver(int x0, int y, int to)
    {
        for (int x = x0; x < to; x += 3) {
            cast.AddDirtyRect(static_cast<short>(x), static_cast<short>(y), 4, 4, false);
            Frame(host.now + 16);
        }
    }
    // Pixels that differ from a full repaint of the same cast.
    int DiffersFromFullRepaint()
    {
        const std::vector<Uint32> partial = Pixels();
        host.RepaintAll();
        Frame(host.now);
        const std::vector<Uint32> full = Pixels();
        int differing = 0;
        for (size_t i = 0; i < full.size(); ++i)
            differing += partial[i] != full[i] ? 1 : 0;
        return differing;
    }
};

TEST_F(PartialRepaintTest, TextIsNotBlendedAgainOutsideTheDirtyArea)
{
    FlatBackground(kGrey);
    Font font(TextConvert::FromUtf8(orvex_test::DataPath("fonts/DejaVuSans.ttf")), 20);
    auto* text = new CastMemberText(&cast, u"Hover me", &font, kWhite, kWhite, kBlack, 120, 10, 40, 5);
    text->SetDropShadow(2, 2, kBlack, 128);
    host.RepaintAll();
    Frame(16);
    PassOver(10, 48, 120);
    EXPECT_EQ(DiffersFromFullRepaint(), 0);
    cast.SafeDelete(text);
    Frame(host.now + 16);
}

TEST_F(PartialRepaintTest, SkewedRowsStayInsideTheDirtyArea)
{
    FlatBackground(kGrey);
    Canvas::SetDefaultPixelFormat(screen->GetSurface()->format);
    auto picture = NewCanvas(60, 40, kRed);
    Image image(picture.get());
    auto* skewed = new CastMemberImage(&cast, &image, 20, 30, 10, false);
    skewed->SetSkew(40.0, true);
    // In front of the skewed picture, over part of its rows.
    Make(30, 40, 5, 40, 20, kBlue);
    host.RepaintAll();
    Frame(16);
    PassOver(24, 44, 80);
    EXPECT_EQ(DiffersFromFullRepaint(), 0);
    Canvas::SetDefaultPixelFormat(nullptr);
}

// A picture just above the screen whose drop shadow reaches onto it: the shadow is repainted
// with what is around it and goes when the picture is hidden.
TEST_F(PartialRepaintTest, AShadowOnScreenFromAPictureOffScreenIsRepaintedAndErased)
{
    FlatBackground(kGrey);
    Canvas::SetDefaultPixelFormat(screen->GetSurface()->format);
    auto picture = NewCanvas(30, 10, kRed);
    Color corner = kGreen; // the shadow leaves out the colour of the top-left pixel
    Canvas::SetPixel(picture->GetSurface(), 0, 0, corner);
    Image image(picture.get());
    auto* above = new CastMemberImage(&cast, &image, 40, -12, 10, false);
    above->SetDropShadow(2, 6, kBlack, 200);
    Make(10, 60, 5, 10, 10, kBlue); // a dirty area elsewhere, listed first
    host.RepaintAll();
    Frame(16);
    EXPECT_LT(int(At(46, 1).GetR()), 50); // the shadow is on screen
    cast.AddDirtyRect(10, 60, 10, 10, false);
    cast.AddDirtyRect(44, 0, 8, 4, false);
    Frame(32);
    EXPECT_EQ(DiffersFromFullRepaint(), 0);
    above->Hide();
    Frame(48);
    EXPECT_EQ(DiffersFromFullRepaint(), 0);
    EXPECT_RGB(At(46, 1), 100, 100, 100);
    Canvas::SetDefaultPixelFormat(nullptr);
}

// A text image that shrinks to a new text leaves nothing of the old one behind.
TEST_F(PartialRepaintTest, ATextImageResizedToANewTextErasesTheOldOne)
{
    FlatBackground(kGrey);
    Font font(TextConvert::FromUtf8(orvex_test::DataPath("fonts/DejaVuSans.ttf")), 14);
    auto* text = new CastMemberTextImage(&cast, u"A long old text", &font, kWhite, 10, 40, 5, 0, 0);
    host.RepaintAll();
    Frame(16);
    text->SetText(u"g", true);
    Frame(32);
    EXPECT_EQ(DiffersFromFullRepaint(), 0);
    cast.SafeDelete(text);
    Frame(48);
}

} // namespace
