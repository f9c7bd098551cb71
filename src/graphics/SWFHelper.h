#pragma once
// The movie renderers' shared parts and the "renderswf://" image renderer: a path made of
// "renderswf://", a movie file and optionally "?" and options draws one or more frames of the
// movie side by side into a new 32-bit surface (top to bottom when a row of frames would pass
// 65,535 bytes). Options (name=value joined by "&", found by plain text search): cfg= (a file
// whose section supplies the options and the movie's variables), section= ("variables"),
// width= (80), height= (60), frames= (1, used when the movie reports at most one frame),
// play=true, call= (a movie function called after every frame change). Without "?" the options
// are "cfg=cfg/renderswf.cfg". Everything answers null or false while no kit is loaded.
#include <SDL/SDL.h>

#include <cstdint>
#include <string>

#include "platform/FlashTypes.h"

// A new surface owned by the caller, or null (no kit, no window, the movie refused, too large).
SDL_Surface* SWFHelperLoadAsSDLSurface(const std::u16string& path);

// Copies rows of width pixels from a bottom-up 32-bit picture into the surface at (x, y), the
// picture's last row first.
void CopyRowsBottomUp(int width, SDL_Surface* surface, int x, int y, const uint8_t* bits, int rows);
// Copies the part (sx, sy, w, h) of a bottom-up 32-bit picture of pictureW x pictureH pixels
// (rows counted from the top) to (dx, dy) of the surface, converting to the surface's format
// when it is not 32-bit RGB; what lies outside the picture or the surface is left out. Locks
// the surface when SDL requires it.
void CopyBottomUpPart(const uint8_t* bits, int pictureW, int pictureH, int sx, int sy, int w, int h,
                      SDL_Surface* surface, int dx, int dy);

// The last picture a player window painted, one per window; cleared before each render.
struct FlashPaintedPicture {
    const uint8_t* bits = nullptr;
    int width = 0;
    int height = 0;
    void Clear() { *this = FlashPaintedPicture(); }
    // A picture arrived and has this size.
    bool Holds(int w, int h) const { return bits && width == w && height == h; }
};

// The listener the full-screen and background renderers install: records the paint of the
// window in the FlashPaintedPicture given as user pointer.
void OnFullScreenFlashPaint(FlashHwnd window, void* user, FlashNotifyHeader* notification);

// A child player window of the size, 0 when there is no kit or no window.
FlashHwnd CreateFlashRendererWindow(int width, int height);
// Messages with a value or a text; the player's result code.
FlashResult SendFlashValue(FlashHwnd window, unsigned message, int32_t value);
FlashResult SendFlashText(FlashHwnd window, unsigned message, const char* text);
// The query's answer, or fallback when it fails.
int32_t QueryFlashValue(FlashHwnd window, unsigned message, int32_t fallback);
