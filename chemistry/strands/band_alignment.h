#pragma once
// The cells of the priming-site search's banded local alignment: at most 16 cells a
// row around one diagonal, affine gaps, and a way byte per cell for the traceback.
// Used by priming_sites.cpp only; the plain form is kept for machines without the
// vector ones and as the reference the vector ones are tested against.
#include "platform/core/types.h"

#include <array>

namespace band_alignment {

inline constexpr int kWidth = 16;
inline constexpr int kGapOpen = 24;
inline constexpr int kGapExtend = 8;

// A cell's way byte: where its score came from (low two bits) and whether its gaps
// from above and from the left extend the gap of the cell they come from.
enum : BYTE { kFromNone = 0, kFromDiagonal = 1, kFromUp = 2, kFromLeft = 3, kUpExtends = 4, kLeftExtends = 8 };

// Letter scores by matrix row (query letter) and column (template letter).
using Scores = std::array<std::array<short, 15>, 15>;
// The same scores as bytes, a row padded to 16, for table look-ups.
using ByteScores = std::array<std::array<signed char, 16>, 15>;
// Every score must lie in -128 .. 12: the vector forms keep 16-bit cells, which a
// query of kMaxPrimingQueryLength letters at 12 a letter cannot overflow.
ByteScores MakeByteScores(const Scores& scores);

// Cell (i, b) pairs query letter i with template index base + i + b, b < width; cells
// outside the template score nothing.
struct Band {
    const BYTE* queryRows = nullptr;  // matrix row of each query letter
    // Matrix column of the template letter at index base + j, 0 outside the template;
    // queryLength + kWidth - 1 entries, whatever the width.
    const BYTE* columns = nullptr;
    int queryLength = 0;  // 1 .. kMaxPrimingQueryLength
    int width = 0;        // 1 .. kWidth
    LONG base = 0;
    LONG templateLength = 0;
    const Scores* scores = nullptr;
    const ByteScores* byteScores = nullptr;
};

// The first cell of the highest score, row by row; score 0 and row -1 when no cell
// scores above 0.
struct BandBest {
    int score = 0;
    int row = -1;
    int column = -1;
};

// The ways of filling a band: plain, or 16 cells at a time in 128-bit or 256-bit
// registers.
enum class Form { kPlain, kSsse3, kAvx2 };

// All fill directions[i * width + b] for every cell (kFromNone outside the template)
// and give the same bytes and the same best cell. FillBand takes the fastest form this
// machine runs.
BandBest FillBand(const Band& band, BYTE* directions);
BandBest FillBandPlain(const Band& band, BYTE* directions);
// Whether this machine runs a vector form; FillBandVector, the fastest of them, only
// where it does.
bool VectorFormAvailable();
BandBest FillBandVector(const Band& band, BYTE* directions);
// Whether this machine runs the given form; FillBandAs only where it does.
bool FormAvailable(Form form);
BandBest FillBandAs(Form form, const Band& band, BYTE* directions);

}  // namespace band_alignment
