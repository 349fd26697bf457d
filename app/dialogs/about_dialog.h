#pragma once
// The About box (dialog 100): the program's texts on a white panel, the version line
// from the string table.
#include "platform/ui/dialog.h"

constexpr UINT IDD_ABOUTBOX = 100;
constexpr UINT IDC_ABOUT_TITLE = 1347;
constexpr UINT IDC_ABOUT_VERSION = 1348;
constexpr UINT IDC_ABOUT_LAST_TEXT = 1358;
constexpr UINT IDC_ABOUT_PANEL = 1378;
constexpr UINT IDC_ABOUT_ICON = 1379;

class CAboutDlg : public CDialog {
    DECLARE_DYNAMIC(CAboutDlg)
public:
    explicit CAboutDlg(CWnd* pParent = nullptr);

protected:
    BOOL OnInitDialog() override;
};
