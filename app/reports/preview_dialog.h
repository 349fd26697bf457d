#pragma once
// The preview of a text file: its name, its size and its first lines in a
// CPreviewFile view, closed with "Close".
#include "app/reports/preview_file.h"
#include "platform/ui/dialog.h"

constexpr UINT IDD_PREVIEW = 330;
constexpr UINT IDC_PREVIEW_SIZE = 1435;
constexpr UINT IDC_PREVIEW_FILE = 1436;
constexpr UINT IDC_PREVIEW_FRAME = 1440;
constexpr UINT IDC_PREVIEW_VIEW = 100;

class CPreviewDialog : public CDialog {
public:
    explicit CPreviewDialog(CWnd* pParentWnd = nullptr);

    // The file shown; set before DoModal.
    CString m_strPathName;
    CString m_strFileName;

    // The view while the dialog runs.
    CPreviewFile* GetPreviewView() const { return m_pView; }

protected:
    // Makes the view as a child at an empty place; OnInitDialog puts it on the frame.
    int OnCreate() override;
    // The name and the size ("?" for a file that does not open, whose view stays
    // empty).
    BOOL OnInitDialog() override;
    void OnDestroy() override;

private:
    CPreviewFile* m_pView = nullptr;
};

// Runs the preview of the file as a modal dialog (nothing for an empty path).
void ShowFilePreview(const char* path);
