// The donations, time and hints counters with the widgets and agents that keep pending amounts.
#include <gtest/gtest.h>

#include <memory>

#include "game/state/CGameDonations.h"
#include "game/state/CGameHints.h"
#include "game/state/CGameHintsAgent.h"
#include "game/state/CGameTime.h"
#include "game/widgets/CCommonDonationBox.h"
#include "game/widgets/CCommonGameTimer.h"

namespace {

// Widgets on no screen: they keep their pending amounts and draw nothing.
std::unique_ptr<CCommonDonationBox> Box(CGameDonations* counter, int pending)
{
    // A widget attaches itself to the counter on construction, so its pending amount shows in the
    // counter's total from the next line on.
    auto box = std::make_unique<CCommonDonationBox>(nullptr, counter);
    // The sign picks the call: 30 becomes AddDonations(30), -150 becomes SubtractDonations(150).
    if (pending >= 0)
        box->AddDonations(pending);
    else
        box->SubtractDonations(-pending);
    // The caller must hold on to the box, because its pending amount counts only while the box
    // lives.
    return box;
}

TEST(GameCounters, SetValueClampsAtZeroAndAnswersWhatItWasGiven)
{
    CGameHints hints;
    // SetValue hands back its argument even when it stores something else, so only GetValue tells
    // what was kept.
    EXPECT_EQ(hints.SetValue(-5), -5);
    EXPECT_EQ(hints.GetValue(), 0);
    EXPECT_EQ(hints.SetValue(7), 7);
    EXPECT_EQ(hints.GetValue(), 7);
    hints.Reset();
    EXPECT_EQ(hints.GetValue(), 0);
}

TEST(GameCounters, DonationTotalNeverShowsBelowZeroAndCommitsClampInTurn)
{
    CGameDonations donations;
    donations.SetValue(100);
    auto first = Box(&donations, 30);
    auto second = Box(&donations, -150);
    EXPECT_EQ(donations.GetTotal(), 0); // 100 + 30 - 150, not -20
    // A widget reads the shared total with the other widget's -150 in it, not its own 100 + 30.
    EXPECT_EQ(first->GetDonations(), 0);
    // The order of the commits matters: the first stores 100 + 30 = 130, then the second takes 150
    // from that and is clamped to 0. The other way round, 100 - 150 would clamp to 0 first and the
    // 30 would remain.
    EXPECT_EQ(first->CommitDonations(), 130);
    EXPECT_EQ(donations.GetValue(), 130);
    EXPECT_EQ(first->GetPending(), 0);
    second->CommitDonations();
    EXPECT_EQ(donations.GetValue(), 0);
    EXPECT_EQ(donations.GetTotal(), 0);
}

TEST(GameCounters, HintsUsedBeyondTheCounterLeaveZero)
{
    CGameHints hints;
    hints.SetValue(2);
    CGameHintsAgent agent(nullptr, &hints);
    // Three uses against a counter of 2: the difference of -1 reads as 0 before the commit and is
    // stored as 0 by it.
    for (int i = 0; i < 3; ++i)
        agent.UseHint();
    EXPECT_EQ(hints.GetHintsLeft(), 0);
    EXPECT_EQ(agent.GetHintsLeft(), 0);
    agent.CommitHints();
    EXPECT_EQ(hints.GetValue(), 0);
    EXPECT_EQ(agent.GetUsed(), 0);
}

TEST(GameCounters, TimeIsNeverClampedButReadsAsZeroLeft)
{
    CGameTime time;
    time.SetTime(-1000);
    EXPECT_EQ(time.GetValue(), -1000);
    EXPECT_EQ(time.GetTimeLeft(), 0);
    time.SetTime(5000);
    time.Subtract(7000);
    EXPECT_EQ(time.GetValue(), -2000);
    // -2147483647 - 10 lies below the smallest int, so Subtract has to stop at -2147483648.
    time.SetTime(-2147483647);
    time.Subtract(10); // sticks at the end of the range instead of wrapping
    EXPECT_EQ(time.GetValue(), -2147483647 - 1);
}

TEST(GameCounters, TimeLeftCountsEveryAttachedTimer)
{
    CGameTime time;
    time.SetTime(60000);
    CCommonGameTimer a(nullptr, &time), b(nullptr, &time);
    a.Start();
    b.Start();
    // Timers deduct seconds while the counter holds milliseconds: 60000 - 10 * 1000 - 20 * 1000 =
    // 30000, and both timers read that shared sum.
    a.DeductTime(10);
    b.DeductTime(20);
    EXPECT_EQ(time.GetTimeLeft(), 30000);
    EXPECT_EQ(a.GetTimeLeft(), 30000);
    a.DeductTime(40); // 40 s more than is left: the sum reads 0
    EXPECT_EQ(time.GetTimeLeft(), 0);
    // Deductions stay pending in the timers, so the counter's own value is untouched.
    EXPECT_EQ(time.GetValue(), 60000);
}

TEST(GameCounters, AttachingTwiceKeepsOneEntryAndRemovingAStrangerDoesNothing)
{
    CGameDonations donations, other;
    auto box = Box(&donations, 10);
    EXPECT_FALSE(donations.AddBox(box.get())); // attached by its constructor
    EXPECT_EQ(donations.GetWidgets().size(), 1u);
    EXPECT_FALSE(donations.AddBox(nullptr));
    // A refused removal must leave the box's link to its real counter alone.
    EXPECT_FALSE(other.RemoveBox(box.get()));
    EXPECT_EQ(box->GetCounter(), &donations);
    EXPECT_EQ(donations.FindWidget(box.get()), 0);
    EXPECT_TRUE(donations.RemoveBox(box.get()));
    EXPECT_EQ(box->GetCounter(), nullptr);
    EXPECT_EQ(donations.FindWidget(box.get()), -1);
    EXPECT_EQ(box->CommitDonations(), 0);
}

TEST(GameCounters, WidgetsOutlivingTheirCounterReadAndCommitNothing)
{
    auto donations = std::make_unique<CGameDonations>();
    auto hints = std::make_unique<CGameHints>();
    donations->SetValue(500);
    hints->SetValue(3);
    auto box = Box(donations.get(), 20);
    CGameHintsAgent agent(nullptr, hints.get());
    // The counters go first here, so they have to clear the links in their widgets; otherwise the
    // calls below would follow dangling pointers.
    donations.reset();
    hints.reset();
    EXPECT_EQ(box->GetCounter(), nullptr);
    EXPECT_EQ(box->GetDonations(), 0);
    EXPECT_EQ(box->CommitDonations(), 0);
    EXPECT_EQ(agent.GetCounter(), nullptr);
    EXPECT_EQ(agent.GetHintsLeft(), 0);
    agent.CommitHints();
}

TEST(GameCounters, AWidgetOrAgentDeletedFirstLeavesItsCounter)
{
    CGameDonations donations;
    CGameHints hints;
    CGameTime time;
    time.SetTime(1000);
    {
        // All three leave scope together, and each must take itself off its counter's list, or
        // later totals would read deleted objects.
        auto box = Box(&donations, 20);
        CGameHintsAgent agent(nullptr, &hints);
        CCommonGameTimer timer(nullptr, &time);
        EXPECT_EQ(donations.GetWidgets().size(), 1u);
        EXPECT_EQ(hints.GetWidgets().size(), 1u);
        EXPECT_EQ(time.GetWidgets().size(), 1u);
    }
    EXPECT_TRUE(donations.GetWidgets().empty());
    EXPECT_TRUE(hints.GetWidgets().empty());
    EXPECT_TRUE(time.GetWidgets().empty());
    // The 20 still pending disappears with its box and is not committed.
    EXPECT_EQ(donations.GetTotal(), 0);
    EXPECT_EQ(time.GetTimeLeft(), 1000);
}

} // namespace
