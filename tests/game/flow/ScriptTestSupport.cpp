/*
 * Sets up a complete small game on disk and drives the real script through it on a fake clock.
 * SetUp resets the process-wide state and writes the files, Build then makes the framework, main
 * screen and script, and StartGame and LeaveToMenu lead the script into a game and out again. Time
 * moves through Frame, on which the other running helpers rest. The framework owns what Build
 * makes, so the fixture's plain pointers are good only until TearDown or until a test resets the
 * framework.
 */
#include "game/flow/ScriptTestSupport.h"

#include <algorithm>
#include <thread>

#include "core/Rectangle.h"
#include "core/Ticks.h"
#include "dialogs/CastMemberDialog.h"
#include "game/flow/GameSounds.h"
#include "sprites/WideScreenMode.h"

namespace script_test {

// All paths are relative to the working directory, and the pictures named in the settings below
// are those saved here. A new setting that names a picture needs that picture saved as well.
void WriteGameFiles()
{
    namespace fs = std::filesystem;
    fs::create_directories("cfg/animations/CutsceneScreen");
    fs::create_directories("images");
    game_test::SaveStrip("images/tiles.bmp", 3, 32, 96);
    game_test::SaveKeyedStrip("images/button.bmp", 4, 40, 20);
    game_test::SaveStrip("images/panel.bmp", 1, 150, 600);
    game_test::SaveStrip("images/splash.bmp", 1, 800, 600);
    WriteConfig("cfg/images.cfg",
                "[images]\nimg_loading_splash=images/splash.bmp\nsearchui_bg=images/panel.bmp\n"
                "searchui_menubtn=images/button.bmp,4,1\nsearchui_mapbtn=images/button.bmp,4,1\n"
                "searchui_hintbtn=images/button.bmp,4,1\nsearchui_shelterbtn=images/button.bmp,4,1\n");
    WriteConfig("players.cfg", "[info]\nn=3\ncurplayer=Ann\n[players]\nAnn=1\nBob=2\n[playerid]\nAnn=7\nBob=8\n");
    // With a single level holding a single search, park number 1, a test can reach the end of the
    // story without long play.
    WriteConfig("cfg/storyline.cfg",
                "[Main]\nLevelsCount=1\nIntroCutscene=intro\n"
                "[Level1]\nSearchLocations=1\nSearchLocation0=park,1\nMiniGame=0\n");
    WriteConfig("cfg/leftpanel.cfg", "[UIElements]\nmenupos=10,500\nmappos=10,300\nvehicleslots=2\n"
                                     "[vehicleslot0]\npos=10,100\n[vehicleslot1]\npos=40,100\n");
    WriteConfig("cfg/thegame.cfg", "[jqs]\nscreenfadetime=300\n[stats]\nwidth=100\n");
    const std::string frame = "type=background\nimg=images/tiles.bmp\ntilecols=3\ntilerows=3\n";
    const std::string buttons = "[yes]\ntype=button\nid=1\npos=10,40\nimg=images/button.bmp\n"
                                "[no]\ntype=button\nid=2\npos=60,40\nimg=images/button.bmp\nexitcode=2\n";
    // The text ends on the [frame] heading so that the shared frame keys fall into that section;
    // the buttons follow with headings of their own. Putting anything between the two would move
    // the keys to another section.
    std::string popup = "[dialog]\ntext=0\ncontrols=confirm\n[confirm]\n1=frame\n2=yes\n3=no\n[frame]\n" + frame + buttons;
    // These sections carry no buttons: they point to the same confirm list, so item 1 is yes and
    // item 2 is no in all of them.
    for (const char* section : {"quitconfirmation", "mainmenuconfirmation", "newgameconfirmation",
                                "clearhighscoresconfirmation", "saveunreadable"})
        popup += std::string("[") + section + "]\ncontrols=confirm\n";
    WriteConfig("cfg/popup.cfg", popup);
    WriteConfig("cfg/menudialog.cfg", "[dialog]\ntext=0\ncontrols=menu\n[menu]\n1=frame\n2=yes\n[frame]\n" + frame +
                                          buttons);
    WriteConfig("cfg/dquit.cfg", "[dialog]\ntext=0\ncontrols=quit\n[quit]\n1=frame\n[frame]\n" + frame +
                                     "[okbutton]\ntype=button\npos=10,40\nimg=images/button.bmp\n"
                                     "[cancelbutton]\ntype=button\npos=60,40\nimg=images/button.bmp\nexitcode=2\n");
    WriteConfig("cfg/music.cfg", "[map]\nmusic=map.ogg\n[journal]\nmusic1=a.ogg\nmusic2=b.ogg\n");
}

void ScriptTest::SetUp()
{
    // A table of cases starts afresh each time (TearDown, then SetUp).
    events.Clear();
    counts = ScreenCounts();
    states.clear();
    sounds.clear();
    // The clock is faked before anything is built, so no object starts on real time.
    Ticks::SetFake(10000);
    WideScreenMode::Reset();
    Rectangle::SetScreenWH(800, 600);
    Application::quit = false;
    Application::quitCode = 0;
    WriteGameFiles();
    // The observer holds this fixture's address and would outlive it, which is why TearDown takes
    // it away first.
    GameSounds::SetObserverForTest([this](const std::u16string& name) { sounds.push_back(Narrow(name)); });
}

void ScriptTest::TearDown()
{
    GameSounds::SetObserverForTest(nullptr);
    // As the program ends: the game object with its script and its main screen.
    script = nullptr;
    manager = nullptr;
    // Deletes the script and the main screen too, as the framework owns both. The fake clock is
    // cleared only afterwards, so destructors still see the driven time.
    framework.reset();
    WideScreenMode::Reset();
    Ticks::ClearFake();
    // The game object's look of dialogs is process-wide.
    CastMemberDialog::EnableAlphaBlendedDialogBackgrounds(false);
    Application::quit = false;
    Application::quitCode = 0;
}

// Must run after SetUp and before any helper that uses the script. The settings file is written
// first because the framework takes its values from it. Loading threads are switched off so that
// loading happens within the frames a test runs. A failed assertion in here leaves Build but not
// the calling test.
void ScriptTest::Build(const std::string& gameSettings)
{
    WriteConfig("game.cfg", "[game]\nallowloadingthread=0\n" + gameSettings);
    framework = std::make_unique<ScriptFramework>();
    framework->GetGameConfig()->_windowsDelay = 0;
    SDL_Surface* surface = WideScreenSetVideoMode(800, 600, 32, 0, false);
    ASSERT_NE(surface, nullptr);
    auto screen = std::make_unique<AnimationManager>(framework.get(), surface, false, true);
    // The plain pointer has to be taken before the move, which leaves the local empty; the fakes
    // and the script below follow the same pattern.
    manager = screen.get();
    framework->AdoptScreen(std::move(screen));
    auto fake = std::make_unique<FakeScreens>(&events, &counts);
    screens = fake.get();
    auto own = std::make_unique<RecordedScript>(framework.get(), manager->GetGameTime(), std::move(fake), &states);
    script = own.get();
    framework->Adopt(std::move(own));
    framework->script = script;
    framework->log = &events;
    auto dialogs = std::make_unique<RecordingDialogs>(&events);
    // The local hides the member of the same name, hence the explicit this.
    this->dialogs = dialogs.get();
    script->SetMenuDialogs(std::move(dialogs));
    framework->SetScript(script);
    manager->SetScript(script);
    script->_players = std::make_unique<ConfigFilePlayers>(u"players.cfg");
    // What the menu's loader reads before a game (the pop-ups' and the quit dialog's files).
    script->LoadMenuResources(false);
}

// The list is cleared first, since a kPlay left over from an earlier game would end the wait at
// once.
void ScriptTest::StartGame(int variant)
{
    states.clear();
    script->SetGameVariant(variant);
    script->ChangeState(15);
    ASSERT_TRUE(RunUntil([&] { return !states.empty() && states.back() == TheScript::kPlay; }));
}

void ScriptTest::LeaveToMenu()
{
    states.clear();
    script->DialogButtonClicked(TheScript::kMenuConfirmation, 1, 0);
    // Looks for state 20 anywhere in the list, because the script may already have moved past it
    // within the same frame.
    ASSERT_TRUE(RunUntil([&] { return std::find(states.begin(), states.end(), 20) != states.end(); }));
}

// Time moves before the frame is run, so the frame sees the new time.
void ScriptTest::Frame(unsigned ms)
{
    Ticks::AdvanceFake(ms);
    framework->DoIt();
}

bool ScriptTest::RunUntil(const std::function<bool()>& condition, unsigned maxMs)
{
    // The condition is tested before each frame, so one that already holds costs no time. With
    // 5000 ms the loop runs up to 313 frames, 5008 ms in all, and the check after it covers the
    // last of them.
    for (unsigned spent = 0; spent <= maxMs; spent += 16) {
        if (condition())
            return true;
        Frame(16);
    }
    return condition();
}

void ScriptTest::Run(unsigned ms)
{
    // Whole frames of 16 ms, rounded up: Run(50) makes four frames, or 64 ms.
    for (unsigned spent = 0; spent < ms; spent += 16)
        Frame(16);
}

// Gives null when the script has no such screen or when it is not one of the fakes.
FakeScreen* ScriptTest::Screen(int type) { return dynamic_cast<FakeScreen*>(script->GetScreen(type)); }

} // namespace script_test
