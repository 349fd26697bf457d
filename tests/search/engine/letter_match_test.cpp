/*
 * Checks MatchesIupacCode letter by letter. Accepted runs one pattern letter against a fixed
 * alphabet and joins the letters that match, so each table row compares a whole set at once. The
 * last test turns degenerate matching off and expects plain equality.
 */
#include "search/engine/letter_match.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The letters each pattern letter accepts with degenerate matching, over the nucleic
// alphabet plus the protein stop; worked out by hand from the IUPAC codes.
std::string Accepted(char pattern, BOOL rna, BOOL degenerate) {
    // Matches come out in this order, so the expected strings below must keep it too.
    const std::string alphabet = "ABCDGHIKMNRSTUVWXY-";
    std::string out;
    for (char x : alphabet)
        if (MatchesIupacCode(pattern, x, rna, degenerate))
            out += x;
    return out;
}

TEST(MatchesIupacCode, EveryPatternLetterDnaAndRna) {
    struct Case {
        char pattern;
        const char* dna;
        const char* rna;
    };
    // B, D, H and V reject just one letter each and accept the rest, even the stop. For V that
    // letter is T in DNA but U in RNA. K, M, R, S, W and Y accept only themselves and their two
    // bases.
    const Case cases[] = {
        {'A', "A", "A"},
        {'C', "C", "C"},
        {'G', "G", "G"},
        {'T', "T", "T"},
        {'U', "U", "U"},
        {'B', "BCDGHIKMNRSTUVWXY-", "BCDGHIKMNRSTUVWXY-"},
        {'D', "ABDGHIKMNRSTUVWXY-", "ABDGHIKMNRSTUVWXY-"},
        {'H', "ABCDHIKMNRSTUVWXY-", "ABCDHIKMNRSTUVWXY-"},
        {'V', "ABCDGHIKMNRSUVWXY-", "ABCDGHIKMNRSTVWXY-"},
        {'I', "ABCDGHIKMNRSTUVWXY-", "ABCDGHIKMNRSTUVWXY-"},
        {'N', "ABCDGHIKMNRSTUVWXY-", "ABCDGHIKMNRSTUVWXY-"},
        {'X', "ABCDGHIKMNRSTUVWXY-", "ABCDGHIKMNRSTUVWXY-"},
        {'K', "GKT", "GKU"},
        {'M', "ACM", "ACM"},
        {'R', "AGR", "AGR"},
        {'S', "CGS", "CGS"},
        {'W', "ATW", "AUW"},
        {'Y', "CTY", "CUY"},
        {'-', "-", "-"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Accepted(c.pattern, FALSE, TRUE), c.dna) << c.pattern << " DNA";
        EXPECT_EQ(Accepted(c.pattern, TRUE, TRUE), c.rna) << c.pattern << " RNA";
    }
}

TEST(MatchesIupacCode, WithoutDegenerateMatchingOnlyEqualLettersMatch) {
    for (char p : std::string("ABCDGHIKMNRSTUVWXY"))
        for (char x : std::string("ABCDGHIKMNRSTUVWXY"))
            EXPECT_EQ(MatchesIupacCode(p, x, FALSE, FALSE), p == x) << p << x;
}

}  // namespace
