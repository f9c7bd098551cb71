// The game screen base: a nested 800x600 screen that joins the main cast only while active.
#include <gtest/gtest.h>

#include <memory>

#include "game/GameScreenSupport.h"
#include "game/screens/CMZelmyScreen.h"
#include "sprites/AnimationManager.h"
#include "sprites/Cast.h"

using namespace game_test;

namespace {

// Notes each change that reaches the hook and then passes it on, so that the base class still does
// its part.
class CountingScreen : public CMZelmyScreen {
public:
    using CMZelmyScreen::CMZelmyScreen;
    void OnScreenActiveChanged(bool active) override
    {
        changes.push_back(active);
        CMZelmyScreen::OnScreenActiveChanged(active);
    }
    std::vector<bool> changes;
};

// Records when it is deleted and in which order.
class CountedMember : public CastMember {
public:
    CountedMember(Cast* cast, int priority, std::vector<int>* deleted, int tag)
        : CastMember(cast, 10, 10, priority), _deleted(deleted), _tag(tag)
    {
    }
    // Deletion shows up as a tag in a list owned by the test, so that list must outlive the
    // member.
    ~CountedMember() override { _deleted->push_back(_tag); }

private:
    std::vector<int>* _deleted;
    int _tag;
};

class ScreenBaseTest : public GameScreenFixture {
protected:
    // The screen is switched off and the cast's cycle ended before the screen is freed, so that
    // the main cast no longer holds it. The base comes last because the manager is used here.
    void TearDown() override
    {
        // An inactive screen is in no cast: the test owns it.
        if (screen) {
            screen->SetScreenActive(false);
            manager->GetCast()->EndAnimationCycle();
            screen.reset();
        }
        GameScreenFixture::TearDown();
    }
    // Looks for the screen's own animation manager, by pointer, among the framework's secondary
    // ones. Needs a screen to have been made.
    bool Registered()
    {
        for (AnimationManager* m : framework->GetSecondaryAnimationManagers())
            if (m == screen->GetSecondaryAnim())
                return true;
        return false;
    }

    std::unique_ptr<CountingScreen> screen;
};

TEST_F(ScreenBaseTest, ANewScreenIsInactiveInNoCastWithoutBackground)
{
    screen = std::make_unique<CountingScreen>(&script);
    // Ending a cycle gives anything still pending in the cast the chance to take effect before its
    // members are checked.
    manager->GetCast()->EndAnimationCycle();
    EXPECT_FALSE(screen->IsScreenActive());
    EXPECT_EQ(screen->GetCast(), nullptr);
    EXPECT_FALSE(manager->GetCast()->Contains(screen.get()));
    ASSERT_NE(screen->GetScreenCast(), nullptr);
    EXPECT_EQ(screen->GetScreenCast()->GetBackground(), nullptr);
    EXPECT_EQ(screen->GetX(), 0);
    EXPECT_EQ(screen->GetY(), 0);
    EXPECT_EQ(screen->GetW(), 800);
    EXPECT_EQ(screen->GetH(), 600);
    EXPECT_EQ(screen->GetPriority(), 1000);
    EXPECT_FALSE(Registered());
    EXPECT_EQ(screen->GetScript(), &script);
}

// A repeated call with the same value must not reach the hook: two calls with true leave one
// entry.
TEST_F(ScreenBaseTest, OnlyAChangeOfTheActiveFlagActs)
{
    screen = std::make_unique<CountingScreen>(&script);
    screen->SetScreenActive(true);
    screen->SetScreenActive(true);
    EXPECT_EQ(screen->changes, std::vector<bool>{true});
    EXPECT_TRUE(screen->IsScreenActive());
    EXPECT_EQ(screen->GetCast(), manager->GetCast());
    EXPECT_TRUE(Registered());
    Frame();

    screen->SetScreenActive(false);
    screen->SetScreenActive(false);
    EXPECT_EQ(screen->changes, (std::vector<bool>{true, false}));
    // The screen's cast pointer is cleared at once, but whether the main cast still contains it is
    // checked only after a frame, when the removal has been carried out.
    EXPECT_EQ(screen->GetCast(), nullptr);
    EXPECT_FALSE(Registered());
    Frame(); // the main cast lets it go without deleting it
    EXPECT_FALSE(manager->GetCast()->Contains(screen.get()));
    // Leaving is not final: the same object can join again.
    screen->SetScreenActive(true);
    EXPECT_EQ(screen->GetCast(), manager->GetCast());
}

TEST_F(ScreenBaseTest, ClearScreenCastDeletesEveryMemberOnceAtTheEndOfTheFrame)
{
    screen = std::make_unique<CountingScreen>(&script);
    Cast* own = screen->GetScreenCast();
    std::vector<int> deleted;
    for (int i = 0; i < 4; ++i)
        new CountedMember(own, 10 + i, &deleted, i);
    screen->ClearScreenCast();
    // The members are out of the count at once, though the objects still exist until the cycle
    // ends.
    EXPECT_EQ(own->Size(), 0);
    EXPECT_TRUE(deleted.empty()); // not before the end of the frame
    own->EndAnimationCycle();
    // Sorted, since the order of deletion is not part of what is tested.
    std::sort(deleted.begin(), deleted.end());
    EXPECT_EQ(deleted, (std::vector<int>{0, 1, 2, 3}));
    // A second cycle must find nothing left to delete, or the list would grow beyond four.
    own->EndAnimationCycle();
    EXPECT_EQ(deleted.size(), 4u);
    screen->ClearScreenCast(); // an empty cast: nothing to do
}

// AddToGroup leaves the group empty, yet GroupShow still switches the screen's own visibility.
// GroupHide does not, so the screen is shown again first to make that visible.
TEST_F(ScreenBaseTest, GroupsDoNotApplyToAScreen)
{
    screen = std::make_unique<CountingScreen>(&script);
    screen->SetScreenActive(true);
    auto* other = new CastMember(manager->GetCast(), 0, 0, 5);
    screen->AddToGroup(other);
    EXPECT_TRUE(screen->GetGroup().empty());
    screen->GroupShow(false);
    EXPECT_FALSE(screen->IsVisible());
    screen->GroupShow(true);
    EXPECT_TRUE(screen->IsVisible());
    screen->GroupHide(); // does nothing
    EXPECT_TRUE(screen->IsVisible());
}

} // namespace
