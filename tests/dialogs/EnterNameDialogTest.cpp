// The enter-name dialog over its description fixture: the checks and their order when the
// player confirms, the two-second message and what comes back after it, the name limit, the
// location form and the key click.
#include "StandardDialogSupport.h"

#include "core/StringUtils.h"
#include "dialogs/ConfigFileEnterNameDialog.h"
#include "dialogs/EnterNameDialog.h"

using namespace dialog_test;

namespace {

// Drives an EnterNameDialog with keys, clicks and frames and reads the outcome from its
// information line and from the shared log. Open loads the description with optional overrides,
// builds and shows the dialog and passes the attach guard, after which a test sends its input. The
// OutsideListener writes what the dialog reports into the log, and Closed searches that log for
// the confirming click. The log outlasts a single dialog, so a test that opens several and asks
// Closed has to clear it itself.
class EnterNameDialogTest : public StandardDialogFixture {
protected:
    void SetUp() override
    {
        StandardDialogFixture::SetUp();
        outside = std::make_unique<OutsideListener>(&log);
        std::filesystem::create_directory("cfg");
        // The temporary stream is closed at the end of this statement, so the file is complete
        // when LoadGlobals reads it. Its text is the message the location cases expect.
        std::ofstream("cfg/strings.cfg") << "[text]\nCannotBeEmpty2=Where are you from?\n";
        ConfigFile::LoadGlobals();
    }
    void TearDown() override
    {
        StandardDialogFixture::TearDown();
        ConfigFile::DeleteGlobalConfigs();
    }
    EnterNameDialog* Open(const std::vector<std::u16string>& names, int type = EnterNameDialog::kNameOnly,
                          const std::string& overrides = "")
    {
        config = Load<ConfigFileEnterNameDialog>("dentername.cfg", overrides);
        auto* d = Own(new EnterNameDialog(config, cast, 2, u"", names, outside.get(), type));
        d->Init(config, u"dialog");
        d->Show(0, 0, -1, -1, false, 0);
        PastAttachGuard();
        return d;
    }
    bool Closed() const
    {
        // The line is compared whole: the first number is the dialog id given in Open and the
        // second the item, 1 for confirming. Escape gives "out clicked 2 2 1" and does not count.
        return std::find(log.begin(), log.end(), "out clicked 2 1 1") != log.end();
    }
    std::unique_ptr<OutsideListener> outside;
    ConfigFileEnterNameDialog* config = nullptr;
};

TEST_F(EnterNameDialogTest, ConfirmingChecksTheNameThenTheLocationInThisOrder)
{
    struct Case {
        const char* what;
        int type;
        std::vector<std::u16string> names;
        std::u16string name;     // put into the name input
        const char* location;    // typed into the location input; null: nothing typed
        std::u16string message;  // on the information line afterwards
        bool closes;
    };
    const std::u16string empty = u"Type a name.", taken = u"That name is taken.", where = u"Where are you from?";
    const Case cases[] = {
        {"nothing typed", 0, {u"mia"}, u"", nullptr, empty, false},
        {"blanks only", 0, {}, u"   ", nullptr, empty, false},
        {"capitals of a name in use", 0, {u"mia"}, u"MIA", nullptr, taken, false},
        {"a trailing blank is removed first", 0, {u"Mia"}, u"mia ", nullptr, taken, false},
        {"the adding entry is a name in use", 0, {u"Add a new player"}, u"ADD A NEW PLAYER", nullptr, taken, false},
        {"accented capitals are not folded", 0, {u"z\u00f6e"}, u"Z\u00d6E", nullptr, u"", true},
        {"a new name", 0, {u"mia"}, u"Ann", nullptr, u"", true},
        {"the name comes before the location", 2, {u"ann"}, u"Ann", "", taken, false},
        {"no location", 2, {}, u"Ann", nullptr, where, false},
        {"a location of one blank", 2, {}, u"Ann", " ", u"", true},
        {"a name and a location", 2, {}, u"Ann", "Oslo", u"", true},
    };
    for (const Case& c : cases) {
        // Without this, Closed would still find the click of an earlier row that closed.
        log.clear();
        EnterNameDialog* d = Open(c.names, c.type);
        // Sets the text directly, so blanks and accented letters reach the check without passing
        // the filter for typed keys.
        d->SetTextInputString(c.name);
        if (c.location) {
            ClickItem(d, d->GetLocationInput());
            Type(c.location);
        }
        Key(SDLK_RETURN, 13);
        Frame();
        EXPECT_EQ(d->GetInfoItem()->GetText(), c.message) << c.what;
        EXPECT_EQ(Closed(), c.closes) << c.what;
        // A single blank is not empty and passes the check, yet it reads back trimmed: for " "
        // both sides are u"".
        if (c.closes && c.type == EnterNameDialog::kNameAndLocation) {
            EXPECT_EQ(d->GetLocationInputString(), StringUtils::Trim(TextConvert::FromUtf8(c.location))) << c.what;
        }
        // A refused dialog is still open and has to be taken away before the next row opens its
        // own.
        if (!c.closes)
            d->DetachDialog();
        Frame();
    }
}

TEST_F(EnterNameDialogTest, BothInputsAreAlphanumericWithTheSameItemId)
{
    EnterNameDialog* d = Open({}, EnterNameDialog::kNameAndLocation);
    ASSERT_NE(d->GetNameInput(), nullptr);
    ASSERT_NE(d->GetLocationInput(), nullptr);
    EXPECT_EQ(d->GetNameInput()->GetID(), EnterNameDialog::kInputId);
    EXPECT_EQ(d->GetLocationInput()->GetID(), EnterNameDialog::kInputId);
    EXPECT_TRUE(d->GetNameInput()->AlphaNumericOnly());
    EXPECT_TRUE(d->GetLocationInput()->AlphaNumericOnly());
    EXPECT_EQ(d->GetLocationInput()->GetMaxChars(), 14);
    // No click is needed: a new dialog sends keys to the name input. The filter drops '@' and '.',
    // leaving "Mia".
    Type("Mi@a.");
    EXPECT_EQ(d->GetTextInputString(), u"Mia");
    // The setting affects later keys and leaves the text already there: x becomes X, but "Mia"
    // stays.
    d->SetUppercaseOnly(true);
    Type("x");
    EXPECT_EQ(d->GetTextInputString(), u"MiaX");
    EXPECT_EQ(d->GetType(), EnterNameDialog::kNameAndLocation);
}

TEST_F(EnterNameDialogTest, AMessageStaysTwoSecondsAndTheLengthHintFollows)
{
    EnterNameDialog* d = Open({});
    // The hint shows only after the first message.
    EXPECT_EQ(d->GetInfoItem()->GetText(), u"");
    EXPECT_EQ(d->GetLengthHint(), u"Up to 12 letters.");
    Key(SDLK_RETURN, 13);
    EXPECT_EQ(d->GetInfoItem()->GetText(), u"Type a name.");
    EXPECT_EQ(d->GetInfoItem()->GetShadowDepth(), 1);
    Frame(1500);
    // A second refusal starts the two seconds again.
    Key(SDLK_RETURN, 13);
    // This is 3400 ms after the first refusal but 1900 after the second, so the message is still
    // up; the next 150 make it 2050 and the hint takes over.
    Frame(1900);
    EXPECT_EQ(d->GetInfoItem()->GetText(), u"Type a name.");
    Frame(150);
    EXPECT_EQ(d->GetInfoItem()->GetText(), u"Up to 12 letters.");
    EXPECT_EQ(d->GetState(), 1);
    // The name can be corrected meanwhile, and then it closes.
    Type("Ann");
    Key(SDLK_RETURN, 13);
    Frame();
    EXPECT_TRUE(Closed());
    // One report in the whole log: the two refusals sent no name.
    EXPECT_EQ(Only(log, "out set"), Log{"out set 2 6 0 'Ann'"});
}

TEST_F(EnterNameDialogTest, TheLocationFormShowsABlankAfterAMessage)
{
    EnterNameDialog* d = Open({}, EnterNameDialog::kNameAndLocation);
    Key(SDLK_RETURN, 13);
    EXPECT_EQ(d->GetInfoItem()->GetText(), u"Type a name.");
    Frame(2010);
    EXPECT_EQ(d->GetInfoItem()->GetText(), u" ");
}

TEST_F(EnterNameDialogTest, TheNameLimitIsKeptWithinOneAndTwelve)
{
    struct Case {
        const char* limit;
        int expected;
    };
    for (const Case& c : {Case{"20", 12}, Case{"0", 1}, Case{"-3", 1}, Case{"7", 7}}) {
        // 20 is cut to 12, 0 and -3 are raised to 1, and 7 stays. The clamped number is already in
        // the config, so the input and the hint agree with it.
        EnterNameDialog* d = Open({}, EnterNameDialog::kNameOnly, std::string("[textinput]\nlimit=") + c.limit + "\n");
        EXPECT_EQ(config->_inputLimit, c.expected) << c.limit;
        EXPECT_EQ(d->GetNameInput()->GetMaxChars(), c.expected) << c.limit;
        EXPECT_EQ(d->GetLengthHint(), u"Up to " + TextConvert::FromUtf8(std::to_string(c.expected)) + u" letters.");
        d->DetachDialog();
        Frame();
    }
}

TEST_F(EnterNameDialogTest, CancelRestoresNothingAndResetNamePutsTheInitialNameBack)
{
    config = Load<ConfigFileEnterNameDialog>("dentername.cfg");
    auto* d = Own(new EnterNameDialog(config, cast, 2, u"Bea", {}, outside.get()));
    d->Init(config, u"dialog");
    d->Show(0, 0, -1, -1, false, 0);
    PastAttachGuard();
    EXPECT_EQ(d->GetTextInputString(), u"Bea");
    Type("ta");
    EXPECT_EQ(d->GetTextInputString(), u"Beata");
    d->ResetName();
    EXPECT_EQ(d->GetTextInputString(), u"Bea");
    Key(SDLK_ESCAPE, 27);
    Frame();
    EXPECT_EQ(Only(log, "out clicked"), Log{"out clicked 2 2 1"});
}

TEST_F(EnterNameDialogTest, WithPlayClickEveryKeyClicks)
{
    AudioOn audio({u"AU_KEY_CLICK"});
    ASSERT_TRUE(audio.ok) << SDL_GetError();
    struct Case {
        const char* setting;
        SDLKey key;
        bool clicks;
    };
    const Case cases[] = {{"0", SDLK_a, false}, {"1", SDLK_a, true}, {"1", SDLK_ESCAPE, true}, {"1", SDLK_RETURN, true}};
    for (const Case& c : cases) {
        Channel::StopAll();
        Open({}, EnterNameDialog::kNameOnly, std::string("[sound]\nplayclick=") + c.setting + "\n");
        // Opening must be silent, so that any sound counted below comes from the key.
        ASSERT_EQ(AudioOn::Playing(), 0);
        // For these keys the SDL code equals the character code, for example 13 for Return, so one
        // value serves as both.
        Key(c.key, static_cast<Uint16>(c.key));
        EXPECT_EQ(AudioOn::Playing() > 0, c.clicks) << c.setting << " " << c.key;
        if (CastMember* up = cast->GetDialog())
            up->DetachDialog();
        Frame(100);
    }
}

TEST(EnterNameFoldTest, OnlyTheLettersAToZAreFolded)
{
    // A full Unicode lower-casing would change the last two letters as well. Leaving them alone is
    // why "ZÖE" is accepted next to "zöe".
    EXPECT_EQ(EnterNameDialog::FoldAscii(u"AbZ_9 \u00c4\u0130"), u"abz_9 \u00c4\u0130");
}

} // namespace
