// The framework's screen flow, states 0 to 23, on the dummy drivers with a driven clock: from the
// start to the menu with and without the loader thread, into the game and back, restart, quit,
// a refused fade, the full-screen waits and a saved game on the command line.
#include "FlowTestSupport.h"

#include <filesystem>
#include <fstream>

#include "core/ConfigFile.h"
#include "core/ConfigFileGame.h"
#include "core/Ticks.h"
#include "shell/Application.h"
#include "shell/ConfigFileMenu.h"
#include "shell/ConfigFilePlayers.h"
#include "shell/LoadingThread.h"
#include "sprites/Cast.h"
#include "graphics/Canvas.h"
#include "graphics/Image.h"
#include "sprites/CastMemberButton.h"
#include "sprites/CastMemberText.h"

using namespace flow_test;

namespace {

using ScreenFlowTest = FlowTest;

std::vector<int> Without3(const std::vector<int>& states) {
    std::vector<int> out;
    for (int s : states)
        if (s != 3) out.push_back(s);
    return out;
}

TEST_F(ScreenFlowTest, FromTheStartToTheMenuWithTheLoaderThread) {
    Start();
    ASSERT_TRUE(RunUntil(11));
    EXPECT_EQ(Without3(script->states), (std::vector<int>{0, 1, 2, 4, 6, 8, 9, 10, 11}));
    EXPECT_TRUE(Has(log, "LoadMenuResources threaded"));
    EXPECT_FALSE(Has(log, "LoadMenuResources"));
    EXPECT_TRUE(Has(log, "ClassifyUpdateAnswer"));
    EXPECT_EQ(app->GetScript(), script.get());
    // The menu: its cast shows, faded in, with input on, and its objects were made once.
    EXPECT_EQ(main->GetCast(), script->GetMenuCast());
    EXPECT_EQ(script->GetCast(), script->GetMenuCast());
    EXPECT_EQ(main->GetMasterAlpha(), 255);
    EXPECT_TRUE(main->MasterInput());
    EXPECT_EQ(script->GetStartButtons().size(), 2u);
    ASSERT_NE(script->GetMenuCast()->GetBackground(), nullptr);
    EXPECT_EQ(script->GetMenuCast()->GetBackground()->GetCanvas()->GetW(), 800);
    // The splash's objects are gone, the loaders done and deleted.
    EXPECT_TRUE(script->GetSprites().empty());
    EXPECT_EQ(script->GetAnimConfig(), nullptr);
    EXPECT_EQ(script->_menuLoader, nullptr);
    EXPECT_TRUE(RunWhile([this] { return script->_gameLoader != nullptr; }));
    // The player list was read (none yet), the welcome line alone on the menu.
    ASSERT_NE(script->_players, nullptr);
    ASSERT_NE(script->_playerLine, nullptr);
    EXPECT_EQ(script->_playerLine->GetText(), u"Welcome");
    EXPECT_FALSE(script->PlayerIsSelected(-1));
    // The menu file's multi-line markers are published.
    EXPECT_EQ(AppScript::GetMultilineSplit(), 1);
    EXPECT_EQ(AppScript::GetMultilineEnd(), u".,!");
}

TEST_F(ScreenFlowTest, WithoutTheLoaderThreadTheMenuFilesAreReadOnTheFadeOutCue) {
    SetKey("game.cfg", "game", "allowloadingthread", "0");
    Start();
    script->onState = [this](int state) {
        timeline.emplace_back(state, Ticks::Now());
        // State 8 finds the files already read: no loading text, no repeat.
        if (state == 8) {
            EXPECT_TRUE(script->MenuResourcesLoaded());
        }
    };
    ASSERT_TRUE(RunUntil(11));
    EXPECT_TRUE(Has(log, "LoadMenuResources"));
    EXPECT_FALSE(Has(log, "LoadMenuResources threaded"));
    EXPECT_EQ(Count(8), 1);
    EXPECT_EQ(script->_menuLoader, nullptr);
    EXPECT_EQ(script->_gameLoader, nullptr);
    EXPECT_EQ(script->GetLoadingMember(), nullptr);
}

TEST_F(ScreenFlowTest, TheMenuShowsItsLoadingTextUntilTheFilesAreRead) {
    Start();
    // The menu's files wait: state 8 looks again every 50 ms, showing the note once.
    script->holdLoading = true;
    ASSERT_TRUE(RunUntil(8));
    Run(500);
    EXPECT_GE(Count(8), 9);
    ASSERT_NE(script->GetLoadingMember(), nullptr);
    CastMember* note = script->GetLoadingMember();
    EXPECT_EQ(note->GetCast(), script->GetMenuCast());
    EXPECT_EQ(note->GetX(), 300);
    int notes = 0;
    for (CastMember* m : script->GetMenuCast()->GetCastMembers()) notes += m == note ? 1 : 0;
    EXPECT_EQ(notes, 1);
    EXPECT_FALSE(Entered(9));
    script->holdLoading = false;
    ASSERT_TRUE(RunUntil(11));
    EXPECT_EQ(script->GetLoadingMember(), nullptr);
}

TEST_F(ScreenFlowTest, ToTheGameAndBackTheMenuIsNotBuiltAgain) {
    Start();
    ASSERT_TRUE(RunUntil(11));
    Cast* menuCast = script->GetMenuCast();
    // A player, so that the start button starts.
    script->_players->AddPlayer(u"Mia");
    script->PlayAsDialogClosed(true, u"Mia");
    script->ButtonClicked(1, 1);
    EXPECT_EQ(script->GetGameVariant(), 1);
    ASSERT_TRUE(RunUntil(AppScript::kFirstGameState));
    EXPECT_EQ(Without3(script->states), (std::vector<int>{0, 1, 2, 4, 6, 8, 9, 10, 11, 13, 14, 15, 16, 100}));
    EXPECT_TRUE(Has(log, "InitGame"));
    EXPECT_EQ(main->GetCast(), script->GetGameCast());
    EXPECT_EQ(script->GetCast(), script->GetGameCast());
    EXPECT_EQ(main->GetMasterAlpha(), 0); // the game fades itself in
    EXPECT_TRUE(main->MasterInput());
    EXPECT_EQ(app->GetPlayerName(), u"Mia");
    EXPECT_EQ(app->GetPlayerFileName(), u"Mia.plr");

    script->states.clear();
    script->ChangeState(18);
    ASSERT_TRUE(RunUntil(11));
    EXPECT_EQ(Without3(script->states), (std::vector<int>{18, 19, 20, 8, 9, 10, 11}));
    EXPECT_TRUE(Has(log, "DestroyGame"));
    int built = 0;
    for (const std::string& e : log) built += e == "CreateMenuObjects" ? 1 : 0;
    EXPECT_EQ(built, 1);
    EXPECT_EQ(main->GetCast(), menuCast);
    EXPECT_EQ(main->GetMasterAlpha(), 255);
    EXPECT_EQ(script->GetGameVariant(), -1);
    EXPECT_FALSE(script->IsBackFromGame());
}

TEST_F(ScreenFlowTest, AFadeAlreadyAtItsTargetCuesInsideTheStateAndTheNextFollows) {
    Start();
    ASSERT_TRUE(RunUntil(11));
    ASSERT_EQ(main->GetMasterAlpha(), 255);
    script->ComeBack();
    script->ChangeState(8);
    Frame();
    // State 8's fade-in found the screen faded in: cue 7 came at once and asked for state 9.
    EXPECT_EQ(timeline.back().first, 8);
    EXPECT_EQ(script->GetState(), 9);
    Frame();
    EXPECT_EQ(timeline.back().first, 9);
    EXPECT_FALSE(script->IsBackFromGame());
}

TEST_F(ScreenFlowTest, ARestartGoesStraightBackIntoTheGame) {
    Start();
    ASSERT_TRUE(RunUntil(11));
    script->_players->AddPlayer(u"Mia");
    script->PlayAsDialogClosed(true, u"Mia");
    script->ButtonClicked(2, 1);
    ASSERT_TRUE(RunUntil(AppScript::kFirstGameState));
    script->states.clear();
    script->ChangeState(17);
    Frame();
    ASSERT_TRUE(RunUntil(AppScript::kFirstGameState));
    EXPECT_EQ(Without3(script->states), (std::vector<int>{17, 18, 19, 20, 13, 15, 16, 100}));
    EXPECT_EQ(script->GetGameVariant(), 2);
    EXPECT_FALSE(script->IsRestarting());
    EXPECT_EQ(main->GetCast(), script->GetGameCast());
}

TEST_F(ScreenFlowTest, TheQuitButtonFadesOutAndQuitsWithZero) {
    Start();
    ASSERT_TRUE(RunUntil(11));
    script->states.clear();
    script->ButtonClicked(AppScript::kQuitButton, 1);
    ASSERT_TRUE(RunUntil(23));
    EXPECT_EQ(script->states, (std::vector<int>{21, 22, 23}));
    EXPECT_TRUE(Application::quit);
    EXPECT_EQ(Application::quitCode, 0);
    EXPECT_EQ(main->GetMasterAlpha(), 0);
}

TEST_F(ScreenFlowTest, AFadeRefusedWhileACrossFadeRunsIsTriedAgain) {
    // A cross-fade to the splash picture at the last frame: the splash's fade-out comes while
    // it still runs.
    SetKey("cfg/splashanim.cfg", "frame00019-00000", "art/splashbg.bmp", "93");
    Start();
    ASSERT_TRUE(RunUntil(6));
    const unsigned refusedAt = Ticks::Now();
    EXPECT_NE(main->GetTransition(), nullptr);
    Run(200);
    EXPECT_EQ(script->GetState(), 6); // no cue came for a fade that never started
    ASSERT_TRUE(RunUntil(11));
    EXPECT_GT(EnteredAt(8), refusedAt + 300);
    EXPECT_EQ(main->GetMasterAlpha(), 255);
}

TEST_F(ScreenFlowTest, InAWindowTheWaitsAreOneMillisecondInFullScreenTwoSecondsAndOneAndAHalf) {
    struct Row {
        const char* fullScreen;
        unsigned toState1, afterFadeOut;
    };
    for (const Row& row : {Row{"0", 1, 1}, Row{"1", 2000, 1500}}) {
        TearDown();
        SetUp();
        timeline.clear();
        SetKey("game.cfg", "game", "fullscreen", row.fullScreen);
        Start();
        ASSERT_TRUE(RunUntil(8)) << row.fullScreen;
        // Each wait is counted from its frame; a frame is 16 ms.
        EXPECT_GE(EnteredAt(1) - EnteredAt(0), row.toState1) << row.fullScreen;
        EXPECT_LT(EnteredAt(1) - EnteredAt(0), row.toState1 + 17) << row.fullScreen;
        const unsigned fadeOutEnds = EnteredAt(6) + 200; // the splash fadetime
        EXPECT_GE(EnteredAt(8), fadeOutEnds + row.afterFadeOut - 16) << row.fullScreen;
        EXPECT_LT(EnteredAt(8), fadeOutEnds + row.afterFadeOut + 33) << row.fullScreen;
        EXPECT_EQ(main->AboutToSetNewScreenMode() || main->IsFullScreen(), row.fullScreen[0] == '1');
    }
}

TEST_F(ScreenFlowTest, WithoutAMenuTheSplashLeadsStraightIntoTheGame) {
    SetKey("cfg/splash.cfg", "background", "nomenu", "2");
    Start();
    ASSERT_TRUE(RunUntil(AppScript::kFirstGameState));
    EXPECT_EQ(Without3(script->states), (std::vector<int>{0, 1, 2, 4, 6, 15, 16, 100}));
    EXPECT_EQ(script->GetMenuConfig(), nullptr);
    EXPECT_TRUE(script->GetSprites().empty()); // deleted in state 16
    EXPECT_FALSE(Has(log, "CreateMenuObjects"));
    // The game's resources are loaded all the same: on the loader thread, or at once without it.
    auto* framework = static_cast<FlowFramework*>(app.get());
    EXPECT_TRUE(RunWhile([framework] { return framework->threadedGameLoads == 0; }));
    EXPECT_EQ(framework->threadedGameLoads, 1);

    TearDown();
    SetUp();
    SetKey("cfg/splash.cfg", "background", "nomenu", "1");
    SetKey("game.cfg", "game", "allowloadingthread", "0");
    Start();
    ASSERT_TRUE(RunUntil(AppScript::kFirstGameState));
    framework = static_cast<FlowFramework*>(app.get());
    EXPECT_EQ(framework->gameLoads, 1);
    EXPECT_EQ(framework->threadedGameLoads, 0);
}

TEST_F(ScreenFlowTest, ASavedGameOnTheCommandLinePressesItsStartButtonOnce) {
    {
        ConfigFilePlayers players(u"players.cfg");
        players.AddPlayer(u"Ann");
        players.AddPlayer(u"Mia");
        players.SetCurrentPlayer(u"Ann");
    }
    Framework::_saveGameToLaunch = u"/home/x/Saved Games/Mia_ext.cfg";
    Start();
    script->saveGameMode = 2;
    ASSERT_TRUE(RunUntil(AppScript::kFirstGameState));
    EXPECT_EQ(script->modeAskedFor, u"Mia");
    EXPECT_EQ(script->GetGameVariant(), 2);
    EXPECT_EQ(app->GetPlayerName(), u"Mia");
    EXPECT_TRUE(Framework::_saveGameToLaunch.empty());
    script->ChangeState(18);
    ASSERT_TRUE(RunUntil(11));
    Run(500);
    EXPECT_EQ(script->GetState(), 11); // a second visit presses nothing
}

TEST_F(ScreenFlowTest, ASavedGameOfAnUnknownPlayerStaysOnTheMenu) {
    Framework::_saveGameToLaunch = u"Nobody.cfg";
    Start();
    ASSERT_TRUE(RunUntil(11));
    Run(300);
    EXPECT_EQ(script->GetState(), 11);
    EXPECT_TRUE(script->modeAskedFor.empty());
    EXPECT_TRUE(Framework::_saveGameToLaunch.empty());
}

TEST_F(ScreenFlowTest, TheScreenOutlivesTheScriptAndShowsItsOwnCastAgain) {
    Start();
    ASSERT_TRUE(RunUntil(11));
    Cast* own = script->GetGameCast();
    main->SetScript(nullptr);
    app->SetScript(nullptr);
    script.reset(); // the menu cast goes with it
    EXPECT_EQ(main->GetCast(), own);
    Frame();
    Frame();
    EXPECT_EQ(main->GetCast(), own);
}

TEST_F(ScreenFlowTest, ShutDownWaitsForARunningLoaderAndStopsOneNeverStarted) {
    Start();
    ASSERT_TRUE(RunUntil(2));
    ASSERT_NE(script->_menuLoader, nullptr);
    script->_gameLoader = std::make_unique<LoadingThread>(app.get(), LoadingThread::kModeGame, true, u"", u"");
    script->WaitOnThreads();
    EXPECT_EQ(script->_menuLoader, nullptr);
    EXPECT_EQ(script->_gameLoader, nullptr);
    EXPECT_TRUE(script->MenuResourcesLoaded());
}

} // namespace
