#pragma once
// The search screen's benchmark ground: a working folder of its own with a scene's files, a
// framework with the game's image hook and a main screen on the dummy drivers, a game state,
// and a stand-in for the game script that answers what the search screen asks of it plainly.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "BenchScreen.h"
#include "game/flow/GameScriptLink.h"

class AnimationManager;
class Cast;
class CSearchScreen;
class CZVGameStateData;
class Framework;
class ImageResources;

namespace orvex_bench {

// What the search screen asks of the game script, answered plainly.
class BenchSearchScript : public GameScriptLink {
public:
    Framework* framework = nullptr;
    Cast* cast = nullptr;
    CZVGameStateData* state = nullptr;
    Framework* GetFramework() override { return framework; }
    Cast* GetCast() override { return cast; }
    int GetGameVariant() override { return 1; }
    int GetCurrentScreenType() override { return kSearchScreen; }
    void ShowMapScreen(bool) override {}
    void ShowCutsceneScreen(bool) override {}
    void SetCutscene(const std::u16string&) override {}
    void ShowMatchFlyerScreen(bool) override {}
    void ShowUnshredFlyerScreen(bool) override {}
    void OpenSearch(const std::u16string&, int, bool) override {}
    MapScreenLink* GetMapScreen() override { return nullptr; }
    SearchScreenLink* GetSearchScreen(const std::u16string&, int, bool) override { return nullptr; }
    SearchScreenLink* FindSearchScreen(const std::u16string&, int, bool) override { return nullptr; }
    void ReleaseSearchScreens() override {}
    void UpdateVehicleSlots() override {}
    void DialogButtonClicked(int, int, int) override {}
    bool IsMapDebugging() override { return false; }
    bool GetForcedSearch(std::u16string&, int&) override { return false; }
    CZVGameStateData* GetGameState() override { return state; }
    void ShowJournalScreen(bool) override {}
    void ShowLoadingSplash(bool) override {}
    void ShowSearchUi(bool) override {}
    void EnableSearchUiButton(int, bool) override {}
    void PlayNextScriptedSearch() override {}
    void PlayScreenMusic(const std::u16string&) override {}
    CPetsInfo* GetPetsInfo() override { return nullptr; }
    ConfigFile* GetPopupConfig() override { return nullptr; }
};

// A search of a location in a temporary working folder (the current folder while it lives).
struct SearchBench {
    // writeScene fills the working folder with the scene's files before the image index is
    // read; the index's groups are then loaded, as the game loads its resources before any
    // search.
    SearchBench(const std::function<void()>& writeScene, const std::u16string& location, int number = 1,
                const std::vector<std::u16string>& groups = {});
    ~SearchBench();
    SearchBench(const SearchBench&) = delete;
    SearchBench& operator=(const SearchBench&) = delete;

    // One frame, the clocks moved on by ms first.
    void Frame(unsigned ms = 16);
    // Builds the search and plays until it is in play (the props' loader threads waited for);
    // buildSeconds, when given, is the time of the build alone (the location's pictures and
    // the scene's members).
    bool Enter(double* buildSeconds = nullptr);
    // Takes the search out of play and deletes it with its pictures.
    void Leave();

    std::u16string location;
    int number = 1;
    std::string home, folder;
    std::unique_ptr<BenchScreen> display;
    Framework* framework = nullptr;      // the display's
    AnimationManager* manager = nullptr; // the display's
    std::unique_ptr<ImageResources> index;
    BenchSearchScript script;
    std::unique_ptr<CZVGameStateData> state;
    std::unique_ptr<CSearchScreen> screen;
};

} // namespace orvex_bench
