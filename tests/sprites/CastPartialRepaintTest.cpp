// Members painted over a small dirty area touch only that area: what a partial repaint leaves
// on screen is what a full repaint paints.
#include "CastPaintSupport.h"

#include <cstring>

#include "core/TextConvert.h"
#include "graphics/Font.h"
#include "sprites/CastMemberImage.h"
#include "sprites/CastMemberText.h"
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

} // namespace
