// The standard dialogs behind the menu, on the data set of the build, on the dummy drivers with
// a driven clock: each description is read by its dialog's own reader, and the menu's buttons
// open the framework's choose-player, enter-name, options and rules dialogs and close them
// again with the keys a player would use.
#include <gtest/gtest.h>

#include <SDL/SDL.h>

#include <chrono>
#include <functional>
#include <filesystem>
#include <string>
#include <thread>
#include <typeinfo>
#include <vector>

#include "core/ConfigFile.h"
#include "core/Ticks.h"
#include "dialogs/ConfigFileDeleteNameDialog.h"
#include "dialogs/ConfigFileEnterNameDialog.h"
#include "dialogs/ConfigFileHighDetailDialog.h"
#include "dialogs/ConfigFileLoginDialog.h"
#include "dialogs/ConfigFilePlayAsDialog.h"
#include "dialogs/ConfigFileRulesDialog.h"
#include "dialogs/ConfigFileTellAFriendDialog.h"
#include "dialogs/DialogItem.h"
#include "dialogs/EnterNameDialog.h"
#include "dialogs/OptionsDialog.h"
#include "dialogs/PlayAsDialog.h"
#include "dialogs/RulesDialog.h"
#include "platform/PlatformPaths.h"
#include "shell/AnimatedAppScript.h"
#include "shell/Application.h"
#include "shell/ConfigFilePlayers.h"
#include "shell/Framework.h"
#include "sprites/AnimationManager.h"
#include "sprites/Cast.h"
#include "sprites/CastMemberText.h"
#include "sprites/WideScreenMode.h"
#include "support/TestEnv.h"

namespace {

namespace fs = std::filesystem;

// Drives the framework inside the test process, without a window or real time, from the splash to
// the menu and through its dialogs. StartToMenu builds the framework and its script; Click, Key
// and Type then feed the framework's input handlers and let frames run, so a test sees the result
// on the script and its menu cast. The app, the script and several static values are shared state,
// which SetUp and TearDown put back around each test. The description test needs no running
// program: it uses a framework that answers the multiplayer question as told.
class MultiplayerFramework : public Framework {
public:
    explicit MultiplayerFramework(bool multiplayer) : _multiplayer(multiplayer) {}
    bool MultiplayerGame() override { return _multiplayer; }

private:
    bool _multiplayer;
};

class MenuDialogsTest : public ::testing::Test {
protected:
    // Static values outlive a test, so they are reset here as well as in TearDown. A quit flag
    // left on, for instance, would make RunUntil give up before its first frame.
    void SetUp() override {
        Ticks::SetFake(10000);
        WideScreenMode::Reset();
        Application::quit = false;
        Application::quitCode = 0;
        Framework::_saveGameToLaunch.clear();
        // The data set goes into the current folder because the tests and the program name their
        // files relative to it, as in "players.cfg". Overwriting lets the copy succeed where files
        // of the same name already stand.
        fs::copy(ORVEX_DATA_SET_DIR, ".", fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        PlatformPaths::SetProgramFolderForTest(orvex_test::CurrentTestFolder());
        Framework::SetCommandLineForTest({u"orvex"});
    }
    // The order matters: the screen and the app let go of the script before it is freed, and
    // OnExit runs while the app still exists. The null checks serve the description test, which
    // never builds an app, and a start that failed half way.
    void TearDown() override {
        if (app && app->GetMainAnimationManager()) app->GetMainAnimationManager()->SetScript(nullptr);
        if (app) app->SetScript(nullptr);
        script.reset();
        if (app) app->OnExit();
        app.reset();
        Framework::SetCommandLineForTest({});
        PlatformPaths::SetProgramFolderForTest("");
        WideScreenMode::Reset();
        Ticks::ClearFake();
        Application::quit = false;
        Application::quitCode = 0;
        // This text is set through the class, not an object, so without the reset it would carry
        // over into the next test.
        AppScript::SetMultiline(0, u"");
    }

    // The program as it starts, up to the menu.
    void StartToMenu() {
        app = std::make_unique<Framework>();
        ASSERT_TRUE(app->OnInit(0, nullptr));
        AnimationManager* screen = app->GetMainAnimationManager();
        ASSERT_NE(screen, nullptr);
        // The script starts from the screen's own game time, so the app must have been initialised
        // and its animation manager fetched first.
        script = std::make_unique<AnimatedAppScript>(app.get(), screen->GetGameTime());
        screen->SetScript(script.get());
        // The splash is skipped as a player may.
        ASSERT_TRUE(RunUntil([this] { return script->GetState() == 3; })) << script->GetState();
        Key(SDLK_ESCAPE, 27);
        ASSERT_TRUE(RunUntil([this] { return script->GetState() == 11; })) << script->GetState();
        Run(1000); // the menu's fade-in
    }
    // The clock moves before the frame runs, so DoIt already sees the new time. With the clock
    // faked, fades advance by these steps and not by the speed of the machine.
    void Frame(unsigned ms = 16) {
        Ticks::AdvanceFake(ms);
        app->DoIt();
    }
    // Rounds up to whole frames of 16 ms: Run(400) is 25 frames and exactly 400 ms, Run(500) is 32
    // frames and 512 ms. It takes no real waiting, so work done in real time needs RunUntil
    // instead.
    void Run(unsigned ms) {
        for (unsigned spent = 0; spent < ms; spent += 16) Frame();
    }
    // Frames until the condition holds; the menu's loader works in real time beside them.
    bool RunUntil(const std::function<bool()>& condition) {
        // The limit is on the real clock, since the fake one runs as fast as frames can be made
        // and would say nothing about a loader that hangs.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // The condition is tested before the quit flag, so waiting for the quit itself succeeds,
        // while a quit during another wait ends it with false. A condition that already holds
        // costs no frame.
        while (!condition()) {
            if (std::chrono::steady_clock::now() > deadline || Application::quit) return false;
            Frame();
            // Fake frames cost next to no real time; the short sleep gives a loader room to work
            // instead of spinning beside it.
            if (script->_menuLoader || script->_gameLoader) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // The pointer is moved one frame ahead of the press, and press and release fall in separate
    // frames, so the program has a frame to react to each step.
    void Click(int x, int y) {
        app->OnMouseMove(static_cast<Uint16>(x), static_cast<Uint16>(y), 0, 0, false, false, false, false);
        Frame();
        app->OnLButtonDown(static_cast<Uint16>(x), static_cast<Uint16>(y));
        Frame();
        app->OnLButtonUp(static_cast<Uint16>(x), static_cast<Uint16>(y));
        Run(400); // a dialog fades in
    }
    void Key(SDLKey key, Uint16 unicode) {
        app->OnKeyDown(key, KMOD_NONE, unicode);
        Frame();
        app->OnKeyUp(key, KMOD_NONE, unicode);
        Frame();
    }
    // SDL 1.2 names letter keys by their lower-case ASCII code and carries the typed character
    // apart from that, so "M" is sent as key 'm' with unicode 'M'. Each byte becomes one key
    // press, which limits the text to ASCII.
    void Type(const std::string& text) {
        for (char c : text) {
            const char lower = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
            Key(static_cast<SDLKey>(lower), static_cast<Uint16>(c));
        }
    }
    // The menu's buttons of the data set.
    void ClickPlay() { Click(190, 266); }
    void ClickPlayer() { Click(190, 336); }
    void ClickOptions() { Click(190, 394); }
    void ClickRules() { Click(190, 452); }
    void ClickQuit() { Click(190, 510); }

    Cast* Menu() { return script->GetMenuCast(); }
    // A closed dialog may still be pointed to by the script, so a pointer that is not null does
    // not prove it is open. Membership in the cast and visibility decide, and a null dialog counts
    // as not shown.
    static bool Shown(CastMember* dialog, Cast* cast) {
        return dialog && cast->Contains(dialog) && dialog->IsVisible();
    }

    // Members are destroyed in reverse order, so the script, which was given a raw pointer to the
    // app, goes before it even without TearDown.
    std::unique_ptr<Framework> app;
    std::unique_ptr<AnimatedAppScript> script;
};

TEST_F(MenuDialogsTest, EachDescriptionIsReadByItsDialogsReaderAndTheLoginOnlyInAMultiplayerGame) {
    for (bool multiplayer : {false, true}) {
        MultiplayerFramework framework(multiplayer);
        AppScript reader(&framework, nullptr);
        ASSERT_EQ(reader.LoadMenuResources(false), 1);
        // Comparing typeid asks for the exact class, where a dynamic_cast to ConfigFile would also
        // accept every derived reader. That matters for the options, which are expected to use the
        // plain ConfigFile. A missing description gives false.
        auto is = [&](MenuDialogs::Description which, const std::type_info& type) {
            ConfigFile* file = reader.GetDescription(which);
            return file && typeid(*file) == type;
        };
        EXPECT_TRUE(is(MenuDialogs::kEnterName, typeid(ConfigFileEnterNameDialog)));
        EXPECT_TRUE(is(MenuDialogs::kDeleteName, typeid(ConfigFileDeleteNameDialog)));
        EXPECT_TRUE(is(MenuDialogs::kRules, typeid(ConfigFileRulesDialog)));
        EXPECT_TRUE(is(MenuDialogs::kOptions, typeid(ConfigFile)));
        EXPECT_TRUE(is(MenuDialogs::kPlayAs, typeid(ConfigFilePlayAsDialog)));
        EXPECT_TRUE(is(MenuDialogs::kHighDetail, typeid(ConfigFileHighDetailDialog)));
        EXPECT_TRUE(is(MenuDialogs::kTellAFriend, typeid(ConfigFileTellAFriendDialog)));
        EXPECT_EQ(is(MenuDialogs::kLogin, typeid(ConfigFileLoginDialog)), multiplayer);
        if (!multiplayer) {
            // A false answer above could also mean a reader of another class; this makes sure
            // there is no login description at all.
            EXPECT_EQ(reader.GetDescription(MenuDialogs::kLogin), nullptr);
        }
        // What the dialogs ask the script for.
        EXPECT_NE(reader.GetEnterNameDescription(), nullptr);
        EXPECT_NE(reader.GetDeleteNameDescription(), nullptr);
        EXPECT_NE(reader.GetHighDetailDescription(), nullptr);
        EXPECT_NE(reader.GetTellAFriendDescription(), nullptr);
    }
}

TEST_F(MenuDialogsTest, AStartWithoutAPlayerAsksForANameAndTheTypedNameStartsTheGame) {
    StartToMenu();
    ClickPlay();
    // The state stays at the menu while the chosen variant is already noted: the start waits for a
    // player.
    EXPECT_EQ(script->GetState(), 11);
    EXPECT_EQ(script->GetGameVariant(), 1);
    auto* choose = dynamic_cast<PlayAsDialog*>(script->_playAsDialog);
    ASSERT_NE(choose, nullptr);
    EXPECT_EQ(choose->GetID(), AppScript::kPlayAsDialogId);
    EXPECT_EQ(Menu()->GetMainDialog(), choose);
    EXPECT_EQ(choose->GetListener(), nullptr);
    // No player yet: the enter-name dialog opened by itself over it.
    auto* enterName = dynamic_cast<EnterNameDialog*>(script->_enterNameDialog);
    ASSERT_NE(enterName, nullptr);
    EXPECT_EQ(Menu()->GetChildDialog(), enterName);
    EXPECT_TRUE(Shown(enterName, Menu()));

    Type("Mia");
    EXPECT_EQ(enterName->GetTextInputString(), u"Mia");
    Key(SDLK_RETURN, 13);
    ASSERT_TRUE(RunUntil([this] { return script->GetState() == AppScript::kFirstGameState; }));
    EXPECT_EQ(app->GetPlayerName(), u"Mia");
    // A fresh reader on the file shows that the name was saved, and not just kept by the running
    // framework.
    ConfigFilePlayers players(u"players.cfg");
    EXPECT_EQ(players.GetSortedPlayers(), std::vector<std::u16string>{u"Mia"});
    EXPECT_EQ(players.GetCurrentPlayer(), u"Mia");
}

TEST_F(MenuDialogsTest, TheEnterNameDialogOpensByItselfOnceForEachChoosePlayerDialog) {
    StartToMenu();
    ClickPlayer();
    CastMember* first = script->_enterNameDialog;
    ASSERT_NE(dynamic_cast<EnterNameDialog*>(first), nullptr);
    // Cancelled, it does not come back while the choice stays open.
    Key(SDLK_ESCAPE, 27);
    Run(1000);
    // The same pointer as before means that no second dialog was made during the second of frames.
    EXPECT_EQ(script->_enterNameDialog, first);
    EXPECT_FALSE(Shown(first, Menu()));
    EXPECT_EQ(Menu()->GetDialog(), script->_playAsDialog);
    // Cancelled too, the choice closes and the menu answers again.
    Key(SDLK_ESCAPE, 27);
    Run(500);
    EXPECT_EQ(Menu()->GetDialog(), nullptr);
    EXPECT_EQ(script->GetGameVariant(), -1);
    // A new choice asks again.
    ClickPlayer();
    EXPECT_NE(script->_enterNameDialog, nullptr);
    EXPECT_TRUE(Shown(script->_enterNameDialog, Menu()));
}

TEST_F(MenuDialogsTest, OptionsAndRulesOpenOverTheMenuAndCloseWithTheirKeys) {
    {
        // The block ends this object's life before the program starts, so the framework finds the
        // player already in the file and greets her.
        ConfigFilePlayers players(u"players.cfg");
        players.AddPlayer(u"Ann");
        players.SetCurrentPlayer(u"Ann");
    }
    StartToMenu();
    EXPECT_EQ(script->_playerLine->GetText(), u"Welcome Ann");

    ClickOptions();
    auto* options = dynamic_cast<OptionsDialog*>(script->_optionsDialog);
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(options->GetID(), AppScript::kOptionsDialogId);
    EXPECT_EQ(options->GetListener(), script.get());
    EXPECT_EQ(Menu()->GetMainDialog(), options);
    ASSERT_NE(options->GetMusicSliderItem(), nullptr);
    EXPECT_EQ(options->GetMusicSliderItem()->GetSliderValue(), 50); // "musicvol" 64
    // Escape closes it.
    Key(SDLK_ESCAPE, 27);
    Run(500);
    EXPECT_EQ(Menu()->GetDialog(), nullptr);
    EXPECT_FALSE(Shown(script->_optionsDialog, Menu()));

    ClickRules();
    auto* rules = dynamic_cast<RulesDialog*>(script->_rulesDialog);
    ASSERT_NE(rules, nullptr);
    EXPECT_EQ(rules->GetID(), AppScript::kRulesDialogId);
    EXPECT_EQ(rules->GetListener(), script.get());
    EXPECT_EQ(rules->GetPageCount(), 5);
    EXPECT_EQ(Menu()->GetMainDialog(), rules);
    // Enter is the done button.
    Key(SDLK_RETURN, 13);
    Run(500);
    EXPECT_EQ(Menu()->GetDialog(), nullptr);

    ClickQuit();
    ASSERT_TRUE(RunUntil([] { return Application::quit; }));
    EXPECT_EQ(Application::quitCode, 0);
}

} // namespace
