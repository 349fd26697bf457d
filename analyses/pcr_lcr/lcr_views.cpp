/*
 * Lays out and paints the window around one junction, and turns scrolling into moves of it and
 * mouse positions into measurements from it. A scroll step moves the viewer's junction, has the
 * probes computed there and shifts the sequence strip by whole letters. The mouse picks a letter
 * in that strip, and the stretch from the junction to it goes to the dialog bar with its Tm.
 * Selected and variant probes fill six further strips, renewed when the viewer announces a change.
 * Strips, arrows and the highlighted column line up because they are all placed by the same letter
 * width.
 */
#include "analyses/pcr_lcr/lcr_views.h"

#include <algorithm>
#include <cstring>

#include "analyses/analysis_view_support.h"
#include "analyses/pcr_lcr/lcr_frame.h"
#include "analyses/pcr_lcr/lcr_viewer.h"
#include "app/drawing/colors.h"
#include "app/drawing/drawing_utilities.h"
#include "app/drawing/font_selector.h"
#include "app/shell/main_frame.h"
#include "chemistry/sequence/position_numbering.h"
#include "chemistry/strands/strand_letters.h"
#include "chemistry/strands/thermodynamics.h"
#include "platform/core/archive.h"
#include "platform/core/string_table.h"
#include "platform/ui/dc.h"
#include "platform/ui/gdi_objects.h"
#include "platform/ui/system.h"
#include "platform/ui/win_app.h"

IMPLEMENT_DYNCREATE(CPrimerView, CView)
IMPLEMENT_DYNCREATE(CLCRSeqView, CView)
IMPLEMENT_DYNCREATE(CLCRView, CTarnuView)

namespace {

constexpr int kSequenceFont = 1;
constexpr int kLabelFont = 2;
constexpr UINT kSeqViewId = 101;
// The strips take 102 to 107, in the order of m_strips.
constexpr UINT kFirstStripId = 102;
// The junction arrows: up below the sequence strip, down above it.
constexpr UINT kUpArrow = 307;
constexpr UINT kDownArrow = 308;

CMainFrame* MainFrame() {
    CWinApp* app = AfxGetApp();
    return app ? dynamic_cast<CMainFrame*>(app->m_pMainWnd) : nullptr;
}

void ShowPositionInStatus(const CLCRViewer* viewer, LONG index) {
    CMainFrame* main = MainFrame();
    if (!main || !viewer)
        return;
    CString text;
    if (index >= 0)
        text.Format("%ld", static_cast<long>(PositionNumber(index, viewer->m_firstNumber)));
    main->SetStatusValues(nullptr, text.c_str());
}

// The result is in the parent's client coordinates; a child not yet created gives the default
// rectangle.
CRect ChildRect(const CWnd* parent, const CWnd* child) {
    CRect rect;
    if (child && child->GetWidget()) {
        child->GetWindowRect(&rect);
        parent->ScreenToClient(&rect);
    }
    return rect;
}

// Turns a missing string into an empty one, so that the result can go straight into a CString or
// serve as a format.
const char* Text(UINT id) {
    const char* text = LookupString(id);
    return text ? text : "";
}

}  // namespace

// ---------------------------------------------------------------------------------
// CPrimerView

void CPrimerView::Setup(int alignment, bool tail, char strand) {
    // Alignment 0 sets the letters against the right edge, any other value against the left.
    m_alignment = alignment;
    m_tail = tail;
    m_strand = strand;
}

void CPrimerView::SetText(const char* text) {
    m_text = text;
    Invalidate();
}

void CPrimerView::OnDraw(CDC* pDC) {
    CRect client;
    GetClientRect(&client);
    pDC->FillSolidRect(&client, ColorByIndex(7));
    if (!m_text)
        return;
    const bool lower = m_strand == 'L';
    // A lower probe's letters are reversed for display, so its first stored letter becomes the
    // rightmost one.
    std::string letters(m_text);
    if (lower)
        std::reverse(letters.begin(), letters.end());
    CFontSelector font(pDC);
    font.Select(kSequenceFont, 400);
    const int w = std::max<int>(pDC->GetTextExtent("A", 1).cx, 1);
    const int n = static_cast<int>(letters.size());
    // Right-aligned letters end at the junction side: 30 letters of 8 pixels in a width of 400
    // start at 160. A probe too long for the strip starts at a negative x and loses its far
    // letters, not those by the junction.
    int x = m_alignment == 0 ? client.right - n * w : client.left;
    const int oldMode = pDC->SetBkMode(TRANSPARENT);
    const COLORREF strandColor = ColorByIndex(lower ? 2 : 6);
    const CLCRViewer* viewer = FindViewerOf<CLCRViewer>(this);
    // At most the letters there are. With a tail of 4 and 24 letters an upper strip marks indexes
    // 0 to 3 and a reversed lower one 20 to 23.
    const int tail = m_tail && viewer ? std::min<int>(viewer->m_tailLength, n) : 0;
    for (int i = 0; i < n; ++i, x += w) {
        // Tail letters: the first of an upper variant, the last of a reversed lower one.
        const bool isTail = lower ? i >= n - tail : i < tail;
        char letter = letters[static_cast<std::size_t>(i)];
        if (isTail && letter >= 'A' && letter <= 'Z')
            letter = static_cast<char>(letter - 'A' + 'a');
        pDC->SetTextColor(isTail ? ColorByIndex(3) : strandColor);
        pDC->TextOut(x, 0, &letter, 1);
    }
    pDC->SetBkMode(oldMode);
}

// ---------------------------------------------------------------------------------
// CLCRSeqView

CLCRViewer* CLCRSeqView::Viewer() const {
    return FindViewerOf<CLCRViewer>(this);
}

int CLCRSeqView::CharWidth(CDC* pDC) const {
    CFontSelector font(pDC);
    font.Select(kSequenceFont, 400);
    // At least 1, because callers divide by it.
    return std::max<int>(pDC->GetTextExtent("A", 1).cx, 1);
}

void CLCRSeqView::OnInitialUpdate() {
    CView::OnInitialUpdate();
    // The strip paints from its own copy of the junction. During a scroll the viewer's value moves
    // first, and the old highlight must still be found where it was drawn.
    if (const CLCRViewer* viewer = Viewer())
        m_junction = viewer->m_junction;
}

void CLCRSeqView::OnShowWindow(BOOL bShow, UINT nStatus) {
    CView::OnShowWindow(bShow, nStatus);
    SuspendMarker(!bShow);
}

// An m_markerX below 0 means that no marker is on screen. Drawing once more removes a shown one;
// while suspended, PointAt still measures but draws none.
void CLCRSeqView::SuspendMarker(bool suspend) {
    if (suspend && m_markerX >= 0) {
        DrawMarker();
        m_markerX = -1;
    }
    m_suspended = suspend;
}

void CLCRSeqView::OnDraw(CDC* pDC) {
    const CLCRViewer* viewer = Viewer();
    CRect client;
    GetClientRect(&client);
    pDC->FillSolidRect(&client, ColorByIndex(7));
    // The fill has wiped any marker; keeping its x would make the next removal draw a line
    // instead.
    m_markerX = -1;
    if (!viewer || viewer->m_sequenceLength <= 0)
        return;
    CFontSelector font(pDC);
    font.Select(kSequenceFont, 400);
    TEXTMETRIC metrics{};
    pDC->GetTextMetrics(&metrics);
    const int w = std::max<int>(pDC->GetTextExtent("A", 1).cx, 1);
    // The junction is drawn in cell c - 1. At width 640 and 8 pixels a letter, c is 40. With
    // junction 100, m is 40 too: drawing starts at letter 60 and x = -8, and letter 100 comes to
    // 312 = 39 * 8. With junction 10 the row starts at letter 0 and x = 232, leaving the part
    // before it blank.
    const LONG c = (client.Width() + 2) / (2 * w);
    const LONG j = m_junction;
    const LONG m = std::min<LONG>(c, j);
    // Two letters more than fit, to cover the cells cut by the edges.
    const LONG fit = client.Width() / w + 2;
    const int oldMode = pDC->SetBkMode(TRANSPARENT);
    const LONG lineHeight = metrics.tmHeight;
    LONG x = (c - m - 1) * w;
    for (LONG i = j - m, k = 0; i < viewer->m_sequenceLength && k < fit; ++i, ++k, x += w) {
        const char letter = viewer->m_sequence[i];
        const char complement = ComplementBase(letter, viewer->m_rna);
        pDC->SetTextColor(ColorByIndex(6));
        pDC->TextOut(static_cast<int>(x), 0, &letter, 1);
        pDC->SetTextColor(ColorByIndex(2));
        pDC->TextOut(static_cast<int>(x), client.bottom - lineHeight, &complement, 1);
    }
    pDC->SetBkMode(oldMode);
    pDC->MoveTo(client.left, metrics.tmAscent);
    pDC->LineTo(client.right, metrics.tmAscent);
    pDC->MoveTo(client.left, client.bottom - metrics.tmAscent);
    pDC->LineTo(client.right, client.bottom - metrics.tmAscent);
    // Comes last, as it paints its own background over letters and lines already there.
    DrawJunctionColumn(true, pDC);
}

// Repaints the whole junction cell: background, both letters and the pieces of the two strand
// lines that the fill wiped out. It finds the cell from c - 1 as OnDraw does; with highlighted
// false the cell gets its plain look back.
void CLCRSeqView::DrawJunctionColumn(bool highlighted, CDC* pDC) {
    const CLCRViewer* viewer = Viewer();
    if (!viewer || m_junction < 0 || m_junction >= viewer->m_sequenceLength)
        return;
    CRect client;
    GetClientRect(&client);
    CFontSelector font(pDC);
    font.Select(kSequenceFont, 400);
    TEXTMETRIC metrics{};
    pDC->GetTextMetrics(&metrics);
    const int w = std::max<int>(pDC->GetTextExtent("A", 1).cx, 1);
    const LONG c = (client.Width() + 2) / (2 * w);
    const int x = static_cast<int>((c - 1) * w);
    const CRect cell(x, client.top, x + w, client.bottom);
    pDC->FillSolidRect(&cell, ColorByIndex(highlighted ? 19 : 7));
    const char letter = viewer->m_sequence[m_junction];
    const char complement = ComplementBase(letter, viewer->m_rna);
    const int oldMode = pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(ColorByIndex(6));
    pDC->TextOut(x, 0, &letter, 1);
    pDC->SetTextColor(ColorByIndex(2));
    pDC->TextOut(x, client.bottom - metrics.tmHeight, &complement, 1);
    pDC->SetBkMode(oldMode);
    pDC->MoveTo(cell.left, metrics.tmAscent);
    pDC->LineTo(cell.right, metrics.tmAscent);
    pDC->MoveTo(cell.left, client.bottom - metrics.tmAscent);
    pDC->LineTo(cell.right, client.bottom - metrics.tmAscent);
}

// The order matters: marker and highlight are taken away before the pixels move, as they would
// otherwise be carried along, and the junction copy changes only after that. The highlight then
// returns in the same cell with the new letter.
void CLCRSeqView::ScrollBy(int dx) {
    if (m_markerX >= 0) {
        DrawMarker();
        m_markerX = -1;
    }
    CClientDC dc(this);
    DrawJunctionColumn(false, &dc);
    ScrollWindow(dx, 0);
    if (const CLCRViewer* viewer = Viewer())
        m_junction = viewer->m_junction;
    DrawJunctionColumn(true, &dc);
}

// Turns a pixel back into a letter: at width 640 and 8 pixels a letter the junction cell is number
// 39, so x = 312 gives the junction itself and x = 320 the letter after it. A place beyond either
// end of the sequence gives -1.
LONG CLCRSeqView::IndexAt(int x) const {
    const CLCRViewer* viewer = Viewer();
    if (!viewer)
        return -1;
    CRect client;
    GetClientRect(&client);
    CClientDC dc(const_cast<CLCRSeqView*>(this));
    const int w = CharWidth(&dc);
    const LONG index = m_junction + x / w - (client.Width() / (2 * w) - 1);
    return index >= 0 && index < viewer->m_sequenceLength ? index : -1;
}

// Toggles the line at m_markerX, showing it on one call and restoring the pixels on the next. So
// m_markerX may change only after a shown line has been removed. The line stays between the two
// strand lines without touching them.
void CLCRSeqView::DrawMarker() {
    CClientDC dc(this);
    CRect client;
    GetClientRect(&client);
    CFontSelector font(&dc);
    font.Select(kSequenceFont, 400);
    TEXTMETRIC metrics{};
    dc.GetTextMetrics(&metrics);
    const int oldRop = dc.SetROP2(R2_XORPEN);
    CGdiObject* oldPen = dc.SelectStockObject(WHITE_PEN);
    dc.MoveTo(m_markerX, metrics.tmAscent + 1);
    dc.LineTo(m_markerX, client.bottom - metrics.tmAscent - 1);
    dc.SelectObject(oldPen);
    dc.SetROP2(oldRop);
}

// Runs on mouse moves and again on idle with the last point, so the figures follow when the
// sequence scrolls under a resting mouse.
void CLCRSeqView::PointAt(CPoint point) {
    CLCRViewer* viewer = Viewer();
    if (!viewer)
        return;
    m_lastPoint = point;
    CRect client;
    GetClientRect(&client);
    const LONG index = client.PtInRect(point) ? IndexAt(point.x) : -1;
    // Take the old marker away (an XOR line drawn twice is gone).
    if (m_markerX >= 0) {
        DrawMarker();
        m_markerX = -1;
    }
    m_pointed = index;
    auto* frame = dynamic_cast<CLCRFrame*>(viewer->GetFrame());
    if (index < 0) {
        m_length = 0;
        m_tm = 0;
        if (frame)
            frame->GetDialogBar().ClearStretchInfo();
        ShowPositionInStatus(viewer, -1);
        return;
    }
    CClientDC dc(this);
    const int w = CharWidth(&dc);
    // Middle of the pointed letter's cell: width 640, 8 pixels a letter, junction 100 and index
    // 101 give 41 * 8 - 4 - 1 = 323, in the cell from 320 to 327.
    const int x = static_cast<int>((client.Width() / (2 * w) - m_junction + index) * w - w / 2 - 1);
    if (!m_suspended && x >= 0 && x <= client.Width()) {
        m_markerX = x;
        DrawMarker();
    }
    const LONG from = std::min(index, m_junction);
    const LONG to = std::max(index, m_junction);
    if (index == m_junction) {
        m_length = 0;
        m_tm = 0;
    } else {
        // Both ends count, so 100 to 119 is 20 letters. The cap keeps the value inside the signed
        // 16 bits it is cast to; a longer stretch is measured over its first 32767 letters.
        m_length = static_cast<std::int16_t>(std::min<LONG>(to - from + 1, 32767));
        m_tm = NNMeltingTemp(viewer->m_sequence, static_cast<int>(from), static_cast<WORD>(m_length), viewer->m_rlnC,
                             viewer->m_saltTerm, viewer->m_rna);
    }
    if (frame)
        frame->GetDialogBar().ShowStretchInfo(m_length, m_tm);
    ShowPositionInStatus(viewer, index);
}

void CLCRSeqView::OnMouseMove(UINT nFlags, CPoint point) {
    CView::OnMouseMove(nFlags, point);
    PointAt(point);
}

// ---------------------------------------------------------------------------------
// CLCRView

CLCRViewer* CLCRView::Viewer() const {
    return FindViewerOf<CLCRViewer>(this);
}

CLCRDialogBar* CLCRView::Bar() const {
    const CLCRViewer* viewer = Viewer();
    auto* frame = viewer ? dynamic_cast<CLCRFrame*>(viewer->GetFrame()) : nullptr;
    return frame ? &frame->GetDialogBar() : nullptr;
}

int CLCRView::OnCreate() {
    if (CTarnuView::OnCreate() == -1)
        return -1;
    m_pSeqView = new CLCRSeqView;
    if (!m_pSeqView->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(), this, kSeqViewId))
        return -1;
    struct Layout {
        int alignment;
        bool tail;
        char strand;
    };
    // Indexed like m_strips: the upper and lower originals, the upper and lower commons, then the
    // two variants. Right-aligned strips end at the junction and left-aligned ones begin there, so
    // the probes meet at it; only the variants mark a tail.
    static constexpr Layout kStrips[6] = {{0, false, 'U'}, {1, false, 'L'}, {1, false, 'U'},
                                          {0, false, 'L'}, {0, true, 'U'},  {1, true, 'L'}};
    for (int i = 0; i < 6; ++i) {
        m_strips[i] = new CPrimerView;
        m_strips[i]->Setup(kStrips[i].alignment, kStrips[i].tail, kStrips[i].strand);
        if (!m_strips[i]->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(), this,
                                 kFirstStripId + static_cast<UINT>(i)))
            return -1;
    }
    if (!m_bar.Create(WS_CHILD | WS_VISIBLE | SBS_HORZ, CRect(), this, kScrollBarId))
        return -1;
    return 0;
}

void CLCRView::OnInitialUpdate() {
    CTarnuView::OnInitialUpdate();
    CLCRViewer* viewer = Viewer();
    if (!viewer)
        return;
    CClientDC dc(this);
    {
        CFontSelector font(&dc);
        font.Select(kSequenceFont, 400);
        m_charWidth = std::max<int>(dc.GetTextExtent("A", 1).cx, 1);
    }
    // The bar's position is the junction, so moving one moves the other alike.
    m_bar.SetRange(std::max<LONG>(viewer->m_sequenceLength - 1, 0), 0);
    m_bar.SetPos(viewer->m_junction);
    if (m_pSeqView)
        m_pSeqView->OnInitialUpdate();
    // From here on the bar takes focus losses in its edits as entries.
    if (CLCRDialogBar* bar = Bar())
        bar->Init(PositionNumber(viewer->m_junction, viewer->m_firstNumber), viewer->m_tailLength, viewer->m_targetTm,
                  viewer->m_computed, viewer->m_rna);
    SetSelectedTexts();
    SetVariantTexts();
}

void CLCRView::OnSize(UINT nType, int cx, int cy) {
    CTarnuView::OnSize(nType, cx, cy);
    if (nType == SIZE_MINIMIZED || nType == SIZE_MAXSHOW || nType == SIZE_MAXHIDE || !m_pSeqView)
        return;
    CClientDC dc(this);
    int w = 8;
    int a1 = 12;
    int h2 = 14;
    {
        CFontSelector font(&dc);
        font.Select(kSequenceFont, 400);
        TEXTMETRIC metrics{};
        dc.GetTextMetrics(&metrics);
        w = std::max<int>(dc.GetTextExtent("A", 1).cx, 1);
        a1 = metrics.tmAscent;
        font.Select(kLabelFont, 400);
        dc.GetTextMetrics(&metrics);
        h2 = metrics.tmHeight;
    }
    const int bH = BitmapSize(kUpArrow).cy;
    const int sH = GetSystemMetrics(SM_CYHSCROLL);
    const int W = cx;
    const int Hc = cy;
    // Right edge of the junction column. At W = 656 and w = 8 this is 41 * 8 = 328; the sequence
    // strip starts at 8 and is 640 wide, so its junction cell runs from 320 to 328. The upper
    // original ends at this edge, and the lower original begins one pixel inside the column's left
    // edge.
    const int xc = (W / (2 * w)) * w;
    const int H = 2 * a1 + h2;
    // Centres the sequence strip in the height left above the scroll bar; y1 lies below it, past
    // the arrow bitmap.
    const int y0 = (Hc - H - sH) / 2;
    const int y1 = y0 + H + bH + 4;
    // Small windows make some sizes negative; they become 0.
    auto place = [](CWnd* wnd, int x, int y, int width, int height) {
        if (wnd && wnd->GetWidget())
            wnd->MoveWindow(x, y, std::max(width, 0), std::max(height, 0));
    };
    place(&m_bar, 0, Hc - sH, W, sH);
    place(m_pSeqView, 8, y0, W - 16, H);
    place(m_strips[kUpperOriginal], 8, y0 - bH - 4 - a1, xc - 8, a1);
    // Starts 6 pixels right of the junction column, so that a gap shows between the original and
    // the common probe.
    place(m_strips[kUpperCommon], xc + 6, y0 - bH - 4 - a1, W - xc - 14, a1);
    // Leaves h2 + 7 pixels above the original's strip, room for that strip's label, which
    // DrawLabels puts 3 pixels above it.
    place(m_strips[kUpperVariant], 8, y0 - bH - 11 - h2 - 2 * a1, xc - 8, a1);
    place(m_strips[kLowerCommon], 8, y1, xc - w - 13, a1);
    place(m_strips[kLowerOriginal], xc - w + 1, y1, W - xc + w - 9, a1);
    place(m_strips[kLowerVariant], xc - w + 1, y1 + a1 + h2 + 7, W - xc + w - 9, a1);
    if (const CLCRViewer* viewer = Viewer()) {
        m_bar.SetRange(std::max<LONG>(viewer->m_sequenceLength - 1, 0), 0);
        m_bar.SetPos(viewer->m_junction);
    }
}

void CLCRView::OnDraw(CDC* pDC) {
    CRect client;
    GetClientRect(&client);
    pDC->FillSolidRect(&client, ColorByIndex(8));
    CWnd* children[7] = {m_pSeqView, m_strips[0], m_strips[1], m_strips[2], m_strips[3], m_strips[4], m_strips[5]};
    for (CWnd* child : children)
        if (child)
            Draw3DFrame(pDC, ChildRect(this, child), FALSE);
    // The junction arrows above and below the sequence strip.
    const CRect strip = ChildRect(this, m_pSeqView);
    const int w = m_charWidth;
    // Centre of the junction cell: a strip at 8 with width 640 and w = 8 gives 8 + 40 * 8 - 4 =
    // 324. The division has to come before the multiplication by w, to land on a whole cell.
    const int column = strip.left + (strip.Width() + 2) / (2 * w) * w - w / 2;
    const CSize up = BitmapSize(kUpArrow);
    const CSize down = BitmapSize(kDownArrow);
    DrawBitmap(pDC, kUpArrow, column - up.cx / 2, strip.bottom + 2);
    DrawBitmap(pDC, kDownArrow, column - down.cx / 2, strip.top - 2 - down.cy);
    DrawLabels(pDC);
}

void CLCRView::DrawLabels(CDC* pDC) {
    const CLCRViewer* viewer = Viewer();
    if (!viewer)
        return;
    CFontSelector font(pDC);
    font.Select(kLabelFont, 400);
    TEXTMETRIC metrics{};
    pDC->GetTextMetrics(&metrics);
    // Same order as m_strips, since index i picks probe, label and strip together.
    const LCRProbe* probes[6] = {&viewer->m_selection[LCRDesign::kUpperOriginal],
                                 &viewer->m_selection[LCRDesign::kLowerOriginal],
                                 &viewer->m_selection[LCRDesign::kUpperCommon],
                                 &viewer->m_selection[LCRDesign::kLowerCommon],
                                 &viewer->m_upperVariant,
                                 &viewer->m_lowerVariant};
    static constexpr UINT kLabels[6] = {4488, 4488, 4489, 4489, 4490, 4490};
    const int oldMode = pDC->SetBkMode(TRANSPARENT);
    for (int i = 0; i < 6; ++i) {
        const CRect strip = ChildRect(this, m_strips[i]);
        const bool upper = i == kUpperOriginal || i == kUpperCommon || i == kUpperVariant;
        const CRect band(strip.left, upper ? strip.top - 3 - metrics.tmHeight : strip.bottom + 3, strip.right,
                         upper ? strip.top - 3 : strip.bottom + 3 + metrics.tmHeight);
        // Cleared for an absent probe as well, so that no old label stays.
        pDC->FillSolidRect(&band, ColorByIndex(8));
        if (!probes[i]->Exists())
            continue;
        CString text(Text(kLabels[i]));
        CString figures;
        // String 4491 serves as the format and has to take a double and then an int, in this
        // order.
        figures.Format(Text(4491), static_cast<double>(probes[i]->tm), probes[i]->Length());
        text += ' ';
        text += figures;
        pDC->SetTextColor(ColorByIndex(0));
        pDC->TextOut(band.left, band.top, text);
    }
    pDC->SetBkMode(oldMode);
}

// An absent probe gives a null text, and its strip then paints only the background.
void CLCRView::SetSelectedTexts() {
    const CLCRViewer* viewer = Viewer();
    if (!viewer)
        return;
    m_strips[kUpperOriginal]->SetText(viewer->m_selection[LCRDesign::kUpperOriginal].Letters());
    m_strips[kLowerOriginal]->SetText(viewer->m_selection[LCRDesign::kLowerOriginal].Letters());
    m_strips[kUpperCommon]->SetText(viewer->m_selection[LCRDesign::kUpperCommon].Letters());
    m_strips[kLowerCommon]->SetText(viewer->m_selection[LCRDesign::kLowerCommon].Letters());
}

void CLCRView::SetVariantTexts() {
    const CLCRViewer* viewer = Viewer();
    if (!viewer)
        return;
    m_strips[kUpperVariant]->SetText(viewer->m_upperVariant.Letters());
    m_strips[kLowerVariant]->SetText(viewer->m_lowerVariant.Letters());
}

void CLCRView::RefreshPosition() {
    const CLCRViewer* viewer = Viewer();
    if (CLCRDialogBar* bar = Bar(); bar && viewer)
        bar->SetPosition(PositionNumber(viewer->m_junction, viewer->m_firstNumber));
}

void CLCRView::ShowMutationChoice() {
    CLCRViewer* viewer = Viewer();
    CLCRDialogBar* bar = Bar();
    if (!viewer || !bar || viewer->m_selected < 0)
        return;
    // Back to the selected junction's own base, which stands for no mutation; the bar then shows
    // that base checked.
    viewer->m_mutationBase = viewer->LetterAt(viewer->m_selected);
    bar->ShowMutationChoice(PositionNumber(viewer->m_selected, viewer->m_firstNumber), viewer->m_mutationBase);
    bar->ShowMutationControls(TRUE);
}

// The caller keeps the junction plus delta inside the sequence. Compute must follow the move and
// come before the Select button is set, which depends on m_computed. A positive delta shifts the
// strip to the left: 3 letters of 8 pixels give -24.
void CLCRView::MoveJunction(LONG delta) {
    CLCRViewer* viewer = Viewer();
    if (!viewer || delta == 0)
        return;
    viewer->m_junction += delta;
    viewer->Compute();
    m_bar.SetPos(m_bar.GetPos() + delta);
    if (m_pSeqView)
        m_pSeqView->ScrollBy(static_cast<int>(-delta * m_charWidth));
    if (CLCRDialogBar* bar = Bar()) {
        bar->SetPosition(PositionNumber(viewer->m_junction, viewer->m_firstNumber));
        bar->EnableSelect(viewer->m_computed);
    }
}

void CLCRView::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
    if (pScrollBar != &m_bar)
        return;
    const LONG range = m_bar.GetRange();
    const LONG position = m_bar.GetPos();
    LONG target = position;
    // A page is the number of letters that fit the strip, 80 at 640 pixels and 8 a letter, and at
    // least 1 so that paging still moves in a very narrow window.
    const LONG page = m_pSeqView ? std::max<LONG>(ChildRect(this, m_pSeqView).Width() / m_charWidth, 1) : 1;
    switch (nSBCode) {
        case SB_LINELEFT: target = position - 1; break;
        case SB_LINERIGHT: target = position + 1; break;
        case SB_PAGELEFT: target = position - page; break;
        case SB_PAGERIGHT: target = position + page; break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: target = m_bar.FromBarPos(static_cast<int>(nPos)); break;
        default: return;
    }
    // Steps past either end stop there, and an unchanged position costs no recomputation.
    target = std::clamp<LONG>(target, 0, range);
    if (target != position)
        MoveJunction(target - position);
}

void CLCRView::OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) {
    CTarnuView::OnActivateView(bActivate, pActivateView, pDeactiveView);
    const bool inactive = !bActivate;
    if (inactive == m_inactive)
        return;
    m_inactive = inactive;
    if (m_pSeqView)
        m_pSeqView->SuspendMarker(inactive);
    if (CMainFrame* main = MainFrame())
        main->SetStatusMode(inactive ? STATUS_NOTHING : STATUS_POSITION, 0);
}

void CLCRView::OnViewerNotify(UINT code, void* record) {
    CLCRViewer* viewer = Viewer();
    CLCRDialogBar* bar = Bar();
    if (!viewer)
        return;
    auto* note = static_cast<NotifyRecord*>(record);
    switch (code) {
        case NOTIFY_IDLE:
            if (!m_inactive && m_pSeqView)
                m_pSeqView->PointAt(m_pSeqView->GetLastPoint());
            return;
        case NOTIFY_SEQUENCE_REPLACED:
        case NOTIFY_LCR_SELECTED:
            SetSelectedTexts();
            // A new sequence has no selected junction to mutate, so the base buttons are hidden.
            // After a selection without variants the choice restarts at the junction's own base;
            // with variants present the bar keeps the base already chosen.
            if (code == NOTIFY_SEQUENCE_REPLACED) {
                SetVariantTexts();
                if (bar)
                    bar->ShowMutationControls(FALSE);
            } else if (!viewer->m_upperVariant.Exists()) {
                ShowMutationChoice();
                SetVariantTexts();
            } else {
                SetVariantTexts();
            }
            Invalidate();
            return;
        case NOTIFY_DNA_RNA:
            if (bar)
                bar->SetStrandLabel(viewer->m_rna);
            Invalidate();
            // The strip is a separate window, and its complement letters change with the flag.
            if (m_pSeqView)
                m_pSeqView->Invalidate();
            RefreshPosition();
            return;
        case NOTIFY_NUMBERING_CHANGED: RefreshPosition(); return;
        case NOTIFY_LCR_PARAMS:
            if (bar)
                bar->SetValues(viewer->m_tailLength, viewer->m_targetTm);
            return;
        case NOTIFY_LCR_COMPUTED:
            RefreshPosition();
            if (bar)
                bar->EnableSelect(viewer->m_computed);
            return;
        case NOTIFY_LCR_MUTATION:
            SetVariantTexts();
            Invalidate();
            return;
        case NOTIFY_LOAD_STATE:
        case NOTIFY_SAVE_STATE: {
            auto* ar = note ? static_cast<CArchive*>(note->m_first) : nullptr;
            if (!ar)
                return;
            if (code == NOTIFY_SAVE_STATE) {
                *ar << static_cast<DWORD>(m_bar.GetPos());
                return;
            }
            // Read although not used: the saved state holds this DWORD, and leaving it in the
            // archive would shift whatever is read next.
            DWORD position = 0;
            *ar >> position;
            // The bar stays tied to the junction, whatever position the work holds.
            m_bar.SetPos(viewer->m_junction);
            (void)position;
            if (m_pSeqView)
                m_pSeqView->OnInitialUpdate();
            SetSelectedTexts();
            SetVariantTexts();
            // The view's own ShowMutationChoice would reset the loaded mutation base, so the bar
            // is filled directly: first the junction's base in the text line, then the radio
            // buttons moved to the mutation base.
            if (viewer->m_upperVariant.Exists() && bar && viewer->m_selected >= 0) {
                bar->ShowMutationChoice(PositionNumber(viewer->m_selected, viewer->m_firstNumber),
                                        viewer->LetterAt(viewer->m_selected));
                const char base = viewer->m_mutationBase;
                const UINT id = base == 'A' ? 1368 : base == 'C' ? 1369 : base == 'G' ? 1370 : 1371;
                bar->CheckRadioButton(1368, 1371, static_cast<int>(id));
                bar->ShowMutationControls(TRUE);
            }
            Invalidate();
            return;
        }
        default: return;
    }
}
