// The rules dialog over its description fixture with 0, 1 and 3 pages: which buttons it has,
// page turning with the buttons made inactive at the ends, and the picture's frame; and the
// log-in description, read whole though no dialog shows it, with its masked password input.
#include "StandardDialogSupport.h"

#include <fstream>
#include <iterator>

#include "core/Debug.h"
#include "core/FileLimits.h"
#include "dialogs/ConfigFileLoginDialog.h"
#include "dialogs/ConfigFileRulesDialog.h"
#include "dialogs/RulesDialog.h"
#include "graphics/Image.h"

using namespace dialog_test;

namespace {

// Opens the rules dialog from drules.cfg, with overrides text that can replace the page count, and
// turns its pages by clicking items or by reporting a button straight to the dialog. Page numbers
// count from 1, while the rule texts and the columns of the picture strip count from 0, so page 2
// shows entry 1 of both. Load gives the description, and config keeps a pointer to it for
// comparing the shown text with its source. The log-in tests share the base fixture but check the
// description directly, or put its password input into a plain dialog.
class RulesDialogTest : public StandardDialogFixture {
protected:
    void SetUp() override
    {
        StandardDialogFixture::SetUp();
        // One column of 60 x 60 for each of the three pages, in different colours. The file must
        // exist before Open loads the description that names it.
        WriteStrip("rules.bmp", 3, 1, 60, 60, [](int c, int) { return ButtonFrameColour(c); });
    }
    RulesDialog* Open(const std::string& overrides = "")
    {
        // Replaced with every Open, so after a second one config describes the newer dialog.
        config = Load<ConfigFileRulesDialog>("drules.cfg", overrides);
        auto* d = Own(new RulesDialog(config, cast, 5, nullptr, outside.get()));
        d->Init(config, u"dialog");
        d->Show(0, 0, -1, -1, false, 0);
        PastAttachGuard();
        return d;
    }
    // The log belongs to the base class, which is constructed before this member, so its address
    // can be taken here.
    std::unique_ptr<OutsideListener> outside = std::make_unique<OutsideListener>(&log);
    ConfigFileRulesDialog* config = nullptr;
};

TEST_F(RulesDialogTest, ThreePagesTurnWithTheButtonsInactiveAtTheEnds)
{
    RulesDialog* d = Open();
    ASSERT_EQ(d->GetPageCount(), 3);
    ASSERT_NE(d->GetNextItem(), nullptr);
    ASSERT_NE(d->GetPrevItem(), nullptr);
    // An exit value of 0 keeps the dialog open while its pages turn; the done button has 1 and
    // closes it.
    EXPECT_EQ(d->GetNextItem()->GetExit(), 0);
    EXPECT_EQ(d->GetItemByID(RulesDialog::kDoneId)->GetExit(), 1);
    struct Step {
        int press; // 0: none (the opening)
        int page;
        const char* title;
        bool prevInactive, nextInactive;
    };
    // Each step continues from the page the one before left. The presses go 1, 2, 3, a refused
    // press that stays on 3, then back to 2 and 1, so both ends are reached by turning.
    const Step steps[] = {
        {0, 1, "Look", true, false},
        {RulesDialog::kNextId, 2, "Find", false, false},
        {RulesDialog::kNextId, 3, "Hurry", false, true},
        {RulesDialog::kNextId, 3, "Hurry", false, true}, // an inactive button takes no press
        {RulesDialog::kPrevId, 2, "Find", false, false},
        {RulesDialog::kPrevId, 1, "Look", true, false},
    };
    for (const Step& s : steps) {
        if (s.press) {
            ClickId(d, s.press);
            Frame();
        }
        EXPECT_EQ(d->GetCurrentPage(), s.page) << s.press;
        EXPECT_EQ(Narrow(d->GetTitleItem()->GetText()), s.title);
        // Page 3 must show the text at index 2 and, below, the picture column 2.
        EXPECT_EQ(d->GetRuleItem()->GetText(), config->_rules[static_cast<size_t>(s.page - 1)]);
        EXPECT_EQ(d->GetPictureItem()->GetFrameColumn(), s.page - 1);
        EXPECT_EQ(d->GetPrevItem()->GetInactive(), s.prevInactive) << s.page;
        EXPECT_EQ(d->GetNextItem()->GetInactive(), s.nextInactive) << s.page;
    }
    // Done closes it.
    ClickId(d, RulesDialog::kDoneId);
    EXPECT_TRUE(d->IsDetached());
}

TEST_F(RulesDialogTest, OnePageHasOnlyTheDoneButton)
{
    RulesDialog* d = Open("[background]\npages=1\n");
    EXPECT_EQ(d->GetPageCount(), 1);
    EXPECT_EQ(d->GetNextItem(), nullptr);
    EXPECT_EQ(d->GetItemByID(RulesDialog::kNextId), nullptr);
    EXPECT_EQ(d->GetItemByID(RulesDialog::kPrevId), nullptr);
    ASSERT_NE(d->GetTitleItem(), nullptr);
    EXPECT_EQ(d->GetTitleItem()->GetText(), u"Look");
    EXPECT_EQ(d->GetPictureItem()->GetFrameColumn(), 0);
    // Pressing what is not there changes nothing.
    d->DialogButtonClicked(5, RulesDialog::kNextId, 0);
    EXPECT_EQ(d->GetCurrentPage(), 1);
}

TEST_F(RulesDialogTest, WithoutPagesOnlyTheDoneButtonShows)
{
    // A negative count must behave like 0, with no titles read and no page items made.
    for (const char* pages : {"0", "-2"}) {
        RulesDialog* d = Open(std::string("[background]\npages=") + pages + "\n");
        EXPECT_EQ(d->GetPageCount(), 0);
        EXPECT_TRUE(config->_titles.empty());
        EXPECT_EQ(d->GetTitleItem(), nullptr);
        EXPECT_EQ(d->GetRuleItem(), nullptr);
        EXPECT_EQ(d->GetPictureItem(), nullptr);
        EXPECT_EQ(d->GetNextItem(), nullptr);
        ASSERT_NE(d->GetItemByID(RulesDialog::kDoneId), nullptr);
        d->DialogButtonClicked(5, RulesDialog::kNextId, 0);
        // The current page stays 1 even when there are no pages, so it is no index to use without
        // checking the page count.
        EXPECT_EQ(d->GetCurrentPage(), 1);
        ClickId(d, RulesDialog::kDoneId);
        EXPECT_TRUE(d->IsDetached());
        // Lets the closed dialog leave before the loop opens the next one.
        Frame();
    }
}

TEST_F(RulesDialogTest, TheDescriptionKeepsItsLooks)
{
    // Opened for its description alone; the checks read config and need no dialog.
    Open();
    EXPECT_EQ(config->_titleWidth, 384);
    EXPECT_EQ(config->_titleJustify, 2);
    EXPECT_EQ(config->_titleShadowDepth, 0);
    EXPECT_EQ(config->_textDim.width, 300);
    EXPECT_EQ(config->_rulesImagePos.x, 100);
    ASSERT_NE(config->_rulesImage, nullptr);
    // The picture itself was loaded, not just named in the description.
    EXPECT_NE(config->_rulesImage->GetCanvas(), nullptr);
}

// ---------------------------------------------------------------- the log-in description

class LoginDescriptionTest : public StandardDialogFixture {};

TEST_F(LoginDescriptionTest, EveryKeyIsReadAndMissingOnesTakeTheirDefaults)
{
    auto* login = Load<ConfigFileLoginDialog>("dlogin.cfg");
    EXPECT_EQ(login->_bodyText.pos.x, 20);
    EXPECT_EQ(login->_bodyText.justify, 2);
    EXPECT_EQ(login->_bodyText.shadowDepth, 1);
    EXPECT_RGB(login->_bodyText.color, 1, 2, 3);
    EXPECT_RGB(login->_bodyText.shadowColor, 4, 5, 6);
    ASSERT_NE(login->_bodyText.font, nullptr);
    EXPECT_NE(login->_okImage, nullptr);
    EXPECT_EQ(login->_okPos.x, 200);
    EXPECT_EQ(login->_userInput.limit, 16);
    EXPECT_EQ(login->_passwordInput.limit, 20);
    EXPECT_RGB(login->_passwordInput.backColor, 240, 240, 240);
    EXPECT_EQ(login->_info[1].width, 281);
    EXPECT_RGB(login->_info[1].color, 40, 50, 60);
    EXPECT_EQ(login->_info[2].width, 282);
    EXPECT_RGB(login->_info[2].color, 0, 0, 0);
    EXPECT_EQ(login->_title, u"Log in");
    EXPECT_EQ(login->_password, u"Password:");

    // Without [text] "title" the rest is read all the same.
    std::ifstream in(orvex_test::DataPath("dialogs/dlogin.cfg"));
    std::ofstream out("untitled.cfg");
    for (std::string line; std::getline(in, line);) {
        // A search from position 0 with rfind matches at the start of the line only, so keys that
        // merely contain the word are copied.
        if (line.rfind("title=", 0) != 0)
            out << line << "\n";
    }
    // Closing writes out what is still buffered; the description is read from this file next.
    out.close();
    // Built directly from the changed copy and kept in the fixture's list, which owns it for the
    // rest of the test.
    descriptions.push_back(std::make_unique<ConfigFileLoginDialog>(u"untitled.cfg", nullptr, false));
    auto* untitled = static_cast<ConfigFileLoginDialog*>(descriptions.back().get());
    // A missing title reads as the text 0, not as an empty string, and the keys after it are still
    // read.
    EXPECT_EQ(untitled->_title, u"0");
    EXPECT_EQ(untitled->_userName, u"User name:");
    EXPECT_EQ(untitled->_passwordInput.limit, 20);
}

TEST_F(LoginDescriptionTest, ThePasswordInputIsMaskedAndCannotBeCopied)
{
    auto* login = Load<ConfigFileLoginDialog>("dlogin.cfg");
    auto* d = Own(new CastMemberDialog(cast, 9, nullptr, nullptr));
    // The dialog here is a plain one: the description itself creates the input and adds it under
    // id 3.
    DialogItem* password = login->AddPasswordInput(d, 3);
    ASSERT_NE(password, nullptr);
    EXPECT_EQ(password->GetMaskChar(), ConfigFileLoginDialog::kPasswordMask);
    d->Show(0, 0, 100, 100, false);
    PastAttachGuard();
    // A known text goes in first; if it is still there after Ctrl+C, the copy was refused.
    Clipboard::SetText("before");
    Type("s3cret");
    // The mask changes what is drawn, while GetText still returns the real characters.
    EXPECT_EQ(password->GetText(), u"s3cret");
    Key(SDLK_c, 'c', KMOD_LCTRL);
    EXPECT_EQ(Clipboard::GetText(), "before");
}


// Pages beyond the bound for lists: the bound's worth, with a log line, and the dialog opens.
TEST_F(RulesDialogTest, APageCountBeyondTheBoundIsHeldToIt)
{
    // Starts the debug log afresh, so the line found below comes from this opening.
    Debug::ResetForTest();
    RulesDialog* d = Open("[background]\npages=2147483647\n");
    // The count asked for is the largest 32-bit int; the dialog must hold kMaxCount pages and
    // still open.
    EXPECT_EQ(d->GetPageCount(), FileLimits::kMaxCount);
    // The log has to be flushed before the file is read, or the line could be missing from it.
    Debug::DebugFlush();
    std::ifstream in("debug.txt");
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration. The local log hides the fixture's log of the same name.
    const std::string log((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(log.find("asks for 2147483647 [background] pages"), std::string::npos);
}

} // namespace
