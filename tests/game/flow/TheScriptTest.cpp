// The game script over stand-in screens: its states, the screens it shows, the cache of search
// screens, pauses, the in-game menu and its confirmations, and the players' saved games.
#include <gtest/gtest.h>

#include "game/flow/ScriptTestSupport.h"

#include <algorithm>
#include <filesystem>

#include "core/ConfigFile.h"
#include "dialogs/CastMemberDialogResizable.h"
#include "dialogs/DialogItem.h"
#include "game/diagnostics/CGameDiagnostics.h"
#include "game/dialogs/QuitDialog.h"
#include "game/music/CGameMusic.h"
#include "game/panel/CLeftPanel.h"
#include "game/scores/TheHighScoresConfigFile.h"
#include "game/scores/TheHighScoresDialog.h"
#include "game/state/CGameDonations.h"
#include "game/state/CZVGameStateData.h"
#include "platform/PlatformPaths.h"

using namespace script_test;

namespace {

// The value splits at the colon into a location and a number. The rows fix the edge cases: without
// a colon the number is 1, "Attic:x" is still forced but its number reads as 0, and "a:b:c", with
// one part too many, keeps the location and falls back to 1. An empty value means that no search
// is forced.
TEST_F(ScriptTest, TheForcedSearchIsALocationAndANumber)
{
    // The location and the number of a row are compared when forced is true, so those in the empty
    // row are fillers.
    struct Case { const char* value; const char16_t* location; int number; bool forced; };
    const Case cases[] = {
        {"", u"", 1, false},          {"Attic", u"Attic", 1, true}, {"Attic:3", u"Attic", 3, true},
        {"Park:12", u"Park", 12, true}, {"a:b:c", u"a", 1, true},  {"Attic:x", u"Attic", 0, true},
    };
    for (const Case& c : cases) {
        // Each row needs a script built on its own configuration, so the fixture is taken down and
        // set up by hand. The first pass takes down the fixture that gtest set up, and the last
        // one leaves a fixture standing for gtest's own TearDown.
        TearDown();
        SetUp();
        Build(std::string("force_search_screen=") + c.value + "\n");
        // These start values match no row, so a forced search that leaves an output unwritten
        // fails the comparison.
        std::u16string location = u"?";
        int number = -1;
        EXPECT_EQ(script->GetForcedSearch(location, number), c.forced) << c.value;
        if (c.forced) {
            EXPECT_EQ(location, c.location) << c.value;
            EXPECT_EQ(number, c.number) << c.value;
        }
    }
}

TEST_F(ScriptTest, StartingAGameBuildsTheMapFirstThenPlaysTheStoryline)
{
    Build();
    StartGame();
    // The list starts at the first 100, which drops the states entered before the game. If 100
    // never came, the list would be empty and the comparison below would fail.
    const std::vector<int> game(std::find(states.begin(), states.end(), 100), states.end());
    EXPECT_EQ(game, (std::vector<int>{100, 101, 102, 103, 104}));
    // The map is made and built before the cutscene, although the cutscene is the screen shown
    // first.
    EXPECT_EQ(events.Joined(), "make map / map build / make cutscene / cutscene build / cutscene restart / cutscene items intro");
    Run(100);
    EXPECT_EQ(script->GetCurrentScreenType(), GameScriptLink::kCutsceneScreen);
    // The screen was put into state 1 once; a second entry would make the list longer and fail
    // here.
    EXPECT_EQ(Screen(GameScriptLink::kCutsceneScreen)->states, std::vector<int>{1});
    EXPECT_TRUE(Screen(GameScriptLink::kCutsceneScreen)->IsScreenActive());
    EXPECT_NE(script->GetGameState(), nullptr);
    EXPECT_NE(script->GetHighScores(), nullptr);
    // The resources are loaded once.
    EXPECT_TRUE(script->GameResourcesLoaded());
    // With the resources already there, asking for them again reports 0.
    EXPECT_EQ(script->LoadGameResources(false), 0);
}

} // namespace

namespace {

// Counts how often a state was entered since the list was last cleared. Tests compare with an
// exact number, so a state that runs twice fails as surely as one that never runs.
int Count(const std::vector<int>& states, int state) { return static_cast<int>(std::count(states.begin(), states.end(), state)); }

// Compares whole events, not parts of them, so "make search park,1" would not be found in "make
// search park,1 replay".
bool Has(const EventLog& log, const std::string& event)
{
    return std::find(log.events.begin(), log.events.end(), event) != log.events.end();
}

// The file holds two orders that name different searches, so the search made shows which order was
// read: 666 gives Harbour,4 from the diagnostics order, 5 gives Attic,2 from the hacked one. The
// values 0, 777 and 888 end on other screens and must leave both orders unread.
TEST_F(ScriptTest, TheDeveloperSwitchPicksTheFirstScreen)
{
    struct Case { const char* hack; int type; const char* event; };
    const Case cases[] = {
        {"0", GameScriptLink::kCutsceneScreen, "cutscene items intro"},
        {"777", GameScriptLink::kMatchFlyerScreen, "match restart"},
        {"888", GameScriptLink::kUnshredFlyerScreen, "unshred restart"},
        {"666", GameScriptLink::kSearchScreen, "make search Harbour,4"},
        {"5", GameScriptLink::kSearchScreen, "make search Attic,2"},
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        WriteConfig("cfg/SearchScreen.cfg", "[HackedSearchOrder]\ncount=1\nsearch_000=Attic,2\n"
                                            "[GameStateDiagnosticsOrder]\ncount=1\nsearch_000=Harbour,4\n");
        Build(std::string("tovo_hack=") + c.hack + "\n");
        StartGame();
        Run(50);
        EXPECT_EQ(script->GetCurrentScreenType(), c.type) << c.hack;
        EXPECT_TRUE(Has(events, c.event)) << c.hack << ": " << events.Joined();
        EXPECT_TRUE(script->GetScreen(c.type)->IsScreenActive()) << c.hack;
        // Normal play never reads the scripted order.
        EXPECT_EQ(script->GetDiagnostics()->OrderRead(), c.type == GameScriptLink::kSearchScreen) << c.hack;
    }
}

// Nothing to play comes in two forms: an order that is there with no entries but asks to repeat,
// and a file with no order at all. Both must end in the intro cutscene instead of waiting for a
// search that never comes.
TEST_F(ScriptTest, AScriptedOrderWithNothingToPlayGoesOnWithTheStoryline)
{
    for (const char* order : {"[HackedSearchOrder]\ncount=0\nrepeat=1\n", ""}) {
        TearDown();
        SetUp();
        WriteConfig("cfg/SearchScreen.cfg", order);
        Build("tovo_hack=5\n");
        StartGame();
        Run(50);
        EXPECT_EQ(script->GetCurrentScreenType(), GameScriptLink::kCutsceneScreen) << order;
        EXPECT_TRUE(Has(events, "cutscene items intro")) << order << ": " << events.Joined();
    }
}

// The key of the cache is the location, the number and the replay flag together. The same three
// give the same screen back, while a difference in one of them gives another screen.
TEST_F(ScriptTest, OneSearchScreenPerKeyKeptInKeyOrderAndReleasedOnce)
{
    Build();
    StartGame();
    SearchScreenLink* park = script->GetSearchScreen(u"park", 1, false);
    ASSERT_NE(park, nullptr);
    EXPECT_EQ(script->GetSearchScreen(u"park", 1, false), park);
    SearchScreenLink* replay = script->GetSearchScreen(u"park", 1, true);
    EXPECT_NE(replay, park);
    script->GetSearchScreen(u"attic", 2, false);
    // Asked for last but expected before park,1, so the order checked below comes from the keys
    // and not from the order of the calls.
    script->GetSearchScreen(u"park", 0, false);
    EXPECT_EQ(script->FindSearchScreen(u"harbour", 1, false), nullptr); // looking makes none
    std::vector<std::string> keys;
    for (const auto& entry : script->GetSearchCache())
        keys.push_back(static_cast<FakeScreen*>(entry.second)->tag);
    // The locations sort first, then the numbers, and a replay comes after the plain screen of the
    // same search.
    EXPECT_EQ(keys, (std::vector<std::string>{"search attic,2", "search park,0", "search park,1",
                                              "search park,1 replay"}));
    EXPECT_EQ(counts.made["search park,1"], 1);
    screens->unmakeable.insert(u"nowhere");
    EXPECT_EQ(script->GetSearchScreen(u"nowhere", 1, false), nullptr);
    // Four, as before: neither looking for harbour nor failing to make nowhere may leave an empty
    // entry, which the loop over the cache would then dereference.
    EXPECT_EQ(script->GetSearchCache().size(), 4u);

    events.Clear();
    script->ReleaseSearchScreens();
    EXPECT_TRUE(script->GetSearchCache().empty());
    // The cache is empty at once, but the deletions are counted after a frame has run, so a screen
    // deleted late is counted too, and so is one deleted twice.
    Frame();
    for (const std::string& tag : keys)
        EXPECT_EQ(counts.deleted[tag], 1) << tag;
    EXPECT_FALSE(counts.deletedTwice);
}

// Opening a search puts the script into a passing state and then sets its former state back. That
// return must not run the state's entry again, which would start the play state a second time in
// the middle of a game.
TEST_F(ScriptTest, AnOpenedSearchIsShownAndTheScriptStateComesBack)
{
    Build();
    StartGame();
    script->OpenSearch(u"park", 1, false);
    EXPECT_EQ(script->GetState(), TheScript::kEnterSearch);
    EXPECT_FALSE(Screen(GameScriptLink::kCutsceneScreen)->IsScreenActive()); // hidden at once
    Run(50);
    EXPECT_EQ(script->GetState(), TheScript::kPlay);
    // The list was not cleared since the start, so the 1 is the entry made by starting the game,
    // and the return from the search adds none.
    EXPECT_EQ(Count(states, TheScript::kPlay), 1); // set back, not run again
    EXPECT_EQ(script->GetCurrentScreenType(), GameScriptLink::kSearchScreen);
    EXPECT_EQ(script->GetPrevScreenType(), GameScriptLink::kCutsceneScreen);
    FakeScreen* search = Screen(GameScriptLink::kSearchScreen);
    ASSERT_NE(search, nullptr);
    EXPECT_EQ(search->tag, "search park,1");
    EXPECT_TRUE(search->IsScreenActive());
    EXPECT_EQ(search->states, std::vector<int>{1});
    // Opened again, the same screen comes back.
    script->OpenSearch(u"park", 1, false);
    Run(50);
    // The same pointer and a count of one: the second opening took the screen from the cache.
    EXPECT_EQ(Screen(GameScriptLink::kSearchScreen), search);
    EXPECT_EQ(counts.made["search park,1"], 1);
}

TEST_F(ScriptTest, ASearchThatCannotBeMadeShowsTheMap)
{
    Build();
    StartGame();
    // Must be set before the search is opened, as the screen is made on the way there.
    screens->unmakeable.insert(u"nowhere");
    script->OpenSearch(u"nowhere", 1, false);
    Run(50);
    EXPECT_EQ(script->GetCurrentScreenType(), GameScriptLink::kMapScreen);
    EXPECT_TRUE(Screen(GameScriptLink::kMapScreen)->IsScreenActive());
}

// In a pause a game state is run again and again without doing its work, so that it can do it once
// the pause ends. The test asks for the state that hides the screens and checks that the cutscene
// stays up until the game goes on.
TEST_F(ScriptTest, AGameStateWaitsOutAPauseAndRunsAfterIt)
{
    Build();
    StartGame();
    Run(50);
    FakeScreen* cutscene = Screen(GameScriptLink::kCutsceneScreen);
    framework->PauseGame(false, false);
    // Starting the game has already passed through these states; without clearing, the counts
    // below would include those entries.
    states.clear();
    script->ChangeState(TheScript::kHideScreens);
    Run(160);
    // 160 ms at one run every 10 ms would give about 16; half of that is asked, since a run can
    // come no more often than a frame does.
    EXPECT_GE(Count(states, TheScript::kHideScreens), 8); // every 10 ms, as the frames allow
    EXPECT_EQ(Count(states, TheScript::kFadeIn), 0);
    EXPECT_TRUE(cutscene->IsScreenActive()); // nothing of state 101 ran
    framework->UnPauseGame(false);
    // The change waiting in the pause comes as much later as the pause lasted.
    ASSERT_TRUE(RunUntil([&] { return Count(states, TheScript::kFadeIn) == 1; }, 1000));
    EXPECT_FALSE(cutscene->IsScreenActive());
}

// Unlike the game's states, those of the framework are not held up by a pause: 9, 10 and 11 follow
// one another, each entered once, while the pause still lasts.
TEST_F(ScriptTest, TheFrameworksStatesRunOnceInAPause)
{
    Build();
    framework->PauseGame(false, false);
    script->ChangeState(9);
    Run(400);
    EXPECT_EQ(Count(states, 9), 1);
    EXPECT_EQ(Count(states, 10), 1); // its own change after 100 ms is not lost
    EXPECT_EQ(Count(states, 11), 1);
}

// The loading state runs again every 10 ms during a pause. Each of these runs must leave the
// loading text alone, or the text would be made over and over while the game stands still.
TEST_F(ScriptTest, ThePauseReRunsOfTheLoadingStateShowNoSecondLoadingText)
{
    Build();
    // Gives the loading text a description to be made from; with none, a missing text would prove
    // nothing.
    WriteConfig("cfg/loading.cfg", "[loading]\nimg=images/button.bmp\npos=10,10\n");
    framework->PauseGame(false, false);
    script->SetGameVariant(1);
    script->ChangeState(15);
    // Frames of 5 ms are shorter than the 10 ms between two runs, so no run is skipped. 60 of them
    // make 300 ms, which is room for about 30 runs, of which 25 are asked.
    for (int i = 0; i < 60; ++i)
        Frame(5);
    EXPECT_GE(Count(states, TheScript::kLoadGame), 25); // every 10 ms
    EXPECT_EQ(script->GetLoadingMember(), nullptr);
    EXPECT_EQ(Count(states, TheScript::kHideScreens), 0);
    framework->UnPauseGame(false);
    ASSERT_TRUE(RunUntil([&] { return Count(states, TheScript::kPlay) == 1; }));
}

// Sums up in one line what a click has led to, so that a table row can hold it as text. The parts
// come in a fixed order whatever happened first: logged events, the open pop-up, the high scores,
// leaving. Yes to a new game, for example, reads "unpause with music, leaving", and a click that
// leads to nothing gives an empty string.
std::string Outcome(TheScript& script, EventLog& log)
{
    std::string out;
    for (const std::string& e : log.events)
        if (e == "options" || e == "rules" || e.rfind("unpause", 0) == 0)
            out += (out.empty() ? "" : ", ") + e;
    if (CastMember* popup = script.GetPopup()) {
        auto* dialog = static_cast<CastMemberDialogResizable*>(popup);
        out += (out.empty() ? "" : ", ") + std::string("popup ") + std::to_string(dialog->GetID()) + " " +
               Narrow(dialog->GetSectionName()) + (dialog->IsModeless() ? " modeless" : " modal");
    }
    if (script.GetHighScoresDialogMember())
        out += (out.empty() ? "" : ", ") + std::string("high scores");
    if (script.IsLeaving())
        out += (out.empty() ? "" : ", ") + std::string("leaving");
    return out;
}

// Each row is a click given as dialog and item, with its outcome and the framework state it must
// lead to. Items 100/8 and 9/201 lead to nothing, yet they are expected to play the select sound
// like the others.
TEST_F(ScriptTest, TheInGameMenuAndItsConfirmationsAnswerByTable)
{
    // A stateEntered of 0 means that no state outside the game's own may be entered.
    struct Case { int dialog, item; const char* outcome; int stateEntered; };
    const Case cases[] = {
        {100, 1, "popup 103 mainmenuconfirmation modeless", 0},
        {100, 2, "options", 0},
        {100, 3, "rules", 0},
        {100, 4, "high scores", 0},
        {100, 5, "popup 102 newgameconfirmation modeless", 0},
        {100, 6, "unpause with music", 0},
        {100, 7, "popup 101 quitconfirmation modeless", 0},
        {100, 8, "", 0},
        {101, 1, "unpause quiet", 21},
        {101, 2, "unpause with music", 0},
        {102, 1, "unpause with music, leaving", 17},
        {102, 2, "unpause with music", 0},
        {103, 1, "unpause quiet, leaving", 18},
        {103, 2, "unpause with music", 0},
        {9, 200, "popup 104 clearhighscoresconfirmation modal", 0},
        {9, 201, "", 0},
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        Build();
        StartGame();
        Run(50);
        // Cleared after the game has settled, so that what is recorded from here on belongs to the
        // click.
        events.Clear();
        sounds.clear();
        states.clear();
        script->DialogButtonClicked(c.dialog, c.item, 0);
        // The outcome is read after a single frame, and the states after 200 ms more, since a
        // change of state takes longer to come than a pop-up.
        Frame(1);
        const std::string what = std::to_string(c.dialog) + "/" + std::to_string(c.item);
        EXPECT_EQ(Outcome(*script, events), c.outcome) << what;
        Run(200);
        EXPECT_EQ(sounds.empty() ? "" : sounds.front(), "AU_DIALOG_SELECT") << what;
        // States 100 to 104 are the game's own and may still run after a click. An unexpected 17,
        // 18 or 21, which lie outside that range, would mean that the game was left or quit
        // without being asked.
        if (c.stateEntered)
            EXPECT_EQ(Count(states, c.stateEntered), 1) << what;
        else
            EXPECT_TRUE(std::none_of(states.begin(), states.end(), [](int s) { return s < 100 || s >= 105; }))
                << what << " " << ::testing::PrintToString(states);
    }
}

// Item 1 of the confirmation is yes and item 2 is no. The no is tried first, while there is still
// a score to lose.
TEST_F(ScriptTest, YesToClearingEmptiesTheOpenHighScores)
{
    WriteConfig("scores.cfg", "[games]\nsc1=500\npl1=Ann\n");
    Build();
    StartGame();
    script->ShowHighScoresDialog();
    ASSERT_EQ(script->GetHighScores()->GetEntries()[0].score, 500);
    script->DialogButtonClicked(104, 2, 0); // no
    EXPECT_EQ(script->GetHighScores()->GetEntries()[0].score, 500);
    script->DialogButtonClicked(104, 1, 0);
    EXPECT_EQ(script->GetHighScores()->GetEntries()[0].score, 0);
    // Read anew from the disk, so clearing must have reached the file and not just the open table.
    // The "?" differs from the empty text expected, so a missing key cannot pass for an emptied
    // one.
    ConfigFile onDisk(u"scores.cfg");
    EXPECT_EQ(onDisk.Value(u"games", u"pl1", u"?").Text(), u"");
}

// The confirmation opens over the table it asks about: under it, the player sees neither it nor
// a button that answers.
TEST_F(ScriptTest, TheClearConfirmationShowsOverTheHighScores)
{
    WriteConfig("scores.cfg", "[games]\nsc1=500\npl1=Ann\n");
    WriteConfig("cfg/dhighscores.cfg", "[highscores]\nbackimg=images/panel.bmp\nclearimg=images/button.bmp\n"
                                       "closeimg=images/button.bmp\nclearpos=10,500\nclosepos=60,500\n");
    Build();
    StartGame();
    script->ShowHighScoresDialog();
    Run(1000); // opened, and past the guard against a click meant for what was there before
    auto* dialog = dynamic_cast<CastMemberDialog*>(script->GetHighScoresDialogMember());
    ASSERT_NE(dialog, nullptr);
    DialogItem* clear = dialog->GetItemByID(TheHighScoresDialog::kClearButton);
    ASSERT_NE(clear, nullptr);
    // Pressed and released as a player does: the press lifts the table while it is held.
    const int x = dialog->GetX() + clear->GetX() + clear->GetFrameWidth() / 2;
    // Half the width and half the height of one frame are added to the item's corner, so the click
    // lands in the middle of the button. The item's position counts from the dialog's corner.
    const int y = dialog->GetY() + clear->GetY() + clear->GetFrameHeight() / 2;
    Cast* cast = dialog->GetCast();
    cast->MouseMove(x, y);
    cast->MouseDown(x, y, 1);
    // A frame passes with the button held, so the press has been dealt with before the release
    // comes.
    Frame(1);
    cast->MouseUp(x, y, 1);
    Run(50);
    CastMember* table = script->GetHighScoresDialogMember();
    CastMember* popup = script->GetPopup();
    ASSERT_NE(table, nullptr);
    ASSERT_NE(popup, nullptr);
    // Places in the list can be compared just when both members stand in the same cast.
    ASSERT_EQ(popup->GetCast(), table->GetCast());
    // Members paint from the end of the list: the first is on top.
    const std::vector<CastMember*> members = table->GetCast()->GetCastMembers();
    // Gives a member's place in the list. A smaller number is nearer to the player, so the pop-up
    // must come out below the table.
    const auto at = [&](CastMember* m) { return std::find(members.begin(), members.end(), m) - members.begin(); };
    EXPECT_LT(at(popup), at(table)) << "priorities " << popup->GetPriority() << " and " << table->GetPriority();
}

// Once leaving has begun, neither way of asking for a state may pull the script back into the
// game. The test tries both, then waits for state 20 to show that the way to the menu was not
// broken off.
TEST_F(ScriptTest, LeavingLocksTheStateAgainstTheScreensUntilTheFrameworkTakesOver)
{
    Build();
    StartGame();
    script->DialogButtonClicked(103, 1, 0);
    Run(20);
    ASSERT_EQ(Count(states, TheScript::kBackToMenu), 1);
    script->ChangeState(TheScript::kHideScreens); // a screen asks while leaving
    script->ChangeStateSound(TheScript::kPlay, 0);
    ASSERT_TRUE(RunUntil([&] { return Count(states, 20) == 1; }));
    // The list is deliberately not cleared in this test: one entry comes from the start of the
    // game, and the refused request would make it two.
    EXPECT_EQ(Count(states, TheScript::kHideScreens), 1); // the one of the start
    EXPECT_EQ(script->GetGameVariant(), -1);
}

// The button is tried in three situations: with the loading picture up, with a search that is open
// but not yet in play, and with the search in play. The first two must leave the menu unmade.
TEST_F(ScriptTest, TheMenuButtonOpensTheMenuOnlyInPlay)
{
    Build();
    StartGame();
    Run(50);
    script->ButtonClicked(CLeftPanel::kMenuButton, 1);
    EXPECT_EQ(script->GetInGameMenu(), nullptr); // the loading picture shows
    script->ShowLoadingSplash(false);
    script->OpenSearch(u"park", 1, false);
    Run(50);
    script->ShowLoadingSplash(false);
    script->ButtonClicked(CLeftPanel::kMenuButton, 1);
    EXPECT_EQ(script->GetInGameMenu(), nullptr); // the search is not in play
    Screen(GameScriptLink::kSearchScreen)->SetState(6);
    script->ButtonClicked(CLeftPanel::kMenuButton, 1);
    ASSERT_NE(script->GetInGameMenu(), nullptr);
    EXPECT_EQ(static_cast<CastMemberDialog*>(script->GetInGameMenu())->GetID(), 100);
    EXPECT_EQ(GameCast()->GetDialog(), script->GetInGameMenu());
}

// The real rules and options dialogs on the data set's descriptions, each opened again while
// the first one still stands: the first goes with the description it was made from.
TEST_F(ScriptTest, RulesAndOptionsOpenedAgainReplaceTheOpenDialog)
{
    namespace fs = std::filesystem;
    // The real dialogs look for their files relative to the working folder, so the pictures, fonts
    // and descriptions are copied there before the script is built.
    const fs::path data = ORVEX_PROGRAM_DIR;
    if (!fs::exists(data / "cfg/drules.cfg"))
        GTEST_SKIP() << "the build made no data set";
    for (const char* folder : {"art", "fonts"})
        fs::copy(data / folder, folder, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    for (const char* file : {"cfg/drules.cfg", "cfg/doptions.cfg", "cfg/dhighdetail.cfg", "cfg/dtellfriend.cfg",
                             "cfg/fonts.cfg", "cfg/skin.cfg", "cfg/strings.cfg"})
        fs::copy_file(data / file, file, fs::copy_options::overwrite_existing);
    Build();
    script->SetMenuDialogs(std::make_unique<MenuDialogs>());
    script->LoadMenuResources(false);
    StartGame();
    Run(50);
    for (int id : {AppScript::kRulesDialogId, AppScript::kOptionsDialogId}) {
        auto open = [&] { id == AppScript::kRulesDialogId ? script->ShowRules() : script->ShowOptions(); };
        open();
        Run(300);
        auto* first = dynamic_cast<CastMemberDialog*>(GameCast()->GetDialog());
        ASSERT_NE(first, nullptr) << id;
        EXPECT_EQ(first->GetID(), id);
        open();
        Run(300);
        auto* second = dynamic_cast<CastMemberDialog*>(GameCast()->GetDialog());
        ASSERT_NE(second, nullptr) << id;
        EXPECT_EQ(second->GetID(), id);
        // The pointer serves as an address to look for and is not followed, since the dialog
        // behind it may already be gone.
        EXPECT_FALSE(GameCast()->Contains(first)) << id;
        // Clears the second dialog away, so that the round for the other id starts with none open.
        GameCast()->ForceDialogsDispose(false);
        Run(300);
    }
}

// The menu has a change due in 500 ms, and opening the dialog takes 400 ms. If that time counted,
// the 200 ms run afterwards would make 600 and the change would be over. As it does not count, 200
// ms have passed and the change is still pending; after 400 more it is done.
TEST_F(ScriptTest, TheTimeOptionsAndRulesTakeToOpenDoesNotCountForTheMenu)
{
    for (int item : {2, 3}) {
        TearDown();
        SetUp();
        Build();
        StartGame();
        Run(50);
        script->ShowLoadingSplash(false);
        script->ButtonClicked(CLeftPanel::kMenuButton, 1);
        CastMember* menu = script->GetInGameMenu();
        ASSERT_NE(menu, nullptr);
        Run(300);
        // A change the menu waits for: 500 ms of game time from now.
        menu->ChangeState(77, 500);
        dialogs->openingMs = 400;
        script->DialogButtonClicked(TheScript::kInGameMenu, item, 0);
        // Back to 0, so that the delay belongs to this one opening.
        dialogs->openingMs = 0;
        Run(200);
        EXPECT_EQ(menu->GetNextState(), 77) << item; // still pending: 200 ms of the 500 have passed
        Run(400);
        // -1 means that no change is pending any more.
        EXPECT_EQ(menu->GetNextState(), -1) << item;
    }
}

TEST_F(ScriptTest, TheHighScoresDialogWearsTheTablesLook)
{
    Build();
    StartGame();
    script->DialogButtonClicked(TheScript::kInGameMenu, 4, 0);
    auto* dialog = static_cast<CastMemberDialog*>(script->GetHighScoresDialogMember());
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(script->GetHighScores(), nullptr);
    // Checked first, because two null pointers would pass the comparison below. That comparison is
    // of addresses: the dialog uses the table's own attributes and not a copy of equal value.
    EXPECT_NE(dialog->GetAttributes(), nullptr);
    EXPECT_EQ(dialog->GetAttributes(), script->GetHighScores()->GetDialogAttributes());
}

// The menu's state 9 seeds the generator with the framework's seed plus the clock. The test seeds
// it the same way and must draw the same number. No frame may run between the two, as the clock
// has to read the same both times, and nothing else may draw a number before the test does.
TEST_F(ScriptTest, TheMenuReseedsTheGamesNumbersWithTheFrameworksSeedAndTheTime)
{
    Build();
    script->DoState(9);
    const int drawn = Framework::RandInt(0, 32767);
    Framework::SetSeed(framework->GetSeed() + Ticks::Now());
    EXPECT_EQ(drawn, Framework::RandInt(0, 32767));
}

TEST_F(ScriptTest, ScreensSaveTheirStateWhenLeftAndTheButtonsShowJournalAndMap)
{
    Build();
    StartGame();
    events.Clear();
    script->ButtonClicked(CLeftPanel::kMapButton, 1);
    // Logged before a frame has run: the button refreshes the map at once, while the change of
    // screen takes the frames after it. The map is not made here, as the start of the game has
    // done that.
    EXPECT_EQ(events.Joined(), "map refresh");
    Run(50);
    EXPECT_EQ(script->GetCurrentScreenType(), GameScriptLink::kMapScreen);
    EXPECT_EQ(script->GetMusic()->GetTrack(), u"map.ogg");
    events.Clear();
    script->ButtonClicked(CLeftPanel::kShelterButton, 1);
    Run(50);
    // The button saves the map's state, and so does leaving it.
    EXPECT_EQ(events.Joined(),
              "map save state / map save state / make journal / journal build / journal refresh / journal enter");
    EXPECT_EQ(script->GetCurrentScreenType(), GameScriptLink::kJournalScreen);
    EXPECT_FALSE(Screen(GameScriptLink::kMapScreen)->IsScreenActive());
    // The map plays a single track, whereas the journal goes by a playlist.
    EXPECT_TRUE(script->GetMusic()->HasPlaylist());
}

TEST_F(ScriptTest, TheMapButtonPlaysTheScriptedOrderWithTheCheatAndLeftCtrl)
{
    WriteConfig("cfg/SearchScreen.cfg", "[HackedSearchOrder]\ncount=1\nsearch_000=Attic,2\n");
    Build();
    StartGame();
    // The key with all three modifiers switches the cheat on. The modifiers come along with the Z
    // and are no key presses of their own, so Ctrl does not count as held for the first click.
    framework->OnKeyDown(SDLK_z, static_cast<SDLMod>(KMOD_LCTRL | KMOD_LSHIFT | KMOD_LALT), 'z');
    ASSERT_TRUE(framework->CheatActive());
    script->ButtonClicked(CLeftPanel::kMapButton, 1);
    EXPECT_FALSE(Has(events, "make search Attic,2")); // no Ctrl held: the map
    // Ctrl pressed as a key in its own right: with the cheat active, the same button now plays the
    // order.
    framework->OnKeyDown(SDLK_LCTRL, KMOD_LCTRL, 0);
    script->ButtonClicked(CLeftPanel::kMapButton, 1);
    Run(50);
    EXPECT_TRUE(Has(events, "make search Attic,2"));
    EXPECT_EQ(script->GetCurrentScreenType(), GameScriptLink::kSearchScreen);
}

TEST_F(ScriptTest, ASecondQuitButtonReplacesTheOpenQuitDialog)
{
    Build();
    script->ButtonClicked(AppScript::kQuitButton, 1);
    CastMember* first = script->GetQuitDialog();
    ASSERT_NE(first, nullptr);
    script->ButtonClicked(AppScript::kQuitButton, 1);
    CastMember* second = script->GetQuitDialog();
    ASSERT_NE(second, nullptr);
    // Gives the replaced dialog a frame to leave its cast before the dialogs are counted.
    Frame();
    int quitDialogs = 0;
    // Both casts are searched, so a first dialog left behind in the other one would be counted as
    // well.
    for (Cast* cast : {script->GetGameCast(), script->GetMenuCast()})
        for (CastMember* m : cast->GetCastMembers())
            quitDialogs += dynamic_cast<QuitDialog*>(m) ? 1 : 0;
    EXPECT_EQ(quitDialogs, 1);
    EXPECT_NE(second->GetCast(), nullptr);
    EXPECT_FALSE(Application::IsQuitting());
    EXPECT_NE(Count(states, 21), 1); // the framework's quit is not asked
}

// Going back to the menu drops what belongs to one game, the state and the high scores, and keeps
// what is costly to make, the screens and the resources. The next game gets a new state but the
// same map.
TEST_F(ScriptTest, BackToTheMenuAndANewGameKeepTheScreensAndReadTheStateAgain)
{
    Build();
    StartGame();
    CZVGameStateData* first = script->GetGameState();
    script->DialogButtonClicked(103, 1, 0);
    ASSERT_TRUE(RunUntil([&] { return Count(states, 20) == 1; }));
    EXPECT_EQ(script->GetGameState(), nullptr);
    EXPECT_EQ(script->GetHighScores(), nullptr);
    EXPECT_EQ(counts.deleted["map"], 0);
    // The pets catalogue stays: the game's resources are not read again.
    EXPECT_NE(script->GetPetsInfo(), nullptr);
    states.clear();
    StartGame();
    EXPECT_NE(script->GetGameState(), nullptr);
    (void)first;
    // Still one after two games, so the second start used the map of the first.
    EXPECT_EQ(counts.made["map"], 1);
}

// 1200 is saved and 1500 exists in memory alone. A restart must bring 1200 back, which shows that
// the state was read from the file, and must not write 1500 over the save on its way out.
TEST_F(ScriptTest, RestartGoesBackToTheLastSaveAndKeepsIt)
{
    Build();
    StartGame();
    CZVGameStateData* before = script->GetGameState();
    ASSERT_NE(before, nullptr);
    before->GetDonations()->SetValue(1200);
    before->Save();
    // Copied now, because the old state does not outlive the restart and must not be asked
    // afterwards.
    const std::u16string file = before->GetSaveName();
    // Played on since the save: not kept by a restart.
    before->GetDonations()->SetValue(1500);
    states.clear();
    script->DialogButtonClicked(102, 1, 0);
    ASSERT_TRUE(RunUntil([&] { return Count(states, 104) == 1; }));
    EXPECT_EQ(Count(states, 17), 1);
    CZVGameStateData* after = script->GetGameState();
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->GetSaveName(), file);
    EXPECT_EQ(after->GetDonations()->GetValue(), 1200);
    // A second state object reads the file by itself, so the check does not depend on what the
    // running game holds in memory.
    CZVGameStateData reread(script, file);
    reread.Load(file);
    EXPECT_EQ(reread.GetDonations()->GetValue(), 1200);
}

TEST_F(ScriptTest, TheKeptMapIsBuiltAgainOnTheNextGamesState)
{
    // Its clock and donation box show the counters of the state it was built on.
    Build();
    StartGame();
    script->DialogButtonClicked(103, 1, 0);
    ASSERT_TRUE(RunUntil([&] { return Count(states, 20) == 1; }));
    events.Clear();
    states.clear();
    StartGame();
    const std::string log = events.Joined();
    // The events were cleared before the second start, so both places belong to it. The teardown
    // has to come first: building and then tearing down would leave the kept map empty.
    const size_t teardown = log.find("map teardown"), build = log.find("map build");
    ASSERT_NE(teardown, std::string::npos) << log;
    ASSERT_NE(build, std::string::npos) << log;
    EXPECT_LT(teardown, build);
    EXPECT_EQ(counts.made["map"], 1);
}

// Every screen made must be deleted exactly as often as it was made, whether it was on show,
// hidden or never shown.
TEST_F(ScriptTest, EveryScreenGoesOnceWithTheScript)
{
    Build();
    StartGame();
    script->ShowJournalScreen(true);
    script->ShowMatchFlyerScreen(true);
    script->OpenSearch(u"park", 1, false);
    Run(50);
    // Made but never opened, so it stands in the cache without having been the current screen.
    script->GetSearchScreen(u"harbour", 2, false);
    // The script is gone after this; the checks below use the fixture's own counts.
    framework->DropScript();
    Frame();
    for (const auto& made : counts.made)
        EXPECT_EQ(counts.deleted[made.first], made.second) << made.first;
    EXPECT_FALSE(counts.deletedTwice);
    EXPECT_TRUE(counts.alive.empty());
}

} // namespace

namespace {

// Adds the saved games on disk to the script's fixture. The tests go by the files that exist
// rather than by what the script says of them.
class PlayerFilesTest : public ScriptTest {
protected:
    // Ends in a slash, as the callers append the file name directly.
    std::string Folder() { return PlatformPaths::DataHomeFolder() + "/Orvex/Saved Games/Paws & Clues/"; }
    // The saved game of the file name, plain or as its scrambled companion.
    bool Saved(const std::string& name)
    {
        // "Ann.cfg" is thus found as Ann.cfg or as Ann.cfge. A test that expects no file therefore
        // rules out both forms.
        return std::filesystem::exists(Folder() + name) || std::filesystem::exists(Folder() + name + "e");
    }
    std::string Current() { return Narrow(script->_players->GetCurrentPlayer()); }
    // The list drops the player first and the script is told afterwards, so the script finds the
    // list already without that player.
    void Delete(const char16_t* player)
    {
        script->_players->DeletePlayer(player);
        script->DeletedPlayer(player);
    }
};

// After each step the files of the other players are checked too, as a deletion must take no more
// than its own. Bob's game at the end is there to bring out a leftover: a state or name still kept
// for Ann or Cid would be saved again while he plays or leaves.
TEST_F(PlayerFilesTest, AddSwitchAndDeleteLeaveTheRightFilesOnDisk)
{
    Build();
    // Ann plays: the first screen opened saves her game.
    StartGame();
    EXPECT_TRUE(Saved("Ann.cfg"));
    LeaveToMenu();
    // A new player, chosen: her own file.
    script->_players->AddPlayer(u"Cid");
    script->PlayAsDialogClosed(true, u"Cid");
    EXPECT_EQ(Current(), "Cid");
    StartGame();
    EXPECT_TRUE(Saved("Cid.cfg"));
    EXPECT_TRUE(Saved("Ann.cfg"));
    LeaveToMenu();
    // Another player goes: only her files.
    Delete(u"Ann");
    EXPECT_FALSE(Saved("Ann.cfg"));
    EXPECT_TRUE(Saved("Cid.cfg"));
    EXPECT_EQ(Current(), "Cid");
    // The current player goes: no current player is left.
    Delete(u"Cid");
    EXPECT_FALSE(Saved("Cid.cfg"));
    EXPECT_EQ(Current(), "");
    // Bob plays; nothing brings the others' files back.
    script->PlayAsDialogClosed(true, u"Bob");
    StartGame();
    LeaveToMenu();
    EXPECT_TRUE(Saved("Bob.cfg"));
    EXPECT_FALSE(Saved("Cid.cfg"));
    EXPECT_FALSE(Saved("Ann.cfg"));
}

TEST_F(PlayerFilesTest, ThePlayerDeletedDuringAGameIsNeverSavedAgain)
{
    Build();
    StartGame();
    ASSERT_TRUE(Saved("Ann.cfg"));
    Delete(u"Ann");
    // The running game's state goes with its player, so leaving for the menu has nothing of Ann's
    // to write.
    EXPECT_EQ(script->GetGameState(), nullptr);
    script->PlayAsDialogClosed(true, u"Bob");
    LeaveToMenu();
    EXPECT_FALSE(Saved("Ann.cfg"));
}

// A saved game that is there but cannot be read: it is kept aside, the player is told in the
// game's message pop-up (its OK closes it), and the new game saves where the old file was.
TEST_F(PlayerFilesTest, AnUnreadableSaveIsKeptAsideWithAMessageAndTheNewGameSaves)
{
    Build();
    std::filesystem::create_directories(Folder() + "Ann.cfge"); // there, and no file a reader can open
    StartGame();
    auto* popup = static_cast<CastMemberDialogResizable*>(script->GetPopup());
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->GetID(), TheScript::kPlayerMessage);
    EXPECT_EQ(popup->GetSectionName(), u"saveunreadable");
    // The entry kept aside is still a directory, so it is the old one moved and not a new file.
    // The regular file under the old name shows that the new game has already saved there before
    // Save is called below.
    EXPECT_TRUE(std::filesystem::is_directory(Folder() + "Ann.cfge.unreadable"));
    EXPECT_TRUE(std::filesystem::is_regular_file(Folder() + "Ann.cfge"));
    ASSERT_NE(script->GetGameState(), nullptr);
    EXPECT_TRUE(script->GetGameState()->Save());
    // Gives the pop-up time to open before it is clicked.
    Run(400);
    game_test::ClickItem(manager, popup, 1, [this] { Frame(1); });
    Run(400);
    EXPECT_EQ(script->GetPopup(), nullptr);
}

// The second variant saves under the name with "_ext" and must not touch the plain file, which
// appears once the first variant has been played. Deleting the player has to remove both,
// whichever variant was played last.
TEST_F(PlayerFilesTest, TheSecondVariantKeepsItsOwnFileAndBothGoWithThePlayer)
{
    Build();
    StartGame(2);
    EXPECT_TRUE(Saved("Ann_ext.cfg"));
    EXPECT_FALSE(Saved("Ann.cfg"));
    LeaveToMenu();
    StartGame(1);
    LeaveToMenu();
    EXPECT_TRUE(Saved("Ann.cfg"));
    Delete(u"Ann");
    EXPECT_FALSE(Saved("Ann.cfg"));
    EXPECT_FALSE(Saved("Ann_ext.cfg"));
}

// The path is relative to the working folder, so the fixture's Saved, which looks in the player's
// data folder, is no use here. Either form of the file will do.
TEST_F(PlayerFilesTest, ALocalSaveFolderIsSaveBesideTheProgram)
{
    Build("use_local_save_folder=1\n");
    StartGame();
    EXPECT_TRUE(std::filesystem::exists("save/Ann.cfge") || std::filesystem::exists("save/Ann.cfg"));
}

} // namespace

namespace {

// Goes the whole way with mouse clicks on the dialogs, where the table test calls the script
// directly. It shows that the buttons reach the script with the item numbers the table relies on.
TEST_F(ScriptTest, TheInGameMenuLeadsBackToTheMainMenuByClicks)
{
    Build();
    StartGame();
    Run(50);
    // While the loading picture is up, the menu button opens nothing.
    script->ShowLoadingSplash(false);
    manager->SetMasterInput(true);
    script->ButtonClicked(CLeftPanel::kMenuButton, 1);
    auto* menu = static_cast<CastMemberDialog*>(script->GetInGameMenu());
    ASSERT_NE(menu, nullptr);
    // Lets the menu finish opening before the first click; the same wait comes before the
    // confirmation is clicked.
    Run(400);
    auto click = [&](CastMemberDialog* dialog, int id) { game_test::ClickItem(manager, dialog, id, [this] { Frame(1); }); };
    click(menu, 1); // main menu
    auto* popup = static_cast<CastMemberDialog*>(script->GetPopup());
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->GetID(), TheScript::kMenuConfirmation);
    Run(400);
    // Cleared so that the wait for state 20 counts from the click on yes.
    states.clear();
    click(popup, 1); // yes
    ASSERT_TRUE(RunUntil([&] { return std::count(states.begin(), states.end(), 20) == 1; }));
    // Arriving at the menu also means that the script works on the menu's cast again, and no
    // longer on the game's.
    EXPECT_EQ(script->GetCast(), script->GetMenuCast());
}

} // namespace
