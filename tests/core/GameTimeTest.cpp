/*
 * Drives the pausable clock from a fake tick count, so each expected time is exact. A clock shows
 * the ticks minus the spans it was stopped. Under a test slow factor, all clocks share one
 * simulated tick that moves by one per read, so the number and order of Time() calls matter.
 */
#include <gtest/gtest.h>

#include "core/GameTime.h"
#include "core/Ticks.h"

namespace {

class GameTimeTest : public ::testing::Test {
protected:
    void SetUp() override { Ticks::SetFake(100000); }
    void TearDown() override {
        // The factor and the fake ticks are shared by the whole process and would otherwise reach
        // the next test.
        GameTime::SetTestSlow(0);
        Ticks::ClearFake();
    }
};

TEST_F(GameTimeTest, AFreshClockReadsTheTickCount) {
    GameTime clock(0);
    EXPECT_FALSE(clock.Stopped());
    EXPECT_EQ(clock.Time(), 100000);
    Ticks::AdvanceFake(250);
    EXPECT_EQ(clock.Time(), 100250);
}

TEST_F(GameTimeTest, AStoppedSpanIsLeftOut) {
    GameTime clock(0);
    Ticks::AdvanceFake(2000);
    clock.Stop();
    EXPECT_TRUE(clock.Stopped());
    Ticks::AdvanceFake(5000);
    EXPECT_EQ(clock.Time(), 102000);
    clock.Start();
    Ticks::AdvanceFake(1000);
    // The ticks stand at 108000, so the clock shows 103000.
    EXPECT_EQ(clock.Time(), static_cast<int>(Ticks::Now()) - 5000);
}

TEST_F(GameTimeTest, DoubleStopBanksOnceAndDoubleStartStartsOnce) {
    GameTime clock(0);
    Ticks::AdvanceFake(100);
    clock.Stop();
    Ticks::AdvanceFake(100);
    // A second Stop must not bank again: the clock keeps 100100, not 100200. Likewise the second
    // Start must not drop the 50 ticks already run.
    clock.Stop();
    EXPECT_EQ(clock.Time(), 100100);
    clock.Start();
    Ticks::AdvanceFake(50);
    clock.Start();
    Ticks::AdvanceFake(50);
    EXPECT_EQ(clock.Time(), 100200);
}

TEST_F(GameTimeTest, AClockThatIsNotPausableIgnoresStop) {
    GameTime clock(0);
    clock.SetPausable(false);
    clock.Stop();
    EXPECT_FALSE(clock.Stopped());
    Ticks::AdvanceFake(10);
    EXPECT_EQ(clock.Time(), 100010);
}

TEST_F(GameTimeTest, TestSlowAdvancesOneSharedTickPerRead) {
    GameTime::SetTestSlow(1);
    GameTime a(1);
    GameTime b(1);
    // The real tick count no longer matters.
    Ticks::AdvanceFake(60000);
    EXPECT_EQ(a.Time(), 100001);
    EXPECT_EQ(a.Time(), 100002);
    EXPECT_EQ(b.Time(), 100003);
}

TEST_F(GameTimeTest, TestSlowStopAndStartUseTheSimulatedTicks) {
    GameTime::SetTestSlow(1);
    GameTime clock(1);
    EXPECT_EQ(clock.Time(), 100001);
    clock.Stop(); // banks 100001
    Ticks::AdvanceFake(60000);
    EXPECT_EQ(clock.Time(), 100001); // still read: the shared tick moves to 100002
    GameTime other(1);
    EXPECT_EQ(other.Time(), 100003);
    clock.Start(); // starts at 100003
    // This read moves the shared tick to 100004, one past the start, which is added to the banked
    // 100001.
    EXPECT_EQ(clock.Time(), 100002);
}

TEST_F(GameTimeTest, ConstructingAClockWithTheSameFactorDoesNotRestartTheSimulatedTick) {
    GameTime first(2);
    EXPECT_EQ(first.Time(), 100001);
    Ticks::AdvanceFake(1000);
    GameTime second(2);
    // A restart from the current ticks would give 101001 here.
    EXPECT_EQ(second.Time(), 100002);
    EXPECT_EQ(GameTime::GetTestSlow(), 2);
    GameTime normal(0);
    EXPECT_EQ(GameTime::GetTestSlow(), 0);
    EXPECT_EQ(normal.Time(), 101000);
}

// Uses no fixture, since it has to begin with the real tick count.
TEST(TicksTest, AnswersTheSdlTickCountUnlessFaked) {
    EXPECT_FALSE(Ticks::IsFake());
    const uint32_t a = Ticks::Now();
    const uint32_t b = Ticks::Now();
    EXPECT_GE(b, a);
    Ticks::SetFake(7);
    Ticks::AdvanceFake(3);
    EXPECT_EQ(Ticks::Now(), 10u);
    // A wait on the fake clock moves it on instead of sleeping.
    Ticks::Sleep(500);
    EXPECT_EQ(Ticks::Now(), 510u);
    Ticks::ClearFake();
    EXPECT_GE(Ticks::Now(), b);
}

} // namespace
