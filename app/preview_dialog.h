#pragma once
// The preview of a text file: its name, its size and its first lines in a
// CPreviewFile view, closed with "Close".
#include "app/preview_file.h"
#include "platform/ui/button.h"
#include "platform/ui/wnd.h"

constexpr UINT IDD_PREVIEW = 330;
constexpr UINT IDC_PREVIEW_SIZE = 1435;
constexpr UINT IDC_PREVIEW_FILE = 1436;
constexpr UINT IDC_PREVIEW_FRAME = 1440;
constexpr UINT IDC_PREVIEW_VIEW = 100;

class CPreviewDialog : public CWnd {
public:
    explicit CPreviewDialog(CWnd* pParentWnd = nullptr);
    ~CPreviewDialog() override;

    // Runs the preview of m_strPathName (named m_strFileName) until it is closed.
    int DoModal();

    CString m_strPathName;
    CString m_strFileName;

    // The view while the dialog runs.
    CPreviewFile* GetPreviewView() const { return m_pView; }

protected:
    // Makes the controls and the view (at an empty place, moved onto the frame
    // control once the dialog starts).
    int OnCreate() override;
    // The view over the frame, the name and the size ("?" for a file that does not
    // open, whose view stays empty).
    virtual BOOL OnInitDialog();
    BOOL OnCommand(UINT nID) override;
    void OnClose() override;
    void OnDestroy() override;

private:
    CStatic m_fileLabel;
    CStatic m_fileName;
    CStatic m_sizeLabel;
    CStatic m_size;
    CStatic m_frame;
    CButton m_close;
    CPreviewFile* m_pView = nullptr;
};

// Runs the preview of the file as a modal dialog (nothing for an empty path).
void ShowFilePreview(const char* path);
