/*
 * Checks points, sizes, rectangles and packed colours by comparing results with values worked out
 * by hand. Rectangles are half open: the left and top edges belong to them, the right and bottom
 * edges do not, and the rules for emptiness, touching and union follow from that. Several tests
 * change one rectangle in steps, so each expected value builds on the one before.
 */
#include "platform/core/geometry.h"

#include <gtest/gtest.h>

namespace {

TEST(GeometryTest, RectanglesHoldTheirLeftAndTopEdgesOnly) {
    const CRect rect(10, 20, 30, 25);
    EXPECT_EQ(rect.Width(), 20);
    EXPECT_EQ(rect.Height(), 5);
    EXPECT_TRUE(rect.PtInRect(CPoint(10, 20)));
    EXPECT_TRUE(rect.PtInRect(CPoint(29, 24)));
    EXPECT_FALSE(rect.PtInRect(CPoint(30, 24)));
    EXPECT_FALSE(rect.PtInRect(CPoint(29, 25)));
    // Zero width is enough to make a rectangle empty, and so is a bottom above the top.
    EXPECT_TRUE(CRect(5, 5, 5, 9).IsRectEmpty());
    EXPECT_TRUE(CRect(5, 9, 8, 5).IsRectEmpty());
}

TEST(GeometryTest, IntersectionAndUnion) {
    CRect common;
    EXPECT_TRUE(common.IntersectRect(CRect(0, 0, 10, 10), CRect(5, 5, 20, 20)));
    EXPECT_EQ(common, CRect(5, 5, 10, 10));
    // Rectangles that only touch have nothing in common.
    EXPECT_FALSE(common.IntersectRect(CRect(0, 0, 10, 10), CRect(10, 0, 20, 10)));
    // A failed intersection clears the result, so the 5, 5, 10, 10 from the first call does not
    // linger.
    EXPECT_TRUE(common.IsRectNull());

    CRect both;
    EXPECT_TRUE(both.UnionRect(CRect(0, 0, 10, 10), CRect(20, 5, 30, 15)));
    EXPECT_EQ(both, CRect(0, 0, 30, 15));
    // An empty rectangle does not stretch the union.
    EXPECT_TRUE(both.UnionRect(CRect(100, 100, 100, 100), CRect(1, 2, 3, 4)));
    EXPECT_EQ(both, CRect(1, 2, 3, 4));
}

TEST(GeometryTest, InflatingOffsettingAndNormalizing) {
    CRect rect(10, 10, 20, 20);
    // Each side moves by the amount given, so the width grows by twice as much, from 10 to 20.
    rect.InflateRect(5, 5);
    EXPECT_EQ(rect, CRect(5, 5, 25, 25));
    rect.DeflateRect(4, 4);
    EXPECT_EQ(rect, CRect(9, 9, 21, 21));
    rect.OffsetRect(-9, 1);
    EXPECT_EQ(rect, CRect(0, 10, 12, 22));
    CRect flipped(8, 9, 2, 3);
    // Swaps left with right and top with bottom where they are the wrong way round.
    flipped.NormalizeRect();
    EXPECT_EQ(flipped, CRect(2, 3, 8, 9));
    EXPECT_EQ(CPoint(3, 4) - CPoint(1, 1), CSize(2, 3));
}

TEST(GeometryTest, ColoursKeepRedInTheLowByte) {
    EXPECT_EQ(RGB(128, 0, 0), 0x000080u);
    EXPECT_EQ(RGB(255, 165, 70), 0x46A5FFu);
    const COLORREF olive = 0x5A8C87;
    // The bytes of 0x5A8C87 are blue 0x5A, green 0x8C and red 0x87, that is 90, 140 and 135.
    EXPECT_EQ(GetRValue(olive), 135);
    EXPECT_EQ(GetGValue(olive), 140);
    EXPECT_EQ(GetBValue(olive), 90);
}

TEST(GeometryTest, CornersCentreAndEquality) {
    const CRect rect(10, 20, 31, 25);
    EXPECT_EQ(rect.TopLeft(), CPoint(10, 20));
    EXPECT_EQ(rect.BottomRight(), CPoint(31, 25));
    // The exact centre is 20.5, 22.5; halves are dropped.
    EXPECT_EQ(rect.CenterPoint(), CPoint(20, 22));
    // Halves round towards zero here too: -2.5 becomes -2, not -3.
    EXPECT_EQ(CRect(-5, -5, 0, 0).CenterPoint(), CPoint(-2, -2));
    EXPECT_TRUE(rect.EqualRect(CRect(10, 20, 31, 25)));
    EXPECT_FALSE(rect.EqualRect(CRect(10, 20, 31, 26)));
}

}  // namespace
