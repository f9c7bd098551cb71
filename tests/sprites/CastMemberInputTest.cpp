/*
 * Plays mouse, hover, key and joystick-button input into a Cast and checks who gets it: a member,
 * a dialog, a drop receiver or the input catcher. The member helpers put members into the shared
 * cast; the tests then call the cast's input methods directly and read counters that the small
 * subclasses below keep. Time is driven by hand on two paths: Ticks::AdvanceFake for click limits
 * and the dialog guard, Step or StepTo for glides and fades. Deletions are checked after
 * EndAnimationCycle, and the static tooltip hooks are put back at the end of the tests that set
 * them.
 */
#include "SpriteTestSupport.h"

#include "sprites/CueNumbers.h"
#include "sprites/DialogAttachListener.h"
#include "sprites/DraggingListener.h"
#include "sprites/InputCatcher.h"
#include "sprites/Receiver.h"

namespace {

class InputTest : public CastFixture {
protected:
    // Sets no cue listener, so a test that counts cues needs Draggable instead. Tracking is left
    // as Make gives it, which is on: a member from Make with nothing but input allowed becomes the
    // track object.
    TestMember* Clickable(int x, int y, int priority, int w = 40, int h = 40)
    {
        TestMember* m = Make(x, y, priority, w, h);
        m->AllowInput(true);
        m->AllowClicks(true);
        return m;
    }
    // Leaves clicks as they were, so a release without movement is a drop too; tests that want a
    // click call AllowClicks(true) afterwards. The cue listener is what lets them count
    // CUE_DROP_ACCEPTED.
    TestMember* Draggable(int x, int y, int priority)
    {
        TestMember* m = Make(x, y, priority, 40, 40);
        m->AllowInput(true);
        m->AllowDragging(true);
        m->SetCueListener(&cues);
        return m;
    }
};

// dx and dy are the release's distance from the press, ms the time between the two, and click
// tells whether a click or a drop is expected.
struct ClickCase {
    int dx, dy;
    unsigned ms;
    bool click;
};

// Both limits are inclusive, and the distance is taken per axis: (10, 10) is about 14 pixels
// diagonally and still clicks, while (11, 0) does not. Likewise 1000 ms clicks and 1001 ms does
// not.
TEST_F(InputTest, ClickNeedsTenPixelsAndOneSecond)
{
    const ClickCase cases[] = {
        {10, 10, 1000, true}, {-10, -10, 0, true}, {11, 0, 100, false},
        {0, 11, 100, false},  {0, 0, 1001, false},
    };
    for (const auto& c : cases) {
        // Clicks and drags allowed: a release that is no click is a drop.
        TestMember* m = Draggable(100, 100, 1);
        m->AllowClicks(true);
        cast.MouseDown(110, 110, 1);
        Ticks::AdvanceFake(c.ms);
        cast.MouseUp(110 + c.dx, 110 + c.dy, 1);
        EXPECT_EQ(m->clicks, c.click ? 1 : 0) << c.dx << "," << c.dy << " " << c.ms;
        EXPECT_EQ(m->drops, c.click ? 0 : 1) << c.dx << "," << c.dy << " " << c.ms;
        // The release reaches the member in both outcomes, so this count does not depend on the
        // case.
        EXPECT_EQ(m->mouseUps, 1);
        // The member has to be gone before the next case, or the next press at (110, 110) would
        // find two members there.
        cast.SafeDelete(m);
        cast.EndAnimationCycle();
    }
}

// The press is taken, but with neither tracking nor dragging the cast keeps no member to give the
// release to. The release at the same point therefore makes no click and is not reported as taken.
TEST_F(InputTest, MemberThatNeitherTracksNorDragsGetsNoRelease)
{
    TestMember* m = Clickable(100, 100, 1);
    m->AllowTracking(false);
    cast.MouseDown(110, 110, 1);
    EXPECT_TRUE(cast.InputTaken(Cast::IN_MOUSE_DOWN));
    cast.MouseUp(110, 110, 1);
    EXPECT_EQ(m->clicks, 0);
    EXPECT_FALSE(cast.InputTaken(Cast::IN_MOUSE_UP));
}

// For a tracked member the place of the release decides, not the time or the path: 5000 ms is far
// over the one-second limit of the drag case and still clicks. AllowClicks is not called here.
TEST_F(InputTest, TrackedMemberClicksWhenReleasedOnItEvenLate)
{
    TestMember* m = Make(100, 100, 1, 40, 40);
    m->AllowInput(true);
    m->SetHotRect(0, 0, 40, 40);
    cast.MouseDown(110, 110, 1);
    EXPECT_EQ(cast.GetTrackObj(), m);
    cast.MouseDrag(300, 300);
    EXPECT_EQ(m->exits, 1);
    cast.MouseDrag(120, 120);
    // One enter after the return shows that the press itself is not counted as an enter.
    EXPECT_EQ(m->enters, 1);
    Ticks::AdvanceFake(5000);
    cast.MouseUp(120, 120, 1);
    EXPECT_EQ(m->clicks, 1);
    EXPECT_EQ(cast.GetTrackObj(), nullptr);

    cast.MouseDown(110, 110, 1);
    cast.MouseDrag(300, 300);
    cast.MouseUp(300, 300, 1);
    EXPECT_EQ(m->clicks, 1);  // released off the member
}

// While dragged the member has priority 0, which puts it in front because lower numbers are nearer
// the front. The release is 5 and 8 pixels from the press, within the limit of ten, so it is a
// click: the member returns to (100, 100) and gets its priority 5 back.
TEST_F(InputTest, PressAndReleaseOfAClickAndDragMemberIsAClickThatSnapsBack)
{
    TestMember* m = Draggable(100, 100, 5);
    m->AllowClicks(true);
    cast.MouseDown(110, 110, 1);
    EXPECT_EQ(cast.GetDragObj(), m);
    EXPECT_EQ(m->GetPriority(), 0);
    cast.MouseDrag(115, 118);
    // The grip point is kept: the press was 10 pixels into the member, so a pointer at 115 puts
    // its left edge at 105.
    EXPECT_EQ(m->GetX(), 105);
    cast.MouseUp(115, 118, 1);
    EXPECT_EQ(m->clicks, 1);
    EXPECT_EQ(m->drops, 0);
    EXPECT_EQ(m->GetX(), 100);
    EXPECT_EQ(m->GetY(), 100);
    EXPECT_EQ(m->GetPriority(), 5);
    EXPECT_EQ(cast.GetDragObj(), nullptr);
}

// A drop target with a fixed area and an answer that the test can switch.
class Target : public Receiver {
public:
    Rectangle area;
    bool accept = true;
    int offered = 0;
    explicit Target(Rectangle a) : area(a) {}
    // The casts narrow the pointer position to short, so test coordinates must fit that type.
    bool ReceiverContains(int x, int y) override { return area.Contains(static_cast<short>(x), static_cast<short>(y)); }
    bool ReceiverAccepts(CastMember*, bool) override
    {
        // Counted before the answer, so refused offers are included.
        ++offered;
        return accept;
    }
};

// An accepted member stays where it was dropped: grip offset 10, release at 330, so x is 320. The
// dragging priority is taken back to 3.
TEST_F(InputTest, AcceptedDropSendsCueTenAndRestoresThePriority)
{
    TestMember* m = Draggable(0, 0, 3);
    Target target(Rectangle(300, 300, 100, 100));
    cast.AddReceiver(&target);
    cast.MouseDown(10, 10, 1);
    cast.MouseDrag(330, 330);
    cast.MouseUp(330, 330, 1);
    EXPECT_EQ(m->drops, 1);
    EXPECT_EQ(m->GetReceiver(), &target);
    EXPECT_EQ(cues.Count(CUE_DROP_ACCEPTED), 1);
    EXPECT_EQ(m->GetX(), 320);
    EXPECT_EQ(m->GetPriority(), 3);
}

TEST_F(InputTest, QuarterPointOverAReceiverIsOffered)
{
    // Clicks are not allowed on this member, so a press and release on one spot goes through the
    // drop path.
    TestMember* m = Draggable(0, 0, 3);
    // Centre (20, 20) is outside, the quarter point (10, 10) inside.
    Target target(Rectangle(0, 0, 15, 15));
    cast.AddReceiver(&target);
    cast.MouseDown(5, 5, 1);
    cast.MouseUp(5, 5, 1);
    EXPECT_EQ(target.offered, 1);
    EXPECT_EQ(m->GetReceiver(), &target);
    // The same gesture is repeated with the target restricted. The count staying at 1 shows that
    // the receiver is not even asked.
    cast.SetRestrictionOn(&target);
    cast.MouseDown(5, 5, 1);
    cast.MouseUp(5, 5, 1);
    EXPECT_EQ(target.offered, 1);
}

// Records what the cast reports to the catcher, including whether a member or dialog had already
// taken the press.
class Catcher : public InputCatcher {
public:
    int downs = 0, downsTaken = 0, noReceiver = 0;
    bool overRefusing = false;
    void MouseDown(int, int, int, bool taken) override
    {
        ++downs;
        downsTaken += taken ? 1 : 0;
    }
    void NoReceiverAccepts(CastMember*, bool dragged, bool over) override
    {
        // Calls without a real drag change neither field, so noReceiver counts refused drops
        // alone.
        if (dragged) {
            ++noReceiver;
            overRefusing = over;
        }
    }
};

// The drag covers 140 - 110 = 30 pixels, the largest distance that still jumps back at once. The
// receiver lies under the pointer but refuses, so the catcher is told that the drop was over a
// refusing receiver.
TEST_F(InputTest, RefusedDropWithinThirtyPixelsJumpsBack)
{
    TestMember* m = Draggable(100, 100, 4);
    Target target(Rectangle(0, 0, 800, 600));
    target.accept = false;
    Catcher catcher;
    cast.AddReceiver(&target);
    cast.SetInputCatcher(&catcher);
    cast.MouseDown(110, 110, 1);
    cast.MouseDrag(140, 110);
    cast.MouseUp(140, 110, 1);
    EXPECT_EQ(m->GetX(), 100);
    EXPECT_FALSE(m->IsMoving());
    EXPECT_EQ(m->GetPriority(), 4);
    EXPECT_EQ(cues.Count(CUE_DROP_ACCEPTED), 0);
    EXPECT_EQ(catcher.noReceiver, 1);
    EXPECT_TRUE(catcher.overRefusing);
}

// One pixel more than the jump-back case: 141 - 110 = 31, so the member is first left at 131 and
// then glides to 100. No receiver exists here, which also counts as a refusal.
TEST_F(InputTest, RefusedDropBeyondThirtyPixelsGlidesBackInThreeHundredMs)
{
    TestMember* m = Draggable(100, 100, 4);
    // Sets the game time before the release, so the glide runs from 1000 to 1300.
    Step(now = 1000);
    cast.MouseDown(110, 110, 1);
    cast.MouseDrag(141, 110);
    cast.MouseUp(141, 110, 1);
    EXPECT_EQ(m->GetX(), 131);
    EXPECT_TRUE(m->IsMoving());
    EXPECT_EQ(m->GetPriority(), 4);
    // Gliding members refuse presses.
    cast.MouseDown(135, 110, 1);
    EXPECT_EQ(cast.GetDragObj(), nullptr);
    Step(now = 1150);
    // At 1150 the glide is (1150 - 1000) / 300 = 0.5 through its time. The expected position uses
    // the eased fraction v of the 31 pixels, converted through float and then cut to an int;
    // another rounding could be off by one pixel.
    const double v = CastMember::GetTimeTransformValue(0.5, TT_EASE_IN_OUT, TimeTransformTable(3), 1.0, 100);
    EXPECT_EQ(m->GetX(), static_cast<int>(static_cast<float>(131 + v * (100 - 131))));
    Step(now = 1300);
    EXPECT_EQ(m->GetX(), 100);
    // The position is reached at 1300; that the glide has ended is checked one step later.
    Step(now = 1301);
    EXPECT_FALSE(m->IsMoving());
    EXPECT_EQ(m->GetPriority(), 4);
}

// The receiver covers the pointer and would accept, so an ordinary release here would send the
// cue. Cancelling must end the drag without offering the member.
TEST_F(InputTest, SyntheticReleaseEndsADragWithoutCueOrDrop)
{
    TestMember* m = Draggable(0, 0, 2);
    Target target(Rectangle(0, 0, 800, 600));
    cast.AddReceiver(&target);
    cast.MouseDown(10, 10, 1);
    cast.MouseDrag(200, 10);
    cast.CancelDragging();
    EXPECT_EQ(cues.Count(CUE_DROP_ACCEPTED), 0);
    EXPECT_EQ(cast.GetDragObj(), nullptr);
    EXPECT_FALSE(m->IsDragging());
}

// Counts the drag's stages and keeps the refusal flag of the last end.
class DragLog : public DraggingListener {
public:
    int starts = 0, drags = 0, ends = 0;
    bool refused = false;
    void StartDragging(CastMember*) override { ++starts; }
    void OnDrag(CastMember*) override { ++drags; }
    void EndDragging(CastMember*, bool r) override
    {
        ++ends;
        refused = r;
    }
};

TEST_F(InputTest, DraggingListenerHearsTheWholeDrag)
{
    TestMember* m = Draggable(0, 0, 2);
    DragLog log;
    m->SetDraggingListener(&log);
    cast.MouseDown(10, 10, 1);
    cast.MouseDrag(20, 20);
    cast.MouseDrag(30, 30);
    cast.MouseUp(30, 30, 1);
    EXPECT_EQ(log.starts, 1);
    // Two moves give at least two calls; the test leaves room for further ones. No receiver was
    // added, so the end is reported as refused.
    EXPECT_GE(log.drags, 2);
    EXPECT_EQ(log.ends, 1);
    EXPECT_TRUE(log.refused);
}

// The hidden member has the lowest priority number and would come first, but it is passed over.
// Once the front member refuses input, the same press falls through to the one behind it.
TEST_F(InputTest, FrontMostTakerGetsThePressAndOthersAreSkipped)
{
    TestMember* back = Clickable(0, 0, 5);
    TestMember* front = Clickable(0, 0, 1);
    TestMember* hidden = Clickable(0, 0, 0);
    hidden->Hide();
    Catcher catcher;
    cast.SetInputCatcher(&catcher);
    cast.MouseDown(10, 10, 1);
    cast.MouseUp(10, 10, 1);
    EXPECT_EQ(front->clicks, 1);
    EXPECT_EQ(back->clicks, 0);
    EXPECT_TRUE(cast.InputTaken(Cast::IN_MOUSE_DOWN));

    front->AllowInput(false);
    cast.MouseDown(10, 10, 1);
    cast.MouseUp(10, 10, 1);
    EXPECT_EQ(back->clicks, 1);

    cast.MouseDown(500, 500, 1);
    EXPECT_FALSE(cast.InputTaken(Cast::IN_MOUSE_DOWN));
    // The catcher hears all three presses, also those a member has taken; the third hits nothing
    // and arrives with taken false.
    EXPECT_EQ(catcher.downs, 3);
    EXPECT_EQ(catcher.downsTaken, 2);
}

// The first press starts a drag, so the second does not even reach the catcher, while the press
// still reads as taken.
TEST_F(InputTest, PressWhileDraggingIsIgnoredEntirely)
{
    Draggable(0, 0, 2);
    Catcher catcher;
    cast.SetInputCatcher(&catcher);
    cast.MouseDown(10, 10, 1);
    cast.MouseDown(10, 10, 1);
    EXPECT_EQ(catcher.downs, 1);
    EXPECT_TRUE(cast.InputTaken(Cast::IN_MOUSE_DOWN));
}

// The members overlap from 50 to 100, and at (60, 60) the one with priority 1 wins over the one
// with priority 2. A member hears once when the pointer comes and once, with false, when it goes,
// which makes two entries.
TEST_F(InputTest, MouseOverFollowsTheFrontMemberUnderThePointer)
{
    TestMember* a = Make(0, 0, 2, 100, 100);
    TestMember* b = Make(50, 50, 1, 100, 100);
    cast.MouseMove(10, 10);
    EXPECT_EQ(cast.GetMouseOverObj(), a);
    cast.MouseMove(60, 60);
    EXPECT_EQ(cast.GetMouseOverObj(), b);
    ASSERT_EQ(a->overs.size(), 2u);
    EXPECT_FALSE(a->overs[1]);
    cast.MouseMove(700, 500);
    EXPECT_EQ(cast.GetMouseOverObj(), nullptr);
    EXPECT_FALSE(cast.InputTaken(Cast::IN_MOUSE_MOVE));
    ASSERT_EQ(b->overs.size(), 2u);
    EXPECT_FALSE(b->overs[1]);
}

TEST_F(InputTest, KeysGoToMembersThatAllowKeystrokesThenTheCatcher)
{
    class KeyMember : public TestMember {
    public:
        using TestMember::TestMember;
        int keys = 0;
        // Counts the key and answers true in one expression, so the key is reported as taken.
        bool KeyDown(SDLKey, SDLMod, unsigned short, bool) override { return ++keys > 0; }
    };
    class KeyCatcher : public InputCatcher {
    public:
        bool KeyDown(SDLKey, SDLMod, unsigned short, bool) override { return true; }
    };
    auto* m = new KeyMember(&cast, 0, 0, 1);
    m->AllowInput(true);
    // Allowing input is not enough for keys; AllowKeystrokes is needed as well.
    EXPECT_FALSE(cast.KeyDown(SDLK_a, KMOD_NONE, 'a', true));
    m->AllowKeystrokes(true);
    EXPECT_TRUE(cast.KeyDown(SDLK_a, KMOD_NONE, 'a', true));
    EXPECT_EQ(m->keys, 1);
    m->AllowKeystrokes(false);
    // With the member no longer accepting keys, the true answer can come from the catcher alone.
    KeyCatcher catcher;
    cast.SetInputCatcher(&catcher);
    EXPECT_TRUE(cast.KeyDown(SDLK_a, KMOD_NONE, 'a', true));
}

// A small stand-in for a dialog member.
class FakeDialog : public TestMember {
public:
    FakeDialog(Cast* cast, int x, int y, int id, bool modeless)
        : TestMember(cast, x, y, 1, 100, 100), _modeless(modeless)
    {
        SetID(id);
        AllowInput(true);
    }
    bool IsADialog() override { return true; }
    bool IsModeless() override { return _modeless; }
    // Answers true, so the dialog takes the press and later gets the matching release.
    bool MouseDown(int, int, int) override { return ++presses > 0; }
    bool MouseUp(int, int, int) override { return ++releases > 0; }
    void MouseDownOutsideOfDialog(int, int, int) override { ++outside; }
    void Detach() override { ++detaches; }
    void SetMembersDirty() override { ++dirtied; }
    int presses = 0, releases = 0, outside = 0, detaches = 0, dirtied = 0;

private:
    bool _modeless;
};

// Keeps attaching and detaching in one list, so that their order can be checked as well as their
// number.
class AttachLog : public DialogAttachListener {
public:
    std::vector<std::tuple<CastMember*, int, bool, bool>> events;  // dialog, id, child, attached
    void DialogAttached(CastMember* d, int id, bool child) override { events.emplace_back(d, id, child, true); }
    void DialogDetached(CastMember* d, int id, bool child) override { events.emplace_back(d, id, child, false); }
};

TEST_F(InputTest, AttachedModalDialogTakesInputAfterTheGuard)
{
    // Covers the whole area behind the dialog, so a press that slipped past the dialog would show
    // up as a click here.
    TestMember* under = Clickable(0, 0, 5, 800, 600);
    auto* dialog = new FakeDialog(&cast, 200, 200, 7, false);
    AttachLog log;
    cast.SetDialogAttachListener(&log);
    ASSERT_TRUE(cast.AttachDialog(dialog, false, false));
    EXPECT_EQ(cast.GetDialog(), dialog);
    EXPECT_TRUE(cast.IsModalDialogUp());

    // A newly attached dialog ignores presses for 350 ms: at 349 the press is lost, one
    // millisecond later it arrives.
    Ticks::AdvanceFake(349);
    cast.MouseDown(250, 250, 1);
    EXPECT_EQ(dialog->presses, 0);
    Ticks::AdvanceFake(1);
    cast.MouseDown(250, 250, 1);
    EXPECT_EQ(dialog->presses, 1);
    cast.MouseUp(250, 250, 1);
    EXPECT_EQ(dialog->releases, 1);

    // Outside the dialog: the dialog hears it, the member below does not.
    cast.MouseDown(10, 10, 1);
    cast.MouseUp(10, 10, 1);
    EXPECT_EQ(dialog->outside, 1);
    EXPECT_EQ(under->clicks, 0);
    EXPECT_TRUE(cast.InputTaken(Cast::IN_MOUSE_DOWN));

    // A second main dialog is refused while the modal one is up.
    auto* second = new FakeDialog(&cast, 300, 300, 8, false);
    EXPECT_FALSE(cast.AttachDialog(second, false, false));

    // A child dialog goes on top; detaching it announces the main dialog again.
    ASSERT_TRUE(cast.AttachDialog(second, true, true));
    EXPECT_EQ(cast.GetDialog(), second);
    // The main dialog is marked for redrawing once when the child goes on top.
    EXPECT_EQ(dialog->dirtied, 1);
    ASSERT_TRUE(cast.AttachDialog(nullptr, false, false));
    EXPECT_EQ(second->detaches, 1);
    EXPECT_EQ(cast.GetDialog(), dialog);
    // Detaching the last dialog detaches it and answers false: no dialog is left.
    EXPECT_FALSE(cast.AttachDialog(nullptr, false, false));
    EXPECT_EQ(dialog->detaches, 1);
    EXPECT_EQ(cast.GetDialog(), nullptr);
    EXPECT_FALSE(cast.AttachDialog(nullptr, false, false));

    // The refused attach and the last detach with no dialog left add nothing. Event 3 is the main
    // dialog being announced again after its child has gone.
    ASSERT_EQ(log.events.size(), 5u);
    EXPECT_EQ(log.events[0], std::make_tuple(static_cast<CastMember*>(dialog), 7, false, true));
    EXPECT_EQ(log.events[1], std::make_tuple(static_cast<CastMember*>(second), 8, true, true));
    EXPECT_EQ(log.events[2], std::make_tuple(static_cast<CastMember*>(second), 8, true, false));
    EXPECT_EQ(log.events[3], std::make_tuple(static_cast<CastMember*>(dialog), 7, false, true));
    EXPECT_EQ(log.events[4], std::make_tuple(static_cast<CastMember*>(dialog), 7, false, false));

    // With the dialogs gone and the guard over, members get input again.
    Ticks::AdvanceFake(400);
    cast.MouseDown(10, 10, 1);
    cast.MouseUp(10, 10, 1);
    EXPECT_EQ(under->clicks, 1);
}

// The pointer is over an accepting receiver when the dialog comes up, yet no cue is sent: the drag
// is cancelled and not treated as a drop. This holds for a modeless dialog too.
TEST_F(InputTest, AttachingADialogCutsOffADragInProgress)
{
    TestMember* m = Draggable(0, 0, 2);
    Target target(Rectangle(0, 0, 800, 600));
    cast.AddReceiver(&target);
    cast.MouseDown(10, 10, 1);
    cast.MouseDrag(300, 10);
    auto* dialog = new FakeDialog(&cast, 500, 500, 1, true);
    ASSERT_TRUE(cast.AttachDialog(dialog, false, false));
    EXPECT_EQ(cast.GetDragObj(), nullptr);
    EXPECT_EQ(cues.Count(CUE_DROP_ACCEPTED), 0);
    EXPECT_FALSE(m->IsDragging());
}

// In contrast to a modal dialog, a press beside this one goes to the member, and the dialog is not
// told about it. The 350 ms are let pass first so that the guard plays no part.
TEST_F(InputTest, ModelessDialogLetsMembersTakeInput)
{
    TestMember* m = Clickable(0, 0, 5);
    auto* dialog = new FakeDialog(&cast, 200, 200, 3, true);
    ASSERT_TRUE(cast.AttachDialog(dialog, true, false));
    Ticks::AdvanceFake(350);
    cast.MouseDown(10, 10, 1);
    cast.MouseUp(10, 10, 1);
    EXPECT_EQ(m->clicks, 1);
    EXPECT_EQ(dialog->outside, 0);
    // Its own press brings it its release.
    cast.MouseDown(250, 250, 1);
    cast.MouseUp(250, 250, 1);
    EXPECT_EQ(dialog->presses, 1);
    EXPECT_EQ(dialog->releases, 1);
}

TEST_F(InputTest, GroupSafeDeleteTakesNestedGroups)
{
    bool d1 = false, d2 = false, d3 = false;
    TestMember* a = Make(0, 0, 1, 20, 20, &d1);
    TestMember* b = Make(0, 0, 1, 20, 20, &d2);
    TestMember* c = Make(0, 0, 1, 20, 20, &d3);
    a->AddToGroup(b);
    b->AddToGroup(c);
    // Hiding reaches the direct group members and stops there: b is hidden, but c, which is in b's
    // group, stays visible. Deleting goes through the nested groups as well.
    a->GroupHide();
    EXPECT_FALSE(b->IsVisible());
    EXPECT_TRUE(c->IsVisible());
    a->GroupSafeDelete();
    cast.EndAnimationCycle();
    EXPECT_TRUE(d1);
    EXPECT_TRUE(d2);
    EXPECT_TRUE(d3);
}

// Groups that hold each other (and a member listed in its own group) are each deleted once.
TEST_F(InputTest, GroupSafeDeleteWalksGroupsThatHoldEachOther)
{
    // The links form loops: a and b hold each other, c holds itself and a. A walk that did not
    // remember visited members would never end, or would delete one twice.
    bool d1 = false, d2 = false, d3 = false;
    TestMember* a = Make(0, 0, 1, 20, 20, &d1);
    TestMember* b = Make(0, 0, 1, 20, 20, &d2);
    TestMember* c = Make(0, 0, 1, 20, 20, &d3);
    a->AddToGroup(b);
    b->AddToGroup(a);
    b->AddToGroup(c);
    c->AddToGroup(c);
    c->AddToGroup(a);
    a->GroupSafeDelete();
    cast.EndAnimationCycle();
    EXPECT_TRUE(d1);
    EXPECT_TRUE(d2);
    EXPECT_TRUE(d3);
    EXPECT_EQ(cast.Size(), 0);
}

// Counted in a global because the create hook is a plain function pointer and has no object to
// count in. Tests must reset it before use.
int g_tooltipsMade = 0;

CastMember* MakeTooltip(Cast* cast, int x, int y, int priority, ConfigFile*)
{
    ++g_tooltipsMade;
    auto* tip = new TestMember(cast, x, y, priority, 50, 20);
    tip->SetAlpha(0);
    return tip;
}

TEST_F(InputTest, HoverWithoutATooltipConfigurationMakesNoTooltip)
{
    g_tooltipsMade = 0;
    CastMember::TooltipHooks hooks;
    hooks.create = &MakeTooltip;
    // The hooks are static, so they apply to every member and outlast this test unless they are
    // replaced.
    CastMember::SetTooltipHooks(hooks);
    TestMember* m = Make(0, 0, 2, 100, 100);
    m->SetTooltipCfg(u"");  // an empty name is ignored
    EXPECT_EQ(m->GetTooltipCfg(), nullptr);
    cast.MouseHover(10, 10);
    EXPECT_EQ(cast.GetHoverObj(), m);
    EXPECT_EQ(g_tooltipsMade, 0);
    EXPECT_FALSE(cast.MouseHoverEnded(10, 10, false));
    EXPECT_EQ(cast.GetHoverObj(), nullptr);
    // Default hooks go back in, so that later tests do not call this test's function.
    CastMember::SetTooltipHooks(CastMember::TooltipHooks());
}

} // namespace

namespace {

// Totals for the two hook functions below; tests set them to zero first, since they live on
// between tests.
int g_tips = 0;
int g_tipMoves = 0;

CastMember* MakeTip(Cast* cast, int x, int y, int priority, ConfigFile*)
{
    ++g_tips;
    return new TestMember(cast, x, y, priority, 50, 20);
}

// Stands in for the hook that places an existing tooltip, and shows by its count that the tip was
// moved and not made anew.
void MoveTip(CastMember* tip, int x, int y)
{
    ++g_tipMoves;
    tip->Move(x, y, true);
}

TEST_F(InputTest, HoverTooltipIsMadeOnceThenMovedAndFadedOut)
{
    g_tips = g_tipMoves = 0;
    CastMember::TooltipHooks hooks;
    hooks.create = &MakeTip;
    hooks.moveWithOffsets = &MoveTip;
    CastMember::SetTooltipHooks(hooks);
    TestMember* m = Make(0, 0, 2, 100, 100);
    m->SetTooltipCfg(u"cfg/tip.cfg");
    ASSERT_NE(m->GetTooltipCfg(), nullptr);
    cast.MouseHover(10, 10);
    EXPECT_EQ(g_tips, 1);
    CastMember* tip = m->GetTooltip();
    ASSERT_NE(tip, nullptr);
    // Ending the hover fades the tip and does not delete it, so the tip pointer stays usable for
    // the second hover.
    cast.MouseHoverEnded(10, 10, false);
    EXPECT_TRUE(tip->FadingOut());
    StepTo(300);
    EXPECT_FALSE(tip->IsVisible());
    // The second hover finds the faded tip still held by the member: it is moved once, shown and
    // faded in, and the number made stays 1.
    cast.MouseHover(20, 20);
    EXPECT_EQ(g_tips, 1);
    EXPECT_EQ(g_tipMoves, 1);
    EXPECT_TRUE(tip->IsVisible());
    EXPECT_TRUE(tip->FadingIn());
    m->FreeTooltip(true);
    EXPECT_EQ(m->GetTooltip(), nullptr);
    CastMember::SetTooltipHooks(CastMember::TooltipHooks());
}

// Going from priority 5 to 2 overtakes the member at 3, so the cast's order really changes. If
// that lost the hover object, the end of the hover would not reach the member and its tip would
// stay up.
TEST_F(InputTest, APriorityChangeKeepsTheHoverSoItsTooltipStillEnds)
{
    g_tips = g_tipMoves = 0;
    CastMember::TooltipHooks hooks;
    hooks.create = &MakeTip;
    hooks.moveWithOffsets = &MoveTip;
    CastMember::SetTooltipHooks(hooks);
    TestMember* m = Make(0, 0, 5, 100, 100);
    Make(0, 0, 3, 10, 10); // another member keeps the list from being trivial
    m->SetTooltipCfg(u"cfg/tip.cfg");
    // (50, 50) lies outside the small 10 x 10 member, so the hover belongs to m whatever the
    // order.
    cast.MouseHover(50, 50);
    CastMember* tip = m->GetTooltip();
    ASSERT_NE(tip, nullptr);
    m->SetPriority(2, false); // re-sorts the member in front of the other one
    EXPECT_EQ(cast.GetHoverObj(), m);
    cast.MouseHoverEnded(50, 50, false);
    EXPECT_TRUE(tip->FadingOut());
    m->FreeTooltip(true);
    CastMember::SetTooltipHooks(CastMember::TooltipHooks());
}

} // namespace

namespace {

// Notes the button offered and answers with takes, so a test can make a member decline and see who
// is asked next.
class PadMember : public TestMember {
public:
    using TestMember::TestMember;
    bool OnJoystickButtonDown(int, int, int button) override
    {
        downs.push_back(button);
        return takes;
    }
    bool OnJoystickButtonUp(int, int, int button) override
    {
        ups.push_back(button);
        return takes;
    }
    std::vector<int> downs, ups;
    bool takes = true;
};

// Stores the taken flag and not the button, one entry per event.
class PadCatcher : public InputCatcher {
public:
    void JoystickButtonDown(int, int, int, bool taken) override { downs.push_back(taken); }
    void JoystickButtonUp(int, int, int, bool taken) override { ups.push_back(taken); }
    std::vector<bool> downs, ups;
};

TEST_F(InputTest, PadButtonsGoToTheFrontMostMemberThatTakesThem)
{
    auto* back = new PadMember(&cast, 0, 0, 5, 40, 40);
    auto* front = new PadMember(&cast, 0, 0, 2, 40, 40);
    for (PadMember* m : {back, front}) {
        m->AllowInput(true);
        m->Show();
    }
    PadCatcher catcher;
    cast.SetInputCatcher(&catcher);

    front->takes = false; // offered first, declines; the member behind takes it
    cast.JoystickButtonDown(10, 10, 1);
    EXPECT_EQ(front->downs, std::vector<int>{1});
    EXPECT_EQ(back->downs, std::vector<int>{1});
    EXPECT_TRUE(cast.InputTaken(Cast::IN_JOY_DOWN));

    // With both members declining, the release counts as not taken, though both were offered it.
    back->takes = false; // nobody takes the release
    cast.JoystickButtonUp(10, 10, 1);
    EXPECT_FALSE(cast.InputTaken(Cast::IN_JOY_UP));
    // No member contains this point, so front's list still holds button 1 alone. The catcher hears
    // it anyway, which gives its second false.
    cast.JoystickButtonUp(100, 100, 2); // outside every member
    EXPECT_EQ(front->ups, std::vector<int>{1});
    EXPECT_EQ(catcher.downs, std::vector<bool>{true});
    EXPECT_EQ(catcher.ups, (std::vector<bool>{false, false}));
    // The catcher is a local object, so the cast lets go of it before it is destroyed.
    cast.SetInputCatcher(nullptr);
}

} // namespace
