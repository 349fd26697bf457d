/*
 * Writes a document's report as text, to a file the user chose or to a temporary one. The save
 * functions open a CReportWriter and hand it to WriteDocumentReport, which writes the optional
 * header and then picks viewers by the saved choices; ReportFromViewer uses an open window or
 * makes a viewer just for the report. The remembered path lives in one shared SaveDataState, which
 * SaveDataReportAs fills and SaveDataReport reuses. The path chooser and the clock are
 * replaceable, and an empty one means the framework's dialog or the system time.
 */
#include "app/reports/document_report.h"

#include <iomanip>
#include <locale>
#include <sstream>
#include <utility>

#include "app/dialogs/open_dialog.h"
#include "app/documents/tarnu_doc.h"
#include "app/reports/report_writer.h"
#include "app/viewers/child_frame.h"
#include "app/viewers/close_frame.h"
#include "app/viewers/doc_viewer.h"
#include "app/viewers/viewer_factory.h"
#include "chemistry/files/file_types.h"
#include "chemistry/settings/parameters.h"
#include "platform/core/exceptions.h"
#include "platform/core/message_box.h"
#include "platform/ui/file_dialog.h"
#include "platform/ui/mdi_frame_wnd.h"
#include "platform/ui/wait_cursor.h"
#include "platform/ui/win_app.h"

namespace {

constexpr UINT IDS_RESULTS = 156;
constexpr UINT IDS_TEXT_FILE_FILTER = 462;
constexpr UINT IDS_TEXT_FILE_PATTERN = 463;
constexpr UINT IDS_REPORT_SEQUENCE = 5120;
constexpr UINT IDS_REPORT_DATABASE = 5121;
constexpr UINT IDS_REPORT_DATE = 5122;
constexpr UINT IDS_REPORT_DATE_FORMAT = 5125;

// Viewer flags of a viewer made only to write its report.
constexpr WORD kReportViewer = 2;

// Reports come out in row order, not by choice number. Each row holds an index into the choices,
// the viewer type to report and a second type or -1: choice 21 writes VT_MULTIPLEXING and then
// VT_PAIRS_MULTIPLEXING. A choice of -1, as in the last row, has no setting and is tried each
// time.
constexpr ReportKind kOrder[] = {
    {0, VT_INFO_CURRENT, -1},
    {10, VT_INFO_SELECTED, -1},
    {1, VT_DUPLEX_CURRENT, -1},
    {5, VT_DUPLEX_UPPER, -1},
    {12, VT_DUPLEX_LOWER, -1},
    {11, VT_DUPLEX_UPPER_LOWER, -1},
    {2, VT_HAIRPIN_CURRENT, -1},
    {6, VT_HAIRPIN_UPPER, -1},
    {13, VT_HAIRPIN_LOWER, -1},
    {3, VT_COMP_CURRENT, -1},
    {7, VT_COMP_UPPER, -1},
    {14, VT_COMP_LOWER, -1},
    {26, VT_COMP_PRODUCT, -1},
    {27, VT_COMP_SEQUENCE, -1},
    {8, VT_FPS_UPPER, -1},
    {15, VT_FPS_LOWER, -1},
    {22, VT_PCR, -1},
    {23, VT_FREQUENCIES, -1},
    {24, VT_LCR, -1},
    {9, VT_STABILITY_UPPER, -1},
    {16, VT_STABILITY_LOWER, -1},
    {25, VT_MAIN_GRAPH, -1},
    {4, VT_STABILITY_CURRENT, -1},
    {20, VT_PRIMER_PAIRS, -1},
    {19, VT_SELECTED_TARNUS, -1},
    {33, VT_SEARCH_DATA, -1},
    {21, VT_MULTIPLEXING, VT_PAIRS_MULTIPLEXING},
    {30, VT_TABLE_R1, -1},
    {31, VT_TABLE_R2, -1},
    {32, VT_TABLE_R3, -1},
    {34, VT_RESTR_TABLE, VT_RESTR_MAP},
    {35, VT_RESTR_PROT_TABLE, VT_RESTR_PROT_MAP},
    {28, VT_HYBR_TIME, -1},
    {29, VT_CONCENTRATIONS, -1},
    {-1, VT_DATABASE, -1},
};

SaveDataPathChooser& PathChooser() {
    static SaveDataPathChooser chooser;
    return chooser;
}

// The framework's save dialog, asking before it replaces a file.
BOOL RunSaveDataDialog(const char* defaultExt, const char* fileName, const char* filter, CString& path) {
    CFileDialog dialog(FALSE, defaultExt, fileName, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, filter);
    // lpstrInitialDir is a bare pointer, so the string needs a local that lives until DoModal
    // returns.
    const CString folder = DocumentStartFolder();
    dialog.m_ofn.lpstrInitialDir = folder;
    if (dialog.DoModal() != IDOK)
        return FALSE;
    path = dialog.GetPathName();
    return TRUE;
}

ReportClock& Clock() {
    static ReportClock clock;
    return clock;
}

CString Text(UINT id) {
    CString text;
    text.LoadString(id);
    return text;
}

// An open window of the type is brought forward and writes; else a viewer made for
// the report writes and goes again.
void ReportFromViewer(CTarnuDoc& doc, ViewerType type, CReportWriter& writer) {
    // A kind whose window is not part of the program yet has no report to give (and
    // must not stop a print from the command line with a message).
    const ViewerTypeInfo* info = FindViewerTypeInfo(type);
    if (!info || !info->viewerClass || !FindViewerMaker(info->viewerClass) || !doc.CanOpenViewer(type))
        return;
    CDocViewer* viewer = doc.OpenViewer(type, kReportViewer);
    if (!viewer)
        return;
    viewer->Report(writer);
    // OpenViewer passes the flags on only to a new viewer, so this value marks one made for the
    // report. It is not in the document's list and must be deleted here; a window the user has
    // open keeps its own flags and stays.
    if (viewer->GetFlags() == kReportViewer)
        delete viewer;
}

void ReportCurrentWindow(CTarnuDoc& doc, CReportWriter& writer) {
    CWinApp* app = AfxGetApp();
    auto* main = app ? dynamic_cast<CMDIFrameWnd*>(app->m_pMainWnd) : nullptr;
    CMDIChildWnd* active = main ? main->MDIGetActive() : nullptr;
    if (!active)
        return;
    if (dynamic_cast<CCloseFrame*>(active)) {
        ReportFromViewer(doc, VT_REPORT_BOTH, writer);
        return;
    }
    auto* frame = dynamic_cast<CChildFrame*>(active);
    // The active window gives only its type. The viewer is looked up in doc, so nothing is written
    // when doc has no window of that type, even if another document does.
    if (CDocViewer* viewer = frame ? doc.FindViewer(frame->GetViewerType()) : nullptr)
        viewer->Report(writer);
}

void ReportAllOpenWindows(CTarnuDoc& doc, CReportWriter& writer) {
    for (POSITION pos = doc.GetFirstViewerPosition(); pos;)
        doc.GetNextViewer(pos)->Report(writer);
}

void ReportChosenKinds(CTarnuDoc& doc, CReportWriter& writer, const BYTE* choices) {
    const bool nucleic = choices[kChoiceNucleicListing] != 0;
    const bool protein = choices[kChoiceProteinListing] != 0;
    // With both listings chosen one combined viewer writes them, not the two single ones in turn.
    if (nucleic && protein)
        ReportFromViewer(doc, VT_REPORT_BOTH, writer);
    else if (nucleic)
        ReportFromViewer(doc, VT_REPORT_NUCLEIC, writer);
    else if (protein)
        ReportFromViewer(doc, VT_REPORT_PROTEIN, writer);
    for (const ReportKind& kind : kOrder) {
        // The sign is tested first, because -1 is no index into choices. Kinds the document cannot
        // show are dropped later, in ReportFromViewer.
        if (kind.choice >= 0 && choices[kind.choice] == 0)
            continue;
        ReportFromViewer(doc, kind.first, writer);
        if (kind.second >= 0)
            ReportFromViewer(doc, kind.second, writer);
    }
}

// The framework's report of a file that could not be written.
void ReportFileError(const CFileException& error) {
    char message[512] = "";
    error.GetErrorMessage(message, sizeof message);
    AfxMessageBox(message, MB_OK | MB_ICONEXCLAMATION);
}

}  // namespace

std::span<const ReportKind> ReportOrder() {
    return kOrder;
}

SaveDataState& GetSaveDataState() {
    static SaveDataState state;
    return state;
}

SaveDataPathChooser SetSaveDataPathChooser(SaveDataPathChooser chooser) {
    // The former chooser is handed back, so a caller can put it back afterwards.
    return std::exchange(PathChooser(), std::move(chooser));
}

ReportClock SetReportClock(ReportClock clock) {
    return std::exchange(Clock(), std::move(clock));
}

std::time_t ReportTime() {
    return Clock() ? Clock()() : std::time(nullptr);
}

CString FormatReportTime(const char* format, std::time_t when) {
    std::tm local{};
    localtime_r(&when, &local);
    // The program may run in any locale; report dates read the same everywhere.
    std::ostringstream text;
    text.imbue(std::locale::classic());
    text << std::put_time(&local, format);
    return CString(text.str());
}

void WriteReportHeader(CTarnuDoc& doc, CReportWriter& writer) {
    writer.WriteRepeated(kReportWidth, '=');
    writer.WriteChar('\n');
    // The class is looked up by name, so no database header is needed here; if no such class is
    // found, the sequence label is used.
    const CRuntimeClass* database = CRuntimeClass::FromName("CDatabaseDoc");
    const CString label = Text(database && doc.IsKindOf(database) ? IDS_REPORT_DATABASE : IDS_REPORT_SEQUENCE);
    CString name;
    if (!doc.GetPathName().IsEmpty())
        FileTitle(doc.GetPathName().c_str(), name, false);
    const CString dateLabel = Text(IDS_REPORT_DATE);
    const CString date = FormatReportTime(Text(IDS_REPORT_DATE_FORMAT).c_str(), ReportTime());
    writer.WriteString(label);
    writer.WriteString(name);
    // The gap pushes the date to the right margin: if the four texts take 34 columns, kReportWidth
    // - 34 spaces go between the name and the date label.
    writer.WriteSpaces(kReportWidth - (ReportColumns(label.c_str()) + ReportColumns(name.c_str()) +
                                       ReportColumns(dateLabel.c_str()) + ReportColumns(date.c_str())));
    writer.WriteString(dateLabel);
    writer.WriteString(date);
    writer.WriteChar('\n');
    writer.WriteRepeated(kReportWidth, '=');
    writer.WriteChar('\n');
}

void WriteDocumentReport(CTarnuDoc& doc, CReportWriter& writer, BOOL header) {
    CWaitCursor wait;
    if (header)
        WriteReportHeader(doc, writer);
    const CParameters* parameters = GetGlobalParameters();
    if (!parameters)
        return;
    const BYTE* choices = parameters->m_psOptions.data();
    // The first choice set wins: current window, then all open windows, and the separate kinds
    // count only when both are off.
    if (choices[kChoiceCurrent])
        ReportCurrentWindow(doc, writer);
    else if (choices[kChoiceAllOpen])
        ReportAllOpenWindows(doc, writer);
    else
        ReportChosenKinds(doc, writer, choices);
}

void SaveDataReport(CTarnuDoc& doc) {
    SaveDataState& state = GetSaveDataState();
    // The remembered file must have been opened once and still exist; otherwise the user is asked
    // for a path again.
    if (!state.m_bDataFile || !FileExists(state.m_strDataFile.c_str())) {
        SaveDataReportAs(doc);
        return;
    }
    try {
        CReportWriter writer(state.m_strDataFile.c_str(), FALSE);
        // These line breaks stand before the header only here, to part the report from what the
        // file already holds.
        for (int i = 0; i < 3; ++i)
            writer.WriteChar('\n');
        WriteDocumentReport(doc, writer, TRUE);
        // Closed inside the try, so that a CFileException from Close is reported like one from
        // writing.
        writer.Close();
    } catch (const CFileException& error) {
        ReportFileError(error);
    }
}

void SaveDataReportAs(CTarnuDoc& doc) {
    CString path;
    const CString filter = Text(IDS_TEXT_FILE_FILTER) + "|" + Text(IDS_TEXT_FILE_PATTERN) + "||";
    // The conditional gives a copy, which the reference keeps alive to the end of the function, so
    // replacing the chooser during the call does not affect it.
    const SaveDataPathChooser& choose = PathChooser() ? PathChooser() : SaveDataPathChooser(RunSaveDataDialog);
    if (!choose("txt", Text(IDS_RESULTS).c_str(), filter.c_str(), path))
        return;
    SaveDataState& state = GetSaveDataState();
    state.m_strDataFile = path;
    try {
        CReportWriter writer(path.c_str(), TRUE);
        writer.CheckOpen();
        // Set only once CheckOpen has returned without throwing; if the first file cannot be
        // opened, SaveDataReport goes on asking for a path.
        state.m_bDataFile = 1;
        WriteDocumentReport(doc, writer, TRUE);
        writer.Close();
    } catch (const CFileException& error) {
        ReportFileError(error);
    }
}

void WriteReportToTempFile(CTarnuDoc& doc) {
    SaveDataState& state = GetSaveDataState();
    // The name in the shared state is the only result. It is empty when no file could be made, and
    // stays set when writing fails after that.
    state.m_strTempReport = CreateUniqueTempFile("tarnu-report-");
    if (state.m_strTempReport.IsEmpty())
        return;
    try {
        CReportWriter writer(state.m_strTempReport.c_str(), TRUE);
        WriteDocumentReport(doc, writer, FALSE);
        writer.Close();
    } catch (const CFileException& error) {
        ReportFileError(error);
    }
}
