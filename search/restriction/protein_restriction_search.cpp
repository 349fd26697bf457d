/*
 * Translates a nucleotide sequence in one reading frame and searches the amino acids for the
 * patterns of each enzyme, up to three per enzyme, read from the string table. Pattern characters
 * are compared through a match table built on first use, in which a character matches itself
 * unless it names a class of amino acids. The results form one flat list in the buffer: a marker
 * for each enzyme searched, its sites after it, and two closing entries. The search returns true
 * when a site no longer fits into the list.
 */
#include "search/restriction/protein_restriction_search.h"

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

#include "chemistry/records/restriction_results.h"
#include "chemistry/strands/genetic_code.h"
#include "platform/core/string_table.h"

namespace {

// End-cut types by enzyme, in the order of the string table's names; checked against
// the enzyme dictionary by tools/check-protein-enzymes.
constexpr int kEndCutTypes[] = {2, 4, 4, 4, 2, 4, 4, 4, 4, 4, 1, 4, 4, 4, 4, 4, 8, 4, 2, 8, 4, 8, 1, 2, 4, 4, 4,
                                1, 8, 4, 8, 1, 8, 4, 1, 4, 2, 1, 8, 4, 1, 2, 4, 4, 1, 4, 4, 4, 4, 4, 1, 2, 2, 8,
                                1, 1, 2, 2, 1, 8, 2, 2, 4, 4, 1, 1, 1, 1, 4, 2, 4, 1, 2, 1, 1, 1, 4, 4, 4};
// The enzyme number is the index into this table, so an entry too many or too few stops the build.
static_assert(std::size(kEndCutTypes) == kProteinEnzymeCount);

// The translation characters an amino-acid class excludes or accepts.
struct AminoClass {
    char name;
    // Tells how to read the letters: true means they are refused and the rest accepted, false
    // means only they are accepted.
    bool excluding;
    const char* letters;
};
// Class 3 stands for codons ending in T or C, none of which is a stop.
constexpr AminoClass kClasses[] = {
    {'1', true, "NDCHMFWY"}, {'2', true, "NDCHIFY"}, {'3', true, "QEKMW-"},   {'4', false, "SKRIMNT"},
    {'5', false, "VADEG"},   {'6', false, "QLRPH"},  {'7', false, "SYFLCW-"}, {'a', false, "CW-"},
    {'b', false, "DE"},      {'c', false, "FL"},     {'d', false, "HQ"},      {'e', false, "IM"},
    {'f', false, "KN"},      {'g', false, "RS"},     {'h', false, "Y-"},      {'r', false, "FLIV"},
    {'s', false, "GR-"},     {'t', false, "LIV"},    {'u', false, "LMV"},     {'v', false, "KEQ-"},
    {'w', false, "PAST"},    {'x', false, "SRGC"},   {'y', false, "YNDH"},    {'z', false, "WRG"},
};

// match[pattern char][translation char], built once.
const std::array<std::array<bool, 256>, 256>& MatchTable() {
    static const auto table = [] {
        // The 65,536 flags are built on the heap to spare the stack, and the static pointer keeps
        // them alive, so the returned reference stays valid.
        auto t = std::make_unique<std::array<std::array<bool, 256>, 256>>();
        for (int p = 0; p < 256; ++p)
            (*t)[static_cast<std::size_t>(p)][static_cast<std::size_t>(p)] = true;
        for (const AminoClass& c : kClasses) {
            auto& row = (*t)[static_cast<BYTE>(c.name)];
            // The fill also wipes the match of the class character with itself. Row 'b' becomes
            // all false and then accepts D and E; row '3' becomes all true and then refuses Q, E,
            // K, M, W and the stop.
            row.fill(c.excluding);
            for (const char* l = c.letters; *l; ++l)
                row[static_cast<BYTE>(*l)] = !c.excluding;
            // NUL never stands in a translation.
            row[0] = false;
        }
        return t;
    }();
    return *table;
}

}  // namespace

// A number outside the table gives 0, which shares no bit with any mask.
int EnzymeCutType(int enzyme) {
    return enzyme >= 0 && enzyme < kProteinEnzymeCount ? kEndCutTypes[enzyme] : 0;
}

bool EnzymeHasCutType(int enzyme, int mask) {
    // The mask 15 holds all four type bits and accepts any enzyme without a look at the table.
    // Otherwise one common bit is enough: type 4 passes a mask of 6, and a mask of 0 passes
    // nothing.
    return mask == 15 || (EnzymeCutType(enzyme) & mask) != 0;
}

bool MatchAminoClass(char aminoAcid, char patternChar) {
    return MatchTable()[static_cast<BYTE>(patternChar)][static_cast<BYTE>(aminoAcid)];
}

std::string ProteinEnzymeName(int enzyme) {
    const char* text = LookupString(IDS_PROTEIN_ENZYME_FIRST + static_cast<UINT>(enzyme));
    return text ? text : "";
}

std::string ProteinEnzymePattern(int enzyme, int k) {
    // Each enzyme has three consecutive string numbers, so pattern 1 of enzyme 2 is the first
    // number plus 7. A missing string gives an empty pattern, which the search skips.
    const char* text = LookupString(IDS_PROTEIN_PATTERN_FIRST + static_cast<UINT>(3 * enzyme + k));
    return text ? text : "";
}

std::string JoinedProteinPatterns(int enzyme) {
    return ProteinEnzymePattern(enzyme, 0) + ProteinEnzymePattern(enzyme, 1) + ProteinEnzymePattern(enzyme, 2);
}

std::string TranslateCodingSequence(const char* letters, LONG length, int frame) {
    std::string out;
    if (!letters || frame < 0 || length <= frame)
        return out;
    out.reserve(static_cast<std::size_t>((length - frame) / 3));
    // Letters after the last whole codon are dropped: length 11 in frame 1 gives the codons at 1,
    // 4 and 7. A codon for which TranslateCodon sets no letter stays 'X'.
    for (LONG i = frame; i + 3 <= length; i += 3) {
        char amino = 'X';
        WORD index = 0;
        TranslateCodon(letters + i, amino, index);
        out += amino;
    }
    return out;
}

bool SearchProteinRestrictionSites(CRestrictionSitesProtIOBuffer& buffer, const ProteinSearchSteps& steps) {
    std::vector<LONG> counts(CRestrictionSitesProtIOBuffer::kCountSize, 0);
    if (steps.begin)
        steps.begin(kProteinEnzymeCount);
    // Without a sequence the translation is empty and last becomes -1, so the loop over positions
    // does not run and the remainder by aminoAcids is never taken with zero.
    const LONG n = buffer.GetSequence() ? buffer.m_sequenceLength : 0;
    const std::string translation = TranslateCodingSequence(buffer.GetSequence(), n, buffer.m_readingFrame);
    const LONG aminoAcids = static_cast<LONG>(translation.size());

    // The amino acids of the range: from the codon holding its start to the last codon
    // wholly inside it, all of them starts of a circular search.
    const LONG frame = buffer.m_readingFrame;
    LONG first = 0;
    LONG last = aminoAcids - 1;
    if (!buffer.m_entire) {
        // In frame 1 a range from 6 to 14 gives first = 5 / 3 = 1, the codon at 4 to 6, and last =
        // 14 / 3 - 1 = 3, the codon at 10 to 12. The next codon ends at 15, outside the range.
        first = std::max<LONG>(buffer.m_rangeStart - frame, 0) / 3;
        last = std::min<LONG>(last, (buffer.m_rangeEnd - frame + 1) / 3 - 1);
    }
    const int mask = (buffer.m_blunt ? kEndCutBlunt : 0) | (buffer.m_overhang3 ? kEndCutOverhang3 : 0) |
                     (buffer.m_overhang5 ? kEndCutOverhang5 : 0) | (buffer.m_odd ? kEndCutOdd : 0);
    const bool circular = buffer.m_circular != 0;
    const auto& match = MatchTable();

    PositionList& list = buffer.m_positions;
    int k = 0;
    bool capped = false;
    for (int i = 0; i < kProteinEnzymeCount && !capped && k < kMaxRecordedEntries; ++i) {
        if (EnzymeHasCutType(i, mask)) {
            list[static_cast<std::size_t>(k++)] = kSiteMarker + i;
            const std::string patterns[3] = {ProteinEnzymePattern(i, 0), ProteinEnzymePattern(i, 1),
                                             ProteinEnzymePattern(i, 2)};
            LONG found = 0;
            for (LONG p = first; p <= last && !capped; ++p) {
                for (int pk = 0; pk < 3 && !capped; ++pk) {
                    const std::string& pattern = patterns[pk];
                    const LONG size = static_cast<LONG>(pattern.size());
                    // A linear search keeps each pattern within the range.
                    if (size == 0 || (!circular && p + size - 1 > last))
                        continue;
                    bool hit = true;
                    // The remainder matters only in a circular search, where a pattern of four at
                    // position 8 of 10 reads 8, 9, 0 and 1. In a linear one the check above keeps
                    // the index below aminoAcids.
                    for (LONG j = 0; hit && j < size; ++j)
                        hit = match[static_cast<BYTE>(pattern[static_cast<std::size_t>(j)])]
                                   [static_cast<BYTE>(translation[static_cast<std::size_t>((p + j) % aminoAcids)])];
                    if (!hit)
                        continue;
                    // Tested before the write, so the list never takes a site beyond the limit.
                    // The break leaves only the pattern loop; the flag ends the two outer ones.
                    if (k >= kMaxRecordedEntries) {
                        capped = true;
                        break;
                    }
                    // Packs position and pattern into one number: amino acid 12 with pattern 2 is
                    // stored as 38, and dividing by 3 gives back 12 with remainder 2.
                    list[static_cast<std::size_t>(k++)] = 3 * p + pk;
                    ++found;
                }
            }
            counts[static_cast<std::size_t>(i)] = found;
        }
        // Runs for enzymes left out by the mask too, so progress keeps step with the total given
        // to begin.
        if (steps.afterEnzyme)
            steps.afterEnzyme();
    }
    // k can equal kMaxRecordedEntries here, so the list must have room for two entries beyond that
    // limit.
    list[static_cast<std::size_t>(k)] = kSiteMarker;
    list[static_cast<std::size_t>(k) + 1] = kListEnd;
    buffer.m_entriesUsed = k + 2;
    buffer.m_cutCounts = std::move(counts);
    return capped;
}
