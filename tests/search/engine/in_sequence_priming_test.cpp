// The chain's test for false priming or homology in the sequence itself, against a plain
// reference: every candidate searched on its own by a fresh finder, on both strands.
#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

#include "chemistry/common/error_code.h"
#include "chemistry/strands/priming_sites.h"
#include "chemistry/strands/strand_letters.h"
#include "platform/core/exceptions.h"
#include "search/engine/search_expert.h"
#include "tests/search/engine/engine_support.h"
#include "tests/support/sample_letters.h"

namespace {

constexpr std::int16_t kLength = 20;

// Random letters with stretches copied from elsewhere in them, some on the other strand
// and some with a changed letter, so that candidates have second sites of every strength.
std::string RandomLettersWithCopies(std::size_t n, unsigned seed) {
    std::mt19937 random(seed);
    std::string text = engine_test::RandomDna(random, n);
    for (int copy = 0; copy < static_cast<int>(n / 150); ++copy) {
        const std::size_t size = 12 + random() % 20;
        std::string piece = text.substr(random() % (n - size), size);
        if (random() % 2) {
            std::string reverse(piece.size() + 1, '\0');
            ReverseComplement(piece.c_str(), reverse.data(), static_cast<LONG>(piece.size()), FALSE);
            piece.assign(reverse.c_str(), piece.size());
        }
        if (random() % 3 == 0)
            piece[random() % piece.size()] = "ACGT"[random() & 3];
        text.replace(random() % (n - size), size, piece);
    }
    return text;
}

std::optional<WORD> Efficiency(const std::string& text, const std::string& query, BOOL walkFrom3, bool homology,
                               bool second) {
    CPrimingSiteFinder finder(text.c_str(), static_cast<LONG>(text.size()), FALSE);
    finder.SetQuery(query.c_str(), static_cast<WORD>(query.size()));
    finder.FindSites(walkFrom3, homology ? TRUE : FALSE, TRUE);
    return second ? finder.SecondBestSiteEfficiency() : finder.BestSiteEfficiency();
}

// A candidate fails when the search of its strand finds a second site above the limit
// or the search of the other strand any site above it.
bool FailsOnItsOwn(const std::string& text, LONG i, BYTE strand, bool homology, WORD limit) {
    const std::string plus = text.substr(static_cast<std::size_t>(i), kLength);
    std::string minus(plus.size() + 1, '\0');
    ReverseComplement(plus.c_str(), minus.data(), kLength, FALSE);
    minus.resize(plus.size());
    const std::string& query = strand == 0 ? plus : minus;
    const std::string& other = strand == 0 ? minus : plus;
    const auto above = [limit](std::optional<WORD> e) { return e && *e > limit; };
    return above(Efficiency(text, query, TRUE, homology, strand == 0)) ||
           above(Efficiency(text, other, FALSE, homology, strand != 0));
}

// The chain of one strand over every candidate with only the steps given (the
// degeneracy test always runs); the candidates that are left, in order.
std::vector<LONG> Left(const std::string& letters, BYTE strand, WORD bits, BYTE type, WORD limit) {
    engine_test::LettersFixture fixture(letters, kLength);
    CSearchExpert& e = fixture.Engine();
    e.m_autoAdjust = 0;
    e.m_maxDegeneracy = 1;
    e.m_searchUpper = e.m_searchLower = 1;
    e.m_mark = 0;
    e.m_searchList = bits;
    e.m_searchType = type;
    e.m_fpEff = limit;
    e.m_homology = limit;
    const LONG last = e.m_sequenceLength - e.m_tarnuLength;
    CBitArray& table = e.GetTable(strand);
    table.RemoveAll();
    for (LONG i = 0; i <= last; ++i)
        table.Add(i);
    e.GetSavedTable(strand).Assign(table);
    e.m_upperStart = e.m_lowerStart = 0;
    e.m_upperEnd = e.m_lowerEnd = last;
    e.StoreConditions(e.m_upperConditions);
    e.StoreConditions(e.m_lowerConditions);
    ClearErrorCode();
    try {
        e.SearchStrand(strand);
    } catch (CUserException&) {
        EXPECT_EQ(GetErrorCode(), kNoCandidateLeft);
    }
    std::vector<LONG> left;
    for (LONG i = 0; i <= last; ++i)
        if (e.GetTable(strand).Test(i))
            left.push_back(i);
    return left;
}

TEST(InSequencePriming, LeavesTheCandidatesEachOneSearchedAloneLeaves) {
    struct Case {
        const char* name;
        std::string letters;
        BYTE type;  // 4: probes, rated by homology
        WORD limit;
    };
    const std::string sample = test_support::SampleLetters();
    ASSERT_GT(sample.size(), 3000u);
    const Case cases[] = {
        {"sample, primers", sample, 0, 100},
        {"sample, probes", sample, 4, 75},
        {"random with copies, primers", RandomLettersWithCopies(2500, 11), 0, 130},
        {"random with copies, strict primers", RandomLettersWithCopies(1500, 12), 0, 60},
        {"random with copies, probes", RandomLettersWithCopies(2000, 13), 4, 75},
    };
    for (const Case& c : cases) {
        for (BYTE strand : {BYTE(0), BYTE(1)}) {
            const std::vector<LONG> before = Left(c.letters, strand, 0, c.type, c.limit);
            const std::vector<LONG> after = Left(c.letters, strand, 0x020, c.type, c.limit);
            std::vector<LONG> expected;
            for (LONG i : before)
                if (!FailsOnItsOwn(c.letters, i, strand, c.type == 4, c.limit))
                    expected.push_back(i);
            EXPECT_EQ(after, expected) << c.name << ", strand " << int(strand);
            // Both outcomes occur, so the comparison says something.
            EXPECT_GT(expected.size(), 0u) << c.name << ", strand " << int(strand);
            EXPECT_LT(expected.size(), before.size()) << c.name << ", strand " << int(strand);
        }
    }
}

}  // namespace
