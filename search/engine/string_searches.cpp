/*
 * Marks string matches, palindromes and hairpin stems of one sequence in a bit table, and tests
 * single tarnus for hairpins. The three Search functions empty the table first, add marks, and
 * attach a note when something was marked, so an empty result carries no note. For hairpin stems
 * the table is used twice: it first holds tarnu starts, which FilterHairpins thins by the energy
 * limit, and MarkHairpinStems then turns the starts it walks over into letter places. Filtering
 * must therefore come before marking.
 */
#include "search/engine/string_searches.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <string>

#include "app/documents/saved_work.h"
#include "chemistry/sequence/position_set.h"
#include "chemistry/strands/hairpins.h"
#include "chemistry/strands/strand_letters.h"
#include "search/engine/letter_match.h"
#include "search/engine/pair_words.h"

namespace {

// Both ways of testing a tarnu and the stem marking share this shortest run of pairs, so a tarnu
// is kept and marked by the same rule.
constexpr short kMinimumStem = 3;

// The notes need their own removal: a search adds one only after finding something, so an old note
// would otherwise outlive an empty result.
void EmptyTable(CBitArray& table) {
    table.RemoveAll();
    table.RemoveNotes();
}

// The stem of a run of pairs whose score is above the limit.
bool StemIsHairpin(const char* tarnu, const HairpinStemRecord& stem, int form, BOOL rna, std::int16_t limitTenths,
                   float kelvin) {
    // The comparison is strict, so a stem exactly at the limit is no hairpin.
    return HairpinFreeEnergy(tarnu, stem, form, rna, kelvin) > limitTenths;
}

}  // namespace

void MarkPattern(CBitArray& table, const QuickSearchSequence& sequence, const StringSearchSettings& settings,
                 const char* pattern, LONG length, LONG offset) {
    // An empty sub-pattern, as between the separators of "AC++GT", marks nothing, and neither does
    // one longer than the sequence.
    if (length <= 0 || length > sequence.length)
        return;
    const BOOL degenerate = settings.m_degenerate ? TRUE : FALSE;
    const char* letters = sequence.letters;
    // A single letter ignores the mismatch setting: with one mismatch allowed, every place would
    // match.
    if (length == 1) {
        for (LONG k = 0; k < sequence.length; ++k)
            if (k - offset >= 0 && MatchesIupacCode(pattern[0], letters[k], sequence.rna, degenerate))
                table.Add(k - offset);
        return;
    }
    const LONG allowed = std::min<LONG>(settings.m_mismatches, length);
    for (LONG start = 0; start + length <= sequence.length; ++start) {
        // On the - strand a match near the left end can belong to a tarnu that would start before
        // the sequence; it has no place in the table.
        if (start - offset < 0)
            continue;
        LONG failed = 0;
        // Counting stops at the first mismatch beyond the allowance, so failed is at most allowed
        // + 1.
        for (LONG i = 0; i < length && failed <= allowed; ++i)
            if (!MatchesIupacCode(pattern[i], letters[start + i], sequence.rna, degenerate))
                ++failed;
        if (failed <= allowed)
            table.Add(start - offset);
    }
}

void SearchString(CBitArray& table, const QuickSearchSequence& sequence, const StringSearchSettings& settings,
                  bool plusStrand) {
    EmptyTable(table);
    const std::string whole = settings.m_pattern.str();
    std::size_t begin = 0;
    // The test includes begin == size, so a pattern without a separator still gives one part. For
    // "ACG+TT" the parts start at 0 and 4, and begin = 7 ends the loop.
    while (begin <= whole.size()) {
        std::size_t end = whole.find('+', begin);
        if (end == std::string::npos)
            end = whole.size();
        std::string part = whole.substr(begin, end - begin);
        const LONG length = static_cast<LONG>(part.size());
        if (plusStrand) {
            MarkPattern(table, sequence, settings, part.c_str(), length, 0);
        } else {
            // The part is a copy, so reversing it in place leaves the pattern intact for the next
            // part and for the note.
            ReverseInPlace(part.data(), length, TRUE, sequence.rna);
            // With L = 20 and a part of 6 letters the offset is 14: a match at 30 is marked at 16,
            // the start of the tarnu 16 .. 35 whose last six letters are the match.
            MarkPattern(table, sequence, settings, part.c_str(), length, sequence.tarnuLength - length);
        }
        begin = end + 1;
    }
    if (table.GetCount() > 0)
        table.AddNote(plusStrand ? CBitArray::notePlusString : CBitArray::noteMinusString, 0, settings.m_pattern);
}

void SearchPalindromes(CBitArray& table, const QuickSearchSequence& sequence, std::int16_t palindromeMin,
                       LONG currentEnd) {
    // The minimum is given in letters and halved to pairs, rounding down: 7 asks for 3 pairs, and
    // 3 is raised to 2.
    const LONG half = std::max(palindromeMin / 2, 2);
    EmptyTable(table);
    const char* letters = sequence.letters;
    for (LONG centre = half; centre < currentEnd - half && centre + 1 < sequence.length; ++centre) {
        LONG pairs = 0;
        // The centre is the left letter of the middle pair, and the arms grow outward until a pair
        // fails or an end is reached. GAATTC at 10 .. 15 is found from centre 12 with 3 pairs,
        // which marks 10 .. 15.
        while (centre - pairs >= 0 && centre + 1 + pairs < sequence.length &&
               letters[centre - pairs] == ComplementBase(letters[centre + 1 + pairs], sequence.rna))
            ++pairs;
        if (pairs >= half)
            table.AddRange(centre - pairs + 1, centre + pairs);
    }
    if (table.GetCount() > 0)
        table.AddNote(CBitArray::notePalindromes, 0, CString());
}

namespace {

// The diagonals of HasHairpin a word of pairs at a time, for a tarnu of up to 64 bases:
// the tarnu against its reverse complement, where its base a pairs with base b on the
// diagonal a + b.
bool HasHairpinByWords(const char* tarnu, int length, BOOL rna, std::int16_t limitTenths, float kelvin) {
    const PairWords words(tarnu, length, rna, false);
    // Bit a: the pair (a, sum - a).
    const auto diagonal = [&](int sum) { return words.At(length - 1 - sum); };
    // Each base where a run of kMinimumStem or more pairs has come, with the run.
    const auto stems = [](std::uint64_t pairs, const auto& isHairpin) {
        // Shifting by k brings bit a - k to place a, so a bit survives only when it and the two
        // below it are pairs. Pairs at 1 .. 4 leave ends at 3 and 4.
        std::uint64_t ends = pairs;
        for (int k = 1; k < kMinimumStem; ++k)
            ends &= pairs << k;
        for (; ends; ends &= ends - 1) {
            const int a = std::countr_zero(ends);
            // The shift puts bit a at the top of the word, and the leading ones then count the run
            // that ends there. Pairs at 1 .. 4 are tried as a run of 3 at a = 3 and of 4 at a = 4,
            // since a shorter stem may pass the limit where the longer one does not.
            if (isHairpin(a, static_cast<short>(std::countl_one(pairs << (PairWords::kMaxBases - 1 - a)))))
                return true;
        }
        return false;
    };
    if (length > 8) {
        // Three pairs around a loop of three take nine letters, hence the first sum of 8: its
        // pairs are (0,8), (1,7) and (2,6).
        for (int m = 8; m <= length - 1; ++m) {
            // From the 5' end up to the last pair that leaves a loop of three.
            const std::uint64_t pairs = diagonal(m) & PairWords::LowBits((m - 4) / 2 + 1);
            if (stems(pairs, [&](int a, short run) {
                    return StemIsHairpin(tarnu, {a, m - a, run, 0}, kHairpinInnerForm, rna, limitTenths, kelvin);
                }))
                return true;
        }
    }
    if (length - 8 >= 2) {
        // These diagonals start at the last base, and the sums do not overlap those above. For
        // length 20 and d = 1 the pairs run from (1,19) to (8,12), leaving 9 .. 11 as the loop.
        for (int d = 1; d < length - 8; ++d) {
            // From the pair (d, length - 1) inward, for half of what lies between less three.
            const int sum = length - 1 + d;
            const std::uint64_t pairs = diagonal(sum) & PairWords::LowBits(d + (length - d - 3) / 2);
            if (stems(pairs, [&](int a, short run) {
                    // The run ends at its inner pair, so the outermost one is found by going back
                    // run - 1 steps: inner pair (8,12) with a run of 3 gives {14, 6, 3}. The
                    // larger place comes first in this form.
                    return StemIsHairpin(tarnu, {sum - a + run - 1, a - run + 1, run, 0}, kHairpinOuterForm, rna,
                                         limitTenths, kelvin);
                }))
                return true;
        }
    }
    return false;
}

}  // namespace

bool HasHairpin(const QuickSearchSequence& sequence, LONG position, std::int16_t limitTenths, float kelvin) {
    const LONG length = sequence.tarnuLength;
    if (position < 0 || position + length > sequence.length)
        return false;
    const char* tarnu = sequence.letters + position;
    const BOOL rna = sequence.rna;
    // A diagonal must fit one 64-bit word; longer tarnus take the letter walk.
    if (length >= 1 && length <= PairWords::kMaxBases)
        return HasHairpinByWords(tarnu, static_cast<int>(length), rna, limitTenths, kelvin);
    return HasHairpinLetterWalk(sequence, position, limitTenths, kelvin);
}

bool HasHairpinLetterWalk(const QuickSearchSequence& sequence, LONG position, std::int16_t limitTenths, float kelvin) {
    const LONG length = sequence.tarnuLength;
    if (position < 0 || position + length > sequence.length)
        return false;
    const char* tarnu = sequence.letters + position;
    const BOOL rna = sequence.rna;
    // Diagonals from the 5' end: the pair (a, b) closes the stem on its loop side.
    if (length > 8) {
        for (LONG m = 8; m <= length - 1; ++m) {
            int run = 0;
            for (LONG a = 0; a <= (m - 3) / 2; ++a) {
                const LONG b = m - a;
                // For odd m the loop bound admits one pair too many: with m = 9, (3,6) would leave
                // a loop of two.
                if (b < a + 4)
                    continue;
                run = BasesPair(tarnu[a], ComplementBase(tarnu[b], rna), run, rna);
                if (run >= kMinimumStem && StemIsHairpin(tarnu, {a, b, static_cast<short>(run), 0}, kHairpinInnerForm,
                                                         rna, limitTenths, kelvin))
                    return true;
            }
        }
    }
    // Diagonals from the 3' end: the stem is given by its outermost pair.
    if (length - 8 >= 2) {
        for (LONG d = 1; d < length - 8; ++d) {
            int run = 0;
            for (LONG k = 0;; ++k) {
                const LONG a = d + k;
                const LONG b = length - 1 - k;
                if (b < length - (length - d - 3) / 2)
                    break;
                // This bites only when no run is open and a and b are less than 6 apart, where
                // three pairs can no longer form.
                if (b + 2 * run - 6 < a)
                    continue;
                run = BasesPair(tarnu[a], ComplementBase(tarnu[b], rna), run, rna);
                if (run >= kMinimumStem && StemIsHairpin(tarnu, {b + run - 1, a - run + 1, static_cast<short>(run), 0},
                                                         kHairpinOuterForm, rna, limitTenths, kelvin))
                    return true;
            }
        }
    }
    return false;
}

void FilterHairpins(CBitArray& table, const QuickSearchSequence& sequence, LONG currentStart, LONG currentEnd,
                    std::int16_t limitTenths, float kelvin, bool keepHairpins) {
    // A tarnu running past the letters counts as having no hairpin, so it goes when hairpins are
    // kept and stays when they are removed.
    for (LONG i = std::max<LONG>(currentStart, 0); i <= currentEnd; ++i)
        if (table.Test(i) && HasHairpin(sequence, i, limitTenths, kelvin) != keepHairpins)
            table.Remove(i);
}

void MarkHairpinStems(CBitArray& table, const QuickSearchSequence& sequence, LONG currentStart, LONG currentEnd,
                      float kelvin) {
    const std::int16_t length = sequence.tarnuLength;
    if (length <= 0)
        return;
    for (LONG i = currentEnd - length; i >= currentStart && i >= 0; --i) {
        if (!table.Test(i))
            continue;
        // The start is cleared before its stem is looked for, so it stays cleared without a stem;
        // it can be marked again as a letter of an arm.
        table.Remove(i);
        if (i + length > sequence.length)
            continue;
        HairpinStemRecord stems[3];
        if (FindHairpins(stems, sequence.letters + i, length, kMinimumStem, kHairpinKeepBest, sequence.rna, kelvin) < 1)
            continue;
        const HairpinStemRecord& stem = stems[0];
        // Inner form counts outward from the loop; the outer form holds the outermost pair.
        const LONG fivePrimeLast = stem.m_first < stem.m_second ? stem.m_first : stem.m_second + stem.m_length - 1;
        // The order of the two places tells the forms apart. Inner {3, 9, 3} gives 3 and 9; outer
        // {14, 6, 3} gives 8 and 12. Both are the letters next to the loop.
        const LONG threePrimeFirst = stem.m_first < stem.m_second ? stem.m_second : stem.m_first - stem.m_length + 1;
        // Both arms are marked from the loop outward: 8, 7, 6 and 12, 13, 14 in the outer example.
        for (LONG k = 0; k < stem.m_length; ++k) {
            table.Add(i + fivePrimeLast - k);
            table.Add(i + threePrimeFirst + k);
        }
    }
}

void SearchHairpinStems(CBitArray& table, const QuickSearchSequence& sequence, HairpinStemRange& range,
                        std::int16_t limitTenths, float kelvin) {
    range.currentStart = range.upperStart;
    range.currentEnd = range.upperEnd;
    EmptyTable(table);
    // A range whose end lies before its start leaves the table empty, and the steps below then
    // find nothing to do.
    if (range.currentEnd >= range.currentStart)
        table.AddRange(std::max<LONG>(range.currentStart, 0), std::min<LONG>(range.currentEnd, table.GetSize() - 1));
    // The energy limit is applied here alone; the marking step takes no limit.
    FilterHairpins(table, sequence, range.currentStart, range.currentEnd, limitTenths, kelvin, true);
    MarkHairpinStems(table, sequence, range.currentStart, range.currentEnd, kelvin);
    if (table.GetCount() > 0)
        table.AddNote(CBitArray::noteHairpinStems, 0, CString());
}

std::int16_t HairpinLimitTenths(float limitKcal) {
    // Through the decimal the setting names, so -7.1 gives 71 and not 70.
    const double tenths = std::round(static_cast<double>(limitKcal) * -10.0 * 1000.0) / 1000.0;
    // What is left of a tenth is dropped toward zero, so -7.16 gives 71. A positive limit comes
    // out negative.
    return static_cast<std::int16_t>(std::trunc(tenths));
}
