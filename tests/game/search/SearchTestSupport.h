#pragma once
// The search screen's test ground: a JPEG 2000 writer for fixture pictures, the "attic" scene of
// tests/data/game/search with its pictures written into the working folder, a script stand-in
// that answers what the search screen asks of the game script, and a fixture that enters,
// steps and clicks a search on a driven clock.
#include <gtest/gtest.h>

#include <SDL/SDL.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "game/GameScreenSupport.h"
#include "game/search/SearchScenePictures.h"
#include "game/images/GameImageHook.h"
#include "game/search/CMClueText.h"
#include "game/search/CPenalizer.h"
#include "game/search/CSearchScreen.h"
#include "game/search/CSearchScreenLoadThread.h"
#include "game/search/CSearchScreenItem.h"
#include "game/search/CSearchScreenProp.h"
#include "game/state/CGameDonations.h"
#include "game/state/CGameHints.h"
#include "game/state/CGameTime.h"
#include "game/state/CZVGameStateData.h"
#include "game/state/Map_GameStateData.h"
#include "graphics/ImageResources.h"
#include "sprites/AnimationManager.h"
#include "sprites/Cast.h"
#include "sprites/CastMemberButton.h"
#include "support/TestEnv.h"

namespace search_test {

using namespace game_test;

// Where the attic's pictures lie (scene coordinates; the screen adds its offset 160,0).
struct Placed {
    const char* id;
    int x, y, size;
};
constexpr int kOffsetX = 160;
constexpr Placed kRing{"item_001", 40, 20, 30};
constexpr int kRingHole = 10;
constexpr Placed kKey{"item_002", 100, 20, 20};
constexpr Placed kCoin1{"item_003", 140, 20, 16};
constexpr Placed kCoin2{"item_004", 170, 20, 16};
constexpr Placed kBook{"item_005", 40, 80, 24};
constexpr Placed kLamp{"item_006", 100, 80, 24};
constexpr Placed kKitten{"item_008", 160, 80, 20};

// The screen point of a placed item's pixel (dx, dy from its corner).
inline int ScreenX(const Placed& p, int dx = 2) { return kOffsetX + p.x + dx; }
inline int ScreenY(const Placed& p, int dy = 2) { return p.y + dy; }

// Copies the attic's files into the working folder and writes its pictures and the image index
// (the small pictures every search needs, the search UI's buttons and the widgets' strips).
inline void WriteAtticScene(const std::string& root = ".")
{
    namespace fs = std::filesystem;
    fs::copy(orvex_test::DataPath("game/search"), root,
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    fs::create_directories(root + "/fonts");
    fs::copy_file(orvex_test::DataPath("fonts/DejaVuSans.ttf"), root + "/fonts/DejaVuSans.ttf",
                  fs::copy_options::overwrite_existing);
    const std::string pictures = root + "/images/SearchScreen/attic/";
    fs::create_directories(pictures);
    WriteJ2K(pictures + "background.jp2", NewPicture(320, 240, 0xFFD8C8A0), false);
    WriteJ2K(pictures + "crate.jp2", NewPicture(40, 40, 0xFF806040));
    WriteJ2K(pictures + "box.jp2", NewPicture(30, 30, 0xFF604020));
    WriteJ2K(pictures + "ring.jp2", Ring(kRing.size, kRingHole, 0xFFE0C020));
    WriteJ2K(pictures + "key.jp2", NewPicture(kKey.size, kKey.size, 0xFF909090));
    WriteJ2K(pictures + "coin.jp2", NewPicture(kCoin1.size, kCoin1.size, 0xFFF0D000));
    WriteJ2K(pictures + "book.jp2", NewPicture(kBook.size, kBook.size, 0xFF2040A0));
    WriteJ2K(pictures + "lamp.jp2", NewPicture(kLamp.size, kLamp.size, 0xFFF0F0A0));
    WriteJ2K(pictures + "kitten.jp2", NewPicture(kKitten.size, kKitten.size, 0xFFC08040));
    fs::create_directories(root + "/images");
    SaveStrip(root + "/images/small.bmp", 1, 4, 4);
    SaveStrip(root + "/images/sparkle.bmp", 2, 8, 8);
    SaveKeyedStrip(root + "/images/button.bmp", 4, 40, 20);
    SaveKeyedStrip(root + "/images/fly.bmp", 2, 10, 10, 2);
    SaveStrip(root + "/images/donation_font.bmp", 12, 10, 14);
    SaveStrip(root + "/images/timer_font.bmp", 11, 8, 12);
    SaveStrip(root + "/images/sfx.bmp", 1, 30, 30);
    WriteFile(root + "/cfg/images.cfg", "[images]\n"
                                        "unloaded_visual=images/small.bmp\n"
                                        "img_sparkle=images/sparkle.bmp,2,1\n"
                                        "found_sparkle=images/sparkle.bmp,2,1\n"
                                        "searchui_button=images/button.bmp,4,1\n"
                                        "img_donation_font=images/donation_font.bmp,12,1\n"
                                        "img_timer_font=images/timer_font.bmp,11,1\n"
                                        "img_donations_sfx_inc=images/sfx.bmp\n"
                                        "img_timer_sfx=images/sfx.bmp\n"
                                        "[attic]\n"
                                        "attic_fly=images/fly.bmp,2,2\n");
}

// ---------------------------------------------------------------------------------------------
// The script stand-in

class SearchScript : public FakeScript {
public:
    explicit SearchScript(EventLog* log) : FakeScript(log), _log(log) {}

    // The search interface's buttons, made by the fixture in the script's cast.
    std::map<int, CastMemberButton*> buttons;
    ButtonListener* listener = nullptr;
    bool clueDebugging = false;
    bool music = true;
    int endDialogs = 0;
    // The screen under test is the cached screen of its key.
    CSearchScreen* cached = nullptr;

    SearchScreenLink* FindSearchScreen(const std::u16string& location, int number, bool replay) override
    {
        if (cached && cached->GetLocation() == location && cached->GetSearchNumber() == number &&
            cached->IsReplay() == replay)
            return cached;
        return FakeScript::FindSearchScreen(location, number, replay);
    }
    void EnableSearchUiButton(int id, bool enabled) override
    {
        FakeScript::EnableSearchUiButton(id, enabled);
        if (buttons.count(id))
            buttons[id]->SetEnabled(enabled);
    }
    void SetSearchUiButtonListener(int id, ButtonListener* l) override
    {
        if (buttons.count(id))
            buttons[id]->SetButtonListener(l);
    }
    ButtonListener* GetButtonListener() override { return listener; }
    bool IsClueDebugging() override { return clueDebugging; }
    bool HasMusicConfig() override { return music; }
    void StopScreenMusic() override { _log->Add("music stop"); }
    void ShowLoadingSplash(bool show) override
    {
        FakeScript::ShowLoadingSplash(show);
        _log->Add(show ? "splash" : "splash off");
    }
    void AddVehiclePet(const std::u16string& pet) override { _log->Add("vehicle " + Narrow(pet)); }
    void ChangeScriptState(int state_, int delay) override
    {
        _log->Add("script " + std::to_string(state_) + " after " + std::to_string(delay));
    }
    CastMember* OpenEndMatchDialog(CMZelmyScreen*, int type, ConfigFile* config) override
    {
        _log->Add("end dialog " + std::to_string(type) + " " + Narrow(config ? config->GetFileName() : u""));
        ++endDialogs;
        return nullptr;
    }

private:
    EventLog* _log;
};

// The game's image hook: "j2k://" pictures are decoded by the JPEG 2000 loader.
class SearchFramework : public TestFramework {
public:
    SDL_Surface* LoadURIAsSDLSurface(const std::u16string& path) override { return GameImageHook::LoadURI(this, path); }
};

// ---------------------------------------------------------------------------------------------
// The fixture

class SearchFixture : public GameScreenFixture {
protected:
    std::unique_ptr<TestFramework> MakeFramework() override { return std::make_unique<SearchFramework>(); }

    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(GameScreenFixture::SetUp());
        Framework::SetSeed(1234);
        WriteScene();
        // The index again, with the attic's pictures (one index at a time; the scrambled
        // companion written from the first one goes too).
        index.reset();
        std::filesystem::remove("cfg/images.cfge");
        index = std::make_unique<ImageResources>();
        game = std::make_unique<CZVGameStateData>(&search, u"player.cfg");
        game->CreateParts();
        game->GetTime()->SetTime(300000);
        game->GetHints()->SetValue(2);
        game->GetDonations()->SetValue(1000);
        game->GetMapState()->locations.push_back({u"attic", 1});
        search.framework = framework.get();
        search.cast = manager->GetCast();
        search.gameState = game.get();
        search.screenType = GameScriptLink::kSearchScreen;
        for (int id : {101, 102, 103})
            search.buttons[id] =
                new CastMemberButton(manager->GetCast(), u"searchui_button", id, 10, 10 + 30 * (id - 101), 20);
        search.listener = &scriptButtons;
        sounds.clear();
    }
    void TearDown() override
    {
        if (screen) {
            screen->SetScreenActive(false);
            screen->DeleteScreenObjects();
            screen->ClearScreenCast();
            manager->GetCast()->EndAnimationCycle();
            search.cached = nullptr;
            screen.reset();
        }
        manager->GetCast()->DestroyCastMembers(nullptr);
        manager->GetCast()->EndAnimationCycle();
        game.reset();
        GameScreenFixture::TearDown();
    }

    // The files and pictures of the scenes the test plays, written before the index is read.
    virtual void WriteScene() { WriteAtticScene(); }

    // The screen of the search with the location's pictures, its search not loaded yet.
    CSearchScreen* Open(const std::u16string& location = u"attic", int number = 1, bool replay = false)
    {
        screen = std::make_unique<CSearchScreen>(&search);
        screen->SetSearch(location, number, replay);
        screen->LoadLocationImages();
        return screen.get();
    }
    // The screen of the search, built as the script's cache builds it.
    CSearchScreen* Make(const std::u16string& location = u"attic", int number = 1, bool replay = false)
    {
        Open(location, number, replay);
        screen->LoadSearch(replay);
        search.cached = screen.get();
        return screen.get();
    }
    void StepFor(unsigned ms, unsigned frame = 16)
    {
        for (unsigned t = 0; t < ms; t += frame)
            Step(frame);
    }
    // Waits in real time for every prop loader to finish (never longer than ten seconds).
    void WaitForLoaders()
    {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        for (CSearchScreenProp* prop : screen->GetProps()) {
            while (CSearchScreenLoadThread* loader = prop->GetLoader()) {
                if (loader->GetState() == CSearchScreenLoadThread::kFinished ||
                    std::chrono::steady_clock::now() > until)
                    break;
                std::this_thread::yield();
            }
        }
    }
    // Enters the search as the script does and plays frames (up to the number) until it is in
    // play.
    void EnterUntilPlay(int frames = 100)
    {
        screen->ChangeState(CSearchScreen::kStateEnter);
        screen->SetScreenActive(true);
        for (int i = 0; i < frames && screen->GetState() != CSearchScreen::kStatePlay; ++i) {
            WaitForLoaders();
            Step();
        }
    }
    void EnterAndPlay()
    {
        if (!screen)
            Make();
        EnterUntilPlay();
        ASSERT_EQ(screen->GetState(), CSearchScreen::kStatePlay);
    }
    // A press, its release a frame later, and the frame in which what the click changed runs.
    // (A state entered at once answers the state it scheduled next: the pause after a
    // collection or a hint shows as the previous state.)
    void Click(int x, int y)
    {
        framework->OnLButtonDown(static_cast<Uint16>(x), static_cast<Uint16>(y));
        Step();
        framework->OnLButtonUp(static_cast<Uint16>(x), static_cast<Uint16>(y));
        Step();
        Step();
    }
    CSearchScreenItem* Item(const std::string& id)
    {
        for (CSearchScreenItem* item : screen->GetItems())
            if (Narrow(item->GetElementId()) == id)
                return item;
        return nullptr;
    }
    std::vector<std::string> ClueTexts()
    {
        std::vector<std::string> texts;
        for (const auto& line : screen->GetClueLines())
            texts.push_back(Narrow(line.second->GetText()) + (line.second->IsVisible() ? "" : " (hidden)"));
        return texts;
    }

    SearchScript search{&events};
    ButtonListener scriptButtons;
    std::unique_ptr<CZVGameStateData> game;
    std::unique_ptr<CSearchScreen> screen;
};

} // namespace search_test
