/*
 * Runs the single-line mode of an edit window: ruler, nucleic strip, protein strip, scroll bar and
 * information panel, stacked and kept on one first column. That column is the scroll bar's
 * position, with no second copy here. Scrolling or changing the text sends the letters in view to
 * the viewer, whose values the panel displays. Create must have made the child windows before
 * Layout or Show has any effect, Measure must precede Layout, and the update calls do nothing
 * until Show has turned the mode on.
 */
#include "editor/windows/mutagenesis_panes.h"

#include <algorithm>
#include <cstring>

#include "app/drawing/colors.h"
#include "app/drawing/drawing_utilities.h"
#include "app/drawing/font_selector.h"
#include "app/viewers/long_scroll_bar.h"
#include "editor/editor_ids.h"
#include "editor/engine/edit_engine.h"
#include "editor/windows/edit_viewer.h"
#include "editor/windows/info_panel.h"
#include "editor/windows/multi_line_edit.h"
#include "editor/windows/one_line_strip.h"
#include "editor/windows/position_ruler.h"
#include "editor/windows/seq_edit_view.h"
#include "platform/ui/dc.h"
#include "platform/ui/gdi_objects.h"

namespace {

constexpr int kMargin = 8;
// Leaves room for the focus frames of both strips, each drawn 3 pixels outside its strip.
constexpr int kGap = 6;
constexpr int kScrollBarHeight = 16;

}  // namespace

CMutagenesisPanes::CMutagenesisPanes(CSeqEditView* view)
    : m_view(view), m_scrollBar(std::make_unique<CLongScrollBar>()), m_panel(std::make_unique<CEditInfoPanel>(view)) {}

// Defaulted here, where the classes held by unique_ptr are complete, as their deletion requires.
CMutagenesisPanes::~CMutagenesisPanes() = default;

// The children start hidden and with empty rectangles; Show and Layout give them visibility and
// place. The ruler is created disabled, so it takes no mouse or keyboard input. A pointer is reset
// when its window fails, so the null checks elsewhere see it as absent.
BOOL CMutagenesisPanes::Create() {
    const CRect none(0, 0, 0, 0);
    // The strips and the ruler delete themselves with their windows.
    m_ruler = new CEditPosView(this);
    if (!m_ruler->Create(nullptr, nullptr, WS_CHILD | WS_DISABLED, none, m_view, IDC_POSITION_RULER)) {
        m_ruler = nullptr;
        return FALSE;
    }
    m_nucleic = new CSingleLineEdit(this, CSingleLineEdit::kNucleic);
    if (!m_nucleic->Create(nullptr, nullptr, WS_CHILD | WS_TABSTOP, none, m_view, IDC_NUCLEIC_STRIP)) {
        m_nucleic = nullptr;
        return FALSE;
    }
    m_protein = new CSingleLineEdit(this, CSingleLineEdit::kProtein);
    if (!m_protein->Create(nullptr, nullptr, WS_CHILD | WS_TABSTOP, none, m_view, IDC_PROTEIN_STRIP)) {
        m_protein = nullptr;
        return FALSE;
    }
    return m_scrollBar->Create(WS_CHILD | SBS_HORZ, none, m_view, IDC_STRIP_SCROLL);
}

// Only forgets the pointers, since the windows delete their own objects. Clearing m_shown also
// turns later update calls into no-ops.
void CMutagenesisPanes::Detach() {
    m_ruler = nullptr;
    m_nucleic = nullptr;
    m_protein = nullptr;
    m_shown = FALSE;
}

// Uses the same measuring function as the multi-line pane, so letters get equal cells in both
// modes.
void CMutagenesisPanes::Measure() {
    CClientDC dc(m_view);
    MeasureEditFont(&dc, m_lineHeight, m_letterWidth);
    m_panel->Measure(&dc);
}

// Stacks everything below the panel's boxes. With boxes ending at 100 and a line height of 14, the
// ruler starts at 100, the strips at 120 and 142, the scroll bar at 164 and the picture at 186.
// The height is not used.
void CMutagenesisPanes::Layout(int cx, int cy) {
    if (!m_nucleic || !m_protein || !m_ruler)
        return;
    (void)cy;
    const int width = std::max(0, cx - 2 * kMargin);
    int y = m_panel->GetBoxesBottom();
    m_ruler->MoveWindow(kMargin, y, width, m_lineHeight);
    y += m_lineHeight + kGap;
    m_nucleic->MoveWindow(kMargin, y, width, m_lineHeight + 2);
    y += m_lineHeight + 2 + kGap;
    m_protein->MoveWindow(kMargin, y, width, m_lineHeight + 2);
    y += m_lineHeight + 2 + kGap;
    m_scrollBar->MoveWindow(kMargin, y, width, kScrollBarHeight);
    y += kScrollBarHeight + kGap;
    m_panel->Layout(std::max(0, cx), y);
    // A new width changes how many columns fit, so the scroll range, the analysed letters and the
    // caret have to follow. The range comes first because ScrollTo clamps to it.
    if (m_shown) {
        UpdateRange();
        UpdateAnalysedText();
        CaretMoved(TRUE);
    }
}

void CMutagenesisPanes::Show(BOOL singleLine) {
    if (!m_nucleic || !m_protein || !m_ruler)
        return;
    // Set before Refresh, which returns at once while the mode is off.
    m_shown = singleLine;
    const int show = singleLine ? SW_SHOW : SW_HIDE;
    m_ruler->ShowWindow(show);
    m_nucleic->ShowWindow(show);
    m_protein->ShowWindow(show);
    m_scrollBar->ShowWindow(show);
    if (singleLine)
        Refresh();
    m_view->Invalidate();
}

LONG CMutagenesisPanes::GetFirstColumn() const {
    return m_scrollBar->GetPos();
}

LONG CMutagenesisPanes::GetColumnCount() const {
    CEditEngine* engine = m_view->GetEngine();
    return StripColumnCount(engine ? engine->GetLength() : 0, m_view->GetReadingFrame());
}

LONG CMutagenesisPanes::GetVisibleColumns() const {
    return m_nucleic ? m_nucleic->VisibleColumns() : 0;
}

void CMutagenesisPanes::UpdateRange() {
    // One column more than the text, so that the caret after the last letter shows.
    const LONG range = std::max<LONG>(0, GetColumnCount() + 1 - GetVisibleColumns());
    m_scrollBar->SetRange(range, GetVisibleColumns());
}

// Clamps the column, so callers may pass values beyond either end. An unchanged position repaints
// and analyses nothing; whoever needs that regardless must ask for it, as Refresh does.
void CMutagenesisPanes::ScrollTo(LONG column) {
    const LONG target = std::clamp<LONG>(column, 0, m_scrollBar->GetRange());
    if (target == GetFirstColumn())
        return;
    m_scrollBar->SetPos(target);
    if (m_ruler)
        m_ruler->Invalidate();
    for (CSingleLineEdit* strip : {m_nucleic, m_protein})
        if (strip) {
            strip->Invalidate();
            // FALSE leaves the caret where it is, even out of view; otherwise scrolling could be
            // pulled back to it.
            strip->UpdateCaret(FALSE);
        }
    UpdateAnalysedText();
}

void CMutagenesisPanes::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar*) {
    // At least 1, so that paging moves even when no column fits.
    const LONG visible = std::max<LONG>(1, GetVisibleColumns());
    const LONG position = GetFirstColumn();
    switch (nSBCode) {
        case SB_LINELEFT: ScrollTo(position - 1); break;
        case SB_LINERIGHT: ScrollTo(position + 1); break;
        case SB_PAGELEFT: ScrollTo(position - visible); break;
        case SB_PAGERIGHT: ScrollTo(position + visible); break;
        case SB_THUMBPOSITION:
        // The message carries a bar position, which the scroll bar converts to a column.
        case SB_THUMBTRACK: ScrollTo(m_scrollBar->FromBarPos(static_cast<int>(nPos))); break;
        case SB_LEFT: ScrollTo(0); break;
        case SB_RIGHT: ScrollTo(m_scrollBar->GetRange()); break;
        default: break;
    }
}

CSingleLineEdit* CMutagenesisPanes::GetActiveStrip() const {
    return m_view->IsNucleicMode() ? m_nucleic : m_protein;
}

void CMutagenesisPanes::CaretMoved(BOOL show) {
    if (!m_shown)
        return;
    if (CSingleLineEdit* strip = GetActiveStrip())
        strip->UpdateCaret(show);
    // Bit 0x10 is the codon row, which depends on the residue at the caret.
    UpdateSections(0x10);
}

void CMutagenesisPanes::SelectionChanged() {
    if (!m_shown)
        return;
    for (CSingleLineEdit* strip : {m_nucleic, m_protein})
        if (strip)
            strip->UpdateSelection();
}

// The range is renewed first, because the number of columns may have changed. Bit 0x20 redraws the
// length row.
void CMutagenesisPanes::TextChanged(LONG from) {
    if (!m_shown)
        return;
    UpdateRange();
    for (CSingleLineEdit* strip : {m_nucleic, m_protein})
        if (strip)
            strip->RedrawFrom(from);
    if (m_ruler)
        m_ruler->Invalidate();
    UpdateAnalysedText();
    UpdateSections(0x20);
}

void CMutagenesisPanes::Refresh() {
    if (!m_shown)
        return;
    UpdateRange();
    // Scrolling to the current column pulls it back if it now lies beyond the range, and does
    // nothing otherwise. The repaint and analysis below therefore cannot rely on ScrollTo.
    ScrollTo(GetFirstColumn());
    for (CSingleLineEdit* strip : {m_nucleic, m_protein})
        if (strip)
            strip->Invalidate();
    if (m_ruler)
        m_ruler->Invalidate();
    UpdateAnalysedText();
    CaretMoved(TRUE);
    m_view->Invalidate(FALSE);
}

// Hands the viewer exactly the letters under the visible columns, so its values change with
// scrolling and width as well as with the text.
void CMutagenesisPanes::UpdateAnalysedText() {
    CEditViewer* viewer = m_view->GetViewer();
    CEditEngine* engine = m_view->GetEngine();
    if (!m_shown || !viewer || !engine)
        return;
    const int frame = m_view->GetReadingFrame();
    const LONG length = engine->GetLength();
    const LONG first = GetFirstColumn();
    const LONG visible = GetVisibleColumns();
    const LONG from = std::clamp<LONG>(StripLetterOfColumn(first, frame), 0, length);
    // The end is one past the letter of the last visible column. Its lower bound is from, so the
    // length below cannot turn negative; with no visible columns the viewer gets an empty string.
    const LONG to =
        visible > 0 ? std::clamp<LONG>(StripLetterOfColumn(first + visible - 1, frame) + 1, from, length) : from;
    // Allocated with new[] and passed on to the viewer, so it is neither freed nor used here after
    // SetText.
    auto* letters = new char[static_cast<std::size_t>(to - from) + 1];
    letters[to - from] = '\0';
    if (to > from) {
        EditPosition at;
        engine->PositionAt(at, from, 0);
        engine->ReadLetters(letters, to - from, at, 0);
    }
    // The viewer takes the letters and tells the window (1055) to repaint the panel.
    viewer->SetText(letters);
}

// Draws the chosen rows at once instead of invalidating them. Row n answers to bit 0x8 << n, so
// kBits and the panel's Row enum must keep the same order: 0x20 is entry 2, the length.
void CMutagenesisPanes::UpdateSections(UINT mask) {
    if (!m_shown || !m_view->GetWidget())
        return;
    CClientDC dc(m_view);
    static constexpr UINT kBits[] = {0x8, 0x10, 0x20, 0x40, 0x80, 0x100, 0x200, 0x400, 0x800, 0x1000};
    for (int row = 0; row < CEditInfoPanel::kRows; ++row)
        if (mask & kBits[row])
            m_panel->DrawRow(&dc, static_cast<CEditInfoPanel::Row>(row));
}

// Gives the child's place in the view's client coordinates, because the frames are drawn on the
// view around the child. A missing child or one without a window gives an empty rectangle.
CRect CMutagenesisPanes::ChildRect(const CWnd* child) const {
    CRect rect(0, 0, 0, 0);
    if (!child || !child->GetWidget())
        return rect;
    child->GetWindowRect(&rect);
    m_view->ScreenToClient(&rect);
    return rect;
}

// Redraws directly, as the focus colour is chosen in Draw.
void CMutagenesisPanes::FocusChanged() {
    if (!m_shown || !m_view->GetWidget())
        return;
    CClientDC dc(m_view);
    Draw(&dc);
}

void CMutagenesisPanes::Draw(CDC* pDC) {
    if (!m_shown)
        return;
    m_panel->Draw(pDC);
    for (const CWnd* child : {static_cast<const CWnd*>(m_ruler), static_cast<const CWnd*>(m_nucleic),
                              static_cast<const CWnd*>(m_protein), static_cast<const CWnd*>(m_scrollBar.get())}) {
        CRect rect = ChildRect(child);
        rect.InflateRect(1, 1);
        Draw3DFrame(pDC, rect, FALSE);
    }
    // The focus frame round the strip of the content mode; the other strip's is wiped.
    const CWnd* focus = CWnd::GetFocus();
    // Focus in either strip counts, even though the frame goes round the active one.
    const BOOL focused = focus && (focus == m_nucleic || focus == m_protein);
    for (CSingleLineEdit* strip : {m_nucleic, m_protein}) {
        CRect rect = ChildRect(strip);
        // Three pixels out keeps this frame clear of the 3D frame, which lies one pixel out.
        rect.InflateRect(3, 3);
        const COLORREF colour = strip == GetActiveStrip() ? ColorByIndex(focused ? 6 : 8) : ColorByIndex(7);
        CBrush brush(colour);
        pDC->FrameRect(&rect, &brush);
    }
}
