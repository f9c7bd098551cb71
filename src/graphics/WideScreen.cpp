/*
 * Passes blits and fills on to SurfaceBlit and SurfaceFill, first moving the destination by the
 * letterbox offsets when ShiftsOnto accepts the target.
 */
#include "graphics/WideScreen.h"
#include "graphics/SurfaceBlit.h"

WideScreenState& WideScreenGetState() {
    static WideScreenState state;
    return state;
}

// The match is by size, not by identity: any surface of exactly modeW x modeH counts.
static bool ShiftsOnto(const SDL_Surface* dst) {
    const WideScreenState& s = WideScreenGetState();
    return s.letterbox && !s.doubleBufferMark && dst && dst->w == s.modeW && dst->h == s.modeH;
}

int WideScreenBlitSurface(SDL_Surface* src, SDL_Rect* srcRect, SDL_Surface* dst, SDL_Rect* dstRect) {
    if (!src || !dst) return -1;
    if (dstRect && ShiftsOnto(dst)) {
        const WideScreenState& s = WideScreenGetState();
        // The offsets go into a copy, so the caller's rectangle is left unchanged. An 800x600
        // picture in a 1024x768 mode has offsets 112 and 84, so x 10 lands at 122.
        SDL_Rect shifted = *dstRect;
        shifted.x = static_cast<Sint16>(shifted.x + s.offsetX);
        shifted.y = static_cast<Sint16>(shifted.y + s.offsetY);
        return SurfaceBlit(src, srcRect, dst, &shifted);
    }
    return SurfaceBlit(src, srcRect, dst, dstRect);
}

int WideScreenFillRect(SDL_Surface* dst, SDL_Rect* rect, Uint32 color) {
    if (!dst) return -1;
    if (rect && ShiftsOnto(dst)) {
        const WideScreenState& s = WideScreenGetState();
        SDL_Rect shifted = *rect;
        shifted.x = static_cast<Sint16>(shifted.x + s.offsetX);
        shifted.y = static_cast<Sint16>(shifted.y + s.offsetY);
        return SurfaceFill(dst, &shifted, color);
    }
    return SurfaceFill(dst, rect, color);
}
