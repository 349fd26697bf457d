/*
 * Draws the title strip above the record list and turns clicks on its sort buttons into sort keys
 * for the viewer. The column widths are measured here from the list font, and the list pane takes
 * them over for drawing and line breaking, so both have to use the same font. A click arrives in
 * OnCmdMsg and goes through OnSortColumn to the viewer. The list's scrolling sets the horizontal
 * offset through ScrollTo.
 */
#include "database/db_header_view.h"

#include "app/drawing/colors.h"
#include "app/viewers/doc_viewer.h"
#include "app/drawing/drawing_utilities.h"
#include "app/drawing/font_selector.h"
#include "database/database_ids.h"
#include "database/database_viewer.h"
#include "platform/core/archive.h"
#include "platform/core/string_table.h"
#include "platform/ui/button.h"
#include "platform/ui/dc.h"
#include "platform/ui/gdi_objects.h"

IMPLEMENT_DYNCREATE(CDBHeaderView, CSortHeaderView)

CDatabaseViewer* CDBHeaderView::Viewer() const {
    return DatabaseViewerOf(this);
}

void CDBHeaderView::FillColumns() {
    MeasureColumns();
    const CDatabaseViewer* viewer = Viewer();
    for (int c = 0; c < kDatabaseColumns; ++c)
        m_keys[static_cast<std::size_t>(c)] = viewer ? viewer->GetSortKeys()[static_cast<std::size_t>(c)] : 0;
    // Column 0 holds the two marks and has no sort button; -1 sets it apart from the 0 a column
    // gets when there is no viewer.
    m_keys[0] = -1;
}

// With a "0" 7 and a "G" 9 pixels wide, the number column gets 7 * 7 + 8 = 57 and the sequence
// column 24 * 9 + 8 = 224. CountRecordLines takes the 8 off again, so a line holds 24 G.
void CDBHeaderView::MeasureColumns() {
    CClientDC dc(this);
    CFontSelector fonts(&dc);
    fonts.Select(2, FW_NORMAL);
    const int d = dc.GetTextExtent("0", 1).cx;
    const int g = dc.GetTextExtent("G", 1).cx;
    TEXTMETRIC metrics{};
    dc.GetTextMetrics(&metrics);
    const short widths[kDatabaseColumns] = {
        28,
        static_cast<short>(7 * d + 8),
        static_cast<short>(10 * d + 12),
        static_cast<short>(15 * g + 8),
        static_cast<short>(24 * g + 8),
        static_cast<short>(9 * g + 8),
        static_cast<short>(7 * d + 8),
        static_cast<short>(8 * d + 8),
        static_cast<short>(5 * d + 8),
    };
    m_widths.assign(std::begin(widths), std::end(widths));
    m_height = metrics.tmHeight + 32;
    m_nTop = static_cast<short>(metrics.tmHeight + 6);
}

void CDBHeaderView::SetKeys(const DatabaseSortKeys& keys) {
    for (int c = 0; c < kDatabaseColumns && c < static_cast<int>(m_keys.size()); ++c)
        m_keys[static_cast<std::size_t>(c)] = keys[static_cast<std::size_t>(c)];
    UpdateLabels();
}

DatabaseSortKeys CDBHeaderView::GetSortKeys() const {
    DatabaseSortKeys keys{};
    for (int c = 0; c < kDatabaseColumns && c < static_cast<int>(m_keys.size()); ++c)
        keys[static_cast<std::size_t>(c)] = m_keys[static_cast<std::size_t>(c)];
    return keys;
}

void CDBHeaderView::OnSortColumn(int column) {
    BOOL added = TRUE;
    // A click that took a key out is not passed on, so the viewer keeps the keys it had.
    if (!ClickSortHeader(column, &added) || !added)
        return;
    if (CDatabaseViewer* viewer = Viewer())
        viewer->SetSortKeys(GetSortKeys());
}

BOOL CDBHeaderView::OnCmdMsg(UINT nID, CCmdUI* pCmdUI) {
    // Id first + 3 is column 3, while the first id itself would be column 0 and goes to the base
    // class. A call with pCmdUI asks for the state of the command and must not sort.
    if (nID > ID_SORT_HEADER_FIRST && nID < ID_SORT_HEADER_FIRST + kDatabaseColumns) {
        if (pCmdUI)
            return FALSE;
        OnSortColumn(static_cast<int>(nID - ID_SORT_HEADER_FIRST));
        return TRUE;
    }
    return CSortHeaderView::OnCmdMsg(nID, pCmdUI);
}

void CDBHeaderView::ScrollTo(int x) {
    if (x < 0)
        x = 0;
    if (x == m_offset)
        return;
    // Scrolling from 0 to 30 gives dx = -30. The buttons are child windows and have to be moved,
    // while the titles follow m_offset at the next paint.
    const int dx = m_offset - x;
    m_offset = x;
    for (int c = 0; c < kDatabaseColumns; ++c)
        if (CButton* button = GetButton(c)) {
            CRect rect;
            button->GetWindowRect(&rect);
            ScreenToClient(&rect);
            rect.OffsetRect(dx, 0);
            button->MoveWindow(rect);
        }
    Invalidate();
}

void CDBHeaderView::SaveSortKeys(CArchive& ar) {
    CSortHeaderView::SaveSortKeys(ar);
    ar << static_cast<DWORD>(m_offset);
}

void CDBHeaderView::LoadSortKeys(CArchive& ar) {
    CSortHeaderView::LoadSortKeys(ar);
    DWORD offset = 0;
    ar >> offset;
    // The cap keeps a large value in the archive from turning negative in the cast.
    ScrollTo(static_cast<int>(std::min<DWORD>(offset, 0x7FFF)));
}

void CDBHeaderView::OnDraw(CDC* pDC) {
    CRect client;
    GetClientRect(&client);
    pDC->FillSolidRect(&client, HasColorDepthAbove(pDC, 8) ? ColorByIndex(19) : ColorByIndex(8));
    CFontSelector fonts(pDC);
    fonts.Select(2, FW_NORMAL);
    pDC->SetBkMode(TRANSPARENT);
    int x = -m_offset;
    for (int c = 0; c < kDatabaseColumns && c < static_cast<int>(m_widths.size()); ++c) {
        const int w = m_widths[static_cast<std::size_t>(c)];
        if (c == 0) {
            DrawBitmap(pDC, IDB_DB_NEW, x + 4, 4);
            DrawBitmap(pDC, IDB_DB_SELECTED, x + w - 4 - BitmapSize(IDB_DB_SELECTED).cx, 4);
        } else {
            const char* title = LookupString(IDS_DB_COLUMN_FIRST + static_cast<UINT>(c - 1));
            const CString text(title ? title : "");
            const int tw = pDC->GetTextExtent(text).cx;
            pDC->TextOut(x + (w - tw) / 2, 4, text);
        }
        x += w;
        pDC->MoveTo(x, 0);
        pDC->LineTo(x, client.bottom);
    }
    pDC->MoveTo(0, client.bottom - 1);
    pDC->LineTo(client.right, client.bottom - 1);
}
