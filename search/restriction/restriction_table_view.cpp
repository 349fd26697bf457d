/*
 * Shows restriction results as a table split over two windows: a pane that draws the column labels
 * and a scrolling body that draws the rows. The pane measures the column offsets and total width
 * first, and the body reads them through Header() to wrap the positions into text lines. GetExtent
 * stores the line count of each enzyme, and DrawLines relies on those counts to find and place the
 * rows, so both must wrap by the same rule. Sideways scrolling travels from the body to the pane
 * through TellHeader and FollowBody.
 */
#include "search/restriction/restriction_table_view.h"

#include <algorithm>
#include <string>

#include "app/drawing/colors.h"
#include "app/drawing/font_selector.h"
#include "app/shell/notify_codes.h"
#include "platform/core/archive.h"
#include "platform/ui/dc.h"
#include "platform/ui/gdi_objects.h"
#include "platform/ui/system.h"
#include "search/restriction/restriction_map_view.h"
#include "search/restriction/restriction_viewers.h"

IMPLEMENT_DYNCREATE(CMainTableView, CRestrPaneHost)
IMPLEMENT_DYNCREATE(CRestrMainTableView, CMainTableView)
IMPLEMENT_DYNCREATE(CProtMainTableView, CMainTableView)
IMPLEMENT_DYNCREATE(CTableView, CTarnuScrollView)
IMPLEMENT_DYNCREATE(CRestrTableView, CTableView)
IMPLEMENT_DYNCREATE(CProtTableView, CTableView)

namespace {

constexpr int kTextFont = 2;
constexpr int kSmallFont = 3;

// Must measure with the fonts DrawName uses, text font for the name and small font for an ordinal
// above 0, or the columns and the wrapping of names would not match what is drawn.
int NameWidth(CDC* pDC, const RestrictionRow& row) {
    int width = TextWidthInFont(pDC, kTextFont, row.name.c_str());
    if (row.ordinal > 0)
        width += TextWidthInFont(pDC, kSmallFont, NumberText(row.ordinal).c_str());
    return width;
}

// The name at x, y; its ordinal in the small font and colour 6 after it.
void DrawName(CDC* pDC, const RestrictionRow& row, int x, int y, int weight = 400) {
    CFontSelector fonts(pDC);
    fonts.Select(kTextFont, weight);
    pDC->SetTextColor(ColorByIndex(1));
    pDC->TextOut(x, y, CString(row.name.c_str()));
    if (row.ordinal > 0) {
        // Measured while the name's font and weight are still selected; after the switch to the
        // small font the ordinal would land at the wrong x.
        const int width = pDC->GetTextExtent(row.name.c_str(), static_cast<int>(row.name.size())).cx;
        fonts.Select(kSmallFont, 400);
        pDC->SetTextColor(ColorByIndex(6));
        pDC->TextOut(x + width, y, NumberText(row.ordinal));
    }
}

// The width is taken in whatever font the DC holds, so the caller selects the font first.
void RightAligned(CDC* pDC, const CString& text, int right, int y, COLORREF color) {
    pDC->SetTextColor(color);
    const int width = pDC->GetTextExtent(text).cx;
    pDC->TextOut(right - width, y, text);
}

void Line(CDC* pDC, int x1, int y1, int x2, int y2) {
    pDC->MoveTo(x1, y1);
    pDC->LineTo(x2, y2);
}

// Walks the non-cutting names as the table lays them out: the line (from 0) and x
// of each, wrapping before a name that would pass the width.
template <class Place>
int LayOutNames(CDC* pDC, const std::vector<RestrictionRow>& names, int width, Place place) {
    int x = 0;
    int line = 0;
    for (const RestrictionRow& row : names) {
        const int w = NameWidth(pDC, row) + 5;
        if (x > 0 && x + w > width - 8) {
            ++line;
            x = 0;
        }
        place(row, line, x);
        x += w;
    }
    return line + 1;
}

}  // namespace

int PositionLines(std::size_t positions, bool linear, int cell, int available) {
    const int start = linear ? cell : 0;
    int x = start;
    int lines = 1;
    // DrawLines repeats this wrapping test while drawing, and the two must change together. With a
    // linear table, cell 10 and available 55, x runs 10, 30, 50; a third position would reach 70,
    // so it wraps and three positions take 2 lines. No positions still count as 1 line.
    for (std::size_t i = 0; i < positions; ++i) {
        // A line always takes one position, however narrow the window.
        if (x + 2 * cell > available && x > start) {
            ++lines;
            x = start;
        }
        x += 2 * cell;
    }
    return lines;
}

// ---------------------------------------------------------------------------------
// CMainTableView

CTableView* CMainTableView::GetBody() const {
    // The static cast holds because MakeHostedBody gets its object from MakeBody, whose return
    // type is CTableView.
    return static_cast<CTableView*>(m_pHostedBody);
}

// Narrows the host's hook to MakeBody, so a derived pane changes only the body class it creates.
CTarnuScrollView* CMainTableView::MakeHostedBody() {
    return MakeBody();
}

CTableView* CMainTableView::MakeBody() {
    return new CTableView;
}

CTableView* CRestrMainTableView::MakeBody() {
    return new CRestrTableView;
}

CTableView* CProtMainTableView::MakeBody() {
    return new CProtTableView;
}

// Sets the column offsets from the widest cutting enzyme name and site, never narrower than the
// labels themselves. Without a viewer the labels alone decide. GetExtent and DrawLines in the body
// read these results.
void CMainTableView::MeasureHeader() {
    CClientDC dc(this);
    m_headerHeight = TextHeightOfFont(&dc, kTextFont) + 4;
    int names = TextWidthInFont(&dc, kTextFont, "Enzyme");
    int sites = TextWidthInFont(&dc, kTextFont, "Site");
    if (const CRestrictionResultViewer* viewer = Viewer()) {
        for (const RestrictionRow& row : viewer->CuttingRows()) {
            names = std::max(names, NameWidth(&dc, row));
            sites = std::max(sites, TextWidthInFont(&dc, kTextFont, row.site.c_str()));
        }
    }
    const int labels =
        TextWidthInFont(&dc, kTextFont, "Positions & ") + TextWidthInFont(&dc, kTextFont, "Fragment Sizes");
    // Each column starts where the one before it ends plus a gap: names 60 and sites 50 put the
    // sites at 68 and the cuts at 126.
    m_siteX = names + 8;
    m_cutsX = m_siteX + sites + 8;
    m_positionsX = m_cutsX + TextWidthInFont(&dc, kTextFont, "# Cuts") + 16;
    m_totalWidth = m_positionsX + labels + 240;
}

void CMainTableView::OnInitialUpdate() {
    CTarnuView::OnInitialUpdate();
    // The order matters: PlaceBody needs the header height, and the body's own initial update
    // reads m_totalWidth and m_positionsX to compute its extent. The flag comes last, so earlier
    // size messages do not place the body with an unmeasured header.
    MeasureHeader();
    PlaceBody();
    if (CTableView* body = GetBody())
        body->OnInitialUpdate();
    m_initialized = 1;
}

void CMainTableView::FollowBody(LONG offset) {
    // The body reports after every size change and scroll, vertical ScrollBy calls included, so an
    // unchanged offset must not cause a repaint.
    if (offset == m_scrollOffset)
        return;
    m_scrollOffset = offset;
    Invalidate();
}

void CMainTableView::OnViewerNotify(UINT code, void* record) {
    auto* note = static_cast<NotifyRecord*>(record);
    auto* ar = note ? static_cast<CArchive*>(note->m_first) : nullptr;
    switch (code) {
        case NOTIFY_NUMBERING_CHANGED: Invalidate(); return;
        case NOTIFY_LOAD_STATE:
            if (!ar)
                return;
            {
                // The pane's offset comes first in the archive, then the body's scroll state;
                // NOTIFY_SAVE_STATE writes them in the same order and the two must stay in step.
                DWORD offset = 0;
                *ar >> offset;
                m_scrollOffset = static_cast<LONG>(offset);
            }
            if (CTableView* body = GetBody()) {
                body->LoadScrollState(*ar);
                // The body holds its position within its extent: the labels take
                // the one it kept, so they stay over their columns.
                m_scrollOffset = body->GetPosition().x;
            }
            Invalidate();
            return;
        case NOTIFY_SAVE_STATE:
            if (!ar)
                return;
            *ar << static_cast<DWORD>(m_scrollOffset);
            if (CTableView* body = GetBody())
                body->SaveScrollState(*ar);
            return;
        default: return;
    }
}

void CMainTableView::OnDraw(CDC* pDC) {
    CRect client;
    GetClientRect(&client);
    const int hh = m_headerHeight;
    pDC->FillSolidRect(0, 0, client.Width(), hh, ColorByIndex(8));
    Line(pDC, 0, hh - 1, client.right, hh - 1);
    {
        CPen pen(PS_SOLID, 1, ColorByIndex(0));
        CPen* old = pDC->SelectObject(&pen);
        Line(pDC, 0, hh - 2, client.right, hh - 2);
        // The pen has to leave the DC before it is destroyed at the end of this block.
        pDC->SelectObject(old);
    }
    const int oldMode = pDC->SetBkMode(TRANSPARENT);
    CFontSelector fonts(pDC);
    fonts.Select(kTextFont, 400);
    pDC->SetTextColor(ColorByIndex(1));
    // The labels move against the scroll: at offset 30 the "Enzyme" label is drawn at x -26.
    const int shift = -static_cast<int>(m_scrollOffset);
    pDC->TextOut(4 + shift, 1, CString("Enzyme"));
    pDC->TextOut(m_siteX + 4 + shift, 1, CString("Site"));
    pDC->TextOut(m_cutsX + 4 + shift, 1, CString("# Cuts"));
    const CString positions("Positions & ");
    pDC->TextOut(m_positionsX + 4 + shift, 1, positions);
    pDC->SetTextColor(ColorByIndex(3));
    pDC->TextOut(m_positionsX + 4 + shift + pDC->GetTextExtent(positions).cx, 1, CString("Fragment Sizes"));
    pDC->SetBkMode(oldMode);
}

// ---------------------------------------------------------------------------------
// CTableView

CMainTableView* CTableView::Header() const {
    // Gives null when the parent is not a table pane, so callers test the result before using it.
    return dynamic_cast<CMainTableView*>(GetParent());
}

int CTableView::CellWidth(CDC* pDC) const {
    const CMainTableView* header = Header();
    const CRestrictionResultViewer* viewer = header ? header->Viewer() : nullptr;
    // At least 1 pixel, so a cell never has zero width and wrapping always advances.
    const int zero = std::max(TextWidthInFont(pDC, kTextFont, "0"), 1);
    if (!viewer)
        return zero;
    const int last = NumberText(viewer->ShownNumber(viewer->m_sequenceLength - 1)).GetLength();
    const int first = NumberText(viewer->ShownNumber(0)).GetLength();
    // The last number gets one extra digit of spacing, the first none. Shown numbering need not
    // start at 1, so the first can be the longer one: "-1200" against "300" gives max(4, 5), or 5
    // digits.
    return std::max((last + 1) * zero, first * zero);
}

void CTableView::GetExtent(int& width, int& height) {
    CClientDC dc(this);
    const CMainTableView* header = Header();
    const CRestrictionResultViewer* viewer = header ? header->Viewer() : nullptr;
    m_lineHeight = TextHeightOfFont(&dc, kTextFont);
    CRect client;
    GetClientRect(&client);
    int clientWidth = client.Width();
    // Before the first layout, room is left for a vertical scroll bar.
    if (!m_initialized)
        clientWidth -= GetSystemMetrics(SM_CXVSCROLL);
    const int total = header ? header->m_totalWidth : 0;
    m_tableWidth = std::max(total, clientWidth);
    width = m_tableWidth;
    height = 0;
    m_blockLines.clear();
    if (viewer) {
        const int cell = CellWidth(&dc);
        // DrawLines computes the same available width; a difference would make its lines disagree
        // with m_blockLines.
        const int available = m_tableWidth - header->m_positionsX - 8;
        for (const RestrictionRow& row : viewer->CuttingRows()) {
            const int lines = PositionLines(row.positions.size(), !viewer->m_circular, cell, available);
            m_blockLines.push_back(static_cast<WORD>(std::min(lines, 0xFFFF)));
            height += lines * m_lineHeight;
        }
        // Three lines follow the blocks: a blank one, the "Non-cutting enzymes:" label and the
        // first line of names. Further name lines are added below, hence nameLines - 1.
        height += 3 * m_lineHeight;
        const int nameLines =
            LayOutNames(&dc, viewer->NonCuttingRows(), m_tableWidth, [](const RestrictionRow&, int, int) {});
        height += (nameLines - 1) * m_lineHeight;
    }
    // The 0 ends the list for FindBlockAtLine; no real block can be mistaken for it, as
    // PositionLines returns at least 1.
    m_blockLines.push_back(0);
    m_extentHeight = height;
}

void CTableView::FindBlockAtLine(int line, int& block, int& firstLine) const {
    firstLine = 0;
    for (std::size_t i = 0; i < m_blockLines.size() && m_blockLines[i] != 0; ++i) {
        if (line < firstLine + m_blockLines[i]) {
            block = static_cast<int>(i);
            return;
        }
        firstLine += m_blockLines[i];
    }
    block = -1;
}

void CTableView::OnInitialUpdate() {
    CTarnuScrollView::OnInitialUpdate();
    int width = 0;
    int height = 0;
    GetExtent(width, height);
    // GetExtent has to run first, since it is what measures m_lineHeight.
    SetLineSize(10, m_lineHeight);
    SetScrollSizes(width, height);
    m_initialized = 1;
}

void CTableView::OnSize(UINT nType, int cx, int cy) {
    if (m_initialized && nType != SIZE_MINIMIZED && nType != SIZE_MAXSHOW && nType != SIZE_MAXHIDE) {
        int width = 0;
        int height = 0;
        // A new width can rewrap the positions, so the counts and scroll sizes are rebuilt before
        // the base class handles the size.
        GetExtent(width, height);
        SetScrollSizes(width, height);
    }
    CTarnuScrollView::OnSize(nType, cx, cy);
    TellHeader();
}

void CTableView::TellHeader() {
    if (CMainTableView* header = Header())
        header->FollowBody(GetPosition().x);
}

void CTableView::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
    // The base class scrolls first, so TellHeader passes on the position actually reached.
    CTarnuScrollView::OnHScroll(nSBCode, nPos, pScrollBar);
    TellHeader();
}

void CTableView::ScrollBy(LONG dx, LONG dy) {
    CTarnuScrollView::ScrollBy(dx, dy);
    TellHeader();
}

void CTableView::OnDraw(CDC* pDC) {
    const CRect client = GetScrollClientRect();
    pDC->FillSolidRect(&client, ColorByIndex(0));
    const CPoint position = GetPosition();
    const int h = std::max(m_lineHeight, 1);
    const int lastOfExtent = m_extentHeight / h - 1;
    m_firstLine = std::max((position.y + client.top) / h - 1, 0);
    m_lastLine = std::min((position.y + client.bottom) / h + 1, lastOfExtent);
    DrawLines(pDC, m_firstLine, m_lastLine);
}

void CTableView::DrawLines(CDC* pDC, int first, int last) {
    const CMainTableView* header = Header();
    const CRestrictionResultViewer* viewer = header ? header->Viewer() : nullptr;
    if (!viewer || first > last)
        return;
    const CPoint position = GetPosition();
    const int h = std::max(m_lineHeight, 1);
    const int dx = -position.x;
    auto yOf = [&](int line) { return line * h - position.y; };
    const std::vector<RestrictionRow> rows = viewer->CuttingRows();
    const int cell = CellWidth(pDC);
    const int available = m_tableWidth - header->m_positionsX - 8;
    const bool linear = !viewer->m_circular;
    const int lineStart = linear ? cell : 0;
    const int cellsLeft = header->m_positionsX + 4 + dx;

    int block = -1;
    int blockLine = 0;
    FindBlockAtLine(first, block, blockLine);
    const int oldMode = pDC->SetBkMode(TRANSPARENT);
    CPen separator(PS_SOLID, 1, ColorByIndex(8));
    CPen* oldPen = pDC->SelectObject(&separator);
    if (block == 0)
        Line(pDC, dx, yOf(0), m_tableWidth + dx, yOf(0));
    CFontSelector fonts(pDC);
    // The block may begin above first. It is still walked from its own first line, because the
    // wrapping has to be replayed to know where the visible positions fall.
    for (int b = block; b >= 0 && b < static_cast<int>(rows.size()) && blockLine <= last; ++b) {
        const RestrictionRow& row = rows[static_cast<std::size_t>(b)];
        const int lines = m_blockLines[static_cast<std::size_t>(b)];
        if (blockLine >= first) {
            const int y = yOf(blockLine);
            DrawName(pDC, row, 4 + dx, y);
            fonts.Select(kTextFont, 400);
            pDC->SetTextColor(ColorByIndex(1));
            pDC->TextOut(header->m_siteX + 4 + dx, y, CString(row.site.c_str()));
            pDC->TextOut(header->m_cutsX + 4 + dx, y, NumberText(static_cast<LONG>(row.positions.size())));
        }
        // Selected again because the name section above is skipped when the enzyme's first line
        // lies outside the drawn range.
        fonts.Select(kTextFont, 400);
        int line = blockLine;
        int x = lineStart;
        if (linear && line >= first)
            RightAligned(pDC, NumberText(row.positions.front()), cellsLeft + cell, yOf(line), ColorByIndex(3));
        for (std::size_t i = 0; i < row.positions.size() && line <= last; ++i) {
            if (x + 2 * cell > available && x > lineStart) {
                ++line;
                x = lineStart;
            }
            if (line >= first && line <= last) {
                RightAligned(pDC, NumberText(viewer->ShownNumber(row.positions[i])), cellsLeft + x + cell, yOf(line),
                             ColorByIndex(1));
                // Each position takes two cells: its number ends at the right edge of the first,
                // and the fragment after it at the right edge of the second.
                RightAligned(pDC, NumberText(viewer->FragmentAfter(row, i)), cellsLeft + x + 2 * cell, yOf(line),
                             ColorByIndex(3));
            }
            x += 2 * cell;
        }
        blockLine += lines;
        Line(pDC, dx, yOf(blockLine), m_tableWidth + dx, yOf(blockLine));
    }
    pDC->SelectObject(oldPen);

    int afterBlocks = 0;
    for (const WORD lines : m_blockLines)
        afterBlocks += lines;
    const int labelLine = afterBlocks + 1;
    if (last >= labelLine) {
        const CString label("Non-cutting enzymes:");
        fonts.Select(kTextFont, 700);
        pDC->SetTextColor(ColorByIndex(1));
        pDC->TextOut(4 + dx, yOf(labelLine), label);
        const int labelWidth = pDC->GetTextExtent(label).cx;
        const std::vector<RestrictionRow> names = viewer->NonCuttingRows();
        if (names.empty()) {
            fonts.Select(kTextFont, 400);
            pDC->TextOut(4 + labelWidth + 8 + dx, yOf(labelLine), CString("<none>"));
        }
        // Uses the same width as GetExtent, so the names take exactly the lines reserved for them;
        // names outside the drawn range are laid out but not painted.
        LayOutNames(pDC, names, m_tableWidth, [&](const RestrictionRow& row, int nameLine, int nameX) {
            const int at = labelLine + 1 + nameLine;
            if (at >= first && at <= last)
                DrawName(pDC, row, nameX + dx, yOf(at));
        });
    }
    pDC->SetBkMode(oldMode);
}
