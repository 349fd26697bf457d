/*
 * Computes composition, PCR product extent, %GC, mass and absorbance of strands. Composition is
 * gathered first into CompositionCounts, from which the mass and A260/A280 functions can work
 * without the letters; other functions walk a stretch directly. Product functions take both
 * primers as zero-based positions on one sequence and tell plain, overlapping and wrapped products
 * apart by comparing the primers' ends. Both %GC functions share RegionGC and differ only in how a
 * range is counted: by walking it, or by subtracting prefix sums.
 */
#include "chemistry/strands/strand_properties.h"

#include <algorithm>

namespace {

// One water accounts for the two ends of a strand, so a mass is this plus its residues, and an
// empty strand weighs 18.02.
constexpr float kWaterMass = 18.02f;

bool IsCapital(char letter) {
    return letter >= 'A' && letter <= 'Z';
}

// Both ends are inclusive, so an empty range has to < from. Only capitals count, which can leave
// the total below the strand length.
void CountLetters(CompositionCounts* counts, const char* letters, LONG from, LONG to) {
    for (LONG i = from; i <= to; ++i) {
        if (IsCapital(letters[i]))
            ++counts->m_count[CompositionCounts::LetterIndex(letters[i])];
    }
}

// Must run after the last CountLetters call, since the sums are taken from the finished letter
// counts. Letters take indexes 2 ('A') to 27 ('Z'), clear of the sums at 0, 1 and 29.
void FillSums(CompositionCounts* counts) {
    counts->m_count[CompositionCounts::kGC] = counts->OfLetter('G') + counts->OfLetter('C');
    counts->m_count[CompositionCounts::kAT] = counts->OfLetter('A') + counts->OfLetter('T') + counts->OfLetter('U');
    DWORD total = 0;
    for (char letter = 'A'; letter <= 'Z'; ++letter)
        total += counts->OfLetter(letter);
    counts->m_count[CompositionCounts::kTotal] = total;
}

// Calls visit(from', to') with the range clamped to the sequence, when anything is left.
template <typename Visit>
void ForClampedRange(LONG sequenceLength, LONG from, LONG to, Visit visit) {
    from = std::max<LONG>(from, 0);
    to = std::min<LONG>(to, sequenceLength - 1);
    if (from <= to)
        visit(from, to);
}

// Extinction tables: A, C, G, T, U, I, any other letter.
int ExtinctionIndex(char letter) {
    switch (letter) {
        case 'A': return 0;
        case 'C': return 1;
        case 'G': return 2;
        case 'T': return 3;
        case 'U': return 4;
        case 'I': return 5;
        default: return 6;
    }
}

// Indexed by rna, first letter, second letter. Order matters: A then G is 125, G then A is 126.
// Values are half the pair's extinction in 0.1 units, so AA stands for 2 × 137 × 0.1 = 27.4.
constexpr short kPairExtinction[2][7][7] = {
    {
        {137, 106, 125, 114, 120, 93, 120},
        {106, 73, 90, 76, 81, 72, 86},
        {126, 88, 108, 100, 106, 88, 105},
        {117, 81, 95, 84, 94, 81, 94},
        {123, 86, 100, 102, 98, 86, 102},
        {93, 71, 88, 84, 84, 68, 84},
        {121, 87, 94, 94, 94, 87, 99},
    },
    {
        {137, 105, 125, 114, 122, 93, 122},
        {105, 71, 89, 76, 81, 72, 86},
        {126, 87, 108, 100, 106, 88, 105},
        {117, 81, 95, 84, 94, 81, 94},
        {123, 86, 100, 102, 98, 86, 102},
        {93, 71, 88, 84, 84, 68, 84},
        {121, 87, 94, 94, 94, 87, 99},
    },
};

constexpr short kMonoExtinction[2][7] = {
    {154, 74, 115, 87, 99, 72, 107},
    {154, 72, 115, 87, 99, 72, 110},
};

// Divisors for %AT from 5 % to 65 % in 5 % steps.
constexpr float kODDivisor[13] = {7.55f, 7.3f,  7.18f, 7.07f, 6.96f, 6.85f, 6.78f,
                                  6.7f,  6.61f, 6.52f, 6.46f, 6.42f, 6.3f};

}  // namespace

void CountComposition(CompositionCounts* counts, const char* strand, LONG length) {
    *counts = CompositionCounts{};
    CountLetters(counts, strand, 0, length - 1);
    FillSums(counts);
}

// With the upper primer starting at or before the lower one and reaching into it, no branch
// applies and every count stays zero.
void CountCompositionRegion(CompositionCounts* counts, const char* sequence, LONG sequenceLength, LONG upperPosition,
                            WORD upperLength, LONG lowerPosition, WORD lowerLength) {
    *counts = CompositionCounts{};
    const LONG lowerEnd = lowerPosition + lowerLength - 1;
    const LONG upperEnd = upperPosition + upperLength - 1;
    auto count = [&](LONG from, LONG to) { CountLetters(counts, sequence, from, to); };
    // In a circle of 100 with the upper primer at 80 and a lower one of 20 letters at 10, this
    // counts 80..99 and 0..29, 50 letters.
    if (upperPosition > lowerEnd) {
        // Upper primer after the lower one: the product wraps round a circular sequence.
        ForClampedRange(sequenceLength, upperPosition, sequenceLength - 1, count);
        ForClampedRange(sequenceLength, 0, lowerEnd, count);
    } else if (upperEnd < lowerPosition) {
        ForClampedRange(sequenceLength, upperPosition, lowerEnd, count);
    } else if (upperPosition > lowerPosition) {
        // Upper primer starting inside the lower one: once round the whole circle.
        ForClampedRange(sequenceLength, 0, sequenceLength - 1, count);
        // The product passes through these letters twice, so they are added again. For a circle of
        // 100, the lower primer on 10..29 and the upper starting at 20, that makes 100 + 10
        // letters.
        ForClampedRange(sequenceLength, upperPosition, lowerEnd, count);
    }
    FillSums(counts);
}

// Works on positions alone, without clamping to the sequence. Upper at 10 and a 20-letter lower
// primer at 80 give 80 + 20 - 10 = 90; the wrapped case adds the sequence length because the
// difference of positions is negative.
LONG ProductLength(LONG sequenceLength, LONG upperPosition, WORD upperLength, LONG lowerPosition, WORD lowerLength) {
    const LONG lowerEnd = lowerPosition + lowerLength - 1;
    const LONG upperEnd = upperPosition + upperLength - 1;
    if (upperPosition > lowerEnd)
        return lowerPosition - upperPosition + sequenceLength + lowerLength;
    if (upperEnd >= lowerPosition)
        return 0;
    return lowerPosition + lowerLength - upperPosition;
}

namespace {

// The product's letters by count(from, to), which adds the letters and the G and C of
// the clamped range it is given.
template <typename Count>
float RegionGC(LONG sequenceLength, LONG upperPosition, WORD upperLength, LONG lowerPosition, WORD lowerLength,
               LONG extraLength, LONG extraGC, LONG& letters, LONG& gc, Count count) {
    // letters and gc must start at zero in the caller, as count adds to them through references.
    const LONG lowerEnd = lowerPosition + lowerLength - 1;
    const LONG upperEnd = upperPosition + upperLength - 1;
    if (upperPosition < lowerEnd) {
        // Overlapping primers have no product; a single shared base still counts.
        if (upperEnd > lowerPosition)
            return 0.0f;
        ForClampedRange(sequenceLength, upperPosition, lowerEnd, count);
    } else {
        // Wrapped product: everything except the gap between lower end and upper start.
        ForClampedRange(sequenceLength, 0, lowerEnd, count);
        // When the upper primer starts exactly on the lower end, that base was counted by the
        // range above; starting one later avoids counting it twice.
        ForClampedRange(sequenceLength, std::max(upperPosition, lowerEnd + 1), sequenceLength - 1, count);
    }
    // The unknown part weighs in by letters, not by averaging percentages: 18 of 40 known plus 7
    // of 10 extra gives 25 of 50, 50 %. A zero total returns early to avoid dividing by zero.
    const LONG total = letters + extraLength;
    if (total == 0)
        return 0.0f;
    return static_cast<float>(gc + extraGC) * 100.0f / static_cast<float>(total);
}

}  // namespace

float RegionGCPercent(const char* sequence, LONG sequenceLength, LONG upperPosition, WORD upperLength,
                      LONG lowerPosition, WORD lowerLength, LONG extraLength, LONG extraGC) {
    LONG letters = 0;
    LONG gc = 0;
    return RegionGC(sequenceLength, upperPosition, upperLength, lowerPosition, lowerLength, extraLength, extraGC,
                    letters, gc, [&](LONG from, LONG to) {
                        for (LONG i = from; i <= to; ++i) {
                            ++letters;
                            if (sequence[i] == 'G' || sequence[i] == 'C')
                                ++gc;
                        }
                    });
}

// m_before[i] is the number of G and C among the first i letters, so "GATC" gives 0, 1, 1, 1, 2.
// The extra entry lets a range end at the last letter. The pointer is kept only for Counts to
// compare, along with the length as given; letters changed in the same buffer need a new object.
CGCCounts::CGCCounts(const char* sequence, LONG sequenceLength)
    : m_sequence(sequence),
      m_givenLength(sequenceLength),
      m_sequenceLength(sequence ? std::max<LONG>(sequenceLength, 0) : 0) {
    m_before.assign(static_cast<std::size_t>(m_sequenceLength) + 1, 0);
    for (LONG i = 0; i < m_sequenceLength; ++i)
        m_before[static_cast<std::size_t>(i) + 1] =
            m_before[static_cast<std::size_t>(i)] + (sequence[i] == 'G' || sequence[i] == 'C' ? 1 : 0);
}

float CGCCounts::RegionGCPercent(LONG upperPosition, WORD upperLength, LONG lowerPosition, WORD lowerLength,
                                 LONG extraLength, LONG extraGC) const {
    LONG letters = 0;
    LONG gc = 0;
    return RegionGC(m_sequenceLength, upperPosition, upperLength, lowerPosition, lowerLength, extraLength, extraGC,
                    letters, gc, [&](LONG from, LONG to) {
                        letters += to - from + 1;
                        // Range 2..3 of "GATC" gives m_before[4] - m_before[2] = 2 - 1 = 1.
                        gc += m_before[static_cast<std::size_t>(to) + 1] - m_before[static_cast<std::size_t>(from)];
                    });
}

// For A, C, G and I, RNA adds 16.00, the oxygen of the ribose hydroxyl. T and U keep one mass
// whatever rna says, and any other character counts as 309.0.
float ResidueMass(char letter, BOOL rna) {
    switch (letter) {
        case 'A': return rna ? 329.21f : 313.21f;
        case 'C': return rna ? 305.19f : 289.19f;
        case 'G': return rna ? 345.21f : 329.21f;
        case 'I': return rna ? 330.2f : 314.2f;
        case 'T': return 304.2f;
        case 'U': return 306.17f;
        default: return 309.0f;
    }
}

float MrOfStretch(const char* strand, int start, WORD length, BOOL rna) {
    float mass = kWaterMass;
    for (int i = start; i < start + length; ++i)
        mass += ResidueMass(strand[i], rna);
    return mass;
}

// Agrees with MrOfStretch, apart from float rounding, only for strands of capitals: other
// characters are missing from the counts, while MrOfStretch adds 309.0 for each.
float MrFromComposition(const CompositionCounts* counts, BOOL rna) {
    float mass = kWaterMass;
    for (char letter = 'A'; letter <= 'Z'; ++letter)
        mass += static_cast<float>(counts->OfLetter(letter)) * ResidueMass(letter, rna);
    return mass;
}

int MonoExtinctionSum(const char* strand, int start, WORD length, BOOL rna) {
    int sum = 0;
    for (int i = start; i < start + length; ++i)
        sum += kMonoExtinction[rna ? 1 : 0][ExtinctionIndex(strand[i])];
    return sum;
}

// DNA "ACG" has pairs 106 + 90 = 196 and inner letter C at 74, so (2 × 196 - 74) × 0.1 = 31.8. The
// length check also keeps length - 2 from wrapping round as a WORD.
float ExtinctionCoefficientNN(const char* strand, int start, WORD length, BOOL rna) {
    if (length < 2)
        return 0.0f;
    int pairs = 0;
    for (int i = start; i < start + length - 1; ++i)
        pairs += kPairExtinction[rna ? 1 : 0][ExtinctionIndex(strand[i])][ExtinctionIndex(strand[i + 1])];
    // The inner letters are counted twice by the pairs.
    const int inner = MonoExtinctionSum(strand, start + 1, static_cast<WORD>(length - 2), rna);
    return static_cast<float>(2 * pairs - inner) * 0.1f;
}

// Divides by all counted letters, so a letter without a weight, such as N, lowers the ratio. The
// total must not be zero.
float A260A280Ratio(const CompositionCounts* counts) {
    auto n = [counts](char letter) { return static_cast<float>(counts->OfLetter(letter)); };
    return (3.17f * n('A') + 1.14f * n('C') + 1.63f * n('G') + 1.45f * n('T') + 2.8f * n('U')) /
           static_cast<float>(counts->m_count[CompositionCounts::kTotal]);
}

// at and gc are each the sum of two residues, so 0.005 both halves them and turns percent into a
// fraction. DNA of 50 % AT gives about 308.95.
float MeanResidueMass(float atPercent, BOOL rna) {
    const float at = ResidueMass('A', rna) + ResidueMass('T', rna);
    const float gc = ResidueMass('G', rna) + ResidueMass('C', rna);
    return (at * atPercent + gc * (100.0f - atPercent)) * 0.005f;
}

// The divisor is that of the 5 % step at or below atPercent, without interpolation: 52 % gives v =
// 10.4 and index 9, the 50 % entry 6.52, hence about 47.4. Below 5 % the first entry serves, from
// 65 % on the last.
float MicrogramsPerOD(float atPercent, BOOL rna) {
    const float v = atPercent * 0.2f;
    int index = 12;
    if (v < 1.0f)
        index = 0;
    else if (v < 13.0f)
        index = static_cast<int>(v - 1.0f);
    return MeanResidueMass(atPercent, rna) / kODDivisor[index];
}
