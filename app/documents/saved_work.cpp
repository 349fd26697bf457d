/*
 * Writes the working state into one archive and rebuilds it from there. WriteWorkFile and
 * ReadWorkFile walk the same fields in the same order, so a change to one needs the matching
 * change in the other. Documents precede the window order and the database links, because both
 * refer to documents by their 1-based position in the document list. SaveWork picks the path and
 * wraps the writing in an atomic file. OpenWorkFile wraps the reading with the loading flag, the
 * archive that child frames share, and the recovery after a refused file.
 */
#include "app/documents/saved_work.h"

#include <cstdio>
#include <memory>
#include <vector>

#include "app/documents/document_list.h"
#include "app/documents/tarnu_doc.h"
#include "app/reports/document_report.h"
#include "app/shell/tarnu_app.h"
#include "app/shell/tarnu_doc_manager.h"
#include "app/viewers/child_frame.h"
#include "app/viewers/close_frame.h"
#include "app/viewers/doc_viewer.h"
#include "chemistry/common/archive_helpers.h"
#include "chemistry/common/error_code.h"
#include "chemistry/settings/parameters.h"
#include "chemistry/settings/window_settings.h"
#include "platform/core/archive.h"
#include "platform/core/exceptions.h"
#include "platform/core/file.h"
#include "platform/core/message_box.h"
#include "platform/core/string_table.h"
#include "platform/ui/control_bar.h"
#include "platform/ui/file_dialog.h"
#include "platform/ui/framework_ids.h"
#include "platform/ui/mdi_frame_wnd.h"
#include "platform/ui/shell.h"
#include "platform/ui/win_app.h"
#include "platform/ui/window_placement.h"

namespace {

constexpr LONG kInvalidWorkFile = 7;
// The smallest document record: a one-byte class name, three u32 flags, empty title
// and path, the close flag and a viewer count.
constexpr std::uint64_t kMinDocumentRecord = 1 + 12 + 1 + 1 + 1 + 4;
// Two DWORDs, the database's position and the sequence's; ReadLinks divides by this to bound the
// stored count.
constexpr std::uint64_t kLinkRecordSize = 4 + 4;
// Recent-file counts the menus can show (one command id each).
constexpr DWORD kMaxRecentFileCount = 16;

// Raised and lowered by OpenWorkFile alone; calling ReadWorkFile directly leaves IsLoadingWork
// false.
BYTE g_loading = 0;

[[noreturn]] void Invalid(const CArchive& ar) {
    AfxThrowArchiveException(CArchiveException::generic, ar.m_strFileName);
}

// ReadCountedString hands back a raw array that is owned here at once, so it is freed even if
// building the CString throws. A null result becomes an empty string, the counterpart of the
// writers passing null for empty text.
CString CountedString(CArchive& ar) {
    char* text = nullptr;
    ReadCountedString(ar, text);
    std::unique_ptr<char[]> owned(text);
    return owned ? CString(owned.get()) : CString();
}

// The main window whose placement, bars and document windows the file keeps.
CMDIFrameWnd* MainFrame() {
    CWinApp* app = AfxGetApp();
    return app ? dynamic_cast<CMDIFrameWnd*>(app->m_pMainWnd) : nullptr;
}

DWORD RecentFileCount() {
    const CTarnuApp* app = GetTarnuApp();
    return app ? app->GetRecentFileCount() : kRecentFileCount;
}

// The template that re-creates a document of the stored class; nullptr for any other.
CTarnuDocManager* TemplateOfClass(const CString& className) {
    // The match is exact and case-sensitive. A document class that is to be restored needs an
    // entry here, since ReadWorkFile refuses the whole file when this gives nullptr.
    if (className == "CNucleicAcidDoc")
        return CTarnuDocManager::FindTemplate(IDR_NUCLEIC_ACID);
    if (className == "CProteinDoc")
        return CTarnuDocManager::FindTemplate(IDR_PROTEIN);
    if (className == "CDatabaseDoc")
        return CTarnuDocManager::FindTemplate(IDR_DATABASE);
    return nullptr;
}

// Reads the name that starts a document record and moves the file back, so that LoadState meets
// the record from its first byte. This needs the file position to be the archive's own reading
// position, with nothing read ahead.
CString PeekClassName(CArchive& ar) {
    CFile* file = ar.GetFile();
    const std::int64_t at = file->GetPosition();
    CString className;
    ar >> className;
    file->Seek(at, CFile::begin);
    return className;
}

// Writes a WORD kind and a DWORD position for each window that belongs to a listed document. It
// may write nothing at all; the end marker is left to WriteWorkFile, which adds it in either case.
void WriteWindowOrder(CArchive& ar) {
    CMDIFrameWnd* frame = MainFrame();
    if (!frame || !frame->MDIGetActive())
        return;
    // The order here is the order of activation later: ReadWindowOrder goes through the records as
    // they stand, so the window of the last record is activated last.
    for (CMDIChildWnd* child : frame->GetChildrenInStackingOrder()) {
        WORD kind = 0;
        const CTarnuDoc* doc = nullptr;
        if (auto* placeholder = dynamic_cast<CCloseFrame*>(child)) {
            kind = kPlaceholderWindowKind;
            doc = placeholder->GetOwnerDocument();
        } else if (auto* analysis = dynamic_cast<CChildFrame*>(child)) {
            const CDocViewer* viewer = analysis->GetViewer();
            if (!viewer)
                continue;
            kind = static_cast<WORD>(viewer->GetType());
            doc = viewer->GetDocument();
        }
        // A child window of neither class leaves doc null and gets position 0, which the next
        // check drops together with documents absent from the list.
        const int position = doc ? GetDocumentIndex(doc) : 0;
        if (position <= 0)
            continue;
        ar << kind << static_cast<DWORD>(position);
    }
}

// The run has no count and ends at kEndOfWindowOrder, which stands alone without a position. The
// marker must therefore be tested before the position is read, or the read would swallow the link
// count that follows.
void ReadWindowOrder(CArchive& ar) {
    for (;;) {
        WORD kind = 0;
        ar >> kind;
        if (kind == kEndOfWindowOrder)
            return;
        DWORD position = 0;
        ar >> position;
        // Positions above 0x7FFFFFFF do not fit an int, so they are treated like a missing
        // document. Such a record is skipped, not refused, and both its fields have been read by
        // then, which keeps the next record aligned.
        CTarnuDoc* doc = position <= 0x7FFFFFFF ? GetNthDocument(static_cast<int>(position), DOC_KIND_ANY) : nullptr;
        if (!doc)
            continue;
        if (kind == kPlaceholderWindowKind) {
            doc->ActivateDocumentFrame();
            continue;
        }
        // Only a window the file brought back is activated: a new one would read its
        // state from the middle of the window order.
        if (CDocViewer* viewer = doc->FindViewer(static_cast<ViewerType>(kind)))
            viewer->Activate();
    }
}

void ReadLinks(CArchive& ar) {
    DWORD count = 0;
    ar >> count;
    // Dividing what remains avoids an overflow that multiplying the count could cause. With 80
    // bytes left, at most 10 links are accepted.
    if (count > ar.Remaining() / kLinkRecordSize)
        AfxThrowArchiveException(CArchiveException::endOfFile, ar.m_strFileName);
    for (DWORD i = 0; i < count; ++i) {
        DWORD databasePosition = 0;
        DWORD sequencePosition = 0;
        ar >> databasePosition >> sequencePosition;
        // WriteWorkFile stores a pair for a database without a link too, with sequence position 0;
        // such a pair has nothing to restore.
        if (sequencePosition == 0 || databasePosition > 0x7FFFFFFF || sequencePosition > 0x7FFFFFFF)
            continue;
        CTarnuDoc* database = GetNthDocument(static_cast<int>(databasePosition), DOC_KIND_ANY);
        CTarnuDoc* sequence = GetNthDocument(static_cast<int>(sequencePosition), DOC_KIND_ANY);
        // A position can name a document of the wrong kind in a damaged file, so both kinds are
        // checked before linking; a mismatch is passed over without failing the load.
        if (database && sequence && IsDocumentOfKind(database, DOC_KIND_DATABASE) &&
            IsDocumentOfKind(sequence, DOC_KIND_SEQUENCE))
            database->LinkSequenceDoc(sequence);
    }
}

// The settings as the profile has them: the object goes without writing (its values
// may be the refused file's) and a new one reads every group again.
void ReloadGlobalSettings() {
    // Clearing the modified flags has to come before the delete, since they mark groups as still
    // to be written to the profile. The global pointer is then set to null, so that it does not
    // name the deleted object while the new one is being constructed.
    ModifiedGroupFlags().fill(0);
    delete GetGlobalParameters();
    SetGlobalParameters(nullptr);
    SetGlobalParameters(new CParameters(TRUE));
}

// Adds the exception's own text below the prompt when there is one, otherwise the path. Out of
// memory arrives with a null exception and so shows the path.
void ReportSaveFailure(const char* path, const CException* e) {
    const char* prompt = LookupString(IDP_FAILED_TO_SAVE_DOC);
    CString text = prompt ? prompt : "";
    char cause[512];
    if (e && e->GetErrorMessage(cause, sizeof cause) && cause[0])
        text += CString("\n\n") + cause;
    else if (path)
        text += CString("\n\n") + path;
    AfxMessageBox(text, MB_ICONEXCLAMATION, IDP_FAILED_TO_SAVE_DOC);
}

}  // namespace

StringSearchSettings& GetStringSearchSettings() {
    static StringSearchSettings settings;
    return settings;
}

EditorFindSettings& GetEditorFindSettings() {
    static EditorFindSettings settings;
    return settings;
}

void SaveStringSearchSettings(CArchive& ar) {
    const StringSearchSettings& settings = GetStringSearchSettings();
    ar << settings.m_degenerate << settings.m_mismatches;
    // An empty pattern goes out as a null pointer, which CountedString turns back into an empty
    // string on loading.
    WriteCountedString(ar, settings.m_pattern.IsEmpty() ? nullptr : settings.m_pattern.c_str());
}

void LoadStringSearchSettings(CArchive& ar) {
    StringSearchSettings read;
    ar >> read.m_degenerate >> read.m_mismatches;
    read.m_pattern = CountedString(ar);
    GetStringSearchSettings() = read;
}

void StoreEditorFindSettings(CArchive& ar) {
    const EditorFindSettings& settings = GetEditorFindSettings();
    WriteCountedString(ar, settings.m_nucleicText.IsEmpty() ? nullptr : settings.m_nucleicText.c_str());
    WriteCountedString(ar, settings.m_proteinText.IsEmpty() ? nullptr : settings.m_proteinText.c_str());
    ar << settings.m_mismatches << settings.m_wrap << settings.m_translateAmbiguous;
}

void LoadEditorFindSettings(CArchive& ar) {
    EditorFindSettings read;
    read.m_nucleicText = CountedString(ar);
    read.m_proteinText = CountedString(ar);
    ar >> read.m_mismatches >> read.m_wrap >> read.m_translateAmbiguous;
    GetEditorFindSettings() = read;
}

BYTE& SelectedTarnusTableChoice() {
    static BYTE choice = 0;
    return choice;
}

BOOL IsLoadingWork() {
    return g_loading;
}

// The extension is appended as it is, so the string resource must bring its own dot. With the
// fallback, folder "docs" and name "last" give "docs/last.wrk". A null or empty name gives an
// empty path, which the callers take as nothing to do.
CString AutoSavedWorkPath(const char* name, BOOL create) {
    const CString folder = GetDocumentsFolder(create);
    if (folder.IsEmpty() || !name || !*name)
        return {};
    const char* extension = LookupString(IDS_WORK_EXTENSION);
    return folder + "/" + name + (extension ? extension : ".wrk");
}

void DeleteAutoSavedWork(const char* name) {
    const CString path = AutoSavedWorkPath(name, TRUE);
    if (!path.IsEmpty())
        std::remove(path.c_str());
}

// The two modes differ in where the path comes from and in how a failed open is treated. Once the
// file is open, a failure while writing is reported in both modes.
BOOL SaveWork(BOOL ask) {
    CString path;
    if (ask) {
        CFileDialog dialog(FALSE, "wrk", "Saved Work", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                           "Saved Work Files (*.wrk)|*.wrk||");
        if (dialog.DoModal() != IDOK)
            return TRUE;
        path = dialog.GetPathName();
    } else {
        const CParameters* settings = GetGlobalParameters();
        if (!settings || !settings->m_saveProgramState)
            return TRUE;
        path = AutoSavedWorkPath(settings->m_savedWork, TRUE);
        if (path.IsEmpty())
            return TRUE;
    }
    CAtomicFile file;
    CFileException openError;
    if (!file.Open(path, CFile::modeCreate | CFile::modeWrite, &openError)) {
        if (!ask)
            return TRUE;
        ReportSaveFailure(path, &openError);
        return FALSE;
    }
    try {
        CArchive ar(&file, CArchive::store);
        ar.m_strFileName = path;
        WriteWorkFile(ar);
        // The archive must be closed before the commit, so that everything it still holds reaches
        // the file before that takes the place of the last good copy.
        ar.Close();
        file.Commit();
    } catch (const CException& e) {
        // The archive was local to the try block and is already destroyed here, so nothing writes
        // to the file after the abort.
        file.Abort();
        ReportSaveFailure(path, &e);
        return FALSE;
    } catch (const std::bad_alloc&) {
        file.Abort();
        ReportSaveFailure(path, nullptr);
        return FALSE;
    }
    return TRUE;
}

void WriteWorkFile(CArchive& ar) {
    CMDIFrameWnd* frame = MainFrame();
    // The zero is a reserved field, and ReadWorkFile refuses any other value there.
    ar << kWorkFileMagic << DWORD{0} << RecentFileCount();
    WINDOWPLACEMENT placement{};
    if (frame)
        GetWindowPlacement(*frame, &placement);
    // Without a main window the zeroed placement is still written, as is the empty dock state
    // below, because the reader expects both blocks at fixed places.
    const WindowPlacementBytes bytes = EncodeWindowPlacement(placement);
    ar.Write(bytes.data(), static_cast<UINT>(bytes.size()));
    CDockState dockState;
    if (frame)
        GetDockState(*frame, dockState);
    dockState.Serialize(ar);
    CParameters defaults;
    CParameters* settings = GetGlobalParameters();
    // Stand-alone defaults keep the settings block in the file when there is no global object.
    if (!settings) {
        defaults.SetDefaults(SG_ALL);
        settings = &defaults;
    }
    settings->Serialize(ar);
    ar << SelectedTarnusTableChoice();

    const int count = CountDocuments(DOC_KIND_ANY);
    ar << static_cast<DWORD>(count);
    // A document's viewers may run code while they write; the list is taken first.
    std::vector<CTargetRef<CTarnuDoc>> docs;
    for (int i = 1; i <= count; ++i)
        docs.emplace_back(GetNthDocument(i, DOC_KIND_ANY));
    for (const CTargetRef<CTarnuDoc>& doc : docs) {
        // A document that went meanwhile would leave the count wrong: the file is refused.
        if (!doc.Get())
            AfxThrowArchiveException(CArchiveException::generic, ar.m_strFileName);
        doc.Get()->SaveState(ar);
    }

    SaveWindowSettingsRaw(ar);
    SaveStringSearchSettings(ar);
    const SaveDataState& saveData = GetSaveDataState();
    ar << saveData.m_bDataFile << saveData.m_strDataFile;
    StoreEditorFindSettings(ar);
    // The file ends here without documents. ReadWorkFile stops at the same point for a count of 0,
    // so neither an end marker nor a link count may be written.
    if (count == 0)
        return;

    WriteWindowOrder(ar);
    ar << kEndOfWindowOrder;
    // This count must equal the number of pairs the loop writes, one for each database. With a
    // sequence first in the list and a database second that is linked to it, the output is 1, then
    // 2 and 1.
    ar << static_cast<DWORD>(CountDocuments(DOC_KIND_DATABASE));
    int position = 0;
    for (int i = 1; i <= count; ++i) {
        CTarnuDoc* doc = GetNthDocument(i, DOC_KIND_ANY);
        ++position;
        if (!doc || !IsDocumentOfKind(doc, DOC_KIND_DATABASE))
            continue;
        const CTarnuDoc* linked = doc->GetLinkedSequenceDoc();
        ar << static_cast<DWORD>(position) << static_cast<DWORD>(linked ? GetDocumentIndex(linked) : 0);
    }
}

// Values take effect as they are read, and nothing is undone here when a later field is invalid.
// OpenWorkFile does the cleaning up, so a caller that goes around it has to handle a half-restored
// state.
void ReadWorkFile(CArchive& ar) {
    DWORD magic = 0;
    ar >> magic;
    if (magic != kWorkFileMagic)
        Invalid(ar);
    DWORD reserved = 0;
    ar >> reserved;
    if (reserved != 0)
        Invalid(ar);
    DWORD recentFiles = 0;
    ar >> recentFiles;
    // The lists were made at start-up with the program's size; a count they could not
    // hold is refused, another one is kept as the program has it.
    if (recentFiles == 0 || recentFiles > kMaxRecentFileCount)
        Invalid(ar);

    CMDIFrameWnd* frame = MainFrame();
    WindowPlacementBytes bytes{};
    ar.ReadExact(bytes.data(), static_cast<UINT>(bytes.size()));
    WINDOWPLACEMENT placement{};
    // The bytes have been consumed by now, so a placement that cannot be decoded leaves the window
    // as it is and the reading continues.
    if (frame && DecodeWindowPlacement(bytes.data(), static_cast<UINT>(bytes.size()), placement))
        SetWindowPlacement(*frame, &placement);
    CDockState dockState;
    dockState.Serialize(ar);
    if (frame)
        SetDockState(*frame, dockState);
    if (CParameters* settings = GetGlobalParameters()) {
        // This overwrites the live settings object directly, which is why a later failure makes
        // OpenWorkFile reload the settings from the profile.
        settings->Serialize(ar);
    } else {
        // The block has to be read even with nowhere to put it, or the fields after it would be
        // misread.
        CParameters ignored;
        ignored.Serialize(ar);
    }
    BYTE tableChoice = 0;
    ar >> tableChoice;
    if (tableChoice > 2)
        Invalid(ar);
    SelectedTarnusTableChoice() = tableChoice;

    DWORD count = 0;
    ar >> count;
    // A bogus count is caught before any document is made. A record takes at least 20 bytes, so
    // 100 remaining bytes allow no more than 5 documents.
    if (count > ar.Remaining() / kMinDocumentRecord)
        AfxThrowArchiveException(CArchiveException::endOfFile, ar.m_strFileName);
    for (DWORD i = 0; i < count; ++i) {
        // The class name decides which template makes the document; LoadState then reads the
        // record, name included.
        CTarnuDocManager* docTemplate = TemplateOfClass(PeekClassName(ar));
        if (!docTemplate)
            AfxThrowArchiveException(CArchiveException::badClass, ar.m_strFileName);
        auto* doc = dynamic_cast<CTarnuDoc*>(docTemplate->CreateNewDocument());
        if (!doc)
            AfxThrowArchiveException(CArchiveException::badClass, ar.m_strFileName);
        doc->LoadState(ar);
    }

    LoadWindowSettingsRaw(ar);
    LoadStringSearchSettings(ar);
    BYTE dataFile = 0;
    CString dataPath;
    ar >> dataFile >> dataPath;
    SaveDataState& saveData = GetSaveDataState();
    // Any non-zero byte is stored as 1.
    saveData.m_bDataFile = dataFile ? 1 : 0;
    saveData.m_strDataFile = dataPath;
    LoadEditorFindSettings(ar);
    if (count == 0)
        return;
    ReadWindowOrder(ar);
    ReadLinks(ar);
}

// Both the early return and the normal end lower the loading flag. On failure it is lowered before
// the message appears and the documents close, so that work does not run as part of a load.
BOOL OpenWorkFile(const char* path) {
    g_loading = 1;
    CFile file;
    if (!path || !file.Open(path, CFile::modeRead)) {
        g_loading = 0;
        return FALSE;
    }
    // The session's own changes go to the profile first: a refused file then takes
    // the settings from there without losing them. The window placements are put
    // back as they were before the read.
    if (CParameters* settings = GetGlobalParameters())
        SaveModifiedGroups(*settings);
    CMemFile windowSettings;
    {
        CArchive keep(&windowSettings, CArchive::store);
        SaveWindowSettingsRaw(keep);
        keep.Close();
    }
    bool failed = false;
    try {
        CArchive ar(&file, CArchive::load);
        ar.m_strFileName = path;
        // Child frames made during the read take their state from this archive. It is a local
        // object, so the pointer must be cleared before it goes out of use.
        CChildFrame::SetWorkArchive(&ar);
        ReadWorkFile(ar);
        CChildFrame::SetWorkArchive(nullptr);
        ar.Close();
    } catch (const CException&) {
        failed = true;
    } catch (const std::bad_alloc&) {
        failed = true;
    }
    // A throw skips the clearing inside the try block, so it is repeated here for the failure
    // path.
    CChildFrame::SetWorkArchive(nullptr);
    file.Close();
    if (failed) {
        g_loading = 0;
        SetErrorCode(kInvalidWorkFile);
        ShowErrorMessage(CString(path));
        ClearErrorCode();
        if (CWinApp* app = AfxGetApp())
            app->CloseAllDocuments(FALSE);
        ReloadGlobalSettings();
        // Writing left the position at the end of the memory file, so it is rewound before the
        // saved window placements are read back.
        windowSettings.SeekToBegin();
        CArchive restore(&windowSettings, CArchive::load);
        LoadWindowSettingsRaw(restore);
    }
    g_loading = 0;
    return failed ? FALSE : TRUE;
}

// The path is a copy, which matters because a refused file makes OpenWorkFile delete the object
// that settings points to. Do not use settings after that call. A missing file is no error and the
// result is ignored.
void RestoreProgramState() {
    const CParameters* settings = GetGlobalParameters();
    if (!settings)
        return;
    const CString path = AutoSavedWorkPath(settings->m_savedWork, FALSE);
    if (!path.IsEmpty())
        OpenWorkFile(path);
}
