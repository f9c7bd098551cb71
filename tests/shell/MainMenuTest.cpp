// The main menu once the flow shows it: its buttons and what each does, the distributor links,
// the player line and the player glue, the news lines, the dialog openings and the loading text.
#include "FlowTestSupport.h"

#include <filesystem>

#include "core/ConfigFile.h"
#include "platform/ProgramLauncher.h"
#include "shell/ConfigFileMenu.h"
#include "shell/ConfigFilePlayers.h"
#include "sprites/Cast.h"
#include "sprites/CastMemberButton.h"
#include "sprites/CastMemberText.h"
#include "support/TestEnv.h"

using namespace flow_test;

namespace {

class MainMenuTest : public FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        // Catches each address that would go to the browser and reports success, so no browser
        // opens during the tests.
        previousHook = ProgramLauncher::SetWebPageHook([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    }
    // The hook captures this fixture, so the previous one must be back before the fixture is
    // destroyed.
    void TearDown() override {
        ProgramLauncher::SetWebPageHook(previousHook);
        FlowTest::TearDown();
    }
    void StartToMenu() {
        Start();
        // State 11 is the menu itself; its buttons and lines can be looked up from here on.
        ASSERT_TRUE(RunUntil(11));
    }
    // Returns the first member with the name, or null if the menu cast has none.
    CastMember* Named(const std::u16string& name) {
        for (CastMember* m : script->GetMenuCast()->GetCastMembers())
            if (m->GetName() == name) return m;
        return nullptr;
    }
    // A press and release at the point, through the framework as the mouse would come.
    void Click(int x, int y) {
        // The pointer is moved there first, as a real mouse would be, and each step gets a frame
        // of its own so that the menu handles it before the next one.
        app->OnMouseMove(static_cast<Uint16>(x), static_cast<Uint16>(y), 0, 0, false, false, false, false);
        Frame();
        app->OnLButtonDown(static_cast<Uint16>(x), static_cast<Uint16>(y));
        Frame();
        app->OnLButtonUp(static_cast<Uint16>(x), static_cast<Uint16>(y));
        Frame();
    }
    // Does what the player dialog would do: the name goes into the list, then the script is told
    // that the dialog closed with this choice.
    void AddPlayer(const std::u16string& name) {
        script->_players->AddPlayer(name);
        script->PlayAsDialogClosed(true, name);
    }

    std::vector<std::string> opened;
    ProgramLauncher::WebPageHook previousHook;
};

TEST_F(MainMenuTest, TheButtonsWithTheirIdsNamesAndPlaces) {
    StartToMenu();
    struct Row {
        const char16_t* name;
        int id, x, y;
    };
    // The corner links are placed by their own size on the 800 x 600 screen: 800 - 50 - 10 = 740
    // and 600 - 30 - 20 = 550.
    for (const Row& row : {Row{u"startButton 1", 1, 50, 200}, Row{u"startButton 2", 2, 50, 250},
                           Row{u"QuitButton", 11, 50, 480}, Row{u"OptionsButton", 12, 50, 360},
                           Row{u"RulesButton", 13, 50, 420}, Row{u"PlayerButton", 15, 50, 300},
                           Row{u"UpdateButton", 16, 10, 10},
                           // The links: bottomright,10,20 and topleft,5,6 for a 50 x 30 button.
                           Row{u"host button", 14, 740, 550}, Row{u"dist button", 17, 5, 6}}) {
        CastMember* m = Named(row.name);
        // The message shows the first four characters of the name, so a name in this table must
        // have at least four.
        ASSERT_NE(m, nullptr) << std::string(row.name, row.name + 4);
        EXPECT_EQ(m->GetID(), row.id);
        EXPECT_EQ(m->GetX(), row.x);
        EXPECT_EQ(m->GetY(), row.y);
        EXPECT_EQ(m->IsVisible(), row.id != 16); // the update button waits for an update
    }
    ASSERT_NE(Named(u"PlayerNameCastMember"), nullptr);
    EXPECT_EQ(Named(u"PlayerRatingCastMember"), nullptr); // this program shows no ratings
}

TEST_F(MainMenuTest, AStartWithoutAPlayerOpensTheChoiceAndRemembersTheStart) {
    StartToMenu();
    Click(60, 210); // start button 1
    EXPECT_TRUE(Has(log, "playas"));
    // The chosen variant is kept although the start is held back, so the choice of a player can be
    // checked against it afterwards.
    EXPECT_EQ(script->GetGameVariant(), 1);
    Run(200);
    EXPECT_EQ(script->GetState(), 11);
    // Choosing a player: the line shows the name and the start goes through.
    AddPlayer(u"Mia");
    EXPECT_EQ(script->_playerLine->GetText(), u"Welcome Mia");
    EXPECT_TRUE(script->PlayerIsSelected(script->GetGameVariant()));
    Click(60, 260); // start button 2
    EXPECT_EQ(script->GetGameVariant(), 2);
    ASSERT_TRUE(RunUntil(AppScript::kFirstGameState));
}

TEST_F(MainMenuTest, TheCurrentPlayerOfTheListIsShownAtOnce) {
    {
        // The list lives in a scope of its own, so it is closed before the flow starts and opens
        // the same file.
        ConfigFilePlayers players(u"players.cfg");
        players.AddPlayer(u"Ann");
        players.SetCurrentPlayer(u"Ann");
    }
    StartToMenu();
    EXPECT_EQ(script->_playerLine->GetText(), u"Welcome Ann");
    EXPECT_EQ(app->GetPlayerName(), u"Ann");
    EXPECT_EQ(app->GetPlayerFileName(), u"Ann.plr");
    EXPECT_TRUE(script->PlayerIsSelected(-1));
}

TEST_F(MainMenuTest, APlayerNameThatIsNoFileNameNeverBecomesAPath) {
    StartToMenu();
    // The parent directory, a path separator and a leading dot. The name is still kept for
    // display, but the file name stays empty, so nothing can be written outside the intended
    // place.
    for (const char16_t* name : {u"..", u"a/b", u".hidden"}) {
        AddPlayer(name);
        EXPECT_EQ(app->GetPlayerName(), name);
        EXPECT_EQ(app->GetPlayerFileName(), u"");
    }
    // A refused name leaves nothing behind: the next usable one gets its file again.
    AddPlayer(u"Mia");
    EXPECT_EQ(app->GetPlayerFileName(), u"Mia.plr");
}

TEST_F(MainMenuTest, OptionsRulesAndPlayerButtonsOpenTheirDialogs) {
    StartToMenu();
    Click(60, 370);
    Click(60, 430);
    Click(60, 310);
    EXPECT_TRUE(Has(log, "options"));
    EXPECT_TRUE(Has(log, "rules"));
    EXPECT_TRUE(Has(log, "playas"));
    EXPECT_EQ(script->GetState(), 11);
    // A dialog shown again replaces the previous one; one the cast deletes is forgotten.
    dialogs->open = true;
    script->ShowOptions();
    CastMember* first = script->_optionsDialog;
    ASSERT_NE(first, nullptr);
    script->ShowOptions();
    EXPECT_NE(script->_optionsDialog, nullptr);
    // The replaced dialog leaves the cast only during a frame. After that its pointer may be
    // compared but no longer followed.
    Frame();
    EXPECT_FALSE(script->GetMenuCast()->Contains(first));
    script->ShowRules();
    ASSERT_NE(script->_rulesDialog, nullptr);
    // Deletes the dialog without going through the script, which must then drop its own pointer or
    // it would dangle.
    script->GetMenuCast()->SafeDelete(script->_rulesDialog);
    Frame();
    EXPECT_EQ(script->_rulesDialog, nullptr);
}

TEST_F(MainMenuTest, LinksOpenOnlyWebAddresses) {
    StartToMenu();
    Click(760, 560); // host link
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], "https://example.org/host");
    Click(20, 15); // the distributor's link is no web address
    EXPECT_EQ(opened.size(), 1u);
    // Another scheme, something that looks like a command-line option, a blank inside the address,
    // and ftp: none of them may reach the launcher.
    for (const char16_t* url : {u"file:///etc/passwd", u"-h", u"http://a b", u"ftp://x/"}) script->ShowURL(url);
    EXPECT_EQ(opened.size(), 1u);
    // Blanks around an address are trimmed before the check, while a blank within it refuses the
    // address.
    script->ShowURL(u"  http://example.org/ok  ");
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[1], "http://example.org/ok");
}

TEST_F(MainMenuTest, TheQuitButtonQuits) {
    StartToMenu();
    Click(60, 490);
    ASSERT_TRUE(RunUntil(23));
    EXPECT_TRUE(Application::quit);
    EXPECT_EQ(Application::quitCode, 0);
}

TEST_F(MainMenuTest, NewsLinesAreWrappedAndLaidOutOnEachVisit) {
    Start();
    // The text is set in state 10, just before the menu, so that the first layout already finds
    // it.
    ASSERT_TRUE(RunUntil(10));
    script->GetMenuConfig()->SetNews(u"The shelter opens a new wing for cats and dogs this weekend, come and see the "
                                     u"friends waiting for a home.");
    ASSERT_TRUE(RunUntil(11));
    const auto& lines = script->GetNewsMembers();
    // Two lines are needed for the check of the line distance below.
    ASSERT_GE(lines.size(), 2u);
    for (size_t i = 0; i < lines.size(); ++i) {
        // The number in the name is built as one character, so the comparison holds for up to ten
        // lines.
        EXPECT_EQ(lines[i]->GetName(), u"newsCastMember " + std::u16string(1, static_cast<char16_t>(u'0' + i)));
        EXPECT_EQ(lines[i]->GetX(), 400);
        EXPECT_LE(lines[i]->GetTextSize().width, 300);
    }
    EXPECT_EQ(lines[0]->GetY(), 100);
    // Each line begins where the one above ends, so the distance follows from the font and is not
    // fixed.
    EXPECT_EQ(lines[1]->GetY(), 100 + lines[0]->GetH());
    const size_t count = lines.size();
    // Back from the game: laid out again, not twice.
    script->ChangeState(18);
    ASSERT_TRUE(RunUntil(11));
    EXPECT_EQ(script->GetNewsMembers().size(), count);
    int shown = 0;
    // Counted in the cast as well, because lines left over from the first visit would not show in
    // the script's own list.
    for (CastMember* m : script->GetMenuCast()->GetCastMembers())
        shown += m->GetName().rfind(u"newsCastMember", 0) == 0 ? 1 : 0;
    EXPECT_EQ(shown, static_cast<int>(count));
    // No text: no lines.
    script->GetMenuConfig()->SetNews(u"");
    script->ChangeState(11);
    Frame();
    Frame();
    EXPECT_TRUE(script->GetNewsMembers().empty());
}

TEST_F(MainMenuTest, WithoutANewsFontThereAreNoNewsLines) {
    // Changed before the start, so the flow reads the menu file without a font. The news text is
    // set all the same, which leaves the font as the only reason for no lines.
    SetKey("cfg/menu.cfg", "news", "font", "");
    Start();
    ASSERT_TRUE(RunUntil(10));
    script->GetMenuConfig()->SetNews(u"Something new.");
    ASSERT_TRUE(RunUntil(11));
    EXPECT_TRUE(script->GetNewsMembers().empty());
}

TEST_F(MainMenuTest, AMissingLoadingFileShowsNothingAndIsNotReadAgain) {
    std::filesystem::remove("cfg/loading.cfg");
    Start();
    // Keeps the flow in state 8, the loading screen, for as long as the test needs it.
    script->holdLoading = true;
    ASSERT_TRUE(RunUntil(8));
    // The file appears while the screen is still up. If a later pass read it again, the loading
    // text would now show.
    std::filesystem::copy_file(orvex_test::DataPath("screens/cfg/loading.cfg"), "cfg/loading.cfg");
    Run(300);
    EXPECT_GE(Count(8), 5);
    EXPECT_EQ(script->GetLoadingMember(), nullptr);
    script->holdLoading = false;
    ASSERT_TRUE(RunUntil(11));
}

TEST_F(MainMenuTest, OptionBitsAddUp) {
    Start();
    EXPECT_EQ(script->GetOptions(), 1);
    script->SetOption(2);
    script->SetOption(4);
    // The program starts with option 1, and each call adds its bit: 1 + 2 + 4 = 7.
    EXPECT_EQ(script->GetOptions(), 7);
}

TEST_F(MainMenuTest, ExtrasAreButtonControlsReadUpToTheirEndMarker) {
    SetKey("cfg/menu.cfg", "extras", "1", "extra_label");
    SetKey("cfg/menu.cfg", "extras", "2", "extra_button");
    // The marker ends the list. The entry after it is a complete button, so only the marker can
    // keep it out.
    SetKey("cfg/menu.cfg", "extras", "3", "_end_");
    SetKey("cfg/menu.cfg", "extras", "4", "extra_late");
    for (const char* section : {"extra_button", "extra_late"}) {
        SetKey("cfg/menu.cfg", section, "type", "button");
        SetKey("cfg/menu.cfg", section, "img", "art/btn.bmp");
        SetKey("cfg/menu.cfg", section, "pos", "500,400");
    }
    SetKey("cfg/menu.cfg", "extra_button", "id", "42");
    SetKey("cfg/menu.cfg", "extra_late", "id", "43");
    // The label stands before the marker and is still skipped, because only buttons are made from
    // this list.
    SetKey("cfg/menu.cfg", "extra_label", "type", "label");
    SetKey("cfg/menu.cfg", "extra_label", "str", "Hello");
    StartToMenu();
    std::vector<CastMember*> extras;
    for (CastMember* m : script->GetMenuCast()->GetCastMembers())
        if (m->GetName() == u"menu extra button") extras.push_back(m);
    ASSERT_EQ(extras.size(), 1u);
    // Id 42 shows that the one button found is the entry before the marker; the late one would
    // have 43.
    EXPECT_EQ(extras[0]->GetID(), 42);
    EXPECT_EQ(extras[0]->GetX(), 500);
    EXPECT_EQ(extras[0]->GetW(), 100); // one of the four frames
    // It reports to the script, which leaves unknown ids alone.
    Click(520, 410);
    EXPECT_EQ(script->GetState(), 11);
}

} // namespace
