#include "app/dialogs/about_dialog.h"

#include "app/drawing/colors.h"
#include "app/shell/app_ids.h"
#include "platform/core/string_table.h"
#include "platform/ui/button.h"

IMPLEMENT_DYNAMIC(CAboutDlg, CDialog)

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);

}  // namespace

CAboutDlg::CAboutDlg(CWnd* pParent) : CDialog(IDD_ABOUTBOX, pParent) {}

BOOL CAboutDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    if (auto* version = dynamic_cast<CStatic*>(GetDlgItem(IDC_ABOUT_VERSION))) {
        const char* text = LookupString(IDS_ABOUT_VERSION);
        version->SetText(text ? text : "");
    }
    for (UINT id = IDC_ABOUT_TITLE; id <= IDC_ABOUT_LAST_TEXT; ++id) {
        auto* text = dynamic_cast<CStatic*>(GetDlgItem(static_cast<int>(id)));
        if (!text)
            continue;
        // On the white panel (program colour 7): the title in red, the version in
        // blue, the rest in black.
        const short color = id == IDC_ABOUT_TITLE ? 6 : id == IDC_ABOUT_VERSION ? 2 : 1;
        text->SetColors(ColorByIndex(color), ColorByIndex(7));
    }
    for (const UINT id : {IDC_ABOUT_PANEL, IDC_ABOUT_ICON})
        if (auto* panel = dynamic_cast<CStatic*>(GetDlgItem(static_cast<int>(id))))
            panel->SetColors(RGB(0, 0, 0), kWhite);
    // The program's icon, when one is registered; the box works without it.
    if (auto* icon = dynamic_cast<CStatic*>(GetDlgItem(IDC_ABOUT_ICON)))
        icon->SetIconResource(IDR_MAINFRAME);
    return TRUE;
}
