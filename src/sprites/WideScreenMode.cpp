/*
 * Chooses the video mode for a fixed-size picture and records in the shared wide-screen state
 * where the picture lies inside it. A windowed or stretched picture gets the mode it asks for;
 * otherwise the desktop's shape decides between that mode and a desktop-sized one with bars.
 * WideScreenPaintBars later reads the same state, so it must run after the mode is set.
 */
#include "sprites/WideScreenMode.h"

#include "core/AppServices.h"
#include "core/ConfigFileGame.h"
#include "platform/DesktopMetrics.h"

namespace {

// A separate flag, because 0 is a meaningful value; while it is set, the configuration is not
// consulted.
bool stretchSet = false;
int stretchValue = 1;
// The settings' own default: the display stretches.
constexpr int kDefaultStretch = 1;

} // namespace

int WideScreenMode::StretchWideScreen()
{
    if (stretchSet)
        return stretchValue;
    AppServices* app = AppServices::Get();
    if (app && app->GetGameConfig())
        return app->GetGameConfig()->_stretchWideScreen;
    return kDefaultStretch;
}

void WideScreenMode::SetStretchWideScreen(int value)
{
    stretchSet = true;
    stretchValue = value;
}

void WideScreenMode::ClearStretchWideScreen() { stretchSet = false; }

SDL_Surface* WideScreenSetVideoMode(int width, int height, int bpp, unsigned flags, bool fullScreen)
{
    DesktopMetrics::Remember();
    WideScreenState& s = WideScreenGetState();
    // The state starts as a plain, unshifted picture, so the early returns below leave no
    // letterbox from an earlier mode.
    s.requestedW = s.modeW = width;
    s.requestedH = s.modeH = height;
    s.letterbox = false;
    s.offsetX = s.offsetY = 0;

    if (!fullScreen || WideScreenMode::StretchWideScreen() != 0)
        return SDL_SetVideoMode(width, height, bpp, flags);

    const DesktopMetrics::Size desktop = DesktopMetrics::GetDesktopSize();
    // Without a known desktop there is nothing to centre on.
    if (desktop.width <= 0 || desktop.height <= 0)
        return SDL_SetVideoMode(width, height, bpp, flags);

    const float ratio = static_cast<float>(desktop.width) / static_cast<float>(desktop.height);
    SDL_Surface* surface;
    // The exact comparison holds for true 4:3 sizes: 1024 / 768 and 4 / 3 are the same quotient
    // and round to the same float. 1280 x 1024 gives 1.25 and is letterboxed.
    if (ratio == 4.0f / 3.0f) {
        surface = SDL_SetVideoMode(width, height, bpp, flags);
    } else {
        s.letterbox = true;
        s.modeW = desktop.width;
        s.modeH = desktop.height;
        surface = SDL_SetVideoMode(desktop.width, desktop.height, bpp, flags);
    }

    const DesktopMetrics::Size after = DesktopMetrics::GetDesktopSize();
    // This can letterbox a 4:3 desktop too: if 800 x 600 was asked for and the desktop still
    // measures 1024 x 768, the offsets become 112 and 84.
    if (after.width != s.modeW || after.height != s.modeH) {
        // The display did not take the mode: the desktop's own size, letterboxed.
        surface = SDL_SetVideoMode(desktop.width, desktop.height, bpp, flags);
        s.letterbox = true;
        s.modeW = desktop.width;
        s.modeH = desktop.height;
    } else if (!s.letterbox) {
        return surface;
    }
    s.offsetX = (s.modeW - s.requestedW) / 2;
    s.offsetY = (s.modeH - s.requestedH) / 2;
    return surface;
}

void WideScreenPaintBars(SDL_Surface* surface)
{
    const WideScreenState& s = WideScreenGetState();
    if (!s.letterbox || !surface)
        return;
    SDL_Rect clip;
    SDL_GetClipRect(surface, &clip);
    // The bars may lie outside the current clip, so it is lifted for the fills and put back at the
    // end.
    SDL_SetClipRect(surface, nullptr);
    const Uint32 black = SDL_MapRGB(surface->format, 0, 0, 0);
    auto fill = [&](int x, int y, int w, int h) {
        // A picture larger than the mode gives negative bar sizes, which would wrap to huge values
        // in the Uint16 casts.
        if (w <= 0 || h <= 0)
            return;
        SDL_Rect r{static_cast<Sint16>(x), static_cast<Sint16>(y), static_cast<Uint16>(w), static_cast<Uint16>(h)};
        SDL_FillRect(surface, &r, black);
    };
    fill(0, 0, s.modeW, s.offsetY);
    fill(0, 0, s.offsetX, s.modeH);
    // The right and bottom bands start where the picture ends, so an odd difference leaves no
    // unpainted column or row between picture and bar.
    const int right = s.offsetX + s.requestedW;
    // For a picture 801 wide in a mode 1366 wide, the left bar is 282 wide and the right one
    // starts at 1083 and is 283 wide.
    const int bottom = s.offsetY + s.requestedH;
    fill(right, 0, surface->w - right, s.modeH);
    fill(0, bottom, s.modeW, surface->h - bottom);
    SDL_SetClipRect(surface, &clip);
}
