// Building, sizing, laying out, centring and painting a plain dialog.
#include "DialogTestSupport.h"

#include "dialogs/DialogAttributes.h"
#include "graphics/Image.h"

using namespace dialog_test;

namespace {

// Shows real dialogs on the fixture's 800 x 600 screen and checks where Show puts the buttons, how
// large and where the dialog becomes, and what reaches the screen. The dialogs of a test share one
// look, whose button pictures have known sizes, so the expected coordinates are plain sums. A
// typical test makes a dialog, adds items, calls Show, steps time with Frame and then reads
// geometry, alpha or pixels. A dialog must be detached before the next one can take its place in
// the cast.
class DialogShowTest : public DialogFixture {
protected:
    // The base goes first: it writes the bitmaps that InitImages loads and creates the font the
    // look is given. The OK picture is 40 x 20 a frame and the Cancel picture 100 x 30, numbers
    // the layout tests below rely on.
    void SetUp() override
    {
        DialogFixture::SetUp();
        look = std::make_unique<DialogAttributes>(font.get(), font.get(), nullptr);
        look->InitImages(u"", u"button.bmp", u"wide.bmp", u"radio.bmp", u"check.bmp", u"custom.bmp");
    }
    // The base deletes the dialogs, which were built with a pointer to the look, so the look must
    // outlive that call.
    void TearDown() override
    {
        DialogFixture::TearDown();
        look.reset();
    }
    // The dialog is registered with the fixture, which at tear-down deletes those the cast no
    // longer contains. With no outside listener, only the "own" entries reach the log.
    Recorded<CastMemberDialog>* Make(int id = 5, DialogListener* outside = nullptr)
    {
        return Own(new Recorded<CastMemberDialog>(&log, cast, id, look.get(), outside));
    }
    std::unique_ptr<DialogAttributes> look;
    // A fixture member is destroyed after TearDown has run, so pictures kept here are still alive
    // while dialogs using them are deleted.
    std::vector<std::unique_ptr<Image>> pictures;
};

TEST_F(DialogShowTest, OkOnlyButtonSitsBottomRightAndEscapeFiresIt)
{
    auto* d = Make();
    // The first argument picks the standard buttons: 2 gives OK alone, 1 gives OK and Cancel.
    d->Show(2, 0, -1, -1, false);
    ASSERT_EQ(d->GetButtons().size(), 1u);
    DialogItem* ok = d->GetButtons()[0];
    EXPECT_EQ(ok->GetID(), 1);
    EXPECT_EQ(ok->GetExit(), 1);
    EXPECT_EQ(d->GetEscKeyItem(), ok);
    // Height: the button band (20 + 17); width: 20, raised to 2 x 40 + 21.
    EXPECT_EQ(d->GetW(), 101);
    EXPECT_EQ(d->GetH(), 37);
    // 101 - 40 - 15 = 46. Vertically the 20 high button ends flush with the bottom edge, at y = 37
    // - 20 = 17.
    EXPECT_EQ(ok->GetX(), d->GetW() - 40 - 15);
    EXPECT_EQ(ok->GetY(), d->GetH() - 20);
    EXPECT_TRUE(d->IsShown());
    EXPECT_EQ(cast->GetDialog(), d);

    EXPECT_TRUE(Key(SDLK_ESCAPE, 27));
    // The detach is reported before the click, so a listener hears of the click when the dialog
    // has already left the cast. The click entry holds dialog id, item id and button number.
    EXPECT_EQ(log, (Log{"own detached 5", "own clicked 5 1 0"}));
    EXPECT_EQ(cast->GetDialog(), nullptr);
}

// Pictures set after the buttons exist go to the buttons they belong to: an OK-only dialog's
// one button is the OK button.
TEST_F(DialogShowTest, ButtonImagesSetAfterShowingGoToTheMatchingButtons)
{
    // Outlive the dialogs: the fixture's tear-down deletes them.
    pictures.push_back(std::make_unique<Image>(u"radio.bmp", nullptr));
    pictures.push_back(std::make_unique<Image>(u"check.bmp", nullptr));
    Image& ok = *pictures[0];
    Image& cancel = *pictures[1];
    auto* single = Make();
    single->Show(2, 0, -1, -1, false);
    single->SetButtonImages(&ok, &cancel);
    // A lone OK button is kept in the second standard slot, the one Cancel takes when both exist.
    // SetButtonImages therefore has to choose by the button's role, not by its slot.
    ASSERT_NE(single->GetSecondStandardItem(), nullptr);
    EXPECT_EQ(single->GetSecondStandardItem()->GetImage(), &ok);
    // Without this the cast would still hold a modal dialog and the next Show would not attach.
    single->DetachDialog();

    auto* both = Make(6);
    both->Show(1, 0, -1, -1, false);
    both->SetButtonImages(&ok, &cancel);
    ASSERT_TRUE(both->GetOKItem() && both->GetSecondStandardItem());
    EXPECT_EQ(both->GetOKItem()->GetImage(), &ok);
    EXPECT_EQ(both->GetSecondStandardItem()->GetImage(), &cancel);
    both->DetachDialog();
}

TEST_F(DialogShowTest, CancelSitsAtTheRightAndOkSevenPixelsLeftOfIt)
{
    auto* d = Make();
    d->Show(1, 0, -1, -1, false);
    ASSERT_EQ(d->GetButtons().size(), 2u);
    DialogItem* cancel = d->GetSecondStandardItem();
    DialogItem* ok = d->GetOKItem();
    ASSERT_TRUE(cancel && ok);
    EXPECT_EQ(cancel->GetID(), 2);
    EXPECT_EQ(cancel->GetExit(), 2);
    EXPECT_EQ(ok->GetID(), 1);
    // The cancel image is 100 wide: the dialog is at least 2 x 100 + 21.
    EXPECT_EQ(d->GetW(), 221);
    // Cancel lands at x = 106 and OK at 106 - 40 - 7 = 59. They share the top edge although Cancel
    // is 10 pixels taller.
    EXPECT_EQ(cancel->GetX(), 221 - 100 - 15);
    EXPECT_EQ(ok->GetX(), cancel->GetX() - 40 - 7);
    EXPECT_EQ(ok->GetY(), cancel->GetY());
    // Show assigns no Enter item, so Enter fires nothing until SetEnterKeyItem is called.
    EXPECT_EQ(d->GetEnterKeyItem(), nullptr);
}

TEST_F(DialogShowTest, SizeIsCappedAtEightHundredThenWidenedByTwenty)
{
    struct Case { int x, y; int w, h; };
    // Width 900 is cut to 800 and then gains 20, giving 820, so a dialog can end up wider than the
    // screen. Height 700 is only cut to 600; it gets no extra.
    const Case cases[] = {{900, 10, 820, 10}, {300, 700, 320, 600}, {10, 10, 30, 10}};
    for (const Case& c : cases) {
        auto* d = Make();
        // The knob picture is 20 x 10, so this position puts its right and bottom edges exactly at
        // c.x and c.y.
        d->AddImage(u"knob.bmp", c.x - 20, c.y - 10, 1, 0, true, 7, 1, 0);
        d->Show(0, 0, 0, 0, false);
        EXPECT_EQ(d->GetW(), c.w) << c.x;
        EXPECT_EQ(d->GetH(), c.h) << c.y;
        d->DetachDialog();
    }
}

TEST_F(DialogShowTest, CenterClampsToTheScreenAndTakesTheOffsets)
{
    struct Case { int w, h, offX, offY, x, y; };
    // The middle is (800 - 300) / 2 = 250 and (600 - 200) / 2 = 200. The tall case gives 600 - 700
    // = -100, and the last one 250 + 600 = 850, pulled back to 800 - 300 = 500.
    const Case cases[] = {
        {300, 200, 0, 0, 250, 200},   // the middle
        {300, 700, 0, 0, 250, -100},  // taller than the screen: bottom at the screen's bottom
        {300, 200, 30, -20, 280, 180}, // the centre offsets
        {300, 200, 600, 0, 500, 200},  // pushed off the right edge: back inside
    };
    for (const Case& c : cases) {
        auto* d = Make();
        d->SetDimensions(c.w, c.h);
        CastMemberDialog::SetCenterOffset(c.offX, c.offY);
        d->Center();
        EXPECT_EQ(d->GetX(), c.x);
        EXPECT_EQ(d->GetY(), c.y);
    }
    // The offset is static, shared by all dialogs, and would carry over into later tests.
    CastMemberDialog::SetCenterOffset(0, 0);
}

TEST_F(DialogShowTest, CenterTakesTheLetterboxOffsetsOff)
{
    WideScreenGetState().letterbox = true;
    WideScreenGetState().offsetX = 100;
    WideScreenGetState().offsetY = 0;
    auto* d = Make();
    d->SetDimensions(300, 200);
    d->Center();
    // The centred 250 less the letterbox offset of 100; y keeps its 200 because offsetY is 0.
    EXPECT_EQ(d->GetX(), 150);
    EXPECT_EQ(d->GetY(), 200);
    WideScreenMode::Reset();
}

TEST_F(DialogShowTest, APaintedDialogShowsItsBordersAndItsButtonOnScreen)
{
    auto* d = Make();
    Color white(255, 255, 255, 255), black(0, 0, 0, 255), blue(0, 0, 120, 255);
    look->InitColors(white, black, white, blue, black);
    look->InitOtherAttributes(2, 0);
    d->SetAttributes(look.get());
    d->Show(2, 0, 100, 100, false);
    Frame();
    EXPECT_RGB(ScreenPixel(100, 100), 255, 255, 255); // outer border
    EXPECT_RGB(ScreenPixel(101, 101), 255, 255, 255); // its second pixel
    EXPECT_RGB(ScreenPixel(102, 102), 0, 0, 120);     // the inner border
    DialogItem* ok = d->GetButtons()[0];
    // Item positions are relative to the dialog, hence the added 100. Five pixels in avoids the
    // picture's top-left pixel, which holds the magenta key.
    EXPECT_RGB(ScreenPixel(100 + ok->GetX() + 5, 100 + ok->GetY() + 5), 200, 0, 0); // frame 0: normal
}

TEST_F(DialogShowTest, AButtonShowsItsFourLooks)
{
    auto* d = Make();
    DialogItem* b = d->AddButton(u"button.bmp", 10, 10, 9, 0);
    ASSERT_NE(b, nullptr);
    d->Show(0, 0, 0, 0, false);
    // Locked, so that the pointer's hover test leaves the frames to the test.
    b->SetLocked(true);
    Frame();
    struct Case { bool pressed, swapped, inactive; int colour; };
    // Inactive wins over pressed and swapped: the last case sets all three and still shows frame
    // 3. Each frame has its own colour, so one pixel tells which was drawn.
    const Case cases[] = {{false, false, false, 0}, {true, false, false, 1}, {true, true, false, 2},
                          {false, false, true, 3}, {true, true, true, 3}};
    for (const Case& c : cases) {
        b->SetState(c.pressed);
        b->SwapImages(c.swapped, true);
        b->SetInactive(c.inactive);
        d->RepaintAll(nullptr);
        Frame();
        const Color want = ButtonFrameColour(c.colour);
        // Show laid the button out along the bottom edge.
        EXPECT_RGB(ScreenPixel(d->GetX() + b->GetX() + 5, d->GetY() + b->GetY() + 5), want.GetR(), want.GetG(),
                   want.GetB());
    }
}

TEST_F(DialogShowTest, ACheckBoxWhileInactiveShowsColumnOneOrThree)
{
    auto* d = Make();
    DialogItem* box = d->AddCheckBox(u"Sound", 10, 10, 3, false, 8, true, nullptr);
    ASSERT_NE(box, nullptr);
    d->Show(0, 0, 0, 0, false);
    struct Case { bool checked, inactive; int column; };
    // Column 1 serves two states, checked while active and unchecked while inactive, so the column
    // alone does not tell whether the box is checked.
    const Case cases[] = {{false, false, 0}, {true, false, 1}, {false, true, 1}, {true, true, 3}};
    for (const Case& c : cases) {
        box->SetState(c.checked);
        box->SetInactive(c.inactive);
        Frame();
        EXPECT_EQ(box->GetFrameColumn(), c.column);
    }
}

TEST_F(DialogShowTest, TheLookWinsOverACheckBoxImageOfItsOwn)
{
    auto* d = Make();
    // This image ends with the test body, before tear-down deletes the dialog; the box holds the
    // look's picture instead.
    Image own(u"radio.bmp", nullptr);
    DialogItem* box = d->AddCheckBox(u"Sound", 10, 10, 3, false, 8, true, &own);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetImage(), look->_checkBoxImage);
}

TEST_F(DialogShowTest, IconsStartAtOneAndShowTheirFrame)
{
    auto* d = Make();
    // Icon numbers count from one, so 0 yields no item and icon 2 shows column 1.
    EXPECT_EQ(d->AddIcon(0), nullptr);
    DialogItem* icon = d->AddIcon(2);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->GetFrameColumn(), 1);
    EXPECT_EQ(icon->GetFrameWidth(), 60); // the look's icon strip is custom.bmp, 180 wide, 3 frames across
}

TEST_F(DialogShowTest, TheFirstFadeInStartsWhenTheDialogIsShown)
{
    Frame(500);
    auto* d = Make();
    // The wait is longer than the 200 ms fade. A fade counted from creation would already be over
    // at Show, and the alpha would not be 0.
    Frame(300); // stepped with the cast while it waits to be shown
    d->SetFadeInTime(200);
    d->Show(0, 0, 0, 0, false);
    EXPECT_EQ(d->GetAlpha(), 0);
    Frame(100);
    // Half of the fade time gives about half of 255. After 210 ms the fade is past its end and the
    // alpha stays at 255.
    EXPECT_NEAR(d->GetAlpha(), 127, 10);
    Frame(110);
    EXPECT_EQ(d->GetAlpha(), 255);
}

TEST_F(DialogShowTest, TheAlphaAShownDialogHasMarksNothing)
{
    auto* d = Make();
    d->Show(2, 0, 100, 100, false);
    Frame();
    // Drops what Show and the first frame marked, so the checks below see only what SetAlpha adds.
    cast->ClearDirtyRects(true);
    d->SetAlpha(255);
    EXPECT_TRUE(cast->GetDirtyRects().empty());
    d->SetAlpha(128);
    EXPECT_FALSE(cast->GetDirtyRects().empty());
    EXPECT_EQ(d->GetCanvas()->GetAlpha(), 128);
    cast->ClearDirtyRects(true);
    d->SetAlpha(128);
    EXPECT_TRUE(cast->GetDirtyRects().empty());
}

TEST_F(DialogShowTest, AnUnsteppedDialogFadesInFromWhenItIsShown)
{
    Frame(500);
    // Made in a cast the screen does not show: nothing steps it, its clock stays at its creation.
    Cast waiting(manager.get(), nullptr);
    auto* d = Own(new Recorded<CastMemberDialog>(&log, &waiting, 1, look.get(), nullptr));
    // The dialog's own clock now lags 300 ms behind, more than the whole fade; Show must not start
    // the fade from that stale time.
    Frame(300);
    d->SetFadeInTime(200);
    // Show moves the dialog to the screen's cast. The waiting cast is a local and is gone before
    // tear-down runs.
    d->Show(0, 0, 0, 0, false);
    EXPECT_EQ(d->GetCast(), cast); // shown on the screen's cast
    EXPECT_EQ(cast->GetDialog(), d);
    Frame(100);
    EXPECT_NEAR(d->GetAlpha(), 127, 10);
    Frame(110);
    EXPECT_EQ(d->GetAlpha(), 255);
}

TEST_F(DialogShowTest, AnotherModalDialogKeepsTheSecondOneOutOfTheCast)
{
    auto* first = Make(1);
    auto* second = Make(2);
    first->Show(2, 0, -1, -1, false);
    // The refused dialog is still built, canvas included; it just does not join the cast.
    second->Show(2, 0, -1, -1, false);
    EXPECT_TRUE(first->IsShown());
    EXPECT_FALSE(second->IsShown());
    EXPECT_NE(second->GetCanvas(), nullptr);
    EXPECT_EQ(cast->GetDialog(), first);
}

TEST_F(DialogShowTest, RemovingAnItemLeavesNothingPointingAtIt)
{
    auto* d = Make();
    d->Show(1, 0, -1, -1, false);
    DialogItem* ok = d->GetOKItem();
    // Now the OK slot, the Enter slot and the button list all refer to this item, and removal has
    // to clear each of them.
    d->SetEnterKeyItem(ok);
    d->RemoveElementFromItems(ok);
    EXPECT_EQ(d->GetOKItem(), nullptr);
    EXPECT_EQ(d->GetEnterKeyItem(), nullptr);
    EXPECT_EQ(d->GetButtons().size(), 1u);
    EXPECT_FALSE(d->EnterKeyPressed());
}

// The look deletes each image it loaded exactly once, and never one it was lent.
TEST(DialogAttributesTest, DeletesWhatItLoadedOnceAndNothingItWasLent)
{
    // This test runs without the fixture, so it has to write the bitmaps itself.
    WritePictures();
    {
        DialogAttributes look(nullptr, nullptr, nullptr);
        look.InitImages(u"", u"", u"", u"", u"", u"");
        EXPECT_EQ(look._okImage, nullptr);
        EXPECT_EQ(look._backgroundImage, nullptr);
    }
    {
        DialogAttributes look(nullptr, nullptr, nullptr);
        // One file named for both OK and Cancel checks that two roles with the same picture do not
        // lead to a double delete.
        look.InitImages(u"tiles.bmp", u"button.bmp", u"button.bmp", u"radio.bmp", u"check.bmp", u"custom.bmp");
        look.InitBackImage(u"knob.bmp"); // replaces the loaded background (deleted once)
        look.InitBackImage(u"track.bmp");
    } // sanitizer builds catch a second delete or a leak here
    Image lent(u"button.bmp", nullptr);
    {
        DialogAttributes look(nullptr, nullptr, nullptr);
        look.InitImages(u"tiles.bmp", u"button.bmp", u"button.bmp", u"radio.bmp", u"check.bmp", u"custom.bmp");
        // The loaded pictures must be deleted when they are replaced, while the lent one, now in
        // six roles, must survive the look.
        look.InitImages(&lent, &lent, &lent, &lent, &lent, &lent);
        EXPECT_EQ(look._okImage, &lent);
    }
    {
        DialogAttributes look(nullptr, nullptr, nullptr);
        look.InitImages(u"tiles.bmp", u"button.bmp", u"button.bmp", u"radio.bmp", u"check.bmp", u"custom.bmp");
        look.InitBackImage(&lent); // the loaded background goes; the lent one stays the caller's
    }
    // Read after both borrowing looks are gone: the canvas still exists and the width is the full
    // strip, 4 x 40 = 160.
    EXPECT_NE(lent.GetCanvas(), nullptr);
    EXPECT_EQ(lent.GetW(), 160);
}

} // namespace
