// The game's choose-player dialog: its delete control and the Del key keep the last player.
#include <gtest/gtest.h>

#include "dialogs/ConfigFileDeleteNameDialog.h"
#include "dialogs/ConfigFileEnterNameDialog.h"
#include "dialogs/ConfigFilePlayAsDialog.h"
#include "dialogs/DeleteNameDialog.h"
#include "dialogs/StandardDialogSupport.h"
#include "game/dialogs/CZVPlayAsDialog.h"
#include "game/flow/GameSounds.h"

using namespace dialog_test;

namespace {

class CZVPlayAsDialogTest : public StandardDialogFixture {
protected:
    void SetUp() override
    {
        StandardDialogFixture::SetUp();
        // The child dialogs' configurations are handed to the script, whose list of children
        // DeleteAsked later searches.
        script.enterName = Load<ConfigFileEnterNameDialog>("dentername.cfg");
        script.deleteName = Load<ConfigFileDeleteNameDialog>("ddelname.cfg");
        GameSounds::SetObserverForTest([this](const std::u16string& name) { sounds.push_back(Narrow(name)); });
    }
    void TearDown() override
    {
        // The observer captures this fixture, so it must be removed before the fixture is
        // destroyed, or a later sound would call into a dead object.
        GameSounds::SetObserverForTest(nullptr);
        StandardDialogFixture::TearDown();
    }
    CZVPlayAsDialog* Open(std::vector<std::u16string> names)
    {
        // The names are set before the dialog is built, so it opens with the test's list already
        // in place.
        players.names = std::move(names);
        config = Load<ConfigFilePlayAsDialog>("dplayas.cfg");
        auto* d = Own(new CZVPlayAsDialog(&players, config, &script, cast, 1, nullptr, &framework, nullptr));
        d->Init(config, u"dialog");
        d->Show(0, 0, -1, -1, false, 0);
        PastAttachGuard();
        return d;
    }
    DeleteNameDialog* DeleteAsked()
    {
        // Null means that no delete dialog is registered under that id, which the tests read as
        // the question not having been asked.
        return dynamic_cast<DeleteNameDialog*>(script.children[DialogScript::kDeleteNameDialog]);
    }
    // A missing delete item counts as not shown, the same as a hidden one.
    bool DeleteShown(CZVPlayAsDialog* d) { return d->GetDeleteItem() && d->GetDeleteItem()->GetVisible(); }

    ConfigFilePlayAsDialog* config = nullptr;
    std::vector<std::string> sounds;
};

TEST_F(CZVPlayAsDialogTest, AnEmptyListHidesTheDeleteControl)
{
    EXPECT_FALSE(DeleteShown(Open({})));
}

TEST_F(CZVPlayAsDialogTest, TheDelKeyNeedsTwoPlayersAndAChoice)
{
    CZVPlayAsDialog* d = Open({u"Ann"});
    d->GetListItem()->SetListBoxIndex(0);
    // The key counts as handled even when the deletion is refused, so the return value alone does
    // not tell the two cases apart.
    EXPECT_TRUE(d->DelKeyPressed());
    EXPECT_EQ(DeleteAsked(), nullptr); // the last player stays
    EXPECT_TRUE(sounds.empty());
    // The first dialog is detached and a frame run before the next one opens, since both use id 1.
    d->DetachDialog();
    Frame();

    d = Open({u"Ann", u"Bob"});
    d->GetListItem()->SetListBoxIndex(1);
    EXPECT_TRUE(d->DelKeyPressed());
    ASSERT_NE(DeleteAsked(), nullptr);
    EXPECT_EQ(sounds.front(), "AU_DIALOG_SELECT");
}

TEST_F(CZVPlayAsDialogTest, AfterADeletionTheDeleteControlShowsOnlyWhileTwoPlayersAreLeft)
{
    CZVPlayAsDialog* d = Open({u"Ann", u"Bob", u"Cy"});
    EXPECT_TRUE(DeleteShown(d));
    d->GetListItem()->SetListBoxIndex(0);
    d->DelKeyPressed();
    ASSERT_NE(DeleteAsked(), nullptr);
    d->DialogButtonClicked(PlayAsDialog::kDeleteDialogId, 1, 0); // yes
    // Index 0 was Ann, so Bob and Cy remain, and two players are enough to keep the control.
    EXPECT_EQ(players.names, (std::vector<std::u16string>{u"Bob", u"Cy"}));
    EXPECT_TRUE(DeleteShown(d));
    // The choice is made again against the shortened list, where index 0 is now Bob.
    d->GetListItem()->SetListBoxIndex(0);
    d->DelKeyPressed();
    d->DialogButtonClicked(PlayAsDialog::kDeleteDialogId, 1, 0);
    EXPECT_EQ(players.names, (std::vector<std::u16string>{u"Cy"}));
    EXPECT_FALSE(DeleteShown(d));
}

TEST_F(CZVPlayAsDialogTest, AButtonShowsTheDeleteControlAgainUnlessExactlyOnePlayerIsLeft)
{
    // Only a count of exactly one hides the control. An empty list opens with it hidden, yet any
    // of these buttons brings it back, as the first two rows show. Dialog 1 is the id Open gives
    // the dialog itself. Item 2 of the delete dialog removes nobody, so Ann is still there and the
    // control stays hidden.
    const struct {
        std::vector<std::u16string> names;
        int dialog, item;
        bool shown;
    } cases[] = {
        {{}, 1, PlayAsDialog::kUpId, true},
        {{}, PlayAsDialog::kEnterNameDialogId, 2, true},
        {{u"Ann"}, 1, PlayAsDialog::kDownId, false},
        {{u"Ann"}, PlayAsDialog::kDeleteDialogId, 2, false},
        {{u"Ann", u"Bob"}, 1, PlayAsDialog::kDeleteId, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.names.size()) + " players, dialog " + std::to_string(c.dialog) + " item " +
                     std::to_string(c.item));
        CZVPlayAsDialog* d = Open(c.names);
        d->DialogButtonClicked(c.dialog, c.item, 0);
        EXPECT_EQ(DeleteShown(d), c.shown);
        d->DetachDialog();
        Frame();
    }
}

TEST_F(CZVPlayAsDialogTest, ChoosingAListEntryPlaysTheSelectionSound)
{
    CZVPlayAsDialog* d = Open({u"Ann", u"Bob"});
    d->DialogItemSet(1, PlayAsDialog::kListId, 1, true);
    // Comparing the whole list also proves that opening the dialog made no sound and that the
    // choice played just one.
    EXPECT_EQ(sounds, std::vector<std::string>{"AU_DIALOG_SELECT"});
}

} // namespace
