// The own row copy gives SDL's pixels, rectangles and answers for every clipping case, and leaves
// every other kind of blit to SDL.
#include <SDL/SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "graphics/SurfaceBlit.h"

namespace {

constexpr Uint32 kR = 0x00FF0000, kG = 0x0000FF00, kB = 0x000000FF, kA = 0xFF000000;

struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

Surface Make(int w, int h, Uint32 amask, Uint32 seed)
{
    Surface s(SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, kR, kG, kB, amask));
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < w; ++x)
            row[x] = (seed * 2654435761u) ^ static_cast<Uint32>(x * 7919 + y * 104729);
    }
    return s;
}

bool SamePixels(SDL_Surface* a, SDL_Surface* b)
{
    for (int y = 0; y < a->h; ++y)
        if (std::memcmp(static_cast<Uint8*>(a->pixels) + y * a->pitch, static_cast<Uint8*>(b->pixels) + y * b->pitch,
                        static_cast<size_t>(a->w) * 4) != 0)
            return false;
    return true;
}

TEST(SurfaceBlitTest, OpaqueCopiesMatchSDLAtEveryWidthAndClip)
{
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
            ASSERT_TRUE(SurfaceBlitCopies(src.get(), mine.get()));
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

TEST(SurfaceBlitTest, KeyedBlendedAndConvertingBlitsStayWithSDL)
{
    Surface target = Make(40, 40, 0, 3);
    Surface keyed = Make(9, 9, 0, 4);
    SDL_SetColorKey(keyed.get(), SDL_SRCCOLORKEY, 0);
    Surface blended = Make(9, 9, kA, 5); // per-pixel alpha is on by default
    Surface halfAlpha = Make(9, 9, 0, 6);
    SDL_SetAlpha(halfAlpha.get(), SDL_SRCALPHA, 128);
    Surface swapped(SDL_CreateRGBSurface(SDL_SWSURFACE, 9, 9, 32, kB, kG, kR, 0));
    Surface sixteen(SDL_CreateRGBSurface(SDL_SWSURFACE, 9, 9, 16, 0xF800, 0x07E0, 0x001F, 0));
    for (SDL_Surface* s : {keyed.get(), blended.get(), halfAlpha.get(), swapped.get(), sixteen.get()})
        EXPECT_FALSE(SurfaceBlitCopies(s, target.get()));
    EXPECT_FALSE(SurfaceBlitCopies(target.get(), target.get()));
    EXPECT_FALSE(SurfaceBlitCopies(nullptr, target.get()));

    // Through SDL they still blend: the keyed colour stays out.
    Surface expected = Make(40, 40, 0, 3);
    SDL_Rect d1{3, 3, 0, 0}, d2{3, 3, 0, 0};
    EXPECT_EQ(SurfaceBlit(keyed.get(), nullptr, target.get(), &d1), SDL_BlitSurface(keyed.get(), nullptr, expected.get(), &d2));
    EXPECT_TRUE(SamePixels(target.get(), expected.get()));
    EXPECT_EQ(SurfaceBlit(nullptr, nullptr, target.get(), nullptr), -1);
}

TEST(SurfaceBlitTest, ALockedSurfaceIsRefusedAsSDLRefusesIt)
{
    Surface src = Make(8, 8, 0, 1), dst = Make(8, 8, 0, 2);
    SDL_LockSurface(dst.get());
    EXPECT_EQ(SurfaceBlit(src.get(), nullptr, dst.get(), nullptr), -1);
    SDL_UnlockSurface(dst.get());
    EXPECT_EQ(SurfaceBlit(src.get(), nullptr, dst.get(), nullptr), 0);
}

} // namespace
