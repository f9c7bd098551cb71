#pragma once
// Setting the video mode of the fixed-size picture: a full screen on a desktop that is not 4:3
// gets a desktop-sized mode with the picture centred between black bars (letterbox). The
// letterbox state itself and the shifted blit and fill live with the canvas
// (graphics/WideScreen.h); this sets that state and paints the bars.
#include <SDL/SDL.h>

#include "graphics/WideScreen.h"

class WideScreenMode {
public:
    static bool Letterboxed() { return WideScreenGetState().letterbox; }
    static int OffsetX() { return WideScreenGetState().offsetX; }
    static int OffsetY() { return WideScreenGetState().offsetY; }
    static void SetDoubleBufferMark(bool on) { WideScreenGetState().doubleBufferMark = on; }

    // [game] "stretchwidescreen": non-zero lets the display stretch a full screen itself.
    // Read from the framework's settings; a value set here wins (tests).
    static int StretchWideScreen();
    static void SetStretchWideScreen(int value);
    static void ClearStretchWideScreen();

    // Back to the state before any mode set (tests).
    static void Reset() { WideScreenGetState() = WideScreenState(); }
};

// Sets the mode for a picture of width x height and gives the new video surface.
SDL_Surface* WideScreenSetVideoMode(int width, int height, int bpp, unsigned flags, bool fullScreen);
// Paints the bars black (nothing without letterbox).
void WideScreenPaintBars(SDL_Surface* surface);
