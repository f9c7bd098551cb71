// The result dialog: its buttons by type, where it stands, and where each button leads its
// owner screen.
#include <gtest/gtest.h>

#include "dialogs/DialogItem.h"
#include "game/dialogs/EndMatchDialog.h"
#include "game/minigames/MiniGameTestSupport.h"
#include "sprites/Cast.h"

using namespace game_test;

namespace {

// A screen that counts the state changes it is asked for.
class OwnerScreen : public CMZelmyScreen {
public:
    using CMZelmyScreen::CMZelmyScreen;
    // Notes the request before passing it on, so a call counts even if the base class does nothing
    // visible with it. Each entry is the state followed by the delay, in the order of the calls.
    void ChangeState(int state, int delay) override
    {
        changes.push_back({state, delay});
        CMZelmyScreen::ChangeState(state, delay);
    }
    using CMZelmyScreen::ChangeState;
    std::vector<std::pair<int, int>> changes;
};

class EndMatchDialogTest : public MiniGameFixture {
protected:
    // The order matters here: the dialogs leave first, then the owner screen is switched off and
    // given one frame, and the base TearDown comes last because the manager and its cast are used
    // up to that point. The cycle after the deletes lets the cast finish with the dialogs while
    // their owner still exists, since they were built with a pointer to it.
    void TearDown() override
    {
        // A dialog that closed has left its cast: it is the test's to delete, like the others.
        for (EndMatchDialog* dialog : made)
            manager->GetCast()->SafeDelete(dialog);
        manager->GetCast()->EndAnimationCycle();
        if (owner) {
            owner->SetScreenActive(false);
            Frame();
            manager->GetCast()->EndAnimationCycle();
            owner.reset();
        }
        MiniGameFixture::TearDown();
    }
    // Builds a dialog of the given type with number 120, the number a press must carry to be
    // heard. The description is kept in a member, since the dialog receives a bare pointer to it
    // and a local would be gone when this returns. Init runs before Show so that the buttons exist
    // when it opens.
    EndMatchDialog* Make(int type, const char16_t* file)
    {
        descriptions.push_back(std::make_unique<ConfigFile>(file));
        auto* dialog = new EndMatchDialog(type, owner.get(), descriptions.back().get(), manager->GetCast(), 120,
                                          nullptr, nullptr);
        dialog->Init(descriptions.back().get(), u"dialog");
        dialog->Show(0, 0, -1, -1, false);
        made.push_back(dialog);
        return dialog;
    }

    std::unique_ptr<OwnerScreen> owner = std::make_unique<OwnerScreen>(&game.script);
    std::vector<std::unique_ptr<ConfigFile>> descriptions;
    std::vector<EndMatchDialog*> made;
};

TEST_F(EndMatchDialogTest, EachButtonLeadsItsScreenOnByTypeAndScreen)
{
    struct Case {
        int control, type, screen, state, delay;
    };
    // A row reads control, type, screen, then the expected state and delay. The first says that
    // control 1 on a type 1 dialog over screen 3 leads to state 12 with delay 1; the other rows
    // carry a delay of 500.
    const std::vector<Case> leads = {
        {1, 1, 3, 12, 1},   {1, 2, 3, 11, 500}, {1, 3, 5, 9, 500},  {1, 4, 5, 10, 500},
        {1, 5, 6, 10, 500}, {1, 6, 6, 9, 500},  {2, 2, 3, 15, 500}, {3, 6, 6, 11, 500},
    };
    for (const Case& c : leads) {
        int delay = 0;
        EXPECT_EQ(EndMatchDialog::NextState(c.control, c.type, c.screen, &delay), c.state);
        EXPECT_EQ(delay, c.delay);
    }
    // Near misses of the rows above: {1, 3, 6} has the control and type of a valid row but the
    // wrong screen, and {3, 5, 6} asks for a button that leads on for type 6. The answer is then
    // -1, and a null delay pointer must be accepted.
    const std::vector<Case> nowhere = {{2, 1, 3, -1, 0}, {3, 5, 6, -1, 0}, {1, 3, 6, -1, 0}, {1, 1, 5, -1, 0},
                                       {4, 6, 6, -1, 0}};
    for (const Case& c : nowhere)
        EXPECT_EQ(EndMatchDialog::NextState(c.control, c.type, c.screen, nullptr), -1);
}

TEST_F(EndMatchDialogTest, ItHasOkAndForALostUnshredANextButton)
{
    EndMatchDialog* won = Make(5, u"cfg/dmini1comp.cfg");
    EXPECT_EQ(Narrow(won->GetName()), "EndMatchDialog");
    EXPECT_NE(won->GetItemByID(1), nullptr);
    EXPECT_EQ(won->GetItemByID(3), nullptr);
    EndMatchDialog* lost = Make(6, u"cfg/dmini1fail.cfg");
    EXPECT_NE(lost->GetItemByID(1), nullptr);
    EXPECT_NE(lost->GetItemByID(3), nullptr);
    // A lost search whose description has no cancel button shows OK only.
    EndMatchDialog* search = Make(2, u"cfg/dmini2fail.cfg");
    EXPECT_NE(search->GetItemByID(1), nullptr);
    EXPECT_EQ(search->GetItemByID(2), nullptr);
}

TEST_F(EndMatchDialogTest, ItStandsCentredOnTheRightOfThePanelAndFadesIn)
{
    EndMatchDialog* dialog = Make(3, u"cfg/dmini2comp.cfg");
    EXPECT_EQ(dialog->GetCast(), manager->GetCast());
    EXPECT_GT(dialog->GetW(), 0);
    // The centre is fixed at 475,300 and the halves are integer divisions: a dialog 200 wide and
    // 150 high would stand at 375,225.
    EXPECT_EQ(dialog->GetX(), 475 - dialog->GetW() / 2);
    EXPECT_EQ(dialog->GetY(), 300 - dialog->GetH() / 2);
    // Checked before any further frame runs, while the fade has still to finish; 400 ms later it
    // must be fully opaque.
    EXPECT_LT(dialog->GetAlpha(), 255);
    Run(400);
    EXPECT_EQ(dialog->GetAlpha(), 255);
}

TEST_F(EndMatchDialogTest, APressStopsTheSoundsAndMovesTheOwnerOnlyWhereTheTableSays)
{
    game.script.screenType = GameScriptLink::kMatchFlyerScreen;
    EndMatchDialog* dialog = Make(3, u"cfg/dmini2comp.cfg");
    // The sound belongs to the press and not to its result, so it is heard even though control 2
    // has no lead for type 3.
    dialog->DialogButtonClicked(120, 2, 1); // no cancel on a won match
    EXPECT_EQ(sounds, std::vector<std::string>{"AU_DIALOG_SELECT"});
    EXPECT_TRUE(owner->changes.empty());
    dialog->DialogButtonClicked(121, 1, 1); // another dialog's number
    EXPECT_TRUE(owner->changes.empty());
    // Control 1, type 3 on the match flyer screen gives state 9 with delay 500, as in the table of
    // the first test.
    dialog->DialogButtonClicked(120, 1, 1);
    EXPECT_EQ(owner->changes, (std::vector<std::pair<int, int>>{{9, 500}}));
    // Shown on another screen, the same press leads nowhere.
    game.script.screenType = GameScriptLink::kUnshredFlyerScreen;
    owner->changes.clear();
    // The dialog is the same object as before, so this passes only if the screen type is read from
    // the script at the press and not remembered from construction.
    dialog->DialogButtonClicked(120, 1, 1);
    EXPECT_TRUE(owner->changes.empty());
}

TEST_F(EndMatchDialogTest, OkTwiceOnAWonSearchMovesItOnOnce)
{
    game.script.screenType = GameScriptLink::kSearchScreen;
    EndMatchDialog* dialog = Make(1, u"cfg/dmini2comp.cfg");
    dialog->DialogButtonClicked(120, 1, 1);
    // The second press comes with no frame in between, so the dialog or its owner has to hold it
    // back at once. Two entries here would mean a doubled state change.
    dialog->DialogButtonClicked(120, 1, 1);
    EXPECT_EQ(owner->changes, (std::vector<std::pair<int, int>>{{12, 1}}));
}

TEST_F(EndMatchDialogTest, AClickOnOkReachesTheOwner)
{
    game.script.screenType = GameScriptLink::kUnshredFlyerScreen;
    EndMatchDialog* dialog = Make(6, u"cfg/dmini1fail.cfg");
    Run(400);
    DialogItem* next = dialog->GetItemByID(3);
    ASSERT_NE(next, nullptr);
    // Item positions are relative to the dialog, so both are added; the extra 10 pixels put the
    // pointer inside the button and off its edge. The fade-in has run out before the click.
    Click(dialog->GetX() + next->GetX() + 10, dialog->GetY() + next->GetY() + 10);
    Run(100);
    EXPECT_EQ(owner->changes, (std::vector<std::pair<int, int>>{{11, 500}}));
}

} // namespace
