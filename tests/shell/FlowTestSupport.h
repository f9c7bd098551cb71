#pragma once
// The screen flow on the dummy drivers with a driven clock: the flow fixture (tests/data/screens
// with its pictures drawn at set-up), a framework with a main screen, and a script that logs the
// states it enters and the hooks it runs.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>
#include <memory>
#include <string>
#include <vector>

#include <SDL/SDL.h>

#include "shell/AnimatedAppScript.h"
#include "shell/Framework.h"
#include "shell/MenuDialogs.h"
#include "sprites/AnimationManager.h"

namespace flow_test {

// Writes a BMP of w x h in one colour; a strip of frames gets a lighter first column per frame.
void WriteBmp(const std::string& path, int w, int h, Uint8 r, Uint8 g, Uint8 b, int frames = 1);
// Copies the fixture and draws its pictures into the current folder.
void WriteFixture();
// Replaces (or adds) key=value in [section] of a file of the current folder.
void SetKey(const std::string& file, const std::string& section, const std::string& key, const std::string& value);

// Records what the menu asks of the standard dialogs; opens a plain member in the cast when
// asked to.
class FakeDialogs : public MenuDialogs {
public:
    std::vector<std::string>* calls;
    bool open = false;
    explicit FakeDialogs(std::vector<std::string>* log) : calls(log) {}
    std::unique_ptr<ConfigFile> LoadDescription(Description which, const std::u16string& file, ConfigFile* parent,
                                                bool yield) override;
    CastMember* ShowPlayAs(AppScript& script, Cast* cast) override;
    CastMember* ShowOptions(AppScript& script, Cast* cast) override;
    CastMember* ShowRules(AppScript& script, Cast* cast) override;

private:
    CastMember* Open(const std::string& what, Cast* cast);
};

class FlowScript : public AnimatedAppScript {
public:
    FlowScript(Framework* app, GameTime* clock, std::vector<std::string>* log)
        : AnimatedAppScript(app, clock), _log(log) {}
    // Its loader hook below runs on the loader: done before this part goes.
    ~FlowScript() override { WaitOnThreads(); }
    void DoState(int state) override;
    void InitGame() override { _log->push_back("InitGame"); }
    void DestroyGame() override { _log->push_back("DestroyGame"); }
    void CreateMenuObjects() override {
        _log->push_back("CreateMenuObjects");
        AnimatedAppScript::CreateMenuObjects();
    }
    void ClassifyUpdateAnswer() override {
        _log->push_back("ClassifyUpdateAnswer");
        AnimatedAppScript::ClassifyUpdateAnswer();
    }
    // On the loader thread: the log is written before any frame could read it.
    int LoadMenuResources(bool threaded) override {
        _log->push_back(threaded ? "LoadMenuResources threaded" : "LoadMenuResources");
        while (holdLoading.load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return AnimatedAppScript::LoadMenuResources(threaded);
    }
    // While set, the menu's files wait to be read.
    std::atomic<bool> holdLoading{false};
    int DetermineModeToEnterOnSaveGame(const std::u16string& player) override {
        modeAskedFor = player;
        return saveGameMode;
    }
    std::u16string modeAskedFor;
    int saveGameMode = 1;
    // The states entered, in order (state 3 once per run of frames).
    std::vector<int> states;
    std::function<void(int)> onState;

    // As on the way back from the game: state 8 only fades the menu in again.
    void ComeBack() { _backFromGame = true; }

private:
    std::vector<std::string>* _log;
};

// A framework that counts the loads of the game's resources (on the loader thread or not).
class FlowFramework : public Framework {
public:
    int LoadGameResources(bool threaded) override {
        ++(threaded ? threadedGameLoads : gameLoads);
        return 0;
    }
    std::atomic<int> gameLoads{0};
    std::atomic<int> threadedGameLoads{0};
};

// A framework that says it runs a multiplayer game (the screen flow then waits for the
// connection in state 7).
class MultiplayerFramework : public FlowFramework {
public:
    bool MultiplayerGame() override { return true; }
};

class FlowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Builds the framework (a multiplayer one when `multiplayer` is set), the main screen and
    // the script from the files of the folder.
    void Start();
    bool multiplayer = false;
    // One frame: the clock moves on by ms, then the framework's frame step.
    void Frame(unsigned ms = 16);
    // Frames until the script enters the state (its DoState runs) or the game time has run
    // maxMs; a loader may need real time, so each frame also yields to other threads.
    bool RunUntil(int state, unsigned maxMs = 20000);
    // Frames until the condition holds, for at most 10 s of real time (it waits for a thread).
    bool RunWhile(const std::function<bool()>& condition);
    // Frames for ms of game time.
    void Run(unsigned ms);
    bool Entered(int state) const;
    // How often DoState ran for the state.
    int Count(int state) const;
    // Game time at which the script entered the state (the first time), or 0.
    unsigned EnteredAt(int state) const;
    static bool Has(const std::vector<std::string>& log, const std::string& entry);

    std::vector<std::string> log;
    std::vector<std::pair<int, unsigned>> timeline;
    std::unique_ptr<Framework> app;
    std::unique_ptr<AnimationManager> main;
    std::unique_ptr<FlowScript> script;
    FakeDialogs* dialogs = nullptr; // the script's
};

} // namespace flow_test
