/*
 * Implements a document's life: attaching views, telling them of changes, saving, and closing.
 * Closing can start from the close command, from the template or from the loss of the last view,
 * and these meet in OnCloseDocument, which may end with the object deleted. Saving runs from
 * DoFileSave through DoSave, which settles the name, to OnSaveDocument, which writes the file.
 * Calls into views or frames can destroy views or the document, so such loops walk a snapshot and
 * check before each use.
 */
#include "platform/ui/document.h"

#include <unistd.h>

#include <exception>

#include "platform/core/archive.h"
#include "platform/core/file.h"
#include "platform/core/message_box.h"
#include "platform/core/string_table.h"
#include "platform/ui/cmd_ui.h"
#include "platform/ui/doc_template.h"
#include "platform/ui/file_dialog.h"
#include "platform/ui/frame_wnd.h"
#include "platform/ui/framework_ids.h"
#include "platform/ui/view.h"
#include "platform/ui/wait_cursor.h"
#include "platform/ui/win_app.h"

IMPLEMENT_DYNAMIC(CDocument, CCmdTarget)

CDocument::CDocument() = default;

// The links are cut directly and not through RemoveView, whose OnChangedViewList could start
// OnCloseDocument and delete the object a second time.
CDocument::~CDocument() {
    // Views that outlive a document deleted outright must not reach back.
    while (!m_viewList.IsEmpty())
        static_cast<CView*>(m_viewList.RemoveHead())->m_pDocument = nullptr;
    if (m_pDocTemplate)
        m_pDocTemplate->RemoveDocument(this);
}

void CDocument::SetTitle(const char* title) {
    m_strTitle = title;
    UpdateFrameTitles();
}

void CDocument::SetPathName(const char* path, BOOL bAddToMRU) {
    m_strPathName = path;
    const int slash = m_strPathName.ReverseFind('/');
    // The title is what follows the last slash: "/data/a.seq" has it at 5, so Mid(6) gives
    // "a.seq". A path without a slash is used whole.
    SetTitle(slash < 0 ? m_strPathName : m_strPathName.Mid(slash + 1));
    if (bAddToMRU && AfxGetApp())
        AfxGetApp()->AddToRecentFileList(m_strPathName);
}

void CDocument::AddView(CView* pView) {
    if (!pView || m_viewList.Find(pView))
        return;
    m_viewList.AddTail(pView);
    pView->m_pDocument = this;
    OnChangedViewList();
}

// OnChangedViewList must stay the last step: when the last view goes and the auto-delete flag is
// set, it deletes this document.
void CDocument::RemoveView(CView* pView) {
    POSITION pos = m_viewList.Find(pView);
    if (!pos)
        return;
    m_viewList.RemoveAt(pos);
    pView->m_pDocument = nullptr;
    OnChangedViewList();
}

std::vector<CTargetRef<CView>> CDocument::ViewsNow() const {
    std::vector<CTargetRef<CView>> views;
    for (POSITION pos = GetFirstViewPosition(); pos;)
        views.emplace_back(GetNextView(pos));
    return views;
}

CView* CDocument::StillMine(const CTargetRef<CView>& ref) const {
    CView* view = LiveWindow(ref);
    return view && m_viewList.Find(view) ? view : nullptr;
}

void CDocument::UpdateAllViews(CView* pSender, LPARAM lHint, CObject* pHint) {
    // A view's update may close views, or the document itself.
    const CTargetRef<CDocument> self(this);
    for (const CTargetRef<CView>& ref : ViewsNow()) {
        if (!self.Get())
            return;
        CView* view = StillMine(ref);
        if (view && view != pSender)
            view->OnUpdate(pSender, lHint, pHint);
    }
}

BOOL CDocument::OnNewDocument() {
    DeleteContents();
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CDocument::OnOpenDocument(const char*) {
    DeleteContents();
    SetModifiedFlag(FALSE);
    return TRUE;
}

void CDocument::OnCloseDocument() {
    // Destroying the frames removes the views; the document must not close itself
    // again on the way.
    const BOOL autoDelete = m_bAutoDelete;
    m_bAutoDelete = FALSE;
    while (!m_viewList.IsEmpty()) {
        auto* view = static_cast<CView*>(m_viewList.GetHead());
        CFrameWnd* frame = view->GetParentFrame();
        if (frame && frame->GetWidget())
            frame->DestroyWindow();
        else if (view->GetWidget())
            view->DestroyWindow();
        // A view that had no window, or that is still listed after its window went, is taken off
        // by hand; otherwise the loop would meet the same head forever.
        if (!m_viewList.IsEmpty() && m_viewList.GetHead() == view)
            RemoveView(view);
    }
    DeleteContents();
    m_bAutoDelete = autoDelete;
    if (autoDelete)
        delete this;
}

void CDocument::DeleteContents() {}

void CDocument::OnChangedViewList() {
    if (m_bAutoDelete && m_viewList.IsEmpty())
        OnCloseDocument();
}

// One view in another frame is enough to let this frame go without a question, since the document
// stays open there. Only the last frame leads to the save prompt.
BOOL CDocument::CanCloseFrame(CFrameWnd* pFrame) {
    for (POSITION pos = GetFirstViewPosition(); pos;)
        if (GetNextView(pos)->GetParentFrame() != pFrame)
            return TRUE;
    return SaveModified();
}

BOOL CDocument::OnSaveDocument(const char* path) {
    CAtomicFile file;
    CFileException openError;
    if (!file.Open(path, CFile::modeCreate | CFile::modeWrite, &openError)) {
        ReportSaveLoadException(path, &openError, TRUE, IDP_FAILED_TO_SAVE_DOC);
        return FALSE;
    }
    try {
        CArchive ar(&file, CArchive::store);
        Serialize(ar);
        // The archive buffers its output, so it must be closed before Commit; otherwise the end of
        // the data could be missing from the file that replaces the old one.
        ar.Close();
        file.Commit();
    } catch (const CException& e) {
        file.Abort();
        ReportSaveLoadException(path, &e, TRUE, IDP_FAILED_TO_SAVE_DOC);
        return FALSE;
    } catch (const std::exception&) {
        file.Abort();
        ReportSaveLoadException(path, nullptr, TRUE, IDP_FAILED_TO_SAVE_DOC);
        return FALSE;
    }
    // Reached only after Commit, so a failed save leaves the document marked as changed and it
    // will be asked about again.
    SetModifiedFlag(FALSE);
    return TRUE;
}

void CDocument::ReportSaveLoadException(const char*, const CException* e, BOOL, UINT nIDPDefault) {
    // The thrower has told the user already.
    if (dynamic_cast<const CUserException*>(e))
        return;
    const char* prompt = LookupString(nIDPDefault);
    CString text = prompt ? prompt : "";
    char cause[512];
    if (e && e->GetErrorMessage(cause, sizeof cause) && cause[0])
        text += CString("\n\n") + cause;
    AfxMessageBox(text, MB_ICONEXCLAMATION, nIDPDefault);
}

namespace {

// The title up to the first character a file name should not start a cut at.
CString NameFromTitle(const CString& title) {
    // "Gene 12" is cut at the space, index 4, and gives "Gene"; a title that begins with one of
    // these characters gives an empty name.
    const int cut = title.FindOneOf(" #%;/\\");
    return cut < 0 ? title : title.Left(cut);
}

}  // namespace

BOOL CDocument::DoSave(const char* path, BOOL bReplace) {
    CString name = path ? path : "";
    // A given path is used as it is, without a dialog. Otherwise the dialog starts from the
    // current path or, for a document never saved, from the title and the template's extension, as
    // in "Gene" and ".seq" to "Gene.seq". With bReplace FALSE and no path, the dialog starts with
    // an empty name.
    if (name.IsEmpty()) {
        name = m_strPathName;
        if (bReplace && name.IsEmpty()) {
            name = NameFromTitle(m_strTitle);
            CString ext;
            if (m_pDocTemplate && m_pDocTemplate->GetDocString(ext, CDocTemplate::filterExt))
                name += ext;
        }
        CWinApp* app = AfxGetApp();
        if (!app ||
            !app->DoPromptFileName(name, IDS_SAVEFILE, OFN_HIDEREADONLY | OFN_PATHMUSTEXIST, FALSE, m_pDocTemplate))
            return FALSE;
    }
    // A failed save leaves nothing behind: the atomic file never replaced the target.
    {
        CWaitCursor wait;
        if (!OnSaveDocument(name))
            return FALSE;
    }
    if (bReplace)
        SetPathName(name);
    return TRUE;
}

// Only a file that exists and refuses writing leads to Save As. A path whose file has gone is
// saved to directly, which creates the file anew.
BOOL CDocument::DoFileSave() {
    // A file that cannot be written is saved under another name.
    if (m_strPathName.IsEmpty() || (::access(m_strPathName, F_OK) == 0 && ::access(m_strPathName, W_OK) != 0))
        return DoSave(nullptr);
    return DoSave(m_strPathName);
}

BOOL CDocument::SaveModified() {
    if (!IsModified())
        return TRUE;
    const CString name = m_strPathName.IsEmpty() ? m_strTitle : m_strPathName;
    const char* format = LookupString(IDP_ASK_TO_SAVE);
    CString prompt = format ? format : "%s";
    prompt.Replace("%s", name);
    switch (AfxMessageBox(prompt, MB_YESNOCANCEL | MB_ICONEXCLAMATION, IDP_ASK_TO_SAVE)) {
        case IDCANCEL: return FALSE;
        // The result of the save is passed on, so cancelling the file dialog or failing to write
        // also stops the close.
        case IDYES: return DoFileSave();
        default: return TRUE;
    }
}

void CDocument::OnFileClose() {
    if (SaveModified())
        OnCloseDocument();
}

void CDocument::OnFileSave() {
    DoFileSave();
}

void CDocument::OnFileSaveAs() {
    DoSave(nullptr);
}

void CDocument::UpdateFrameTitles() {
    const CTargetRef<CDocument> self(this);
    for (const CTargetRef<CView>& ref : ViewsNow()) {
        if (!self.Get())
            return;
        CView* view = StillMine(ref);
        if (CFrameWnd* frame = view ? view->GetParentFrame() : nullptr)
            frame->OnUpdateFrameTitle(TRUE);
    }
}

BOOL CDocument::OnCmdMsg(UINT nID, CCmdUI* pCmdUI) {
    static constexpr CommandEntry<CDocument> kCommands[] = {
        {ID_FILE_CLOSE, &CDocument::OnFileClose, nullptr},
        {ID_FILE_SAVE, &CDocument::OnFileSave, nullptr},
        {ID_FILE_SAVE_AS, &CDocument::OnFileSaveAs, nullptr},
    };
    // A handled command returns at once, without another look at the members: ID_FILE_CLOSE may
    // have deleted this document by then.
    if (DispatchCommand<CDocument>(*this, kCommands, nID, pCmdUI) || CCmdTarget::OnCmdMsg(nID, pCmdUI))
        return TRUE;
    return m_pDocTemplate && m_pDocTemplate->OnCmdMsg(nID, pCmdUI);
}
