/*
 * Draws the panes of a graph window: the position numbers, the plot, and the letters with their
 * markers. The panes keep little themselves; scroll position, column width and current position
 * come from the parent view, and values, letters and options from its viewer. Each pane puts
 * position p at x = (p - first visible position) * column width, which keeps them aligned. Drawing
 * starts either from a paint through OnDraw or from a direct call, where DrawOwn supplies a
 * context if none is given. Moves of the highlight and the marker rely on the view still holding
 * the position drawn last.
 */
#include "analyses/graphs/graph_panes.h"

#include <algorithm>

#include "analyses/graphs/graph_view.h"
#include "analyses/graphs/graph_viewer.h"
#include "app/drawing/colors.h"
#include "app/drawing/font_selector.h"
#include "chemistry/sequence/position_numbering.h"
#include "chemistry/sequence/position_set.h"
#include "chemistry/sequence/primer_slot.h"
#include "chemistry/strands/genetic_code.h"
#include "chemistry/strands/strand_letters.h"
#include "platform/ui/dc.h"
#include "platform/ui/gdi_objects.h"

// The base gets type information alone, while the three panes below can also be created from their
// runtime class.
IMPLEMENT_DYNAMIC(CGraphPane, CTarnuView)
IMPLEMENT_DYNCREATE(CPositionView, CGraphPane)
IMPLEMENT_DYNCREATE(CPlotView, CGraphPane)
IMPLEMENT_DYNCREATE(CPlotInfoView, CGraphPane)

namespace {

// Pixels per row of table marks, including the grid line on top, so the three rows take 18 pixels.
constexpr int kStripHeight = 6;

// The bar brush of each window kind, plain and highlighted.
short BarColor(ViewerType type, bool lit) {
    // The results are indexes for ColorByIndex. The two primer graphs have a single colour because
    // their columns are not highlighted.
    switch (type) {
        case VT_MAIN_GRAPH: return lit ? 12 : 11;
        case VT_STABILITY_CURRENT: return lit ? 14 : 13;
        case VT_STABILITY_UPPER: return 15;
        case VT_STABILITY_LOWER: return 16;
        default: return lit ? 18 : 17;
    }
}

// Tells apart the graphs that show a primer by itself: they have no highlight, no mean or
// threshold lines and no position marker.
bool IsPrimerGraph(ViewerType type) {
    return type == VT_STABILITY_UPPER || type == VT_STABILITY_LOWER;
}

// Draws on a context of the pane's own, with the cross-hair kept off while it does.
template <class Draw>
void DrawOwn(CGraphPane* pane, CDC* pDC, Draw draw) {
    // A context passed in belongs to a paint or to an outer call that looks after the cross-hair,
    // so it is left alone here.
    if (pDC) {
        draw(pDC);
        return;
    }
    CGraphView* view = pane->GraphView();
    if (view)
        view->DisableCursor();
    {
        // The inner block releases the context before the cross-hair is switched on again.
        CClientDC dc(pane);
        draw(&dc);
    }
    if (view)
        view->EnableCursor();
}

}  // namespace

// Gives nullptr unless the direct parent is a graph view, so the drawing methods test the result
// and draw nothing without it.
CGraphView* CGraphPane::GraphView() const {
    return dynamic_cast<CGraphView*>(GetParent());
}

CGraphViewer* CGraphPane::Viewer() const {
    const CGraphView* view = GraphView();
    return view ? view->Viewer() : nullptr;
}

// A click into a pane would leave the keyboard focus there; it is passed up so that the graph view
// receives the keys.
void CGraphPane::OnSetFocus(CWnd* pOldWnd) {
    CTarnuView::OnSetFocus(pOldWnd);
    if (CGraphView* view = GraphView())
        view->SetFocus();
}

// Covers the whole paint with one switch-off of the cross-hair. The drawing methods called from
// OnDraw get the paint's context, and DrawOwn then does not switch it a second time.
void CGraphPane::OnPaint() {
    CGraphView* view = GraphView();
    if (view)
        view->DisableCursor();
    CTarnuView::OnPaint();
    if (view)
        view->EnableCursor();
}

ColumnRange CGraphPane::PaintedColumns(CDC* pDC, int extra, LONG last) {
    const CGraphView* view = GraphView();
    CRect box;
    pDC->GetClipBox(&box);
    // The right edge of the clip box is exclusive, hence the - 1: a box from 40 to 60 asks for the
    // columns of pixels 40 to 59. The maximum keeps the right pixel from falling before the left
    // one when the box is empty.
    const ColumnRange range = view ? ColumnsOfUpdate(box.left, std::max(box.left, box.right - 1),
                                                     view->GetFirstVisiblePos(), view->GetBaseWidth(), extra, last)
                                   : ColumnRange{};
    m_firstPainted = range.first;
    m_lastPainted = range.last;
    return range;
}

// ---------------------------------------------------------------------------------
// Position numbers

void CPositionView::OnDraw(CDC* pDC) {
    const CGraphView* view = GraphView();
    const CGraphViewer* viewer = Viewer();
    if (!view || !viewer)
        return;
    const LONG length = viewer->m_length;
    const ColumnRange columns = PaintedColumns(pDC, 0, length - 1);
    if (columns.first > columns.last)
        return;
    const LONG fv = view->GetFirstVisiblePos();
    const int bw = view->GetBaseWidth();
    CRect client;
    GetClientRect(&client);
    CFontSelector fonts(pDC);
    fonts.Select(3, FW_NORMAL);
    const int oldMode = pDC->SetBkMode(TRANSPARENT);
    const COLORREF oldColor = pDC->SetTextColor(ColorByIndex(1));
    CPen pen(PS_SOLID, 1, ColorByIndex(1));
    CPen* oldPen = pDC->SelectObject(&pen);
    // A label left of the painted columns may reach into them.
    const LONG from = std::max(fv, columns.first - 10);
    // Columns are counted from the start of the search, both in the callback and in the labels
    // returned. With from = 20, a label at column 5 belongs to column 25; if 20 is also the first
    // visible position and columns are 10 wide, its tick stands at 5 * 10 + 5 = 55.
    const auto labels = PositionLabels(columns.last - from + 1, [&](LONG k) {
        return PositionNumber(viewer->PositionOfIndex(from + k), viewer->m_firstNumber);
    });
    CString text;
    for (const ColumnLabel& label : labels) {
        const LONG column = from + label.column;
        const int x = static_cast<int>(column - fv) * bw + bw / 2;
        text.Format("%ld", static_cast<long>(label.number));
        // Among the last ten columns a number that would be cut by the right edge is left out
        // along with its tick, and the loop ends there. Further left, a number may run over the
        // edge, since scrolling can still bring it into full view.
        if (column >= length - 10 && x + 1 + pDC->GetTextExtent(text).cx > client.right)
            break;
        pDC->MoveTo(x, 0);
        pDC->LineTo(x, client.bottom);
        pDC->TextOut(x + 1, 0, text);
    }
    pDC->SelectObject(oldPen);
    pDC->SetTextColor(oldColor);
    pDC->SetBkMode(oldMode);
}

// ---------------------------------------------------------------------------------
// The plot

int CPlotView::ZeroBandOffset() const {
    const CGraphView* view = GraphView();
    const CGraphViewer* viewer = Viewer();
    // These are the conditions under which OnDraw paints the band at the bottom for values below
    // 1; the two places have to change together.
    if (!view || !viewer || view->IsLinear() || viewer->m_kind == kPlotDegeneracy)
        return 0;
    return viewer->m_minimum < 1.0f ? 10 : 0;
}

int CPlotView::RowOf(float value) const {
    const CGraphView* view = GraphView();
    const CGraphViewer* viewer = Viewer();
    if (!view || !viewer)
        return 0;
    CRect client;
    GetClientRect(&client);
    const int bw = view->GetBaseWidth();
    const int offset = ValueOffset(viewer->m_kind, value, view->GetScale(), viewer->m_minimum, client.Height(), bw,
                                   ZeroBandOffset(), view->IsLinear());
    // The offset counts upwards from the bottom edge while rows count downwards, and half a column
    // width makes the result the centre of a circle. With a height of 200, an offset of 50 and
    // columns of 10, the row is 145, and the circle reaches from 140 to 150, its lower edge 50
    // above the bottom.
    return client.Height() - offset - bw / 2;
}

void CPlotView::DrawColumns(CDC* pDC, LONG first, LONG last, bool lit) {
    const CGraphView* view = GraphView();
    const CGraphViewer* viewer = Viewer();
    if (!view || !viewer)
        return;
    // Highlight ranges may reach past either end of the values, so they are cut here. With 100
    // values, 98 to 103 draws 98 and 99, and a range wholly outside draws nothing.
    first = std::max<LONG>(first, 0);
    last = std::min<LONG>(last, viewer->m_count - 1);
    if (first > last)
        return;
    const LONG fv = view->GetFirstVisiblePos();
    const int bw = view->GetBaseWidth();
    CRect client;
    GetClientRect(&client);
    const ViewerType type = viewer->GetType();
    CPen pen;
    CBrush brush;
    // Style 0 draws bars without regard to the style of the other graphs' circles; the lit colour
    // of a bar comes from BarColor, while a lit circle turns white with a coloured rim.
    if (viewer->m_style == 0) {
        pen.CreatePen(PS_SOLID, 1, ColorByIndex(0));
        brush.CreateSolidBrush(ColorByIndex(BarColor(type, lit)));
    } else if (lit) {
        pen.CreatePen(PS_SOLID, 1, ColorByIndex(6));
        brush.CreateSolidBrush(RGB(255, 255, 255));
    } else {
        pen.CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
        if (type == VT_STABILITY_UPPER)
            brush.CreateSolidBrush(ColorByIndex(6));
        else if (type == VT_STABILITY_LOWER)
            brush.CreateSolidBrush(ColorByIndex(2));
        else
            brush.CreateSolidBrush(RGB(128, 128, 128));
    }
    CPen* oldPen = pDC->SelectObject(&pen);
    CBrush* oldBrush = pDC->SelectObject(&brush);
    for (LONG p = first; p <= last; ++p) {
        const int x = static_cast<int>(p - fv) * bw;
        const int y = RowOf(viewer->ValueAt(p));
        // Starting one pixel early makes neighbouring bars share a border. With columns 10 wide,
        // the bar at x = 30 covers pixels 29 to 39 and the next one begins at 39. The bottom
        // border falls one row below the client area and stays hidden.
        if (viewer->m_style == 0)
            pDC->Rectangle(x - 1, y - 1, x + bw, client.bottom + 1);
        else
            pDC->Ellipse(x, y - bw / 2, x + bw, y - bw / 2 + bw);
    }
    // The old objects go back in before the pen and brush are destroyed at the end of the method,
    // because GDI objects must not be deleted while selected.
    pDC->SelectObject(oldBrush);
    pDC->SelectObject(oldPen);
}

void CPlotView::DrawCurve(CDC* pDC, LONG first, LONG last) {
    const CGraphView* view = GraphView();
    const CGraphViewer* viewer = Viewer();
    if (!view || !viewer)
        return;
    first = std::max<LONG>(first, 0);
    last = std::min<LONG>(last, viewer->m_count - 1);
    if (first > last)
        return;
    // The line joins the centres of the columns at the height RowOf gives, which is where the
    // circles are centred. It is drawn first so that the circles cover it.
    if (viewer->m_style == 1) {
        const LONG fv = view->GetFirstVisiblePos();
        const int bw = view->GetBaseWidth();
        std::vector<POINT> points;
        points.reserve(static_cast<std::size_t>(last - first + 1));
        for (LONG p = first; p <= last; ++p)
            points.push_back({static_cast<LONG>(p - fv) * bw + bw / 2, RowOf(viewer->ValueAt(p))});
        CGdiObject* old = pDC->SelectStockObject(BLACK_PEN);
        pDC->Polyline(points.data(), static_cast<int>(points.size()));
        // Polyline leaves out the last point; a single point has no line.
        pDC->SelectObject(old);
    }
    DrawColumns(pDC, first, last, false);
}

void CPlotView::DrawLevel(CDC* pDC, float value, LONG first, LONG last) {
    const CGraphView* view = GraphView();
    if (!view)
        return;
    CRect client;
    GetClientRect(&client);
    const LONG fv = view->GetFirstVisiblePos();
    const int bw = view->GetBaseWidth();
    // A negative first or last stands for the edge of the pane. Otherwise the line spans the
    // columns including the shared bar border on the left: with first visible 10, width 8 and
    // columns 12 to 14, it runs from 15 to 40.
    const int left = first < 0 ? 0 : std::max(0, static_cast<int>(first - fv) * bw - 1);
    const int right = last < 0 ? client.right : std::min<int>(client.right, static_cast<int>(last - fv + 1) * bw);
    const int y = RowOf(value);
    pDC->MoveTo(left, y);
    pDC->LineTo(right, y);
}

void CPlotView::DrawLines(CDC* pDC, LONG first, LONG last, bool mean, bool thresholds) {
    const CGraphViewer* viewer = Viewer();
    if (!viewer)
        return;
    // With an opaque background the gaps of a dotted pen would be filled, hiding the bars or
    // circles behind the line.
    const int oldMode = pDC->SetBkMode(TRANSPARENT);
    if (mean && viewer->m_showMean) {
        CPen pen(PS_DOT, 1, ColorByIndex(10));
        CPen* old = pDC->SelectObject(&pen);
        DrawLevel(pDC, viewer->m_mean, first, last);
        pDC->SelectObject(old);
    }
    // Degeneracy plots have no thresholds and frequency plots have one, so the second level is
    // skipped for the latter.
    if (thresholds && viewer->m_showThresholds && viewer->m_kind != kPlotDegeneracy) {
        CPen pen(PS_DOT, 1, ColorByIndex(2));
        CPen* old = pDC->SelectObject(&pen);
        DrawLevel(pDC, viewer->m_thresholdA, first, last);
        if (viewer->m_kind != kPlotFrequency)
            DrawLevel(pDC, viewer->m_thresholdB, first, last);
        pDC->SelectObject(old);
    }
    pDC->SetBkMode(oldMode);
}

void CPlotView::DrawMeanLine(CDC* pDC) {
    // The two -1 values draw the line over the full width of the pane. Without a context DrawOwn
    // opens one for the pane.
    DrawOwn(this, pDC, [this](CDC* dc) { DrawLines(dc, -1, -1, true, false); });
}

void CPlotView::DrawThresholdLines(CDC* pDC) {
    DrawOwn(this, pDC, [this](CDC* dc) { DrawLines(dc, -1, -1, false, true); });
}

void CPlotView::MoveHighlight(LONG from, LONG to, CDC* pDC) {
    const CGraphViewer* viewer = Viewer();
    if (!viewer || IsPrimerGraph(viewer->GetType()))
        return;
    // A move redraws just the columns that change instead of the whole plot. The plain range goes
    // first, so a column found in both ranges would end up lit.
    const HighlightChange change = HighlightColumns(from, to, viewer->m_windowsPerTarnu, false);
    DrawOwn(this, pDC, [&](CDC* dc) {
        DrawColumns(dc, change.plain.first, change.plain.last, false);
        DrawColumns(dc, change.lit.first, change.lit.last, true);
        // Over bars the lines lie on top: the redrawn bars must not cut them.
        if (viewer->m_style == 0 && viewer->m_zoom == 0) {
            DrawLines(dc, change.plain.first, change.plain.last);
            DrawLines(dc, change.lit.first, change.lit.last);
        }
    });
}

void CPlotView::DrawHighlight(BOOL highlight, BOOL whole, CDC* pDC) {
    const CGraphView* view = GraphView();
    const CGraphViewer* viewer = Viewer();
    if (!view || !viewer || IsPrimerGraph(viewer->GetType()))
        return;
    // A partial update takes the old place from the view's drawn position, so it has to run before
    // the view records the current position as drawn.
    if (!whole) {
        MoveHighlight(view->GetDrawnPosition(), view->GetCurrentPosition(), pDC);
        return;
    }
    const LONG current = view->GetCurrentPosition();
    DrawOwn(this, pDC, [&](CDC* dc) {
        // The highlight covers one column per window of the current position: at 40 with 5
        // windows, columns 40 to 44. A highlight of FALSE repaints the same columns in their plain
        // colours.
        DrawColumns(dc, current, current + viewer->m_windowsPerTarnu - 1, highlight != FALSE);
        if (viewer->m_style == 0)
            DrawLines(dc, current, current + viewer->m_windowsPerTarnu - 1);
    });
}

void CPlotView::OnDraw(CDC* pDC) {
    const CGraphView* view = GraphView();
    const CGraphViewer* viewer = Viewer();
    if (!view || !viewer)
        return;
    // One extra column is asked for, where the other panes pass 0, because a bar's left border
    // lies in the column before it and the curve's segments cross column edges.
    const ColumnRange columns = PaintedColumns(pDC, 1, viewer->m_count - 1);
    CRect client;
    GetClientRect(&client);
    const int bw = view->GetBaseWidth();
    // The bands lie behind the plot, so they are filled before it. They also come before the test
    // for an empty range, since the pane can be wider than the columns it has to show.
    if (!view->IsLinear() && viewer->m_kind != kPlotDegeneracy) {
        if (viewer->m_minimum < 1.0f)
            pDC->FillSolidRect(0, client.bottom - bw, client.Width(), bw, ColorByIndex(19));
        if (viewer->m_maximum >= kVeryHigh)
            pDC->FillSolidRect(0, 0, client.Width(), bw, ColorByIndex(19));
    }
    if (columns.first > columns.last)
        return;
    if (IsPrimerGraph(viewer->GetType())) {
        DrawCurve(pDC, columns.first, columns.last);
        return;
    }
    // For circles the level lines go underneath and are drawn first. For bars they follow at the
    // very end, as the bars would otherwise paint over them.
    if (viewer->m_style == 1)
        DrawLines(pDC, -1, -1);
    DrawCurve(pDC, columns.first, columns.last);
    const LONG current = view->GetCurrentPosition();
    // Only the part of the highlight inside the painted columns is lit. For a highlight of 40 to
    // 44, painting 42 to 60 lights 42 to 44, while painting 50 to 60 gives the range 50 to 44,
    // which DrawColumns rejects.
    const LONG litFirst = std::max(current, columns.first);
    const LONG litLast = std::min<LONG>(current + viewer->m_windowsPerTarnu - 1, columns.last);
    DrawColumns(pDC, litFirst, litLast, true);
    if (viewer->m_style == 0)
        DrawLines(pDC, -1, -1);
}

// ---------------------------------------------------------------------------------
// The info pane

int CPlotInfoView::OnCreate() {
    // Measuring needs a device context of the window, so it waits until the base class has created
    // it.
    if (CGraphPane::OnCreate() == -1)
        return -1;
    Measure();
    return 0;
}

void CPlotInfoView::Measure() {
    CClientDC dc(this);
    CFontSelector fonts(&dc);
    fonts.Select(1, FW_NORMAL);
    TEXTMETRIC tm{};
    dc.GetTextMetrics(&tm);
    // Rows are packed without the internal leading: a height of 16 with a leading of 3 gives rows
    // of 13. The lower limit of 1 keeps a row from vanishing.
    m_rowHeight = std::max<int>(1, tm.tmHeight - tm.tmInternalLeading);
    m_internalLeading = tm.tmInternalLeading;
    // The table marks begin half a descent below the baseline, less the leading. An ascent of 13,
    // a descent of 3 and a leading of 3 give 13 + 1 - 3 = 11.
    m_stripTop = tm.tmAscent + tm.tmDescent / 2 - tm.tmInternalLeading;
}

void CPlotInfoView::DrawLetters(CDC* pDC, int row, LONG first, LONG last, COLORREF color, bool complement) {
    const CGraphView* view = GraphView();
    const CGraphViewer* viewer = Viewer();
    // Both ends must lie inside the sequence, because the letters are read without a further
    // check. The callers limit their ranges to the sequence length.
    if (!view || !viewer || first > last)
        return;
    const LONG fv = view->GetFirstVisiblePos();
    const int bw = view->GetBaseWidth();
    pDC->SetTextColor(color);
    const int y = RowTop(row);
    for (LONG p = first; p <= last; ++p) {
        char letter = viewer->m_letters[p];
        // The second strand is worked out letter by letter from the first, with the RNA flag
        // deciding the alphabet. One TextOut per letter keeps each in its column whatever the
        // width of the font.
        if (complement)
            letter = ComplementBase(letter, viewer->m_rna);
        pDC->TextOut(static_cast<int>(p - fv) * bw, y, &letter, 1);
    }
}

void CPlotInfoView::OnDraw(CDC* pDC) {
    CGraphView* view = GraphView();
    const CGraphViewer* viewer = Viewer();
    if (!view || !viewer)
        return;
    const ColumnRange columns = PaintedColumns(pDC, 0, viewer->m_length - 1);
    CFontSelector fonts(pDC);
    fonts.Select(1, FW_NORMAL);
    const int oldMode = pDC->SetBkMode(TRANSPARENT);
    const COLORREF oldColor = pDC->GetTextColor();
    const ViewerType type = viewer->GetType();
    // The main graph uses five rows: the upper primer in 0, the strand in 1, its complement in 2,
    // the lower primer in 3 and the translation in 4. The other graphs have their letters in row
    // 0.
    switch (type) {
        case VT_MAIN_GRAPH:
            DrawLetters(pDC, 1, columns.first, columns.last, ColorByIndex(6), false);
            DrawLetters(pDC, 2, columns.first, columns.last, ColorByIndex(2), true);
            break;
        case VT_STABILITY_UPPER: DrawLetters(pDC, 0, columns.first, columns.last, ColorByIndex(6), false); break;
        case VT_STABILITY_LOWER: DrawLetters(pDC, 0, columns.first, columns.last, ColorByIndex(2), false); break;
        default: DrawLetters(pDC, 0, columns.first, columns.last, ColorByIndex(3), false); break;
    }
    pDC->SetTextColor(oldColor);
    pDC->SetBkMode(oldMode);
    if (IsPrimerGraph(type))
        return;
    // The marker goes over the finished letters: its outline would be cut by letters drawn later,
    // and its inverting form works on the pixels already there.
    DrawMarkerAt(pDC, view->GetCurrentPosition(), false);
    if (type == VT_MAIN_GRAPH) {
        DrawPrimer('U', pDC);
        DrawPrimer('L', pDC);
        if (viewer->m_showTranslation)
            DrawTranslation(pDC, columns.first, columns.last);
    } else if (type == VT_STABILITY_CURRENT && viewer->m_showTableMarks) {
        DrawTableMarks(pDC, columns.first, columns.last);
    }
}

void CPlotInfoView::DrawMarkerAt(CDC* pDC, LONG position, bool erase) {
    const CGraphView* view = GraphView();
    const CGraphViewer* viewer = Viewer();
    if (!view || !viewer)
        return;
    const int bw = view->GetBaseWidth();
    // Counts the letters under the marker. Each window starts one letter after the one before, so
    // 16 windows of 5 letters cover 16 + 5 - 1 = 20.
    const int span = viewer->m_windowsPerTarnu + viewer->m_window - 1;
    // The limit keeps the product with the column width in range when the position is far outside
    // the view.
    const int x = static_cast<int>(std::clamp<LONG>(position - view->GetFirstVisiblePos(), -100000, 100000)) * bw;
    if (viewer->GetType() == VT_MAIN_GRAPH) {
        CGdiObject* oldPen = pDC->SelectStockObject(erase ? WHITE_PEN : BLACK_PEN);
        CGdiObject* oldBrush = pDC->SelectStockObject(NULL_BRUSH);
        pDC->Rectangle(x, RowTop(1), x + span * bw, RowTop(1) + 2 * m_rowHeight);
        pDC->SelectObject(oldBrush);
        pDC->SelectObject(oldPen);
        return;
    }
    CBrush brush(ColorByIndex(0));
    CGdiObject* oldPen = pDC->SelectStockObject(WHITE_PEN);
    CBrush* oldBrush = pDC->SelectObject(&brush);
    // In this mode a second drawing at the same place restores the pixels, which is why erase
    // makes no difference here; an unpaired drawing would leave the marker behind or remove it. On
    // a white ground the fill shows in the brush colour, and the white pen leaves the pixels under
    // the outline as they were.
    const int mode = pDC->SetROP2(R2_NOTXORPEN);
    pDC->Rectangle(x, RowTop(0), x + span * bw, RowTop(0) + m_rowHeight);
    pDC->SetROP2(mode);
    pDC->SelectObject(oldBrush);
    pDC->SelectObject(oldPen);
}

void CPlotInfoView::DrawCurrentMarker(CDC* pDC, bool eraseOld) {
    const CGraphView* view = GraphView();
    if (!view)
        return;
    DrawOwn(this, pDC, [&](CDC* dc) {
        // The old marker is taken away at the drawn position, which must still be where it stands
        // on the screen. Erasing first also keeps the new outline whole where the two places
        // overlap.
        if (eraseOld)
            DrawMarkerAt(dc, view->GetDrawnPosition(), true);
        DrawMarkerAt(dc, view->GetCurrentPosition(), false);
        // The white outline may have cut the letters it ran along.
        const CGraphViewer* viewer = Viewer();
        if (eraseOld && viewer && viewer->GetType() == VT_MAIN_GRAPH &&
            view->GetDrawnPosition() != view->GetCurrentPosition()) {
            CFontSelector fonts(dc);
            fonts.Select(1, FW_NORMAL);
            const int oldMode = dc->SetBkMode(TRANSPARENT);
            // Repairs the letters under the old marker and a little beyond it. For a drawn
            // position of 40 with windows of 5 letters and 16 windows, the marker covers 40 to 59
            // and the letters from 39 to 61 are redrawn, less what lies before the view or after
            // the sequence.
            const LONG from = std::max<LONG>(view->GetFirstVisiblePos(), view->GetDrawnPosition() - 1);
            const LONG to = std::min<LONG>(viewer->m_length - 1,
                                           view->GetDrawnPosition() + viewer->m_window + viewer->m_windowsPerTarnu);
            DrawLetters(dc, 1, from, to, ColorByIndex(6), false);
            DrawLetters(dc, 2, from, to, ColorByIndex(2), true);
            dc->SetBkMode(oldMode);
            // The repaired letters may have run over the new outline, so it is drawn once more.
            // This is harmless for the main graph's plain frame, whereas the inverting marker
            // would vanish.
            DrawMarkerAt(dc, view->GetCurrentPosition(), false);
        }
    });
}

void CPlotInfoView::DrawPrimer(char which, CDC* pDC) {
    const CGraphView* view = GraphView();
    const CGraphViewer* viewer = Viewer();
    if (!view || !viewer || !IsWindowVisible())
        return;
    const CSavedTarnu* slot = which == 'U' ? viewer->m_upper : viewer->m_lower;
    if (!slot)
        return;
    DrawOwn(this, pDC, [&](CDC* dc) {
        CRect client;
        GetClientRect(&client);
        const int row = which == 'U' ? 0 : 3;
        const int y = RowTop(row);
        // The whole row is cleared, since the previous primer may have stood anywhere in it. The
        // top can be negative, and the height shrinks to match: y = -3 with rows of 13 clears 0 to
        // 10.
        dc->FillSolidRect(0, std::max(0, y), client.Width(), m_rowHeight + std::min(0, y), RGB(255, 255, 255));
        const TarnuRecord& record = slot->GetCurrent();
        // Tested after the clearing, so a primer that has been emptied disappears. The return
        // leaves just the lambda, and DrawOwn still switches the cross-hair back on.
        if (record.IsEmpty())
            return;
        const int length = std::min<int>(record.m_length, TarnuRecord::kMaxLetters);
        const CString text = PrimerDisplayText(record.m_letters, length, record.m_position, viewer->m_letters,
                                               viewer->m_length, which == 'L', viewer->m_rna);
        const LONG fv = view->GetFirstVisiblePos();
        const int bw = view->GetBaseWidth();
        const COLORREF color = ColorByIndex(which == 'U' ? 6 : 2);
        CFontSelector fonts(dc);
        fonts.Select(1, FW_NORMAL);
        const int oldMode = dc->SetBkMode(TRANSPARENT);
        const COLORREF oldColor = dc->SetTextColor(color);
        const LONG visible = view->GetVisibleBases() + 1;
        for (int j = 0; j < length; ++j) {
            const LONG column = record.m_position + j - fv;
            // One column of margin on each side keeps letters that are partly visible at the
            // edges.
            if (column < -1 || column > visible)
                continue;
            dc->TextOut(static_cast<int>(column) * bw, y, text.c_str() + j, 1);
        }
        dc->SetTextColor(oldColor);
        dc->SetBkMode(oldMode);
        CPen pen(PS_SOLID, 1, color);
        CPen* oldPen = dc->SelectObject(&pen);
        const int middle = y + m_rowHeight / 2;
        // Limiting the columns before they are multiplied keeps the coordinates small for a primer
        // far away. With first visible 10, columns of 8 and 60 bases visible, a primer of 20
        // letters at 30 has its start at column 20 and its end at 40: an upper one gets a line
        // from 320 to the right edge, a lower one from 0 to 160.
        const LONG startColumn = std::clamp<LONG>(record.m_position - fv, -1, visible + 1);
        const LONG endColumn = std::clamp<LONG>(record.m_position + length - fv, -1, visible + 1);
        if (which == 'U' && endColumn * bw < client.right) {
            dc->MoveTo(std::max<int>(0, static_cast<int>(endColumn) * bw), middle);
            dc->LineTo(client.right, middle);
        } else if (which == 'L' && startColumn > 0) {
            dc->MoveTo(0, middle);
            dc->LineTo(std::min<int>(client.right, static_cast<int>(startColumn) * bw), middle);
        }
        dc->SelectObject(oldPen);
    });
}

void CPlotInfoView::DrawTranslation(CDC* pDC, LONG first, LONG last) {
    const CGraphView* view = GraphView();
    const CGraphViewer* viewer = Viewer();
    if (!view || !viewer || first > last)
        return;
    CRect client;
    GetClientRect(&client);
    const LONG fv = view->GetFirstVisiblePos();
    const int bw = view->GetBaseWidth();
    const int y = RowTop(4);
    CGdiObject* oldPen = pDC->SelectStockObject(BLACK_PEN);
    pDC->MoveTo(std::max(0, static_cast<int>(first - fv) * bw), y);
    pDC->LineTo(std::min<int>(client.right, static_cast<int>(last - fv + 1) * bw), y);
    pDC->SelectObject(oldPen);
    CFontSelector fonts(pDC);
    fonts.Select(1, FW_NORMAL);
    const int oldMode = pDC->SetBkMode(TRANSPARENT);
    const COLORREF oldColor = pDC->GetTextColor();
    // A codon needs three letters, so in a sequence of 100 the last possible start is 97. The
    // amino acid stands under the first letter of its codon.
    for (LONG p = FirstCodonStart(first, viewer->m_readingFrame); p <= last && p + 2 < viewer->m_length; p += 3) {
        char aminoAcid = 'X';
        WORD codonIndex = 0;
        TranslateCodon(viewer->m_letters + p, aminoAcid, codonIndex);
        // Without codon data the letters share one colour.
        pDC->SetTextColor(viewer->m_codonData ? CodonColor(viewer->m_codonData, codonIndex) : ColorByIndex(1));
        pDC->TextOut(static_cast<int>(p - fv) * bw, y, &aminoAcid, 1);
    }
    pDC->SetTextColor(oldColor);
    pDC->SetBkMode(oldMode);
}

void CPlotInfoView::DrawTableMarks(CDC* pDC, LONG first, LONG last) {
    const CGraphView* view = GraphView();
    const CGraphViewer* viewer = Viewer();
    // Testing the first table alone relies on the three being set together, as each of them is
    // dereferenced below.
    if (!view || !viewer || !IsWindowVisible() || first > last || !viewer->m_tables[0])
        return;
    const LONG fv = view->GetFirstVisiblePos();
    const int bw = view->GetBaseWidth();
    for (int row = 0; row < 3; ++row) {
        const CBitArray& table = *viewer->m_tables[row];
        const int top = m_stripTop + row * kStripHeight;
        for (LONG p = first; p <= last; ++p)
            if (table.Test(p))
                pDC->FillSolidRect(static_cast<int>(p - fv) * bw, top, bw, kStripHeight, ColorByIndex(10));
    }
    // The grid follows the fills because a marked cell is filled to its full size, grid pixels
    // included.
    CGdiObject* oldPen = pDC->SelectStockObject(BLACK_PEN);
    const int left = static_cast<int>(first - fv) * bw;
    const int right = static_cast<int>(last - fv + 1) * bw;
    for (int row = 0; row < 3; ++row) {
        pDC->MoveTo(left, m_stripTop + row * kStripHeight);
        pDC->LineTo(right, m_stripTop + row * kStripHeight);
    }
    // One line more than there are columns closes the last cell: columns 10 to 12 get four lines.
    for (LONG p = first; p <= last + 1; ++p) {
        const int x = static_cast<int>(p - fv) * bw;
        pDC->MoveTo(x, m_stripTop);
        pDC->LineTo(x, m_stripTop + 3 * kStripHeight);
    }
    pDC->SelectObject(oldPen);
}

void CPlotInfoView::DrawTableCell(int row, LONG position, bool marked) {
    const CGraphView* view = GraphView();
    if (!view || row < 0 || row > 2)
        return;
    CClientDC dc(this);
    const int bw = view->GetBaseWidth();
    // Fills the inside of one cell and spares the grid around it, so that a single change needs no
    // repaint. With columns of 8, the third visible cell is filled from 17 to 23, between the
    // lines at 16 and 24.
    const int x = static_cast<int>(position - view->GetFirstVisiblePos()) * bw + 1;
    dc.FillSolidRect(x, m_stripTop + row * kStripHeight + 1, bw - 1, kStripHeight - 1, ColorByIndex(marked ? 10 : 7));
}

void CPlotInfoView::InvalidateTableRow(int row) {
    CRect client;
    GetClientRect(&client);
    // The extra pixel takes in the grid line below the row, as the bottom of a rectangle is
    // exclusive: row 1 covers offsets 6 to 12 from the top of the strip.
    const CRect strip(0, m_stripTop + row * kStripHeight, client.right, m_stripTop + (row + 1) * kStripHeight + 1);
    InvalidateRect(&strip);
}

void CPlotInfoView::InvalidateTranslationRow() {
    CRect client;
    GetClientRect(&client);
    // The translation is the lowest row, so everything from its separator line to the bottom is
    // repainted, including any parts of letters that hang below the row.
    const CRect rows(0, RowTop(4), client.right, client.bottom);
    InvalidateRect(&rows);
}
