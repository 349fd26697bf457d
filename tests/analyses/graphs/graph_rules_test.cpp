/*
 * Checks the arithmetic behind the graphs with plain numbers and no window: axis kind and scale,
 * values turned into pixels, tick labels, redraw ranges, letters and the overview layout. Most
 * tests loop over a table of cases and stream the inputs into the failure message. The scales are
 * pixels per unit or per decade, and they are negative for stability, whose stored minimum is the
 * larger value. Rows count downward, so a higher value has a smaller y.
 */
#include "analyses/graphs/graph_rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "chemistry/sequence/position_numbering.h"

namespace {

// The stability, Tm and GC cases are linear even on a few pixels, and degeneracy is logarithmic
// even for a range of 10. Frequency depends on its range and the height: it needs at least one
// pixel per unit, so 0 to 80 is linear on 300 pixels but not on 50. The case ending at 65535 is
// logarithmic although its range is only 35.
TEST(GraphRulesTest, LinearOrLogarithmicAxis) {
    struct Case {
        BYTE kind;
        float minimum, maximum;
        int height;
        bool linear;
    };
    const Case cases[] = {
        {kPlotStability, -5.0f, -15.0f, 10, true},
        {kPlotTm, 40.0f, 80.0f, 10, true},
        {kPlotGC, 0.0f, 100.0f, 5, true},
        {kPlotDegeneracy, 0.0f, 10.0f, 300, false},
        {kPlotFrequency, 10.0f, 150.0f, 300, false},
        {kPlotFrequency, 0.0f, 80.0f, 300, true},
        {kPlotFrequency, 0.0f, 80.0f, 50, false},
        {kPlotFrequency, 5.0f, 5.0f, 1, true},
        {kPlotFrequency, 65500.0f, 65535.0f, 300, false},
        // A range of exactly 100 is still linear where 100 pixels show it; above 100 is
        // logarithmic whatever the height.
        {kPlotFrequency, 0.0f, 100.0f, 100, true},
        {kPlotFrequency, 20.0f, 120.0f, 300, true},
        {kPlotFrequency, 0.0f, 100.0f, 99, false},
        {kPlotFrequency, 0.0f, 100.5f, 3000, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsLinearScaleFor(c.kind, c.minimum, c.maximum, c.height), c.linear)
            << "kind " << int(c.kind) << " " << c.minimum << ".." << c.maximum << " h " << c.height;
}

// PixelsPerUnit may change the maximum it is given by reference, so the variable is set again
// before each call. A range below 1.0 has its maximum moved one unit further out: 19.5 to 20
// becomes 19.5 to 21, a range of 1.5.
TEST(GraphRulesTest, ScaleWidensANarrowLinearRangeAndCountsDecades) {
    float maximum = 20.0f;
    EXPECT_FLOAT_EQ(PixelsPerUnit(kPlotTm, true, 19.5f, maximum, 100, 0), 100.0f / 1.5f);
    EXPECT_FLOAT_EQ(maximum, 21.0f);
    maximum = -10.0f;  // stability: the minimum is the larger value
    EXPECT_FLOAT_EQ(PixelsPerUnit(kPlotStability, true, -9.5f, maximum, 100, 0), 100.0f / -1.5f);
    EXPECT_FLOAT_EQ(maximum, -11.0f);
    maximum = -20.0f;
    EXPECT_FLOAT_EQ(PixelsPerUnit(kPlotStability, true, -10.0f, maximum, 100, 0), -10.0f);
    EXPECT_FLOAT_EQ(maximum, -20.0f) << "a range of 1.0 or more is kept";
    maximum = -9.6f;
    PixelsPerUnit(kPlotStability, true, -9.5f, maximum, 100, 0);
    EXPECT_FLOAT_EQ(maximum, -10.6f);

    // Frequency 0 .. 65535: both bands reserved, 1 .. 65535 spans log10(65535) decades.
    maximum = 65535.0f;
    // The two bands of 10 pixels leave 180 of the 200, and the minimum of 0 counts as 1.
    EXPECT_NEAR(PixelsPerUnit(kPlotFrequency, false, 0.0f, maximum, 200, 10), 180.0 / std::log10(65535.0), 1e-3);
    // Degeneracy values are 1000*log10 already.
    maximum = 3000.0f;
    // From 1000 to 3000 is two decades, so 200 pixels give 100 each; the reserve of 10 takes
    // nothing away here.
    EXPECT_FLOAT_EQ(PixelsPerUnit(kPlotDegeneracy, false, 1000.0f, maximum, 200, 10), 100.0f);
    // An empty span counts as one decade.
    maximum = 0.0f;
    EXPECT_FLOAT_EQ(PixelsPerUnit(kPlotDegeneracy, false, 0.0f, maximum, 200, 10), 200.0f);
}

TEST(GraphRulesTest, ValueRowsAndBands) {
    struct Case {
        BYTE kind;
        float value, scale, minimum;
        int bottom, reserve, offset;
        bool linear;
        int row;
    };
    // Degeneracy 2000 lies one decade above 1000: 300 - 50 - 0.5 is cut to 249. Frequency 100 lies
    // two decades above 1: 300 - 100 - 0.5 is cut to 199, and an offset of 1 moves it down to 200.
    // The zero count stays on 299 despite the same offset.
    const Case cases[] = {
        {kPlotTm, 50.0f, 10.0f, 40.0f, 300, 0, 0, true, 199},              // 300 - 100 - 0.5 toward zero
        {kPlotStability, -10.0f, -20.0f, -5.0f, 300, 0, 0, true, 199},     // 300 - (-5)(-20) - 0.5
        {kPlotDegeneracy, 65535.0f, 50.0f, 0.0f, 300, 10, 0, false, 289},  // the "v. high" band
        {kPlotDegeneracy, 0.0f, 50.0f, 0.0f, 300, 10, 0, false, 299},      // below 1: the bottom
        {kPlotDegeneracy, 2000.0f, 50.0f, 1000.0f, 300, 10, 0, false, 249},
        {kPlotFrequency, 100.0f, 50.0f, 1.0f, 300, 10, 0, false, 199},
        {kPlotFrequency, 0.0f, 50.0f, 0.0f, 300, 10, 1, false, 299},    // a zero count
        {kPlotFrequency, 100.0f, 50.0f, 0.0f, 300, 10, 1, false, 200},  // minimum below 1 counts as 1
    };
    for (const Case& c : cases)
        EXPECT_EQ(ValueToRow(c.kind, c.value, c.scale, c.minimum, c.bottom, c.reserve, c.offset, c.linear), c.row)
            << "kind " << int(c.kind) << " value " << c.value;
}

TEST(GraphRulesTest, PlotOffsetsPutZeroCountsOnTheZeroBand) {
    // Logarithmic frequency axis: a zero count at offset 0 (the bottom band), the
    // others lifted by the 10-pixel zero band.
    EXPECT_EQ(ValueOffset(kPlotFrequency, 0.0f, 50.0f, 0.0f, 200, 8, 10, false), 0);
    // One decade at 50 pixels plus the zero band of 10. Unlike the rows above, these offsets count
    // upward from the bottom.
    EXPECT_EQ(ValueOffset(kPlotFrequency, 10.0f, 50.0f, 0.0f, 200, 8, 10, false), 60);
    // A count above 65535 is held at 200 - 8 instead of its computed height, which would leave the
    // plot.
    EXPECT_EQ(ValueOffset(kPlotFrequency, 70000.0f, 50.0f, 0.0f, 200, 8, 10, false), 192);
    // A linear axis has no zero band: (55 - 40) * 5 is 75.
    EXPECT_EQ(ValueOffset(kPlotGC, 55.0f, 5.0f, 40.0f, 200, 8, 0, true), 75);
}

TEST(GraphRulesTest, LinearAxisSteps) {
    struct Case {
        double range, scale;
        int height;
        double step;
        int minor, decimals;
    };
    // Where there is a range, the labelled steps come out 10 or 20 pixels apart, with 2 minor
    // steps at 10 pixels and 5 at 20. For example, 0.5 at 20 pixels per unit is 10 pixels, and at
    // 40 it is 20. The sign of the scale does not matter, and a step of 0.05 needs the second
    // decimal.
    const Case cases[] = {
        {10.0, -20.0, 200, 0.5, 2, 1},  // stability -15 .. -5 on 200 pixels
        {10.0, -40.0, 400, 0.5, 5, 1},  // the same on 400 pixels
        {20.0, 5.0, 100, 2.0, 2, 1},    // GC% 40 .. 60 on 100 pixels
        {0.0, 5.0, 100, 0.1, 2, 1},     // no range at all
        {1.0, 400.0, 400, 0.05, 5, 2}, {700.0, 0.5, 350, 20.0, 2, 1}, {700.0, 1.0, 350, 20.0, 5, 1},
    };
    for (const Case& c : cases) {
        // The height comes before the scale here, the reverse of their order in the case table.
        const LinearAxisStep step = LinearStepFor(c.range, c.height, c.scale);
        EXPECT_NEAR(step.step, c.step, 1e-9) << c.range << " over " << c.height;
        EXPECT_EQ(step.minorCount, c.minor) << c.range << " over " << c.height;
        EXPECT_EQ(step.decimals, c.decimals) << c.range << " over " << c.height;
    }
}

// Joins the labels in tick order, each followed by a space, and skips ticks without one; the
// expected strings therefore end in a space.
std::string Labels(const std::vector<AxisTick>& ticks) {
    std::string text;
    for (const AxisTick& tick : ticks)
        if (!tick.label.IsEmpty())
            text += std::string(tick.label) + " ";
    return text;
}

TEST(GraphRulesTest, LinearTicksCoverTheRangeWithMajorsOnTheStep) {
    // GC% 40 .. 60 over 100 pixels, base width 8: labels every 2, a minor tick between.
    const std::vector<AxisTick> ticks = LinearAxisTicks(40.0f, 60.0f, 5.0f, 100, 8, 200);
    EXPECT_EQ(Labels(ticks), "40.0 42.0 44.0 46.0 48.0 50.0 52.0 54.0 56.0 58.0 60.0 ");
    ASSERT_GE(ticks.size(), 3u);
    EXPECT_TRUE(ticks[0].major);
    EXPECT_FALSE(ticks[1].major);
    EXPECT_EQ(ticks[1].y - ticks[0].y, -5) << "one minor step of 1.0 is 5 pixels";
    // 50.0 sits at bottom - (10 * 5 + 4).
    for (const AxisTick& tick : ticks) {
        // The comparison of all labels above already proves that a "50.0" tick exists, so this
        // loop cannot pass by finding nothing.
        if (tick.label == "50.0") {
            EXPECT_EQ(tick.y, 200 - 54);
        }
    }
    // Stability: the stored minimum is the larger value, the scale negative.
    const std::vector<AxisTick> dg = LinearAxisTicks(-5.0f, -15.0f, -20.0f, 200, 8, 300);
    // The ticks still run in ascending value, from -15.0 up to -5.0, though the arguments give -5
    // first.
    EXPECT_NE(Labels(dg).find("-15.0 -14.5"), std::string::npos) << Labels(dg);
    EXPECT_NE(Labels(dg).find("-5.5 -5.0 "), std::string::npos) << Labels(dg);
}

TEST(GraphRulesTest, LogTicksShowDecadesOnShortAxesAndMoreOnTallOnes) {
    // 15 pixels a decade: nothing between the decades is 10 pixels clear.
    const std::string shortAxis = Labels(LogAxisTicks(kPlotFrequency, 1.0f, 1000.0f, 15.0f, 0, 53, 8, "v. high"));
    EXPECT_EQ(shortAxis, "1 10 100 1000 ");
    const std::string tall = Labels(LogAxisTicks(kPlotFrequency, 1.0f, 1000.0f, 150.0f, 0, 458, 8, "v. high"));
    EXPECT_NE(tall.find("1 2 3 "), std::string::npos) << tall;
    // At 150 pixels a decade, 20 to 30 spans about 26 pixels. That leaves room for 24, about 12
    // pixels above 20 and 14 below 30.
    EXPECT_NE(tall.find("20 24 30 40 50 "), std::string::npos) << tall;
    EXPECT_EQ(tall.substr(tall.size() - 5), "1000 ") << "nothing above the maximum: " << tall;
    // Zero counts and a capped maximum: "0" at the bottom, "v. high" at the top.
    const std::vector<AxisTick> bands = LogAxisTicks(kPlotFrequency, 0.0f, 65535.0f, 30.0f, 0, 200, 8, "v. high");
    ASSERT_GE(bands.size(), 2u);
    // The two band labels come first in the list, ahead of the decades, although "v. high" stands
    // at the top of the axis.
    EXPECT_EQ(std::string(bands[0].label), "0");
    EXPECT_EQ(bands[0].y, 196);
    EXPECT_EQ(std::string(bands[1].label), "v. high");
    EXPECT_EQ(bands[1].y, 4);
    EXPECT_NE(Labels(bands).find("10000 "), std::string::npos) << Labels(bands);
    EXPECT_EQ(Labels(bands).find("70000"), std::string::npos) << "nothing above the maximum: " << Labels(bands);
    const std::string big = Labels(LogAxisTicks(kPlotFrequency, 1.0f, 60000.0f, 10.0f, 0, 60, 8, "v. high"));
    // The last decade label is 10000, since 100000 would exceed the maximum of 60000.
    EXPECT_EQ(big, "1 10 100 1000 10000 ");
}

TEST(GraphRulesTest, ColumnsOfAnUpdateRectangle) {
    struct Case {
        int left, right;
        LONG first;
        int extra;
        LONG last, from, to;
    };
    // Columns are 8 pixels wide and both ends are inclusive, so pixels 0 to 79 are ten columns,
    // 100 to 109. The extra of 1 widens the range on both sides, as 102 becomes 101 to 103. The
    // result is held within 0 and the last index: 100 columns from 4990 stop at 4999.
    const Case cases[] = {
        {0, 79, 100, 0, 5000, 100, 109}, {16, 23, 100, 0, 5000, 102, 102},    {16, 23, 100, 1, 5000, 101, 103},
        {0, 79, 0, 1, 5000, 0, 10},      {0, 799, 4990, 0, 4999, 4990, 4999},
    };
    for (const Case& c : cases) {
        const ColumnRange range = ColumnsOfUpdate(c.left, c.right, c.first, 8, c.extra, c.last);
        EXPECT_EQ(range.first, c.from) << c.left << ".." << c.right << " from " << c.first;
        EXPECT_EQ(range.last, c.to) << c.left << ".." << c.right << " from " << c.first;
    }
}

// Writes each label as "column:number " so that placement and numbering are compared together.
std::string LabelText(const std::vector<ColumnLabel>& labels) {
    std::string text;
    for (const ColumnLabel& label : labels)
        text += std::to_string(label.column) + ":" + std::to_string(label.number) + " ";
    return text;
}

TEST(GraphRulesTest, PositionLabelsSkipZero) {
    struct Case {
        LONG firstIndex, firstNumber;
        bool decreasing;
        const char* labels;
    };
    // Labels fall on 1 and on multiples of ten. In the second case index 4 has number 5, so 10
    // appears five columns on. In the last case index 12 has number -2, and -10 follows eight
    // columns to the right.
    const Case cases[] = {
        {0, 1, false, "0:1 9:10 19:20 "},  // from 1: 1, then 10 nine columns on
        {4, 1, false, "5:10 15:20 "},
        {0, -14, false, "4:-10 14:1 23:10 "},  // -10 to 1 is ten columns: there is no 0
        {20, 1, true, "1:20 11:10 20:1 "},     // the Lower Primer's numbers fall to the right
        {12, -14, true, "8:-10 "},
    };
    for (const Case& c : cases) {
        const auto numberAt = [&](LONG column) {
            return PositionNumber(c.decreasing ? c.firstIndex - column : c.firstIndex + column, c.firstNumber);
        };
        // A decreasing axis has only firstIndex + 1 columns before the index would go below 0, so
        // the usual 25 are cut to 21 for index 20.
        EXPECT_EQ(LabelText(PositionLabels(c.decreasing ? std::min<LONG>(25, c.firstIndex + 1) : 25, numberAt)),
                  c.labels)
            << "from index " << c.firstIndex << " numbered from " << c.firstNumber;
    }
}

TEST(GraphRulesTest, CodonStartsFollowTheReadingFrame) {
    struct Case {
        LONG column;
        BYTE frame;
        LONG start;
    };
    // The result is the first value at or after the column whose remainder by 3 is the frame:
    // column 4 with frame 0 gives 6, while column 5 with frame 2 is already a start and stays 5.
    const Case cases[] = {{0, 1, 1}, {4, 0, 6}, {0, 0, 0}, {0, 2, 2}, {5, 2, 5}, {7, 1, 7}, {8, 0, 9}};
    for (const Case& c : cases) {
        const LONG start = FirstCodonStart(c.column, c.frame);
        EXPECT_EQ(start, c.start) << "column " << c.column << " frame " << int(c.frame);
        EXPECT_EQ(start % 3, c.frame) << "codons start at positions of the frame";
    }
}

TEST(GraphRulesTest, PrimerLettersDifferingFromTheSequenceAreLowerCase) {
    const char* sequence = "ACGTACGTAC";
    struct Case {
        const char* primer;
        LONG position;
        bool lower;
        const char* shown;
    };
    // For the Lower Primer, "GTAAG" reversed is "GAATG". The sequence from index 1 is "CGTAC" with
    // the complement "GCATG", so only the second letter differs and is shown as "GaATG".
    const Case cases[] = {
        {"ACTTA", 0, false, "ACtTA"},  // the third letter differs
        {"TACGG", 7, false, "TACgg"},  // past the sequence end
        {"ACGTA", 4, false, "ACGTA"},
        // Lower Primer: 5'->3' on the other strand, written reversed under the complement.
        {"GTACG", 1, true, "GCATG"},
        {"GTAAG", 1, true, "GaATG"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(std::string(PrimerDisplayText(c.primer, 5, c.position, sequence, 10, c.lower, 0)), c.shown)
            << c.primer << " at " << c.position;
}

TEST(GraphRulesTest, AHighlightMoveRedrawsOnlyTheColumnsThatChange) {
    struct Case {
        LONG from, to, width;
        bool whole;
        LONG plainFirst, plainLast, litFirst, litLast;
    };
    // The plain range loses the highlight and the lit range gains it. Moving 20 columns from 100
    // to 101 drops column 100 and adds 120; a move to 200 has no overlap, so both stretches change
    // in full. No move gives 0 to -1, an empty range. With the whole flag, both stretches are
    // redrawn despite their overlap.
    const Case cases[] = {
        {100, 101, 20, false, 100, 100, 120, 120}, {100, 95, 20, false, 115, 119, 95, 99},
        {100, 200, 20, false, 100, 119, 200, 219}, {100, 100, 20, false, 0, -1, 0, -1},
        {100, 101, 20, true, 100, 119, 101, 120},
    };
    for (const Case& c : cases) {
        const HighlightChange change = HighlightColumns(c.from, c.to, c.width, c.whole);
        EXPECT_EQ(change.plain.first, c.plainFirst) << c.from << " -> " << c.to;
        EXPECT_EQ(change.plain.last, c.plainLast) << c.from << " -> " << c.to;
        EXPECT_EQ(change.lit.first, c.litFirst) << c.from << " -> " << c.to;
        EXPECT_EQ(change.lit.last, c.litLast) << c.from << " -> " << c.to;
    }
}

TEST(GraphRulesTest, OverviewRowsAndPoints) {
    OverviewGeometry geometry;
    geometry.width = 600;
    geometry.graphHeight = kOverviewGraphZoom1;
    geometry.bandHeight = 12;
    geometry.length = 5000;
    EXPECT_EQ(geometry.PerRow(), 583);
    // 5000 positions at 583 a row fill eight rows and part of a ninth.
    EXPECT_EQ(geometry.Rows(), 9);
    // Position 600 is the 17th after the start of row 1 at 583, and columns begin at x = 9, which
    // gives 26.
    EXPECT_EQ(geometry.ColumnOf(600), 26);
    const LONG rowOne = geometry.RowTop(1);
    EXPECT_EQ(geometry.PositionAt(26, rowOne + 5), 600);
    EXPECT_EQ(geometry.PositionAt(8, rowOne + 5), -1) << "left of x = 9";
    EXPECT_EQ(geometry.PositionAt(26, rowOne - 3), -1) << "the gap between two rows";
    // The 583 positions of a row take x = 9 to 591, so 592 is the first pixel past them.
    EXPECT_EQ(geometry.PositionAt(592, rowOne + 5), -1) << "the right margin";
    // Row 8 starts at position 4664, so x = 400 would be 5055, beyond the 5000 of the sequence.
    EXPECT_EQ(geometry.PositionAt(400, geometry.RowTop(8) + 5), -1) << "past the sequence end";
}

TEST(GraphRulesTest, OverviewLabelsEveryFiftyFromOne) {
    EXPECT_EQ(LabelText(OverviewLabels(0, 160, 1)), "0:1 49:50 99:100 149:150 ");
    // The second row starts at index 583, which has number 584, so 600 stands in column 16.
    EXPECT_EQ(LabelText(OverviewLabels(583, 120, 1)), "16:600 66:650 116:700 ");
    // Numbering from -9 reaches 1 at column 9 because 0 is skipped, and 50 follows 49 columns
    // later.
    EXPECT_EQ(LabelText(OverviewLabels(0, 80, -9)), "9:1 58:50 ");
}

}  // namespace
