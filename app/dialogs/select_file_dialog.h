#pragma once
// Dialogs that choose a data file: OK reads "&Select" and the dialog starts in the
// application's last folder; the second kind has a "&Preview" button as well.
#include "platform/ui/file_dialog.h"

// The child template of the select dialog with preview.
constexpr UINT IDD_SELECT_PREVIEW_TEMPLATE = 192;

class CSelectFileDialog : public CFileDialog {
public:
    CSelectFileDialog(const char* lpszDefExt, const char* lpszFileName, DWORD dwFlags, const char* lpszFilter,
                      CWnd* pParentWnd = nullptr);

protected:
    void OnInitDone() override;

private:
    CString m_strInitialDir;
};

class CSelectPreviewFileDialog : public CSelectFileDialog {
public:
    CSelectPreviewFileDialog(const char* lpszDefExt, const char* lpszFileName, DWORD dwFlags, const char* lpszFilter,
                             CWnd* pParentWnd = nullptr);

protected:
    void OnControlCommand(UINT id, UINT code) override;
};

// Makes CSelectPreviewFileDialog the select-file dialog of the layers below (the
// hook of platform/core/select_file.h).
void InstallSelectFileDialog();
