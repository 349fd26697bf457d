#pragma once
// The dimer tests of two strands A and B that the strand chain, the pair search,
// multiplexing and the strand database share. The strands are passed as the searches
// hold them:
//   HasDimer, HasStable3Dimer:               (reverse complement of B, A 5' to 3',
//                                             length of the first, length of the second)
//   HasDimerReverse, HasStable3DimerReverse: (A backwards 3' to 5', reverse complement
//                                             of B, length of the first, length of the
//                                             second)
// The reverse complement of B holds, at each place, the letter A's base must equal to
// pair there. Every antiparallel alignment of A with B is examined.
#include <cstdint>

#include "platform/core/types.h"

struct DimerLimits {
    // The examined part of a strand is its last tarnuLength - from5 bases.
    std::int16_t tarnuLength = 0;
    WORD from5 = 0;
    // A run of more consecutive pairs within the examined parts is a dimer.
    std::int16_t maxOK = 0;
    // A 3'-terminal run of two or more pairs more stable than this (0.1 kcal/mol,
    // positive = stabilizing) is a 3'-dimer.
    std::int16_t limitTenths = 0;
    float kelvin = 298.15f;
    BOOL rna = FALSE;
};

bool HasDimer(const char* first, const char* second, int firstLength, int secondLength, const DimerLimits& limits);
bool HasDimerReverse(const char* first, const char* second, int firstLength, int secondLength,
                     const DimerLimits& limits);
bool HasStable3Dimer(const char* first, const char* second, int firstLength, int secondLength,
                     const DimerLimits& limits);
bool HasStable3DimerReverse(const char* first, const char* second, int firstLength, int secondLength,
                            const DimerLimits& limits);

// HasStable3Dimer or HasDimer, in their argument form.
bool HasDimerOrStable3Dimer(const char* first, const char* second, int firstLength, int secondLength,
                            const DimerLimits& limits);

// A strand of length letters against itself, as HasDimer(reverse complement, letters):
// the letters 5' to 3', or with minus their reverse complement, the strand on the
// other side.
bool HasSelfDimer(const char* letters, int length, bool minus, const DimerLimits& limits);

// The strand chain's 3'-dimer of a strand with itself: on each diagonal from the 3'-
// terminal base, a run of two or more pairs from there whose letters of the text are
// more stable than the limit. The text is the tarnu 5' to 3', or with minus the text of
// the other strand, whose 3' end is its first letter.
bool HasSelfStable3Dimer(const char* letters, int length, bool minus, const DimerLimits& limits);

// The tests above take the alignments a word of pair bits at a time for strands of up
// to 64 bases; these walk them letter by letter, as they do for longer strands, in
// HasDimer's and HasStable3Dimer's argument form.
bool HasDimerLetterWalk(const char* first, const char* second, int firstLength, int secondLength,
                        const DimerLimits& limits);
bool HasStable3DimerLetterWalk(const char* first, const char* second, int firstLength, int secondLength,
                               const DimerLimits& limits);
bool HasSelfDimerLetterWalk(const char* letters, int length, bool minus, const DimerLimits& limits);
bool HasSelfStable3DimerLetterWalk(const char* letters, int length, bool minus, const DimerLimits& limits);
