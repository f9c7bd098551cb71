/*
 * Copies, keys, blends and fills rows of 32-bit software surfaces directly, and hands each case it
 * does not take to SDL. PathFor reads the flags and masks of both surfaces and names one path;
 * SurfaceBlit then clips, locks, works out the two start addresses and runs the row routine for
 * that path. The row routines check nothing themselves: they rely on PathFor for 4-byte pixels and
 * fitting masks, and on SurfaceBlit for a width and height already cut to both surfaces.
 * SurfaceFill stands apart, with its own tests for when SDL must do the work.
 */
#include "graphics/SurfaceBlit.h"

#include <algorithm>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace {

// Sdl means hands off; the other values each name a row routine, with Copy being the memcpy loop
// inside SurfaceBlit. A new value needs a branch there, since the last else treats whatever is
// left as Copy.
enum class Path { Sdl, Copy, Key, Blend, BlendAny };

// Which rows this file writes itself, and which SDL keeps: a straight copy between identical
// 32-bit layouts, and a colour-keyed copy between 32-bit layouts of the same colour masks (SDL's
// generic keyed blitter takes every pixel apart and puts it together again).
Path PathFor(SDL_Surface* src, SDL_Surface* dst)
{
    // The order of the tests matters: the later ones read formats and masks without checking the
    // pointers again, and the alpha cases must be settled before the colour key is looked at.
    if (!src || !dst || src == dst || !src->format || !dst->format || !src->pixels || !dst->pixels)
        return Path::Sdl; // a surface onto itself may overlap: SDL picks the copy direction
    if (src->locked || dst->locked)
        return Path::Sdl; // SDL refuses these; let it say so
    if ((src->flags | dst->flags) & SDL_HWSURFACE)
        return Path::Sdl;
    const SDL_PixelFormat* s = src->format;
    const SDL_PixelFormat* d = dst->format;
    // SDL_RLEACCEL marks a surface whose pixels are run-length encoded at present, so there are no
    // plain rows to walk.
    if (src->flags & SDL_RLEACCEL)
        return Path::Sdl;
    // BlendPixel works on fixed bit positions, alpha in the top byte and green in bits 8 to 15, so
    // the masks must be exactly these. Red and blue may change places because both go through the
    // same multiply. The target's own alpha mask is not asked about, as its top byte is carried
    // over untouched.
    if ((src->flags & SDL_SRCALPHA) && s->Amask == 0xFF000000u && !(src->flags & SDL_RLEACCELOK) &&
        s->BytesPerPixel == 4 && d->BytesPerPixel == 4 && s->Rmask == d->Rmask && s->Gmask == d->Gmask &&
        s->Bmask == d->Bmask && s->Gmask == 0xFF00u &&
        ((s->Rmask == 0xFF0000u && s->Bmask == 0xFFu) || (s->Rmask == 0xFFu && s->Bmask == 0xFF0000u)))
        return Path::Blend; // per-pixel alpha, whatever the key and the surface alpha (SDL ignores both)
    // BlendAnyRows takes shifts and losses from the formats, so it can convert between layouts.
    // Surfaces with equal colour masks and top-byte alpha, but in an order BlendPixel cannot
    // handle, are left out here and reach SDL through the next test.
    if ((src->flags & SDL_SRCALPHA) && s->Amask != 0 && !(src->flags & SDL_RLEACCELOK) && s->BytesPerPixel == 4 &&
        d->BytesPerPixel == 4 &&
        !(s->Rmask == d->Rmask && s->Gmask == d->Gmask && s->Bmask == d->Bmask && s->Amask == 0xFF000000u))
        return Path::BlendAny; // SDL's generic per-pixel blend between other layouts
    // An opaque surface alpha of 255 without an alpha channel blends nothing, for SDL too.
    if ((src->flags & SDL_SRCALPHA) && (s->Amask != 0 || s->alpha != SDL_ALPHA_OPAQUE))
        return Path::Sdl;
    // Key and Copy move pixels without rearranging channels, so pixel size and colour masks must
    // match from here on.
    if (s->BytesPerPixel != 4 || d->BytesPerPixel != 4 || s->Rmask != d->Rmask || s->Gmask != d->Gmask ||
        s->Bmask != d->Bmask)
        return Path::Sdl;
    if (src->flags & SDL_SRCCOLORKEY) {
        if (src->flags & SDL_RLEACCELOK)
            return Path::Sdl; // run-length keyed: SDL's own fast path
        // SDL keeps the source's alpha only where both have the same channel, else sets the
        // surface alpha into a target channel of 8 bits.
        if (d->Amask && s->Amask && s->Amask != d->Amask)
            return Path::Sdl;
        // KeyRows shifts the 8-bit surface alpha straight into the target's channel, which fits
        // only when that channel loses no bits (Aloss 0).
        if (d->Amask && !s->Amask && d->Aloss != 0)
            return Path::Sdl;
        return Path::Key;
    }
    // A memcpy carries the alpha bits along too, so the alpha masks must agree as well; 32-bit
    // surfaces with and without alpha do not count as the same layout.
    return s->Amask == d->Amask ? Path::Copy : Path::Sdl;
}

// Copies the pixels that differ from the source's colour key and leaves the target as it was under
// the others. Which bits survive and which are added is settled once before the loop, so each
// pixel costs one compare, one AND and one OR.
void KeyRows(SDL_Surface* src, const Uint8* from, SDL_Surface* dst, Uint8* to, int w, int h)
{
    const SDL_PixelFormat* s = src->format;
    const SDL_PixelFormat* d = dst->format;
    // The key is compared without the alpha bits, so a key-coloured pixel is skipped whatever its
    // alpha. With no alpha mask, all 32 bits take part in the comparison.
    const Uint32 rgbmask = ~s->Amask;
    const Uint32 key = s->colorkey & rgbmask;
    const Uint32 rgb = s->Rmask | s->Gmask | s->Bmask;
    Uint32 keep, add;
    if (d->Amask && s->Amask) {
        keep = rgb | s->Amask; // the source's own alpha
        add = 0;
    } else if (d->Amask) {
        // The target has alpha and the source has none, so the surface alpha fills the channel: an
        // alpha of 255 with Ashift 24 gives add = 0xFF000000.
        keep = rgb;
        add = (static_cast<Uint32>(s->alpha) << d->Ashift) & d->Amask;
    } else {
        // A target without alpha gets colour bits only; its unused bits become 0.
        keep = rgb;
        add = 0;
    }
    for (int row = 0; row < h; ++row) {
        const auto* in = reinterpret_cast<const Uint32*>(from);
        auto* out = reinterpret_cast<Uint32*>(to);
        for (int x = 0; x < w; ++x) {
            const Uint32 p = in[x];
            if ((p & rgbmask) != key)
                out[x] = (p & keep) | add;
        }
        from += src->pitch;
        to += dst->pitch;
    }
}

// SDL's blend of a per-pixel alpha pixel: red and blue in one multiply, green in another, the
// target's own alpha kept; 0 leaves the target, 255 copies the colour.
inline Uint32 BlendPixel(Uint32 s, Uint32 d)
{
    const Uint32 alpha = s >> 24;
    if (alpha == 0)
        return d;
    // Full alpha needs its own case, because the shift divides by 256: 255 over 0 would give 255 *
    // 255 >> 8 = 254 instead of 255.
    if (alpha == 255)
        return (s & 0x00FFFFFFu) | (d & 0xFF000000u);
    const Uint32 dalpha = d & 0xFF000000u;
    Uint32 s1 = s & 0xFF00FFu, d1 = d & 0xFF00FFu;
    // The subtraction may wrap below zero; the mask then drops the borrowed high bits and the
    // result is still right. For green 0x40 over 0xC0 at alpha 128: 0x4000 - 0xC000 wraps to
    // 0xFFFF8000, times 128 is 0xFFC00000, shifted 0x00FFC000, plus 0xC000 is 0x01008000, masked
    // 0x8000, the midpoint 0x80.
    d1 = (d1 + ((s1 - d1) * alpha >> 8)) & 0xFF00FFu;
    s &= 0xFF00u;
    d &= 0xFF00u;
    d = (d + ((s - d) * alpha >> 8)) & 0xFF00u;
    return d1 | d | dalpha;
}

#if defined(__x86_64__) || defined(__i386__)
__attribute__((target("sse4.1"))) void BlendRowSse41(const Uint32* in, Uint32* out, int w)
{
    const __m128i rb = _mm_set1_epi32(0xFF00FF), g = _mm_set1_epi32(0xFF00), top = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    const __m128i low = _mm_set1_epi32(0x00FFFFFF), zero = _mm_setzero_si128(), full = _mm_set1_epi32(255);
    int x = 0;
    // Loads and stores are the unaligned kind, since a clipped row can start at any pixel. Of a
    // row of 10 pixels, 8 go through here and the last 2 through BlendPixel.
    for (; x + 4 <= w; x += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + x));
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out + x));
        const __m128i alpha = _mm_srli_epi32(s, 24);
        __m128i d1 = _mm_and_si128(d, rb);
        const __m128i s1 = _mm_and_si128(s, rb);
        d1 = _mm_and_si128(_mm_add_epi32(d1, _mm_srli_epi32(_mm_mullo_epi32(_mm_sub_epi32(s1, d1), alpha), 8)), rb);
        __m128i dg = _mm_and_si128(d, g);
        const __m128i sg = _mm_and_si128(s, g);
        dg = _mm_and_si128(_mm_add_epi32(dg, _mm_srli_epi32(_mm_mullo_epi32(_mm_sub_epi32(sg, dg), alpha), 8)), g);
        const __m128i dalpha = _mm_and_si128(d, top);
        __m128i r = _mm_or_si128(_mm_or_si128(d1, dg), dalpha);
        const __m128i opaque = _mm_or_si128(_mm_and_si128(s, low), dalpha);
        // Both results are computed for all four pixels, then the special alphas are chosen by
        // mask: the plain colour where alpha is 255, the old target where it is 0.
        r = _mm_blendv_epi8(r, opaque, _mm_cmpeq_epi32(alpha, full));
        r = _mm_blendv_epi8(r, d, _mm_cmpeq_epi32(alpha, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), r);
    }
    for (; x < w; ++x)
        out[x] = BlendPixel(in[x], out[x]);
}
#endif

// SDL's generic per-pixel alpha blend, with its unsigned arithmetic and its channel packing kept
// bit for bit (a channel that runs over spills into its neighbour exactly as there).
void BlendAnyRows(SDL_Surface* src, const Uint8* from, SDL_Surface* dst, Uint8* to, int w, int h)
{
    const SDL_PixelFormat* s = src->format;
    const SDL_PixelFormat* d = dst->format;
    for (int row = 0; row < h; ++row) {
        const auto* in = reinterpret_cast<const Uint32*>(from);
        auto* out = reinterpret_cast<Uint32*>(to);
        for (int x = 0; x < w; ++x) {
            const Uint32 sp = in[x];
            // Each channel is brought to an 8-bit scale: the shift moves it to the bottom and the
            // loss widens it, so a 5-bit value 31 with loss 3 becomes 248.
            const unsigned sA = ((sp & s->Amask) >> s->Ashift) << s->Aloss;
            if (!sA)
                continue;
            const unsigned sR = ((sp & s->Rmask) >> s->Rshift) << s->Rloss;
            const unsigned sG = ((sp & s->Gmask) >> s->Gshift) << s->Gloss;
            const unsigned sB = ((sp & s->Bmask) >> s->Bshift) << s->Bloss;
            const Uint32 dp = out[x];
            unsigned dR = ((dp & d->Rmask) >> d->Rshift) << d->Rloss;
            unsigned dG = ((dp & d->Gmask) >> d->Gshift) << d->Gloss;
            unsigned dB = ((dp & d->Bmask) >> d->Bshift) << d->Bloss;
            const unsigned dA = ((dp & d->Amask) >> d->Ashift) << d->Aloss;
            // A darker source makes the difference wrap. For 0 over 255 at alpha 128 the result is
            // 0x1000080: the low byte 0x80 is the blended value and bit 24 is left over from the
            // wrap.
            dR = (((sR - dR) * sA + 255) >> 8) + dR;
            dG = (((sG - dG) * sA + 255) >> 8) + dG;
            dB = (((sB - dB) * sA + 255) >> 8) + dB;
            // The channels are packed without masking. The leftover bit 24 falls off the top at a
            // shift of 8 or more with no loss, but stays in the pixel at shift 0; masking here
            // would change the pixels from SDL's.
            out[x] = ((dR >> d->Rloss) << d->Rshift) | ((dG >> d->Gloss) << d->Gshift) |
                     ((dB >> d->Bloss) << d->Bshift) | ((dA >> d->Aloss) << d->Ashift);
        }
        from += src->pitch;
        to += dst->pitch;
    }
}

void BlendRows(SDL_Surface* src, const Uint8* from, SDL_Surface* dst, Uint8* to, int w, int h)
{
#if defined(__x86_64__) || defined(__i386__)
    // The processor is asked once, on the first call, and the answer kept.
    static const bool sse41 = __builtin_cpu_supports("sse4.1");
#else
    static const bool sse41 = false;
#endif
    for (int row = 0; row < h; ++row) {
        const auto* in = reinterpret_cast<const Uint32*>(from);
        auto* out = reinterpret_cast<Uint32*>(to);
#if defined(__x86_64__) || defined(__i386__)
        if (sse41) {
            BlendRowSse41(in, out, w);
        } else
#endif
        {
            for (int x = 0; x < w; ++x)
                out[x] = BlendPixel(in[x], out[x]);
        }
        from += src->pitch;
        to += dst->pitch;
    }
}

} // namespace

// True for the keyed and blended paths as well as for the straight copy. The answer depends on
// flags and lock state at the moment of the call.
bool SurfaceBlitCopies(SDL_Surface* src, SDL_Surface* dst) { return PathFor(src, dst) != Path::Sdl; }

// Returns 0 when done, also when nothing was left to draw, and -1 when a surface could not be
// locked. Of dstRect only x and y are read; all four fields are overwritten with the clipped area,
// so a caller reusing the rectangle must set it again. On the paths handled here srcRect is not
// changed.
int SurfaceBlit(SDL_Surface* src, SDL_Rect* srcRect, SDL_Surface* dst, SDL_Rect* dstRect)
{
    const Path path = PathFor(src, dst);
    if (path == Path::Sdl)
        return SDL_BlitSurface(src, srcRect, dst, dstRect);

    // The clipping of SDL_UpperBlit, step by step, so callers see the same rectangles.
    SDL_Rect fullDst{0, 0, 0, 0};
    // Without a target rectangle the blit starts at (0, 0), and the write-backs below still need
    // somewhere to go.
    if (!dstRect)
        dstRect = &fullDst;
    int srcX, srcY, w, h;
    int dx = dstRect->x, dy = dstRect->y;
    if (srcRect) {
        srcX = srcRect->x;
        w = srcRect->w;
        // What is cut off on the left moves the target by the same amount, so the remaining pixels
        // land where they would have: x = -3 with w = 10 becomes x = 0, w = 7 and dx + 3.
        if (srcX < 0) {
            w += srcX;
            dx -= srcX;
            srcX = 0;
        }
        if (src->w - srcX < w)
            w = src->w - srcX;
        srcY = srcRect->y;
        h = srcRect->h;
        if (srcY < 0) {
            h += srcY;
            dy -= srcY;
            srcY = 0;
        }
        if (src->h - srcY < h)
            h = src->h - srcY;
    } else {
        srcX = srcY = 0;
        w = src->w;
        h = src->h;
    }
    const SDL_Rect& clip = dst->clip_rect;
    // The left and top cuts must come before the right and bottom ones, which use the corrected
    // dx, dy, w and h. With a clip from 0 to 100, dx = 95 and w = 10 give over = 5 and leave w =
    // 5.
    int over = clip.x - dx;
    if (over > 0) {
        w -= over;
        dx += over;
        srcX += over;
    }
    over = dx + w - clip.x - clip.w;
    if (over > 0)
        w -= over;
    over = clip.y - dy;
    if (over > 0) {
        h -= over;
        dy += over;
        srcY += over;
    }
    over = dy + h - clip.y - clip.h;
    if (over > 0)
        h -= over;
    dstRect->x = static_cast<Sint16>(dx);
    dstRect->y = static_cast<Sint16>(dy);
    // A fully clipped blit can leave w or h negative, so this must come before the casts to
    // unsigned; the position has already been written back by then.
    if (w <= 0 || h <= 0) {
        dstRect->w = dstRect->h = 0;
        return 0;
    }
    dstRect->w = static_cast<Uint16>(w);
    dstRect->h = static_cast<Uint16>(h);

    const bool lockSrc = SDL_MUSTLOCK(src), lockDst = SDL_MUSTLOCK(dst);
    if (lockSrc && SDL_LockSurface(src) < 0)
        return -1;
    // The source lock is given back here, so a failure leaves neither surface locked by this call.
    if (lockDst && SDL_LockSurface(dst) < 0) {
        if (lockSrc)
            SDL_UnlockSurface(src);
        return -1;
    }
    // Taken only after locking, since SDL_LockSurface may change the pixels pointer. The factor 4
    // holds because PathFor lets only 4-byte pixels through.
    const auto* from = static_cast<const Uint8*>(src->pixels) + srcY * src->pitch + srcX * 4;
    auto* to = static_cast<Uint8*>(dst->pixels) + dy * dst->pitch + dx * 4;
    if (path == Path::Key) {
        KeyRows(src, from, dst, to, w, h);
    } else if (path == Path::Blend) {
        BlendRows(src, from, dst, to, w, h);
    } else if (path == Path::BlendAny) {
        BlendAnyRows(src, from, dst, to, w, h);
    } else {
        const size_t bytes = static_cast<size_t>(w) * 4;
        for (int row = 0; row < h; ++row) {
            std::memcpy(to, from, bytes);
            from += src->pitch;
            to += dst->pitch;
        }
    }
    if (lockDst)
        SDL_UnlockSurface(dst);
    if (lockSrc)
        SDL_UnlockSurface(src);
    return 0;
}

// Surfaces that need locking go to SDL, so the rows below can be written without a lock. A null
// rect fills the whole clip rectangle.
int SurfaceFill(SDL_Surface* dst, SDL_Rect* rect, Uint32 color)
{
    if (!dst || !dst->format || !dst->pixels || dst->format->BytesPerPixel != 4 || dst->locked ||
        SDL_MUSTLOCK(dst) || (dst->flags & SDL_HWSURFACE))
        return SDL_FillRect(dst, rect, color);
    SDL_Rect area = dst->clip_rect;
    if (rect) {
        // SDL's intersection with the clip, written back.
        const SDL_Rect& clip = dst->clip_rect;
        // The edges are worked out in int, so x + w cannot overflow the rectangle's 16-bit fields.
        // With a clip from 0 to 100, x = -5 and w = 20 become x = 0 and w = 15; no overlap gives
        // width 0, not a negative number.
        int lo = std::max<int>(rect->x, clip.x), hi = std::min<int>(rect->x + rect->w, clip.x + clip.w);
        rect->x = static_cast<Sint16>(lo);
        rect->w = static_cast<Uint16>(hi > lo ? hi - lo : 0);
        lo = std::max<int>(rect->y, clip.y);
        hi = std::min<int>(rect->y + rect->h, clip.y + clip.h);
        rect->y = static_cast<Sint16>(lo);
        rect->h = static_cast<Uint16>(hi > lo ? hi - lo : 0);
        if (rect->w == 0 || rect->h == 0)
            return 0;
        area = *rect;
    }
    auto* row = static_cast<Uint8*>(dst->pixels) + area.y * dst->pitch + area.x * 4;
    // Only the first row is written pixel by pixel; it then serves as the pattern that memcpy
    // repeats down the area.
    auto* first = reinterpret_cast<Uint32*>(row);
    for (int x = 0; x < area.w; ++x)
        first[x] = color;
    const size_t bytes = static_cast<size_t>(area.w) * 4;
    for (int y = 1; y < area.h; ++y)
        std::memcpy(row + y * dst->pitch, row, bytes);
    return 0;
}
