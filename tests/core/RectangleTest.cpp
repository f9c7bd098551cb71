/*
 * Pins the integer geometry of FrPoint, Dimension and Rectangle. A rectangle is half-open: x + w
 * and y + h lie outside it for Contains and Clip, while QuickIntersects also counts touching
 * edges. Besides its coordinates a Rectangle carries a tag, which == ignores and which has its own
 * rules when rectangles are copied, assigned or combined. OnScreen depends on a screen size that
 * is set once for all rectangles through a static call, so the order of calls matters there.
 */
#include <gtest/gtest.h>

#include "core/Dimension.h"
#include "core/FrPoint.h"
#include "core/Rectangle.h"

namespace {

TEST(FrPointTest, ArithmeticIsMemberWiseAndDivisionTruncatesTowardZero) {
    FrPoint p(7, -7);
    EXPECT_EQ(p / 2, FrPoint(3, -3));
    EXPECT_EQ(-p, FrPoint(-7, 7));
    EXPECT_EQ(p + FrPoint(1, 2), FrPoint(8, -5));
    EXPECT_EQ(p * 3, FrPoint(21, -21));
    // Unlike the operators above, Move and Scale change p itself, and they chain: (7 + 1) * 2 = 16
    // and (-7 + 1) * 2 = -12.
    p.Move(1, 1).Scale(2);
    EXPECT_EQ(p, FrPoint(16, -12));
}

TEST(DimensionTest, ShapeClassifiesEmptyWideTallAndSquare) {
    EXPECT_EQ(Dimension(4, 3).Shape(), 1);
    EXPECT_EQ(Dimension(3, 4).Shape(), 2);
    EXPECT_EQ(Dimension(3, 3).Shape(), 3);
    EXPECT_EQ(Dimension(0, 3).Shape(), 0);
    // Compared as plain numbers, -2 < -1 would make this tall. A side of zero or less counts as
    // empty before the sides are compared.
    EXPECT_EQ(Dimension(-2, -1).Shape(), 0);
}

TEST(RectangleTest, ContainsExcludesRightAndBottomEdges) {
    const Rectangle r(0, 0, 10, 10);
    EXPECT_FALSE(r.Contains(10, 5));
    EXPECT_FALSE(r.Contains(5, 10));
    EXPECT_TRUE(r.Contains(9, 9));
    EXPECT_TRUE(r.Contains(0, 0));
    EXPECT_FALSE(r.Contains(-1, 0));
}

TEST(RectangleTest, ContainsTakesDifferencesIn16Bits) {
    // A rectangle running past 32767 wraps round to the far negative end, like the coordinates.
    const Rectangle r(30000, 0, 10000, 10);
    EXPECT_TRUE(r.Contains(-30000, 5)); // -60000 is 5536 in 16 bits
    // 29999 - 30000 is -1, which stays negative in 16 bits, so the point just left of the edge is
    // outside.
    EXPECT_FALSE(r.Contains(29999, 5));
    EXPECT_TRUE(r.Contains(FrPoint(32767, 9)));
}

TEST(RectangleTest, QuickIntersectsCountsTouchingEdgesIntersectsDoesNot) {
    const Rectangle a(0, 0, 10, 10);
    const Rectangle b(10, 0, 5, 5);
    EXPECT_TRUE(a.QuickIntersects(b));
    EXPECT_TRUE(b.QuickIntersects(a));
    // b starts at x = 10, the first column outside a, so no pixel is shared. All eight insets are
    // zero.
    EXPECT_FALSE(a.Intersects(b, 0, 0, 0, 0, 0, 0, 0, 0));
    EXPECT_FALSE(Rectangle().Intersects(a, b));
    EXPECT_FALSE(a.QuickIntersects(Rectangle(11, 0, 5, 5)));
    // Exactly one pixel is shared, (9, 9).
    EXPECT_TRUE(a.Intersects(Rectangle(9, 9, 5, 5)));
}

TEST(RectangleTest, IntersectsAppliesHorizontalInsetsToTheNarrowerAndWiderRectangle) {
    const Rectangle wide(0, 0, 20, 10);
    const Rectangle narrow(18, 0, 4, 10);
    // wide covers columns 0 to 19 and narrow 18 to 21, so they share 18 and 19.
    EXPECT_TRUE(wide.Intersects(narrow));
    // The narrow one moves right by 2: it starts at 20, outside 0..19.
    EXPECT_FALSE(wide.Intersects(narrow, 2, 0, 0, 0, 0, 0, 0, 0));
    // Shrinking the wide one from the right by 3 makes it end at 16.
    EXPECT_FALSE(wide.Intersects(narrow, 0, 0, 0, 0, 0, 0, 3, 0));
    // The even insets never matter.
    EXPECT_TRUE(wide.Intersects(narrow, 0, 99, 0, 99, 0, 99, 0, 99));
}

TEST(RectangleTest, IntersectsFindsARectangleInsideAnother) {
    // Only the smaller rectangle's edges are tested against the larger one.
    const Rectangle big(0, 0, 100, 100);
    const Rectangle small(40, 40, 5, 5);
    // No corner of big lies inside small, so testing the larger one's edges would miss this
    // overlap. The second call shows that the order of the operands does not matter.
    EXPECT_TRUE(big.Intersects(small));
    EXPECT_TRUE(small.Intersects(big));
}

TEST(RectangleTest, BoundingBoxIncludesEmptyOperandsAndTakesTheLargerTag) {
    Rectangle a(0, 0, 0, 0);
    Rectangle b(10, 10, 5, 5);
    b.tag = 7;
    const Rectangle box = a + b;
    // The empty a still contributes its corner (0, 0). Skipping it would give (10, 10, 5, 5).
    EXPECT_EQ(box, Rectangle(0, 0, 15, 15));
    EXPECT_EQ(box.tag, 7);

    Rectangle u(0, 0, 1, 1);
    u.tag = 3;
    u.Union(b);
    EXPECT_EQ(u, Rectangle(0, 0, 15, 15));
    EXPECT_EQ(u.tag, 3); // the union keeps its own tag
}

TEST(RectangleTest, IntersectionOfDisjointRectanglesIsEmptyWithTag2) {
    Rectangle a(0, 0, 10, 10);
    a.tag = 9;
    const Rectangle r = a - Rectangle(20, 20, 5, 5);
    EXPECT_EQ(r, Rectangle(0, 0, 0, 0));
    EXPECT_EQ(r.tag, 2);
    // The overlap runs from the larger left and top, 5, to the smaller right and bottom, 10, hence
    // 5 by 5.
    EXPECT_EQ(a - Rectangle(5, 5, 10, 10), Rectangle(5, 5, 5, 5));
}

TEST(RectangleTest, CopyResetsTagAssignmentKeepsIt) {
    Rectangle a(1, 2, 3, 4);
    a.tag = 5;
    Rectangle copy(a);
    // Copy construction leaves the source's 5 behind and sets 2. Assignment below takes the
    // coordinates only.
    EXPECT_EQ(copy.tag, 2);
    Rectangle target;
    target.tag = 8;
    target = a;
    EXPECT_EQ(target, a);
    EXPECT_EQ(target.tag, 8);
}

TEST(RectangleTest, ClipAndWrapMoveAPointIntoTheRectangle) {
    const Rectangle r(0, 0, 10, 10);
    EXPECT_EQ(r.Clip(FrPoint(-5, 50)), FrPoint(0, 9));
    // -5 + 10 = 5 and 25 - 2 * 10 = 5.
    EXPECT_EQ(r.Wrap(FrPoint(-5, 25)), FrPoint(5, 5));
    EXPECT_EQ(r.Wrap(FrPoint(10, 0)), FrPoint(0, 0));
    // x lies 1000006 left of the corner. The remainder by 10 must not be negative, so it is 4 and
    // not the -6 that % gives: 5 + 4 = 9. y lies 1 above the corner and wraps to 5 + 9 = 14.
    EXPECT_EQ(Rectangle(5, 5, 10, 10).Wrap(FrPoint(-1000001, 4)), FrPoint(9, 14));
    // A zero width leaves nothing to divide by. The result is (0, 0) on both axes, though the
    // height alone could have kept y = 3.
    EXPECT_EQ(Rectangle(0, 0, 0, 10).Wrap(FrPoint(3, 3)), FrPoint(0, 0));
}

TEST(RectangleTest, OnScreenIsFalseUntilTheScreenSizeIsSet) {
    // Holds only while nothing in the process has set the screen size yet, as the size outlives
    // the test that sets it.
    EXPECT_FALSE(Rectangle(0, 0, 10, 10).OnScreen());
    EXPECT_FALSE(Rectangle(-5, -5, 10, 10).OnScreen());
    Rectangle::SetScreenWH(800, 600);
    EXPECT_TRUE(Rectangle(-5, -5, 10, 10).OnScreen());
    EXPECT_FALSE(Rectangle(800, 0, 10, 10).OnScreen());
    // Ten columns from -10 end at column -1, just off the screen.
    EXPECT_FALSE(Rectangle(-10, 0, 10, 10).OnScreen());
    EXPECT_FALSE(Rectangle(5, 5, 0, 10).OnScreen());
}

TEST(RectangleTest, SdlRectRoundTrips) {
    Rectangle r(-3, 4, 50, 60);
    SDL_Rect* s = r.SdlRect();
    EXPECT_EQ(s->x, -3);
    EXPECT_EQ(s->w, 50);
    EXPECT_EQ(Rectangle(s), r);
    EXPECT_EQ(static_cast<FrPoint>(r), FrPoint(-3, 4));
}

TEST(RectangleTest, MovesAndSizeChangesGiveCopies) {
    const Rectangle r(1, 1, 10, 10);
    EXPECT_EQ(r + FrPoint(2, 3), Rectangle(3, 4, 10, 10));
    EXPECT_EQ(r - Dimension(5, 5), Rectangle(1, 1, 5, 5));
    Rectangle m(r);
    // Move on a rectangle sets the position: from (1, 1) it lands on (7, 8), not (8, 9).
    // FrPoint::Move adds instead.
    m.Move(FrPoint(7, 8));
    EXPECT_EQ(m, Rectangle(7, 8, 10, 10));
    m -= FrPoint(7, 8);
    EXPECT_EQ(m, Rectangle(0, 0, 10, 10));
}

} // namespace
