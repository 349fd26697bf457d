/*
 * Tests the search for places in a coding sequence where a restriction site fits the encoded
 * protein. The letters are translated in one reading frame, and each enzyme's three patterns, one
 * for each codon position a site can start at, are matched against the amino acids. Results come
 * back in one flat list: a marker for each chosen enzyme, its positions after it, and two closing
 * entries. The helpers fill the search buffer from a short description and read that list back, so
 * most checks depend on its layout.
 */
#include "search/restriction/protein_restriction_search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "chemistry/records/restriction_results.h"
#include "platform/core/exceptions.h"

namespace {

constexpr LONG M = kSiteMarker;
// Indices into the built-in enzyme table, added to M to form an enzyme's marker. Moving entries in
// the table would shift them; the table test checks 33 by name.
constexpr int kEcoRI = 33;
constexpr int kBamHI = 11;

// Tests fill this by position, so the order of the fields matters. The defaults search the whole
// linear sequence in frame 0 for enzymes of every cut type; start and end are meant for searches
// with entire off.
struct ProteinSearch {
    std::string letters;
    int frame = 0;
    bool circular = false;
    int mask = 15;
    bool entire = true;
    LONG start = 0;
    LONG end = 0;
};

// Runs the search and returns the filled buffer. The optional flag receives the search's own
// result, which is true when the list filled up.
CRestrictionSitesProtIOBuffer SearchOf(const ProteinSearch& search, bool* capped = nullptr) {
    CRestrictionSitesProtIOBuffer buffer;
    buffer.SetSequence(search.letters.c_str());
    buffer.m_sequenceLength = static_cast<LONG>(search.letters.size());
    buffer.m_readingFrame = static_cast<WORD>(search.frame);
    buffer.m_circular = search.circular;
    buffer.m_entire = search.entire;
    buffer.m_rangeStart = search.start;
    buffer.m_rangeEnd = search.end;
    buffer.m_blunt = (search.mask & kEndCutBlunt) != 0;
    buffer.m_overhang3 = (search.mask & kEndCutOverhang3) != 0;
    buffer.m_overhang5 = (search.mask & kEndCutOverhang5) != 0;
    buffer.m_odd = (search.mask & kEndCutOdd) != 0;
    const bool full = SearchProteinRestrictionSites(buffer);
    if (capped)
        *capped = full;
    return buffer;
}

// The positions recorded for the enzyme; empty when it has no marker.
std::vector<LONG> PositionsOf(const CRestrictionSitesProtIOBuffer& buffer, int enzyme) {
    // Also stays empty when the marker is there but no position follows it.
    std::vector<LONG> out;
    // The bound leaves out the two closing entries. The first of them is plain M, which equals M +
    // 0, so without the bound it would pass for the marker of enzyme 0.
    for (LONG i = 0; i + 2 < buffer.m_entriesUsed; ++i) {
        if (buffer.m_positions[static_cast<std::size_t>(i)] != M + enzyme)
            continue;
        // Needs no bound of its own: the next marker or the closing M is not a position and ends
        // the run.
        for (LONG j = i + 1; IsPosition(buffer.m_positions[static_cast<std::size_t>(j)]); ++j)
            out.push_back(buffer.m_positions[static_cast<std::size_t>(j)]);
    }
    return out;
}

int Markers(const CRestrictionSitesProtIOBuffer& buffer) {
    int n = 0;
    for (LONG i = 0; i + 2 < buffer.m_entriesUsed; ++i)
        n += IsSiteMarker(buffer.m_positions[static_cast<std::size_t>(i)]);
    return n;
}

// Codons that give no site of the built-in enzymes in any frame between them.
std::string Filler(std::size_t codons) {
    // A run of C reads as CCC in every frame, so a shift of the frame changes nothing.
    std::string s;
    for (std::size_t i = 0; i < codons; ++i)
        s += "CCC";
    return s;
}

TEST(MatchAminoClass, ClassesAndPlainCharacters) {
    struct Case {
        char pattern;
        const char* accepts;  // over "ADEFIKLMNQRSTVWY-X"
    };
    // Case matters: 'z' is a class of three amino acids, while 'Z' is a plain character that
    // nothing in the alphabet equals.
    const Case cases[] = {
        {'E', "E"},
        {'-', "-"},
        {'1', "AEGIKLPQRSTV-X"},
        {'2', "AEGKLMPQRSTVW-X"},
        // Codons ending in T or C: never a stop.
        {'3', "ACDFGHILNPRSTVYX"},
        {'4', "IKMNRST"},
        {'a', "CW-"},
        {'h', "Y-"},
        {'s', "GR-"},
        {'w', "APST"},
        {'z', "GRW"},
        {'Z', ""},
    };
    const std::string alphabet = "ACDEFGHIKLMNPQRSTVWY-X";
    for (const Case& c : cases) {
        std::string got;
        for (const char aa : alphabet)
            if (MatchAminoClass(aa, c.pattern))
                got += aa;
        // Both sides are sorted because '-' comes before the letters in character order but near
        // the end of the alphabet string.
        std::string want = c.accepts;
        std::sort(want.begin(), want.end());
        std::sort(got.begin(), got.end());
        EXPECT_EQ(got, want) << "pattern character " << c.pattern;
    }
}

TEST(ProteinEnzymes, TheTableHoldsTheNamesPatternsAndTypes) {
    EXPECT_EQ(ProteinEnzymeName(0), "AatII");
    EXPECT_EQ(ProteinEnzymeName(kEcoRI), "EcoRI");
    EXPECT_EQ(ProteinEnzymeName(78), "XmaIII");
    EXPECT_EQ(JoinedProteinPatterns(kEcoRI), "EF2NSsI6");
    EXPECT_EQ(EnzymeCutType(kEcoRI), kEndCutOverhang5);
    EXPECT_TRUE(EnzymeHasCutType(kEcoRI, 15));
    // One matching bit in the mask is enough.
    EXPECT_TRUE(EnzymeHasCutType(kEcoRI, kEndCutOverhang5 | kEndCutBlunt));
    EXPECT_FALSE(EnzymeHasCutType(kEcoRI, kEndCutBlunt));
    for (int i = 0; i < kProteinEnzymeCount; ++i)
        for (int k = 0; k < 3; ++k)
            EXPECT_FALSE(ProteinEnzymePattern(i, k).empty()) << ProteinEnzymeName(i) << " pattern " << k;
}

TEST(TranslateCodingSequence, EveryCompleteCodonOfTheFrame) {
    struct Case {
        const char* letters;
        int frame;
        const char* protein;
    };
    // Letters left over after the last whole codon are dropped: AGAATTCTA in frame 1 reads GAA,
    // TTC and leaves TA. A stop codon becomes '-'.
    const Case cases[] = {
        {"GAATTCTAA", 0, "EF-"},
        {"AGAATTCTA", 1, "EF"},
        {"AAGAATTCT", 2, "EF"},
        {"GAA", 0, "E"},
        {"GA", 0, ""},
        {"GAAT", 3, ""},
        {"", 0, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TranslateCodingSequence(c.letters, static_cast<LONG>(std::string(c.letters).size()), c.frame),
                  c.protein)
            << c.letters << " frame " << c.frame;
}

// GAATTC placed at each nucleotide offset, searched in each frame: the pattern that
// reads it from the site's codon position, at its amino-acid index.
TEST(ProteinRestrictionSearch, EcoRIInEachFrameAndOffset) {
    for (int frame = 0; frame < 3; ++frame) {
        for (int offset = 9; offset < 12; ++offset) {
            std::string letters = Filler(10);
            letters.replace(static_cast<std::size_t>(offset), 6, "GAATTC");
            const auto buffer = SearchOf({letters, frame});
            // Codon position at which the site starts. At 0 it reads GAA TTC, pattern EF; at 2 it
            // reads xxG AAT TCx, pattern 2NS; at 1 it reads xGA ATT Cxx, pattern sI6. The patterns
            // are stored in the order 0, 2, 1, hence the mapping to k.
            const int r = ((offset - frame) % 3 + 3) % 3;
            const int k = r == 0 ? 0 : r == 2 ? 1 : 2;
            // Index of the amino acid whose codon holds the site's first letter. Frame 1 and
            // offset 9 give r = 2, k = 1 and p = 2, so the recorded value is 3 * 2 + 1 = 7: amino
            // acid and pattern in one number, not a nucleotide offset.
            const LONG p = (offset - frame) / 3;
            const std::vector<LONG> found = PositionsOf(buffer, kEcoRI);
            EXPECT_NE(std::find(found.begin(), found.end(), 3 * p + k), found.end())
                << "frame " << frame << " offset " << offset;
        }
    }
}

TEST(ProteinRestrictionSearch, ChosenEndCutTypesOnly) {
    std::string letters = Filler(10);
    letters.replace(9, 6, "GAATTC");
    auto buffer = SearchOf({letters, 0, false, 0});
    EXPECT_EQ(Markers(buffer), 0);
    // With no enzyme chosen only the two closing entries remain.
    EXPECT_EQ(buffer.m_entriesUsed, 2);
    buffer = SearchOf({letters, 0, false, 15});
    // A chosen enzyme gets its marker even when it has no site.
    EXPECT_EQ(Markers(buffer), kProteinEnzymeCount);
    buffer = SearchOf({letters, 0, false, kEndCutBlunt});
    EXPECT_TRUE(PositionsOf(buffer, kEcoRI).empty());
    for (int i = 0; i < kProteinEnzymeCount; ++i) {
        if (EnzymeCutType(i) != kEndCutBlunt) {
            EXPECT_TRUE(PositionsOf(buffer, i).empty()) << ProteinEnzymeName(i) << " has a marker";
        }
    }
}

TEST(ProteinRestrictionSearch, ACircularSearchRunsFromTheEndIntoTheBeginning) {
    // GGA TCC ... GGA TCC: BamHI's pattern 0 GS across the last and first codons.
    std::string letters = "TCC" + Filler(8) + "GGA";
    auto circular = SearchOf({letters, 0, true});
    // Thirty letters make ten codons, so the last is 9 and the expected entry is 27. The length is
    // a multiple of three, which keeps the frame across the join.
    const LONG last = static_cast<LONG>(letters.size() / 3) - 1;
    std::vector<LONG> found = PositionsOf(circular, kBamHI);
    EXPECT_NE(std::find(found.begin(), found.end(), 3 * last + 0), found.end()) << "not across the end";
    // Linear: nothing there, the pattern would leave the letters.
    auto linear = SearchOf({letters, 0, false});
    EXPECT_TRUE(PositionsOf(linear, kBamHI).empty());
}

TEST(ProteinRestrictionSearch, ALinearSearchKeepsEachPatternInsideTheRange) {
    // EcoRI's EF in the last two codons of the range.
    std::string letters = Filler(10) + "GAATTC" + Filler(3);
    // Letters 0 .. 34 hold the codons 0 .. 10 wholly: E at 10 is in, F at 11 is not.
    const LONG rangeEnd = 34;
    // The range end is inclusive: 35 takes in all of F's codon, letters 33 to 35, and 34 cuts off
    // its last letter.
    auto inside = SearchOf({letters, 0, false, 15, false, 0, rangeEnd + 1});
    EXPECT_FALSE(PositionsOf(inside, kEcoRI).empty());
    auto cut = SearchOf({letters, 0, false, 15, false, 0, rangeEnd});
    EXPECT_TRUE(PositionsOf(cut, kEcoRI).empty());
}

TEST(ProteinRestrictionSearch, AFullListStopsTheSearch) {
    // Serine codons everywhere: the patterns of S and its classes match at every start.
    std::string letters;
    for (int i = 0; i < 10000; ++i)
        letters += "TCC";
    bool capped = false;
    const auto buffer = SearchOf({letters, 0, true}, &capped);
    EXPECT_TRUE(capped);
    EXPECT_EQ(buffer.m_entriesUsed, kMaxEntriesUsed);
    // Even a full list is closed by M and kListEnd, so code that walks it until a non-position
    // still stops.
    EXPECT_EQ(buffer.m_positions[kMaxRecordedEntries], M);
    EXPECT_EQ(buffer.m_positions[kMaxRecordedEntries + 1], kListEnd);
}

TEST(ProteinRestrictionSearch, AStepThatThrowsEndsTheSearch) {
    CRestrictionSitesProtIOBuffer buffer;
    const std::string letters = Filler(20);
    buffer.SetSequence(letters.c_str());
    buffer.m_sequenceLength = static_cast<LONG>(letters.size());
    // One cut type has to be on, or there would be no enzymes to search.
    buffer.m_entire = buffer.m_blunt = 1;
    int steps = 0;
    ProteinSearchSteps hooks{nullptr, [&] {
                                 if (++steps == 3)
                                     AfxThrowUserException();
                             }};
    EXPECT_THROW(SearchProteinRestrictionSites(buffer, hooks), CUserException);
    // The count stays at 3: the exception leaves the search at once and the callback is not called
    // again.
    EXPECT_EQ(steps, 3);
}

}  // namespace
