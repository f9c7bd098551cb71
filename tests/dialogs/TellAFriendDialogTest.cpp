// The tell-a-friend dialog and its send from the options dialog, against a mail relay of the
// test's own: the address rule for both addresses, refused addresses that never reach the
// relay, the thank-you note only when the relay says the message went, the failure note
// otherwise, and no address in the log.
#include "StandardDialogSupport.h"

#include "core/ConfigFileGame.h"
#include "core/File.h"
#include "dialogs/ConfigFileHighDetailDialog.h"
#include "dialogs/ConfigFileTellAFriendDialog.h"
#include "dialogs/OptionsDialog.h"
#include "dialogs/TellAFriendDialog.h"

using namespace dialog_test;

namespace {

TEST(TellAFriendAddressTest, AnAddressHasAnAtAfterItsFirstCharacterAndADotAndNothingThatSplitsIt)
{
    struct Case {
        std::u16string address;
        bool valid;
    };
    // With @example.org this makes 252 characters; the last three cases then sit around the
    // longest accepted length, 254.
    const std::u16string local(240, u'a');
    const Case cases[] = {
        {u"mia@example.org", true},
        {u"@example.org", false},
        {u"mia.rose@example", true}, // the only "." before the "@"
        {u"mia@example", false},
        {u"", false},
        {u"   ", false},
        {u"  mia@example.org\t", true}, // blanks around it are removed
        {u"mia rose@example.org", false},
        {u"mia@example.org\r\nBcc: eve@example.org", false},
        {u"mia@example.org\n", false}, // a line feed is no blank to trim but a control character
        {u"mia@example.org,eve@example.org", false},
        {u"mia@example.org;eve@example.org", false},
        {u"mi\u007fa@example.org", false},
        {local + u"@example.org", true},        // 252 characters
        {local + u"@example.org.x", true},      // 254
        {local + u"@example.org.xy", false},    // 255
    };
    for (const Case& c : cases)
        EXPECT_EQ(TellAFriendDialog::IsAddress(c.address), c.valid) << TextConvert::ToUtf8(c.address);
}

class TellAFriendTest : public StandardDialogFixture {
protected:
    void SetUp() override
    {
        StandardDialogFixture::SetUp();
        // Written before ConfigFileGame opens it. The section is empty, so the settings are
        // whatever applies when a key is missing.
        std::ofstream("game.cfg") << "[game]\n";
        settings = std::make_unique<ConfigFileGame>(u"game.cfg");
        // The script and the options dialog are given the same descriptions, which the fixture
        // owns.
        script.highDetail = Load<ConfigFileHighDetailDialog>("dhighdetail.cfg");
        script.tellAFriend = Load<ConfigFileTellAFriendDialog>("dtellfriend.cfg");
        options = Load<ConfigFile>("doptions.cfg");
        dialog = Own(new OptionsDialog(&framework, &script, settings.get(), options, script.highDetail,
                                       script.tellAFriend, cast, 4, nullptr, nullptr));
        dialog->Init(options, u"dialog");
        dialog->Show(0, 0, -1, -1, false, 0);
        PastAttachGuard();
    }
    void TearDown() override
    {
        StandardDialogFixture::TearDown();
        // The options dialog was given a plain pointer to the settings, so they go after the base
        // has deleted it.
        settings.reset();
    }
    TellAFriendDialog* OpenTell()
    {
        // The click makes the options dialog store the new dialog in the script's slot, where it
        // is picked up. The result is null if the slot is empty or holds another type. The script
        // keeps ownership.
        ClickId(dialog, OptionsDialog::kTellAFriendId);
        auto* tell = dynamic_cast<TellAFriendDialog*>(script.children[DialogScript::kTellAFriendDialog]);
        PastAttachGuard();
        return tell;
    }
    void Send(TellAFriendDialog* tell, const std::string& from, const std::string& to)
    {
        // An empty string leaves its input as it was, which for a fresh dialog is empty. Item 1 is
        // the button that sends.
        TypeInto(tell, tell->GetFromInput(), from);
        TypeInto(tell, tell->GetToInput(), to);
        ClickId(tell, 1);
    }
    static std::string LogText()
    {
        // Flushed first, so that lines still held in memory reach the file. A file that cannot be
        // opened gives an empty string.
        Debug::DebugFlush();
        std::ifstream in(File::ResolvePath(u"debug.txt", "r"), std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    std::u16string NoteText()
    {
        CastMemberDialogResizable* note = dialog->GetNoteDialog();
        // Tells a missing note from one whose text is empty.
        if (!note)
            return u"(none)";
        std::u16string text;
        for (DialogItem* line : note->GetTextItems())
            text += line->GetText();
        return text;
    }
    std::unique_ptr<ConfigFileGame> settings;
    ConfigFile* options = nullptr;
    OptionsDialog* dialog = nullptr;
};

TEST_F(TellAFriendTest, TheDialogHasItsInputsLabelsAndBodyText)
{
    TellAFriendDialog* tell = OpenTell();
    ASSERT_NE(tell, nullptr);
    EXPECT_EQ(tell->GetDialogId(), OptionsDialog::kTellAFriendDialogId);
    EXPECT_EQ(cast->GetChildDialog(), tell);
    EXPECT_EQ(tell->GetFromInput()->GetID(), TellAFriendDialog::kFromInputId);
    EXPECT_EQ(tell->GetToInput()->GetID(), TellAFriendDialog::kToInputId);
    // An address needs @ and dots, so the input must take more than letters and digits.
    EXPECT_FALSE(tell->GetFromInput()->AlphaNumericOnly());
    EXPECT_EQ(tell->GetToInput()->GetMaxChars(), 60);
    EXPECT_EQ(tell->GetBodyItem()->GetText(), u"Tell a friend about the game.");
    EXPECT_EQ(tell->GetFromLabel()->GetText(), u"You:");
    EXPECT_EQ(tell->GetToLabel()->GetText(), u"Your friend:");
    EXPECT_EQ(tell->GetFromLabel()->GetShadowDepth(), 1);
    EXPECT_EQ(tell->GetToLabel()->GetShadowDepth(), 1);
    TypeInto(tell, tell->GetFromInput(), " mia@example.org ");
    EXPECT_EQ(tell->GetFrom(), u"mia@example.org");
}

TEST_F(TellAFriendTest, RefusedAddressesNeverReachTheRelayAndEachLabelSaysWhich)
{
    struct Case {
        const char* from;
        const char* to;
        bool fromRefused, toRefused;
    };
    const Case cases[] = {
        {"mia@example.org", "@example.org", false, true},
        {"", "eve@example.org", true, false},
        {"mia rose@example.org", "eve@example", true, true},
        {"mia@example.org", "eve@example.org,bob@example.org", false, true},
    };
    for (const Case& c : cases) {
        TellAFriendDialog* tell = OpenTell();
        ASSERT_NE(tell, nullptr);
        Send(tell, c.from, c.to);
        // sent is not cleared between the cases, so a mail let through by an earlier case would
        // fail this as well.
        EXPECT_TRUE(relay.sent.empty()) << c.from << " " << c.to;
        // A refusal leaves the dialog open. Escape closes it below, so that the next case starts
        // with a new one, its labels back at "You:" and "Your friend:".
        EXPECT_FALSE(tell->IsDetached());
        EXPECT_EQ(tell->GetFromLabel()->GetText(), c.fromRefused ? u"Not an address." : u"You:") << c.from;
        EXPECT_EQ(tell->GetToLabel()->GetText(), c.toRefused ? u"Not an address." : u"Your friend:") << c.to;
        Key(SDLK_ESCAPE, 27);
        Frame();
        PastAttachGuard();
    }
}

TEST_F(TellAFriendTest, AcceptedAddressesGoEncodedAndTheNoteFollowsTheRelaysAnswer)
{
    struct Case {
        MailRelay::Status answer;
        std::u16string note;
    };
    for (const Case& c : {Case{MailRelay::Status::Sent, u"Thank you!"}, Case{MailRelay::Status::Failed, u"Sorry, not sent."}}) {
        // One relay serves both rounds; without this the second would count two mails.
        relay.sent.clear();
        TellAFriendDialog* tell = OpenTell();
        ASSERT_NE(tell, nullptr);
        Send(tell, "mia+games@example.org", " eve@example.org");
        ASSERT_EQ(relay.sent.size(), 1u);
        // The + becomes %2B and the @ becomes %40, while the dots stay.
        EXPECT_EQ(relay.sent[0].first, u"mia%2Bgames%40example.org");
        EXPECT_EQ(relay.sent[0].second, u"eve%40example.org"); // trimmed first
        // This is the last use of tell: a detached dialog goes with its frame, so it must not be
        // touched after the next Frame.
        EXPECT_TRUE(tell->IsDetached());
        // On its way: no note however long it takes.
        Frame(790);
        EXPECT_EQ(NoteText(), u"(none)");
        Frame(2000);
        EXPECT_EQ(NoteText(), u"(none)");
        // Has to follow the send, since SendMail sets Sending over it; the fake kept answering
        // Sending through both waits above.
        relay.status = c.answer;
        Frame(150);
        EXPECT_EQ(NoteText(), c.note);
        ASSERT_NE(dialog->GetNoteDialog(), nullptr);
        EXPECT_EQ(cast->GetChildDialog(), dialog->GetNoteDialog());
        EXPECT_EQ(dialog->GetNoteDialog()->GetDialogId(), OptionsDialog::kConfirmationDialogId);
        // Closed, the note goes with its frame.
        PastAttachGuard();
        Key(SDLK_RETURN, 13);
        Frame(50);
        EXPECT_EQ(dialog->GetNoteDialog(), nullptr);
        // The options dialog is still the cast's dialog, ready for the second round.
        EXPECT_EQ(cast->GetDialog(), dialog);
        PastAttachGuard();
    }
}

TEST_F(TellAFriendTest, WithoutARelayTheFailureNoteShows)
{
    // Cleared after SetUp installed the fake. With no relay to ask, the send ends in the same note
    // as a failed one.
    services.mailRelay = nullptr;
    TellAFriendDialog* tell = OpenTell();
    Send(tell, "mia@example.org", "eve@example.org");
    Frame(850);
    EXPECT_EQ(NoteText(), u"Sorry, not sent.");
}

TEST_F(TellAFriendTest, NoAddressReachesTheLog)
{
    Debug::UseDebugVar(true);
    TellAFriendDialog* tell = OpenTell();
    Send(tell, "secret.sender@example.org", "hidden.friend@example.org");
    relay.status = MailRelay::Status::Failed;
    Frame(900);
    Key(SDLK_RETURN, 13);
    Frame();
    PastAttachGuard();
    tell = OpenTell();
    // This address passes the rule too, its dot standing before the @, so it is a second accepted
    // send, and the log is read while that mail is still on its way. The first send ended in the
    // failure note.
    Send(tell, "secret.sender@example.org", "hidden.friend@example");
    const std::string text = LogText();
    // An empty or missing log would let the two searches below pass without proving anything.
    EXPECT_FALSE(text.empty());
    // Searching for the part before the @ finds an address in plain and in encoded form, as the
    // encoding leaves letters and dots alone.
    EXPECT_EQ(text.find("secret.sender"), std::string::npos);
    EXPECT_EQ(text.find("hidden.friend"), std::string::npos);
    Debug::UseDebugVar(false);
}

} // namespace
