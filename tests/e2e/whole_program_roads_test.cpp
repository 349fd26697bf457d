// The roads a user takes through the whole program on the shipped sample: a primer
// search to the saved PCR report, restriction sites on screen and on paper,
// multiplexing into a strand database file, an edit of the sequence, and the next
// start that brings all of it back.
#include <QApplication>
#include <QKeyEvent>
#include <algorithm>
#include <cctype>
#include <sstream>

#include "analyses/graphs/graph_viewer.h"
#include "app/reports/document_report.h"
#include "app/shell/document_menus.h"
#include "chemistry/sequence/position_numbering.h"
#include "chemistry/strands/strand_letters.h"
#include "editor/editor_ids.h"
#include "editor/engine/edit_engine.h"
#include "editor/windows/edit_viewer.h"
#include "editor/windows/find_dialogs.h"
#include "editor/windows/multi_line_edit.h"
#include "editor/windows/seq_edit_view.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/printing.h"
#include "tests/support/message_box_recorder.h"
#include "tests/support/pdf_text.h"
#include "user_roads_fixture.h"

namespace {

// Adds to the fixture the two ways results leave the program, a saved text file and a printed
// page, both read back as strings so that a test can compare them with what the windows show. The
// two helpers write the same option array in Settings(), so each clears it before making its own
// choice.
class WholeProgramRoads : public UserRoadsFixture {
protected:
    // Positions in the records are indexes from 0 into the sequence. The number shown to the user
    // also depends on the document's first number, so expected report text has to go through this
    // conversion.
    static std::string Number(const CSequenceDoc& doc, LONG position) {
        return std::to_string(PositionNumber(position, doc.GetPool()->m_firstNumber));
    }
    static std::string Letters(CSequenceDoc& doc, char which) {
        return doc.GetPool()->GetSlot(which)->GetCurrent().m_letters;
    }
    // The report of the open windows as Save Data (F2) writes it into a new file.
    std::string SaveData(const std::string& name) {
        // Clearing the whole array first matters because PrintActive sets another entry of it. A
        // choice left over from there would otherwise be in force along with this one.
        Settings().m_psOptions.fill(0);
        Settings().m_psOptions[kChoiceAllOpen] = 1;
        const std::string path = m_folder.File(name);
        // The handler is set up before the command because the file dialog opens while the command
        // runs. The path is captured by value, so the handler doesn't depend on this function's
        // locals.
        WhenFileDialogOpens([path](QFileDialog& dialog) { TypeNameAndAccept(dialog, path); });
        EXPECT_TRUE(Command(ID_FILE_SAVE_DATA));
        return ReadFileBytes(path);
    }
    // The text of what File > Print puts on paper for the active window alone.
    std::string PrintActive(const std::string& name) {
        Settings().m_psOptions.fill(0);
        Settings().m_psOptions[kChoiceCurrent] = 1;
        const std::string pdf = m_folder.File(name);
        // The hook takes the place of the print dialog and sends the output to a PDF file. The
        // call hands back the hook that was set before, which is kept so that it can be put back.
        const PrintDialogHook saved = SetPrintDialogHook([pdf](CPrintInfo& info) {
            info.m_strPdfPath = pdf.c_str();
            return TRUE;
        });
        EXPECT_TRUE(Command(ID_FILE_PRINT));
        // Putting the earlier hook back keeps later printing in the same process from going to
        // this PDF.
        SetPrintDialogHook(saved);
        return PdfText(pdf);
    }
};

TEST_F(WholeProgramRoads, APairOfTheSearchIsTheOneThePcrWindowAndTheSavedDataShow) {
    // Created before the program starts, so message boxes raised during the start count too. The
    // check at the end expects none over the whole road.
    MessageBoxRecorder boxes;
    // A fatal assertion inside a helper only returns from that helper. The wrapper makes the test
    // stop as well, so that m_sample isn't used after a failed start.
    ASSERT_NO_FATAL_FAILURE(StartOnTheSample());
    CSequenceDoc& doc = *m_sample;
    ASSERT_NO_FATAL_FAILURE(SearchPrimerPairs(doc));
    CPrimerPairsViewer* pairs = PairsWindow(doc);
    ASSERT_NE(pairs, nullptr);
    EXPECT_EQ(std::string(pairs->GetFrame()->GetWindowText().c_str()), "sample.seq - Primer Pairs");
    ASSERT_GT(pairs->GetPairCount(), 1);

    // Not the pair at the top: the second row.
    const LONG row = 1;
    // A copy of the record, so the checks below keep comparing with the pair as it was listed
    // before the click.
    const PrimerPairRecord chosen = (*pairs->GetPairs())[row];
    ClickPairRow(*pairs, row);
    EXPECT_EQ(pairs->GetSelected(), row);
    const std::string sequence = doc.GetPool()->GetSequence();
    EXPECT_EQ(doc.GetPool()->GetUpper()->GetCurrent().m_position, chosen.m_upperPosition);
    EXPECT_EQ(doc.GetPool()->GetLower()->GetCurrent().m_position, chosen.m_lowerPosition);
    const std::string upper = Letters(doc, CSequenceDataPool::kUpper);
    // The upper primer is a plain piece of the sequence: at position 10 with length 20 it is the
    // letters 10 to 29.
    EXPECT_EQ(upper, sequence.substr(static_cast<std::size_t>(chosen.m_upperPosition), chosen.m_upperLength));
    // The lower primer reads its site on the other strand.
    std::string site = sequence.substr(static_cast<std::size_t>(chosen.m_lowerPosition), chosen.m_lowerLength);
    // The site was cut out in the sequence's own direction, so it has to be turned round before it
    // can equal the lower primer's letters.
    ReverseInPlace(site.data(), static_cast<LONG>(site.size()), TRUE, doc.GetPool()->GetRna());
    EXPECT_EQ(Letters(doc, CSequenceDataPool::kLower), site);

    // The window may already be open at this point, so the command is given only when there is
    // none.
    if (!doc.FindViewer(VT_PCR)) {
        ASSERT_TRUE(Command(ID_PCR));
    }
    CDocViewer* pcr = doc.FindViewer(VT_PCR);
    ASSERT_NE(pcr, nullptr);
    // rfind with start 0 can match only at the very beginning, so this is a prefix test. The rest
    // of the title is left open.
    EXPECT_EQ(std::string(pcr->GetFrame()->GetWindowText().c_str()).rfind("sample.seq - ", 0), 0u);
    // The report's rows give the pair's positions, lengths and product length, and
    // the annealing temperature the pairs list gave it.
    const std::string block = Block(*pcr, "pcr");
    // The texts looked for below have single spaces, hence the squeezed copy. The untouched block
    // is kept for the comparison with the saved file.
    const std::string rows = Squeezed(block);
    // The product runs from the first letter of the upper primer to the last letter of the lower
    // site. With the upper at 100 and a lower of 20 letters at 480, it is 480 + 20 - 100 = 400.
    const LONG product = chosen.m_lowerPosition + chosen.m_lowerLength - chosen.m_upperPosition;
    CString annealing;
    // The record holds the temperature in tenths of a degree, so 553 is shown as 55.3.
    annealing.Format("Optimal Annealing Temperature: %.1f", chosen.m_annealingTemp / 10.0);
    // The space that ends the number texts makes the whole number match: "400 " is not found in
    // "4001 ".
    for (const std::string& shown :
         {"Product ----- " + std::to_string(product) + " ",
          "Upper Primer " + Number(doc, chosen.m_upperPosition) + " " + std::to_string(chosen.m_upperLength) + " ",
          "Lower Primer " + Number(doc, chosen.m_lowerPosition) + " " + std::to_string(chosen.m_lowerLength) + " ",
          std::string(annealing.c_str())})
        EXPECT_NE(rows.find(shown), std::string::npos) << "the PCR report lacks \"" << shown << "\"\n" << block;

    // The PCR block has to appear in the file character for character, spacing included, so the
    // unsqueezed text is searched for.
    const std::string saved = SaveData("results.txt");
    ASSERT_FALSE(saved.empty());
    EXPECT_NE(saved.find(block), std::string::npos) << "the saved data lack the PCR block";
    EXPECT_TRUE(boxes.Calls().empty()) << boxes.LastText();
}

// The numbers of the positions the report gives on the row of the enzyme and on the
// rows that continue it (on the next page too), fragment sizes (in brackets) left out.
std::vector<std::string> PrintedPositions(const std::string& printed, const std::string& enzyme) {
    // The scan skips lines until the enzyme's row, then collects until a line no longer continues
    // it. For "EcoRI GAATTC 2 120 (300) 420" it yields 120 and 420. An enzyme that isn't found
    // gives an empty list.
    std::istringstream lines(printed);
    std::vector<std::string> positions;
    bool inRow = false;
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::vector<std::string> tokens;
        for (std::string word; words >> word;)
            tokens.push_back(word);
        // Blank lines and the page heading that opens each page (after a form feed).
        if (tokens.empty() || line.front() == '\f')
            continue;
        // Reset for each line, because a continuation row has no leading columns and its positions
        // start at the first word.
        std::size_t from = 0;
        if (!inRow) {
            // The name alone could also be the first word of some other line, so a row must have
            // at least its three leading columns as well.
            if (tokens.front() != enzyme || tokens.size() < 3)
                continue;
            inRow = true;
            from = 3;  // name, site, number of cuts
        } else {
            // Words read with >> are never empty, and lines without words were skipped above, so
            // taking the first character is valid here.
            const char first = tokens.front().front();
            // A continuation is indented and begins with a number or a bracketed size. The cast is
            // needed because isdigit is undefined for negative char values.
            const bool continues =
                line.front() == ' ' && (std::isdigit(static_cast<unsigned char>(first)) != 0 || first == '(');
            // The first line of another kind ends the row. Going on would add the numbers of the
            // enzymes that follow.
            if (!continues)
                break;
        }
        for (std::size_t t = from; t < tokens.size(); ++t)
            if (tokens[t].front() != '(')
                positions.push_back(tokens[t]);
    }
    return positions;
}

TEST_F(WholeProgramRoads, RestrictionSitesOfTheMapAndTheTableAreTheOnesPrinted) {
    MessageBoxRecorder boxes;
    ASSERT_NO_FATAL_FAILURE(StartOnTheSample());
    CSequenceDoc& doc = *m_sample;
    ASSERT_NO_FATAL_FAILURE(SearchRestrictionSites(doc));
    auto* map = dynamic_cast<CRestrMapViewer*>(doc.FindViewer(VT_RESTR_MAP));
    auto* table = dynamic_cast<CRestrTableViewer*>(doc.FindViewer(VT_RESTR_TABLE));
    // The cast gives null both for a window that isn't open and for one of another type, so these
    // checks cover both cases.
    ASSERT_NE(map, nullptr);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(std::string(map->GetFrame()->GetWindowText().c_str()), "sample.seq - Map [NICE6&UP.ENZ]");
    EXPECT_EQ(std::string(table->GetFrame()->GetWindowText().c_str()), "sample.seq - Table [NICE6&UP.ENZ]");
    const std::vector<RestrictionRow> rows = table->CuttingRows();
    ASSERT_GT(rows.size(), 2u);
    const std::vector<RestrictionRow> mapRows = map->CuttingRows();
    // Equal length is a fatal check because the loop uses one index for both lists.
    ASSERT_EQ(mapRows.size(), rows.size());
    for (std::size_t r = 0; r < rows.size(); ++r) {
        EXPECT_EQ(mapRows[r].name, rows[r].name);
        EXPECT_EQ(mapRows[r].positions, rows[r].positions) << rows[r].name;
    }

    // PrintActive prints only the current window, so the table has to be made active first.
    Activate(table->GetFrame());
    const std::string printed = PrintActive("sites.pdf");
    ASSERT_FALSE(printed.empty()) << "nothing was printed";
    std::size_t compared = 0;
    for (const RestrictionRow& row : rows) {
        if (row.ordinal > 0)
            continue;  // a name shown with its number
        // The rows hold positions, while paper shows numbers, so each is converted by the table's
        // own rule. The lists are compared in order, so a swapped position fails too.
        std::vector<std::string> numbers;
        for (const LONG position : row.positions)
            numbers.push_back(std::to_string(table->ShownNumber(position)));
        EXPECT_EQ(PrintedPositions(printed, row.name), numbers) << row.name;
        ++compared;
    }
    // Guards against a loop that skipped nearly everything and so proved little. With 9 rows, 9 /
    // 2 is 4 and at least 5 must have been compared.
    EXPECT_GT(compared, rows.size() / 2);
    EXPECT_TRUE(boxes.Calls().empty()) << boxes.LastText();
}

// Keeps the order of the records, so two results can be compared row by row and also tested for
// being sorted.
std::vector<std::int16_t> Tms(const std::vector<RecordState>& records) {
    std::vector<std::int16_t> tms;
    for (const auto& record : records)
        tms.push_back(record.tm);
    return tms;
}

TEST_F(WholeProgramRoads, MultiplexPicksGoIntoAStrandDatabaseFileThatReadsBackAsSaved) {
    MessageBoxRecorder boxes;
    ASSERT_NO_FATAL_FAILURE(StartOnTheSample());
    CSequenceDoc& doc = *m_sample;
    ASSERT_NO_FATAL_FAILURE(SearchPrimerPairs(doc));
    std::vector<std::pair<LONG, char>> picks;
    CMplxViewer* mplx = Multiplex(doc, picks);
    ASSERT_NE(mplx, nullptr);
    ASSERT_EQ(picks.size(), 3u);
    const std::vector<MultiplexedPrimer> primers = mplx->MultiplexedPrimers();
    ASSERT_EQ(primers.size(), picks.size());

    CDatabaseDoc* db = NewDatabaseOfThePicks();
    ASSERT_NE(db, nullptr);
    ASSERT_NE(DatabaseViewer(*db), nullptr);
    // Every pick, with its name and its own letters.
    std::vector<std::pair<std::string, std::string>> expected, taken;
    for (const MultiplexedPrimer& primer : primers)
        expected.emplace_back(primer.m_id.c_str(), primer.m_letters);
    for (const RecordState& record : Records(*db))
        taken.emplace_back(record.id, record.letters);
    // The database may list the picks in another order than the multiplexing window, so both lists
    // are sorted before they are compared. Duplicates still count, since the lists must have the
    // same length.
    std::sort(expected.begin(), expected.end());
    std::sort(taken.begin(), taken.end());
    EXPECT_EQ(taken, expected);

    // The Tm needs the link: none without it, the same again through the Link menu.
    Activate(DatabaseViewer(*db)->GetFrame());
    // Taken while the link made with the new database is in place. These values are the reference
    // for the check after linking again.
    const std::vector<std::int16_t> linkedTms = Tms(Records(*db));
    for (const std::int16_t tm : linkedTms)
        EXPECT_NE(tm, DB_VALUE_UNKNOWN);
    db->LinkSequenceDoc(nullptr);
    SettleEvents();
    // Every record must lose its value, so the expected list is as long as the picks and holds
    // nothing but the unknown mark.
    EXPECT_EQ(Tms(Records(*db)), std::vector<std::int16_t>(picks.size(), DB_VALUE_UNKNOWN));
    // The first entry of the Link menu must lead back to the sample, which the next line checks by
    // comparing document pointers.
    ASSERT_TRUE(Command(kLinkMenuFirstId));
    EXPECT_EQ(db->GetLinkedSequenceDoc(), &doc);
    EXPECT_EQ(Tms(Records(*db)), linkedTms);

    // Sorted by Tm (the last column).
    DatabaseViewer(*db)->SetSortKeys(DatabaseSortKeys{-1, 0, 0, 0, 0, 0, 0, 0, 1});
    SettleEvents();
    // Read after the sort, so this order is what the reopened file is compared with.
    const std::vector<RecordState> sorted = Records(*db);
    std::vector<std::int16_t> tms = Tms(sorted);
    // Either direction is accepted. 520, 540, 560 passes the forward test, and 560, 540, 520
    // passes the one with reverse iterators.
    EXPECT_TRUE(std::is_sorted(tms.begin(), tms.end()) || std::is_sorted(tms.rbegin(), tms.rend()));

    // Saved as a .tdb, closed, and opened again: the same records in the same order,
    // linked with the sequence again.
    const std::string path = m_folder.File("picks.tdb");
    ASSERT_NO_FATAL_FAILURE(SaveDatabaseAs(*db, path));
    const std::string file = ReadFileBytes(path);
    ASSERT_FALSE(file.empty());
    // Tabs on both sides make the name and the letters match as whole neighbouring fields, so a
    // name that is only the end of a longer one isn't enough.
    for (const RecordState& record : sorted)
        EXPECT_NE(file.find("\t" + record.id + "\t" + record.letters + "\t"), std::string::npos) << record.id;
    // The document pointer must not be used after this. What is still needed, the path and the
    // sorted records, are copies.
    db->OnCloseDocument();
    FlushDeferredDeletes();
    SettleEvents();
    // With no database document left, the records compared below have to come from the file and
    // not from a document that stayed open.
    ASSERT_EQ(CountDocuments(DOC_KIND_DATABASE), 0);
    auto* reopened = dynamic_cast<CDatabaseDoc*>(m_app->OpenDocumentFile(path.c_str()));
    SettleEvents();
    ASSERT_NE(reopened, nullptr);
    // Compares whole records in order, so both the stored values and the sorting must survive the
    // file.
    EXPECT_EQ(Records(*reopened), sorted);
    EXPECT_EQ(reopened->GetLinkedSequenceDoc(), &doc);
    EXPECT_TRUE(boxes.Calls().empty()) << boxes.LastText();
}

// Drives the editor through key events and reads its text straight from the engine. The test must
// set m_editor and m_view before it calls any of the helpers, since they use both without a check.
class EditorRoad : public WholeProgramRoads {
protected:
    // sendEvent delivers at once and doesn't take ownership, so the events can live on the stack
    // and their effect is there when the call returns. Sending to the pane itself makes the keys
    // independent of which widget has the focus.
    void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = {}) {
        QWidget* pane = m_view->GetPane()->GetWidget();
        QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
        QApplication::sendEvent(pane, &press);
        QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
        QApplication::sendEvent(pane, &release);
    }
    // Qt's key codes for letters are those of the capitals, while the text carries the letter as
    // typed: 'a' is sent as key 65 with the text "a".
    void Type(const std::string& letters) {
        for (const char c : letters)
            Key(QChar(c).toUpper().unicode(), Qt::NoModifier, QString(QChar(c)));
    }
    // The engine keeps its letters in a chain of chunks. Each chunk is appended by its count, so
    // nothing relies on a terminating zero in it.
    std::string Text() const {
        std::string text;
        for (const CEditChunk* chunk = m_editor->GetEngine()->GetFirstChunk(); chunk; chunk = chunk->m_pNext)
            text.append(chunk->m_letters, static_cast<std::size_t>(chunk->m_count));
        return text;
    }

    CEditViewer* m_editor = nullptr;
    CSeqEditView* m_view = nullptr;
};

TEST_F(EditorRoad, AnEditAcceptedInTheEditorReachesTheDocumentAndTheMainGraph) {
    MessageBoxRecorder boxes;
    ASSERT_NO_FATAL_FAILURE(StartOnTheSample());
    CSequenceDoc& doc = *m_sample;
    auto* graph = dynamic_cast<CGraphViewer*>(doc.FindViewer(VT_MAIN_GRAPH));
    ASSERT_NE(graph, nullptr);
    // A copy from before the edit. All expected texts below are built from it.
    const std::string sample = doc.GetPool()->GetSequence();
    ASSERT_EQ(graph->m_length, static_cast<LONG>(sample.size()));
    // The number of graph values before the edit, for the check after Accept that it grew with the
    // sequence.
    const LONG values = graph->m_count;

    ASSERT_TRUE(Command(ID_EDIT_SEQUENCE));
    m_editor = dynamic_cast<CEditViewer*>(doc.FindViewer(VT_EDIT_SEQUENCE));
    ASSERT_NE(m_editor, nullptr);
    EXPECT_EQ(Main()->MDIGetActive(), m_editor->GetFrame());
    m_view = ViewOf<CSeqEditView>(m_editor);
    ASSERT_NE(m_view, nullptr);
    ASSERT_EQ(Text(), sample);

    // Typed at the start, cut from there and pasted at the end.
    Type("acgt");
    // The letters were typed in lower case and must arrive in upper case, in front of the old
    // text.
    ASSERT_EQ(Text(), "ACGT" + sample);
    // Typing moved the caret behind the new letters. Home takes it back, so that four steps with
    // Shift select exactly the letters just typed.
    Key(Qt::Key_Home);
    for (int i = 0; i < 4; ++i)
        Key(Qt::Key_Right, Qt::ShiftModifier);
    ASSERT_TRUE(Command(ID_EDIT_CUT));
    CString clip;
    ASSERT_TRUE(GetClipboardText(clip));
    EXPECT_EQ(std::string(clip.c_str()), "ACGT");
    EXPECT_EQ(Text(), sample);
    Key(Qt::Key_End);
    ASSERT_TRUE(Command(ID_EDIT_PASTE));
    EXPECT_EQ(Text(), sample + "ACGT");
    // More typing, undone.
    Type("tt");
    EXPECT_EQ(Text(), sample + "ACGTTT");
    // One undo takes back both typed letters but leaves the paste before them, so the text ends in
    // ACGT again.
    ASSERT_TRUE(Command(ID_EDIT_UNDO));
    const std::string edited = sample + "ACGT";
    EXPECT_EQ(Text(), edited);

    // Find from the start selects the first place of the pattern.
    const std::string pattern = sample.substr(500, 15);
    // The caret stands at the end after the typing, so it goes back to the start for the search to
    // cover the whole text.
    Key(Qt::Key_Home);
    // The pattern can be captured by reference because the dialog runs inside the command below,
    // while the string still exists. Zero mismatches make the result comparable with an exact
    // string search.
    WhenDialogRuns<CSearchNucleicDlg>([&pattern](CSearchNucleicDlg& dialog) {
        dialog.SetDlgItemText(IDC_FIND_PATTERN, pattern.c_str());
        dialog.SetDlgItemText(IDC_FIND_MISMATCHES, "0");
        ClickButton(dialog, IDOK);
    });
    ASSERT_TRUE(Command(ID_EDITOR_FIND));
    // The selection runs from the first letter of the match to the index after its last. A match
    // at 500 with 15 letters gives 500 and 515.
    EXPECT_EQ(m_view->GetAnchorIndex(), static_cast<LONG>(edited.find(pattern)));
    EXPECT_EQ(m_view->GetEndIndex(), static_cast<LONG>(edited.find(pattern) + pattern.size()));

    // Accept: the document and the main graph take the edited letters.
    ASSERT_TRUE(Command(ID_EDITOR_ACCEPT));
    EXPECT_EQ(std::string(doc.GetPool()->GetSequence()), edited);
    // The viewer is looked up again, so the checks don't rely on the pointer taken before the edit
    // was accepted.
    graph = dynamic_cast<CGraphViewer*>(doc.FindViewer(VT_MAIN_GRAPH));
    ASSERT_NE(graph, nullptr);
    EXPECT_EQ(graph->m_length, static_cast<LONG>(edited.size()));
    EXPECT_EQ(std::string(graph->m_letters, static_cast<std::size_t>(graph->m_length)), edited);
    // The sequence grew by the four pasted letters, and the graph must have one more value for
    // each of them.
    EXPECT_EQ(graph->m_count, values + 4);
    EXPECT_TRUE(boxes.Calls().empty()) << boxes.LastText();

    // Quitting asks about the changed sequence; No leaves the file as it was.
    boxes.QueueAnswer(IDNO);
    End();
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_NE(boxes.LastText().find("sample.seq"), std::string::npos) << boxes.LastText();
    // The working copy must still equal the shipped sample byte for byte, so neither Accept nor
    // quitting wrote the edit to it.
    EXPECT_EQ(ReadFileBytes(Sample()), ReadFileBytes(TARNU_SOURCE_DATA_DIR "/SAMPLES/sample.seq"));
}

// What the next start has to bring back, read from the program as it stands.
struct Work {
    // All members are copies and none points into the program, so a snapshot stays valid after the
    // documents it was read from are gone.
    std::vector<std::string> titles;
    std::string upper, lower;
    LONG upperAt = 0, lowerAt = 0;
    std::vector<std::vector<LONG>> tables;
    std::vector<std::pair<LONG, LONG>> pairs;
    // Stays -1 when no pairs window is open.
    LONG selectedPair = -1;
    std::string pcrReport;
    std::vector<std::string> enzymes;
    std::vector<std::string> picks;
    std::vector<RecordState> records;
    bool operator==(const Work&) const = default;
};

class NextStartRoad : public WholeProgramRoads {
protected:
    // Whatever is closed or absent leaves its member at the default. A window that didn't come
    // back thus shows up as a difference between two snapshots instead of a crash.
    Work Read() {
        Work work;
        work.titles = ChildTitles();
        // Sorted because only the set of windows matters here, not the order in which they are
        // listed.
        std::sort(work.titles.begin(), work.titles.end());
        CSequenceDoc* doc = SampleDoc();
        if (!doc)
            return work;
        work.upper = Letters(*doc, CSequenceDataPool::kUpper);
        work.lower = Letters(*doc, CSequenceDataPool::kLower);
        work.upperAt = doc->GetPool()->GetUpper()->GetCurrent().m_position;
        work.lowerAt = doc->GetPool()->GetLower()->GetCurrent().m_position;
        for (int t = 0; t < 3; ++t) {
            // Each table is a set of bits, stored here as the list of set indexes: bits 1 and 4
            // give {1, 4}.
            const CBitArray& table = Engine(*doc).GetTable(t);
            std::vector<LONG> members;
            for (LONG i = 0; i < table.GetSize(); ++i)
                if (table.Test(i))
                    members.push_back(i);
            work.tables.push_back(members);
        }
        for (LONG i = 0; i < Engine(*doc).m_pairs.GetSize(); ++i)
            work.pairs.emplace_back(Engine(*doc).m_pairs[i].m_upperPosition, Engine(*doc).m_pairs[i].m_lowerPosition);
        if (auto* pairs = dynamic_cast<CPrimerPairsViewer*>(doc->FindViewer(VT_PRIMER_PAIRS)))
            work.selectedPair = pairs->GetSelected();
        if (CDocViewer* pcr = doc->FindViewer(VT_PCR))
            work.pcrReport = Block(*pcr, "pcr");
        if (auto* table = dynamic_cast<CRestrTableViewer*>(doc->FindViewer(VT_RESTR_TABLE)))
            for (const RestrictionRow& row : table->CuttingRows()) {
                // One text line for each enzyme, such as "EcoRI 120 420", so a failed comparison
                // prints something readable.
                std::string line = row.name;
                for (const LONG position : row.positions)
                    line += " " + std::to_string(position);
                work.enzymes.push_back(line);
            }
        if (auto* mplx = dynamic_cast<CMplxViewer*>(doc->FindViewer(VT_MULTIPLEXING)))
            for (const MultiplexedPrimer& primer : mplx->MultiplexedPrimers())
                work.picks.push_back(std::string(primer.m_id.c_str()) + " " + primer.m_letters);
        if (auto* db = dynamic_cast<CDatabaseDoc*>(GetNthDocument(1, DOC_KIND_DATABASE)))
            work.records = Records(*db);
        return work;
    }
};

TEST_F(NextStartRoad, QuittingWithEveryWindowOpenAndStartingAgainBringsItAllBack) {
    MessageBoxRecorder boxes;
    ASSERT_NO_FATAL_FAILURE(StartOnTheSample());
    CSequenceDoc* doc = m_sample;
    ASSERT_NO_FATAL_FAILURE(SearchPrimerPairs(*doc));
    CPrimerPairsViewer* pairs = PairsWindow(*doc);
    ASSERT_NE(pairs, nullptr);
    ASSERT_GT(pairs->GetPairCount(), 1);
    // Selecting the second row makes the restored selection telling: 1 differs from the top row
    // and from the -1 of a missing window.
    ClickPairRow(*pairs, 1);
    if (!doc->FindViewer(VT_PCR)) {
        ASSERT_TRUE(Command(ID_PCR));
    }
    ASSERT_NO_FATAL_FAILURE(SearchRestrictionSites(*doc));
    std::vector<std::pair<LONG, char>> picks;
    ASSERT_NE(Multiplex(*doc, picks), nullptr);
    ASSERT_FALSE(picks.empty());
    CDatabaseDoc* db = NewDatabaseOfThePicks();
    ASSERT_NE(db, nullptr);
    ASSERT_NO_FATAL_FAILURE(SaveDatabaseAs(*db, m_folder.File("picks.tdb")));
    // The database was the last thing worked on, so a window of the sample is made active before
    // the command that edits its sequence.
    Activate(FrameOf(doc, VT_MAIN_GRAPH));
    ASSERT_TRUE(Command(ID_EDIT_SEQUENCE));
    const Work before = Read();
    // Two empty snapshots would compare equal, so the parts that matter must hold something before
    // the restart.
    ASSERT_FALSE(before.pairs.empty());
    ASSERT_FALSE(before.pcrReport.empty());
    ASSERT_FALSE(before.enzymes.empty());
    ASSERT_FALSE(before.records.empty());
    for (const ViewerType type :
         {VT_PRIMER_PAIRS, VT_PCR, VT_RESTR_MAP, VT_RESTR_TABLE, VT_MULTIPLEXING, VT_EDIT_SEQUENCE, VT_MAIN_GRAPH})
        ASSERT_NE(FrameOf(doc, type), nullptr) << type;

    ASSERT_NO_FATAL_FAILURE(QuitAndStartAgainWithTheSavedWork());
    // Read looks the document up afresh. The pointers taken before the restart must not be used
    // from here on.
    const Work after = Read();
    // Compared member by member, so a failure names the part that was not restored.
    EXPECT_EQ(after.titles, before.titles);
    EXPECT_EQ(after.upper, before.upper);
    EXPECT_EQ(after.lower, before.lower);
    EXPECT_EQ(after.upperAt, before.upperAt);
    EXPECT_EQ(after.lowerAt, before.lowerAt);
    EXPECT_EQ(after.tables, before.tables);
    EXPECT_EQ(after.pairs, before.pairs);
    EXPECT_EQ(after.selectedPair, before.selectedPair);
    EXPECT_EQ(after.pcrReport, before.pcrReport);
    EXPECT_EQ(after.enzymes, before.enzymes);
    EXPECT_EQ(after.picks, before.picks);
    EXPECT_EQ(after.records, before.records);
    EXPECT_TRUE(boxes.Calls().empty()) << boxes.LastText();
}

}  // namespace
