// Buttons (looks, listener reports, the blink), the cursor (kept apart, hot spot, limits, its
// animated pictures) and the nested screen (rendering, translated input, dirty areas, pictures).
#include "ImageMemberTestSupport.h"
#include "graphics/Image.h"
#include "graphics/ImageResource.h"
#include "graphics/ImageResources.h"
#include "sprites/AnimationManager.h"
#include "sprites/ButtonListener.h"
#include "sprites/CastMemberAnimationManager.h"
#include "sprites/CastMemberButton.h"
#include "sprites/CastMemberCursor.h"
#include "sprites/CueNumbers.h"

using namespace image_test;

namespace {

class Clicks : public ButtonListener {
public:
    void ButtonClicked(int id, int button) override { clicked.push_back({id, button}); }
    void OnButtonOver(int id, bool over) override { overs.push_back({id, over ? 1 : 0}); }
    void OnMouseUp(int id) override { ups.push_back(id); }
    std::vector<std::pair<int, int>> clicked, overs;
    std::vector<int> ups;
};

class ButtonTest : public ImageFixture {
protected:
    void SetUp() override
    {
        ImageFixture::SetUp();
        MakeIndex();
    }
    CastMemberButton* Button(int id = 7)
    {
        auto* b = new CastMemberButton(cast.get(), u"grid", id, 0, 0, 1);
        b->SetButtonListener(&clicks);
        return b;
    }
    Clicks clicks;
};

TEST_F(ButtonTest, LooksFollowThePointerAndReportToTheListener)
{
    CastMemberButton* b = Button();
    EXPECT_EQ(b->GetClassMemberType(), 2);
    EXPECT_EQ(b->GetID(), 7);
    EXPECT_EQ(b->GetName(), u"CastMemberButton");
    b->OnMouseOver(2, 2, true);
    EXPECT_EQ(b->GetFrame(), 2);
    EXPECT_TRUE(b->IsPointerOver());
    b->OnMouseDown(2, 2, 1);
    EXPECT_EQ(b->GetFrame(), 1);
    b->OnMouseExit(20, 20);
    EXPECT_EQ(b->GetFrame(), 0);
    b->OnMouseEnter(2, 2);
    EXPECT_EQ(b->GetFrame(), 1);
    b->OnMouseUp(2, 2, 1);
    EXPECT_EQ(b->GetFrame(), 0);
    EXPECT_EQ(clicks.ups, std::vector<int>{7});
    EXPECT_FALSE(b->Clicked(nullptr, 1));
    ASSERT_EQ(clicks.clicked.size(), 1u);
    EXPECT_EQ(clicks.clicked[0], std::make_pair(7, 1));
    ASSERT_EQ(clicks.overs.size(), 1u);
}

TEST_F(ButtonTest, AClickThroughTheCast)
{
    CastMemberButton* b = Button(3);
    cast->MouseDown(2, 2, 1);
    EXPECT_EQ(b->GetFrame(), 1);
    cast->MouseUp(3, 2, 1);
    EXPECT_EQ(b->GetFrame(), 0);
    ASSERT_EQ(clicks.clicked.size(), 1u);
    EXPECT_EQ(clicks.clicked[0].first, 3);
}

TEST_F(ButtonTest, ADisabledButtonShowsFrameThreeAndReportsNothing)
{
    CastMemberButton* b = Button();
    b->SetEnabled(false);
    EXPECT_EQ(b->GetFrame(), 3);
    b->OnMouseOver(2, 2, true);
    b->OnMouseDown(2, 2, 1);
    b->OnMouseUp(2, 2, 1);
    b->Clicked(nullptr, 1);
    EXPECT_EQ(b->GetFrame(), 3);
    EXPECT_TRUE(clicks.clicked.empty());
    EXPECT_TRUE(clicks.overs.empty());
    EXPECT_TRUE(clicks.ups.empty());
    b->SetEnabled(true);
    EXPECT_EQ(b->GetFrame(), 0);
}

TEST_F(ButtonTest, BlinkingFlashesThePressedLookWithoutHidingOrCueing)
{
    CastMemberButton* b = Button();
    b->SetCueListener(&listener);
    b->SetBlinkCue();
    b->Blink(2);
    std::vector<int> frames;
    for (int i = 0; i < 500; ++i) {
        Step(now + 1);
        EXPECT_TRUE(b->IsVisible());
        if (frames.empty() || frames.back() != b->GetFrame())
            frames.push_back(b->GetFrame());
    }
    EXPECT_EQ(frames, (std::vector<int>{0, 1, 0, 1, 0}));
    EXPECT_EQ(listener.Count(CUE_BLINK_ENDED), 0);
}

// ---------------------------------------------------------------- cursor

class CursorTest : public ButtonTest {
protected:
    void TearDown() override
    {
        delete cursor;
        ButtonTest::TearDown();
    }
    CastMemberCursor* Make(FrPoint hot = FrPoint(5, 5), int normalN = 0)
    {
        ImageResource* grid = ImageResources::Get(u"grid");
        cursor = new CastMemberCursor(cast.get(), new Image(grid, 0, 0, false, false), hot,
                                      new Image(grid, 0, 1, false, false), FrPoint(1, 1), nullptr, FrPoint(2, 2),
                                      normalN, 0, 0);
        return cursor;
    }
    CastMemberCursor* cursor = nullptr;
};

TEST_F(CursorTest, KeptApartFromTheMembersAtPriorityMinus99)
{
    CastMemberCursor* c = Make();
    EXPECT_EQ(c->GetClassMemberType(), 5);
    EXPECT_EQ(cast->GetCursor(), c);
    EXPECT_EQ(cast->Size(), 0);
    EXPECT_EQ(c->GetPriority(), -99);
    c->SetPriority(5);
    EXPECT_EQ(c->GetPriority(), -99);
    EXPECT_FALSE(c->AllowInput());
    EXPECT_EQ(c->GetX(), -100);
}

TEST_F(CursorTest, HotSpotAndLimits)
{
    CastMemberCursor* c = Make(FrPoint(5, 5));
    c->Move(2, 2);
    EXPECT_EQ(c->GetX(), 0); // the corner never goes above or left of 0
    EXPECT_EQ(c->GetY(), 0);
    c->Move(100, 50);
    EXPECT_EQ(c->GetX(), 95);
    EXPECT_EQ(c->GetY(), 45);
    SDL_Rect limits = {10, 20, 200, 100};
    c->SetCursorRect(&limits);
    c->Move(500, 500);
    EXPECT_EQ(c->GetX(), 195 - 5);
    EXPECT_EQ(c->GetY(), 95 - 5);
    c->Move(0, 0);
    EXPECT_EQ(c->GetX(), 5);
    EXPECT_EQ(c->GetY(), 15);
    c->SetCursorRect(nullptr);
    c->Move(500, 500);
    EXPECT_EQ(c->GetX(), 495);
}

TEST_F(CursorTest, KindsAndTheCustomPicture)
{
    CastMemberCursor* c = Make();
    c->SetCursor(4); // no custom picture: the normal one
    EXPECT_EQ(c->GetCursor(), 1);
    c->SetCursor(2);
    EXPECT_EQ(c->GetCursor(), 2);
    EXPECT_EQ(c->GetHotSpot().x, 1);
    EXPECT_EQ(c->GetRow(), 1);
    Image custom(ImageResources::Get(u"solid"), 0, 0, false, false);
    c->InitCustomCursor(&custom, FrPoint(3, 3), 99);
    c->SetCursor(4);
    EXPECT_EQ(c->GetCursor(), 4);
    EXPECT_EQ(c->GetW(), 6);
    EXPECT_EQ(c->GetHotSpot().x, 3);
    // The third pointer has no picture: the normal one shows, with its hot spot.
    c->SetCursor(3);
    EXPECT_EQ(c->GetCursor(), 1);
    EXPECT_NE(c->GetImage(), nullptr);
    EXPECT_EQ(c->GetHotSpot().x, 5);
}

TEST_F(CursorTest, AnAnimatedPointerKeepsAnimating)
{
    CastMemberCursor* c = Make(FrPoint(0, 0), 0);
    c->SetCursor(1);
    EXPECT_TRUE(c->GetLooping());
    std::vector<int> seen;
    for (unsigned t = 1; t <= 32 * 20; ++t) {
        c->Animate(t); // the cast steps its cursor while it paints
        if (seen.empty() || seen.back() != c->GetFrame())
            seen.push_back(c->GetFrame());
    }
    EXPECT_GT(seen.size(), 12u); // more than one pass
    EXPECT_TRUE(c->GetLooping());
}

// ---------------------------------------------------------------- nested screen

class NestedTest : public ImageFixture {
protected:
    void SetUp() override
    {
        ImageFixture::SetUp();
        SDL_Surface* screen = SDL_CreateRGBSurface(SDL_SWSURFACE, 320, 240, 32, 0xFF0000, 0xFF00, 0xFF, 0);
        outer = std::make_unique<AnimationManager>(app.get(), screen, false, false);
        nested = new CastMemberAnimationManager(app.get(), outer->GetCast(), Dimension(100, 80), 50, 40, 5, true);
        inner = nested->GetSecondaryAnim();
        red = std::make_unique<Canvas>(SDL_CreateRGBSurface(SDL_SWSURFACE, 20, 20, 32, 0xFF0000, 0xFF00, 0xFF, 0));
        red->Clear(Color(255, 0, 0, 255));
        picture = std::make_unique<Image>(red.get());
        item = new ScriptedImage(inner->GetCast(), picture.get(), 10, 10, 1, false);
        item->AllowInput(true);
        item->AllowClicks(true);
    }
    void TearDown() override
    {
        outer.reset();
        picture.reset();
        red.reset();
        ImageFixture::TearDown();
    }
    // One frame of both screens, the inner one first, as the framework runs them.
    void Frame()
    {
        inner->DoIt();
        outer->DoIt();
        inner->Render();
        outer->Render();
    }
    std::unique_ptr<AnimationManager> outer;
    CastMemberAnimationManager* nested = nullptr;
    AnimationManager* inner = nullptr;
    std::unique_ptr<Canvas> red;
    std::unique_ptr<Image> picture;
    ScriptedImage* item = nullptr;
};

TEST_F(NestedTest, TheInnerScreenRendersInsideTheOuterOne)
{
    EXPECT_EQ(nested->GetClassMemberType(), 12);
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->GetHostMember(), nested);
    EXPECT_EQ(nested->GetW(), 100);
    EXPECT_EQ(nested->GetH(), 80);
    const auto& registered = app->GetSecondaryAnimationManagers();
    EXPECT_EQ(std::count(registered.begin(), registered.end(), inner), 1);
    for (int i = 0; i < 6; ++i)
        Frame();
    SDL_Surface* screen = outer->GetSurface();
    Color inside = Canvas::GetPixel(screen, 50 + 15, 40 + 15);
    EXPECT_EQ(int(inside.GetR()), 255);
    EXPECT_EQ(int(inside.GetG()), 0);
    Color outside = Canvas::GetPixel(screen, 50 + 50, 40 + 50); // the inner background is keyed out
    EXPECT_EQ(int(outside.GetR()), 0);
    EXPECT_EQ(nested->GetTopmostCast(), outer->GetCast());
}

TEST_F(NestedTest, InputArrivesTranslatedAndTheHostStaysOutOfTheWay)
{
    for (int i = 0; i < 5; ++i)
        Frame();
    nested->AllowInput(true);
    nested->AllowClicks(true);
    // A press on the inner item: the inner screen takes it at its own coordinates.
    inner->MouseDown(50 + 15, 40 + 15, 1);
    inner->DoIt();
    EXPECT_TRUE(item->IsTracking() || inner->GetCast()->GetTrackObj() == item);
    EXPECT_TRUE(inner->GetCast()->InputTaken(Cast::IN_MOUSE_DOWN));
    EXPECT_TRUE(nested->MouseDown(50 + 15, 40 + 15, 1)); // taken, without acting
    EXPECT_NE(outer->GetCast()->GetTrackObj(), nested);

    // A press on an empty spot of the inner screen falls through to the host's own handling.
    inner->MouseUp(50 + 15, 40 + 15, 1);
    inner->DoIt();
    inner->MouseDown(50 + 80, 40 + 60, 1);
    inner->DoIt();
    EXPECT_FALSE(inner->GetCast()->InputTaken(Cast::IN_MOUSE_DOWN));

    // Moving the host moves where the inner coordinates start.
    nested->Move(100, 100);
    EXPECT_EQ(inner->GetOffsetX(), 100);
    EXPECT_EQ(inner->GetOffsetY(), 100);
    EXPECT_EQ(inner->TranslateX(115), 15);
}

TEST_F(NestedTest, DirtyAreasArePassedUpScaled)
{
    for (int i = 0; i < 5; ++i)
        Frame();
    outer->ClearDirtyRects();
    nested->SetScale(0.5f, 0.5f);
    outer->ClearDirtyRects();
    inner->Canvas::AddDirtyRect(10, 10, 21, 21, true);
    nested->SceneRendered();
    ASSERT_FALSE(outer->GetDirtyRects().empty());
    const Rectangle& r = *outer->GetDirtyRects().back();
    EXPECT_EQ(r.x, nested->GetScaledX() + 5);
    EXPECT_EQ(r.y, nested->GetScaledY() + 5);
    EXPECT_EQ(r.width, 11); // rounded up at half a pixel
    EXPECT_EQ(r.height, 11);
}

TEST_F(NestedTest, SettingUpAgainReplacesTheInnerScreen)
{
    const auto& registered = app->GetSecondaryAnimationManagers();
    nested->Init(); // the old inner screen is unregistered and freed, a new one takes its place
    AnimationManager* again = nested->GetSecondaryAnim();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(std::count(registered.begin(), registered.end(), again), 1);
    EXPECT_EQ(registered.size(), 1u);
    ASSERT_NE(nested->GetImage(), nullptr);
    EXPECT_EQ(nested->GetW(), 100);
    inner = again;
    new ScriptedImage(again->GetCast(), picture.get(), 0, 0, 1, false);
    for (int i = 0; i < 6; ++i)
        Frame();
    const Color shown = Canvas::GetPixel(outer->GetSurface(), 50 + 5, 40 + 5); // (5, 5) of the inner screen
    EXPECT_EQ(int(shown.GetR()), 255);
    EXPECT_EQ(int(shown.GetG()), 0);
}

TEST_F(NestedTest, OnlyTheFirstPictureCountsAndTheScreenGoesCleanly)
{
    Image* shown = nested->GetImage();
    nested->SetImage(picture.get());
    EXPECT_EQ(nested->GetImage(), shown);
    nested->StopAnimationManager();
    const auto& registered = app->GetSecondaryAnimationManagers();
    EXPECT_EQ(std::count(registered.begin(), registered.end(), inner), 0);
    nested->StartAnimationManager();
    outer->GetCast()->Remove(nested);
    outer->GetCast()->SafeDelete(nested);
    outer->GetCast()->EndAnimationCycle(); // the inner screen and its one surface go here
    EXPECT_EQ(std::count(registered.begin(), registered.end(), inner), 0);
}

// A nested screen that starts from a picture of the image index keeps that grid locked while
// its inner screen shows it: purging the section leaves it alone.
TEST_F(NestedTest, AStartPictureFromTheIndexStaysLockedWhileShown)
{
    MakeIndex();
    auto* fromKey = new CastMemberAnimationManager(app.get(), outer->GetCast(), u"grid", 150, 20, 6, true);
    AnimationManager* second = fromKey->GetSecondaryAnim();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(ImageResources::ReferenceCount(u"grid"), 1);
    ImageResources::Purge(u"images");
    EXPECT_EQ(ImageResources::ReferenceCount(u"grid"), 1); // still listed, still locked
    for (int i = 0; i < 6; ++i) {
        second->DoIt();
        second->RepaintAll();
        second->Render(); // paints the grid as the inner background
        Frame();
    }
    const Color shown = Canvas::GetPixel(outer->GetSurface(), 150 + 2, 20 + 7); // frame (0, 0)
    EXPECT_EQ(shown.GetG(), FrameColour(0, 0).GetG());
    outer->GetCast()->SafeDelete(fromKey);
    outer->GetCast()->EndAnimationCycle();
    EXPECT_EQ(ImageResources::ReferenceCount(u"grid"), 0);
}

// A grid whose deletion is seen.
class WatchedGrid : public ImageResource {
public:
    WatchedGrid(bool* gone) : ImageResource(1, 1, 4, 4, nullptr, false), _gone(gone) {}
    ~WatchedGrid() override { *_gone = true; }

private:
    bool* _gone;
};

// The picture a second SetImageResource makes is not shown, and is not kept either: here it
// may delete its grid, so the grid going shows the picture went.
TEST_F(NestedTest, APictureItDoesNotShowIsNotLeaked)
{
    bool gone = false;
    auto* grid = new WatchedGrid(&gone);
    grid->AllowImageDelete(true);
    nested->SetImageResource(grid, 0, 0, false);
    EXPECT_TRUE(gone);
    EXPECT_EQ(nested->GetW(), 100); // the inner screen is still what it shows
}

} // namespace
