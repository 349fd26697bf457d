/*
 * Runs a modal window that previews one file. DoModal creates the window, whose OnCreate makes the
 * controls and the view; OnInitDialog then places the view and fills everything in, and the modal
 * loop runs until OnCommand or OnClose ends it. Both path members must be set before DoModal. The
 * view belongs to its own window, so m_pView is only borrowed and is cleared in OnDestroy.
 */
#include "app/preview_dialog.h"

#include "platform/core/file.h"
#include "platform/core/message_box.h"
#include "platform/ui/modal_window.h"

CPreviewDialog::CPreviewDialog(CWnd*) {}

CPreviewDialog::~CPreviewDialog() {
    if (GetWidget())
        DestroyWindow();
}

int CPreviewDialog::DoModal() {
    if (!Create(nullptr, "Preview", 0, CRect(0, 0, 560, 420), nullptr, IDD_PREVIEW))
        return -1;
    OnInitDialog();
    const int result = RunModalWindow(*this);
    DestroyWindow();
    return result;
}

int CPreviewDialog::OnCreate() {
    if (CWnd::OnCreate() == -1)
        return -1;
    const DWORD shown = WS_CHILD | WS_VISIBLE;
    m_fileLabel.Create("File:", shown, CRect(10, 10, 50, 28), this, static_cast<UINT>(-1));
    m_fileName.Create("", shown, CRect(55, 10, 550, 28), this, IDC_PREVIEW_FILE);
    m_sizeLabel.Create("Size:", shown, CRect(10, 32, 50, 50), this, static_cast<UINT>(-1));
    m_size.Create("", shown, CRect(55, 32, 550, 50), this, IDC_PREVIEW_SIZE);
    // Made without WS_VISIBLE: it only marks the place that OnInitDialog gives the view.
    m_frame.Create("", WS_CHILD, CRect(10, 56, 550, 370), this, IDC_PREVIEW_FRAME);
    m_close.Create("Close", shown | BS_DEFPUSHBUTTON, CRect(460, 380, 550, 408), this, IDOK);
    // The view deletes itself when its window goes.
    m_pView = new CPreviewFile;
    if (!m_pView->Create(nullptr, nullptr, shown, CRect(0, 0, 0, 0), this, IDC_PREVIEW_VIEW)) {
        m_pView = nullptr;
        return -1;
    }
    return 0;
}

BOOL CPreviewDialog::OnInitDialog() {
    CRect place;
    // Window rectangles come in screen coordinates, but a child is placed in its parent's client
    // coordinates, hence the conversion.
    m_frame.GetWindowRect(&place);
    ScreenToClient(&place);
    m_pView->SetWindowPos(nullptr, place.left, place.top, place.Width(), place.Height(), SWP_NOZORDER);
    static_cast<CView*>(m_pView)->OnInitialUpdate();
    m_fileName.SetText(m_strFileName);
    CFile file;
    if (file.Open(m_strPathName, CFile::modeRead)) {
        CString size;
        size.Format("%ld bytes", static_cast<long>(file.GetLength()));
        // Closed before the view is asked to load the same path.
        file.Close();
        m_size.SetText(size);
        m_pView->LoadFile(m_strPathName);
    } else {
        m_size.SetText("?");
    }
    return TRUE;
}

BOOL CPreviewDialog::OnCommand(UINT nID) {
    if (nID == IDOK || nID == IDCANCEL) {
        // Only ends the loop; DoModal destroys the window once RunModalWindow has returned.
        EndModalLoop(static_cast<int>(nID));
        return TRUE;
    }
    return CWnd::OnCommand(nID);
}

void CPreviewDialog::OnClose() {
    EndModalLoop(IDCANCEL);
}

void CPreviewDialog::OnDestroy() {
    // The view goes with the window (and deletes itself).
    m_pView = nullptr;
    CWnd::OnDestroy();
}

void ShowFilePreview(const char* path) {
    const CString full(path ? path : "");
    if (full.IsEmpty())
        return;
    CPreviewDialog dialog;
    dialog.m_strPathName = full;
    // For "/tmp/a.txt" the last slash is at 4 and Mid(5) gives "a.txt"; without a slash
    // ReverseFind gives -1 and Mid(0) keeps the whole name.
    dialog.m_strFileName = full.Mid(full.ReverseFind('/') + 1);
    dialog.DoModal();
}
