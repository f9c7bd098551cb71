#include "game/images/GameImageHook.h"

#include <cstdio>

#include "core/File.h"
#include "core/StringUtils.h"
#include "core/TextConvert.h"
#include "game/images/J2KLoader.h"
#include "graphics/Canvas.h"
#include "shell/Framework.h"

namespace {
thread_local bool t_loading = false;
} // namespace

GameImageHook::ScopedLoad::ScopedLoad() : _previous(t_loading) { t_loading = true; }
GameImageHook::ScopedLoad::~ScopedLoad() { t_loading = _previous; }

bool GameImageHook::Loading() { return t_loading; }

SDL_Surface* GameImageHook::Indicator()
{
    ScopedLoad own;
    return Canvas::LoadImgToSurface(kIndicator);
}

SDL_Surface* GameImageHook::LoadURI(Framework* framework, const std::u16string& text)
{
    if (text.find(u"j2k://") != std::u16string::npos) {
        if (SDL_Surface* surface = LoadJ2KSurface(text))
            return surface;
        // A "j2k://" name is no picture the loader could read as a file.
        return Indicator();
    }
    if (!t_loading && framework && framework->IsValidForLoadURI(text))
        return framework->Framework::LoadURIAsSDLSurface(text);
    // Inside one of our own loads: the name is not loaded again from here.
    return MissingFileIndicator(text);
}

SDL_Surface* GameImageHook::MissingFileIndicator(const std::u16string& text)
{
    const std::string path = File::PathFromName(StringUtils::Trim(text));
    if (std::FILE* f = File::OpenRegularFile(path, "rb")) {
        std::fclose(f);
        return nullptr;
    }
    return Indicator();
}
