#include "search/windows/search_params_sheet.h"

#include <QComboBox>
#include <cmath>
#include <string>
#include <vector>

#include "chemistry/sequence/frequency_table.h"
#include "chemistry/sequence/score_table.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/picture_resources.h"
#include "tests/search/windows/primer_search_fixture.h"
#include "tests/support/file_dialog_driver.h"

namespace {

constexpr UINT kPage2Locks[] = {1232, 1233, 1099, 1100, 1101, 1102, 1103, 1121};
constexpr UINT kPage3Locks[] = {1122, 1123, 1128, 1124, 1125, 1126, 1127};
constexpr WORD kPage2Bits[] = {0x0001, 0x0002, 0x0004, 0x0008, 0x0010, 0x0020, 0x0040, 0x0080};
constexpr WORD kPage3Bits[] = {0x0100, 0x0200, 0x0400, 0x0800, 0x1000, 0x2000, 0x4000};

class SearchSheetTest : public PrimerSearchFixture {
protected:
    // Runs the Search Parameters command with the steps on its sheet.
    void Sheet(std::function<void(CSearchParametersDlg&)> steps) {
        WhenDialogRuns<CSearchParametersDlg>(std::move(steps));
        Command(ID_SEARCH_PARAMETERS);
    }
    static CWnd& Page(CSearchParametersDlg& sheet, int index) {
        sheet.SetActivePage(index);
        return *sheet.GetPage(index);
    }
    static std::string Text(CWnd& page, UINT id) { return page.GetDlgItemText(static_cast<int>(id)).str(); }
    static void Type(CWnd& page, UINT id, const char* text) { page.SetDlgItemText(static_cast<int>(id), text); }
    static bool Shown(CWnd& page, UINT id) {
        const CWnd* control = page.GetDlgItem(static_cast<int>(id));
        return control && control->IsWindowVisible();
    }
    static void ChooseStringency(CWnd& page, int index) {
        auto* combo = dynamic_cast<CComboBox*>(page.GetDlgItem(IDC_SP_STRINGENCY));
        ASSERT_NE(combo, nullptr);
        // As the user chooses: the selection changes on screen.
        qobject_cast<QComboBox*>(combo->GetWidget())->setCurrentIndex(index);
    }
    // Whether each lock button of the page shows the unlocked picture, and is enabled.
    static std::vector<std::pair<bool, bool>> Locks(CWnd& page, const UINT* ids, int count) {
        std::vector<std::pair<bool, bool>> locks;
        const UINT unlocked = NamedPictureId(PictureKind::bitmap, "UNLOCKEDU");
        for (int i = 0; i < count; ++i) {
            auto* button = dynamic_cast<CBitmapButton*>(page.GetDlgItem(static_cast<int>(ids[i])));
            EXPECT_NE(button, nullptr) << ids[i];
            if (!button)
                continue;
            EXPECT_TRUE(button->GetUpPictureId() == unlocked || button->GetUpPictureId() == 181u) << ids[i];
            locks.emplace_back(button->GetUpPictureId() == unlocked, button->IsWindowEnabled() != FALSE);
        }
        return locks;
    }
};

TEST_F(SearchSheetTest, ThePagesShowTheEnginesConditions) {
    Engine().m_searchType = 0;
    std::string method, rangeLabel, mainName, mainUnit;
    std::vector<std::string> page2, page3;
    std::string pairs;
    int stringency = -1;
    Sheet([&](CSearchParametersDlg& sheet) {
        method = sheet.GetDlgItemText(IDC_SP_METHOD).str();
        CWnd& first = Page(sheet, 0);
        pairs = Text(first, IDC_SP_PAIR_LIMIT);
        stringency = dynamic_cast<CComboBox*>(first.GetDlgItem(IDC_SP_STRINGENCY))->GetCurSel();
        CWnd& second = Page(sheet, 1);
        for (const UINT id : {IDC_SP_TARNU_LENGTH, IDC_SP_DIM_LIM, IDC_SP_MAX_OK, IDC_SP_CHECKED, IDC_SP_STAB_WEAK,
                              IDC_SP_STAB_STRONG, IDC_SP_GC_CLAMP, IDC_SP_LOOP})
            page2.push_back(Text(second, id));
        rangeLabel = Text(second, IDC_SP_MAIN_RANGE);
        mainName = Text(second, IDC_SP_MAIN_NAME);
        mainUnit = Text(second, IDC_SP_MAIN_UNIT);
        CWnd& third = Page(sheet, 2);
        for (const UINT id : {IDC_SP_FP_EFF, IDC_SP_CONSENSUS_EFF, IDC_SP_HOMOLOGY, IDC_SP_CONSENSUS_HOMOLOGY,
                              IDC_SP_REPEATS, IDC_SP_MAX_DEGENERACY, IDC_SP_FRQ_THRESHOLD})
            page3.push_back(Text(third, id));
        ClickButton(sheet, IDCANCEL);
    });
    EXPECT_EQ(method, "Search Method: Compatible Pairs");
    EXPECT_EQ(pairs, "3000");
    EXPECT_EQ(stringency, Engine().m_stringency);
    const std::string length = std::to_string(Pool().GetTarnuLength());
    const std::string checked = std::to_string(Pool().GetTarnuLength() - Engine().m_from5);
    EXPECT_EQ(page2, (std::vector<std::string>{length, "-3.5", std::to_string(Engine().m_maxOK), checked, "-5.5",
                                               "-9.8", "-10.0", "0.0"}));
    const CScoreTable& main = *Pool().GetMainTable();
    CString range;
    range.Format("[%.1f to %.1f]:", static_cast<double>(main.GetMinimum()), static_cast<double>(main.GetMaximum()));
    EXPECT_EQ(rangeLabel, range.str());
    // The sample opens on its Tm graph.
    EXPECT_EQ(main.GetKind(), CScoreTable::meltingTemp);
    EXPECT_EQ(mainName, "Tm");
    EXPECT_EQ(mainUnit,
              "\xC2\xB0"
              "C");
    EXPECT_EQ(page3[0], std::to_string(Engine().m_fpEff));
    EXPECT_EQ(page3[3], std::to_string(Engine().m_consensusHomology));
    EXPECT_EQ(page3[4], std::to_string(Engine().m_seqRepeats));
    EXPECT_EQ(page3[6], std::to_string(Engine().m_frqThreshold));
    EXPECT_EQ(m_doc->m_parametersSheetOpen, 0);
}

TEST_F(SearchSheetTest, BadEntriesKeepTheSheetOpenWithTheirMessage) {
    struct Case {
        int page;
        UINT id;
        const char* typed;
        std::string message;
    };
    const Case cases[] = {
        {0, IDC_SP_PAIR_LIMIT, "99", "Please enter an integer between 100 and 100000."},
        {1, IDC_SP_TARNU_LENGTH, "1", "Please enter an integer between 2 and 200."},
        {1, IDC_SP_DIM_LIM, "0.5", "Choose value less or equal to 0.000000."},
        {1, IDC_SP_GC_CLAMP, "0.5", "Choose value less or equal to 0.000000."},
        // The stronger stability limit may not be above the weaker one.
        {1, IDC_SP_STAB_STRONG, "-5.0", "Choose value less or equal to -5.500000."},
        // A Tm range counts up from 0.
        {1, IDC_SP_MAIN_LOWER, "-1", "Choose value greater or equal to 0.000000. "},
        {1, IDC_SP_MAX_OK, "300",
         "Please enter an integer between 0 and " + std::to_string(Pool().GetTarnuLength()) + "."},
        {2, IDC_SP_FP_EFF, "1001", "Please enter an integer between 0 and 1000."},
        {2, IDC_SP_HOMOLOGY, "101", "Please enter an integer between 0 and 100."},
        {2, IDC_SP_REPEATS, "1", "Choose value greater or equal to 2. "},
        {2, IDC_SP_REPEATS, "300", "Please enter an integer between 0 and 255."},
        {2, IDC_SP_MAX_DEGENERACY, "0", "Please enter an integer between 1 and 100000."},
        {2, IDC_SP_FRQ_THRESHOLD, "-1", "Choose value greater or equal to 0. "},
        {2, IDC_SP_FRQ_THRESHOLD, "many", "Please enter an integer."},
    };
    for (const Case& c : cases) {
        bool stayed = false;
        Sheet([&](CSearchParametersDlg& sheet) {
            CWnd& page = Page(sheet, c.page);
            Type(page, c.id, c.typed);
            ClickButton(sheet, IDOK);
            stayed = !sheet.HasEnded();
            ClickButton(sheet, IDCANCEL);
        });
        EXPECT_TRUE(stayed) << c.typed;
        EXPECT_EQ(m_boxes.LastText(), c.message) << c.id << " " << c.typed;
    }
    EXPECT_FALSE(m_codes.Heard(NOTIFY_LIMITS));
}

TEST_F(SearchSheetTest, OkTakesThePagesIntoTheEngineAndTheSettings) {
    Sheet([&](CSearchParametersDlg& sheet) {
        Type(Page(sheet, 0), IDC_SP_PAIR_LIMIT, "500");
        CWnd& second = Page(sheet, 1);
        Type(second, IDC_SP_GC_CLAMP, "-7.26");
        Type(second, IDC_SP_DIM_LIM, "-4");
        CWnd& third = Page(sheet, 2);
        Type(third, IDC_SP_CONSENSUS_HOMOLOGY, "90");
        Type(third, IDC_SP_FP_EFF, "200");
        ClickButton(sheet, IDOK);
    });
    EXPECT_EQ(Engine().m_maxPair, 500);
    EXPECT_FLOAT_EQ(Engine().m_gcClamp, -7.3f);
    EXPECT_FLOAT_EQ(Own().m_dimLim, -4.0f);
    EXPECT_EQ(Engine().m_consensusHomology, 90);
    EXPECT_EQ(Own().m_consensusHomology, 90);
    EXPECT_EQ(Engine().m_fpEff, 200);
    EXPECT_TRUE(m_codes.Heard(NOTIFY_LIMITS));
    EXPECT_TRUE(m_codes.Heard(NOTIFY_SEARCH_CONDITIONS));
    // Values typed between two levels' take the level they reach.
    EXPECT_EQ(Own().m_searchStringency, Engine().m_stringency);
}

TEST_F(SearchSheetTest, ATypedGraphRangeBecomesTheMainTablesLimits) {
    const CScoreTable& main = *Pool().GetMainTable();
    const float lower = std::ceil(main.GetMinimum()) + 1.0f;
    const float upper = std::floor(main.GetMaximum()) - 1.0f;
    ASSERT_LT(lower, upper);
    const float relativeLower = Own().m_valLThrFactor;
    Sheet([&](CSearchParametersDlg& sheet) {
        CWnd& second = Page(sheet, 1);
        Type(second, IDC_SP_MAIN_LOWER, std::to_string(lower).c_str());
        Type(second, IDC_SP_MAIN_UPPER, std::to_string(upper).c_str());
        // Left for another page before OK.
        Page(sheet, 2);
        ClickButton(sheet, IDOK);
    });
    const float span = main.GetMaximum() - main.GetMinimum();
    EXPECT_NEAR(Own().m_valLThrFactor, (lower - main.GetMinimum()) / span, 1e-5);
    EXPECT_NEAR(Own().m_valUThrFactor, (main.GetMaximum() - upper) / span, 1e-5);
    EXPECT_NE(Own().m_valLThrFactor, relativeLower);
    float tableUpper = 0, tableLower = 0;
    main.GetThresholds(tableUpper, tableLower);
    EXPECT_NEAR(tableLower, lower, 1e-3);
    EXPECT_NEAR(tableUpper, upper, 1e-3);
    EXPECT_NEAR(Engine().m_mainThresholds[THR_LOWER], lower, 1e-3);
}

TEST_F(SearchSheetTest, CustomizedDisablesDefaultsAndAStringencySetsEveryLevel) {
    bool defaultsAfterCustomized = true, defaultsAfterLow = false, reopened = true;
    std::array<BYTE, kStringencyParameterCount> levels{};
    Sheet([&](CSearchParametersDlg& sheet) {
        CWnd& first = Page(sheet, 0);
        ChooseStringency(first, 4);
        defaultsAfterLow = IsEnabled(sheet, IDC_SP_DEFAULTS);
        levels = sheet.m_pRecord->conditions.m_levels;
        ChooseStringency(first, 6);
        defaultsAfterCustomized = IsEnabled(sheet, IDC_SP_DEFAULTS);
        ClickButton(sheet, IDOK);
    });
    std::array<BYTE, kStringencyParameterCount> four{};
    four.fill(4);
    EXPECT_EQ(levels, four);
    EXPECT_TRUE(defaultsAfterLow);
    EXPECT_FALSE(defaultsAfterCustomized);
    EXPECT_EQ(Own().m_searchStringency, 6);
    Sheet([&](CSearchParametersDlg& sheet) {
        reopened = IsEnabled(sheet, IDC_SP_DEFAULTS);
        ClickButton(sheet, IDCANCEL);
    });
    EXPECT_FALSE(reopened);
}

TEST_F(SearchSheetTest, LengthsAreMatchedByTmOrByEfficiencyOnly) {
    Own().m_adjustLenTm = 1;
    Own().m_adjustLenPE = 0;
    bool tm = true, pe = false;
    Sheet([&](CSearchParametersDlg& sheet) {
        CWnd& first = Page(sheet, 0);
        ClickButton(first, IDC_SP_MATCH_PE);
        tm = first.IsDlgButtonChecked(IDC_SP_MATCH_TM) != 0;
        pe = first.IsDlgButtonChecked(IDC_SP_MATCH_PE) != 0;
        ClickButton(sheet, IDOK);
    });
    EXPECT_FALSE(tm);
    EXPECT_TRUE(pe);
    EXPECT_EQ(Own().m_adjustLenTm, 0);
    EXPECT_EQ(Own().m_adjustLenPE, 1);
    EXPECT_EQ(Engine().m_adjustLenPE, 1);
}

TEST_F(SearchSheetTest, ANewTarnuLengthTakesEffectAtOnceAndCancelTakesItBack) {
    struct Case {
        const char* length;
        bool tmEnabled, peEnabled;
    };
    const Case cases[] = {{"51", false, false}, {"31", true, false}, {"30", true, true}};
    const std::int16_t before = Pool().GetTarnuLength();
    const short maxOK = Own().m_maxOK;
    for (const Case& c : cases) {
        Own().m_adjustLenTm = 1;
        Own().m_adjustLenPE = 0;
        std::int16_t during = 0;
        WORD from5 = 0;
        std::string checked;
        bool tm = false, pe = false, tmChecked = true;
        m_codes.m_heard.clear();
        Sheet([&](CSearchParametersDlg& sheet) {
            CWnd& second = Page(sheet, 1);
            FocusControl(second.GetDlgItem(IDC_SP_TARNU_LENGTH));
            Type(second, IDC_SP_TARNU_LENGTH, c.length);
            FocusControl(second.GetDlgItem(IDC_SP_GC_CLAMP));
            during = Pool().GetTarnuLength();
            from5 = Engine().m_from5;
            checked = Text(second, IDC_SP_CHECKED);
            CWnd& first = Page(sheet, 0);
            tm = IsEnabled(first, IDC_SP_MATCH_TM);
            pe = IsEnabled(first, IDC_SP_MATCH_PE);
            tmChecked = first.IsDlgButtonChecked(IDC_SP_MATCH_TM) != 0;
            ClickButton(sheet, IDCANCEL);
        });
        EXPECT_EQ(during, std::atoi(c.length)) << c.length;
        const auto length = static_cast<std::int16_t>(std::atoi(c.length));
        EXPECT_EQ(from5, From5ForLevel(length, Engine().m_searchType, Engine().Level(SP_FROM5))) << c.length;
        EXPECT_EQ(checked, std::to_string(length - from5)) << c.length;
        EXPECT_EQ(tm, c.tmEnabled) << c.length;
        EXPECT_EQ(pe, c.peEnabled) << c.length;
        EXPECT_EQ(tmChecked, c.tmEnabled) << c.length;
        // Cancel: the length, the dimer limit it lowered and the matching come back.
        EXPECT_EQ(Pool().GetTarnuLength(), before) << c.length;
        EXPECT_EQ(Own().m_maxOK, maxOK) << c.length;
        EXPECT_EQ(Engine().m_maxOK, maxOK) << c.length;
        EXPECT_EQ(Own().m_adjustLenTm, 1) << c.length;
        EXPECT_TRUE(m_codes.Heard(NOTIFY_TARNU_LENGTH)) << c.length;
    }
    // OK keeps the new length.
    Sheet([&](CSearchParametersDlg& sheet) {
        CWnd& second = Page(sheet, 1);
        FocusControl(second.GetDlgItem(IDC_SP_TARNU_LENGTH));
        Type(second, IDC_SP_TARNU_LENGTH, "25");
        FocusControl(second.GetDlgItem(IDC_SP_GC_CLAMP));
        ClickButton(sheet, IDOK);
    });
    EXPECT_EQ(Pool().GetTarnuLength(), 25);
    EXPECT_EQ(Engine().m_tarnuLength, 25);
}

TEST_F(SearchSheetTest, LocksFollowTheMaskWhileTheStringencyChangesByItself) {
    Own().m_autoAdjust = 0;
    Engine().m_searchLock = 0x5FF6;
    std::vector<std::pair<bool, bool>> off2, off3, on2, on3;
    Sheet([&](CSearchParametersDlg& sheet) {
        off2 = Locks(Page(sheet, 1), kPage2Locks, 8);
        off3 = Locks(Page(sheet, 2), kPage3Locks, 7);
        ClickButton(Page(sheet, 0), IDC_SP_AUTO_ADJUST);
        on2 = Locks(Page(sheet, 1), kPage2Locks, 8);
        on3 = Locks(Page(sheet, 2), kPage3Locks, 7);
        // A click toggles the lock at once.
        ClickButton(Page(sheet, 1), 1233);
        ClickButton(sheet, IDOK);
    });
    for (const auto& [unlocked, enabled] : off2) {
        EXPECT_FALSE(unlocked);
        EXPECT_FALSE(enabled);
    }
    for (const auto& [unlocked, enabled] : off3) {
        EXPECT_FALSE(unlocked);
        EXPECT_FALSE(enabled);
    }
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(on2[static_cast<std::size_t>(i)].first, (0x5FF6 & kPage2Bits[i]) != 0) << i;
        EXPECT_EQ(on2[static_cast<std::size_t>(i)].second, kPage2Locks[i] != 1232) << i;
    }
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(on3[static_cast<std::size_t>(i)].first, (0x5FF6 & kPage3Bits[i]) != 0) << i;
        EXPECT_EQ(on3[static_cast<std::size_t>(i)].second, kPage3Locks[i] != 1126) << i;
    }
    EXPECT_EQ(Own().m_autoAdjust, 1);
    EXPECT_EQ(Engine().m_autoAdjust, 1);
    EXPECT_EQ(Engine().m_searchLock, 0x5FF6 ^ 0x0002);
    EXPECT_EQ(Own().m_searchLock, 0x5FF6 ^ 0x0002);
}

TEST_F(SearchSheetTest, MarkersShowTheRowsTheChosenChecksUse) {
    struct Case {
        BYTE type;
        WORD list;
        std::vector<bool> page3;  // rows 1-8
        bool dimerRows;
    };
    const Case cases[] = {
        {4, 0x0020, {false, false, true, false, false, true, false, false}, false},
        {3, 0x0040 | 0x0400, {true, false, false, false, false, true, true, true}, false},
        {0, 0x0008 | 0x0200, {false, true, false, false, true, true, false, false}, true},
        {3, 0x0001, {false, false, false, false, false, true, false, false}, true},
    };
    for (const Case& c : cases) {
        Engine().m_searchType = c.type;
        Engine().m_searchList = c.list;
        std::vector<bool> page3;
        bool dimers = false;
        Sheet([&](CSearchParametersDlg& sheet) {
            CWnd& second = Page(sheet, 1);
            dimers = Shown(second, 1235) && Shown(second, 1236) && Shown(second, 1237);
            CWnd& third = Page(sheet, 2);
            for (const UINT id : {1242, 1243, 1251, 1244, 1245, 1246, 1247, 1248})
                page3.push_back(Shown(third, id));
            ClickButton(sheet, IDCANCEL);
        });
        EXPECT_EQ(page3, c.page3) << int(c.type) << " " << c.list;
        EXPECT_EQ(dimers, c.dimerRows) << int(c.type) << " " << c.list;
    }
}

TEST_F(SearchSheetTest, DefaultsSetTheStringencysValuesAndThePairLimit) {
    std::string gcClamp, pairs, repeats;
    Sheet([&](CSearchParametersDlg& sheet) {
        Type(Page(sheet, 0), IDC_SP_PAIR_LIMIT, "700");
        CWnd& second = Page(sheet, 1);
        Type(second, IDC_SP_GC_CLAMP, "-1.0");
        CWnd& third = Page(sheet, 2);
        Type(third, IDC_SP_REPEATS, "9");
        ClickButton(sheet, IDC_SP_DEFAULTS);
        repeats = Text(third, IDC_SP_REPEATS);
        gcClamp = Text(Page(sheet, 1), IDC_SP_GC_CLAMP);
        pairs = Text(Page(sheet, 0), IDC_SP_PAIR_LIMIT);
        ClickButton(sheet, IDCANCEL);
    });
    SearchConditionRecord expected;
    m_doc->FillSearchConditionRecord(expected);
    Engine().ApplyStringency(expected);
    EXPECT_EQ(pairs, "3000");
    EXPECT_EQ(repeats, std::to_string(expected.m_seqRepeats));
    CString clamp;
    clamp.Format("%.1f", static_cast<double>(expected.m_gcClamp));
    EXPECT_EQ(gcClamp, clamp.str());
    EXPECT_NE(gcClamp, "-1.0");
}

TEST_F(SearchSheetTest, TheFrequencyFileIsChosenWithPreviewAndNamedWithItsAmpersands) {
    const std::string file = m_folder.Write("A&B.fr6", "not a table");
    std::string shown, title, unknown;
    Own().m_frqDB = m_folder.File("gone.fr6").c_str();
    Sheet([&](CSearchParametersDlg& sheet) {
        CWnd& third = Page(sheet, 2);
        unknown = Text(third, IDC_SP_FRQ_NAME);
        WhenFileDialogOpens([&](QFileDialog& dialog) {
            title = dialog.windowTitle().toStdString();
            TypeNameAndAccept(dialog, file);
        });
        ClickButton(third, IDC_SP_FRQ_CHANGE);
        shown = Text(third, IDC_SP_FRQ_NAME);
        ClickButton(sheet, IDCANCEL);
    });
    EXPECT_EQ(unknown, "<Unknown>");
    EXPECT_EQ(title, "Select Sequence Frequency Data");
    EXPECT_EQ(shown, "A&&B.fr6");
    // Cancel keeps the file the settings name.
    EXPECT_EQ(Own().m_frqDB, m_folder.File("gone.fr6").c_str());
}

// A k-mer file of 4-mers, each counted by its line number.
std::string KmerFile() {
    static const char kLetters[] = "ACGT";
    std::string text = "4-mer counts for a test\n";
    for (int line = 1; line <= 256; ++line) {
        std::string kmer(4, 'A');
        int code = line - 1;
        for (int i = 3; i >= 0; --i, code /= 4)
            kmer[static_cast<std::size_t>(i)] = kLetters[code % 4];
        text += std::to_string(line) + " " + kmer + " " + std::to_string(line) + "\n";
    }
    return text;
}

TEST_F(SearchSheetTest, AChosenFrequencyFileIsReadOnOkAlsoAfterThePageWasLeft) {
    const std::string file = m_folder.Write("counts.fr4", KmerFile());
    Sheet([&](CSearchParametersDlg& sheet) {
        CWnd& third = Page(sheet, 2);
        WhenFileDialogOpens([&](QFileDialog& dialog) { TypeNameAndAccept(dialog, file); });
        ClickButton(third, IDC_SP_FRQ_CHANGE);
        Page(sheet, 0);
        ClickButton(sheet, IDOK);
    });
    EXPECT_EQ(Own().m_frqDB, file.c_str());
    ASSERT_NE(Own().m_frqTable, nullptr);
    EXPECT_EQ(Own().m_frqTable->GetK(), 4);
    EXPECT_NE(Pool().GetFrequencyTable(), nullptr);
    EXPECT_TRUE(m_codes.Heard(NOTIFY_FREQUENCY_TABLE));
}

TEST_F(SearchSheetTest, TheSheetAndTheRangesDialogOpenEachOtherOnce) {
    bool rangesButton = false, parametersInRanges = true;
    Sheet([&](CSearchParametersDlg& sheet) {
        rangesButton = IsEnabled(sheet, IDC_SP_RANGES);
        WhenDialogRuns<CDialog>([&](CDialog& ranges) {
            parametersInRanges = IsEnabled(ranges, 1263);
            ClickButton(ranges, IDCANCEL);
        });
        ClickButton(sheet, IDC_SP_RANGES);
        ClickButton(sheet, IDCANCEL);
    });
    EXPECT_TRUE(rangesButton);
    EXPECT_FALSE(parametersInRanges);
}

}  // namespace
