// A shown dialog under keys and the mouse, delivered through the screen manager: closing by id
// with the order of the reports, typing, copying and pasting, the timed states on the driven
// clock, the attention blink, hover, tooltips, sliders, list boxes and radio groups.
#include "DialogTestSupport.h"

#include <fstream>

#include "dialogs/DialogAttributes.h"
#include "graphics/Image.h"
#include "sprites/CastMemberTooltip.h"

using namespace dialog_test;

namespace {

// The tests read one shared log: the dialog's own handlers write "own" lines, its outside listener
// "out" lines and the cast's attach listener "cast" lines. The first number is the dialog's id,
// the second the item's, so the order of the lines is the order of the reports.
class DialogInputTest : public DialogFixture {
protected:
    void SetUp() override
    {
        DialogFixture::SetUp();
        look = std::make_unique<DialogAttributes>(font.get(), font.get(), nullptr);
        look->InitImages(u"", u"button.bmp", u"button.bmp", u"radio.bmp", u"check.bmp", u"custom.bmp");
        outside = std::make_unique<OutsideListener>(&log);
        cast->SetDialogAttachListener(outside.get());
    }
    // The listener is taken off the cast first, so that ending the scene does not report to it.
    // The attributes outlive the dialogs, which hold a raw pointer to them.
    void TearDown() override
    {
        cast->SetDialogAttachListener(nullptr);
        DialogFixture::TearDown();
        look.reset();
    }
    // Every call makes a new dialog; the id appears as the first number in its log lines.
    Recorded<CastMemberDialog>* Make(int id = 5)
    {
        auto* d = Own(new Recorded<CastMemberDialog>(&log, cast, id, look.get(), outside.get()));
        return d;
    }
    // The defaults give an input that takes only alphanumeric text, up to 10 characters. Tests
    // that need spaces kept or punctuation pass false.
    DialogItem* Input(CastMemberDialog* d, int id, int x, int y, bool alphaNumeric = true, int limit = 10)
    {
        return d->AddTextInput(u"", x, y, 200, 24, id, font.get(), Color(255, 255, 255, 255), Color(0, 0, 0, 255),
                               limit, alphaNumeric, 0);
    }
    // The centre of an item on screen.
    void ClickItem(CastMemberDialog* d, DialogItem* item)
    {
        // The point is 5 pixels in from the item's top left corner, in screen coordinates: an item
        // at (10, 40) in a dialog at (100, 100) is clicked at (115, 145).
        Click(d->GetX() + item->GetX() + 5, d->GetY() + item->GetY() + 5);
    }
    std::unique_ptr<DialogAttributes> look;
    std::unique_ptr<OutsideListener> outside;
};

// Without a fade-out the whole close runs inside the click, so the log can be compared straight
// after it.
TEST_F(DialogInputTest, OkCommitsEveryItemThenDetachesThenReportsTheClick)
{
    auto* d = Make();
    DialogItem* check = d->AddCheckBox(u"Music", 10, 10, 3, false, 8, false, nullptr);
    d->AddRadioButton(u"Easy", 10, 40, 7, 1, true, false);
    DialogItem* input = Input(d, 6, 10, 70, false);
    input->SetText(u"  Bob ");
    d->Show(1, 0, 100, 100, false);
    // The tests that press a mouse button call this after Show and before the first press; the
    // keyboard tests do without it.
    PastAttachGuard();
    ClickItem(d, check);
    EXPECT_TRUE(check->GetState());
    EXPECT_TRUE(log.empty()); // not immediate: nothing reported yet
    ClickItem(d, d->GetOKItem());
    // The items report in the order they were added, 3, 7, 6, not by id, and each tells the dialog
    // before the outside listener. The input's text arrives with its outer spaces removed. The
    // click comes last, when the dialog has already left the cast.
    EXPECT_EQ(log, (Log{"own set 5 3 0 on", "out set 5 3 0 on", "own set 5 7 1 on", "out set 5 7 1 on",
                        "own set 5 6 0 'Bob'", "out set 5 6 0 'Bob'", "own detached 5", "out detached 5",
                        "cast detached 5", "own clicked 5 1 0", "out clicked 5 1 0"}));
    EXPECT_EQ(cast->GetDialog(), nullptr);
    // OK turns the current state into the saved one, the value a later Cancel would go back to.
    EXPECT_TRUE(check->GetSavedState());
}

// A fade-out reverses the order seen without one: the click is reported at once and the detach
// follows when the fade is over.
TEST_F(DialogInputTest, WithAFadeOutTheDetachIsReportedWhenTheFadeEnds)
{
    auto* d = Make();
    d->SetFadeOutTime(100);
    d->Show(2, 0, 100, 100, false);
    PastAttachGuard();
    ClickItem(d, d->GetButtons()[0]);
    EXPECT_EQ(log, (Log{"own clicked 5 1 0", "out clicked 5 1 0"}));
    log.clear();
    // 90 of the 100 ms have passed here, so the dialog is still fading and nothing more is
    // reported. The next 20 ms reach 110 and finish it.
    Run(90);
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(d->IsFadingOutToDetach());
    Run(20);
    EXPECT_EQ(log, (Log{"own detached 5", "out detached 5", "cast detached 5"}));
    EXPECT_FALSE(d->IsShown());
    EXPECT_EQ(d->GetCast(), nullptr);
}

TEST_F(DialogInputTest, EnterAndEscapeTellTheOutsideListenerOne)
{
    // Each key closes its dialog, so every round makes a new one and starts with an empty log.
    for (SDLKey key : {SDLK_RETURN, SDLK_KP_ENTER, SDLK_ESCAPE}) {
        log.clear();
        auto* d = Make();
        d->Show(1, 0, 100, 100, false);
        // The key items are assigned after Show, once the standard buttons asked for by its first
        // argument can be fetched.
        d->SetEnterKeyItem(d->GetOKItem());
        d->SetEscKeyItem(d->GetSecondStandardItem());
        EXPECT_TRUE(Key(key, key == SDLK_ESCAPE ? 27 : 13));
        const std::string item = key == SDLK_ESCAPE ? "2" : "1";
        ASSERT_FALSE(log.empty());
        // Only the last two lines are compared, since closing with OK or Cancel logs its detach
        // lines before them. The dialog itself is told 0 and the outside listener 1.
        EXPECT_EQ(log[log.size() - 2], "own clicked 5 " + item + " 0");
        EXPECT_EQ(log.back(), "out clicked 5 " + item + " 1");
        EXPECT_EQ(cast->GetDialog(), nullptr);
    }
}

TEST_F(DialogInputTest, CancelPutsTheCheckBoxesBackAsTheyWere)
{
    auto* d = Make();
    DialogItem* check = d->AddCheckBox(u"Music", 10, 10, 3, false, 8, false, nullptr);
    d->Show(1, 0, 100, 100, false);
    PastAttachGuard();
    ClickItem(d, check);
    EXPECT_TRUE(check->GetState());
    ClickItem(d, d->GetSecondStandardItem());
    EXPECT_FALSE(check->GetState());
    // Cancel commits nothing, so there are no "set" lines before the detach, although the box was
    // clicked. The box has gone back to the state it had when the dialog was shown.
    EXPECT_EQ(log, (Log{"own detached 5", "out detached 5", "cast detached 5", "own clicked 5 2 0",
                        "out clicked 5 2 0"}));
}

TEST_F(DialogInputTest, ARefusedCloseKeepsTheDialogAndReportsTheMouseButton)
{
    auto* d = Make();
    // The recorded dialog now answers its close request with a refusal.
    d->refuseClose = true;
    DialogItem* input = Input(d, 6, 10, 10, false);
    input->SetText(u"kept");
    d->Show(1, 0, 100, 100, false);
    PastAttachGuard();
    ClickItem(d, d->GetOKItem());
    // The last number is the mouse button, 1, where a click that closes the dialog reports 0.
    // There are no "set" or "detached" lines: a refused close commits nothing.
    EXPECT_EQ(log, (Log{"own clicked 5 1 1", "out clicked 5 1 1"}));
    EXPECT_EQ(cast->GetDialog(), d);
    EXPECT_EQ(input->GetText(), u"kept");
    EXPECT_FALSE(d->GetOKItem()->GetState()); // not left looking pressed
}

TEST_F(DialogInputTest, EnterOnAnExitCodeZeroButtonReportsAndStays)
{
    auto* d = Make();
    // The final argument is the exit code. With 0 the button reports its press but leaves the
    // dialog in the cast, and EnterKeyPressed answers false.
    DialogItem* apply = d->AddButton(u"button.bmp", 10, 10, 9, 0);
    d->SetEnterKeyItem(apply);
    d->Show(0, 0, 100, 100, false);
    EXPECT_FALSE(d->EnterKeyPressed());
    EXPECT_EQ(log, (Log{"own clicked 5 9 0", "out clicked 5 9 1"}));
    EXPECT_EQ(cast->GetDialog(), d);
}

TEST_F(DialogInputTest, KeysReachOnlyTheCurrentDialog)
{
    auto* d = Make();
    DialogItem* input = Input(d, 6, 10, 10);
    EXPECT_FALSE(d->KeyDown(SDLK_a, KMOD_NONE, 'a', true)); // not shown: no current dialog
    d->Show(0, 0, 100, 100, false);
    EXPECT_TRUE(d->KeyDown(SDLK_a, KMOD_NONE, 'a', true));
    EXPECT_EQ(input->GetText(), u"a");
}

TEST_F(DialogInputTest, TypingGoesThroughTheInputsFilters)
{
    auto* d = Make();
    DialogItem* name = Input(d, 6, 10, 10, true, 5);
    d->Show(0, 0, 100, 100, false);
    Type("Ab");
    EXPECT_EQ(name->GetText(), u"Ab");
    EXPECT_FALSE(Key(SDLK_AT, '@'));               // not alphanumeric
    EXPECT_TRUE(Key(SDLK_KP5, 0, KMOD_NUM));        // a keypad digit with Num Lock is the digit
    EXPECT_EQ(name->GetText(), u"Ab5");
    EXPECT_TRUE(Key(SDLK_BACKSPACE, 8));
    EXPECT_EQ(name->GetText(), u"Ab");
    // "Ab" plus three letters reaches the limit of 5 exactly, so the next key finds the input
    // full.
    Type("cde");
    EXPECT_EQ(name->GetText(), u"Abcde");
    EXPECT_TRUE(Key(SDLK_f, 'f'));                   // full: nothing typed, still taken
    EXPECT_EQ(name->GetText(), u"Abcde");
    name->SetUppercaseOnly(true);
    name->SetText(u"");
    Type("xy");
    EXPECT_EQ(name->GetText(), u"XY");
    // Two characters are there for four presses; the last two find nothing to delete and are still
    // answered with true.
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(Key(SDLK_BACKSPACE, 8));         // also on an empty input
    EXPECT_EQ(name->GetText(), u"");
}

TEST_F(DialogInputTest, TabMovesBetweenInputsOnlyWhenThereAreTwo)
{
    auto* d = Make();
    DialogItem* first = Input(d, 6, 10, 10);
    DialogItem* second = Input(d, 8, 10, 50);
    d->Show(0, 0, 100, 100, false);
    // The input added first has the focus when the dialog opens.
    EXPECT_EQ(d->GetFocusedInput(), first);
    EXPECT_TRUE(Key(SDLK_TAB, 9));
    EXPECT_EQ(d->GetFocusedInput(), second);
    // The caret appears in the newly focused input at once, without waiting for the next blink,
    // and leaves the old one.
    EXPECT_TRUE(second->GetCaret());
    EXPECT_FALSE(first->GetCaret());
    // From the last input Tab goes round to the first.
    EXPECT_TRUE(Key(SDLK_TAB, 9));
    EXPECT_EQ(d->GetFocusedInput(), first);

    auto* single = Make(6);
    DialogItem* only = Input(single, 6, 10, 10);
    // The first dialog has to leave the cast before the second is shown and can receive the keys.
    d->DetachDialog();
    single->Show(0, 0, 100, 100, false);
    EXPECT_FALSE(Key(SDLK_TAB, 9)); // an ordinary key: not alphanumeric
    EXPECT_EQ(only->GetText(), u"");
}

// An input that takes any character still takes only printable ones: Tab in a lone input,
// Ctrl with a letter and a key beyond ASCII (which arrives as 127) type nothing.
TEST_F(DialogInputTest, OnlyPrintableCharactersAreTyped)
{
    auto* d = Make();
    DialogItem* input = Input(d, 6, 10, 10, false, 30);
    d->Show(0, 0, 100, 100, false);
    struct Case { SDLKey key; Uint16 unicode; SDLMod mod; };
    // Ctrl with a letter arrives as the letter's place in the alphabet: A is 1, J is 10, Z is 26.
    // All of these lie below the space, 32.
    const Case unprintable[] = {
        {SDLK_TAB, 9, KMOD_NONE},
        {SDLK_a, 1, KMOD_LCTRL},
        {SDLK_z, 26, KMOD_RCTRL},
        {SDLK_j, 10, KMOD_LCTRL},
        {SDLK_WORLD_73, 127, KMOD_NONE},
    };
    for (const Case& c : unprintable) {
        SCOPED_TRACE(c.unicode);
        // The answer is left unchecked on purpose of the rule tested, which concerns the text
        // alone.
        Key(c.key, c.unicode, c.mod);
        EXPECT_EQ(input->GetText(), u"");
    }
    // The space, 32, and the tilde, 126, are the two ends of the printable ASCII range, so both
    // limits of the filter are tried.
    Type("~ a!");
    EXPECT_EQ(input->GetText(), u"~ a!");
    // Pasted text is held to the same rule, all or nothing.
    Clipboard::SetText("x\ty");
    // 22 is the character of Ctrl with V. The tab in the middle rejects the whole text, so not
    // even the "x" is inserted.
    EXPECT_FALSE(Key(SDLK_v, 22, KMOD_LCTRL));
    EXPECT_EQ(input->GetText(), u"~ a!");
    Clipboard::SetText("x y");
    EXPECT_TRUE(Key(SDLK_v, 22, KMOD_LCTRL));
    EXPECT_EQ(input->GetText(), u"~ a!x y");
}

TEST_F(DialogInputTest, CopyAndPasteGoThroughTheClipboard)
{
    auto* d = Make();
    DialogItem* from = Input(d, 6, 10, 10, false, 30);
    DialogItem* to = Input(d, 8, 10, 50, true, 30);
    d->Show(0, 0, 100, 100, false);
    Type("Mail me");
    // 3 is the character of Ctrl with C. There is no selection: the whole text of the focused
    // input is copied.
    EXPECT_TRUE(Key(SDLK_c, 3, KMOD_LCTRL));
    EXPECT_EQ(Clipboard::GetText(), "Mail me");
    Key(SDLK_TAB, 9);
    EXPECT_TRUE(Key(SDLK_v, 22, KMOD_LCTRL));
    // The second input takes only alphanumeric text, and the space in "Mail me" passes that
    // filter.
    EXPECT_EQ(to->GetText(), u"Mail me");
    Clipboard::SetText("x@y");
    EXPECT_FALSE(Key(SDLK_INSERT, 0, KMOD_LSHIFT)); // "@" fails the filter: nothing is pasted
    EXPECT_EQ(to->GetText(), u"Mail me");
    // Tab returns to the first input, which has no such filter, so the same clipboard text is now
    // accepted and added at the end.
    Key(SDLK_TAB, 9);
    EXPECT_TRUE(Key(SDLK_INSERT, 0, KMOD_LSHIFT));
    EXPECT_EQ(from->GetText(), u"Mail mex@y");
}

TEST_F(DialogInputTest, AutoCloseRunsOnTheGameClock)
{
    struct Case { int autoClose; int closedAfter; };
    // A time of 500 closes only after 1000 ms, so short times are raised to one second; 3000 is
    // kept as given, and 0 never closes. -1 stands for "not closed".
    const Case cases[] = {{500, 1000}, {3000, 3000}, {0, -1}};
    for (const Case& c : cases) {
        log.clear();
        auto* d = Make();
        const unsigned start = Now();
        d->Show(0, c.autoClose, 100, 100, false);
        int closedAt = -1;
        // The wait of 3500 ms is longer than the longest case, so a dialog still open at its end
        // counts as one that does not close by itself.
        while (Now() - start < 3500 && closedAt < 0) {
            Frame(10);
            // The front of the log is checked, so the time-out must be reported before anything
            // else, including the detach.
            if (!log.empty() && log.front() == "own timesup 5")
                closedAt = static_cast<int>(Now() - start);
        }
        if (c.closedAfter < 0) {
            EXPECT_EQ(closedAt, -1);
            EXPECT_EQ(d->GetState(), 1); // still looking every 125 ms
            d->DetachDialog();
        } else {
            // The clock moves in 10 ms frames, and the tolerance of 20 allows two of them.
            EXPECT_NEAR(closedAt, c.closedAfter, 20) << c.autoClose;
            EXPECT_EQ(log[1], "out timesup 5");
            EXPECT_EQ(cast->GetDialog(), nullptr);
        }
    }
}

TEST_F(DialogInputTest, APressOutsideMakesTheEnterButtonBlinkThreeTimes)
{
    auto* d = Make();
    d->Show(2, 0, 100, 100, false);
    DialogItem* ok = d->GetButtons()[0];
    d->SetEnterKeyItem(ok);
    PastAttachGuard();
    Press(700, 500);
    const unsigned start = Now();
    // Only changes are noted, so the string holds one digit per phase however many frames it
    // lasts.
    std::string seen;
    for (unsigned t = 0; t < 850; t += 5) {
        Frame(5);
        const bool on = ok->GetSwapped();
        if (seen.empty() || (seen.back() == '1') != on)
            seen += on ? '1' : '0';
    }
    // Three pairs of on and off. The leading 1 means the button is already swapped in the first
    // frame after the press.
    EXPECT_EQ(seen, "101010");
    // The blink must give the button back unlocked and usable.
    EXPECT_FALSE(ok->GetLocked());
    EXPECT_GE(Now() - start, 780u);
    Release(700, 500);
    EXPECT_EQ(cast->GetDialog(), d);
}

TEST_F(DialogInputTest, APressOutsideDimsADialogWithoutAnEnterButton)
{
    auto* d = Make();
    d->Show(0, 0, 100, 100, false);
    PastAttachGuard();
    Press(700, 500);
    int lowest = 255;
    // Steps of 1 ms make sure that the lowest point of the dip falls on a frame. Within 250 ms the
    // alpha goes from 255 down to 191 and back.
    for (int t = 0; t < 250; ++t) {
        Frame(1);
        lowest = std::min(lowest, d->GetAlpha());
    }
    EXPECT_EQ(lowest, 255 - 64);
    EXPECT_EQ(d->GetAlpha(), 255);
}

TEST_F(DialogInputTest, TheCaretBlinksEveryHalfSecond)
{
    auto* d = Make();
    DialogItem* input = Input(d, 6, 10, 10);
    d->Show(0, 0, 100, 100, false);
    std::string seen;
    // 2100 ms hold changes at about 500, 1000, 1500 and 2000 ms, which gives five phases.
    for (int t = 0; t < 2100; t += 10) {
        Frame(10);
        const bool on = input->GetCaret();
        if (seen.empty() || (seen.back() == '1') != on)
            seen += on ? '1' : '0';
    }
    // Hidden at first (the first toggle hides it again), then on and off every 500 ms.
    EXPECT_EQ(seen, "01010");
}

TEST_F(DialogInputTest, ButtonsShowTheirHoverFrameUnderThePointer)
{
    auto* d = Make();
    d->Show(2, 0, 100, 100, false);
    DialogItem* ok = d->GetButtons()[0];
    // The pointer is put 3 pixels inside the button; the frame after it applies and draws the
    // hover state.
    Hover(100 + ok->GetX() + 3, 100 + ok->GetY() + 3);
    Frame();
    EXPECT_TRUE(ok->GetSwapped());
    // The swapped flag alone would not show that the other picture was drawn, so a pixel well
    // inside the button is read as well.
    EXPECT_RGB(ScreenPixel(100 + ok->GetX() + 10, 100 + ok->GetY() + 10), 0, 0, 200);
    Hover(20, 20);
    Frame();
    EXPECT_FALSE(ok->GetSwapped());
}

TEST_F(DialogInputTest, AnItemWithATooltipShowsItWhileThePointerRestsOnIt)
{
    // The description has to exist on disk before the tooltip is asked for. It names the fixture's
    // font file, so the tip can be rendered.
    std::ofstream("tip.cfg") << "[font]\nfont=" << Narrow(FontPath()) << "\nfontsize=12\n[bodytext]\n1=Plays music\n";
    auto* d = Make();
    DialogItem* check = d->AddCheckBox(u"Music", 10, 10, 3, false, 8, false, nullptr);
    check->SetTooltipCfg(u"tip.cfg");
    d->Show(0, 0, 100, 100, false);
    // The box is at (10, 10) in a dialog at (100, 100), so this point is 5 pixels inside it.
    Hover(115, 115);
    Frame();
    auto* tip = dynamic_cast<CastMemberTooltip*>(check->GetTooltipMember());
    ASSERT_NE(tip, nullptr);
    EXPECT_TRUE(cast->Contains(tip));
    EXPECT_TRUE(tip->IsVisible());
    Hover(600, 500);
    Frame();
    EXPECT_FALSE(tip->IsVisible());
    Hover(115, 115);
    Frame();
    EXPECT_EQ(check->GetTooltipMember(), tip); // the same member again
    EXPECT_TRUE(tip->IsVisible());
}

TEST_F(DialogInputTest, ASliderFollowsThePointerAndReportsItsValue)
{
    auto* d = Make();
    DialogItem* slider = d->AddSlider(u"track.bmp", u"track2.bmp", u"knob.bmp", 50, true, 0, 10, 10, 4);
    d->Show(0, 0, 100, 100, false);
    PastAttachGuard();
    // The track starts at x = 110 and the knob has 180 of travel. At value 50 it covers 200 to
    // 220, so 210 is its middle.
    Press(100 + 10 + 100, 100 + 15); // on the knob at 50
    EXPECT_EQ(d->GetPressedItem(), slider);
    // Far beyond the end of the track the value stops at 100, and it is reported during the drag,
    // before the button is released.
    DragTo(400, 115);
    EXPECT_EQ(slider->GetSliderValue(), 100);
    EXPECT_EQ(log.back(), "out set 5 4 100 off");
    // Half a knob, 10, plus 45 of the 180 pixels of travel gives 45 * 100 / 180 = 25.
    DragTo(100 + 10 + 10 + 45, 115);
    EXPECT_EQ(slider->GetSliderValue(), 25);
    Release(100 + 10 + 10 + 45, 115);
    EXPECT_EQ(d->GetPressedItem(), nullptr);
    EXPECT_EQ(cast->GetDialog(), d);
}

TEST_F(DialogInputTest, ClickingAListLineSelectsIt)
{
    auto* d = Make();
    const int lineH = font->TextDim(u"L").height;
    DialogItem* list = d->AddListBox({u"Ann", u"Bob", u"Cy"}, 0, 10, 10, 150, 3 * lineH, 8, font.get(),
                                     Color(255, 255, 255, 255), Color(0, 0, 0, 255), Color(0, 0, 120, 255), 16);
    d->Show(0, 0, 100, 100, false);
    PastAttachGuard();
    // Two pixels into the third line. The height is measured from the font, so the test holds
    // whatever size a line has.
    Click(100 + 40, 100 + 10 + 2 * lineH + 2);
    EXPECT_EQ(list->GetListBoxSelectedText(), u"Cy");
    // The report carries neither the line number nor its text: it reads 0 and "off" whichever line
    // is chosen, and a listener asks the list box itself.
    EXPECT_EQ(log, (Log{"own set 5 8 0 off", "out set 5 8 0 off"}));
}

TEST_F(DialogInputTest, ClickingARadioButtonSelectsItInItsGroup)
{
    auto* d = Make();
    // The last argument makes the choice report at once, with no OK needed.
    DialogItem* easy = d->AddRadioButton(u"Easy", 10, 10, 7, 0, true, true);
    DialogItem* hard = d->AddRadioButton(u"Hard", 10, 40, 7, 1, false, true);
    d->Show(0, 0, 100, 100, false);
    PastAttachGuard();
    log.clear();
    ClickItem(d, hard);
    EXPECT_TRUE(hard->GetState());
    EXPECT_FALSE(easy->GetState());
    // Only the button that became selected is reported; the one that lost the selection changes
    // silently.
    EXPECT_EQ(log, (Log{"own set 5 7 1 on", "out set 5 7 1 on"}));
    // The argument 0 is not the group's id, which is 7 here.
    EXPECT_EQ(d->GetRadioSetting(0), 1);
}

TEST_F(DialogInputTest, ScrollElementsFollowTheListBox)
{
    auto* d = Make();
    const int lineH = font->TextDim(u"L").height;
    DialogItem* list = d->AddListBox({u"a", u"b"}, 0, 10, 10, 150, 3 * lineH, 8, font.get(), Color(), Color(),
                                     Color(), 16);
    DialogItem* up = d->AddButton(u"button.bmp", 170, 10, 20, 0);
    DialogItem* down = d->AddButton(u"button.bmp", 170, 40, 21, 0);
    DialogItem* thumb = d->AddSlider(u"vtrack.bmp", u"vtrack.bmp", u"vknob.bmp", 0, false, 0, 220, 10, 22);
    d->SetUpArrowItem(up);
    d->SetDownArrowItem(down);
    d->SetSliderItem(thumb);
    // The arrows and the slider are evaluated once here, after all three are attached. Two entries
    // fit in three lines, so none is needed.
    d->CheckArrows();
    EXPECT_FALSE(d->UpArrowShown() || d->DownArrowShown() || d->SliderShown());
    EXPECT_TRUE(d->ScrollElementOff(up));
    // Changing the entries updates the scroll elements by itself. Five entries in three lines
    // leave two scroll steps.
    list->SetListBoxEntries({u"a", u"b", u"c", u"d", u"e"});
    EXPECT_TRUE(d->UpArrowShown() && d->DownArrowShown() && d->SliderShown());
    // A vertical slider has 100 at the top. With two steps, positions 0, 1 and 2 therefore give
    // 100, 50 and 0.
    EXPECT_EQ(thumb->GetSliderValue(), 100);
    list->ListBoxScrollDown();
    EXPECT_EQ(thumb->GetSliderValue(), 50);
    list->ListBoxScrollDown();
    EXPECT_EQ(thumb->GetSliderValue(), 0);
}

} // namespace
