// Kept apart from the other test files: the X11 headers define names (Font, Window) that ours
// use too.
#include "WindowReadBack.h"

#include <SDL/SDL.h>
#include <SDL/SDL_syswm.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xcomposite.h>

namespace window_readback {

namespace {

bool g_kept = false;

bool Session(SDL_SysWMinfo& info)
{
    SDL_VERSION(&info.version);
    return SDL_GetWMInfo(&info) == 1 && info.subsystem == SDL_SYSWM_X11;
}

int Shift(unsigned long mask)
{
    int shift = 0;
    while (mask && !(mask & 1)) {
        mask >>= 1;
        ++shift;
    }
    return shift;
}

} // namespace

bool KeepWindowContents()
{
    SDL_SysWMinfo info;
    if (!Session(info))
        return false;
    Display* display = info.info.x11.display;
    int event = 0, error = 0;
    if (!XCompositeQueryExtension(display, &event, &error))
        return false;
    if (info.info.x11.lock_func)
        info.info.x11.lock_func();
    // The top-level window: its pixmap holds the SDL window inside it at (0, 0).
    XCompositeRedirectWindow(display, info.info.x11.wmwindow, CompositeRedirectAutomatic);
    XSync(display, False);
    if (info.info.x11.unlock_func)
        info.info.x11.unlock_func();
    g_kept = true;
    return true;
}

std::vector<uint32_t> ReadWindow(int w, int h)
{
    std::vector<uint32_t> pixels;
    SDL_SysWMinfo info;
    if (!Session(info))
        return pixels;
    Display* display = info.info.x11.display;
    if (info.info.x11.lock_func)
        info.info.x11.lock_func();
    XSync(display, False);
    // The window's own pixmap holds all of it; the window on screen may lie under others.
    const Pixmap kept = g_kept ? XCompositeNameWindowPixmap(display, info.info.x11.wmwindow) : 0;
    XImage* image = XGetImage(display, kept ? kept : info.info.x11.window, 0, 0, static_cast<unsigned>(w),
                              static_cast<unsigned>(h), AllPlanes, ZPixmap);
    // An image of a pixmap carries no colour masks: they are the window's visual's.
    XWindowAttributes attributes;
    XGetWindowAttributes(display, info.info.x11.window, &attributes);
    if (kept)
        XFreePixmap(display, kept);
    if (info.info.x11.unlock_func)
        info.info.x11.unlock_func();
    if (!image)
        return pixels;
    const unsigned long redMask = attributes.visual->red_mask, greenMask = attributes.visual->green_mask,
                        blueMask = attributes.visual->blue_mask;
    const int rs = Shift(redMask), gs = Shift(greenMask), bs = Shift(blueMask);
    pixels.reserve(static_cast<size_t>(w) * static_cast<size_t>(h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const unsigned long p = XGetPixel(image, x, y);
            const uint32_t r = static_cast<uint32_t>((p & redMask) >> rs) & 0xFF;
            const uint32_t g = static_cast<uint32_t>((p & greenMask) >> gs) & 0xFF;
            const uint32_t b = static_cast<uint32_t>((p & blueMask) >> bs) & 0xFF;
            pixels.push_back((r << 16) | (g << 8) | b);
        }
    XDestroyImage(image);
    return pixels;
}

} // namespace window_readback
