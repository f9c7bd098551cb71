// Dialogs built from description files: the dialog section's layout and its tile rounding,
// margins, pins, the controls and what their keys do, body-text wrapping, the image-backed
// dialog's exit codes, the pop-up's growth and the menu's two layouts.
#include "DialogTestSupport.h"

#include <fstream>
#include <iterator>

#include <SDL/SDL_ttf.h>

#include "core/Debug.h"
#include "dialogs/CastMemberDialogImage.h"
#include "dialogs/CastMemberDialogResizable.h"
#include "dialogs/CastMemberPopupDialog.h"
#include "dialogs/ControlAnimation.h"
#include "dialogs/ControlBackground.h"
#include "dialogs/ControlCheckBox.h"
#include "dialogs/ControlLabel.h"
#include "dialogs/ControlRadioSet.h"
#include "dialogs/MenuDialog.h"
#include "graphics/Image.h"

using namespace dialog_test;

namespace {

// Each test loads a description file, builds a dialog from one named section of it and compares
// the resulting sizes, positions, items and pixels with numbers worked out by hand. Load keeps the
// parsed files for the length of a test, and Build creates a recording dialog over one of them,
// hands it to the fixture and then runs Init, which reads the section. Tests of behaviour go on to
// show the dialog, advance it with frames or clicks, and read either its state or the event log
// shared by the dialog, the outside listener and the cast. Dialogs backed by an image are put
// together by hand in a derived fixture, which reuses the same log.
class DescriptionTest : public DialogFixture {
protected:
    // The base set-up comes first because the cast it provides is used below.
    void SetUp() override
    {
        DialogFixture::SetUp();
        // The descriptions name the font by its bare file name, as the ones written inside these
        // tests do, so a copy has to lie in the working directory. Overwriting keeps a copy left
        // there earlier from raising an error.
        std::filesystem::copy_file(orvex_test::DataPath("fonts/DejaVuSans.ttf"), "DejaVuSans.ttf",
                                   std::filesystem::copy_options::overwrite_existing);
        outside = std::make_unique<OutsideListener>(&log);
        cast->SetDialogAttachListener(outside.get());
    }
    // The order matters. The cast lets go of the listener while both still exist, then the base
    // fixture is torn down, and the parsed files go last because the dialogs were given plain
    // pointers to them.
    void TearDown() override
    {
        cast->SetDialogAttachListener(nullptr);
        DialogFixture::TearDown();
        configs.clear();
    }
    // The returned pointer stays valid when more files are loaded: each one is allocated on its
    // own, so a growing vector moves only the owning pointers.
    ConfigFile* Load(const std::string& name)
    {
        configs.push_back(std::make_unique<ConfigFile>(Description(name)));
        return configs.back().get();
    }
    // Every call makes a new dialog, also for a section built before. Init is a separate step
    // after construction, so a test that must change a setting between the two cannot use this
    // helper. The default id 5 is the number that appears in the expected log lines.
    template <class D = CastMemberDialogResizable>
    Recorded<D>* Build(ConfigFile* config, const std::u16string& section, int id = 5)
    {
        auto* d = Own(new Recorded<D>(&log, config, cast, id, nullptr, outside.get()));
        d->Init(config, section);
        return d;
    }
    // Finds the nth control of a type, counting from 0. The countdown sits behind the type check,
    // so controls of other types do not use it up: nth 1 passes over one match and returns the
    // next. The result is null when there are too few matches or the control is not a C, so
    // callers check it first.
    template <class C>
    C* ControlOf(CastMemberDialog* d, int type, int nth = 0)
    {
        for (Control* c : d->GetControls())
            if (c->GetType() == type && nth-- == 0)
                return dynamic_cast<C*>(c);
        return nullptr;
    }
    std::vector<std::unique_ptr<ConfigFile>> configs;
    std::unique_ptr<OutsideListener> outside;
};

TEST_F(DescriptionTest, SizesRoundUpToWholeTilesFromTheMinimumSize)
{
    ConfigFile* config = Load("layout.cfg");
    struct Case { const char16_t* section; int w, h; };
    // The expected sizes follow from tiles of 32 pixels. 100 x 40 becomes 4 x 2 tiles, 128 x 64; a
    // width of 129 needs a fifth tile, 160. The header is added after rounding: 75 rounds up to
    // 96, and the header of 10 makes 106. Without the minimum, 60 x 20 would give only 64 x 32.
    const Case cases[] = {
        {u"minsize", 128, 64},     // content 100 x 40 (the minimum)
        {u"header1", 128, 65},     // the header band counts for the height
        {u"wide129", 160, 64},     // one pixel past a tile: a tile more
        {u"exact128x64", 128, 64}, // whole tiles stay as they are
        {u"header10", 128, 106},   // content 75 high with a header of 10; the footer does not count
        {u"small", 128, 64},       // 60 x 20 is raised to the minimum first
    };
    for (const Case& c : cases) {
        auto* d = Build(config, c.section);
        ASSERT_NE(d->GetFrameImage(), nullptr);
        if (c.w > 0) {
            EXPECT_EQ(d->GetW(), c.w) << Narrow(c.section);
            EXPECT_EQ(d->GetH(), c.h) << Narrow(c.section);
            EXPECT_EQ(d->GetFrameImage()->GetW(), c.w);
        }
        // "pos" -1,-1 centres the dialog on the application's screen.
        EXPECT_EQ(d->GetX(), (800 - c.w) / 2);
        EXPECT_EQ(d->GetY(), (600 - c.h) / 2);
    }
    // The width is read when a dialog is built, so the change needs a new dialog to show: x
    // becomes 436 instead of 336.
    services.appWidth = 1000;
    auto* d = Build(config, u"minsize");
    EXPECT_EQ(d->GetX(), (1000 - 128) / 2);
}

// Sizes beyond any screen are held to the bound for extents, with a log line; the dialog is
// built and its frame painted (an overflowing sum once made the painting loop run for ever).
TEST_F(DescriptionTest, SizesBeyondTheBoundAreHeldToItWithALogLine)
{
    ConfigFile* config = Load("huge.cfg");
    struct Case { const char16_t* section; int w, h; bool logged; };
    // 4096 itself is accepted without a message, which pins the bound as inclusive. A negative
    // minimum is logged too, and leaves the dialog at 64 x 64.
    const Case cases[] = {
        {u"largestsane", 4096, 4096, false},
        {u"hugeminsize", 4096, 4096, true},
        {u"hugemargins", 4096, 4096, true},
        {u"negativeminsize", 64, 64, true},
        {u"hugeheader", 0, 0, true}, // whatever size: built and painted without overflow
    };
    for (const Case& c : cases) {
        // The file and the logger's state are both reset for each case; otherwise a line written
        // for one section would count for the next.
        std::filesystem::remove("debug.txt");
        Debug::ResetForTest();
        auto* d = Build(config, c.section);
        ASSERT_NE(d->GetFrameImage(), nullptr);
        // A width of 0 in the table means that the size is left open; for that case only the frame
        // and the log line are checked.
        if (c.w > 0) {
            EXPECT_EQ(d->GetW(), c.w) << Narrow(c.section);
            EXPECT_EQ(d->GetH(), c.h) << Narrow(c.section);
            EXPECT_EQ(d->GetFrameImage()->GetW(), c.w);
        }
        // Buffered lines have to reach the file before it is read back.
        Debug::DebugFlush();
        std::ifstream in("debug.txt");
        // The extra parentheses around the first iterator keep this from being parsed as a
        // function declaration. The local log hides the fixture's event log inside the loop.
        const std::string log((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(log.find("asks for ") != std::string::npos, c.logged) << Narrow(c.section) << log;
    }
}

// A control placed at the int limit is put at the largest position an item takes; painting it
// adds the dialog's place and offsets without overflow (the sanitizer build stops at one).
TEST_F(DescriptionTest, AControlAtTheIntLimitIsPlacedAtTheLargestPosition)
{
    // The two coordinates are the ends of the int range. The lower one has no positive counterpart
    // in an int, so even negating it would overflow.
    std::ofstream("far.cfg") << "[dialog]\ncontrols=list\ntext=0\n[list]\n1=far\n2=near\n"
                                "[far]\ntype=label\nid=9\npos=2147483647,-2147483648\nstr=Far\nfont=DejaVuSans.ttf\n"
                                "[near]\ntype=label\nid=10\npos=10,20\nstr=Near\nfont=DejaVuSans.ttf\n";
    configs.push_back(std::make_unique<ConfigFile>(u"far.cfg"));
    auto* d = Build(configs.back().get(), u"dialog");
    // Showing the dialog and running a frame makes the painting code do its sums with the extreme
    // position; building alone would not reach them.
    d->Show(0, 0, -1, -1, false);
    Frame();
    std::vector<std::pair<int, int>> places;
    for (DialogItem* item : d->GetItems())
        if (item->GetKind() == DialogItem::KIND_TEXT)
            places.emplace_back(item->GetX(), item->GetY());
    // The bound is the same in both directions, and the ordinary label keeps its 10,20, so the
    // limit touches only values beyond it.
    EXPECT_EQ(places, (std::vector<std::pair<int, int>>{{DialogItem::kMaxPosition, -DialogItem::kMaxPosition}, {10, 20}}));
}

TEST_F(DescriptionTest, TheDialogSectionsMarginFillsEverySideANamedOneOnlyTheGeneralMargin)
{
    ConfigFile* config = Load("margins.cfg");
    struct Case { const char16_t* section; int margin, left, right, top, bottom; };
    // Read the rows against the first one: the second changes the general margin to 7 and leaves
    // all four sides alone, the third changes only the right side, from 30 to 11.
    const Case cases[] = {
        {u"dialog", 30, 5, 30, 30, 30},
        {u"named", 7, 5, 30, 30, 30},
        {u"rightonly", 30, 5, 11, 30, 30},
    };
    for (const Case& c : cases) {
        auto* d = Build(config, c.section);
        EXPECT_EQ(d->GetMargin(), c.margin) << Narrow(c.section);
        EXPECT_EQ(d->GetMarginLeft(), c.left) << Narrow(c.section);
        EXPECT_EQ(d->GetMarginRight(), c.right) << Narrow(c.section);
        EXPECT_EQ(d->GetMarginTop(), c.top) << Narrow(c.section);
        EXPECT_EQ(d->GetMarginBottom(), c.bottom) << Narrow(c.section);
    }
}

TEST_F(DescriptionTest, PinnedButtonsSizeTheDialogAndSitAtTheirEdges)
{
    auto* d = Build(Load("layout.cfg"), u"buttons");
    EXPECT_EQ(d->GetW(), 128); // two buttons of 40 side by side and the margins: 120
    EXPECT_EQ(d->GetH(), 64);
    DialogItem* ok = d->GetItemByID(1);
    DialogItem* cancel = d->GetItemByID(2);
    ASSERT_TRUE(ok && cancel);
    // Centring uses the width after rounding: (128 - 40) / 2 is 44, while the 120 pixels asked for
    // would give 40.
    EXPECT_EQ(ok->GetX(), (128 - 40) / 2); // centred
    EXPECT_EQ(ok->GetY(), 64 - 20 - 20);   // on the bottom margin
    EXPECT_EQ(cancel->GetX(), 128 - 40 - 20);
    EXPECT_EQ(cancel->GetY(), 64 - 20 - 20);
    EXPECT_EQ(d->GetEnterKeyItem(), ok);
    EXPECT_EQ(d->GetEscKeyItem(), cancel);
}

TEST_F(DescriptionTest, ControlKeysAreTakenInTextOrder)
{
    auto* d = Build(Load("layout.cfg"), u"sorted");
    std::vector<int> ids;
    // Line controls are listed by id and anything else as -1, so the expected list shows the order
    // of the keys: as text "10" comes before "2", although as a number it is larger.
    for (Control* c : d->GetControls())
        ids.push_back(c->GetType() == Control::TYPE_LINE ? c->GetID() : -1);
    EXPECT_EQ(ids, (std::vector<int>{-1, 10, 2})); // "1", "10", "2"
}

TEST_F(DescriptionTest, OnlyExactTypesMakeControlsAndOnlyExactlyOneIsOn)
{
    auto* d = Build(Load("layout.cfg"), u"types");
    EXPECT_EQ(d->GetControls().size(), 4u); // "Button", "0" and no type make none
    DialogItem* two = d->GetItemByID(20);
    DialogItem* one = d->GetItemByID(21);
    DialogItem* hidden = d->GetItemByID(22);
    ASSERT_TRUE(two && one && hidden);
    EXPECT_FALSE(two->GetNoMargins());
    EXPECT_TRUE(one->GetNoMargins());
    EXPECT_TRUE(one->GetInactive());
    EXPECT_FALSE(two->GetInactive());
    EXPECT_FALSE(hidden->GetVisible());
}

TEST_F(DescriptionTest, EachControlReadsItsKeys)
{
    ConfigFile* config = Load("controls.cfg");
    // The theme has to be in the services before the dialog is built, because the labels take
    // their missing values from it while they load.
    theme = std::make_unique<ConfigFile>(Description("theme.cfg"));
    services.theme = theme.get();
    auto* d = Build(config, u"dialog");

    // Background: fades of at least 1 ms, the drop shadow.
    EXPECT_EQ(d->GetFadeInTime(), 300);
    EXPECT_EQ(d->GetFadeOutTime(), 1);
    EXPECT_EQ(d->GetShadowPos(), FrPoint(4, 5));

    // Radio set: consecutive sub ids, the configured one selected, one font height apart.
    auto* set = ControlOf<ControlRadioSet>(d, Control::TYPE_RADIOSET);
    ASSERT_NE(set, nullptr);
    ASSERT_EQ(set->GetItems().size(), 2u);
    DialogItem* easy = set->GetItems()[0];
    DialogItem* hard = set->GetItems()[1];
    // The second button's sub id is the first one's plus one, 3 and then 4.
    EXPECT_EQ(easy->GetSubID(), 3);
    EXPECT_EQ(hard->GetSubID(), 4);
    EXPECT_FALSE(easy->GetState());
    EXPECT_TRUE(hard->GetState());
    // Both positions come from the set's own font, so the distance follows the font and is not a
    // fixed number.
    EXPECT_EQ(hard->GetY() - easy->GetY(), set->GetFont()->GetH());

    // Check box: a file image is one strip of four boxes.
    DialogItem* box = d->GetItemByID(8);
    ASSERT_NE(box, nullptr);
    // One box is a quarter of the strip: 16 pixels wide.
    EXPECT_EQ(box->GetFrameWidth(), 16);
    EXPECT_TRUE(box->GetState());

    // Labels: the theme's values unless the section has its own.
    auto* named = ControlOf<ControlLabel>(d, Control::TYPE_LABEL, 0);
    auto* themed = ControlOf<ControlLabel>(d, Control::TYPE_LABEL, 1);
    auto* blank = ControlOf<ControlLabel>(d, Control::TYPE_LABEL, 2);
    ASSERT_TRUE(named && themed && blank);
    EXPECT_EQ(named->GetColor(), Color(200, 10, 10, 255));
    EXPECT_EQ(named->GetJustification(), 3);
    EXPECT_EQ(themed->GetColor(), Color(10, 20, 30, 255));
    EXPECT_EQ(themed->GetShadowDepth(), 1);
    EXPECT_EQ(themed->GetShadowColor(), Color(40, 50, 60, 255));
    EXPECT_EQ(blank->GetText(), u" ");
    // Load reports a missing text with false, yet the dialog above still holds that label, with a
    // single space as its text. A false result therefore does not drop the control.
    ControlLabel again;
    EXPECT_FALSE(again.Load(config, u"blank")); // no "str"
    EXPECT_TRUE(again.Load(config, u"named"));

    // Input, slider and list box.
    DialogItem* input = d->GetTextInputs().at(0);
    EXPECT_EQ(input->GetID(), 6);
    EXPECT_EQ(input->GetMaxChars(), 8);
    EXPECT_FALSE(input->AlphaNumericOnly());
    DialogItem* slider = d->GetItemByID(14);
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->GetSliderValue(), 50);
    ASSERT_NE(d->GetListboxItem(), nullptr);
    EXPECT_EQ(d->GetListboxItem()->GetBoxSize(), Dimension(100, 60));
}

TEST_F(DescriptionTest, AnimationsHoldTheirLastFrameAndStopAfterTheirLoops)
{
    auto* d = Build(Load("controls.cfg"), u"dialog");
    auto* anim = ControlOf<ControlAnimation>(d, Control::TYPE_ANIMATION, 0);
    auto* still = ControlOf<ControlAnimation>(d, Control::TYPE_ANIMATION, 1);
    ASSERT_TRUE(anim && still);
    d->Show(0, 0, -1, -1, false);
    // Only changes are kept, with the time since the dialog was shown. The checks compare the
    // distances between changes, so they do not depend on when the first step falls.
    std::vector<std::pair<int, unsigned>> frames; // (column, time) at every change
    const unsigned start = Now();
    int last = anim->GetItem()->GetFrameColumn();
    // The step of 5 divides both 100 and 500, which lets the distances be exact. The 900 ms leave
    // room for the whole run of about 700 and for a further change, which would make the count
    // wrong.
    for (int t = 0; t < 900; t += 5) {
        Frame(5);
        const int column = anim->GetItem()->GetFrameColumn();
        if (column != last)
            frames.push_back({column, Now() - start});
        last = column;
    }
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(frames[0].first, 1);
    EXPECT_EQ(frames[1].first, 2);
    EXPECT_EQ(frames[2].first, 0);
    EXPECT_EQ(frames[1].second - frames[0].second, 100u);
    EXPECT_EQ(frames[2].second - frames[1].second, 500u); // "repeatend" 5 x "speed" 100
    EXPECT_FALSE(anim->IsPlaying());
    EXPECT_FALSE(still->IsPlaying());
    EXPECT_EQ(still->GetItem()->GetFrameColumn(), 0);
}

// A hold of the int limit's milliseconds (speed times repeat count from the file) is no
// overflow: the frame is held; a negative one holds nothing.
TEST_F(DescriptionTest, AnimationHoldsAtTheIntLimitWaitAndNegativeOnesDoNot)
{
    // The first animation asks for 2147483647 ms a hundred times over, far beyond an int; the
    // second for twice a negative time. Its 100 loops of three frames are far more than the 30
    // frames below can use up, so it cannot stop early and fail the count.
    std::ofstream("holds.cfg") << "[dialog]\ncontrols=list\ntext=0\n[list]\n1=long\n2=none\n"
                                  "[long]\ntype=animation\nimg=anim.bmp\nframes=3\nspeed=2147483647\nrepeatstart=100\n"
                                  "loops=5\nid=12\npos=20,20\n"
                                  "[none]\ntype=animation\nimg=anim.bmp\nframes=3\nspeed=-2147483647\nrepeatend=2\n"
                                  "loops=100\nid=13\npos=60,20\n";
    configs.push_back(std::make_unique<ConfigFile>(u"holds.cfg"));
    auto* d = Build(configs.back().get(), u"dialog");
    auto* held = ControlOf<ControlAnimation>(d, Control::TYPE_ANIMATION, 0);
    auto* quick = ControlOf<ControlAnimation>(d, Control::TYPE_ANIMATION, 1);
    ASSERT_TRUE(held && quick);
    d->Show(0, 0, -1, -1, false);
    int changes = 0, last = quick->GetItem()->GetFrameColumn();
    for (int i = 0; i < 30; ++i) {
        Frame(5);
        // The comparison adds 1 for a changed column and 0 otherwise. At least 25 changes in 30
        // frames leaves a little room for the start.
        changes += quick->GetItem()->GetFrameColumn() != last;
        last = quick->GetItem()->GetFrameColumn();
    }
    EXPECT_EQ(held->GetItem()->GetFrameColumn(), 1) << "the first step, then the long hold";
    EXPECT_GE(changes, 25) << "no wait between the frames";
}

TEST_F(DescriptionTest, BodyTextBreaksAfterTheFirstWordEndPastTheLimit)
{
    ConfigFile* config = Load("text.cfg");
    struct Case { const char16_t* section; size_t lines; };
    // The combined section expects no lines because its text is drawn into the background and
    // leaves no text items behind.
    const Case cases[] = {{u"twowords", 2}, {u"explicit", 2}, {u"cut", 4}, {u"combined", 0}};
    for (const Case& c : cases) {
        auto* d = Build(config, c.section);
        EXPECT_EQ(d->GetTextItems().size(), c.lines) << Narrow(c.section);
    }
    auto* two = Build(config, u"twowords");
    EXPECT_EQ(two->GetText(), u"Hello\nwonderful");
    EXPECT_EQ(two->GetTextItem(1)->GetText(), u"wonderful");
    // Asking for a line past the last one gives null, so callers can probe by index.
    EXPECT_EQ(two->GetTextItem(2), nullptr);
    // Build is not used here because the log level has to be raised after construction and before
    // Init, which lays out the text and writes the message.
    auto* cut = Own(new Recorded<CastMemberDialogResizable>(&log, config, cast, 6, nullptr, nullptr));
    cut->SetLogLevel(2); // the message is at level 1
    cut->Init(config, u"cut");
    EXPECT_EQ(cut->GetText(), u"a\nb\nc\nd");
    Debug::DebugFlush();
    std::ifstream logFile("debug.txt");
    const std::string logText((std::istreambuf_iterator<char>(logFile)), std::istreambuf_iterator<char>());
    EXPECT_NE(logText.find("Text in CastMemberDialogResizable exceeded space to provided to display it."),
              std::string::npos);
    auto* combined = Build(config, u"combined");
    EXPECT_EQ(combined->GetTextItem(0), nullptr);
}

TEST_F(DescriptionTest, ABakedLabelKeepsItsJustification)
{
    auto* d = Build(Load("text.cfg"), u"baked");
    EXPECT_EQ(d->GetItemByID(0), nullptr); // the label's item left with the baking
    Canvas* frame = d->GetFrameImage()->GetCanvas();
    int left = -1, right = -1;
    for (int x = 0; x < frame->GetW(); ++x)
        for (int y = 20; y < 50; ++y) {
            // A pixel counts as lettering when all three channels are above 230. The scan goes
            // column by column, so left keeps the first column with such a pixel and right ends as
            // the last.
            const Color c = frame->GetPixel(x, y);
            if (c.GetR() > 230 && c.GetG() > 230 && c.GetB() > 230) {
                if (left < 0)
                    left = x;
                right = x;
            }
        }
    // With no lettering found both ends would still be -1, and this check says so before the
    // centre is worked out.
    ASSERT_GE(left, 0);
    // Centred in its 400 pixels, not at the left edge.
    EXPECT_NEAR((left + right) / 2, 200, 6);
}

TEST_F(DescriptionTest, HtmlTextUsesTheHeaderFontForHeaderLines)
{
    auto* d = Build(Load("layout.cfg"), u"minsize");
    Font header(FontPath(), 24);
    // The dialog already has items of its own, so the new ones are found by their place after the
    // old count.
    const size_t before = d->GetItems().size();
    // Italic is set beforehand so that a style changed during the layout and not put back would
    // show at the end.
    TTF_SetFontStyle(font->GetTTF(), TTF_STYLE_ITALIC);
    d->SetHTMLText(u"<H>Title</H><BR><B>Body</B>", u"", Color(255, 255, 255, 255), FrPoint(0, 0), font.get(), &header);
    ASSERT_EQ(d->GetItems().size(), before + 2);
    DialogItem* title = d->GetItems()[before];
    DialogItem* body = d->GetItems()[before + 1];
    EXPECT_EQ(title->GetText(), u"Title");
    EXPECT_EQ(title->GetFont(), &header);
    EXPECT_EQ(body->GetText(), u"Body");
    EXPECT_EQ(body->GetFont(), font.get());
    EXPECT_EQ(body->GetY() - title->GetY(), header.LineSkip() - 2);
    EXPECT_EQ(title->GetX(), d->GetMarginLeft() + 10);
    EXPECT_EQ(TTF_GetFontStyle(font->GetTTF()), TTF_STYLE_ITALIC); // the shared font keeps its style
}

// An image-backed dialog with four buttons of exit codes 0 to 3 and two check boxes, one of
// them reporting at once.
class ImageDialogTest : public DescriptionTest {
protected:
    void SetUp() override
    {
        DescriptionTest::SetUp();
        background = std::make_unique<Image>(u"tiles.bmp", nullptr);
        button = std::make_unique<Image>(u"button.bmp", nullptr);
        box = std::make_unique<Image>(u"check.bmp", nullptr);
    }
    // The images go after the base tear-down because the dialogs were given plain pointers to
    // them.
    void TearDown() override
    {
        DescriptionTest::TearDown();
        box.reset();
        button.reset();
        background.reset();
    }
    // The buttons stand two by two, with id 30 plus the exit code: code 3 has id 33 and lies at
    // 50,30. Both boxes start unchecked; the true passed for the second makes it report at once,
    // the false for the first makes it wait for the close.
    Recorded<CastMemberDialogImage>* Make()
    {
        auto* d = Own(new Recorded<CastMemberDialogImage>(&log, cast, 5, nullptr, outside.get()));
        d->InitBackground(background.get(), false);
        for (int code = 0; code < 4; ++code)
            d->InitButton(button.get(), FrPoint(5 + (code % 2) * 45, 5 + (code / 2) * 25), 30 + code, code);
        later = d->AddCheckBox(u"later", 5, 60, 3, false, 4, Color(), font.get(), false, box.get(), 0);
        atOnce = d->AddCheckBox(u"now", 5, 78, 4, false, 4, Color(), font.get(), true, box.get(), 0);
        d->Show(0, 0, 100, 100, false);
        PastAttachGuard();
        return d;
    }
    // Clicks 3 pixels inside the item's corner, with the dialog's position added to get screen
    // coordinates. The assertion leaves only this helper, so the calling test carries on after a
    // missing item.
    void ClickButton(CastMemberDialog* d, int id)
    {
        DialogItem* item = d->GetItemByID(id);
        ASSERT_NE(item, nullptr);
        Click(d->GetX() + item->GetX() + 3, d->GetY() + item->GetY() + 3);
    }
    std::unique_ptr<Image> background, button, box;
    DialogItem* later = nullptr;
    DialogItem* atOnce = nullptr;
};

TEST_F(ImageDialogTest, ExitCodeZeroReportsAndStaysOpen)
{
    auto* d = Make();
    EXPECT_EQ(d->GetW(), 96);
    EXPECT_EQ(d->GetEnterKeyItem(), d->GetItemByID(31));
    EXPECT_EQ(d->GetEscKeyItem(), d->GetItemByID(32));
    ClickButton(d, 30);
    // The last field is 1 here, where the dialog stays open, and 0 in the tests where the click
    // closes it.
    EXPECT_EQ(log, (Log{"own clicked 5 30 1", "out clicked 5 30 1"}));
    EXPECT_EQ(cast->GetDialog(), d);
}

TEST_F(ImageDialogTest, ExitCodeOneCommitsOnlyTheBoxesThatWaited)
{
    auto* d = Make();
    ClickButton(d, 3); // the check boxes' centres are inside their boxes
    Click(d->GetX() + 8, d->GetY() + 78 + 8);
    // The second box has already reported its own change; clearing the log leaves only what the
    // closing button causes.
    log.clear();
    ClickButton(d, 31);
    // Only box 3 is committed, and before the detach; the click itself comes last, after the
    // dialog has let go.
    EXPECT_EQ(log, (Log{"own set 5 3 0 on", "out set 5 3 0 on", "own detached 5", "out detached 5",
                        "cast detached 5", "own clicked 5 31 0", "out clicked 5 31 0"}));
}

TEST_F(ImageDialogTest, OtherExitCodesCloseWithoutReportingTheBoxes)
{
    auto* d = Make();
    Click(d->GetX() + 8, d->GetY() + 60 + 8);
    log.clear();
    ClickButton(d, 33);
    EXPECT_EQ(log, (Log{"own detached 5", "out detached 5", "cast detached 5", "own clicked 5 33 0",
                        "out clicked 5 33 0"}));
    // The box keeps its new state although nobody was told, unlike exit code 2, which puts the old
    // state back. Reading it here relies on the item outliving the close.
    EXPECT_TRUE(later->GetState());
}

TEST_F(ImageDialogTest, ExitCodeTwoRestoresTheBoxes)
{
    auto* d = Make();
    Click(d->GetX() + 8, d->GetY() + 60 + 8);
    EXPECT_TRUE(later->GetState());
    ClickButton(d, 32);
    EXPECT_FALSE(later->GetState());
    EXPECT_EQ(cast->GetDialog(), nullptr);
}

TEST_F(ImageDialogTest, ARefusedCloseReportsNothing)
{
    auto* d = Make();
    d->refuseClose = true;
    ClickButton(d, 31);
    // A refusal suppresses everything, including the click, so listeners never hear of a button
    // that had no effect.
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(cast->GetDialog(), d);
}

TEST_F(ImageDialogTest, ALargeBackgroundKeepsItsCanvasButCapsTheMember)
{
    WriteStrip("large.bmp", 1, 1, 1024, 768, [](int, int) { return Color(9, 9, 9, 255); });
    Image large(u"large.bmp", nullptr);
    auto* d = Own(new CastMemberDialogImage(cast, 6, nullptr, nullptr));
    d->InitBackground(&large, false);
    d->Show(0, 0, -1, -1, false);
    EXPECT_EQ(d->GetW(), 800);
    EXPECT_EQ(d->GetH(), 600);
    ASSERT_NE(d->GetCanvas(), nullptr);
    EXPECT_EQ(d->GetCanvas()->GetW(), 1024);
    EXPECT_EQ(d->GetCanvas()->GetH(), 768);
    // The image is a local of this test while the dialog belongs to the fixture, so the dialog
    // leaves the cast before the image is destroyed.
    d->DetachDialog();
}

TEST_F(DescriptionTest, AResizableDialogReportsItsDetachAfterTheClick)
{
    // The background's fade-out is at least 1 ms: the dialog fades out before it lets go, so the
    // click is reported first and the detach when the fade has run.
    auto* d = Build(Load("layout.cfg"), u"buttons");
    d->Show(0, 0, -1, -1, false);
    PastAttachGuard();
    DialogItem* ok = d->GetItemByID(1);
    Click(d->GetX() + ok->GetX() + 3, d->GetY() + ok->GetY() + 3);
    // The order is the reverse of the image-backed dialogs above, where the detach comes before
    // the click. Listeners cannot rely on one order for both kinds.
    EXPECT_EQ(log, (Log{"own clicked 5 1 0", "out clicked 5 1 0", "own detached 5", "out detached 5",
                        "cast detached 5"}));
    EXPECT_EQ(d->GetCast(), nullptr);
}

TEST_F(DescriptionTest, APaintedFrameShowsItsCornersEdgesAndMiddle)
{
    auto* d = Build(Load("layout.cfg"), u"wide129"); // 160 x 64: five tiles across, two down
    d->Show(0, 0, -1, -1, false);
    Frame();
    const int x = d->GetX(), y = d->GetY();
    struct Case { int dx, dy, column, row; };
    // Columns 0 and 2 are the 32 pixels at the left and right ends, and column 1 repeats between
    // them. Two tiles of height leave room only for the top and bottom rows, so the point at 80,40
    // already shows row 2.
    const Case cases[] = {{5, 5, 0, 0}, {40, 5, 1, 0}, {155, 5, 2, 0}, {5, 60, 0, 2}, {80, 40, 1, 2},
                          {155, 60, 2, 2}};
    for (const Case& c : cases) {
        const Color want = TileColour(c.column, c.row);
        EXPECT_RGB(ScreenPixel(x + c.dx, y + c.dy), want.GetR(), want.GetG(), want.GetB());
    }
}

TEST_F(DescriptionTest, APopUpGrowsPastFullSizeHoldsAndSettles)
{
    auto* d = Own(new Recorded<CastMemberPopupDialog>(&log, cast, 8, outside.get()));
    Image background(u"tiles.bmp", nullptr);
    d->InitBackground(&background, false);
    d->InitScaleToOnShow(0.5f, 1.2f, 100, 300, 50, 1);
    d->Show(0, 0, -1, -1, false);
    EXPECT_FLOAT_EQ(d->GetScaleX(), 0.5f);
    const unsigned start = Now();
    float peak = 0.0f;
    unsigned peakReached = 0, settled = 0;
    for (int t = 0; t < 600; ++t) {
        Frame(1);
        const float s = d->GetScaleX();
        if (s > peak) {
            peak = s;
            peakReached = Now() - start;
        }
        // The scale may also pass 1.0 on its way up from 0.5, so full size counts as settled only
        // once the peak has gone beyond 1.1. The exact comparison requires the shrink to end on
        // 1.0 itself.
        if (settled == 0 && peak > 1.1f && s == 1.0f)
            settled = Now() - start;
    }
    EXPECT_FLOAT_EQ(peak, 1.2f);
    EXPECT_NEAR(peakReached, 103, 3);             // 1 ms into state 750, 1 ms delay, 100 ms growth
    EXPECT_NEAR(settled, 103 + 300 + 50, 4);       // held 300 ms, settled in 50
    EXPECT_TRUE(d->ScaleIsFullSize());
    d->DetachDialog();
}

TEST_F(DescriptionTest, APopUpIsNotPaintedWhileItIsTiny)
{
    auto* d = Own(new CastMemberPopupDialog(cast, 8, nullptr));
    Image background(u"tiles.bmp", nullptr);
    d->InitBackground(&background, false);
    // Growth of 200 ms and settling of 150 ms take 350 together, so the 400 ms run below covers
    // both with some to spare.
    d->InitScaleToOnShow(0.1f, 1.1f, 200, 1, 150, 1);
    d->Show(0, 0, 100, 100, false);
    const Color centre = TileColour(1, 1);
    Frame(1);
    // The point is 48 pixels into a dialog 96 wide shown at 100,100, which is its middle tile.
    // Black means that nothing has been drawn there yet.
    EXPECT_RGB(ScreenPixel(148, 148), 0, 0, 0);
    Run(400); // grown, then settled straight away (a hold of 1 ms or less is none)
    EXPECT_TRUE(d->ScaleIsFullSize());
    EXPECT_RGB(ScreenPixel(148, 148), centre.GetR(), centre.GetG(), centre.GetB());
    d->DetachDialog();
}

TEST_F(DescriptionTest, AStackedMenuCentresItsButtonsInAColumn)
{
    ConfigFile* config = Load("menus.cfg");
    auto* d = Own(new Recorded<MenuDialog>(&log, config, cast, 5, outside.get()));
    d->Init(config, u"stacked");
    EXPECT_EQ(d->GetW(), 160);
    EXPECT_EQ(d->GetH(), 160);
    std::vector<int> tops;
    for (int id = 1; id <= 3; ++id) {
        DialogItem* b = d->GetItemByID(id);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->GetX(), 30);
        tops.push_back(b->GetY());
    }
    // Three buttons of 30 and two gaps of 8 take 106 of the 160 pixels. Half of the remaining 54
    // is 27, and each further button starts 38 lower.
    EXPECT_EQ(tops, (std::vector<int>{27, 65, 103})); // 30 high, 8 apart; half the slack above
}

TEST_F(DescriptionTest, ARowMenuLaysItsButtonsOutFromTheRight)
{
    ConfigFile* config = Load("menus.cfg");
    auto* d = Own(new Recorded<MenuDialog>(&log, config, cast, 5, outside.get()));
    d->Init(config, u"row");
    std::vector<int> xs;
    for (int id = 11; id <= 13; ++id) {
        DialogItem* b = d->GetItemByID(id);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->GetY(), d->GetH() - 20 - 20);
        xs.push_back(b->GetX());
    }
    // Neighbours start 44 pixels apart, and the positions fall as the ids rise.
    EXPECT_EQ(xs, (std::vector<int>{96, 52, 8})); // the last of the list is the leftmost
}

} // namespace
