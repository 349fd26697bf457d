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

// The vector forms: a row of 16 cells as 16 lanes of 16 bits, one row a step, either
// in two 128-bit registers (SSSE3, for its one table look-up a row and its lane
// shifts) or in one 256-bit register (AVX2). The build assumes neither, so each is
// compiled for its own instructions alone and chosen at run time. The row's steps are
// written once, over a form's cell and way types, and flattened into each form's fill.
//
// The plain form's kNegative becomes kLow. Every value the plain form derives from
// kNegative stays within kNegative - 200 .. kNegative + 24, every value the vector
// form derives from kLow within kLow - 200 .. kLow + 104, every value either derives
// from scores within -200 .. 32760 (12 a letter at most), so each comparison and each
// max comes out the same with kLow = -16384, and no 16-bit lane can wrap. Where the vector
// form works out a value the plain form leaves at kNegative (the lanes outside the
// template, the row's first cell's gap from the left), it keeps it below every score
// and puts kLow back wherever the plain form compares it with another such value. The
// gap along the row of a row's first lane starts from -32768 instead: within -32768 ..
// -32648, it loses every comparison as kLow's would.
#define TARNU_SSSE3 __attribute__((target("ssse3")))
#define TARNU_AVX2 __attribute__((target("avx2")))

namespace {

constexpr short kLow = -16384;
constexpr short kLowNoOpen = kLow + kGapOpen;
constexpr short kLowNoExtend = kLow + kGapExtend;
// The lane offsets of the gap along the row are worked out for these.
static_assert(kWidth == 16 && kGapOpen == 24 && kGapExtend == 8);

alignas(32) constexpr short kLanes[kWidth] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
// extend * (b - 15), then extend * (16 - b) - open, for cell b.
alignas(32) constexpr short kLeftDown[kWidth] = {-120, -112, -104, -96, -88, -80, -72, -64,
                                                 -56,  -48,  -40,  -32, -24, -16, -8,  0};
alignas(32) constexpr short kLeftUp[kWidth] = {104, 96, 88, 80, 72, 64, 56, 48, 40, 32, 24, 16, 8, 0, -8, -16};

// The SSSE3 form's cells; its way bytes are one register of 16 bytes.
struct Row {
    __m128i lo;  // cells 0 .. 7
    __m128i hi;  // cells 8 .. 15
};

TARNU_SSSE3 inline Row Max(Row a, Row b) {
    return {_mm_max_epi16(a.lo, b.lo), _mm_max_epi16(a.hi, b.hi)};
}
TARNU_SSSE3 inline Row Add(Row a, Row b) {
    return {_mm_add_epi16(a.lo, b.lo), _mm_add_epi16(a.hi, b.hi)};
}
TARNU_SSSE3 inline Row Sub(Row a, Row b) {
    return {_mm_sub_epi16(a.lo, b.lo), _mm_sub_epi16(a.hi, b.hi)};
}
TARNU_SSSE3 inline Row Greater(Row a, Row b) {
    return {_mm_cmpgt_epi16(a.lo, b.lo), _mm_cmpgt_epi16(a.hi, b.hi)};
}
TARNU_SSSE3 inline Row Equal(Row a, Row b) {
    return {_mm_cmpeq_epi16(a.lo, b.lo), _mm_cmpeq_epi16(a.hi, b.hi)};
}
TARNU_SSSE3 inline Row operator&(Row a, Row b) {
    return {a.lo & b.lo, a.hi & b.hi};
}
// mask ? a : b, lane by lane.
TARNU_SSSE3 inline Row Select(Row mask, Row a, Row b) {
    return {_mm_or_si128(_mm_and_si128(mask.lo, a.lo), _mm_andnot_si128(mask.lo, b.lo)),
            _mm_or_si128(_mm_and_si128(mask.hi, a.hi), _mm_andnot_si128(mask.hi, b.hi))};
}

// The AVX2 form's cells, and its way bytes while they are built: 16 lanes of 16 bits.
// The steps written for both forms call this form's functions, which are compiled for
// AVX2 where the steps are not; builds that inline nothing make those calls. So that
// both sides of such a call agree, the functions take their cells by reference and
// return a struct that the spare byte puts in memory, with AVX or without.
struct Lanes {
    __m256i v;
    char inMemory = 0;
};

TARNU_AVX2 inline Lanes Max(const Lanes& a, const Lanes& b) {
    return {_mm256_max_epi16(a.v, b.v)};
}
TARNU_AVX2 inline Lanes Add(const Lanes& a, const Lanes& b) {
    return {_mm256_add_epi16(a.v, b.v)};
}
TARNU_AVX2 inline Lanes Sub(const Lanes& a, const Lanes& b) {
    return {_mm256_sub_epi16(a.v, b.v)};
}
TARNU_AVX2 inline Lanes Greater(const Lanes& a, const Lanes& b) {
    return {_mm256_cmpgt_epi16(a.v, b.v)};
}
TARNU_AVX2 inline Lanes Equal(const Lanes& a, const Lanes& b) {
    return {_mm256_cmpeq_epi16(a.v, b.v)};
}
TARNU_AVX2 inline Lanes Select(const Lanes& mask, const Lanes& a, const Lanes& b) {
    return {_mm256_blendv_epi8(b.v, a.v, mask.v)};
}
TARNU_AVX2 inline Lanes operator&(const Lanes& a, const Lanes& b) {
    return {a.v & b.v};
}
TARNU_AVX2 inline Lanes operator|(const Lanes& a, const Lanes& b) {
    return {a.v | b.v};
}
TARNU_AVX2 inline Lanes operator~(const Lanes& a) {
    return {~a.v};
}

// The highest of eight 16-bit lanes.
TARNU_SSSE3 inline short Highest8(__m128i m) {
    m = _mm_max_epi16(m, _mm_srli_si128(m, 8));
    m = _mm_max_epi16(m, _mm_srli_si128(m, 4));
    m = _mm_max_epi16(m, _mm_srli_si128(m, 2));
    return static_cast<short>(_mm_cvtsi128_si32(m));
}

// One table look-up of a matrix row's 16 scores by 16 template columns.
TARNU_SSSE3 inline __m128i LetterBytes(const signed char* scoreRow, const BYTE* columns) {
    const __m128i table = _mm_loadu_si128(reinterpret_cast<const __m128i*>(scoreRow));
    return _mm_shuffle_epi8(table, _mm_loadu_si128(reinterpret_cast<const __m128i*>(columns)));
}

// A row's first cell's gap along the row extends what lies before it, as in the plain
// form; the vector forms shift this byte in as the last of 16.
TARNU_SSSE3 inline __m128i FirstExtends() {
    return _mm_setr_epi8(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, kLeftExtends);
}

// What a form gives the row's steps beyond lane-by-lane arithmetic: its cells and way
// bytes, the look-up of the letter scores, the lane shifts and the stores.
struct Ssse3Form {
    using Cells = Row;
    using Ways = __m128i;  // the way bytes, one a cell

    TARNU_SSSE3 static Cells Splat(short value) {
        const __m128i v = _mm_set1_epi16(value);
        return {v, v};
    }
    TARNU_SSSE3 static Cells Load(const short* lanes) {
        return {_mm_load_si128(reinterpret_cast<const __m128i*>(lanes)),
                _mm_load_si128(reinterpret_cast<const __m128i*>(lanes + 8))};
    }
    // The letter scores, widened with their signs.
    TARNU_SSSE3 static Cells Letters(const signed char* scoreRow, const BYTE* columns) {
        const __m128i letters = LetterBytes(scoreRow, columns);
        return {_mm_srai_epi16(_mm_unpacklo_epi8(letters, letters), 8),
                _mm_srai_epi16(_mm_unpackhi_epi8(letters, letters), 8)};
    }
    // Cell b takes cell b + 1; the last takes the band's edge.
    TARNU_SSSE3 static Cells FromNext(Cells a, Cells edge) {
        return {_mm_alignr_epi8(a.hi, a.lo, 2), _mm_alignr_epi8(edge.hi, a.hi, 2)};
    }
    // Cell b takes cell b - n; the first n take fill.
    template <int n>
    TARNU_SSSE3 static Cells FromBefore(Cells a, Cells fill) {
        if constexpr (n == 8)
            return {fill.lo, a.lo};
        else
            return {_mm_alignr_epi8(a.lo, fill.lo, 16 - 2 * n), _mm_alignr_epi8(a.hi, a.lo, 16 - 2 * n)};
    }
    // Cell b takes the highest of cells 0 .. b - 1, the first fill, which lies below
    // every cell.
    TARNU_SSSE3 static Cells HighestBefore(Cells a, Cells fill) {
        a = FromBefore<1>(a, fill);
        a = Max(a, FromBefore<1>(a, fill));
        a = Max(a, FromBefore<2>(a, fill));
        a = Max(a, FromBefore<4>(a, fill));
        return Max(a, FromBefore<8>(a, fill));
    }
    // Masks of 16-bit lanes as 16 bytes.
    TARNU_SSSE3 static __m128i Bytes(Cells mask) { return _mm_packs_epi16(mask.lo, mask.hi); }
    TARNU_SSSE3 static Ways WayMask(Cells mask) { return Bytes(mask); }
    TARNU_SSSE3 static Ways WayBits(BYTE bits) { return _mm_set1_epi8(static_cast<char>(bits)); }
    // The way bytes with the gaps along the row that extend the cell before's.
    TARNU_SSSE3 static __m128i WayBytes(Ways ways, Cells nextExtends) {
        const __m128i next = _mm_and_si128(Bytes(nextExtends), _mm_set1_epi8(kLeftExtends));
        return _mm_or_si128(ways, _mm_alignr_epi8(next, FirstExtends(), 15));
    }
    TARNU_SSSE3 static short Highest(Cells a) { return Highest8(_mm_max_epi16(a.lo, a.hi)); }
};

struct Avx2Form {
    using Cells = Lanes;
    using Ways = Lanes;  // packed to bytes to be stored

    TARNU_AVX2 static Cells Splat(short value) { return {_mm256_set1_epi16(value)}; }
    TARNU_AVX2 static Cells Load(const short* lanes) {
        return {_mm256_load_si256(reinterpret_cast<const __m256i*>(lanes))};
    }
    TARNU_AVX2 static Cells Letters(const signed char* scoreRow, const BYTE* columns) {
        return {_mm256_cvtepi8_epi16(LetterBytes(scoreRow, columns))};
    }
    // The byte shifts work within each 128-bit half: the half that feeds the other's
    // end is moved across first.
    TARNU_AVX2 static Cells FromNext(const Cells& a, const Cells& edge) {
        return {_mm256_alignr_epi8(_mm256_permute2x128_si256(a.v, edge.v, 0x21), a.v, 2)};
    }
    // Byte shifts across the halves are slow: the lanes before each cell are taken
    // within the halves, and the high half's lanes take the highest of the low half,
    // found in every lane of it and then moved across.
    TARNU_AVX2 static Cells HighestBefore(const Cells& a, const Cells& fill) {
        __m128i low = _mm256_castsi256_si128(a.v);
        low = _mm_max_epi16(low, _mm_shuffle_epi32(low, 0x4E));
        low = _mm_max_epi16(low, _mm_shuffle_epi32(low, 0xB1));
        // Each pair of lanes holds the same two by now: the first pair's serve.
        low = _mm_max_epi16(low, _mm_shuffle_epi8(low, _mm_set1_epi32(0x01000302)));
        __m256i before = _mm256_max_epi16(_mm256_alignr_epi8(a.v, fill.v, 14), _mm256_alignr_epi8(a.v, fill.v, 12));
        before = _mm256_max_epi16(before, _mm256_alignr_epi8(before, fill.v, 12));
        before = _mm256_max_epi16(before, _mm256_alignr_epi8(before, fill.v, 8));
        return {_mm256_max_epi16(before, _mm256_inserti128_si256(fill.v, low, 1))};
    }
    // The pack works within halves: its quarters come out as lo, lo, hi, hi.
    TARNU_AVX2 static __m128i Bytes(const Cells& mask) {
        return _mm256_castsi256_si128(_mm256_permute4x64_epi64(_mm256_packs_epi16(mask.v, mask.v), 0x08));
    }
    TARNU_AVX2 static Ways WayMask(const Cells& mask) { return mask; }
    TARNU_AVX2 static Ways WayBits(BYTE bits) { return Splat(bits); }
    // One pack for both: its quarters in order are the ways' bytes and the extensions'.
    TARNU_AVX2 static __m128i WayBytes(const Ways& ways, const Cells& nextExtends) {
        const __m256i both =
            _mm256_permute4x64_epi64(_mm256_packs_epi16(ways.v, (nextExtends & Splat(kLeftExtends)).v), 0xD8);
        return _mm_or_si128(_mm256_castsi256_si128(both),
                            _mm_alignr_epi8(_mm256_extracti128_si256(both, 1), FirstExtends(), 15));
    }
    TARNU_AVX2 static short Highest(const Cells& a) {
        return Highest8(_mm_max_epi16(_mm256_castsi256_si128(a.v), _mm256_extracti128_si256(a.v, 1)));
    }
};

// The steps below are written once, for no instructions of their own: each form's
// fill flattens them into itself, where they run with the form's instructions.
template <class VectorForm>
struct VectorState {
    using Cells = typename VectorForm::Cells;
    Cells scorePrev;  // the row before's scores, 0 where lower
    Cells upOpen;     // the row before's cell b + 1 less the opening of a gap
    Cells upPrev;
    Cells best;     // each cell's highest score so far
    Cells bestRow;  // the first row where it was reached
    Cells row;      // the row index in every lane
};

// One row; partial when some of its cells lie outside the template or the band.
template <class VectorForm, bool partial>
inline void VectorRow(const Band& band, int i, VectorState<VectorForm>& s, BYTE* directions) {
    using Cells = typename VectorForm::Cells;
    using Ways = typename VectorForm::Ways;
    const Cells low = VectorForm::Splat(kLow);
    const Cells open = VectorForm::Splat(kGapOpen);
    const Cells extend = VectorForm::Splat(kGapExtend);
    const Cells zero = VectorForm::Splat(0);

    Cells inside{};
    Cells pastEdge{};
    if constexpr (partial) {
        const auto [from, to] = StretchOfRow(band, i);
        const Cells lanes = VectorForm::Load(kLanes);
        inside = Greater(lanes, VectorForm::Splat(static_cast<short>(from - 1))) &
                 Greater(VectorForm::Splat(static_cast<short>(to)), lanes);
        pastEdge = Greater(lanes, VectorForm::Splat(static_cast<short>(band.width - 1)));
    }

    const Cells match = VectorForm::Letters((*band.byteScores)[band.queryRows[i]].data(), band.columns + i);

    // From the row before.
    const Cells upOpen = s.upOpen;
    const Cells upExtend = Sub(VectorForm::FromNext(s.upPrev, VectorForm::Splat(kLowNoExtend)), extend);
    const Cells up = Max(upOpen, upExtend);
    const Cells upExtends = Greater(upExtend, upOpen);
    const Cells diagonal = Add(s.scorePrev, match);
    const Cells score0 = Max(diagonal, zero);
    const Cells diagonalWins = Greater(diagonal, zero);
    const Cells upWins = Greater(up, score0);
    Cells above = Max(score0, up);
    if constexpr (partial)
        above = Select(inside, above, low);

    // The gap along the row: left(b) = max(above(b - 1) - open, left(b - 1) - extend),
    // that is the max over j < b of above(j) - open - extend * (b - 1 - j). With
    // extend * (j - 15) added to lane j first it is the highest of the lanes before
    // lane b, taken in doubling steps; the lanes then get extend * (16 - b) - open. The
    // first offsets are not positive and the second give the true gap, so no lane wraps;
    // the first lane, with no lane before it, takes none.
    const Cells none = VectorForm::Splat(-32768);
    const Cells highestBefore = VectorForm::HighestBefore(Add(above, VectorForm::Load(kLeftDown)), none);
    const Cells left = Add(highestBefore, VectorForm::Load(kLeftUp));
    Cells leftKept = left;
    if constexpr (partial)
        leftKept = Select(inside, left, low);
    // Cell b + 1's gap along the row extends cell b's when left - extend > max(above,
    // left) - open, that is when left + open - extend > above.
    const Cells nextExtends = Greater(Add(leftKept, VectorForm::Splat(kGapOpen - kGapExtend)), above);
    const Cells leftWins = Greater(left, above);
    Cells score = Max(above, left);

    // The way bytes, built as in the plain form: the later way only when strictly better.
    const Ways leftWinsWays = VectorForm::WayMask(leftWins);
    const Ways upWinsWays = VectorForm::WayMask(upWins);
    const Ways ways =
        ((leftWinsWays | (~upWinsWays & VectorForm::WayMask(diagonalWins))) & VectorForm::WayBits(kFromDiagonal)) |
        ((leftWinsWays | upWinsWays) & VectorForm::WayBits(kFromUp)) |
        (VectorForm::WayMask(upExtends) & VectorForm::WayBits(kUpExtends));
    __m128i bytes = VectorForm::WayBytes(ways, nextExtends);
    BYTE* rowDirections = directions + static_cast<std::size_t>(i) * static_cast<std::size_t>(band.width);
    Cells upKept = up;
    if constexpr (partial) {
        bytes = _mm_and_si128(bytes, VectorForm::Bytes(inside));
        // Outside the template kNegative; past the band's edge its own values.
        score = Select(inside, score, Select(pastEdge, VectorForm::Splat(kLowNoOpen), low));
        upKept = Select(inside, up, Select(pastEdge, VectorForm::Splat(kLowNoExtend), low));
        if (band.width == kWidth) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(rowDirections), bytes);
        } else {
            alignas(16) BYTE kept[kWidth];
            _mm_store_si128(reinterpret_cast<__m128i*>(kept), bytes);
            std::memcpy(rowDirections, kept, static_cast<std::size_t>(band.width));
        }
    } else {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(rowDirections), bytes);
    }

    // Rows only grow, so the row of a cell's first rise to its best is the largest
    // row seen where it rose.
    const Cells rises = Greater(score, s.best);
    s.best = Max(s.best, score);
    s.bestRow = Max(s.bestRow, rises & s.row);
    s.row = Add(s.row, VectorForm::Splat(1));
    s.upOpen = Sub(VectorForm::FromNext(score, VectorForm::Splat(kLowNoOpen)), open);
    // A full row's scores are at least its ways from above, at least 0.
    s.scorePrev = partial ? Max(score, zero) : score;
    s.upPrev = upKept;
}

template <class VectorForm>
inline BandBest FillBandAs(const Band& band, BYTE* directions) {
    using Cells = typename VectorForm::Cells;
    VectorState<VectorForm> s;
    s.scorePrev = VectorForm::Splat(0);
    s.upOpen = VectorForm::Splat(kLow);
    s.upPrev = VectorForm::Splat(kLowNoExtend);
    s.best = VectorForm::Splat(0);
    s.bestRow = VectorForm::Splat(0);
    s.row = VectorForm::Splat(0);
    // The rows whose cells all lie inside the template and the band need no masks.
    int fullFrom = band.queryLength;
    int fullTo = band.queryLength;
    if (band.width == kWidth) {
        fullFrom = static_cast<int>(std::clamp<LONG>(-band.base, 0, band.queryLength));
        fullTo = static_cast<int>(
            std::clamp<LONG>(band.templateLength - kWidth - band.base + 1, fullFrom, band.queryLength));
    }
    for (int i = 0; i < fullFrom; ++i)
        VectorRow<VectorForm, true>(band, i, s, directions);
    for (int i = fullFrom; i < fullTo; ++i)
        VectorRow<VectorForm, false>(band, i, s, directions);
    for (int i = fullTo; i < band.queryLength; ++i)
        VectorRow<VectorForm, true>(band, i, s, directions);

    BandBest best;
    const short highest = VectorForm::Highest(s.best);
    if (highest <= 0)
        return best;
    const Cells holds = Equal(s.best, VectorForm::Splat(highest));
    // The lowest row of 0 .. 0x7FFF as the highest of its negation.
    const short firstRow = static_cast<short>(
        -VectorForm::Highest(Sub(VectorForm::Splat(0), Select(holds, s.bestRow, VectorForm::Splat(0x7FFF)))));
    const Cells first = holds & Equal(s.bestRow, VectorForm::Splat(firstRow));
    const unsigned lanes = static_cast<unsigned>(_mm_movemask_epi8(VectorForm::Bytes(first)));
    best.score = highest;
    best.row = firstRow;
    best.column = __builtin_ctz(lanes);
    return best;
}

TARNU_SSSE3 __attribute__((flatten)) BandBest FillBandSsse3(const Band& band, BYTE* directions) {
    return FillBandAs<Ssse3Form>(band, directions);
}

TARNU_AVX2 __attribute__((flatten)) BandBest FillBandAvx2(const Band& band, BYTE* directions) {
    return FillBandAs<Avx2Form>(band, directions);
}

}  // namespace

bool FormAvailable(Form form) {
    static const bool ssse3 = __builtin_cpu_supports("ssse3");
    static const bool avx2 = __builtin_cpu_supports("avx2");
    switch (form) {
        case Form::kPlain: return true;
        case Form::kSsse3: return ssse3;
        case Form::kAvx2: return avx2;
    }
    return false;
}

BandBest FillBandAs(Form form, const Band& band, BYTE* directions) {
    switch (form) {
        case Form::kSsse3: return FillBandSsse3(band, directions);
        case Form::kAvx2: return FillBandAvx2(band, directions);
        case Form::kPlain: break;
    }
    return FillBandPlain(band, directions);
}

#else

bool FormAvailable(Form form) {
    return form == Form::kPlain;
}

BandBest FillBandAs(Form, const Band& band, BYTE* directions) {
    return FillBandPlain(band, directions);
}

#endif

namespace {

// The fastest form this machine runs.
Form FastestForm() {
    for (const Form form : {Form::kAvx2, Form::kSsse3}) {
        if (FormAvailable(form))
            return form;
    }
    return Form::kPlain;
}

}  // namespace

bool VectorFormAvailable() {
    return FastestForm() != Form::kPlain;
}

BandBest FillBandVector(const Band& band, BYTE* directions) {
    return FillBandAs(FastestForm(), band, directions);
}

BandBest FillBand(const Band& band, BYTE* directions) {
    static const Form fastest = FastestForm();
    return FillBandAs(fastest, band, directions);
}

}  // namespace band_alignment
