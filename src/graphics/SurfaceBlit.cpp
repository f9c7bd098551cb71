#include "graphics/SurfaceBlit.h"

#include <cstring>

bool SurfaceBlitCopies(SDL_Surface* src, SDL_Surface* dst)
{
    if (!src || !dst || src == dst || !src->format || !dst->format || !src->pixels || !dst->pixels)
        return false; // a surface onto itself may overlap: SDL picks the copy direction
    if (src->locked || dst->locked)
        return false; // SDL refuses these; let it say so
    if ((src->flags | dst->flags) & SDL_HWSURFACE)
        return false;
    const SDL_PixelFormat* s = src->format;
    const SDL_PixelFormat* d = dst->format;
    if (src->flags & (SDL_SRCCOLORKEY | SDL_RLEACCEL))
        return false;
    // An opaque surface alpha of 255 without an alpha channel is a plain copy for SDL too.
    if ((src->flags & SDL_SRCALPHA) && (s->Amask != 0 || s->alpha != SDL_ALPHA_OPAQUE))
        return false;
    return s->BytesPerPixel == 4 && d->BytesPerPixel == 4 && s->Rmask == d->Rmask && s->Gmask == d->Gmask &&
           s->Bmask == d->Bmask && s->Amask == d->Amask;
}

int SurfaceBlit(SDL_Surface* src, SDL_Rect* srcRect, SDL_Surface* dst, SDL_Rect* dstRect)
{
    if (!SurfaceBlitCopies(src, dst))
        return SDL_BlitSurface(src, srcRect, dst, dstRect);

    // The clipping of SDL_UpperBlit, step by step, so callers see the same rectangles.
    SDL_Rect fullDst{0, 0, 0, 0};
    if (!dstRect)
        dstRect = &fullDst;
    int srcX, srcY, w, h;
    int dx = dstRect->x, dy = dstRect->y;
    if (srcRect) {
        srcX = srcRect->x;
        w = srcRect->w;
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
    if (w <= 0 || h <= 0) {
        dstRect->w = dstRect->h = 0;
        return 0;
    }
    dstRect->w = static_cast<Uint16>(w);
    dstRect->h = static_cast<Uint16>(h);

    const bool lockSrc = SDL_MUSTLOCK(src), lockDst = SDL_MUSTLOCK(dst);
    if (lockSrc && SDL_LockSurface(src) < 0)
        return -1;
    if (lockDst && SDL_LockSurface(dst) < 0) {
        if (lockSrc)
            SDL_UnlockSurface(src);
        return -1;
    }
    const auto* from = static_cast<const Uint8*>(src->pixels) + srcY * src->pitch + srcX * 4;
    auto* to = static_cast<Uint8*>(dst->pixels) + dy * dst->pitch + dx * 4;
    const size_t bytes = static_cast<size_t>(w) * 4;
    for (int row = 0; row < h; ++row) {
        std::memcpy(to, from, bytes);
        from += src->pitch;
        to += dst->pitch;
    }
    if (lockDst)
        SDL_UnlockSurface(dst);
    if (lockSrc)
        SDL_UnlockSurface(src);
    return 0;
}
