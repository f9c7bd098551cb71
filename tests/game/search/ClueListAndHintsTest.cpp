// The clue list's compaction in its corner cases, driven through RemoveClue, and the choice and
// the flight of the hint sparkles.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "game/search/CMClueText.h"
#include "game/search/CSearchConfigFile.h"
#include "game/search/CSearchScreenItem.h"
#include "game/search/SearchTestSupport.h"
#include "shell/Framework.h"

using namespace search_test;

namespace {

// Checks how the clue list closes up after a removal, and how a hint picks a clue and sends out
// its sparkles. The first fixture enters play at once, so its tests start with Ring, Lamp and Book
// shown and Key and Coin waiting below; they call RemoveClue directly, advance the clock with
// StepFor and read positions and pending moves from the lines. The second leaves entering to its
// tests, because some rewrite the configuration first.
class ClueListTest : public SearchFixture {
protected:
    void SetUp() override
    {
        SearchFixture::SetUp();
        EnterAndPlay();
    }
    CMClueText* Line(size_t slot) { return screen->GetClueLines()[slot].second; }
    // Compares the line's key, not its text, so "Coin" is found while the line reads "Coin (x2)".
    // Take the pointer before a removal: once the line's removal has played out, the line is gone.
    CMClueText* LineOf(const std::string& key)
    {
        for (const auto& line : screen->GetClueLines())
            if (Narrow(line.first) == key)
                return line.second;
        return nullptr;
    }
    static constexpr int kBase = 120, kSpacing = 20;
};

TEST_F(ClueListTest, TwoRemovalsBeforeTheMoveTravelTogether)
{
    CMClueText* book = LineOf("Book");
    ASSERT_EQ(book->GetY(), kBase + 2 * kSpacing);
    screen->RemoveClue(Item(kRing.id));
    StepFor(96);
    screen->RemoveClue(Item(kLamp.id));
    // Each removal adds one line to the distance owed: 2 x -20 = -40, from 160 to 120.
    EXPECT_EQ(book->GetPendingMove(), -2 * kSpacing);
    // The first step was scheduled for 1100 ms after the first removal, the second replaced it:
    // one move of two lines, 1050 ms after the second removal.
    StepFor(1040);
    // 1136 ms have passed since the first removal, so a step still scheduled for 1100 ms would
    // have shown here.
    EXPECT_EQ(book->GetY(), kBase + 2 * kSpacing);
    StepFor(32 + 300);
    EXPECT_EQ(book->GetY(), kBase);
    EXPECT_EQ(book->GetPendingMove(), 0);
    EXPECT_EQ(ClueTexts(), (std::vector<std::string>{"Book", "Key", "Coin (x2)"}));
}

TEST_F(ClueListTest, AMovingLineIsPutAtTheEndOfItsMoveFirst)
{
    CMClueText* book = LineOf("Book");
    screen->RemoveClue(Item(kRing.id));
    // A 300 ms move begun about 100 ms ago has covered roughly a third of its 20 pixels, so Book
    // stands strictly between 160 and 140.
    StepFor(1100 + 16 + 100); // Book is on its way up
    ASSERT_TRUE(book->IsMoving());
    const int before = book->GetY();
    EXPECT_LT(before, kBase + 2 * kSpacing);
    EXPECT_GT(before, kBase + kSpacing);
    screen->RemoveClue(Item(kLamp.id));
    // The jump to 140 gives the next move a whole line to start from; counting from the half-way
    // position would leave Book off the 20 pixel grid.
    EXPECT_EQ(book->GetY(), kBase + kSpacing);
    EXPECT_FALSE(book->IsMoving());
}

TEST_F(ClueListTest, ALineRemovedBeforeItsStepPlaysItsRemovalWhereItStands)
{
    CMClueText* lamp = LineOf("Lamp");
    screen->RemoveClue(Item(kRing.id));
    StepFor(200);
    screen->RemoveClue(Item(kLamp.id));
    EXPECT_EQ(lamp->GetY(), kBase + kSpacing);
    StepFor(1500);
    // Its removal ran to its end (and the line went); its step never ran.
    EXPECT_EQ(screen->GetRemovedClueLines().size(), 0u);
}

TEST_F(ClueListTest, RemovingTheLastLineMovesNothing)
{
    CSearchScreenItem* coin1 = Item(kCoin1.id);
    CSearchScreenItem* coin2 = Item(kCoin2.id);
    // Both coins share one line, so the first removal only takes the count off its text and the
    // second takes the line itself.
    screen->RemoveClue(coin1);
    EXPECT_EQ(Narrow(LineOf("Coin")->GetText()), "Coin");
    screen->RemoveClue(coin2);
    EXPECT_EQ(ClueTexts(), (std::vector<std::string>{"Ring", "Lamp", "Book", "Key (hidden)"}));
    for (size_t slot = 0; slot < 4; ++slot)
        EXPECT_EQ(Line(slot)->GetPendingMove(), 0);
    // A key no item carries changes nothing.
    screen->RemoveClue(coin2);
    EXPECT_EQ(screen->GetClueLines().size(), 4u);
}

TEST_F(ClueListTest, TheDisplayNameCarriesTheCount)
{
    EXPECT_EQ(screen->ClueDisplayName(u"Coin"), u"Coin (x2)");
    EXPECT_EQ(screen->ClueDisplayName(u"Ring"), u"Ring");
    EXPECT_EQ(screen->ClueDisplayName(u"Nothing"), u"Nothing");
    screen->RemoveClue(Item(kCoin1.id));
    EXPECT_EQ(screen->ClueDisplayName(u"Coin"), u"Coin");
    // The lookup is case-sensitive: the second coin still holds the "Coin" line, yet "coin" does
    // not find it.
    EXPECT_EQ(screen->FindClueLine(u"coin"), screen->GetClueLines().end());
}

class HintsTest : public SearchFixture {
protected:
    // Replaces everything from [Hints] up to [HintTextFont], so a key not passed in is absent, not
    // left at its earlier value. Both headings must be there in that order: without [Hints],
    // replace throws. Call it before EnterAndPlay.
    void UseConfig(const std::string& hints)
    {
        std::string text = ReadFile("cfg/searchscreen.cfg");
        const size_t from = text.find("[Hints]");
        const size_t to = text.find("[HintTextFont]");
        text.replace(from, to - from, "[Hints]\n" + hints + "\n");
        WriteFile("cfg/searchscreen.cfg", text);
    }
};

TEST_F(HintsTest, AfterEveryClueWasHintedTheNextHintCountsAllAgain)
{
    EnterAndPlay();
    for (CSearchScreenItem* item : screen->GetItems())
        item->SetHinted(item->IsClue());
    ASSERT_TRUE(screen->ShowHint());
    int hinted = 0;
    for (CSearchScreenItem* item : screen->GetItems())
        hinted += item->IsHinted() ? 1 : 0;
    // The marks of all six clues were cleared before the choice; had they stayed, this would be
    // six.
    EXPECT_EQ(hinted, 1);
}

TEST_F(HintsTest, TheFirstCandidatesOnly)
{
    EnterAndPlay();
    // Ring, lamp and book are the first three candidates; the rest are never chosen.
    for (unsigned seed = 1; seed < 60; ++seed) {
        Framework::SetSeed(seed);
        for (CSearchScreenItem* item : screen->GetItems())
            item->SetHinted(false);
        ASSERT_TRUE(screen->ShowHint());
        for (CSearchScreenItem* item : screen->GetItems()) {
            if (item->IsHinted()) {
                const std::u16string id = item->GetElementId();
                EXPECT_TRUE(id == u"item_001" || id == u"item_006" || id == u"item_005") << Narrow(id);
            }
        }
        StepFor(700);
    }
}

TEST_F(HintsTest, SixSparklesFlyOutOnTwoHalfCircles)
{
    UseConfig("SparklesCount=6\nRadius=40\nLifetime=600");
    EnterAndPlay();
    ASSERT_TRUE(screen->ShowHint());
    std::vector<std::pair<int, int>> start;
    for (CastMember* s : screen->GetSparkles())
        start.emplace_back(s->GetX(), s->GetY());
    // 592 ms is 37 frames of 16 ms, the last one inside the 600 ms lifetime: the sparkles still
    // exist and have flown 592 / 600 of 40, about 39.5 pixels.
    StepFor(592);
    // step 30 degrees-ish (180 / 6 = 30, then / 90 x 3.14): i < 3 go down and right, the rest up
    // and left, each about 40 pixels out.
    const auto& sparkles = screen->GetSparkles();
    ASSERT_EQ(sparkles.size(), 6u);
    for (size_t i = 0; i < sparkles.size(); ++i) {
        const int dx = sparkles[i]->GetX() - start[i].first;
        const int dy = sparkles[i]->GetY() - start[i].second;
        EXPECT_NEAR(std::sqrt(dx * dx + dy * dy), 40.0, 2.5) << i;
        if (i < 3) {
            EXPECT_GE(dx, 0) << i;
        } else {
            EXPECT_LE(dx, 0) << i;
        }
    }
    EXPECT_NEAR(sparkles[0]->GetY() - start[0].second, 40, 2);
    EXPECT_NEAR(sparkles[3]->GetY() - start[3].second, -40, 2);
}

TEST_F(HintsTest, OneSparkleFliesUpAsTheAlgorithmHasIt)
{
    UseConfig("SparklesCount=1\nRadius=40\nLifetime=600");
    EnterAndPlay();
    ASSERT_TRUE(screen->ShowHint());
    ASSERT_EQ(screen->GetSparkles().size(), 1u);
    CastMember* sparkle = screen->GetSparkles()[0];
    const int x = sparkle->GetX(), y = sparkle->GetY();
    StepFor(592);
    EXPECT_EQ(sparkle->GetX(), x);
    // Among six sparkles index 0 flies down; alone it flies up, which fits a half count of 1 / 2 =
    // 0 in integers that leaves no index for the first half circle.
    EXPECT_NEAR(sparkle->GetY(), y - 40, 2);
}

TEST_F(HintsTest, HintsGoOnlyToCluesWhoseLineIsShown)
{
    EnterAndPlay();
    // Three lines show (ring, lamp, book); the key's and the coins' wait below. Once the shown
    // three were hinted, the next hints start again among them.
    for (int round = 0; round < 8; ++round) {
        ASSERT_TRUE(screen->ShowHint()) << round;
        int hinted = 0;
        for (CSearchScreenItem* item : screen->GetItems()) {
            if (!item->IsHinted())
                continue;
            ++hinted;
            EXPECT_TRUE(screen->ConfirmClueClick(item)) << round << " " << Narrow(item->GetElementId());
        }
        // The marks pile up over the rounds: 1, 2, 3, then round 3 finds all three marked, starts
        // again and is back at 1.
        EXPECT_EQ(hinted, round % 3 + 1) << round;
        StepFor(700);
    }
}

TEST_F(HintsTest, AMissingSparkleCountShowsOneSparkle)
{
    UseConfig("Radius=40\nLifetime=600");
    EnterAndPlay();
    EXPECT_EQ(screen->GetConfig()->sparklesCount, 0);
    ASSERT_TRUE(screen->ShowHint());
    EXPECT_EQ(screen->GetSparkles().size(), 1u);
}

TEST_F(HintsTest, WithoutClueLinesShownNoClueCanBeTakenAndNoHintIsGiven)
{
    UseConfig("Radius=40\nLifetime=600");
    // The argument is evaluated before the call, so the file is read before WriteFile touches it.
    // The 12 characters are the whole line with its line break. The lambda returns a copy, so the
    // reference that replace gives back does not outlive text.
    WriteFile("cfg/searchscreen.cfg", [] {
        std::string text = ReadFile("cfg/searchscreen.cfg");
        const size_t at = text.find("ClueLines=3\n");
        return text.replace(at, 12, "");
    }());
    EnterAndPlay();
    EXPECT_EQ(screen->GetConfig()->clueLines, 0);
    EXPECT_FALSE(screen->ConfirmClueClick(Item(kRing.id)));
    EXPECT_FALSE(screen->ShowHint());
    EXPECT_TRUE(screen->GetSparkles().empty());
    EXPECT_FALSE(Item(kRing.id)->IsHinted());
}

TEST_F(HintsTest, NothingToHint)
{
    WriteFile("cfg/animations/SearchScreen/attic/searches.cfg", "[search_1_required]\nitem_008\n");
    EnterAndPlay();
    EXPECT_FALSE(screen->ShowHint());
    screen->DeleteScreenObjects();
    // With the objects deleted there are no items left to choose from, and the call must still
    // answer false.
    EXPECT_FALSE(screen->ShowHint());
}

} // namespace
