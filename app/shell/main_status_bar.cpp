/*
 * Draws a short label over one pane of the status bar, right-aligned, choosing the text by
 * m_labelMode. One mode mixes two fonts and is measured and placed piece by piece; the others take
 * a single right-aligned call.
 */
#include "app/shell/main_status_bar.h"

#include "app/drawing/font_selector.h"
#include "app/shell/app_ids.h"
#include "platform/core/string_table.h"
#include "platform/ui/dc.h"
#include "platform/ui/gdi_objects.h"
#include "platform/ui/system.h"

IMPLEMENT_DYNAMIC(CMainStatusBar, CStatusBar)

namespace {

constexpr int kLabelPane = 1;
constexpr int kRightGap = 2;

}  // namespace

void CMainStatusBar::DrawOverPanes(CDC* pDC) {
    // SLM_NONE is 5, one above SLM_FREQUENCY, so it leaves here without a label.
    if (m_labelMode > SLM_FREQUENCY || GetCount() <= kLabelPane)
        return;
    // The string ids follow the order of the modes: SLM_GC, which is 2, reads IDS_LABEL_FIRST + 2.
    const char* label = LookupString(IDS_LABEL_FIRST + m_labelMode);
    if (!label || !*label)
        return;
    CRect pane;
    GetItemRect(kLabelPane, pane);
    const int right = pane.right - kRightGap;
    const int top = pane.top + 1;
    const int oldMode = pDC->SetBkMode(TRANSPARENT);
    const COLORREF oldColor = pDC->SetTextColor(GetSysColor(COLOR_BTNTEXT));
    CFontSelector fonts(pDC);
    if (m_labelMode == SLM_DELTA_G) {
        // A capital delta is the D of the symbol font, set one pixel higher.
        const CString text(label);
        const CString delta = text.Left(1);
        const CString rest = text.Mid(1);
        fonts.Select(2, FW_NORMAL);
        const int restWidth = pDC->GetTextExtent(rest).cx;
        fonts.Select(4, FW_NORMAL);
        const int deltaWidth = pDC->GetTextExtent(delta).cx;
        // Each width was measured in its own font. With right at 200, rest 12 wide and delta 8,
        // delta starts at 180 and rest at 188.
        const int x = right - restWidth - deltaWidth;
        pDC->TextOut(x, top - 1, delta);
        fonts.Select(2, FW_NORMAL);
        pDC->TextOut(x + deltaWidth, top, rest);
    } else {
        fonts.Select(2, FW_NORMAL);
        const UINT oldAlign = pDC->SetTextAlign(TA_RIGHT | TA_TOP);
        pDC->TextOut(right, top, label);
        pDC->SetTextAlign(oldAlign);
    }
    pDC->SetTextColor(oldColor);
    pDC->SetBkMode(oldMode);
}
