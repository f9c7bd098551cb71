// The cut-scene screen: its items, the movie's calls and their answers, a three-page movie made
// by the movie tool played with the SWF player kit, flyer pages and their tacks, the end of
// the items, the developer sequence, and screenshots in a real window.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/ConfigFileGame.h"
#include "game/cutscenes/CutsceneItem.h"
#include "game/cutscenes/CutsceneTestSupport.h"
#include "sprites/CastMemberImage.h"
#include "support/TestEnv.h"

using namespace game_test;

namespace {

// Table-driven: Parse gets each text once and all four fields are compared, so a field that an
// item does not use must come back empty. The streamed item text tells which row failed.
TEST(CutsceneItems, KindsValuesAndPlaylists)
{
    // Blanks around the key, the file and the playlist are dropped, and a trailing comma means no
    // playlist. A "swf" without a file, with or without its "=", is unknown, and so is a bare file
    // name without a key.
    const struct {
        const char* item;
        CutsceneItem::Kind kind;
        const char* movie;
        const char* playlist;
        const char* image;
    } cases[] = {
        {"swf=images/cutscenes/flash/intro.swf", CutsceneItem::kMovie, "images/cutscenes/flash/intro.swf", "", ""},
        {"swf=intro.swf,story_theme", CutsceneItem::kMovie, "intro.swf", "story_theme", ""},
        {"  swf = intro.swf , story_theme ", CutsceneItem::kMovie, "intro.swf", "story_theme", ""},
        {"swf=intro.swf,", CutsceneItem::kMovie, "intro.swf", "", ""},
        {"swf=", CutsceneItem::kUnknown, "", "", ""},
        {"swf", CutsceneItem::kUnknown, "", "", ""},
        {"case_opened", CutsceneItem::kCaseOpened, "", "", ""},
        {"case_closed=flyer_rex", CutsceneItem::kCaseClosed, "", "", "flyer_rex"},
        {"intro.swf", CutsceneItem::kUnknown, "", "", ""},
        {"", CutsceneItem::kUnknown, "", "", ""},
    };
    for (const auto& c : cases) {
        const CutsceneItem item = CutsceneItem::Parse(Wide(c.item));
        EXPECT_EQ(item.kind, c.kind) << c.item;
        EXPECT_EQ(Narrow(item.movie), c.movie) << c.item;
        EXPECT_EQ(Narrow(item.playlist), c.playlist) << c.item;
        EXPECT_EQ(Narrow(item.image), c.image) << c.item;
    }
    // Split keeps empty parts: the text gives "swf=a.swf", "case_opened", "" and "x", so the
    // doubled bar counts as an item of its own.
    EXPECT_EQ(CutsceneItem::Split(u"swf=a.swf|case_opened||x").size(), 4u);
}

// Adds nothing to its base; it gives these tests a suite name apart from the screenshot tests,
// which share the base but need a set-up of their own.
class CutsceneScreenTest : public CutsceneFixture {};

// Calls the movie's handler by hand with the XML a movie would send, so the answers are checked
// without any movie playing.
TEST_F(CutsceneScreenTest, TheMovieIsAnsweredByTheOrderOfTheNamesItsCallHolds)
{
    screen->CreateScreenObjects();
    CSimpleFlashCutScene* movie = screen->GetMovie();
    ASSERT_NE(movie, nullptr);
    EXPECT_EQ(movie->GetX(), 0);
    EXPECT_EQ(movie->GetW(), 800);
    EXPECT_EQ(movie->GetH(), 600);
    // The arguments are pasted in as they are, neither escaped nor completed, so that a row can
    // pass broken XML.
    auto invoke = [](const std::string& name, const std::string& arguments) {
        return Wide("<invoke name=\"" + name + "\" returntype=\"xml\">" + arguments + "</invoke>");
    };
    // A missing argument block and one without its closing tag both make the key "ERROR", which is
    // then looked up like any other. Sound, music and unknown calls are answered with an empty
    // text.
    const struct {
        std::string name, arguments, answer;
    } cases[] = {
        {"GetDialogText", "<arguments><string>intro</string></arguments>",
         "<string>It was a quiet morning at the shelter.</string>"},
        // The text is escaped in the answer; an escaped key is read unescaped.
        {"GetDialogText", "<arguments><string>middle</string></arguments>",
         "<string>Then the phone rang: Biscuit &amp; Pepper had run off &lt;again&gt;.</string>"},
        {"GetDialogText", "<arguments><string>a&amp;b</string></arguments>", "<string>Unable to find a&amp;b?</string>"},
        {"GetDialogText", "<arguments><string>nothing</string></arguments>", "<string>Unable to find nothing?</string>"},
        {"GetDialogText", "", "<string>Unable to find ERROR?</string>"},
        {"GetDialogText", "<arguments><string>intro</string>", "<string>Unable to find ERROR?</string>"},
        {"SoundPlay", "<arguments><string>AU_PAGE</string></arguments>", ""},
        {"PlayMusicSymbol", "<arguments><string>story_theme</string></arguments>", ""},
        {"Something", "<arguments><string>intro</string></arguments>", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Narrow(movie->OnFlashExternalInterfaceCall(invoke(c.name, c.arguments))), c.answer)
            << c.name << " " << c.arguments;
    // Over the whole table only the SoundPlay row may reach the sound observer and only the
    // PlayMusicSymbol row the script's log; the text look-ups and the unknown call leave no trace
    // in either.
    EXPECT_EQ(sounds, std::vector<std::string>{"AU_PAGE"});
    EXPECT_EQ(events.Joined(), "music story_theme");
    // The first name found decides: a page request that also names a text is a page request.
    EXPECT_EQ(movie->OnFlashExternalInterfaceCall(
                  invoke("RequestNextPage", "<arguments><string>GetDialogText page=FinalPage</string></arguments>")),
              u"");
    EXPECT_TRUE(movie->IsFinalPage());
    EXPECT_EQ(movie->OnFlashExternalInterfaceCall(invoke("RequestPrevPage", "<arguments><string>page=2</string></arguments>")),
              u"");
    // The flag follows the latest request: "page=FinalPage" set it, and a request for a numbered
    // page clears it again.
    EXPECT_FALSE(movie->IsFinalPage());
    // Without the dialog texts the movie is asked to try again.
    screen->DeleteScreenObjects();
    screen->GetScreenCast()->EndAnimationCycle();
    auto* orphan = new CSimpleFlashCutScene(screen.get(), 50); // the screen's cast owns it
    EXPECT_EQ(orphan->OnFlashExternalInterfaceCall(invoke("GetDialogText", "<arguments><string>intro</string></arguments>")),
              u"<string>The actual look up is not finished, try again later!</string>");
}

TEST_F(CutsceneScreenTest, AThreePageMovieShowsItsTextsAndTurnsItsPagesToTheEnd)
{
    MakeMovie("images/cutscenes/flash/story.swf");
    state->SetLevel(1);
    state->SetLevelState(1);
    // Level 1 has a final cutscene and no mini game. Leaving the movie in level state 1 must
    // therefore move to state 2 and ask for "closing", which the end of the test checks.
    WriteConfig("cfg/storyline.cfg", "[Main]\nLevelsCount=2\n[Level1]\nFinalCutscene=closing\nMiniGame=0\n");
    MakeState();
    state->SetLevel(1);
    state->SetLevelState(1);
    // The fake starts with the splash off, so it is switched on here; otherwise the check after
    // Play would pass even if nothing took it down.
    script.loadingSplash = true;
    Play(u"swf=images/cutscenes/flash/story.swf,story_theme");
    EXPECT_FALSE(script.loadingSplash);
    EXPECT_FALSE(script.searchUi);
    EXPECT_EQ(events.Joined(), "music story_theme");
    EXPECT_TRUE(screen->GetMovie()->IsVisible());
    EXPECT_EQ(PageShown(), 0);
    EXPECT_GT(Ink(0), 200) << "the text asked for is drawn";
    // The first page: no previous button; the next one fades in.
    Steps(20);
    EXPECT_TRUE(Gone(screen->GetPrevButton()));
    EXPECT_TRUE(Shown(screen->GetNextButton()));
    EXPECT_EQ(screen->GetPageCounter(), 0);

    // Item 402 is the next button and 401 the previous one. ButtonClicked is called directly, so
    // no mouse position matters here.
    screen->ButtonClicked(402, 0);
    Steps(20);
    EXPECT_EQ(screen->GetPageCounter(), 1);
    EXPECT_EQ(PageShown(), 1);
    EXPECT_GT(Ink(1), 200);
    EXPECT_TRUE(Shown(screen->GetPrevButton()));
    EXPECT_TRUE(Shown(screen->GetNextButton()));
    EXPECT_FALSE(screen->GetMovie()->IsFinalPage());

    // Back to the first page, where the previous button goes again.
    screen->ButtonClicked(401, 0);
    Steps(20);
    EXPECT_EQ(screen->GetPageCounter(), 0);
    EXPECT_EQ(PageShown(), 0);
    EXPECT_TRUE(Gone(screen->GetPrevButton()));
    EXPECT_TRUE(Shown(screen->GetNextButton()));

    screen->ButtonClicked(402, 0);
    Steps(20);
    screen->ButtonClicked(402, 0);
    Steps(20);
    EXPECT_EQ(PageShown(), 2);
    EXPECT_TRUE(screen->GetMovie()->IsFinalPage());
    EXPECT_EQ(screen->GetPageCounter(), 2);

    // Next on the final page leaves the movie: nothing is left, so the story goes on.
    events.Clear();
    screen->ButtonClicked(402, 0);
    // Checked before any step: the click itself must disable the button, not the fade that
    // follows, or a second click could get in meanwhile.
    EXPECT_FALSE(screen->GetNextButton()->GetEnabled());
    Steps(20); // the fade delay, then state 3
    EXPECT_TRUE(Gone(screen->GetNextButton()));
    EXPECT_TRUE(script.loadingSplash);
    EXPECT_EQ(PageShown(), 2); // the page is not turned
    Steps(40); // 500 ms, then state 4
    EXPECT_FALSE(screen->IsBuilt());
    EXPECT_EQ(state->GetLevelState(), 2);
    EXPECT_EQ(events.Joined(), "cutscene closing");
    // One sound for each click: next, previous, next, next, and the last next that leaves the
    // movie, which makes five.
    EXPECT_EQ(sounds, std::vector<std::string>(5, "AU_DIALOG_SELECT"));
}

TEST_F(CutsceneScreenTest, AMovieThatCannotBePlayedIsSkipped)
{
    MakeMovie("story.swf");
    // Two ways to fail are covered: missing.swf is never written, while this file exists but holds
    // no movie.
    WriteFile("broken.swf", "not a movie");
    Play(u"swf=missing.swf|swf=broken.swf|nonsense|swf=story.swf");
    // One Play call passes over three bad items and reaches the fourth; skipped items leave the
    // list just as the played one does.
    EXPECT_TRUE(screen->GetItems().empty());
    // Only the last nine characters, the length of "story.swf", are compared, so the folder in
    // front of the name does not matter.
    EXPECT_EQ(screen->GetMovie()->GetMoviePath().substr(screen->GetMovie()->GetMoviePath().size() - 9), u"story.swf");
    Steps(5);
    EXPECT_EQ(PageShown(), 0);
    // LogText flushes the log before reading the file, so lines still buffered are found too.
    const std::string log = LogText();
    EXPECT_NE(log.find("missing.swf cannot be played, skipped"), std::string::npos);
    EXPECT_NE(log.find("broken.swf cannot be played, skipped"), std::string::npos);
    EXPECT_NE(log.find("\"nonsense\" is not known, skipped"), std::string::npos);
}

TEST_F(CutsceneScreenTest, AnEmptyListGoesStraightOnWithTheStory)
{
    WriteConfig("cfg/storyline.cfg", "[Main]\nLevelsCount=1\n[Level1]\nIntroCutscene=l1intro\nMiniGame=0\n");
    MakeState();
    state->SetLevel(0);
    state->SetLevelState(3);
    Play(u"");
    Steps(40);
    EXPECT_EQ(state->GetLevel(), 1);
    // The order matters: the map's locations are closed on entering level 1, before that level's
    // intro is asked for.
    EXPECT_EQ(events.Joined(), "map reset / cutscene l1intro");
}

TEST_F(CutsceneScreenTest, AfterTheLastLevelTheUsedUpListLeavesForTheMainMenu)
{
    // Has to exist before Play, since only replacements made during its lifetime are logged; its
    // destructor takes the hook out again.
    SaveWatcher saves(&events);
    // Level -1 stands for a finished story. With no items left the state starts over at level 0,
    // level state 1, instead of moving on to a next level.
    state->SetLevel(-1);
    Play(u"");
    EXPECT_EQ(state->GetLevel(), 0);
    EXPECT_EQ(state->GetLevelState(), 1);
    // The main menu is asked for first and the save follows. "saved" stands there once, although
    // the watcher would also log a replacement of the scrambled companion.
    EXPECT_EQ(events.Joined(), "dialog 103 1 1 / saved");
    EXPECT_FALSE(screen->IsBuilt());
    EXPECT_TRUE(script.loadingSplash);
}

TEST_F(CutsceneScreenTest, AFlyerPageCanBeLeftOnlyOnceItsTacksHaveLanded)
{
    Play(u"case_opened=flyer_rex|case_closed");
    const auto& page = screen->GetFlyerPage();
    ASSERT_EQ(page.size(), 8u); // background, header, picture, footer, four tacks
    EXPECT_FALSE(screen->GetMovie()->IsVisible());
    EXPECT_EQ(page[1]->GetImageResourceKey(), u"missing_header");
    EXPECT_EQ(page[2]->GetImageResourceKey(), u"flyer_rex");
    EXPECT_EQ(page[3]->GetImageResourceKey(), u"flyer_footer");
    // These pointers belong to the first page's members, so they are used only up to the click
    // that brings the second page.
    std::vector<CastMemberImage*> tacks(page.begin() + 4, page.end());
    // Heights where the tacks come to rest, two near the top and two near the bottom. Y grows
    // downwards, so a smaller value means the tack is still above its place.
    const int landing[] = {30, 30, 500, 500};
    for (size_t i = 0; i < tacks.size(); ++i) {
        EXPECT_EQ(tacks[i]->GetName(), u"Tack");
        EXPECT_TRUE(tacks[i]->IsMoving());
        EXPECT_LT(tacks[i]->GetY(), landing[i]);
    }
    CastMemberButton* next = screen->GetFlyerNextButton();
    EXPECT_FALSE(next->IsVisible());
    // A click where the button will be does nothing while the tacks fall.
    auto click = [&] {
        // The click goes through the framework at a screen position, unlike ButtonClicked, so a
        // hidden or disabled button can refuse it. Press and release each get a frame.
        framework->OnLButtonDown(745, 565);
        Step();
        framework->OnLButtonUp(745, 565);
        Step();
    };
    click();
    // Still the opened case: the closed one would have nine members, because of its stamp.
    EXPECT_EQ(screen->GetFlyerPage().size(), 8u);
    Steps(30);
    for (CastMemberImage* tack : tacks)
        EXPECT_FALSE(tack->IsMoving());
    EXPECT_EQ(tacks[0]->GetX(), 190);
    EXPECT_EQ(tacks[0]->GetY(), 30);
    EXPECT_TRUE(next->IsVisible());
    EXPECT_TRUE(next->GetEnabled());

    click();
    EXPECT_FALSE(next->GetEnabled());
    Steps(20);
    // The closed case: the found header and footer, the default picture, and the stamp.
    ASSERT_EQ(screen->GetFlyerPage().size(), 9u);
    EXPECT_EQ(screen->GetFlyerPage()[1]->GetImageResourceKey(), u"found_header");
    EXPECT_EQ(screen->GetFlyerPage()[2]->GetImageResourceKey(), u"flyer_image");
    EXPECT_EQ(screen->GetFlyerPage()[3]->GetImageResourceKey(), u"found_footer");
    EXPECT_EQ(screen->GetFlyerPage()[8]->GetImageResourceKey(), u"case_closed_stamp");
    // The button is hidden again on the new page, so the wait starts over.
    EXPECT_FALSE(next->IsVisible());
}

TEST_F(CutsceneScreenTest, HoldingCtrlPlaysTheDeveloperSequenceAroundFromItsStart)
{
    // Only cutscenes 051 and 052 are made, so after 52 the sequence finds no 053 and returns to
    // its start, 51.
    framework->GetGameConfig()->Write(u"game", u"start_at_cutscene", 51);
    for (const char* n : {"051", "052"})
        MakeMovie(std::string("images/cutscenes/flash/cutscene_") + n + ".swf");
    Play(u"case_opened|case_closed");
    // Sets SDL's modifier state directly; no key event is needed.
    SDL_SetModState(KMOD_RCTRL);
    std::vector<std::string> played;
    for (int i = 0; i < 3; ++i) {
        screen->ChangeState(3);
        Steps(2);
        const std::u16string path = screen->GetMovie()->GetMoviePath();
        // The path ends in "051.swf", seven characters, of which the first three are the number.
        played.push_back(Narrow(path.substr(path.size() - 7, 3)));
        EXPECT_TRUE(screen->GetFlyerPage().empty());
    }
    EXPECT_EQ(played, (std::vector<std::string>{"051", "052", "051"}));
    // Without Ctrl the items go on; the list keeps its place.
    SDL_SetModState(KMOD_NONE);
    screen->ChangeState(3);
    Steps(2);
    // The third round played 51, so 52 is next; the ordinary item shown now has not moved it.
    EXPECT_EQ(screen->GetNextDeveloperCutscene(), 52);
    EXPECT_FALSE(screen->GetMovie()->IsVisible());
    // Nine members are the closed case with its stamp: the developer movies took nothing from the
    // list, where case_closed was still waiting.
    EXPECT_EQ(screen->GetFlyerPage().size(), 9u);
}

TEST_F(CutsceneScreenTest, TheForcedCutsceneReplacesTheStorylinesItems)
{
    framework->GetGameConfig()->Write(u"game", u"force_cutscene", std::u16string(u"case_closed|case_opened"));
    screen->SetCutscene(u"swf=story.swf");
    // SetCutscene builds the screen but plays nothing yet, so both items are still in the list,
    // the first included.
    ASSERT_EQ(screen->GetItems().size(), 2u);
    EXPECT_EQ(screen->GetItems().front(), u"case_closed");
    EXPECT_TRUE(screen->IsBuilt());
    EXPECT_EQ(screen->GetPageCounter(), 0);
    screen->StopCutscene();
    EXPECT_TRUE(screen->GetItems().empty());
}

// In a real window: a movie page and a flyer page as a player sees them.
class CutsceneScreenshotTest : public CutsceneFixture {
protected:
    void SetUp() override
    {
        // A skip returns before ready is set and before the base is set up.
        if (!orvex_test::UseRealDisplay())
            GTEST_SKIP() << "no display (run under xvfb-run)";
        ready = true; // the base's tear-down copes with a set-up cut short
        ASSERT_NO_FATAL_FAILURE(CutsceneFixture::SetUp());
    }
    void TearDown() override
    {
        // The test framework calls TearDown even after a skipped set-up, when the base has nothing
        // to take down.
        if (!ready)
            return;
        CutsceneFixture::TearDown();
        // The environment outlives this test, so the dummy driver is put back for later tests in
        // the same process; the 1 overwrites the present value.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
    }
    void Shoot(const std::string& name)
    {
        // SDL owns this surface, so it is not freed here; it is null when no video mode is set.
        SDL_Surface* s = SDL_GetVideoSurface();
        ASSERT_NE(s, nullptr);
        std::filesystem::create_directories(ORVEX_SCREENSHOT_DIR);
        EXPECT_EQ(SDL_SaveBMP(s, (std::string(ORVEX_SCREENSHOT_DIR) + "/" + name + ".bmp").c_str()), 0);
    }
    bool ready = false;
};

TEST_F(CutsceneScreenshotTest, TheSecondPageOfAMovieAndAClosedCase)
{
    MakeMovie("story.swf");
    Play(u"swf=story.swf|case_closed=flyer_rex");
    Steps(20);
    screen->ButtonClicked(402, 0);
    Steps(30);
    EXPECT_EQ(PageShown(), 1);
    Shoot("cutscene-movie-page");
    // This click turns to the third and final page; the next one leaves the movie, and the closed
    // case follows from the list.
    screen->ButtonClicked(402, 0);
    Steps(30);
    screen->ButtonClicked(402, 0);
    Steps(60);
    // An assertion that ends the test, so that no picture of a wrong page is saved under this
    // name.
    ASSERT_EQ(screen->GetFlyerPage().size(), 9u);
    Shoot("cutscene-flyer-page");
}

} // namespace
