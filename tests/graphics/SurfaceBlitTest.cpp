// The own row copy gives SDL's pixels, rectangles and answers for every clipping case, and leaves
// every other kind of blit to SDL.
#include <SDL/SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>

#include "graphics/SurfaceBlit.h"

namespace {

// Passing kA or 0 as the alpha mask decides whether the top byte is alpha or unused; the colours
// keep their places either way.
constexpr Uint32 kR = 0x00FF0000, kG = 0x0000FF00, kB = 0x000000FF, kA = 0xFF000000;

// Lets the surfaces be freed on every way out, also when a failed ASSERT leaves the test early.
struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

// The same seed and size always give the same picture, which is how a test gets two equal targets,
// one for the own code and one for SDL. The top byte is filled too, even without an alpha mask, so
// a copy that treats the unused byte differently from SDL is noticed.
Surface Make(int w, int h, Uint32 amask, Uint32 seed)
{
    Surface s(SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, kR, kG, kB, amask));
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        // With seed 1 the pixel at (1, 0) is 0x9E3779B1 ^ 7919 = 0x9E37675E. Neighbours differ
        // along both axes, so a copy that is off by a column or a row does not pass.
        for (int x = 0; x < w; ++x)
            row[x] = (seed * 2654435761u) ^ static_cast<Uint32>(x * 7919 + y * 104729);
    }
    return s;
}

// Compares the w * 4 bytes of each row and leaves out the padding up to the pitch, which is not
// picture data. The size is taken from a, so b must be 32-bit and at least as large. Alpha or
// unused bytes must match as well.
bool SamePixels(SDL_Surface* a, SDL_Surface* b)
{
    for (int y = 0; y < a->h; ++y)
        if (std::memcmp(static_cast<Uint8*>(a->pixels) + y * a->pitch, static_cast<Uint8*>(b->pixels) + y * b->pitch,
                        static_cast<size_t>(a->w) * 4) != 0)
            return false;
    return true;
}

// Each case is drawn twice from one source onto equal targets, by SurfaceBlit and by SDL. SDL's
// result is the expectation, so the table holds no expected values.
TEST(SurfaceBlitTest, OpaqueCopiesMatchSDLAtEveryWidthAndClip)
{
    // The flags choose between passing a rectangle and passing null. Of the target rectangle only
    // x and y matter on the way in; w and h come back as the size that was really drawn. The 77 x
    // 62 source at (140, 90) on the 160 x 110 target comes back as 20 x 20, and at (-20, -9) it
    // comes back at (0, 0) as 57 x 53.
    struct Case {
        int srcW, srcH;
        bool hasSrcRect;
        SDL_Rect srcRect;
        bool hasDstRect;
        SDL_Rect dstRect;
        bool clipped;
        SDL_Rect clip;
    };
    const Case cases[] = {
        {77, 62, false, {}, true, {3, 5, 0, 0}, false, {}},                      // odd width
        {76, 62, false, {}, true, {4, 5, 0, 0}, false, {}},                      // even width
        {1, 1, false, {}, true, {0, 0, 0, 0}, false, {}},                        // one pixel
        {77, 62, true, {5, 3, 33, 17}, true, {40, 30, 0, 0}, false, {}},          // part of the source
        {77, 62, true, {-4, -6, 50, 50}, true, {10, 10, 0, 0}, false, {}},        // source rect starts outside
        {77, 62, true, {60, 50, 50, 50}, true, {10, 10, 0, 0}, false, {}},        // source rect runs past the end
        {77, 62, false, {}, true, {-20, -9, 0, 0}, false, {}},                    // off the top left
        {77, 62, false, {}, true, {140, 90, 0, 0}, false, {}},                    // off the bottom right
        {77, 62, false, {}, true, {20, 20, 0, 0}, true, {31, 25, 13, 9}},         // inside a clip
        {77, 62, false, {}, true, {20, 20, 0, 0}, true, {150, 100, 5, 5}},        // clip misses it
        {77, 62, false, {}, true, {500, 500, 0, 0}, false, {}},                   // wholly outside
        {180, 120, false, {}, false, {}, false, {}},                              // no target rectangle
        {77, 62, true, {0, 0, 0, 0}, true, {7, 7, 0, 0}, false, {}},              // empty source rect
    };
    // Both layouts run through the whole table: first the top byte as unused, then as alpha.
    for (Uint32 amask : {Uint32{0}, kA}) {
        int n = 0;
        for (const Case& c : cases) {
            ++n;
            Surface src = Make(c.srcW, c.srcH, amask, 1);
            Surface mine = Make(160, 110, amask, 2), theirs = Make(160, 110, amask, 2);
            if (c.clipped) {
                SDL_Rect clip = c.clip;
                SDL_SetClipRect(mine.get(), &clip);
                SDL_SetClipRect(theirs.get(), &clip);
            }
            // A per-pixel surface copies its alpha as it is; an opaque surface alpha copies too.
            SDL_SetAlpha(src.get(), amask ? 0 : SDL_SRCALPHA, 255);
            // Without this check a case that SurfaceBlit hands on to SDL would compare SDL with
            // itself and prove nothing.
            ASSERT_TRUE(SurfaceBlitCopies(src.get(), mine.get()));
            // Each call gets its own copies, because a blit writes the clipped result into the
            // target rectangle.
            SDL_Rect s1 = c.srcRect, s2 = c.srcRect, d1 = c.dstRect, d2 = c.dstRect;
            const int a = SurfaceBlit(src.get(), c.hasSrcRect ? &s1 : nullptr, mine.get(), c.hasDstRect ? &d1 : nullptr);
            const int b = SDL_BlitSurface(src.get(), c.hasSrcRect ? &s2 : nullptr, theirs.get(), c.hasDstRect ? &d2 : nullptr);
            EXPECT_EQ(a, b) << "case " << n;
            EXPECT_TRUE(SamePixels(mine.get(), theirs.get())) << "case " << n << " alpha mask " << amask;
            EXPECT_EQ(d1.x, d2.x) << "case " << n;
            EXPECT_EQ(d1.y, d2.y) << "case " << n;
            EXPECT_EQ(d1.w, d2.w) << "case " << n;
            EXPECT_EQ(d1.h, d2.h) << "case " << n;
            EXPECT_EQ(s1.x, s2.x) << "case " << n; // the source rectangle is not written
        }
    }
}

TEST(SurfaceBlitTest, KeyedCopiesMatchSDLForEveryAlphaLayout)
{
    struct Case {
        Uint32 srcA, dstA;
        bool surfaceAlpha; // an opaque surface alpha set on the source
    };
    // The layouts with alpha in the source run with surfaceAlpha false, which clears SDL_SRCALPHA
    // below, so their pixels are copied and not blended.
    const Case cases[] = {{0, 0, false}, {0, 0, true}, {kA, 0, false}, {0, kA, false}, {kA, kA, false}};
    int n = 0;
    for (const Case& c : cases) {
        ++n;
        Surface src = Make(37, 23, c.srcA, 4);
        // Every third pixel (and its alpha or unused byte changed) is the key.
        const Uint32 key = 0x00123456;
        for (int y = 0; y < src->h; ++y) {
            auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(src->pixels) + y * src->pitch);
            for (int x = 0; x < src->w; ++x)
                if ((x + y) % 3 == 0)
                    row[x] = key | (static_cast<Uint32>(x * 11) << 24);
        }
        SDL_SetAlpha(src.get(), c.surfaceAlpha ? SDL_SRCALPHA : 0, 255);
        // The key is set with 0xAB in its top byte, which none of the key pixels written above
        // has; at (1, 2), for example, the pixel is 0x0B123456. They are left out only if the
        // comparison looks at the colour bits alone.
        SDL_SetColorKey(src.get(), SDL_SRCCOLORKEY, key | 0xAB000000u);
        Surface mine = Make(60, 40, c.dstA, 2), theirs = Make(60, 40, c.dstA, 2);
        SDL_Rect clip{3, 2, 50, 30};
        SDL_SetClipRect(mine.get(), &clip);
        SDL_SetClipRect(theirs.get(), &clip);
        ASSERT_TRUE(SurfaceBlitCopies(src.get(), mine.get())) << "case " << n;
        // The 30 x 20 part meets the clip, x 3 to 52 and y 2 to 31, in three ways: cut at the top
        // left to 22 x 14, wholly inside, and cut at the bottom right to 12 x 7. The targets are
        // not reset in between, so a wrong pixel can still show in a later comparison.
        for (SDL_Rect at : {SDL_Rect{-5, -4, 0, 0}, SDL_Rect{20, 10, 0, 0}, SDL_Rect{41, 25, 0, 0}}) {
            SDL_Rect a = at, b = at;
            SDL_Rect part{2, 1, 30, 20};
            SDL_Rect part2 = part;
            // The two blits may run in either order, since each has its own target and rectangles.
            EXPECT_EQ(SurfaceBlit(src.get(), &part, mine.get(), &a), SDL_BlitSurface(src.get(), &part2, theirs.get(), &b));
            EXPECT_TRUE(SamePixels(mine.get(), theirs.get())) << "case " << n << " at " << at.x << "," << at.y;
            EXPECT_EQ(a.w, b.w);
            EXPECT_EQ(a.h, b.h);
        }
    }
}

TEST(SurfaceBlitTest, PerPixelAlphaBlendsMatchSDL)
{
    struct Case {
        Uint32 r, b, dstA;
        bool keyed;
        Uint8 surfaceAlpha; // both ignored by a per-pixel blend
    };
    const Case cases[] = {{kR, kB, 0, false, 255}, {kR, kB, kA, false, 255}, {kB, kR, 0, false, 255},
                          {kR, kB, 0, true, 100}};
    // Case 3 blends the swapped picture (as pictures load) over the screen's order: SDL's
    // generic blend.
    std::mt19937 rng(7);
    int n = 0;
    for (const Case& c : cases) {
        ++n;
        Surface src(SDL_CreateRGBSurface(SDL_SWSURFACE, 45, 21, 32, c.r, kG, c.b, kA));
        for (int y = 0; y < src->h; ++y) {
            auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(src->pixels) + y * src->pitch);
            for (int x = 0; x < src->w; ++x) {
                Uint32 p = rng();
                const int kind = x % 5; // transparent, opaque and three kinds of in between
                // A random alpha is exactly 0 or 255 only once in 256 times each, so two columns
                // in five are forced to these ends and the other three keep their random values.
                if (kind == 0) p &= 0x00FFFFFFu;
                if (kind == 1) p |= 0xFF000000u;
                row[x] = p;
            }
        }
        SDL_SetAlpha(src.get(), SDL_SRCALPHA, c.surfaceAlpha);
        if (c.keyed)
            SDL_SetColorKey(src.get(), SDL_SRCCOLORKEY, 0x00112233);
        // Tied to the position in the table, counted from 1: a case inserted before the third
        // would move the cross-order blend to another row. The other cases take the target's
        // channel order from the source.
        const bool cross = n == 3; // the swapped picture over a screen of the usual order
        const Uint32 dr = cross ? kR : c.r, db = cross ? kB : c.b;
        Surface mine(SDL_CreateRGBSurface(SDL_SWSURFACE, 70, 30, 32, dr, kG, db, c.dstA));
        for (int y = 0; y < mine->h; ++y) {
            auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(mine->pixels) + y * mine->pitch);
            for (int x = 0; x < mine->w; ++x)
                row[x] = rng();
        }
        Surface theirs(SDL_CreateRGBSurface(SDL_SWSURFACE, 70, 30, 32, dr, kG, db, c.dstA));
        // Copied and not filled from the generator again, which would go on with new numbers. The
        // copy runs by rows, so the two pitches need not agree.
        for (int y = 0; y < mine->h; ++y)
            std::memcpy(static_cast<Uint8*>(theirs->pixels) + y * theirs->pitch,
                        static_cast<Uint8*>(mine->pixels) + y * mine->pitch, static_cast<size_t>(mine->w) * 4);
        ASSERT_TRUE(SurfaceBlitCopies(src.get(), mine.get())) << "case " << n;
        // On the 70 x 30 target the 45 x 21 source is cut to 42 x 19, fits whole, and is cut to 20
        // x 10. The blends overlap, so later ones also work on pixels that are already blended.
        for (SDL_Rect at : {SDL_Rect{-3, -2, 0, 0}, SDL_Rect{11, 5, 0, 0}, SDL_Rect{50, 20, 0, 0}}) {
            SDL_Rect a = at, b = at;
            EXPECT_EQ(SurfaceBlit(src.get(), nullptr, mine.get(), &a), SDL_BlitSurface(src.get(), nullptr, theirs.get(), &b));
            EXPECT_TRUE(SamePixels(mine.get(), theirs.get())) << "case " << n << " at " << at.x << "," << at.y;
        }
    }
}

TEST(SurfaceBlitTest, BlendedAndConvertingBlitsStayWithSDL)
{
    Surface target = Make(40, 40, 0, 3);
    Surface keyed = Make(9, 9, 0, 4);
    // A plain key is handled by the own copy, as the keyed test shows; asking for run-length
    // encoding is what leaves this surface to SDL.
    SDL_SetColorKey(keyed.get(), SDL_SRCCOLORKEY | SDL_RLEACCEL, 0);
    Surface halfAlpha = Make(9, 9, 0, 6);
    // At 255 the same flag still counts as a copy; 128 needs real blending.
    SDL_SetAlpha(halfAlpha.get(), SDL_SRCALPHA, 128);
    Surface swapped(SDL_CreateRGBSurface(SDL_SWSURFACE, 9, 9, 32, kB, kG, kR, 0));
    Surface sixteen(SDL_CreateRGBSurface(SDL_SWSURFACE, 9, 9, 16, 0xF800, 0x07E0, 0x001F, 0));
    for (SDL_Surface* s : {keyed.get(), halfAlpha.get(), swapped.get(), sixteen.get()})
        EXPECT_FALSE(SurfaceBlitCopies(s, target.get()));
    // A surface drawn onto itself is refused too, although its format matches.
    EXPECT_FALSE(SurfaceBlitCopies(target.get(), target.get()));
    EXPECT_FALSE(SurfaceBlitCopies(nullptr, target.get()));

    // Through SDL the run-length keyed picture still leaves the key out.
    Surface expected = Make(40, 40, 0, 3);
    SDL_Rect d1{3, 3, 0, 0}, d2{3, 3, 0, 0};
    EXPECT_EQ(SurfaceBlit(keyed.get(), nullptr, target.get(), &d1), SDL_BlitSurface(keyed.get(), nullptr, expected.get(), &d2));
    EXPECT_TRUE(SamePixels(target.get(), expected.get()));
    EXPECT_EQ(SurfaceBlit(nullptr, nullptr, target.get(), nullptr), -1);
}

TEST(SurfaceBlitTest, ALockedSurfaceIsRefusedAsSDLRefusesIt)
{
    Surface src = Make(8, 8, 0, 1), dst = Make(8, 8, 0, 2);
    // A lock counts even on a software surface whose pixels could be reached without one. The same
    // call succeeds once the lock is gone, so the lock alone caused the refusal.
    SDL_LockSurface(dst.get());
    EXPECT_EQ(SurfaceBlit(src.get(), nullptr, dst.get(), nullptr), -1);
    SDL_UnlockSurface(dst.get());
    EXPECT_EQ(SurfaceBlit(src.get(), nullptr, dst.get(), nullptr), 0);
}

} // namespace

namespace {

TEST(SurfaceBlitTest, FillsMatchSDLForEveryClipAndLeaveOtherDepthsToIt)
{
    // Without a rectangle the fill covers the clip, which is the whole surface unless one was set.
    struct Case {
        bool hasRect;
        SDL_Rect rect;
        bool clipped;
        SDL_Rect clip;
    };
    const Case cases[] = {
        {false, {}, false, {}},                          // the whole surface
        {false, {}, true, {7, 3, 31, 20}},               // the whole clip
        {true, {5, 4, 77, 9}, false, {}},                // odd width
        {true, {5, 4, 1, 1}, false, {}},                 // one pixel
        {true, {-10, -3, 40, 12}, false, {}},            // off the top left
        {true, {100, 50, 90, 90}, false, {}},            // past the bottom right
        {true, {200, 10, 5, 5}, false, {}},              // wholly outside
        {true, {10, 10, 0, 8}, false, {}},               // no width
        {true, {2, 2, 60, 60}, true, {7, 3, 31, 20}},    // cut by the clip
        {true, {50, 30, 10, 10}, true, {7, 3, 31, 20}},  // outside the clip
    };
    for (Uint32 amask : {0u, kA}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "rect " << c.rect.x << "," << c.rect.y << " " << c.rect.w << "x"
                                            << c.rect.h << " alpha " << (amask != 0));
            Surface ours = Make(123, 71, amask, 3), sdl = Make(123, 71, amask, 3);
            if (c.clipped) {
                SDL_SetClipRect(ours.get(), &c.clip);
                SDL_SetClipRect(sdl.get(), &c.clip);
            }
            // A fill writes the clipped rectangle back, so each side needs its own copy. On the
            // 123 x 71 surface {100, 50, 90, 90} becomes {100, 50, 23, 21}, and {2, 2, 60, 60}
            // under the clip becomes the clip itself, {7, 3, 31, 20}.
            SDL_Rect a = c.rect, b = c.rect;
            // The colour has 0x80 in its top byte, so the comparison also shows whether that byte
            // is stored the way SDL stores it, with and without an alpha mask.
            EXPECT_EQ(SurfaceFill(ours.get(), c.hasRect ? &a : nullptr, 0x80123456u),
                      SDL_FillRect(sdl.get(), c.hasRect ? &b : nullptr, 0x80123456u));
            EXPECT_EQ(a.x, b.x);
            EXPECT_EQ(a.y, b.y);
            EXPECT_EQ(a.w, b.w);
            EXPECT_EQ(a.h, b.h);
            EXPECT_TRUE(SamePixels(ours.get(), sdl.get()));
        }
    }
    // A 16-bit surface is SDL's.
    Surface ours(SDL_CreateRGBSurface(SDL_SWSURFACE, 20, 10, 16, 0xF800, 0x07E0, 0x001F, 0));
    SDL_Rect r{3, 2, 9, 5};
    EXPECT_EQ(SurfaceFill(ours.get(), &r, 0xFFFF), 0);
    // The pitch is in bytes, 40 here, and is halved to count 16-bit pixels: index 43 is column 3
    // of row 2, the first pixel filled. Index 42 beside it keeps the 0 that a new surface starts
    // with.
    EXPECT_EQ(static_cast<Uint16*>(ours->pixels)[2 * ours->pitch / 2 + 3], 0xFFFF);
    EXPECT_EQ(static_cast<Uint16*>(ours->pixels)[2 * ours->pitch / 2 + 2], 0);
}

} // namespace
