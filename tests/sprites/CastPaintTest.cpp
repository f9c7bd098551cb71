// Painting members into a software canvas: back-to-front order by priority, repainting only the
// dirty rectangles, the priority range, hidden and off-screen members, and the cursor on top.
#include "CastPaintSupport.h"

using namespace cast_paint;

namespace {

class CastPaintTest : public CastPaintFixture {};

TEST_F(CastPaintTest, MembersArePaintedBackToFrontByPriority)
{
    FlatBackground(kGrey);
    PaintMember* back = Make(10, 10, 5, 40, 40, kRed);
    PaintMember* front = Make(30, 30, 3, 40, 40, kGreen);
    Render();
    EXPECT_RGB(At(15, 15), 255, 0, 0);   // only the back member
    EXPECT_RGB(At(35, 35), 0, 255, 0);   // overlap: the smaller priority wins
    EXPECT_RGB(At(65, 65), 0, 255, 0);
    EXPECT_RGB(At(100, 100), 100, 100, 100);

    // Re-sorting puts the red one in front; the overlap is dirty through both members.
    back->SetPriority(2);
    Render();
    EXPECT_RGB(At(35, 35), 255, 0, 0);
    EXPECT_RGB(At(65, 65), 0, 255, 0);
    EXPECT_EQ(front->GetPriority(), 3);
}

TEST_F(CastPaintTest, AmongEqualPrioritiesTheNewestIsPaintedLast)
{
    Make(0, 0, 4, 30, 30, kRed);
    Make(10, 10, 4, 30, 30, kBlue);
    Make(20, 20, 4, 30, 30, kGreen);
    Render();
    EXPECT_RGB(At(5, 5), 255, 0, 0);
    EXPECT_RGB(At(15, 15), 0, 0, 255);
    EXPECT_RGB(At(25, 25), 0, 255, 0);
}

TEST_F(CastPaintTest, AMovedMemberLeavesNoTrailAndUntouchedMembersAreNotRepainted)
{
    FlatBackground(kGrey);
    PaintMember* mover = Make(10, 10, 2, 20, 20, kRed);
    PaintMember* under = Make(25, 0, 5, 20, 60, kBlue);   // overlapped by the mover's new place
    PaintMember* far = Make(120, 90, 3, 20, 20, kGreen);
    Render();
    ASSERT_EQ(far->paints, 1);
    const int underPaints = under->paints;

    mover->Move(40, 30);
    Render();
    // The old place shows the background again (and the blue member where it reaches).
    EXPECT_RGB(At(12, 12), 100, 100, 100);
    EXPECT_RGB(At(27, 12), 0, 0, 255);
    EXPECT_RGB(At(45, 35), 255, 0, 0);
    EXPECT_RGB(At(59, 49), 255, 0, 0);
    // The member under a dirty area is repainted; the far one is not.
    EXPECT_GT(under->paints, underPaints);
    EXPECT_EQ(far->paints, 1);
    EXPECT_FALSE(far->IsDirty());
    // Both the old and the new place were dirty this frame.
    bool oldCovered = false, newCovered = false;
    for (const Rectangle& r : painted) {
        oldCovered = oldCovered || (r.Contains(10, 10) && r.Contains(29, 29));
        newCovered = newCovered || (r.Contains(40, 30) && r.Contains(59, 49));
    }
    EXPECT_TRUE(oldCovered);
    EXPECT_TRUE(newCovered);

    // A frame with nothing dirty paints nothing.
    const int moverPaints = mover->paints;
    Render();
    EXPECT_TRUE(painted.empty());
    EXPECT_EQ(mover->paints, moverPaints);
}

TEST_F(CastPaintTest, TimedMoveRepaintsEveryStepWithoutTrail)
{
    FlatBackground(kGrey);
    PaintMember* m = Make(0, 50, 2, 10, 10, kRed);
    Render();
    m->MoveTo(100, 50, 100, TT_LINEAR);
    for (unsigned t = 10; t <= 120; t += 10)
        Frame(t);
    EXPECT_EQ(m->GetX(), 100);
    for (int x = 0; x < 100; x += 7)
        EXPECT_RGB(At(x, 55), 100, 100, 100);
    EXPECT_RGB(At(100, 55), 255, 0, 0);
    EXPECT_RGB(At(109, 59), 255, 0, 0);
}

TEST_F(CastPaintTest, HiddenAndRemovedMembersAreWipedAndNotPainted)
{
    FlatBackground(kGrey);
    PaintMember* a = Make(10, 10, 2, 20, 20, kRed);
    bool gone = false;
    struct Flagged : PaintMember {
        Flagged(Cast* c, bool* flag) : PaintMember(c, 60, 10, 2, 20, 20, kBlue), flag(flag) {}
        ~Flagged() override { *flag = true; }
        bool* flag;
    };
    auto* b = new Flagged(&cast, &gone);
    Render();
    EXPECT_RGB(At(15, 15), 255, 0, 0);
    EXPECT_RGB(At(65, 15), 0, 0, 255);

    a->Hide();
    cast.SafeDelete(b);
    const int paintsA = a->paints;
    Render();
    EXPECT_RGB(At(15, 15), 100, 100, 100);
    EXPECT_RGB(At(65, 15), 100, 100, 100);
    EXPECT_EQ(a->paints, paintsA);
    EXPECT_TRUE(gone);   // deleted at the end of the frame that painted its area away
}

TEST_F(CastPaintTest, MembersOutsideThePriorityRangeAreLeftAlone)
{
    PaintMember* back = Make(0, 0, 10, 50, 50, kRed);
    PaintMember* front = Make(0, 0, 1, 20, 20, kGreen);
    host.RepaintAll();
    Render();
    const int backPaints = back->paints, frontPaints = front->paints;

    // The back half of a split paint: only members at 5 and above.
    screen->AddDirtyRect(0, 0, 50, 50, true);
    cast.MarkMoreDirty(screen->GetDirtyRects().front().get());
    cast.Paint(screen.get(), false, 5, INT_MAX);
    EXPECT_EQ(back->paints, backPaints + 1);
    EXPECT_EQ(front->paints, frontPaints);
    // The member outside the range keeps its dirty flag for the other half.
    EXPECT_FALSE(back->IsDirty());
    EXPECT_TRUE(front->IsDirty());
    cast.Paint(screen.get(), false, INT_MIN, 4);
    EXPECT_EQ(front->paints, frontPaints + 1);
    EXPECT_RGB(At(5, 5), 0, 255, 0);
    EXPECT_RGB(At(30, 30), 255, 0, 0);
}

TEST_F(CastPaintTest, ForcePaintsEveryVisibleMemberIntoEveryRectangle)
{
    PaintMember* a = Make(0, 0, 2, 10, 10, kRed);
    PaintMember* b = Make(100, 100, 3, 10, 10, kBlue);
    Render();
    a->paints = b->paints = 0;
    screen->AddDirtyRect(0, 0, 20, 20, true);
    screen->AddDirtyRect(50, 50, 20, 20, true);
    cast.Paint(screen.get(), true, INT_MIN, INT_MAX);
    EXPECT_EQ(a->paints, 2);
    EXPECT_EQ(b->paints, 2);
    // Forced paints stay inside the rectangles they were given.
    EXPECT_RGB(At(105, 105), 0, 0, 255);   // from the first frame
    EXPECT_RGB(At(5, 5), 255, 0, 0);
}

TEST_F(CastPaintTest, AnOffScreenMemberLosesItsDirtyFlagAndIsNotPainted)
{
    PaintMember* off = Make(500, 500, 2, 10, 10, kRed);
    Make(0, 0, 3, 10, 10, kBlue);
    off->SetDirty(true);
    Render();
    EXPECT_EQ(off->paints, 0);
    EXPECT_FALSE(off->IsDirty());
}

TEST_F(CastPaintTest, TheCursorIsPaintedOnTopWithoutClipAndItsAreasAreRepainted)
{
    FlatBackground(kGrey);
    Make(0, 0, 1, 60, 60, kRed);
    cursor = std::make_unique<PaintMember>(&cast, 20, 20, 1, 8, 8, kWhite, 5);
    ASSERT_EQ(cast.GetCursor(), cursor.get());
    EXPECT_EQ(cast.Size(), 1);   // kept outside the list
    Render();
    EXPECT_RGB(At(22, 22), 255, 255, 255);
    EXPECT_RGB(At(30, 30), 255, 0, 0);

    // The cursor paints unclipped, and the canvas clip is restored afterwards.
    Rectangle narrow(0, 0, 5, 5);
    screen->SetClipRect(narrow);
    cast.PaintCursor(screen.get(), false);
    EXPECT_EQ(screen->GetClipRect(), narrow);
    screen->SetClipRect(nullptr);
    cast.ClearDirtyRects(true);

    // Moved: the old place is painted over by the member below in the next frames.
    cursor->Move(80, 80);
    Render();
    EXPECT_RGB(At(22, 22), 255, 0, 0);
    EXPECT_RGB(At(82, 82), 255, 255, 255);
    cursor->Move(100, 100);
    Render();
    EXPECT_RGB(At(82, 82), 100, 100, 100);
    EXPECT_RGB(At(102, 102), 255, 255, 255);
}

TEST_F(CastPaintTest, CursorDirtyAreaNeedsAVisibleOnScreenCursor)
{
    cursor = std::make_unique<PaintMember>(&cast, 20, 20, 1, 8, 8, kWhite, 5);
    cast.ClearDirtyRects(true);
    cast.AddCursorDirty();
    // Before the first paint the cast counts as in the special fade: nothing yet.
    EXPECT_TRUE(cast.GetDirtyRects().empty());
    Render();
    cast.ClearDirtyRects(true);

    cast.AddCursorDirty();
    ASSERT_EQ(cast.GetDirtyRects().size(), 1u);
    EXPECT_EQ(*cast.GetDirtyRects().front(), Rectangle(20, 20, 8, 8));
    cast.ClearDirtyRects(true);

    cursor->Move(-50, -50);
    cast.ClearDirtyRects(true);
    cast.AddCursorDirty();
    EXPECT_TRUE(cast.GetDirtyRects().empty());

    cursor->Move(20, 20);
    cursor->Hide();
    cast.ClearDirtyRects(true);
    cast.AddCursorDirty();
    EXPECT_TRUE(cast.GetDirtyRects().empty());
    const int paints = cursor->paints;
    cast.PaintCursor(screen.get(), false);
    EXPECT_EQ(cursor->paints, paints);
}

} // namespace
