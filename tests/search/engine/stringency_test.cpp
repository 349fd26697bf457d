/*
 * Checks how the search engine turns stringency levels 0 to 5 into parameter values and finds the
 * level again from a value. Most tests start from Record(), which takes the engine's conditions,
 * sets a search type and lets the engine fill in the values of one level. A test then types over a
 * value or a level, calls the engine and compares the two. The stepping tests also set the engine
 * fields that decide what may move: the auto-adjust switch, the permission bits and the sub-search
 * bits. The fixture is built anew for each test, so a setting made in one does not reach the next.
 */
#include <gtest/gtest.h>

#include "chemistry/sequence/score_table.h"
#include "search/engine/search_expert.h"
#include "tests/search/engine/engine_support.h"

namespace {

using engine_test::EngineFixture;

// One expected table line: the values that a parameter takes for a search type, indexed by level.
// The same parameter can appear once per type, because the tables differ by type.
struct LevelRow {
    BYTE type;
    StringencyParameter parameter;
    std::array<double, 6> values;
};

// The main thresholds by their relative values, as the tables give them.
double ValueOf(const SearchConditionRecord& r, StringencyParameter p) {
    // The rows hold fractions of the score range for these two, while the level search compares
    // the absolute thresholds, so the relative fields are read directly here.
    if (p == SP_VAL_L_THR)
        return r.m_mainThresholds[THR_RELATIVE_LOWER];
    if (p == SP_VAL_U_THR)
        return r.m_mainThresholds[THR_RELATIVE_UPPER];
    return StringencyValue(r, p);
}

class StringencyTest : public ::testing::Test {
protected:
    // The engine is held by reference to what the fixture hands out, so m_fixture has to be
    // declared, and thus built, before m_engine.
    StringencyTest() : m_fixture(1000), m_engine(m_fixture.MakeEngine()) {}
    // Gives a record whose levels and values agree, the clean start from which a test makes one
    // value differ.
    SearchConditionRecord Record(BYTE type, BYTE level) {
        SearchConditionRecord r;
        m_engine.StoreConditions(r);
        // The type has to be in place before the levels are set, because it selects the table:
        // SP_FROM5 at level 0 is 2 for type 0 but 21 for type 4.
        r.m_searchType = type;
        m_engine.SetAllStringencyLevels(level, r);
        return r;
    }
    EngineFixture m_fixture;
    CSearchExpert& m_engine;
};

TEST_F(StringencyTest, EveryLevelGivesItsTablesValue) {
    const LevelRow rows[] = {
        {0, SP_SEQ_REPEATS, {3, 3, 5, 5, 5, 6}},
        {0, SP_FRQ_THRESHOLD, {900, 1000, 1150, 1400, 1750, 2000}},
        {0, SP_FP_EFF, {160, 170, 180, 190, 200, 200}},
        {4, SP_HOMOLOGY, {40, 50, 60, 70, 80, 90}},
        {3, SP_CONSENSUS_EFF, {360, 340, 320, 310, 300, 290}},
        {1, SP_CONSENSUS_HOMOLOGY, {100, 95, 90, 85, 80, 75}},
        {0, SP_FROM5, {2, 9, 14, 14, 14, 17}},
        {3, SP_FROM5, {0, 2, 9, 14, 15, 15}},
        {4, SP_FROM5, {21, 21, 21, 21, 21, 21}},
        {0, SP_MAX_OK, {3, 4, 6, 7, 8, 10}},
        {3, SP_MAX_OK, {3, 4, 6, 7, 8, 10}},
        {4, SP_MAX_OK, {2, 2, 2, 2, 2, 2}},
        {2, SP_DIM_LIM, {-2.0, -3.5, -3.7, -4.0, -5.0, -6.0}},
        {3, SP_DIM_LIM, {-3.0, -3.7, -4.0, -4.5, -6.0, -7.0}},
        {4, SP_DIM_LIM, {-8, -8, -8, -8, -8, -8}},
        {0, SP_GC_CLAMP, {-11.0, -10.0, -9.0, -8.0, -8.0, -7.0}},
        {3, SP_GC_CLAMP, {-11.0, -10.5, -10.0, -8.0, -8.0, -7.5}},
        {4, SP_GC_CLAMP, {-12.0, -11.5, -10.0, -9.5, -9.0, -8.0}},
        {0, SP_LIMIT, {0.0, 0.0, -0.5, -1.0, -1.5, -2.0}},
        {3, SP_LIMIT, {0.0, 0.0, -0.5, -1.0, -1.3, -1.6}},
        {4, SP_LIMIT, {-0.1, -0.2, -0.5, -1.0, -1.5, -1.9}},
        {1, SP_STAB_U_THR, {-9.6, -9.8, -10.2, -10.6, -11.0, -11.6}},
        {3, SP_STAB_U_THR, {-9.5, -9.7, -9.9, -10.2, -10.5, -11.0}},
        {0, SP_VAL_L_THR, {0.25, 0.25, 0.25, 0.25, 0.25, 0.2}},
        {0, SP_VAL_U_THR, {0.25, 0.2, 0.1, 0, 0, 0}},
        {3, SP_VAL_L_THR, {0.5, 0.4, 0.33, 0.3, 0.28, 0.2}},
        {3, SP_VAL_U_THR, {0, 0, 0, 0, 0, 0}},
        {4, SP_VAL_L_THR, {0.9, 0.82, 0.75, 0.65, 0.5, 0.4}},
        {4, SP_VAL_U_THR, {0, 0, 0, 0, 0, 0}},
    };
    // A new record is made for every level, so a value left over from the previous level cannot
    // hide a parameter that was not set. The tolerance covers values such as -3.7 that a float
    // cannot hold exactly.
    for (const LevelRow& row : rows)
        for (BYTE level = 0; level < 6; ++level)
            EXPECT_NEAR(ValueOf(Record(row.type, level), row.parameter), row.values[level], 1e-5)
                << "type " << int(row.type) << " parameter " << row.parameter << " level " << int(level);
}

// Setting levels writes thresholds into the record only. The score tables come from the fixture's
// pool and must keep their own thresholds, whatever records are made from them.
TEST_F(StringencyTest, ThresholdsFollowTheTablesAndLeaveThemAsTheyWere) {
    const CScoreTable& pentamer = *m_fixture.Pool().GetPentamerTable();
    const CScoreTable& main = *m_fixture.Pool().GetMainTable();
    // Four thresholds for each of the two tables, read before any record is made and compared with
    // a second reading at the end.
    float before[8];
    pentamer.GetAllThresholds(before[0], before[1], before[2], before[3]);
    main.GetAllThresholds(before[4], before[5], before[6], before[7]);
    // The relative thresholds are fractions of this span, counted inward from both ends. At level
    // 0 the lower fraction 0.25 lies a quarter of the span above the minimum; from level 3 the
    // upper fraction is 0, which is the maximum itself.
    const float span = main.GetMaximum() - main.GetMinimum();
    for (BYTE level = 0; level < 6; ++level) {
        const SearchConditionRecord r = Record(0, level);
        // Only the two lowest levels cut the pentamer range from below; from level 2 on the
        // threshold is the table's minimum and so excludes nothing.
        const float expectedLower = level == 0 ? -6.5f : level == 1 ? -5.5f : pentamer.GetMinimum();
        EXPECT_FLOAT_EQ(r.m_stabThresholds[THR_LOWER], expectedLower) << int(level);
        // The main table's absolute pair from its relative one.
        EXPECT_NEAR(r.m_mainThresholds[THR_LOWER], main.GetMinimum() + span * r.m_mainThresholds[THR_RELATIVE_LOWER],
                    1e-3);
        EXPECT_NEAR(r.m_mainThresholds[THR_UPPER], main.GetMaximum() - span * r.m_mainThresholds[THR_RELATIVE_UPPER],
                    1e-3);
    }
    // Type 4 leaves the pentamer range whole at both ends even at level 0, where type 0 would cut
    // it at -6.5.
    const SearchConditionRecord probes = Record(4, 0);
    EXPECT_FLOAT_EQ(probes.m_stabThresholds[THR_LOWER], pentamer.GetMinimum());
    EXPECT_FLOAT_EQ(probes.m_stabThresholds[THR_UPPER], pentamer.GetMaximum());
    float after[8];
    pentamer.GetAllThresholds(after[0], after[1], after[2], after[3]);
    main.GetAllThresholds(after[4], after[5], after[6], after[7]);
    for (int i = 0; i < 8; ++i)
        EXPECT_FLOAT_EQ(after[i], before[i]) << i;
}

// Two limits of applying levels: a table value is capped by the length, and a level outside 0 to 5
// has no table value to apply.
TEST_F(StringencyTest, MaxOKNeverExceedsTheTarnuAndABadLevelKeepsItsValue) {
    SearchConditionRecord r = Record(0, 5);
    // The table gives 10 for type 0 at level 5, so the 3 expected below can only come from the
    // cap.
    r.m_tarnuLength = 3;
    m_engine.ApplyStringency(r);
    EXPECT_EQ(r.m_maxOK, 3);
    r.m_fpEff = 123;
    // Level 6 is one past the last. The odd value 123 is in no table row, so it shows that the
    // field was left alone.
    r.m_levels[SP_FP_EFF] = 6;
    m_engine.ApplyStringency(r);
    EXPECT_EQ(r.m_fpEff, 123);
}

// The level search keeps the current level while it still fits the value and otherwise takes the
// last level that the value has reached. For rising values 160, 170, 180, 190, 200, a typed 195
// passes 190 but not 200 and gives level 3.
TEST_F(StringencyTest, FindsTheLevelOfATypedValue) {
    // The level is where the record starts; it matters because the answer depends on it as well as
    // on the typed value.
    struct Case {
        StringencyParameter parameter;
        BYTE level;
        double typed;
        BYTE found;
    };
    const Case cases[] = {
        {SP_FP_EFF, 1, 165, 1},  // between levels 0 and 1: the level of 170 stays
        {SP_FP_EFF, 1, 195, 3},  // the last below 195
        {SP_FP_EFF, 1, 170, 1},  // the table value itself
        {SP_FP_EFF, 4, 170, 1},  // another level's table value
        {SP_FP_EFF, 4, 150, 0},  // below every level
        {SP_FRQ_THRESHOLD, 1, 5000, 5}, {SP_CONSENSUS_EFF, 1, 315, 2},
        {SP_HOMOLOGY, 5, 42, 1},        {SP_GC_CLAMP, 1, -8.5, 2},
    };
    for (const Case& c : cases) {
        SearchConditionRecord r = Record(0, c.level);
        // Only the field under test is changed, and its level is left as it was, which is the
        // state after a user types a value.
        switch (c.parameter) {
            case SP_FP_EFF: r.m_fpEff = static_cast<WORD>(c.typed); break;
            case SP_FRQ_THRESHOLD: r.m_frqThreshold = static_cast<DWORD>(c.typed); break;
            case SP_CONSENSUS_EFF: r.m_consensusEff = static_cast<WORD>(c.typed); break;
            case SP_HOMOLOGY: r.m_homology = static_cast<WORD>(c.typed); break;
            default: r.m_gcClamp = static_cast<float>(c.typed); break;
        }
        m_engine.FindStringencyLevels(r);
        EXPECT_EQ(r.m_levels[c.parameter], c.found) << c.parameter << " typed " << c.typed;
        // Repeats are 3 at both levels 0 and 1, and 5 at levels 2 to 4. A search that took the
        // first equal value would turn level 1 into 0, so an untouched parameter must keep its own
        // level.
        EXPECT_EQ(r.m_levels[SP_SEQ_REPEATS], c.level) << "the others keep theirs";
    }
    // The main thresholds are compared by their absolute values.
    SearchConditionRecord r = Record(0, 3);
    // Only the absolute threshold is replaced; the relative one still holds level 3's 0. Finding
    // level 1 proves which of the two is compared.
    r.m_mainThresholds[THR_UPPER] = Record(0, 1).m_mainThresholds[THR_UPPER];
    m_engine.FindStringencyLevels(r);
    EXPECT_EQ(r.m_levels[SP_VAL_U_THR], 1);
}

// Only the false-priming efficiency may be stepped.
class RelaxTest : public StringencyTest {
protected:
    // Stepping needs three things at once: auto-adjust on, the parameter's permission bit in
    // m_searchLock and its sub-search bit in m_searchList. The tests below take one away or swap
    // the bits to choose another parameter.
    void SetUp() override {
        m_engine.m_autoAdjust = 1;
        m_engine.m_searchLock = 0x0100;
        m_engine.m_searchList = 0x020;
    }
};

// A value that is off its level's table value is first brought onto it without a change of level;
// only the next step moves the level. So 165 goes to 170 at level 1, then to 180 at level 2, and
// tightening returns to 170.
TEST_F(RelaxTest, ATypedValueTakesItsLevelsTableValueThenStepsUp) {
    SearchConditionRecord r = Record(3, 1);
    r.m_fpEff = 165;
    ASSERT_TRUE(m_engine.Relax(STEP_UPPER, r));
    EXPECT_EQ(r.m_fpEff, 170);
    EXPECT_EQ(r.m_levels[SP_FP_EFF], 1);
    ASSERT_TRUE(m_engine.Relax(STEP_UPPER, r));
    EXPECT_EQ(r.m_fpEff, 180);
    EXPECT_EQ(r.m_levels[SP_FP_EFF], 2);
    ASSERT_TRUE(m_engine.Tighten(STEP_UPPER, r));
    EXPECT_EQ(r.m_fpEff, 170);
    EXPECT_EQ(r.m_levels[SP_FP_EFF], 1);
}

// A refused step returns false and must leave the record as it was. Whole records are compared, so
// a value or level changed before the refusal would show.
TEST_F(RelaxTest, NothingChangesWithoutAutoAdjustOrPastTheEnds) {
    SearchConditionRecord r = Record(3, 1);
    m_engine.m_autoAdjust = 0;
    const SearchConditionRecord before = r;
    EXPECT_FALSE(m_engine.Relax(STEP_UPPER, r));
    EXPECT_EQ(r, before);
    m_engine.m_autoAdjust = 1;
    // Level 5 is the last one and level 0 the first, so there is nowhere to relax from the one or
    // tighten from the other.
    SearchConditionRecord top = Record(3, 5);
    const SearchConditionRecord topBefore = top;
    EXPECT_FALSE(m_engine.Relax(STEP_UPPER, top));
    EXPECT_EQ(top, topBefore);
    SearchConditionRecord bottom = Record(3, 0);
    EXPECT_FALSE(m_engine.Tighten(STEP_UPPER, bottom));
    // Level 4 to 5 gives the same 200: the step goes on, finds no level, and fails.
    SearchConditionRecord flat = Record(3, 4);
    const SearchConditionRecord flatBefore = flat;
    EXPECT_FALSE(m_engine.Relax(STEP_UPPER, flat));
    EXPECT_EQ(flat, flatBefore);
    // A sub-search that is off leaves its parameter alone.
    m_engine.m_searchList = 0x001;
    // The permission bit is still set here; the missing sub-search bit alone makes the step fail.
    SearchConditionRecord off = Record(3, 1);
    EXPECT_FALSE(m_engine.Relax(STEP_UPPER, off));
}

// Level 1 has the same 3 repeats as level 0, so stopping there would report success with nothing
// relaxed. The step passes over it to level 2, where the value is 5.
TEST_F(RelaxTest, AStepThroughEqualValuesGoesOnToTheNextValue) {
    m_engine.m_searchLock = 0x1000;  // runs: 3 3 5 5 5 6
    m_engine.m_searchList = 0x200;
    SearchConditionRecord r = Record(3, 0);
    ASSERT_TRUE(m_engine.Relax(STEP_UPPER, r));
    EXPECT_EQ(r.m_seqRepeats, 5);
    EXPECT_EQ(r.m_levels[SP_SEQ_REPEATS], 2);
}

// One permission bit moves both the lower and the upper pentamer threshold, so the pair stays on
// the same level. For type 3 the upper one goes from -9.9 at level 2 to -10.2 at level 3.
TEST_F(RelaxTest, ThePentamerThresholdsShareTheirPermission) {
    m_engine.m_searchLock = 0x0010;
    m_engine.m_searchList = 0x002;
    SearchConditionRecord r = Record(3, 2);
    ASSERT_TRUE(m_engine.Relax(STEP_UPPER, r));
    EXPECT_EQ(r.m_levels[SP_STAB_U_THR], 3);
    EXPECT_FLOAT_EQ(r.m_stabThresholds[THR_UPPER], -10.2f);
    EXPECT_EQ(r.m_levels[SP_STAB_L_THR], 3);
    EXPECT_EQ(r.m_levels[SP_FP_EFF], 2) << "not permitted";
}

// The literal step would give every permitted parameter its table value, undoing a
// typed value that is already looser than the table; it is left as typed.
TEST_F(RelaxTest, ARelaxationNeverMakesAParameterStricter) {
    m_engine.m_searchLock = 0x0100 | 0x0400;
    SearchConditionRecord r = Record(3, 1);
    r.m_homology = 85;  // table 50: looser
    // The call succeeds because the false-priming efficiency moves from 170 to 180. The homology
    // keeps both its value and its level, so a later step starts from the same place.
    ASSERT_TRUE(m_engine.Relax(STEP_UPPER, r));
    EXPECT_EQ(r.m_fpEff, 180);
    EXPECT_EQ(r.m_homology, 85);
    EXPECT_EQ(r.m_levels[SP_HOMOLOGY], 1);
    // And a parameter whose sub-search is off keeps its typed value.
    m_engine.m_searchLock = 0x0100 | 0x0800;  // consensus homology permitted, its search (0x010) off
    SearchConditionRecord s = Record(3, 1);
    s.m_consensusHomology = 99;
    ASSERT_TRUE(m_engine.Relax(STEP_UPPER, s));
    EXPECT_EQ(s.m_consensusHomology, 99);
}

// In the lower strand's mode a step is refused if it would end more than two levels from the upper
// strand's record, and that holds only while the upper strand is searched.
TEST_F(RelaxTest, TheMinusStrandStaysWithinTwoLevelsOfThePlusStrand) {
    m_engine.m_searchUpper = 1;
    m_engine.m_upperConditions = Record(0, 1);
    SearchConditionRecord minus = Record(0, 1);
    minus.m_levels[SP_FP_EFF] = 3;
    // Brings the value to 190, that of level 3. Without this the first step would only fit the
    // value to its level, as with any typed value, and would not try level 4.
    m_engine.ApplyStringency(minus);
    const SearchConditionRecord before = minus;
    EXPECT_FALSE(m_engine.Relax(STEP_LOWER, minus)) << "level 4 is three from 1";
    EXPECT_EQ(minus, before);
    EXPECT_TRUE(m_engine.Relax(STEP_UPPER, minus)) << "the + strand's mode has no bound";
    // Without the + strand searched the - strand is free.
    m_engine.m_searchUpper = 0;
    // Starts again from the saved copy, because the step in the upper strand's mode has already
    // moved the record on.
    SearchConditionRecord free = before;
    EXPECT_TRUE(m_engine.Relax(STEP_LOWER, free));
}

// The pairs may differ by one level from either strand, a tighter bound than the two levels
// between the strands. With the strands at 1 and 2, the pairs can reach level 2 but not 3.
TEST_F(RelaxTest, ThePairsDimerLevelsStayWithinOneOfBothStrands) {
    m_engine.m_searchLock = 0x0008 | 0x0100;
    m_engine.m_upperConditions = Record(0, 1);
    m_engine.m_lowerConditions = Record(0, 2);
    SearchConditionRecord pairs = Record(0, 1);
    ASSERT_TRUE(m_engine.Relax(STEP_PAIRS, pairs));
    EXPECT_EQ(pairs.m_levels[SP_FROM5], 2);
    EXPECT_EQ(pairs.m_from5, 14);
    EXPECT_EQ(pairs.m_levels[SP_FP_EFF], 1) << "mode 3 steps only the dimer parameters";
    EXPECT_FALSE(m_engine.Relax(STEP_PAIRS, pairs)) << "level 3 is two from the + strand's 1";
}

// The result is true if at least one strand moved, and a strand that cannot move must not keep the
// other from being tried.
TEST_F(RelaxTest, BothStrandRecordsAreAttempted) {
    // The upper record is at the last level and cannot relax; the lower one goes from 170 to 180.
    m_engine.m_upperConditions = Record(3, 5);
    m_engine.m_lowerConditions = Record(3, 1);
    EXPECT_TRUE(m_engine.RelaxStrands());
    EXPECT_EQ(m_engine.m_lowerConditions.m_fpEff, 180);
    EXPECT_EQ(m_engine.m_upperConditions.m_levels[SP_FP_EFF], 5);
    // Now the roles are swapped: the lower record is at level 0 and cannot tighten, while the
    // upper one can.
    m_engine.m_lowerConditions = Record(3, 0);
    EXPECT_TRUE(m_engine.TightenStrands());
    // 5 to 4 keeps 200, so the step goes on to 190.
    EXPECT_EQ(m_engine.m_upperConditions.m_fpEff, 190);
    EXPECT_EQ(m_engine.m_upperConditions.m_levels[SP_FP_EFF], 3);
}

// Bounding pulls a level that is too far off just inside the allowed distance. Two levels are
// allowed between the strands, so 5 against 1 becomes 3; one level is allowed for the pairs, so 0
// against 3 becomes 2.
TEST_F(StringencyTest, BoundingBringsTheLevelsTowardTheReference) {
    m_engine.m_searchUpper = 1;
    m_engine.m_searchLower = 1;
    m_engine.m_searchType = 0;
    m_engine.m_upperConditions = Record(0, 1);
    m_engine.m_lowerConditions = Record(0, 5);
    // Level 2 is within two of the upper strand's 1. Since the level does not move, the table
    // value must not be written over the typed 77.
    m_engine.m_lowerConditions.m_levels[SP_HOMOLOGY] = 2;
    m_engine.m_lowerConditions.m_homology = 77;  // typed, not moved: kept
    m_engine.BoundStringencyLevels(STEP_LOWER);
    EXPECT_EQ(m_engine.m_lowerConditions.m_levels[SP_FP_EFF], 3);
    EXPECT_EQ(m_engine.m_lowerConditions.m_fpEff, 190);
    EXPECT_EQ(m_engine.m_lowerConditions.m_homology, 77);
    EXPECT_EQ(m_engine.m_lowerConditions.m_levels[SP_HOMOLOGY], 2);

    // The pairs follow the strand they differ from most, here the - strand at level 3.
    m_engine.m_pairConditions = Record(0, 0);
    // This uses the lower record as the previous call left it, at level 3, so the two calls cannot
    // change places without changing the expected levels. Only the dimer parameters follow; the
    // false-priming level stays 0.
    m_engine.BoundStringencyLevels(STEP_PAIRS);
    EXPECT_EQ(m_engine.m_pairConditions.m_levels[SP_FROM5], 2);
    EXPECT_EQ(m_engine.m_pairConditions.m_levels[SP_MAX_OK], 2);
    EXPECT_EQ(m_engine.m_pairConditions.m_levels[SP_DIM_LIM], 2);
    EXPECT_FLOAT_EQ(m_engine.m_pairConditions.m_dimLim, -3.7f);
    EXPECT_EQ(m_engine.m_pairConditions.m_levels[SP_FP_EFF], 0);
    // Only the + strand searched: the + strand is the reference.
    m_engine.m_searchLower = 0;
    // With the lower strand out of the search, 5 is measured against the upper strand's 1 and
    // comes down to 2.
    m_engine.m_pairConditions = Record(0, 5);
    m_engine.BoundStringencyLevels(STEP_PAIRS);
    EXPECT_EQ(m_engine.m_pairConditions.m_levels[SP_MAX_OK], 2);
}

// The engine's level array is indexed by EL_ names and the record's by SP_ names. Storing and
// loading have to match parameters by name, since copying one array onto the other would rely on
// both orders being equal.
TEST_F(StringencyTest, ConditionsTravelByName) {
    m_engine.Level(SP_HOMOLOGY) = 4;
    m_engine.Level(SP_CONSENSUS_EFF) = 0;
    m_engine.m_homology = 77;
    SearchConditionRecord r;
    m_engine.StoreConditions(r);
    EXPECT_EQ(r.m_levels[SP_HOMOLOGY], 4);
    EXPECT_EQ(r.m_levels[SP_CONSENSUS_EFF], 0);
    EXPECT_EQ(r.m_homology, 77);
    EXPECT_EQ(r.m_searchLock, 0) << "the engine's own records keep the dialog fields 0";
    // The way back: the level set under its SP_ name must arrive under the engine's EL_ name.
    r.m_levels[SP_FRQ_THRESHOLD] = 5;
    r.m_tarnuLength = 18;
    m_engine.LoadConditions(r);
    EXPECT_EQ(m_engine.m_levels[EL_FRQ_THRESHOLD], 5);
    EXPECT_EQ(m_engine.m_tarnuLength, 18);
}

}  // namespace
