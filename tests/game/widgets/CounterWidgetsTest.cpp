// The donation box and the timers on a driven clock: digit text and layout, the change
// animation, effects and sounds, the time cue, pauses and tearing down.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/GameScreenSupport.h"
#include "game/screens/CMZelmyScreen.h"
#include "game/state/CGameDonations.h"
#include "game/state/CGameTime.h"
#include "game/widgets/CCommonDonationBox.h"
#include "game/widgets/CCommonGameTimer.h"
#include "game/widgets/CGameTimer.h"
#include "sprites/AnimationManager.h"
#include "sprites/Cast.h"
#include "sprites/CastMemberImage.h"
#include "sprites/CueNumbers.h"

using namespace game_test;

namespace {

// A screen that records the cues its widgets send.
class CueScreen : public CMZelmyScreen {
public:
    using CMZelmyScreen::CMZelmyScreen;
    // Records the cue and does not pass it on to CMZelmyScreen, so the screen's own reaction
    // cannot disturb the state under test.
    void Cue(CastMember* member, int type, int value) override
    {
        cues.push_back({member, type, value});
    }
    struct Heard { CastMember* member; int type; int value; };
    std::vector<Heard> cues;
};

class CounterWidgetsTest : public GameScreenFixture {
protected:
    void SetUp() override
    {
        GameScreenFixture::SetUp();
        screen = std::make_unique<CueScreen>(&script);
    }
    // The cast is emptied first, because its widgets were built with raw pointers to the screen
    // and the counters. The base fixture goes last, since manager is still used here. Most tests
    // create widgets with new and leave them to this step.
    void TearDown() override
    {
        manager->GetCast()->DestroyCastMembers(nullptr);
        screen.reset();
        GameScreenFixture::TearDown();
    }
    static std::string Text(CCounterWidget* w) { return Narrow(w->GetText()); }

    std::unique_ptr<CueScreen> screen;
    CGameDonations donations;
    CGameTime time;
};

TEST_F(CounterWidgetsTest, TheBoxShowsTheTotalAsAStripOfDigitsCentredOnItsPlace)
{
    donations.SetValue(1700);
    auto* box = new CCommonDonationBox(screen.get(), &donations);
    EXPECT_EQ(box->GetCast(), manager->GetCast());
    EXPECT_EQ(box->GetName(), u"DonationBox");
    EXPECT_EQ(box->GetPriority(), 5);
    box->Show();
    EXPECT_EQ(Text(box), "$1,700");
    // Frames 0 to 9 are the digits; in the donation strip frame 10 is the dollar sign and frame 11
    // the comma.
    const std::vector<int> frames = {10, 1, 11, 7, 0, 0};
    ASSERT_EQ(box->GetDigits().size(), frames.size());
    for (size_t i = 0; i < frames.size(); ++i) {
        CastMemberImage* digit = box->GetDigits()[i];
        EXPECT_EQ(digit->GetFrame(), frames[i]) << i;
        // Six characters of 10 pixels make 60, so the strip starts 30 left of 400: x runs from 370
        // to 420, and y is 50 - 7 = 43.
        EXPECT_EQ(digit->GetX(), 400 + static_cast<int>(i) * 10 - (6 * 10) / 2) << i;
        EXPECT_EQ(digit->GetY(), 50 - 14 / 2) << i;
        EXPECT_EQ(digit->GetPriority(), 10);
        EXPECT_TRUE(digit->IsVisible());
    }
    // Shorter text: the surplus digits go; hiding hides them all.
    donations.SetValue(5);
    box->Hide();
    EXPECT_EQ(Text(box), "$5");
    ASSERT_EQ(box->GetDigits().size(), 2u);
    EXPECT_FALSE(box->GetDigits()[0]->IsVisible());
    // No effect was started, so the group holds just the two digits.
    EXPECT_EQ(box->GetGroup().size(), 2u);
}

TEST_F(CounterWidgetsTest, TheEffectPlaysItsScript)
{
    // State 0 sets alpha 100 and after 200 ms changes to state 1, which hides the effect. The 250
    // ms frame below steps past that change.
    WriteFile("cfg/animations/Common/donationbox_sfx.cfg", "[State0]\nAlpha=100\nChangeState=1,200\n[State1]\nHide=1\n");
    auto* box = new CCommonDonationBox(screen.get(), &donations);
    box->AddDonations(5);
    CastMember* effect = box->GetEffect();
    ASSERT_NE(effect, nullptr);
    Frame();
    EXPECT_EQ(effect->GetAlpha(), 100);
    EXPECT_TRUE(effect->IsVisible());
    Frame(250);
    EXPECT_FALSE(effect->IsVisible());
}

TEST_F(CounterWidgetsTest, AddingDonationsCountsUpOverTheAnimationTime)
{
    donations.SetValue(1200);
    auto* box = new CCommonDonationBox(screen.get(), &donations);
    Frame();
    box->AddDonations(500);
    EXPECT_EQ(sounds, std::vector<std::string>{"AU_PLAYER_SCORE"});
    ASSERT_NE(box->GetEffect(), nullptr);
    EXPECT_EQ(box->GetEffect()->GetPriority(), 2);
    // The total jumps to 1700 at once, while the text keeps the old value until frames run.
    EXPECT_EQ(box->GetDonations(), 1700);
    EXPECT_EQ(Text(box), "$1,200");
    int last = 1200;
    bool halfway = false;
    // 22 frames of 50 ms make 1100 ms, more than the animation needs, so the checks after the loop
    // see its end state.
    for (int t = 0; t < 1100; t += 50) {
        Frame(50);
        EXPECT_GE(box->GetShown(), last);
        last = box->GetShown();
        // The count is linear: with 500 ms left, half of the gain is shown, 1200 + 250 = 1450. The
        // flag stays false if no frame lands on exactly 500 ms left.
        if (box->GetAnimLeft() == 500)
            halfway = box->GetShown() == 1450;
    }
    EXPECT_TRUE(halfway);
    EXPECT_EQ(box->GetAnimLeft(), 0);
    EXPECT_EQ(last, 1700);
    EXPECT_EQ(Text(box), "$1,700");
    EXPECT_EQ(sounds.size(), 1u);
    // A second gain replaces the effect.
    CastMember* first = box->GetEffect();
    box->AddDonations(1);
    EXPECT_NE(box->GetEffect(), first);
    EXPECT_FALSE(manager->GetCast()->Contains(first));
    // Spending plays nothing.
    box->SubtractDonations(100);
    // The second sound belongs to the gain of 1; the subtraction added none.
    EXPECT_EQ(sounds.size(), 2u);
    // Pending is the net sum of the changes without the starting 1200: 500 + 1 - 100 = 401.
    EXPECT_EQ(box->GetPending(), 401);
}

TEST_F(CounterWidgetsTest, TimersShowMinutesAndSeconds)
{
    // Seconds are cut, not rounded: 5999 ms shows 00:05. Minutes do not wrap into hours and may
    // take three digits: 6000000 / 60000 = 100.
    struct Case { int ms; const char* text; } cases[] = {
        {65000, "01:05"}, {5999, "00:05"}, {0, "00:00"}, {3599999, "59:59"}, {6000000, "100:00"},
    };
    auto* timer = new CGameTimer(screen.get());
    for (const Case& c : cases) {
        timer->Start(0);
        time.SetTime(c.ms);
        auto* common = new CCommonGameTimer(screen.get(), &time);
        common->Show();
        EXPECT_EQ(Text(common), c.text) << c.ms;
        // The loop deletes this widget itself, so its digits go first, then its place in the cast,
        // and the cycle is ended before the delete. TearDown then has just the other timer left to
        // destroy.
        common->DeleteObjects();
        common->SetCast(nullptr);
        manager->GetCast()->EndAnimationCycle();
        delete common;
    }
    timer->Start(65);
    EXPECT_EQ(Text(timer), "01:05");
    // Here frame 10 is the colon, where the donation strip has its dollar sign.
    const std::vector<int> frames = {0, 1, 10, 0, 5};
    for (size_t i = 0; i < frames.size(); ++i)
        EXPECT_EQ(timer->GetDigits()[i]->GetFrame(), frames[i]);
}

TEST_F(CounterWidgetsTest, TheSearchTimerCountsAndCuesOnceWhenTimeIsUp)
{
    time.SetTime(2000);
    auto* timer = new CCommonGameTimer(screen.get(), &time);
    Frame();
    timer->Start();
    Frame(1000);
    EXPECT_EQ(timer->GetUsed(), 1000);
    EXPECT_EQ(Text(timer), "00:01");
    EXPECT_TRUE(screen->cues.empty());
    // 1000 ms are left and the frame takes 1500: the timer stops, sends its cue and sets the used
    // time back to 0 instead of running below zero.
    Frame(1500);
    EXPECT_TRUE(timer->IsStopped());
    EXPECT_EQ(timer->GetUsed(), 0);
    ASSERT_EQ(screen->cues.size(), 1u);
    EXPECT_EQ(screen->cues[0].member, timer);
    EXPECT_EQ(screen->cues[0].type, CUE_TIME);
    EXPECT_EQ(screen->cues[0].value, 0);
    Frame(1000);
    Frame(1000);
    EXPECT_EQ(screen->cues.size(), 1u);
}

TEST_F(CounterWidgetsTest, TheMiniGameTimerCountsDownAndCuesOnce)
{
    auto* timer = new CGameTimer(screen.get());
    Frame();
    timer->Start(2);
    Frame(1200);
    EXPECT_EQ(timer->GetRemaining(), 800);
    // The 800 ms left are less than a whole second, so the text reads zero before the time is
    // really up.
    EXPECT_EQ(Text(timer), "00:00");
    Frame(1000);
    EXPECT_EQ(timer->GetRemaining(), 0);
    Frame(1000);
    ASSERT_EQ(screen->cues.size(), 1u);
    EXPECT_EQ(screen->cues[0].type, CUE_TIME);
    timer->Start(10);
    timer->Stop();
    EXPECT_EQ(timer->GetRemaining(), 0);
}

TEST_F(CounterWidgetsTest, DeductingTimeActsOnlyOnARunningTimerWithTimeLeft)
{
    time.SetTime(60000);
    auto* timer = new CCommonGameTimer(screen.get(), &time);
    timer->DeductTime(30); // stopped
    EXPECT_EQ(timer->GetUsed(), 0);
    EXPECT_TRUE(sounds.empty());
    EXPECT_EQ(timer->GetEffect(), nullptr);
    timer->Start();
    timer->DeductTime(30);
    // DeductTime takes seconds and GetUsed answers milliseconds, so 30 becomes 30000.
    EXPECT_EQ(timer->GetUsed(), 30000);
    EXPECT_EQ(sounds, std::vector<std::string>{"AU_TIME_DEDUCTION"});
    EXPECT_NE(timer->GetEffect(), nullptr);
    EXPECT_EQ(Text(timer), "00:30");
    // This call uses up the last 30 s. The next one finds nothing left and neither adds time nor
    // plays a sound, which keeps the count at two.
    timer->DeductTime(30);
    timer->DeductTime(30); // no time left
    EXPECT_EQ(timer->GetUsed(), 60000);
    EXPECT_EQ(sounds.size(), 2u);
}

TEST_F(CounterWidgetsTest, TimeSpentPausedIsNotCounted)
{
    time.SetTime(60000);
    auto* timer = new CCommonGameTimer(screen.get(), &time);
    Frame();
    timer->Start();
    Frame(1000);
    manager->PauseMode(true, true);
    Frame(5000);
    Frame(5000);
    manager->PauseMode(false, false);
    // The first frame after the pause adds nothing, neither the 10 s spent paused nor its own 16
    // ms. Counting goes on with the frame after it.
    Frame(16);
    EXPECT_EQ(timer->GetUsed(), 1000);
    Frame(100);
    EXPECT_EQ(timer->GetUsed(), 1100);
}

TEST_F(CounterWidgetsTest, TheChangeAnimationEndsExactlyOnTheTarget)
{
    time.SetTime(60000);
    auto* timer = new CCommonGameTimer(screen.get(), &time);
    Frame();
    // The start value is taken here, so this call has to come before the new time is set. The
    // timer is not started, so the 7 s do not run down meanwhile.
    timer->StartChangeAnimation(); // from 60 s ...
    time.SetTime(7000);            // ... to 7 s over 500 ms, in uneven frames
    // The steps add up to 547 ms. Before the last one 467 are done and 33 remain, so its 80 ms
    // overshoot the end and must be clamped to the target.
    for (int step : {17, 33, 120, 7, 90, 200, 80})
        Frame(step);
    EXPECT_EQ(timer->GetAnimLeft(), 0);
    EXPECT_EQ(timer->GetShown(), 7000);
    EXPECT_EQ(Text(timer), "00:07");
}

TEST_F(CounterWidgetsTest, DeleteObjectsTakesTheDigitsAndTheEffectOutAndDetaches)
{
    time.SetTime(60000);
    auto* box = new CCommonDonationBox(screen.get(), &donations);
    auto* timer = new CCommonGameTimer(screen.get(), &time);
    box->AddDonations(10);
    timer->Start();
    timer->DeductTime(1);
    const int before = manager->GetCast()->Size();
    // The 2 stands for the two effects, one from the gain and one from the deduction. The widgets
    // themselves are not counted, because DeleteObjects leaves them in the cast.
    const int widgetMembers = static_cast<int>(box->GetDigits().size() + timer->GetDigits().size()) + 2;
    box->DeleteObjects();
    timer->DeleteObjects();
    EXPECT_EQ(manager->GetCast()->Size(), before - widgetMembers);
    EXPECT_TRUE(box->GetDigits().empty());
    EXPECT_EQ(box->GetEffect(), nullptr);
    EXPECT_EQ(box->GetCounter(), nullptr);
    EXPECT_EQ(timer->GetCounter(), nullptr);
    EXPECT_TRUE(timer->IsStopped());
    // The link is cut on both sides: the widgets drop their counter, and the counters drop the
    // widgets from their lists.
    EXPECT_TRUE(donations.GetWidgets().empty());
    EXPECT_TRUE(time.GetWidgets().empty());
    box->Show(); // nothing is drawn again
    EXPECT_TRUE(box->GetDigits().empty());
    manager->GetCast()->EndAnimationCycle();
}

} // namespace
