// Every member a mini-game makes has one owner and goes once: whole rounds with the game's own
// dialogs, restarts and replaced dialogs included, leave no object alive behind them. (A member
// deleted twice stops the run: the allocator's check in a plain build, AddressSanitizer in the
// sanitizer build, whose leak checker watches the same rounds.)
#include <gtest/gtest.h>

#include "dialogs/CastMemberDialog.h"
#include "dialogs/DialogItem.h"
#include "game/minigames/CCage.h"
#include "game/minigames/CFlyer.h"
#include "game/minigames/CFlyerStrip.h"
#include "game/minigames/CFlyerStripsGroup.h"
#include "game/minigames/MiniGameTestSupport.h"
#include "game/state/CGameDonations.h"
#include "game/state/MTF_GameStateData.h"
#include "sprites/Cast.h"
#include "sprites/CastMemberImage.h"

using namespace game_test;

namespace {

constexpr int kLastObjectNumber = 99998;

class MiniGameOwnershipTest : public MiniGameFixture {
protected:
    void SetUp() override
    {
        MiniGameFixture::SetUp();
        MiniGameDialogs::Install(nullptr);
    }

    // Object numbers from here on fall in slots of the name table that no live object holds,
    // with room for span objects, so that every object made from here on can be told apart.
    int FreshNumbers(int span)
    {
        auto empty = [](int from, int n) {
            for (int i = from; i < from + n; ++i)
                if (!Debug::TableNameForTest(i).empty())
                    return false;
            return true;
        };
        int start = Debug::NextObjectNumberForTest();
        if (start + span > kLastObjectNumber || !empty(start, span)) {
            start = 1000;
            while (start + span <= kLastObjectNumber && !empty(start, span))
                start += 1000;
        }
        Debug::SetNextObjectNumberForTest(start);
        return start;
    }
    // The objects made since the mark that are still alive.
    std::vector<std::string> AliveSince(int mark)
    {
        std::vector<std::string> alive;
        for (int n = mark; n < Debug::NextObjectNumberForTest(); ++n) {
            const std::u16string name = Debug::TableNameForTest(n);
            if (!name.empty())
                alive.push_back(std::to_string(n) + " " + Narrow(name));
        }
        return alive;
    }
    // Presses a dialog's button where it is drawn, once it takes clicks (350 ms after it came up).
    void Press(CastMember* member, int id)
    {
        Run(500);
        auto* dialog = dynamic_cast<CastMemberDialog*>(member);
        ASSERT_NE(dialog, nullptr);
        DialogItem* button = dialog->GetItemByID(id);
        ASSERT_NE(button, nullptr);
        Click(dialog->GetX() + button->GetX() + 10, dialog->GetY() + button->GetY() + 10);
        Run(400);
    }
    void ClickStrip(int k)
    {
        ASSERT_TRUE(RunUntil([this] { return !StripsMoving(); }));
        CFlyerStrip* strip = Strip(k);
        if (!strip)
            FAIL() << "no strip " << k;
        ClickMember(strip);
    }

    // Unshred: lost by time (OK repeats the round), then won by a swap (OK sends the pet home).
    void PlayUnshredRounds()
    {
        framework->SeedRandom(99);
        state->SetLevel(2);
        state->SetLevelState(3);
        FoundPets({"mia"});
        MakeUnshred();
        game.script.ShowUnshredFlyerScreen(true);
        ASSERT_TRUE(RunUntil([this] { return Entered(unshred.get(), 2); }));
        Press(unshred->GetMessageBox(), 1);
        Run(90500);
        ASSERT_TRUE(RunUntil([this] { return unshred->GetEndDialog() != nullptr; }));
        Press(unshred->GetEndDialog(), 1);
        ASSERT_TRUE(RunUntil([this] { return unshred->GetFailureCount() == 1 && Entered(unshred.get(), 2); }));
        Press(unshred->GetMessageBox(), 1);
        unshred->SetLayoutForTest({{0}, {2}, {1}, {3, 4, 5}});
        ClickStrip(2);
        ClickStrip(1);
        ASSERT_TRUE(unshred->IsWon());
        ASSERT_TRUE(RunUntil([this] { return unshred->GetEndDialog() != nullptr; }));
        Press(unshred->GetEndDialog(), 1);
        ASSERT_TRUE(RunUntil([this] { return state->GetLevel() == 3; }));
        ReleaseScreens();
        Run(100);
    }

    // Match: a wrong pick, then every right one; the late flyer cue of the last; OK.
    void PlayMatchRound()
    {
        framework->SeedRandom(99); // the same pets both times
        state->SetLevel(1);
        state->SetLevelState(3);
        MakeMatch();
        game.script.ShowMatchFlyerScreen(true);
        Run(400);
        Press(match->GetMessageBox(), 1);
        bool wrongDone = false;
        while (!match->GetFlyers().empty() && match->GetState() < 7) {
            ASSERT_TRUE(RunUntil([this] {
                return (match->GetState() == 3 && !match->GetResult() && match->GetLeavingFlyers().empty()) ||
                       match->GetState() >= 7;
            }));
            if (match->GetState() >= 7)
                break;
            Run(300);
            const std::u16string pet = match->GetFlyers()[static_cast<size_t>(match->GetCurrent())]->GetPetId();
            int pick = -1;
            for (size_t i = 0; i < match->GetCages().size(); ++i) {
                CCage* cage = match->GetCages()[i];
                if (cage->IsOpen())
                    continue;
                if ((cage->GetPetId() == pet) != !wrongDone) {
                    pick = static_cast<int>(i);
                    break;
                }
            }
            ASSERT_GE(pick, 0);
            wrongDone = true;
            ClickMember(match->GetCages()[static_cast<size_t>(pick)]);
            Run(50);
        }
        ASSERT_TRUE(RunUntil([this] { return match->GetEndDialog() != nullptr; }, 20000));
        Press(match->GetEndDialog(), 1);
        ASSERT_TRUE(RunUntil([this] { return state->GetLevel() == 2; }));
        ReleaseScreens();
        Run(100);
    }
};

TEST_F(MiniGameOwnershipTest, AWholeUnshredRoundLeavesNothingBehind)
{
    // Once for the caches (pictures, fonts), then counted.
    PlayUnshredRounds();
    const int mark = FreshNumbers(40000);
    PlayUnshredRounds();
    ASSERT_LT(Debug::NextObjectNumberForTest() - mark, 40000);
    EXPECT_GT(Debug::NextObjectNumberForTest() - mark, 100); // the round did make objects
    EXPECT_EQ(AliveSince(mark), std::vector<std::string>{});
}

TEST_F(MiniGameOwnershipTest, AWholeMatchRoundLeavesNothingBehind)
{
    PlayMatchRound();
    const int mark = FreshNumbers(40000);
    PlayMatchRound();
    ASSERT_LT(Debug::NextObjectNumberForTest() - mark, 40000);
    EXPECT_GT(Debug::NextObjectNumberForTest() - mark, 100);
    EXPECT_EQ(AliveSince(mark), std::vector<std::string>{});
}

TEST_F(MiniGameOwnershipTest, ReplacedDialogsAndPicturesGoOnceWhereverTheyAre)
{
    MiniGameDialogs::Install(&dialogs);
    FoundPets({"mia"});
    MakeUnshred();
    game.script.ShowUnshredFlyerScreen(true);
    Run(200);
    EXPECT_EQ(dialogs.alive, 1);
    // A box still up, then one that closed: each replaced box goes.
    unshred->Restart();
    unshred->ChangeState(1);
    Run(200);
    EXPECT_EQ(dialogs.alive, 1);
    dialogs.PressMessageBox(115, unshred.get());
    unshred->ChangeState(1);
    Run(200);
    EXPECT_EQ(dialogs.alive, 1);
    // The result dialog twice in a row (a second loss while the first was up).
    unshred->ChangeState(5);
    Run(50);
    unshred->ChangeState(5);
    Run(50);
    EXPECT_EQ(dialogs.alive, 2);
    dialogs.Shown(MiniGameDialogs::kEndDialogId)->Close();
    unshred->ChangeState(5);
    Run(50);
    EXPECT_EQ(dialogs.alive, 2);
    ReleaseScreens();
    EXPECT_EQ(dialogs.alive, 0);
}

TEST_F(MiniGameOwnershipTest, APictureThatLeavesItsCastByItselfIsDeletedOnce)
{
    // The result picture's script takes it out of the cast, or deletes it, when it is done.
    for (const char* how : {"RemoveOnDone=1", "DeleteOnDone=1"}) {
        WriteConfig("cfg/animations/FlyerMatch/matching_result.cfg",
                    std::string("[Init]\nImage=img_match_right\n") + how +
                        "\n[Init1]\nImage=img_match_wrong\n\n[State0]\nChangeState=1,100\n\n[State1]\nDone=1\n");
        MakeMatch();
        MTF_GameStateData* round = state->GetMatchState();
        round->state = 2;
        round->flyerPets = {u"rex", u"mia"};
        round->flyerMatched = {false, false};
        round->cagePets = {u"rex", u"mia"};
        round->cageMatched = {false, false};
        round->secondsLeft = 30;
        game.script.ShowMatchFlyerScreen(false);
        // Both pictures once, for the image cache.
        for (int n : {0, 1}) {
            match->ShowMatchingResult(n);
            ASSERT_TRUE(RunUntil([this] { return match->GetResult() == nullptr; }, 2000));
        }
        Run(400);
        const int mark = FreshNumbers(20000);
        match->ShowMatchingResult(1);
        CastMemberImage* result = match->GetResult();
        ASSERT_NE(result, nullptr);
        ASSERT_TRUE(RunUntil([this] { return match->GetResult() == nullptr; }, 2000));
        Frame();
        EXPECT_FALSE(manager->GetCast()->Contains(result));
        // A picture replaced while it still shows goes too.
        match->ShowMatchingResult(0);
        match->ShowMatchingResult(1);
        match->ShowMatchingResult(-1);
        Run(100);
        ReleaseScreens();
        EXPECT_EQ(AliveSince(mark), std::vector<std::string>{}) << how;
    }
}

} // namespace
