// The case journal: its build from the journal file, paging over 0, 1, 2, 3 and 5 records,
// the records' texts, its states and closing to the map, tearing down, and a screenshot in a
// real window.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/GameDataSupport.h"
#include "game/journal/CJournalScreen.h"
#include "game/state/Journal_GameStateData.h"
#include "sprites/CastMemberButton.h"
#include "sprites/CastMemberImage.h"
#include "sprites/CastMemberTextImage.h"
#include "support/TestEnv.h"

using namespace game_test;

namespace {

// Builds the case journal from a journal file and generated pictures, and checks what its cast
// members show as pages turn. The fixture prepares files, then the game state, then the screen; a
// test then calls CreateScreenObjects and moves through the records with ShowRecords,
// ShowNewestRecords or ButtonClicked. The records live in the game state, not in the screen, so
// changing them has no effect on the pages until one of these calls shows them. Clicks leave their
// trace in the recorded sounds and events. The screenshot test runs the same fixture on a real
// display and afterwards puts the dummy video driver back.
class JournalFixture : public GameDataFixture {
protected:
    void SetUp() override
    {
        // A fatal failure inside the base's SetUp returns only from that function, so it is passed
        // on here before anything uses the half-made fixture.
        ASSERT_NO_FATAL_FAILURE(GameDataFixture::SetUp());
        UseFixture("journal/journal.cfg", "cfg/journal.cfg");
        SavePicture("images/journal/bg.bmp", 800, 600, [](int x, int y) {
            if (x < 90 || x > 710 || y < 50 || y > 560)
                return 0x3A2A1Eu; // the desk
            if (x >= 396 && x <= 404)
                return 0x8A6A40u; // the spine
            // Every 24th row of the paper is darker, which gives ruled lines, for instance at y =
            // 72 and 96.
            return (y % 24 == 0) ? 0xE0D4B0u : 0xF4ECD2u;
        });
        // The four colours go with the "4,1" of the button entries in the image list below.
        SaveBadges("images/journal/prev.bmp", 40, {0xA06A30, 0x704820, 0xC88A48, 0x9A9A9A});
        SaveBadges("images/journal/next.bmp", 40, {0xA06A30, 0x704820, 0xC88A48, 0x9A9A9A});
        SaveBadges("images/journal/close.bmp", 32, {0xB03030, 0x802020, 0xD05050, 0x9A9A9A});
        AddImages("journalscreen_bg=images/journal/bg.bmp\n"
                  "journal_prev=images/journal/prev.bmp,4,1\n"
                  "journal_next=images/journal/next.bmp,4,1\n"
                  "journal_close=images/journal/close.bmp,4,1\n");
        // The state is made after the files are written, and the screen last, as it takes the
        // script.
        MakeState();
        journal = std::make_unique<CJournalScreen>(&script);
    }
    void TearDown() override
    {
        // The journal is null when SetUp stopped early. Otherwise its objects are taken away and
        // the main cast ends its cycle before the screen is destroyed, and the base's parts go
        // after that.
        if (journal) {
            journal->DeleteScreenObjects();
            journal->SetScreenActive(false);
            manager->GetCast()->EndAnimationCycle();
            journal.reset();
        }
        GameDataFixture::TearDown();
    }
    // Replaces all records with n numbered ones: 2 gives "Caption 0" with "Text 0" and "Caption 1"
    // with "Text 1". The texts are set directly, so paging does not depend on the journal file's
    // contents.
    void Records(int n)
    {
        auto& list = state->GetJournalState()->records;
        list.clear();
        for (int i = 0; i < n; ++i)
            list.push_back({Wide("id" + std::to_string(i)), Wide("Caption " + std::to_string(i)),
                            Wide("Text " + std::to_string(i))});
    }

    std::unique_ptr<CJournalScreen> journal;
};

class JournalScreenTest : public JournalFixture {};

TEST_F(JournalScreenTest, BuildsTheBookFromTheJournalFile)
{
    journal->CreateScreenObjects();
    ASSERT_TRUE(journal->IsBuilt());
    // -1 stands for no record shown; building alone does not show any.
    EXPECT_EQ(journal->GetFirstShown(), -1);
    CastMemberImage* bg = journal->GetBackground();
    EXPECT_EQ(bg->GetPriority(), 100000);
    EXPECT_EQ(bg->GetX(), 0);
    EXPECT_EQ(bg->GetW(), 800);
    // The ids are the ones ButtonClicked takes in the tests below: 402 turns back, 403 turns
    // forward.
    const struct {
        CastMemberButton* button;
        int id, x, y;
    } buttons[] = {{journal->GetPrevButton(), 402, 110, 530},
                   {journal->GetNextButton(), 403, 630, 530},
                   {journal->GetCloseButton(), 404, 700, 30}};
    for (const auto& b : buttons) {
        EXPECT_EQ(b.button->GetID(), b.id);
        EXPECT_EQ(b.button->GetX(), b.x);
        EXPECT_EQ(b.button->GetY(), b.y);
        EXPECT_EQ(b.button->GetPriority(), 10);
        EXPECT_TRUE(b.button->AllowClicks());
        EXPECT_EQ(b.button->GetCast(), journal->GetScreenCast());
    }
    CastMemberTextImage* left = journal->GetLeftCaption();
    // The box may start left of the screen: -20 + 400 = 380, the same right edge as the left
    // record's 130 + 250.
    EXPECT_EQ(left->GetX(), -20);
    EXPECT_EQ(left->GetY(), 70);
    EXPECT_EQ(left->GetW(), 400);
    EXPECT_EQ(left->GetJustification(), 3);
    EXPECT_EQ(journal->GetRightCaption()->GetX(), 430);
    EXPECT_EQ(journal->GetRightCaption()->GetJustification(), 1);
    for (CastMemberTextImage* record : {journal->GetLeftRecord(), journal->GetRightRecord()}) {
        EXPECT_EQ(record->GetPriority(), 20);
        EXPECT_EQ(record->GetW(), 250);
    }
    EXPECT_EQ(journal->GetLeftRecord()->GetX(), 130);
    EXPECT_EQ(journal->GetRightRecord()->GetY(), 120);
    EXPECT_EQ(journal->GetLeftNumber()->GetPriority(), 10);
    // Built once.
    const int members = journal->GetScreenCast()->Size();
    journal->CreateScreenObjects();
    EXPECT_EQ(journal->GetScreenCast()->Size(), members);
}

// What the two pages show: the left record's index, the captions, the page numbers and
// which turning buttons work.
struct Pages {
    // Index of the record on the left page, or -1 when there are no records.
    int first;
    // An empty caption also means an empty record text on the left page.
    const char* left;
    const char* right;
    // The left number is the record's index plus one, so index 2 gives pages 3 and 4. With no
    // records the pages are still numbered 1 and 2.
    int leftNumber, rightNumber;
    bool prev, next;
};

// The steps build on each other: each turn starts from the pages the step before it left.
struct Walk {
    int records;
    // "newest", then turns: '<' previous, '>' next, each followed by the pages it shows.
    std::vector<std::pair<char, Pages>> steps;
};

TEST_F(JournalScreenTest, PagingTurnsTwoRecordsAtATimeFromTheNewest)
{
    // The newest pair starts at the highest even index, so 5 records open at 4 with an empty right
    // page, and 2 records at 0. From 4 the turns back show 2 and then 0. A turn past either end
    // keeps the pages as they are.
    const Walk walks[] = {
        {0, {{'n', {-1, "", "", 1, 2, false, false}}, {'<', {-1, "", "", 1, 2, false, false}},
             {'>', {-1, "", "", 1, 2, false, false}}}},
        {1, {{'n', {0, "Caption 0", "", 1, 2, false, false}}, {'>', {0, "Caption 0", "", 1, 2, false, false}}}},
        {2, {{'n', {0, "Caption 0", "Caption 1", 1, 2, false, false}}}},
        {3,
         {{'n', {2, "Caption 2", "", 3, 4, true, false}},
          {'<', {0, "Caption 0", "Caption 1", 1, 2, false, true}},
          {'<', {0, "Caption 0", "Caption 1", 1, 2, false, true}},
          {'>', {2, "Caption 2", "", 3, 4, true, false}}}},
        {5,
         {{'n', {4, "Caption 4", "", 5, 6, true, false}},
          {'<', {2, "Caption 2", "Caption 3", 3, 4, true, true}},
          {'<', {0, "Caption 0", "Caption 1", 1, 2, false, true}},
          {'>', {2, "Caption 2", "Caption 3", 3, 4, true, true}},
          {'>', {4, "Caption 4", "", 5, 6, true, false}},
          {'>', {4, "Caption 4", "", 5, 6, true, false}}}},
    };
    // One screen serves all the walks, so the first step of each must also replace the texts and
    // button states left by the walk before.
    journal->CreateScreenObjects();
    const FrPoint leftPos(255, 520), rightPos(555, 520);
    for (const Walk& walk : walks) {
        Records(walk.records);
        int step = 0;
        for (const auto& [action, want] : walk.steps) {
            SCOPED_TRACE(std::to_string(walk.records) + " records, step " + std::to_string(step++));
            // Turns go straight to the handler, which must hold at the ends even though the button
            // there is disabled.
            if (action == 'n')
                journal->ShowNewestRecords();
            else
                journal->ButtonClicked(action == '<' ? 402 : 403, 0);
            EXPECT_EQ(journal->GetFirstShown(), want.first);
            EXPECT_EQ(Trimmed(journal->GetLeftCaption()->GetText()), want.left);
            EXPECT_EQ(Trimmed(journal->GetRightCaption()->GetText()), want.right);
            // "Caption " is 8 characters long, so "Caption 2" leaves "2" and the text expected is
            // "Text 2".
            const std::string leftText = want.left[0] ? "Text " + std::string(want.left).substr(8) : "";
            EXPECT_EQ(Trimmed(journal->GetLeftRecord()->GetText()), leftText);
            EXPECT_EQ(Trimmed(journal->GetLeftNumber()->GetText()), std::to_string(want.leftNumber));
            EXPECT_EQ(Trimmed(journal->GetRightNumber()->GetText()), std::to_string(want.rightNumber));
            EXPECT_EQ(journal->GetPrevButton()->GetEnabled(), want.prev);
            EXPECT_EQ(journal->GetNextButton()->GetEnabled(), want.next);
            EXPECT_TRUE(journal->GetCloseButton()->GetEnabled());
            // Each number is centred on its position's x.
            CastMemberTextImage* l = journal->GetLeftNumber();
            CastMemberTextImage* r = journal->GetRightNumber();
            EXPECT_EQ(l->GetX(), leftPos.x - l->GetW() / 2);
            EXPECT_EQ(l->GetY(), leftPos.y);
            EXPECT_EQ(r->GetX(), rightPos.x - r->GetW() / 2);
        }
    }
}

TEST_F(JournalScreenTest, AnOddFirstRecordTurnsBackToTheFirstPair)
{
    journal->CreateScreenObjects();
    Records(5);
    journal->ShowRecords(1);
    EXPECT_EQ(Trimmed(journal->GetLeftNumber()->GetText()), "2");
    EXPECT_EQ(Trimmed(journal->GetRightNumber()->GetText()), "3");
    // Record 0 lies before the page, but a full pair does not, and the button is off.
    EXPECT_FALSE(journal->GetPrevButton()->GetEnabled());
    // The direct call reaches the handler despite the disabled button. Two back from 1 would be
    // -1; the page stops at 0 instead.
    journal->ButtonClicked(402, 0);
    EXPECT_EQ(journal->GetFirstShown(), 0);
    EXPECT_EQ(Trimmed(journal->GetRightCaption()->GetText()), "Caption 1");
    // A first outside the records is taken as 0.
    journal->ShowRecords(5);
    EXPECT_EQ(journal->GetFirstShown(), 0);
    journal->ShowRecords(-7);
    EXPECT_EQ(journal->GetFirstShown(), 0);
    // The single sound is the click's. The ShowRecords calls are silent.
    EXPECT_EQ(sounds, std::vector<std::string>{"AU_DIALOG_SELECT"});
}

TEST_F(JournalScreenTest, RecordsFromTheJournalFileShowTheirCaptionAndText)
{
    journal->CreateScreenObjects();
    Journal_GameStateData* records = state->GetJournalState();
    // An id is accepted even when the journal file has no entry for it; rec_missing then shows as
    // an empty record.
    for (const char16_t* id : {u"rec_park", u"rec_note", u"rec_missing"})
        EXPECT_TRUE(records->AddRecord(id));
    journal->ShowRecords(0);
    EXPECT_EQ(Trimmed(journal->GetLeftCaption()->GetText()), "The park");
    EXPECT_EQ(Trimmed(journal->GetLeftRecord()->GetText()),
              "Paw prints lead from the bench to the fountain, and a red collar lies under the hedge.");
    EXPECT_EQ(Trimmed(journal->GetRightCaption()->GetText()), "");
    EXPECT_EQ(Trimmed(journal->GetRightRecord()->GetText()), "Only a note without a caption.");
    // A long text wraps inside the record's width.
    EXPECT_GT(journal->GetLeftRecord()->GetH(), 2 * journal->GetLeftNumber()->GetH());
    journal->ShowRecords(2);
    EXPECT_EQ(Trimmed(journal->GetLeftRecord()->GetText()), ""); // an id the file lacks
}

TEST_F(JournalScreenTest, StatesShowTheNewestPairAndClosingLeadsToTheMap)
{
    Records(3);
    journal->CreateScreenObjects();
    // Set so that the check below can see the screen's state change take the splash away.
    script.loadingSplash = true;
    journal->SetScreenActive(true);
    EXPECT_FALSE(script.searchUi);
    // Hidden first, so that being visible later is the work of the state change.
    journal->GroupShow(false);
    // State 1 shows the newest pair and has moved on to state 2 after the two steps.
    journal->ChangeState(1);
    Step();
    Step();
    EXPECT_TRUE(journal->IsVisible());
    EXPECT_EQ(journal->GetFirstShown(), 2);
    EXPECT_EQ(journal->GetState(), 2);
    EXPECT_FALSE(script.loadingSplash);

    // The close button, clicked with the mouse.
    framework->OnLButtonDown(716, 46);
    Step();
    framework->OnLButtonUp(716, 46);
    Step();
    Step();
    EXPECT_EQ(events.Joined(), "map");
    EXPECT_EQ(sounds, (std::vector<std::string>{"AU_DIALOG_SELECT", "AU_GOTO"}));
    journal->SetScreenActive(false);
    // Activating the screen took the search controls away; leaving it must bring them back.
    EXPECT_TRUE(script.searchUi);
}

TEST_F(JournalScreenTest, TearingDownEmptiesTheScreenAndTheJournalBuildsAgain)
{
    journal->CreateScreenObjects();
    // The background, three buttons, two captions, two records and two page numbers.
    EXPECT_EQ(journal->GetScreenCast()->Size(), 10);
    journal->DeleteScreenObjects();
    EXPECT_FALSE(journal->IsBuilt());
    EXPECT_EQ(journal->GetScreenCast()->Size(), 0);
    // The pointers are cleared with the members, so a getter does not hand out a member that was
    // taken away.
    EXPECT_EQ(journal->GetPrevButton(), nullptr);
    journal->ShowRecords(0); // nothing to show it on
    journal->GetScreenCast()->EndAnimationCycle();
    journal->CreateScreenObjects();
    EXPECT_EQ(journal->GetScreenCast()->Size(), 10);
}

class JournalScreenshotTest : public JournalFixture {
protected:
    void SetUp() override
    {
        // The display is chosen before the base's SetUp runs. A skip here returns at once, and
        // gtest still calls TearDown, which is why ready is set only after it.
        if (!orvex_test::UseRealDisplay())
            GTEST_SKIP() << "no display (run under xvfb-run)";
        ready = true; // the base's tear-down copes with a set-up cut short
        ASSERT_NO_FATAL_FAILURE(JournalFixture::SetUp());
    }
    void TearDown() override
    {
        if (!ready)
            return;
        JournalFixture::TearDown();
        // Later tests in the same process run without a window again.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
    }
    bool ready = false;
};

TEST_F(JournalScreenshotTest, TheNewestTwoRecords)
{
    // Four records put the newest pair at index 2: rec_harbour on the left and rec_note on the
    // right.
    for (const char16_t* id : {u"rec_start", u"rec_park", u"rec_harbour", u"rec_note"})
        state->GetJournalState()->AddRecord(id);
    journal->CreateScreenObjects();
    journal->SetScreenActive(true);
    journal->ChangeState(1);
    for (int i = 0; i < 5; ++i)
        Step();
    EXPECT_EQ(journal->GetFirstShown(), 2);
    SDL_Surface* screen = SDL_GetVideoSurface();
    ASSERT_NE(screen, nullptr);
    // SDL_SaveBMP does not make folders, so the target must exist first; it returns 0 on success.
    std::filesystem::create_directories(ORVEX_SCREENSHOT_DIR);
    EXPECT_EQ(SDL_SaveBMP(screen, (std::string(ORVEX_SCREENSHOT_DIR) + "/journal-screen.bmp").c_str()), 0);
}

} // namespace
