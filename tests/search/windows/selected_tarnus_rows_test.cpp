/*
 * Checks the rows built from a table of selected positions: their values, order, lookup and
 * printed report. Build comes first and makes one row for each member whose tarnu fits in the
 * sequence; SetSide, Sort, FindRow and WriteReport then work on those rows. Expected values are
 * worked out again from the pool's own tables, so the tests do not depend on fixed melting
 * temperatures.
 */
#include "search/windows/selected_tarnus_rows.h"

#include <gtest/gtest.h>

#include "chemistry/sequence/position_set.h"
#include "chemistry/sequence/score_table.h"
#include "chemistry/sequence/sequence_data_pool.h"
#include "chemistry/strands/thermodynamics.h"
#include "tests/search/engine/engine_support.h"

namespace {

using engine_test::EngineFixture;

// Lists the positions in the current row order, which makes the effect of a sort easy to compare.
std::vector<LONG> Positions(const SelectedTarnuRows& rows) {
    std::vector<LONG> positions;
    for (const SelectedTarnuRow& row : rows.Rows())
        positions.push_back(row.m_position);
    return positions;
}

class SelectedTarnuRowsTest : public ::testing::Test {
protected:
    SelectedTarnuRowsTest() : m_fixture(300), m_table(300) {}
    CSequenceDataPool& Pool() { return m_fixture.Pool(); }
    // The entry at i covers the five bases from i on, so the last one inside a tarnu of length n
    // starts at i + n - 5.
    std::int16_t P(LONG i) { return static_cast<std::int16_t>(Pool().GetPentamerTable()->Value(i)); }

    EngineFixture m_fixture;
    CBitArray m_table;
    SelectedTarnuRows m_rows;
};

TEST_F(SelectedTarnuRowsTest, OneRowPerMemberWhoseTarnuFits) {
    const LONG length = Pool().GetTarnuLength();
    // A shorter tarnu would hold no complete pentamer, and the index 40 + length - 5 below would
    // fall before its start.
    ASSERT_GE(length, 5);
    // Tests the edge of the sequence. With a length of 20, position 280 ends on the last base,
    // 299, and stays; 281 and 299 would run past the end and get no row.
    for (LONG i : std::vector<LONG>{3, 40, 300 - length, 300 - length + 1, 299})
        m_table.Add(i);
    m_rows.Build(Pool(), m_table, true);
    EXPECT_EQ(Positions(m_rows), (std::vector<LONG>{3, 40, 300 - length}));
    const SelectedTarnuRow& row = m_rows.Rows()[1];
    const float tm = NNMeltingTemp(Pool().GetSequence(), 40, static_cast<WORD>(length), Pool().GetConcentrationTerm(),
                                   Pool().GetSaltCorrection(), Pool().GetRna());
    // Tm is kept in tenths and rounded by adding one half: 61.27 becomes 612.7, then 613.
    EXPECT_EQ(row.m_tm, static_cast<std::int16_t>(tm * 10 + 0.5));
    EXPECT_DOUBLE_EQ(row.m_third, P(40 + length - 5) * -0.1);
    std::int16_t clamp = P(40);
    // The clamp is the largest pentamer value in the tarnu. A length of 20 gives the starts 40 to
    // 55, which is 16 values.
    for (LONG k = 41; k <= 40 + length - 5; ++k)
        clamp = std::max(clamp, P(k));
    EXPECT_EQ(row.m_gcClamp, clamp);
    // The lower side reads the 3' end at the left.
    m_rows.SetSide(Pool(), false);
    EXPECT_DOUBLE_EQ(m_rows.Rows()[1].m_third, P(40) * -0.1);
    // The result is the index of the row and not the position; a position without a row gives -1.
    EXPECT_EQ(m_rows.FindRow(40), 1);
    EXPECT_EQ(m_rows.FindRow(41), -1);
}

TEST_F(SelectedTarnuRowsTest, AnEmptyTableGivesNoRowsAndAReportOfRulesAndHeaders) {
    m_rows.Build(Pool(), m_table, true);
    EXPECT_TRUE(m_rows.Rows().empty());
    EXPECT_EQ(m_rows.FindRow(0), -1);
    CString out;
    m_rows.WriteReport(out, 1);
    // 47 is the width of a report line: one column of 7 and four of 10.
    const std::string rule(47, '-');
    EXPECT_EQ(std::string(out), rule + "\n      #     Tarnu        Tm int.stab.        GC\n" +
                                    "         Position            3'deltaG     Clamp\n" + rule + "\n" + rule);
}

// The index in the key array picks the column and the value its priority, with 0 for a column not
// used. In {-1, 0, 2, 0, 1} the clamp at index 4 comes first and Tm at index 2 second.
TEST_F(SelectedTarnuRowsTest, SortsByKeysInPriorityOrderKeepingTiesInPlace) {
    for (LONG i = 0; i < 200; i += 7)
        m_table.Add(i);
    m_rows.Build(Pool(), m_table, true);
    const std::vector<SelectedTarnuRow> built = m_rows.Rows();
    // GC clamp first, then Tm: both descending; ties in position order.
    m_rows.Sort({-1, 0, 2, 0, 1});
    std::vector<SelectedTarnuRow> expected = built;
    // A stable sort leaves equal rows in built order, which is the rule the class has to match.
    std::stable_sort(expected.begin(), expected.end(), [](const SelectedTarnuRow& a, const SelectedTarnuRow& b) {
        if (a.m_gcClamp != b.m_gcClamp)
            return a.m_gcClamp > b.m_gcClamp;
        return a.m_tm > b.m_tm;
    });
    std::vector<LONG> want;
    for (const SelectedTarnuRow& row : expected)
        want.push_back(row.m_position);
    EXPECT_EQ(Positions(m_rows), want);
    // The motif repeats, so some rows tie on both keys.
    bool tie = false;
    // Without a tie between neighbours, an unstable sort could pass the test as well.
    for (std::size_t i = 1; i < expected.size(); ++i)
        tie = tie || (expected[i].m_gcClamp == expected[i - 1].m_gcClamp && expected[i].m_tm == expected[i - 1].m_tm);
    EXPECT_TRUE(tie);
    // Position as the only key brings the built order back.
    m_rows.Sort({-1, 1, 0, 0, 0});
    std::vector<LONG> original;
    for (const SelectedTarnuRow& row : built)
        original.push_back(row.m_position);
    EXPECT_EQ(Positions(m_rows), original);
}

TEST_F(SelectedTarnuRowsTest, ReportLinesFormatEachRow) {
    m_table.Add(10);
    m_rows.Build(Pool(), m_table, true);
    const SelectedTarnuRow& row = m_rows.Rows()[0];
    CString out;
    // The second argument is added to the stored position: 10 is printed as 111. The row number
    // still starts at 1.
    m_rows.WriteReport(out, 101);
    char line[128];
    // Tm and the clamp are stored in tenths and scaled here, the clamp with its sign turned. The
    // third value is already scaled when the row is built.
    std::snprintf(line, sizeof line, "%7ld%10ld%10.1f%10.1f%10.1f\n", 1L, 111L, row.m_tm * 0.1, row.m_third,
                  -(row.m_gcClamp * 0.1));
    EXPECT_NE(std::string(out).find(line), std::string::npos) << std::string(out);
}

// On the degeneracy graph the third value is each tarnu's own degeneracy, sorted
// ascending, written whole up to 10000 and above in this C library's exponent form
// (two exponent digits).
TEST(SelectedTarnuRowsDegeneracy, ThirdValueSortAndExponentForm) {
    // With a length of 8, the tarnu at 0 has one reading, the one at 8 has seven N, 4^7 = 16384,
    // and the one at 16 has six N and an R, 4096 x 2 = 8192.
    const std::string letters =
        "ACGTACGT"
        "NNNNNNNT"
        "NNNNNNRT"
        "ACGTACGTACGTACGT";
    engine_test::LettersFixture fixture(letters, 8);
    BYTE kind = 3;
    fixture.Pool().SetGraphType(kind);
    ASSERT_EQ(kind, 3);
    CBitArray table(static_cast<LONG>(letters.size()));
    for (LONG i : {0, 8, 16})
        table.Add(i);
    SelectedTarnuRows rows;
    rows.Build(fixture.Pool(), table, true);
    ASSERT_TRUE(rows.ShowsDegeneracy());
    ASSERT_EQ(rows.Rows().size(), 3u);
    EXPECT_DOUBLE_EQ(rows.Rows()[0].m_third, 1.0);
    EXPECT_DOUBLE_EQ(rows.Rows()[1].m_third, 16384.0);
    EXPECT_DOUBLE_EQ(rows.Rows()[2].m_third, 8192.0);
    // The side does not change a degeneracy.
    rows.SetSide(fixture.Pool(), false);
    EXPECT_DOUBLE_EQ(rows.Rows()[1].m_third, 16384.0);
    rows.Sort({-1, 0, 0, 1, 0});
    EXPECT_EQ(Positions(rows), (std::vector<LONG>{0, 16, 8}));
    const struct {
        double value;
        const char* text;
    } forms[] = {{1, "         1"}, {10000, "     10000"}, {16384, "     2E+04"}, {1048576, "     1E+06"}};
    // The exponent form has no decimals, so 16384 is rounded to 2E+04. The limit of 10000 itself
    // is still written whole.
    for (const auto& form : forms)
        EXPECT_EQ(std::string(rows.ThirdText(form.value, 10)), form.text) << form.value;
    CString out;
    rows.WriteReport(out, 1);
    EXPECT_NE(std::string(out).find("      #     Tarnu        Tm    Degen.        GC\n"), std::string::npos);
    EXPECT_NE(std::string(out).find("      8192"), std::string::npos);
    EXPECT_NE(std::string(out).find("     2E+04"), std::string::npos);
}

}  // namespace
