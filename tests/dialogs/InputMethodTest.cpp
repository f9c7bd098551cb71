// The input-method layer: the exported queue with its results, a driver of the caller's own
// (the tests' fake), the built-in driver that Linux cannot use, and the handler that turns the
// events into text of a dialog's input, filtered as typed text is.
#include "StandardDialogSupport.h"

#include <cstring>

#include "dialogs/CastMemberDialog.h"
#include "dialogs/ImeHandler.h"
#include "dialogs/InputMethod.h"

using namespace dialog_test;

namespace {

// The fake driver's record of what the layer asked of it.
struct DriverCalls {
    // FakeAvailable returns this: 1 lets the layer accept the fake, 0 makes it refuse before
    // FakeInit runs.
    int available = 1;
    // What FakeInit returns; 0 lets the installation succeed, while the 5 of a later test comes
    // back to the caller.
    int initResult = 0;
    int inits = 0, quits = 0, resets = 0;
} g_driver;

// The layer takes plain function pointers, which carry no object, so the four fakes work on the
// global record.
int FakeAvailable() { return g_driver.available; }
int FakeInit()
{
    ++g_driver.inits;
    return g_driver.initResult;
}
void FakeQuit() { ++g_driver.quits; }
void FakeReset() { ++g_driver.resets; }

int InstallFake(const char* name = "fake")
{
    return InputMethod_InitFromOther(name, FakeAvailable, FakeInit, FakeQuit, FakeReset);
}

class InputMethodTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The layer's state is shared by the whole process. Quitting comes before the new record,
        // or the quit of a fake left from an earlier test would be counted in it.
        InputMethod_Quit();
        g_driver = DriverCalls();
    }
    void TearDown() override { InputMethod_Quit(); }
};

TEST_F(InputMethodTest, TheBuiltInDriverIsUnavailableAndNothingBecomesActive)
{
    EXPECT_EQ(InputMethod_Init(), kInputMethodUnavailable);
    EXPECT_EQ(InputMethod_GetInputMethodName(), nullptr);
    // The layer stays open to another driver.
    EXPECT_EQ(InstallFake(), kInputMethodOk);
}

TEST_F(InputMethodTest, AnotherDriverIsInstalledOnceWithACopyOfItsName)
{
    char name[] = "fake driver";
    ASSERT_EQ(InstallFake(name), kInputMethodOk);
    // Overwrites the caller's buffer, so a kept pointer would now read "changed".
    std::strcpy(name, "changed");
    EXPECT_STREQ(InputMethod_GetInputMethodName(), "fake driver");
    EXPECT_EQ(g_driver.inits, 1);
    // With a driver active the answer is already-active, even though the built-in one would
    // otherwise be unavailable.
    EXPECT_EQ(InputMethod_Init(), kInputMethodAlreadyActive);
    EXPECT_EQ(InstallFake(), kInputMethodAlreadyActive);

    // An event is queued first so that emptying the queue shows: Reset drops it and tells the
    // driver, and Quit below also empties the queue.
    InputMethod_PostEvent(kInputMethodStarted, nullptr, 0);
    InputMethod_Reset();
    EXPECT_EQ(g_driver.resets, 1);
    EXPECT_EQ(InputMethod_GetEventNumber(), 0);

    InputMethod_PostEvent(kInputMethodStarted, nullptr, 0);
    InputMethod_Quit();
    EXPECT_EQ(g_driver.quits, 1);
    EXPECT_EQ(InputMethod_GetEventNumber(), 0);
    EXPECT_EQ(InputMethod_GetInputMethodName(), nullptr);
    InputMethod_Quit(); // nothing active: the driver is not called again
    EXPECT_EQ(g_driver.quits, 1);
}

TEST_F(InputMethodTest, ADriverThatCannotRunIsRefused)
{
    g_driver.available = 0;
    EXPECT_EQ(InstallFake(), kInputMethodUnavailable);
    EXPECT_EQ(g_driver.inits, 0);
    g_driver.available = 1;
    // The driver's own error code is handed on unchanged, and no driver stays active after it.
    g_driver.initResult = 5;
    EXPECT_EQ(InstallFake(), 5);
    EXPECT_EQ(InputMethod_GetInputMethodName(), nullptr);
    EXPECT_EQ(InputMethod_InitFromOther("none", nullptr, nullptr, nullptr, nullptr), kInputMethodUnavailable);
}

TEST_F(InputMethodTest, EventsComeOutInTheOrderPostedWithTheirStringsAndCursors)
{
    // An empty queue gives fixed answers instead of failing: the bad-message code, a null string
    // and cursor 0.
    EXPECT_EQ(InputMethod_GetCurrentMessage(), kInputMethodBadMessage);
    EXPECT_EQ(InputMethod_GetCurrentEditingString(), nullptr);
    EXPECT_EQ(InputMethod_GetCurrentCursorPosition(), 0);
    InputMethod_MoveNextEvent(); // nothing to drop

    struct Case {
        int message;
        const char16_t* string;
        // Counted in bytes: the end of u"ab" is 2 characters of 2 bytes, so 4.
        int cursor;
        int result;
    };
    const Case posts[] = {
        {kInputMethodStarted, u"ignored", 7, kInputMethodOk},
        {kInputMethodChanged, u"ab", 4, kInputMethodOk},
        {kInputMethodChanged, nullptr, 0, kInputMethodNoString},
        {kInputMethodResult, u"abc", 6, kInputMethodOk},
        {kInputMethodResult, nullptr, 0, kInputMethodNoString},
        {kInputMethodEnded, u"ignored", 3, kInputMethodOk},
        {5, u"x", 0, kInputMethodBadMessage},
        {-1, u"x", 0, kInputMethodBadMessage},
    };
    for (const Case& c : posts)
        EXPECT_EQ(InputMethod_PostEvent(c.message, c.string, c.cursor), c.result) << c.message;
    // Of the eight posts four were taken; a null string for a change or a result and the codes 5
    // and -1 leave nothing in the queue.
    EXPECT_EQ(InputMethod_GetEventNumber(), 4);

    // Messages 0 and 3 keep no string and cursor 0.
    const Case queued[] = {{kInputMethodStarted, nullptr, 0, 0},
                           {kInputMethodChanged, u"ab", 4, 0},
                           {kInputMethodResult, u"abc", 6, 0},
                           {kInputMethodEnded, nullptr, 0, 0}};
    for (const Case& c : queued) {
        EXPECT_EQ(InputMethod_GetCurrentMessage(), c.message);
        const char16_t* string = InputMethod_GetCurrentEditingString();
        if (c.string) {
            ASSERT_NE(string, nullptr);
            EXPECT_EQ(std::u16string(string), c.string);
        } else {
            EXPECT_EQ(string, nullptr);
        }
        EXPECT_EQ(InputMethod_GetCurrentCursorPosition(), c.cursor);
        // The three getters above do not consume the event; this call steps on to the next.
        InputMethod_MoveNextEvent();
    }
    EXPECT_EQ(InputMethod_GetEventNumber(), 0);
    EXPECT_EQ(InputMethod_GetCurrentMessage(), kInputMethodBadMessage);
}

TEST_F(InputMethodTest, APostedStringIsCopied)
{
    std::u16string text = u"abc";
    InputMethod_PostEvent(kInputMethodResult, text.c_str(), 6);
    // The new text has the same length, so a queue that kept the pointer would very likely read
    // u"xyz" here.
    text = u"xyz";
    EXPECT_EQ(std::u16string(InputMethod_GetCurrentEditingString()), u"abc");
}

// ---------------------------------------------------------------- the handler

class ImeHandlerTest : public StandardDialogFixture {
protected:
    void SetUp() override
    {
        StandardDialogFixture::SetUp();
        // No driver is active at the start, so a test that wants composition calls InstallFake
        // itself.
        InputMethod_Quit();
        g_driver = DriverCalls();
    }
    void TearDown() override
    {
        StandardDialogFixture::TearDown();
        InputMethod_Quit();
    }
    // A dialog with one input of the limit, shown, that composes through the handler.
    DialogItem* ComposingInput(ImeHandler& ime, int limit, bool alphaNumeric, const std::u16string& typed = u"")
    {
        dialog = Own(new CastMemberDialog(cast, 5, nullptr, nullptr));
        DialogItem* input = dialog->AddTextInput(typed, 10, 10, 200, 24, 6, font.get(), Color(0, 0, 0, 255),
                                                 Color(255, 255, 255, 255), limit, alphaNumeric, 0);
        dialog->Show(0, 0, 100, 100, false);
        // Despite its name this hands the handler to the input. With a usable driver the handler
        // then reports the input as its item; without one it keeps none.
        input->GetIme(&ime);
        return input;
    }
    void Post(int message, const char16_t* text = nullptr, int cursor = 0)
    {
        ASSERT_EQ(InputMethod_PostEvent(message, text, cursor), kInputMethodOk);
    }
    CastMemberDialog* dialog = nullptr;
};

TEST_F(ImeHandlerTest, WithoutAUsableDriverNoInputComposes)
{
    ImeHandler ime;
    EXPECT_FALSE(ime.IsAvailable());
    DialogItem* input = ComposingInput(ime, 12, true);
    EXPECT_EQ(ime.GetItem(), nullptr);
    EXPECT_EQ(input->GetImeHandler(), nullptr);
    EXPECT_EQ(ime.EndInput(input), 0);
}

TEST_F(ImeHandlerTest, TheCompositionShowsInRedAfterTheTypedTextAndTheResultIsAppended)
{
    ASSERT_EQ(InstallFake(), kInputMethodOk);
    ImeHandler ime;
    ASSERT_TRUE(ime.IsAvailable());
    DialogItem* input = ComposingInput(ime, 12, false, u"Mia");
    ASSERT_EQ(ime.GetItem(), input);
    CastMemberText* composition = ime.GetCompositionMember();
    ASSERT_NE(composition, nullptr);
    EXPECT_TRUE(cast->Contains(composition));

    // Posting just queues the event; the handler acts on it when ImeCheck runs.
    Post(kInputMethodStarted);
    ime.ImeCheck();
    EXPECT_TRUE(ime.IsComposing());
    Color caret(1, 2, 3, 255);
    ime.GetCaretColor(&caret);
    EXPECT_RGB(caret, 255, 0, 0);

    // The cursor at the end: the whole composition; the cursor inside it changes nothing of that.
    Post(kInputMethodChanged, u"Rose", 8);
    ime.ImeCheck();
    EXPECT_EQ(composition->GetText(), u"Rose");
    EXPECT_EQ(ime.GetCompositionLength(), 4);
    // Cursor 2 stands after the R, in the middle of the 4 bytes, and the whole text is shown all
    // the same.
    Post(kInputMethodChanged, u"Ro", 2);
    ime.ImeCheck();
    EXPECT_EQ(composition->GetText(), u"Ro");
    Post(kInputMethodChanged, u"", 0);
    ime.ImeCheck();
    EXPECT_EQ(composition->GetText(), u"");
    EXPECT_EQ(ime.GetCompositionLength(), 0);

    // Return with nothing composed reaches the game; with a composition it is the editor's.
    EXPECT_EQ(ime.OnKeyDown(SDLK_RETURN, KMOD_NONE, 13), 1);
    // The answer 0 keeps the key from the game. Composition is still started here, so letters are
    // held back even though its text is empty; after the ended event the same key gives 1.
    EXPECT_EQ(ime.OnKeyDown(SDLK_a, KMOD_NONE, 'a'), 0);
    EXPECT_EQ(ime.OnKeyUp(SDLK_a, KMOD_NONE, 'a'), 0);

    Post(kInputMethodResult, u" Rose", 10);
    ime.ImeCheck();
    EXPECT_EQ(input->GetText(), u"Mia Rose");
    EXPECT_EQ(composition->GetText(), u"");
    EXPECT_EQ(InputMethod_GetEventNumber(), 0);
    EXPECT_GE(g_driver.resets, 1);

    Post(kInputMethodEnded);
    ime.ImeCheck();
    EXPECT_FALSE(ime.IsComposing());
    EXPECT_EQ(ime.OnKeyDown(SDLK_a, KMOD_NONE, 'a'), 1);
    EXPECT_EQ(ime.OnKeyUp(SDLK_a, KMOD_NONE, 'a'), 1);
}

TEST_F(ImeHandlerTest, TheResultIsFilteredAndCutAsTypedTextIs)
{
    ASSERT_EQ(InstallFake(), kInputMethodOk);
    struct Case {
        const char* what;
        int limit;
        bool alphaNumeric;
        bool upper;
        std::u16string typed, result, expected;
    };
    // In the first row 10 characters are there and the limit is 12, so "kl" fits and "mno" is
    // lost. In the third the limit of 40 would allow all 16, yet the text stops at 12. The filter
    // drops characters one by one, so "a.b/céd_ e" keeps what surrounds them.
    const Case cases[] = {
        {"ten typed, five come, two fit", 12, true, false, u"abcdefghij", u"klmno", u"abcdefghijkl"},
        {"the input's own limit", 6, true, false, u"abcd", u"efgh", u"abcdef"},
        {"not past twelve with a larger limit", 40, false, false, u"", u"0123456789abcdef", u"0123456789ab"},
        {"only what the name filter takes", 12, true, false, u"", u"a.b/c\u00e9d_ e", u"abcd_ e"},
        {"printable ASCII with the filter off", 12, false, false, u"", u"a@b.c\r\n\u4e2d", u"a@b.c"},
        {"capitals in an upper-case input", 12, true, true, u"", u"mia", u"MIA"},
    };
    for (const Case& c : cases) {
        ImeHandler ime;
        DialogItem* input = ComposingInput(ime, c.limit, c.alphaNumeric, c.typed);
        input->SetUppercaseOnly(c.upper);
        // The result is posted without a started event before it and is applied all the same. The
        // cursor is given in bytes, hence the factor 2.
        Post(kInputMethodResult, c.result.c_str(), static_cast<int>(c.result.size() * 2));
        ime.ImeCheck();
        EXPECT_EQ(input->GetText(), c.expected) << c.what;
        // The handler lives for one round, so the input lets go of it before it is destroyed.
        input->ReleaseIme();
    }
}

TEST_F(ImeHandlerTest, EndingTheInputAppendsTheCompositionAndLetsTheItemGo)
{
    ASSERT_EQ(InstallFake(), kInputMethodOk);
    ImeHandler ime;
    DialogItem* input = ComposingInput(ime, 12, true, u"Jo");
    Post(kInputMethodStarted);
    ime.ImeCheck();
    // Three characters make 6 bytes. The filter already works on the composition: the slash is
    // gone before anything is appended.
    Post(kInputMethodChanged, u"e/y", 6);
    ime.ImeCheck();
    EXPECT_EQ(ime.GetCompositionMember()->GetText(), u"ey");
    // Another item cannot take the handler meanwhile.
    DialogItem* other = dialog->AddTextInput(u"", 10, 50, 200, 24, 7, font.get(), Color(0, 0, 0, 255),
                                             Color(255, 255, 255, 255), 12, true, 0);
    // Both calls answer 0, for refused, and the attempt to end leaves the composition alone: its
    // "ey" still arrives below.
    EXPECT_EQ(ime.StartInput(other, font.get()), 0);
    EXPECT_EQ(ime.EndInput(other), 0);

    // Releasing commits what is still being composed, "Jo" plus "ey", and unlinks both sides.
    input->ReleaseIme();
    EXPECT_EQ(input->GetText(), u"Joey");
    EXPECT_EQ(ime.GetItem(), nullptr);
    EXPECT_EQ(ime.GetCompositionMember(), nullptr);
    EXPECT_EQ(input->GetImeHandler(), nullptr);
    // Without an item a result only empties the queue.
    Post(kInputMethodResult, u"zz", 4);
    Post(kInputMethodChanged, u"zz", 4);
    ime.ImeCheck();
    EXPECT_EQ(input->GetText(), u"Joey");
    EXPECT_EQ(InputMethod_GetEventNumber(), 0);
}

} // namespace
