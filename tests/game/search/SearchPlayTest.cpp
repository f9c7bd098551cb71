// The attic played on the dummy drivers with a driven clock: clicks on items at their pixels,
// the clue list moving up, hints, wrong clicks, a win that saves, a loss by time that late cues
// cannot undo, and leaving the screen.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/search/CMClueText.h"
#include "game/search/CSearchConfigFile.h"
#include "game/search/CSearchScreenAnimation.h"
#include "game/search/CSearchScreenItem.h"
#include "game/search/SearchTestSupport.h"
#include "game/state/CGameHintsAgent.h"
#include "game/widgets/CCommonDonationBox.h"
#include "game/widgets/CCommonGameTimer.h"
#include "sprites/CastMemberText.h"

using namespace search_test;

namespace {

class SearchPlayTest : public SearchFixture {
protected:
    int Count(const std::string& sound) { return static_cast<int>(std::count(sounds.begin(), sounds.end(), sound)); }
    bool Logged(const std::string& event)
    {
        return std::find(events.events.begin(), events.events.end(), event) != events.events.end();
    }
    // Clicks an item and plays until its take-away animation is over.
    void Collect(const Placed& p)
    {
        Click(ScreenX(p), ScreenY(p));
        for (int i = 0; i < 100 && InScene(p); ++i)
            Step();
    }
    // The state last entered (a pause answers the play state it goes back to).
    int Entered() { return screen->GetPrevState(); }
    bool InScene(const Placed& p) { return Item(p.id) != nullptr; }
    CastMemberButton* HintButton() { return search.buttons[102]; }
    void PressHint() { Click(HintButton()->GetX() + 5, HintButton()->GetY() + 5); }
};

TEST_F(SearchPlayTest, EnteringLoadsThePropsAndStartsPlay)
{
    Make();
    for (CSearchScreenProp* prop : screen->GetProps())
        EXPECT_EQ(prop->GetImageResourceKey(), u"unloaded_visual");
    screen->ChangeState(CSearchScreen::kStateEnter);
    screen->SetScreenActive(true);
    EXPECT_EQ(screen->GetLoadingProps().size(), 3u);
    Step();
    EXPECT_EQ(screen->GetState(), CSearchScreen::kStateLoading);
    EXPECT_TRUE(Logged("music attic:1"));
    ASSERT_NE(screen->GetTimeLeftWidget(), nullptr);
    EXPECT_TRUE(screen->GetTimeLeftWidget()->IsVisible());
    EXPECT_TRUE(screen->IsTimerArmed());
    for (int i = 0; i < 50 && screen->GetState() != CSearchScreen::kStatePlay; ++i) {
        WaitForLoaders();
        Step();
    }
    EXPECT_EQ(screen->GetState(), CSearchScreen::kStatePlay);
    EXPECT_TRUE(Logged("splash off"));
    for (CSearchScreenProp* prop : screen->GetProps()) {
        EXPECT_TRUE(prop->IsLoaded());
        EXPECT_EQ(prop->GetState(), CSearchScreenProp::kStateShown);
        EXPECT_EQ(prop->GetLoader(), nullptr);
    }
    EXPECT_EQ(screen->GetProps()[0]->GetW(), 320);
    EXPECT_TRUE(screen->GetLoadingProps().empty());
    // The first three clue lines show, with the headings and the hints text.
    EXPECT_EQ(ClueTexts(), (std::vector<std::string>{"Ring", "Lamp", "Book", "Key (hidden)", "Coin (x2) (hidden)"}));
    EXPECT_EQ(Narrow(screen->GetHintsText()->GetText()), "2  Hints");
    EXPECT_TRUE(screen->GetRemainingNumberText()->IsVisible());
    EXPECT_EQ(Narrow(screen->GetRemainingNumberText()->GetText()), "6");
    EXPECT_TRUE(HintButton()->GetEnabled());
    EXPECT_FALSE(search.buttons[101]->GetEnabled());
    // The time runs only from the start of play.
    const int used = screen->GetTimeLeftWidget()->GetUsed();
    EXPECT_LT(used, 100);
    StepFor(1000);
    EXPECT_NEAR(screen->GetTimeLeftWidget()->GetUsed(), used + 1000, 20);
}

TEST_F(SearchPlayTest, AClickOnAnItemsPixelCollectsItButNotThroughItsHole)
{
    EnterAndPlay();
    CSearchScreenItem* ring = Item(kRing.id);
    // Through the hole the press reaches the screen: a wrong click.
    Click(ScreenX(kRing, kRing.size / 2), ScreenY(kRing, kRing.size / 2));
    EXPECT_EQ(ring->GetClickCount(), 0);
    EXPECT_EQ(Count("AU_WRONG_ITEM"), 1);
    EXPECT_EQ(screen->GetWrongClickCountdown(), 4);
    StepFor(600);
    // On its pixel: the item tells the scene, collects itself, the fly buzzes.
    Click(ScreenX(kRing), ScreenY(kRing));
    EXPECT_EQ(ring->GetClickCount(), 1);
    EXPECT_EQ(Count("AU_ITEM_FOUND"), 1);
    EXPECT_EQ(Entered(), CSearchScreen::kStateCollected);
    EXPECT_EQ(screen->GetState(), CSearchScreen::kStatePlay);
    EXPECT_EQ(ring->GetName(), u"Search.Item:item_001");
    EXPECT_EQ(ring->GetPriority(), 500);
    EXPECT_FALSE(ring->AllowInput());
    EXPECT_EQ(screen->GetWrongClickCountdown(), 4);
    EXPECT_EQ(screen->GetAnimations()[0]->GetState(), 10);
    // The take-away animation ends: the item leaves and the count drops.
    StepFor(400);
    EXPECT_FALSE(InScene(kRing));
    EXPECT_EQ(screen->GetItemsCollected(), 1);
    EXPECT_EQ(Narrow(screen->GetRemainingNumberText()->GetText()), "5");
    StepFor(200);
    EXPECT_EQ(Entered(), CSearchScreen::kStatePlay);
}

TEST_F(SearchPlayTest, AClueWhoseLineIsNotShownCannotBeTakenYet)
{
    EnterAndPlay();
    // The key's line is the fourth of three shown.
    Click(ScreenX(kKey), ScreenY(kKey));
    EXPECT_TRUE(InScene(kKey));
    EXPECT_EQ(Item(kKey.id)->GetClickCount(), 0);
    EXPECT_EQ(Count("AU_ITEM_FOUND"), 0);
    // Not a wrong click either: the item took the press.
    EXPECT_EQ(Count("AU_WRONG_ITEM"), 0);
    Collect(kRing);
    Collect(kKey);
    EXPECT_FALSE(InScene(kKey));
}

TEST_F(SearchPlayTest, TheLinesBelowAFoundClueMoveUpOneAfterAnother)
{
    EnterAndPlay();
    const int base = 120, spacing = 20;
    auto y = [this](size_t slot) { return screen->GetClueLines()[slot].second->GetY(); };
    Click(ScreenX(kRing), ScreenY(kRing));
    StepFor(400); // the ring is gone, its line plays its removal
    ASSERT_EQ(screen->GetRemovedClueLines().size(), 1u);
    // The key's line shows at once, in its old place below the shown lines.
    EXPECT_EQ(ClueTexts(), (std::vector<std::string>{"Lamp", "Book", "Key", "Coin (x2) (hidden)"}));
    EXPECT_EQ(y(0), base + spacing);
    EXPECT_EQ(y(2), base + 3 * spacing);
    // 1050, 1100, 1150 and 1200 ms after the removal each line starts its move of 300 ms.
    StepFor(1200);
    EXPECT_EQ(y(0), base);
    EXPECT_GT(y(3), base + 3 * spacing);
    StepFor(400);
    for (size_t slot = 0; slot < 4; ++slot)
        EXPECT_EQ(y(slot), base + static_cast<int>(slot) * spacing) << slot;
    // The removed line's animation ended: it is gone.
    EXPECT_TRUE(screen->GetRemovedClueLines().empty());
}

TEST_F(SearchPlayTest, SharedNamesCountDownAndTheLastOneRemovesTheLine)
{
    EnterAndPlay();
    Collect(kRing);
    Collect(kLamp);
    StepFor(1500);
    EXPECT_EQ(ClueTexts(), (std::vector<std::string>{"Book", "Key", "Coin (x2)"}));
    Collect(kCoin1);
    EXPECT_EQ(ClueTexts(), (std::vector<std::string>{"Book", "Key", "Coin"}));
    EXPECT_TRUE(screen->GetRemovedClueLines().empty());
    Collect(kCoin2);
    EXPECT_EQ(ClueTexts(), (std::vector<std::string>{"Book", "Key"}));
}

TEST_F(SearchPlayTest, AHintSparklesAroundAClueAndUsesOneHint)
{
    EnterAndPlay();
    PressHint();
    EXPECT_EQ(Entered(), CSearchScreen::kStateHint);
    EXPECT_EQ(Count("AU_HINT"), 1);
    ASSERT_EQ(screen->GetSparkles().size(), 6u);
    for (CastMember* sparkle : screen->GetSparkles()) {
        EXPECT_EQ(sparkle->GetName(), u"HintSparkle");
        EXPECT_EQ(sparkle->GetCast(), screen->GetScreenCast());
        EXPECT_EQ(sparkle->GetPriority(), 30);
        EXPECT_TRUE(sparkle->IsMoving());
    }
    EXPECT_FALSE(HintButton()->GetEnabled());
    EXPECT_EQ(Narrow(screen->GetHintsText()->GetText()), "1  Hint");
    EXPECT_EQ(screen->GetHintsAgent()->GetUsed(), 1);
    // The hinted item is one of the clues shown: the first three candidates.
    int hinted = 0;
    for (CSearchScreenItem* item : screen->GetItems()) {
        if (item->IsHinted()) {
            ++hinted;
            EXPECT_TRUE(screen->ConfirmClueClick(item));
        }
    }
    EXPECT_EQ(hinted, 1);
    StepFor(700);
    EXPECT_TRUE(screen->GetSparkles().empty());
    EXPECT_EQ(screen->GetState(), CSearchScreen::kStatePlay);
    EXPECT_TRUE(HintButton()->GetEnabled());
    // The last hint leaves the button off.
    PressHint();
    StepFor(700);
    EXPECT_EQ(screen->GetHintsAgent()->GetHintsLeft(), 0);
    EXPECT_FALSE(HintButton()->GetEnabled());
    EXPECT_EQ(Narrow(screen->GetHintsText()->GetText()), "0  Hints");
}

TEST_F(SearchPlayTest, RapidWrongClicksAndTheCountdownDeductTime)
{
    EnterAndPlay();
    CCommonGameTimer* timer = screen->GetTimeLeftWidget();
    const int before = timer->GetUsed();
    sounds.clear();
    for (int i = 0; i < 7; ++i)
        Click(600, 400); // nothing of the scene there
    // Clicks 1 to 6 play the sound, the seventh costs 60 s; the fifth counted by the screen 30 s.
    EXPECT_EQ(Count("AU_WRONG_ITEM"), 6);
    EXPECT_EQ(Count("AU_TIME_DEDUCTION"), 2);
    // Seven clicks of three frames each passed as well.
    EXPECT_EQ(timer->GetUsed() - before, 90000 + 7 * 3 * 16);
    EXPECT_EQ(screen->GetPenalizer()->GetCount(), 0);
    EXPECT_EQ(screen->GetWrongClickCountdown(), 3);
    // The left panel never counts; a hit resets the penalizer's run but not the countdown.
    Click(100, 400);
    EXPECT_EQ(screen->GetWrongClickCountdown(), 3);
    Click(600, 400);
    Click(600, 400);
    EXPECT_EQ(screen->GetPenalizer()->GetCount(), 1);
    Click(ScreenX(kRing), ScreenY(kRing));
    EXPECT_EQ(screen->GetPenalizer()->GetCount(), 0);
    EXPECT_EQ(screen->GetWrongClickCountdown(), 1);
}

TEST_F(SearchPlayTest, FindingEveryClueWinsAndSavesTheGame)
{
    SaveWatcher saves(&events);
    EnterAndPlay();
    Collect(kKitten);
    EXPECT_TRUE(Logged("vehicle pet_kitten"));
    EXPECT_EQ(screen->GetFoundPets(), std::vector<std::u16string>{u"pet_kitten"});
    for (const Placed& p : {kRing, kLamp, kBook, kKey, kCoin1}) {
        Collect(p);
        StepFor(600);
    }
    EXPECT_EQ(screen->CountRemainingClues(), 1);
    Collect(kCoin2);
    EXPECT_EQ(screen->GetState(), CSearchScreen::kStateWon);
    EXPECT_EQ(Count("AU_WIN"), 1);
    EXPECT_TRUE(Logged("music stop"));
    EXPECT_TRUE(Logged("saved"));
    EXPECT_TRUE(Logged("end dialog 1 cfg/dsscomp.cfg"));
    EXPECT_FALSE(HintButton()->GetEnabled());
    EXPECT_FALSE(screen->GetHintsText()->IsVisible());
    // The pets move to the game state, the search leaves the level's list.
    EXPECT_EQ(game->GetFoundPets(), std::vector<std::u16string>{u"pet_kitten"});
    EXPECT_TRUE(screen->GetFoundPets().empty());
    EXPECT_TRUE(game->GetMapState()->locations.empty());
    // The level is complete: the time left pays 2 per second and the time is used up.
    const int left = 300000 - screen->GetTimeLeftWidget()->GetUsed();
    (void)left;
    EXPECT_EQ(game->GetTime()->GetValue(), 0);
    EXPECT_TRUE(screen->GetTimeLeftWidget()->IsStopped());
    const int donations = game->GetDonations()->GetValue();
    EXPECT_GT(donations, 1000 + 2 * 250);
    EXPECT_LE(donations, 1000 + 2 * 300);
    // The saved file holds the new numbers.
    ConfigFile saved(u"player.cfg");
    EXPECT_EQ(saved.Value(u"Main", u"Donations", 0.0).Text(), Wide(std::to_string(donations)));
    // The dialog's OK leads on.
    screen->ChangeState(CSearchScreen::kStateNextStep);
    StepFor(600);
    EXPECT_EQ(screen->GetState(), CSearchScreen::kStateAdvance);
    EXPECT_EQ(Count("AU_GOTO"), 1);
}

TEST_F(SearchPlayTest, TheBonusCountsTheTimeLeftOnce)
{
    EnterAndPlay();
    StepFor(10000);
    const int used = screen->GetTimeLeftWidget()->GetUsed();
    ASSERT_GT(used, 9000);
    // All but one clue were found elsewhere: the last one wins.
    for (const Placed& p : {kRing, kLamp, kBook, kKey, kCoin1}) {
        Collect(p);
        StepFor(600);
    }
    const int before = game->GetDonations()->GetValue();
    const int usedBefore = screen->GetTimeLeftWidget()->GetUsed();
    Collect(kCoin2); // the take-away takes less than half a second
    const int bonus = game->GetDonations()->GetValue() - before;
    EXPECT_LE(bonus, (300000 - usedBefore) / 1000 * 2);
    EXPECT_GE(bonus, (300000 - usedBefore - 500) / 1000 * 2);
}

TEST_F(SearchPlayTest, TheBonusAfterMostOfTheTimeWasUsedPaysOnlyWhatIsLeft)
{
    EnterAndPlay();
    for (const Placed& p : {kRing, kLamp, kBook, kKey, kCoin1}) {
        Collect(p);
        StepFor(600);
    }
    // 204 s of the level's 300 are gone.
    CCommonGameTimer* timer = screen->GetTimeLeftWidget();
    timer->DeductTime(204 - timer->GetUsed() / 1000);
    const int usedBefore = timer->GetUsed();
    ASSERT_GT(usedBefore, 150000);
    const int before = game->GetDonations()->GetValue();
    Collect(kCoin2);
    ASSERT_EQ(screen->GetState(), CSearchScreen::kStateWon);
    const int bonus = game->GetDonations()->GetValue() - before;
    EXPECT_LE(bonus, (300000 - usedBefore) / 1000 * 2);
    EXPECT_GE(bonus, (300000 - usedBefore - 500) / 1000 * 2);
    EXPECT_EQ(game->GetTime()->GetValue(), 0);
}

TEST_F(SearchPlayTest, ALevelThatIsNotCompleteKeepsItsTime)
{
    // Another search of the level still holds clues.
    game->GetMapState()->locations.push_back({u"cellar", 1});
    script.newSearchClues = 0;
    search.newSearchClues = 3;
    search.GetSearchScreen(u"cellar", 1, false);
    EnterAndPlay();
    for (const Placed& p : {kRing, kLamp, kBook, kKey, kCoin1}) {
        Collect(p);
        StepFor(600);
    }
    const int usedBefore = screen->GetTimeLeftWidget()->GetUsed();
    Collect(kCoin2);
    EXPECT_EQ(screen->GetState(), CSearchScreen::kStateWon);
    EXPECT_LT(game->GetTime()->GetValue(), 300000 - usedBefore);
    EXPECT_GT(game->GetTime()->GetValue(), 300000 - usedBefore - 500);
    EXPECT_EQ(game->GetDonations()->GetValue(), 1000);
    EXPECT_EQ(game->GetMapState()->locations.size(), 1u);
}

TEST_F(SearchPlayTest, ALossByTimeIsNotUndoneByALateCollection)
{
    game->GetTime()->SetTime(200);
    EnterAndPlay();
    Click(ScreenX(kRing), ScreenY(kRing));
    EXPECT_EQ(Entered(), CSearchScreen::kStateCollected);
    StepFor(250);
    EXPECT_EQ(screen->GetState(), CSearchScreen::kStateLost);
    EXPECT_EQ(Count("AU_LOSE"), 1);
    EXPECT_TRUE(Logged("end dialog 2 cfg/dssfail.cfg"));
    EXPECT_EQ(game->GetTime()->GetValue(), 0);
    EXPECT_EQ(game->GetDonations()->GetValue(), 950);
    EXPECT_FALSE(screen->GetPenalizer()->IsEnabled());
    // The ring's take-away ends after the loss: it is cleaned up, the search stays lost.
    StepFor(1000);
    EXPECT_FALSE(InScene(kRing));
    EXPECT_EQ(screen->GetState(), CSearchScreen::kStateLost);
    // Clicks do nothing now.
    Click(ScreenX(kLamp), ScreenY(kLamp));
    EXPECT_TRUE(InScene(kLamp));
    // OK replays the level.
    screen->ChangeState(CSearchScreen::kStateReplay);
    Step();
    EXPECT_EQ(screen->GetState(), CSearchScreen::kStateReplay);
}

TEST_F(SearchPlayTest, ALossByTimeIsNotUndoneByTheEndOfAHint)
{
    game->GetTime()->SetTime(300);
    EnterAndPlay();
    PressHint();
    EXPECT_EQ(Entered(), CSearchScreen::kStateHint);
    StepFor(320);
    EXPECT_EQ(screen->GetState(), CSearchScreen::kStateLost);
    StepFor(600);
    EXPECT_TRUE(screen->GetSparkles().empty());
    EXPECT_EQ(screen->GetState(), CSearchScreen::kStateLost);
    EXPECT_FALSE(HintButton()->GetEnabled());
}

TEST_F(SearchPlayTest, TheLastClueWinsWhileAHintShowsAndTheHintsEndKeepsTheWin)
{
    EnterAndPlay();
    for (const Placed& p : {kRing, kLamp, kBook, kKey, kCoin1}) {
        Collect(p);
        StepFor(600);
    }
    // The pause after a collection blocks neither the hint nor clicks (the state it goes back
    // to is already the play state).
    Click(ScreenX(kCoin2), ScreenY(kCoin2));
    EXPECT_TRUE(InScene(kCoin2));
    PressHint();
    EXPECT_EQ(Entered(), CSearchScreen::kStateHint);
    StepFor(300);
    EXPECT_EQ(screen->GetState(), CSearchScreen::kStateWon);
    StepFor(800);
    EXPECT_TRUE(screen->GetSparkles().empty());
    EXPECT_EQ(screen->GetState(), CSearchScreen::kStateWon);
    EXPECT_FALSE(HintButton()->GetEnabled());
}

TEST_F(SearchPlayTest, LeavingTheScreenStopsTheClockWithoutForgivingTheTime)
{
    EnterAndPlay();
    StepFor(2000);
    CCommonGameTimer* timer = screen->GetTimeLeftWidget();
    const int used = timer->GetUsed();
    screen->SetScreenActive(false);
    EXPECT_FALSE(timer->IsVisible());
    for (CSearchScreenProp* prop : screen->GetProps()) {
        EXPECT_FALSE(prop->IsLoaded());
        EXPECT_EQ(prop->GetImageResourceKey(), u"unloaded_visual");
    }
    for (const auto& line : screen->GetClueLines())
        EXPECT_FALSE(line.second->IsVisible());
    EXPECT_FALSE(screen->GetHintsText()->IsVisible());
    StepFor(5000);
    EXPECT_EQ(timer->GetUsed(), used);
    EXPECT_EQ(game->GetTime()->GetTimeLeft(), 300000 - used);
    // Back again: every entry loads the props and starts from state 1.
    EnterUntilPlay(50);
    EXPECT_EQ(screen->GetState(), CSearchScreen::kStatePlay);
    EXPECT_TRUE(screen->GetProps()[0]->IsLoaded());
    EXPECT_NEAR(timer->GetUsed(), used, 40);
}

TEST_F(SearchPlayTest, DeletingTheObjectsLeavesNothingInTheScriptsCast)
{
    EnterAndPlay();
    Click(ScreenX(kRing), ScreenY(kRing));
    StepFor(400); // one removed line animating
    const int before = manager->GetCast()->Size();
    EXPECT_GT(before, 4);
    screen->SetScreenActive(false);
    screen->DeleteScreenObjects();
    manager->GetCast()->EndAnimationCycle();
    // Only the three buttons stay.
    EXPECT_EQ(manager->GetCast()->Size(), 3);
    EXPECT_FALSE(screen->ObjectsCreated());
    EXPECT_TRUE(screen->GetClueLines().empty());
    EXPECT_TRUE(screen->GetItems().empty());
    EXPECT_TRUE(screen->GetProps().empty());
    EXPECT_EQ(screen->GetTimeLeftWidget(), nullptr);
    EXPECT_EQ(game->GetTime()->GetWidgets().size(), 0u);
}

TEST_F(SearchPlayTest, AMapPressIsTheScriptsAndLeavingForTheMenuAsksTheScript)
{
    struct Listener : ButtonListener {
        std::vector<int> ids;
        void ButtonClicked(int id, int) override { ids.push_back(id); }
    } listener;
    search.listener = &listener;
    EnterAndPlay();
    EXPECT_TRUE(search.buttons[103]->GetEnabled());
    Click(search.buttons[103]->GetX() + 5, search.buttons[103]->GetY() + 5);
    EXPECT_EQ(listener.ids, std::vector<int>{103});
    screen->ChangeState(CSearchScreen::kStateMenu);
    Step();
    EXPECT_TRUE(Logged("script 106 after 500"));
}

} // namespace
