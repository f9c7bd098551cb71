#pragma once
// Stand-ins for the game script and the screens it keeps, that write what they are asked into
// one shared log ("map", "cutscene intro", "saved", ...), and small file helpers.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "core/Debug.h"
#include "core/TextConvert.h"
#include "game/flow/GameScriptLink.h"
#include "game/flow/MapScreenLink.h"
#include "game/flow/SearchScreenLink.h"
#include "platform/AtomicFile.h"
#include "platform/PlatformPaths.h"

namespace game_test {

inline std::string Narrow(const std::u16string& text) { return TextConvert::ToUtf8(text); }
inline std::u16string Wide(const std::string& text) { return TextConvert::FromUtf8(text); }

inline void WriteFile(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// A configuration file written again: its scrambled companion from an earlier read goes too, so
// the next read takes the new text.
inline void WriteConfig(const std::string& path, const std::string& text)
{
    std::remove((path + "e").c_str());
    // A file written back goes to the per-user folder, which reads prefer.
    const std::string user = PlatformPaths::UserDataFolder();
    if (!user.empty()) {
        std::remove((user + path).c_str());
        std::remove((user + path + "e").c_str());
    }
    WriteFile(path, text);
}

inline std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The log of this test from here on: the log file is opened afresh in the test's folder by
// the next object made.
inline void FreshLog() { Debug::ResetForTest(); }

// A click a few pixels inside a dialog's item: press and release, each followed by a frame.
template <class Manager, class Dialog, class FrameStep>
void ClickItem(Manager* manager, Dialog* dialog, int id, FrameStep frame)
{
    auto* item = dialog->GetItemByID(id);
    ASSERT_NE(item, nullptr);
    const int x = dialog->GetX() + item->GetX() + 5, y = dialog->GetY() + item->GetY() + 5;
    manager->MouseDown(x, y, 1);
    frame();
    manager->MouseUp(x, y, 1);
    frame();
}

inline std::string LogText()
{
    Debug::DebugFlush();
    return ReadFile("debug.txt");
}

// The events of one test, joined with " / " for comparing.
struct EventLog {
    std::vector<std::string> events;
    void Add(const std::string& e) { events.push_back(e); }
    std::string Joined() const
    {
        std::string out;
        for (const auto& e : events)
            out += (out.empty() ? "" : " / ") + e;
        return out;
    }
    void Clear() { events.clear(); }
};

// Every replacement of the saved game (or its scrambled companion) is logged as "saved" while
// the watcher lives.
class SaveWatcher {
public:
    explicit SaveWatcher(EventLog* log, const std::string& save = "player.cfg")
    {
        AtomicFile::SetBeforeRenameHookForTest([log, save](const std::string& target) {
            if (target == save || target == save + "e")
                log->Add("saved");
            return true;
        });
    }
    ~SaveWatcher() { AtomicFile::SetBeforeRenameHookForTest(nullptr); }
};

class FakeSearch : public SearchScreenLink {
public:
    int clues = 0;
    std::vector<std::u16string> pets;
    int CountRemainingClues() override { return clues; }
    std::vector<std::u16string> GetPetIds() override { return pets; }
};

class FakeMap : public MapScreenLink {
public:
    explicit FakeMap(EventLog* log) : _log(log) {}
    std::set<std::u16string> locations;  // the locations the map has buttons for
    std::set<std::u16string> refused;    // locations whose button takes no search
    void CloseAllLocations() override { _log->Add("map reset"); }
    int FindLocationButton(const std::u16string& location) override
    {
        int i = 0;
        for (const auto& l : locations) {
            if (l == location)
                return i;
            ++i;
        }
        return -1;
    }
    bool SetSearchOpen(const std::u16string& location, int) override
    {
        return locations.count(location) && !refused.count(location);
    }
    bool IsSearchClosed(const std::u16string& location, int) override
    {
        return locations.count(location) && !refused.count(location);
    }

private:
    EventLog* _log;
};

class FakeScript : public GameScriptLink {
public:
    explicit FakeScript(EventLog* log) : map(log), _log(log) {}

    using Key = std::tuple<std::u16string, int, bool>;
    Framework* framework = nullptr;
    Cast* cast = nullptr;
    int variant = 1;
    int screenType = 0;
    bool mapDebugging = false;
    bool hasMap = true;
    std::u16string forcedLocation;
    int forcedNumber = 1;
    // Search screens made from now on: their clues left and pets.
    int newSearchClues = 0;
    std::vector<std::u16string> newSearchPets;
    std::set<std::u16string> unmakeable; // locations whose screen cannot be made
    std::map<Key, std::unique_ptr<FakeSearch>> cache;
    FakeMap map;

    Framework* GetFramework() override { return framework; }
    Cast* GetCast() override { return cast; }
    int GetGameVariant() override { return variant; }
    int GetCurrentScreenType() override { return screenType; }
    void ShowMapScreen(bool refresh) override { _log->Add(refresh ? "map" : "map as it was"); }
    void ShowCutsceneScreen(bool) override {}
    void SetCutscene(const std::u16string& items) override { _log->Add("cutscene " + Narrow(items)); }
    void ShowMatchFlyerScreen(bool) override { _log->Add("match"); }
    void ShowUnshredFlyerScreen(bool) override { _log->Add("unshred"); }
    void OpenSearch(const std::u16string& location, int number, bool replay) override
    {
        _log->Add("open " + Narrow(location) + "," + std::to_string(number) + (replay ? " replay" : ""));
    }
    // A real map screen when one is set, else the fake.
    MapScreenLink* GetMapScreen() override { return mapScreen ? mapScreen : hasMap ? &map : nullptr; }
    SearchScreenLink* GetSearchScreen(const std::u16string& location, int number, bool replay) override
    {
        if (unmakeable.count(location))
            return nullptr;
        auto& slot = cache[Key(location, number, replay)];
        if (!slot) {
            slot = std::make_unique<FakeSearch>();
            slot->clues = newSearchClues;
            slot->pets = newSearchPets;
        }
        return slot.get();
    }
    SearchScreenLink* FindSearchScreen(const std::u16string& location, int number, bool replay) override
    {
        auto it = cache.find(Key(location, number, replay));
        return it == cache.end() ? nullptr : it->second.get();
    }
    void ReleaseSearchScreens() override { cache.clear(); }
    void UpdateVehicleSlots() override { ++slotUpdates; }
    void DialogButtonClicked(int dialog, int item, int button) override
    {
        _log->Add("dialog " + std::to_string(dialog) + " " + std::to_string(item) + " " + std::to_string(button));
    }
    bool IsMapDebugging() override { return mapDebugging; }
    bool GetForcedSearch(std::u16string& location, int& number) override
    {
        if (forcedLocation.empty())
            return false;
        location = forcedLocation;
        number = forcedNumber;
        return true;
    }
    CZVGameStateData* GetGameState() override { return gameState; }
    void ShowJournalScreen(bool refresh) override { _log->Add(refresh ? "journal" : "journal as it was"); }
    void ShowLoadingSplash(bool show) override { loadingSplash = show; }
    void ShowSearchUi(bool show) override { searchUi = show; }
    void EnableSearchUiButton(int id, bool enabled) override { uiButtons[id] = enabled; }
    void PlayNextScriptedSearch() override { _log->Add("scripted search"); }
    // The messages shown to the player (sections of "cfg/popup.cfg"), in order.
    std::vector<std::u16string> messages;
    void ShowMessage(const std::u16string& section) override { messages.push_back(section); }
    void PlayScreenMusic(const std::u16string& playlist) override { _log->Add("music " + Narrow(playlist)); }
    CPetsInfo* GetPetsInfo() override { return pets; }
    ConfigFile* GetPopupConfig() override { return popup; }
    void StopScreenMusic() override { _log->Add("music stopped"); }
    int slotUpdates = 0;
    CZVGameStateData* gameState = nullptr;
    CPetsInfo* pets = nullptr;
    ConfigFile* popup = nullptr;
    MapScreenLink* mapScreen = nullptr;
    bool loadingSplash = false;
    bool searchUi = true;
    std::map<int, bool> uiButtons;

private:
    EventLog* _log;
};

} // namespace game_test
