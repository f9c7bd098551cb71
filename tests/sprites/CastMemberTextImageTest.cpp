// Text image and tooltip members: rendering, sizes, justification, wrap, script keywords, the
// tooltip box from its configuration, and the fallbacks without a usable font.
#include <climits>
#include <filesystem>
#include <fstream>

#include "ImageMemberTestSupport.h"
#include "graphics/Font.h"
#include "graphics/Image.h"
#include "sprites/CastMemberTextImage.h"
#include "sprites/CastMemberTooltip.h"

using namespace image_test;

namespace {

// The font class takes its path as UTF-16, so the UTF-8 path of the test data is converted first.
std::u16string FontPath() { return TextConvert::FromUtf8(orvex_test::DataPath("fonts/DejaVuSans.ttf")); }

// Holds one open font that the members of a test measure and draw with, and that the tests use
// themselves to work out the expected sizes.
class TextImageTest : public ImageFixture {
protected:
    void SetUp() override
    {
        ImageFixture::SetUp();
        font = std::make_unique<Font>(FontPath(), 16);
        // The assertion ends a test early when the font did not open, since the expected sizes
        // below are all measured with it.
        ASSERT_TRUE(font->IsOpen());
    }
    void TearDown() override
    {
        // The order matters: members hold plain pointers to the font, so the cast goes first, then
        // the font, and the base fixture last.
        cast.reset();
        font.reset();
        ImageFixture::TearDown();
    }
    // Leftmost column holding a visible pixel of the member's picture.
    static int FirstInkColumn(CastMemberImage* m)
    {
        SDL_Surface* s = m->GetImage()->GetCanvas()->GetSurface();
        // Columns form the outer loop, so the first visible pixel found is the leftmost one. A
        // wholly transparent picture gives -1.
        for (int x = 0; x < s->w; ++x)
            for (int y = 0; y < s->h; ++y)
                if (Canvas::GetPixel(s, x, y).GetA() > 0)
                    return x;
        return -1;
    }
    // Owned by the fixture; members receive only the plain pointer and must be gone before it is
    // reset.
    std::unique_ptr<Font> font;
};

TEST_F(TextImageTest, AutoSizeFollowsTheTextAndAFixedWidthStays)
{
    // The width of 0, second argument from the end, asks for automatic size. A positive one such
    // as the 200 below fixes the width for every later text.
    auto* autoSized = new CastMemberTextImage(cast.get(), u"Hello", font.get(), Color(255, 0, 0, 255), 10, 20, 1, 0, 0);
    const Dimension dim = font->TextDim(u"Hello");
    EXPECT_EQ(autoSized->GetClassMemberType(), 11);
    EXPECT_TRUE(autoSized->GetAutoSize());
    ASSERT_NE(autoSized->GetImage(), nullptr);
    EXPECT_EQ(autoSized->GetX(), 10);
    EXPECT_EQ(autoSized->GetW(), autoSized->GetImage()->GetW());
    // The rendered picture may differ from the measured advance by a pixel or two, so the width is
    // compared loosely, while the height and the text width must match exactly.
    EXPECT_NEAR(autoSized->GetW(), dim.width, 2);
    EXPECT_EQ(autoSized->GetH(), dim.height);
    EXPECT_EQ(autoSized->GetTextW(), dim.width);

    auto* fixed = new CastMemberTextImage(cast.get(), u"Hi", font.get(), Color(255, 0, 0, 255), 0, 0, 1, 200, 0);
    EXPECT_FALSE(fixed->GetAutoSize());
    EXPECT_EQ(fixed->GetW(), 200);
    fixed->SetText(u"A much longer text than before", true);
    EXPECT_EQ(fixed->GetW(), 200);

    // An empty text is stored as a single blank.
    autoSized->SetText(u"", false);
    EXPECT_EQ(autoSized->GetText(), u" ");
}

TEST_F(TextImageTest, SpacingWidensTheMeasuredText)
{
    auto* m = new CastMemberTextImage(cast.get(), u"abcd", font.get(), Color(0, 0, 0, 255), 0, 0, 1, 0, 3);
    // Four letters have three gaps of 3 pixels each, so 9 pixels are added; nothing is added after
    // the last letter.
    EXPECT_EQ(m->GetTextW(), font->TextDim(u"abcd").width + 3 * 3);
    m->SetSpacing(3, true); // unchanged: nothing happens
    EXPECT_EQ(m->GetSpacing(), 3);
}

TEST_F(TextImageTest, JustificationPlacesTheTextInsideTheWidth)
{
    auto* m = new CastMemberTextImage(cast.get(), u"ab", font.get(), Color(0, 0, 0, 255), 0, 0, 1, 200, 0);
    // Centring is what a new member starts with. Two small letters in a width of 200 begin well
    // right of 60 when centred, near 0 on the left and beyond 150 on the right, so these loose
    // limits tell the three placings apart.
    const int centred = FirstInkColumn(m);
    EXPECT_GT(centred, 60);
    m->Justify(1, true);
    EXPECT_LT(FirstInkColumn(m), 5);
    // With false the new value is only remembered; the picture keeps its old placing until
    // CreateImage draws it again.
    m->Justify(3, false); // stored only
    EXPECT_LT(FirstInkColumn(m), 5);
    m->CreateImage();
    EXPECT_GT(FirstInkColumn(m), 150);

    // Centring a text wider than its 20 pixels would give a negative start. It is held at 0, so
    // the beginning of the text stays readable and the cut falls on the right.
    auto* wide = new CastMemberTextImage(cast.get(), u"a very wide text indeed", font.get(), Color(0, 0, 0, 255), 0,
                                         0, 1, 20, 0);
    EXPECT_LT(FirstInkColumn(wide), 5); // never a negative offset
}

// A wrapped text reports the width of its box, 60, and not that of its longest line. The height
// grows with the number of lines, at least two here, and falls back to one line when the next text
// fits.
TEST_F(TextImageTest, WrapBreaksAtBlanksAndReportsTheWidth)
{
    auto* m = new CastMemberTextImage(cast.get(), u"one", font.get(), Color(0, 0, 0, 255), 0, 0, 1, 60, 0);
    // Wrapping is switched on before the text is set, because setting the text with true is what
    // draws the picture anew.
    m->SetWrap(true);
    m->SetText(u"alpha beta gamma delta", true);
    const int lineH = font->TextDim(u"alpha").height;
    EXPECT_EQ(m->GetTextSize().width, 60);
    EXPECT_GE(m->GetH(), 2 * lineH);

    m->SetText(u"fit", true);
    EXPECT_EQ(m->GetH(), font->TextDim(u"fit").height);
}

TEST_F(TextImageTest, WithoutAUsableFontNothingIsDrawn)
{
    // A font made without a path is not open. Such a font and a null one must end the same way: no
    // picture, and a Paint that returns without touching its null canvas.
    Font closed;
    auto* m = new CastMemberTextImage(cast.get(), u"Hello", &closed, Color(0, 0, 0, 255), 0, 0, 1, 0, 0);
    EXPECT_EQ(m->GetImage(), nullptr);
    auto* none = new CastMemberTextImage(cast.get(), u"Hello", nullptr, Color(0, 0, 0, 255), 0, 0, 1, 0, 0);
    EXPECT_EQ(none->GetImage(), nullptr);
    none->Paint(nullptr, nullptr);
    // The log has to be flushed before the file is read, otherwise the message may still be
    // waiting in memory.
    Debug::DebugFlush();
    std::ifstream in("debug.txt");
    std::string log((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(log.find("no usable font"), std::string::npos);
}

TEST_F(TextImageTest, ScriptTextKeysRender)
{
    // The script names its font by bare file name, so a copy is placed in the working directory
    // under that name.
    std::filesystem::copy_file(orvex_test::DataPath("fonts/DejaVuSans.ttf"), "font.ttf");
    // The stream is a temporary and closes at the end of the statement, so the script is complete
    // on disk before the member reads it.
    std::ofstream("label.cfg") << "[Init]\nText=Start\nFont=font.ttf\nFontSize=14\nFontCol=10,20,30\n"
                                  "ShadowDist=2,2\nJustify=3\nMove=5,5\n"
                                  "[State0]\nText=Changed\nFontCol=10,20,30\nSpacing=-999\nChangeNextState=5\n"
                                  "[State1]\nFontCol=200,20,30\nSpacing=2\n";
    auto* m = new CastMemberTextImage(u"label.cfg", nullptr, &listener, nullptr);
    // The member is built from the script alone, so it needs its cast before the animation starts.
    m->SetCast(cast.get());
    m->StartAnimation(0);
    ASSERT_NE(m->GetImage(), nullptr) << "the script's font did not open";
    EXPECT_EQ(m->GetText(), u"Start");
    EXPECT_EQ(m->GetJustification(), 3);
    EXPECT_EQ(m->GetShadowPos().x, 2);
    EXPECT_EQ(m->GetColor().GetR(), 10);
    // Until the first step the values of [Init] hold. Step 1 applies [State0], and its 5 ms run
    // out by 6, when [State1] brings the new colour and spacing.
    Step(1);
    EXPECT_EQ(m->GetText(), u"Changed");
    EXPECT_EQ(m->GetSpacing(), 0); // -999 ignored
    StepTo(6);
    EXPECT_EQ(m->GetColor().GetR(), 200);
    EXPECT_EQ(m->GetSpacing(), 2);
}

// Numbers of a text script beyond every range are clamped, and the sizes made from them never
// wrap (the sanitizer build checks both).
TEST_F(TextImageTest, AHostileTextScriptIsClamped)
{
    std::filesystem::copy_file(orvex_test::DataPath("fonts/DejaVuSans.ttf"), "font.ttf");
    // Two kinds of numbers are mixed here: 1e300 and 99999999999 do not fit an int at all, while
    // 2147483647 fits but overflows with the first addition to it.
    std::ofstream("label.cfg") << "[Init]\nText=Start\nFont=font.ttf\nFontSize=14\nTextWidth=1e300\n"
                                  "Spacing=2147483647\nShadowDist=2147483647,-2147483647\nShadowAlpha=1e300\n"
                                  "Justify=1e300\nMove=5,5\n"
                                  "[State0]\nText=Changed\nSpacing=99999999999\nChangeNextState=1\n"
                                  "[State1]\nSpacing=-99999999999\n";
    auto* m = new CastMemberTextImage(u"label.cfg", nullptr, &listener, nullptr);
    m->SetCast(cast.get());
    m->StartAnimation(0);
    Canvas screen(SDL_CreateRGBSurface(SDL_SWSURFACE, 100, 100, 32, 0xFF0000, 0xFF00, 0xFF, 0));
    // Painting after each step matters, as spacing and shadow distance also enter the sums made
    // while drawing, not just those for the size.
    for (unsigned t = 1; t <= 4; ++t) {
        Step(t);
        m->Paint(&screen, nullptr);
    }
    EXPECT_EQ(m->GetText(), u"Changed");
    EXPECT_LE(m->GetW(), Canvas::kMaxImageSide);
}

// ---------------------------------------------------------------- tooltips

class TooltipTest : public TextImageTest {
protected:
    // `extra` follows directly after the [font] keys, so its lines belong to that section until it
    // opens one of its own. `body` lands under [bodytext]. An existing font copy is overwritten,
    // which allows a second call in the same directory.
    void WriteTooltip(const std::string& extra, const std::string& body)
    {
        std::filesystem::copy_file(orvex_test::DataPath("fonts/DejaVuSans.ttf"), "font.ttf",
                                   std::filesystem::copy_options::overwrite_existing);
        std::ofstream("tip.cfg") << "[font]\nfont=font.ttf\nfontsize=12\n" << extra << "[bodytext]\n" << body;
    }
};

// The box is as wide as the longest line and as high as all lines together, plus 10 in each
// direction. With the pointer at (100, 200) and offsets of 5, its left edge is at 105 and its
// lower edge at 205, so the box grows upward with more lines.
TEST_F(TooltipTest, BoxFromTheConfigurationSitsAboveThePointer)
{
    WriteTooltip("", "1=a\n2=abcd\n");
    auto* tip = new CastMemberTooltip(cast.get(), u"tip.cfg", 100, 200, 1, nullptr);
    EXPECT_EQ(tip->GetClassMemberType(), 14);
    ASSERT_EQ(tip->GetTextLinesCount(), 2);
    EXPECT_EQ(tip->GetTextLine(0), u"a");
    ASSERT_NE(tip->GetImage(), nullptr);
    Font* f = tip->GetFont();
    ASSERT_NE(f, nullptr);
    const Dimension a = f->TextDim(u"a"), abcd = f->TextDim(u"abcd");
    EXPECT_NEAR(tip->GetBoxW(), abcd.width + 10, 2);
    EXPECT_EQ(tip->GetBoxH(), a.height + abcd.height + 10);
    EXPECT_EQ(tip->GetTextW(), abcd.width);
    EXPECT_EQ(tip->GetX(), 105);
    EXPECT_EQ(tip->GetY() + tip->GetBoxH(), 205); // lower edge 5 below the pointer
    // A new tooltip starts fully transparent with its fade already running; it becomes visible
    // only through later steps.
    EXPECT_EQ(tip->GetAlpha(), 0);
    EXPECT_TRUE(tip->FadingIn());
    // Background and border colours.
    SDL_Surface* s = tip->GetImage()->GetCanvas()->GetSurface();
    // Pixel (0, 0) lies on the border, and (2, 2) inside it but still in the margin, where no
    // letter can change the colour.
    Color border = Canvas::GetPixel(s, 0, 0), back = Canvas::GetPixel(s, 2, 2);
    EXPECT_EQ(int(border.GetR()), 0);
    EXPECT_EQ(int(back.GetR()), 255);
    EXPECT_EQ(int(back.GetB()), 225);

    tip->MoveWithOffsets(300, 300);
    EXPECT_EQ(tip->GetX(), 305);
    EXPECT_EQ(tip->GetY() + tip->GetBoxH(), 305);
}

// A tooltip configuration whose numbers are beyond every range: read as the nearest int, and
// the box made from them neither wraps nor fails.
TEST_F(TooltipTest, AHostileConfigurationIsClamped)
{
    // The first keys continue the [font] section; margins, fades, alignment and pointer offsets
    // follow in their own sections, so each kind of number reaches the code that adds it up.
    WriteTooltip("fontsize=1e300\nspacing=2147483647\nspacingvert=1e300\n"
                 "[margins]\nleft=1e300\nright=1e300\ntop=-1e300\nbottom=2147483647\n"
                 "[appearance]\nfadein=1e300\nfadeout=-1e300\nfadealphamax=1e300\nalignment=1e300\n"
                 "cursoroffsetx=2147483647\ncursoroffsety=-2147483647\n",
                 "1=first line\n2=second\n");
    auto* tip = new CastMemberTooltip(cast.get(), u"tip.cfg", 100, 200, 1, nullptr);
    EXPECT_EQ(tip->GetFadeInSpeed(), INT_MAX);
    EXPECT_EQ(tip->GetFadeOutSpeed(), INT_MIN);
    EXPECT_EQ(tip->GetSpacingVert(), INT_MAX);
    Canvas screen(SDL_CreateRGBSurface(SDL_SWSURFACE, 100, 100, 32, 0xFF0000, 0xFF00, 0xFF, 0));
    // Moving and painting are part of the check, since the huge offsets and margins are added to
    // the pointer position and to the drawing positions again here.
    for (unsigned t = 1; t <= 3; ++t) {
        Step(t);
        tip->MoveWithOffsets(50, 50);
        tip->Paint(&screen, nullptr);
    }
}

TEST_F(TooltipTest, LinesComeInTextOrderOfTheirKeys)
{
    // A fade time of 0 lets two steps finish the fade, and the alpha must stop at the configured
    // 128 and not at 255.
    WriteTooltip("[appearance]\nfadealphamax=128\nfadein=0\n", "2=second\n10=first\n");
    auto* tip = new CastMemberTooltip(cast.get(), u"tip.cfg", 0, 100, 1, nullptr);
    ASSERT_EQ(tip->GetTextLinesCount(), 2);
    EXPECT_EQ(tip->GetTextLine(0), u"first"); // "10" sorts before "2"
    EXPECT_EQ(tip->GetTextLine(1), u"second");
    EXPECT_EQ(tip->GetFadeAlphaMax(), 128);
    Step(1);
    Step(2);
    EXPECT_EQ(tip->GetAlpha(), 128);
    EXPECT_EQ(tip->GetTextLine(5), u""); // out of range: ignored
    // Writing outside the lines changes nothing; in particular it does not add a line.
    tip->SetTextLine(u"x", -1);
    EXPECT_EQ(tip->GetTextLinesCount(), 2);
}

// Three ways to end without a picture: a font but no lines, no configuration at all, and lines but
// no font. Only the empty path is checked against the log, and the lines of the last case are
// still read although nothing can be drawn.
TEST_F(TooltipTest, NothingToShowWithoutLinesConfigOrFont)
{
    WriteTooltip("", "");
    auto* empty = new CastMemberTooltip(cast.get(), u"tip.cfg", 0, 0, 1, nullptr);
    EXPECT_EQ(empty->GetImage(), nullptr);
    EXPECT_FALSE(empty->FadingIn());
    auto* noConfig = new CastMemberTooltip(cast.get(), u"", 0, 0, 1, nullptr);
    EXPECT_EQ(noConfig->GetTextLinesCount(), 0);
    std::ofstream("nofont.cfg") << "[bodytext]\n1=text\n";
    auto* noFont = new CastMemberTooltip(cast.get(), u"nofont.cfg", 0, 0, 1, nullptr);
    EXPECT_EQ(noFont->GetTextLinesCount(), 1);
    EXPECT_EQ(noFont->GetImage(), nullptr);
    Debug::DebugFlush();
    std::ifstream in("debug.txt");
    std::string log((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(log.find("LoadFromConfig : NULL parameter."), std::string::npos);
}

TEST_F(TooltipTest, ANewFontReplacesTheOwnedOne)
{
    WriteTooltip("", "1=abcd\n");
    auto* tip = new CastMemberTooltip(cast.get(), u"tip.cfg", 100, 200, 1, nullptr);
    const int smallH = tip->GetBoxH();
    auto* big = new Font(FontPath(), 30);
    ASSERT_TRUE(big->IsOpen());
    // The tooltip takes over the new font, so the test does not delete it. The box is built again
    // at once, which shows in its greater height.
    tip->SetFont(big); // the font of the configuration is freed here, not leaked
    EXPECT_EQ(tip->GetFont(), big);
    EXPECT_GT(tip->GetBoxH(), smallH);
    // Handing over the font it already has must not free it; the measuring on the next line would
    // otherwise use a deleted font.
    tip->SetFont(big); // the same font again stays
    EXPECT_EQ(tip->GetFont()->TextDim(u"abcd").height, big->TextDim(u"abcd").height);
}

TEST_F(TooltipTest, HoveringAMemberShowsItsTooltip)
{
    WriteTooltip("", "1=hover text\n");
    // Hovering creates tooltips through hooks, so these must be registered before the first hover.
    CastMemberTooltip::RegisterHooks();
    auto* m = new ScriptedImage(cast.get(), nullptr, 0, 0, 1, false);
    m->SetTooltipCfg(u"tip.cfg");
    m->OnMouseHover(50, 60);
    auto* tip = dynamic_cast<CastMemberTooltip*>(m->GetTooltip());
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->GetTextLine(0), u"hover text");
    EXPECT_EQ(tip->GetX(), 55);
    // The second hover moves the tooltip that exists and makes no new one, which is why the old
    // pointer shows the new place, 70 + 5.
    m->OnMouseHover(70, 80);
    EXPECT_EQ(tip->GetX(), 75);
}

// A member deleted while its tooltip shows takes the tooltip with it; a tooltip deleted first
// leaves its member without one.
TEST_F(TooltipTest, ATooltipEndsWithItsMember)
{
    // Without a fade-in one step is enough to have the tooltip visible before its member is
    // deleted.
    WriteTooltip("[appearance]\nfadein=0\n", "1=hover text\n");
    CastMemberTooltip::RegisterHooks();
    auto* m = new ScriptedImage(cast.get(), nullptr, 0, 0, 1, false);
    m->SetTooltipCfg(u"tip.cfg");
    m->OnMouseHover(50, 60);
    CastMember* tip = m->GetTooltip();
    ASSERT_NE(tip, nullptr);
    Step(1);
    ASSERT_TRUE(tip->IsVisible());
    // SafeDelete only marks the member; the next step carries the removal out. After that `tip`
    // may be compared with the lists of the cast but no longer dereferenced.
    cast->SafeDelete(m);
    Step(2);
    EXPECT_FALSE(cast->Contains(tip));
    EXPECT_FALSE(cast->RemovedMembersContains(tip));
    EXPECT_EQ(cast->Size(), 0);

    auto* other = new ScriptedImage(cast.get(), nullptr, 0, 0, 1, false);
    other->SetTooltipCfg(u"tip.cfg");
    other->OnMouseHover(50, 60);
    ASSERT_NE(other->GetTooltip(), nullptr);
    // Now the other way round: the member must forget the deleted tooltip, or the end of the hover
    // would reach for an object that is gone.
    cast->SafeDelete(other->GetTooltip());
    Step(3);
    EXPECT_EQ(other->GetTooltip(), nullptr);
    other->OnMouseHoverEnded(); // nothing left to fade
    cast->SafeDelete(other);
    Step(4);
    EXPECT_EQ(cast->Size(), 0);
}

} // namespace
