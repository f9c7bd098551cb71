// What the main screen takes from the application object: the frame-rate text drawn with the
// default font, the cursor sprite that game-pad pointers start from and that ShowCursor puts
// into the current cast.
#include "ScreenTestSupport.h"

#include "core/TextConvert.h"
#include "graphics/Font.h"
#include "graphics/Image.h"
#include "sprites/CastMemberCursor.h"
#include "sprites/CastMemberText.h"
#include "support/TestEnv.h"

namespace {

class ShellWiringTest : public ScreenFixture {
protected:
    void TearDown() override
    {
        framework->_cursor = nullptr;
        delete cursor;
        cursor = nullptr;
        ScreenFixture::TearDown();
    }
    void Fonts()
    {
        framework->SetDefaultFontName(TextConvert::FromUtf8(orvex_test::DataPath("fonts/DejaVuSans.ttf")));
        framework->CreateFrameworkFonts();
        ASSERT_TRUE(framework->GetDefaultFont()->IsOpen());
    }
    // An 8x8 pointer with its hot spot at the corner, in the given cast (or none).
    CastMemberCursor* MakeCursor(Cast* in)
    {
        auto* canvas = new Canvas(8, 8, manager->GetSurface()->format);
        auto* picture = new Image(canvas);
        picture->ForceCanvasDelete();
        cursor = new CastMemberCursor(in, picture, FrPoint(0, 0), nullptr, FrPoint(0, 0), nullptr, FrPoint(0, 0), 0,
                                      0, 0);
        framework->_cursor = cursor;
        return cursor;
    }
    std::vector<CastMemberText*> FpsTexts(Cast* cast)
    {
        std::vector<CastMemberText*> found;
        for (CastMember* m : cast->GetCastMembers())
            if (m->GetName() == u"fps")
                found.push_back(dynamic_cast<CastMemberText*>(m));
        return found;
    }
    static bool AnyInk(SDL_Surface* s, int x0, int y0, int w, int h)
    {
        for (int y = y0; y < y0 + h; ++y)
            for (int x = x0; x < x0 + w; ++x) {
                const Color c = Canvas::GetPixel(s, x, y);
                if (c.GetR() || c.GetG() || c.GetB())
                    return true;
            }
        return false;
    }

    CastMemberCursor* cursor = nullptr;
};

TEST_F(ShellWiringTest, FrameRateTextFollowsTheFrameworkAndShowsRateAndAverage)
{
    Cast* cast = manager->GetCast();
    framework->ShowFPS(true);
    Frame(100); // no default font yet: nothing to draw with
    EXPECT_TRUE(FpsTexts(cast).empty());

    Fonts();
    Frame(100);
    auto texts = FpsTexts(cast);
    ASSERT_EQ(texts.size(), 1u);
    CastMemberText* text = texts[0];
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetText(), u"FPS: ");
    EXPECT_EQ(text->GetX(), 20);
    EXPECT_EQ(text->GetY(), 10);
    EXPECT_EQ(text->GetPriority(), 0);
    EXPECT_TRUE(text->IsVisible());
    EXPECT_TRUE(AnyInk(manager->GetSurface(), 20, 10, 250, text->GetH()));

    // The half-second window began with the first step; frames come every 100 ms, so the
    // sixth frame after it is the first one more than 500 ms later: 7 frames, 14 per second.
    for (int i = 0; i < 4; ++i)
        Frame(100);
    EXPECT_EQ(text->GetText(), u"FPS: ");
    Frame(100);
    EXPECT_EQ(text->GetText(), u"FPS: 14, Ave: 0");
    EXPECT_EQ(framework->GetFPS(), 14);

    // One frame per window from now on; the average needs twenty values.
    for (int i = 0; i < 19; ++i)
        Frame(501);
    EXPECT_EQ(text->GetText(), u"FPS: 2, Ave: 0");
    Frame(501);
    EXPECT_EQ(text->GetText(), u"FPS: 2, Ave: 2"); // (14 + 19 x 2) / 20

    // Switched off: hidden and no longer updated; switched on again: the same text.
    framework->ShowFPS(false);
    Frame(501);
    EXPECT_FALSE(text->IsVisible());
    Frame(501);
    EXPECT_EQ(text->GetText(), u"FPS: 2, Ave: 2");
    framework->SetFPS(40); // would change the average shown
    framework->ShowFPS(true);
    Frame(501);
    ASSERT_EQ(FpsTexts(cast).size(), 1u);
    EXPECT_EQ(FpsTexts(cast)[0], text);
    EXPECT_TRUE(text->IsVisible());
}

TEST_F(ShellWiringTest, FrameRateTextTakenOutWithEveryoneIsDeletedAndMadeAgain)
{
    Fonts();
    framework->ShowFPS(true);
    Frame();
    ASSERT_EQ(FpsTexts(manager->GetCast()).size(), 1u);
    manager->GetCast()->RemoveAll();
    Frame(); // deleted at the end of this frame (the leak checker of the sanitized build watches)
    Frame();
    EXPECT_EQ(FpsTexts(manager->GetCast()).size(), 1u);
}

TEST_F(ShellWiringTest, PadPointerStartsFromTheCursorSprite)
{
    manager->JoystickMove(0, 5000, 2000, 0, 0);
    Frame();
    EXPECT_EQ(manager->GetLastJoystickX(), 5); // no cursor: from (0, 0)
    EXPECT_EQ(manager->GetLastJoystickY(), -2);

    MakeCursor(manager->GetCast())->Move(300, 200);
    manager->JoystickMove(0, 5000, 2000, 0, 0);
    Frame();
    EXPECT_EQ(manager->GetLastJoystickX(), 305);
    EXPECT_EQ(manager->GetLastJoystickY(), 198);
}

TEST_F(ShellWiringTest, ShowCursorPutsTheSpriteIntoTheCurrentCastOnce)
{
    framework->HideCursor();
    EXPECT_FALSE(framework->CursorVisible());
    framework->ShowCursor(); // no sprite yet: only the mark
    EXPECT_TRUE(framework->CursorVisible());

    Cast* first = manager->GetCast();
    MakeCursor(nullptr);
    EXPECT_FALSE(cursor->IsVisible());
    framework->ShowCursor();
    EXPECT_EQ(first->GetCursor(), cursor);
    EXPECT_EQ(cursor->GetCast(), first);
    EXPECT_EQ(first->Size(), 0); // kept apart from the members
    EXPECT_TRUE(cursor->IsVisible());

    cursor->Hide();
    framework->ShowCursor(); // already there: shown again
    EXPECT_TRUE(cursor->IsVisible());
    EXPECT_EQ(first->GetCursor(), cursor);

    // After a cast switch it moves over; the cast it left no longer draws it.
    Cast other(manager.get(), manager->GetFadeCanvas());
    manager->SetCast(&other);
    Frame();
    framework->ShowCursor();
    EXPECT_EQ(other.GetCursor(), cursor);
    EXPECT_EQ(cursor->GetCast(), &other);
    EXPECT_EQ(first->GetCursor(), nullptr);
    manager->SetCast(first);
    Frame();
}

TEST_F(ShellWiringTest, TheCursorOutlivesTheCastItWasDrawnIn)
{
    {
        Cast shortLived(manager.get(), manager->GetFadeCanvas());
        MakeCursor(&shortLived);
        EXPECT_EQ(shortLived.GetCursor(), cursor);
    }
    EXPECT_EQ(cursor->GetCast(), nullptr);
    framework->ShowCursor();
    EXPECT_EQ(manager->GetCast()->GetCursor(), cursor);
}

} // namespace
