/*
 * Provides file-choosing dialogs and plugs one of them into a hook of the platform layer. Code
 * that asks through the hook gets a path without depending on these classes. The preview dialog
 * builds on the plain one and adds a button that shows the file currently named in the dialog.
 */
#include "app/dialogs/select_file_dialog.h"

#include "app/dialogs/open_dialog.h"
#include "app/reports/preview_dialog.h"
#include "platform/core/message_box.h"
#include "platform/core/select_file.h"

CSelectFileDialog::CSelectFileDialog(const char* lpszDefExt, const char* lpszFileName, DWORD dwFlags,
                                     const char* lpszFilter, CWnd* pParentWnd)
    : CFileDialog(TRUE, lpszDefExt, lpszFileName, dwFlags, lpszFilter, pParentWnd), m_strInitialDir(GetLastFolder()) {
    // The structure keeps only a pointer, so the folder text is a member that lives as long as the
    // dialog.
    m_ofn.lpstrInitialDir = m_strInitialDir;
}

void CSelectFileDialog::OnInitDone() {
    SetControlText(IDC_FILEDIALOG_OK, "&Select");
}

CSelectPreviewFileDialog::CSelectPreviewFileDialog(const char* lpszDefExt, const char* lpszFileName, DWORD dwFlags,
                                                   const char* lpszFilter, CWnd* pParentWnd)
    : CSelectFileDialog(lpszDefExt, lpszFileName, dwFlags, lpszFilter, pParentWnd) {
    m_ofn.Flags |= OFN_ENABLETEMPLATE;
    SetChildControls({{FileDialogControl::button, IDC_PREVIEW, "&Preview", FALSE, FALSE,
                       FileDialogHelpId(IDD_FILE_SET_TEMPLATE, IDC_PREVIEW)}});
}

void CSelectPreviewFileDialog::OnControlCommand(UINT id, UINT code) {
    if (id == IDC_PREVIEW && code == FDN_CLICKED)
        ShowFilePreview(GetPathName());
}

void InstallSelectFileDialog() {
    SetSelectFileSink([](const char* title, const char* filterName, const char* filterPattern, CString& path) {
        // Name "Text" and pattern "*.txt" give "Text|*.txt||"; a null part becomes empty text.
        CString filter = CString(filterName ? filterName : "") + '|' + (filterPattern ? filterPattern : "") + "||";
        CSelectPreviewFileDialog dialog(nullptr, path, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, filter);
        if (title && *title)
            dialog.m_ofn.lpstrTitle = title;
        // path is both the proposed name and the result; on Cancel it stays as it was.
        if (dialog.DoModal() != IDOK)
            return FALSE;
        path = dialog.GetPathName();
        return TRUE;
    });
}
