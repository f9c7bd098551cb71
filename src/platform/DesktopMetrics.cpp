#include "platform/DesktopMetrics.h"

#include <SDL/SDL.h>

namespace {

std::function<DesktopMetrics::Size()>& Source()
{
    static std::function<DesktopMetrics::Size()> source;
    return source;
}

// The desktop as SDL reported it before the first mode set; 0 x 0 until read.
DesktopMetrics::Size& Remembered()
{
    static DesktopMetrics::Size size;
    return size;
}

} // namespace

void DesktopMetrics::SetSource(std::function<Size()> source) { Source() = std::move(source); }

void DesktopMetrics::ClearSource() { Source() = nullptr; }

void DesktopMetrics::Remember()
{
    if (Source() || SDL_GetVideoSurface())
        return;
    const SDL_VideoInfo* info = SDL_GetVideoInfo();
    if (info && info->current_w > 0 && info->current_h > 0)
        Remembered() = Size{info->current_w, info->current_h};
}

DesktopMetrics::Size DesktopMetrics::FromSdl()
{
    SDL_Surface* screen = SDL_GetVideoSurface();
    if (!screen) {
        Remember();
        return Remembered();
    }
    // A full screen runs the display at its own size.
    if (screen->flags & SDL_FULLSCREEN)
        return Size{screen->w, screen->h};
    if (Remembered().width > 0)
        return Remembered();
    return Size{screen->w, screen->h};
}

DesktopMetrics::Size DesktopMetrics::GetDesktopSize()
{
    if (Source())
        return Source()();
    return FromSdl();
}
