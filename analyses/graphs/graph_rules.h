#pragma once
// The arithmetic of the graph windows, apart from any window: the y axis (linear or
// logarithmic, scale, value rows and ticks), the columns a pane paints, position
// labels, codon starts of the translation row, the primer letters' case, the columns
// a highlight move changes and the overview's rows.
#include <functional>
#include <vector>

#include "platform/core/cstring.h"
#include "platform/core/types.h"

// Plot kinds, as the score tables number them.
inline constexpr BYTE kPlotStability = 0;
inline constexpr BYTE kPlotTm = 1;
inline constexpr BYTE kPlotGC = 2;
inline constexpr BYTE kPlotDegeneracy = 3;
inline constexpr BYTE kPlotFrequency = 4;
// Values at or above it sit on the "v. high" band.
inline constexpr float kVeryHigh = 65535.0f;

// Degeneracy is always logarithmic, stability, Tm and GC% always linear; frequency is
// linear only for a range of at most 100 that leaves at least one pixel a count and
// stays below 65535.
bool IsLinearScaleFor(BYTE kind, float minimum, float maximum, int height);

// Pixels per unit (linear) or per decade (logarithmic) for a plot h pixels high with
// r pixels kept for each band. A linear range below 1.0 moves the maximum 1.0 away from
// the minimum (kept in maximum). Never divides by zero.
float PixelsPerUnit(BYTE kind, bool linear, float minimum, float& maximum, int height, int reserve);

// The pixel row of a value above the bottom row b (rounded by adding -0.5 and
// truncating toward zero).
int ValueToRow(BYTE kind, float value, float scale, float minimum, int bottom, int reserve, int offset, bool linear);

// The offset above a plot pane's bottom of a value (plot pane rule; H is the pane
// height, o the zero-band offset).
int ValueOffset(BYTE kind, float value, float scale, float minimum, int height, int baseWidth, int offset, bool linear);

// One tick of the y axis; rows grow downward.
struct AxisTick {
    int y = 0;
    bool major = false;
    CString label;  // empty: no label
};

// The step of a linear axis for |range| over h pixels, its minor divisions and label
// decimals.
struct LinearAxisStep {
    double step = 0.1;
    int minorCount = 5;
    int decimals = 1;
};
LinearAxisStep LinearStepFor(double range, int height, double scale);

// The ticks of a linear axis between minimum and maximum (the stored order; scale
// may be negative), for a pane whose bottom row is paneBottom.
std::vector<AxisTick> LinearAxisTicks(float minimum, float maximum, float scale, int height, int baseWidth,
                                      int paneBottom);

// The ticks of a logarithmic axis. For degeneracy minimum and maximum are the stored
// 1000*log10 values. zeroBand: the frequency graph with a minimum below 1 ("0" at the
// bottom); a maximum of 65535 or more gives "v. high" (veryHighText) at the top.
std::vector<AxisTick> LogAxisTicks(BYTE kind, float minimum, float maximum, float scale, int paneTop, int paneBottom,
                                   int baseWidth, const char* veryHighText);

// The positions of the columns from pixel left to pixel right of a pane, one more on
// each side by extra, limited to [0, last]; first > last when none.
struct ColumnRange {
    LONG first = 0;
    LONG last = -1;
};
ColumnRange ColumnsOfUpdate(int left, int right, LONG firstVisible, int baseWidth, int extra, LONG last);

// Whether the position pane labels a number: the tens, and 1 where 0 would be (the
// numbering has no 0).
bool IsLabelledNumber(LONG number);

// The labels of a position pane: for each column 0..count-1 whose number (numberAt)
// is labelled.
struct ColumnLabel {
    LONG column = 0;
    LONG number = 0;
};
std::vector<ColumnLabel> PositionLabels(LONG count, const std::function<LONG(LONG column)>& numberAt);

// The first translated codon at or after the first painted column: entry [frame + 3 *
// (column mod 3)] of (0, 1, 2, 2, 0, 1, 1, 2, 0) added to it.
LONG FirstCodonStart(LONG firstColumn, BYTE frame);

// A primer's letters as the info pane writes them, left to right from its position:
// upper case where a letter equals the sequence letter under it, lower case where it
// differs or lies outside the sequence. The Lower Primer is written reversed (3' end
// on the left) and compared with the complement of the sequence.
CString PrimerDisplayText(const char* letters, int length, LONG position, const char* sequence, LONG sequenceLength,
                          bool lower, BYTE rna);

// The columns a move of the current tarnu's highlight changes: those left plain (old
// minus new) and those newly highlighted (new minus old); whole redraws both ranges.
struct HighlightChange {
    ColumnRange plain;
    ColumnRange lit;
};
HighlightChange HighlightColumns(LONG oldPosition, LONG newPosition, LONG width, bool whole);

// The overview's rows: one pixel per position, n = W - 17 positions per row.
struct OverviewGeometry {
    int width = 0;         // client width W
    int graphHeight = 78;  // g
    int bandHeight = 0;    // h3
    LONG length = 0;

    LONG PerRow() const { return width > 17 ? width - 17 : 1; }
    int RowHeight() const { return graphHeight + bandHeight; }
    LONG Rows() const { return length / PerRow() + 1; }
    LONG TotalHeight() const { return Rows() * (RowHeight() + 8) + 8; }
    LONG RowTop(LONG row) const { return row * (RowHeight() + 8) + 8; }
    // The position under the content point (scroll applied), -1 for none.
    LONG PositionAt(int x, LONG contentY) const;
    // Cursor column x of a position.
    int ColumnOf(LONG position) const { return static_cast<int>(position % PerRow()) + 9; }
};
inline constexpr int kOverviewGraphZoom1 = 78;
inline constexpr int kOverviewGraphZoom2 = 38;

// The labels of an overview row starting at rowStart with n positions: offsets from
// the row start and the numbers (1, 50, 100, ... for a sequence numbered from 1).
std::vector<ColumnLabel> OverviewLabels(LONG rowStart, LONG perRow, LONG firstNumber);
