/*
 * Lays out and paints a sequence as numbered lines, and turns mouse points back into letter
 * indices. Font measures feed the line layout, and the layout feeds the height that the scroll
 * position is clamped to, so the steps run in that order. LineOfIndex and ColumnOfIndex lead from
 * an index to the screen, HitTest leads back, and both must count the group gaps alike. Text,
 * caret and selection are read from the view and its engine at each paint. In protein mode an item
 * stands for three letters counted from the reading frame, in nucleic mode for one.
 */
#include "editor/windows/multi_line_edit.h"

#include <algorithm>
#include <string>

#include "app/drawing/colors.h"
#include "app/drawing/font_selector.h"
#include "chemistry/sequence/position_numbering.h"
#include "editor/engine/edit_engine.h"
#include "editor/windows/seq_edit_view.h"
#include "platform/ui/dc.h"

IMPLEMENT_DYNAMIC(CMultiLineEdit, CWnd)

namespace {

// The drag's auto-scroll timer.
constexpr UINT_PTR kTrackTimer = 1;
constexpr COLORREF kSelectionBack = RGB(0, 0, 128);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);

}  // namespace

CMultiLineEdit::CMultiLineEdit(CSeqEditView* view) : m_view(view) {}

// Measures the font but lays out no lines: m_initialized stays 0 until the first Relayout, and
// OnSize ignores sizes until then.
int CMultiLineEdit::OnCreate() {
    if (CWnd::OnCreate() == -1)
        return -1;
    MeasureFont();
    return 0;
}

// Both results serve as divisors in layout and hit testing, hence the lower bound of 1. The width
// of "A" becomes the cell of every letter.
void MeasureEditFont(CDC* pDC, int& lineHeight, int& letterWidth) {
    CFontSelector fonts(pDC);
    fonts.Select(1, 400);
    TEXTMETRIC metrics{};
    pDC->GetTextMetrics(&metrics);
    lineHeight = std::max<int>(1, metrics.tmHeight);
    letterWidth = std::max<int>(1, pDC->GetTextExtent("A", 1).cx);
}

// Both ends of the numbering are measured because a minus sign can make the low one wider: -1000
// takes five characters, 500 three. With the minimum of six digits and 8-pixel letters the margin
// is 6 * 8 + 8 = 56. Without an engine the length counts as 0.
void CMultiLineEdit::MeasureFont() {
    CClientDC dc(this);
    MeasureEditFont(&dc, m_lineHeight, m_letterWidth);
    const LONG first = m_view->GetFirstNumber();
    CEditEngine* engine = m_view->GetEngine();
    const LONG length = engine ? engine->GetLength() : 0;
    CString low;
    CString high;
    low.Format("%ld", static_cast<long>(PositionNumber(0, first)));
    high.Format("%ld", static_cast<long>(PositionNumber(length, first)));
    const int digits = std::max({6, static_cast<int>(low.GetLength()), static_cast<int>(high.GetLength())});
    m_margin = digits * m_letterWidth + 8;
}

void CMultiLineEdit::LayoutLines() {
    CRect client;
    GetClientRect(&client);
    const int columns = std::max(1, (client.Width() - m_margin - 8) / m_letterWidth);
    const int group = m_view->GetGroup();
    if (group <= 0) {
        m_lettersPerLine = columns;
        m_textWidth = columns * m_letterWidth;
    } else {
        // The last group needs no gap after it, hence the + 1. With 80 columns and groups of 10,
        // 81 / 11 gives 7 groups: 70 letters in 76 columns. A pane narrower than one group still
        // gets a whole group.
        const int groups = std::max(1, (columns + 1) / (group + 1));
        m_lettersPerLine = group * groups;
        m_textWidth = ((group + 1) * groups - 1) * m_letterWidth;
    }
}

// With FALSE the caller must have brought the line layout up to date, as OnSize does. The clamp
// then pulls back a scroll position that the new height no longer allows: 100 lines of 14 pixels
// in a 300-pixel pane scroll to 1100 at most.
void CMultiLineEdit::Relayout(BOOL remeasure) {
    if (remeasure) {
        MeasureFont();
        LayoutLines();
    }
    CRect client;
    GetClientRect(&client);
    const int height = static_cast<int>(LineCount()) * m_lineHeight;
    ScrollTo(std::clamp(m_scrollY, 0, std::max(0, height - client.Height())));
    m_initialized = 1;
}

void CMultiLineEdit::Refresh() {
    Relayout(TRUE);
    UpdateCaret(TRUE);
    Invalidate();
}

void CMultiLineEdit::OnSize(UINT nType, int cx, int cy) {
    CWnd::OnSize(nType, cx, cy);
    if (!m_initialized)
        return;
    // A new size changes the letters per line but not the font, so the lines are laid out again
    // without measuring.
    LayoutLines();
    Relayout(FALSE);
    Invalidate();
}

LONG CMultiLineEdit::LineStep() const {
    return m_view->IsNucleicMode() ? m_lettersPerLine : 3L * m_lettersPerLine;
}

// Rounds up, so a part line counts: 125 letters at 60 a line give 184 / 60 = 3. Empty text still
// has one line, which carries a number and the caret.
LONG CMultiLineEdit::LineCount() const {
    CEditEngine* engine = m_view->GetEngine();
    const LONG length = engine ? engine->GetLength() : 0;
    const LONG lead = m_view->IsNucleicMode() ? 0 : m_view->GetReadingFrame();
    const LONG step = std::max<LONG>(1, LineStep());
    return std::max<LONG>(1, (std::max<LONG>(0, length - lead) + step - 1) / step);
}

LONG CMultiLineEdit::LineStart(int line) const {
    const LONG lead = m_view->IsNucleicMode() ? 0 : m_view->GetReadingFrame();
    return lead + static_cast<LONG>(line) * LineStep();
}

int CMultiLineEdit::LineOfIndex(LONG index) const {
    const LONG lead = m_view->IsNucleicMode() ? 0 : m_view->GetReadingFrame();
    const LONG step = std::max<LONG>(1, LineStep());
    return static_cast<int>(std::max<LONG>(0, index - lead) / step);
}

// Adds one blank column per full group before the item: with groups of 10, item 23 stands in
// column 2 * 11 + 3 = 25.
int CMultiLineEdit::ColumnOfItem(int item) const {
    const int group = m_view->GetGroup();
    return group > 0 ? (item / group) * (group + 1) + item % group : item;
}

// All three letters of a codon give the same column in protein mode: with frame 1, index 5 has
// offset 4 and so belongs to item 1.
int CMultiLineEdit::ColumnOfIndex(LONG index) const {
    const LONG lead = m_view->IsNucleicMode() ? 0 : m_view->GetReadingFrame();
    const LONG offset = std::max<LONG>(0, index - lead) % std::max<LONG>(1, LineStep());
    return ColumnOfItem(static_cast<int>(m_view->IsNucleicMode() ? offset : offset / 3));
}

LONG CMultiLineEdit::HitTest(CPoint point) const {
    CEditEngine* engine = m_view->GetEngine();
    const LONG length = engine ? engine->GetLength() : 0;
    const int line = std::max(0, (point.y + m_scrollY) / m_lineHeight);
    // Half a letter is added so that a click right of a letter's middle lands after it. The 4 is
    // the same inset that OnDraw puts between margin and text.
    const int column = std::max(0, (point.x - m_margin - 4 + m_letterWidth / 2) / m_letterWidth);
    const int group = m_view->GetGroup();
    // Undoes ColumnOfItem: with groups of 10, column 25 gives 2 * 10 + 3 = 23. The gap in column
    // 10 and the letter in column 11 both give item 10.
    int item = group > 0 ? (column / (group + 1)) * group + std::min(column % (group + 1), group) : column;
    item = std::min(item, m_lettersPerLine);
    const LONG index = LineStart(line) + static_cast<LONG>(item) * (m_view->IsNucleicMode() ? 1 : 3);
    return std::clamp<LONG>(index, 0, length);
}

// Takes y as it comes, so callers have to keep it in range.
void CMultiLineEdit::ScrollTo(int y) {
    if (y == m_scrollY)
        return;
    m_scrollY = y;
    Invalidate();
}

void CMultiLineEdit::ScrollPage(BOOL down) {
    CRect client;
    GetClientRect(&client);
    // A page is a whole number of lines: 300 pixels at 14 a line scroll by 21 * 14 = 294.
    const int page = std::max(1, client.Height() / m_lineHeight) * m_lineHeight;
    const int height = static_cast<int>(LineCount()) * m_lineHeight;
    ScrollTo(std::clamp(m_scrollY + (down ? page : -page), 0, std::max(0, height - client.Height())));
}

// Scrolls just far enough to bring the caret's line to the nearer edge. The caret is painted by
// OnDraw, so a move needs a repaint even without scrolling.
void CMultiLineEdit::UpdateCaret(BOOL ensureVisible) {
    if (ensureVisible) {
        CRect client;
        GetClientRect(&client);
        const int top = LineOfIndex(m_view->GetCaretIndex()) * m_lineHeight;
        if (top < m_scrollY)
            ScrollTo(top);
        else if (top + m_lineHeight > m_scrollY + client.Height())
            ScrollTo(std::max(0, top + m_lineHeight - client.Height()));
    }
    Invalidate(FALSE);
}

void CMultiLineEdit::UpdateSelection() {
    Invalidate(FALSE);
}

// The index goes unused: the whole pane is repainted, and OnDraw visits just the lines in view.
void CMultiLineEdit::RepaintFrom(LONG) {
    Invalidate(FALSE);
}

void CMultiLineEdit::OnDraw(CDC* pDC) {
    CEditEngine* engine = m_view->GetEngine();
    CRect client;
    GetClientRect(&client);
    pDC->FillSolidRect(&client, kWhite);
    if (!engine)
        return;
    CFontSelector fonts(pDC);
    fonts.Select(1, 400);
    pDC->SetBkMode(TRANSPARENT);
    const BYTE nucleic = m_view->IsNucleicMode();
    const LONG length = engine->GetLength();
    // The anchor may lie after the end when the selection was made backwards. The range excludes
    // its upper index, and equal ends mean no selection, which is when the caret shows.
    const LONG low = std::min(m_view->GetAnchorIndex(), m_view->GetEndIndex());
    const LONG high = std::max(m_view->GetAnchorIndex(), m_view->GetEndIndex());
    const LONG caret = m_view->GetCaretIndex();
    const int caretLine = LineOfIndex(caret);
    const int first = m_scrollY / m_lineHeight;
    const int last = std::min<int>(static_cast<int>(LineCount()) - 1, (m_scrollY + client.Height()) / m_lineHeight);
    const LONG itemStep = nucleic ? 1 : 3;
    std::string items(static_cast<std::size_t>(m_lettersPerLine) + 1, '\0');
    EditPosition at;
    for (int line = first; line <= last; ++line) {
        const int y = line * m_lineHeight - m_scrollY;
        const LONG start = LineStart(line);
        CString number;
        number.Format("%ld", static_cast<long>(PositionNumber(start, m_view->GetFirstNumber())));
        pDC->SetTextColor(line == caretLine ? kRed : kBlack);
        pDC->TextOut(2, y, number.c_str(), static_cast<int>(number.GetLength()));
        if (start >= length)
            continue;
        // The division drops an incomplete codon at the end of the text. The count is in items, so
        // it never exceeds the buffer of m_lettersPerLine + 1.
        const LONG count = std::min<LONG>(m_lettersPerLine, (length - start) / itemStep);
        engine->PositionAt(at, start, 0);
        engine->ReadLetters(items.data(), count, at, nucleic ? 0 : 1);
        for (LONG i = 0; i < count; ++i) {
            const LONG index = start + i * itemStep;
            const int x = m_margin + 4 + ColumnOfItem(static_cast<int>(i)) * m_letterWidth;
            const bool selected = index >= low && index < high;
            if (selected)
                pDC->FillSolidRect(x, y, m_letterWidth, m_lineHeight, kSelectionBack);
            pDC->SetTextColor(selected ? kWhite : kBlack);
            char letter = items[static_cast<std::size_t>(i)];
            if (letter == '\0')
                letter = '?';
            pDC->TextOut(x, y, &letter, 1);
        }
    }
    // The caret: a bar before the item at the caret index.
    if (low == high && caretLine >= first && caretLine <= last + 1) {
        const int x = m_margin + 4 + ColumnOfIndex(caret) * m_letterWidth - 1;
        const int y = caretLine * m_lineHeight - m_scrollY;
        pDC->FillSolidRect(x, y, 2, m_lineHeight, kBlack);
    }
}

void CMultiLineEdit::OnLButtonDown(UINT nFlags, CPoint point) {
    if (m_view->IsReadBackRunning())
        return;
    SetFocus();
    m_view->ClickAt(HitTest(point), (nFlags & MK_SHIFT) != 0);
    // Dragging follows the mouse through its own messages; no loop of our own.
    m_tracking = 1;
    m_lastMouse = point;
    // Capture keeps mouse messages coming from outside the pane, and the timer keeps the text
    // scrolling while the mouse rests there.
    SetCapture();
    SetTimer(kTrackTimer, 50);
}

// Scrolls one line per timer tick, then hit-tests with the new scroll position, so the selection
// grows onto the line just revealed.
void CMultiLineEdit::TrackMouse(CPoint point) {
    CRect client;
    GetClientRect(&client);
    if (point.y < 0)
        ScrollTo(std::max(0, m_scrollY - m_lineHeight));
    else if (point.y > client.Height()) {
        const int height = static_cast<int>(LineCount()) * m_lineHeight;
        ScrollTo(std::min(std::max(0, height - client.Height()), m_scrollY + m_lineHeight));
    }
    m_view->ClickAt(HitTest(point), TRUE);
}

void CMultiLineEdit::OnMouseMove(UINT, CPoint point) {
    if (!m_tracking)
        return;
    m_lastMouse = point;
    // Passing TRUE acts like a click with Shift held, so the selection extends from where the drag
    // began.
    m_view->ClickAt(HitTest(point), TRUE);
}

void CMultiLineEdit::OnTimer(UINT_PTR nIDEvent) {
    if (nIDEvent == kTrackTimer && m_tracking) {
        CRect client;
        GetClientRect(&client);
        if (m_lastMouse.y < 0 || m_lastMouse.y > client.Height())
            TrackMouse(m_lastMouse);
    }
}

// A release without an accepted press, such as one refused during read-back, is ignored.
void CMultiLineEdit::OnLButtonUp(UINT, CPoint point) {
    if (!m_tracking)
        return;
    m_tracking = 0;
    KillTimer(kTrackTimer);
    ReleaseCapture();
    m_view->ClickAt(HitTest(point), TRUE);
}

BOOL CMultiLineEdit::OnMouseWheel(UINT, short zDelta, CPoint) {
    CRect client;
    GetClientRect(&client);
    const int height = static_cast<int>(LineCount()) * m_lineHeight;
    // A standard wheel notch of 120 gives three lines; a positive delta moves towards the start.
    const int lines = zDelta / 40;
    ScrollTo(std::clamp(m_scrollY - lines * m_lineHeight, 0, std::max(0, height - client.Height())));
    return TRUE;
}

void CMultiLineEdit::OnKeyDown(UINT nChar, UINT, UINT) {
    m_view->HandleKey(nChar);
}

void CMultiLineEdit::OnChar(UINT nChar, UINT, UINT) {
    m_view->HandleChar(nChar);
}

void CMultiLineEdit::OnSetFocus(CWnd* pOldWnd) {
    CWnd::OnSetFocus(pOldWnd);
    Invalidate(FALSE);
}

void CMultiLineEdit::PostNcDestroy() {
    delete this;
}

void CMultiLineEdit::OnKillFocus(CWnd* pNewWnd) {
    CWnd::OnKillFocus(pNewWnd);
    Invalidate(FALSE);
}
