// The menu's logo cycle on a driven clock: brighten, the flashlight's run, darken, a random rest
// within the configured bounds, and the rest state when play starts.
#include <gtest/gtest.h>

#include <memory>

#include "core/Rand15.h"
#include "game/GameScreenSupport.h"
#include "game/menu/CLogoController.h"
#include "sprites/Cast.h"
#include "sprites/CastMemberImage.h"

using namespace game_test;

namespace {

// Writes down each state it enters and when.
class RecordedLogo : public CLogoController {
public:
    RecordedLogo(Cast* cast, const Logo& logo, AnimationManager* clock) : CLogoController(cast, logo), _clock(clock) {}
    void DoState(int state) override
    {
        // Written down before the base class acts, so a state entered from inside that call would
        // still come later in the list.
        entered.push_back({state, _clock->GetCurTime()});
        CLogoController::DoState(state);
    }
    struct Entry {
        int state;
        unsigned time;
    };
    std::vector<Entry> entered;

private:
    AnimationManager* _clock;
};

class LogoControllerTest : public GameScreenFixture {
protected:
    void SetUp() override
    {
        GameScreenFixture::SetUp();
        SaveStrip("images/logo.bmp", 1, 200, 80);
        // All four names share one bitmap, since the tests look at visibility and alpha and not at
        // pixels.
        WriteConfig("cfg/images.cfg", "[images]\nlogo_dark=images/logo.bmp\nlogo_bright=images/logo.bmp\n"
                                      "logo_flashlight=images/logo.bmp\nlogo_bg_restore=images/logo.bmp\n");
        // The old index is destroyed before the new one is constructed; assigning directly would
        // have both alive for a moment. The new one is made after images.cfg has been written.
        index.reset();
        index = std::make_unique<ImageResources>();
        // These times are what the tests count with: 200 ms for a fade, 150 ms for the
        // flashlight's run and a rest of 300 to 600 ms.
        WriteConfig("cfg/logoanim.cfg", "[logo]\nfade_delay=200\nrestart_lo=300\nrestart_hi=600\n"
                                        "[State0]\nChangeState=1,150\n[State1]\nDone=1\n");
        Cast* cast = manager->GetCast();
        CLogoController::Logo logo;
        logo.dark = new CastMemberImage(cast, u"logo_dark", 10, 10, 30, false);
        logo.bright = new CastMemberImage(cast, u"logo_bright", 10, 10, 29, false);
        logo.flashlight = new CastMemberImage(cast, u"logo_flashlight", 10, 10, 28, false);
        logo.backgroundRestore = new CastMemberImage(cast, u"logo_bg_restore", 10, 10, 31, false);
        // Keeps the member pointers so that the tests can inspect what the controller does to
        // them.
        images = logo;
        controller = new RecordedLogo(cast, logo, manager.get());
        Frame(); // its first state (0) passes
        controller->entered.clear();
    }
    // Runs frames of 10 ms until the clock has moved on by ms.
    void Run(unsigned ms)
    {
        // Rounds up to whole frames: Run(25) makes three frames, 30 ms.
        for (unsigned t = 0; t < ms; t += 10)
            Frame(10);
    }

    CLogoController::Logo images;
    RecordedLogo* controller = nullptr; // the cast owns it
};

TEST_F(LogoControllerTest, OneCycleBrightensFlashesDarkensAndRestsWithinTheBounds)
{
    EXPECT_EQ(controller->GetFadeDelay(), 200);
    // A fixed seed makes the drawn pause the same on every run.
    Rand15::Seed(7);
    const unsigned start = manager->GetCurTime();
    controller->ChangeState(1, 1000);
    // The start delay, the brightening, the flashlight and the darkening, plus 40 ms of slack for
    // states that begin a frame late. The slack stays below the shortest rest of 300 ms, so state
    // 1 cannot come round again yet.
    Run(1000 + 200 + 150 + 200 + 40);
    std::vector<int> states;
    for (const auto& e : controller->entered)
        states.push_back(e.state);
    ASSERT_EQ(states, (std::vector<int>{1, 2, 3, 4, 5}));
    const auto& e = controller->entered;
    // The tolerance of 10 is one frame, the finest step at which the clock moves here.
    EXPECT_NEAR(static_cast<int>(e[0].time - start), 1000, 10);
    EXPECT_NEAR(static_cast<int>(e[1].time - e[0].time), 200, 10); // after the fade
    EXPECT_GE(e[3].time - e[2].time, 150u);                        // the flashlight's run
    EXPECT_NEAR(static_cast<int>(e[4].time - e[3].time), 200, 10);
    EXPECT_FALSE(images.bright->IsVisible());
    EXPECT_FALSE(images.backgroundRestore->IsVisible());
    EXPECT_EQ(images.dark->GetAlpha(), 255);

    // The next cycle begins after the chosen pause.
    const int pause = controller->GetLastPause();
    EXPECT_GE(pause, 300);
    EXPECT_LE(pause, 600);
    Run(static_cast<unsigned>(pause) + 20);
    // Exactly six: state 1 has come again, while state 2 is still a 200 ms fade away. The
    // reference e names the vector itself, so e[4] below stays valid after the vector has grown.
    ASSERT_EQ(controller->entered.size(), 6u);
    EXPECT_EQ(controller->entered[5].state, 1);
    EXPECT_NEAR(static_cast<int>(controller->entered[5].time - e[4].time), pause, 10);
    EXPECT_TRUE(images.bright->IsVisible());
}

TEST_F(LogoControllerTest, PausesVaryWithinTheBounds)
{
    // Starts above and below the permitted range, so the first pause replaces both.
    int lo = 1 << 30, hi = 0;
    for (int cycle = 0; cycle < 30; ++cycle) {
        controller->ChangeState(5);
        // One frame lets the rest state be entered and a pause be drawn. Its 10 ms are far less
        // than the shortest pause, so the cycle does not move on by itself.
        Frame(10);
        lo = std::min(lo, controller->GetLastPause());
        hi = std::max(hi, controller->GetLastPause());
    }
    EXPECT_GE(lo, 300);
    EXPECT_LE(hi, 600);
    // Fails if the pause is the same in all thirty cycles, which the two bounds alone would let
    // pass.
    EXPECT_LT(lo, hi);
}

TEST_F(LogoControllerTest, PlayStartingStopsItAtRest)
{
    controller->ChangeState(1, 1000);
    // 1000 ms of delay and 200 ms of fade leave 50 ms of the flashlight's 150 ms run behind it.
    Run(1000 + 200 + 50); // in the flashlight's run
    controller->ChangeState(6);
    // Longer than a whole cycle with the longest rest (200 + 150 + 200 + 600 = 1150 ms), so a
    // timer left over from the interrupted run would show up as another state.
    Run(2000);
    EXPECT_EQ(controller->GetState(), 6);
    EXPECT_TRUE(images.dark->IsVisible());
    EXPECT_EQ(images.dark->GetAlpha(), 255);
    EXPECT_FALSE(images.bright->IsVisible());
    EXPECT_FALSE(images.flashlight->IsVisible());
    EXPECT_FALSE(images.backgroundRestore->IsVisible());
}

} // namespace
