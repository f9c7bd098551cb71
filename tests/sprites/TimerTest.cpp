/*
 * Drives a countdown timer by hand and checks the sequence of reports it sends. Each frame moves a
 * hand-set clock and lets a small host drop at most one stopped timer and then step the rest; in
 * those steps time is counted, ticks are reported and expiry happens. The timer takes its start
 * time at its first step after a start, so many tests run a zero-length frame first to fix it. The
 * later tests cover timers destroyed while running or from inside their own reports.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/GameTime.h"
#include "sprites/Timer.h"
#include "sprites/TimerHost.h"
#include "sprites/TimerListener.h"

namespace {

// A game clock the test moves by hand.
class HandClock : public GameTime {
public:
    HandClock() : GameTime(0) {}
    int Time() override { return now; }
    int now = 10000;
};

// Holds one listener call; calls without a time or tick count store 0 there. remaining is wider
// than the unsigned it comes from, so a wrapped value would show as a huge number instead of
// turning negative.
struct Report {
    std::string what;
    int id;
    long long remaining;
    int ticks;
    bool operator==(const Report& o) const {
        return what == o.what && id == o.id && remaining == o.remaining && ticks == o.ticks;
    }
};

// GoogleTest prints mismatched reports through this operator, as in ticked(7, 1900, 1).
std::ostream& operator<<(std::ostream& os, const Report& r) {
    return os << r.what << "(" << r.id << ", " << r.remaining << ", " << r.ticks << ")";
}

class Recorder : public TimerListener {
public:
    void TimerStarted(int id, unsigned remaining) override { log.push_back({"started", id, remaining, 0}); }
    void TimerAdjusted(int id, unsigned remaining) override { log.push_back({"adjusted", id, remaining, 0}); }
    void TimerPause(int id, unsigned remaining) override { log.push_back({"pause", id, remaining, 0}); }
    void TimerUnpause(int id, unsigned remaining) override { log.push_back({"unpause", id, remaining, 0}); }
    void TimerStopped(int id, unsigned remaining) override { log.push_back({"stopped", id, remaining, 0}); }
    void TimerTicked(int id, unsigned remaining, int ticks) override {
        log.push_back({"ticked", id, remaining, ticks});
    }
    void TimerExpired(int id) override { log.push_back({"expired", id, 0, 0}); }

    std::vector<std::string> Kinds() const {
        std::vector<std::string> kinds;
        for (const Report& r : log) {
            kinds.push_back(r.what);
        }
        return kinds;
    }
    std::vector<Report> log;
};

// The screen manager's share of the timer work, as the timers expect it.
class Host : public TimerHost {
public:
    // A timer started again while still listed must not be added twice, or it would be stepped
    // twice in a frame.
    void AttachTimer(Timer* timer) override {
        if (std::find(timers.begin(), timers.end(), timer) == timers.end()) {
            timers.push_back(timer);
        }
    }
    void ForgetTimer(Timer* timer) override {
        timers.erase(std::remove(timers.begin(), timers.end(), timer), timers.end());
    }
    void DoTimers() {
        // The loop has to stop after the erase, which invalidates its iterator; further stopped
        // timers wait for later frames. The pointer is saved first because Detached is called
        // after the timer has left the list.
        for (auto it = timers.begin(); it != timers.end(); ++it) {
            if ((*it)->CanDetach()) {
                Timer* dropped = *it;
                timers.erase(it);
                dropped->Detached();
                break;
            }
        }
        // A step can make a listener destroy timers, whose destructors change the live list
        // through ForgetTimer. Walking a copy keeps the iteration valid, and looking each pointer
        // up in the live list avoids stepping one that has been destroyed.
        std::vector<Timer*> copy = timers;
        for (Timer* t : copy) {
            if (std::find(timers.begin(), timers.end(), t) != timers.end()) {
                t->DoIt();
            }
        }
    }
    std::vector<Timer*> timers;
};

class TimerTest : public ::testing::Test {
protected:
    // Moves the clock and steps every attached timer once, as one frame.
    void Frame(int ms) {
        clock.now += ms;
        host.DoTimers();
    }

    // The timer comes last so that it is destroyed first: its destructor may still report to rec
    // and leave host.
    HandClock clock;
    Host host;
    Recorder rec;
    Timer timer{&clock, 7, &host, &rec};
};

TEST_F(TimerTest, CountsDownWithTicksThenStopsAndExpires) {
    timer.Start(3000, 1000);
    EXPECT_EQ(host.timers.size(), 1u);
    EXPECT_TRUE(timer.Running());
    // Frame 1 just fixes the start. Ticks come at frames 12 and 23, expiry at frame 31, and frame
    // 32 drops the timer from the host.
    for (int i = 0; i < 40; ++i) {
        Frame(100);
    }
    // The first step takes the start time; ticks need strictly more than a tick length since the
    // last one, so they come every 1100 ms of 100 ms frames; 3000 ms after the first step it ends.
    const std::vector<Report> expected = {
        {"started", 7, 3000, 0},  {"ticked", 7, 1900, 1}, {"ticked", 7, 800, 1},
        {"stopped", 7, 0, 0},     {"expired", 7, 0, 0},
    };
    EXPECT_EQ(rec.log, expected);
    EXPECT_FALSE(timer.Started());
    // A timer that is not started counts as paused, so Paused() alone does not tell a pause from a
    // stop.
    EXPECT_TRUE(timer.Paused());
    EXPECT_EQ(timer.GetTimeRemaining(), 0);
    // Stopped by expiry: the host drops it on the next frame.
    EXPECT_TRUE(host.timers.empty());
    EXPECT_FALSE(timer.CanDetach());
}

TEST_F(TimerTest, StartTimeIsTakenAtTheFirstStep) {
    timer.Start(3000, 1000);
    clock.now += 5000; // a long gap before the first frame step
    timer.DoIt();
    EXPECT_EQ(timer.GetTimeRemaining(), 3000);
    EXPECT_TRUE(timer.Running());
    Frame(250);
    EXPECT_EQ(timer.GetTimeRemaining(), 2750);
}

TEST_F(TimerTest, TickNeedsStrictlyMoreThanTheTickLength) {
    timer.Start(10000, 1000);
    Frame(0);
    Frame(1000);
    EXPECT_EQ(rec.Kinds(), (std::vector<std::string>{"started"}));
    Frame(1);
    ASSERT_EQ(rec.log.size(), 2u);
    EXPECT_EQ(rec.log[1], (Report{"ticked", 7, 8999, 1}));
    // A long frame reports how many tick lengths passed since the last tick.
    Frame(2500);
    ASSERT_EQ(rec.log.size(), 3u);
    EXPECT_EQ(rec.log[2], (Report{"ticked", 7, 6499, 2}));
    // Whole tick lengths left: 6499 / 1000 rounded down.
    EXPECT_EQ(timer.GetTicksRemaining(), 6u);
}

TEST_F(TimerTest, ZeroTickMeansNoTicks) {
    timer.Start(500, 0);
    EXPECT_EQ(timer.GetTicksRemaining(), 0u);
    for (int i = 0; i < 10; ++i) {
        Frame(100);
    }
    EXPECT_EQ(rec.Kinds(), (std::vector<std::string>{"started", "stopped", "expired"}));
}

TEST_F(TimerTest, StartWhileStartedChangesNothingAndRestartIsNotAStop) {
    timer.Start(3000, 1000);
    Frame(0);
    Frame(500);
    // Neither the 9000 nor the tick length of 10 is taken: the restart below counts from 3000, and
    // its 1200 ms report 1 tick, not 120.
    timer.Start(9000, 10);
    EXPECT_EQ(timer.GetTimeRemaining(), 2500);
    EXPECT_EQ(rec.Kinds(), (std::vector<std::string>{"started"}));

    timer.Restart();
    EXPECT_EQ(rec.Kinds(), (std::vector<std::string>{"started", "started"}));
    EXPECT_EQ(rec.log[1].remaining, 3000);
    EXPECT_FALSE(timer.CanDetach());
    EXPECT_EQ(host.timers.size(), 1u); // still attached, once
    Frame(700);                        // first step after the restart
    Frame(1200);
    EXPECT_EQ(timer.GetTimeRemaining(), 1800);
    EXPECT_EQ(rec.log.back(), (Report{"ticked", 7, 1800, 1}));
}

TEST_F(TimerTest, AddAndSubtractMoveTheRunningCount) {
    timer.Start(3000, 0);
    Frame(0);
    Frame(2000);
    ASSERT_EQ(timer.GetTimeRemaining(), 1000);

    // true caps the sum at the 3000 the timer was started with, where 1000 + 5000 would be 6000.
    // With false, further down, 2900 + 5000 gives the full 7900.
    timer.Add(5000, true);
    EXPECT_EQ(timer.GetTimeRemaining(), 3000);
    EXPECT_EQ(rec.log.back(), (Report{"adjusted", 7, 3000, 0}));
    Frame(100);
    EXPECT_EQ(timer.GetTimeRemaining(), 2900);

    timer.Add(5000, false);
    EXPECT_EQ(timer.GetTimeRemaining(), 7900);
    Frame(100);
    EXPECT_EQ(timer.GetTimeRemaining(), 7800);

    timer.Subtract(5000, true);
    EXPECT_EQ(timer.GetTimeRemaining(), 2800);
    timer.Subtract(5000, true);
    EXPECT_EQ(timer.GetTimeRemaining(), 0);
    // Reaching 0 by subtraction does not end the timer; the next step does.
    EXPECT_TRUE(timer.Running());
    Frame(16);
    EXPECT_EQ(rec.Kinds().back(), "expired");
    EXPECT_FALSE(timer.Started());
}

TEST_F(TimerTest, SubtractBelowZeroIsNeverReportedAsAHugeTime) {
    timer.Start(1000, 100);
    Frame(0);
    // 1000 - 4000 would be -3000, which an unsigned report would turn into a number of about four
    // billion; 0 is reported instead.
    timer.Subtract(4000, false);
    EXPECT_EQ(rec.log.back(), (Report{"adjusted", 7, 0, 0}));
    EXPECT_EQ(timer.GetTicksRemaining(), 0u);
    Frame(16);
    EXPECT_EQ(rec.Kinds(), (std::vector<std::string>{"started", "adjusted", "stopped", "expired"}));
    EXPECT_EQ(rec.log[2].remaining, 0);
    EXPECT_EQ(timer.GetTimeRemaining(), 0);
}

TEST_F(TimerTest, AdjustmentBeforeTheFirstStepIsKept) {
    timer.Start(3000, 0);
    timer.Add(2000, false);
    clock.now += 400;
    Frame(0);
    EXPECT_EQ(timer.GetTimeRemaining(), 5000);
    // The restart goes back to the 3000 of Start and forgets the added 2000; taking off 1000
    // leaves 2000, and the frame after it just fixes the start.
    timer.Restart();
    timer.Subtract(1000, true);
    Frame(100);
    EXPECT_EQ(timer.GetTimeRemaining(), 2000);
}

TEST_F(TimerTest, TimeSpentPausedIsNotCounted) {
    timer.Start(3000, 1000);
    Frame(0);
    Frame(800);
    timer.Pause();
    EXPECT_EQ(rec.log.back(), (Report{"pause", 7, 2200, 0}));
    EXPECT_TRUE(timer.Paused());
    EXPECT_FALSE(timer.Running());
    timer.Pause(); // already paused: no second report
    for (int i = 0; i < 40; ++i) {
        Frame(100); // far past the end: no ticks, no expiry
    }
    EXPECT_EQ(rec.Kinds(), (std::vector<std::string>{"started", "pause"}));
    timer.Unpause();
    EXPECT_EQ(rec.log.back(), (Report{"unpause", 7, 2200, 0}));
    timer.Unpause();
    Frame(0);
    EXPECT_EQ(timer.GetTimeRemaining(), 2200);
    Frame(300);
    EXPECT_EQ(timer.GetTimeRemaining(), 1900);
    // The tick clock skips the pause too: 1100 ms of running time since the first step.
    EXPECT_EQ(rec.log.back(), (Report{"ticked", 7, 1900, 1}));
    // The 1900 ms since the last tick exceed the tick length on the same step that uses up the
    // time, so a tick is reported before the stop.
    Frame(1900);
    EXPECT_EQ(rec.Kinds(), (std::vector<std::string>{"started", "pause", "unpause", "ticked", "ticked", "stopped",
                                                     "expired"}));
}

TEST_F(TimerTest, PauseAndUnpauseNeedAStartedTimer) {
    // Without a start these calls change nothing: no report, and no mark that would make the host
    // drop the timer.
    timer.Pause();
    timer.Unpause();
    timer.Stop(false);
    EXPECT_TRUE(rec.log.empty());
    EXPECT_FALSE(timer.CanDetach());
}

TEST_F(TimerTest, LoudStopMarksDetachableSilentStopDoesNot) {
    timer.Start(3000, 1000);
    Frame(0);
    Frame(500);
    timer.Stop(true);
    EXPECT_FALSE(timer.Started());
    // A silent stop leaves the timer unmarked, so the host keeps it in its list, and the next
    // start finds it there.
    EXPECT_FALSE(timer.CanDetach());
    EXPECT_EQ(rec.Kinds(), (std::vector<std::string>{"started"}));

    timer.Start(3000, 1000);
    Frame(0);
    Frame(500);
    timer.Stop(false);
    EXPECT_EQ(rec.log.back(), (Report{"stopped", 7, 2500, 0}));
    EXPECT_TRUE(timer.CanDetach());
    timer.Stop(false); // no longer started
    EXPECT_EQ(rec.log.size(), 3u);
    timer.Detached();
    EXPECT_FALSE(timer.CanDetach());
}

TEST_F(TimerTest, ManagerDropsAtMostOneStoppedTimerPerFrame) {
    Timer second(&clock, 8, &host, &rec);
    Timer third(&clock, 9, &host, &rec);
    timer.Start(500, 0);
    second.Start(500, 0);
    third.Start(5000, 0);
    Frame(0);
    Frame(600); // the first two expire in the same frame
    EXPECT_TRUE(timer.CanDetach());
    EXPECT_TRUE(second.CanDetach());
    // Expiry happens in the stepping half of the frame, after the dropping half, so both marked
    // timers are still listed.
    EXPECT_EQ(host.timers.size(), 3u);
    Frame(16);
    EXPECT_EQ(host.timers, (std::vector<Timer*>{&second, &third}));
    EXPECT_FALSE(timer.CanDetach());
    Frame(16);
    EXPECT_EQ(host.timers, (std::vector<Timer*>{&third}));
    EXPECT_EQ(third.GetTimeRemaining(), 5000 - 632);
}

TEST_F(TimerTest, DestroyingARunningTimerReportsTheStopAndLeavesTheHost) {
    auto other = std::make_unique<Timer>(&clock, 3, &host, &rec);
    other->Start(2000, 0);
    Frame(0);
    Frame(400);
    other.reset();
    EXPECT_EQ(rec.log.back(), (Report{"stopped", 3, 1600, 0}));
    EXPECT_TRUE(host.timers.empty());
    Frame(16); // nothing left to step
}

// A listener may destroy the timer when told it stopped; the step must not touch it afterwards.
class Destroyer : public Recorder {
public:
    void TimerStopped(int id, unsigned remaining) override {
        Recorder::TimerStopped(id, remaining);
        owned.reset();
    }
    std::unique_ptr<Timer> owned;
};

TEST_F(TimerTest, ListenerMayDestroyTheTimerWhenItStops) {
    Destroyer destroyer;
    destroyer.owned = std::make_unique<Timer>(&clock, 4, &host, &destroyer);
    destroyer.owned->Start(100, 0);
    Frame(0);
    Frame(200);
    EXPECT_EQ(destroyer.owned, nullptr);
    // The run is already over when the stop is reported, so the destructor adds no second one, and
    // the expiry is still announced after the timer is gone.
    EXPECT_EQ(destroyer.Kinds(), (std::vector<std::string>{"started", "stopped", "expired"}));
    EXPECT_TRUE(host.timers.empty());
}

// A listener may also destroy the timer when told of a tick, even on the step that ends it.
class TickDestroyer : public Recorder {
public:
    void TimerTicked(int id, unsigned remaining, int ticks) override {
        Recorder::TimerTicked(id, remaining, ticks);
        // Here the timer is still running, so its destructor reports a stop to this same listener
        // from inside the tick report.
        owned.reset();
    }
    std::unique_ptr<Timer> owned;
};

TEST_F(TimerTest, ListenerMayDestroyTheTimerWhenItTicks) {
    for (int lastFrame : {300, 5000}) { // a tick alone; a tick on the step that expires it
        SCOPED_TRACE(lastFrame);
        TickDestroyer destroyer;
        destroyer.owned = std::make_unique<Timer>(&clock, 5, &host, &destroyer);
        destroyer.owned->Start(1000, 200);
        Frame(0);
        // With 300, one tick is due and 700 ms remain; with 5000, tick and expiry are due
        // together, and the destroyed timer must not go on to report the expiry.
        Frame(lastFrame);
        EXPECT_EQ(destroyer.owned, nullptr);
        // The destructor reports the stop; the step that was running says nothing more.
        EXPECT_EQ(destroyer.Kinds(), (std::vector<std::string>{"started", "ticked", "stopped"}));
        EXPECT_TRUE(host.timers.empty());
        Frame(16);
    }
}

TEST(TimerAlone, WorksWithoutListenerOrHost) {
    HandClock clock;
    Timer timer(&clock, 1, nullptr, nullptr);
    EXPECT_EQ(timer.GetID(), 1);
    EXPECT_EQ(timer.GetTimeRemaining(), 60);
    EXPECT_FALSE(timer.Started());
    EXPECT_TRUE(timer.Paused());
    timer.Start(100, 10);
    timer.DoIt();
    clock.now += 150;
    // Both a tick and the expiry fall due here with nobody to tell; the timer ends and is marked
    // all the same.
    timer.DoIt();
    EXPECT_FALSE(timer.Started());
    EXPECT_TRUE(timer.CanDetach());
}

} // namespace
