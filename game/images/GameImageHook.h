#pragma once
// The game's answer to image names with a scheme ("x://..."), which the image loader hands to
// the application object: "j2k://" pictures are decoded by the JPEG 2000 loader, and a picture
// that cannot be found shows "images/no_file_indicator.png".
//
// Loads the hook starts itself are marked per thread; a name with a scheme met inside such a
// load is never loaded again from here (on Linux "x://y" is a real path, and loading it again
// would come back to the hook without end).
#include <SDL/SDL.h>

#include <string>

class Framework;

class GameImageHook {
public:
    static constexpr const char16_t* kIndicator = u"images/no_file_indicator.png";

    // The application object's LoadURIAsSDLSurface; null lets the loader read the name as a file.
    static SDL_Surface* LoadURI(Framework* framework, const std::u16string& text);
    // Null when the (trimmed) text opens as a file; else the indicator picture (null when it is
    // missing too).
    static SDL_Surface* MissingFileIndicator(const std::u16string& text);
    static bool Loading();

    // Marks this thread's loads as the hook's own while it lives.
    class ScopedLoad {
    public:
        ScopedLoad();
        ~ScopedLoad();
        ScopedLoad(const ScopedLoad&) = delete;
        ScopedLoad& operator=(const ScopedLoad&) = delete;

    private:
        bool _previous;
    };

private:
    static SDL_Surface* Indicator();
};
