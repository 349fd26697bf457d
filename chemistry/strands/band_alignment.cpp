#include "chemistry/strands/band_alignment.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__) && (defined(__x86_64__) || defined(__i386__)) && (defined(__GNUC__) || defined(__clang__))
#define TARNU_BAND_VECTOR 1
#include <immintrin.h>
#endif

namespace band_alignment {

namespace {

constexpr int kNegative = -(1 << 28);

// The cells of row i inside the template are one stretch [from, to).
struct RowStretch {
    int from;
    int to;
};

RowStretch StretchOfRow(const Band& band, int i) {
    const LONG rowBase = band.base + i;
    return {static_cast<int>(std::clamp<LONG>(-rowBase, 0, band.width)),
            static_cast<int>(std::clamp<LONG>(band.templateLength - rowBase, 0, band.width))};
}

}  // namespace

ByteScores MakeByteScores(const Scores& scores) {
    ByteScores bytes{};
    for (std::size_t row = 0; row < scores.size(); ++row) {
        for (std::size_t col = 0; col < scores[row].size(); ++col)
            bytes[row][col] = static_cast<signed char>(scores[row][col]);
    }
    return bytes;
}

BandBest FillBandPlain(const Band& band, BYTE* directions) {
    const int width = band.width;
    std::fill_n(directions, static_cast<std::size_t>(band.queryLength) * static_cast<std::size_t>(width), kFromNone);
    // Called for every candidate of every search: the rows live on the stack, with a
    // cell past the band's edge. That cell and the row before the first hold values
    // that give a gap from above no score and no extension and a diagonal step 0, as
    // the band's edge and the first row must: the loop then asks neither.
    constexpr int kNoOpen = kNegative + kGapOpen;
    constexpr int kNoExtend = kNegative + kGapExtend;
    std::array<int, kWidth + 1> rows[4];
    int* scorePrev = rows[0].data();
    int* scoreCur = rows[1].data();
    int* upPrev = rows[2].data();
    int* upCur = rows[3].data();
    std::fill(rows[0].begin(), rows[0].end(), kNoOpen);
    std::fill(rows[2].begin(), rows[2].end(), kNoExtend);
    std::fill(rows[1].begin(), rows[1].end(), kNegative);
    std::fill(rows[3].begin(), rows[3].end(), kNegative);
    rows[1][width] = kNoOpen;
    rows[3][width] = kNoExtend;
    rows[0][width] = kNoOpen;
    rows[2][width] = kNoExtend;
    BandBest best;
    for (int i = 0; i < band.queryLength; ++i) {
        const short* matrixRow = (*band.scores)[band.queryRows[i]].data();
        const BYTE* column = band.columns + i;
        const auto [from, to] = StretchOfRow(band, i);
        if (from > 0 || to < width) {
            std::fill_n(scoreCur, width, kNegative);
            std::fill_n(upCur, width, kNegative);
        }
        BYTE* rowDirections = directions + static_cast<std::size_t>(i) * width;
        // First what each cell takes from the row before, which no cell of the row
        // changes; then the gaps along the row, the one chain from cell to cell; then
        // each cell's best way. Entry b + 1 is cell b, entry from the cell before the
        // row, which gives nothing. Choices are made without branches: which way wins
        // is as good as random.
        std::array<int, kWidth + 1> fromAbove;
        std::array<BYTE, kWidth> waysAbove;
        fromAbove[static_cast<std::size_t>(from)] = kNegative;
        for (int b = from; b < to; ++b) {
            const int upOpen = scorePrev[b + 1] - kGapOpen;
            const int upExtend = upPrev[b + 1] - kGapExtend;
            const int up = std::max(upOpen, upExtend);
            const int diagonal = std::max(scorePrev[b], 0) + matrixRow[column[b]];
            const int score = std::max(diagonal, 0);
            int from3 = diagonal > 0;
            // The later way replaces the earlier only when strictly better.
            from3 ^= (from3 ^ kFromUp) & -static_cast<int>(up > score);
            fromAbove[static_cast<std::size_t>(b + 1)] = std::max(score, up);
            waysAbove[static_cast<std::size_t>(b)] = static_cast<BYTE>((upExtend > upOpen) << 2 | from3);
            upCur[b] = up;
        }
        // A gap opened after cell b - 1 costs its score, the larger of its way from
        // above and its gap along the row, less the opening; a gap extended costs less
        // than the same gap opened, so the score's gap part never wins:
        // max(max(above, left) - open, left - extend) = max(above - open, left - extend).
        std::array<int, kWidth + 1> lefts;
        lefts[static_cast<std::size_t>(from)] = kNegative;
        int left = kNegative;
        for (int b = from; b < to; ++b) {
            left = std::max(fromAbove[static_cast<std::size_t>(b)] - kGapOpen, left - kGapExtend);
            lefts[static_cast<std::size_t>(b + 1)] = left;
        }
        int rowBest = 0;
        for (int b = from; b < to; ++b) {
            const int above = fromAbove[static_cast<std::size_t>(b + 1)];
            const int here = lefts[static_cast<std::size_t>(b + 1)];
            const int leftBefore = lefts[static_cast<std::size_t>(b)];
            const int scoreBefore = std::max(fromAbove[static_cast<std::size_t>(b)], leftBefore);
            int ways = waysAbove[static_cast<std::size_t>(b)] |
                       static_cast<int>(leftBefore - kGapExtend > scoreBefore - kGapOpen) << 3;
            ways ^= ((ways & 3) ^ kFromLeft) & -static_cast<int>(here > above);
            const int score = std::max(above, here);
            rowDirections[b] = static_cast<BYTE>(ways);
            scoreCur[b] = score;
            rowBest = std::max(rowBest, score);
        }
        // The best cell is the first of the highest score, row by row.
        if (rowBest > best.score) {
            best.score = rowBest;
            best.row = i;
            best.column = static_cast<int>(std::find(scoreCur + from, scoreCur + to, rowBest) - scoreCur);
        }
        std::swap(scorePrev, scoreCur);
        std::swap(upPrev, upCur);
    }
    return best;
}

#if defined(TARNU_BAND_VECTOR)

// The vector form: a row of 16 cells as two registers of eight 16-bit lanes, one row
// a step. It needs SSSE3 for its one table look-up a row (and its lane shifts), which
// the build does not assume, so it is compiled for it alone and chosen at run time.
//
// The plain form's kNegative becomes kLow. Every value the plain form derives from
// kNegative stays within kNegative - 200 .. kNegative + 24, every value the vector
// form derives from kLow within kLow - 200 .. kLow + 104, every value either derives
// from scores within -200 .. 32760 (12 a letter at most), so each comparison and each
// max comes out the same with kLow = -16384, and no 16-bit lane can wrap. Where the vector
// form works out a value the plain form leaves at kNegative (the lanes outside the
// template, the row's first cell's gap from the left), it keeps it below every score
// and puts kLow back wherever the plain form compares it with another such value.
#define TARNU_SSSE3 __attribute__((target("ssse3")))

namespace {

constexpr short kLow = -16384;
constexpr short kLowNoOpen = kLow + kGapOpen;
constexpr short kLowNoExtend = kLow + kGapExtend;
// The lane offsets of the gap along the row are worked out for these.
static_assert(kWidth == 16 && kGapOpen == 24 && kGapExtend == 8);

struct Row {
    __m128i lo;  // cells 0 .. 7
    __m128i hi;  // cells 8 .. 15
};

TARNU_SSSE3 inline Row Splat(short value) {
    const __m128i v = _mm_set1_epi16(value);
    return {v, v};
}
TARNU_SSSE3 inline Row Max(Row a, Row b) {
    return {_mm_max_epi16(a.lo, b.lo), _mm_max_epi16(a.hi, b.hi)};
}
TARNU_SSSE3 inline Row Add(Row a, Row b) {
    return {_mm_add_epi16(a.lo, b.lo), _mm_add_epi16(a.hi, b.hi)};
}
TARNU_SSSE3 inline Row Sub(Row a, __m128i c) {
    return {_mm_sub_epi16(a.lo, c), _mm_sub_epi16(a.hi, c)};
}
TARNU_SSSE3 inline Row Greater(Row a, Row b) {
    return {_mm_cmpgt_epi16(a.lo, b.lo), _mm_cmpgt_epi16(a.hi, b.hi)};
}
TARNU_SSSE3 inline Row And(Row a, Row b) {
    return {_mm_and_si128(a.lo, b.lo), _mm_and_si128(a.hi, b.hi)};
}
// mask ? a : b, lane by lane.
TARNU_SSSE3 inline Row Select(Row mask, Row a, Row b) {
    return {_mm_or_si128(_mm_and_si128(mask.lo, a.lo), _mm_andnot_si128(mask.lo, b.lo)),
            _mm_or_si128(_mm_and_si128(mask.hi, a.hi), _mm_andnot_si128(mask.hi, b.hi))};
}
// Cell b takes cell b + 1; the last takes the band's edge.
TARNU_SSSE3 inline Row FromNext(Row a, __m128i edge) {
    return {_mm_alignr_epi8(a.hi, a.lo, 2), _mm_alignr_epi8(edge, a.hi, 2)};
}
// Cell b takes cell b - n; the first n take fill.
template <int n>
TARNU_SSSE3 inline Row FromBefore(Row a, __m128i fill) {
    if constexpr (n == 8)
        return {fill, a.lo};
    else
        return {_mm_alignr_epi8(a.lo, fill, 16 - 2 * n), _mm_alignr_epi8(a.hi, a.lo, 16 - 2 * n)};
}
// Masks of 16-bit lanes as 16 bytes.
TARNU_SSSE3 inline __m128i Bytes(Row mask) {
    return _mm_packs_epi16(mask.lo, mask.hi);
}

struct VectorState {
    Row scorePrev;
    Row upPrev;
    Row best;     // each cell's highest score so far
    Row bestRow;  // the first row where it was reached
    __m128i row;  // the row index in every lane
};

// One row; partial when some of its cells lie outside the template or the band.
template <bool partial>
TARNU_SSSE3 __attribute__((always_inline)) inline void VectorRow(const Band& band, int i, VectorState& s,
                                                                 BYTE* directions) {
    const __m128i low = _mm_set1_epi16(kLow);
    const __m128i open = _mm_set1_epi16(kGapOpen);
    const __m128i extend = _mm_set1_epi16(kGapExtend);
    const __m128i zero = _mm_setzero_si128();

    Row inside{};
    Row pastEdge{};
    __m128i insideBytes = zero;
    if constexpr (partial) {
        const auto [from, to] = StretchOfRow(band, i);
        const Row lanes{_mm_setr_epi16(0, 1, 2, 3, 4, 5, 6, 7), _mm_setr_epi16(8, 9, 10, 11, 12, 13, 14, 15)};
        inside =
            And(Greater(lanes, Splat(static_cast<short>(from - 1))), Greater(Splat(static_cast<short>(to)), lanes));
        insideBytes = Bytes(inside);
        pastEdge = Greater(lanes, Splat(static_cast<short>(band.width - 1)));
    }

    // The letter scores of the row: one table look-up of the query letter's matrix row
    // by the template letters' columns, widened with their signs.
    const __m128i table =
        _mm_loadu_si128(reinterpret_cast<const __m128i*>((*band.byteScores)[band.queryRows[i]].data()));
    const __m128i columns = _mm_loadu_si128(reinterpret_cast<const __m128i*>(band.columns + i));
    const __m128i letters = _mm_shuffle_epi8(table, columns);
    const Row match{_mm_srai_epi16(_mm_unpacklo_epi8(letters, letters), 8),
                    _mm_srai_epi16(_mm_unpackhi_epi8(letters, letters), 8)};

    // From the row before.
    const Row upOpen = Sub(FromNext(s.scorePrev, _mm_set1_epi16(kLowNoOpen)), open);
    const Row upExtend = Sub(FromNext(s.upPrev, _mm_set1_epi16(kLowNoExtend)), extend);
    const Row up = Max(upOpen, upExtend);
    const Row upExtends = Greater(upExtend, upOpen);
    const Row diagonal = Add(Max(s.scorePrev, Row{zero, zero}), match);
    const Row score0 = Max(diagonal, Row{zero, zero});
    const Row diagonalWins = Greater(diagonal, Row{zero, zero});
    const Row upWins = Greater(up, score0);
    Row above = Max(score0, up);
    if constexpr (partial)
        above = Select(inside, above, Row{low, low});

    // The gap along the row: left(b) = max(above(b - 1) - open, left(b - 1) - extend),
    // that is the max over j <= b of above(j - 1) - open - extend * (b - j). With
    // extend * (j - 16) added to lane j first it is a plain running max, taken in four
    // doubling steps; the lanes then get back open and extend * (16 - b). The first
    // offsets are negative and the second give the true gap, so no lane wraps.
    const Row aboveBefore = FromBefore<1>(above, low);
    const __m128i none = _mm_set1_epi16(-32768);
    Row left = Add(aboveBefore, Row{_mm_setr_epi16(-128, -120, -112, -104, -96, -88, -80, -72),
                                    _mm_setr_epi16(-64, -56, -48, -40, -32, -24, -16, -8)});
    left = Max(left, FromBefore<1>(left, none));
    left = Max(left, FromBefore<2>(left, none));
    left = Max(left, FromBefore<4>(left, none));
    left = Max(left, FromBefore<8>(left, none));
    left =
        Add(left, Row{_mm_setr_epi16(104, 96, 88, 80, 72, 64, 56, 48), _mm_setr_epi16(40, 32, 24, 16, 8, 0, -8, -16)});
    Row leftKept = left;
    if constexpr (partial)
        leftKept = Select(inside, left, Row{low, low});
    const Row leftBefore = FromBefore<1>(leftKept, low);
    const Row scoreBefore = Max(aboveBefore, leftBefore);
    const Row leftExtends = Greater(Sub(leftBefore, extend), Sub(scoreBefore, open));
    const Row leftWins = Greater(left, above);
    Row score = Max(above, left);

    // The way bytes, built as in the plain form: the later way only when strictly better.
    const __m128i leftWinsBytes = Bytes(leftWins);
    const __m128i upWinsBytes = Bytes(upWins);
    const __m128i low2 =
        _mm_or_si128(_mm_and_si128(_mm_or_si128(leftWinsBytes, _mm_andnot_si128(upWinsBytes, Bytes(diagonalWins))),
                                   _mm_set1_epi8(kFromDiagonal)),
                     _mm_and_si128(_mm_or_si128(leftWinsBytes, upWinsBytes), _mm_set1_epi8(kFromUp)));
    __m128i ways = _mm_or_si128(low2, _mm_or_si128(_mm_and_si128(Bytes(upExtends), _mm_set1_epi8(kUpExtends)),
                                                   _mm_and_si128(Bytes(leftExtends), _mm_set1_epi8(kLeftExtends))));
    BYTE* rowDirections = directions + static_cast<std::size_t>(i) * static_cast<std::size_t>(band.width);
    Row upKept = up;
    if constexpr (partial) {
        ways = _mm_and_si128(ways, insideBytes);
        // Outside the template kNegative; past the band's edge its own values.
        score = Select(inside, score, Select(pastEdge, Splat(kLowNoOpen), Row{low, low}));
        upKept = Select(inside, up, Select(pastEdge, Splat(kLowNoExtend), Row{low, low}));
        if (band.width == kWidth) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(rowDirections), ways);
        } else {
            alignas(16) BYTE bytes[kWidth];
            _mm_store_si128(reinterpret_cast<__m128i*>(bytes), ways);
            std::memcpy(rowDirections, bytes, static_cast<std::size_t>(band.width));
        }
    } else {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(rowDirections), ways);
    }

    // Rows only grow, so the row of a cell's first rise to its best is the largest
    // row seen where it rose.
    const Row rises = Greater(score, s.best);
    s.best = Max(s.best, score);
    s.bestRow = Max(s.bestRow, And(rises, Row{s.row, s.row}));
    s.row = _mm_add_epi16(s.row, _mm_set1_epi16(1));
    s.scorePrev = score;
    s.upPrev = upKept;
}

TARNU_SSSE3 inline short Highest(Row a) {
    __m128i m = _mm_max_epi16(a.lo, a.hi);
    m = _mm_max_epi16(m, _mm_srli_si128(m, 8));
    m = _mm_max_epi16(m, _mm_srli_si128(m, 4));
    m = _mm_max_epi16(m, _mm_srli_si128(m, 2));
    return static_cast<short>(_mm_cvtsi128_si32(m));
}

// Keys of 0 .. 0x7FFF only.
TARNU_SSSE3 inline short Lowest(Row a) {
    const __m128i zero = _mm_setzero_si128();
    return static_cast<short>(-Highest({_mm_sub_epi16(zero, a.lo), _mm_sub_epi16(zero, a.hi)}));
}

TARNU_SSSE3 BandBest FillBandSsse3(const Band& band, BYTE* directions) {
    VectorState s;
    s.scorePrev = Splat(kLowNoOpen);
    s.upPrev = Splat(kLowNoExtend);
    s.best = Splat(0);
    s.bestRow = Splat(0);
    s.row = _mm_setzero_si128();
    // The rows whose cells all lie inside the template and the band need no masks.
    int fullFrom = band.queryLength;
    int fullTo = band.queryLength;
    if (band.width == kWidth) {
        fullFrom = static_cast<int>(std::clamp<LONG>(-band.base, 0, band.queryLength));
        fullTo = static_cast<int>(
            std::clamp<LONG>(band.templateLength - kWidth - band.base + 1, fullFrom, band.queryLength));
    }
    for (int i = 0; i < fullFrom; ++i)
        VectorRow<true>(band, i, s, directions);
    for (int i = fullFrom; i < fullTo; ++i)
        VectorRow<false>(band, i, s, directions);
    for (int i = fullTo; i < band.queryLength; ++i)
        VectorRow<true>(band, i, s, directions);

    BandBest best;
    const short highest = Highest(s.best);
    if (highest <= 0)
        return best;
    const Row holds = {_mm_cmpeq_epi16(s.best.lo, _mm_set1_epi16(highest)),
                       _mm_cmpeq_epi16(s.best.hi, _mm_set1_epi16(highest))};
    const short firstRow = Lowest(Select(holds, s.bestRow, Splat(0x7FFF)));
    const Row first = And(holds, Row{_mm_cmpeq_epi16(s.bestRow.lo, _mm_set1_epi16(firstRow)),
                                     _mm_cmpeq_epi16(s.bestRow.hi, _mm_set1_epi16(firstRow))});
    const unsigned lanes = static_cast<unsigned>(_mm_movemask_epi8(Bytes(first)));
    best.score = highest;
    best.row = firstRow;
    best.column = __builtin_ctz(lanes);
    return best;
}

}  // namespace

bool VectorFormAvailable() {
    static const bool available = __builtin_cpu_supports("ssse3");
    return available;
}

BandBest FillBandVector(const Band& band, BYTE* directions) {
    return FillBandSsse3(band, directions);
}

#else

bool VectorFormAvailable() {
    return false;
}

BandBest FillBandVector(const Band& band, BYTE* directions) {
    return FillBandPlain(band, directions);
}

#endif

BandBest FillBand(const Band& band, BYTE* directions) {
    return VectorFormAvailable() ? FillBandVector(band, directions) : FillBandPlain(band, directions);
}

}  // namespace band_alignment
