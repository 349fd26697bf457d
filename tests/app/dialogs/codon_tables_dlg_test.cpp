#include "app/dialogs/codon_tables_dlg.h"
#include "app/shell/settings_commands.h"
#include "platform/core/message_box.h"
#include "platform/core/select_file.h"
#include "platform/ui/list_box.h"
#include "tests/app/dialogs/settings_dialog_support.h"

namespace {

// A table of counts starting at first, each after one separator.
std::string Table(const std::string& name, int first, int count = kCodonCount) {
    std::string text = "[" + name + "]\n";
    for (int i = 0; i < count; ++i) {
        text.push_back(i % 16 == 0 ? '\n' : ' ');
        text.append(std::to_string(first + i));
    }
    return text + "\n";
}

CodonCounts CountsFrom(int first) {
    CodonCounts counts{};
    for (int i = 0; i < kCodonCount; ++i)
        counts[static_cast<std::size_t>(i)] = static_cast<WORD>(first + i);
    return counts;
}

class CodonTablesTest : public SettingsDialogTest {
protected:
    void SetUp() override {
        SettingsDialogTest::SetUp();
        m_file = m_folder.Write("codons & more.txt",
                                "/ two tables\n" + Table("Mouse", 100) + Table("Human", 200) + Table("Rat", 300, 10));
    }
    static CListBox& List(CDialog& dialog) { return *dynamic_cast<CListBox*>(dialog.GetDlgItem(IDC_CODON_TABLE_LIST)); }
    static std::vector<std::string> Names(CDialog& dialog) {
        std::vector<std::string> names;
        for (int i = 0; i < List(dialog).GetCount(); ++i)
            names.push_back(List(dialog).GetText(i).c_str());
        return names;
    }
    std::string m_file;
};

TEST_F(CodonTablesTest, TheListIsSortedAndTheCurrentNameIsFoundWhateverItsCase) {
    EXPECT_EQ(ReadCodonTableNames(m_file.c_str()), (std::vector<CString>{"Mouse", "Human", "Rat"}));
    EXPECT_TRUE(ReadCodonTableNames(m_folder.File("none.txt").c_str()).empty());
    struct Case {
        const char* current;
        int selected;  // in the sorted list; -1 none
    } cases[] = {{"Mouse", 1}, {"mOUSE", 1}, {"Human", 0}, {"Rat", 2}, {"Cow", -1}, {"", -1}};
    for (const Case& c : cases) {
        CCodonTablesDlg dialog;
        dialog.m_codonFile = m_file.c_str();
        dialog.m_tableName = c.current;
        WhenDialogRuns<CCodonTablesDlg>([&](CCodonTablesDlg& shown) {
            EXPECT_EQ(Names(shown), (std::vector<std::string>{"Human", "Mouse", "Rat"})) << c.current;
            EXPECT_EQ(List(shown).GetCurSel(), c.selected) << c.current;
            EXPECT_EQ(IsEnabled(shown, IDOK), c.selected >= 0) << c.current;
            EXPECT_EQ(shown.GetDlgItemText(IDC_CODON_TABLE_NAME), c.current);
            EXPECT_EQ(shown.GetDlgItemText(IDC_CODON_FILE_NAME), "codons && more.txt");
            ClickButton(shown, IDCANCEL);
        });
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    }
}

TEST_F(CodonTablesTest, AFileWithoutTablesLeavesTheListEmptyAndOkOff) {
    CCodonTablesDlg dialog;
    dialog.m_codonFile = m_folder.File("missing.txt").c_str();
    dialog.m_tableName = "Human";
    WhenDialogRuns<CCodonTablesDlg>([](CCodonTablesDlg& shown) {
        EXPECT_EQ(List(shown).GetCount(), 0);
        EXPECT_FALSE(IsEnabled(shown, IDOK));
        EXPECT_EQ(shown.GetDlgItemText(IDC_CODON_FILE_NAME), "<Unknown>");
        ClickButton(shown, IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

TEST_F(CodonTablesTest, TheCommandTakesTheChosenTableIntoTheGlobalSettings) {
    m_global->m_codonFileSpec = m_file.c_str();
    m_global->m_codonTable = "Cow";
    m_global->m_rtMethod = RT_LATHE;
    WhenDialogRuns<CCodonTablesDlg>([](CCodonTablesDlg& shown) {
        EXPECT_FALSE(IsEnabled(shown, IDOK));
        // The user picks Human: it becomes the name shown and OK comes on.
        List(shown).SetFocus();
        List(shown).SetCurSel(0);
        shown.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_CODON_TABLE_LIST, LBN_SELCHANGE),
                          reinterpret_cast<LPARAM>(&List(shown)));
        EXPECT_EQ(shown.GetDlgItemText(IDC_CODON_TABLE_NAME), "Human");
        EXPECT_TRUE(IsEnabled(shown, IDOK));
        ClickButton(shown, IDOK);
    });
    EXPECT_TRUE(DoCodonTableCommand());
    EXPECT_EQ(m_global->m_codonTable, "Human");
    EXPECT_EQ(m_global->m_codonCounts, CountsFrom(200));
    EXPECT_EQ(m_global->m_rtMethod, RT_CODON_TABLE);
    EXPECT_TRUE(Modified(SG_REVERSE_TRANSLATION));
    auto saved = SavedProfile();
    EXPECT_EQ(saved->GetProfileString("Reverse Translation Parameters", "[CodonTable]"), "Human");
    EXPECT_EQ(saved->GetProfileInt("Reverse Translation Parameters", "[RTMethod]", -1), 1u);
}

TEST_F(CodonTablesTest, ATableThatBreaksOffIsReportedAndChangesNothing) {
    m_global->m_codonFileSpec = m_file.c_str();
    m_global->m_codonTable = "Rat";
    const CodonCounts before = m_global->m_codonCounts;
    WhenDialogRuns<CCodonTablesDlg>([](CCodonTablesDlg& shown) { ClickButton(shown, IDOK); });
    EXPECT_FALSE(DoCodonTableCommand());
    ASSERT_EQ(m_boxes.Calls().size(), 1u);
    EXPECT_EQ(m_boxes.LastText(), "This file does not contain valid codon usage data:\n" + m_file + ".");
    EXPECT_EQ(m_global->m_codonCounts, before);
    EXPECT_EQ(m_global->m_rtMethod, RT_LATHE);
    EXPECT_FALSE(Modified(SG_REVERSE_TRANSLATION));
}

TEST_F(CodonTablesTest, SelectFileRefillsTheListFromTheNewFile) {
    const std::string other = m_folder.Write("other.txt", Table("Yeast", 1) + Table("Mouse", 400));
    std::vector<std::string> titles;
    SelectFileSink previous =
        SetSelectFileSink([&](const char* title, const char* name, const char* pattern, CString& path) {
            titles.push_back(std::string(title) + "|" + name + "|" + pattern);
            path = other.c_str();
            return TRUE;
        });
    CString name = "Mouse";
    CString file = m_file.c_str();
    CodonCounts counts{};
    WhenDialogRuns<CCodonTablesDlg>([](CCodonTablesDlg& shown) {
        ClickButton(shown, IDC_CODON_SELECT_FILE);
        EXPECT_EQ(Names(shown), (std::vector<std::string>{"Mouse", "Yeast"}));
        EXPECT_EQ(List(shown).GetCurSel(), 0);
        // The file's name shown stays the first one's.
        EXPECT_EQ(shown.GetDlgItemText(IDC_CODON_FILE_NAME), "codons && more.txt");
        ClickButton(shown, IDOK);
    });
    EXPECT_TRUE(RunCodonTableDialog(*m_global, &name, &counts, &file));
    SetSelectFileSink(std::move(previous));
    EXPECT_EQ(titles, (std::vector<std::string>{"Select Codon Usage Database|All files (*.*)|*.*"}));
    EXPECT_EQ(file, other.c_str());
    EXPECT_EQ(name, "Mouse");
    EXPECT_EQ(counts, CountsFrom(400));
    // Given name and counts: the settings' method and group stay.
    EXPECT_EQ(m_global->m_rtMethod, RT_LATHE);
    EXPECT_FALSE(Modified(SG_REVERSE_TRANSLATION));
}

}  // namespace
