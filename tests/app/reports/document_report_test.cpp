// Document reports: the header line, the windows the Print/Save choices name and
// their order, Save Data and the temporary report.
#include <sys/stat.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <tuple>

#include "app/reports/document_report.h"
#include "app/reports/report_writer.h"
#include "app/viewers/close_frame.h"
#include "app_test_support.h"
#include "chemistry/settings/parameters.h"
#include "tests/support/dialog_driver.h"
#include "tests/support/file_dialog_driver.h"
#include "tests/support/message_box_recorder.h"
#include "tests/support/temp_folder.h"

namespace {

// Writes a title block with its type and one line.
class LineViewer : public CDocViewer {
public:
    // The count goes up for each viewer made and down for each one destroyed, so a test can tell a
    // temporary viewer that was cleaned up from one that stayed alive after a report.
    LineViewer(ViewerType type, WORD flags, CTarnuDoc* pDoc) : CDocViewer(type, flags, pDoc) { ++s_alive; }
    ~LineViewer() override { --s_alive; }
    // The viewer's own type number goes into the title, which lets TypesIn recover from the
    // finished text which viewers wrote and in what order. The line break goes through WriteChar
    // because only that call turns '\n' into CR LF; WriteText would leave a bare line feed.
    void Report(CReportWriter& writer) override {
        writer.WriteTitleBlock(("Type " + std::to_string(GetType())).c_str());
        writer.WriteText("body");
        writer.WriteChar('\n');
    }
    static int s_alive;
};
int LineViewer::s_alive = 0;

// Every viewer class of the table, made as a LineViewer.
std::vector<const char*> ViewerClassNames() {
    std::vector<const char*> names;
    // Both ends of the range are included. A type without a table entry, or with an entry that
    // names no class, is skipped, so the result never holds a null name.
    for (ViewerType type = kFirstViewerType; type <= kLastViewerType; ++type)
        if (const ViewerTypeInfo* info = FindViewerTypeInfo(type); info && info->viewerClass)
            names.push_back(info->viewerClass);
    return names;
}

// The types whose reports the text holds, in order.
std::vector<int> TypesIn(const std::string& text) {
    // The marker "Type " is five characters long, so the number starts at at + 5 and the search
    // resumes there. For "Type 23\r\n", atoi stops at the CR and yields 23.
    std::vector<int> types;
    for (std::size_t at = 0; (at = text.find("Type ", at)) != std::string::npos; at += 5)
        types.push_back(std::atoi(text.c_str() + at + 5));
    return types;
}

class DocumentReportTest : public DocumentFixture {
protected:
    // Each test starts with all choice bytes at zero, no live viewers counted and an empty Save
    // Data state, so a test only sets the bytes it is about. The viewer classes are replaced
    // before any document opens a window.
    void SetUp() override {
        DocumentFixture::SetUp();
        for (const char* name : ViewerClassNames())
            RegisterViewerClass(name, MakeViewer<LineViewer>);
        LineViewer::s_alive = 0;
        // The fixture owns this object; the global only points at it. TearDown therefore clears
        // the global before deleting.
        m_settings = new CParameters;
        m_settings->m_psOptions.fill(0);
        SetGlobalParameters(m_settings);
        // A fixed clock makes the date in the header predictable: 1700000000 seconds is Tue Nov 14
        // 22:13:20 2023 in UTC. It needs the UTC time zone set further down, since another zone
        // would shift the hour.
        m_previousClock = SetReportClock([] { return std::time_t{1700000000}; });
        m_previousChooser =
            SetSaveDataPathChooser([this](const char* ext, const char* name, const char* filter, CString& path) {
                m_asked.push_back(std::string(ext) + " " + name + " " + filter);
                if (m_choice.empty())
                    return FALSE;
                path = m_choice.c_str();
                return TRUE;
            });
        GetSaveDataState() = {};
        // The old zone is copied into a string because the pointer from getenv may stop being
        // valid once setenv changes the variable.
        if (const char* zone = std::getenv("TZ"))
            m_previousZone = zone;
        ::setenv("TZ", "UTC", 1);
        ::tzset();
    }
    // The base class is torn down first, while the settings and the replaced viewer classes are
    // still in place. Only then are the registrations, the global settings, the clock and the
    // chooser put back.
    void TearDown() override {
        DocumentFixture::TearDown();
        for (const char* name : ViewerClassNames())
            RegisterViewerClass(name, nullptr);
        SetGlobalParameters(nullptr);
        delete m_settings;
        SetReportClock(m_previousClock);
        SetSaveDataPathChooser(m_previousChooser);
        GetSaveDataState() = {};
        // A variable that was not set before is removed again rather than left empty, since an
        // empty TZ is not the same as none. tzset then makes the C library take up the change.
        if (m_previousZone)
            ::setenv("TZ", m_previousZone->c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }

    // Writes the report into a fresh file and returns its raw bytes. The inner scope ends the
    // writer before the file is read, so nothing is still buffered; TRUE starts the file anew, so
    // repeated calls in one test do not add up.
    std::string Report(CTarnuDoc* doc, BOOL header) {
        const std::string path = m_folder.File("report.txt");
        {
            CReportWriter writer(path.c_str(), TRUE);
            WriteDocumentReport(*doc, writer, header);
        }
        return ReadFileBytes(path);
    }
    // Gives a reference into the live settings, so an assignment takes effect at the next report.
    BYTE& Choice(int byte) { return m_settings->m_psOptions[static_cast<std::size_t>(byte)]; }

    TempFolder m_folder;
    CParameters* m_settings = nullptr;
    ReportClock m_previousClock;
    SaveDataPathChooser m_previousChooser;
    std::string m_choice;
    std::vector<std::string> m_asked;
    std::optional<std::string> m_previousZone;
};

const std::string kEquals(80, '=');

TEST_F(DocumentReportTest, TheHeaderLineIsEightyColumnsWithTheDateOfTheClockInTheCLocale) {
    CTarnuDoc* doc = OpenSequence("/work/seq/beta.seq");
    ASSERT_NE(doc, nullptr);
    const std::string left = "Sequence: beta.seq";
    // This text is 30 characters and the left one 18, so 32 blanks fill the 80 columns. With its
    // CR LF each header line takes 82 bytes, which makes the whole header 3 * 82 = 246 bytes.
    const std::string right = "Date: Tue Nov 14 22:13:20 2023";
    // (The stand-in document offers every window, so the database's report follows.)
    EXPECT_EQ(Report(doc, TRUE).substr(0, 3 * 82), kEquals + "\r\n" + left +
                                                       std::string(80 - left.size() - right.size(), ' ') + right +
                                                       "\r\n" + kEquals + "\r\n");

    // An untitled document has no name; a name too long for the line gets no blanks.
    CTarnuDoc* untitled = NewSequence();
    // Offset 82 skips the first line of equals signs. With no name, "Sequence: " takes 10 columns
    // and the date 30, leaving 40 blanks.
    EXPECT_EQ(Report(untitled, TRUE).substr(82, 80), "Sequence: " + std::string(40, ' ') + right);
    const std::string longName(45, 'n');
    CTarnuDoc* named = OpenSequence(("/work/seq/" + longName + ".seq").c_str());
    ASSERT_NE(named, nullptr);
    // Here the label, the 49 characters of the name and the date make 89, already past 80. The
    // line grows instead of being cut, and with CR LF it is 91 bytes.
    EXPECT_EQ(Report(named, TRUE).substr(82, 91), "Sequence: " + longName + ".seq" + right + "\r\n");
}

TEST_F(DocumentReportTest, ADatabaseDocumentIsNamedAsOne) {
    auto* doc = dynamic_cast<CTarnuDoc*>(Template(IDR_DATABASE)->OpenOrCreateDocument(nullptr, TRUE));
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(Report(doc, TRUE).substr(82, 10), "Database: ");
}

TEST_F(DocumentReportTest, ChosenKindsWriteInTheTableOrderAndTemporaryViewersGo) {
    CTarnuDoc* doc = NewSequence();
    // Every kind is switched on, then the two choices that would replace the list of kinds are
    // taken out: all open windows and the current window each bypass it.
    m_settings->m_psOptions.fill(1);
    Choice(kChoiceAllOpen) = 0;
    Choice(kChoiceCurrent) = 0;
    Choice(36) = Choice(37) = Choice(38) = Choice(39) = 0;  // other settings of the record
    // With both listing bytes set, one combined listing of type 44 comes first, not 42 followed by
    // 43.
    std::vector<int> expected = {44};
    // An entry names one window kind or a pair written one after the other; a negative second
    // number means there is no partner. The literal list checked below pins the order itself,
    // because this loop alone would follow any change made to the table.
    for (const ReportKind& kind : ReportOrder()) {
        expected.push_back(kind.first);
        if (kind.second >= 0)
            expected.push_back(kind.second);
    }
    EXPECT_EQ(expected, (std::vector<int>{44, 5, 6, 9, 7,  8,  10, 13, 11, 12, 16, 14, 15, 18, 17, 19, 20, 21, 4, 22,
                                          2,  3, 0, 1, 27, 29, 30, 26, 28, 35, 36, 37, 31, 33, 32, 34, 23, 24, 45}));
    EXPECT_EQ(TypesIn(Report(doc, FALSE)), expected);
    // No window was open, so each report came from a viewer made for the purpose. None may survive
    // or stay attached to the document.
    EXPECT_EQ(LineViewer::s_alive, 0);
    EXPECT_EQ(doc->GetViewerCount(), 0);
}

TEST_F(DocumentReportTest, EachChoiceByteWritesItsOwnWindowKind) {
    // The bytes of the Print/Save record and the window each one names.
    const std::pair<int, ViewerType> bytes[] = {
        {0, VT_INFO_CURRENT},      {1, VT_DUPLEX_CURRENT},
        {2, VT_HAIRPIN_CURRENT},   {3, VT_COMP_CURRENT},
        {4, VT_STABILITY_CURRENT}, {5, VT_DUPLEX_UPPER},
        {6, VT_HAIRPIN_UPPER},     {7, VT_COMP_UPPER},
        {8, VT_FPS_UPPER},         {9, VT_STABILITY_UPPER},
        {10, VT_INFO_SELECTED},    {11, VT_DUPLEX_UPPER_LOWER},
        {12, VT_DUPLEX_LOWER},     {13, VT_HAIRPIN_LOWER},
        {14, VT_COMP_LOWER},       {15, VT_FPS_LOWER},
        {16, VT_STABILITY_LOWER},  {19, VT_SELECTED_TARNUS},
        {20, VT_PRIMER_PAIRS},     {22, VT_PCR},
        {23, VT_FREQUENCIES},      {24, VT_LCR},
        {25, VT_MAIN_GRAPH},       {26, VT_COMP_PRODUCT},
        {27, VT_COMP_SEQUENCE},    {28, VT_HYBR_TIME},
        {29, VT_CONCENTRATIONS},   {33, VT_SEARCH_DATA},
    };
    CTarnuDoc* doc = NewSequence();
    for (const auto& [byte, type] : bytes) {
        // Clearing the record in each round keeps the byte of the previous round from adding its
        // window.
        m_settings->m_psOptions.fill(0);
        Choice(byte) = 1;
        // The database's report always ends it.
        EXPECT_EQ(TypesIn(Report(doc, FALSE)), (std::vector<int>{static_cast<int>(type), VT_DATABASE}))
            << "byte " << byte;
    }
    // The restriction sites write their table, then their map.
    for (const auto& [byte, table, map] : {std::tuple<int, int, int>{34, VT_RESTR_TABLE, VT_RESTR_MAP},
                                           std::tuple<int, int, int>{35, VT_RESTR_PROT_TABLE, VT_RESTR_PROT_MAP}}) {
        m_settings->m_psOptions.fill(0);
        Choice(byte) = 1;
        EXPECT_EQ(TypesIn(Report(doc, FALSE)), (std::vector<int>{table, map, VT_DATABASE})) << "byte " << byte;
    }
}

// The two listing bytes and the viewer types expected in the report.
struct ListingCase {
    BYTE nucleic;
    BYTE protein;
    std::vector<int> types;
};

class ListingChoiceTest : public DocumentReportTest, public ::testing::WithParamInterface<ListingCase> {};

TEST_P(ListingChoiceTest, TheListingsComeFirstAndTheDatabaseAlways) {
    CTarnuDoc* doc = NewSequence();
    // Neither byte gives no listing, nucleic alone gives 42, protein alone 43 and both together
    // 44. The PCR byte adds type 21, which shows that the listing comes before the chosen kinds.
    Choice(kChoiceNucleicListing) = GetParam().nucleic;
    Choice(kChoiceProteinListing) = GetParam().protein;
    Choice(22) = 1;  // PCR
    EXPECT_EQ(TypesIn(Report(doc, FALSE)), GetParam().types);
}

INSTANTIATE_TEST_SUITE_P(Listings, ListingChoiceTest,
                         ::testing::Values(ListingCase{0, 0, {21, 45}}, ListingCase{1, 0, {42, 21, 45}},
                                           ListingCase{0, 1, {43, 21, 45}}, ListingCase{1, 1, {44, 21, 45}}));

TEST_F(DocumentReportTest, AnOpenWindowOfAChosenKindWritesAndStaysOpen) {
    CTarnuDoc* doc = NewSequence();
    // This window is open but its byte stays zero, so it must not write. Being open does not count
    // as being chosen.
    CDocViewer* conc = doc->OpenViewer(kConc, 0);
    CDocViewer* hybr = doc->OpenViewer(kHybr, 0);
    ASSERT_NE(conc, nullptr);
    ASSERT_NE(hybr, nullptr);
    Choice(28) = 1;  // hybridization time, type 23
    EXPECT_EQ(TypesIn(Report(doc, FALSE)), (std::vector<int>{23, 45}));
    // The open window is used for the report and no second viewer is left behind: the document
    // still has the same two, and the live count agrees.
    EXPECT_EQ(doc->GetViewerCount(), 2);
    EXPECT_EQ(doc->FindViewer(kHybr), hybr);
    EXPECT_EQ(LineViewer::s_alive, 2);
}

TEST_F(DocumentReportTest, AllOpenWindowsWriteInListOrderAndNoneLeavesOnlyTheHeader) {
    CTarnuDoc* doc = OpenSequence("/work/seq/beta.seq");
    Choice(kChoiceAllOpen) = 1;
    Choice(28) = 1;  // not used with this choice
    const std::string header = Report(doc, TRUE);
    EXPECT_EQ(header.size(), 3u * 82u);
    EXPECT_EQ(Report(doc, FALSE), "");
    doc->OpenViewer(kHybr, 0);
    doc->OpenViewer(kConc, 0);
    // The windows write in the order they were opened. Type 45 is absent because the database's
    // report belongs to the choice by kinds, not to this one.
    EXPECT_EQ(TypesIn(Report(doc, FALSE)), (std::vector<int>{23, 24}));
}

TEST_F(DocumentReportTest, TheCurrentWindowWritesAndThePlaceholderWritesTheListing) {
    CTarnuDoc* doc = OpenSequence("/work/seq/beta.seq");
    Choice(kChoiceCurrent) = 1;
    EXPECT_EQ(Report(doc, FALSE), "");  // no window at all
    doc->CreateDocumentFrame();
    ASSERT_NE(dynamic_cast<CCloseFrame*>(ActiveChild()), nullptr);
    // With only the placeholder frame active there is no viewer to ask, so a temporary one writes
    // the listing of type 44 and is gone afterwards.
    EXPECT_EQ(TypesIn(Report(doc, FALSE)), std::vector<int>{44});
    EXPECT_EQ(LineViewer::s_alive, 0);
    doc->OpenViewer(kHybr, 0);
    doc->OpenViewer(kConc, 0);
    // The other window was opened last, so making this one active shows that the active window
    // decides, not the newest.
    doc->FindViewer(kHybr)->Activate();
    EXPECT_EQ(TypesIn(Report(doc, FALSE)), std::vector<int>{23});
}

TEST_F(DocumentReportTest, SaveDataTwiceAppendsAfterThreeEmptyLines) {
    CTarnuDoc* doc = OpenSequence("/work/seq/beta.seq");
    doc->OpenViewer(kHybr, 0);
    Choice(kChoiceAllOpen) = 1;
    m_choice = m_folder.File("results.txt");
    const std::string header = Report(doc, TRUE).substr(0, 3 * 82);
    // The expected bytes of one report: header, title block and body. "Type 23" has 7 characters,
    // so (80 - 7) / 2 rounds down to 36 blanks before it.
    const std::string one = header + "\r\n\r\n" + std::string(80, '-') + "\r\n" + std::string(36, ' ') + "Type 23\r\n" +
                            std::string(80, '-') + "\r\n\r\nbody\r\n";

    // The first Save Data asks for the file.
    doc->OnCmdMsg(ID_FILE_SAVE_DATA);
    EXPECT_EQ(m_asked, std::vector<std::string>{"txt Results Text file (*.txt)|*.txt||"});
    EXPECT_EQ(ReadFileBytes(m_choice), one);
    EXPECT_EQ(GetSaveDataState().m_bDataFile, 1);
    EXPECT_EQ(GetSaveDataState().m_strDataFile, CString(m_choice));

    doc->OnCmdMsg(ID_FILE_SAVE_DATA);
    EXPECT_EQ(m_asked.size(), 1u);
    // The second save reuses the remembered file without asking and puts three line breaks between
    // the reports.
    EXPECT_EQ(ReadFileBytes(m_choice), one + "\r\n\r\n\r\n" + one);

    // Save Data As starts the file again.
    doc->OnCmdMsg(ID_FILE_SAVE_DATA_AS);
    EXPECT_EQ(m_asked.size(), 2u);
    EXPECT_EQ(ReadFileBytes(m_choice), one);

    // A data file that went away is asked for again.
    std::filesystem::remove(m_choice);
    m_choice = m_folder.File("again.txt");
    doc->OnCmdMsg(ID_FILE_SAVE_DATA);
    EXPECT_EQ(m_asked.size(), 3u);
    // The new file holds a single report with no separator before it, as a first save does.
    EXPECT_EQ(ReadFileBytes(m_choice), one);
}

TEST_F(DocumentReportTest, AFileThatCannotBeMadeIsReportedAndLeavesTheFlag) {
    CTarnuDoc* doc = NewSequence();
    MessageBoxRecorder boxes;
    // The folders on this path do not exist, so the file cannot be created. That gives one message
    // box, and the data file flag stays at 0.
    m_choice = m_folder.File("no/such/folder/results.txt");
    doc->OnCmdMsg(ID_FILE_SAVE_DATA_AS);
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(GetSaveDataState().m_bDataFile, 0);
    // Cancelled, nothing happens.
    m_choice.clear();
    // With the flag still 0, Save Data asks for a file again. The empty choice cancels, and no
    // further message appears.
    doc->OnCmdMsg(ID_FILE_SAVE_DATA);
    EXPECT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(GetSaveDataState().m_bDataFile, 0);
}

TEST_F(DocumentReportTest, TheTemporaryReportIsANewPrivateFileWithoutHeader) {
    CTarnuDoc* doc = OpenSequence("/work/seq/beta.seq");
    doc->OpenViewer(kHybr, 0);
    Choice(kChoiceAllOpen) = 1;
    const char* previous = std::getenv("TMPDIR");
    // The old value is copied before setenv can invalidate it. It is put back ahead of the checks,
    // so a failing ASSERT cannot leave the variable changed for later tests.
    const std::optional<std::string> folder = previous ? std::optional<std::string>(previous) : std::nullopt;
    ::setenv("TMPDIR", m_folder.Path().c_str(), 1);
    WriteReportToTempFile(*doc);
    const std::string first = GetSaveDataState().m_strTempReport.c_str();
    WriteReportToTempFile(*doc);
    const std::string second = GetSaveDataState().m_strTempReport.c_str();
    if (folder)
        ::setenv("TMPDIR", folder->c_str(), 1);
    else
        ::unsetenv("TMPDIR");
    EXPECT_NE(first, second);
    EXPECT_EQ(std::filesystem::path(first).parent_path(), m_folder.Path());
    EXPECT_EQ(TypesIn(ReadFileBytes(first)), std::vector<int>{23});
    // The text starts with the two empty lines of the title block; with a header it would start
    // with equals signs.
    EXPECT_EQ(ReadFileBytes(first).substr(0, 4), "\r\n\r\n");
    struct stat info {};
    ASSERT_EQ(::stat(first.c_str(), &info), 0);
    // The mask keeps the permission bits alone: the owner may read and write, group and others
    // have no access.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(DocumentReportTest, WithoutAChooserSaveDataAsRunsTheSaveDialog) {
    ClearPendingQuit();
    SetSaveDataPathChooser(nullptr);
    CTarnuDoc* doc = OpenSequence("/work/seq/beta.seq");
    doc->OpenViewer(kHybr, 0);
    Choice(kChoiceAllOpen) = 1;
    std::string proposed;
    std::vector<std::string> types;
    // The handler is set before the command because the dialog opens and closes inside OnCmdMsg.
    // It notes the proposed name and the file types, then picks the folder and types a name
    // without an extension; the file is expected as "mine.txt".
    WhenFileDialogOpens([&](QFileDialog& dialog) {
        proposed = FileNameEdit(dialog) ? FileNameEdit(dialog)->text().toStdString() : std::string();
        if (auto* box = dialog.findChild<QComboBox*>("fileTypeCombo"))
            for (int i = 0; i < box->count(); ++i)
                types.push_back(box->itemText(i).toStdString());
        dialog.setDirectory(QString::fromStdString(m_folder.Path()));
        TypeNameAndAccept(dialog, "mine");
    });
    doc->OnCmdMsg(ID_FILE_SAVE_DATA_AS);
    EXPECT_EQ(proposed, "Results");
    EXPECT_EQ(types, std::vector<std::string>{"Text file (*.txt)"});
    const std::string chosen = m_folder.File("mine.txt");
    EXPECT_EQ(GetSaveDataState().m_strDataFile, CString(chosen));
    EXPECT_EQ(GetSaveDataState().m_bDataFile, 1);
    EXPECT_EQ(TypesIn(ReadFileBytes(chosen)), std::vector<int>{23});

    // Cancel keeps the data file.
    WhenFileDialogOpens([](QFileDialog& dialog) { dialog.reject(); });
    doc->OnCmdMsg(ID_FILE_SAVE_DATA_AS);
    // The path chosen before must survive the cancelled dialog.
    EXPECT_EQ(GetSaveDataState().m_strDataFile, CString(chosen));
}

}  // namespace
