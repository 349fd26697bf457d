/*
 * Runs searches through CSearchExpert on short made-up sequences and checks how they end, which
 * candidates stay in the strand tables and how many progress steps are counted beforehand. Each
 * test builds a DriverRun, whose constructor sets a narrow search of the + strand, then changes a
 * few engine fields before the call under test. Table 0 holds the + strand's candidates, table 1
 * the - strand's.
 */
#include <gtest/gtest.h>

#include <string>

#include "chemistry/records/search_records.h"
#include "search/engine/search_expert.h"
#include "tests/search/engine/engine_support.h"

namespace {

// The ten letters in front put the middle at position 10, so a range from 10 to 10 tests a
// 10-letter middle alone.
std::string Pad(const std::string& middle) {
    return std::string(10, 'C') + middle + std::string(10, 'C');
}

class DriverRun : public engine_test::LettersFixture {
public:
    DriverRun(const std::string& letters, std::int16_t length) : LettersFixture(letters, length) {
        CSearchExpert& e = Engine();
        e.m_autoAdjust = 0;
        e.m_seqRepeats = 3;
        e.m_searchList = 0x200;
        e.m_searchUpper = 1;
        e.m_searchLower = 0;
        e.m_searchType = 3;
        e.m_mark = 1;
    }
};

TEST(SearchDriver, CountsTheProgressSteps) {
    struct Case {
        const char* name;
        std::string letters;
        WORD searchList;
        BYTE upper, lower, type;
        bool lowerMembers;
        int steps;
    };
    const std::string plain = std::string(60, 'A') + std::string(60, 'G');
    const Case cases[] = {
        {"default list, + strand, type 0, empty R2", plain, 0x7A7, 1, 0, 0, false, 8},
        {"default list, + strand, type 0, R2 with members", plain, 0x7A7, 1, 0, 0, true, 9},
        {"both strands, type 0", plain, 0x7A7, 1, 1, 0, false, 17},
        {"ambiguous letter", plain + "N", 0x7A7, 1, 1, 0, false, 19},
        {"type 1 always pairs", plain, 0x001, 1, 0, 1, false, 2},
        {"type 3 never pairs", plain, 0x001, 1, 1, 3, false, 2},
        {"type 4 never pairs", plain, 0x003, 1, 0, 4, true, 2},
    };
    // 0x7A7 has eight bits set, one step each per strand: 8 for the + strand, 2 * 8 + 1 = 17 with
    // both strands and the pairing. An ambiguous letter adds a step per strand, hence 19.
    for (const Case& c : cases) {
        DriverRun run(c.letters, 20);
        CSearchExpert& e = run.Engine();
        e.m_searchList = c.searchList;
        e.m_searchUpper = c.upper;
        e.m_searchLower = c.lower;
        e.m_searchType = c.type;
        // With just the + strand searched in type 0, the pairing step counts if R2 already has
        // members, so each case sets its content.
        e.GetTable(1).RemoveAll();
        if (c.lowerMembers)
            e.GetTable(1).Add(40);
        EXPECT_EQ(e.CountSearchSteps(), c.steps) << c.name;
    }
}

TEST(SearchDriver, AStrandLeftEmptyFailsAndNotesTheTable) {
    DriverRun run(Pad("ACGTTTTACG"), 10);
    CSearchExpert& e = run.Engine();
    // The single start allowed covers TTTT, a run above the limit of 3, and with m_autoAdjust 0
    // the limit is not relaxed.
    e.m_upperStart = 10;
    e.m_upperEnd = 10;
    e.StartSearch();
    EXPECT_EQ(e.GetSearchState(), SEARCH_FAILED);
    ASSERT_EQ(e.GetTable(0).GetNotes().size(), 1u);
    EXPECT_EQ(e.GetTable(0).GetNotes()[0].m_kind, 13);
    EXPECT_EQ(e.GetTable(0).GetNotes()[0].m_interrupted, 0);
    EXPECT_TRUE(e.GetTable(1).GetNotes().empty());
}

TEST(SearchDriver, ACompletedSearchKeepsTheCandidatesThatPassed) {
    DriverRun run(Pad("ACGTTTACGAACGTTTTACG"), 10);
    CSearchExpert& e = run.Engine();
    e.m_searchType = 4;
    e.m_upperStart = 10;
    e.m_upperEnd = 20;
    e.StartSearch();
    EXPECT_EQ(e.GetSearchState(), SEARCH_COMPLETED);
    // Starts 17 to 20 hold TTTT; the earlier ones at most three equal letters.
    EXPECT_TRUE(e.GetTable(0).Test(16));
    EXPECT_FALSE(e.GetTable(0).Test(17));
    EXPECT_EQ(e.GetTable(0).GetCount(), 7);
    // Starts 10 to 20 are eleven candidates; the four rejected leave seven.
    EXPECT_EQ(e.m_statistics.m_upperLeft, 7);
    EXPECT_EQ(e.m_statistics.m_upperRejectedInRow[2], 4u);
    ASSERT_EQ(e.GetTable(0).GetNotes().size(), 1u);
    EXPECT_EQ(e.GetTable(0).GetNotes()[0].m_kind, 11);
}

TEST(SearchDriver, RelaxationsStayInTheStrandRecordOnly) {
    DriverRun run(Pad("ACGTTTTACG"), 10);
    CSearchExpert& e = run.Engine();
    e.m_searchType = 0;
    e.m_autoAdjust = 1;
    e.m_searchLock = 0xFFFF;
    e.m_upperStart = 10;
    e.m_upperEnd = 10;
    e.StartSearch();
    EXPECT_EQ(e.GetSearchState(), SEARCH_COMPLETED);
    EXPECT_TRUE(e.GetTable(0).Test(10));
    EXPECT_GT(e.GetRestartCount(0), 0);
    // The run of four T passes once the limit is 4 or more; the raise goes to the strand's record.
    EXPECT_GE(e.m_upperConditions.m_seqRepeats, 4);
    EXPECT_EQ(e.m_seqRepeats, 3);
}

TEST(SearchDriver, WithoutMarkTheSearchStartsFromTheMarkedPositions) {
    DriverRun run(Pad("ACGTTTACGAACGTTTTACG"), 10);
    CSearchExpert& e = run.Engine();
    e.m_searchType = 4;
    e.m_mark = 0;
    e.m_upperStart = 0;
    e.m_upperEnd = 30;
    // Just these two starts are tested, not the 31 of the range: 20 covers TTTT and goes, 10
    // stays.
    e.GetTable(0).RemoveAll();
    e.GetTable(0).Add(10);
    e.GetTable(0).Add(20);
    e.StartSearch();
    EXPECT_EQ(e.GetSearchState(), SEARCH_COMPLETED);
    EXPECT_TRUE(e.GetTable(0).Test(10));
    EXPECT_EQ(e.GetTable(0).GetCount(), 1);
}

}  // namespace
