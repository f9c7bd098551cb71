/*
 * Answers the script, map and search interfaces from plain fields and fixed rules, so builders run
 * without the real game flow. QuietScript hands out whatever the fixture stored in its public
 * pointers; they start null, so they must be set before a builder needs them. Search screens are
 * what it makes by itself: GetSearchScreen creates them on demand, FindSearchScreen just looks
 * them up, and ReleaseSearchScreens destroys them.
 */
#pragma once
// A quiet stand-in for the game script, for the targets whose builders ask the script for the
// framework, the map, search screens and the like. Every answer is a harmless one; the map
// knows a few locations so that saved games can open searches.
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "game/flow/GameScriptLink.h"
#include "game/flow/MapScreenLink.h"
#include "game/flow/SearchScreenLink.h"

namespace fuzz_support {

class QuietSearch : public SearchScreenLink {
public:
    int CountRemainingClues() override { return 1; }
    std::vector<std::u16string> GetPetIds() override { return {u"dog"}; }
};

class QuietMap : public MapScreenLink {
public:
    void CloseAllLocations() override {}
    int FindLocationButton(const std::u16string& location) override
    {
        // The index doubles as a test for a known location: -1 is the answer for any other name.
        return location == u"park" ? 0 : location == u"harbour" ? 1 : -1;
    }
    bool SetSearchOpen(const std::u16string& location, int number) override
    {
        // Nothing is opened or remembered, the arguments alone decide: park with 3 gives true,
        // park with 0 or 4 gives false.
        return FindLocationButton(location) >= 0 && number >= 1 && number <= 3;
    }
    // With no open state kept, a search that can be opened also reports closed, even after
    // SetSearchOpen returned true for it.
    bool IsSearchClosed(const std::u16string& location, int number) override { return SetSearchOpen(location, number); }
};

class QuietScript : public GameScriptLink {
public:
    using Key = std::tuple<std::u16string, int, bool>;
    Framework* framework = nullptr;
    Cast* cast = nullptr;
    int variant = 1;
    int screenType = 0;
    CZVGameStateData* gameState = nullptr;
    CPetsInfo* pets = nullptr;
    ConfigFile* popup = nullptr;
    // Replaces the built-in map when set; while it is null, GetMapScreen gives the address of map.
    MapScreenLink* mapScreen = nullptr;
    QuietMap map;
    // Owns the searches. The replay flag is part of the key, so a replay of park 1 is a different
    // object from its first play.
    std::map<Key, std::unique_ptr<QuietSearch>> cache;

    Framework* GetFramework() override { return framework; }
    Cast* GetCast() override { return cast; }
    int GetGameVariant() override { return variant; }
    int GetCurrentScreenType() override { return screenType; }
    void ShowMapScreen(bool) override {}
    void ShowCutsceneScreen(bool) override {}
    void SetCutscene(const std::u16string&) override {}
    void ShowMatchFlyerScreen(bool) override {}
    void ShowUnshredFlyerScreen(bool) override {}
    void OpenSearch(const std::u16string&, int, bool) override {}
    MapScreenLink* GetMapScreen() override { return mapScreen ? mapScreen : &map; }
    SearchScreenLink* GetSearchScreen(const std::u16string& location, int number, bool replay) override
    {
        // A new key gets an empty slot that is filled at once; asking again gives the same object.
        auto& slot = cache[Key(location, number, replay)];
        if (!slot)
            slot = std::make_unique<QuietSearch>();
        return slot.get();
    }
    SearchScreenLink* FindSearchScreen(const std::u16string& location, int number, bool replay) override
    {
        // Uses find, not [], so a miss leaves no null entry behind.
        auto it = cache.find(Key(location, number, replay));
        return it == cache.end() ? nullptr : it->second.get();
    }
    // Pointers handed out by GetSearchScreen dangle after this.
    void ReleaseSearchScreens() override { cache.clear(); }
    void UpdateVehicleSlots() override {}
    void DialogButtonClicked(int, int, int) override {}
    bool IsMapDebugging() override { return false; }
    bool GetForcedSearch(std::u16string&, int&) override { return false; }
    CZVGameStateData* GetGameState() override { return gameState; }
    void ShowJournalScreen(bool) override {}
    void ShowLoadingSplash(bool) override {}
    void ShowSearchUi(bool) override {}
    void EnableSearchUiButton(int, bool) override {}
    void PlayNextScriptedSearch() override {}
    void PlayScreenMusic(const std::u16string&) override {}
    CPetsInfo* GetPetsInfo() override { return pets; }
    ConfigFile* GetPopupConfig() override { return popup; }
};

} // namespace fuzz_support
