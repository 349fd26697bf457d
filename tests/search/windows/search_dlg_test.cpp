/*
 * Drives the search dialog through its controls and checks what it shows, what it keeps in its own
 * record and what it stores on OK. A test sets the engine's and the document's choices, then
 * RunSearch issues the command with steps that click controls, copy the state into local variables
 * and close the dialog; the remaining checks follow once it has gone. Clicks on the choices change
 * the dialog's record, so Cancel leaves the engine as it was, while OK stores the choices and
 * starts the search.
 */
#include "search/windows/search_dlg.h"

#include <string>
#include <vector>

#include "chemistry/common/chemistry_ids.h"
#include "chemistry/files/file_list.h"
#include "search/windows/search_params_sheet.h"
#include "search/windows/select_files_dlg.h"
#include "tests/search/windows/primer_search_fixture.h"
#include "tests/search/windows/search_status_driver.h"

namespace {

class SearchDialogTest : public PrimerSearchFixture {
protected:
    void SetUp() override {
        PrimerSearchFixture::SetUp();
        if (!m_doc)
            return;
        // Compatible pairs with every sub-search of complex substrates, marking.
        Engine().m_searchType = 0;
        // The default list for pairs with complex substrates: 0x0400 + 0x0200 + 0x0100 + 0x0080 +
        // 0x0020 + 0x0007.
        Engine().m_searchList = 0x07A7;
        Engine().m_mark = 1;
        Engine().m_searchUpper = Engine().m_searchLower = 1;
        Own().m_complexSubstrate = 1;
    }
    // Runs the search command with the steps on its dialog.
    void RunSearch(std::function<void(CSearchDlg&)> steps) {
        // The steps are handed over before the command, because the command comes back once the
        // dialog has closed. They therefore have to end with a click on OK or Cancel.
        WhenDialogRuns<CSearchDlg>(std::move(steps));
        Command(ID_SEARCH_PRIMERS);
    }
    // The document's list of the slot, made empty (the settings of a program that has
    // read its settings file always have both).
    static CFileList& EmptyList(CFileList*& slot, UINT section) {
        // The slot is a reference to the settings' own pointer, so the old list is freed and the
        // new one belongs to the settings; callers must not delete what is returned.
        delete slot;
        slot = new CFileList(section);
        return *slot;
    }
    static bool Checked(const CSearchDlg& dialog, UINT id) {
        return dialog.IsDlgButtonChecked(static_cast<int>(id)) != 0;
    }
};

TEST_F(SearchDialogTest, OpensOnTheEnginesChoicesWithTheLabelsOfTheType) {
    struct Case {
        BYTE type;
        WORD list;
        BYTE mark;
        UINT radio;
        bool strandsEnabled;
        bool complexEnabled;
        const char* consensus;
        const char* falsePriming;
    };
    const Case cases[] = {
        {0, 0x07A7, 1, IDC_SD_PAIRS, true, true, "&Consensus Primers", "Elimi&nate False Priming Tarnunucleotides"},
        {3, 0x03A5, 0, IDC_SD_SEQUENCING, true, false, "&Consensus Primers",
         "Elimi&nate False Priming Tarnunucleotides"},
        {4, 0x03A4, 1, IDC_SD_PROBES, true, false, "&Consensus Probes", "Elimi&nate Homologous Probes"},
    };
    for (const Case& c : cases) {
        Engine().m_searchType = c.type;
        Engine().m_searchList = c.list;
        Engine().m_mark = c.mark;
        std::vector<bool> boxes;
        bool strands = false, complex = false, mark = false, radio = false;
        std::string consensus, falsePriming;
        RunSearch([&](CSearchDlg& dialog) {
            // The controls are read in the order of the bits 0x0001 to 0x0400 further down. The
            // two lists have to stay in step, since the vectors are compared place by place.
            for (const UINT id : {IDC_SD_DUPLEX_FREE, IDC_SD_END_STABILITY, IDC_SD_GC_CLAMP, IDC_SD_FALSE_PRIMING,
                                  IDC_SD_WITHIN_LIMITS, IDC_SD_HAIRPIN_FREE, IDC_SD_REPEATS, IDC_SD_FREQUENT})
                boxes.push_back(Checked(dialog, id));
            radio = Checked(dialog, c.radio);
            mark = Checked(dialog, IDC_SD_MARK);
            strands = IsEnabled(dialog, IDC_SD_PLUS) && IsEnabled(dialog, IDC_SD_MINUS);
            complex = IsEnabled(dialog, IDC_SD_COMPLEX);
            consensus = dialog.GetDlgItemText(IDC_SD_CONSENSUS).str();
            falsePriming = dialog.GetDlgItemText(IDC_SD_FALSE_PRIMING).str();
            ClickButton(dialog, IDCANCEL);
        });
        std::vector<bool> expected;
        for (const WORD bit : {0x0001, 0x0002, 0x0004, 0x0020, 0x0080, 0x0100, 0x0200, 0x0400})
            expected.push_back((c.list & bit) != 0);
        EXPECT_EQ(boxes, expected) << int(c.type);
        EXPECT_TRUE(radio) << int(c.type);
        EXPECT_EQ(mark, c.mark != 0) << int(c.type);
        EXPECT_EQ(strands, c.strandsEnabled) << int(c.type);
        EXPECT_EQ(complex, c.complexEnabled) << int(c.type);
        EXPECT_EQ(consensus, c.consensus) << int(c.type);
        EXPECT_EQ(falsePriming, c.falsePriming) << int(c.type);
    }
    // Cancel took nothing.
    EXPECT_EQ(Engine().m_searchType, 4);
    EXPECT_EQ(Engine().GetSearchState(), 0);
}

TEST_F(SearchDialogTest, APrimerTypeWithoutItsPrimerOpensAsCompatiblePairs) {
    Engine().m_searchType = 1;
    Engine().m_searchList = 0x0001;
    Engine().m_searchUpper = 0;
    // The starting values differ from the expected ones, so the test cannot pass if the dialog
    // never runs its steps.
    bool pairs = false, plus = false, minus = false;
    WORD list = 0;
    RunSearch([&](CSearchDlg& dialog) {
        pairs = Checked(dialog, IDC_SD_PAIRS);
        plus = Checked(dialog, IDC_SD_PLUS);
        minus = Checked(dialog, IDC_SD_MINUS);
        list = dialog.m_pRecord->conditions.m_searchList;
        ClickButton(dialog, IDCANCEL);
    });
    EXPECT_TRUE(pairs);
    EXPECT_TRUE(plus);
    EXPECT_TRUE(minus);
    // The stored list 0x0001 is dropped along with the type, and the full default for pairs takes
    // its place.
    EXPECT_EQ(list, 0x07A7);
}

TEST_F(SearchDialogTest, ATypeTakesItsDefaultsAndItsEnabledStates) {
    struct Case {
        BYTE complex;
        UINT radio;
        WORD list;
        WORD lock;
        BYTE plus, minus;
        bool strandsEnabled, complexEnabled;
    };
    // Complex substrates add 0x0002, so sequencing gets 0x03A7 with the box on and 0x03A5 with it
    // off. The with-upper and with-lower types switch off the strand they are named for and
    // disable the strand box; probes leave out both 0x0001 and 0x0002.
    const Case cases[] = {
        {1, IDC_SD_WITH_UPPER, 0x07A7, 0x5FF6, 0, 1, false, true},
        {1, IDC_SD_WITH_LOWER, 0x07A7, 0x5FF6, 1, 0, false, true},
        {1, IDC_SD_SEQUENCING, 0x03A7, 0x5FF6, 1, 1, true, false},
        {0, IDC_SD_SEQUENCING, 0x03A5, 0x5FF6, 1, 1, true, false},
        {1, IDC_SD_PROBES, 0x03A4, 0x5FFE, 1, 1, true, false},
        // The type already chosen changes no bit.
        {1, IDC_SD_PAIRS, 0x07A7, 0x1234, 1, 1, true, true},
    };
    for (const Case& c : cases) {
        Own().m_complexSubstrate = c.complex;
        // Set anew for each case, so 0x1234 coming back in the last one proves that the lock was
        // left alone. The Cancel that ends a case keeps the engine on pairs for the next.
        Engine().m_searchLock = 0x1234;
        WORD list = 0, lock = 0;
        BYTE plus = 9, minus = 9;
        bool strands = false, complex = false;
        RunSearch([&](CSearchDlg& dialog) {
            ClickButton(dialog, c.radio);
            list = dialog.m_pRecord->conditions.m_searchList;
            lock = dialog.m_pRecord->conditions.m_searchLock;
            plus = dialog.m_pRecord->plusStrand;
            minus = dialog.m_pRecord->minusStrand;
            strands = IsEnabled(dialog, IDC_SD_PLUS);
            complex = IsEnabled(dialog, IDC_SD_COMPLEX);
            ClickButton(dialog, IDCANCEL);
        });
        EXPECT_EQ(list, c.list) << c.radio << " " << int(c.complex);
        EXPECT_EQ(lock, c.lock) << c.radio;
        EXPECT_EQ(plus, c.plus) << c.radio;
        EXPECT_EQ(minus, c.minus) << c.radio;
        EXPECT_EQ(strands, c.strandsEnabled) << c.radio;
        EXPECT_EQ(complex, c.complexEnabled) << c.radio;
    }
}

TEST_F(SearchDialogTest, BackToPairsSwitchesBothStrandsOnAndComplexFollowsTheBox) {
    bool plusAfterUpper = true, plusAfterPairs = false;
    WORD withoutComplex = 0;
    RunSearch([&](CSearchDlg& dialog) {
        ClickButton(dialog, IDC_SD_WITH_UPPER);
        plusAfterUpper = Checked(dialog, IDC_SD_PLUS);
        ClickButton(dialog, IDC_SD_PAIRS);
        plusAfterPairs = Checked(dialog, IDC_SD_PLUS) && Checked(dialog, IDC_SD_MINUS);
        ClickButton(dialog, IDC_SD_COMPLEX);
        // For pairs the box governs two bits: 0x07A7 less 0x0400 and 0x0002 is 0x03A5.
        withoutComplex = dialog.m_pRecord->conditions.m_searchList;
        ClickButton(dialog, IDCANCEL);
    });
    EXPECT_FALSE(plusAfterUpper);
    EXPECT_TRUE(plusAfterPairs);
    EXPECT_EQ(withoutComplex, 0x03A5);
}

TEST_F(SearchDialogTest, DefaultsClearTheMultiFileOptionsAndKeepMarkAndComplex) {
    Engine().m_searchType = 4;
    // 0x0011 includes 0x0010, a consensus option that works on files; Defaults must clear it and
    // give the probe list 0x03A4.
    Engine().m_searchList = 0x0011;
    Engine().m_mark = 0;
    Own().m_complexSubstrate = 0;
    WORD list = 0;
    bool unmark = false, complex = true;
    RunSearch([&](CSearchDlg& dialog) {
        ClickButton(dialog, IDC_SD_DEFAULTS);
        list = dialog.m_pRecord->conditions.m_searchList;
        unmark = Checked(dialog, IDC_SD_UNMARK);
        complex = Checked(dialog, IDC_SD_COMPLEX);
        ClickButton(dialog, IDCANCEL);
    });
    EXPECT_EQ(list, 0x03A4);
    EXPECT_TRUE(unmark);
    EXPECT_FALSE(complex);
}

TEST_F(SearchDialogTest, ConsensusWithoutFilesAsksForThemAtOnce) {
    EmptyList(Own().m_consensusFiles, IDS_CONSENSUS_FILE_LIST);
    bool asked = false, checked = true, filesButton = true;
    RunSearch([&](CSearchDlg& dialog) {
        // Registered before the click, because the click itself opens the file dialog and returns
        // after it closes. Cancelling with the list still empty takes the check mark off again.
        WhenDialogRuns<CSelectFilesDlg>([&](CSelectFilesDlg& files) {
            asked = true;
            ClickButton(files, IDCANCEL);
        });
        ClickButton(dialog, IDC_SD_CONSENSUS);
        checked = Checked(dialog, IDC_SD_CONSENSUS);
        filesButton = IsEnabled(dialog, IDC_SD_CONSENSUS_FILES);
        ClickButton(dialog, IDCANCEL);
    });
    EXPECT_TRUE(asked);
    EXPECT_FALSE(checked);
    EXPECT_FALSE(filesButton);
}

TEST_F(SearchDialogTest, AListWithFilesKeepsTheBoxAndItsButtonOn) {
    const std::string file = m_folder.Write("other.seq", "ACGTACGTACGTACGTACGTACGT\n");
    // The file is really written, because the dialog drops entries whose file is missing, as the
    // next test shows.
    EmptyList(Own().m_fpsFiles, IDS_FPS_FILE_LIST).InsertAt(0, file.c_str(), 0);
    Engine().m_searchList = 0x07A7 | 0x0040;
    bool checked = false, button = false, offButton = true;
    RunSearch([&](CSearchDlg& dialog) {
        checked = Checked(dialog, IDC_SD_OTHER_FILES);
        button = IsEnabled(dialog, IDC_SD_OTHER_FILES_BUTTON);
        ClickButton(dialog, IDC_SD_OTHER_FILES);
        offButton = IsEnabled(dialog, IDC_SD_OTHER_FILES_BUTTON);
        ClickButton(dialog, IDCANCEL);
    });
    EXPECT_TRUE(checked);
    EXPECT_TRUE(button);
    EXPECT_FALSE(offButton);
    // A list that lost no file and was not replaced stays the settings' own.
    EXPECT_EQ(Own().m_fpsFiles->GetCount(), 1);
}

TEST_F(SearchDialogTest, AMissingFileLeavesTheListAndTheGlobalOneTakesACopy) {
    m_global.m_savePrefs = 1;
    // The path is made but no file is written, so the entry goes even though the dialog is
    // cancelled. The global settings need a list of their own: EmptyList deletes the document's
    // list, which would leave a shared pointer dangling.
    EmptyList(Own().m_consensusFiles, IDS_CONSENSUS_FILE_LIST).InsertAt(0, m_folder.File("gone.seq").c_str(), 0);
    RunSearch([](CSearchDlg& dialog) { ClickButton(dialog, IDCANCEL); });
    EXPECT_EQ(Own().m_consensusFiles->GetCount(), 0);
    ASSERT_NE(m_global.m_consensusFiles, nullptr);
    EXPECT_NE(m_global.m_consensusFiles, Own().m_consensusFiles);
    EXPECT_EQ(m_global.m_consensusFiles->GetCount(), 0);
}

TEST_F(SearchDialogTest, OkStoresTheChoicesAndRunsTheSearch) {
    NarrowTheRanges();
    m_global.m_savePrefs = 1;
    m_global.m_applyToCurrent = 0;
    WhenTheSearchRunsFinishIt(*m_doc, m_hub);
    RunSearch([](CSearchDlg& dialog) {
        // The type has to be clicked first, since choosing it resets the list to 0x03A7 and
        // switches both strands on. The next two clicks turn off the - strand and 0x0100, which
        // leaves 0x02A7.
        ClickButton(dialog, IDC_SD_SEQUENCING);
        ClickButton(dialog, IDC_SD_MINUS);
        ClickButton(dialog, IDC_SD_HAIRPIN_FREE);
        ClickButton(dialog, IDOK);
    });
    const WORD list = 0x03A7 & ~0x0100;
    EXPECT_EQ(Engine().m_searchType, 3);
    EXPECT_EQ(Engine().m_searchList, list);
    EXPECT_EQ(Engine().m_searchUpper, 1);
    EXPECT_EQ(Engine().m_searchLower, 0);
    EXPECT_EQ(Own().m_searchMethod, 3);
    EXPECT_EQ(Own().m_searchList, list);
    EXPECT_EQ(Own().m_searchLower, 0);
    EXPECT_EQ(m_global.m_searchMethod, 3);
    EXPECT_EQ(m_global.m_searchList, list);
    // One notice covers the whole change, not one for each stored field.
    EXPECT_EQ(m_hubHeard.m_subCodes, (std::vector<DWORD>{NOTIFY_SEARCH_PARAMS}));
    // The search ran to its end on the + strand only.
    EXPECT_NE(Engine().GetSearchState(), SEARCH_RUNNING);
    EXPECT_GT(Search().GetTable(0).GetCount(), 0);
    EXPECT_EQ(Search().GetTable(1).GetCount(), 0);
    for (LONG i = 0; i < Search().GetTable(0).GetSize(); ++i)
        if (Search().GetTable(0).Test(i)) {
            EXPECT_GE(i, 300);
            EXPECT_LE(i, 420);
        }
}

TEST_F(SearchDialogTest, ParametersOpenTheSheetOnTheDialogsChoices) {
    std::string method;
    bool rangesOpened = false;
    RunSearch([&](CSearchDlg& dialog) {
        // Probes is chosen in the dialog while the engine still holds type 0, so the sheet's
        // method line proves that it was opened on the dialog's choices.
        ClickButton(dialog, IDC_SD_PROBES);
        WhenDialogRuns<CSearchParametersDlg>([&](CSearchParametersDlg& sheet) {
            method = sheet.GetDlgItemText(IDC_SP_METHOD).str();
            ClickButton(sheet, IDCANCEL);
        });
        ClickButton(dialog, IDC_SD_PARAMETERS);
        WhenDialogRuns<CDialog>([&](CDialog&) { rangesOpened = m_doc->m_rangesDialogOpen != 0; });
        ClickButton(dialog, IDC_SD_RANGES);
        ClickButton(dialog, IDCANCEL);
    });
    EXPECT_EQ(method, "Search Method: Hybridization Probes");
    EXPECT_TRUE(rangesOpened);
    EXPECT_EQ(Engine().m_searchType, 0);
}

}  // namespace
