// Frame grids and the images over them, in both frame modes ("usenewsetframe" 0 and 1).
#include <SDL/SDL.h>

#include <climits>
#include <memory>
#include <string>

#include "core/ConfigFile.h"
#include "graphics/GraphicsTestSupport.h"
#include "graphics/Image.h"
#include "graphics/ImageResource.h"
#include "graphics/ImageSet.h"
#include "shell/Framework.h"
#include "support/TestEnv.h"

using namespace gfx_test;

namespace {

// grid4x2.png: 8 x 4 pixels, 4 columns x 2 rows of 2 x 2 frames; each frame's top-left pixel is
// magenta, the others (column * 60, row * 100, 50).
Color FrameColour(int column, int row) { return Color(column * 60, row * 100, 50, 255); }

// Runs each test twice, with the frame mode as the parameter: 0 gives every image its own copy of
// the frame, 1 cuts the frames once in the resource and lets images share them. Expectations that
// differ between the modes go through PreCut(); the rest must hold in both.
class FrameGridTest : public GraphicsTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        GraphicsTest::SetUp();
        // The mode has to be in game.cfg before the Framework is created further down.
        WriteFile("game.cfg", "[game]\nusenewsetframe=" + std::to_string(GetParam()) + "\n");
        WriteFile("grid.png", ReadFile(orvex_test::DataPath("graphics/grid4x2.png")));
        WriteFile("alpha.png", ReadFile(orvex_test::DataPath("graphics/alpha2x2.png")));
        _app = std::make_unique<Framework>();
    }
    void TearDown() override {
        _app.reset();
        GraphicsTest::TearDown();
    }
    bool PreCut() const { return GetParam() != 0; }

    std::unique_ptr<Framework> _app;
};

TEST_P(FrameGridTest, GridSizesAndFrameCountFollowTheValue) {
    ImageResource grid(u"grid.png", 4, 2, nullptr, true, false);
    ASSERT_TRUE(grid.IsUsable());
    // The count is that of one row, so a 4 x 2 grid reports 4 and not its 8 cells. Code that walks
    // the whole grid needs the number of rows as well.
    EXPECT_EQ(grid.GetNumFrames(), 4); // the columns
    EXPECT_EQ(grid.GetMyW(), 2);
    EXPECT_EQ(grid.GetMyH(), 2);
    EXPECT_EQ(grid.IsPreCut(), PreCut());
    EXPECT_EQ(grid.GetName(), u"ImageResource-grid.png-4-2");

    // Frame sizes are integer divisions.
    ImageResource odd(u"grid.png", 3, 3, nullptr, true, false);
    EXPECT_EQ(odd.GetMyW(), 2);
    EXPECT_EQ(odd.GetMyH(), 1);

    // A one-frame grid is never pre-cut.
    ImageResource single(u"grid.png", 1, 1, nullptr, true, false);
    EXPECT_FALSE(single.IsPreCut());
}

TEST_P(FrameGridTest, ImagesShowTheSelectedFrame) {
    ImageResource grid(u"grid.png", 4, 2, nullptr, true, false);
    Image image(&grid, 0, 0, false, false);
    ASSERT_NE(image.GetCanvas(), nullptr);
    EXPECT_EQ(image.UsesPreCut(), PreCut());
    EXPECT_EQ(image.GetW(), 2);
    EXPECT_EQ(image.GetH(), 2);
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 4; ++column) {
            ASSERT_TRUE(image.SetFrame(column, row));
            EXPECT_TRUE(image.IsCurrentFrame(column, row));
            // Pixel (1, 1) identifies the frame, for example (180, 100, 50) in column 3, row 1.
            // The corner at (0, 0) is magenta in every frame and only shows that the cut starts at
            // the right pixel.
            EXPECT_EQ(image.GetCanvas()->GetPixel(1, 1), FrameColour(column, row)) << column << "," << row;
            EXPECT_COLOR(image.GetCanvas()->GetPixel(0, 0), 255, 0, 255, 255);
        }
}

TEST_P(FrameGridTest, OutOfRangeFramesFallBackToZeroWithTheirLogLines) {
    ImageResource grid(u"grid.png", 4, 2, nullptr, true, false);
    Image image(&grid, 0, 0, false, false);
    // Column and row are checked separately: column 5 of 4 becomes 0 while the valid row 1 is
    // kept, so the picture comes from (0, 1).
    image.SetFrame(5, 1);
    EXPECT_EQ(image.GetFrame(), 0);
    EXPECT_EQ(image.GetRow(), 1);
    EXPECT_EQ(image.GetCanvas()->GetPixel(1, 1), FrameColour(0, 1));
    EXPECT_TRUE(LogHas("ImageResource::SetFrame Column Out of Range 5"));
    EXPECT_TRUE(LogHas("ImageResource::SetFrame MaxColumns"));
    image.SetFrame(1, -1);
    EXPECT_EQ(image.GetRow(), 0);
    EXPECT_TRUE(LogHas("ImageResource::SetFrame Row Out of Range -1"));
    EXPECT_TRUE(LogHas("ImageResource::SetFrame MaxRows 2"));
}

TEST_P(FrameGridTest, NextAndPrevFrameWrap) {
    ImageResource grid(u"grid.png", 4, 2, nullptr, true, false);
    Image image(&grid, 3, 1, false, false);
    // Stepping runs along the columns first and then on to the next row. From (3, 1), the last
    // cell, it wraps to (0, 0), and PrevFrame goes back the same way; from (3, 0) the next cell is
    // (0, 1).
    ASSERT_TRUE(image.NextFrame());
    EXPECT_TRUE(image.IsCurrentFrame(0, 0));
    ASSERT_TRUE(image.PrevFrame());
    EXPECT_TRUE(image.IsCurrentFrame(3, 1));
    EXPECT_EQ(image.GetCanvas()->GetPixel(1, 1), FrameColour(3, 1));
    image.SetFrame(1, 0);
    image.PrevFrame();
    EXPECT_TRUE(image.IsCurrentFrame(0, 0));
    image.SetFrame(3, 0);
    image.NextFrame();
    EXPECT_TRUE(image.IsCurrentFrame(0, 1));

    // The resource's own stepping wraps the same way.
    Canvas target(NewSurface(2, 2, false));
    // The resource keeps no position of its own for this: the caller's column and row are updated
    // in place and the frame is drawn into a target of the frame's size.
    int column = 3, row = 1;
    ASSERT_TRUE(grid.NextFrame(&target, column, row));
    EXPECT_EQ(column, 0);
    EXPECT_EQ(row, 0);
    ASSERT_TRUE(grid.PrevFrame(&target, column, row));
    EXPECT_EQ(column, 3);
    EXPECT_EQ(row, 1);
}

TEST_P(FrameGridTest, MirroredFramesLeaveTheSharedPictureAlone) {
    ImageResource grid(u"grid.png", 4, 2, nullptr, true, false);
    Image mirrored(&grid, 1, 0, false, false);
    Image plain(&grid, 1, 0, false, false);
    // Both images show the frame at (1, 0) of one grid, so flipping shared pixels would turn the
    // plain image too.
    mirrored.MirrorHorizontal(true);
    ASSERT_NE(mirrored.GetCanvas(), nullptr);
    // The magenta corner moves to the right.
    EXPECT_COLOR(mirrored.GetCanvas()->GetPixel(1, 0), 255, 0, 255, 255);
    EXPECT_EQ(mirrored.GetCanvas()->GetPixel(0, 0), FrameColour(1, 0));
    EXPECT_COLOR(plain.GetCanvas()->GetPixel(0, 0), 255, 0, 255, 255);
    // With pre-cut frames the two images would otherwise have the same canvas, so the mirrored one
    // needs a temporary canvas, and the frame held by the grid must still have its corner at (0,
    // 0).
    if (PreCut()) {
        EXPECT_TRUE(mirrored.HasTempCanvas());
        EXPECT_NE(mirrored.GetCanvas(), plain.GetCanvas());
        int c = 1, r = 0;
        EXPECT_COLOR(grid.GetThisFrame(c, r)->GetPixel(0, 0), 255, 0, 255, 255);
    }
    // Now both directions are on, and the corner moves from (0, 0) to (1, 1). Turning both off
    // again must also drop the temporary canvas.
    mirrored.MirrorVertical(true);
    EXPECT_COLOR(mirrored.GetCanvas()->GetPixel(1, 1), 255, 0, 255, 255);
    mirrored.MirrorHorizontal(false);
    mirrored.MirrorVertical(false);
    EXPECT_COLOR(mirrored.GetCanvas()->GetPixel(0, 0), 255, 0, 255, 255);
    EXPECT_FALSE(mirrored.HasTempCanvas());
    // Frame column 1 starts at x = 1 * 2 in the whole picture, so this is the corner of the frame
    // that was mirrored.
    EXPECT_COLOR(grid.GetPixel(2, 0), 255, 0, 255, 255);
}

TEST_P(FrameGridTest, MirroredSingleFrameImageGetsItsOwnCanvas) {
    ImageResource* picture = new ImageResource(u"grid.png", 1, 1, nullptr, true, false);
    // Hands the resource over to the image, which deletes it when it goes; the test must not
    // delete picture itself.
    picture->AllowImageDelete(true);
    Image image(picture, 0, 0, false, false);
    // A single frame needs no cutting, so the canvas is the resource itself. Mirroring has to move
    // to a separate canvas, where the corner goes from x = 0 to x = 7 on the 8-pixel width, and
    // switching it off returns to the resource.
    EXPECT_EQ(image.GetCanvas(), picture);
    image.MirrorHorizontal(true);
    EXPECT_NE(image.GetCanvas(), picture);
    EXPECT_COLOR(image.GetCanvas()->GetPixel(7, 0), 255, 0, 255, 255);
    EXPECT_COLOR(picture->GetPixel(0, 0), 255, 0, 255, 255); // the picture is not mirrored in place
    image.MirrorHorizontal(false);
    EXPECT_EQ(image.GetCanvas(), picture);
}

TEST_P(FrameGridTest, TransparencyKeysTheTopLeftColourOfTheFrames) {
    ImageResource grid(u"grid.png", 4, 2, nullptr, true, false);
    EXPECT_TRUE(grid.HasTransparency());
    Image image(&grid, 2, 1, false, false);
    image.UseTransparency(true, false);
    Canvas screen(NewSurface(4, 4, false));
    Fill(screen.GetSurface(), Color(0, 0, 0, 255));
    // Drawn at (1, 1), the frame's keyed corner falls on (1, 1), which stays black, and its pixel
    // (1, 1) lands on (2, 2).
    image.Blit(&screen, 1, 1);
    EXPECT_COLOR(screen.GetPixel(1, 1), 0, 0, 0, 255);
    EXPECT_EQ(screen.GetPixel(2, 2), FrameColour(2, 1));
    // Switching frames keeps the key, and the keyed corner never shows the previous frame.
    image.SetFrame(3, 0);
    // Clears what the first Blit left, so that a black corner can only mean that the new frame did
    // not draw there.
    Fill(screen.GetSurface(), Color(0, 0, 0, 255));
    image.Blit(&screen, 0, 0);
    EXPECT_COLOR(screen.GetPixel(0, 0), 0, 0, 0, 255);
    EXPECT_EQ(screen.GetPixel(1, 0), FrameColour(3, 0));

    // The fifth argument asks for the colour key. In the per-pixel format the request is ignored
    // and HasTransparency is false even though true was passed.
    ImageResource opaque(u"grid.png", 4, 2, nullptr, false, false);
    EXPECT_FALSE(opaque.HasTransparency());
    ImageResource perPixel(u"grid.png", 4, 2, Canvas::PerPixelFormat(), true, false);
    EXPECT_FALSE(perPixel.HasTransparency());
}

TEST_P(FrameGridTest, PerPixelGridKeepsAlphaAndFadesByTheFactor) {
    ImageResource alpha(u"alpha.png", 1, 1, Canvas::PerPixelFormat(), false, false);
    ASSERT_TRUE(alpha.IsPerPixelFormat());
    Image image(&alpha, 0, 0, false, false);
    ASSERT_NE(image.GetCanvas(), nullptr);
    EXPECT_NE(image.GetCanvas(), &alpha); // a copy: its alpha can be scaled
    EXPECT_EQ(image.GetCanvas()->GetPixel(1, 0).GetA(), 128);
    // The factor scales each pixel's own alpha: 128 * 128 / 255 gives 64. It is applied to the
    // resource's values and not to the last result, which is why setting 255 below brings back 128
    // and not 64.
    image.SetAlpha(128);
    EXPECT_EQ(image.GetCanvas()->GetPixel(1, 0).GetA(), 128 * 128 / 255);
    EXPECT_EQ(image.GetCanvas()->GetPixel(0, 0).GetA(), 128);
    EXPECT_EQ(alpha.GetPixel(1, 0).GetA(), 128);
    image.SetAlpha(255);
    EXPECT_EQ(image.GetCanvas()->GetPixel(1, 0).GetA(), 128);
}

TEST_P(FrameGridTest, GridWithoutColumnsShowsNothing) {
    // With 0 columns there is no frame width to divide out. The resource and the image over it can
    // still be created, and from then on they answer with null, false or 0.
    ImageResource none(u"grid.png", 0, 1, Canvas::PerPixelFormat(), true, false);
    EXPECT_FALSE(none.IsUsable());
    Image image(&none, 0, 0, false, false);
    EXPECT_EQ(image.GetCanvas(), nullptr);
    EXPECT_FALSE(image.SetFrame(0, 0));
    EXPECT_EQ(image.GetSurfaceW(), 0);
    EXPECT_EQ(image.GetFrameW(), 0);
    Canvas screen(NewSurface(2, 2, false));
    image.Blit(&screen, 0, 0); // draws nothing, does not crash
}

// Grids are counted without wrapping and refused beyond sane bounds: frames of at least one
// pixel, at most 65,536 of them. A refused grid has no usable frames, like one of no columns.
TEST_P(FrameGridTest, GridsBeyondTheBoundsAreRefused) {
    struct Case {
        int columns, rows;
        bool usable;
    };
    // In the first case the product is 4,295,032,832, which wraps to 65,536 in 32 bits, exactly
    // the permitted maximum. A check on a wrapped product would not notice it.
    const Case cases[] = {
        {65536, 65537, false},     // the product wraps the int range
        {INT_MAX, INT_MAX, false}, // 10^20 columns read as the largest int
        {9, 1, false},             // frames narrower than a pixel on an 8-pixel-wide picture
        {1, 5, false},             // lower than a pixel on a 4-pixel-high one
        {8, 4, true},              // 32 frames of one pixel each
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.columns) + " x " + std::to_string(c.rows));
        ImageResource grid(u"grid.png", c.columns, c.rows, nullptr, true, false);
        EXPECT_EQ(grid.IsUsable(), c.usable);
        EXPECT_EQ(grid.GetNumFrames() > 0, c.usable);
        // The text contains the counts of the current case, so a line logged for an earlier grid
        // cannot satisfy the check.
        EXPECT_EQ(LogHas("Frame grid " + std::to_string(c.columns) + " x " + std::to_string(c.rows) + " refused"),
                  !c.usable);
        Image image(&grid, 0, 0, false, false);
        EXPECT_EQ(image.GetCanvas() != nullptr, c.usable);
    }

    // At most 65,536 frames, however large the picture.
    SDL_Surface* big = NewSurface(256, 257, false);
    SaveBmp(big, "big.bmp");
    SDL_FreeSurface(big);
    EXPECT_TRUE(ImageResource(u"big.bmp", 256, 256, nullptr, true, false).IsUsable());
    EXPECT_FALSE(ImageResource(u"big.bmp", 256, 257, nullptr, true, false).IsUsable());
    EXPECT_TRUE(LogHas("Frame grid 256 x 257 refused"));

    // The same through an image value.
    WriteFile("art.cfg", "[art]\nhuge=grid.png,65536,65537\nwide=grid.png,100000000000000000000,1\n");
    ConfigFile cfg(u"art.cfg");
    for (const char16_t* key : {u"huge", u"wide"}) {
        std::unique_ptr<ImageResource> grid(cfg.NewImageResource(u"art", key));
        // A refused grid still comes back as an object, so a null check alone is not enough;
        // IsUsable tells whether it has frames.
        ASSERT_NE(grid, nullptr);
        EXPECT_FALSE(grid->IsUsable());
    }
}

TEST_P(FrameGridTest, ImageValuesOfConfigurationFiles) {
    WriteFile("art.cfg",
              "[art]\n"
              "walk=grid.png,4,2\n"
              "glow=alpha.png,1,1,perpixel,opaque\n"
              "lone=grid.png,perpixel\n"
              "btn=grid.png,4,1,rle\n"
              "plain=grid.png\n"
              "empty=\n");
    // A value is the file name, then columns and rows, then options. Without counts the grid is 1
    // x 1, and the colour key is on unless opaque or the per-pixel format rules it out. The caller
    // owns each object returned, hence the unique_ptr around every result that is not null.
    ConfigFile cfg(u"art.cfg");
    std::unique_ptr<ImageResource> walk(cfg.NewImageResource(u"art", u"walk"));
    ASSERT_NE(walk, nullptr);
    EXPECT_EQ(walk->GetNumFrames(), 4);
    EXPECT_EQ(walk->GetNumRows(), 2);
    EXPECT_TRUE(walk->HasTransparency());
    std::unique_ptr<ImageResource> glow(cfg.NewImageResource(u"art", u"glow"));
    ASSERT_NE(glow, nullptr);
    EXPECT_TRUE(glow->IsPerPixelFormat());
    EXPECT_FALSE(glow->HasTransparency());
    // The loaded surface really has an alpha channel; the format flag alone would not show that.
    EXPECT_NE(glow->GetSurface()->format->Amask, 0u);
    // An option in the place of a count counts as 0 there.
    std::unique_ptr<ImageResource> lone(cfg.NewImageResource(u"art", u"lone"));
    ASSERT_NE(lone, nullptr);
    EXPECT_EQ(lone->GetNumFrames(), 0);
    EXPECT_FALSE(lone->IsUsable());
    std::unique_ptr<ImageResource> btn(cfg.NewImageResource(u"art", u"btn"));
    ASSERT_NE(btn, nullptr);
    EXPECT_TRUE(btn->GetUseRLE());
    std::unique_ptr<ImageResource> plain(cfg.NewImageResource(u"art", u"plain"));
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->GetNumFrames(), 1);
    // A key that is absent and a key with an empty value both give null, unlike lone above, which
    // gives an object without frames.
    EXPECT_EQ(cfg.NewImageResource(u"art", u"missing"), nullptr);
    EXPECT_EQ(cfg.NewImageResource(u"art", u"empty"), nullptr);

    std::unique_ptr<Image> single(cfg.NewImage(u"art", u"plain", false, 1, 1));
    ASSERT_NE(single, nullptr);
    EXPECT_EQ(single->GetW(), 8);
    // The value of plain names no counts, so the grid comes from the arguments: 1 x 1 shows all 8
    // pixels of width, 4 x 2 gives frames of 8 / 4 = 2.
    std::unique_ptr<Image> sheet(cfg.NewImage(u"art", u"plain", false, 4, 2));
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->GetW(), 2);
    EXPECT_TRUE(sheet->GetImageResource()->GetAllowImageDelete()); // freed with the image
    EXPECT_EQ(cfg.NewImage(u"art", u"missing", false, 1, 1), nullptr);
}

TEST_P(FrameGridTest, ImageOverAMissingFileHasNoCanvas) {
    // Construction does not fail on a missing file. The log line and the null canvas are the only
    // signs, so GetCanvas has to be checked before use.
    Image image(u"nothing.png", nullptr);
    EXPECT_EQ(image.GetCanvas(), nullptr);
    EXPECT_TRUE(LogHas("Image Init Failed - nothing.png"));
}

TEST_P(FrameGridTest, CopiesAndCellDrawing) {
    ImageResource grid(u"grid.png", 4, 2, nullptr, true, false);
    Image image(&grid, 2, 1, false, false);
    // Copying an image takes over its frame position and shares the resource, while copying the
    // resource below makes a second one of the same size and grid, whose name says Copied in place
    // of the file.
    Image copy(&image);
    EXPECT_EQ(copy.GetImageResource(), &grid);
    EXPECT_TRUE(copy.IsCurrentFrame(2, 1));
    EXPECT_EQ(copy.GetCanvas()->GetPixel(1, 1), FrameColour(2, 1));

    ImageResource copied(grid);
    EXPECT_EQ(copied.GetName(), u"ImageResource-Copied-4-2");
    EXPECT_EQ(copied.GetW(), 8);
    EXPECT_EQ(copied.GetNumFrames(), 4);

    // A 1x1 white image drawn into cell (1, 0) at (1, 1).
    Canvas dot(NewSurface(1, 1, false));
    Fill(dot.GetSurface(), Color(255, 255, 255, 255));
    Image dotImage(&dot);
    // Two columns and one row of 2 x 2 cells make a sheet 4 wide and 2 high. Cell (1, 0) starts at
    // x = 2, so the dot placed at (1, 1) inside it lands on sheet pixel (3, 1).
    ImageResource blank(2, 1, 2, 2, nullptr, true);
    blank.CopyIntoGrid(1, 0, &dotImage, 1, 1);
    Image cell(&blank, 1, 0, false, false);
    EXPECT_COLOR(cell.GetCanvas()->GetPixel(1, 1), 255, 255, 255, 255);
    blank.CopyIntoGrid(1, 0, &dotImage, 2, 2); // does not fit: ignored
    // BlitInto takes positions on the whole sheet, not in a cell: x = 4 plus the dot's width of 1
    // needs 5 pixels where there are 4.
    blank.BlitInto(&dotImage, 4, 0);
    EXPECT_TRUE(LogHas("BlitInto Failed Width Too big 5 > 4"));
}

TEST_P(FrameGridTest, RegriddingASpritesCopyLeavesTheResourceToItsOwner) {
    auto* grid = new ImageResource(u"grid.png", 4, 2, nullptr, true, false);
    grid->AllowImageDelete(true);
    auto owner = std::make_unique<Image>(grid, 0, 0, false, false);
    {
        Image copy(owner.get());
        copy.MarkAsCastMemberCopy();
        // The new grid is set on the shared resource and not on a private one: its frame width
        // becomes 8 / 2 = 4 for the owner too, as checked below. Only the ownership stays where it
        // was.
        copy.SetFrames(2, 1);
        EXPECT_TRUE(copy.IsCastMemberCopy());
        EXPECT_EQ(copy.GetNumFrames(), 2);
    } // the copy goes; the resource stays with its owner
    owner->SetFrame(1, 0);
    EXPECT_EQ(owner->GetImageResource(), grid);
    EXPECT_EQ(grid->GetMyW(), 4);
    owner.reset(); // deletes the resource once
}

TEST_P(FrameGridTest, ImageSetOwnsWhatItHolds) {
    ImageResource grid(u"grid.png", 4, 2, nullptr, true, false);
    // Declared after the grid, so the set and the images it deletes go first, while the resource
    // they show still exists.
    ImageSet set;
    auto* a = new Image(&grid, 0, 0, false, false);
    auto* b = new Image(&grid, 1, 0, false, false);
    set.AddImage(a);
    set.AddImage(b);
    set.AddImage(a); // once only
    EXPECT_EQ(set.GetCount(), 2);
    EXPECT_EQ(set.FindImage(b), 1);
    EXPECT_TRUE(set.HasImage(a));
    // Removing hands the image back without deleting it, so the test has to delete a itself, while
    // b stays with the set. The images behind it move up, which puts b at index 0.
    set.RemoveImage(a);
    EXPECT_FALSE(set.HasImage(a));
    EXPECT_EQ(set.GetImage(0), b);
    EXPECT_EQ(set.GetImage(5), nullptr);
    EXPECT_EQ(a->GetCanvas()->GetPixel(1, 1), FrameColour(0, 0)); // still alive
    delete a;
}

INSTANTIATE_TEST_SUITE_P(FrameModes, FrameGridTest, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int>& info) {
                             // The suffix names the mode in the test's name; the two values must
                             // give different names, as GoogleTest does not accept duplicates.
                             return info.param ? std::string("PreCut") : std::string("CopyPerImage");
                         });

} // namespace
