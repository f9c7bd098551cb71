// The cast's background: a picture drawn under the dirty rectangles with a vertical offset and
// fill colour, a zoomed copy drawn from an offset, the scrolling picture, and backgrounds named in
// the image index, which stay locked there while shown.
#include "CastPaintSupport.h"

#include <filesystem>
#include <fstream>

#include "core/ConfigFileGame.h"
#include "graphics/ImageResource.h"
#include "graphics/ImageResources.h"
#include "shell/Framework.h"

using namespace cast_paint;

namespace {

// Row y of the picture is (y mod 256, 40 x (y / 256), 7): every row can be told apart.
std::unique_ptr<Canvas> RowPicture(int w, int h)
{
    auto canvas = NewCanvas(w, h, kBlack);
    for (int y = 0; y < h; ++y)
        canvas->FillRect(Rectangle(0, static_cast<short>(y), static_cast<short>(w), 1),
                         Color(static_cast<unsigned char>(y % 256), static_cast<unsigned char>(40 * (y / 256)), 7, 255));
    return canvas;
}

// The picture row that screen pixel (x, y) shows.
int RowShown(Canvas& screen, int x, int y)
{
    const Color c = screen.GetPixel(x, y);
    EXPECT_EQ(int(c.GetB()), 7) << "not the picture at " << x << "," << y;
    return c.GetR() + 256 * (c.GetG() / 40);
}

class CastPaintBackgroundTest : public CastPaintFixture {};

TEST_F(CastPaintBackgroundTest, OffsetPictureWithTheFillColourAbove)
{
    backdrop = RowPicture(160, 120);
    cast.SetBackground(new Image(backdrop.get()));
    cast.SetBackgroundOffset(30, kBlue);
    Make(100, 100, 1, 10, 10, kRed);
    host.RepaintAll();
    Render();
    EXPECT_RGB(At(5, 0), 0, 0, 255);
    EXPECT_RGB(At(150, 29), 0, 0, 255);
    EXPECT_EQ(RowShown(*screen, 5, 30), 0);
    EXPECT_EQ(RowShown(*screen, 5, 119), 89);
    EXPECT_RGB(At(105, 105), 255, 0, 0);   // members on top of it

    // Without an offset the strip is not filled.
    cast.SetBackgroundOffset(0, kBlue);
    host.RepaintAll();
    Render();
    EXPECT_EQ(RowShown(*screen, 5, 0), 0);
    EXPECT_EQ(RowShown(*screen, 5, 119), 119);
}

TEST_F(CastPaintBackgroundTest, DrawsOnlyInsideTheClipAndRestoresIt)
{
    FlatBackground(kGrey);
    cast.SetBackgroundOffset(20, kBlue);
    screen->Clear(kWhite);
    Rectangle before(1, 2, 150, 110);
    screen->SetClipRect(before);
    Rectangle clip(10, 10, 20, 20);
    cast.PaintBackground(screen.get(), &clip);
    EXPECT_EQ(screen->GetClipRect(), before);
    EXPECT_RGB(At(15, 15), 0, 0, 255);        // strip above the offset, inside the clip
    EXPECT_RGB(At(25, 25), 100, 100, 100);    // the picture, inside the clip
    EXPECT_RGB(At(9, 15), 255, 255, 255);
    EXPECT_RGB(At(30, 25), 255, 255, 255);
    EXPECT_RGB(At(15, 30), 255, 255, 255);
    EXPECT_RGB(At(15, 9), 255, 255, 255);

    // No clip: the whole canvas.
    screen->SetClipRect(nullptr);
    cast.PaintBackground(screen.get(), nullptr);
    EXPECT_RGB(At(150, 5), 0, 0, 255);
    EXPECT_RGB(At(150, 100), 100, 100, 100);
}

TEST_F(CastPaintBackgroundTest, ZoomedCopyIsDrawnFromItsOffsetAndDroppedAtFactorOne)
{
    // Quadrants of 20 x 20: red, green / blue, white.
    backdrop = NewCanvas(40, 40, kRed);
    backdrop->FillRect(Rectangle(20, 0, 20, 20), kGreen);
    backdrop->FillRect(Rectangle(0, 20, 20, 20), kBlue);
    backdrop->FillRect(Rectangle(20, 20, 20, 20), kWhite);
    cast.SetBackground(new Image(backdrop.get()));
    const int repaints = host.repaints;

    cast.ZoomBackground(2.0f, 20, 20);
    EXPECT_EQ(host.repaints, repaints + 1);
    screen->Clear(kBlack);
    Render();
    EXPECT_RGB(At(2, 2), 255, 0, 0);         // zoomed (22, 22): picture (11, 11)
    EXPECT_RGB(At(30, 5), 0, 255, 0);        // zoomed (50, 25): picture (25, 12)
    EXPECT_RGB(At(5, 30), 0, 0, 255);
    EXPECT_RGB(At(30, 30), 255, 255, 255);
    EXPECT_RGB(At(70, 70), 0, 0, 0);         // beyond the copy

    cast.ZoomBackground(1.0f, 20, 20);
    screen->Clear(kBlack);
    Render();
    EXPECT_RGB(At(5, 5), 255, 0, 0);
    EXPECT_RGB(At(25, 5), 0, 255, 0);
    EXPECT_RGB(At(30, 30), 255, 255, 255);
    EXPECT_RGB(At(45, 45), 0, 0, 0);
}

TEST_F(CastPaintBackgroundTest, ReplacingTheBackgroundRepaintsAndKeepsTheSameImage)
{
    const int repaints = host.repaints;
    cast.SetBackground(static_cast<Image*>(nullptr));
    EXPECT_EQ(host.repaints, repaints);
    FlatBackground(kGrey);
    EXPECT_EQ(host.repaints, repaints + 1);
    Image* image = cast.GetBackground();
    cast.SetBackground(image);   // the same picture again stays as it is
    ASSERT_EQ(cast.GetBackground(), image);
    host.RepaintAll();
    Render();
    EXPECT_RGB(At(80, 60), 100, 100, 100);
    cast.DeleteBackground();
    EXPECT_EQ(cast.GetBackground(), nullptr);
}

// The scrolling background covers the game's 800 x 600 picture.
class CastScrollingBackgroundTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Rectangle::SetScreenWH(800, 600);
        app.GetGameConfig()->_scrollBackground = 10;   // one pixel per 10 ms, wraps every 6 s
        cast.SetBackground(new Image(picture.get()));
    }
    void TearDown() override { Ticks::ClearFake(); }

    Framework app;
    std::unique_ptr<Canvas> picture = RowPicture(800, 600);
    std::unique_ptr<Canvas> screen = NewCanvas(800, 600, kBlack);
    Cast cast{nullptr, nullptr};
};

TEST_F(CastScrollingBackgroundTest, PictureSlidesDownAndWraps)
{
    const struct { unsigned ticks; int d; } cases[] = {
        {60000, 0}, {61000, 100}, {65990, 599}, {66010, 1},
    };
    for (const auto& c : cases) {
        Ticks::SetFake(c.ticks);
        cast.PaintBackground(screen.get(), nullptr);
        EXPECT_EQ(RowShown(*screen, 400, c.d), 0) << c.ticks;
        EXPECT_EQ(RowShown(*screen, 10, 599), 599 - c.d) << c.ticks;
        if (c.d > 0) {
            EXPECT_EQ(RowShown(*screen, 790, 0), 600 - c.d) << c.ticks;
            EXPECT_EQ(RowShown(*screen, 790, c.d - 1), 599) << c.ticks;
        }
    }
}

TEST_F(CastScrollingBackgroundTest, SlowScrollDoesNotOverflow)
{
    app.GetGameConfig()->_scrollBackground = 20000;   // a period of 12,000,000 ms
    Ticks::SetFake(11400000);
    cast.PaintBackground(screen.get(), nullptr);
    EXPECT_EQ(RowShown(*screen, 400, 570), 0);
    EXPECT_EQ(RowShown(*screen, 400, 0), 30);
}

TEST_F(CastScrollingBackgroundTest, OffsetAndFillAreNotUsedWhileScrolling)
{
    cast.SetBackgroundOffset(50, kBlue);
    Ticks::SetFake(60000);
    cast.PaintBackground(screen.get(), nullptr);
    EXPECT_EQ(RowShown(*screen, 400, 0), 0);
    EXPECT_EQ(RowShown(*screen, 400, 49), 49);
}

// Backgrounds named in the image index.
class CastIndexBackgroundTest : public CastPaintFixture {
protected:
    void SetUp() override
    {
        CastPaintFixture::SetUp();
        std::filesystem::create_directories("cfg");
        SDL_Surface* picture = NewSurface(160, 120);
        SDL_FillRect(picture, nullptr, SDL_MapRGB(picture->format, 10, 200, 30));
        ASSERT_EQ(SDL_SaveBMP(picture, "bg.bmp"), 0);
        SDL_FreeSurface(picture);
        std::ofstream("cfg/images.cfg") << "[images]\nbg=bg.bmp\nother=bg.bmp\n";
        index = std::make_unique<ImageResources>();
    }
    std::unique_ptr<ImageResources> index;
};

TEST_F(CastIndexBackgroundTest, KeyLocksTheGridWhileShownAndNeverDeletesIt)
{
    ImageResource* grid = ImageResources::Get(u"bg");
    ASSERT_NE(grid, nullptr);
    // Another image over the grid allowed deletion; the background still must not delete it.
    grid->AllowImageDelete(true);

    cast.SetBackground(u"bg");
    ASSERT_NE(cast.GetBackground(), nullptr);
    EXPECT_EQ(ImageResources::ReferenceCount(u"bg"), 1);
    host.RepaintAll();
    Render();
    EXPECT_RGB(At(80, 60), 10, 200, 30);

    cast.SetBackground(u"bg");   // the old lock goes as the new one is taken
    EXPECT_EQ(ImageResources::ReferenceCount(u"bg"), 1);
    cast.SetBackground(u"other");
    EXPECT_EQ(ImageResources::ReferenceCount(u"bg"), 0);
    EXPECT_EQ(ImageResources::ReferenceCount(u"other"), 1);
    cast.DeleteBackground();
    EXPECT_EQ(ImageResources::ReferenceCount(u"other"), 0);
    EXPECT_EQ(cast.GetBackground(), nullptr);
    EXPECT_EQ(ImageResources::Get(u"bg"), grid);
    EXPECT_EQ(grid->GetW(), 160);
    grid->AllowImageDelete(false);
}

TEST_F(CastIndexBackgroundTest, UnknownKeyGivesNoBackgroundAndTakesNoLock)
{
    FlatBackground(kGrey);
    cast.SetBackground(u"missing");
    EXPECT_EQ(cast.GetBackground(), nullptr);
    EXPECT_EQ(ImageResources::ReferenceCount(u"missing"), 0);
    cast.DeleteBackground();
    EXPECT_EQ(ImageResources::ReferenceCount(u"missing"), 0);
}

TEST_F(CastIndexBackgroundTest, DestroyingTheCastReleasesItsLock)
{
    {
        Cast other(&host, nullptr);
        other.SetBackground(u"bg");
        EXPECT_EQ(ImageResources::ReferenceCount(u"bg"), 1);
    }
    EXPECT_EQ(ImageResources::ReferenceCount(u"bg"), 0);
    EXPECT_NE(ImageResources::Get(u"bg"), nullptr);
}

} // namespace
