#pragma once
// Composition, PCR product extent, molar mass and absorbance of nucleic-acid strands.
// rna is 0 (DNA) or 1 (RNA).
#include <vector>

#include "platform/core/types.h"

struct CompositionCounts {
    static constexpr int kGC = 0;      // G + C
    static constexpr int kAT = 1;      // A + T + U
    static constexpr int kTotal = 29;  // all 26 letter counts
    static constexpr int kSize = 30;

    // Index of the count of a capital letter.
    static constexpr int LetterIndex(char letter) { return letter - 'A' + 2; }
    DWORD OfLetter(char letter) const { return m_count[LetterIndex(letter)]; }

    DWORD m_count[kSize] = {};
};

// Counts the letters of the strand into a zeroed record and fills the G+C, A+T+U and
// total counts.
void CountComposition(CompositionCounts* counts, const char* strand, LONG length);

// Counts the letters of the PCR product between the primers; an upper primer after the
// lower one wraps round a circular sequence.
void CountCompositionRegion(CompositionCounts* counts, const char* sequence, LONG sequenceLength, LONG upperPosition,
                            WORD upperLength, LONG lowerPosition, WORD lowerLength);

// Length of the PCR product; 0 when the primers overlap.
LONG ProductLength(LONG sequenceLength, LONG upperPosition, WORD upperLength, LONG lowerPosition, WORD lowerLength);

// %GC of the PCR product plus an unknown part of extraLength letters holding extraGC
// of G and C (0, 0 when the whole product is known).
float RegionGCPercent(const char* sequence, LONG sequenceLength, LONG upperPosition, WORD upperLength,
                      LONG lowerPosition, WORD lowerLength, LONG extraLength, LONG extraGC);

// The G and C letters before each place of a sequence, so that RegionGCPercent of many
// products costs no walk along each.
class CGCCounts {
public:
    CGCCounts() = default;
    // No letters (a null sequence) count as an empty sequence.
    CGCCounts(const char* sequence, LONG sequenceLength);
    // Made of these letters.
    bool Counts(const char* sequence, LONG sequenceLength) const {
        return m_sequence == sequence && m_givenLength == sequenceLength;
    }
    // RegionGCPercent of the sequence counted.
    float RegionGCPercent(LONG upperPosition, WORD upperLength, LONG lowerPosition, WORD lowerLength, LONG extraLength,
                          LONG extraGC) const;

private:
    const char* m_sequence = nullptr;
    LONG m_givenLength = 0;
    LONG m_sequenceLength = 0;
    std::vector<LONG> m_before = std::vector<LONG>(1, 0);
};

// Mass of one residue in a strand, g/mol.
float ResidueMass(char letter, BOOL rna);
// Molar mass of strand[start .. start+length−1], g/mol.
float MrOfStretch(const char* strand, int start, WORD length, BOOL rna);
float MrFromComposition(const CompositionCounts* counts, BOOL rna);

// Sum of the mononucleotide extinction values (0.1 mM⁻¹ cm⁻¹).
int MonoExtinctionSum(const char* strand, int start, WORD length, BOOL rna);
// Nearest-neighbour extinction coefficient at 260 nm, mM⁻¹ cm⁻¹.
float ExtinctionCoefficientNN(const char* strand, int start, WORD length, BOOL rna);

float A260A280Ratio(const CompositionCounts* counts);

// Mean residue mass of double-stranded DNA of the given %AT, g/mol.
float MeanResidueMass(float atPercent, BOOL rna);
// Micrograms of double-stranded DNA per A260 unit.
float MicrogramsPerOD(float atPercent, BOOL rna);
