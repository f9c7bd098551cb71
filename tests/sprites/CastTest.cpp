/*
 * Drives a Cast and its members through hand-set times and checks what happens to them between and
 * at the ends of frames, without looking at pixels. Animate steps state scripts, moves and cues. A
 * member that leaves the cast goes out of the list at once but waits in a queue until
 * EndAnimationCycle, which hands it to its remove listener or deletes it. Many tests therefore
 * look twice, before and after that call. Ownership follows from this: a member that is handed
 * back rather than deleted must be deleted by the test itself.
 */
#include "SpriteTestSupport.h"

#include "shell/AppScript.h"
#include "sprites/CueNumbers.h"
#include "sprites/RemoveListener.h"

namespace {

class CastTest : public CastFixture {};

TEST_F(CastTest, StateScriptTiming)
{
    TestMember* m = Make(0, 0, 1);
    Step(now = 10);
    // Reset script: state 0 on the first step at least 1 ms after the delay start.
    ASSERT_EQ(m->states.size(), 1u);
    EXPECT_EQ(m->states[0].state, 0);

    // GetState changes in the call itself. The delay decides when the script is called with the
    // new state, so the log of entered states lags behind it.
    m->ChangeState(5, 0);
    EXPECT_EQ(m->GetState(), 5);
    StepTo(100);
    EXPECT_EQ(m->states.size(), 1u);  // a delay of 0 never fires

    m->ChangeState(6, 30);
    EXPECT_EQ(m->GetState(), 6);
    // The 30 ms count from the change made at 100, so the state is due at 130 and a step to 129 is
    // still one too early.
    StepTo(129);
    EXPECT_EQ(m->states.size(), 1u);
    Step(now = 130);
    ASSERT_EQ(m->states.size(), 2u);
    EXPECT_EQ(m->states[1].state, 6);
    // Once the script has run nothing is scheduled, shown as -1, and the previous state is the one
    // just entered rather than the one before it.
    EXPECT_EQ(m->GetNextState(), -1);
    EXPECT_EQ(m->GetPrevState(), 6);

    // Without arguments the state goes on by one, from 6 to 7, with a delay of 1 ms: due at 131,
    // not at 130.
    m->ChangeState();
    EXPECT_EQ(m->GetState(), 7);
    Step(now = 130);  // no time passed
    EXPECT_EQ(m->states.size(), 2u);
    Step(now = 131);
    EXPECT_EQ(m->states.back().state, 7);
}

TEST_F(CastTest, ChangeLockIgnoresChangesUntilTheScheduledStateIsEntered)
{
    TestMember* m = Make(0, 0, 1);
    Step(now = 1);
    m->ChangeState(3, 10);
    // The lock drops later changes instead of queueing them, so state 3 stays scheduled for 1 + 10
    // = 11. Entering it releases the lock, and the same change to 4 is then accepted.
    m->ChangeStateLock(true);
    m->ChangeState(4, 1);
    EXPECT_EQ(m->GetState(), 3);
    StepTo(11);
    EXPECT_EQ(m->states.back().state, 3);
    m->ChangeState(4, 1);
    EXPECT_EQ(m->GetState(), 4);
}

TEST_F(CastTest, ScriptDoesNothingOutsideACast)
{
    TestMember m(nullptr, 0, 0, 1);
    // The reset script would be due by now, as in the timing test above, but a member without a
    // cast enters no state.
    m.Animate(100);
    EXPECT_TRUE(m.states.empty());
}

TEST_F(CastTest, PriorityOrderAndInsertionAmongEquals)
{
    TestMember* a = Make(0, 0, 5);
    TestMember* b = Make(0, 0, 5);
    TestMember* c = Make(0, 0, 2);
    TestMember* d = Make(0, 0, 9);
    // Smaller priorities come first, and a new member goes ahead of those with the same priority:
    // b was made after a, so it stands before it.
    const std::vector<CastMember*> expected = {c, b, a, d};
    EXPECT_EQ(cast.GetCastMembers(), expected);
    // A plain 0 is raised to 1. The second argument lets 0 through, and values below that need
    // AllowNegativePriority first.
    a->SetPriority(0);
    EXPECT_EQ(a->GetPriority(), 1);
    EXPECT_EQ(a->GetPrevPri(), 5);
    EXPECT_EQ(cast.GetCastMembers().front(), a);
    a->SetPriority(0, true);
    EXPECT_EQ(a->GetPriority(), 0);
    d->AllowNegativePriority(true);
    d->SetPriority(-3);
    EXPECT_EQ(d->GetPriority(), -3);
    EXPECT_EQ(cast.GetCastMembers().front(), d);
    EXPECT_EQ(cast.Size(), 4);
}

TEST_F(CastTest, JoiningACastShowsEvenAZeroSizedMember)
{
    TestMember* m = Make(0, 0, 1, 0, 0);
    EXPECT_TRUE(m->IsVisible());
    m->Hide();
    // Joining the cast made the member visible whatever its size, but an explicit Show leaves one
    // of zero size hidden.
    m->Show();
    EXPECT_FALSE(m->IsVisible());
}

// Records the calls without acting on them, so that a test can check their number, their order and
// the deleting flag.
class RemoveLog : public RemoveListener {
public:
    std::vector<std::pair<CastMember*, bool>> calls;
    void Remove(CastMember* member, bool deleting) override { calls.push_back({member, deleting}); }
};

TEST_F(CastTest, SafeDeletedMembersLiveUntilTheEndOfTheFrame)
{
    bool deleted = false;
    TestMember* m = Make(0, 0, 1, 20, 20, &deleted);
    RemoveLog log;
    m->SetRemoveListener(&log);
    cast.SafeDelete(m);
    EXPECT_FALSE(cast.Contains(m));
    EXPECT_TRUE(cast.RemovedMembersContains(m));
    EXPECT_FALSE(deleted);
    cast.SafeDelete(m);  // a second time does not delete twice
    EXPECT_FALSE(deleted);
    cast.EndAnimationCycle();
    EXPECT_TRUE(deleted);
    ASSERT_EQ(log.calls.size(), 1u);
    // The member is gone by now and the logged pointer dangles, so just the flag beside it is
    // read.
    EXPECT_TRUE(log.calls[0].second);
}

TEST_F(CastTest, RemovedMembersAreHandedBackInReverseOrderAndNotDeleted)
{
    bool deletedA = false, deletedB = false;
    TestMember* a = Make(0, 0, 1, 20, 20, &deletedA);
    TestMember* b = Make(0, 0, 2, 20, 20, &deletedB);
    RemoveLog log;
    a->SetRemoveListener(&log);
    b->SetRemoveListener(&log);
    // Queues a and then b. The end of the frame works from the back of that queue, hence b is
    // reported before a.
    cast.RemoveAll();
    EXPECT_EQ(cast.Size(), 0);
    cast.EndAnimationCycle();
    EXPECT_FALSE(deletedA);
    EXPECT_FALSE(deletedB);
    ASSERT_EQ(log.calls.size(), 2u);
    EXPECT_EQ(log.calls[0].first, b);
    EXPECT_EQ(log.calls[1].first, a);
    EXPECT_FALSE(log.calls[0].second);
    EXPECT_EQ(a->GetCast(), nullptr);
    // Nobody asked for deletion, so the cast has let go of both members and the test owns them
    // again.
    delete a;
    delete b;
}

class DeleteOnCue : public CueListener {
public:
    Cast* cast = nullptr;
    int calls = 0;
    void Cue(CastMember* member, int, int) override
    {
        ++calls;
        // The member is still inside its own step when this is called. Destroying it here would
        // pull the object away from under the code that is running the cue.
        cast->SafeDelete(member);
    }
};

TEST_F(CastTest, MemberRemovedDuringItsOwnCueIsDeletedAfterTheFrame)
{
    bool deleted = false;
    TestMember* m = Make(0, 0, 1, 20, 20, &deleted);
    TestMember* other = Make(0, 0, 2);
    DeleteOnCue listener;
    listener.cast = &cast;
    m->SetCueListener(&listener);
    m->SetTimeCue(5);
    // 50 pixels in 10 ms, so the frame at 5 must leave this member at 25 if the walk survives the
    // removal of the other one.
    other->MoveTo(50, 0, 10u, false, 0.0f);
    cast.Animate(5, false, 0);
    EXPECT_EQ(listener.calls, 1);
    EXPECT_FALSE(deleted);
    EXPECT_EQ(other->GetX(), 25);  // the rest of the frame went on
    cast.Animate(6, false, 0);     // a removed member is not stepped again
    EXPECT_EQ(listener.calls, 1);
    cast.EndAnimationCycle();
    EXPECT_TRUE(deleted);
}

TEST_F(CastTest, SafeDeleteOfAnotherCastsMemberHandsItToThatCast)
{
    Cast other(nullptr, nullptr);
    bool deleted = false;
    TestMember* m = new TestMember(&other, 0, 0, 1, 20, 20, &deleted);
    // The call goes to a cast that does not hold the member. It is passed on to the one that does,
    // whose own end of frame then does the deleting.
    cast.SafeDelete(m);
    EXPECT_FALSE(deleted);
    EXPECT_TRUE(other.RemovedMembersContains(m));
    other.EndAnimationCycle();
    EXPECT_TRUE(deleted);
}

TEST_F(CastTest, SafeDeleteOfAMemberInNoCastDeletesAtOnce)
{
    bool deleted = false;
    TestMember* m = new TestMember(nullptr, 0, 0, 1, 20, 20, &deleted);
    // Without a cast there is no end of frame to wait for, so the member is destroyed inside the
    // call and the pointer must not be used after it.
    cast.SafeDelete(m);
    EXPECT_TRUE(deleted);
}

TEST_F(CastTest, MovingToAnotherCastIsNotARemoval)
{
    Cast other(nullptr, nullptr);
    TestMember* m = Make(0, 0, 1);
    RemoveLog log;
    m->SetRemoveListener(&log);
    // A direct change of cast skips the removal queue, so the listener hears nothing when the old
    // cast ends its frame.
    m->SetCast(&other);
    EXPECT_FALSE(cast.RemovedMembersContains(m));
    EXPECT_TRUE(other.Contains(m));
    cast.EndAnimationCycle();
    EXPECT_TRUE(log.calls.empty());
}

class SafeDeleteOnRemove : public RemoveListener {
public:
    Cast* cast = nullptr;
    int calls = 0;
    void Remove(CastMember* member, bool) override
    {
        ++calls;
        // Runs while the cast is handing the member back. The request has to be kept until this
        // call returns, and must not lead to a second Remove call.
        cast->SafeDelete(member);
    }
};

TEST_F(CastTest, RemoveListenerThatSafeDeletesTheMemberDeletesItOnceAfterTheCall)
{
    bool deleted = false;
    TestMember* m = Make(0, 0, 1, 20, 20, &deleted);
    SafeDeleteOnRemove listener;
    listener.cast = &cast;
    m->SetRemoveListener(&listener);
    // Leaving for no cast is queued like a Remove, without deletion; it is the listener that turns
    // it into one.
    m->SetCast(nullptr);
    cast.EndAnimationCycle();
    EXPECT_EQ(listener.calls, 1);
    EXPECT_TRUE(deleted);
}

TEST_F(CastTest, RemovedMemberStaysOutAfterTheFrame)
{
    TestMember* m = Make(0, 0, 1);
    cast.Remove(m);
    // The link to the cast is cut at the removal, not at the end of the frame.
    EXPECT_EQ(m->GetCast(), nullptr);
    cast.Animate(5, false, 0);
    cast.EndAnimationCycle();
    EXPECT_FALSE(cast.Contains(m));
    EXPECT_EQ(cast.Size(), 0);
    delete m;
}

TEST_F(CastTest, MemberMovedOnInTheFrameItLeftIsNoLongerQueuedThere)
{
    Cast other(nullptr, nullptr);
    bool deleted = false;
    TestMember* m = Make(0, 0, 1, 20, 20, &deleted);
    RemoveLog log;
    m->SetRemoveListener(&log);
    m->SetCast(nullptr);
    // Joining another cast takes the member off the queue of the one it left, so that cast no
    // longer reports or deletes it.
    m->SetCast(&other);
    EXPECT_FALSE(cast.RemovedMembersContains(m));
    cast.EndAnimationCycle();
    EXPECT_TRUE(log.calls.empty());
    EXPECT_TRUE(other.Contains(m));

    // Even one flagged for deletion: the cast that holds it now decides.
    cast.SafeDelete(m);  // goes to its own cast
    EXPECT_TRUE(other.RemovedMembersContains(m));
    // Moving on also cancels the deletion pending in the other cast, whose end of frame then finds
    // nothing to delete.
    m->SetCast(&cast);
    other.EndAnimationCycle();
    EXPECT_FALSE(deleted);
    EXPECT_TRUE(cast.Contains(m));
}

TEST_F(CastTest, DeletedMemberIsForgottenInEveryInputRole)
{
    bool deleted = false;
    TestMember* m = Make(0, 0, 1, 40, 40, &deleted);
    m->AllowInput(true);
    m->AllowDragging(true);
    cast.MouseDown(5, 5, 1);
    ASSERT_EQ(cast.GetDragObj(), m);
    // With this flag a plain removal ends in deletion instead of handing the member back.
    m->DeleteOnRemovedFromCast(true);
    cast.RemoveAll();
    cast.EndAnimationCycle();
    ASSERT_TRUE(deleted);
    EXPECT_EQ(cast.GetDragObj(), nullptr);
    // With a stale drag role, these two calls would reach the deleted member.
    cast.MouseDrag(10, 10);
    cast.MouseUp(10, 10, 1);

    // A dialog deleted without being detached first.
    bool dialogDeleted = false;
    TestMember* dialog = Make(0, 0, 1, 40, 40, &dialogDeleted);
    ASSERT_TRUE(cast.AttachDialog(dialog, false, false));
    dialog->DeleteOnRemovedFromCast(true);
    cast.RemoveAll();
    cast.EndAnimationCycle();
    ASSERT_TRUE(dialogDeleted);
    EXPECT_EQ(cast.GetDialog(), nullptr);
    Ticks::AdvanceFake(1000);
    cast.MouseDown(5, 5, 1);
    cast.MouseMove(5, 5);
}

// A member that leaves the cast in any way (removed, all removed, moved to another cast,
// deleted from outside any cast) holds no pointer role there any more, so its later deletion
// leaves nothing behind.
TEST_F(CastTest, AMemberLeavingTheCastLeavesNoPointerBehind)
{
    struct Case {
        const char* how;
        void (*leave)(Cast& cast, Cast& other, TestMember* m);
    };
    const Case cases[] = {
        {"Remove", [](Cast& cast, Cast&, TestMember* m) { cast.Remove(m); }},
        {"RemoveAll", [](Cast& cast, Cast&, TestMember*) { cast.RemoveAll(); }},
        {"moved on", [](Cast&, Cast& other, TestMember* m) { m->SetCast(&other); }},
        {"SafeDelete out of any cast", [](Cast& cast, Cast&, TestMember* m) {
             // Ending the frame first empties the queue, so SafeDelete takes the path that deletes
             // at once. It must clear roles set after the member had already left.
             cast.Remove(m);
             cast.EndAnimationCycle();
             cast.Dragging(m); // a stale role, as an owner might leave one
             cast.Tracking(m);
             cast.SafeDelete(m);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        Cast other(nullptr, nullptr);
        bool deleted = false;
        TestMember* m = Make(0, 0, 1, 40, 40, &deleted);
        m->AllowInput(true);
        m->AllowDragging(true);
        cast.MouseMove(5, 5);
        cast.MouseDown(5, 5, 1);
        // The roles must really be held before leaving, or the null checks below would pass
        // without proving anything.
        ASSERT_EQ(cast.GetDragObj(), m);
        ASSERT_EQ(cast.GetMouseOverObj(), m);
        c.leave(cast, other, m);
        EXPECT_EQ(cast.GetDragObj(), nullptr);
        EXPECT_EQ(cast.GetTrackObj(), nullptr);
        EXPECT_EQ(cast.GetMouseOverObj(), nullptr);
        cast.EndAnimationCycle();
        other.EndAnimationCycle();
        // Three outcomes meet here: the moved member still lives in the other cast, the removed
        // ones were handed back to the test, and the last case has already deleted its member.
        if (other.Contains(m))
            other.SafeDelete(m);
        else if (!deleted)
            delete m; // its owner deletes it; the cast must not touch it after
        // Carries out the SafeDelete queued just above; the earlier end of frame came too soon for
        // it.
        other.EndAnimationCycle();
        EXPECT_TRUE(deleted);
        cast.MouseDrag(10, 10);
        cast.MouseUp(10, 10, 1);
        cast.MouseMove(30, 30);
    }
}

// Raising a member for a drag keeps its place in the input roles.
TEST_F(CastTest, TheDragPriorityKeepsThePointerRoles)
{
    TestMember* m = Make(0, 0, 5, 40, 40);
    m->AllowInput(true);
    m->AllowDragging(true);
    cast.MouseMove(5, 5);
    cast.MouseDown(5, 5, 1);
    // The press lifts the member from 5 to 0, which sorts it anew in the list. That must not count
    // as leaving the cast, which would clear the roles.
    EXPECT_EQ(m->GetPriority(), 0);
    EXPECT_EQ(cast.GetDragObj(), m);
    EXPECT_EQ(cast.GetMouseOverObj(), m);
}

TEST_F(CastTest, DestroyingTheMembersTellsTheScriptOfEachOne)
{
    AppScript script(nullptr, nullptr);
    TestMember* options = Make(0, 0, 1);
    TestMember* rules = Make(0, 0, 2);
    script._optionsDialog = options;
    script._rulesDialog = rules;
    // Destroys the members at once, without waiting for the end of a frame. The script is told of
    // each one so that it can null its own pointers to them.
    cast.DestroyCastMembers(&script);
    EXPECT_EQ(cast.Size(), 0);
    EXPECT_EQ(script._optionsDialog, nullptr);
    EXPECT_EQ(script._rulesDialog, nullptr);
}

TEST_F(CastTest, PausedCastStepsOnlyUnpauseableMembers)
{
    TestMember* a = Make(0, 0, 1);
    TestMember* b = Make(0, 0, 1);
    b->SetPauseable(false);
    a->MoveTo(100, 0, 100u, false, 0.0f);
    b->MoveTo(100, 0, 100u, false, 0.0f);
    // The second argument is the paused state. Both moves cover 100 pixels in 100 ms, so at 50 the
    // unpauseable member is halfway and the other has not started.
    cast.Animate(50, true, 0);
    EXPECT_EQ(a->GetX(), 0);
    EXPECT_EQ(b->GetX(), 50);
}

TEST_F(CastTest, PauseHidesHideOnPauseMembersAndResumeShowsThem)
{
    TestMember* a = Make(0, 0, 1);
    a->HideOnPause(true);
    TestMember* b = Make(0, 0, 1);
    cast.OnPause();
    EXPECT_FALSE(a->IsVisible());
    EXPECT_TRUE(b->IsVisible());
    cast.OnResume();
    EXPECT_TRUE(a->IsVisible());
}

TEST_F(CastTest, BroadcastReachesEveryMemberOfACopy)
{
    TestMember* a = Make(0, 0, 1);
    TestMember* b = Make(0, 0, 2);
    // The sender is among the receivers: a gets its own message too.
    a->BroadcastToSiblings(a, u"event:door_clicked", 3, std::u16string(u"x"));
    ASSERT_EQ(a->messages.size(), 1u);
    ASSERT_EQ(b->messages.size(), 1u);
    EXPECT_EQ(b->messages[0], u"event:door_clicked");
}

class DestroyingMember : public TestMember {
public:
    using TestMember::TestMember;
    void OnBroadcast(CastMember* sender, const std::u16string& message, const BroadcastArgs& args) override
    {
        TestMember::OnBroadcast(sender, message, args);
        // Destroys the whole cast, this member included, so nothing after this line may touch the
        // object. That is why the base class logs the message first.
        GetCast()->DestroyCastMembers(nullptr);
    }
};

TEST_F(CastTest, BroadcastSkipsMembersDestroyedByAHandler)
{
    bool deletedA = false, deletedB = false;
    auto* front = new DestroyingMember(&cast, 0, 0, 1, 20, 20, &deletedA);
    TestMember* back = Make(0, 0, 2, 20, 20, &deletedB);
    (void)back;
    // A copied list still names the back member after the handler has destroyed it, so entries
    // have to be checked before they are called.
    cast.BroadcastToMembers(front, u"event:quit_clicked");
    EXPECT_TRUE(deletedA);
    EXPECT_TRUE(deletedB);
    EXPECT_EQ(cast.Size(), 0);
}

TEST_F(CastTest, FramesPerSecondIsTwiceTheFramesOfTheLastHalfSecond)
{
    int result = 0, frames = 0;
    // Animate returns 0 until a window closes; the limit of 40 ends the loop if that never
    // happens.
    while (frames < 40 && result == 0) {
        Ticks::AdvanceFake(17);
        result = cast.Animate(now += 17, false, 0);
        ++frames;
    }
    // The window starts at the first frame and closes on the first frame past 500 ms.
    EXPECT_EQ(frames, 31);
    // Frame 31 comes 30 * 17 = 510 ms after the first, while frame 30 is at 493 and still inside
    // the window.
    EXPECT_EQ(result, 2 * 31);
    // The next window counts from 0 again.
    for (int i = 0; i < 5; ++i) {
        Ticks::AdvanceFake(120);
        result = cast.Animate(now += 120, false, 0);
    }
    // Four frames make 480 ms and the fifth 600, so the window closes with 5 frames counted.
    EXPECT_EQ(result, 2 * 5);
}

TEST_F(CastTest, FrameTicksFollowTheTickRate)
{
    cast.SetTicksPerSecond(100.0);
    cast.Animate(15, false, 0);
    // A tick lasts 10 ms here. 15 ms are 1.5 ticks and count as 2; at 20 the total is still 2, so
    // the frame adds 0; at 30 it is 3, which adds 1.
    EXPECT_EQ(cast.GetFrameTicks(), 2);
    cast.Animate(20, false, 0);
    EXPECT_EQ(cast.GetFrameTicks(), 0);
    cast.Animate(30, false, 0);
    EXPECT_EQ(cast.GetFrameTicks(), 1);
}

TEST_F(CastTest, DirtyRectanglesLiveTwoFrames)
{
    cast.AddDirtyRect(0, 0, 10, 10, false);
    cast.AddDirtyRect(900, 0, 10, 10, false);  // off screen: dropped
    // The last argument keeps a rectangle even when it lies off screen, which makes two in the
    // list.
    cast.AddDirtyRect(900, 0, 10, 10, true);
    EXPECT_EQ(cast.GetDirtyRects().size(), 2u);
    // With false the first call keeps the rectangles and the second drops them; with true they go
    // at once.
    cast.ClearDirtyRects(false);
    EXPECT_EQ(cast.GetDirtyRects().size(), 2u);
    cast.ClearDirtyRects(false);
    EXPECT_EQ(cast.GetDirtyRects().size(), 0u);
    cast.AddDirtyRect(0, 0, 10, 10, false);
    cast.ClearDirtyRects(true);
    EXPECT_EQ(cast.GetDirtyRects().size(), 0u);
}

TEST_F(CastTest, MarkMoreDirtyMarksVisibleOverlappingMembersOnce)
{
    TestMember* a = Make(0, 0, 1);
    TestMember* b = Make(100, 100, 1);
    a->ResetDirty();
    b->ResetDirty();
    Rectangle r(10, 10, 5, 5);
    EXPECT_EQ(cast.MarkMoreDirty(&r), 1);
    EXPECT_TRUE(a->IsDirty());
    EXPECT_FALSE(b->IsDirty());
    // The result counts members newly marked, and a is dirty already, so the same rectangle now
    // gives 0.
    EXPECT_EQ(cast.MarkMoreDirty(&r), 0);
}

TEST_F(CastTest, SpecialFadeBlockSizeStaysInRange)
{
    // Runs well past 0 to 255 on both sides, so the limits of 10 and 200 are tested for values
    // outside the alpha range as well.
    for (int alpha = -100; alpha <= 400; ++alpha) {
        const int size = Cast::SpecialFadeBlockSize(alpha);
        EXPECT_GE(size, 10);
        EXPECT_LE(size, 200);
    }
    EXPECT_EQ(Cast::SpecialFadeBlockSize(156), 100);
}

TEST_F(CastTest, MovieHooksAnswerNoMovie)
{
    EXPECT_FALSE(cast.StartFullScreenFlashMovie(u"intro.swf", 1, false, 0, 0));
    EXPECT_FALSE(cast.IsFullScreenFlashMoviePlaying());
    EXPECT_EQ(cast.GetFlashFrameImage(), nullptr);
}

} // namespace
