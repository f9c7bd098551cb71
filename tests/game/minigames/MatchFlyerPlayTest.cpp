// Match the flyer played on the dummy drivers with a driven clock: the intro box, right and
// wrong picks, winning, losing by time, late cues, and leaving and resuming a round.
#include <gtest/gtest.h>

#include "game/minigames/CCage.h"
#include "game/minigames/CFlyer.h"
#include "game/minigames/MiniGameTestSupport.h"
#include "game/state/CGameDonations.h"
#include "game/state/MTF_GameStateData.h"
#include "game/widgets/CCommonDonationBox.h"
#include "game/widgets/CGameTimer.h"
#include "sprites/Cast.h"
#include "sprites/CastMemberImage.h"
#include "sprites/CastMemberTextImage.h"

using namespace game_test;

namespace {

// Plays rounds of the flyer-matching screen with simulated clicks and fake dialogs, then checks
// its state, money, clock and saved data. A test usually begins with StartRound, which deals a new
// round, or Resume, which stores a chosen one and shows it again; both stop once Waiting holds.
// From there a pick takes the screen from state 3 to 4, then to 5 if right or 6 if wrong, and back
// to 3, or on to 7 for a won and 8 for a lost round. Money gathers in the donation box and joins
// the game's donations after the end dialog is pressed.
class MatchFlyerPlayTest : public MiniGameFixture {
protected:
    void SetUp() override
    {
        MiniGameFixture::SetUp();
        state->GetDonations()->SetValue(1000);
        MakeMatch();
    }
    // A new round shown as the game script shows it, up to the first flyer open.
    void StartRound()
    {
        game.script.ShowMatchFlyerScreen(true);
        // A failed ASSERT in a helper returns from the helper only; the calling test still runs
        // its next lines.
        ASSERT_TRUE(RunUntil([this] { return Waiting(); }));
    }
    // Waiting for a pick, the current flyer open in front.
    bool Waiting()
    {
        // The state alone is not enough: a result picture or a leaving flyer may still be on
        // screen in state 3. The test for a negative current index must also come before the
        // lookup below, which casts it to size_t.
        if (match->GetState() != 3 || match->GetCurrent() < 0 || match->GetResult() || !match->GetLeavingFlyers().empty())
            return false;
        CFlyer* flyer = match->GetFlyers()[static_cast<size_t>(match->GetCurrent())];
        return !flyer->IsMoving() && flyer->GetNameLine()->IsVisible();
    }
    void CloseIntro() { dialogs.PressMessageBox(110, match.get()); }
    // Finds the first closed cage of the pet, skipping open ones. The result is -1 when there is
    // none, and Pick casts its argument to size_t unchecked, so -1 must not reach it.
    int Cage(const std::u16string& pet)
    {
        for (size_t i = 0; i < match->GetCages().size(); ++i)
            if (match->GetCages()[i]->GetPetId() == pet && !match->GetCages()[i]->IsOpen())
                return static_cast<int>(i);
        return -1;
    }
    std::u16string CurrentPet() { return match->GetFlyers()[static_cast<size_t>(match->GetCurrent())]->GetPetId(); }
    // Needs a current flyer, because CurrentPet indexes the flyers with it.
    int WrongCage()
    {
        for (size_t i = 0; i < match->GetCages().size(); ++i)
            if (match->GetCages()[i]->GetPetId() != CurrentPet() && !match->GetCages()[i]->IsOpen())
                return static_cast<int>(i);
        return -1;
    }
    void Pick(int cage) { ClickMember(match->GetCages()[static_cast<size_t>(cage)]); }
    // A pick and its result, until the next flyer waits (or the round is over).
    void PickAndWait(int cage)
    {
        Pick(cage);
        // The click has to take effect at once. If the state were still 3, Waiting would hold
        // straight away and the wait below would end without a judged pick.
        ASSERT_EQ(match->GetState(), 4);
        ASSERT_TRUE(RunUntil([this] { return Waiting() || match->GetState() >= 7; }));
    }
    // Money won or lost in this round so far, which can be negative; state->GetDonations() holds
    // the committed sum.
    int Pending() { return match->GetDonationBox()->GetPending(); }
    // In milliseconds, whereas a saved round keeps whole seconds.
    int Remaining() { return match->GetClock()->GetRemaining(); }
    // A saved round in progress; the screen shows it again (state 1).
    void Resume(const std::vector<std::pair<std::string, bool>>& flyers,
                const std::vector<std::pair<std::string, bool>>& cages, int seconds)
    {
        // The round must be stored before the screen is shown, since showing it with false picks
        // up the stored one. Seconds come back as milliseconds: 50 gives a clock of 50000.
        SaveRound(flyers, cages, seconds);
        game.script.screenType = 0; // coming from another screen
        game.script.ShowMatchFlyerScreen(false);
        ASSERT_TRUE(RunUntil([this] { return Waiting(); }));
    }
    int Sounds(const std::string& name) { return static_cast<int>(std::count(sounds.begin(), sounds.end(), name)); }
};

TEST_F(MatchFlyerPlayTest, TheClockWaitsForTheIntroBox)
{
    StartRound();
    EXPECT_EQ(game.script.splashHidden, 1);
    // Compares the whole map, so a change to any other button fails as well.
    EXPECT_EQ(game.script.uiButtons, (std::map<int, bool>{{101, false}}));
    // The top of the left stack (the last closed flyer) opened in front.
    EXPECT_EQ(match->GetCurrent(), 7);
    CFlyer* flyer = match->GetFlyers()[7];
    EXPECT_TRUE(flyer->IsOpen());
    EXPECT_EQ(flyer->GetPriority(), 10);
    EXPECT_TRUE(flyer->GetNameLine()->IsVisible()); // cue point 1 of the opening
    // Three seconds with the intro box up must not cost any time; the clock starts once the box is
    // closed.
    Run(3000);
    EXPECT_EQ(Remaining(), 60000);
    CloseIntro();
    EXPECT_EQ(match->GetBubble(), nullptr);
    Run(2000);
    EXPECT_NEAR(Remaining(), 58000, 50);
}

TEST_F(MatchFlyerPlayTest, ARightPickEarnsFiveHundredAndTakesThePetsFlyersOff)
{
    StartRound();
    CloseIntro();
    // Kept from before the pick, because the matched flyer leaves the list and another becomes
    // current.
    const std::u16string pet = CurrentPet();
    const int cage = Cage(pet);
    Pick(cage);
    EXPECT_EQ(match->GetState(), 4);
    EXPECT_EQ(match->GetSelected(), cage);
    ASSERT_TRUE(RunUntil([this] { return match->GetState() == 5; }));
    EXPECT_EQ(Pending(), 500);
    EXPECT_EQ(Sounds("AU_ITEM_FOUND"), 1);
    ASSERT_NE(match->GetResult(), nullptr);
    EXPECT_EQ(Narrow(match->GetResult()->GetName()), "MatchingResult");
    EXPECT_EQ(match->GetResult()->GetCast(), manager->GetCast());
    // The matched flyer has already moved from the list of 8 to the leaving list, though its card
    // is still being animated.
    EXPECT_EQ(match->GetFlyers().size(), 7u);
    ASSERT_EQ(match->GetLeavingFlyers().size(), 1u);
    EXPECT_EQ(match->GetLeavingFlyers()[0]->GetPetId(), pet);
    // The result goes, the next flyer opens; the leaving card goes when its animation ends.
    ASSERT_TRUE(RunUntil([this] { return Waiting(); }));
    EXPECT_EQ(match->GetSelected(), -1);
    EXPECT_TRUE(match->GetCages()[static_cast<size_t>(cage)]->IsOpen());
    EXPECT_NE(CurrentPet(), pet);
    EXPECT_EQ(state->GetDonations()->GetValue(), 1000); // nothing committed before the end
}

TEST_F(MatchFlyerPlayTest, APetWithTwoFlyersLosesBothAtARightPick)
{
    Resume({{"rex", false}, {"mia", false}, {"rex", false}, {"bo", false}, {"rex", false}},
           {{"bo", false}, {"rex", false}, {"mia", false}}, 50);
    // The last closed flyer is current: the third rex flyer.
    ASSERT_EQ(match->GetCurrent(), 4);
    // One pick removes every flyer of the pet, the open one and the two closed ones, but pays
    // once: the box holds 500, not 1500. The flyers left keep their order.
    PickAndWait(Cage(u"rex"));
    std::vector<std::string> left;
    for (CFlyer* f : match->GetFlyers())
        left.push_back(Narrow(f->GetPetId()));
    EXPECT_EQ(left, (std::vector<std::string>{"mia", "bo"}));
    EXPECT_EQ(Pending(), 500);
}

TEST_F(MatchFlyerPlayTest, AWrongPickCostsFiftyAndClosesTheCageAgain)
{
    StartRound();
    CloseIntro();
    const int cage = WrongCage();
    Pick(cage);
    // By the time state 6 is seen the pick is fully undone: the 50 is charged, the selection
    // cleared and the cage closed.
    ASSERT_TRUE(RunUntil([this] { return match->GetState() == 6; }));
    EXPECT_EQ(Pending(), -50);
    EXPECT_EQ(Sounds("AU_WRONG_ITEM"), 1);
    EXPECT_EQ(match->GetSelected(), -1);
    EXPECT_FALSE(match->GetCages()[static_cast<size_t>(cage)]->IsOpen());
    ASSERT_TRUE(RunUntil([this] { return Waiting(); }));
    // A wrong pick removes no flyer, so all 8 are still to be matched.
    EXPECT_EQ(match->GetFlyers().size(), 8u);
}

TEST_F(MatchFlyerPlayTest, PicksCountOnlyOnAClosedCageWhileWaiting)
{
    StartRound();
    CloseIntro();
    // Through the button handler: outside state 3, an open cage, a cage while one is chosen,
    // an id that is no cage.
    const int wrong = WrongCage();
    // Forces the screen out of state 3 so that the click below has to be ignored; the screen then
    // finds its own way back to waiting.
    match->ChangeState(2);
    match->ButtonClicked(800 + wrong, 1);
    EXPECT_EQ(match->GetSelected(), -1);
    ASSERT_TRUE(RunUntil([this] { return Waiting(); }));
    // Cage buttons have the ids 800 plus the cage's index. With 8 cages these are 800 to 807, so
    // 799 and 808 are the nearest ids on either side that must select nothing.
    match->ButtonClicked(799, 1);
    match->ButtonClicked(800 + static_cast<int>(match->GetCages().size()), 1);
    EXPECT_EQ(match->GetSelected(), -1);
    match->ButtonClicked(800 + wrong, 1);
    EXPECT_EQ(match->GetSelected(), wrong);
    // This would be the right cage, yet the first choice stands until its result is over.
    match->ButtonClicked(800 + Cage(CurrentPet()), 1);
    EXPECT_EQ(match->GetSelected(), wrong);
    ASSERT_TRUE(RunUntil([this] { return Waiting(); }));
    // An open cage takes no pick.
    const int right = Cage(CurrentPet());
    PickAndWait(right);
    ASSERT_EQ(match->GetState(), 3);
    match->ButtonClicked(800 + right, 1);
    EXPECT_EQ(match->GetSelected(), -1);
    EXPECT_EQ(match->GetState(), 3);
}

TEST_F(MatchFlyerPlayTest, WinningPaysTheWholeSecondsLeftAndGoesOnWithTheStoryline)
{
    FoundPets({"rex", "mia"});
    StartRound();
    CloseIntro();
    int remainingAtEnd = 0;
    while (!match->GetFlyers().empty()) {
        const int cage = Cage(CurrentPet());
        // Stops the test before -1 is used as an index.
        ASSERT_GE(cage, 0);
        Pick(cage);
        // The clock is at 0 by the time the end dialog is up, so the time left is read inside the
        // wait, when state 7 is first seen. The test for 0 keeps later frames from overwriting
        // that reading.
        ASSERT_TRUE(RunUntil([&] {
            if (match->GetState() == 7 && remainingAtEnd == 0)
                remainingAtEnd = Remaining();
            return Waiting() || match->GetState() >= 7;
        }));
    }
    ASSERT_TRUE(RunUntil([&] {
        if (match->GetState() == 7 && remainingAtEnd == 0)
            remainingAtEnd = Remaining();
        return dialogs.Shown(MiniGameDialogs::kEndDialogId) != nullptr;
    }));
    // At least one whole second must be left, or the bonus would be 0 and the sum below would not
    // test it.
    ASSERT_GT(remainingAtEnd, 1000);
    FakeDialogs::Dialog* end = dialogs.Shown(MiniGameDialogs::kEndDialogId);
    EXPECT_EQ(end->type, 3);
    EXPECT_EQ(end->owner, match.get());
    EXPECT_EQ(Narrow(end->description->GetFileName()), "cfg/dmini2comp.cfg");
    EXPECT_EQ(end->GetCast(), manager->GetCast());
    EXPECT_EQ(Sounds("AU_WIN"), 1);
    // The division comes first and drops the part second: 47300 ms left gives 47 * 10 = 470, and
    // with 8 * 500 a total of 4470.
    EXPECT_EQ(Pending(), 8 * 500 + remainingAtEnd / 1000 * 10);
    EXPECT_EQ(Remaining(), 0);
    EXPECT_GT(match->GetClock()->GetAnimLeft(), 0); // the shown time counts down
    EXPECT_NE(events.Joined().find("music stopped"), std::string::npos);

    dialogs.PressEndDialog();
    Run(400);
    // Pressing the button does not commit the money at once; it arrives by the time the level has
    // moved on.
    EXPECT_EQ(state->GetDonations()->GetValue(), 1000);
    ASSERT_TRUE(RunUntil([this] { return state->GetLevel() == 2; }));
    EXPECT_EQ(state->GetDonations()->GetValue(), 1000 + 8 * 500 + remainingAtEnd / 1000 * 10);
    EXPECT_EQ(state->GetFoundPetCount(), 0); // the matched pets went home
    EXPECT_GE(game.script.slotUpdates, 1);
    EXPECT_NE(events.Joined().find("cutscene intro2"), std::string::npos);
}

TEST_F(MatchFlyerPlayTest, RunningOutOfTimeCostsFiftyForEveryFlyerLeft)
{
    FoundPets({"rex", "mia"});
    Resume({{"rex", false}, {"mia", false}, {"bo", false}, {"kit", false}, {"pip", false}},
           {{"rex", false}, {"mia", false}, {"bo", false}, {"kit", false}, {"pip", false}}, 3);
    const std::u16string pet = CurrentPet(); // pip
    // A wrong pick restarts the paused clock.
    PickAndWait(pet == u"rex" ? Cage(u"mia") : Cage(u"rex"));
    ASSERT_TRUE(RunUntil([this] { return dialogs.Shown(MiniGameDialogs::kEndDialogId) != nullptr; }, 5000));
    EXPECT_EQ(match->GetState(), 8);
    FakeDialogs::Dialog* end = dialogs.Shown(MiniGameDialogs::kEndDialogId);
    EXPECT_EQ(end->type, 4);
    EXPECT_EQ(Narrow(end->description->GetFileName()), "cfg/dmini2fail.cfg");
    EXPECT_EQ(Sounds("AU_LOSE"), 1);
    // 50 for the wrong pick and 250 for the five flyers left make -300, which takes the 1000
    // donations down to 700.
    EXPECT_EQ(Pending(), -50 - 5 * 50);
    EXPECT_EQ(Remaining(), 0);
    dialogs.PressEndDialog();
    ASSERT_TRUE(RunUntil([this] { return state->GetLevel() == 2; }));
    EXPECT_EQ(state->GetDonations()->GetValue(), 1000 - 300);
    EXPECT_EQ(state->GetFoundPetCount(), 2); // no cage was opened: every pet stays
}

TEST_F(MatchFlyerPlayTest, TimeRunningOutDuringAPickDoesNotEndTheRound)
{
    Resume({{"rex", false}, {"mia", false}}, {{"rex", false}, {"mia", false}}, 1);
    // A resumed round has no intro box: the clock waits for a pick's result.
    EXPECT_EQ(dialogs.Shown(110), nullptr);
    EXPECT_EQ(Remaining(), 1000);
    // Longer than the single second left, so a running clock would have ended the round here.
    Run(1500);
    EXPECT_EQ(match->GetState(), 3);
    EXPECT_EQ(Remaining(), 1000);
    Pick(Cage(CurrentPet()));
    // Waits for 5 or anything later, so that a round ended by the clock also stops the wait and
    // the next check shows which came first.
    ASSERT_TRUE(RunUntil([this] { return match->GetState() >= 5; }));
    EXPECT_EQ(match->GetState(), 5); // the pick was judged before the time ran out
    ASSERT_TRUE(RunUntil([this] { return dialogs.Shown(MiniGameDialogs::kEndDialogId) != nullptr; }, 3000));
    EXPECT_EQ(match->GetState(), 8);
    // 500 for the matched pet less 50 for the one flyer still on the board: 450.
    EXPECT_EQ(Pending(), 500 - 50);
}

TEST_F(MatchFlyerPlayTest, ALateFlyerCueDoesNotReopenAFinishedRound)
{
    // The result picture (600 ms) ends before the leaving flyer (500 + 300 ms): the board is
    // empty and the round over when the flyer's cue comes.
    Resume({{"rex", false}}, {{"rex", false}}, 30);
    Pick(0);
    ASSERT_TRUE(RunUntil([this] { return match->GetState() == 7; }));
    ASSERT_EQ(match->GetLeavingFlyers().size(), 1u);
    // Kept to ask the cast about it later; the test does not read through the pointer once the
    // flyer has left the list.
    CFlyer* leaving = match->GetLeavingFlyers()[0];
    ASSERT_TRUE(RunUntil([this] { return match->GetLeavingFlyers().empty(); }));
    Frame();
    EXPECT_FALSE(match->GetScreenCast()->Contains(leaving));
    EXPECT_EQ(match->GetState(), 7);
    // Gives a late cue time to do harm: the state must stay 7, with no second dialog and no second
    // win sound.
    Run(1000);
    EXPECT_EQ(match->GetState(), 7);
    EXPECT_EQ(dialogs.made.size(), 1u);
    EXPECT_EQ(dialogs.Shown(MiniGameDialogs::kEndDialogId)->type, 3);
    EXPECT_EQ(Sounds("AU_WIN"), 1);
}

TEST_F(MatchFlyerPlayTest, ARoundSavedMidwayComesBackAsItWas)
{
    StartRound();
    CloseIntro();
    const std::u16string first = CurrentPet();
    PickAndWait(Cage(first));
    // A second pick is under way when the script leaves the screen.
    const std::u16string second = CurrentPet();
    const int chosen = Cage(second);
    Pick(chosen);
    ASSERT_EQ(match->GetState(), 4);
    // Short enough that the pick is not judged yet, so the save happens in the middle of it.
    Run(32);
    match->SaveGameState();
    MTF_GameStateData* round = state->GetMatchState();
    // 2 marks a round that can be resumed; the test of the saved state below meets 0 for nothing
    // to resume and 3 for a finished round.
    EXPECT_EQ(round->state, 2);
    ASSERT_EQ(round->flyerPets.size(), 7u);
    EXPECT_EQ(std::count(round->flyerPets.begin(), round->flyerPets.end(), first), 0);
    EXPECT_EQ(std::count(round->flyerMatched.begin(), round->flyerMatched.end(), true), 1); // the open one
    ASSERT_EQ(round->cagePets.size(), 8u);
    EXPECT_EQ(round->cagePets[static_cast<size_t>(chosen)], second);
    EXPECT_FALSE(round->cageMatched[static_cast<size_t>(chosen)]); // the cage being picked counts as closed
    // The one open cage is that of the first pet, matched before the save.
    EXPECT_EQ(std::count(round->cageMatched.begin(), round->cageMatched.end(), true), 1);
    const int seconds = round->secondsLeft;
    // The part second is lost in saving: 52700 ms is stored as 52 and comes back as 52000.
    EXPECT_EQ(seconds, Remaining() / 1000);

    match->SetScreenActive(false);
    game.script.screenType = 0;
    // Time spent on another screen must not come off the round.
    Run(5000);
    game.script.ShowMatchFlyerScreen(false);
    ASSERT_TRUE(RunUntil([this] { return Waiting(); }));
    EXPECT_EQ(match->GetFlyers().size(), 7u);
    EXPECT_EQ(match->GetSelected(), -1);
    EXPECT_TRUE(match->GetFlyers()[static_cast<size_t>(match->GetCurrent())]->IsOpen());
    EXPECT_EQ(Remaining(), seconds * 1000);
    EXPECT_EQ(dialogs.Shown(110), nullptr); // no intro box the second time
    Run(2000);
    EXPECT_EQ(Remaining(), seconds * 1000); // paused until a pick's result
    PickAndWait(Cage(CurrentPet()));
    Run(1000);
    EXPECT_LT(Remaining(), seconds * 1000);
}

TEST_F(MatchFlyerPlayTest, ARoundLeftDuringARightPicksResultKeepsThatPetMatched)
{
    StartRound();
    CloseIntro();
    const std::u16string pet = CurrentPet();
    const int chosen = Cage(pet);
    Pick(chosen);
    // Unlike a save in state 4, the pick has been judged here: its flyer is gone from the list, so
    // the cage has to be saved as matched.
    ASSERT_TRUE(RunUntil([this] { return match->GetState() == 5; }));
    match->SaveGameState();
    MTF_GameStateData* round = state->GetMatchState();
    EXPECT_EQ(std::count(round->flyerPets.begin(), round->flyerPets.end(), pet), 0);
    ASSERT_EQ(round->cagePets.size(), 8u);
    EXPECT_EQ(round->cagePets[static_cast<size_t>(chosen)], pet);
    EXPECT_TRUE(round->cageMatched[static_cast<size_t>(chosen)]);

    // Back on the screen the pet's cage stands open and every flyer left can still be matched.
    match->SetScreenActive(false);
    game.script.screenType = 0;
    game.script.ShowMatchFlyerScreen(false);
    ASSERT_TRUE(RunUntil([this] { return Waiting(); }));
    EXPECT_TRUE(match->GetCages()[static_cast<size_t>(chosen)]->IsOpen());
    // Seven flyers are left, so eight picks are enough; the limit turns a round that never empties
    // into a failure instead of an endless loop.
    for (int picks = 0; picks < 8 && !match->GetFlyers().empty(); ++picks) {
        const int cage = Cage(CurrentPet());
        ASSERT_GE(cage, 0) << Narrow(CurrentPet());
        Run(500); // the flyer's opening ends
        Pick(cage);
        ASSERT_EQ(match->GetState(), 4);
        ASSERT_TRUE(RunUntil([this] { return Waiting() || match->GetState() >= 7; }));
    }
    EXPECT_EQ(match->GetState(), 7);
    EXPECT_TRUE(match->GetFlyers().empty());
}

TEST_F(MatchFlyerPlayTest, TheRoundStateSavedFollowsTheScreen)
{
    CMatchFlyerScreen fresh(&game.script);
    // Saving from a screen that was never shown must not leave a round that looks resumable.
    fresh.SaveGameState();
    EXPECT_EQ(state->GetMatchState()->state, 0); // objects not made: nothing to resume
    Resume({{"rex", false}}, {{"rex", false}}, 30);
    Pick(0);
    ASSERT_TRUE(RunUntil([this] { return match->GetState() == 7; }));
    match->SaveGameState();
    EXPECT_EQ(state->GetMatchState()->state, 3); // over
}

TEST_F(MatchFlyerPlayTest, TheReplaySwitchStartsANewRoundInsteadOfEnding)
{
    framework->GetGameConfig()->Write(u"game", u"tovo_hack", 777);
    Resume({{"rex", false}}, {{"rex", false}}, 30);
    // Drops what resuming the round logged, so that the comparison below sees only what follows
    // the pick.
    events.Clear();
    Pick(0);
    // The resumed round had a single flyer, so a count of 8 can only come from a newly dealt one.
    ASSERT_TRUE(RunUntil([this] { return match->GetFlyers().size() == 8u; }));
    EXPECT_EQ(events.Joined(), "match");
    EXPECT_EQ(dialogs.Shown(MiniGameDialogs::kEndDialogId), nullptr);
    EXPECT_NE(dialogs.Shown(110), nullptr);
}

TEST_F(MatchFlyerPlayTest, WithoutPetsTheGameIsSkipped)
{
    // SetUp has already made a screen from the old catalogue; it is released before the catalogue
    // changes, and a new one is made afterwards.
    ReleaseScreens();
    ReloadCatalogue({{"hero", "Hero", true}});
    MakeMatch();
    game.script.ShowMatchFlyerScreen(true);
    // With no flyers to deal, the level moves on by itself: no dialog is made and the donations
    // stay as they were.
    ASSERT_TRUE(RunUntil([this] { return state->GetLevel() == 2; }));
    EXPECT_TRUE(match->GetFlyers().empty());
    EXPECT_EQ(dialogs.made.size(), 0u);
    EXPECT_EQ(state->GetDonations()->GetValue(), 1000);
}

TEST_F(MatchFlyerPlayTest, AnInactiveScreenHidesItsWidgetsAndItsClockStandsStill)
{
    StartRound();
    CloseIntro();
    Run(500);
    match->SetScreenActive(false);
    EXPECT_FALSE(match->GetClock()->IsVisible());
    EXPECT_FALSE(match->GetDonationBox()->IsVisible());
    // Read after the screen is switched off, so the same value must still be there three seconds
    // later.
    const int before = Remaining();
    Run(3000);
    EXPECT_EQ(Remaining(), before);
    match->SetScreenActive(true);
    EXPECT_TRUE(match->GetClock()->IsVisible());
    EXPECT_TRUE(match->GetDonationBox()->IsVisible());
    Run(1000);
    // The clock goes on from where it stood, without catching up on the three seconds spent
    // inactive.
    EXPECT_NEAR(Remaining(), before - 1000, 50);
}

} // namespace
