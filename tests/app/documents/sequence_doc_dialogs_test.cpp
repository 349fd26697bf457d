/*
 * Drives the document's settings dialogs and its frequency-table loading with scripted user input,
 * then checks where a change lands: in the document's own parameters, in the global ones, with the
 * viewers and on the hub. The script for a dialog is registered before the command that opens it,
 * because the command returns after the dialog has closed. The dialog fixture makes a document for
 * each test and empties both listeners, so the expected code lists hold the test's own traffic.
 * The frequency fixture builds on it with a scripted file dialog that also notes what it was
 * asked.
 */
#include <QComboBox>
#include <QFileDialog>

#include "app/dialogs/codon_tables_dlg.h"
#include "app/dialogs/non_search_params_dlg.h"
#include "chemistry/sequence/frequency_table.h"
#include "platform/core/message_box.h"
#include "platform/ui/list_box.h"
#include "tests/app/dialogs/settings_dialog_support.h"
#include "tests/app/documents/sequence_doc_support.h"
#include "tests/support/file_dialog_driver.h"
#include "tests/support/message_box_recorder.h"

namespace {

// A k-mer table of k 4 whose counts are index + bias.
std::string KmerFile(int bias) {
    // The letter order sets the index: A is 0, C is 1, G is 2 and T is 3.
    static const char kLetters[] = "ACGT";
    std::string text = "4-mer counts for a test\n";
    // Line numbers start at 1 and k-mer indexes at 0, so the count at an index is index + 1 +
    // bias. With bias 0 the last line reads 256 TTTT 256.
    for (int line = 1; line <= 256; ++line) {
        std::string kmer(4, 'A');
        int code = line - 1;
        for (int i = 3; i >= 0; --i, code /= 4)
            kmer[static_cast<std::size_t>(i)] = kLetters[code % 4];
        text += std::to_string(line) + " " + kmer + " " + std::to_string(line + bias) + "\n";
    }
    return text;
}

class SequenceDialogsTest : public SequenceDocFixture {
protected:
    void SetUp() override {
        // The global settings, the listeners and MakeDoc all belong to the base fixture, so its
        // set-up has to come first.
        SequenceDocFixture::SetUp();
        ClearPendingQuit();
        ModifiedGroupFlags().fill(0);
        // With these two values an accepted change is copied to the global settings and broadcast
        // on the hub. Tests that need the opposite set the flags themselves.
        m_global->m_applyToCurrent = FALSE;
        m_global->m_savePrefs = TRUE;
        m_doc = MakeDoc(RepeatedLetters(300));
        // Drops whatever was heard while the document was being made.
        m_viewers.m_heard.clear();
        m_hubHeard.m_heard.clear();
    }
    void TearDown() override {
        ModifiedGroupFlags().fill(0);
        // Carries out deletions still queued by deleteLater while the base fixture's objects
        // exist, instead of leaving them for a later event loop.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SequenceDocFixture::TearDown();
    }
    // Keeps the parameter broadcasts in the order heard, since the hub listener records other
    // codes as well.
    std::vector<HeardNote> ParamChanges() const {
        std::vector<HeardNote> changes;
        for (const HeardNote& note : m_hubHeard.m_heard)
            if (note.code == NOTIFY_PARAMS_CHANGED)
                changes.push_back(note);
        return changes;
    }
    // Reduces the broadcasts to their sub-codes and checks on the way that each names this
    // document's parameters as its source. A wrong source fails the test without cutting the list
    // short.
    std::vector<LONG> SubCodes() const {
        std::vector<LONG> codes;
        for (const HeardNote& note : ParamChanges()) {
            EXPECT_EQ(note.first, m_doc->GetParameters());
            codes.push_back(note.second);
        }
        return codes;
    }
    // Group numbers start at 1 and the flag array at 0. Group 0 is not allowed, as the index would
    // wrap to a huge value.
    bool Modified(int group) const { return ModifiedGroupFlags()[static_cast<std::size_t>(group - 1)] != 0; }

    CSequenceDoc* m_doc = nullptr;
    MessageBoxRecorder m_boxes;
};

// The cases share one document and build on each other: the salt case types 37 again because the
// case before it left 37 there, so salt is the single difference. An OK with nothing changed still
// broadcasts and marks the group, but gives the viewers no work.
TEST_F(SequenceDialogsTest, NonSearchAnnouncesEveryOkAndRebuildsOnlyWhatChanged) {
    struct Case {
        const char* what;
        const char* temperature;
        const char* mono;
        std::vector<UINT> viewerCodes;
        // The value expected with the first viewer code; -1 marks a case in which the viewers
        // should hear nothing, so no value is compared.
        LONG kind;
    } cases[] = {
        {"nothing changed", "25", "1000.0", {}, -1},
        {"temperature", "37", "1000.0", {NOTIFY_SCORE_TABLES}, 0},
        {"salt", "37", "50.0", {NOTIFY_SCORE_TABLES}, 1},
    };
    for (const Case& c : cases) {
        m_viewers.m_heard.clear();
        m_hubHeard.m_heard.clear();
        ModifiedGroupFlags().fill(0);
        WhenDialogRuns<CNonSearchParamsDlg>([&c](CNonSearchParamsDlg& dialog) {
            dialog.SetDlgItemText(IDC_NS_TEMPERATURE, c.temperature);
            dialog.SetDlgItemText(IDC_NS_MONO, c.mono);
            ClickButton(dialog, IDOK);
        });
        EXPECT_TRUE(m_doc->OnCmdMsg(ID_NON_SEARCH_PARAMETERS, nullptr)) << c.what;
        EXPECT_EQ(m_viewers.Codes(), c.viewerCodes) << c.what;
        // The comparison above does not stop the test when it fails, so the list is checked again
        // before its first element is read.
        if (c.kind >= 0 && !m_viewers.m_heard.empty()) {
            EXPECT_EQ(m_viewers.m_heard[0].second, c.kind) << c.what;
        }
        EXPECT_EQ(SubCodes(), (std::vector<LONG>{NOTIFY_NONSEARCH_PARAMS})) << c.what;
        EXPECT_TRUE(Modified(SG_NON_SEARCH)) << c.what;
        EXPECT_EQ(m_doc->GetParameters()->m_degrC, std::atoi(c.temperature)) << c.what;
        EXPECT_EQ(m_global->m_degrC, std::atoi(c.temperature)) << c.what;
    }
    EXPECT_FLOAT_EQ(m_doc->GetParameters()->m_mnvConc, 50.0f);
    // These two values were never typed into the dialog. Comparing them shows that saving copies
    // them along with the entered numbers.
    EXPECT_FLOAT_EQ(m_global->m_effMnvConc, m_doc->GetParameters()->m_effMnvConc);
    EXPECT_FLOAT_EQ(m_global->m_saltCorrection, m_doc->GetParameters()->m_saltCorrection);
}

// First a typed 40 is cancelled and the document stays at 25. Then both global flags are turned
// round and the same 40 is accepted: the document takes it, while the global settings keep 25,
// nothing is broadcast and the group stays unmarked.
TEST_F(SequenceDialogsTest, NonSearchCancelDoesNothingAndTheGlobalFlagsDecide) {
    WhenDialogRuns<CNonSearchParamsDlg>([](CNonSearchParamsDlg& dialog) {
        dialog.SetDlgItemText(IDC_NS_TEMPERATURE, "40");
        ClickButton(dialog, IDCANCEL);
    });
    m_doc->OnCmdMsg(ID_NON_SEARCH_PARAMETERS, nullptr);
    EXPECT_TRUE(m_viewers.m_heard.empty());
    EXPECT_TRUE(m_hubHeard.m_heard.empty());
    EXPECT_EQ(m_doc->GetParameters()->m_degrC, 25);

    m_global->m_applyToCurrent = TRUE;
    m_global->m_savePrefs = FALSE;
    WhenDialogRuns<CNonSearchParamsDlg>([](CNonSearchParamsDlg& dialog) {
        dialog.SetDlgItemText(IDC_NS_TEMPERATURE, "40");
        ClickButton(dialog, IDOK);
    });
    m_doc->OnCmdMsg(ID_NON_SEARCH_PARAMETERS, nullptr);
    EXPECT_EQ(m_doc->GetParameters()->m_degrC, 40);
    EXPECT_EQ(m_global->m_degrC, 25);
    EXPECT_TRUE(ParamChanges().empty());
    EXPECT_FALSE(Modified(SG_NON_SEARCH));
}

TEST_F(SequenceDialogsTest, CodonTableTakesTheTableIntoTheDocumentAndAnnouncesIt) {
    std::string counts;
    // Writes the counts 10, 11 and so on up to 73 for the 64 codons. Both tables get the same
    // counts, so the name alone tells which one was taken.
    for (int i = 0; i < kCodonCount; ++i) {
        counts += ' ';
        counts += std::to_string(i + 10);
    }
    std::string text = "[Human]\n";
    text.append(counts).append("\n[Mouse]\n").append(counts).append("\n");
    const std::string file = m_folder.Write("codons.txt", text);
    // The path goes into the settings before the dialog opens, because the list is expected to
    // show the two tables of this file.
    m_doc->GetParameters()->m_codonFileSpec = file.c_str();
    WhenDialogRuns<CCodonTablesDlg>([](CCodonTablesDlg& dialog) {
        auto* list = dynamic_cast<CListBox*>(dialog.GetDlgItem(IDC_CODON_TABLE_LIST));
        // A failed ASSERT leaves this lambda and not the whole test; it protects the uses of the
        // pointer that follow.
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->GetCount(), 2);
        EXPECT_EQ(list->GetCurSel(), 0);  // the document's table, Human
        list->SetCurSel(1);
        // Under the Win32 rule a selection set from code raises no LBN_SELCHANGE. The test sends
        // it by hand so that the dialog reacts as it would to a click.
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_CODON_TABLE_LIST, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
        ClickButton(dialog, IDOK);
    });
    EXPECT_TRUE(m_doc->OnCmdMsg(ID_CODON_TABLE, nullptr));
    CParameters& own = *m_doc->GetParameters();
    EXPECT_EQ(m_doc->GetCodonTableName(), "Mouse");
    EXPECT_EQ(own.m_codonTable, "Mouse");
    EXPECT_EQ(m_doc->GetReverseTranslationMethod(), RT_CODON_TABLE);
    EXPECT_EQ(own.m_codonCounts[0], 10);
    EXPECT_EQ(own.m_codonCounts[63], 73);
    EXPECT_EQ(own.m_codonCounts, m_doc->GetCodonCounts());
    ASSERT_FALSE(m_viewers.m_heard.empty());
    EXPECT_EQ(m_viewers.m_heard.back().code, NOTIFY_RT_SETTINGS);
    // One accepted table makes two broadcasts, the settings first and the table second; the
    // comparison fixes that order.
    EXPECT_EQ(SubCodes(), (std::vector<LONG>{NOTIFY_RT_SETTINGS, NOTIFY_CODON_TABLE}));
    EXPECT_EQ(m_global->m_codonTable, "Mouse");
    EXPECT_EQ(m_global->m_codonFileSpec, file.c_str());
    EXPECT_EQ(m_global->m_codonCounts, own.m_codonCounts);
    EXPECT_TRUE(Modified(SG_REVERSE_TRANSLATION));

    // Cancel changes nothing and announces nothing.
    m_viewers.m_heard.clear();
    m_hubHeard.m_heard.clear();
    WhenDialogRuns<CCodonTablesDlg>([](CCodonTablesDlg& dialog) { ClickButton(dialog, IDCANCEL); });
    m_doc->OnCmdMsg(ID_CODON_TABLE, nullptr);
    EXPECT_TRUE(m_viewers.m_heard.empty());
    EXPECT_TRUE(m_hubHeard.m_heard.empty());
    EXPECT_EQ(m_doc->GetCodonTableName(), "Mouse");
}

class FrequencyDataTest : public SequenceDialogsTest {
protected:
    // Answers the next file dialog with the path ("" cancels) and notes its title and filters.
    void AnswerFileDialog(const std::string& path) {
        // The path is captured by value because the handler runs later, when this call has
        // returned and its argument may be gone.
        WhenFileDialogOpens([this, path](QFileDialog& dialog) {
            ++m_dialogs;
            m_title = dialog.windowTitle().toStdString();
            // The filter box is found by its object name. If none is found, the filter text stays
            // empty and a test that compares it fails.
            if (auto* types = dialog.findChild<QComboBox*>("fileTypeCombo"))
                for (int i = 0; i < types->count(); ++i) {
                    if (i)
                        m_filters.push_back('|');
                    m_filters.append(types->itemText(i).toStdString());
                }
            if (path.empty())
                dialog.reject();
            else
                TypeNameAndAccept(dialog, path);
        });
    }
    int m_dialogs = 0;
    std::string m_title;
    // The filters joined with '|'. The text is not cleared between dialogs, so a test that
    // compares it should open one dialog.
    std::string m_filters;
};

// The first argument of LoadFrequencyData limits the work to a missing table, and the second asks
// for a file even when a path is known. Here the stored path leads nowhere, so the dialog opens
// without a message box, and the chosen file goes to the document, its pool and the global
// settings.
TEST_F(FrequencyDataTest, AMissingFileAsksAtOnceAndTheChosenOneIsTakenEverywhere) {
    CParameters& own = *m_doc->GetParameters();
    // The path is named but no file is written under it.
    own.m_frqDB = m_folder.File("gone.fr6").c_str();
    const std::string good = m_folder.Write("good.fr4", KmerFile(0));
    AnswerFileDialog(good);
    m_doc->LoadFrequencyData(TRUE, FALSE, TRUE);
    EXPECT_EQ(m_dialogs, 1);
    EXPECT_EQ(m_title, "Select Sequence Frequency Data");
    // The dialog names 6-mers and 7-mers, yet the 4-mer file chosen below it is accepted.
    EXPECT_EQ(m_filters, "6-mers (*.fr6)|7-mers (*.fr7)|All files (*.*)");
    ASSERT_NE(own.m_frqTable, nullptr);
    EXPECT_EQ(own.m_frqTable->GetK(), 4);
    EXPECT_EQ(own.m_frqTable->CountAt(255), 256);
    EXPECT_NE(m_doc->GetPool()->GetFrequencyTable(), nullptr);
    EXPECT_EQ(own.m_frqDB, good.c_str());
    EXPECT_EQ(m_viewers.Codes(), (std::vector<UINT>{NOTIFY_FREQUENCY_TABLE}));
    EXPECT_EQ(SubCodes(), (std::vector<LONG>{NOTIFY_FREQUENCY_TABLE}));
    EXPECT_EQ(m_global->m_frqDB, good.c_str());
    // Both settings point to one table object; they do not hold equal copies.
    EXPECT_EQ(m_global->m_frqTable, own.m_frqTable);
    EXPECT_TRUE(Modified(SG_SEARCH));
    EXPECT_TRUE(m_boxes.Calls().empty());

    // With the table there, asking again only when missing reads nothing.
    m_viewers.m_heard.clear();
    m_doc->LoadFrequencyData(TRUE, FALSE, TRUE);
    EXPECT_EQ(m_dialogs, 1);
    EXPECT_TRUE(m_viewers.m_heard.empty());
}

TEST_F(FrequencyDataTest, ABadFileIsReportedAskedOnceAndLeavesNoTable) {
    CParameters& own = *m_doc->GetParameters();
    // Well-formed rows, but just 2 of the 256 that a table of 4-mers needs.
    const std::string bad = m_folder.Write("bad.fr6", "1 AAAA 3\n2 AAAC 4\n");
    own.m_frqDB = bad.c_str();
    const std::string worse = m_folder.Write("worse.fr6", "no counts here\n");
    AnswerFileDialog(worse);
    m_doc->LoadFrequencyData(TRUE, FALSE, TRUE);
    EXPECT_EQ(m_dialogs, 1);
    // Both files were reported, the first before the dialog, the chosen one after it.
    ASSERT_EQ(m_boxes.Calls().size(), 2u);
    EXPECT_EQ(m_boxes.Calls()[0].text, "This file does not contain valid sequence frequency data:\n" + bad + ".");
    EXPECT_EQ(m_boxes.Calls()[1].text, "This file does not contain valid sequence frequency data:\n" + worse + ".");
    EXPECT_EQ(own.m_frqTable, nullptr);
    EXPECT_EQ(m_doc->GetPool()->GetFrequencyTable(), nullptr);
    // A failed choice must not replace the stored path, so this is still the first bad file and
    // not the one picked in the dialog.
    EXPECT_EQ(own.m_frqDB, bad.c_str());
    EXPECT_TRUE(m_viewers.m_heard.empty());
    EXPECT_TRUE(ParamChanges().empty());
    EXPECT_FALSE(Modified(SG_SEARCH));
}

TEST_F(FrequencyDataTest, CancelEndsItAndAKnownTableIsOnlyBuilt) {
    CParameters& own = *m_doc->GetParameters();
    own.m_frqDB = m_folder.File("gone.fr6").c_str();
    AnswerFileDialog("");
    m_doc->LoadFrequencyData(TRUE, FALSE, TRUE);
    EXPECT_EQ(m_dialogs, 1);
    EXPECT_EQ(own.m_frqTable, nullptr);
    EXPECT_TRUE(m_viewers.m_heard.empty());

    // Settings holding a table: only the pool's table is built, nothing read or asked.
    own.m_frqTable = new CFrqTable(&own, std::vector<WORD>(256, 7), 4);
    m_doc->LoadFrequencyData(TRUE, FALSE, TRUE);
    EXPECT_EQ(m_dialogs, 1);
    ASSERT_NE(m_doc->GetPool()->GetFrequencyTable(), nullptr);
    EXPECT_TRUE(m_viewers.m_heard.empty());
    EXPECT_TRUE(ParamChanges().empty());
}

TEST_F(FrequencyDataTest, ChoosingAnotherFileReplacesTheTableTheSamePathAnnouncesNoChange) {
    CParameters& own = *m_doc->GetParameters();
    const std::string first = m_folder.Write("first.fr4", KmerFile(0));
    own.m_frqDB = first.c_str();
    // Neither limited to a missing table nor told to ask, the call reads the file at the stored
    // path without a dialog.
    m_doc->LoadFrequencyData(FALSE, FALSE, TRUE);
    EXPECT_EQ(m_dialogs, 0);
    ASSERT_NE(own.m_frqTable, nullptr);
    EXPECT_EQ(own.m_frqTable->CountAt(0), 1);
    // The path did not change: the viewers hear of the table, the others nothing.
    EXPECT_EQ(m_viewers.Codes(), (std::vector<UINT>{NOTIFY_FREQUENCY_TABLE}));
    EXPECT_TRUE(ParamChanges().empty());

    // The bias of 1000 tells the tables apart: index 0 holds 1 in the first file and 1001 in the
    // second.
    const std::string second = m_folder.Write("second.fr4", KmerFile(1000));
    AnswerFileDialog(second);
    m_doc->LoadFrequencyData(FALSE, TRUE, TRUE);
    EXPECT_EQ(m_dialogs, 1);
    EXPECT_EQ(own.m_frqTable->CountAt(0), 1001);
    EXPECT_EQ(m_global->m_frqTable, own.m_frqTable);
    // The hub's list was not cleared after the first load, so a single entry also confirms that
    // the first load broadcast nothing.
    EXPECT_EQ(SubCodes(), (std::vector<LONG>{NOTIFY_FREQUENCY_TABLE}));
}

}  // namespace
