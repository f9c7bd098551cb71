#pragma once
// The game script on the dummy drivers with a driven clock: a framework that hands the game's
// resources to the script, screens that write what they are asked into one log, and the small
// files of a game with one level.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/ConfigFileGame.h"
#include "core/Registry.h"
#include "core/Ticks.h"
#include "game/GameScreenSupport.h"
#include "game/flow/GameScreens.h"
#include "game/flow/MapScreenLink.h"
#include "game/flow/SearchScreenLink.h"
#include "game/flow/TheGame.h"
#include "game/flow/TheScript.h"
#include "game/screens/CMZelmyScreen.h"
#include "shell/Application.h"
#include "shell/ConfigFilePlayers.h"
#include "shell/MenuDialogs.h"
#include "sprites/AnimationManager.h"
#include "sprites/Cast.h"

namespace script_test {

using game_test::EventLog;
using game_test::Narrow;
using game_test::WriteConfig;
using game_test::WriteFile;

// Every screen made and deleted, by tag; a screen deleted twice shows twice.
struct ScreenCounts {
    std::map<std::string, int> made, deleted;
    std::set<const void*> alive;
    bool deletedTwice = false;
};

// A game screen that logs "<tag> <what>" and, as a search or a map, answers the script.
class FakeScreen : public CMZelmyScreen, public SearchScreenLink, public MapScreenLink {
public:
    FakeScreen(GameScriptLink* script, const std::string& tag, EventLog* log, ScreenCounts* counts)
        : CMZelmyScreen(script), tag(tag), _log(log), _counts(counts)
    {
        ++_counts->made[tag];
        _counts->alive.insert(this);
    }
    ~FakeScreen() override
    {
        if (!_counts->alive.erase(this))
            _counts->deletedTwice = true;
        ++_counts->deleted[tag];
    }
    void DoState(int state) override
    {
        states.push_back(state);
        if (state == 1)
            _log->Add(tag + " enter");
    }
    void CreateScreenObjects() override
    {
        if (!built)
            _log->Add(tag + " build");
        built = true;
    }
    void DeleteScreenObjects() override
    {
        if (built)
            _log->Add(tag + " teardown");
        built = false;
    }
    // SearchScreenLink
    int CountRemainingClues() override { return clues; }
    std::vector<std::u16string> GetPetIds() override { return {}; }
    std::vector<std::u16string> GetFoundPets() override { return foundPets; }
    // MapScreenLink
    void CloseAllLocations() override {}
    int FindLocationButton(const std::u16string& location) override
    {
        return location == u"park" || location == u"harbour" ? 0 : -1;
    }
    bool SetSearchOpen(const std::u16string&, int) override { return true; }
    bool IsSearchClosed(const std::u16string&, int) override { return false; }

    std::string tag;
    bool built = false;
    int clues = 1;
    std::vector<std::u16string> foundPets;
    std::vector<int> states;

private:
    EventLog* _log;
    ScreenCounts* _counts;
};

class FakeScreens : public GameScreens {
public:
    FakeScreens(EventLog* log, ScreenCounts* counts) : _log(log), _counts(counts) {}
    CMZelmyScreen* MakeJournal(GameScriptLink* s) override { return Make(s, "journal"); }
    CMZelmyScreen* MakeMap(GameScriptLink* s) override { return Make(s, "map"); }
    CMZelmyScreen* MakeCutscene(GameScriptLink* s) override { return Make(s, "cutscene"); }
    CMZelmyScreen* MakeMatchFlyer(GameScriptLink* s) override { return Make(s, "match"); }
    CMZelmyScreen* MakeUnshredFlyer(GameScriptLink* s) override { return Make(s, "unshred"); }
    CMZelmyScreen* MakeSearch(GameScriptLink* s, const std::u16string& location, int number, bool replay) override
    {
        if (unmakeable.count(location))
            return nullptr;
        const std::string tag = "search " + Narrow(location) + "," + std::to_string(number) + (replay ? " replay" : "");
        return Make(s, tag);
    }
    void Refresh(CMZelmyScreen* screen) override { _log->Add(Tag(screen) + " refresh"); }
    void Restart(CMZelmyScreen* screen) override { _log->Add(Tag(screen) + " restart"); }
    void SaveState(CMZelmyScreen* screen) override { _log->Add(Tag(screen) + " save state"); }
    void SetCutscene(CMZelmyScreen* screen, const std::u16string& items) override
    {
        _log->Add(Tag(screen) + " items " + Narrow(items));
    }
    void StopCutscene(CMZelmyScreen* screen) override { _log->Add(Tag(screen) + " stop"); }

    std::set<std::u16string> unmakeable;

private:
    CMZelmyScreen* Make(GameScriptLink* s, const std::string& tag)
    {
        _log->Add("make " + tag);
        return new FakeScreen(s, tag, _log, _counts);
    }
    static std::string Tag(CMZelmyScreen* screen)
    {
        auto* fake = dynamic_cast<FakeScreen*>(screen);
        return fake ? fake->tag : "?";
    }
    EventLog* _log;
    ScreenCounts* _counts;
};

// The game object of a test, on a main screen the test makes: its game's resources are those of
// the script the test gives it.
class ScriptFramework : public TheGame {
public:
    TheScript* script = nullptr;
    EventLog* log = nullptr;
    bool HasInputFocus() override { return true; }
    void UnPauseGame(bool withAudio) override
    {
        if (log)
            log->Add(withAudio ? "unpause with music" : "unpause quiet");
        TheGame::UnPauseGame(withAudio);
    }
    int LoadGameResources(bool threaded) override { return script ? script->LoadGameResources(threaded) : 0; }
    // The game object owns its script and its main screen, as in the program.
    void Adopt(std::unique_ptr<TheScript> own) { _script = std::move(own); }
    void AdoptScreen(std::unique_ptr<AnimationManager> screen)
    {
        _ownAnimationManager = std::move(screen);
        _animationManager = _ownAnimationManager.get();
    }
    // The registry over a store of the test's own (the user's store is one for the process).
    void UseRegistryStore(RegistryStore* store)
    {
        _registry = std::make_unique<Registry>(store);
        _registry->SetRootKey(HKEY_LOCAL_MACHINE);
    }
    void DropScript()
    {
        if (_animationManager)
            _animationManager->SetScript(nullptr);
        SetScript(nullptr);
        script = nullptr;
        _script.reset();
    }
};

// The standard dialogs of the menu, which this test does not build: each opening is written down.
class RecordingDialogs : public MenuDialogs {
public:
    explicit RecordingDialogs(EventLog* log) : _log(log) {}
    CastMember* ShowPlayAs(AppScript&, Cast*) override { return Log("play as"); }
    CastMember* ShowOptions(AppScript&, Cast*) override { return Log("options"); }
    CastMember* ShowRules(AppScript&, Cast*) override { return Log("rules"); }

    // Game time an opening takes (a dialog reading its files).
    unsigned openingMs = 0;

private:
    CastMember* Log(const char* what)
    {
        _log->Add(what);
        if (openingMs > 0)
            Ticks::AdvanceFake(openingMs);
        return nullptr;
    }
    EventLog* _log;
};

// The game script, with the states it enters written down.
class RecordedScript : public TheScript {
public:
    RecordedScript(Framework* framework, GameTime* clock, std::unique_ptr<GameScreens> screens, std::vector<int>* log)
        : TheScript(framework, clock, std::move(screens)), _log(log)
    {
    }
    // A loader may still call the hooks of this object.
    ~RecordedScript() override { WaitOnThreads(); }
    void DoState(int state) override
    {
        _log->push_back(state);
        TheScript::DoState(state);
    }
    using AppScript::_currentCast;

private:
    std::vector<int>* _log;
};

// The files of a game with one level: an intro cut-scene, then a search of the park.
void WriteGameFiles();

class ScriptTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Builds the framework, the main screen and the script; settings are the [game] lines.
    void Build(const std::string& gameSettings = "");
    // The script enters the game's states as the framework's start button leads there, and
    // runs until it plays (state 104).
    void StartGame(int variant = 1);
    // Back to the main menu through the in-game menu's confirmation, until the game is gone.
    void LeaveToMenu();
    void Frame(unsigned ms = 16);
    // Frames until the condition holds (at most maxMs of game time).
    bool RunUntil(const std::function<bool()>& condition, unsigned maxMs = 5000);
    void Run(unsigned ms);
    FakeScreen* Screen(int type);
    Cast* GameCast() { return script->GetGameCast(); }

    EventLog events;
    ScreenCounts counts;
    FakeScreens* screens = nullptr; // the script's
    std::unique_ptr<ScriptFramework> framework;
    AnimationManager* manager = nullptr; // the game object's
    RecordedScript* script = nullptr; // the game object's
    std::vector<std::string> sounds;
    std::vector<int> states; // the script's states as they came
    RecordingDialogs* dialogs = nullptr; // the script's
};

} // namespace script_test
