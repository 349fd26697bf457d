#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/dialogs/file_set_dialog.h"
#include "app/dialogs/open_dialog.h"
#include "app/dialogs/select_file_dialog.h"
#include "app/documents/sequence_doc.h"
#include "app/reports/preview_dialog.h"
#include "app/viewers/close_frame.h"
#include "app_test_support.h"
#include "platform/core/program_folder.h"
#include "platform/core/select_file.h"
#include "platform/ui/button.h"
#include "platform/ui/framework_ids.h"
#include "tests/platform/ui/wnd_probe.h"
#include "tests/support/document_services.h"
#include "tests/support/file_dialog_driver.h"
#include "tests/support/home_folder.h"
#include "tests/support/message_box_recorder.h"
#include "tests/support/temp_folder.h"

namespace {

std::string Text(const QString& text) {
    return text.toStdString();
}

// The filter names as the type box shows them.
std::vector<std::string> ShownFileTypes(QFileDialog& dialog) {
    std::vector<std::string> names;
    if (auto* types = dialog.findChild<QComboBox*>("fileTypeCombo"))
        for (int i = 0; i < types->count(); ++i)
            names.push_back(types->itemText(i).toStdString());
    return names;
}

int ShownFileType(QFileDialog& dialog) {
    auto* types = dialog.findChild<QComboBox*>("fileTypeCombo");
    return types ? types->currentIndex() : -1;
}

QComboBox* OpenAsBox(QFileDialog& dialog) {
    return qobject_cast<QComboBox*>(AddedControl(dialog, IDC_OPEN_AS));
}

TEST(OpenAsMappingTest, TemplateIdsAndBoxEntriesMapBothWays) {
    struct Case {
        UINT id;
        int index;
    };
    for (const Case c : {Case{129, 0}, Case{130, 1}, Case{131, 2}, Case{132, 3}, Case{133, 4}})
        EXPECT_EQ(TemplateIdToOpenAsIndex(c.id), c.index) << c.id;
    for (const UINT other : {0u, 128u, 134u, 999u})
        EXPECT_EQ(TemplateIdToOpenAsIndex(other), 0) << other;
    for (int index = 0; index <= 4; ++index)
        EXPECT_EQ(OpenAsIndexToTemplateId(index), 129u + static_cast<UINT>(index)) << index;
    for (const int other : {-1, 5, 100})
        EXPECT_EQ(OpenAsIndexToTemplateId(other), 129u) << other;
}

TEST(FileDialogHelpTest, EachAddedControlCarriesItsPopupTopic) {
    struct Case {
        const char* what;
        std::function<DWORD(UINT)> helpOf;
        UINT control;
        DWORD topic;
    };
    COpenAsFileDialog open(TRUE);
    CSelectPreviewFileDialog select(nullptr, nullptr, 0, nullptr);
    CFileSetDialog set(nullptr, nullptr, 0, nullptr);
    const auto openHelp = [&](UINT id) { return open.GetControlHelpId(id); };
    const auto selectHelp = [&](UINT id) { return select.GetControlHelpId(id); };
    const auto setHelp = [&](UINT id) { return set.GetControlHelpId(id); };
    const Case cases[] = {
        {"open-as box", openHelp, IDC_OPEN_AS, 0x806503EE},
        {"open-as label", openHelp, IDC_OPEN_AS_LABEL, 0x806503EE},
        {"open preview", openHelp, IDC_PREVIEW, 0x812103EF},
        {"select preview", selectHelp, IDC_PREVIEW, 0x812103EF},
        {"add all", setHelp, IDC_ADD_ALL, 0x81210503},
        {"remove all", setHelp, IDC_REMOVE_ALL, 0x8121053E},
        {"remove", setHelp, IDC_REMOVE, 0x8121053F},
        {"done", setHelp, IDC_DONE, 0x81210540},
        {"file list", setHelp, IDC_SELECTED_FILES, 0x81210541},
        {"file list label", setHelp, IDC_SELECTED_FILES_LABEL, 0x81210541},
        {"set preview", setHelp, IDC_PREVIEW, 0x812103EF},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.helpOf(c.control), c.topic) << c.what;
}

class FileDialogsTest : public DocumentFixture {
protected:
    void SetUp() override {
        ClearPendingQuit();
        DocumentFixture::SetUp();
        OpenAsFilterIndex() = 1;
        OpenAsTemplateId() = 129;
        OpenAsUsed() = 0;
        SaveAsKind() = 0;
        SetLastFolder(m_folder.Path().string().c_str());
    }
    void TearDown() override {
        SetLastFolder(nullptr);
        DocumentFixture::TearDown();
    }

    TempFolder m_folder;
};

TEST_F(FileDialogsTest, OpenListsEveryTemplatesFilterAndTheAllFilesChoiceLetsTheUserPickTheKind) {
    const std::string file = m_folder.Write("sample.seq", "ACGT");
    std::vector<std::string> types;
    std::string title;
    bool enabledWithSeq = true;
    int shownWithSeq = -1;
    bool enabledWithAll = false;
    bool enabledWithTab = true;
    int shownWithTab = -1;
    std::vector<std::string> kinds;
    bool labelBuddy = false;
    WhenFileDialogOpens([&](QFileDialog& dialog) {
        title = Text(dialog.windowTitle());
        types = ShownFileTypes(dialog);
        QComboBox* box = OpenAsBox(dialog);
        ASSERT_NE(box, nullptr);
        // "Open &as:" names the box: Alt+A goes there and the '&' does not show.
        auto* label = qobject_cast<QLabel*>(AddedControl(dialog, IDC_OPEN_AS_LABEL));
        ASSERT_NE(label, nullptr);
        labelBuddy = label->buddy() == box;
        for (int i = 0; i < box->count(); ++i)
            kinds.push_back(Text(box->itemText(i)));
        enabledWithSeq = box->isEnabled();
        shownWithSeq = box->currentIndex();
        ChooseFileType(dialog, 2);
        enabledWithTab = box->isEnabled();
        shownWithTab = box->currentIndex();
        ChooseFileType(dialog, 5);
        enabledWithAll = box->isEnabled();
        ChooseInDropList(box, 1);
        TypeNameAndAccept(dialog, file);
    });
    CString name;
    EXPECT_TRUE(DoOpenDialog(name, IDS_OPENFILE, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, TRUE, nullptr));
    EXPECT_EQ(title, "Open");
    EXPECT_TRUE(labelBuddy);
    // The editor template names no file type and gives no filter.
    EXPECT_EQ(types, (std::vector<std::string>{"Nucleic Acid Files (*.seq)", "Protein Files (*.ami)",
                                               "Memory Table Files (*.tab)", "Tarnunucleotide Database Files (*.tdb)",
                                               "Saved Work Files (*.wrk)", "All Files (*.*)"}));
    EXPECT_EQ(kinds, (std::vector<std::string>{"Nucleic Acid", "Protein", "Memory Table", "Tarnunucleotide Database",
                                               "Saved Work File"}));
    EXPECT_FALSE(enabledWithSeq);
    EXPECT_EQ(shownWithSeq, 0);
    EXPECT_FALSE(enabledWithTab);
    EXPECT_EQ(shownWithTab, 2);
    EXPECT_TRUE(enabledWithAll);
    EXPECT_EQ(name, file.c_str());
    EXPECT_EQ(OpenAsFilterIndex(), 6u);
    EXPECT_EQ(OpenAsTemplateId(), 130u);
    EXPECT_EQ(OpenAsUsed(), 1);

    // The next Open starts with "All Files" and "Protein".
    OpenAsUsed() = 0;
    int startType = -1;
    int startKind = -1;
    bool startEnabled = false;
    WhenFileDialogOpens([&](QFileDialog& dialog) {
        startType = ShownFileType(dialog);
        startKind = OpenAsBox(dialog)->currentIndex();
        startEnabled = OpenAsBox(dialog)->isEnabled();
        dialog.reject();
    });
    EXPECT_FALSE(DoOpenDialog(name, IDS_OPENFILE, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, TRUE, nullptr));
    EXPECT_EQ(startType, 5);
    EXPECT_EQ(startKind, 1);
    EXPECT_TRUE(startEnabled);
    // Cancel leaves the values of the last OK.
    EXPECT_EQ(OpenAsUsed(), 0);
    EXPECT_EQ(OpenAsTemplateId(), 130u);
}

TEST_F(FileDialogsTest, AChosenKindStaysWhileAnotherFilterShowsItsOwn) {
    const std::string file = m_folder.Write("table.tab", "x");
    OpenAsFilterIndex() = 6;
    OpenAsTemplateId() = 132;
    WhenFileDialogOpens([&](QFileDialog& dialog) {
        ChooseFileType(dialog, 2);
        TypeNameAndAccept(dialog, file);
    });
    CString name;
    EXPECT_TRUE(DoOpenDialog(name, IDS_OPENFILE, OFN_FILEMUSTEXIST, TRUE, nullptr));
    // The box showed "Memory Table" for the filter; the user's choice is what is kept.
    EXPECT_EQ(OpenAsFilterIndex(), 3u);
    EXPECT_EQ(OpenAsTemplateId(), 132u);
}

struct SaveTemplateCase {
    const char* what;
    UINT templateId;
    std::vector<std::string> types;
    int startType;
    const char* suffix;
};

class SaveAsFiltersTest : public FileDialogsTest, public ::testing::WithParamInterface<SaveTemplateCase> {};

TEST_P(SaveAsFiltersTest, FollowTheDocumentsTemplate) {
    const SaveTemplateCase& c = GetParam();
    std::vector<std::string> types;
    int startType = -1;
    std::string suffix;
    WhenFileDialogOpens([&](QFileDialog& dialog) {
        types = ShownFileTypes(dialog);
        startType = ShownFileType(dialog);
        suffix = Text(dialog.defaultSuffix());
        dialog.reject();
    });
    CString name;
    EXPECT_FALSE(DoOpenDialog(name, IDS_SAVEFILE, OFN_PATHMUSTEXIST, FALSE, Template(c.templateId)));
    EXPECT_EQ(types, c.types);
    EXPECT_EQ(startType, c.startType);
    EXPECT_EQ(suffix, c.suffix);
}

INSTANTIATE_TEST_SUITE_P(
    Templates, SaveAsFiltersTest,
    ::testing::Values(
        SaveTemplateCase{
            "NucleicAcid", 129, {"Nucleic Acid Files (*.seq)", "Protein Files (*.ami)", "All Files (*.*)"}, 0, "seq"},
        SaveTemplateCase{
            "Protein", 130, {"Nucleic Acid Files (*.seq)", "Protein Files (*.ami)", "All Files (*.*)"}, 1, "ami"},
        SaveTemplateCase{"Database", 132, {"All Files (*.*)"}, 0, ""}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(FileDialogsTest, SaveAsSwapsTheTypedExtensionWithTheFileTypeAndSetsTheSaveForm) {
    struct Step {
        int type;
        const char* typed;
        const char* shown;
        DWORD kind;
    };
    const Step steps[] = {
        {1, "primer.seq", "primer.ami", SAVE_AS_PROTEIN},
        {0, "primer.ami", "primer.seq", SAVE_AS_NUCLEIC},
        {1, "sub.dir/primer", "sub.dir/primer.ami", SAVE_AS_PROTEIN},
        {1, "primer.old.seq", "primer.old.ami", SAVE_AS_PROTEIN},
        // All Files changes nothing.
        {2, "primer.txt", "primer.txt", 0},
    };
    std::vector<std::string> shown;
    std::vector<DWORD> kinds;
    WhenFileDialogOpens([&](QFileDialog& dialog) {
        for (const Step& step : steps) {
            SaveAsKind() = 0;
            TypeName(dialog, step.typed);
            ChooseFileType(dialog, step.type);
            shown.push_back(Text(FileNameEdit(dialog)->text()));
            kinds.push_back(SaveAsKind());
        }
        ChooseFileType(dialog, 1);
        TypeNameAndAccept(dialog, m_folder.File("primer.ami"));
    });
    CString name = m_folder.File("primer.seq").c_str();
    EXPECT_TRUE(DoOpenDialog(name, IDS_SAVEFILE, OFN_PATHMUSTEXIST, FALSE, Template(129)));
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        EXPECT_EQ(shown[i], steps[i].shown) << i;
        EXPECT_EQ(kinds[i], steps[i].kind) << i;
    }
    EXPECT_EQ(name, m_folder.File("primer.ami").c_str());
    EXPECT_EQ(SaveAsKind(), SAVE_AS_PROTEIN);
}

TEST_F(FileDialogsTest, DocumentDialogsStartInTheActiveDocumentsFolderElseTheLastElseTheDocumentsFolder) {
    for (const char* folder : {"home/Documents", "last", "docs"})
        std::filesystem::create_directories(m_folder.Path() / folder);
    HomeFolder home(m_folder.File("home"));
    const auto startOfOpen = [] {
        std::string start;
        WhenFileDialogOpens([&](QFileDialog& dialog) {
            start = Text(dialog.directory().absolutePath());
            dialog.reject();
        });
        CString name;
        EXPECT_FALSE(DoOpenDialog(name, IDS_OPENFILE, OFN_FILEMUSTEXIST, TRUE, nullptr));
        return start;
    };
    // At start-up the last folder is the program's: the user's files are elsewhere.
    SetLastFolder(AfxGetProgramFolder());
    EXPECT_EQ(startOfOpen(), m_folder.File("home/Documents"));
    SetLastFolder(m_folder.File("last").c_str());
    EXPECT_EQ(startOfOpen(), m_folder.File("last"));
    CTarnuDoc* doc = OpenSequence(m_folder.File("docs/beta.seq").c_str());
    ASSERT_NE(doc, nullptr);
    // One of its windows is the active one.
    CDocViewer* viewer = doc->OpenViewer(VT_HYBR_TIME, 0);
    ASSERT_TRUE(viewer && viewer->GetFrame());
    ASSERT_EQ(ActiveChild(), viewer->GetFrame());
    EXPECT_EQ(startOfOpen(), m_folder.File("docs"));
    EXPECT_EQ(DocumentStartFolder(), m_folder.File("docs").c_str());
}

TEST_F(FileDialogsTest, TheLastFolderComesFromTheChosenPath) {
    std::filesystem::create_directory(m_folder.Path() / "deeper");
    const std::string file = m_folder.Write("deeper/x.seq", "ACGT");
    std::string startFolder;
    WhenFileDialogOpens([&](QFileDialog& dialog) {
        startFolder = Text(dialog.directory().absolutePath());
        TypeNameAndAccept(dialog, file);
    });
    CString name;
    ASSERT_TRUE(DoOpenDialog(name, IDS_OPENFILE, OFN_FILEMUSTEXIST, TRUE, nullptr));
    EXPECT_EQ(startFolder, m_folder.Path().string());
    EXPECT_EQ(GetLastFolder(), (m_folder.Path() / "deeper").string().c_str());

    // The select dialogs start there, with OK reading "&Select".
    std::string selectFolder;
    std::string okText;
    WhenFileDialogOpens([&](QFileDialog& dialog) {
        selectFolder = Text(dialog.directory().absolutePath());
        okText = Text(OkButtonText(dialog));
        dialog.reject();
    });
    CSelectFileDialog select(nullptr, nullptr, OFN_FILEMUSTEXIST, "All files (*.*)|*.*||");
    EXPECT_EQ(select.DoModal(), IDCANCEL);
    EXPECT_EQ(selectFolder, (m_folder.Path() / "deeper").string());
    EXPECT_EQ(okText, "&Select");
}

TEST_F(FileDialogsTest, TheSelectFileHookRunsTheDialogWithPreview) {
    const std::string file = m_folder.Write("codons.cod", "x");
    SelectFileSink previous = SetSelectFileSink(nullptr);
    InstallSelectFileDialog();
    std::string title;
    std::vector<std::string> types;
    bool hasPreview = false;
    WhenFileDialogOpens([&](QFileDialog& dialog) {
        title = Text(dialog.windowTitle());
        types = ShownFileTypes(dialog);
        hasPreview = AddedControl(dialog, IDC_PREVIEW) != nullptr;
        TypeNameAndAccept(dialog, file);
    });
    CString path;
    EXPECT_TRUE(AfxSelectFileWithPreview("Select Codon Usage Database", "All files (*.*)", "*.*", path));
    EXPECT_EQ(path, file.c_str());
    EXPECT_EQ(title, "Select Codon Usage Database");
    EXPECT_EQ(types, std::vector<std::string>{"All files (*.*)"});
    EXPECT_TRUE(hasPreview);

    WhenFileDialogOpens([](QFileDialog& dialog) { dialog.reject(); });
    CString unchanged = "kept";
    EXPECT_FALSE(AfxSelectFileWithPreview("Select", "All files (*.*)", "*.*", unchanged));
    EXPECT_EQ(unchanged, "kept");
    SetSelectFileSink(std::move(previous));
}

TEST_F(FileDialogsTest, AFileThatDoesNotExistIsRefusedWithTheProgramsMessage) {
    MessageBoxRecorder boxes;
    bool stillOpen = false;
    WhenFileDialogOpens([&](QFileDialog& dialog) {
        TypeNameAndAccept(dialog, m_folder.File("missing.seq"));
        stillOpen = dialog.isVisible();
        dialog.reject();
    });
    CString name;
    EXPECT_FALSE(DoOpenDialog(name, IDS_OPENFILE, OFN_FILEMUSTEXIST, TRUE, nullptr));
    EXPECT_TRUE(stillOpen);
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_NE(boxes.LastText().find("missing.seq: the file was not found"), std::string::npos) << boxes.LastText();
    EXPECT_EQ(OpenAsUsed(), 0);
}

}  // namespace

namespace {

class FileSetDialogTest : public FileDialogsTest {
protected:
    void SetUp() override {
        FileDialogsTest::SetUp();
        m_b = m_folder.Write("b.seq", "b");
        m_a = m_folder.Write("A.seq", "a");
        m_c = m_folder.Write("c.ami", "c");
        // A folder whose name matches the pattern is no file.
        std::filesystem::create_directory(m_folder.Path() / "d.seq");
    }

    static bool Enabled(QFileDialog& dialog, UINT id) {
        QWidget* widget = AddedControl(dialog, id);
        return widget && widget->isEnabled();
    }
    static QListWidget* FileList(QFileDialog& dialog) {
        return qobject_cast<QListWidget*>(AddedControl(dialog, IDC_SELECTED_FILES));
    }
    static void SelectEntry(QFileDialog& dialog, int index) {
        QListWidget* list = FileList(dialog);
        if (!list || index >= list->count()) {
            ADD_FAILURE() << "no entry " << index;
            return;
        }
        list->item(index)->setSelected(true);
    }
    static std::vector<std::string> ListEntries(QFileDialog& dialog) {
        std::vector<std::string> entries;
        if (QListWidget* list = FileList(dialog))
            for (int i = 0; i < list->count(); ++i)
                entries.push_back(list->item(i)->text().toStdString());
        return entries;
    }
    static std::vector<std::string> SetEntries() {
        std::vector<std::string> entries;
        for (int i = 0; i < FileSetList().GetCount(); ++i)
            entries.push_back(FileSetList().GetAt(i)->m_path.str() + " " +
                              std::to_string(FileSetList().GetAt(i)->m_mode));
        return entries;
    }

    std::string m_a, m_b, m_c;
};

TEST_F(FileSetDialogTest, AddKeepsTheDialogOpenAndTheSetFollowsTheSortedList) {
    MessageBoxRecorder boxes;
    std::string okText;
    bool addAllAtStart = false;
    bool doneAtStart = true;
    std::vector<std::string> afterAdds, setAfterAdds, afterAddAll, setAfterAddAll, afterRemove;
    bool removeWithoutSelection = true;
    bool removeWithSelection = false;
    bool stillOpen = false;
    bool addAllInEmptyFolder = true;
    std::vector<bool> afterRemoveAll;
    WhenFileDialogOpens([&](QFileDialog& dialog) {
        okText = Text(OkButtonText(dialog));
        addAllAtStart = Enabled(dialog, IDC_ADD_ALL);
        doneAtStart = Enabled(dialog, IDC_DONE);
        TypeNameAndAccept(dialog, m_b);
        TypeNameAndAccept(dialog, m_a);
        TypeNameAndAccept(dialog, m_b);
        stillOpen = dialog.isVisible();
        afterAdds = ListEntries(dialog);
        setAfterAdds = SetEntries();

        ChooseFileType(dialog, 1);
        ClickAddedControl(dialog, IDC_ADD_ALL);
        ChooseFileType(dialog, 0);
        ClickAddedControl(dialog, IDC_ADD_ALL);
        afterAddAll = ListEntries(dialog);
        setAfterAddAll = SetEntries();

        removeWithoutSelection = Enabled(dialog, IDC_REMOVE);
        SelectEntry(dialog, 0);
        SelectEntry(dialog, 2);
        removeWithSelection = Enabled(dialog, IDC_REMOVE);
        ClickAddedControl(dialog, IDC_REMOVE);
        afterRemove = ListEntries(dialog);

        ClickAddedControl(dialog, IDC_REMOVE_ALL);
        afterRemoveAll = {Enabled(dialog, IDC_DONE), Enabled(dialog, IDC_REMOVE), Enabled(dialog, IDC_REMOVE_ALL)};

        // A folder without files of the pattern: Add All is off.
        TypeNameAndAccept(dialog, m_folder.File("d.seq"));
        addAllInEmptyFolder = Enabled(dialog, IDC_ADD_ALL);
        TypeNameAndAccept(dialog, m_folder.Path().string());

        TypeNameAndAccept(dialog, m_c);
        ClickAddedControl(dialog, IDC_DONE);
    });
    CFileList list;
    list.InsertAt(0, m_c.c_str(), 2);
    EXPECT_TRUE(SelectFileSet(list));

    EXPECT_EQ(okText, "Add");
    EXPECT_TRUE(addAllAtStart);
    EXPECT_FALSE(doneAtStart);
    EXPECT_TRUE(stillOpen);
    // The same file twice stays one entry; the list sorts ignoring case.
    EXPECT_EQ(afterAdds, (std::vector<std::string>{m_a, m_b}));
    EXPECT_EQ(setAfterAdds, (std::vector<std::string>{m_a + " 1", m_b + " 1"}));
    // Add All takes the files of the pattern, not the folder named like one; with
    // the protein filter they are of kind 2.
    EXPECT_EQ(afterAddAll, (std::vector<std::string>{m_a, m_b, m_c}));
    EXPECT_EQ(setAfterAddAll, (std::vector<std::string>{m_a + " 1", m_b + " 1", m_c + " 2"}));
    EXPECT_FALSE(removeWithoutSelection);
    EXPECT_TRUE(removeWithSelection);
    EXPECT_EQ(afterRemove, std::vector<std::string>{m_b});
    EXPECT_EQ(afterRemoveAll, (std::vector<bool>{false, false, false}));
    EXPECT_FALSE(addAllInEmptyFolder);
    EXPECT_TRUE(boxes.Calls().empty());

    // Done hands the set over: merged into the caller's list without duplicates.
    ASSERT_EQ(list.GetCount(), 1);
    EXPECT_EQ(list.GetAt(0)->m_path, m_c.c_str());
    EXPECT_EQ(FileSetList().GetCount(), 0);
    EXPECT_EQ(FileSetDone(), 1);
}

TEST_F(FileSetDialogTest, CancelLeavesTheCallersListAndAFileThatCannotBeReadIsNotAdded) {
    MessageBoxRecorder boxes;
    std::vector<std::string> entries;
    WhenFileDialogOpens([&](QFileDialog& dialog) {
        TypeNameAndAccept(dialog, m_a);
        std::filesystem::remove(m_b);
        TypeNameAndAccept(dialog, m_b);
        entries = ListEntries(dialog);
        dialog.reject();
    });
    CFileList list;
    EXPECT_FALSE(SelectFileSet(list));
    EXPECT_EQ(entries, std::vector<std::string>{m_a});
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_NE(boxes.LastText().find("b.seq: the file was not found"), std::string::npos) << boxes.LastText();
    EXPECT_EQ(FileSetDone(), 0);
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(FileSetList().GetCount(), 0);
}

}  // namespace

namespace {

struct PreviewCase {
    const char* what;
    std::string bytes;
    std::vector<std::string> lines;
};

std::vector<std::string> Lines(const CStringArray& lines) {
    std::vector<std::string> texts;
    for (const CString& line : lines)
        texts.push_back(line.str());
    return texts;
}

class PreviewLinesTest : public ::testing::TestWithParam<PreviewCase> {};

TEST_P(PreviewLinesTest, BreakAtLineEndsAndAtTheColumnLimit) {
    TempFolder folder;
    const std::string path = folder.Write("text.seq", GetParam().bytes);
    CStringArray lines;
    EXPECT_TRUE(CPreviewFile::ReadPreviewLines(path.c_str(), lines));
    EXPECT_EQ(Lines(lines), GetParam().lines);
    for (const CString& line : lines)
        EXPECT_LE(line.GetLength(), kPreviewLineColumns + 2);
}

const std::string a256(256, 'a');
const std::string tabs(100, '\t');

INSTANTIATE_TEST_SUITE_P(
    Cases, PreviewLinesTest,
    ::testing::Values(
        PreviewCase{"LongLineSplits", std::string(300, 'x'), {std::string(256, 'x'), std::string(44, 'x')}},
        PreviewCase{"FullLineWithCrLfStaysOne", a256 + "\r\nnext", {a256, "next"}},
        PreviewCase{"OneOverGivesOneMore", a256 + "b\r\nnext\r\n", {a256, "b", "next"}},
        PreviewCase{"LfAloneAsCrLf", "one\ntwo\n\nfour", {"one", "two", "", "four"}},
        PreviewCase{"CrLfLines", "one\r\ntwo\r\n\r\nfour", {"one", "two", "", "four"}},
        PreviewCase{"CrAlone", "one\rtwo\r\r", {"one", "two", ""}}, PreviewCase{"TabIsThreeBlanks", "a\tb", {"a   b"}},
        // A tab at column 255 steps past the limit; the next byte still starts a line.
        PreviewCase{"TabPastTheLimit", std::string(255, 'a') + "\tb", {std::string(255, 'a') + "   ", "b"}},
        PreviewCase{"OnlyTabs", tabs, {std::string(258, ' '), std::string(42, ' ')}},
        PreviewCase{"CrLfAcrossTheReadBlock",
                    std::string(2047, 'x') + "\r\ny",
                    {std::string(256, 'x'), std::string(256, 'x'), std::string(256, 'x'), std::string(256, 'x'),
                     std::string(256, 'x'), std::string(256, 'x'), std::string(256, 'x'), std::string(255, 'x'), "y"}},
        PreviewCase{"Empty", "", {}}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(PreviewLinesTest, AFileThatDoesNotOpenHasNoLines) {
    CStringArray lines;
    lines.Add("stale");
    EXPECT_TRUE(CPreviewFile::ReadPreviewLines("/nonexistent/folder/file.seq", lines));
    EXPECT_TRUE(lines.IsEmpty());
}

// The preview dialog that is running, by its window.
CPreviewDialog* RunningPreview() {
    return dynamic_cast<CPreviewDialog*>(CWnd::FromWidget(QApplication::activeModalWidget()));
}

struct PreviewSeen {
    bool found = false;
    std::string name, size;
    std::vector<std::string> lines;
    CSize extent;
    // Pixels drawn in the first and in the third line's band of the view.
    int firstLineInk = 0;
    int thirdLineInk = 0;
    int lineHeight = 0;
    int charWidth = 0;
};

// Looks at the next preview that opens, then closes it with its Close button.
void WhenPreviewOpens(PreviewSeen& seen) {
    QTimer::singleShot(0, qApp, [&seen] {
        CPreviewDialog* preview = RunningPreview();
        if (!preview) {
            ADD_FAILURE() << "no preview is open";
            return;
        }
        seen.found = true;
        const auto textOf = [preview](UINT id) {
            auto* text = dynamic_cast<CStatic*>(preview->GetDlgItem(static_cast<int>(id)));
            return text ? text->GetText().str() : std::string("(none)");
        };
        seen.name = textOf(IDC_PREVIEW_FILE);
        seen.size = textOf(IDC_PREVIEW_SIZE);
        seen.lines = Lines(preview->GetPreviewView()->GetLines());
        CPreviewFile* view = preview->GetPreviewView();
        seen.extent = view->GetExtent();
        view->Invalidate();
        view->UpdateWindow();
        const QImage& surface = SurfaceOf(*view);
        const int height = view->GetLineHeight();
        seen.lineHeight = height;
        seen.charWidth = view->GetCharWidth();
        if (height > 0 && surface.height() >= 3 * height) {
            seen.firstLineInk = CountOtherThan(surface, QRect(0, 0, surface.width(), height), 0xFFFFFF);
            seen.thirdLineInk = CountOtherThan(surface, QRect(0, 2 * height, surface.width(), height), 0xFFFFFF);
        }
        if (auto* close = dynamic_cast<CButton*>(preview->GetDlgItem(IDOK)))
            close->Click();
    });
}

TEST(PreviewDialogTest, ShowsNameSizeAndLinesOrAQuestionMark) {
    ClearPendingQuit();
    TempFolder folder;
    const std::string path = folder.Write("sample.seq", "ACGT\r\nTTGA\r\n");
    PreviewSeen seen;
    WhenPreviewOpens(seen);
    ShowFilePreview(path.c_str());
    ASSERT_TRUE(seen.found);
    EXPECT_EQ(seen.name, "sample.seq");
    EXPECT_EQ(seen.size, "12 bytes");
    EXPECT_EQ(seen.lines, (std::vector<std::string>{"ACGT", "TTGA"}));
    EXPECT_GT(seen.charWidth, 0);
    EXPECT_GT(seen.lineHeight, 0);
    EXPECT_EQ(seen.extent, CSize(4 * seen.charWidth, 2 * seen.lineHeight));
    // Two lines are drawn, the band below them stays empty.
    EXPECT_GT(seen.firstLineInk, 0);
    EXPECT_EQ(seen.thirdLineInk, 0);

    PreviewSeen empty;
    WhenPreviewOpens(empty);
    ShowFilePreview(folder.Write("empty.seq", "").c_str());
    ASSERT_TRUE(empty.found);
    EXPECT_EQ(empty.size, "0 bytes");
    EXPECT_TRUE(empty.lines.empty());
    EXPECT_EQ(empty.extent, CSize(0, 0));

    PreviewSeen missing;
    WhenPreviewOpens(missing);
    ShowFilePreview(folder.File("missing.seq").c_str());
    ASSERT_TRUE(missing.found);
    EXPECT_EQ(missing.name, "missing.seq");
    EXPECT_EQ(missing.size, "?");
    EXPECT_TRUE(missing.lines.empty());
}

TEST_F(FileDialogsTest, PreviewButtonShowsTheSelectedFile) {
    const std::string path = m_folder.Write("shown.seq", "GATTACA");
    PreviewSeen seen;
    WhenFileDialogOpens([&](QFileDialog& dialog) {
        TypeName(dialog, path);
        WhenPreviewOpens(seen);
        ClickAddedControl(dialog, IDC_PREVIEW);
        dialog.reject();
    });
    CString name;
    EXPECT_FALSE(DoOpenDialog(name, IDS_OPENFILE, OFN_FILEMUSTEXIST, TRUE, nullptr));
    ASSERT_TRUE(seen.found);
    EXPECT_EQ(seen.name, "shown.seq");
    EXPECT_EQ(seen.lines, std::vector<std::string>{"GATTACA"});
}

}  // namespace

namespace {

TEST_F(FileDialogsTest, TheSequenceDocumentsSaveAsRunsTheSaveDialogWithItsRequest) {
    ScopedDialogServices own(&ProgramDialogs());
    SequenceFileRequest request;
    request.title = "Save As";
    request.filter = "Nucleic Acid Files (*.seq)|*.seq|Protein Files (*.ami)|*.ami||";
    request.defaultExtension = "seq";
    request.proposedName = m_folder.File("gene.seq").c_str();
    request.filterIndex = 1;
    std::string proposed, title, swapped;
    WhenFileDialogOpens([&](QFileDialog& dialog) {
        title = Text(dialog.windowTitle());
        proposed = Text(FileNameEdit(dialog)->text());
        ChooseFileType(dialog, 1);
        swapped = Text(FileNameEdit(dialog)->text());
        PressOk(dialog);
    });
    CString path;
    EXPECT_TRUE(RunSequenceSaveDialog(request, path));
    EXPECT_EQ(title, "Save As");
    EXPECT_EQ(proposed, "gene.seq");
    EXPECT_EQ(swapped, "gene.ami");
    EXPECT_EQ(path, m_folder.File("gene.ami").c_str());
    EXPECT_EQ(request.filterIndex, 2);
    EXPECT_EQ(SaveAsKind(), SAVE_AS_PROTEIN);
}

}  // namespace
