#include "platform/ui/document.h"

#include "platform/ui/doc_template.h"
#include "platform/ui/frame_wnd.h"
#include "platform/ui/view.h"

IMPLEMENT_DYNAMIC(CDocument, CCmdTarget)

CDocument::CDocument() = default;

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

void CDocument::SetPathName(const char* path, BOOL) {
    m_strPathName = path;
    const int slash = m_strPathName.ReverseFind('/');
    SetTitle(slash < 0 ? m_strPathName : m_strPathName.Mid(slash + 1));
}

void CDocument::AddView(CView* pView) {
    if (!pView || m_viewList.Find(pView))
        return;
    m_viewList.AddTail(pView);
    pView->m_pDocument = this;
    OnChangedViewList();
}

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

BOOL CDocument::CanCloseFrame(CFrameWnd*) {
    return TRUE;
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
    if (CCmdTarget::OnCmdMsg(nID, pCmdUI))
        return TRUE;
    return m_pDocTemplate && m_pDocTemplate->OnCmdMsg(nID, pCmdUI);
}
