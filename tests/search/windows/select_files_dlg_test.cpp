/*
 * Drives the dialog that edits a list of files and keeps named file sets in the profile. Run shows
 * the dialog on the fixture's list, lets a script work the controls and hands back the new list,
 * if there is one. The dialog leaves the given list untouched, while file sets go to the profile
 * at once and outlast a Cancel. The sample files sort differently by name, as shown, and by path,
 * as stored, so a mix-up of rows and entries becomes visible.
 */
#include "search/windows/select_files_dlg.h"

#include <QListWidget>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/dialogs/file_set_dialog.h"
#include "chemistry/files/file_list.h"
#include "platform/ui/list_box.h"
#include "tests/app/dialogs/settings_dialog_support.h"
#include "tests/support/file_dialog_driver.h"
#include "tests/support/qt_environment.h"

namespace {

// A null list gives an empty vector, just like an empty list. Tests therefore check the pointer
// first where the difference matters.
std::vector<std::string> Paths(const CFileList* list) {
    std::vector<std::string> paths;
    for (int i = 0; list && i < list->GetCount(); ++i)
        paths.push_back(list->GetAt(i)->m_path.str());
    return paths;
}

// The id must belong to a list box of this dialog, since the result of the cast is dereferenced
// unchecked.
CListBox& List(const CDialog& dialog, UINT id) {
    return *dynamic_cast<CListBox*>(dialog.GetDlgItem(static_cast<int>(id)));
}

// Returns the texts in the order shown, copied so that they can be compared after the dialog has
// changed.
std::vector<std::string> Items(const CDialog& dialog, UINT id) {
    std::vector<std::string> items;
    const CListBox& list = List(dialog, id);
    for (int i = 0; i < list.GetCount(); ++i)
        items.push_back(list.GetText(i).str());
    return items;
}

// Selects the item as a click would, with its notification.
void Pick(const CDialog& dialog, UINT id, int item) {
    // A failed ASSERT leaves Pick alone; the calling script carries on.
    auto* widget = qobject_cast<QListWidget*>(List(dialog, id).GetWidget());
    ASSERT_NE(widget, nullptr);
    ASSERT_LT(item, widget->count());
    // The Select flag adds the row without clearing the others, so two calls in a row leave two
    // rows selected.
    widget->item(item)->setSelected(true);
    widget->setCurrentRow(item, QItemSelectionModel::Select);
}

// Gives each test three files on disk, a list that names them and helpers for the dialog and its
// nested name prompt.
class SelectFilesTest : public SettingsDialogTest {
protected:
    void SetUp() override {
        SettingsDialogTest::SetUp();
        std::filesystem::create_directories(m_folder.Path() / "a");
        std::filesystem::create_directories(m_folder.Path() / "b");
        // Paths and names sort in opposite orders.
        m_zeta = m_folder.Write("a/zeta.seq", "z");
        m_alpha = m_folder.Write("b/alpha.seq", "a");
        m_mid = m_folder.Write("b/mid.seq", "m");
        m_given.SetSection("Consensus File List");
        // The last argument is the entry's mode. The modes 0, 1 and 2 differ so that a test can
        // tell whether a mode stayed with its file.
        m_given.InsertAt(0, m_zeta.c_str(), 0);
        m_given.InsertAt(1, m_alpha.c_str(), 1);
        m_given.InsertAt(2, m_mid.c_str(), 2);
    }
    // Runs the dialog on the given list with the steps; the result after OK.
    std::unique_ptr<CFileList> Run(UINT setsKey, std::function<void(CSelectFilesDlg&)> steps, int* result = nullptr) {
        // The script is registered first because DoModal does not return until the dialog has
        // ended.
        WhenDialogRuns<CSelectFilesDlg>(std::move(steps));
        CSelectFilesDlg dialog;
        // The dialog works from a pointer to the fixture's list, so a test can look at m_given
        // while the dialog is still open.
        dialog.m_pGiven = &m_given;
        dialog.m_setsKeyId = setsKey;
        const int ended = dialog.DoModal();
        if (result)
            *result = ended;
        // Null has two meanings: the dialog was cancelled, or OK was pressed with nothing changed.
        // Callers that need to tell them apart pass result.
        return ended == IDOK ? dialog.TakeResult() : nullptr;
    }
    // "&Save Set" with the name typed into the File Set dialog.
    void SaveSet(CSelectFilesDlg& dialog, const char* name, bool* stayed = nullptr) {
        // The name prompt opens inside the click on the last line, so its script has to be waiting
        // before that click.
        WhenDialogRuns<CFileSetDlg>([name, stayed](CFileSetDlg& ask) {
            EXPECT_EQ(CWnd::GetFocus(), ask.GetDlgItem(IDC_FS_NAME));
            ask.SetDlgItemText(IDC_FS_NAME, name);
            ClickButton(ask, IDOK);
            // After a name is refused the prompt is still open, which a caller can learn through
            // stayed.
            if (stayed)
                *stayed = !ask.HasEnded();
        });
        ClickButton(dialog, IDC_SF_SAVE_SET);
    }

    std::string m_zeta, m_alpha, m_mid;
    CFileList m_given;
};

// By name the rows are alpha, mid, zeta; by path the entries are zeta, alpha, mid. Rows 0 and 1
// must remove alpha and mid. Using the row numbers as entry numbers would remove zeta and alpha
// and leave mid.
TEST_F(SelectFilesTest, TheListShowsFileNamesAndRemovesExactlyTheSelectedEntries) {
    std::vector<std::string> shown;
    bool removeAtStart = true;
    bool removeWithSelection = false;
    bool saveAtStart = false;
    std::vector<std::string> givenDuring;
    auto result = Run(IDS_FILE_SETS_CONSENSUS, [&](CSelectFilesDlg& dialog) {
        shown = Items(dialog, IDC_SF_FILES);
        removeAtStart = IsEnabled(dialog, IDC_SF_REMOVE);
        saveAtStart = IsEnabled(dialog, IDC_SF_SAVE_SET);
        // alpha and mid: the first two by name, the last two entries by path.
        Pick(dialog, IDC_SF_FILES, 0);
        Pick(dialog, IDC_SF_FILES, 1);
        removeWithSelection = IsEnabled(dialog, IDC_SF_REMOVE);
        ClickButton(dialog, IDC_SF_REMOVE);
        // Taken while the dialog is open and after the removal, to show that the dialog edits a
        // copy.
        givenDuring = Paths(&m_given);
        EXPECT_EQ(Items(dialog, IDC_SF_FILES), std::vector<std::string>{"zeta.seq"});
        // The removed rows took the selection with them, so there is nothing left to remove.
        EXPECT_FALSE(IsEnabled(dialog, IDC_SF_REMOVE));
        ClickButton(dialog, IDOK);
    });
    EXPECT_EQ(shown, (std::vector<std::string>{"alpha.seq", "mid.seq", "zeta.seq"}));
    EXPECT_FALSE(removeAtStart);
    EXPECT_TRUE(saveAtStart);
    EXPECT_TRUE(removeWithSelection);
    // The given list stays as it was until the caller takes the new one.
    EXPECT_EQ(givenDuring, (std::vector<std::string>{m_zeta, m_alpha, m_mid}));
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(Paths(result.get()), std::vector<std::string>{m_zeta});
    // The surviving entry is zeta, which was inserted with mode 0.
    EXPECT_EQ(result->GetAt(0)->m_mode, 0);
    EXPECT_EQ(result->GetSection(), "Consensus File List");
}

TEST_F(SelectFilesTest, CancelAfterChangesLeavesTheGivenListAndOkWithoutChangesGivesNoNewList) {
    int ended = 0;
    auto cancelled = Run(
        IDS_FILE_SETS_CONSENSUS,
        [](CSelectFilesDlg& dialog) {
            Pick(dialog, IDC_SF_FILES, 1);
            ClickButton(dialog, IDC_SF_REMOVE);
            ClickButton(dialog, IDCANCEL);
        },
        &ended);
    EXPECT_EQ(ended, IDCANCEL);
    EXPECT_EQ(Paths(&m_given), (std::vector<std::string>{m_zeta, m_alpha, m_mid}));
    // The second run uses the same m_given, which works because the cancelled run left it whole.
    auto unchanged = Run(
        IDS_FILE_SETS_CONSENSUS, [](CSelectFilesDlg& dialog) { ClickButton(dialog, IDOK); }, &ended);
    EXPECT_EQ(ended, IDOK);
    // IDOK with a null list tells the caller to keep the list it has.
    EXPECT_EQ(unchanged, nullptr);
}

TEST_F(SelectFilesTest, AddMergesThePickedFilesInPathOrderWithoutDuplicates) {
    const std::string extra = m_folder.Write("b/beta.seq", "b");
    auto result = Run(IDS_FILE_SETS_CONSENSUS, [&](CSelectFilesDlg& dialog) {
        // The picker stays open over both names and closes with the added Done control. The second
        // name is already in the list and must not appear twice.
        WhenFileDialogOpens([&](QFileDialog& files) {
            TypeNameAndAccept(files, extra);
            TypeNameAndAccept(files, m_alpha);
            ClickAddedControl(files, IDC_DONE);
        });
        ClickButton(dialog, IDC_SF_ADD);
        EXPECT_EQ(Items(dialog, IDC_SF_FILES),
                  (std::vector<std::string>{"alpha.seq", "beta.seq", "mid.seq", "zeta.seq"}));
        ClickButton(dialog, IDOK);
    });
    ASSERT_NE(result, nullptr);
    // By path beta falls between alpha and mid in folder b, behind everything in folder a, whereas
    // the dialog shows it second by name.
    EXPECT_EQ(Paths(result.get()), (std::vector<std::string>{m_zeta, m_alpha, extra, m_mid}));
    EXPECT_EQ(FileSetList().GetCount(), 0);
}

TEST_F(SelectFilesTest, SetsAreSavedListedSelectedAndRemovedUnderTheirOwnKey) {
    bool setButtonsAtStart = true;
    bool setButtonsPicked = false;
    Run(IDS_FILE_SETS_CONSENSUS, [&](CSelectFilesDlg& dialog) {
        EXPECT_TRUE(Items(dialog, IDC_SF_SETS).empty());
        // The blanks around the name are dropped: the set is listed and stored as "Globins".
        SaveSet(dialog, "  Globins ");
        SaveSet(dialog, "Alpha");
        EXPECT_EQ(Items(dialog, IDC_SF_SETS), (std::vector<std::string>{"Alpha", "Globins"}));
        setButtonsAtStart = IsEnabled(dialog, IDC_SF_SELECT_SET) || IsEnabled(dialog, IDC_SF_REMOVE_SET);
        // The sets are shown sorted, so row 0 is Alpha although it was saved last.
        Pick(dialog, IDC_SF_SETS, 0);
        setButtonsPicked = IsEnabled(dialog, IDC_SF_SELECT_SET) && IsEnabled(dialog, IDC_SF_REMOVE_SET);
        ClickButton(dialog, IDC_SF_REMOVE_SET);
        EXPECT_EQ(Items(dialog, IDC_SF_SETS), std::vector<std::string>{"Globins"});
        // Cancel discards changes to the list, but the saved and removed sets stay as they are in
        // the profile, as the checks below show.
        ClickButton(dialog, IDCANCEL);
    });
    EXPECT_FALSE(setButtonsAtStart);
    EXPECT_TRUE(setButtonsPicked);
    EXPECT_EQ(m_profile.GetProfileSubsectionNames("File Sets [1]"), std::vector<CString>{"Globins"});
    EXPECT_EQ(m_profile.GetProfileString("File Sets [1]\\Globins", "File1"), m_zeta.c_str());
    EXPECT_EQ(m_profile.GetProfileString("File Sets [1]\\Globins", "File3"), m_mid.c_str());
    // A mode of 0 is not written, so reading Mode1 gives the default -1. Numbering starts at 1, so
    // Mode3 belongs to the third file, mid, with mode 2.
    EXPECT_EQ(m_profile.GetProfileInt("File Sets [1]\\Globins", "Mode1", -1), static_cast<UINT>(-1));
    EXPECT_EQ(m_profile.GetProfileInt("File Sets [1]\\Globins", "Mode3", -1), 2u);

    // The other-files dialog offers only its own sets.
    Run(IDS_FILE_SETS_OTHER, [](CSelectFilesDlg& dialog) {
        EXPECT_TRUE(Items(dialog, IDC_SF_SETS).empty());
        ClickButton(dialog, IDCANCEL);
    });

    // A set chosen becomes the list, under the list's own section name.
    m_given.RemoveAll();
    // The given list is empty by now, so the files shown can come from the stored set alone.
    auto result = Run(IDS_FILE_SETS_CONSENSUS, [](CSelectFilesDlg& dialog) {
        Pick(dialog, IDC_SF_SETS, 0);
        ClickButton(dialog, IDC_SF_SELECT_SET);
        EXPECT_EQ(Items(dialog, IDC_SF_FILES), (std::vector<std::string>{"alpha.seq", "mid.seq", "zeta.seq"}));
        ClickButton(dialog, IDOK);
    });
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(Paths(result.get()), (std::vector<std::string>{m_zeta, m_alpha, m_mid}));
    EXPECT_EQ(result->GetSection(), "Consensus File List");
    EXPECT_EQ(m_given.GetCount(), 0);
}

TEST_F(SelectFilesTest, SavingUnderAnExistingNameReplacesTheSetAndBadNamesSaveNothing) {
    m_profile.WriteProfileString("File Sets [2]\\Old", "File1", "/x/1.seq");
    m_profile.WriteProfileString("File Sets [2]\\Old", "File2", "/x/2.seq");
    m_profile.WriteProfileString("File Sets [2]\\Old", "File3", "/x/3.seq");
    // Removing from the back keeps the lower index valid. What remains is zeta, one file against
    // the three of the stored set.
    m_given.RemoveAt(2);
    m_given.RemoveAt(1);
    bool backslashStayed = false;
    Run(IDS_FILE_SETS_OTHER, [&](CSelectFilesDlg& dialog) {
        SaveSet(dialog, "Old");
        EXPECT_EQ(Items(dialog, IDC_SF_SETS), std::vector<std::string>{"Old"});
        // The backslash separates the levels of a profile section, as in "File Sets [2]\\Old", so
        // a name that contains one would land a level deeper.
        SaveSet(dialog, "a\\b", &backslashStayed);
        // A name of blanks is empty after trimming and saves nothing. The message checked below is
        // still the one about the backslash.
        SaveSet(dialog, "   ");
        EXPECT_EQ(Items(dialog, IDC_SF_SETS), std::vector<std::string>{"Old"});
        ClickButton(dialog, IDCANCEL);
    });
    EXPECT_TRUE(backslashStayed);
    EXPECT_EQ(m_boxes.LastText(), "File set name contains illegal character '\\'.");
    EXPECT_EQ(m_profile.GetProfileSubsectionNames("File Sets [2]"), std::vector<CString>{"Old"});
    EXPECT_EQ(m_profile.GetProfileString("File Sets [2]\\Old", "File1"), m_zeta.c_str());
    // The old set had a second file. Had the new one been written over it without clearing, File2
    // would still be there.
    EXPECT_EQ(m_profile.GetProfileString("File Sets [2]\\Old", "File2"), "");
    // A set whose first file is missing loads as an empty list.
    m_profile.WriteProfileString("File Sets [2]\\Hollow", "File2", "/x/2.seq");
    auto result = Run(IDS_FILE_SETS_OTHER, [](CSelectFilesDlg& dialog) {
        // Hollow sorts before Old, so it is row 0.
        Pick(dialog, IDC_SF_SETS, 0);
        EXPECT_EQ(List(dialog, IDC_SF_SETS).GetText(0), "Hollow");
        ClickButton(dialog, IDC_SF_SELECT_SET);
        EXPECT_TRUE(Items(dialog, IDC_SF_FILES).empty());
        EXPECT_FALSE(IsEnabled(dialog, IDC_SF_SAVE_SET));
        ClickButton(dialog, IDOK);
    });
    // The given list still held zeta, so the empty list is a change and comes back as a list with
    // no entries, not as null.
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->GetCount(), 0);
    // The given list carries the section "Consensus File List", so here the name follows the key
    // of the sets and not the given list.
    EXPECT_EQ(result->GetSection(), "FPS File List");
}

}  // namespace
