// Unshred the flyer: the configuration, the deal, the row of groups, the merge walk and the win
// test over tables of strip orders, and rounds played with clicks on the dummy drivers.
#include <gtest/gtest.h>

#include <numeric>
#include <set>

#include "core/Debug.h"
#include "core/FileLimits.h"
#include "game/minigames/CFlyerStrip.h"
#include "game/minigames/CFlyerStripsGroup.h"
#include "game/minigames/CUtfConfigFile.h"
#include "game/minigames/MiniGameTestSupport.h"
#include "game/state/CGameDonations.h"
#include "game/widgets/CCommonDonationBox.h"
#include "game/widgets/CGameTimer.h"
#include "sprites/Cast.h"
#include "sprites/CastMemberImage.h"

using namespace game_test;

namespace {

using Layout = std::vector<std::vector<int>>;

// Drives one unshred screen through whole rounds and single steps, and checks the row of strips,
// the clock, the donations and the found pets after each. SetUp puts the game at level 2 with 1000
// donations and one found pet, and the later totals and level changes are measured from there.
// Layout tests call SetLayoutForTest and read the result straight back. Round tests go through
// StartRound and CloseIntro first, because the clock stands still while the intro box is open, and
// then click strips or let the time run out. Frames pass only when a helper runs them, so whatever
// takes time is awaited with RunUntil before it is checked.
class UnshredFlyerTest : public MiniGameFixture {
protected:
    void SetUp() override
    {
        MiniGameFixture::SetUp();
        state->SetLevel(2);
        state->GetDonations()->SetValue(1000);
        FoundPets({"mia"});
        MakeUnshred();
    }
    // A round shown as the game script shows it.
    void StartRound()
    {
        game.script.ShowUnshredFlyerScreen(true);
        // Waits for the round's state 2 and for the strips to come to rest, so a test begins with
        // a settled row. A failed ASSERT in a helper returns from the helper alone; the calling
        // test carries on.
        ASSERT_TRUE(RunUntil([this] { return Entered(unshred.get(), 2) && !StripsMoving(); }));
    }
    void CloseIntro() { dialogs.PressMessageBox(115, unshred.get()); }
    // A click on a strip once the strips stand still.
    void ClickStrip(int k)
    {
        ASSERT_TRUE(RunUntil([this] { return !StripsMoving(); }));
        // k is the strip's number within the flyer, not its place in the row, so a click reaches
        // the same strip wherever the deal or a swap has put it.
        CFlyerStrip* strip = Strip(k);
        ASSERT_NE(strip, nullptr);
        ClickMember(strip);
    }
    // Swaps the groups of two strips by clicks.
    void Swap(int a, int b)
    {
        // The first click selects the group holding a and the second exchanges it with the group
        // holding b. The two strips must lie in different groups, since a second click on the
        // selected group swaps nothing.
        ClickStrip(a);
        ClickStrip(b);
    }
    // The amount the round has won or lost so far, negative after a loss; it reaches the state's
    // donations only once the result is confirmed.
    int Pending() { return unshred->GetDonationBox()->GetPending(); }
    // Counts exact matches since the test began, so a result of 0 means the sound was not played
    // at any earlier point of the test either.
    int Sounds(const std::string& name) { return static_cast<int>(std::count(sounds.begin(), sounds.end(), name)); }
    // Null until a result is on show. A win and a loss share this dialog id and are told apart by
    // type, 5 for the win and 6 for the loss.
    FakeDialogs::Dialog* EndDialog() { return dialogs.Shown(MiniGameDialogs::kEndDialogId); }
};

TEST_F(UnshredFlyerTest, TheConfigurationReadsEveryKey)
{
    CUtfConfigFile config;
    EXPECT_EQ(config.GetTimeRestriction(), 90);
    EXPECT_EQ(config.GetDonationsPerSecond(), 5);
    ASSERT_NE(config.GetCaptionFont(), nullptr);
    EXPECT_EQ(config.GetFlyerWidth(), 480);
    EXPECT_EQ(config.GetFlyerHeight(), 300);
    EXPECT_EQ(config.GetPos(), FrPoint(170, 200));
    EXPECT_EQ(config.GetOffset(), 10);
    EXPECT_EQ(config.GetDeckPos(), FrPoint(400, 560));
    EXPECT_EQ(config.GetMoveTime(), 300);
    EXPECT_EQ(config.GetWholeFlyerPos(), FrPoint(240, 0));
    ASSERT_NE(config.GetMessageBoxFont(), nullptr);
    EXPECT_EQ(config.GetMessageBoxPos(), FrPoint(250, 150));
    EXPECT_EQ(Narrow(config.GetIntroText()), "Put the flyer back together.");
    EXPECT_EQ(Narrow(config.GetOutOfTimeText()), "Out of time.");
}

TEST_F(UnshredFlyerTest, TheDealCutsTheFlyerIntoOneStripPerFrameInRandomOrder)
{
    unshred->Deal();
    EXPECT_EQ(Narrow(unshred->GetPetId()), "mia");
    EXPECT_EQ(unshred->GetStripCount(), 6);
    // The flyer's width of 480 shared among 6 strips.
    EXPECT_EQ(unshred->GetStripWidth(), 80);
    ASSERT_EQ(unshred->GetGroups().size(), 6u);
    std::vector<int> order;
    for (const auto& group : unshred->GetGroups()) {
        ASSERT_EQ(group->Size(), 1);
        CFlyerStrip* strip = group->GetStrips()[0];
        order.push_back(strip->GetStrip());
        EXPECT_EQ(strip->GetID(), 600 + strip->GetStrip());
        EXPECT_EQ(strip->GetFrame(), strip->GetStrip());
        EXPECT_EQ(Narrow(strip->GetName()), "FlyerStrip");
        EXPECT_TRUE(strip->AllowClicks());
        EXPECT_EQ(strip->GetPriority(), 10);
        EXPECT_EQ(strip->GetCast(), unshred->GetScreenCast());
    }
    // Sorting a copy shows that each number from 0 to 5 was dealt exactly once; comparing the
    // unsorted order with it then shows that the row does not start out solved.
    std::vector<int> sorted = order;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_NE(order, sorted);
    // The same seed deals the same order.
    framework->SeedRandom(7);
    unshred->Deal();
    const Layout first = unshred->GetLayout();
    // The seed is set again because the deal before it has drawn from the generator; without this
    // the second deal would go on from a later point in the sequence.
    framework->SeedRandom(7);
    unshred->Deal();
    EXPECT_EQ(unshred->GetLayout(), first);
}

TEST_F(UnshredFlyerTest, EveryStripJoinsTheScreensGroupAndLeavesItWhenTheBoardIsCleared)
{
    Grouping<CUnshredFlyerScreen> screen(&game.script);
    screen.CreateScreenObjects();
    // Counted after the screen's own objects exist and before the deal, so that whatever is added
    // later can be put down to the strips.
    const size_t widgets = screen.grouped.size();
    screen.Deal();
    ASSERT_GT(screen.GetStripCount(), 1);
    EXPECT_EQ(screen.grouped.size(), widgets + static_cast<size_t>(screen.GetStripCount()));
    for (const auto& group : screen.GetGroups())
        for (CFlyerStrip* strip : group->GetStrips())
            EXPECT_TRUE(screen.grouped.count(strip));
    screen.Deal(); // a new deal: the old strips left
    EXPECT_EQ(screen.grouped.size(), widgets + static_cast<size_t>(screen.GetStripCount()));
    screen.DeleteScreenObjects();
    EXPECT_TRUE(screen.grouped.empty());
    manager->GetCast()->EndAnimationCycle();
}

TEST_F(UnshredFlyerTest, WithoutFoundPetsTheFlyerIsNeverAStoryPets)
{
    // Nine story pets and one of the catalogue's own: four draws often miss it, and then it is
    // taken all the same.
    std::vector<PetSpec> catalogue;
    // The flag marks a story pet. Nine of the ten entries carry it, so a draw over the whole
    // catalogue hits the one allowed pet one time in ten.
    for (int i = 0; i < 9; ++i)
        catalogue.push_back({"story" + std::to_string(i), "Story", true});
    catalogue.push_back({"stray", "Stray", false});
    ReleaseScreens();
    ReloadCatalogue(catalogue);
    MakeUnshred();
    // With the fixture's only found pet gone, the deal has to turn to the catalogue.
    state->RemoveFoundPet(u"mia");
    // With even, independent draws, four of them all miss the stray with a chance of 0.9^4, about
    // 0.66. Forty seeds therefore cover both the lucky draw and the fallback.
    for (unsigned seed = 1; seed <= 40; ++seed) {
        framework->SeedRandom(seed);
        unshred->Deal();
        EXPECT_EQ(Narrow(unshred->GetPetId()), "stray") << "seed " << seed;
        EXPECT_EQ(unshred->GetStripCount(), 6);
    }
}

// Each strip is a sprite of its own: an image index that cuts the flyer into more frames than a
// list may have deals the bound, with a log line.
TEST_F(UnshredFlyerTest, AFlyerCutIntoMoreFramesThanTheBoundDealsTheBound)
{
    ReleaseScreens();
    ReloadCatalogue({{"mia", "Mia", false}});
    SaveShades("images/mia_full.bmp", 1200, 1, 30, 0x305070u);
    std::string images = ReadFile("cfg/images.cfg");
    const size_t at = images.find("mia_full.bmp,6,1");
    // Stops here if the entry has changed, since replace throws when given npos as its position.
    ASSERT_NE(at, std::string::npos);
    // 16 is the length of the text searched for above, so the whole entry is exchanged and the
    // rest of the line stays; change the two together.
    images.replace(at, 16, "mia_full.bmp,1200,1");
    WriteConfig("cfg/images.cfg", images);
    // The old index is destroyed before the new one is built. A plain assignment would construct
    // the new one while the old one was still alive.
    index.reset();
    index = std::make_unique<ImageResources>();
    MakeUnshred();
    unshred->Deal();
    EXPECT_EQ(unshred->GetStripCount(), FileLimits::kMaxCount);
    EXPECT_EQ(unshred->GetGroups().size(), static_cast<size_t>(FileLimits::kMaxCount));
    // The log is flushed before it is read back, so that the line about the 1200 strips cut to
    // 1000 can be found in it.
    Debug::DebugFlush();
    EXPECT_NE(LogText().find("asks for 1200 strips; 1000 is taken"), std::string::npos);
}

TEST_F(UnshredFlyerTest, NoPetAtAllStillDealsOneStrip)
{
    ReleaseScreens();
    ReloadCatalogue({{"hero", "Hero", true}});
    MakeUnshred();
    // The catalogue now holds a story pet alone and no pet is found, so neither source has a pet
    // to offer. The flyer is still dealt, as one strip of the full 480 width with an empty pet id.
    state->RemoveFoundPet(u"mia");
    unshred->Deal();
    EXPECT_EQ(unshred->GetPetId(), u"");
    EXPECT_EQ(unshred->GetStripCount(), 1);
    EXPECT_EQ(unshred->GetGroups().size(), 1u);
    EXPECT_EQ(unshred->GetStripWidth(), 480);
}

TEST_F(UnshredFlyerTest, GroupsStandInARowWithTheSelectedOneLifted)
{
    unshred->SetLayoutForTest({{3, 4}, {0}, {5, 1, 2}});
    // Offset 10 and strips of 80: the groups start at Pos.x, Pos.x + 170 and Pos.x + 260.
    const std::vector<int> starts = {170, 340, 430};
    for (size_t i = 0; i < 3; ++i) {
        const auto& strips = unshred->GetGroups()[i]->GetStrips();
        for (size_t j = 0; j < strips.size(); ++j) {
            EXPECT_EQ(strips[j]->GetX(), starts[i] + static_cast<int>(j) * 80);
            EXPECT_EQ(strips[j]->GetY(), 200);
        }
    }
    CFlyerStripsGroup* middle = unshred->GetGroups()[1].get();
    // The group's own corner lies 10 to the left of and 10 above its first strip, which stands at
    // (340, 200).
    EXPECT_EQ(middle->GetLeft(), 330);
    EXPECT_EQ(middle->GetTop(), 190);
    middle->SetSelected(true);
    // The strips are read right after this call with no frame run, so with true they must already
    // stand in their places. The selected group stands 30 higher, at 170 instead of 200.
    unshred->ArrangeGroups(true);
    EXPECT_EQ(middle->GetStrips()[0]->GetY(), 170);
    EXPECT_EQ(unshred->GetGroups()[2]->GetStrips()[0]->GetY(), 200);
    EXPECT_TRUE(middle->IsSelected());
    // Contains is asked by strip number: the group holds strip 0 alone, and strip 3 belongs to the
    // first group.
    EXPECT_TRUE(middle->Contains(0));
    EXPECT_FALSE(middle->Contains(3));
}

TEST_F(UnshredFlyerTest, TheMergeWalkIsOnePassOverTheShrinkingList)
{
    struct Case {
        Layout before;
        Layout after;
        bool won;
    };
    const std::vector<Case> table = {
        // Each group joins its left neighbour, then its right; a group that joined its left one
        // is not compared with the grown group again.
        {{{0}, {1}, {2}, {3}}, {{0, 1, 2}, {3}}, true},
        {{{0}, {1}, {2}, {3}, {4}, {5}}, {{0, 1, 2}, {3, 4, 5}}, true},
        {{{0, 1}, {2, 3, 4, 5}}, {{0, 1, 2, 3, 4, 5}}, true},
        {{{3, 4, 5}, {0, 1, 2}}, {{3, 4, 5}, {0, 1, 2}}, false},
        {{{2, 3}, {0, 1}, {4, 5}}, {{2, 3}, {0, 1}, {4, 5}}, false},
        {{{1}, {0}, {2}}, {{1}, {0}, {2}}, false},
        {{{5}, {0, 1}, {2, 3}, {4}}, {{5}, {0, 1, 2, 3, 4}}, false},
        {{{4}, {0, 1}, {2, 3}, {5}}, {{4}, {0, 1, 2, 3}, {5}}, false},
        {{{0}, {2}, {1}, {3}}, {{0}, {2}, {1}, {3}}, false},
        {{{1, 2}, {3}, {0}}, {{1, 2, 3}, {0}}, false},
    };
    for (const Case& c : table) {
        unshred->SetLayoutForTest(c.before);
        // The six single strips trace like this. At place 0, {0} takes in {1}. At place 1, {2}
        // joins {0, 1} on its left, which brings {3} to place 1, where it takes in {4}. At place
        // 2, {5} joins {3, 4}. The walk ends with {0, 1, 2} and {3, 4, 5} side by side, never
        // compared again.
        unshred->MergeGroups();
        EXPECT_EQ(unshred->GetLayout(), c.after);
        EXPECT_EQ(unshred->IsWinLayout(), c.won);
    }
}

TEST_F(UnshredFlyerTest, TheWinTakesOneGroupOrTwoThatContinueEachOther)
{
    // Two groups have to count as a win because the merge walk can leave {0, 1, 2} and {3, 4, 5}
    // unjoined. Three groups do not win even in the right order, and SetLayoutForTest leaves them
    // unmerged, so the win test sees exactly the rows given here.
    const std::vector<std::pair<Layout, bool>> table = {
        {{{0, 1, 2, 3, 4, 5}}, true},
        {{{0, 1}, {2, 3, 4, 5}}, true},
        {{{0, 1, 2}, {3, 4, 5}}, true},
        {{{3, 4, 5}, {0, 1, 2}}, false},
        {{{2, 3, 4, 5}, {0, 1}}, false},
        {{{0}, {1}, {2, 3, 4, 5}}, false},
    };
    for (const auto& [layout, won] : table) {
        unshred->SetLayoutForTest(layout);
        EXPECT_EQ(unshred->IsWinLayout(), won);
    }
}

TEST_F(UnshredFlyerTest, TheIntroBoxHoldsTheClockUntilItIsClosed)
{
    StartRound();
    EXPECT_EQ(game.script.splashHidden, 1);
    FakeDialogs::Dialog* box = dialogs.Shown(115);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(Narrow(box->box.text), "Put the flyer back together.");
    EXPECT_FALSE(box->box.centred);
    EXPECT_EQ(box->box.at, FrPoint(250, 150));
    EXPECT_EQ(box->box.textPos, FrPoint(20, 20));
    EXPECT_EQ(box->box.verticalJustification, 4);
    EXPECT_EQ(box->box.cast, unshred->GetScreenCast());
    ASSERT_NE(unshred->GetBubble(), nullptr);
    EXPECT_EQ(unshred->GetClock()->GetRemaining(), 90000);
    // Two seconds pass with the box open and the clock must still show the full 90 seconds; it
    // runs only from the closing of the box.
    Run(2000);
    EXPECT_EQ(unshred->GetClock()->GetRemaining(), 90000);
    CloseIntro();
    EXPECT_EQ(unshred->GetBubble(), nullptr);
    Run(1000);
    EXPECT_NEAR(unshred->GetClock()->GetRemaining(), 89000, 50);
    // The strips were spread from the deck into the row.
    int before = 0;
    for (const auto& group : unshred->GetGroups()) {
        // The address difference is the group's index in the vector, and before counts the strips
        // to its left. With single strips the third group stands at 170 + 2 x 10 + 2 x 80 = 350.
        EXPECT_EQ(group->GetStrips()[0]->GetX(), 170 + (&group - &unshred->GetGroups()[0]) * 10 + before * 80);
        before += group->Size();
    }
}

TEST_F(UnshredFlyerTest, ClickingSelectsLowersAndSwaps)
{
    StartRound();
    CloseIntro();
    // Replaces the random deal with a row in which no strip is followed by its successor, so any
    // join seen later comes from the swap.
    unshred->SetLayoutForTest({{4}, {1}, {5}, {3}, {0}, {2}});
    ClickStrip(1);
    EXPECT_TRUE(Strip(1)->IsSelected());
    EXPECT_EQ(Strip(1)->GetY(), 170);
    // The selected group again: it only comes down.
    ClickStrip(1);
    EXPECT_FALSE(Strip(1)->IsSelected());
    EXPECT_EQ(Strip(1)->GetY(), 200);
    EXPECT_EQ(unshred->GetLayout(), (Layout{{4}, {1}, {5}, {3}, {0}, {2}}));
    EXPECT_EQ(Sounds("AU_SHUFFLING"), 0);
    // Two groups swap places; 0 and 1, and 3 and 4, then stand side by side and join.
    Swap(4, 0);
    // One frame is run before the state and the sound are checked. The swap made the row 0, 1, 5,
    // 3, 4, 2, from which the merge walk left four groups.
    Frame();
    EXPECT_EQ(unshred->GetState(), 4);
    EXPECT_EQ(Sounds("AU_SHUFFLING"), 1);
    EXPECT_EQ(unshred->GetLayout(), (Layout{{0, 1}, {5}, {3, 4}, {2}}));
    ASSERT_TRUE(RunUntil([this] { return !StripsMoving(); }));
    EXPECT_EQ(Strip(0)->GetX(), 170);
    EXPECT_EQ(Strip(1)->GetX(), 250);
    // Two strips and one offset stand before it: 170 + 160 + 10.
    EXPECT_EQ(Strip(5)->GetX(), 340);
    EXPECT_FALSE(unshred->IsWon());
}

TEST_F(UnshredFlyerTest, PuttingTheFlyerTogetherWinsTheSecondsLeftAndSendsThePetHome)
{
    // With two pets found the deal may take either, so the checks at the end ask for the dealt
    // pet's id and expect one pet to remain.
    state->AddFoundPet(u"rex");
    StartRound();
    CloseIntro();
    unshred->SetLayoutForTest({{0}, {2}, {1}, {3, 4, 5}});
    // The swap gives {0}, {1}, {2}, {3, 4, 5}. The walk joins the first three and stops at two
    // groups that continue each other, which is already a win.
    Swap(2, 1);
    EXPECT_TRUE(unshred->IsWon());
    EXPECT_EQ(unshred->GetLayout(), (Layout{{0, 1, 2}, {3, 4, 5}}));
    const int remaining = unshred->GetClock()->GetRemaining();
    // State 6 comes 2 x MoveTime later; clicks no longer swap.
    ClickStrip(5);
    ClickStrip(0);
    EXPECT_EQ(unshred->GetLayout(), (Layout{{0, 1, 2}, {3, 4, 5}}));
    ASSERT_TRUE(RunUntil([this] { return EndDialog() != nullptr; }));
    EXPECT_EQ(EndDialog()->type, 5);
    EXPECT_EQ(EndDialog()->owner, unshred.get());
    EXPECT_EQ(Narrow(EndDialog()->description->GetFileName()), "cfg/dmini1comp.cfg");
    EXPECT_EQ(EndDialog()->GetCast(), manager->GetCast());
    EXPECT_EQ(Sounds("AU_WIN"), 1);
    // Only whole seconds pay, 5 each: 88300 ms gives 88 x 5 = 440. The clock may cross a second
    // between the reading above and the award, as from 88300 to 87700, which gives 435; hence the
    // tolerance of one second's pay.
    EXPECT_NEAR(Pending(), remaining / 1000 * 5, 5);
    EXPECT_EQ(unshred->GetClock()->GetRemaining(), 0);
    // The assembled flyer slides in with its header and footer.
    ASSERT_TRUE(RunUntil([this] { return !StripsMoving(); }));
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(Strip(k)->GetX(), 240 + k * 80) << "strip " << k;
        EXPECT_EQ(Strip(k)->GetY(), 79);
    }
    ASSERT_TRUE(RunUntil([this] { return !unshred->GetFooterImage()->IsMoving(); }));
    EXPECT_TRUE(unshred->GetFoundImage()->IsVisible());
    EXPECT_EQ(unshred->GetFoundImage()->GetX(), 240);
    EXPECT_EQ(unshred->GetFoundImage()->GetY(), 9);
    EXPECT_EQ(unshred->GetFooterImage()->GetY(), 486);
    // Kept before the dialog is closed, because closing it moves the pending amount into the
    // state's donations.
    const int won = Pending();

    dialogs.PressEndDialog();
    ASSERT_TRUE(RunUntil([this] { return state->GetLevel() == 3; }));
    EXPECT_EQ(state->GetDonations()->GetValue(), 1000 + won);
    // -1 means the pet is no longer among the found ones; 0 or more would be its index.
    EXPECT_EQ(state->FindFoundPet(unshred->GetPetId()), -1);
    EXPECT_EQ(state->GetFoundPetCount(), 1);
    EXPECT_GE(game.script.slotUpdates, 1);
    EXPECT_NE(events.Joined().find("cutscene intro3"), std::string::npos);
}

TEST_F(UnshredFlyerTest, AFirstLossRepeatsTheRoundAndASecondOneGoesOn)
{
    StartRound();
    CloseIntro();
    Run(90000);
    ASSERT_TRUE(RunUntil([this] { return EndDialog() != nullptr; }));
    EXPECT_EQ(unshred->GetState(), 5);
    EXPECT_EQ(EndDialog()->type, 6);
    EXPECT_EQ(Narrow(EndDialog()->description->GetFileName()), "cfg/dmini1fail.cfg");
    EXPECT_EQ(Sounds("AU_LOSE"), 1);
    EXPECT_EQ(Pending(), -50);
    EXPECT_EQ(unshred->GetClock()->GetRemaining(), 0);

    // OK: the loss counts, the donations are committed and the same step runs again.
    events.Clear();
    dialogs.PressEndDialog();
    ASSERT_TRUE(RunUntil([this] { return unshred->GetFailureCount() == 1; }));
    EXPECT_EQ(state->GetDonations()->GetValue(), 950);
    EXPECT_EQ(events.Joined(), "unshred");
    // The full clock distinguishes the new round from the lost one, whose clock stood at 0. It
    // stays full here because the intro box is open again.
    ASSERT_TRUE(RunUntil([this] { return unshred->GetState() == 2 && unshred->GetClock()->GetRemaining() == 90000; }));
    EXPECT_EQ(unshred->GetDonationBox()->GetPending(), 0);
    EXPECT_EQ(state->GetLevel(), 2);
    EXPECT_EQ(state->FindFoundPet(u"mia"), 0);

    // A second loss: the pet goes home all the same and the count starts again.
    CloseIntro();
    Run(90000);
    ASSERT_TRUE(RunUntil([this] { return EndDialog() != nullptr; }));
    dialogs.PressEndDialog();
    ASSERT_TRUE(RunUntil([this] { return state->GetLevel() == 3; }));
    EXPECT_EQ(unshred->GetFailureCount(), 0);
    EXPECT_EQ(state->FindFoundPet(u"mia"), -1);
    // Each loss costs 50 and is committed once: 1000, then 950, then 900.
    EXPECT_EQ(state->GetDonations()->GetValue(), 900);
}

TEST_F(UnshredFlyerTest, NextAfterALossGoesOnAndKeepsThePet)
{
    StartRound();
    CloseIntro();
    Run(90000);
    ASSERT_TRUE(RunUntil([this] { return EndDialog() != nullptr; }));
    // 3 is the Next button, while the call without an argument presses OK. Next moves on after the
    // very first loss and still commits the 50 lost, but the pet stays in the found list.
    dialogs.PressEndDialog(3);
    ASSERT_TRUE(RunUntil([this] { return state->GetLevel() == 3; }));
    EXPECT_EQ(state->FindFoundPet(u"mia"), 0);
    EXPECT_EQ(unshred->GetFailureCount(), 0);
    EXPECT_EQ(state->GetDonations()->GetValue(), 950);
}

TEST_F(UnshredFlyerTest, TimeRunningOutAfterTheFlyerIsTogetherStillWins)
{
    StartRound();
    CloseIntro();
    unshred->SetLayoutForTest({{0}, {2}, {1}, {3, 4, 5}});
    // Less than the 600 ms between the winning swap and the win.
    unshred->GetClock()->Start(0);
    unshred->GetClock()->Start(1);
    // About 300 ms of the clock's one second remain, so it runs out within the 600 ms, twice the
    // move time of 300, that lie between the swap and the result.
    Run(700);
    Swap(2, 1);
    ASSERT_TRUE(unshred->IsWon());
    ASSERT_TRUE(RunUntil([this] { return EndDialog() != nullptr; }));
    EXPECT_EQ(EndDialog()->type, 5);
    EXPECT_EQ(Sounds("AU_LOSE"), 0);
    // Runs on past the result to show that the expired clock does not bring up a second dialog.
    Run(1000);
    EXPECT_EQ(dialogs.made.size(), 2u); // the intro box and the one result
}

TEST_F(UnshredFlyerTest, TheMessageBoxClosedAfterTheRoundLeadsOn)
{
    StartRound();
    CloseIntro();
    Run(90000);
    ASSERT_TRUE(RunUntil([this] { return unshred->GetState() == 5 && EndDialog(); }));
    // The arguments begin with the dialog's id and the item pressed. Item 1 of box 115, arriving
    // in the lost round's state 5, leads to state 9; the two calls after it differ in one of these
    // and must leave the state alone.
    unshred->DialogButtonClicked(115, 1, 1);
    EXPECT_EQ(unshred->GetState(), 9);
    unshred->DialogButtonClicked(115, 2, 1); // another item: nothing
    unshred->DialogButtonClicked(110, 1, 1); // another dialog: nothing
    EXPECT_EQ(unshred->GetState(), 9);
}

TEST_F(UnshredFlyerTest, RestartKeepsTheFailureCountAndDropsWhatTheRoundEarned)
{
    StartRound();
    CloseIntro();
    Run(90000);
    ASSERT_TRUE(RunUntil([this] { return EndDialog() != nullptr; }));
    dialogs.PressEndDialog();
    ASSERT_TRUE(RunUntil([this] { return unshred->GetFailureCount() == 1 && unshred->GetState() == 2; }));
    CCommonDonationBox* box = unshred->GetDonationBox();
    // Pending and not yet committed, so the restart has something to drop.
    box->AddDonations(70);
    unshred->Restart();
    // The old pointer serves only for comparing addresses and is not followed after the restart.
    EXPECT_NE(unshred->GetDonationBox(), box);
    EXPECT_EQ(unshred->GetDonationBox()->GetPending(), 0);
    EXPECT_EQ(unshred->GetFailureCount(), 1);
    // The pet and the groups belong to a deal, so they stay empty until the next one.
    EXPECT_EQ(unshred->GetPetId(), u"");
    EXPECT_TRUE(unshred->GetGroups().empty());
    EXPECT_FALSE(unshred->IsWon());
}

TEST_F(UnshredFlyerTest, TheReplaySwitchStartsAgainInsteadOfEnding)
{
    // Written before the round starts. With this value a lost round leads straight back to the
    // unshred step, with neither the result dialog nor the losing sound.
    framework->GetGameConfig()->Write(u"game", u"tovo_hack", 888);
    StartRound();
    CloseIntro();
    // Drops the events of the first start, so that a joined text of exactly "unshred" can only
    // come from the step being run again.
    events.Clear();
    Run(90000);
    ASSERT_TRUE(RunUntil([this] { return events.Joined() == "unshred"; }));
    EXPECT_EQ(EndDialog(), nullptr);
    EXPECT_EQ(Sounds("AU_LOSE"), 0);
}

} // namespace

namespace {

// Offsets from the file at the ends of the int range: the row is laid out without overflow
// (the sanitizer build stops at one), the first group standing at Pos as always.
TEST_F(UnshredFlyerTest, AnOffsetAtTheEndOfTheIntRangeLaysTheRowOutWithoutOverflow)
{
    for (const char* offset : {"-2147483648", "2147483647"}) {
        ReleaseScreens();
        std::string text = ReadFile("cfg/unshredflyer.cfg");
        const size_t at = text.find("Offset=");
        ASSERT_NE(at, std::string::npos);
        // Exchanges the whole line up to its end, whatever value it holds, so the second pass can
        // overwrite what the first one wrote.
        text.replace(at, text.find('\n', at) - at, std::string("Offset=") + offset);
        WriteConfig("cfg/unshredflyer.cfg", text);
        MakeUnshred();
        unshred->SetLayoutForTest({{3, 4}, {0}, {5, 1, 2}});
        unshred->ArrangeGroups(true);
        // No offset stands before the first group, so its place is exact for both values. The
        // second would stand at 170 + 160 + 2147483647, beyond the int range, so its corner is
        // only computed and not compared with a number.
        EXPECT_EQ(unshred->GetGroups()[0]->GetStrips()[0]->GetX(), 170) << offset;
        (void)unshred->GetGroups()[1]->GetLeft();
        (void)unshred->GetGroups()[1]->GetTop();
    }
}

} // namespace
