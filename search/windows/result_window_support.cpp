/*
 * Helpers that fix the width of a result window's frame and put a capital delta into a line of
 * text. Drawing and measuring share one routine, so a measured width matches the drawn text.
 */
#include "search/windows/result_window_support.h"

#include "app/drawing/font_selector.h"
#include "app/shell/notify_codes.h"
#include "platform/ui/dc.h"
#include "platform/ui/gdi_objects.h"
#include "platform/ui/window_placement.h"

namespace result_windows {

namespace {

// Draws (with draw) or only measures the three parts; returns the width.
int DeltaParts(CDC* pDC, int x, int y, const CString& text, bool draw) {
    // Only the first 'D' becomes a delta; without one the whole text is drawn plain.
    const int d = text.Find('D');
    const CString before = d >= 0 ? text.Left(d) : text;
    int width = static_cast<int>(pDC->GetTextExtent(before).cx);
    if (draw)
        pDC->TextOut(x, y, before);
    if (d < 0)
        return width;
    TEXTMETRIC rowFont{};
    pDC->GetTextMetrics(&rowFont);
    {
        CFontSelector symbol(pDC);
        symbol.Select(4, FW_NORMAL);
        TEXTMETRIC symbolFont{};
        pDC->GetTextMetrics(&symbolFont);
        // A row font 16 high and a symbol font 13 high put the delta 3 pixels lower.
        if (draw)
            pDC->TextOut(x + width, y + static_cast<int>(rowFont.tmHeight - symbolFont.tmHeight), "D", 1);
        width += static_cast<int>(pDC->GetTextExtent("D", 1).cx);
    }
    const CString after = text.Mid(d + 1);
    if (draw)
        pDC->TextOut(x + width, y, after);
    return width + static_cast<int>(pDC->GetTextExtent(after).cx);
}

}  // namespace

void FixFrameWidth(const void* record, LONG width) {
    const auto* note = static_cast<const NotifyRecord*>(record);
    auto* info = note ? static_cast<MINMAXINFO*>(note->m_first) : nullptr;
    if (!info)
        return;
    info->ptMaxSize.x = width;
    // Equal minimum and maximum tracking widths leave the user no room to size the frame sideways.
    info->ptMinTrackSize.x = width;
    info->ptMaxTrackSize.x = width;
}

void DrawDeltaText(CDC* pDC, int x, int y, const CString& text) {
    DeltaParts(pDC, x, y, text, true);
}

int DeltaTextWidth(CDC* pDC, const CString& text) {
    return DeltaParts(pDC, 0, 0, text, false);
}

}  // namespace result_windows
