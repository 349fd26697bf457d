/*
 * Draws a list of equally high rows on top of the scrolling base and keeps one of them selected.
 * SetGrid supplies the counts and widths, OnInitialUpdate measures the row height from the font,
 * and UpdateExtent multiplies the two into the scroll height; SetGrid does not do that itself, so
 * a later change of the row count needs UpdateExtent as well. OnPaint works out which rows the
 * damaged area touches, and OnDraw draws that range and then the highlight over it. A row's top in
 * the window is its index times the row height, less the scroll position.
 */
#include "app/viewers/grid_scroll_view.h"

#include <algorithm>

#include "app/drawing/colors.h"
#include "app/drawing/font_selector.h"
#include "platform/core/archive.h"
#include "platform/ui/dc.h"
#include "platform/ui/gdi_objects.h"
#include "platform/ui/system.h"

IMPLEMENT_DYNAMIC(CGridScrollView, CTarnuScrollView)

void CGridScrollView::SetGrid(LONG rowCount, WORD columnCount, const short* widths) {
    m_rowCount = std::max<LONG>(0, rowCount);
    m_columnCount = columnCount;
    m_widths = widths;
    // A selection that still fits is kept: row 4 survives a change to 5 rows but not to 4.
    if (m_selectedRow >= m_rowCount)
        m_selectedRow = -1;
}

void CGridScrollView::UpdateExtent() {
    // A width of 0 keeps the horizontal bar hidden and the horizontal position at 0.
    SetScrollSizes(0, m_rowHeight * m_rowCount);
}

LONG CGridScrollView::GetTotalWidth() {
    LONG width = GetSystemMetrics(SM_CXVSCROLL);
    for (WORD column = 0; m_widths && column < m_columnCount; ++column)
        width += m_widths[column];
    return width;
}

void CGridScrollView::OnInitialUpdate() {
    CTarnuScrollView::OnInitialUpdate();
    CClientDC dc(this);
    CFontSelector fonts(&dc);
    // The same font choice as in OnDraw and DrawHighlight; the measured height fits their text
    // only while the three agree.
    fonts.Select(2, FW_NORMAL);
    TEXTMETRIC metrics{};
    dc.GetTextMetrics(&metrics);
    // At least 1, since OnPaint and OnLButtonDown divide by it.
    m_rowHeight = std::max<LONG>(1, metrics.tmHeight);
    UpdateExtent();
    SetLineSize(10, m_rowHeight);
}

void CGridScrollView::SelectRow(LONG row) {
    if (row == m_selectedRow)
        return;
    // The old row is redrawn in normal colours while m_selectedRow still names it; swapping these
    // steps would leave its highlight on screen.
    DrawHighlight(nullptr, FALSE);
    m_selectedRow = row;
    DrawHighlight(nullptr, TRUE);
}

int CGridScrollView::StripWidth() const {
    return GetWindowBars().IsBarShown(SB_VERT) ? 0 : GetSystemMetrics(SM_CXVSCROLL);
}

int CGridScrollView::GridWidth() const {
    return std::max(0, GetScrollClientRect().Width() - StripWidth());
}

void CGridScrollView::DrawColumnLines(CDC* pDC, int top, int bottom) {
    int x = 0;
    // The last column gets no line here: widths 40, 60 and 30 give lines at 40 and 100. OnDraw
    // draws the grid's right edge.
    for (WORD column = 0; m_widths && column + 1 < m_columnCount; ++column) {
        x += m_widths[column];
        pDC->MoveTo(x, top);
        pDC->LineTo(x, bottom);
    }
}

void CGridScrollView::OnPaint() {
    CPaintDC dc(this);
    const CRect paint(dc.m_ps.rcPaint);
    const LONG y = GetPosition().y;
    if (m_rowCount == 0) {
        m_firstVisible = 0;
        // A last row below the first makes an empty range, so OnDraw skips its loop and the column
        // lines.
        m_lastVisible = -1;
    } else {
        // One spare row on each side, because a row's lower line lies on the first pixel of the
        // next row. With height 16, position 40 and a paint area from 0 to 100, the rows are 40 /
        // 16 - 1 = 1 to 140 / 16 + 1 = 9.
        m_firstVisible = std::max<LONG>(0, (y + paint.top) / m_rowHeight - 1);
        m_lastVisible = std::min<LONG>(m_rowCount - 1, (y + paint.bottom) / m_rowHeight + 1);
    }
    OnDraw(&dc);
}

void CGridScrollView::OnDraw(CDC* pDC) {
    CFontSelector fonts(pDC);
    fonts.Select(2, FW_NORMAL);
    CPen pen;
    pen.CreatePen(PS_SOLID, 1, ColorByIndex(8));
    CPen* oldPen = pDC->SelectObject(&pen);
    const CRect client = GetScrollClientRect();
    const int strip = StripWidth();
    const int width = GridWidth();
    if (strip > 0) {
        // Where no bar shows, a strip keeps the grid as wide as with one.
        pDC->FillSolidRect(client.right - strip, client.top, strip, client.Height(), ColorByIndex(9));
        pDC->MoveTo(client.right - strip, client.top);
        pDC->LineTo(client.right - strip, client.bottom);
    }
    const LONG top = GetPosition().y;
    int first = 0;
    int bottom = 0;
    for (LONG row = m_firstVisible; row <= m_lastVisible; ++row) {
        const int y = static_cast<int>(m_rowHeight * row - top);
        if (row == m_firstVisible)
            first = y;
        DrawRow(pDC, row, 0, y);
        // Other rows get their upper line from the row before; row 0 has none before it.
        if (row == 0) {
            pDC->MoveTo(0, y);
            pDC->LineTo(width, y);
        }
        bottom = y + static_cast<int>(m_rowHeight);
        pDC->MoveTo(0, bottom);
        pDC->LineTo(width, bottom);
    }
    if (m_lastVisible >= m_firstVisible)
        DrawColumnLines(pDC, first, bottom);
    pDC->SelectObject(oldPen);
    // Drawn after the rows, because it fills the selected row's background and draws that row
    // again.
    DrawHighlight(pDC, TRUE);
    pDC->SelectObject(&pen);
    pDC->MoveTo(width, client.top);
    pDC->LineTo(width, client.bottom);
    pDC->SelectObject(oldPen);
}

void CGridScrollView::DrawHighlight(CDC* pDC, BOOL on) {
    if (m_selectedRow < 0 || !GetWidget())
        return;
    CClientDC own(this);
    CDC* dc = pDC ? pDC : &own;
    CFontSelector fonts(dc);
    fonts.Select(2, FW_NORMAL);
    // Switching off repaints the row in the normal colours instead of inverting it, so repeated
    // calls with the same state look the same.
    const COLORREF background = on ? GetSysColor(COLOR_HIGHLIGHT) : ColorByIndex(7);
    const COLORREF text = on ? GetSysColor(COLOR_HIGHLIGHTTEXT) : ColorByIndex(1);
    CPen pen;
    pen.CreatePen(PS_SOLID, 1, on ? GetSysColor(COLOR_HIGHLIGHTTEXT) : ColorByIndex(8));
    const int y = static_cast<int>(m_rowHeight * m_selectedRow - GetPosition().y);
    // Inside the grid lines above and below the row.
    const CRect rect(0, y + 1, GridWidth(), y + static_cast<int>(m_rowHeight));
    dc->FillSolidRect(rect, background);
    // Set before DrawRow so that the subclass's text takes them, and put back afterwards because
    // the DC may be the one OnDraw is using.
    const COLORREF oldText = dc->SetTextColor(text);
    const COLORREF oldBack = dc->SetBkColor(background);
    DrawRow(dc, m_selectedRow, 0, y);
    CPen* oldPen = dc->SelectObject(&pen);
    DrawColumnLines(dc, rect.top, rect.bottom);
    dc->SelectObject(oldPen);
    dc->SetTextColor(oldText);
    dc->SetBkColor(oldBack);
}

void CGridScrollView::OnLButtonDown(UINT nFlags, CPoint point) {
    // With height 16 and position 40, a click at 30 gives 70 / 16 = row 4. A click below the last
    // row beeps and keeps the selection.
    const LONG row = (GetPosition().y + point.y) / m_rowHeight;
    if (row >= m_rowCount)
        MessageBeep(0);
    else
        SelectRow(row);
    CTarnuScrollView::OnLButtonDown(nFlags, point);
}

void CGridScrollView::SaveScrollState(CArchive& ar) {
    CTarnuScrollView::SaveScrollState(ar);
    // No selection, -1, is written as 0xFFFFFFFF and turns back into -1 on loading.
    ar << static_cast<DWORD>(m_selectedRow);
}

void CGridScrollView::LoadScrollState(CArchive& ar) {
    CTarnuScrollView::LoadScrollState(ar);
    DWORD row = 0;
    ar >> row;
    const LONG selected = static_cast<LONG>(row);
    // Checked against the current row count, so SetGrid has to run before loading. The whole view
    // is repainted because the scroll position may have changed too.
    m_selectedRow = selected >= 0 && selected < m_rowCount ? selected : -1;
    if (GetWidget())
        Invalidate();
}
