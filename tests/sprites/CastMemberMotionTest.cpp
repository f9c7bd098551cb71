/*
 * Runs cast members through timed moves, velocity, fades, blinking, scaling, rotation and skewed
 * hit tests, and checks where they stand after chosen clock values. Most cases start a motion, set
 * the shared clock `now` and call Step with it, so a single jump is enough to reach the middle or
 * the end of a motion. End cues are collected by recorders, either the fixture's `cues` or a local
 * one passed with the call. The step in which an end is reported matters: moves report it one step
 * after landing, while fades, scaling and timed rotation report it in the landing step.
 */
#include "SpriteTestSupport.h"

#include <climits>
#include <cmath>

#include "sprites/CueNumbers.h"
#include "sprites/Receiver.h"

namespace {

class MotionTest : public CastFixture {};

// The move starts at 100 and lasts 1000 ms, so at 600 it is half way, at (50, 25). At 1100 the
// member is on its target but still counts as moving; the following step finds it there, ends the
// move and sends the cue. Code waiting for IsMoving to turn false therefore sees the end one step
// after the last change of position.
TEST_F(MotionTest, TimedMoveLandsOnTheLastStepAndCuesOnTheNext)
{
    TestMember* m = Make(0, 0, 1);
    m->SetCueListener(&cues);
    Step(now = 100);
    m->SetMoveCue();
    m->MoveTo(100, 50, 1000u, false, 0.0f);
    EXPECT_TRUE(m->IsMoving());
    Step(now = 600);
    EXPECT_EQ(m->GetX(), 50);
    EXPECT_EQ(m->GetY(), 25);
    Step(now = 1100);
    EXPECT_EQ(m->GetX(), 100);
    EXPECT_EQ(m->GetY(), 50);
    EXPECT_TRUE(m->IsMoving());
    EXPECT_EQ(cues.Count(CUE_MOVE_ENDED), 0);
    // A single millisecond is enough, since the end hangs on the next step and not on further time
    // passing.
    Step(now = 1101);
    EXPECT_FALSE(m->IsMoving());
    ASSERT_EQ(cues.Count(CUE_MOVE_ENDED), 1);
    EXPECT_EQ(cues.cues[0].member, m);
    EXPECT_EQ(cues.cues[0].time, 1101u);
    // Disarmed: a second move sends nothing.
    m->MoveTo(0, 0, 10u, false, 0.0f);
    StepTo(1200);
    EXPECT_EQ(cues.Count(CUE_MOVE_ENDED), 1);
}

// Dirty rectangles are the measure of work here: a move of one pixel costs two of them, a move to
// the same place none.
TEST_F(MotionTest, AMoveToThePlaceItHasMarksNothingAndASlowGlideOnlyWhenAPixelIsCrossed)
{
    TestMember* m = Make(10, 10, 1);
    Step(now = 100);
    cast.ClearDirtyRects(true);
    m->Move(10, 10);
    EXPECT_TRUE(cast.GetDirtyRects().empty());
    m->Move(11, 10);
    EXPECT_EQ(cast.GetDirtyRects().size(), 2u); // where it was and where it is
    cast.ClearDirtyRects(true);
    // Two pixels in a second: most steps leave it on the same pixel and mark nothing.
    m->MoveTo(13, 10, 1000u, false, 0.0f);
    int marked = 0;
    // A hundred steps of 10 ms cover the whole glide. The list is emptied after each step, so
    // `marked` counts the steps that marked something and not the rectangles.
    for (unsigned t = 110; t <= 1100; t += 10) {
        Step(now = t);
        if (!cast.GetDirtyRects().empty())
            ++marked;
        cast.ClearDirtyRects(true);
    }
    EXPECT_EQ(m->GetX(), 13);
    // From 11 to 13 only two pixel borders are crossed; a limit of 4 leaves room for rounding and
    // is still far below the hundred steps taken.
    EXPECT_LE(marked, 4);
}

// With a duration of 0 the fraction elapsed / duration has no value, so the first step must go
// straight to the target. The end still follows the usual order, with the cue on the second step.
TEST_F(MotionTest, ZeroDurationMoveLandsAtOnceWithoutDividingByZero)
{
    TestMember* m = Make(0, 0, 1);
    m->SetCueListener(&cues);
    m->SetMoveCue();
    m->MoveTo(40, 40, 0u, TT_EASE_IN_OUT, 1.0f);
    Step(now = 1);
    EXPECT_EQ(m->GetX(), 40);
    Step(now = 2);
    EXPECT_EQ(cues.Count(CUE_MOVE_ENDED), 1);
}

TEST_F(MotionTest, EasedMoveFollowsTheCurveAndPositionsTruncate)
{
    TestMember* m = Make(0, 0, 1);
    m->MoveTo(-100, 200, 1000u, TT_LOG_EASE_OUT, 1.0f);
    Step(now = 500);
    const double v = CastMember::GetTimeTransformValue(0.5, TT_LOG_EASE_OUT, nullptr, 1.0, 100);
    // The expected place is narrowed to float and then cut toward zero, in that order. Cutting
    // differs from rounding down on the negative axis: -70.7 gives -70, not -71.
    EXPECT_EQ(m->GetX(), static_cast<int>(static_cast<float>(-100 * v)));
    EXPECT_EQ(m->GetY(), static_cast<int>(static_cast<float>(200 * v)));
    // Progress is the plain share of time, 500 / 1000, and not the value of the curve.
    EXPECT_DOUBLE_EQ(m->GetProgress(), 0.5);
}

// At 200 ms a fifth of the way is done, 4000, which is still inside the field. At 300 ms the next
// place would be 6000, so the member is put on its target at once, although 700 ms are left, and
// the move ends on the step after that.
TEST_F(MotionTest, MoveLeavingTheFieldEndsOnTheTarget)
{
    TestMember* m = Make(0, 0, 1);
    m->MoveTo(20000, 0, 1000u, false, 0.0f);
    Step(now = 200);
    EXPECT_EQ(m->GetX(), 4000);
    Step(now = 300);  // 6000 would leave -1000..5000
    EXPECT_EQ(m->GetX(), static_cast<short>(20000));
    Step(now = 301);
    EXPECT_FALSE(m->IsMoving());
}

// The way from (0, 0) to (30, 40) is 50 pixels long, so a speed of 10 covers a fifth of it per
// step: (6, 8), then (12, 16). The clock advances by only 1 ms each time, which shows that steps
// count here and not time.
TEST_F(MotionTest, SpeedMoveCoversSpeedPixelsPerFrameAndLandsWhenSpeedExceedsDistance)
{
    TestMember* m = Make(0, 0, 1);
    m->MoveTo(30, 40, 0u, true, 10.0f);
    Step(now = 1);
    EXPECT_EQ(m->GetX(), 6);
    EXPECT_EQ(m->GetY(), 8);
    Step(now = 2);
    EXPECT_EQ(m->GetX(), 12);
    TestMember* fast = Make(0, 0, 1);
    // A full step of 80 pixels would end at (48, 64), beyond the target; the move has to stop on
    // (30, 40) instead.
    fast->MoveTo(30, 40, 0u, true, 80.0f);
    Step(now = 3);
    EXPECT_EQ(fast->GetX(), 30);
    EXPECT_EQ(fast->GetY(), 40);
    Step(now = 4);
    EXPECT_FALSE(fast->IsMoving());
}

// Counts the end calls, so that a missing call and a repeated one both show.
class EndReceiver : public Receiver {
public:
    int ended = 0;
    void ReceiverMoveEnded(CastMember*) override { ++ended; }
};

// The receiver is told in the same order as a cue listener: silence in the landing step at 100,
// the call in the step at 101.
TEST_F(MotionTest, ReceiverHearsTheEndOfAMoveOnTheStepAfterLanding)
{
    TestMember* m = Make(0, 0, 1);
    EndReceiver r;
    m->SetReceiver(&r);
    m->MoveTo(10, 0, 100u, false, 0.0f);
    Step(now = 100);
    EXPECT_EQ(r.ended, 0);
    Step(now = 101);
    EXPECT_EQ(r.ended, 1);
}

// At 100 pixels per second a step of 50 ms moves the member 5 pixels. Taken in full, the gap of
// 2000 ms would carry it from 10 to 210; the cap leaves it at 15 and still moving.
TEST_F(MotionTest, VelocityWithoutGravityAndStallCompensation)
{
    TestMember* m = Make(0, 100, 1);
    Step(now = 10);
    m->SetVelocity(100.0f, 0.0f, false, 0, 0);
    Step(now = 60);
    EXPECT_EQ(m->GetX(), 5);
    Step(now = 110);
    EXPECT_EQ(m->GetX(), 10);
    // Stalled two seconds: counts as 50 ms.
    Step(now = 2110);
    EXPECT_EQ(m->GetX(), 15);
    EXPECT_TRUE(m->IsMoving());
}

TEST_F(MotionTest, VelocityUnderGravityAndLeavingTheField)
{
    TestMember* m = Make(0, 0, 1);
    m->SetVelocity(0.0f, 0.0f, false, 600, 0);
    m->SetVelY(0.0f);
    // This last call sets the motion that is measured: its speed of 1 is the first term of the 301
    // expected below.
    m->SetVelocity(0.0f, 1.0f, false, 600, 0);
    for (unsigned t = 100; t <= 1000; t += 100)
        Step(now = t);
    // y = 1 * 1 + 600 * 1 / 2
    EXPECT_EQ(m->GetY(), 301);
    EXPECT_TRUE(m->IsMovingDown());
    // The member reaches 4804 after 4 s and would pass 5000 before 4.1 s, so these steps run well
    // beyond the edge. The position must not be left outside the field, and one more step is given
    // for the motion to end.
    for (unsigned t = 1100; t <= 5000; t += 100)
        Step(now = t);
    EXPECT_LE(m->GetY(), 5000);
    Step(now += 100);
    EXPECT_FALSE(m->IsMoving());
}

// A last argument of -1 brakes at 600 pixels per second squared against the direction of travel.
// After 0.1 s the speed is 300 - 600 * 0.1 = 240.
TEST_F(MotionTest, SystemBrakingWorksAgainstTheMotion)
{
    TestMember* m = Make(0, 0, 1);
    m->SetVelocity(300.0f, 0.0f, false, 0, -1);
    Step(now = 100);
    // x = 300 * 0.1 - 600 * 0.01 / 2
    EXPECT_EQ(m->GetX(), 27);
    EXPECT_FLOAT_EQ(m->GetCurVelX(), 240.0f);
    // Resetting ends the motion at once; no further step is needed, unlike the end of a move.
    m->ResetVelocity();
    EXPECT_FALSE(m->IsMoving());
    // The mirrored run starts from 27 and must cover the same 27 pixels back to 0, which holds
    // only if the braking changes sign with the speed.
    m->SetVelocity(-300.0f, 0.0f, false, 0, -1);
    Step(now = 200);
    EXPECT_EQ(m->GetX(), 27 - 27);
}

// One second at -300 turns a speed of 50 into -250, and a negative vertical speed points up.
// Starting at 3000 keeps the member well inside the field meanwhile.
TEST_F(MotionTest, CurrentVerticalSpeedFollowsANegativeGravity)
{
    TestMember* m = Make(0, 3000, 1);
    Step(now = 10);
    m->SetVelocity(0.0f, 50.0f, false, -300, 0);
    for (unsigned t = 110; t <= 1010; t += 100)
        Step(now = t);
    EXPECT_FLOAT_EQ(m->GetCurVelY(), 50.0f - 300.0f);
    EXPECT_FALSE(m->IsMovingDown());
}

TEST_F(MotionTest, TimedMoveReplacesAVelocityMotion)
{
    TestMember* m = Make(0, 100, 1);
    m->SetCueListener(&cues);
    Step(now = 10);
    m->SetVelocity(100.0f, 0.0f, false, 0, 0);
    Step(now = 60);
    ASSERT_EQ(m->GetX(), 5);
    m->SetMoveCue();
    // The move starts from where the velocity left the member, (5, 100). Half way to (200, 300) is
    // (102.5, 200), which is cut to 102. The velocity is dropped by the call itself, before any
    // step, so the two motions never add up.
    m->MoveTo(200, 300, 100u, TT_LINEAR);
    EXPECT_FALSE(m->HasVelocity());
    Step(now = 110);
    EXPECT_EQ(m->GetX(), 102);
    EXPECT_EQ(m->GetY(), 200);
    Step(now = 160);
    Step(now = 161);
    EXPECT_EQ(m->GetX(), 200);
    EXPECT_EQ(m->GetY(), 300);
    EXPECT_EQ(cues.Count(CUE_MOVE_ENDED), 1);
    EXPECT_FALSE(m->IsMoving());
}

// Half of 255 is 127.5, stored as 127. The fade ends and cues in the step that reaches the target,
// and the cue goes to the listener given with the call.
TEST_F(MotionTest, FadeInReachesTheTargetAndCuesItsOwnListener)
{
    TestMember* m = Make(0, 0, 1);
    RecordingCues fadeCues;
    m->SetAlpha(0);
    m->FadeIn(255, 100u, &fadeCues);
    Step(now = 50);
    EXPECT_EQ(m->GetAlpha(), 127);
    EXPECT_TRUE(m->FadingIn());
    Step(now = 100);
    EXPECT_EQ(m->GetAlpha(), 255);
    EXPECT_FALSE(m->Fading());
    ASSERT_EQ(fadeCues.Count(CUE_FADE_ENDED), 1);
    EXPECT_EQ(fadeCues.cues[0].member, m);
}

// The size of the difference, 100, is added and not subtracted: 200 becomes 250 half way and is
// then held at 255. The target of 100 is not met on the way up, so the fade keeps running until
// FadeStop.
TEST_F(MotionTest, FadeInTowardALowerAlphaRaisesAndNeverEndsUntilStopped)
{
    TestMember* m = Make(0, 0, 1);
    m->SetAlpha(200);
    m->FadeIn(100, 100u, nullptr);
    Step(now = 50);
    EXPECT_EQ(m->GetAlpha(), 250);
    Step(now = 200);
    EXPECT_EQ(m->GetAlpha(), 255);
    EXPECT_TRUE(m->Fading());
    m->FadeStop();
    EXPECT_FALSE(m->Fading());
}

TEST_F(MotionTest, FadeHideHidesAtTheEndAndZeroDurationIsOne)
{
    TestMember* m = Make(0, 0, 1);
    RecordingCues fadeCues;
    // A duration of 0 is taken as 1 ms, so the step at 1 completes the fade and hides the member.
    m->FadeHide(0u, &fadeCues);
    EXPECT_TRUE(m->FadingOut());
    Step(now = 1);
    EXPECT_EQ(m->GetAlpha(), 0);
    EXPECT_FALSE(m->IsVisible());
    EXPECT_EQ(fadeCues.Count(CUE_FADE_ENDED), 1);
}

TEST_F(MotionTest, BlinkThreeTimesEndsShownWithOneCue)
{
    TestMember* m = Make(0, 0, 1);
    m->SetCueListener(&cues);
    m->SetBlinkCue();
    m->SetBlinkRate(10, 20);
    int hides = 0;
    bool wasVisible = true;
    m->Blink(3);
    for (int i = 0; i < 300; ++i) {
        // Steps of one millisecond let the loop see each change from shown to hidden; a longer
        // step could jump over a short phase. The loop runs on after the third blink, so an extra
        // hide or a second cue would be counted.
        Step(++now);
        if (wasVisible && !m->IsVisible())
            ++hides;
        wasVisible = m->IsVisible();
    }
    EXPECT_EQ(hides, 3);
    EXPECT_TRUE(m->IsVisible());
    EXPECT_EQ(cues.Count(CUE_BLINK_ENDED), 1);
}

TEST_F(MotionTest, BlinkWithHideAfterBlinkEndsHidden)
{
    TestMember* m = Make(0, 0, 1);
    m->HideAfterBlink(true);
    m->Blink(1, 10);
    StepTo(300);
    EXPECT_FALSE(m->IsVisible());
}

// Half way from 1 to 2 is 1.5 in both directions. The later steps make sure the cue is not sent
// again once the target is reached.
TEST_F(MotionTest, TimedScaleEndsWithCueFourAtTheTarget)
{
    TestMember* m = Make(0, 0, 1);
    RecordingCues scaleCues;
    m->ScaleTo(2.0f, 100, &scaleCues, 0.0f);
    Step(now = 50);
    EXPECT_FLOAT_EQ(m->GetScaleX(), 1.5f);
    EXPECT_FLOAT_EQ(m->GetScaleY(), 1.5f);
    Step(now = 100);
    EXPECT_FLOAT_EQ(m->GetScaleX(), 2.0f);
    EXPECT_EQ(scaleCues.Count(CUE_SCALE_ENDED), 1);
    StepTo(200);
    EXPECT_EQ(scaleCues.Count(CUE_SCALE_ENDED), 1);
}

// A vertical factor of 0 takes over the horizontal one as given, before it is limited, so 20 stays
// 20 vertically while the horizontal factor is held at 10. The lower limit of 0.1 shows in both.
TEST_F(MotionTest, SetScaleClampsTheHorizontalFactorOnly)
{
    TestMember* m = Make(0, 0, 1);
    m->SetScale(20.0f, 0.0f);
    EXPECT_FLOAT_EQ(m->GetScaleX(), 10.0f);
    EXPECT_FLOAT_EQ(m->GetScaleY(), 20.0f);
    m->SetScale(0.01f, 0.01f);
    EXPECT_FLOAT_EQ(m->GetScaleX(), 0.1f);
    EXPECT_FLOAT_EQ(m->GetScaleY(), 0.1f);
}

TEST_F(MotionTest, TimedRotationStoresTheNegatedAngleAndCuesFive)
{
    TestMember* m = Make(0, 0, 1);
    RecordingCues rotCues;
    // The stored angle has the opposite sign of the requested one: 90 passes -45 half way and ends
    // at -90.
    m->RotateTo(90.0f, 100, &rotCues);
    Step(now = 50);
    EXPECT_FLOAT_EQ(m->GetRotation(), -45.0f);
    Step(now = 100);
    EXPECT_FLOAT_EQ(m->GetRotation(), -90.0f);
    EXPECT_EQ(rotCues.Count(CUE_ROTATION_ENDED), 1);
    // Zero duration lands on the next step.
    m->RotateTo(0.0f, 0, &rotCues);
    Step(now = 101);
    EXPECT_FLOAT_EQ(m->GetRotation(), 0.0f);
    EXPECT_EQ(rotCues.Count(CUE_ROTATION_ENDED), 2);
}

TEST_F(MotionTest, ContinuousRotationClampsTheIncrementAndStopsAtZero)
{
    TestMember* m = Make(0, 0, 1);
    m->Rotate(400.0f, 10);
    EXPECT_FLOAT_EQ(m->GetRotatingIncrement(), 360.0f);
    m->Rotate(90.0f, 10);
    Step(now = 10);
    EXPECT_FLOAT_EQ(m->GetRotation(), 90.0f);
    // Stopping this way lets the turn finish: 180, 270 and 360 still follow at 10 ms intervals,
    // then the angle returns to 0 and stays there.
    m->StopRotating(true);
    Step(now = 20);
    EXPECT_FLOAT_EQ(m->GetRotation(), 180.0f);
    Step(now = 30);
    Step(now = 40);
    EXPECT_FLOAT_EQ(m->GetRotation(), 360.0f);
    Step(now = 50);
    EXPECT_FLOAT_EQ(m->GetRotation(), 0.0f);
    Step(now = 60);
    EXPECT_FLOAT_EQ(m->GetRotation(), 0.0f);
}

// The shift moves the start of the move from 0 to 1000 and the time cue from 100 to 1100. Without
// it the step at 1050 would land the member at once; with it the member stays half way and both
// timers run out at 1100.
TEST_F(MotionTest, PauseShiftMovesEveryRunningTimerForward)
{
    TestMember* m = Make(0, 0, 1);
    m->SetCueListener(&cues);
    m->MoveTo(100, 0, 100u, false, 0.0f);
    m->SetTimeCue(100);
    Step(now = 50);
    EXPECT_EQ(m->GetX(), 50);
    m->AdjustPauseTimes(1000);
    Step(now = 1050);
    EXPECT_EQ(m->GetX(), 50);
    Step(now = 1099);
    EXPECT_EQ(cues.Count(CUE_TIME), 0);
    Step(now = 1100);
    EXPECT_EQ(m->GetX(), 100);
    EXPECT_EQ(cues.Count(CUE_TIME), 1);
}

// At a skew of 50 the top row of a member 100 wide loses 25 pixels on each side, so columns 25 to
// 74 remain.
TEST_F(MotionTest, SkewedContainsFollowsTheTrapezoid)
{
    TestMember* m = Make(0, 0, 1, 100, 11);
    m->SetSkew(50.0, true);
    // Bottom row keeps the full width, top row loses half of it.
    EXPECT_TRUE(m->Contains(0, 10));
    EXPECT_TRUE(m->Contains(99, 10));
    EXPECT_FALSE(m->Contains(10, 0));
    EXPECT_TRUE(m->Contains(25, 0));
    EXPECT_FALSE(m->Contains(24, 0));
    EXPECT_TRUE(m->Contains(74, 0));
    EXPECT_FALSE(m->Contains(75, 0));
    m->SetSkew(101.0, true);
    EXPECT_EQ(m->GetSkew(), 50);
    // NaN fails every ordered comparison, so the range check must be one that refuses it; like
    // 101, it leaves the old skew in place.
    m->SetSkew(std::nan(""), true);
    EXPECT_EQ(m->GetSkew(), 50);
    m->SetSkew(0.0, true);
    EXPECT_TRUE(m->Contains(0, 0));
    EXPECT_FALSE(m->Contains(100, 0));
    EXPECT_FALSE(m->Contains(0, 11));
}

} // namespace

// A centre at the edge of the int range (a position from a file) asks for the corner at the
// edge, never wrapped round to the other end.
class MovedMember : public TestMember {
public:
    using TestMember::TestMember;
    // Keeps the coordinates as they are asked for, before the base class handles them, so a test
    // can compare them over the full int range.
    void OnMove(int x, int y, bool stepped) override
    {
        moved = {x, y};
        TestMember::OnMove(x, y, stepped);
    }
    std::pair<int, int> moved;
};

// Half the size, 10 by 5, is taken off the centre. INT_MIN + 3 - 10 would fall below the range and
// stays at INT_MIN, while near INT_MAX the subtraction fits and gives the exact corner.
TEST_F(MotionTest, CentringAtTheEdgeOfTheIntRangeSticksThere)
{
    auto* m = new MovedMember(&cast, 0, 0, 1, 20, 10);
    m->CenterAt(INT_MIN + 3, INT_MIN, true);
    EXPECT_EQ(m->moved, std::make_pair(INT_MIN, INT_MIN));
    m->CenterAt(INT_MAX, INT_MAX - 2, true);
    EXPECT_EQ(m->moved, std::make_pair(INT_MAX - 10, INT_MAX - 7));
    m->CenterAt(100, 50, true);
    EXPECT_EQ(m->moved, std::make_pair(90, 45));
    EXPECT_EQ(m->GetX(), 90);
}
