#pragma once
// A framework with an 800x600 main screen on the dummy driver, the fake game script wired to
// it, and an image index with digit strips and effect pictures for the widgets.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <SDL/SDL.h>

#include "game/GameTestSupport.h"
#include "game/flow/GameSounds.h"
#include "graphics/ImageResources.h"
#include "sprites/ScreenTestSupport.h"

namespace game_test {

// A strip of frames of w x h pixels, each frame a shade of its own.
inline void SaveStrip(const std::string& path, int frames, int w, int h)
{
    SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, frames * w, h, 32, 0xFF0000, 0xFF00, 0xFF, 0);
    for (int f = 0; f < frames; ++f) {
        SDL_Rect r{static_cast<Sint16>(f * w), 0, static_cast<Uint16>(w), static_cast<Uint16>(h)};
        SDL_FillRect(s, &r, SDL_MapRGB(s->format, static_cast<Uint8>(20 * f + 10), 100, 200));
    }
    SDL_SaveBMP(s, path.c_str());
    SDL_FreeSurface(s);
}

// A strip of frames of w x h in shades of one colour whose top-left pixel is magenta, the colour
// key a button's picture is given: the rest is solid and takes clicks.
inline void SaveKeyedStrip(const std::string& path, int frames, int w, int h, Uint8 r = 200, Uint8 g = 90,
                           Uint8 b = 60)
{
    SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, frames * w, h, 32, 0xFF0000, 0xFF00, 0xFF, 0);
    for (int f = 0; f < frames; ++f) {
        SDL_Rect frame{static_cast<Sint16>(f * w), 0, static_cast<Uint16>(w), static_cast<Uint16>(h)};
        SDL_FillRect(s, &frame, SDL_MapRGB(s->format, static_cast<Uint8>(r - 20 * f), g, b));
    }
    SDL_Rect key{0, 0, 1, 1};
    SDL_FillRect(s, &key, SDL_MapRGB(s->format, 255, 0, 255));
    SDL_SaveBMP(s, path.c_str());
    SDL_FreeSurface(s);
}

class GameScreenFixture : public ScreenFixture {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(ScreenFixture::SetUp());
        std::filesystem::create_directories("cfg/animations/Common");
        std::filesystem::create_directories("images");
        SaveStrip("images/donation_font.bmp", 12, 10, 14);
        SaveStrip("images/timer_font.bmp", 11, 8, 12);
        SaveStrip("images/sfx.bmp", 1, 30, 30);
        WriteFile("cfg/images.cfg",
                  "[images]\n"
                  "img_donation_font=images/donation_font.bmp,12,1\n"
                  "img_timer_font=images/timer_font.bmp,11,1\n"
                  "img_donations_sfx_inc=images/sfx.bmp\n"
                  "img_timer_sfx=images/sfx.bmp\n");
        WriteFile("cfg/commonobjects.cfg",
                  "[DonationBox]\nPos=400,50\nAnimationTime=1000\n[GameTimer]\nPos=100,20\nAnimationTime=500\n");
        WriteFile("cfg/animations/Common/donationbox_sfx.cfg", "[State0]\nShow=1\n");
        WriteFile("cfg/animations/Common/timer_sfx.cfg", "[State0]\nShow=1\n");
        index = std::make_unique<ImageResources>();
        script.framework = framework.get();
        script.cast = manager->GetCast();
        GameSounds::SetObserverForTest([this](const std::u16string& name) { sounds.push_back(Narrow(name)); });
    }
    void TearDown() override
    {
        GameSounds::SetObserverForTest(nullptr);
        // The main cast deletes its members before the index and the framework go.
        manager->GetCast()->DestroyCastMembers(nullptr);
        manager->GetCast()->EndAnimationCycle();
        index.reset();
        ScreenFixture::TearDown();
    }
    // One frame of the main screen and of the screens it hosts, after ms of game time.
    void Step(unsigned ms = 16)
    {
        Ticks::AdvanceFake(ms);
        framework->DoIt();
    }

    EventLog events;
    FakeScript script{&events};
    std::unique_ptr<ImageResources> index;
    std::vector<std::string> sounds;
};

} // namespace game_test
