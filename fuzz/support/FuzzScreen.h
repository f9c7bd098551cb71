#pragma once
// The screen ground of the targets whose builders make sprites, dialogs and screens: SDL's
// dummy video with an 800x600 main screen, a framework that loads "j2k://" pictures as the game
// does, its screen manager on a driven clock (on a small screen, see kWidth), the small pictures and the font the fixtures
// name, and the image index. Made once per process (every input shares it); each target
// leaves the main cast as it found it.
#include <SDL/SDL.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "core/ConfigFileGame.h"
#include "core/Rectangle.h"
#include "core/Ticks.h"
#include "game/images/GameImageHook.h"
#include "graphics/ImageResources.h"
#include "shell/Framework.h"
#include "sprites/AnimationManager.h"
#include "sprites/Cast.h"
#include "sprites/WideScreenMode.h"
#include "InputFile.h"

namespace fuzz_support {

class GameFramework : public Framework {
public:
    SDL_Surface* LoadURIAsSDLSurface(const std::u16string& path) override { return GameImageHook::LoadURI(this, path); }
    bool HasInputFocus() override { return true; }
};

// A strip of frames x rows of w x h, each frame a shade of its own, the top-left pixel magenta
// (the colour key pictures of buttons are given).
inline void SaveStrip(const std::string& path, int frames, int rows, int w, int h)
{
    SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, frames * w, rows * h, 32, 0xFF0000, 0xFF00, 0xFF, 0);
    for (int r = 0; r < rows; ++r)
        for (int f = 0; f < frames; ++f) {
            SDL_Rect cell{static_cast<Sint16>(f * w), static_cast<Sint16>(r * h), static_cast<Uint16>(w),
                          static_cast<Uint16>(h)};
            SDL_FillRect(s, &cell, SDL_MapRGB(s->format, static_cast<Uint8>(30 * f + 20), static_cast<Uint8>(60 * r + 40), 90));
        }
    SDL_Rect key{0, 0, 1, 1};
    SDL_FillRect(s, &key, SDL_MapRGB(s->format, 255, 0, 255));
    SDL_SaveBMP(s, path.c_str());
    SDL_FreeSurface(s);
}

// The main screen's size.
constexpr int kWidth = 320, kHeight = 240;

struct Screen {
    std::unique_ptr<GameFramework> framework;
    std::unique_ptr<AnimationManager> manager;
    std::unique_ptr<ImageResources> index;

    Cast* MainCast() { return manager->GetCast(); }
    // One frame after ms of game time.
    void Frame(unsigned ms = 16)
    {
        Ticks::AdvanceFake(ms);
        manager->DoIt();
        manager->Render();
    }
};

// The pictures every target may name: "pic.bmp" (one frame), "strip.bmp" (4 x 1 frames of
// 40 x 20, a button), "tiles.bmp" (3 x 3 tiles of 32), "grid.bmp" (8 x 2 frames of 10), the
// font "font.ttf" (also as "fonts/DejaVuSans.ttf"), and the index keys pic, strip, tiles, grid.
inline void WriteImageIndex(const std::string& extra);

inline void WriteCommonFiles()
{
    std::error_code ec;
    std::filesystem::create_directories("cfg", ec);
    std::filesystem::create_directories("fonts", ec);
    std::filesystem::create_directories("images", ec);
    SaveStrip("pic.bmp", 1, 1, 30, 30);
    SaveStrip("strip.bmp", 4, 1, 40, 20);
    SaveStrip("tiles.bmp", 3, 3, 32, 32);
    SaveStrip("grid.bmp", 8, 2, 10, 10);
    SaveStrip("images/donation_font.bmp", 12, 1, 10, 14);
    SaveStrip("images/timer_font.bmp", 11, 1, 8, 12);
    const char* font = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    std::filesystem::copy_file(font, "font.ttf", std::filesystem::copy_options::overwrite_existing, ec);
    std::filesystem::copy_file(font, "fonts/DejaVuSans.ttf", std::filesystem::copy_options::overwrite_existing, ec);
    WriteImageIndex("");
}

// The image index: the common keys and the target's own lines (each "key=file[,cols,rows]\n").
inline void WriteImageIndex(const std::string& extra)
{
    WriteFile("cfg/images.cfg", "[images]\npic=pic.bmp\nstrip=strip.bmp,4,1\ntiles=tiles.bmp,3,3\ngrid=grid.bmp,8,2\n"
                                "unloaded_visual=pic.bmp\nimg_sparkle=grid.bmp,8,2\nfound_sparkle=grid.bmp,8,2\n"
                                "searchui_button=strip.bmp,4,1\nimg_donation_font=images/donation_font.bmp,12,1\n"
                                "img_timer_font=images/timer_font.bmp,11,1\nimg_donations_sfx_inc=pic.bmp\n"
                                "img_timer_sfx=pic.bmp\n" + extra);
}

// The shared screen, made on first use; extra files the target needs are written by
// writeFiles before the image index is read.
template <class F>
Screen& SharedScreen(F&& writeFiles)
{
    static Screen* screen = [&] {
        auto* s = new Screen;
        WriteCommonFiles();
        writeFiles();
        Ticks::SetFake(10000);
        if (SDL_Init(SDL_INIT_VIDEO) != 0) {
            std::fprintf(stderr, "fuzz screen: %s\n", SDL_GetError());
            std::abort();
        }
        // The framework reads a saved game to open from the command line and moves to the
        // program folder for it: a fuzzer's arguments (corpus folders) must not be taken so.
        Framework::SetCommandLineForTest({u"fuzz"});
        s->framework = std::make_unique<GameFramework>();
        // A small main screen: every screen and dialog makes canvases of its size for each input,
        // and their pixels are not what is tested here (the layouts and builders are).
        s->framework->GetGameConfig()->_windowsDelay = 0;
        s->framework->GetGameConfig()->_width = kWidth;
        s->framework->GetGameConfig()->_height = kHeight;
        WideScreenMode::Reset();
        Rectangle::SetScreenWH(kWidth, kHeight);
        SDL_Surface* surface = WideScreenSetVideoMode(kWidth, kHeight, 32, 0, false);
        if (!surface) {
            std::fprintf(stderr, "fuzz screen: no video mode: %s\n", SDL_GetError());
            std::abort();
        }
        s->manager = std::make_unique<AnimationManager>(s->framework.get(), surface, false, true);
        s->framework->_animationManager = s->manager.get();
        s->index = std::make_unique<ImageResources>();
        return s;
    }();
    return *screen;
}

inline Screen& SharedScreen()
{
    return SharedScreen([] {});
}

} // namespace fuzz_support
