/*
 * Checks FindDimers, which looks for stretches where two strands pair antiparallel and records the
 * most stable one overall and the best one touching each strand's 3' end. Search sets up the
 * strands and runs it; ExpectRecord compares one record with positions worked out by hand. A run
 * is given by its first index in each strand: the first index climbs while the second falls, so
 * their sum, the antidiagonal, stays fixed. BruteForce derives the same three records another way,
 * for a comparison over random short strands.
 */
#include "chemistry/strands/dimers.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

#include "chemistry/strands/strand_letters.h"
#include "chemistry/strands/thermodynamics.h"

namespace {

DimerSearchResult Search(const char* strand1, const char* strand2, BOOL rna = 0) {
    DimerSearchResult result;
    result.m_strand1 = strand1;
    result.m_strand2 = strand2;
    result.m_length1 = static_cast<short>(std::strlen(strand1));
    result.m_length2 = static_cast<short>(std::strlen(strand2));
    // Stale records must not survive the search.
    result.m_overall.m_length = 9;
    result.m_overall.m_stability = 999;
    FindDimers(&result, rna, kStabilityTemperature);
    return result;
}

void ExpectRecord(const DuplexRecord& record, int start1, int start2, int length, int stability, const char* which) {
    EXPECT_EQ(record.m_start1, start1) << which;
    EXPECT_EQ(record.m_start2, start2) << which;
    EXPECT_EQ(record.m_length, length) << which;
    EXPECT_EQ(record.m_stability, stability) << which;
}

// Letter i pairs with letter 11 - i of the partner, so the run lies on antidiagonal 11, starts at
// 0 and 11 and touches both 3' ends. Search measures partner with strlen, so ReverseComplement has
// to terminate it.
TEST(FindDimers, ReverseComplementPairsOverItsWholeLength) {
    const char* strand = "ACGGTCAGTTAC";
    char partner[16];
    ReverseComplement(strand, partner, 12, 0);
    const DimerSearchResult result = Search(strand, partner);
    const int stability = StretchFreeEnergy(strand, 0, 12, 0, kStabilityTemperature);
    ExpectRecord(result.m_overall, 0, 11, 12, stability, "overall");
    ExpectRecord(result.m_end1, 0, 11, 12, stability, "end 1");
    ExpectRecord(result.m_end2, 0, 11, 12, stability, "end 2");
}

// G and C would pair, but a run needs at least two pairs, so the records stay empty.
TEST(FindDimers, SingleLettersGiveEmptyRecords) {
    const DimerSearchResult result = Search("G", "C");
    ExpectRecord(result.m_overall, 0, 0, 0, 0, "overall");
    ExpectRecord(result.m_end1, 0, 0, 0, 0, "end 1");
    ExpectRecord(result.m_end2, 0, 0, 0, 0, "end 2");
}

TEST(FindDimers, EqualRunsKeepTheLowerAntidiagonal) {
    // GC pairs with s2[0..1] (antidiagonal 1) and with s2[4..5] (antidiagonal 5).
    const DimerSearchResult result = Search("GC", "GCAAGC");
    const int gc = StretchFreeEnergy("GC", 0, 2, 0, kStabilityTemperature);
    ExpectRecord(result.m_overall, 0, 1, 2, gc, "overall");
    // Both runs end at the last base of strand 1, so the tie rule decides this record too.
    ExpectRecord(result.m_end1, 0, 1, 2, gc, "end 1");
    // Only the second run starts at the 3'-terminal base of strand 2.
    ExpectRecord(result.m_end2, 0, 5, 2, gc, "end 2");
}

TEST(FindDimers, RecordsTakeOnlyRunsThatTouchTheirEnd) {
    // GCGC in the middle of both strands; AAT at the 3' end of strand 1 against ATT.
    const char* strand1 = "AGCGCAAAT";
    // Both runs lie on antidiagonal 8 (1 + 7 and 6 + 2), parted by A against A at 5 and 3, so a
    // new run has to begin after the break.
    const char* strand2 = "ATTAGCGCA";
    const DimerSearchResult result = Search(strand1, strand2);
    const int gcgc = StretchFreeEnergy(strand1, 1, 4, 0, kStabilityTemperature);
    const int aat = StretchFreeEnergy(strand1, 6, 3, 0, kStabilityTemperature);
    ExpectRecord(result.m_overall, 1, 7, 4, gcgc, "overall");
    ExpectRecord(result.m_end1, 6, 2, 3, aat, "end 1");
    // The only pair with the 3'-terminal A of strand 2 is T8, on the skipped last antidiagonal.
    ExpectRecord(result.m_end2, 0, 0, 0, 0, "end 2");
}

// Every maximal run, found by extending each start independently of the search's walk.
DimerSearchResult BruteForce(const std::string& strand1, const std::string& strand2, BOOL rna) {
    DimerSearchResult result;
    const int l1 = static_cast<int>(strand1.size());
    const int l2 = static_cast<int>(strand2.size());
    // Indices outside a strand count as unpaired, which lets the callers probe one step past
    // either end.
    auto pairs = [&](int i, int j) {
        return i >= 0 && j >= 0 && i < l1 && j < l2 &&
               BasesPair(strand1[i], ComplementBase(strand2[j], rna), 0, rna) != 0;
    };
    // The strict comparison keeps the earlier run on a tie, so the result depends on visiting
    // antidiagonals in rising order, as the search is expected to.
    auto offer = [](DuplexRecord& record, const DuplexRecord& run) {
        if (record.m_length == 0 || run.m_stability > record.m_stability)
            record = run;
    };
    // Antidiagonals 0 and l1 + l2 - 2 hold one pair each and cannot carry a run of two; for two
    // single letters the loop does not run at all.
    for (int s = 1; s <= l1 + l2 - 3; ++s) {
        for (int i = 0; i < l1; ++i) {
            const int j = s - i;
            // A pair whose predecessor also pairs lies inside a run already counted from its
            // start.
            if (!pairs(i, j) || pairs(i - 1, j + 1))
                continue;
            int n = 1;
            while (pairs(i + n, j - n))
                ++n;
            if (n < 2)
                continue;
            DuplexRecord run;
            run.m_start1 = static_cast<WORD>(i);
            run.m_start2 = static_cast<WORD>(j);
            run.m_length = static_cast<WORD>(n);
            run.m_stability = StretchFreeEnergy(strand1.c_str(), i, static_cast<WORD>(n), rna, kStabilityTemperature);
            // Index 1 climbs along the run, so its last pair tells whether it reaches the end of
            // strand 1; index 2 falls, so for strand 2 it is the first pair.
            if (i + n == l1)
                offer(result.m_end1, run);
            if (j == l2 - 1)
                offer(result.m_end2, run);
            offer(result.m_overall, run);
        }
    }
    return result;
}

TEST(FindDimers, AgreesWithEveryMaximalRun) {
    std::mt19937 random(1234);
    const char* letters[2] = {"ACGTTN", "ACGUUI"};
    for (int round = 0; round < 400; ++round) {
        const BOOL rna = round % 2;
        std::string strands[2];
        for (std::string& strand : strands) {
            const int length = 1 + static_cast<int>(random() % 14);
            for (int k = 0; k < length; ++k)
                strand += letters[rna][random() % 6];
        }
        const DimerSearchResult found = Search(strands[0].c_str(), strands[1].c_str(), rna);
        const DimerSearchResult expected = BruteForce(strands[0], strands[1], rna);
        const DuplexRecord DimerSearchResult::*records[] = {&DimerSearchResult::m_end1, &DimerSearchResult::m_end2,
                                                            &DimerSearchResult::m_overall};
        for (const auto record : records) {
            const DuplexRecord& a = found.*record;
            const DuplexRecord& b = expected.*record;
            EXPECT_TRUE(a.m_start1 == b.m_start1 && a.m_start2 == b.m_start2 && a.m_length == b.m_length &&
                        a.m_stability == b.m_stability)
                << strands[0] << " / " << strands[1] << " rna " << rna;
        }
    }
}

TEST(FindDimers, RnaPairsWobbles) {
    const DimerSearchResult rna = Search("GG", "UU", 1);
    // The expected energy is computed from strand 1 alone; the U partners do not enter it.
    ExpectRecord(rna.m_overall, 0, 1, 2, StretchFreeEnergy("GG", 0, 2, 1, kStabilityTemperature), "rna");
    const DimerSearchResult dna = Search("GG", "TT", 0);
    EXPECT_EQ(dna.m_overall.m_length, 0);
}

}  // namespace
