#pragma once
// The Style dialog of the graph windows: a sample picture of each curve style (bars,
// a line with dots) and a frame around the chosen one. A click on a sample or Tab
// chooses; the caller stores the style after OK when it changed.
#include "platform/ui/dialog.h"

class CBitmap;

class CStyleDlg : public CDialog {
    DECLARE_DYNAMIC(CStyleDlg)
public:
    static constexpr UINT kTemplateId = 255;
    static constexpr UINT kFrame0 = 1160;
    static constexpr UINT kFrame1 = 1161;
    static constexpr UINT kSample0 = 1163;
    static constexpr UINT kSample1 = 1164;

    explicit CStyleDlg(CWnd* pParent = nullptr);

    // 0 bars, 1 line with dots.
    BYTE m_style = 1;
    // The samples, owned by the caller.
    const CBitmap* m_pSample0 = nullptr;
    const CBitmap* m_pSample1 = nullptr;

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // The other style becomes the chosen one.
    void Toggle();
    // Chooses the style (nothing when it is the chosen one).
    void Choose(BYTE style);

protected:
    BOOL OnCommand(UINT nID) override;
};
