/*
 * Draws the cut positions of a search result as a map: a header pane paints the ruler, and a
 * scrolling body paints a row of ticks for each enzyme that cuts. MeasureHeader sets the column
 * width and row count that the body reads through Header(), so it has to run before the body's
 * OnInitialUpdate. Both panes take their horizontal layout from PlotGeometry and place positions
 * with MapX, which keeps ruler and rows in line. ComputeMapScale chooses the tick steps from the
 * space a label needs, and WalkScale turns each step into tick positions.
 */
#include "search/restriction/restriction_map_view.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "app/drawing/colors.h"
#include "app/drawing/drawing_utilities.h"
#include "app/drawing/font_selector.h"
#include "app/shell/notify_codes.h"
#include "chemistry/sequence/position_numbering.h"
#include "platform/ui/dc.h"
#include "platform/ui/gdi_objects.h"
#include "platform/ui/system.h"
#include "search/restriction/restriction_viewers.h"

IMPLEMENT_DYNCREATE(CMainMapView, CRestrPaneHost)
IMPLEMENT_DYNCREATE(CRestrMainMapView, CMainMapView)
IMPLEMENT_DYNCREATE(CProtMainMapView, CMainMapView)
IMPLEMENT_DYNCREATE(CMapView, CTarnuScrollView)
IMPLEMENT_DYNCREATE(CRestrMapView, CMapView)
IMPLEMENT_DYNCREATE(CProtMapView, CMapView)

namespace {

constexpr UINT kLeftArrow = 282;
constexpr UINT kRightArrow = 167;
constexpr int kTextFont = 2;
constexpr int kSmallFont = 3;

// The drawing helpers pick a pen of a colour for one stretch of drawing.
class PenOf {
public:
    PenOf(CDC* pDC, COLORREF color) : m_pDC(pDC), m_pen(PS_SOLID, 1, color) { m_pOld = pDC->SelectObject(&m_pen); }
    // This body runs before m_pen is destroyed, so the pen is no longer selected when its GDI
    // object goes. A copy would restore the old pen a second time.
    ~PenOf() { m_pDC->SelectObject(m_pOld); }
    PenOf(const PenOf&) = delete;
    PenOf& operator=(const PenOf&) = delete;

private:
    CDC* m_pDC;
    CPen m_pen;
    CPen* m_pOld = nullptr;
};

void Line(CDC* pDC, int x1, int y1, int x2, int y2) {
    pDC->MoveTo(x1, y1);
    pDC->LineTo(x2, y2);
}

// The shown name, right-aligned to end at the x, its ordinal in the small font after it.
void DrawNameEndingAt(CDC* pDC, const RestrictionRow& row, int right, int y) {
    // Both widths are measured first because the start depends on them: with right at 100, a name
    // 40 wide and an ordinal 6 wide, the name starts at 54 and the ordinal at 94. An ordinal of 0
    // or less is not shown.
    const CString ordinal = row.ordinal > 0 ? NumberText(row.ordinal) : CString();
    const int ordinalWidth = ordinal.IsEmpty() ? 0 : TextWidthInFont(pDC, kSmallFont, ordinal.c_str());
    const int nameWidth = TextWidthInFont(pDC, kTextFont, row.name.c_str());
    CFontSelector fonts(pDC);
    fonts.Select(kTextFont, 400);
    pDC->SetTextColor(ColorByIndex(1));
    pDC->TextOut(right - ordinalWidth - nameWidth, y, CString(row.name.c_str()));
    if (!ordinal.IsEmpty()) {
        fonts.Select(kSmallFont, 400);
        pDC->SetTextColor(ColorByIndex(6));
        pDC->TextOut(right - ordinalWidth, y, ordinal);
    }
}

}  // namespace

int TextHeightOfFont(CDC* pDC, int kind) {
    CFontSelector fonts(pDC);
    fonts.Select(kind, 400);
    TEXTMETRIC metrics{};
    pDC->GetTextMetrics(&metrics);
    // At least 1, because CMapView::OnDraw divides by the row height taken from here.
    return std::max<int>(metrics.tmHeight, 1);
}

int TextWidthInFont(CDC* pDC, int kind, const char* text) {
    CFontSelector fonts(pDC);
    fonts.Select(kind, 400);
    return pDC->GetTextExtent(text, static_cast<int>(std::char_traits<char>::length(text))).cx;
}

int MapX(LONG position, LONG rangeStart, LONG rangeEnd, int left, int width) {
    if (rangeEnd == rangeStart)
        return left;
    // The factor is pixels per position: for a range of 100 to 300 on a plot 400 wide it is 2, so
    // position 150 gets left + 100. Positions outside the range are not clamped.
    const double factor = static_cast<double>(width) / static_cast<double>(rangeEnd - rangeStart);
    return left + static_cast<int>(std::trunc(static_cast<double>(position - rangeStart) * factor));
}

std::vector<LONG> WalkScale(LONG rangeStart, LONG rangeEnd, LONG firstNumber, LONG step) {
    std::vector<LONG> ticks;
    if (step < 1)
        return ticks;
    LONG number = PositionNumber(rangeStart, firstNumber);
    // A start numbered 1 keeps its tick. Any other start moves to a stop of the scale: with step
    // 10, 23 goes up to 30. Below 1 the division rounds toward zero, so -25 gives -19, from where
    // the walk goes on to -10.
    if (number != 1) {
        if (number < 1)
            number = (number / step) * step + 1;
        else
            number = (number + step - 1) / step * step;
    }
    for (LONG index = PositionIndex(number, firstNumber); index < rangeEnd;) {
        ticks.push_back(index);
        const LONG shown = PositionNumber(index, firstNumber);
        // From a number that is no multiple the step is one shorter: from 1 with step 10 the walk
        // goes on by 9 to 10, then by full steps to 20 and 30.
        index += shown % step == 0 ? step : step - 1;
        // A step of 1 from a number that is no multiple cannot stand still.
        if (step == 1 && shown % step != 0)
            ++index;
    }
    return ticks;
}

MapScale ComputeMapScale(LONG rangeStart, LONG rangeEnd, LONG firstNumber, int labelSlot, int plotWidth) {
    MapScale scale;
    const int slot = std::max(labelSlot, 1);
    // The number of labels that fit side by side, at least one even when the plot is narrower than
    // a label.
    const int n = std::max(plotWidth / slot, 1);
    const LONG raw = std::labs(rangeEnd - rangeStart) / n;
    double x = static_cast<double>(raw);
    double m = 1;
    // Splits raw, the positions per label, into a fraction x of at most 1 and a power of ten m. A
    // range of 4500 with room for 15 labels gives raw 300, so x ends near 0.3 and m at 1000.
    while (x > 1) {
        x *= 0.1;
        m *= 10;
    }
    double fraction = 1.0;
    int divisions = 10;
    // The fraction is rounded up to 0.1, 0.2, 0.5 or 1, so the major steps are round numbers and
    // labels keep their distance. In the example 0.3 becomes 0.5 with 5 divisions: a major step of
    // 500 and a minor step of 100.
    if (x <= 0.1) {
        fraction = 0.1;
        divisions = 10;
    } else if (x <= 0.2) {
        fraction = 0.2;
        divisions = 4;
    } else if (x <= 0.5) {
        fraction = 0.5;
        divisions = 5;
    }
    LONG major = static_cast<LONG>(std::trunc(m * fraction));
    LONG minor = static_cast<LONG>(std::trunc(fraction / divisions * m));
    // Thins out the minor ticks until their step is at least one position and a division gets 4
    // pixels or more of the label slot. With a slot of 30, 10 divisions would get 3 pixels each,
    // so 5 are used, with 6. A fraction of 0.5 goes from 5 divisions to 1, as halves of 500 would
    // fall on 250.
    while (!(minor >= 1 && slot / divisions >= 4) && divisions > 2) {
        if (divisions == 10)
            divisions = 5;
        else if (divisions == 5)
            divisions = fraction == 0.5 ? 1 : 2;
        else if (divisions == 4)
            divisions = 2;
        minor = static_cast<LONG>(std::trunc(fraction / divisions * m));
    }
    scale.majorStep = major < 1 ? 1 : major;
    scale.minorStep = minor;
    scale.divisions = divisions;
    // The loop can end at 2 divisions with a minor step still 0; then only major ticks are made.
    if (minor >= 1)
        scale.minorTicks = WalkScale(rangeStart, rangeEnd, firstNumber, minor);
    scale.majorTicks = WalkScale(rangeStart, rangeEnd, firstNumber, scale.majorStep);
    return scale;
}

// ---------------------------------------------------------------------------------
// CMainMapView

CMapView* CMainMapView::GetBody() const {
    return static_cast<CMapView*>(m_pHostedBody);
}

CTarnuScrollView* CMainMapView::MakeHostedBody() {
    return MakeBody();
}

CMapView* CMainMapView::MakeBody() {
    return new CMapView;
}

CMapView* CRestrMainMapView::MakeBody() {
    return new CRestrMapView;
}

CMapView* CProtMainMapView::MakeBody() {
    return new CProtMapView;
}

void CMainMapView::MeasureHeader() {
    CClientDC dc(this);
    m_headerHeight = 2 * TextHeightOfFont(&dc, kSmallFont) + 8;
    int widest = TextWidthInFont(&dc, kTextFont, "Enzyme");
    m_rows = 0;
    if (const CRestrictionResultViewer* viewer = Viewer()) {
        for (const RestrictionRow& row : viewer->CuttingRows()) {
            int width = TextWidthInFont(&dc, kTextFont, row.name.c_str());
            if (row.ordinal > 0)
                width += TextWidthInFont(&dc, kSmallFont, NumberText(row.ordinal).c_str());
            widest = std::max(widest, width);
            ++m_rows;
        }
    }
    m_enzymeWidth = widest + 8;
}

void CMainMapView::PlotGeometry(int clientRight, bool scrollBarShown, int& left, int& width) const {
    left = m_enzymeWidth;
    // With scrollBarShown false the width of a vertical scroll bar is kept free at the right. Both
    // OnDraw methods pass false, so the plot's end stays put when the body's bar comes or goes.
    const int right = clientRight - (scrollBarShown ? 0 : GetSystemMetrics(SM_CXVSCROLL));
    width = right - left;
}

void CMainMapView::OnInitialUpdate() {
    CTarnuView::OnInitialUpdate();
    MeasureHeader();
    if (CMapView* body = GetBody())
        body->OnInitialUpdate();
    PlaceBody();
    m_initialized = 1;
}

void CMainMapView::OnViewerNotify(UINT code, void* record) {
    switch (code) {
        case NOTIFY_NUMBERING_CHANGED: {
            CRect client;
            GetClientRect(&client);
            // Only the ruler shows position numbers, so the enzyme column and the body need no
            // repaint.
            const CRect ruler(m_enzymeWidth, 0, client.right, m_headerHeight);
            InvalidateRect(&ruler);
            return;
        }
        case NOTIFY_LOAD_STATE:
        case NOTIFY_SAVE_STATE: {
            auto* note = static_cast<NotifyRecord*>(record);
            auto* ar = note ? static_cast<CArchive*>(note->m_first) : nullptr;
            if (CMapView* body = GetBody(); ar && body) {
                if (code == NOTIFY_LOAD_STATE)
                    body->LoadScrollState(*ar);
                else
                    body->SaveScrollState(*ar);
            }
            return;
        }
        default: return;
    }
}

void CMainMapView::OnDraw(CDC* pDC) {
    const CRestrictionResultViewer* viewer = Viewer();
    CRect client;
    GetClientRect(&client);
    const int hh = m_headerHeight;
    int left = 0;
    int width = 0;
    PlotGeometry(client.right, false, left, width);
    const int right = left + width;
    pDC->FillSolidRect(0, 0, client.Width(), hh, ColorByIndex(8));
    Line(pDC, 0, hh - 1, client.right, hh - 1);
    Line(pDC, m_enzymeWidth, 0, m_enzymeWidth, hh - 1);
    Line(pDC, right, 0, right, hh - 1);
    {
        PenOf pen(pDC, ColorByIndex(0));
        Line(pDC, 0, hh - 2, client.right, hh - 2);
    }
    Draw3DLine(pDC, left, hh / 2 - 2, width, TRUE);
    const int oldMode = pDC->SetBkMode(TRANSPARENT);
    {
        CFontSelector fonts(pDC);
        fonts.Select(kTextFont, 400);
        CRect column(0, 0, m_enzymeWidth, hh);
        pDC->DrawText(CString("Enzyme"), &column, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
    if (!viewer) {
        pDC->SetBkMode(oldMode);
        return;
    }
    const CSize arrow = BitmapSize(kLeftArrow);
    DrawBitmap(pDC, kLeftArrow, left, 1);
    DrawBitmap(pDC, kRightArrow, right - BitmapSize(kRightArrow).cx, 1);
    const CString startText = NumberText(viewer->ShownNumber(viewer->m_rangeStart));
    const CString endText = NumberText(viewer->ShownNumber(viewer->m_rangeEnd));
    const int startWidth = TextWidthInFont(pDC, kSmallFont, startText.c_str());
    const int endWidth = TextWidthInFont(pDC, kSmallFont, endText.c_str());
    CFontSelector fonts(pDC);
    fonts.Select(kSmallFont, 400);
    pDC->SetTextColor(ColorByIndex(1));
    pDC->TextOut(left + arrow.cx + 4, 1, startText);
    pDC->TextOut(right - BitmapSize(kRightArrow).cx - 4 - endWidth, 1, endText);

    // The wider of the two range-end numbers, plus 4 pixels, stands for the space a ruler label
    // needs.
    const MapScale scale = ComputeMapScale(viewer->m_rangeStart, viewer->m_rangeEnd, viewer->m_firstPosition,
                                           std::max(startWidth, endWidth) + 4, width);
    CGdiObject* oldPen = pDC->SelectStockObject(BLACK_PEN);
    for (const LONG index : scale.minorTicks) {
        const int x = MapX(index, viewer->m_rangeStart, viewer->m_rangeEnd, left, width);
        Line(pDC, x, hh - 1, x, hh - 7);
    }
    for (const LONG index : scale.majorTicks) {
        const int x = MapX(index, viewer->m_rangeStart, viewer->m_rangeEnd, left, width);
        Line(pDC, x, hh - 1, x, hh - 11);
        const CString label = NumberText(viewer->ShownNumber(index));
        // A label that would reach the plot's right edge is left out; its tick stays.
        if (x + 2 + TextWidthInFont(pDC, kSmallFont, label.c_str()) < right)
            pDC->TextOut(x + 2, hh - hh / 2, label);
    }
    pDC->SelectObject(oldPen);
    pDC->SetBkMode(oldMode);
}

// ---------------------------------------------------------------------------------
// CMapView

CMainMapView* CMapView::Header() const {
    return dynamic_cast<CMainMapView*>(GetParent());
}

void CMapView::OnInitialUpdate() {
    CTarnuScrollView::OnInitialUpdate();
    CClientDC dc(this);
    m_rowHeight = TextHeightOfFont(&dc, kTextFont);
    const CMainMapView* header = Header();
    m_rows = header ? header->m_rows : 0;
    SetLineSize(10, m_rowHeight);
    // One pixel more than the rows need, for the line DrawRow puts below the last row: 20 rows of
    // 16 pixels end at y = 320, so the height is 321.
    SetScrollSizes(0, static_cast<LONG>(m_rows) * m_rowHeight + 1);
}

void CMapView::OnDraw(CDC* pDC) {
    const CRect client = GetScrollClientRect();
    const CPoint position = GetPosition();
    pDC->FillSolidRect(&client, ColorByIndex(8));
    const CMainMapView* header = Header();
    if (!header)
        return;
    int left = 0;
    int width = 0;
    const bool barShown = GetWindowBars().IsBarShown(SB_VERT);
    CRect whole;
    GetClientRect(&whole);
    // Measured like the header's, so that both line up with the bar shown or not.
    header->PlotGeometry(whole.right, false, left, width);
    Line(pDC, left - 1, client.top, left - 1, client.bottom);
    if (!barShown)
        pDC->FillSolidRect(left + width, client.top, whole.right - left - width, client.Height(), ColorByIndex(9));
    // One row of margin on each side, clamped to the list: with 16-pixel rows, scrolled to 95 and
    // a client area from 0 to 200, rows 4 to 19 are drawn. Without rows the last row is -1 and the
    // loop does not run.
    m_firstRow = std::max((position.y + client.top) / m_rowHeight - 1, 0);
    m_lastRow = std::min((position.y + client.bottom) / m_rowHeight + 1, m_rows - 1);
    for (int row = m_firstRow; row <= m_lastRow; ++row)
        DrawRow(pDC, row);
}

void CMapView::DrawRow(CDC* pDC, int row) {
    const CMainMapView* header = Header();
    const CRestrictionResultViewer* viewer = header ? header->Viewer() : nullptr;
    if (!viewer)
        return;
    // The rows are asked for again on each call, so the index is checked against this list and not
    // against m_rows, which was counted at the initial update.
    const std::vector<RestrictionRow> rows = viewer->CuttingRows();
    if (row < 0 || row >= static_cast<int>(rows.size()))
        return;
    const RestrictionRow& shown = rows[static_cast<std::size_t>(row)];
    const int y = row * m_rowHeight - GetPosition().y;
    CRect whole;
    GetClientRect(&whole);
    int left = 0;
    int width = 0;
    header->PlotGeometry(whole.right, false, left, width);
    const int oldMode = pDC->SetBkMode(TRANSPARENT);
    DrawNameEndingAt(pDC, shown, left - 4, y);
    {
        PenOf grid(pDC, ColorByIndex(8));
        if (row == 0)
            Line(pDC, left, y, left + width, y);
        Line(pDC, left, y + m_rowHeight, left + width, y + m_rowHeight);
    }
    PenOf ticks(pDC, ColorByIndex(2));
    for (const LONG p : shown.positions) {
        const int x = MapX(p, viewer->m_rangeStart, viewer->m_rangeEnd, left, width);
        Line(pDC, x, y + 1, x, y + m_rowHeight);
    }
    pDC->SetBkMode(oldMode);
}
