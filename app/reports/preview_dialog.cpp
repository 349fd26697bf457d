/*
 * Shows a text file in a modal dialog. ShowFilePreview sets the path and name before DoModal;
 * OnCreate then makes the text view at no size, and OnInitDialog moves it over the frame control,
 * prepares it and loads the file. The dialog does not delete the view itself, it just drops its
 * pointer.
 */
#include "app/reports/preview_dialog.h"

#include "platform/core/file.h"
#include "platform/ui/button.h"

CPreviewDialog::CPreviewDialog(CWnd* pParentWnd) : CDialog(IDD_PREVIEW, pParentWnd) {}

int CPreviewDialog::OnCreate() {
    if (CDialog::OnCreate() == -1)
        return -1;
    // The view deletes itself when its window goes.
    m_pView = new CPreviewFile;
    if (!m_pView->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP, CRect(0, 0, 0, 0), this,
                         IDC_PREVIEW_VIEW)) {
        m_pView = nullptr;
        return -1;
    }
    return 0;
}

BOOL CPreviewDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    if (CWnd* frame = GetDlgItem(IDC_PREVIEW_FRAME)) {
        CRect place;
        frame->GetWindowRect(&place);
        ScreenToClient(&place);
        m_pView->SetWindowPos(nullptr, place.left, place.top, place.Width(), place.Height(), SWP_NOZORDER);
    }
    // OnInitialUpdate measures the font, and LoadFile below turns the lines into a scroll extent
    // with those measures, so this has to run first.
    static_cast<CView*>(m_pView)->OnInitialUpdate();
    auto* name = dynamic_cast<CStatic*>(GetDlgItem(IDC_PREVIEW_FILE));
    auto* size = dynamic_cast<CStatic*>(GetDlgItem(IDC_PREVIEW_SIZE));
    if (name)
        name->SetText(m_strFileName);
    CFile file;
    if (file.Open(m_strPathName, CFile::modeRead)) {
        CString length;
        length.Format("%ld bytes", static_cast<long>(file.GetLength()));
        file.Close();
        if (size)
            size->SetText(length);
        m_pView->LoadFile(m_strPathName);
    } else if (size) {
        size->SetText("?");
    }
    return TRUE;
}

void CPreviewDialog::OnDestroy() {
    // The view goes with the window (and deletes itself).
    m_pView = nullptr;
    CDialog::OnDestroy();
}

void ShowFilePreview(const char* path) {
    const CString full(path ? path : "");
    if (full.IsEmpty())
        return;
    CPreviewDialog dialog;
    dialog.m_strPathName = full;
    // ReverseFind gives -1 when there is no slash, so Mid(0) keeps the whole name; "reports/a.txt"
    // gives "a.txt".
    dialog.m_strFileName = full.Mid(full.ReverseFind('/') + 1);
    dialog.DoModal();
}
