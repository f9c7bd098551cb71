#pragma once
// The video mode of the fixed-size picture: a full screen on a desktop that is not 4:3 gets a
// desktop-sized mode with the picture centred between black bars (letterbox). The state is
// process-wide and lives until the next mode set.
#include <SDL/SDL.h>

class WideScreen {
public:
    struct State {
        bool letterbox = false;
        int requestedW = 0, requestedH = 0;
        int modeW = 0, modeH = 0;
        int offsetX = 0, offsetY = 0;
        // Double-buffer decision of the last mode change, before letterboxing forced it on.
        bool doubleBufferMark = false;
    };

    static const State& Get();
    static bool Letterboxed() { return Get().letterbox; }
    static int OffsetX() { return Get().offsetX; }
    static int OffsetY() { return Get().offsetY; }
    static void SetDoubleBufferMark(bool on);

    // [game] "stretchwidescreen": non-zero lets the display stretch a full screen itself.
    // Read from the settings when they exist; a value set here wins (tests, the first mode set).
    static int StretchWideScreen();
    static void SetStretchWideScreen(int value);
    static void ClearStretchWideScreen();

    // True when drawing onto this surface is shifted onto the centred picture.
    static bool ShiftsOnto(const SDL_Surface* dst);

    // Back to the state before any mode set (tests).
    static void Reset();

private:
    friend SDL_Surface* WideScreenSetVideoMode(int, int, int, unsigned, bool);
    static State& Mutable();
};

// Sets the mode for a picture of width x height; letterboxes a full screen whose desktop is
// not 4:3 unless the settings let the display stretch it. Gives the new video surface.
SDL_Surface* WideScreenSetVideoMode(int width, int height, int bpp, unsigned flags, bool fullScreen);
// Paints the bars black (nothing without letterbox).
void WideScreenPaintBars(SDL_Surface* surface);
// SDL blit and fill, shifted onto the centred picture when the destination is the mode-sized
// screen of a letterboxed single-buffered mode. dstRect receives the unshifted result.
int WideScreenBlitSurface(SDL_Surface* src, SDL_Rect* srcRect, SDL_Surface* dst, SDL_Rect* dstRect);
int WideScreenFillRect(SDL_Surface* dst, SDL_Rect* dstRect, Uint32 color);
