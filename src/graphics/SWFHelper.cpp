#include "graphics/SWFHelper.h"

SDL_Surface* SWFHelperLoadAsSDLSurface(const std::u16string&) {
    return nullptr;
}
