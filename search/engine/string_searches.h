#pragma once
// The quick searches that fill one memory table directly, without stringency: a string
// search for one or more '+'-separated patterns on either strand, palindromes and
// hairpin-loop stems. Each works on the table it is given and on the letters of one
// sequence, so the engine's members only gather their inputs.
#include <cstdint>

#include "platform/core/cstring.h"
#include "platform/core/types.h"

class CBitArray;
struct StringSearchSettings;

// The sequence a quick search reads: upper-case letters (length of them), the RNA flag
// and the tarnu length L.
struct QuickSearchSequence {
    const char* letters = "";
    LONG length = 0;
    BOOL rna = FALSE;
    std::int16_t tarnuLength = 0;
};

// Marks every match of one sub-pattern (length letters, no separator) at its start
// minus offset, where that is not negative. One letter matches only itself by
// MatchesIupacCode; longer ones allow the settings' mismatches, held to the pattern's
// length. Overlapping matches are all marked.
void MarkPattern(CBitArray& table, const QuickSearchSequence& sequence, const StringSearchSettings& settings,
                 const char* pattern, LONG length, LONG offset);

// Empties the table with its notes and marks the settings' pattern, each sub-pattern
// in turn: on the + strand at its start; on the - strand its reverse complement at
// the start of the - strand tarnu whose 5' end carries it (match start + its length
// - L). A table with members gets the note of kind 3 or 4 with the whole pattern.
void SearchString(CBitArray& table, const QuickSearchSequence& sequence, const StringSearchSettings& settings,
                  bool plusStrand);

// Empties the table with its notes and marks every palindrome of at least
// palindromeMin / 2 (at least 2) complementary pairs around a centre from that
// half-length up to currentEnd - half; a table with members gets a note of kind 2.
void SearchPalindromes(CBitArray& table, const QuickSearchSequence& sequence, std::int16_t palindromeMin,
                       LONG currentEnd);

// The tarnu at the position has a hairpin more stable than the limit (0.1 kcal/mol,
// positive = stabilizing) at the temperature.
bool HasHairpin(const QuickSearchSequence& sequence, LONG position, std::int16_t limitTenths, float kelvin);
// HasHairpin takes the diagonals of a tarnu of up to 64 bases a word of pairs at a time;
// this walks them letter by letter, as HasHairpin does for longer ones.
bool HasHairpinLetterWalk(const QuickSearchSequence& sequence, LONG position, std::int16_t limitTenths, float kelvin);

// Over the members currentStart .. currentEnd: removes the tarnus with a hairpin, or
// with keepHairpins those without one.
void FilterHairpins(CBitArray& table, const QuickSearchSequence& sequence, LONG currentStart, LONG currentEnd,
                    std::int16_t limitTenths, float kelvin, bool keepHairpins);

// Walking down from currentEnd - L to currentStart, each marked tarnu start is
// replaced by the letters of both arms of its most stable stem of 3 or more pairs
// (none when it has no such stem); new marks lie at or after the start, so they stay
// out of the walk.
void MarkHairpinStems(CBitArray& table, const QuickSearchSequence& sequence, LONG currentStart, LONG currentEnd,
                      float kelvin);

// The range of the hairpin-stem search: the + strand search range, which becomes the
// current one.
struct HairpinStemRange {
    LONG upperStart = 0;
    LONG upperEnd = 0;
    LONG currentStart = 0;  // out
    LONG currentEnd = 0;    // out
};

// The table becomes the whole + strand range without notes; the tarnus without a
// hairpin go and the others give way to their stems; a table with members gets a note
// of kind 1.
void SearchHairpinStems(CBitArray& table, const QuickSearchSequence& sequence, HairpinStemRange& range,
                        std::int16_t limitTenths, float kelvin);

// A hairpin limit in kcal/mol as the tenths the tests compare: trunc(limit x -10).
std::int16_t HairpinLimitTenths(float limitKcal);
