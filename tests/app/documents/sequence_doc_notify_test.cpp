/*
 * Checks who learns of a change to a document: its own viewers, the global settings and, through
 * the hub, other documents. One fixture covers the rules for saving and broadcasting, the other
 * calls the document's operations and compares the code and value that the viewers receive.
 * Documents from MakeDoc report to the shared viewer listener, so with two documents it can hear
 * the same code twice. A document hears the hub after a test adds it, and is removed again before
 * the test ends. Delivery is immediate: results are checked right after the call.
 */
#include <gtest/gtest.h>

#include "app/viewers/doc_viewer.h"
#include "tests/app/documents/sequence_doc_support.h"
#include "tests/support/document_services.h"

namespace {

// The group flags are reached through a function and are not part of the fixture, so they would
// carry over from test to test. They are cleared on both sides for that reason.
class ChangeRuleTest : public SequenceDocFixture {
protected:
    void SetUp() override {
        SequenceDocFixture::SetUp();
        ModifiedGroupFlags().fill(0);
    }
    void TearDown() override {
        ModifiedGroupFlags().fill(0);
        SequenceDocFixture::TearDown();
    }
    // 1001 broadcasts the hub carried, as {source, sub-code}.
    std::vector<HeardNote> ParamChanges() const {
        std::vector<HeardNote> changes;
        for (const HeardNote& note : m_hubHeard.m_heard)
            if (note.code == NOTIFY_PARAMS_CHANGED)
                changes.push_back(note);
        return changes;
    }
};

// Runs the four combinations of the two global flags. Saving decides whether the global length and
// the group flags follow; applying to the current document decides whether the hub stays silent.
// With save 0 and apply 1 the document has 25, the global length stays 21, no flag is set and
// nothing is broadcast.
TEST_F(ChangeRuleTest, OnlyTheGlobalFlagsDecide) {
    struct Case {
        BYTE savePrefs;
        BYTE applyToCurrent;
    } cases[] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};
    for (const Case& c : cases) {
        ModifiedGroupFlags().fill(0);
        m_hubHeard.m_heard.clear();
        m_global->m_savePrefs = c.savePrefs;
        m_global->m_applyToCurrent = c.applyToCurrent;
        // A round that saves leaves 25 here. Going back to 21 gives each round the same start and
        // makes an unsaved change visible.
        m_global->m_tarnuLength = 21;
        CSequenceDoc* doc = MakeDoc(RepeatedLetters(200));
        // The document's own copies of the two flags say the opposite.
        doc->GetParameters()->m_savePrefs = !c.savePrefs;
        doc->GetParameters()->m_applyToCurrent = !c.applyToCurrent;
        m_viewers.m_heard.clear();
        doc->SetTarnuLength(25, TRUE);
        const std::string what =
            "SavePrefs " + std::to_string(c.savePrefs) + " ApplyToCurrent " + std::to_string(c.applyToCurrent);
        EXPECT_EQ(doc->GetParameters()->m_tarnuLength, 25) << what;
        EXPECT_EQ(m_global->m_tarnuLength, c.savePrefs ? 25 : 21) << what;
        // One change of length marks two groups, its own and the search group.
        EXPECT_EQ(ModifiedGroupFlags()[SG_TARNU_LENGTH - 1], c.savePrefs) << what;
        EXPECT_EQ(ModifiedGroupFlags()[SG_SEARCH - 1], c.savePrefs) << what;
        const std::vector<HeardNote> changes = ParamChanges();
        ASSERT_EQ(changes.size(), c.applyToCurrent ? 0u : 1u) << what;
        if (!changes.empty()) {
            // The broadcast carries the address of the sender's parameters, which lets a receiving
            // document recognise its own message.
            EXPECT_EQ(changes[0].first, doc->GetParameters()) << what;
            EXPECT_EQ(changes[0].second, static_cast<LONG>(NOTIFY_TARNU_LENGTH)) << what;
        }
        // The viewers hear both codes in each of the four rounds, the length before the limits,
        // whatever the flags say.
        EXPECT_EQ(m_viewers.Codes(), (std::vector<UINT>{NOTIFY_TARNU_LENGTH, NOTIFY_LIMITS})) << what;
    }
}

TEST_F(ChangeRuleTest, AnotherDocumentTakesTheChangeAndNeverItsOwn) {
    m_global->m_applyToCurrent = FALSE;
    CSequenceDoc* first = MakeDoc(RepeatedLetters(200));
    CSequenceDoc* second = MakeDoc(RepeatedLetters(300));
    RecordingListener secondViewers;
    second->AddListener(&secondViewers);
    // Both documents came with the shared viewer listener. The first gets a separate one, so its
    // silence can be told from the second document's reports.
    first->RemoveListener(&m_viewers);
    RecordingListener firstViewers;
    first->AddListener(&firstViewers);
    m_hub.AddListener(first);
    m_hub.AddListener(second);

    // A temperature change in the first document, announced with its sub-code.
    first->GetParameters()->m_degrC = 37;
    ParamChangeNote note{first->GetParameters(), NOTIFY_NONSEARCH_PARAMS};
    m_hub.Notify(NOTIFY_PARAMS_CHANGED, &note);
    EXPECT_EQ(second->GetParameters()->m_degrC, 37);
    // The second document took the new temperature from the sender's parameters and passed on one
    // code to its viewers, with 0 as its value.
    ASSERT_EQ(secondViewers.m_heard.size(), 1u);
    EXPECT_EQ(secondViewers.m_heard[0].code, NOTIFY_SCORE_TABLES);
    EXPECT_EQ(secondViewers.m_heard[0].second, 0);
    EXPECT_TRUE(firstViewers.m_heard.empty());
    // Its own announcement of a group whose apply step always tells the viewers.
    ParamChangeNote own{first->GetParameters(), NOTIFY_RT_SETTINGS};
    // Silence after the temperature note could simply mean that nothing differed in the sender.
    // This group reports even without a difference, so silence here shows that the sender skips
    // its own note.
    m_hub.Notify(NOTIFY_PARAMS_CHANGED, &own);
    EXPECT_TRUE(firstViewers.m_heard.empty());
    EXPECT_EQ(secondViewers.m_heard.back().code, NOTIFY_RT_SETTINGS);

    // The tarnu length through the document's own operation reaches the other one.
    first->SetTarnuLength(30, TRUE);
    // The length has to arrive in the settings and in the pool, which each keep one.
    EXPECT_EQ(second->GetParameters()->m_tarnuLength, 30);
    EXPECT_EQ(second->GetPool()->GetTarnuLength(), 30);

    // Sub-codes that name no group do nothing and reach no viewer.
    secondViewers.m_heard.clear();
    for (const DWORD code : {NOTIFY_LIMITS, NOTIFY_IDLE, DWORD(1099)}) {
        ParamChangeNote other{first->GetParameters(), code};
        m_hub.Notify(NOTIFY_PARAMS_CHANGED, &other);
    }
    EXPECT_TRUE(secondViewers.m_heard.empty());

    // With [ApplyToCurrent] the other document keeps its length.
    m_global->m_applyToCurrent = TRUE;
    m_hubHeard.m_heard.clear();
    // The first document goes to 22 while the second stays at the 30 it took before, because no
    // broadcast leaves the first.
    first->SetTarnuLength(22, TRUE);
    EXPECT_EQ(second->GetPool()->GetTarnuLength(), 30);
    EXPECT_TRUE(ParamChanges().empty());
    // The hub was given plain pointers, so the documents are taken off it before the test ends.
    m_hub.RemoveListener(first);
    m_hub.RemoveListener(second);
}

// Counts how often a document runs it. The test keeps its probes on the stack, so a document may
// call the task but must not delete it.
class DeferredProbe : public CDeferredTask {
public:
    void Run() override { ++m_runs; }
    int m_runs = 0;
};

// Two documents wait for different timer codes. The code sent runs the second document's task and
// resets its waiting code to 0, while the first goes on waiting for its own.
TEST_F(ChangeRuleTest, ATimerCodeRunsOnlyTheTaskThatWaitsForIt) {
    CSequenceDoc* first = MakeDoc(RepeatedLetters(100));
    CSequenceDoc* second = MakeDoc(RepeatedLetters(100));
    m_hub.AddListener(first);
    m_hub.AddListener(second);
    DeferredProbe firstTask, secondTask;
    first->SetDeferredTask(&firstTask, TIMER_RESTRICTION_SITES_PROTEIN);
    second->SetDeferredTask(&secondTask, TIMER_RESTRICTION_SITES);
    m_viewers.m_heard.clear();
    m_hub.Notify(TIMER_RESTRICTION_SITES, nullptr);
    EXPECT_EQ(firstTask.m_runs, 0);
    EXPECT_EQ(secondTask.m_runs, 1);
    EXPECT_EQ(second->GetDeferredTaskCode(), 0u);
    EXPECT_EQ(first->GetDeferredTaskCode(), TIMER_RESTRICTION_SITES_PROTEIN);
    // The same code again finds nothing waiting: a deferred task runs once and has to be set anew
    // for another run.
    m_hub.Notify(TIMER_RESTRICTION_SITES, nullptr);
    EXPECT_EQ(secondTask.m_runs, 1);
    EXPECT_TRUE(m_viewers.m_heard.empty());  // timer codes are not relayed
    // Any other code goes on to the viewers.
    m_hub.Notify(NOTIFY_IDLE, nullptr);
    // The code appears twice because both documents relay it to the one shared listener.
    EXPECT_EQ(m_viewers.Codes(), (std::vector<UINT>{NOTIFY_IDLE, NOTIFY_IDLE}));
    m_hub.RemoveListener(first);
    m_hub.RemoveListener(second);
}

TEST_F(ChangeRuleTest, SharedReverseTranslationAndOriginalDefaults) {
    // With both flags off, changes are broadcast to the other document but not saved to the global
    // settings.
    m_global->m_applyToCurrent = FALSE;
    m_global->m_savePrefs = FALSE;
    CSequenceDoc* first = MakeDoc(RepeatedLetters(100));
    CSequenceDoc* second = MakeDoc(RepeatedLetters(100));
    m_hub.AddListener(first);
    m_hub.AddListener(second);
    // The ranks, preferred codons and counts are the first document's own, passed back unchanged.
    // The method, the table name and the file name are what the second document is checked for.
    first->SetReverseTranslationData(RT_DEGENERATE, "Mouse", first->GetCodonRanks(), first->GetPreferredCodons(),
                                     first->GetCodonCounts(), "codons.txt", TRUE);
    EXPECT_EQ(second->GetReverseTranslationMethod(), RT_DEGENERATE);
    EXPECT_EQ(std::string(second->GetCodonTableName().c_str()), "Mouse");
    EXPECT_EQ(std::string(second->GetParameters()->m_codonFileSpec.c_str()), "codons.txt");

    CParameters& own = *second->GetParameters();
    // Moves several settings away from their defaults to show which ones a reset reaches. The
    // graph style and the frequency file must survive, while the temperature returns to 25 and
    // reverse translation to its default method and table.
    own.m_styleM = 3;
    own.m_frqDB = "kmers.fr6";
    own.m_degrC = 40;
    own.m_tarnuLength = 30;
    second->OnOriginalDefaults();
    EXPECT_EQ(own.m_styleM, 3);
    EXPECT_EQ(std::string(own.m_frqDB.c_str()), "kmers.fr6");
    EXPECT_EQ(own.m_degrC, 25);
    EXPECT_EQ(second->GetReverseTranslationMethod(), RT_LATHE);
    EXPECT_EQ(std::string(second->GetCodonTableName().c_str()), "Human");
    // The broadcast reached the first document too.
    EXPECT_EQ(first->GetReverseTranslationMethod(), RT_LATHE);
    m_hub.RemoveListener(first);
    m_hub.RemoveListener(second);
}

using ServicesTest = SequenceDocFixture;

// Each operation must send exactly one code; a second one would mean repeated work in the viewers.
// The cases run in order on one document and the listener is emptied before each.
TEST_F(ServicesTest, EachServiceSendsItsOneCode) {
    CSequenceDoc* doc = MakeDoc(RepeatedLetters(400));
    CDocViewer viewer(VT_MAIN_GRAPH, 2, doc);
    struct Case {
        const char* what;
        std::function<void()> run;
        UINT code;
        // The value sent with the code. It is the new setting for frame, table, zoom and style,
        // the primer's letter for primer changes, and for score tables 1 when the first argument
        // alone is TRUE and 2 when both are.
        LONG second;
    } cases[] = {
        {"position", [&] { doc->SetCurrentPosition(40, &viewer); }, NOTIFY_POSITION_CHANGED, 0},
        {"reading frame", [&] { doc->SetReadingFrame(2); }, NOTIFY_READING_FRAME, 2},
        {"select upper", [&] { doc->SelectPrimerFromCurrent('U'); }, NOTIFY_PRIMER_CHANGED, 'U'},
        {"restore lower", [&] { doc->RestorePreviousPrimer('L'); }, NOTIFY_PRIMER_CHANGED, 'L'},
        {"current table", [&] { doc->SetCurrentMemoryTable(2); }, NOTIFY_CURRENT_TABLE, 2},
        {"table changed", [&] { doc->NotifyMemoryTableChanged(nullptr, 1); }, NOTIFY_TABLE_CHANGED, 1},
        {"graph kind", [&] { doc->SetMainGraphKind(2); }, NOTIFY_GRAPH_KIND, 2},
        {"zoom", [&] { doc->SetGraphZoom(&viewer, 3); }, NOTIFY_GRAPH_ZOOM, 3},
        {"style", [&] { doc->SetGraphStyle(&viewer, 1); }, NOTIFY_GRAPH_STYLE, 1},
        {"PCR", [&] { doc->ApplyPCRParameters(); }, NOTIFY_PCR_PARAMS, 0},
        {"DNA/RNA", [&] { doc->OnToggleDnaRna(); }, NOTIFY_DNA_RNA, 0},
        {"RT method", [&] { doc->SetReverseTranslationMethod(RT_CODON_TABLE); }, NOTIFY_RT_SETTINGS, 0},
        {"score tables", [&] { doc->RebuildScoreTables(TRUE, FALSE); }, NOTIFY_SCORE_TABLES, 1},
        {"both tables", [&] { doc->RebuildScoreTables(TRUE, TRUE); }, NOTIFY_SCORE_TABLES, 2},
    };
    for (const Case& c : cases) {
        m_viewers.m_heard.clear();
        c.run();
        ASSERT_EQ(m_viewers.m_heard.size(), 1u) << c.what;
        EXPECT_EQ(m_viewers.m_heard[0].code, c.code) << c.what;
        EXPECT_EQ(m_viewers.m_heard[0].second, c.second) << c.what;
    }
    // The viewer passed in is a main graph, so its zoom and style land in the main graph's
    // settings.
    EXPECT_EQ(doc->GetParameters()->m_zoomM, 3);
    EXPECT_EQ(doc->GetParameters()->m_styleM, 1);
    // A position that does not change tells nobody.
    m_viewers.m_heard.clear();
    // 40 is the position that the first case above has already set.
    doc->SetCurrentPosition(40, nullptr);
    // With both arguments FALSE there is no table to rebuild, so no code is sent either.
    doc->RebuildScoreTables(FALSE, FALSE);
    EXPECT_TRUE(m_viewers.m_heard.empty());
}

// The same call writes a different setting depending on the type of the viewer passed in. Two
// viewers of different types show that one type's setting changes while the other's stays.
TEST_F(ServicesTest, GraphOptionsWriteTheSettingOfTheViewersType) {
    CSequenceDoc* doc = MakeDoc(RepeatedLetters(100));
    CParameters& own = *doc->GetParameters();
    CDocViewer frequencies(VT_FREQUENCIES, 2, doc);
    CDocViewer stability(VT_STABILITY_CURRENT, 2, doc);
    // The starting values are noted instead of assumed, so the checks hold whether a display
    // starts switched on or off.
    const BYTE frq = own.m_showThresholdsFrq;
    const BYTE is = own.m_showThresholdsIS;
    doc->ShowThresholds(&frequencies, TRUE);
    EXPECT_EQ(own.m_showThresholdsFrq, !frq);
    EXPECT_EQ(own.m_showThresholdsIS, is);
    // The value sent to the viewers is the new state, after the switch.
    EXPECT_EQ(m_viewers.m_heard.back().second, !frq);
    const BYTE mean = own.m_showMeanIS;
    doc->ShowMeanLine(&stability, TRUE);
    EXPECT_EQ(own.m_showMeanIS, !mean);
    // Without toggling the value is only announced.
    doc->ShowMeanLine(&stability, FALSE);
    EXPECT_EQ(own.m_showMeanIS, !mean);
    EXPECT_EQ(m_viewers.m_heard.back().code, NOTIFY_SHOW_MEAN);
    // A zoom for a type without one changes no setting.
    const ParameterValues before = own;
    doc->SetGraphZoom(&stability, own.m_zoomIS);
    CDocViewer lcr(VT_LCR, 2, doc);
    doc->SetGraphZoom(&lcr, 7);
    EXPECT_EQ(own.m_zoomM, before.m_zoomM);
    EXPECT_EQ(own.m_zoomFrq, before.m_zoomFrq);
    // The zoom of 7 is still announced, although neither of the compared settings stored it.
    EXPECT_EQ(m_viewers.m_heard.back().second, 7);
}

// Each adjustment goes off at its own length: at 31 the first is off and the second still on, at
// 51 the second goes off too. Returning to 20 does not switch either back on, so a lost setting
// has to be set again by hand.
TEST_F(ServicesTest, TarnuLengthSwitchesTheAdjustmentsOffAndLimitsMaxOK) {
    CSequenceDoc* doc = MakeDoc(RepeatedLetters(300));
    CParameters& own = *doc->GetParameters();
    own.m_adjustLenPE = TRUE;
    own.m_adjustLenTm = TRUE;
    doc->SetTarnuLength(31, FALSE);
    EXPECT_FALSE(own.m_adjustLenPE);
    EXPECT_TRUE(own.m_adjustLenTm);
    doc->SetTarnuLength(51, FALSE);
    EXPECT_FALSE(own.m_adjustLenTm);
    doc->SetTarnuLength(20, FALSE);
    EXPECT_FALSE(own.m_adjustLenPE);
    EXPECT_FALSE(own.m_adjustLenTm);
    own.m_maxOK = 4;
    doc->SetTarnuLength(3, FALSE);
    // The limit of 4 is larger than the new length of 3, so it is lowered to 3.
    EXPECT_EQ(own.m_maxOK, 3);
    // Longer than the sequence: ignored.
    m_viewers.m_heard.clear();
    doc->SetTarnuLength(301, FALSE);
    EXPECT_EQ(doc->GetPool()->GetTarnuLength(), 3);
    EXPECT_TRUE(m_viewers.m_heard.empty());
}

TEST_F(ServicesTest, PrimersFromTheCurrentTarnuAndBack) {
    std::string letters = RepeatedLetters(100);
    // Plants a piece that differs from its reverse complement, so that an upper and a lower primer
    // taken from the same place have different letters.
    letters.replace(10, 5, "ACGGT");
    CSequenceDoc* doc = MakeDoc(letters);
    doc->SetTarnuLength(5, FALSE);
    doc->GetPool()->m_currentPosition = 10;
    doc->SelectPrimerFromCurrent('L');
    const TarnuRecord& lower = doc->GetPool()->GetLower()->GetCurrent();
    // A lower primer is the reverse complement: ACGGT read backwards is TGGCA, and its complement
    // is ACCGT. Its position is still 10, the start of the piece in the sequence.
    EXPECT_EQ(std::string(lower.m_letters), "ACCGT");
    EXPECT_EQ(lower.m_position, 10);

    // Restoring twice gives the primer back; from an empty previous record the
    // product composition is cleared.
    doc->SelectPrimerFromCurrent('U');
    // A nonzero count is planted so that the clearing can be seen.
    doc->GetPool()->m_productComposition.m_count[CompositionCounts::kTotal] = 9;
    doc->RestorePreviousPrimer('U');
    EXPECT_TRUE(doc->GetPool()->GetUpper()->GetCurrent().IsEmpty());
    EXPECT_EQ(doc->GetPool()->m_productComposition.m_count[CompositionCounts::kTotal], 0u);
    // Restoring exchanges the current and the previous primer. Were it a plain copy, the second
    // call would leave the primer empty.
    doc->RestorePreviousPrimer('U');
    EXPECT_EQ(std::string(doc->GetPool()->GetUpper()->GetCurrent().m_letters), "ACGGT");
}

// The upper primer starts at -3, so 3 bases lie before the sequence. The lower one covers 85 to
// 104 in a sequence that ends at 99, so 5 lie after it. The composition of these 8 bases cannot be
// counted and is asked for.
TEST_F(ServicesTest, UnknownProductPartAsksForTheBasesOutsideTheSequence) {
    CSequenceDoc* doc = MakeDoc(RepeatedLetters(100));
    std::vector<std::pair<char, int>> asked;
    StandinDialogs dialogs;
    dialogs.unknownPart = [&asked](char label, int byDefault) {
        asked.emplace_back(label, byDefault);
        return 50;
    };
    CSequenceDataPool& pool = *doc->GetPool();
    doc->SetPrimerFromText('U', RepeatedLetters(20).c_str(), -3);
    // A lower primer of 20 ending 5 past the end.
    doc->SetPrimerFromSequence('L', 85, 15, TRUE, FALSE, FALSE, FALSE);
    // 15 letters taken from the sequence plus 5 added ones make the lower primer of 20.
    const std::string lowerText = std::string(pool.GetLower()->GetCurrent().m_letters) + "AAAAA";
    // Forgets questions from the set-up steps, so that the single one expected below comes from
    // the last primer.
    asked.clear();
    doc->SetPrimerFromText('L', lowerText.c_str(), 85);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].first, 'B');
    EXPECT_EQ(asked[0].second, doc->DefaultUnknownPartGC());
    // Counts the same product with the same positions and lengths, but just for bases inside the
    // sequence. It is the base line for the checks below.
    CompositionCounts counted{};
    CountCompositionRegion(&counted, pool.GetSequence(), pool.GetSequenceLength(), -3, 20, 85, 20);
    const DWORD* product = pool.m_productComposition.m_count;
    // The answer of 50 per cent splits the 8 unknown bases into 4 GC and 4 AT, added to what was
    // counted.
    EXPECT_EQ(product[CompositionCounts::kTotal], counted.m_count[CompositionCounts::kTotal] + 8);
    EXPECT_EQ(product[CompositionCounts::kGC], counted.m_count[CompositionCounts::kGC] + 4);
    EXPECT_EQ(product[CompositionCounts::kAT], counted.m_count[CompositionCounts::kAT] + 4);
}

TEST_F(ServicesTest, EachNumberEntryAsksItsOwnDialogAndTakesTheAnswer) {
    CSequenceDoc* doc = MakeDoc(RepeatedLetters(400));
    CSequenceDataPool& pool = *doc->GetPool();
    pool.m_firstNumber = 1;
    doc->SetTarnuLength(20, FALSE);
    struct Asked {
        NumberEntry entry;
        LONG value, minimum, maximum;
    };
    std::vector<Asked> asked;
    StandinDialogs dialogs;
    dialogs.number = [&asked](NumberEntry entry, LONG& value, LONG minimum, LONG maximum) {
        asked.push_back({entry, value, minimum, maximum});
        // The answer goes back through the reference, and TRUE stands for OK.
        value = 31;
        return TRUE;
    };
    struct Case {
        const char* what;
        std::function<void()> run;
        NumberEntry entry;
        LONG value, minimum, maximum;
        // Reads the accepted number back in the dialog's terms: positions are entered from 1 but
        // stored from 0, so 31 is stored as 30.
        std::function<LONG()> taken;
    } cases[] = {
        {"position", [&] { doc->AskCurrentPosition(); }, NumberEntry::currentPosition, 1, 1, 381,
         [&] { return pool.m_currentPosition + 1; }},
        {"tarnu length", [&] { doc->OnChangeTarnuLength(); }, NumberEntry::tarnuLength, 20, 2, 5000,
         [&] { return static_cast<LONG>(pool.GetTarnuLength()); }},
    };
    for (const Case& c : cases) {
        // Puts the position back to the start, since the first case moves it to 30.
        pool.m_currentPosition = 0;
        asked.clear();
        c.run();
        ASSERT_EQ(asked.size(), 1u) << c.what;
        EXPECT_EQ(asked[0].entry, c.entry) << c.what;
        EXPECT_EQ(asked[0].value, c.value) << c.what;
        EXPECT_EQ(asked[0].minimum, c.minimum) << c.what;
        EXPECT_EQ(asked[0].maximum, c.maximum) << c.what;
        EXPECT_EQ(c.taken(), 31) << c.what;
    }
}

TEST_F(ServicesTest, AcceptingTheOtherStrandMovesThePrimers) {
    CSequenceDoc* doc = MakeDoc(RepeatedLetters(1000));
    doc->SetPrimerFromSequence('U', 100, 20, FALSE, TRUE, FALSE, FALSE);
    const std::string turned = RepeatedLetters(1000, "TGCA");
    m_viewers.m_heard.clear();
    doc->AcceptEditedText(turned.c_str(), 1000, 1, VT_EDIT_SEQUENCE, TRUE);
    EXPECT_TRUE(doc->GetPool()->GetUpper()->GetCurrent().IsEmpty());
    // Seen from the other strand, the piece that covered 100 to 119 starts at 1000 - (100 + 20) =
    // 880, and the upper primer has become the lower one.
    EXPECT_EQ(doc->GetPool()->GetLower()->GetCurrent().m_position, 880);
    EXPECT_TRUE(doc->IsModified());
    // The new Upper Primer is empty: the Lower one is announced first.
    ASSERT_EQ(m_viewers.m_heard.size(), 3u);
    EXPECT_EQ(m_viewers.m_heard[0].second, 'L');
    EXPECT_EQ(m_viewers.m_heard[1].second, 'U');
    EXPECT_EQ(m_viewers.m_heard[2].code, NOTIFY_SEQUENCE_REPLACED);
    // The memory table must fit the accepted text, with one place for each of its 1000 letters.
    EXPECT_EQ(doc->GetSearchExpert()->GetTable(0).GetSize(), 1000);
}

TEST_F(ServicesTest, ResetDataClearsResultsAndTheTemperatureOnly) {
    CSequenceDoc* doc = MakeDoc(RepeatedLetters(200));
    CParameters& own = *doc->GetParameters();
    // Two settings are moved away from their start. The reset takes the temperature back to 25 and
    // leaves the other at 77.
    own.m_degrC = 37;
    own.m_mnvConc = 77;
    doc->SelectPrimerFromCurrent('U');
    doc->GetSearchExpert()->GetTable(2).Add(4);
    m_viewers.m_heard.clear();
    doc->ResetData();
    EXPECT_EQ(own.m_degrC, 25);
    EXPECT_EQ(own.m_mnvConc, 77);
    EXPECT_TRUE(doc->GetPool()->GetUpper()->GetCurrent().IsEmpty());
    EXPECT_EQ(doc->GetSearchExpert()->CountMarked(), 0);
    // The order matters: three table codes, two primer codes, then the score tables. The codes go
    // out for each table and both primers, although one table and one primer held data. The score
    // tables come last because the temperature changed.
    EXPECT_EQ(m_viewers.Codes(),
              (std::vector<UINT>{NOTIFY_TABLE_CHANGED, NOTIFY_TABLE_CHANGED, NOTIFY_TABLE_CHANGED,
                                 NOTIFY_PRIMER_CHANGED, NOTIFY_PRIMER_CHANGED, NOTIFY_SCORE_TABLES}));
}

}  // namespace
