// The mini-games with the game's own dialogs: the message boxes as resizable dialogs over the
// pop-up look, and the result dialogs leading the rounds on.
#include <gtest/gtest.h>

#include "dialogs/CastMemberDialogResizable.h"
#include "dialogs/DialogItem.h"
#include "game/dialogs/EndMatchDialog.h"
#include "game/minigames/CCage.h"
#include "game/minigames/MiniGameTestSupport.h"
#include "game/state/CGameDonations.h"
#include "game/state/MTF_GameStateData.h"
#include "sprites/Cast.h"

using namespace game_test;

namespace {

class MiniGameDialogsTest : public MiniGameFixture {
protected:
    void SetUp() override
    {
        MiniGameFixture::SetUp();
        MiniGameDialogs::Install(nullptr);
    }
    // Presses a dialog's button where it is drawn (a dialog takes clicks 350 ms after it came up).
    void Press(CastMember* member, int id)
    {
        Run(400);
        auto* dialog = dynamic_cast<CastMemberDialog*>(member);
        ASSERT_NE(dialog, nullptr);
        DialogItem* button = dialog->GetItemByID(id);
        ASSERT_NE(button, nullptr);
        Click(dialog->GetX() + button->GetX() + 10, dialog->GetY() + button->GetY() + 10);
    }
};

// Centred at the file's [MessageBox] Pos (300,200 in the fixture), not over the reading place.
TEST_F(MiniGameDialogsTest, TheMatchIntroIsATextBoxCentredWhereTheFileSays)
{
    MakeMatch();
    game.script.ShowMatchFlyerScreen(true);
    Run(400);
    auto* box = dynamic_cast<CastMemberDialogResizable*>(match->GetMessageBox());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetID(), 110);
    EXPECT_EQ(box->GetCast(), match->GetScreenCast());
    EXPECT_TRUE(box->IsVisible());
    EXPECT_EQ(box->GetAlpha(), 255);
    EXPECT_NEAR(box->GetX() + box->GetW() / 2, 300, 1);
    EXPECT_NEAR(box->GetY() + box->GetH() / 2, 200, 1);
    bool found = false;
    for (DialogItem* item : box->GetItems())
        found = found || item->GetText() == u"Match every flyer to the pet in its cage.";
    EXPECT_TRUE(found);
    // Its button reaches the screen: the bubble goes.
    ASSERT_NE(match->GetBubble(), nullptr);
    match->DialogButtonClicked(110, 1, 1);
    EXPECT_EQ(match->GetBubble(), nullptr);
}

TEST_F(MiniGameDialogsTest, TheUnshredIntroStandsAtItsPlace)
{
    FoundPets({"mia"});
    MakeUnshred();
    game.script.ShowUnshredFlyerScreen(true);
    Run(400);
    auto* box = dynamic_cast<CastMemberDialogResizable*>(unshred->GetMessageBox());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetID(), 115);
    EXPECT_EQ(box->GetX(), 250);
    EXPECT_EQ(box->GetY(), 150);
}

TEST_F(MiniGameDialogsTest, TheResultOfAMatchLeadsOnToTheStoryline)
{
    state->GetDonations()->SetValue(100);
    MakeMatch();
    MTF_GameStateData* round = state->GetMatchState();
    round->state = 2;
    round->flyerPets = {u"rex"};
    round->flyerMatched = {false};
    round->cagePets = {u"rex"};
    round->cageMatched = {false};
    round->secondsLeft = 1;
    game.script.ShowMatchFlyerScreen(false);
    Run(300);
    ClickMember(match->GetCages()[0]);
    Run(200);
    ASSERT_TRUE(RunUntil([this] { return match->GetEndDialog() != nullptr; }, 5000));
    auto* end = dynamic_cast<EndMatchDialog*>(match->GetEndDialog());
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(end->GetType(), 3);
    EXPECT_EQ(end->GetOwner(), match.get());
    EXPECT_EQ(end->GetCast(), manager->GetCast());
    Run(400);
    Press(end, 1);
    ASSERT_TRUE(RunUntil([this] { return state->GetLevel() == 2; }, 3000));
    EXPECT_EQ(state->GetDonations()->GetValue(), 100 + 500); // under a second left: no bonus
}

} // namespace
