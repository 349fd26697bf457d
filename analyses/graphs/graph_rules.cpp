/*
 * Converts values, sequence positions and pixel sizes into rows, tick marks, column ranges and
 * label text, holding nothing between calls. The axis work runs in a fixed order: choose linear or
 * logarithmic, compute the scale, then place values and ticks with that same choice and scale.
 * Because the scale step may move the maximum, ticks have to be built from the maximum it leaves
 * behind. The rest is integer column arithmetic in which an empty result is a range whose first
 * exceeds its last, or an empty list.
 */
#include "analyses/graphs/graph_rules.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "chemistry/sequence/position_numbering.h"
#include "chemistry/strands/strand_letters.h"

namespace {

// Rounds as the drawing does: add -0.5 and truncate toward zero.
int RowOf(double exact) {
    // An exact whole row moves up by one: 10.0 becomes 9.5 and then 9, while 10.6 becomes 10.1 and
    // then 10.
    return static_cast<int>(exact - 0.5);
}

// A minimum of 0 counts as 1 here, which gives logarithm 0 instead of minus infinity.
double Log10AtLeastOne(double value) {
    return std::log10(std::max(value, 1.0));
}

}  // namespace

bool IsLinearScaleFor(BYTE kind, float minimum, float maximum, int height) {
    if (kind == kPlotDegeneracy)
        return false;
    if (kind != kPlotFrequency)
        return true;
    float range = maximum - minimum;
    if (range > 100.0f)
        return false;
    // A flat curve has no range to divide by, so the height alone decides.
    if (range == 0.0f)
        range = 1.0f;
    // With 200 rows a range of 50 gives 4 pixels a count and stays linear; with 80 rows a range of
    // 100 gives 0.8 and turns logarithmic.
    return static_cast<float>(height) / range >= 1.0f && maximum < kVeryHigh;
}

float PixelsPerUnit(BYTE kind, bool linear, float minimum, float& maximum, int height, int reserve) {
    if (linear) {
        // Bounds of 5.0 and 5.4 become 5.0 and 6.4. Equal bounds take the second arm, so 5.0 and
        // 5.0 become 5.0 and 4.0 and the scale is negative.
        if (std::fabs(maximum - minimum) < 1.0f)
            maximum = minimum < maximum ? maximum + 1.0f : maximum - 1.0f;
        const float range = maximum - minimum;
        // The range can still be 0 here when the bounds are so large that a float loses the 1.0
        // just applied.
        return range == 0.0f ? static_cast<float>(height) : static_cast<float>(height) / range;
    }
    // Each band takes its pixels from the height before the decades share the rest. For a
    // frequency plot 230 high with reserve 15, minimum 0 and maximum 1000, one band is kept and
    // the scale is (230 - 15) / 3, about 71.7 pixels a decade.
    int reserves = 0;
    double top = maximum;
    if (top >= kVeryHigh) {
        top = kVeryHigh;
        reserves += reserve;
    }
    double bottom = minimum;
    double span = 0;
    if (kind == kPlotDegeneracy) {
        // Degeneracy values are already 1000 times a logarithm, so a factor of 0.001 gives decades
        // directly.
        span = top * 0.001 - bottom * 0.001;
    } else {
        if (top < 1.0)
            top = 1.0;
        if (bottom < 1.0) {
            bottom = 1.0;
            reserves += reserve;
        }
        span = std::log10(top) - std::log10(bottom);
    }
    // When top and bottom coincide, the height is treated as one decade.
    if (span <= 0.0)
        span = 1.0;
    return static_cast<float>((height - reserves) / span);
}

int ValueToRow(BYTE kind, float value, float scale, float minimum, int bottom, int reserve, int offset, bool linear) {
    if (kind == kPlotDegeneracy || (kind == kPlotFrequency && !linear)) {
        if (value >= kVeryHigh)
            return bottom - reserve - 1;
        // This has to come before the logarithm below, which has no value at 0.
        if (value < 1.0f)
            return bottom - 1;
        if (kind == kPlotDegeneracy)
            return RowOf(bottom - (0.001 * value - 0.001 * minimum) * scale);
        // With bottom 200, scale 50, minimum 1 and offset 0, a value of 100 lies two decades up:
        // 200 - 100 = 100, which rounds to row 99.
        return RowOf(bottom - (std::log10(static_cast<double>(value)) - Log10AtLeastOne(minimum)) * scale + offset);
    }
    return RowOf(bottom - (static_cast<double>(value) - minimum) * scale);
}

// Counts upward from the bottom, unlike ValueToRow, and rounds by adding 0.5: at scale 4 and
// minimum 20 a linear value of 35.2 gives 60.8 and so 61. The zero-band offset enters the
// degeneracy and logarithmic cases only.
int ValueOffset(BYTE kind, float value, float scale, float minimum, int height, int baseWidth, int offset,
                bool linear) {
    if (kind == kPlotDegeneracy || (kind == kPlotFrequency && !linear)) {
        if (value >= kVeryHigh)
            return height - baseWidth;
        if (value < 1.0f)
            return 0;
        if (kind == kPlotDegeneracy)
            return static_cast<int>((0.001 * value - 0.001 * minimum) * scale + offset + 0.5);
        return static_cast<int>((std::log10(static_cast<double>(value)) - Log10AtLeastOne(minimum)) * scale + offset +
                                0.5);
    }
    return static_cast<int>((static_cast<double>(value) - minimum) * scale + 0.5);
}

LinearAxisStep LinearStepFor(double range, int height, double scale) {
    LinearAxisStep result;
    // The number of units covered by ten pixels. The step becomes the next 1, 2 or 5 times a power
    // of ten that is not smaller, which keeps labels about ten pixels apart or more.
    const double r = height > 0 ? std::fabs(range) * 10.0 / height : 0.0;
    // Zero would never leave the second loop below and infinity would never leave the first, so
    // both get a fixed step.
    if (r == 0.0 || !std::isfinite(r)) {
        result.step = 0.1;
    } else {
        // A range of 50 over 200 pixels gives r = 2.5, then q = 0.25 with power 10, then factor
        // 0.5 and a step of 5.
        double q = r;
        double power = 1.0;
        while (q > 1.0) {
            q /= 10.0;
            power *= 10.0;
        }
        while (q <= 0.1) {
            q *= 10.0;
            power /= 10.0;
        }
        double factor = 1.0;
        if (q <= 0.1)
            factor = 0.1;
        else if (q <= 0.2)
            factor = 0.2;
        else if (q <= 0.5)
            factor = 0.5;
        result.step = power * factor;
    }
    result.minorCount = std::fabs(result.step * scale) < 16.0 ? 2 : 5;
    // Adds decimals until the step is at least one unit of the last digit: 0.5 needs one, 0.05
    // needs two.
    result.decimals = 1;
    while (result.decimals < 12 && std::pow(10.0, result.decimals) * result.step < 1.0 - 1e-9)
        ++result.decimals;
    return result;
}

std::vector<AxisTick> LinearAxisTicks(float minimum, float maximum, float scale, int height, int baseWidth,
                                      int paneBottom) {
    std::vector<AxisTick> ticks;
    if (scale == 0.0f || !std::isfinite(scale))
        return ticks;
    const LinearAxisStep step = LinearStepFor(static_cast<double>(maximum) - minimum, height, scale);
    // Ticks may run half a base width past both ends, expressed here in value units.
    const double margin = (baseWidth / 2) / std::fabs(static_cast<double>(scale));
    const double lo = std::min(minimum, maximum) - margin;
    const double hi = std::max(minimum, maximum) + margin;
    const double minor = step.step / step.minorCount;
    // The first label: the smallest multiple of the step not below the low end.
    double steps = std::ceil(lo / step.step - 1e-9);
    // A label that would fall exactly on a low end at or below 0 is moved up one step.
    if (lo <= 0.0 && std::fabs(steps * step.step - lo) < 1e-9 * std::max(1.0, std::fabs(lo)))
        steps += 1.0;
    double start = steps * step.step;
    int below = 0;
    // Walks back from the first label so that minor ticks also fill the space beneath it. With lo
    // = 20.55, step 5 and minor 1 the first label is 25, start becomes 21 and below is 4.
    while (start - minor > lo && below < 1000) {
        start -= minor;
        ++below;
    }
    CString format;
    format.Format("%%.%df", step.decimals);
    const int half = (baseWidth + 1) / 2;
    for (int i = 0; i < 10000; ++i) {
        const double value = start + i * minor;
        if (value > hi + 1e-9)
            break;
        AxisTick tick;
        tick.y = paneBottom - static_cast<int>((value - minimum) * scale + half);
        const int sinceLabel = i - below;
        // Ticks before the first label have a negative count, and adding minorCount keeps the
        // remainder positive: -4 with 5 divisions gives 1, a minor tick.
        tick.major = ((sinceLabel % step.minorCount) + step.minorCount) % step.minorCount == 0;
        if (tick.major) {
            // A label never shows "-0.0".
            const double shown = std::fabs(value) < minor / 2 ? 0.0 : value;
            tick.label.Format(format.c_str(), shown);
        }
        ticks.push_back(tick);
    }
    return ticks;
}

namespace {

// Places labels from the bottom upward by recursion: each level handles multiples of s and calls
// itself with s / 10 for the gaps between them. The reference to the tick list and lastLabel are
// shared by all levels, so spacing holds across levels only while labels are added in rising
// order.
struct LogLabeller {
    double scale;
    std::vector<AxisTick>& ticks;
    int lastLabel;

    int RowAt(double value, double lo, int yBottom) const {
        return yBottom - static_cast<int>(std::lround((std::log10(value) - std::log10(lo)) * scale));
    }
    static CString Text(double value) {
        CString text;
        text.Format(value >= 100000.0 ? "%.0E" : "%.0f", value);
        return text;
    }
    // Labels multiples of s from lo up to limit, between rows yBottom and yTop.
    void Stretch(double lo, double limit, int yBottom, int yTop, double s, int topGap, int bottomGap, int depth) {
        // Multiples below 1 are not labelled, and the depth limit bounds the recursion.
        if (s < 1.0 || yBottom <= yTop || depth > 12)
            return;
        double v = std::ceil(lo / s - 1e-9) * s;
        if (v < lo)
            v = lo;
        int y = RowAt(v, lo, yBottom);
        // The finer labels beneath v must be added before v itself, or lastLabel would already lie
        // above them and block them.
        Stretch(lo, v, yBottom, y, s / 10.0, y - yTop < topGap ? 0 : 10, bottomGap, depth + 1);
        for (int guard = 0; y - yTop >= topGap && v <= limit * (1 + 1e-9) && guard < 100; ++guard) {
            const double next = v + s;
            const int yNext = RowAt(next, lo, yBottom);
            // At 70 pixels a decade from 1, the values 2, 3, 4 and 5 lie 21, 33, 42 and 49 rows
            // up. So 4 is skipped, being 9 above 3, and 5 is labelled.
            if (lastLabel - y >= 10 && yBottom - y >= bottomGap) {
                ticks.push_back({y, true, Text(v)});
                lastLabel = y;
                if (next <= limit * (1 + 1e-9))
                    Stretch(v, next, y, yNext, s / 10.0, 10, 10, depth + 1);
            }
            v = next;
            y = yNext;
        }
    }
};

}  // namespace

std::vector<AxisTick> LogAxisTicks(BYTE kind, float minimum, float maximum, float scale, int paneTop, int paneBottom,
                                   int baseWidth, const char* veryHighText) {
    std::vector<AxisTick> ticks;
    int yBottom = paneBottom - baseWidth / 2;
    int yTop = paneTop + baseWidth / 2;
    double lo = minimum;
    double hi = std::min(maximum, kVeryHigh);
    if (kind == kPlotDegeneracy) {
        lo = std::pow(10.0, lo / 1000.0);
        hi = std::pow(10.0, hi / 1000.0);
    } else if (minimum < 1.0f) {
        ticks.push_back({yBottom, true, "0"});
        // Keeps the numbered labels clear of the "0" just placed.
        yBottom -= 10;
    }
    if (maximum >= kVeryHigh) {
        ticks.push_back({yTop, true, veryHighText ? veryHighText : ""});
        yTop += 10;
    }
    lo = std::max(lo, 1.0);
    hi = std::max(hi, lo);
    // Without a usable scale the band labels found so far are still returned.
    if (!std::isfinite(scale) || scale <= 0.0f)
        return ticks;
    const double step = std::pow(10.0, std::floor(std::log10(hi)));
    // Starting ten rows below the bottom lets a label on the bottom row itself pass the spacing
    // test.
    LogLabeller labeller{scale, ticks, yBottom + 10};
    labeller.Stretch(lo, hi, yBottom, yTop, step, 0, 0, 0);
    return ticks;
}

ColumnRange ColumnsOfUpdate(int left, int right, LONG firstVisible, int baseWidth, int extra, LONG last) {
    ColumnRange range;
    if (baseWidth <= 0)
        return range;
    // Pixels 25 to 60 at base width 7, first visible 100 and extra 1 give columns 102 to 109.
    range.first = std::max<LONG>(0, firstVisible + left / baseWidth - extra);
    range.last = std::min<LONG>(last, firstVisible + right / baseWidth + extra);
    return range;
}

bool IsLabelledNumber(LONG number) {
    // The remainder test also holds for negative tens such as -20.
    return number == 1 || (number != 0 && number % 10 == 0);
}

std::vector<ColumnLabel> PositionLabels(LONG count, const std::function<LONG(LONG column)>& numberAt) {
    std::vector<ColumnLabel> labels;
    for (LONG column = 0; column < count; ++column) {
        const LONG number = numberAt(column);
        if (IsLabelledNumber(number))
            labels.push_back({column, number});
    }
    return labels;
}

LONG FirstCodonStart(LONG firstColumn, BYTE frame) {
    static constexpr int kShift[9] = {0, 1, 2, 2, 0, 1, 1, 2, 0};
    const int mod = static_cast<int>(((firstColumn % 3) + 3) % 3);
    // Frame f starts at columns whose remainder by 3 is f. Column 7 in frame 1 reads entry 4,
    // which is 0, so 7 is itself a start. Frames above 2 count as 2.
    return firstColumn + kShift[std::min<int>(frame, 2) + 3 * mod];
}

CString PrimerDisplayText(const char* letters, int length, LONG position, const char* sequence, LONG sequenceLength,
                          bool lower, BYTE rna) {
    CString text;
    if (!letters || length <= 0)
        return text;
    for (int column = 0; column < length; ++column) {
        const char letter = lower ? letters[length - 1 - column] : letters[column];
        const LONG at = position + column;
        bool same = false;
        if (sequence && at >= 0 && at < sequenceLength) {
            const char under = lower ? ComplementBase(sequence[at], rna) : sequence[at];
            // Case is ignored in the comparison, so only the match decides the case shown: "ACG"
            // over "ATG" gives "AcG".
            same = std::toupper(static_cast<unsigned char>(letter)) == std::toupper(static_cast<unsigned char>(under));
        }
        const auto shown = static_cast<unsigned char>(letter);
        text += static_cast<char>(same ? std::toupper(shown) : std::tolower(shown));
    }
    return text;
}

HighlightChange HighlightColumns(LONG oldPosition, LONG newPosition, LONG width, bool whole) {
    HighlightChange change;
    const LONG oldLast = oldPosition + width - 1;
    const LONG newLast = newPosition + width - 1;
    // Ranges that do not overlap share no column that could be left alone, so both are redrawn in
    // full.
    if (whole || width <= 0 || oldLast < newPosition || newLast < oldPosition) {
        change.plain = {oldPosition, oldLast};
        change.lit = {newPosition, newLast};
        return change;
    }
    // At width 20 a move from 100 to 103 leaves 100 to 102 plain and lights 120 to 122. An
    // unchanged position leaves both ranges empty.
    if (newPosition > oldPosition) {
        change.plain = {oldPosition, newPosition - 1};
        change.lit = {oldLast + 1, newLast};
    } else if (newPosition < oldPosition) {
        change.plain = {newLast + 1, oldLast};
        change.lit = {newPosition, oldPosition - 1};
    }
    return change;
}

LONG OverviewGeometry::PositionAt(int x, LONG contentY) const {
    if (x < 9 || x >= width - 8 || contentY < 8)
        return -1;
    const LONG row = (contentY - 8) / (RowHeight() + 8);
    // The point lies in the 8-pixel gap beneath the row.
    if (contentY >= RowTop(row) + RowHeight())
        return -1;
    const LONG position = PerRow() * row + x - 9;
    return position < length ? position : -1;
}

std::vector<ColumnLabel> OverviewLabels(LONG rowStart, LONG perRow, LONG firstNumber) {
    std::vector<ColumnLabel> labels;
    const LONG n = PositionNumber(rowStart, firstNumber);
    // Above 1 the next multiple of 50 not below n is taken: 2 and 50 give 50, 51 gives 100.
    LONG label = n >= 2 ? ((n - 1) / 50 + 1) * 50 : (n / 50) * 50 + 1;
    LONG index = PositionIndex(label, firstNumber);
    while (index - rowStart < perRow) {
        if (index >= rowStart)
            labels.push_back({index - rowStart, label});
        // From 1 it is 49 positions to 50; after that the labels are 50 apart.
        index += (label - 1) % 50 == 0 ? 49 : 50;
        label = PositionNumber(index, firstNumber);
    }
    return labels;
}
