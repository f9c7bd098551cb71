// The fade layer: the fade canvas blended over the members behind the fade priority in high
// detail, handed to a running transition, and the block pixelation that stands in for it in low
// detail.
#include "CastPaintSupport.h"

#include "shell/Framework.h"

using namespace cast_paint;

namespace {

class CastPaintFadeTest : public CastPaintFixture {
protected:
    // SDL's blend of black over a channel value at the fade canvas's alpha, within rounding.
    static void ExpectDimmed(int actual, int full, int fadeCanvasAlpha)
    {
        const int expected = full * (255 - fadeCanvasAlpha) / 255;
        EXPECT_NEAR(actual, expected, 3) << "full " << full << " under alpha " << fadeCanvasAlpha;
    }
};

TEST_F(CastPaintFadeTest, HighDetailBlendsTheFadeCanvasOnceBetweenBackAndFront)
{
    FlatBackground(kGrey);
    cast.SetFadePriority(3);
    PaintMember* back = Make(0, 0, 5, 40, 40, kRed);
    Make(50, 0, 1, 20, 20, kGreen);
    Make(80, 0, 2, 20, 20, kBlue);
    Render();
    const int repaints = host.repaints;

    cast.AdjustAlpha(128);
    EXPECT_TRUE(cast.FadeActive());
    EXPECT_EQ(fade->GetAlpha(), 127);
    EXPECT_EQ(host.repaints, repaints + 1);
    Render();
    ExpectDimmed(At(10, 10).GetR(), 255, 127);   // dimmed once, not once per front member
    EXPECT_EQ(int(At(10, 10).GetG()), 0);
    ExpectDimmed(At(120, 100).GetR(), 100, 127);
    EXPECT_RGB(At(55, 5), 0, 255, 0);             // in front of the fade
    EXPECT_RGB(At(85, 5), 0, 0, 255);

    // Deeper: the blend follows the alpha; the layer stays active without another repaint-all.
    cast.AdjustAlpha(40);
    EXPECT_EQ(fade->GetAlpha(), 215);
    EXPECT_EQ(host.repaints, repaints + 1);
    host.RepaintAll();
    Render();
    ExpectDimmed(At(10, 10).GetR(), 255, 215);

    // A new colour for the layer shows at once.
    cast.SetFadeColor(kWhite);
    Render();
    EXPECT_GT(int(At(10, 10).GetG()), 200);
    EXPECT_RGB(At(55, 5), 0, 255, 0);

    // Back at 255 the layer is gone and the picture is whole again.
    cast.AdjustAlpha(255);
    EXPECT_FALSE(cast.FadeActive());
    Render();
    EXPECT_RGB(At(10, 10), 255, 0, 0);
    EXPECT_RGB(At(120, 100), 100, 100, 100);
    EXPECT_GT(back->paints, 0);
}

TEST_F(CastPaintFadeTest, WithoutMembersInFrontTheLayerCoversEverything)
{
    FlatBackground(kGrey);
    Make(0, 0, 1, 40, 40, kRed);   // the default fade priority (-2) is in front of every member
    cast.AdjustAlpha(0);
    EXPECT_EQ(fade->GetAlpha(), 255);
    Render();
    EXPECT_RGB(At(10, 10), 0, 0, 0);
    EXPECT_RGB(At(100, 100), 0, 0, 0);
}

TEST_F(CastPaintFadeTest, ARunningTransitionDrawsTheLayerItself)
{
    FlatBackground(kGrey);
    Make(0, 0, 5, 40, 40, kRed);
    cast.AdjustAlpha(100);
    const int alpha = fade->GetAlpha();
    host.transition = true;
    cast.AdjustAlpha(50);
    EXPECT_EQ(fade->GetAlpha(), alpha);   // the transition owns the layer's alpha now
    Render();
    ASSERT_EQ(host.transitionRects.size(), 1u);
    EXPECT_EQ(host.transitionRects[0], Rectangle(0, 0, 160, 120));
    EXPECT_RGB(At(10, 10), 255, 0, 0);   // the cast did not blend it
}

TEST_F(CastPaintFadeTest, AlphaIsCappedAndDoesNothingWithoutAFadeCanvas)
{
    cast.AdjustAlpha(300);
    EXPECT_EQ(cast.GetFadeAlpha(), 255);
    EXPECT_FALSE(cast.FadeActive());

    cast.SetFadeCanvas(nullptr);
    const int repaints = host.repaints;
    cast.AdjustAlpha(100);
    EXPECT_EQ(cast.GetFadeAlpha(), 100);
    EXPECT_FALSE(cast.FadeActive());
    EXPECT_EQ(host.repaints, repaints);
    cast.SetFadeColor(kWhite);
    Make(0, 0, 1, 10, 10, kRed);
    Render();
    EXPECT_RGB(At(5, 5), 255, 0, 0);
}

TEST(CastSpecialFadeBlockSize, StaysWithinTenToTwoHundred)
{
    const struct { int alpha, size; } cases[] = {
        {255, 10}, {246, 10}, {245, 11}, {216, 40}, {128, 128}, {56, 200}, {0, 200}, {-40, 200}, {400, 10},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Cast::SpecialFadeBlockSize(c.alpha), c.size) << "alpha " << c.alpha;
}

class CastLowDetailFadeTest : public CastPaintFixture {
protected:
    void SetUp() override
    {
        CastPaintFixture::SetUp();
        app.SetHighDetail(false);
        host.fullRangeFade = true;
        // Left half white, right half black.
        screen->Clear(kBlack);
        screen->FillRect(Rectangle(0, 0, 80, 120), kWhite);
        cast.SetFadePriority(3);
    }
    Framework app;
};

TEST_F(CastLowDetailFadeTest, BlocksTakeTheMeanOfTheirCornersDarkenedByTheirSize)
{
    PaintMember* behind = Make(100, 60, 5, 20, 20, kRed);
    Make(140, 100, 1, 10, 10, kGreen);
    cursor = std::make_unique<PaintMember>(&cast, 150, 5, 1, 5, 5, kBlue, 5);
    Render();   // an ordinary frame first: the cursor is painted
    ASSERT_EQ(cursor->paints, 1);
    behind->paints = 0;

    cast.AdjustAlpha(216);   // blocks of 40, darkened to 160/200
    EXPECT_EQ(fade->GetAlpha(), 0);   // low detail leaves the layer transparent
    ASSERT_TRUE(cast.FadeActive());
    screen->AddDirtyRect(0, 0, 160, 120, true);
    cast.Paint(screen.get(), true, INT_MIN, INT_MAX);
    cast.PaintCursor(screen.get(), false);

    EXPECT_RGB(At(10, 10), 204, 204, 204);   // corners x 0 and 40: white
    EXPECT_RGB(At(39, 119), 204, 204, 204);
    EXPECT_RGB(At(40, 0), 101, 101, 101);    // corners x 40 (white) and 80 (black)
    EXPECT_RGB(At(79, 90), 101, 101, 101);
    EXPECT_RGB(At(80, 10), 0, 0, 0);
    EXPECT_RGB(At(159, 60), 0, 0, 0);        // the last block reads the last column
    EXPECT_EQ(behind->paints, 0);            // behind the fade priority: not painted
    EXPECT_RGB(At(145, 105), 0, 255, 0);     // in front: painted over the blocks
    EXPECT_EQ(cursor->paints, 1);            // no cursor during the special fade
    cast.ClearDirtyRects(true);
    cast.AddCursorDirty();
    EXPECT_TRUE(cast.GetDirtyRects().empty());
}

TEST_F(CastLowDetailFadeTest, FiftySixAndBelowIsBlack)
{
    cast.AdjustAlpha(56);
    screen->AddDirtyRect(0, 0, 160, 120, true);
    cast.Paint(screen.get(), false, INT_MIN, INT_MAX);
    for (int x = 0; x < 160; x += 13)
        EXPECT_RGB(At(x, 60), 0, 0, 0);
}

TEST_F(CastLowDetailFadeTest, OnlyAFullRangeFadeWithoutTransitionPixelates)
{
    PaintMember* m = Make(100, 10, 5, 20, 20, kRed);
    cast.AdjustAlpha(216);
    struct { bool highDetail, fullRange, transition; } cases[] = {
        {true, true, false}, {false, false, false}, {false, true, true},
    };
    for (const auto& c : cases) {
        app.SetHighDetail(c.highDetail);
        host.fullRangeFade = c.fullRange;
        host.transition = c.transition;
        EXPECT_FALSE(cast.FadeSpecial(screen.get()));
    }
    // A partial fade in low detail shows nothing of the fade: the picture stays as painted.
    app.SetHighDetail(false);
    host.fullRangeFade = false;
    host.transition = false;
    fade->SetAlpha(0);
    m->paints = 0;
    host.RepaintAll();
    Render();
    EXPECT_EQ(m->paints, 1);
    EXPECT_RGB(At(10, 10), 255, 255, 255);
    EXPECT_RGB(At(110, 20), 255, 0, 0);

    // Without an active layer there is nothing to pixelate.
    host.fullRangeFade = true;
    cast.AdjustAlpha(255);
    EXPECT_FALSE(cast.FadeSpecial(screen.get()));
}

} // namespace
