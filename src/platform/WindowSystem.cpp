/*
 * Asks SDL for its window-manager record and reads the X11 window id from it.
 */
#include "platform/WindowSystem.h"

#include <SDL/SDL.h>
#include <SDL/SDL_syswm.h>

namespace {
bool ReadInfo(SDL_SysWMinfo* info) {
    // SDL compares this version with its own before filling the record, so it must be set first.
    info->version.major = 1;
    info->version.minor = 2;
    info->version.patch = 11;
    return SDL_GetWMInfo(info) > 0;
}
} // namespace

bool WindowSystem::HasWindowManagerInfo() {
    SDL_SysWMinfo info;
    return ReadInfo(&info);
}

unsigned long WindowSystem::MainWindowId() {
    SDL_SysWMinfo info;
    if (!ReadInfo(&info)) return 0;
#if defined(SDL_VIDEO_DRIVER_X11)
    if (info.subsystem == SDL_SYSWM_X11) return static_cast<unsigned long>(info.info.x11.window);
#endif
    return 0;
}
