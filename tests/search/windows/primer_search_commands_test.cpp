/*
 * Checks how the primer search's conditions travel between a record, the document's engine, its
 * own settings and the global settings, and how the search command runs from menu to filled
 * tables. Filling reads the current state into a SearchConditionRecord; applying writes a record
 * back and notifies the listeners of what changed. DistinctRecord supplies values that differ from
 * the current ones, so that a field left behind shows up. The listeners are cleared just before a
 * step whose notifications are compared.
 */
#include <string>
#include <vector>

#include "chemistry/sequence/score_table.h"
#include "search/windows/search_dlg.h"
#include "tests/search/windows/primer_search_fixture.h"
#include "tests/search/windows/search_status_driver.h"

namespace {

class PrimerSearchCommandTest : public PrimerSearchFixture {};

// A record with every field apart from what the document's engine holds.
SearchConditionRecord DistinctRecord(const SearchConditionRecord& from) {
    // The copy supplies the fields not set below, such as m_tarnuLength and m_graphType. Many of
    // the others are offset from the source rather than fixed, so they differ whatever the engine
    // held.
    SearchConditionRecord r = from;
    r.m_stringency = 3;
    r.m_seqRepeats = static_cast<BYTE>(from.m_seqRepeats + 2);
    // The remainder keeps the levels within 0 to 5, and adding the index spreads them out, so that
    // levels stored under the wrong parameter are noticed. From a level of 2, parameter 0 gets 3
    // and parameter 3 gets (2 + 1 + 3) % 6 = 0.
    for (std::size_t p = 0; p < r.m_levels.size(); ++p)
        r.m_levels[p] = static_cast<BYTE>((from.m_levels[p] + 1 + p) % 6);
    r.m_searchLock = 0x1357;
    r.m_searchList = 0x0246;
    r.m_from5 = static_cast<WORD>(from.m_from5 + 1);
    r.m_maxOK = static_cast<std::int16_t>(from.m_maxOK + 1);
    r.m_fpEff = static_cast<WORD>(from.m_fpEff + 11);
    r.m_homology = static_cast<WORD>(from.m_homology + 3);
    r.m_consensusEff = static_cast<WORD>(from.m_consensusEff + 13);
    r.m_consensusHomology = static_cast<WORD>(from.m_consensusHomology - 7);
    r.m_maxDegeneracy = from.m_maxDegeneracy + 5;
    r.m_frqThreshold = from.m_frqThreshold + 17;
    r.m_maxPair = from.m_maxPair + 19;
    r.m_limit = from.m_limit - 1.5f;
    r.m_dimLim = from.m_dimLim - 0.5f;
    r.m_gcClamp = from.m_gcClamp + 0.5f;
    // The lower threshold is the higher number here: -6 lies above -9.
    r.m_stabThresholds[THR_LOWER] = -6.0f;
    r.m_stabThresholds[THR_UPPER] = -9.0f;
    // The main table takes absolute limits; the relative ones only tell a change.
    r.m_mainThresholds[THR_RELATIVE_LOWER] = 0.3f;
    r.m_mainThresholds[THR_RELATIVE_UPPER] = 0.1f;
    return r;
}

TEST_F(PrimerSearchCommandTest, TheCommandsAreEnabledByTheirRules) {
    EXPECT_TRUE(Enabled(ID_SEARCH_PRIMERS));
    EXPECT_TRUE(Enabled(ID_SEARCH_PARAMETERS));
    // The primer search takes tarnus of at most 200 letters.
    m_doc->SetTarnuLength(201, FALSE);
    // A length of 201 switches off the search but leaves its parameters reachable. Going back to
    // exactly 200 enables it again, which pins the limit as inclusive.
    EXPECT_FALSE(Enabled(ID_SEARCH_PRIMERS));
    EXPECT_TRUE(Enabled(ID_SEARCH_PARAMETERS));
    m_doc->SetTarnuLength(200, FALSE);
    EXPECT_TRUE(Enabled(ID_SEARCH_PRIMERS));
    // The replacement stays in force until the end of the test, so checks that need the search
    // layer must come before it.
    ScopedSearchServices none(nullptr);
    EXPECT_FALSE(Enabled(ID_SEARCH_PRIMERS));
    EXPECT_FALSE(Enabled(ID_SEARCH_PARAMETERS));
}

TEST_F(PrimerSearchCommandTest, FillingTakesEveryConditionOfTheEngine) {
    CSearchExpert& e = Engine();
    e.m_maxPair = 1234;
    e.m_searchLock = 0x0F0F;
    e.m_searchList = 0x0123;
    e.m_consensusHomology = 77;
    e.Level(SP_CONSENSUS_HOMOLOGY) = 4;
    SearchConditionRecord record;
    m_doc->FillSearchConditionRecord(record);
    SearchConditionRecord stored;
    // The expected record is built along a second path, straight from the engine, and then
    // compared as a whole with the one the document filled.
    e.StoreConditions(stored);
    stored.m_maxPair = 1234;
    stored.m_searchLock = 0x0F0F;
    stored.m_searchList = 0x0123;
    // The graph type is expected from the kind of the pool's main table, not from the engine.
    stored.m_graphType = static_cast<BYTE>(Pool().GetMainTable()->GetKind());
    EXPECT_EQ(record, stored);
    EXPECT_EQ(record.m_consensusHomology, 77);
    EXPECT_EQ(record.m_levels[SP_CONSENSUS_HOMOLOGY], 4);
}

TEST_F(PrimerSearchCommandTest, ApplyingTakesEveryFieldBackAndTellsEachChange) {
    SearchConditionRecord opened;
    m_doc->FillSearchConditionRecord(opened);
    SearchConditionRecord r = DistinctRecord(opened);
    const CScoreTable& main = *Pool().GetMainTable();
    const float span = main.GetMaximum() - main.GetMinimum();
    // The lower limit is measured up from the table's minimum and the upper one down from its
    // maximum. In a table running from 0 to 10 they would be 3 and 9. These match the relative
    // values 0.3 and 0.1 that DistinctRecord sets.
    r.m_mainThresholds[THR_LOWER] = main.GetMinimum() + 0.3f * span;
    r.m_mainThresholds[THR_UPPER] = main.GetMaximum() - 0.1f * span;
    m_codes.m_heard.clear();
    m_doc->ApplySearchConditionRecord(r);
    const CSearchExpert& e = Engine();
    const CParameters& own = Own();
    struct Field {
        const char* name;
        double record, engine, settings;
    };
    // Brings fields of different types into one table. The integers used here and the floats
    // convert to double exactly, so the strict comparison below is fair.
    const auto D = [](auto value) { return static_cast<double>(value); };
    const Field fields[] = {
        {"stringency", D(r.m_stringency), D(e.m_stringency), D(own.m_searchStringency)},
        {"repeats", D(r.m_seqRepeats), D(e.m_seqRepeats), D(own.m_seqRepeats)},
        {"lock", D(r.m_searchLock), D(e.m_searchLock), D(own.m_searchLock)},
        {"list", D(r.m_searchList), D(e.m_searchList), D(own.m_searchList)},
        {"from5", D(r.m_from5), D(e.m_from5), D(own.m_from5)},
        {"maxOK", D(r.m_maxOK), D(e.m_maxOK), D(own.m_maxOK)},
        {"fpEff", D(r.m_fpEff), D(e.m_fpEff), D(own.m_fpEff)},
        {"homology", D(r.m_homology), D(e.m_homology), D(own.m_homology)},
        {"consensusEff", D(r.m_consensusEff), D(e.m_consensusEff), D(own.m_consensusEff)},
        {"consensusHomology", D(r.m_consensusHomology), D(e.m_consensusHomology), D(own.m_consensusHomology)},
        {"maxDegeneracy", D(r.m_maxDegeneracy), D(e.m_maxDegeneracy), D(own.m_maxDegeneracy)},
        {"frqThreshold", D(r.m_frqThreshold), D(e.m_frqThreshold), D(own.m_frqThreshold)},
        {"maxPair", D(r.m_maxPair), D(e.m_maxPair), D(own.m_maxPair)},
        {"limit", D(r.m_limit), D(e.m_limit), D(own.m_limit)},
        {"dimLim", D(r.m_dimLim), D(e.m_dimLim), D(own.m_dimLim)},
        {"gcClamp", D(r.m_gcClamp), D(e.m_gcClamp), D(own.m_gcClamp)},
        {"stabL", D(r.m_stabThresholds[THR_LOWER]), D(e.m_stabThresholds[THR_LOWER]), D(own.m_stabLThr)},
        {"stabU", D(r.m_stabThresholds[THR_UPPER]), D(e.m_stabThresholds[THR_UPPER]), D(own.m_stabUThr)},
    };
    for (const Field& f : fields) {
        EXPECT_DOUBLE_EQ(f.engine, f.record) << f.name;
        EXPECT_DOUBLE_EQ(f.settings, f.record) << f.name;
    }
    // Every level, consensus homology's too.
    for (int p = 0; p < kStringencyParameterCount; ++p) {
        const auto parameter = static_cast<StringencyParameter>(p);
        EXPECT_EQ(e.Level(parameter), r.m_levels[static_cast<std::size_t>(p)]) << p;
        // The settings are indexed through SettingsLevelOf, while the engine and the record use
        // the parameter's own number. A plain index into the settings would assume that both
        // follow the same order.
        EXPECT_EQ(own.m_levels[SettingsLevelOf(parameter)], r.m_levels[static_cast<std::size_t>(p)]) << p;
    }
    // The factors are derived from the absolute limits by float arithmetic, so they are compared
    // with a tolerance.
    EXPECT_NEAR(own.m_valLThrFactor, 0.3f, 1e-5);
    EXPECT_NEAR(own.m_valUThrFactor, 0.1f, 1e-5);
    EXPECT_NEAR(e.m_mainThresholds[THR_RELATIVE_LOWER], 0.3f, 1e-5);
    EXPECT_NEAR(e.m_mainThresholds[THR_UPPER], r.m_mainThresholds[THR_UPPER], 1e-3);
    // Filled again, the record comes back as it went in.
    SearchConditionRecord again;
    m_doc->FillSearchConditionRecord(again);
    EXPECT_EQ(again.m_levels, r.m_levels);
    EXPECT_EQ(again.m_consensusHomology, r.m_consensusHomology);
    EXPECT_EQ(again.m_searchList, r.m_searchList);
    // The comparison covers the order as well as the content. NOTIFY_THRESHOLDS comes three times,
    // and its second value, 4, 1 or 0, tells the notices apart.
    const std::vector<std::pair<UINT, LONG>> expected = {{NOTIFY_THRESHOLDS, 4},
                                                         {NOTIFY_LIMITS, 0},
                                                         {NOTIFY_SEARCH_CONDITIONS, 0},
                                                         {NOTIFY_THRESHOLDS, 1},
                                                         {NOTIFY_THRESHOLDS, 0}};
    EXPECT_EQ(m_codes.m_heard, expected);

    // The same record again changes nothing and tells nothing.
    m_codes.m_heard.clear();
    // This applies the record just filled from the document, so it carries the values now in
    // force, including those the document worked out for itself.
    m_doc->ApplySearchConditionRecord(again);
    EXPECT_TRUE(m_codes.m_heard.empty());
}

TEST_F(PrimerSearchCommandTest, UnderSavePrefsTheGlobalSettingsTakeTheRecordWithTheTarnuLength) {
    m_global.m_savePrefs = 1;
    SearchConditionRecord opened;
    m_doc->FillSearchConditionRecord(opened);
    SearchConditionRecord r = DistinctRecord(opened);
    // DistinctRecord leaves the length as it was, so it is set here to follow where it goes: into
    // the global settings, but not into the pool.
    r.m_tarnuLength = 24;
    m_doc->ApplySearchConditionRecord(r);
    EXPECT_EQ(m_global.m_consensusHomology, r.m_consensusHomology);
    EXPECT_EQ(m_global.m_levels, Own().m_levels);
    EXPECT_EQ(m_global.m_fpEff, static_cast<short>(r.m_fpEff));
    EXPECT_EQ(m_global.m_tarnuLength, 24);
    EXPECT_FLOAT_EQ(m_global.m_stabLThr, -6.0f);
    // The setting groups are numbered from one and their flags are stored from zero, hence the -
    // 1.
    EXPECT_NE(ModifiedGroupFlags()[SG_SEARCH - 1], 0);
    // The document's own length is the pool's, not the record's.
    EXPECT_NE(Pool().GetTarnuLength(), 24);
}

TEST_F(PrimerSearchCommandTest, ASearchFromTheMenuFillsTheTablesAndEnablesItsWindows) {
    NarrowTheRanges();
    EXPECT_FALSE(m_doc->CanOpenViewer(VT_SEARCH_DATA));
    // Both this hook and the dialog's steps are set up before the command, because the dialog
    // opens and the search runs inside Command.
    WhenTheSearchRunsFinishIt(*m_doc, m_hub);
    WhenDialogRuns<CSearchDlg>([](CSearchDlg& dialog) { ClickButton(dialog, IDOK); });
    Command(ID_SEARCH_PRIMERS);
    EXPECT_NE(Engine().GetSearchState(), SEARCH_RUNNING);
    // Tables 0 and 1 must both have members after the search. Before it the Search Data window
    // could not be opened, so the later check shows that the search made the difference.
    EXPECT_GT(Search().GetTable(0).GetCount(), 0);
    EXPECT_GT(Search().GetTable(1).GetCount(), 0);
    EXPECT_TRUE(m_doc->CanOpenViewer(VT_SEARCH_DATA));
    EXPECT_TRUE(Enabled(ID_SELECTED_TARNUS));
    EXPECT_TRUE(m_boxes.Calls().empty()) << m_boxes.LastText();
}

}  // namespace
