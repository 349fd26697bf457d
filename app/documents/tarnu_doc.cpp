/*
 * Keeps a document's viewer list in step with its windows and saves and restores both.
 * CreateViewer lists a window viewer and drops the placeholder frame; RemoveViewer unlists it and,
 * when a sequence document loses its last one, brings up the placeholder or lets the document
 * close, as m_bCloseWithLastWindow says. m_bClosing and m_bBeingDestroyed hold RemoveViewer back
 * from that during teardown. SaveState and LoadState must agree field by field, because the record
 * does not name its fields.
 */
#include "app/documents/tarnu_doc.h"

#include <vector>

#include "app/documents/document_list.h"
#include "app/reports/document_report.h"
#include "app/shell/application_hub.h"
#include "app/shell/document_menus.h"
#include "app/shell/notify_codes.h"
#include "app/shell/tarnu_app.h"
#include "app/shell/tarnu_doc_manager.h"
#include "app/viewers/close_frame.h"
#include "app/viewers/doc_viewer.h"
#include "chemistry/common/error_code.h"
#include "platform/core/archive.h"
#include "platform/core/message_box.h"
#include "platform/ui/cmd_ui.h"
#include "platform/ui/mdi_frame_wnd.h"
#include "platform/ui/window_placement.h"

IMPLEMENT_DYNCREATE(CTarnuDoc, CDocument)

namespace {

constexpr LONG kRevertQuestion = 30;

}  // namespace

CTarnuDoc::CTarnuDoc() = default;

CTarnuDoc::~CTarnuDoc() {
    // RemoveViewer returns at once while this is set, so nothing below can bring it to edit the
    // list or make a new placeholder.
    m_bBeingDestroyed = 1;
    // Viewers still listed die with their frames; they must not reach back here.
    while (!m_viewers.IsEmpty())
        static_cast<CDocViewer*>(m_viewers.RemoveHead())->m_pDoc = nullptr;
    if (m_pDocumentFrame)
        m_pDocumentFrame->ForgetDocument();
    // A document that went without its close must not stay listed in a menu.
    RemoveSequenceFromLinkMenu(this);
    RemoveDatabaseFromMergeMenu(this);
    RemoveFromDocumentList(this);
}

void CTarnuDoc::SaveState(CArchive& ar) {
    SaveDocState(ar);
    ar << static_cast<DWORD>(m_viewers.GetCount());
    // A viewer's views write their state; one that goes meanwhile writes nothing.
    const CTargetRef<CTarnuDoc> self(this);
    // Storing a viewer may change m_viewers and make a saved POSITION stale, so the loop walks a
    // copy of the pointers.
    std::vector<CDocViewer*> viewers;
    for (POSITION pos = GetFirstViewerPosition(); pos;)
        viewers.push_back(GetNextViewer(pos));
    for (CDocViewer* viewer : viewers) {
        if (!self.Get())
            return;
        if (m_viewers.Find(viewer))
            viewer->Store(ar);
    }
    if (m_viewers.IsEmpty()) {
        // With no placeholder the zeroed placement is written all the same, since LoadState reads
        // a block of this size after a count of 0.
        WINDOWPLACEMENT placement{};
        if (m_pDocumentFrame)
            GetWindowPlacement(*m_pDocumentFrame, &placement);
        const WindowPlacementBytes bytes = EncodeWindowPlacement(placement);
        ar.Write(bytes.data(), static_cast<UINT>(bytes.size()));
    }
}

void CTarnuDoc::LoadState(CArchive& ar) {
    AddToDocumentList(this);
    LoadDocState(ar);
    DWORD count = 0;
    ar >> count;
    if (count == 0) {
        WindowPlacementBytes bytes{};
        ar.ReadExact(bytes.data(), static_cast<UINT>(bytes.size()));
        WINDOWPLACEMENT placement{};
        const BOOL decoded = DecodeWindowPlacement(bytes.data(), static_cast<UINT>(bytes.size()), placement);
        if (!m_pDocumentFrame)
            CreateDocumentFrame();
        if (decoded && m_pDocumentFrame)
            SetWindowPlacement(*m_pDocumentFrame, &placement);
        return;
    }
    // Every viewer record holds at least its type and flags.
    if (count > ar.Remaining() / 4)
        AfxThrowArchiveException(CArchiveException::endOfFile, ar.m_strFileName);
    // The division bounds this loop: with 40 bytes left a count of 10 may go on and 11 has been
    // refused. Viewers read before a later throw stay in m_viewers.
    for (DWORD i = 0; i < count; ++i) {
        CDocViewer* viewer = CDocViewer::LoadFromArchive(ar, this);
        if (!viewer)
            AfxThrowArchiveException(CArchiveException::badClass, ar.m_strFileName);
        m_viewers.AddTail(viewer);
    }
}

void CTarnuDoc::SaveDocState(CArchive& ar) {
    ar << CString(GetRuntimeClass()->m_lpszClassName);
    ar << static_cast<DWORD>(m_bModified) << static_cast<DWORD>(m_bAutoDelete) << static_cast<DWORD>(m_bEmbedded);
    ar << m_strTitle << m_strPathName;
    ar << m_bCloseWithLastWindow;
}

void CTarnuDoc::LoadDocState(CArchive& ar) {
    CString className;
    DWORD modified = 0;
    DWORD autoDelete = 0;
    DWORD embedded = 0;
    CString title;
    CString path;
    BYTE closeWithLastWindow = 0;
    // Everything is read into locals first, so a short archive throws before a member has changed.
    ar >> className >> modified >> autoDelete >> embedded >> title >> path >> closeWithLastWindow;
    m_bModified = modified != 0;
    m_bAutoDelete = autoDelete != 0;
    m_bEmbedded = embedded != 0;
    // Set directly, because SetPathName would also record an open mode and, by default, add to the
    // recent-file list.
    m_strPathName = path;
    m_bCloseWithLastWindow = closeWithLastWindow;
    SetTitle(title);
}

void CTarnuDoc::SetPathName(const char* path, BOOL bAddToMRU) {
    if (bAddToMRU && path) {
        // Only the exact class name counts: a class derived from one of these with its own runtime
        // name is recorded with mode 0, like an unlisted class.
        const CString className = GetRuntimeClass()->m_lpszClassName;
        UINT mode = 0;
        if (className == "CNucleicAcidDoc")
            mode = 1;
        else if (className == "CProteinDoc")
            mode = 2;
        else if (className == "CDatabaseDoc")
            mode = 4;
        if (CTarnuApp* app = GetTarnuApp())
            app->AddOpenMode(path, mode);
    }
    CDocument::SetPathName(path, bAddToMRU);
}

void CTarnuDoc::OpenInitialWindows() {}

BOOL CTarnuDoc::CanOpenViewer(ViewerType) {
    return TRUE;
}

CDocViewer* CTarnuDoc::CreateViewer(ViewerType type, WORD flags) {
    CDocViewer* viewer = CDocViewer::CreateAndOpen(type, flags, this);
    if (!viewer)
        return nullptr;
    // Only flags of 0 make a listed window viewer. A report viewer, made with 2 in
    // document_report.cpp, stays out of m_viewers, and ReportFromViewer has to delete it.
    if (flags == 0) {
        m_viewers.AddTail(viewer);
        if (CCloseFrame* placeholder = m_pDocumentFrame) {
            // Cleared before DestroyWindow, so a call to DocumentFrameDestroyed from there finds
            // nothing to clear.
            m_pDocumentFrame = nullptr;
            placeholder->ForgetDocument();
            placeholder->DestroyWindow();
        }
    }
    return viewer;
}

// An open window is returned with its own flags and the argument is ignored, which is why
// ReportFromViewer checks GetFlags before deleting.
CDocViewer* CTarnuDoc::OpenViewer(ViewerType type, WORD flags) {
    if (CDocViewer* viewer = FindViewer(type)) {
        viewer->Activate();
        return viewer;
    }
    return CreateViewer(type, flags);
}

CDocViewer* CTarnuDoc::FindViewer(ViewerType type) const {
    for (POSITION pos = GetFirstViewerPosition(); pos;) {
        CDocViewer* viewer = GetNextViewer(pos);
        if (viewer->GetType() == type)
            return viewer;
    }
    return nullptr;
}

void CTarnuDoc::CloseViewer(ViewerType type) {
    delete FindViewer(type);
}

void CTarnuDoc::RemoveViewer(CDocViewer* pViewer) {
    if (m_bBeingDestroyed)
        return;
    POSITION pos = m_viewers.Find(pViewer);
    if (!pos)
        return;  // a report viewer, never listed
    m_viewers.RemoveAt(pos);
    // Only the last viewer of a sequence document that is not closing goes past this point; other
    // kinds of document get no placeholder.
    if (!m_viewers.IsEmpty() || m_bClosing || !IsDocumentOfKind(this, DOC_KIND_SEQUENCE))
        return;
    if (!m_bCloseWithLastWindow) {
        if (!m_pDocumentFrame)
            CreateDocumentFrame();
        return;
    }
    // With this set, OnChangedViewList closes the document once no view is left. That can delete
    // the object, so nothing may follow the call.
    m_bAutoDelete = TRUE;
    // When the window went first its views are gone already: the document closes now.
    if (GetViewCount() == 0)
        OnChangedViewList();
}

void CTarnuDoc::CreateDocumentFrame() {
    CTarnuDocManager* docTemplate = GetTarnuTemplate();
    if (!docTemplate)
        return;
    docTemplate->SelectViewerType(VT_DOCUMENT);
    auto* frame = dynamic_cast<CCloseFrame*>(docTemplate->CreateNewFrame(this, nullptr));
    if (!frame)
        return;
    m_pDocumentFrame = frame;
    frame->SetDocument(this);
    docTemplate->InitialUpdateFrame(frame, this, TRUE);
}

void CTarnuDoc::ActivateDocumentFrame() {
    if (m_pDocumentFrame)
        m_pDocumentFrame->MDIActivate();
}

void CTarnuDoc::DocumentFrameDestroyed(CCloseFrame* pFrame) {
    // A late call from a frame already replaced must not clear the pointer to the current one.
    if (m_pDocumentFrame == pFrame)
        m_pDocumentFrame = nullptr;
}

BOOL CTarnuDoc::AskYesNo() {
    SetErrorCode(kRevertQuestion);
    const int answer = ShowErrorMessage(m_strPathName);
    // The question travels through the shared error code, which must not stay behind as if a real
    // error were pending.
    ClearErrorCode();
    return answer == IDYES;
}

BOOL CTarnuDoc::OnOpenDocument(const char* path) {
    // Set before the base opens the file, and not set back here if that fails.
    m_bCloseWithLastWindow = 0;
    return CDocument::OnOpenDocument(path);
}

void CTarnuDoc::OnCloseDocument() {
    if (CNotifier* hub = GetApplicationHub()) {
        NotifyRecord record;
        record.m_first = this;
        hub->Notify(NOTIFY_DOC_CLOSING, &record);
    }
    // Windows closing with the document must not bring up its placeholder.
    m_bClosing = true;
    // May delete the document when m_bAutoDelete is set, so it comes last.
    CDocument::OnCloseDocument();
}

BOOL CTarnuDoc::OnCmdMsg(UINT nID, CCmdUI* pCmdUI) {
    static constexpr CommandEntry<CTarnuDoc> kCommands[] = {
        {ID_FILE_SAVE_DATA, &CTarnuDoc::OnSaveData, nullptr},
        {ID_FILE_SAVE_DATA_AS, &CTarnuDoc::OnSaveDataAs, nullptr},
    };
    return DispatchCommand<CTarnuDoc>(*this, kCommands, nID, pCmdUI) || CDocument::OnCmdMsg(nID, pCmdUI);
}

void CTarnuDoc::OnSaveData() {
    SaveDataReport(*this);
}

void CTarnuDoc::OnSaveDataAs() {
    SaveDataReportAs(*this);
}

CTarnuDocManager* CTarnuDoc::GetTarnuTemplate() const {
    return dynamic_cast<CTarnuDocManager*>(GetDocTemplate());
}
