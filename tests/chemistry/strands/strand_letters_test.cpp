/*
 * Checks the letter rules for strands: complementing, reversing into a buffer or in place,
 * counting and resolving degenerate letters, and pairing. Complemented runs the single-letter
 * function over a string, so one comparison covers the whole alphabet. The tests share no state.
 */
#include "chemistry/strands/strand_letters.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Complemented(const char* letters, BOOL rna) {
    std::string out;
    for (const char* p = letters; *p; ++p)
        out += ComplementBase(*p, rna);
    return out;
}

TEST(ComplementBase, WholeAlphabet) {
    // The DNA and RNA rows differ only at A, which gives T or U. Lowercase letters, blanks and
    // digits become N, while '*' and '-' stay.
    EXPECT_EQ(Complemented("ABCDEFGHIJKLMNOPQRSTUVWXYZ", 0), "TVGHNNCDINMNKNNNNYSAABWZRX");
    EXPECT_EQ(Complemented("ABCDEFGHIJKLMNOPQRSTUVWXYZ", 1), "UVGHNNCDINMNKNNNNYSAABWZRX");
    EXPECT_EQ(Complemented("*-+a 0", 0), "*-NNNN");
}

TEST(ReverseComplement, EdgeCases) {
    struct Case {
        const char* source;
        int length;
        BOOL rna;
        const char* expected;
    };
    const Case cases[] = {
        {"ACGTN", 5, 0, "NACGT"}, {"AUG", 3, 1, "CAU"}, {"ACGTN", 2, 0, "GT"},
        {"ACGTN", 0, 0, ""},      {"ACGTN", -3, 0, ""},
    };
    for (const Case& c : cases) {
        char destination[16];
        // The fill exposes a missing terminator: lengths 0 and -3 must still write an empty
        // string.
        std::fill(std::begin(destination), std::end(destination), 'x');
        ReverseComplement(c.source, destination, c.length, c.rna);
        EXPECT_STREQ(destination, c.expected) << c.source << " " << c.length;
    }
}

// With an odd length the middle letter is its own swap partner: G in ACGTA must become C, and a
// second complement would restore G. Length 2 turns ACGT into GTGT, leaving the tail alone.
TEST(ReverseInPlace, ComplementsTheMiddleLetterOnce) {
    struct Case {
        const char* strand;
        int length;
        BOOL complement;
        BOOL rna;
        const char* expected;
    };
    const Case cases[] = {
        {"ACGTA", 5, 1, 0, "TACGT"}, {"ACGTA", 5, 0, 0, "ATGCA"}, {"AAGC", 4, 1, 1, "GCUU"},
        {"ACGT", 2, 1, 0, "GTGT"},   {"ACGT", 0, 1, 0, "ACGT"},
    };
    for (const Case& c : cases) {
        std::string strand = c.strand;
        ReverseInPlace(strand.data(), c.length, c.complement, c.rna);
        EXPECT_EQ(strand, c.expected) << c.strand << " " << c.length;
    }
}

TEST(DegeneracyProduct, MultipliesLetterDegeneracies) {
    // N gives 4, R and Y 2 each, B 3, and plain letters 1: 4 × 2 × 2 × 3 = 48.
    EXPECT_EQ(DegeneracyProduct("ACGTNRYB", 8), 48.0);
    EXPECT_EQ(DegeneracyProduct("", 0), 1.0);
    EXPECT_EQ(DegeneracyProduct("XZNDHV", 6), 4.0 * 4 * 4 * 3 * 3 * 3);
    EXPECT_EQ(DegeneracyProduct("KMSWEIU-", 8), 16.0);
}

TEST(ResolveDegenerateBases, GCRichestVariant) {
    char destination[32];
    ResolveDegenerateBases(destination, "NRYKMSWBDHV", 11);
    EXPECT_STREQ(destination, "CGCGCCACGCC");
    ResolveDegenerateBases(destination, "ACGTUIXZEQ", 10);
    EXPECT_STREQ(destination, "ACGTUACCCC");
    // The buffer still holds the previous result, so length 0 has to write the terminator itself.
    ResolveDegenerateBases(destination, "ACGT", 0);
    EXPECT_STREQ(destination, "");
}

TEST(BasesPair, PairingRules) {
    struct Case {
        char letter;
        // The partner arrives already complemented, so equal letters mean a match: 'A' with 'A' is
        // A opposite T.
        char partnerComplement;
        BOOL rna;
        bool pairs;
    };
    const Case cases[] = {
        {'A', 'A', 0, true},
        {'A', 'G', 0, false},
        {'N', 'N', 0, true},
        {'I', 'X', 0, true},
        {'Q', 'I', 0, true},
        {'I', '-', 0, false},
        {'-', 'I', 0, false},
        {'-', '-', 0, true},
        // G·U wobble only with the flag: U against partner G, G against partner U.
        {'U', 'C', 1, true},
        {'G', 'A', 1, true},
        {'U', 'C', 0, false},
        {'G', 'A', 0, false},
        {'C', 'U', 1, false},
        {'A', 'G', 1, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BasesPair(c.letter, c.partnerComplement, 0, c.rna), c.pairs ? 1 : 0)
            << c.letter << c.partnerComplement << " rna " << c.rna;
        // A match returns the index plus one, 6 giving 7, so a pair at index 0 still differs from
        // the 0 that means no pair.
        EXPECT_EQ(BasesPair(c.letter, c.partnerComplement, 6, c.rna), c.pairs ? 7 : 0)
            << c.letter << c.partnerComplement << " rna " << c.rna;
    }
}

}  // namespace
