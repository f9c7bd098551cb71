#pragma once
// The letterbox state of the current video mode and the two drawing helpers that shift drawing
// onto the centred picture. The video-mode code fills the state when it sets a mode; until then
// (and in every windowed mode) there is no letterbox and the helpers are plain SDL calls.
#include <SDL/SDL.h>

struct WideScreenState {
    bool letterbox = false;     // the picture is centred inside a larger mode
    int requestedW = 0;         // the application's size given to the last mode set
    int requestedH = 0;
    int modeW = 0;              // the size of the mode actually set
    int modeH = 0;
    int offsetX = 0;            // (mode - requested) / 2 while letterboxed, else 0
    int offsetY = 0;
    bool doubleBufferMark = false; // double-buffer decision of the last mode change
};

// The one process-wide state (main thread; the mode change holds the surface lock).
WideScreenState& WideScreenGetState();

// SDL_BlitSurface whose destination position is shifted by the bar offsets when letterboxed, the
// destination has exactly the mode size and the double-buffer mark is off. dstRect may be null.
int WideScreenBlitSurface(SDL_Surface* src, SDL_Rect* srcRect, SDL_Surface* dst, SDL_Rect* dstRect);

// SDL_FillRect shifted under the same condition. rect may be null (the whole surface, unshifted).
int WideScreenFillRect(SDL_Surface* dst, SDL_Rect* rect, Uint32 color);
