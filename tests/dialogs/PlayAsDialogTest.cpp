// The choose-player and delete-player dialogs over their description fixtures: the list with
// or without its "click here" entry, the index behind it, the arrow keys and the slider, the
// double click, adding a player (also by itself, and with a start waiting) and deleting one.
#include "StandardDialogSupport.h"

#include "core/StringUtils.h"
#include "dialogs/ConfigFileDeleteNameDialog.h"
#include "dialogs/ConfigFileEnterNameDialog.h"
#include "dialogs/ConfigFilePlayAsDialog.h"
#include "dialogs/DeleteNameDialog.h"
#include "dialogs/EnterNameDialog.h"
#include "dialogs/PlayAsDialog.h"

using namespace dialog_test;

namespace {

// Drives a PlayAsDialog with simulated clicks, keys and frames, then checks both the state of its
// items and the lines that the test doubles append to a shared log. Open stores the names in the
// player list before it builds the dialog over that list, and its overrides text changes the
// description for one test. Child dialogs are reached through the script's children array and get
// their own PastAttachGuard before they take input. Only picks the log lines a check is about, so
// unrelated events do not disturb the comparison. Tests that open several dialogs detach the old
// one and run a frame before the next.
const char* const kNoAddButton = "[addbutton]\nimgname=\nimg=\n";
// Adds the slider section for the slider test, which looks the item up under kSliderId and asserts
// that it exists.
const char* const kWithSlider = "[slider]\ntype=slider\npos=260,120\nleftimage=vtrack.bmp\nknobimage=vknob.bmp\n"
                                "orientation=0\n";

class PlayAsDialogTest : public StandardDialogFixture {
protected:
    void SetUp() override
    {
        // The base set-up goes first, because the font measured at the end of this method comes
        // from the base class.
        StandardDialogFixture::SetUp();
        outside = std::make_unique<OutsideListener>(&log);
        // The script gets both child descriptions before a dialog opens: with an empty player list
        // the enter-name dialog appears while Open is still running.
        script.enterName = Load<ConfigFileEnterNameDialog>("dentername.cfg");
        script.deleteName = Load<ConfigFileDeleteNameDialog>("ddelname.cfg");
        // ClickLine turns list lines into pixels with this height, so it has to match the row
        // height of the list.
        lineHeight = font->TextDim(u"L").height;
    }
    // Opens the dialog with id 1 over the given names and returns it ready for input. The
    // overrides are description text in the same section and key form as the file, for example
    // kNoAddButton, which blanks the two image names of the add button.
    PlayAsDialog* Open(std::vector<std::u16string> names, const std::string& overrides = "")
    {
        // The dialog takes the list by address, so the names have to be in place before it is
        // constructed.
        players.names = std::move(names);
        config = Load<ConfigFilePlayAsDialog>("dplayas.cfg", overrides);
        auto* d = Own(new PlayAsDialog(&players, config, &script, cast, 1, nullptr, &framework, outside.get()));
        d->Init(config, u"dialog");
        d->Show(0, 0, -1, -1, false, 0);
        PastAttachGuard();
        return d;
    }
    std::vector<std::u16string>& Entries(PlayAsDialog* d) { return d->GetListBoxEntries(); }
    void ClickLine(PlayAsDialog* d, int line)
    {
        DialogItem* list = d->GetListItem();
        const int row = line - list->GetListBoxScrollPos();
        Click(d->GetX() + list->GetX() + 20, d->GetY() + list->GetY() + row * lineHeight + lineHeight / 2);
    }
    // Null until the script has held an enter-name dialog. The pointer stays set after the dialog
    // is cancelled, so a non-null result does not mean that it is still open.
    EnterNameDialog* EnterName() { return dynamic_cast<EnterNameDialog*>(script.children[DialogScript::kEnterNameDialog]); }
    // Null as long as no delete question has been asked, which is how a test shows that the Delete
    // key did nothing.
    DeleteNameDialog* DeleteName()
    {
        return dynamic_cast<DeleteNameDialog*>(script.children[DialogScript::kDeleteNameDialog]);
    }
    // Builds the menu's greeting line and adds it to the cast. The caller stores the pointer in
    // script.playerLine, where a deletion finds the line and changes its text.
    CastMemberText* PlayerLine(const std::u16string& text)
    {
        auto* line = new CastMemberText(cast, text, font.get(), Color(0, 0, 0, 255), Color(0, 0, 0, 255),
                                        Color(0, 0, 0, 255), 300, 10, 10, 5);
        cast->Add(line);
        return line;
    }
    // Created in SetUp and passed to the dialogs as a raw pointer; it writes to the same log as
    // the other doubles.
    std::unique_ptr<OutsideListener> outside;
    // The description of the latest Open; a further Open replaces the pointer.
    ConfigFilePlayAsDialog* config = nullptr;
    int lineHeight = 0;
};

TEST_F(PlayAsDialogTest, TheListHoldsThePlayersInOrderAfterTheClickHereEntryWhenThereIsNoAddButton)
{
    PlayAsDialog* with = Open({u"Ann", u"Bob", u"Cy"});
    EXPECT_TRUE(with->HasAddButton());
    EXPECT_EQ(Entries(with), (std::vector<std::u16string>{u"Ann", u"Bob", u"Cy"}));
    EXPECT_NE(with->GetItemByID(PlayAsDialog::kAddId), nullptr);
    EXPECT_FALSE(with->GetDeleteItem()->GetInactive());
    // Five visible lines are what the scroll tests build on: eight entries can then scroll by at
    // most 8 - 5 = 3.
    EXPECT_EQ(with->GetListItem()->GetListBoxNumLines(), 5);
    EXPECT_EQ(with->GetEnterKeyItem(), with->GetItemByID(PlayAsDialog::kOkId));
    EXPECT_EQ(with->GetEscKeyItem(), with->GetItemByID(PlayAsDialog::kCancelId));
    // The first dialog leaves the cast before the second one opens on it.
    with->DetachDialog();
    Frame();

    PlayAsDialog* without = Open({u"Ann", u"Bob", u"Cy"}, kNoAddButton);
    EXPECT_FALSE(without->HasAddButton());
    EXPECT_EQ(without->GetItemByID(PlayAsDialog::kAddId), nullptr);
    EXPECT_EQ(Entries(without), (std::vector<std::u16string>{u"Add a new player", u"Ann", u"Bob", u"Cy"}));
    // The name list includes the extra entry too, so an index into it is one higher than the index
    // of the player.
    EXPECT_EQ(without->GetNameList(), Entries(without));
}

TEST_F(PlayAsDialogTest, UnderTheClickHereEntryRowTwoIsTheSecondPlayer)
{
    // With both switched on, confirming a player also hands over the stored rating and location,
    // which shows in the log whose data was used.
    script.ratings = true;
    script.locations = true;
    players.ratings[u"Bob"] = u"1712";
    players.locations[u"Bob"] = u"Oslo";
    PlayAsDialog* d = Open({u"Ann", u"Bob", u"Cy"}, kNoAddButton);
    ClickLine(d, 2);
    Frame(600);
    Key(SDLK_RETURN, 13);
    Frame();
    EXPECT_EQ(Only(log, "players"), (Log{"players location Bob 'Oslo'", "players rating Bob 1712"}));
    EXPECT_EQ(Only(log, "script closed"), Log{"script closed accepted Bob"});
    EXPECT_TRUE(d->IsDetached());
}

TEST_F(PlayAsDialogTest, OkOnTheClickHereEntryOpensTheEnterNameDialogAndStaysOpen)
{
    PlayAsDialog* d = Open({u"Ann"}, kNoAddButton);
    Key(SDLK_RETURN, 13);
    Frame();
    EXPECT_FALSE(d->IsDetached());
    EnterNameDialog* enterName = EnterName();
    ASSERT_NE(enterName, nullptr);
    EXPECT_EQ(cast->GetChildDialog(), enterName);
    EXPECT_EQ(enterName->GetDialogId(), PlayAsDialog::kEnterNameDialogId);
    EXPECT_EQ(enterName->GetType(), EnterNameDialog::kNameOnly);
    // While the selection is no player there is nothing to delete, although Ann is in the list.
    EXPECT_TRUE(d->GetDeleteItem()->GetInactive());
    EXPECT_TRUE(Only(log, "script closed").empty());
}

TEST_F(PlayAsDialogTest, WithNoPlayersTheEnterNameDialogOpensByItselfOnce)
{
    PlayAsDialog* d = Open({});
    EXPECT_TRUE(d->GetDeleteItem()->GetInactive());
    ASSERT_NE(EnterName(), nullptr);
    // This flag records that the automatic opening has taken place, which keeps it from happening
    // again after a cancel.
    EXPECT_TRUE(d->AutoAddDone());
    EnterNameDialog* first = EnterName();
    // Cancelled, it does not come back by itself.
    Key(SDLK_ESCAPE, 27);
    Frame(50);
    EXPECT_EQ(EnterName(), first);
    // With the child cancelled, the choice itself is still the main dialog and the list is still
    // empty, the very state that could open the child again.
    EXPECT_EQ(cast->GetDialog(), d);
    Frame(200);
    EXPECT_EQ(EnterName(), first);
}

TEST_F(PlayAsDialogTest, TheArrowKeysMoveTheSelectionAndScrollUnderTheirConditions)
{
    // Eight entries, five visible: scrolled at most three lines.
    struct Case {
        // The state set before the key; newIndex and newScroll are what the list must show after
        // it.
        int index, scroll;
        SDLKey key;
        int newIndex, newScroll;
    };
    // Down scrolls one line when the new index reaches the visible count of 5 and the scroll is
    // still below 3. Up scrolls one line back when the new index is below 3 and the scroll is
    // above 0. The new index decides, not its place among the visible rows: from index 4 with
    // scroll 3, Up gives index 3, the top visible row, and the scroll stays.
    const Case cases[] = {
        {0, 0, SDLK_UP, 0, 0},   // stays on the first
        {7, 3, SDLK_DOWN, 7, 3}, // stays on the last
        {3, 0, SDLK_DOWN, 4, 0}, // below the visible count: no scroll
        {4, 0, SDLK_DOWN, 5, 1}, // reaches it: one line down
        {6, 3, SDLK_UP, 5, 3},   // not below entries - visible: no scroll
        {4, 3, SDLK_UP, 3, 3},   // at entries - visible: still no scroll
        {3, 3, SDLK_UP, 2, 2},   // below it: one line up
        {2, 0, SDLK_UP, 1, 0},   // at the top already
        {2, 1, SDLK_LEFT, 2, 1}, // other keys change nothing
    };
    PlayAsDialog* d = Open({u"A", u"B", u"C", u"D", u"E", u"F", u"G", u"H"});
    DialogItem* list = d->GetListItem();
    for (const Case& c : cases) {
        // Index and scroll are both set anew, so a case does not depend on the one before it.
        list->SetListBoxIndex(c.index);
        list->SetListBoxScrollPos(c.scroll);
        // The result is true for the left arrow as well, although that key changes nothing.
        EXPECT_TRUE(d->ArrowKeyPressed(c.key));
        EXPECT_EQ(list->GetListBoxIndex(), c.newIndex) << c.index << " " << c.key;
        EXPECT_EQ(list->GetListBoxScrollPos(), c.newScroll) << c.index << " " << c.key;
    }
    // Through the keyboard as a player presses them.
    list->SetListBoxIndex(0);
    list->SetListBoxScrollPos(0);
    // Two presses more than needed. The first four reach index 4 without scrolling, the next three
    // reach index 7 with scroll 3, and the last two must change nothing.
    for (int i = 0; i < 9; ++i)
        Key(SDLK_DOWN);
    EXPECT_EQ(list->GetListBoxIndex(), 7);
    EXPECT_EQ(list->GetListBoxScrollPos(), 3);
}

TEST_F(PlayAsDialogTest, TheSliderScrollsByEntriesLessVisibleTimesItsDistanceFromTheTop)
{
    struct Case {
        std::vector<std::u16string> names;
        int value, scroll;
    };
    const std::vector<std::u16string> eight = {u"A", u"B", u"C", u"D", u"E", u"F", u"G", u"H"};
    // The scroll is (entries - 5) * (100 - value) / 100, rounded down. For eight entries a value
    // of 50 gives 3 * 50 / 100 = 1 and a value of 1 gives 3 * 99 / 100 = 2, so the full 3 needs
    // the value 0. Two entries fit the list, where the negative difference must not lead to a
    // scroll below 0.
    const Case cases[] = {
        {eight, 100, 0}, {eight, 0, 3}, {eight, 50, 1}, {eight, 33, 2}, {eight, 1, 2},
        {{u"A", u"B"}, 0, 0}, {{u"A", u"B"}, 50, 0}, {{u"A", u"B"}, 100, 0},
    };
    for (const Case& c : cases) {
        PlayAsDialog* d = Open(c.names, kWithSlider);
        ASSERT_NE(d->GetItemByID(PlayAsDialog::kSliderId), nullptr);
        // The slider starts at 100, which stands for the top of the list.
        EXPECT_EQ(d->GetItemByID(PlayAsDialog::kSliderId)->GetSliderValue(), 100);
        // Reports the value straight to the dialog, as item kSliderId of dialog 1, so the result
        // does not depend on how a drag maps to pixels.
        d->DialogItemSet(1, PlayAsDialog::kSliderId, c.value, false);
        EXPECT_EQ(d->GetListItem()->GetListBoxScrollPos(), c.scroll) << c.names.size() << " " << c.value;
        d->DetachDialog();
        Frame();
    }
}

TEST_F(PlayAsDialogTest, ASecondClickWithinHalfASecondConfirms)
{
    struct Case {
        unsigned apart;
        bool confirms;
    };
    for (const Case& c : {Case{400, true}, Case{600, false}}) {
        // The log outlives the loop step; without this the second case would still see the
        // acceptance of the first.
        log.clear();
        PlayAsDialog* d = Open({u"Ann", u"Bob"});
        ClickLine(d, 1);
        Frame(c.apart - 2);
        ClickLine(d, 1);
        Frame();
        // Both cases select Bob, so a slow second click still counts as a selection and just does
        // not confirm.
        EXPECT_EQ(d->GetListItem()->GetListBoxIndex(), 1);
        EXPECT_EQ(d->IsDetached(), c.confirms) << c.apart;
        EXPECT_EQ(Only(log, "script closed"), c.confirms ? Log{"script closed accepted Bob"} : Log{}) << c.apart;
        // A confirmed dialog has already detached itself.
        if (!c.confirms)
            d->DetachDialog();
        Frame();
    }
}

TEST_F(PlayAsDialogTest, AnAddedPlayerJoinsTheEndOfTheListSelectedAndStored)
{
    script.locations = true;
    PlayAsDialog* d = Open({u"A", u"B", u"C", u"D", u"E", u"F"});
    // Set before the add button is pressed, because the enter-name dialog takes the setting over
    // when it opens.
    d->SetUppercaseOnly(true);
    ClickId(d, PlayAsDialog::kAddId);
    EnterNameDialog* enterName = EnterName();
    ASSERT_NE(enterName, nullptr);
    EXPECT_EQ(enterName->GetType(), EnterNameDialog::kNameAndLocation);
    EXPECT_TRUE(enterName->GetNameInput()->GetUppercaseOnly());
    PastAttachGuard();
    Type("zed");
    // The click moves the typing from the name to the location. The location keeps its small
    // letters, so the uppercase rule holds for the name alone.
    ClickItem(enterName, enterName->GetLocationInput());
    Type("Rome");
    Key(SDLK_RETURN, 13);
    Frame();
    EXPECT_EQ(Entries(d).back(), u"ZED");
    // The seventh entry has index 6, and the list scrolls to its end, 7 - 5 = 2, so that the new
    // player is visible.
    EXPECT_EQ(d->GetListItem()->GetListBoxIndex(), 6);
    EXPECT_EQ(d->GetListItem()->GetListBoxScrollPos(), 2);
    EXPECT_FALSE(d->GetDeleteItem()->GetInactive());
    EXPECT_EQ(Only(log, "players"), (Log{"players add ZED", "players location ZED 'Rome'"}));
    EXPECT_FALSE(d->IsDetached());
    // Confirmed now, the new player's location is the one just entered.
    Frame(400);
    Key(SDLK_RETURN, 13);
    Frame();
    // The location is logged twice: once when the player is added and once when the choice is
    // confirmed.
    EXPECT_EQ(Only(log, "players location"), (Log{"players location ZED 'Rome'", "players location ZED 'Rome'"}));
    EXPECT_EQ(Only(log, "script closed"), Log{"script closed accepted ZED"});
}

TEST_F(PlayAsDialogTest, WithAStartWaitingTheNewPlayerStartsItAtOnce)
{
    // A variant other than -1 stands for a start that waits for a player; the cancel test below
    // shows the return to -1.
    script.variant = 3;
    PlayAsDialog* d = Open({});
    EnterNameDialog* enterName = EnterName();
    ASSERT_NE(enterName, nullptr);
    PastAttachGuard();
    Type("Ann");
    Key(SDLK_RETURN, 13);
    Frame();
    EXPECT_TRUE(d->IsDetached());
    // The order matters: the choice is closed with the new player first, and the waiting variant 3
    // is started after that.
    EXPECT_EQ(Only(log, "script"), (Log{"script closed accepted Ann", "script button 3 0"}));
    EXPECT_EQ(Only(log, "out clicked 1"), Log{"out clicked 1 1 0"});
    EXPECT_EQ(cast->GetDialog(), nullptr);
}

// A name the player list cannot store is refused where the player confirms it, with the
// description's message, and never listed.
TEST_F(PlayAsDialogTest, ANameTheListRefusesKeepsTheEnterNameDialogOpenWithItsMessage)
{
    script.variant = 3; // a start waiting: an accepted name would start it
    // The list double gives this verdict for exactly this name, so the later name Ann passes.
    players.refused[u"Ann=1"] = PlayerList::NameCheck::kReservedCharacter;
    PlayAsDialog* d = Open({u"Bob"});
    ClickId(d, PlayAsDialog::kAddId);
    EnterNameDialog* enterName = EnterName();
    ASSERT_NE(enterName, nullptr);
    PastAttachGuard();
    enterName->SetTextInputString(u"Ann=1");
    Key(SDLK_RETURN, 13);
    Frame();
    EXPECT_EQ(enterName->GetInfoItem()->GetText(), u"That name cannot be kept.");
    EXPECT_FALSE(enterName->IsDetached());
    EXPECT_EQ(cast->GetChildDialog(), enterName);
    EXPECT_EQ(Entries(d), std::vector<std::u16string>{u"Bob"});
    // No add line may appear here: the name is checked before anything is stored.
    EXPECT_TRUE(Only(log, "players").empty());
    EXPECT_TRUE(Only(log, "script").empty());
    EXPECT_FALSE(d->IsDetached());

    // Corrected, the name is taken.
    Frame(2100);
    enterName->SetTextInputString(u"Ann");
    Key(SDLK_RETURN, 13);
    Frame();
    EXPECT_EQ(Only(log, "players add"), Log{"players add Ann"});
    // One Return in the enter-name dialog now closes the choice too, because variant 3 is still
    // waiting after the refusal.
    EXPECT_EQ(Only(log, "script closed"), Log{"script closed accepted Ann"});
}

TEST_F(PlayAsDialogTest, CancellingTheEnterNameDialogPutsTheDeleteButtonBack)
{
    script.variant = 4;
    PlayAsDialog* d = Open({u"Ann"});
    ClickId(d, PlayAsDialog::kAddId);
    EXPECT_TRUE(d->GetDeleteItem()->GetInactive());
    PastAttachGuard();
    Type("Bo");
    Key(SDLK_ESCAPE, 27);
    Frame();
    EXPECT_FALSE(d->GetDeleteItem()->GetInactive());
    // The typed letters are dropped on cancel, so they would not greet the next player who adds a
    // name.
    EXPECT_EQ(EnterName()->GetTextInputString(), u"");
    EXPECT_EQ(Entries(d), std::vector<std::u16string>{u"Ann"});
    // Cancel of the choice itself forgets the waiting start.
    Frame(400);
    Key(SDLK_ESCAPE, 27);
    Frame();
    EXPECT_EQ(Only(log, "script unset"), Log{"script unset variant"});
    // The first Escape closed the child and left variant 4 waiting; this second one, on the choice
    // itself, clears it.
    EXPECT_EQ(script.variant, -1);
}

TEST_F(PlayAsDialogTest, DeletingAsksWithTheNameAndRemovesThePlayer)
{
    // Makes the deleted player the current one, which is what the greeting check below depends on.
    players.current = u"Bob";
    script.playerLine = PlayerLine(u"Bob");
    PlayAsDialog* d = Open({u"Ann", u"Bob", u"Cy"});
    ClickLine(d, 1);
    Key(SDLK_DELETE);
    Frame();
    DeleteNameDialog* question = DeleteName();
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->GetDialogId(), PlayAsDialog::kDeleteDialogId);
    EXPECT_EQ(question->GetQuestion(), u"Delete Bob?");
    PastAttachGuard();
    // Button 1 of the question confirms the deletion; button 2, used further down, declines it.
    ClickId(question, 1);
    EXPECT_EQ(Entries(d), (std::vector<std::u16string>{u"Ann", u"Cy"}));
    EXPECT_EQ(Only(log, "players"), Log{"players delete Bob with files"});
    EXPECT_EQ(Only(log, "script deleted"), Log{"script deleted Bob"});
    // Bob was the current player: the menu's line greets nobody.
    EXPECT_EQ(script.playerLine->GetText(), u"Welcome");
    // Other players remain, so the stored player name is not written. It is emptied when the last
    // player goes, as the next test shows.
    EXPECT_TRUE(Only(log, "player name").empty());
    EXPECT_FALSE(d->GetDeleteItem()->GetInactive());
}

TEST_F(PlayAsDialogTest, DeletingTheLastPlayerEmptiesTheNameAndDoesNotReopenTheEnterNameDialog)
{
    script.playerLine = PlayerLine(u"Ann");
    PlayAsDialog* d = Open({u"Ann"});
    ClickId(d, PlayAsDialog::kDeleteId);
    PastAttachGuard();
    ClickId(DeleteName(), 1);
    // Gives the automatic opening time to happen, so that the missing enter-name dialog at the end
    // means something.
    Frame(200);
    EXPECT_TRUE(Entries(d).empty());
    EXPECT_TRUE(d->GetDeleteItem()->GetInactive());
    EXPECT_EQ(script.playerLine->GetText(), u"Welcome");
    EXPECT_EQ(Only(log, "player name"), Log{"player name ''"});
    // A list that becomes empty by deletion differs from one that is empty at the opening: it does
    // not ask for a name by itself.
    EXPECT_EQ(EnterName(), nullptr);
}

TEST_F(PlayAsDialogTest, NoCanDeletesNothingAndTheClickHereEntryCannotBeDeleted)
{
    PlayAsDialog* d = Open({u"Ann"}, kNoAddButton);
    // The extra entry is selected at the opening, so the key meets no player and must not raise a
    // question.
    Key(SDLK_DELETE);
    Frame();
    EXPECT_EQ(DeleteName(), nullptr);
    ClickLine(d, 1);
    Key(SDLK_DELETE);
    PastAttachGuard();
    ClickId(DeleteName(), 2);
    EXPECT_EQ(Entries(d), (std::vector<std::u16string>{u"Add a new player", u"Ann"}));
    EXPECT_TRUE(Only(log, "players").empty());
}

TEST_F(PlayAsDialogTest, ANameThatIsNoPlainNameLeavesTheListButReachesNoFile)
{
    struct Case {
        std::u16string name;
        bool withFiles;
    };
    // Letters, digits, spaces and underscores pass. A slash, a leading dot or a letter outside
    // ASCII does not, since the name would otherwise become part of a file path.
    const Case cases[] = {{u"Ann Lee_2", true}, {u"../x", false}, {u"a/b", false}, {u".hidden", false},
                          {u"Zo\u00eb", false}};
    for (const Case& c : cases) {
        log.clear();
        // The tested name stands second, so the list still holds a player after the deletion.
        PlayAsDialog* d = Open({u"First", c.name});
        ClickLine(d, 1);
        Key(SDLK_DELETE);
        PastAttachGuard();
        ClickId(DeleteName(), 1);
        // The player is deleted from the list in all five cases; the filter decides just about the
        // files.
        EXPECT_EQ(Only(log, "players"),
                  Log{"players delete " + Narrow(c.name) + (c.withFiles ? " with files" : " without files")});
        EXPECT_EQ(PlayAsDialog::PassesNameFilter(c.name), c.withFiles);
        d->DetachDialog();
        Frame();
    }
}

} // namespace
