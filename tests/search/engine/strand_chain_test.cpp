/*
 * Runs the engine's search of one strand over short made-up sequences and checks which candidates
 * remain in the strand's table, along with restarts, statistics and status reports. The bits in
 * m_searchList select the steps, so a test can look at one step alone. The order of calls matters:
 * a test sets the engine's fields, then Prepare fills the table and copies the fields into the
 * condition records, then Search runs the chain and turns its failure exception into false. The
 * last test compares the engine with a plain rule applied to one candidate at a time.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "chemistry/common/error_code.h"
#include "chemistry/records/search_records.h"
#include "chemistry/sequence/score_table.h"
#include "chemistry/sequence/sequence_data_pool.h"
#include "platform/core/exceptions.h"
#include "search/engine/search_expert.h"
#include "search/engine/strand_repeats.h"
#include "tests/search/engine/engine_support.h"
#include "tests/search/engine/recording_status_sink.h"

namespace {

// One candidate of a strand, with only the step under test enabled.
struct StepCase {
    const char* name;
    // Goes into m_searchList as it is; each bit enables one step of the chain.
    WORD bits;
    std::string letters;
    std::int16_t length;
    // 0 for the + strand, 1 for the - strand.
    BYTE strand;
    // Index of the candidate's leftmost letter on either strand. On the - strand the 3' end is
    // therefore at this index, not at the right end.
    LONG candidate;
    bool kept;
    // Search type, 0 unless given. Type 4 also makes the test set m_from5 to the whole length.
    BYTE type = 0;
};

// Ten letters on each side put the first letter of the middle at index 10, which is why most cases
// use candidate 10.
std::string Pad(const std::string& middle) {
    return std::string(10, 'A') + middle + std::string(10, 'A');
}

// An engine over given letters with known limits, so that a test states just the fields it is
// about. Fields read through the condition records must be changed before Prepare.
class ChainRun : public engine_test::LettersFixture {
public:
    ChainRun(const std::string& letters, std::int16_t length) : LettersFixture(letters, length) {
        CSearchExpert& e = Engine();
        // Without automatic relaxing, a table that runs empty ends the search at once instead of
        // restarting it. The restart tests switch this on.
        e.m_autoAdjust = 0;
        // The longest run of one letter that is still allowed: TTT passes and TTTT fails.
        e.m_seqRepeats = 3;
        e.m_maxDegeneracy = 1;
        // Compared in tenths with the sign turned: a pentamer counts as strong from a table value
        // of 115 upward.
        e.m_gcClamp = -11.5f;
        // With the sign turned and in tenths, the two thresholds admit pentamer values from 0 to
        // 50. Lower and upper refer to these turned values, so the upper one is the smaller number
        // here.
        e.m_stabThresholds[THR_LOWER] = 0.0f;
        e.m_stabThresholds[THR_UPPER] = -5.0f;
        e.m_dimLim = -3.0f;
        e.m_maxOK = 4;
        e.m_from5 = 0;
        e.m_limit = 0.0f;
        e.m_searchUpper = 1;
        e.m_searchLower = 1;
        e.m_mark = 0;
    }
    // The strand's table holds the given candidates; the records take the engine's fields.
    void Prepare(BYTE strand, std::initializer_list<LONG> candidates) {
        // Old marks are removed first, so the table holds exactly the given candidates. The ranges
        // are reset as well, so a test that wants a narrower range has to set it after this call.
        CSearchExpert& e = Engine();
        CBitArray& table = e.GetTable(strand);
        table.RemoveAll();
        for (LONG i : candidates)
            table.Add(i);
        // The copy keeps the starting candidates for a restart, because the steps remove marks
        // from the table itself.
        e.GetSavedTable(strand).Assign(table);
        e.m_upperStart = e.m_lowerStart = 0;
        // The last start that leaves room for a whole tarnu: 30 letters and a length of 10 give
        // 20.
        e.m_upperEnd = e.m_lowerEnd = e.m_sequenceLength - e.m_tarnuLength;
        // The records are copies, so a field changed later does not reach them.
        e.StoreConditions(e.m_upperConditions);
        e.StoreConditions(e.m_lowerConditions);
    }
    // False when the chain ended with code 34.
    bool Search(BYTE strand) {
        // Clears what an earlier search may have left, so the code checked below comes from this
        // one.
        ClearErrorCode();
        try {
            Engine().SearchStrand(strand);
        } catch (CUserException&) {
            // Any other code fails the test here, and an exception of another type passes through
            // and fails it too. False therefore stands for an emptied table and not for any error.
            EXPECT_EQ(GetErrorCode(), kNoCandidateLeft);
            return false;
        }
        return true;
    }
};

TEST(StrandChain, EachStepKeepsOrRemovesItsCandidate) {
    // Several cases sit on either side of a limit. In the pentamer cases GCGCG starts at 10: the
    // candidate at 0 has pentamer starts 0 to 5 and misses it, while the one at 5 has starts 5 to
    // 10 and just includes it. The stability cases use the same letters on both strands with
    // opposite results, since the 3' end is the right end on + and the left end on -.
    const StepCase cases[] = {
        {"degenerate letter", 0, Pad("ACGTNACGTA"), 10, 0, 10, false},
        {"no degenerate letter", 0, Pad("ACGTCACGTA") + "N", 10, 0, 10, true},
        {"four equal letters", 0x200, Pad("ACGTTTTACG"), 10, 0, 10, false},
        {"three equal letters", 0x200, Pad("ACGTTTACGA"), 10, 0, 10, true},
        {"7-letter AC repeat not examined", 0x200, Pad("ACACACA"), 7, 0, 10, true},
        {"8-letter AC repeat", 0x200, Pad("ACACACAC"), 8, 0, 10, false},
        {"no strong pentamer", 0x004, "ATATTATTATGCGCGATATT", 10, 0, 0, false},
        {"strong pentamer inside", 0x004, "ATATTATTATGCGCGATATT", 10, 0, 5, true},
        {"strong pentamer past the 3' end", 0x004, "ATATTATTATTGCGCGATAT", 10, 0, 0, false},
        {"+ strand: stable 3' end", 0x002, Pad("TATATAGCGCGC"), 12, 0, 10, false},
        {"+ strand: weak 3' end", 0x002, Pad("GCGCGCTATATA"), 12, 0, 10, true},
        {"- strand: stable 3' end", 0x002, Pad("GCGCGCTATATA"), 12, 1, 10, false},
        {"- strand: weak 3' end", 0x002, Pad("TATATAGCGCGC"), 12, 1, 10, true},
        {"+ strand: self-complementary 3' end", 0x001, Pad("CACACACAGGCC"), 12, 0, 10, false},
        {"- strand: self-complementary 3' end", 0x001, Pad("GGCCACACACAC"), 12, 1, 10, false},
        {"no self pairing", 0x001, Pad("CACACACACACA"), 12, 0, 10, true},
        {"palindrome duplex", 0x001, Pad("CCCCGAATTCCCCC"), 14, 0, 10, false},
        {"probe: no examined bases", 0x001, Pad("CCCCGAATTCCCCC"), 14, 0, 10, true, 4},
        {"hairpin", 0x100, Pad("GGGGCCAAAAGGCCCC"), 16, 0, 10, false},
        // Stems away from the 3' end, then at it: each family of diagonals alone.
        {"hairpin in the 5' part", 0x100, Pad("GCGGCAAAAGCCGCAAAAAAA"), 21, 0, 10, false},
        {"hairpin at the 3' end", 0x100, Pad("AAAAAAAGCGGCAAAAGCCGC"), 21, 0, 10, false},
        {"priming site elsewhere", 0x020, Pad("GATCCTTAAGCGCATATGCC") + "TTTT" + "GATCCTTAAGCGCATATGCC", 20, 0, 10,
         false},
        {"- strand: priming site elsewhere", 0x020, Pad("GATCCTTAAGCGCATATGCC") + "TTTT" + "GGCATATGCGCTTAAGGATC", 20,
         1, 10, false},
        // No second site: nothing above the limit.
        {"only its own site", 0x020, Pad("GATCCTTAAGCGCATATGCC"), 20, 0, 10, true},
        {"- strand: only its own site", 0x020, Pad("GATCCTTAAGCGCATATGCC"), 20, 1, 10, true},
        {"no hairpin", 0x100, Pad("ACACACACACACACAC"), 16, 0, 10, true},
    };
    for (const StepCase& c : cases) {
        // A new engine for each case, so no table, limit or count carries over.
        ChainRun run(c.letters, c.length);
        CSearchExpert& e = run.Engine();
        e.m_searchList = c.bits;
        e.m_searchType = c.type;
        // With m_from5 equal to the length no bases are left for the pairing step to examine, so
        // the palindrome that fails as type 0 is kept here.
        if (c.type == 4)
            e.m_from5 = static_cast<WORD>(c.length);
        run.Prepare(c.strand, {c.candidate});
        // With a single candidate, removing it empties the table, so the result of the search and
        // the candidate's mark must agree.
        EXPECT_EQ(run.Search(c.strand), c.kept) << c.name;
        EXPECT_EQ(e.GetTable(c.strand).Test(c.candidate), c.kept) << c.name;
        EXPECT_EQ(e.GetRestartCount(c.strand), 0) << c.name;
    }
}

// The candidate at 10 reads ACGTTTTACG, with four T, and the one at 21 reads ACGTTTACGA, with
// three. The limit of 3 removes only the first, and the chain goes on because the table is not
// empty.
TEST(StrandChain, OnlyTheFailingCandidatesGo) {
    ChainRun run(Pad("ACGTTTTACGAACGTTTACGAA"), 10);
    CSearchExpert& e = run.Engine();
    e.m_searchList = 0x200;
    run.Prepare(0, {10, 21});
    ASSERT_TRUE(run.Search(0));
    EXPECT_FALSE(e.GetTable(0).Test(10));
    EXPECT_TRUE(e.GetTable(0).Test(21));
    EXPECT_EQ(e.GetTable(0).GetCount(), 1);
    // Strand 0 counts in the upper statistics, and the step for runs and repeats counts under row
    // 2.
    EXPECT_EQ(e.m_statistics.m_upperRejectedInRow[2], 1u);
    EXPECT_EQ(e.m_statistics.m_upperRejected, 1u);
}

TEST(StrandChain, AnEmptiedTableRelaxesAndRestartsFromTheStartingCandidates) {
    ChainRun run(Pad("ACGTTTTACG"), 10);
    CSearchExpert& e = run.Engine();
    e.m_searchList = 0x200;
    e.m_autoAdjust = 1;
    // Every bit set: each condition may be relaxed.
    e.m_searchLock = 0xFFFF;
    run.Prepare(0, {10});
    // Relaxations until four equal letters are allowed, counted on a copy.
    SearchConditionRecord copy = e.m_upperConditions;
    // One relaxation need not be the one that raises the repeat limit, so the number is found by
    // relaxing a copy from 3 until it reaches 4, and not assumed.
    int expected = 0;
    while (copy.m_seqRepeats < 4) {
        ASSERT_TRUE(e.Relax(STEP_UPPER, copy));
        ++expected;
    }
    ASSERT_GT(expected, 0);
    ASSERT_TRUE(run.Search(0));
    EXPECT_TRUE(e.GetTable(0).Test(10));
    // One restart for each relaxation, no more and no fewer than on the copy.
    EXPECT_EQ(e.GetRestartCount(0), expected);
    EXPECT_GE(e.m_upperConditions.m_seqRepeats, 4);
    EXPECT_EQ(e.m_statistics.m_upperLeft, 1);
    // The earlier passes rejected the candidate in this row. A zero shows that the statistics
    // describe the last pass alone.
    EXPECT_EQ(e.m_statistics.m_upperRejectedInRow[2], 0u);
}

TEST(StrandChain, NothingToRelaxEndsWithCodeAndPutsBackTheTableIndex) {
    ChainRun run(Pad("ACGTTTTACG"), 10);
    CSearchExpert& e = run.Engine();
    e.m_searchList = 0x200;
    e.m_autoAdjust = 1;
    // No bit set: relaxing is switched on but no condition may change, so the first empty table
    // ends the search.
    e.m_searchLock = 0;
    // The table index and the mark get values other than those of the searched strand and of
    // ChainRun, so the test sees whether they are put back when the search leaves by an exception.
    e.SetCurrentTableIndex(2);
    e.m_mark = 1;
    run.Prepare(0, {10});
    EXPECT_FALSE(run.Search(0));
    EXPECT_EQ(e.GetCurrentTableIndex(), 2);
    EXPECT_EQ(e.m_mark, 1);
    EXPECT_EQ(e.GetRestartCount(0), 0);
}

}  // namespace

namespace {

// Every candidate fails the 3'-end stability step and its thresholds may not be relaxed.
TEST(StrandChain, EndStabilityWithoutItsPermissionRelaxesTheOthersFirst) {
    struct Case {
        BYTE type;
        // Whether at least one restart comes before the search gives up; it fails in all four
        // cases.
        bool restarts;
    };
    for (const Case c : {Case{0, true}, Case{1, true}, Case{2, true}, Case{3, false}}) {
        ChainRun run(Pad("ACGTCACGTAGCTA"), 12);
        CSearchExpert& e = run.Engine();
        e.m_searchType = c.type;
        e.m_searchList = 0x002;
        e.m_autoAdjust = 1;
        // All permissions except bit 0x0010, the one for the end-stability thresholds.
        e.m_searchLock = static_cast<WORD>(0xFFFF & ~0x0010);
        e.m_stabThresholds[THR_LOWER] = 0.0f;
        // Leaves only pentamer values from 0 to 1 tenth, too narrow for the 3' end of any of the
        // three candidates.
        e.m_stabThresholds[THR_UPPER] = -0.1f;
        run.Prepare(0, {10, 11, 12});
        EXPECT_FALSE(run.Search(0)) << int(c.type);
        EXPECT_EQ(e.GetRestartCount(0) > 0, c.restarts) << int(c.type);
        // Exact comparison is right here: a threshold that may not be relaxed must keep the very
        // value it was given.
        EXPECT_EQ(e.m_upperConditions.m_stabThresholds[THR_UPPER], -0.1f) << int(c.type);
    }
}

}  // namespace

namespace {

// The candidate's own main-table value just inside or just outside the thresholds.
TEST(StrandChain, MainScoreWithinItsThresholds) {
    struct Case {
        float lowerOffset, upperOffset;
        bool kept;
    };
    // Offsets are in tenths around the candidate's value. For a value of 20 the ranges are 18.5 to
    // 21.5, which holds it, 21.5 to 23.5, which lies above it, and 16.5 to 18.5, which lies below.
    // An offset of 1.5 keeps each limit on its side of the value even after its fraction is cut
    // off.
    for (const Case c : {Case{-1.5f, 1.5f, true}, Case{1.5f, 3.5f, false}, Case{-3.5f, -1.5f, false}}) {
        ChainRun run(Pad("ACGTCACGTAGCTA"), 14);
        CSearchExpert& e = run.Engine();
        const float value = static_cast<std::int16_t>(run.Pool().GetMainTable()->Value(10));
        // Keeps the lowest limit, the value less 3.5, above zero, so no limit changes sign.
        ASSERT_GT(value, 4.0f);
        // For graph type 0 the thresholds carry the opposite sign of the table values, hence the
        // minus below. The word-wise test uses type 1 and positive signs.
        e.m_graphType = 0;
        e.m_searchList = 0x080;
        e.m_mainThresholds[THR_LOWER] = -(value + c.lowerOffset) / 10.0f;
        e.m_mainThresholds[THR_UPPER] = -(value + c.upperOffset) / 10.0f;
        run.Prepare(0, {10});
        EXPECT_EQ(run.Search(0), c.kept) << c.lowerOffset;
    }
}

}  // namespace

namespace {

// Bits 0x200, 0x001 and 0x100 are set. The first reports under row 2 and the last under row 7,
// while 0x001 runs two dimer steps under row 6: the first ends with state 2 and only the second
// with 3. The scale is doubled and later halved, so the two changes cancel out.
TEST(StrandChain, StepsReportUnderTheirRowsAndTheDimerStepsShareRow6) {
    ChainRun run(Pad("ACGTCACGTAACGTCACGTA"), 10);
    CSearchExpert& e = run.Engine();
    engine_test::RecordingStatusSink sink;
    e.m_statusDialog = &sink;
    e.m_searchLower = 0;
    e.m_searchList = 0x101 | 0x200;
    // Limits this low keep the dimer and hairpin steps from emptying the table, so the chain gets
    // through to its last row.
    e.m_limit = -100.0f;
    e.m_dimLim = -100.0f;
    e.m_maxOK = 10;
    run.Prepare(0, {10, 11, 12, 13, 14});
    ASSERT_TRUE(run.Search(0));
    // The sink is destroyed before the engine, so the engine must not keep a pointer to it.
    e.m_statusDialog = nullptr;
    EXPECT_EQ(sink.Lines("row"), (std::vector<std::string>{"row 2 1", "row 2 3", "row 6 1", "row 6 2", "row 6 1",
                                                           "row 6 3", "row 7 1", "row 7 3"}));
    EXPECT_EQ(sink.Lines("scale"), (std::vector<std::string>{"scale 2.000000", "scale 0.500000"}));
    // Each step sized its reports to the strand's table.
    ASSERT_FALSE(sink.m_ranges.empty());
    // One unit for each of the five candidates.
    EXPECT_EQ(sink.m_ranges.front().units, 5);
    EXPECT_EQ(sink.m_model.Steps(), 1);
}

}  // namespace

namespace {

// The steps that test a word of candidates at a time, against their rule taken
// candidate by candidate: over ranges that start and end inside a word of the table or
// at the sequence's ends, with candidates already gone and others outside the range,
// and with the reports (where a Stop can fall) coming after the same candidates.
TEST(StrandChain, WordWiseStepsRemoveAndReportAsCandidateByCandidate) {
    // Long enough for the reports to come every more candidates than a word holds.
    const std::string letters =
        engine_test::RandomDna(1900, 21) + "AAAAAAAAGCGCGCGCGCGC" + engine_test::RandomDna(60, 4);
    constexpr std::int16_t kLength = 20;
    const LONG lastStart = static_cast<LONG>(letters.size()) - kLength;
    struct Range {
        LONG start, end;
    };
    // In turn: the whole sequence, ends at uneven places, a short stretch, a single candidate, a
    // tail up to the last start, and an empty range whose end lies before its start.
    const Range ranges[] = {{0, lastStart}, {5, 1250}, {16, 47}, {33, 33}, {1300, lastStart}, {120, 119}};
    // In turn: main score, runs and repeats, strong pentamer, and 3'-end stability.
    for (const WORD bits : {WORD{0x080}, WORD{0x200}, WORD{0x004}, WORD{0x002}}) {
        // Over the whole range, on both strands, the step keeps some and rejects others.
        LONG rejectedInAll = 0;
        // These totals show that the comparison is not empty: a step that kept or removed
        // everything would agree with little. Only the watched runs over the whole range add to
        // them.
        LONG keptInAll = 0;
        for (const BYTE strand : {BYTE{0}, BYTE{1}}) {
            // Some ranges run both with and without a status sink, since the removals must be the
            // same whether or not there are reports.
            for (const auto& [range, watched] :
                 {std::pair{ranges[0], true}, std::pair{ranges[0], false}, std::pair{ranges[1], true},
                  std::pair{ranges[2], true}, std::pair{ranges[3], true}, std::pair{ranges[4], false},
                  std::pair{ranges[4], true}, std::pair{ranges[5], true}}) {
                ChainRun run(letters, kLength);
                CSearchExpert& e = run.Engine();
                e.m_searchList = bits;
                const CScoreTable& main = *run.Pool().GetMainTable();
                const CScoreTable& pentamer = *run.Pool().GetPentamerTable();
                // Thresholds that about half of the candidates meet.
                const auto sorted = [](const CScoreTable& table) {
                    // Table values are read as signed 16-bit numbers, as in the rule below, so
                    // that negative scores sort first.
                    std::vector<int> values;
                    for (LONG i = 0; i < table.GetCount(); ++i)
                        values.push_back(static_cast<std::int16_t>(table.Value(i)));
                    std::sort(values.begin(), values.end());
                    return values;
                };
                const std::vector<int> mains = sorted(main);
                e.m_graphType = 1;
                // The first and third quartiles of the table, so about half of the values lie
                // between them.
                e.m_mainThresholds[THR_LOWER] = static_cast<float>(mains[mains.size() / 4]) / 10.0f;
                e.m_mainThresholds[THR_UPPER] = static_cast<float>(mains[3 * mains.size() / 4]) / 10.0f;
                const std::vector<int> pentamers = sorted(pentamer);
                // About 70 percent of the pentamer values lie between these two. A candidate needs
                // two neighbouring pentamers inside, which leaves roughly half.
                e.m_stabThresholds[THR_LOWER] = -static_cast<float>(pentamers[pentamers.size() / 5]) / 10.0f;
                e.m_stabThresholds[THR_UPPER] = -static_cast<float>(pentamers[9 * pentamers.size() / 10]) / 10.0f;
                // Every third place is gone already.
                std::vector<LONG> candidates;
                for (LONG i = 0; i <= lastStart; ++i)
                    if (i % 3 != 1)
                        candidates.push_back(i);
                // Prepare takes a fixed list, so the marks are added afterwards. The saved copy
                // stays empty, which does no harm because relaxing is off and nothing restarts.
                run.Prepare(strand, {});
                for (const LONG i : candidates)
                    e.GetTable(strand).Add(i);
                // Set after Prepare, which would put the full range back.
                e.m_upperStart = e.m_lowerStart = range.start;
                e.m_upperEnd = e.m_lowerEnd = range.end;

                // Turns a threshold into whole tenths, cut toward zero: -11.5 with sign -1 gives
                // 115.
                const auto tenths = [](float value, float sign) {
                    return static_cast<long>(std::trunc(sign * value * 10.0f));
                };
                const auto outsideOf = [&](const CScoreTable& table, LONG k, long lo, long hi) {
                    // A position without a table value is no ground for rejection.
                    if (k < 0 || k >= table.GetCount())
                        return false;
                    const long value = static_cast<std::int16_t>(table.Value(k));
                    return value < lo || value > hi;
                };
                const auto rejects = [&](LONG i) {
                    switch (bits) {
                        case 0x080:
                            return outsideOf(main, i, tenths(e.m_mainThresholds[THR_LOWER], 1.0f),
                                             tenths(e.m_mainThresholds[THR_UPPER], 1.0f));
                        case 0x200: return HasRunsOrRepeats(letters.c_str() + i, kLength, e.m_seqRepeats);
                        case 0x004: {
                            const long limit = tenths(e.m_gcClamp, -1.0f);
                            // Pentamer starts that lie wholly inside the tarnu, i to i + 15 for 20
                            // letters. A single strong one keeps the candidate.
                            for (LONG k = i; k <= i + kLength - 5 && k < pentamer.GetCount(); ++k)
                                if (static_cast<std::int16_t>(pentamer.Value(k)) >= limit)
                                    return false;
                            return true;
                        }
                        default: {
                            const long lo = tenths(e.m_stabThresholds[THR_LOWER], -1.0f);
                            const long hi = tenths(e.m_stabThresholds[THR_UPPER], -1.0f);
                            // The two pentamers nearest the 3' end: starts i + 15 and i + 14 on
                            // the + strand, i and i + 1 on the - strand. Both must be inside the
                            // thresholds.
                            const LONG a = strand == 0 ? i + kLength - 5 : i;
                            const LONG b = strand == 0 ? i + kLength - 6 : i + 1;
                            return outsideOf(pentamer, a, lo, hi) || outsideOf(pentamer, b, lo, hi);
                        }
                    }
                };
                // Candidate by candidate: the table's count at each report, which
                // comes after every so many candidates of the range.
                const LONG every = std::max<LONG>(static_cast<LONG>(candidates.size()) / 50, 1);
                // The first entry is the report before any candidate is examined.
                std::vector<LONG> counts{static_cast<LONG>(candidates.size())};
                std::vector<LONG> expected;
                LONG left = static_cast<LONG>(candidates.size());
                LONG examined = 0;
                for (const LONG i : candidates) {
                    const bool inRange = i >= range.start && i <= range.end;
                    if (inRange && rejects(i))
                        --left;
                    else
                        expected.push_back(i);
                    // The order of the conditions matters: examined rises only for candidates in
                    // the range. The removal is counted before the report, so a report that falls
                    // on a rejected candidate already shows it gone.
                    if (inRange && ++examined % every == 0)
                        counts.push_back(left);
                }
                // Two reports follow the last candidate, both with the final count. For the empty
                // range all three counts are therefore equal.
                counts.push_back(left);
                counts.push_back(left);

                engine_test::RecordingStatusSink sink;
                std::vector<LONG> seen;
                // Reads the table during the report, which shows that removals were written by
                // then and not held back until the end of a word.
                sink.m_onPump = [&](bool) { seen.push_back(e.GetTable(strand).GetCount()); };
                e.m_statusDialog = watched ? &sink : nullptr;
                const std::string name = std::to_string(bits) + " strand " + std::to_string(strand) + " " +
                                         std::to_string(range.start) + ".." + std::to_string(range.end) +
                                         (watched ? " watched" : "");
                EXPECT_EQ(run.Search(strand), left > 0) << name;
                e.m_statusDialog = nullptr;
                std::vector<LONG> members;
                // Goes over the whole table and not just the range, so a change outside the range
                // would show as well.
                for (LONG i = 0; i < e.GetTable(strand).GetSize(); ++i)
                    if (e.GetTable(strand).Test(i))
                        members.push_back(i);
                EXPECT_EQ(members, expected) << name;
                if (watched) {
                    EXPECT_EQ(seen, counts) << name;
                }
                if (range.start == 0 && range.end == lastStart && watched) {
                    rejectedInAll += static_cast<LONG>(candidates.size()) - left;
                    keptInAll += left;
                }
            }
        }
        EXPECT_GT(rejectedInAll, 20) << bits;
        EXPECT_GT(keptInAll, 20) << bits;
    }
}

}  // namespace
