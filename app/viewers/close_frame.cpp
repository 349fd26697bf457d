/*
 * Builds the placeholder window from a caption-only frame and a form with an icon and a line of
 * text. The form's first update chooses the icon and fits the frame to the form; the resulting
 * size change lets the frame centre itself. On destruction the frame notifies its owner document,
 * if it still has one.
 */
#include "app/viewers/close_frame.h"

#include "app/documents/tarnu_doc.h"
#include "chemistry/files/file_types.h"
#include "platform/ui/document.h"
#include "platform/ui/mdi_frame_wnd.h"

IMPLEMENT_DYNCREATE(CCloseFrame, CMDIChildWnd)
IMPLEMENT_DYNCREATE(CCloseView, CFormView)

namespace {

constexpr const char* kCloseText = "To close this document choose &Close command from the &File menu.";

}  // namespace

BOOL CCloseFrame::PreCreateWindow(CREATESTRUCT& cs) {
    cs.style = WS_CHILD | WS_CAPTION | FWS_ADDTOTITLE;
    return CMDIChildWnd::PreCreateWindow(cs);
}

void CCloseFrame::OnSize(UINT nType, int cx, int cy) {
    CMDIChildWnd::OnSize(nType, cx, cy);
    CMDIFrameWnd* main = GetMDIFrame();
    if (!main || !GetWidget())
        return;
    CRect space;
    main->GetMDIClientRect(&space);
    CRect frame;
    GetWindowRect(&frame);
    // An area 1000 wide and a frame 320 wide give a left edge of 340. SWP_NOSIZE keeps the size,
    // so this call does not lead back into OnSize.
    SetWindowPos(nullptr, (space.Width() - frame.Width()) / 2, (space.Height() - frame.Height()) / 2, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CCloseFrame::OnDestroy() {
    if (CTarnuDoc* doc = m_pOwnerDoc) {
        // Cleared before the call, so the document cannot be notified twice.
        m_pOwnerDoc = nullptr;
        doc->DocumentFrameDestroyed(this);
    }
    CMDIChildWnd::OnDestroy();
}

CCloseView::CCloseView() : CFormView(IDD_CLOSE_FORM) {}

int CCloseView::OnCreate() {
    if (CFormView::OnCreate() == -1)
        return -1;
    // The form: the icon at the left, the text beside it.
    if (!m_icon.Create("", WS_CHILD | WS_VISIBLE, CRect(12, 12, 44, 44), this, IDC_CLOSE_ICON) ||
        !m_text.Create(kCloseText, WS_CHILD | WS_VISIBLE, CRect(56, 12, 300, 44), this, 0xFFFF))
        return -1;
    return 0;
}

void CCloseView::OnInitialUpdate() {
    CFormView::OnInitialUpdate();
    CDocument* doc = GetDocument();
    const CString path = doc ? doc->GetPathName() : CString();
    // Each test guards the next: the file is asked for its icon only if it has a path and exists.
    if (path.IsEmpty() || !FileExists(path) || !m_icon.SetFileIcon(path))
        m_icon.SetIconResource(IDI_DOCUMENT);
    UpdateData(FALSE);
    ResizeParentToFit(TRUE);
}
