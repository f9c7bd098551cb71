// Text members measured and painted with DejaVu Sans: expected sizes and places come from the
// face's own metrics and renderings, never from numbers written down here.
#include <gtest/gtest.h>

#include <SDL/SDL.h>
#include <SDL/SDL_ttf.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <memory>
#include <vector>

#include "core/StringUtils.h"
#include "core/TextConvert.h"
#include "graphics/Canvas.h"
#include "graphics/Font.h"
#include "shell/Application.h"
#include "sprites/ButtonListener.h"
#include "sprites/Cast.h"
#include "sprites/CastMemberText.h"
#include "support/TestEnv.h"

namespace {

// The colours differ in whole channels, so painted pixels can be told apart by red, green and blue
// even where the edges of letters are blended.
const Color kWhite(255, 255, 255, 255);
const Color kYellow(255, 255, 0, 255);
const Color kRed(255, 0, 0, 255);
const Color kBlue(0, 0, 255, 255);

// Smallest rectangle around the points added to it. It starts inverted, so the first point sets
// all four edges, and a box without points is recognised by its right edge lying left of its left
// edge.
struct Box {
    int x0 = INT_MAX, y0 = INT_MAX, x1 = INT_MIN, y1 = INT_MIN; // inclusive
    bool Empty() const { return x1 < x0; }
    void Add(int x, int y) {
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
        x1 = std::max(x1, x);
        y1 = std::max(y1, y);
    }
};

// The ink of a text as the library renders it (alpha at least the threshold), at the origin.
Box LibInk(TTF_Font* f, const std::u16string& text, int threshold) {
    // SDL_ttf reads UTF-16 units up to a 0, so the text is copied and ended with one.
    std::vector<Uint16> buf(text.begin(), text.end());
    buf.push_back(0);
    SDL_Color white{255, 255, 255, 0};
    SDL_Surface* s = TTF_RenderUNICODE_Blended(f, buf.data(), white);
    Box box;
    // A failed rendering is reported and gives an empty box, which the callers' own checks can
    // handle.
    if (!s) {
        ADD_FAILURE() << "library rendering failed";
        return box;
    }
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
        for (int x = 0; x < s->w; ++x) {
            // The pitch counts bytes, so the row is found on a byte pointer before the cast to
            // 32-bit pixels. Multiplying after the cast would go four times too far.
            const Uint32 p = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch)[x];
            if (static_cast<int>((p & s->format->Amask) >> s->format->Ashift) >= threshold) {
                box.Add(x, y);
            }
        }
    }
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
    return box;
}

// Asks the library for the size without drawing; the width is the advance of the text and can
// differ from the extent of its ink.
Dimension LibSize(TTF_Font* f, const std::u16string& text) {
    std::vector<Uint16> buf(text.begin(), text.end());
    buf.push_back(0);
    int w = 0, h = 0;
    EXPECT_EQ(TTF_SizeUNICODE(f, buf.data(), &w, &h), 0);
    return Dimension(w, h);
}

// Keeps the member id and the button of each click in order, so a test can also see that none
// arrived.
class Clicks : public ButtonListener {
public:
    void ButtonClicked(int id, int button) override { clicks.push_back({id, button}); }
    std::vector<std::pair<int, int>> clicks;
};

// Gives each test a black canvas of 400 by 120 and an open font. Expected places are taken from
// the library's own rendering, and painted ones are read back from the canvas by colour.
class CastMemberTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        Rectangle::SetScreenWH(800, 600);
        ASSERT_TRUE(font.IsOpen());
        // The masks put red in bits 16 to 23, green in 8 to 15 and blue in 0 to 7; Where relies on
        // this layout when it splits a pixel. There is no alpha mask, so what is read back is the
        // blended result.
        SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, 400, 120, 32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0);
        ASSERT_NE(s, nullptr);
        SDL_FillRect(s, nullptr, 0);
        canvas = std::make_unique<Canvas>(s);
    }

    // These members belong to no cast, so the test owns them and they are deleted before the font
    // and the canvas of the fixture.
    std::unique_ptr<CastMemberText> Make(const std::u16string& text, Color normal, Color highlight, Color shadow,
                                         int width, int x = 20, int y = 30) {
        return std::make_unique<CastMemberText>(nullptr, text, &font, normal, highlight, shadow, width, x, y, 5);
    }

    void Clear() { SDL_FillRect(canvas->GetSurface(), nullptr, 0); }

    // Every canvas pixel for which the test holds.
    Box Where(const std::function<bool(int r, int g, int b)>& test) {
        SDL_Surface* s = canvas->GetSurface();
        Box box;
        SDL_LockSurface(s);
        for (int y = 0; y < s->h; ++y) {
            for (int x = 0; x < s->w; ++x) {
                const Uint32 p = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch)[x];
                if (test((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF)) {
                    box.Add(x, y);
                }
            }
        }
        SDL_UnlockSurface(s);
        return box;
    }
    // White text: green and blue follow its alpha whatever lies under it (black or a red shadow).
    Box WhiteInk() {
        // On black, white ink of a given alpha leaves about the same value in each channel. The
        // limit of 100 therefore matches the alpha limit that ExpectInkAt uses for the library's
        // rendering.
        return Where([](int, int g, int b) { return g >= 100 && b >= 100; });
    }
    Box YellowInk() {
        // The low blue limit separates yellow from white, which would pass the other two
        // conditions.
        return Where([](int r, int g, int b) { return r >= 100 && g >= 100 && b < 60; });
    }
    Box RedInk() {
        return Where([](int r, int g, int b) { return r >= 100 && g < 60 && b < 60; });
    }
    Box BlueInk() {
        return Where([](int r, int g, int b) { return b >= 100 && r < 60 && g < 60; });
    }
    Box AnyInk() {
        // Even the faintest pixel counts, which makes this the strict check that nothing was
        // painted.
        return Where([](int r, int g, int b) { return r + g + b > 0; });
    }

    // The library's ink of the text placed at (x, y), with a pixel of leeway for blending.
    void ExpectInkAt(const Box& painted, const std::u16string& text, int x, int y) {
        const Box lib = LibInk(font.GetTTF(), text, 100);
        // An assertion inside a helper leaves only the helper; the calling test goes on with its
        // next line.
        ASSERT_FALSE(painted.Empty());
        EXPECT_NEAR(painted.x0, lib.x0 + x, 1);
        EXPECT_NEAR(painted.x1, lib.x1 + x, 1);
        EXPECT_NEAR(painted.y0, lib.y0 + y, 1);
        EXPECT_NEAR(painted.y1, lib.y1 + y, 1);
    }

    // Opened while the fixture is constructed, which is why SetUp checks it before anything is
    // measured.
    Font font{TextConvert::FromUtf8(orvex_test::DataPath("fonts/DejaVuSans.ttf")), 24};
    std::unique_ptr<Canvas> canvas;
};

// The width is at least 1 plus the shadow distance without its sign: -7 with a shadow of 1 gives
// 2, and 10 with a shadow of -3 gives 13. A text wider than its box does not widen the member.
TEST_F(CastMemberTextTest, SizeIsTheBoxAndTheTextHeightPlusTheShadow) {
    struct Case {
        std::u16string text;
        int width;
        int shadow;
    };
    const Case cases[] = {
        {u"Hello", 200, 1},
        {u"Hello", 0, 1},      // a box of 0 becomes 1
        {u"Wide text", -7, 1}, // so does a negative one
        {u"Wide text", 10, -3},
        {u"gjpq", 50, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(TextConvert::ToUtf8(c.text));
        auto t = Make(c.text, kWhite, kWhite, kRed, c.width);
        t->SetShadowDist(c.shadow);
        t->SetText(c.text); // the size follows the shadow distance at the next text
        const Dimension lib = LibSize(font.GetTTF(), c.text);
        EXPECT_EQ(t->GetTextSize(), lib);
        EXPECT_EQ(t->GetW(), std::max(c.width, 1) + std::abs(c.shadow));
        EXPECT_EQ(t->GetH(), lib.height + std::abs(c.shadow));
        EXPECT_EQ(t->GetActualWidth(), lib.width);
        EXPECT_EQ(t->GetText(), c.text);
        EXPECT_EQ(t->GetFont(), &font);
        EXPECT_EQ(t->GetClassMemberType(), 3);
    }
}

// Init puts the settings made after construction back: left justification, a shadow distance of 1,
// so 80 becomes a width of 81, and no listener. Code that reuses a member has to set them again
// after Init.
TEST_F(CastMemberTextTest, InitResetsJustificationShadowAndListener) {
    Clicks listener;
    auto t = Make(u"abc", kWhite, kYellow, kRed, 100);
    t->Justify(3);
    t->SetShadowDist(5);
    t->SetButtonListener(&listener);
    t->Init(u"xyz", &font, kWhite, kYellow, kRed, 80);
    EXPECT_EQ(t->GetJustify(), 1);
    EXPECT_EQ(t->GetShadowDist(), 1);
    EXPECT_EQ(t->GetW(), 81);
    t->Clicked(nullptr, 1);
    EXPECT_TRUE(listener.clicks.empty());
}

// The member is 201 wide, the box of 200 and the shadow of 1. Centring uses the whole width, right
// justification leaves the shadow pixel free, and values outside 1 to 3 fall back to the left.
TEST_F(CastMemberTextTest, JustifyOffsets) {
    auto t = Make(u"Centre", kWhite, kWhite, kRed, 200);
    const int w = t->GetW();
    const int tw = t->GetTextSize().width;
    ASSERT_EQ(w, 201);
    struct Case {
        int justify;
        int offset;
    };
    const Case cases[] = {{1, 0}, {2, (w - tw) / 2}, {3, w - 1 - tw}, {0, 0}, {4, 0}};
    for (const Case& c : cases) {
        t->Justify(c.justify, true);
        EXPECT_EQ(t->JustifyOffset(), c.offset) << "justify " << c.justify;
    }
}

// A member takes input and clicks only while its two colours differ, so changing the second colour
// later turns a plain label into a button.
TEST_F(CastMemberTextTest, HighlightColourMakesItATextButton) {
    auto plain = Make(u"Label", kWhite, kWhite, kRed, 100);
    EXPECT_FALSE(plain->AllowInput());
    EXPECT_FALSE(plain->AllowClicks());

    Color halfWhite = kWhite;
    halfWhite.SetA(128); // alpha alone counts as a difference
    auto alphaOnly = Make(u"Label", kWhite, halfWhite, kRed, 100);
    EXPECT_TRUE(alphaOnly->AllowInput());
    EXPECT_TRUE(alphaOnly->AllowClicks());

    plain->SetColor2(kYellow);
    EXPECT_TRUE(plain->AllowInput());
    EXPECT_TRUE(plain->AllowClicks());
}

TEST_F(CastMemberTextTest, ClicksGoToTheButtonListenerWithTheMemberId) {
    Clicks listener;
    auto t = Make(u"Play", kWhite, kYellow, kRed, 100);
    EXPECT_FALSE(t->Clicked(nullptr, 1)); // nobody listens
    t->SetID(42);
    t->SetButtonListener(&listener);
    // The result is false here too, as without a listener; whether the click was delivered shows
    // only in the listener's list.
    EXPECT_FALSE(t->Clicked(nullptr, 3));
    EXPECT_EQ(listener.clicks, (std::vector<std::pair<int, int>>{{42, 3}}));
}

TEST_F(CastMemberTextTest, NumbersPlainAndGrouped) {
    auto t = Make(u"", kWhite, kWhite, kRed, 200);
    t->SetTextNumber(1234567, false);
    EXPECT_EQ(t->GetText(), u"1234567");
    t->SetTextNumber(1234567, true);
    EXPECT_EQ(t->GetText(), StringUtils::FormatNum(1234567));
    EXPECT_EQ(t->GetText(), u"1,234,567"); // the classic default locale groups with commas
    EXPECT_EQ(t->GetTextSize(), LibSize(font.GetTTF(), u"1,234,567"));
    t->SetTextNumber(-1005, true);
    EXPECT_EQ(t->GetText(), u"-1,005");
}

// The text covers most of its own shadow, so only the right and lower edges of the red ink are
// compared.
TEST_F(CastMemberTextTest, PaintsTextWithItsShadowBehind) {
    const std::u16string text = u"Hag";
    auto t = Make(text, kWhite, kWhite, kRed, 300);
    t->SetShadowDist(2);
    t->Paint(canvas.get(), nullptr);
    const Box white = WhiteInk();
    ExpectInkAt(white, text, 20, 30);
    // The shadow is the same ink 2 pixels right of and below the text.
    const Box red = RedInk();
    ASSERT_FALSE(red.Empty());
    EXPECT_EQ(red.x1, white.x1 + 2);
    EXPECT_EQ(red.y1, white.y1 + 2);

    Clear();
    t->SetExtraShadow(true);
    t->Paint(canvas.get(), nullptr);
    // The extra shadow lies one pixel further out, at 3. The box of 300 is wide enough for it, so
    // to the right nothing is cut.
    EXPECT_EQ(RedInk().x1, white.x1 + 3);
    // Below, the second shadow of the descender meets the member's bottom edge.
    EXPECT_EQ(RedInk().y1, std::min(white.y1 + 3, t->GetY() + t->GetH() - 1));

    Clear();
    t->SetNoShadow(true);
    t->Paint(canvas.get(), nullptr);
    EXPECT_TRUE(RedInk().Empty());
    ExpectInkAt(WhiteInk(), text, 20, 30);
}

TEST_F(CastMemberTextTest, JustifiedTextIsPaintedAtItsOffset) {
    const std::u16string text = u"Right";
    for (int justify : {1, 2, 3}) {
        SCOPED_TRACE(justify);
        Clear();
        auto t = Make(text, kWhite, kWhite, kRed, 250, 40, 10);
        t->Justify(justify);
        t->SetNoShadow(true);
        t->Paint(canvas.get(), nullptr);
        ExpectInkAt(WhiteInk(), text, 40 + t->JustifyOffset(), 10);
    }
    // Right-justified, the text's advance ends the shadow distance before the box's right edge.
    auto t = Make(text, kWhite, kWhite, kRed, 250, 40, 10);
    t->Justify(3);
    // With a box of 250 the member is 251 wide and the text ends at 250, which leaves the last
    // pixel to the shadow.
    EXPECT_EQ(t->JustifyOffset() + t->GetTextSize().width, t->GetW() - t->GetShadowDist());
}

// The text is more than twice as wide as the member, so without clipping it would run far past the
// right edge. The clip set by the caller must be back in place after painting, since whoever
// paints next depends on it.
TEST_F(CastMemberTextTest, PaintingStaysInsideTheMemberAndKeepsTheCanvasClip) {
    auto t = Make(u"A rather long line of text", kWhite, kWhite, kRed, 40, 20, 30);
    ASSERT_GT(t->GetTextSize().width, 100);
    canvas->SetClipRect(Rectangle(0, 0, 300, 100));
    t->Paint(canvas.get(), nullptr);
    const Box ink = AnyInk();
    ASSERT_FALSE(ink.Empty());
    EXPECT_GE(ink.x0, t->GetX());
    EXPECT_GE(ink.y0, t->GetY());
    EXPECT_LT(ink.x1, t->GetX() + t->GetW());
    EXPECT_LT(ink.y1, t->GetY() + t->GetH());
    EXPECT_EQ(canvas->GetClipRect(), Rectangle(0, 0, 300, 100));
}

TEST_F(CastMemberTextTest, PointerAndPressShowTheHighlight) {
    auto t = Make(u"Menu", kWhite, kYellow, kRed, 200);
    t->SetNoShadow(true);
    // Each call paints on a cleared canvas, so ink from the state before cannot be mistaken for
    // the present one.
    auto highlighted = [&] {
        Clear();
        t->Paint(canvas.get(), nullptr);
        const bool yellow = !YellowInk().Empty();
        EXPECT_NE(yellow, !WhiteInk().Empty()) << "exactly one of the two renderings is shown";
        return yellow;
    };
    EXPECT_FALSE(highlighted());
    struct Step {
        const char* what;
        std::function<void()> act;
        bool lit;
    };
    // The entries run in order on the same member, each starting from the state the last one left.
    // A new colour or a new text drops the highlight although the pointer has not left, which is
    // why the member is lit again before each of the two.
    const Step steps[] = {
        {"enter", [&] { t->OnMouseEnter(5, 5); }, true},
        {"exit", [&] { t->OnMouseExit(5, 5); }, false},
        {"down", [&] { t->OnMouseDown(5, 5, 1); }, true},
        {"up", [&] { t->OnMouseUp(5, 5, 1); }, false},
        {"over", [&] { t->OnMouseOver(5, 5, true); }, true},
        {"new normal colour", [&] { t->SetColor(kWhite); }, false},
        {"over again", [&] { t->OnMouseOver(5, 5, true); }, true},
        {"not over", [&] { t->OnMouseOver(5, 5, false); }, false},
        {"enter again", [&] { t->OnMouseEnter(5, 5); }, true},
        {"new text", [&] { t->SetText(u"Menu!"); }, false},
    };
    for (const Step& s : steps) {
        s.act();
        EXPECT_EQ(highlighted(), s.lit) << s.what;
    }
}

// Normal text, highlight and shadow are separate renderings, and a new text makes them anew. An
// alpha applied only to those existing at the time would let the new ones appear at full strength.
TEST_F(CastMemberTextTest, AlphaReachesEveryRenderingAndSurvivesNewText) {
    auto t = Make(u"Fade", kWhite, kYellow, kRed, 200);
    t->SetAlpha(0);
    t->Paint(canvas.get(), nullptr);
    EXPECT_TRUE(AnyInk().Empty());

    t->SetText(u"Faded"); // new renderings keep the member's alpha
    t->OnMouseEnter(1, 1);
    t->Paint(canvas.get(), nullptr);
    EXPECT_TRUE(AnyInk().Empty());

    // Raising the alpha must bring back the highlight that is being shown as well as its shadow.
    t->SetAlpha(255);
    t->Paint(canvas.get(), nullptr);
    EXPECT_FALSE(YellowInk().Empty());
    EXPECT_FALSE(RedInk().Empty());
}

TEST_F(CastMemberTextTest, TheAlphaItHasMarksNothing) {
    Cast cast(nullptr, nullptr);
    auto* t = new CastMemberText(&cast, u"Still", &font, kWhite, kWhite, kRed, 200, 10, 10, 3);
    t->SetAlpha(128);
    EXPECT_FALSE(cast.GetDirtyRects().empty());
    // The list is emptied here so that the next check sees only what the repeated call adds.
    cast.ClearDirtyRects(true);
    t->SetAlpha(128);
    EXPECT_TRUE(cast.GetDirtyRects().empty());
    t->SetAlpha(255);
    EXPECT_FALSE(cast.GetDirtyRects().empty());
}

TEST_F(CastMemberTextTest, DropShadowIsPaintedOutsideTheClipWhenAllowed) {
    auto t = Make(u"Drop", kWhite, kWhite, kRed, 200);
    // The ordinary shadow is switched off so that the drop shadow is the only other ink beside the
    // white text.
    t->SetNoShadow(true);
    t->SetDropShadow(6, 8, kBlue, 255);
    t->Paint(canvas.get(), nullptr);
    const Box white = WhiteInk();
    const Box blue = BlueInk();
    ASSERT_FALSE(blue.Empty());
    EXPECT_EQ(blue.x1, white.x1 + 6);
    EXPECT_EQ(blue.y1, white.y1 + 8);
    // The drop shadow is not held to the member's rectangle.
    EXPECT_GE(blue.y1, t->GetY() + t->GetH());

    // A shadow made while the member is faded out is faded with it.
    auto faded = Make(u"Drop", kWhite, kWhite, kRed, 200);
    faded->SetAlpha(0);
    // The order is the point: the shadow is made after the alpha was set to 0, so it has to take
    // over the member's alpha when it is created.
    faded->SetDropShadow(6, 8, kBlue, 255);
    Clear();
    faded->Paint(canvas.get(), nullptr);
    EXPECT_TRUE(AnyInk().Empty());
    faded->SetAlpha(255);
    faded->Paint(canvas.get(), nullptr);
    // The edge measured on the first member can be used again, because text, font and position are
    // the same.
    EXPECT_EQ(BlueInk().y1, white.y1 + 8);

    // The switch applies to the whole application, so it is set back at the end; otherwise later
    // tests would run without drop shadows.
    Application::AllowDropShadows(false);
    auto none = Make(u"Drop", kWhite, kWhite, kRed, 200);
    none->SetNoShadow(true);
    none->SetDropShadow(6, 8, kBlue, 255);
    Clear();
    none->Paint(canvas.get(), nullptr);
    EXPECT_TRUE(BlueInk().Empty());
    Application::AllowDropShadows(true);
}

TEST_F(CastMemberTextTest, WithoutFontOrTextItPaintsNothing) {
    CastMemberText empty;
    EXPECT_EQ(empty.GetText(), u"");
    EXPECT_EQ(empty.GetFont(), nullptr);
    EXPECT_EQ(empty.GetActualWidth(), 0);
    empty.Paint(canvas.get(), nullptr);

    auto t = Make(u"Text", kWhite, kYellow, kRed, 100);
    // Without a font the text has no height, so only the shadow pixel remains: 100 + 1 wide and 0
    // + 1 high.
    t->SetFont(nullptr);
    EXPECT_EQ(t->GetW(), 101);
    EXPECT_EQ(t->GetH(), 1);
    // Entering selects the highlight, so the missing rendering of that colour is tried too and not
    // only the normal one.
    t->OnMouseEnter(0, 0);
    t->Paint(canvas.get(), nullptr);
    t->SetFont(&font);
    t->SetText(u"");
    t->Paint(canvas.get(), nullptr);
    EXPECT_TRUE(AnyInk().Empty());
}

TEST_F(CastMemberTextTest, JoinsItsCastAndIsPaintedThroughIt) {
    Cast cast(nullptr, nullptr);
    auto* t = new CastMemberText(&cast, u"In cast", &font, kWhite, kWhite, kRed, 200, 10, 10, 3);
    EXPECT_TRUE(cast.Contains(t));
    EXPECT_TRUE(t->IsVisible());
    // The whole canvas is marked as dirty before the cast paints, so the member's area is certain
    // to be among what has to be redrawn.
    canvas->AddDirtyRect(0, 0, 400, 120, true);
    cast.Paint(canvas.get(), true, -1000, 1000);
    ExpectInkAt(WhiteInk(), u"In cast", 10, 10);
}

} // namespace
