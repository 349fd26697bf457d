/*
 * Checks the rule for runs of one letter and for repeated two-letter units, first on fixed texts
 * with known results. Random letters then serve to compare CRepeatMarks, which covers a range of
 * starts, with HasRunsOrRepeats called for each start.
 */
#include "search/engine/strand_repeats.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

// The limit applies to runs only, and 0 switches that check off: TTTT fails at 3 and passes at 0.
// Two-letter repeats fail from eight letters whatever the limit, as ATATATAT does at 9, while
// seven letters pass.
TEST(StrandRepeats, RunsAndTwoLetterRepeatsWithinTheTarnu) {
    struct Case {
        const char* text;
        int seqRepeats;
        bool out;
    };
    const Case cases[] = {
        {"ACGTTTACGT", 3, false}, {"ACGTTTTACG", 3, true}, {"ACGTTTTACG", 0, false},
        {"AAAA", 3, true},        {"ACACACACGT", 3, true}, {"ACACACAGGT", 3, false},
        {"ACACACA", 3, false},    {"GATATATATC", 9, true}, {"A", 1, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HasRunsOrRepeats(c.text, static_cast<int>(std::string(c.text).size()), c.seqRepeats), c.out)
            << c.text << " " << c.seqRepeats;
}

// Read along the letters once, every tarnu of a range is judged as on its own.
TEST(StrandRepeats, TheMarksAlongTheLettersAgreeWithEachTarnuOnItsOwn) {
    // A fixed seed, so a failure can be repeated.
    std::mt19937 random(9);
    int out = 0;
    int cases = 0;
    for (int round = 0; round < 300; ++round) {
        std::string letters;
        // The highest start is 99 + 249 = 348 and the longest tarnu 30, so 378 letters are needed
        // and 400 are enough.
        while (letters.size() < 400) {
            // Runs and repeated units among random letters.
            const int kind = static_cast<int>(random() % 4);
            const char a = "ACGT"[random() % 4];
            const char b = "ACGT"[random() % 4];
            const std::size_t n = 1 + random() % 7;
            for (std::size_t k = 0; k < n; ++k)
                letters += kind == 0 ? a : kind == 1 ? (k % 2 ? a : b) : "ACGT"[random() % 4];
        }
        const int length = 1 + static_cast<int>(random() % 30);
        const int seqRepeats = static_cast<int>(random() % 7);
        const LONG first = static_cast<LONG>(random() % 100);
        const LONG last = first + static_cast<LONG>(random() % 250);
        const CRepeatMarks marks(letters.c_str(), first, last, length, seqRepeats);
        for (LONG i = first; i <= last; ++i) {
            const bool alone = HasRunsOrRepeats(letters.c_str() + i, length, seqRepeats);
            EXPECT_EQ(marks.Has(i), alone) << letters.substr(static_cast<std::size_t>(i), length) << " " << seqRepeats;
            out += alone;
            ++cases;
        }
    }
    // Both results must make up more than a fifth of the cases, or the agreement would prove
    // little.
    EXPECT_GT(out, cases / 5);
    EXPECT_LT(out, cases - cases / 5);
}

}  // namespace
