// Dialog items on their own: hit tests, text and its filters, list boxes, sliders, text boxes,
// pinning and the items the add operations refuse.
#include "DialogTestSupport.h"

#include <climits>

#include <SDL/SDL_ttf.h>

#include "graphics/Image.h"

using namespace dialog_test;

namespace {

// Most tests here never show the dialog: items are added to one that is merely placed, and asked
// directly. It has no attributes, so pictures and fonts have to be passed in with each item.
class DialogItemTest : public DialogFixture {
protected:
    // The dialog is moved to (100, 50), two different numbers, so a mix-up of x and y, or a
    // forgotten dialog offset, gives wrong answers.
    CastMemberDialog* Make()
    {
        auto* d = Own(new CastMemberDialog(cast, 5, nullptr, nullptr));
        d->Move(100, 50, true);
        return d;
    }
    // The box is always at (10, 10) in the dialog and 24 high; a mask of 0 shows the text as it
    // is.
    DialogItem* Input(CastMemberDialog* d, int width = 100, int limit = 20, bool alphaNumeric = false,
                      unsigned short mask = 0)
    {
        return d->AddTextInput(u"", 10, 10, width, 24, 6, font.get(), Color(255, 255, 255, 255), Color(0, 0, 0, 255),
                               limit, alphaNumeric, mask);
    }
};

TEST_F(DialogItemTest, HitTestsIncludeTheRightAndBottomEdges)
{
    CastMemberDialog* d = Make(); // at (100, 50)
    DialogItem* button = d->AddButton(u"button.bmp", 10, 20, 1, 1);       // 40 x 20
    DialogItem* input = Input(d);                                         // at (10, 10), 100 x 24
    DialogItem* text = d->AddText(u"Label", 10, 100, 0, Color(), font.get());
    DialogItem* list = d->AddListBox({u"a", u"b"}, 0, 200, 10, 100, 60, 8, font.get(), Color(), Color(), Color(), 16);
    // With no picture given and no attributes to take one from, the check box is refused.
    DialogItem* check = d->AddCheckBox(u"Sound", 300, 10, 3, false, 8, Color(), font.get(), false, nullptr, 0);
    ASSERT_TRUE(button && input && text && list);
    EXPECT_EQ(check, nullptr); // no box image anywhere
    Image box(u"check.bmp", nullptr);
    check = d->AddCheckBox(u"Sound", 300, 10, 3, false, 8, Color(), font.get(), false, &box, 0);
    ASSERT_NE(check, nullptr);
    // The label is part of the clickable area, and its width depends on the font, so it is
    // measured.
    const int labelW = check->GetTextSize().width;
    struct Case { DialogItem* item; int x, y; bool inside; };
    // The points are in screen coordinates. The button spans 110 to 150 by 70 to 90, and both far
    // edges count as inside. The list starts at 300 and is 100 wide, less its 16 pixel column, so
    // 384 is its last column.
    const Case cases[] = {
        {button, 110, 70, true}, {button, 150, 90, true}, {button, 151, 90, false}, {button, 150, 91, false},
        {button, 109, 70, false},
        {input, 210, 84, true}, {input, 211, 84, false},
        {text, 115, 155, false}, // texts never take the pointer
        {list, 384, 60, true}, {list, 385, 60, false}, // the scroll-button column is not part of it
        {check, 400 + 16 + 8 + labelW, 60, true}, {check, 400 + 16 + 8 + labelW + 1, 60, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.item->Contains(c.x, c.y), c.inside) << c.x << "," << c.y;
    // The hot rectangle is relative to the button and replaces its full area: it starts at (115,
    // 75), which counts as inside, and x = 125, its left edge plus its width, is already outside.
    button->SetHotRect(5, 5, 10, 10);
    EXPECT_TRUE(button->Contains(115, 75));
    EXPECT_FALSE(button->Contains(125, 75)); // the hot rectangle's own edges are exclusive
    EXPECT_FALSE(button->Contains(110, 70));
}

// An input box as wide as the int limit (a size from a description) is cut to the largest
// size an item takes; hit tests near it make no overflowing sums.
TEST_F(DialogItemTest, ABoxSizeAtTheIntLimitIsCutAndHitTestsStillAnswer)
{
    CastMemberDialog* d = Make(); // at (100, 50)
    DialogItem* input = d->AddTextInput(u"", 10, 10, INT_MAX, INT_MAX, 6, font.get(), Color(255, 255, 255, 255),
                                        Color(0, 0, 0, 255), 20, false, 0);
    ASSERT_NE(input, nullptr);
    // Both sizes are cut separately to the same largest value.
    EXPECT_EQ(input->GetBoxSize(), Dimension(DialogItem::kMaxPosition, DialogItem::kMaxPosition));
    // The box starts at (110, 60) on screen. The first point is far inside the cut size, the
    // second lies left of and above the start.
    EXPECT_TRUE(input->Contains(2020, 2020));
    EXPECT_FALSE(input->Contains(50, 50));
}

TEST_F(DialogItemTest, AnInputHoldsOnlyWhatFitsItsBox)
{
    CastMemberDialog* d = Make();
    // The limit of 200 characters is far above the 40 inserted, so only the width of the box can
    // stop the text.
    DialogItem* input = Input(d, 100, 200);
    ASSERT_NE(input, nullptr);
    for (int i = 0; i < 40; ++i)
        input->InsertText(u"W");
    // Of the 100 pixels, 26 are kept free, so the text may be at most 74 wide.
    EXPECT_LE(input->GetTextSize().width, 100 - 16 - 10);
    EXPECT_GT(input->GetText().size(), 0u);
    const std::u16string full = input->GetText();
    // Text that no longer fits the width is dropped but still answered with true, unlike text past
    // the character limit, which is answered with false.
    EXPECT_TRUE(input->InsertText(u"W"));
    EXPECT_EQ(input->GetText(), full);
}

TEST_F(DialogItemTest, InsertTextTakesAllOrNothing)
{
    CastMemberDialog* d = Make();
    struct Case { bool alphaNumeric, upper; int limit; std::u16string before, typed; bool answer; std::u16string after; };
    // With a limit of 5, "abc" plus "def" makes 6 and is refused whole, while "abc" plus "de"
    // makes 5 and is taken. The alphanumeric filter lets spaces and underscores through.
    const Case cases[] = {
        {false, false, 20, u"", u"", true, u""},
        {false, false, 20, u"ab", u"c@d.e", true, u"abc@d.e"},
        {true, false, 20, u"ab", u"c@d", false, u"ab"},      // "@" fails the filter: none of it
        {true, false, 20, u"ab", u"c d_9", true, u"abc d_9"},
        {false, false, 20, u"", u"caf\u00e9", false, u""},   // above 127: never through here
        {false, false, 5, u"abc", u"def", false, u"abc"},    // past the limit
        {false, false, 5, u"abc", u"de", true, u"abcde"},
        {false, true, 20, u"", u"mixed Case", true, u"MIXED CASE"},
    };
    for (const Case& c : cases) {
        // A box 400 wide keeps the width from interfering, so the filter and the character limit
        // alone decide.
        DialogItem* input = Input(d, 400, c.limit, c.alphaNumeric);
        input->SetUppercaseOnly(c.upper);
        input->SetText(c.before);
        EXPECT_EQ(input->InsertText(c.typed), c.answer) << Narrow(c.typed);
        EXPECT_EQ(input->GetText(), c.after) << Narrow(c.typed);
    }
}

TEST_F(DialogItemTest, AMaskedInputShowsItsMaskKeepsItsTextAndWillNotCopy)
{
    CastMemberDialog* d = Make();
    DialogItem* plain = Input(d, 300);
    DialogItem* masked = Input(d, 300, 20, false, u'*');
    plain->SetText(u"****");
    masked->SetText(u"ab1c");
    EXPECT_EQ(masked->GetText(), u"ab1c");
    EXPECT_EQ(masked->GetTextSize().width, font->TextDim(u"ab1c").width); // measured unmasked
    Clipboard::SetText("before");
    // The refusal belongs to the item, not to the caller: even its own text handed back in is not
    // copied, and the clipboard keeps what it had.
    EXPECT_FALSE(masked->SetClipboardText(masked->GetText()));
    EXPECT_EQ(Clipboard::GetText(), "before");
    // An unmasked input puts the text it is given on the clipboard, here not its own "****".
    EXPECT_TRUE(plain->SetClipboardText(u"copied"));
    EXPECT_EQ(plain->GetClipboardText(), u"copied");
}

TEST_F(DialogItemTest, AListBoxScrollsNoFurtherThanItsLastPage)
{
    CastMemberDialog* d = Make();
    const int lineH = font->TextDim(u"L").height;
    DialogItem* list = d->AddListBox({u"a", u"b", u"c", u"d", u"e"}, 0, 10, 10, 120, 3 * lineH, 8, font.get(), Color(),
                                     Color(), Color(), 16);
    ASSERT_NE(list, nullptr);
    // The box is exactly three lines high, so five entries leave 5 - 3 = 2 as the last scroll
    // position.
    EXPECT_EQ(list->GetListBoxNumLines(), 3);
    for (int i = 0; i < 5; ++i)
        list->ListBoxScrollDown();
    EXPECT_EQ(list->GetListBoxScrollPos(), 2);
    // Positions set directly are held to the same range, 0 to 2, as scrolling by steps.
    list->SetListBoxScrollPos(9);
    EXPECT_EQ(list->GetListBoxScrollPos(), 2);
    list->SetListBoxScrollPos(-4);
    EXPECT_EQ(list->GetListBoxScrollPos(), 0);
    list->ListBoxScrollUp();
    EXPECT_EQ(list->GetListBoxScrollPos(), 0);
}

TEST_F(DialogItemTest, ClickingAListLineSelectsItAndTheFirstLineAlwaysAnswers)
{
    CastMemberDialog* d = Make(); // at (100, 50)
    const int lineH = font->TextDim(u"L").height;
    DialogItem* list = d->AddListBox({u"a", u"b", u"c"}, 0, 10, 10, 120, 3 * lineH, 8, font.get(), Color(), Color(),
                                     Color(), 16);
    // Set takes screen coordinates, so the list's top is the dialog's 50 plus the item's 10.
    const int top = 50 + 10;
    // The first line answers true even when it is already selected; for the other lines true means
    // that the selection changed.
    EXPECT_TRUE(list->Set(d->GetItems(), false, 120, top + 1));              // line 0, already selected
    EXPECT_TRUE(list->Set(d->GetItems(), false, 120, top + lineH + 1));      // line 1: a change
    EXPECT_EQ(list->GetListBoxIndex(), 1);
    EXPECT_EQ(list->GetListBoxSelectedText(), u"b");
    EXPECT_FALSE(list->Set(d->GetItems(), false, 120, top + lineH + 1));     // line 1 again
    // A point below the last entry changes nothing, and the index checked next is still 1.
    EXPECT_FALSE(list->Set(d->GetItems(), false, 120, top + 5 * lineH));     // below the entries
    EXPECT_EQ(list->GetListBoxIndex(), 1);
}

TEST_F(DialogItemTest, AListBoxWhoseFontCannotRenderHasNoLines)
{
    CastMemberDialog* d = Make();
    // A font that was never loaded has no face, so no line height can be measured.
    Font faceless;
    DialogItem* list = d->AddListBox({u"a", u"b"}, 0, 10, 10, 120, 60, 8, &faceless, Color(), Color(), Color(), 16);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetListBoxNumLines(), 0);
    EXPECT_FALSE(list->Set(d->GetItems(), false, 150, 70));
    // With no lines, scrolling and selecting must leave the list alone, and the index checked at
    // the end is still 0.
    list->ListBoxScrollDown();
    d->Show(0, 0, 0, 0, false);
    Frame(); // paints without dividing by the line height
    EXPECT_EQ(list->GetListBoxIndex(), 0);
}

TEST_F(DialogItemTest, InputsAndListBoxesWithoutAFontAreNotMade)
{
    CastMemberDialog* d = Make();
    EXPECT_EQ(d->AddTextInput(u"", 0, 0, 100, 20, 6, nullptr, Color(), Color(), 10, true, 0), nullptr);
    EXPECT_EQ(d->AddListBox({u"a"}, 0, 0, 0, 100, 60, 8, nullptr, Color(), Color(), Color(), 16), nullptr);
    // A refused item leaves no trace: it is in neither list and does not become the focused input
    // or the list box.
    EXPECT_TRUE(d->GetItems().empty());
    EXPECT_TRUE(d->GetTextInputs().empty());
    EXPECT_EQ(d->GetFocusedInput(), nullptr);
    EXPECT_EQ(d->GetListboxItem(), nullptr);
    EXPECT_FALSE(d->GetCheckBox(42)); // no such item
}

TEST_F(DialogItemTest, SlidersGiveOneHundredAtTheFarEndAndZeroWithoutTravel)
{
    CastMemberDialog* d = Make(); // at (100, 50)
    Image track(u"track.bmp", nullptr), knob(u"knob.bmp", nullptr);   // 200 x 10, 20 x 10
    Image vtrack(u"vtrack.bmp", nullptr), vknob(u"vknob.bmp", nullptr); // 10 x 200, 10 x 20
    DialogItem* h = d->AddSlider(&track, nullptr, &knob, 50, true, 0, 10, 10, 1);
    DialogItem* v = d->AddSlider(&vtrack, nullptr, &vknob, 50, false, 0, 10, 30, 2);
    // Track and knob have the same length, so there is no travel to divide by; the value is then 0
    // wherever the pointer is.
    DialogItem* stuck = d->AddSlider(&track, nullptr, &track, 50, true, 0, 10, 250, 3); // knob as long as the track
    struct Case { DialogItem* item; int x, y; int value; };
    // The pointer stands for the middle of the knob, hence the 10 added to each start. Over 180
    // pixels of travel 90 gives 50, and 500 is beyond the end and stops at 100. The vertical
    // slider runs the other way: 45 from its top gives 100 - 25 = 75.
    const Case cases[] = {
        {h, 110 + 10, 65, 0}, {h, 110 + 10 + 90, 65, 50}, {h, 110 + 10 + 180, 65, 100}, {h, 500, 65, 100},
        {v, 115, 80 + 10, 100}, {v, 115, 80 + 10 + 180, 0}, {v, 115, 80 + 10 + 45, 75},
        {stuck, 400, 305, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.item->SetSlider(c.x, c.y), c.value) << c.x << "," << c.y;
}

TEST_F(DialogItemTest, TextBoxesWrapWithoutEverEmittingAnEmptyLine)
{
    CastMemberDialog* d = Make();
    const Color white(255, 255, 255, 255);
    // Widths are taken from the measured word, so half of it is too narrow in whatever font is
    // used.
    const int wide = font->TextDim(u"Extraordinarily").width;
    struct Case { std::u16string text; int width; int lines; };
    // The "@" ends a paragraph. A word wider than the box is not broken: it stands on its own
    // line, and the words before and after it go onto others.
    const Case cases[] = {
        {u"one two", 400, 1},
        {u"one@@two", 400, 3},               // an empty paragraph is a blank line of its own
        {u"Extraordinarily long", wide / 2, 2}, // the first word is wider than the box: a line of its own
        {u"a Extraordinarily b", wide / 2, 3},
        {u"Extraordinarily", wide / 2, 1},
    };
    for (const Case& c : cases) {
        DialogItem* box = d->AddTextBox(c.text, 0, 0, white, font.get(), 1, Dimension(c.width, 200), 0, 4);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->GetNumTextLines(), c.lines) << Narrow(c.text);
    }
    EXPECT_EQ(d->AddTextBox(u"", 0, 0, white, font.get(), 1, Dimension(100, 100), 0, 4), nullptr);
}

TEST_F(DialogItemTest, PinsMoveItemsToTheEdgesCentreAndGrid)
{
    CastMemberDialog* d = Make();
    d->SetDimensions(300, 200);
    struct Case { int pin; bool noMargins; int x, y; };
    // The button is 40 x 20 at (12, 33), and an axis without a pin keeps that value. The centre is
    // (300 - 40) / 2 = 130 and (200 - 20) / 2 = 90. Pinned to the right with margins it is 300 -
    // 40 - 25 = 235, without them 260.
    const Case cases[] = {
        {0x01, false, 20, 33},           {0x01, true, 0, 33},
        {0x02, false, 300 - 40 - 25, 33}, {0x02, true, 300 - 40, 33},
        {0x04, false, 12, 30 + 5},       {0x04, true, 12, 0},
        {0x08, false, 12, 200 - 20 - 15 - 7}, {0x08, true, 12, 200 - 20},
        {0x10, false, 130, 33},          {0x20, false, 12, 90},
        {0x40 | 0x01, false, 20, 30},    {0x10 | 0x20, false, 130, 90},
    };
    for (const Case& c : cases) {
        DialogItem* b = d->AddButton(u"button.bmp", 12, 33, 1, 1);
        b->SetPin(c.pin);
        b->SetNoMargins(c.noMargins);
        // The arguments are the left, right, top and bottom margins, then the extra distances at
        // the top and the bottom: 30 + 5 = 35 and 200 - 20 - 15 - 7 = 158. Items without margins
        // ignore them all.
        b->PinAdjust(20, 25, 30, 15, 5, 7);
        EXPECT_EQ(b->GetX(), c.x) << c.pin;
        EXPECT_EQ(b->GetY(), c.y) << c.pin;
    }
}

TEST_F(DialogItemTest, ClickableTextGivesTheFontBackTheStyleItHad)
{
    CastMemberDialog* d = Make();
    // The style belongs to the shared font object, so a change left behind would alter other texts
    // using it. Bold is set first, because a mere reset to normal would then be noticed.
    TTF_SetFontStyle(font->GetTTF(), TTF_STYLE_BOLD);
    DialogItem* link = d->AddClickableText(u"visit", 10, 10, Color(), font.get(), 4);
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(TTF_GetFontStyle(font->GetTTF()), TTF_STYLE_BOLD);
    EXPECT_EQ(link->GetKind(), DialogItem::KIND_CLICKABLE_TEXT);
}

TEST_F(DialogItemTest, AnEmptyTextShowsABlank)
{
    CastMemberDialog* d = Make();
    DialogItem* text = d->AddText(u"", 10, 10, 0, Color(), font.get());
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetText(), u" ");
    // Like inputs and list boxes, a text without a font is refused with null.
    EXPECT_EQ(d->AddText(u"no font", 10, 10, 0, Color(), nullptr), nullptr);
}

TEST_F(DialogItemTest, SettingACheckBoxByCodeChecksIt)
{
    CastMemberDialog* d = Make();
    Image box(u"check.bmp", nullptr);
    DialogItem* check = d->AddCheckBox(u"Sound", 10, 10, 3, false, 8, Color(), font.get(), false, &box, 0);
    d->UpdateCheckbox(3, true);
    EXPECT_TRUE(check->GetState());
    // Setting the box by code changes the saved state too, so it counts as the value to go back to
    // on Cancel, not as a click still to be confirmed.
    EXPECT_TRUE(check->GetSavedState());
    d->UpdateCheckbox(3, false);
    EXPECT_FALSE(check->GetState());
    // This second way of setting the box is read back by id through the dialog, not through the
    // item.
    d->SetCheckBox(3, true);
    EXPECT_TRUE(d->GetCheckBox(3));
}

TEST_F(DialogItemTest, ARadioGroupHasOneSelectedButton)
{
    CastMemberDialog* d = Make();
    Image radio(u"radio.bmp", nullptr);
    DialogItem* a = d->AddRadioButton(u"Easy", 10, 10, 7, 0, true, Color(), font.get(), false, &radio);
    DialogItem* b = d->AddRadioButton(u"Hard", 10, 40, 7, 1, false, Color(), font.get(), false, &radio);
    // This button is in group 8 and starts selected, to show that a change in group 7 stays there.
    DialogItem* other = d->AddRadioButton(u"Other", 10, 70, 8, 0, true, Color(), font.get(), false, &radio);
    EXPECT_TRUE(a->GetState());
    EXPECT_FALSE(b->GetState());
    // The group and the sub id name the button. Selecting it clears the others in its group, with
    // no click involved.
    d->UpdateRadioButton(7, 1, true);
    EXPECT_FALSE(a->GetState());
    EXPECT_TRUE(b->GetState());
    EXPECT_TRUE(other->GetState()); // another group
    EXPECT_EQ(d->GetActiveRadioItemSubID(7), 1);
    EXPECT_EQ(d->GetRadioSetting(0), 1);
    // A group that does not exist answers -1, which is distinct from sub id 0, a real button here.
    EXPECT_EQ(d->GetActiveRadioItemSubID(99), -1);
}

} // namespace
