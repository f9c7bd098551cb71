// Painting into 32-bit software canvases and reading the pixels back.
#include <SDL/SDL.h>

#include <cstdlib>
#include <cstring>
#include <memory>

#include "graphics/Canvas.h"
#include "graphics/GraphicsTestSupport.h"
#include "shell/Application.h"

using namespace gfx_test;

namespace {

class CanvasTest : public GraphicsTest {};

TEST_F(CanvasTest, PixelsRoundTripThroughTheMasksOfEachFormat) {
    struct Case {
        int bpp;
        Uint32 r, g, b, a;
        Color in;
        Color out;
    };
    // The 16-bit row uses just 0 and 255, because 5 or 6 bits per channel cannot hold values such
    // as 10 or 20 exactly.
    const Case cases[] = {
        {32, kR, kG, kB, kA, Color(10, 20, 30, 40), Color(10, 20, 30, 40)},
        {32, kR, kG, kB, 0, Color(10, 20, 30, 40), Color(10, 20, 30, 255)},   // no alpha: 255
        {32, kB, kG, kR, kA, Color(200, 100, 50, 7), Color(200, 100, 50, 7)}, // swapped masks
        {16, 0xF800, 0x07E0, 0x001F, 0, Color(255, 0, 255, 1), Color(255, 0, 255, 255)},
        {24, kR, kG, kB, 0, Color(1, 2, 3, 4), Color(1, 2, 3, 255)},
    };
    for (const Case& c : cases) {
        // The canvas takes the surface over. In these tests SDL_FreeSurface is called just for
        // surfaces that were not handed to a canvas and do not belong to one.
        Canvas canvas(SDL_CreateRGBSurface(SDL_SWSURFACE, 3, 2, c.bpp, c.r, c.g, c.b, c.a));
        Color in = c.in;
        canvas.SetPixel(2, 1, in);
        EXPECT_EQ(canvas.GetPixel(2, 1), c.out) << c.bpp << " bits";
        // SDL clears a new surface to zero, so an untouched pixel is black. Its alpha reads 0
        // where there is an alpha mask and 255 where there is none.
        EXPECT_EQ(canvas.GetPixel(0, 0), Color(0, 0, 0, c.a ? 0 : 255));
        // Outside the surface nothing is written and nothing is read.
        canvas.SetPixel(3, 0, in);
        canvas.SetPixel(-1, 0, in);
        // A read outside the surface answers a default Color.
        EXPECT_EQ(canvas.GetPixel(99, 99), Color());
    }
}

TEST_F(CanvasTest, EmptyCanvasAnswersZeroSizeAndIgnoresEverything) {
    Canvas empty;
    EXPECT_EQ(empty.GetW(), 0);
    EXPECT_EQ(empty.GetH(), 0);
    EXPECT_FALSE(empty.HasColorKey());
    // With no surface there is nowhere to keep the value, so the alpha still reads 255 afterwards.
    empty.SetAlpha(10);
    EXPECT_EQ(empty.GetAlpha(), 255);
    EXPECT_FALSE(empty.AddDirtyRect(0, 0, 5, 5, true));
    Color red(255, 0, 0, 255);
    EXPECT_FALSE(empty.SetColorKey(red, false));
    EXPECT_EQ(empty.GetSurface(), nullptr);
}

TEST_F(CanvasTest, ColourKeyTakesTheTopLeftPixelAndKeysItOutOfBlits) {
    Canvas sprite(NewSurface(4, 4, false));
    Fill(sprite.GetSurface(), Color(255, 0, 0, 255));
    Put(sprite.GetSurface(), 0, 0, Color(0, 255, 0, 255));
    Put(sprite.GetSurface(), 3, 3, Color(0, 255, 0, 255));
    // The key is read from pixel (0,0), so the picture has to be painted before this call. Green
    // becomes the key here and red stays visible.
    sprite.UseTransparency(true, false);
    ASSERT_TRUE(sprite.HasColorKey());
    EXPECT_COLOR(sprite.GetColorKey(), 0, 255, 0, 255);

    Canvas screen(NewSurface(8, 8, false));
    Fill(screen.GetSurface(), Color(0, 0, 255, 255));
    // The sprite's corner (0,0) lands on (2,2) and its corner (3,3) on (5,5). Both are green, so
    // the blue of the screen shows through.
    ASSERT_TRUE(screen.Blit(sprite, 2, 2));
    EXPECT_COLOR(screen.GetPixel(2, 2), 0, 0, 255, 255); // keyed
    EXPECT_COLOR(screen.GetPixel(5, 5), 0, 0, 255, 255); // keyed
    EXPECT_COLOR(screen.GetPixel(3, 2), 255, 0, 0, 255);
    EXPECT_COLOR(screen.GetPixel(1, 1), 0, 0, 255, 255); // outside the sprite

    sprite.UseTransparency(false, false);
    EXPECT_FALSE(sprite.HasColorKey());
    // Without the key the green corner is copied like any other pixel.
    screen.Blit(sprite, 2, 2);
    EXPECT_COLOR(screen.GetPixel(2, 2), 0, 255, 0, 255);
}

TEST_F(CanvasTest, GetColorKeyGivesTheKeySetWithAlpha255) {
    Canvas canvas(NewSurface(2, 2, true));
    Color red(255, 0, 0, 12);
    ASSERT_TRUE(canvas.SetColorKey(red, false));
    // The alpha of 12 passed in is not part of the key; it reads back as 255.
    EXPECT_COLOR(canvas.GetColorKey(), 255, 0, 0, 255);
    canvas.ClearColorKey();
    EXPECT_FALSE(canvas.HasColorKey());
}

TEST_F(CanvasTest, SurfaceAlphaBlendsTheWholeSprite) {
    Canvas sprite(NewSurface(2, 2, false));
    Fill(sprite.GetSurface(), Color(255, 255, 255, 255));
    sprite.SetAlpha(128);
    EXPECT_EQ(sprite.GetAlpha(), 128);
    Canvas screen(NewSurface(2, 2, false));
    Fill(screen.GetSurface(), Color(0, 0, 0, 255));
    screen.Blit(sprite, 0, 0);
    Color c = screen.GetPixel(1, 1);
    // White at alpha 128 over black gives about 255 * 128 / 255 = 128. The tolerance allows for
    // the rounding in SDL's blending.
    EXPECT_NEAR(c.GetR(), 128, 2);
    EXPECT_NEAR(c.GetG(), 128, 2);
}

TEST_F(CanvasTest, PerPixelAlphaBlendsEachPixelByItsOwnAlpha) {
    Canvas sprite(NewSurface(2, 1, true));
    Put(sprite.GetSurface(), 0, 0, Color(255, 255, 255, 255));
    Put(sprite.GetSurface(), 1, 0, Color(255, 255, 255, 64));
    Canvas screen(NewSurface(2, 1, false));
    Fill(screen.GetSurface(), Color(0, 0, 0, 255));
    screen.Blit(sprite, 0, 0);
    EXPECT_NEAR(screen.GetPixel(0, 0).GetR(), 255, 1);
    // The second pixel has alpha 64, so over black it gives about 64, while its opaque neighbour
    // stays at 255.
    EXPECT_NEAR(screen.GetPixel(1, 0).GetR(), 64, 2);
}

TEST_F(CanvasTest, ClipRectangleLimitsBlitsAndFills) {
    Canvas screen(NewSurface(6, 6, false));
    Fill(screen.GetSurface(), Color(0, 0, 0, 255));
    // The clip covers columns and rows 2 and 3. The 6x6 blit and the 6x6 fill below may therefore
    // change just these four pixels.
    screen.SetClipRect(Rectangle(2, 2, 2, 2));
    EXPECT_EQ(screen.GetClipRect(), Rectangle(2, 2, 2, 2));
    Canvas sprite(NewSurface(6, 6, false));
    Fill(sprite.GetSurface(), Color(255, 0, 0, 255));
    screen.Blit(sprite, 0, 0);
    EXPECT_COLOR(screen.GetPixel(2, 2), 255, 0, 0, 255);
    EXPECT_COLOR(screen.GetPixel(3, 3), 255, 0, 0, 255);
    EXPECT_COLOR(screen.GetPixel(1, 1), 0, 0, 0, 255);
    EXPECT_COLOR(screen.GetPixel(4, 4), 0, 0, 0, 255);
    screen.FillRect(Rectangle(0, 0, 6, 6), Color(0, 255, 0, 255));
    EXPECT_COLOR(screen.GetPixel(5, 0), 0, 0, 0, 255);
    EXPECT_COLOR(screen.GetPixel(2, 3), 0, 255, 0, 255);
    // A null rectangle lifts the clip, so Clear reaches (5,0), which the fill above could not.
    screen.SetClipRect(nullptr);
    screen.Clear(Color(0, 0, 255, 255));
    EXPECT_COLOR(screen.GetPixel(5, 0), 0, 0, 255, 255);
}

TEST_F(CanvasTest, BlitOfPartOfASourceAtAPosition) {
    SDL_Surface* src = Gradient(4, 4);
    Canvas source(src);
    Canvas screen(NewSurface(4, 4, false));
    // The target rectangle gives just a position; its zero size does not matter. The copied size
    // is the 2x2 of the source part, so (2,2) on the screen stays black.
    Rectangle dst(0, 0, 0, 0), part(2, 1, 2, 2);
    ASSERT_TRUE(screen.Blit(dst, source, part));
    EXPECT_EQ(screen.GetPixel(0, 0), At(src, 2, 1));
    EXPECT_EQ(screen.GetPixel(1, 1), At(src, 3, 2));
    EXPECT_COLOR(screen.GetPixel(2, 2), 0, 0, 0, 255);
}

TEST_F(CanvasTest, DrawRectOutlinesInsideTheSurfaceOnly) {
    Canvas canvas(NewSurface(5, 5, false));
    // The rectangle spans columns 1 to 6 and rows 1 to 3, but the surface ends at column 4. The
    // top edge is cut there, and the right edge at column 6 is not drawn.
    canvas.DrawRect(Rectangle(1, 1, 6, 3), Color(255, 255, 255, 255));
    EXPECT_COLOR(canvas.GetPixel(1, 1), 255, 255, 255, 255);
    EXPECT_COLOR(canvas.GetPixel(4, 1), 255, 255, 255, 255);
    EXPECT_COLOR(canvas.GetPixel(1, 2), 255, 255, 255, 255);
    EXPECT_COLOR(canvas.GetPixel(2, 2), 0, 0, 0, 255); // inside stays
    EXPECT_COLOR(canvas.GetPixel(3, 3), 255, 255, 255, 255);
    EXPECT_COLOR(canvas.GetPixel(0, 0), 0, 0, 0, 255);
}

TEST_F(CanvasTest, RawBlitCopiesAlphaBytesWithoutBlendingAndClips) {
    Canvas source(NewSurface(4, 4, true));
    // The colours carry their own position, red for x and green for y, so a shifted copy shows up
    // in the values read back.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) Put(source.GetSurface(), x, y, Color(x * 10, y * 10, 5, 100 + x));
    Canvas screen(NewSurface(4, 4, true));
    Fill(screen.GetSurface(), Color(9, 9, 9, 255));
    // The clip leaves out row 0 and column 0. The pixel at (1,1) must then get source pixel (1,1),
    // which is 10, 10, 5 with alpha 101, and not source pixel (0,0).
    screen.SetClipRect(Rectangle(1, 1, 3, 3));
    Rectangle at(0, 0, 0, 0), whole(0, 0, 4, 4);
    ASSERT_TRUE(screen.RawBlit(at, source, whole));
    // The part left of and above the clip moves the source start.
    EXPECT_COLOR(screen.GetPixel(1, 1), 10, 10, 5, 101);
    // Blending would mix the 9s of the background into these values; the raw copy takes colour and
    // alpha as they are.
    EXPECT_COLOR(screen.GetPixel(3, 2), 30, 20, 5, 103);
    EXPECT_COLOR(screen.GetPixel(0, 0), 9, 9, 9, 255);
}

TEST_F(CanvasTest, RawBlitExchangesRedAndBlueBetweenSwappedFormats) {
    Canvas source(SDL_CreateRGBSurface(SDL_SWSURFACE, 2, 1, 32, kB, kG, kR, kA));
    Put(source.GetSurface(), 0, 0, Color(200, 100, 50, 77));
    Canvas screen(NewSurface(2, 1, true));
    Rectangle at(0, 0, 0, 0), whole(0, 0, 2, 1);
    // The two surfaces hold red and blue in opposite bytes. Copying the 32-bit words unchanged
    // would read back as 50, 100, 200.
    ASSERT_TRUE(screen.RawBlit(at, source, whole));
    EXPECT_COLOR(screen.GetPixel(0, 0), 200, 100, 50, 77);
}

TEST_F(CanvasTest, RawBlitRefusesOutsideTheSourceAndNonThirtyTwoBitSurfaces) {
    Canvas source(NewSurface(4, 4, true));
    Fill(source.GetSurface(), Color(1, 2, 3, 4));
    Canvas screen(NewSurface(4, 4, true));
    // The part starts at 2 and is 4 wide, so it ends at 6 in a source of 4. The whole blit is
    // refused, not cut down to what fits.
    Rectangle at(0, 0, 0, 0), tooBig(2, 2, 4, 4);
    EXPECT_FALSE(screen.RawBlit(at, source, tooBig));
    EXPECT_COLOR(screen.GetPixel(0, 0), 0, 0, 0, 0);

    Canvas shallow(SDL_CreateRGBSurface(SDL_SWSURFACE, 4, 4, 16, 0xF800, 0x07E0, 0x001F, 0));
    Rectangle whole(0, 0, 4, 4);
    EXPECT_FALSE(shallow.RawBlit(at, source, whole));
    EXPECT_EQ(shallow.GetPixel(1, 1), Color(0, 0, 0, 255)); // untouched, no marker fill
    // The message names the depth of the source first and that of the target second.
    EXPECT_TRUE(LogHas("RawBlit needs 32-bit surfaces, got 32 and 16 bits"));
}

TEST_F(CanvasTest, DirtyRectanglesMergeWithTheLastEntryOnly) {
    Canvas canvas(NewSurface(100, 100, false));
    // True means that a new entry was added; false means that the rectangle was merged into the
    // last entry or refused.
    EXPECT_TRUE(canvas.AddDirtyRect(0, 0, 10, 10, true));
    EXPECT_TRUE(canvas.AddDirtyRect(50, 50, 10, 10, true));
    // Overlaps the first entry but not the last: appended.
    EXPECT_TRUE(canvas.AddDirtyRect(5, 5, 10, 10, true));
    // Touches the last one's edge: merged into it.
    EXPECT_FALSE(canvas.AddDirtyRect(15, 5, 5, 5, true));
    // This is a reference to the live list, so the later size checks see the changes made after
    // this line.
    auto& list = canvas.GetDirtyRects();
    ASSERT_EQ(list.size(), 3u);
    // The union of (5,5,10,10) and (15,5,5,5) runs from x 5 to 20 and from y 5 to 15, which gives
    // a size of 15 by 10.
    EXPECT_EQ(*list.back(), Rectangle(5, 5, 15, 10));

    // A negative x keeps the right edge; nothing left after clipping is refused.
    auto r = std::make_unique<Rectangle>(-5, 90, 20, 20);
    EXPECT_TRUE(canvas.AddDirtyRect(r.get(), true));
    // The caller's rectangle is clipped in place. From x -5 with width 20 the right edge is 15, so
    // 15 columns remain; from y 90 just 10 rows fit into 100.
    EXPECT_EQ(*r, Rectangle(0, 90, 15, 10));
    // The list owns an accepted rectangle, so the unique_ptr has to let go of it or it would be
    // deleted twice. A refused one stays with the caller, which is why the next two can live on
    // the stack.
    r.release();
    Rectangle nothing(100, 0, 5, 5);
    EXPECT_FALSE(canvas.AddDirtyRect(&nothing, true));

    // Without noScreenTest the rectangle must be on the screen, which has no size yet.
    Rectangle offScreen(1, 1, 2, 2);
    // The screen size is static, so it is set here and does not depend on what ran before.
    Rectangle::SetScreenWH(0, 0);
    EXPECT_FALSE(canvas.AddDirtyRect(&offScreen, false));

    Rectangle* first = list.front().get();
    // The list had grown to four with the clipped rectangle; taking out the first entry brings it
    // back to three.
    canvas.ClearDirtyRect(first, true);
    EXPECT_EQ(list.size(), 3u);
    canvas.ClearDirtyRects();
    EXPECT_TRUE(list.empty());
}

TEST_F(CanvasTest, DropShadowOfAKeyedShapeIsTheColourWithTheGivenAlpha) {
    Canvas sprite(NewSurface(3, 3, false));
    Fill(sprite.GetSurface(), Color(255, 255, 255, 255)); // top-left colour: the background
    Put(sprite.GetSurface(), 1, 1, Color(255, 0, 0, 255));
    Color black(0, 0, 0, 255);
    // The returned surface still belongs to the canvas, which goes on changing it in SetAlpha, so
    // the test does not free it.
    SDL_Surface* shadow = sprite.CreateDropShadow(black, 128);
    ASSERT_NE(shadow, nullptr);
    EXPECT_EQ(sprite.GetDropShadowAlpha(), 128);
    EXPECT_COLOR(At(shadow, 1, 1), 0, 0, 0, 128);
    EXPECT_EQ(At(shadow, 0, 0).GetA(), 0);

    // Fading the canvas fades the shadow, and fading back restores it.
    sprite.SetAlpha(128);
    // Both factors multiply: 128 * 128 / 255 = 64 in whole numbers. The background has alpha 0 and
    // stays at 0.
    EXPECT_EQ(At(shadow, 1, 1).GetA(), 64);
    EXPECT_EQ(At(shadow, 0, 0).GetA(), 0);
    sprite.SetAlpha(255);
    EXPECT_EQ(At(shadow, 1, 1).GetA(), 128);
}

TEST_F(CanvasTest, DropShadowOfAPerPixelShapeFollowsTheShapesAlpha) {
    Canvas sprite(NewSurface(2, 1, true));
    Put(sprite.GetSurface(), 0, 0, Color(9, 9, 9, 0));
    Put(sprite.GetSurface(), 1, 0, Color(9, 9, 9, 128));
    Color blue(0, 0, 255, 255);
    SDL_Surface* shadow = sprite.CreateDropShadow(blue, 200);
    ASSERT_NE(shadow, nullptr);
    EXPECT_EQ(At(shadow, 0, 0).GetA(), 0);
    // The shape's own alpha scales the given one: 200 * 128 / 255 = 100. The colour comes from the
    // argument, not from the 9s of the picture.
    EXPECT_COLOR(At(shadow, 1, 0), 0, 0, 255, 200 * 128 / 255);
    // At 0 the shadow's pixels no longer tell the shape from the background. The 100 checked below
    // can come back just because the canvas does not work it out from the faded pixels.
    sprite.SetAlpha(0);
    EXPECT_EQ(At(shadow, 1, 0).GetA(), 0);
    sprite.SetAlpha(255);
    EXPECT_EQ(At(shadow, 1, 0).GetA(), 200 * 128 / 255);
    EXPECT_EQ(At(shadow, 0, 0).GetA(), 0);
}

TEST_F(CanvasTest, NoDropShadowWhileShadowsAreSwitchedOff) {
    Canvas sprite(NewSurface(3, 3, false));
    Color black(0, 0, 0, 255);
    // A shadow is made first, so that the refused call below also has an old one to remove.
    ASSERT_NE(sprite.CreateDropShadow(black, 100), nullptr);
    Application::AllowDropShadows(false);
    EXPECT_EQ(sprite.CreateDropShadow(black, 100), nullptr);
    EXPECT_EQ(sprite.GetDropShadow(), nullptr); // the old one is gone too
    // The switch is static and would stay off for later tests. The checks in between are EXPECTs,
    // which do not leave the test early, so this line is reached even if one fails.
    Application::AllowDropShadows(true);
}

TEST_F(CanvasTest, SixteenBitShadowKeepsTheBackgroundAndBlacksTheShape) {
    Canvas sprite(SDL_CreateRGBSurface(SDL_SWSURFACE, 2, 2, 16, 0xF800, 0x07E0, 0x001F, 0));
    Fill(sprite.GetSurface(), Color(0, 0, 255, 255));
    Put(sprite.GetSurface(), 1, 1, Color(255, 0, 0, 255));
    Color any(1, 2, 3, 255);
    // A 16-bit surface has no alpha per pixel. The shape is therefore painted black whatever
    // colour is asked for, the background is keyed out, and the strength of 90 is kept as the
    // alpha of the whole surface.
    SDL_Surface* shadow = sprite.CreateDropShadow(any, 90);
    ASSERT_NE(shadow, nullptr);
    EXPECT_EQ(shadow->format->BitsPerPixel, 16);
    EXPECT_COLOR(At(shadow, 0, 0), 0, 0, 255, 255);
    EXPECT_COLOR(At(shadow, 1, 1), 0, 0, 0, 255);
    EXPECT_TRUE(shadow->flags & SDL_SRCCOLORKEY);
    EXPECT_EQ(shadow->format->alpha, 90);
    sprite.SetAlpha(128);
    // Fading scales that surface alpha: 128 * 90 / 255 = 45.
    EXPECT_EQ(shadow->format->alpha, 128 * 90 / 255);
}

TEST_F(CanvasTest, MirroredFrameCopies) {
    SDL_Surface* picture = Gradient(6, 2);
    Canvas grid(picture);
    struct Case {
        bool h, v;
    };
    for (Case c : {Case{false, false}, Case{true, false}, Case{false, true}, Case{true, true}}) {
        Canvas frame(NewSurface(3, 2, false));
        // The picture holds two frames of 3x2 side by side; this is the right one, columns 3 to 5.
        // With the first frame a wrong source offset would go unnoticed.
        SDL_Rect second = {3, 0, 3, 2};
        ASSERT_TRUE(grid.CopyFrame(&second, &frame, c.h, c.v));
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x) {
                // Mirroring stays inside the frame: with h set, x 0 reads column 3 + 2 = 5, and
                // with v set, y 0 reads row 1.
                int sx = 3 + (c.h ? 2 - x : x), sy = c.v ? 1 - y : y;
                EXPECT_EQ(frame.GetPixel(x, y), At(picture, sx, sy)) << c.h << c.v << " at " << x << "," << y;
            }
    }
}

TEST_F(CanvasTest, FrameCopyAppliesTheTargetsPerPixelAlphaFactor) {
    Canvas grid(NewSurface(2, 1, true));
    Put(grid.GetSurface(), 0, 0, Color(1, 1, 1, 200));
    Put(grid.GetSurface(), 1, 0, Color(1, 1, 1, 0));
    Canvas frame(NewSurface(2, 1, true));
    // The factor belongs to the target and is applied while copying: 128 * 200 / 255 = 100. A
    // pixel with alpha 0 stays at 0.
    frame.SetPerPixelAlpha(128);
    SDL_Rect all = {0, 0, 2, 1};
    ASSERT_TRUE(grid.CopyFrameNoMirror(&all, &frame));
    EXPECT_EQ(frame.GetPixel(0, 0).GetA(), 128 * 200 / 255);
    EXPECT_EQ(frame.GetPixel(1, 0).GetA(), 0);

    Canvas into(NewSurface(4, 3, true));
    // This target has no factor set, so the alpha of 200 arrives unchanged. The 2x1 frame lands on
    // (2,2) and (3,2), and the rest of the canvas keeps alpha 0.
    ASSERT_TRUE(grid.CopyFrameInto(&all, &into, 2, 2));
    EXPECT_EQ(into.GetPixel(2, 2).GetA(), 200);
    EXPECT_EQ(into.GetPixel(0, 0).GetA(), 0);
}

TEST_F(CanvasTest, SuperZoomSurfaceZoomsAndRotates) {
    Canvas canvas(Gradient(10, 6));
    struct Case {
        float angle, zx, zy;
        int w, h; // -1: only larger than the plain zoom
    };
    // The two factors work on their own axes: the last case keeps the width of 10 and makes the
    // height 6 * 3 = 18.
    const Case cases[] = {{0, 2, 1, 20, 6}, {0, 2, 2, 20, 12}, {0, 1, 3, 10, 18}};
    for (const Case& c : cases) {
        SDL_Surface* z = canvas.SuperZoomSurface(c.angle, c.zx, c.zy, false);
        ASSERT_NE(z, nullptr);
        EXPECT_EQ(z->w, c.w);
        EXPECT_EQ(z->h, c.h);
        // Unlike a drop shadow, a zoomed surface belongs to the caller, who has to free it.
        SDL_FreeSurface(z);
    }
    // Rotated by 30 degrees and zoomed 1.5 in one step: the bounding box grows beyond the zoom.
    SDL_Surface* r = canvas.SuperZoomSurface(30, 1.5f, 1.5f, true);
    ASSERT_NE(r, nullptr);
    // The plain zoom would give 10 * 1.5 = 15 by 6 * 1.5 = 9.
    EXPECT_GT(r->w, 15);
    EXPECT_GT(r->h, 9);
    SDL_FreeSurface(r);
    SDL_Surface* both = canvas.SuperZoomSurface(90, 2, 1, false);
    ASSERT_NE(both, nullptr);
    // The zoom comes before the turn: 10x6 becomes 20x6, and a quarter turn makes that about 6x20.
    // Turning first would give about 12x10. The tolerance leaves room for rounding of the bounding
    // box.
    EXPECT_NEAR(both->w, 6, 2);
    EXPECT_NEAR(both->h, 20, 2);
    SDL_FreeSurface(both);
}

// The same zoom asked again (sprites sharing a picture) gives what the zoomer gives, in pixels,
// size, key and alpha; a changed picture, key or factor is zoomed anew.
TEST_F(CanvasTest, ARepeatedZoomIsTheZoomersResultAndFollowsEveryChange) {
    // Compares size, alpha mask, key and alpha state, and then the pixels row by row, because the
    // pitch may be larger than the visible row. It counts 4 bytes per pixel, so both surfaces must
    // be 32-bit.
    auto same = [](SDL_Surface* a, SDL_Surface* b) {
        if (!a || !b || a->w != b->w || a->h != b->h || a->format->Amask != b->format->Amask) return false;
        if ((a->flags & (SDL_SRCCOLORKEY | SDL_SRCALPHA)) != (b->flags & (SDL_SRCCOLORKEY | SDL_SRCALPHA))) return false;
        if (a->format->colorkey != b->format->colorkey || a->format->alpha != b->format->alpha) return false;
        for (int y = 0; y < a->h; ++y)
            if (std::memcmp(static_cast<Uint8*>(a->pixels) + y * a->pitch, static_cast<Uint8*>(b->pixels) + y * b->pitch,
                            static_cast<size_t>(a->w) * 4) != 0)
                return false;
        return true;
    };
    // Runs once with a colour key and once with surface alpha, as both have to carry over to the
    // zoomed surface.
    for (bool alpha : {false, true}) {
        Canvas canvas(Gradient(12, 9));
        if (!alpha) {
            Color key(255, 0, 255, 255);
            canvas.SetColorKey(key, false);
        } else {
            SDL_SetAlpha(canvas.GetSurface(), SDL_SRCALPHA, 255);
        }
        SDL_Surface* first = canvas.SuperZoomSurface(0, 1.5f, 1.5f, true);
        SDL_Surface* again = canvas.SuperZoomSurface(0, 1.5f, 1.5f, true);
        ASSERT_NE(first, nullptr);
        ASSERT_NE(again, nullptr);
        EXPECT_NE(first, again); // each caller owns its own
        EXPECT_TRUE(same(first, again)) << alpha;
        // A pixel of the picture changes: the zoom follows it.
        Color red(250, 0, 0, 255);
        // The canvas, its size and the factors stay the same here; just one pixel differs. A
        // result remembered without looking at the pixels would fail the next check.
        canvas.SetPixel(5, 4, red);
        SDL_Surface* changed = canvas.SuperZoomSurface(0, 1.5f, 1.5f, true);
        EXPECT_FALSE(same(first, changed)) << alpha;
        // Another factor, or smoothing off, is another zoom.
        SDL_Surface* other = canvas.SuperZoomSurface(0, 1.6f, 1.6f, true);
        EXPECT_NE(other->w, first->w);
        SDL_Surface* rough = canvas.SuperZoomSurface(0, 1.5f, 1.5f, false);
        SDL_Surface* rough2 = canvas.SuperZoomSurface(0, 1.5f, 1.5f, false);
        EXPECT_TRUE(same(rough, rough2));
        // Compared with changed and not with first, because both were made after the pixel was
        // painted; the smoothing is then the one difference between them.
        EXPECT_FALSE(same(rough, changed));
        // All six are freed one by one, which holds just because a repeated zoom hands out a new
        // surface and not the same pointer again.
        for (SDL_Surface* s : {first, again, changed, other, rough, rough2}) SDL_FreeSurface(s);
    }
}

TEST_F(CanvasTest, SixteenBitCanvasGetsAThirtyTwoBitWorkingCopy) {
    Canvas canvas(SDL_CreateRGBSurface(SDL_SWSURFACE, 3, 2, 16, 0xF800, 0x07E0, 0x001F, 0));
    // 248 and 252 have their low three and two bits clear, so the 5-6-5 format stores them without
    // loss.
    Fill(canvas.GetSurface(), Color(248, 0, 0, 255));
    Put(canvas.GetSurface(), 0, 0, Color(0, 252, 0, 255));
    Color key(0, 252, 0, 255);
    canvas.SetColorKey(key, false);
    SDL_Surface* copy = canvas.Get32Surface();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->format->BitsPerPixel, 32);
    EXPECT_COLOR(At(copy, 2, 1), 248, 0, 0, 255);
    EXPECT_TRUE(copy->flags & SDL_SRCCOLORKEY); // keyed by its top-left pixel
    EXPECT_TRUE(canvas.HasColorKey());           // the original keeps its key

    Canvas deep(NewSurface(2, 2, false));
    // A 32-bit canvas needs no copy and answers its own surface, so a caller must not free what
    // Get32Surface returns.
    EXPECT_EQ(deep.Get32Surface(), deep.GetSurface());
}

TEST_F(CanvasTest, CreatorsUseTheGivenTheDefaultOrTheAlphaFormat) {
    auto argb = Canvas::CreateRGB(SDL_SWSURFACE, 5, 4, 32, kR, kG, kB, kA);
    ASSERT_NE(argb->GetSurface(), nullptr);
    EXPECT_EQ(argb->GetName(), u"Canvas::CreateRGB");

    SDL_Surface* screenLike = SDL_CreateRGBSurface(SDL_SWSURFACE, 1, 1, 16, 0xF800, 0x07E0, 0x001F, 0);
    // The formats are static and shared by all canvases. The checks on Get32PixelFormat below need
    // this to be the first format set in the process.
    Canvas::SetDefaultPixelFormat(screenLike->format);
    auto compatible = Canvas::CreateRGBCompatible(SDL_SWSURFACE, 7, 3);
    ASSERT_NE(compatible->GetSurface(), nullptr);
    EXPECT_EQ(compatible->GetSurface()->format->BitsPerPixel, 16);
    EXPECT_EQ(compatible->GetW(), 7);
    // The first format ever set is kept as the 32-bit format, even after the default changes.
    ASSERT_NE(Canvas::Get32PixelFormat(), nullptr);
    // Despite its name the kept format has 16 bits here, because it is simply the first one that
    // was set.
    EXPECT_EQ(Canvas::Get32PixelFormat()->BitsPerPixel, 16);
    Canvas::SetDefaultPixelFormat(argb->GetSurface()->format);
    EXPECT_EQ(Canvas::Get32PixelFormat()->BitsPerPixel, 16);
    // Clears the static default, so that later tests do not inherit it.
    Canvas::SetDefaultPixelFormat(nullptr);
    EXPECT_EQ(Canvas::GetDefaultPixelFormat(), nullptr);

    Canvas blank(3, 3, Canvas::PerPixelFormat());
    ASSERT_NE(blank.GetSurface(), nullptr);
    EXPECT_EQ(blank.GetSurface()->format->Amask, kA);
    EXPECT_EQ(blank.GetSurface()->format->Rmask, kR);
    // A negative width gives a canvas without a surface, in the same state as an empty one.
    Canvas refused(-1, 3, nullptr);
    EXPECT_EQ(refused.GetSurface(), nullptr);
    // This surface was never given to a canvas; just its format was used, so the test frees it.
    SDL_FreeSurface(screenLike);
}

} // namespace
