/*
 * Lays out, draws and hit-tests the strips, and passes mouse, key and focus messages on to the
 * view. Drawing goes from letter index to column to x, relative to the panes' first column, and
 * HitTest goes back the other way. A strip keeps only the caret point and selection rectangle it
 * last drew. Both are drawn by inversion, so these records have to match the screen for the next
 * inversion to remove them.
 */
#include "editor/windows/one_line_strip.h"

#include <algorithm>
#include <string>

#include "app/drawing/colors.h"
#include "app/drawing/font_selector.h"
#include "chemistry/strands/genetic_code.h"
#include "editor/engine/edit_engine.h"
#include "editor/windows/edit_viewer.h"
#include "editor/windows/mutagenesis_panes.h"
#include "editor/windows/seq_edit_view.h"
#include "platform/ui/dc.h"

IMPLEMENT_DYNAMIC(CSingleLineEdit, CWnd)

namespace {

// The drag's auto-scroll timer; each tick checks the pace the distance asks for.
constexpr UINT_PTR kTrackTimer = 1;
constexpr UINT kTrackTick = 10;

// Columns missing from an imaginary whole codon before the first real one: 0, 2 and 1 for frames
// 0, 1 and 2. Adding them puts the blanks on every fourth column, so one division serves all three
// frames.
int Lead(int frame) {
    return (3 - frame) % 3;
}

}  // namespace

LONG StripColumnOfLetter(LONG index, int frame) {
    if (index < frame)
        return index;
    // Frame 1, index 5: offset 4 gives 4 + 1, and the lone first letter with its blank adds 2, so
    // column 7.
    const LONG offset = index - frame;
    return (offset / 3) * 4 + offset % 3 + (frame > 0 ? frame + 1 : 0);
}

LONG StripLetterOfColumn(LONG column, int frame) {
    // Takes off the blanks to the left of the column. In frame 1, column 7 gives 7 - 9 / 4 = 5;
    // the blank at column 5 gives 5 - 7 / 4 = 4, the same letter as column 6.
    return column - (column + Lead(frame)) / 4;
}

int StripColumnPhase(LONG column, int frame) {
    return static_cast<int>((column + Lead(frame)) % 4);
}

LONG StripColumnCount(LONG length, int frame) {
    if (length <= frame)
        return length;
    // Leaves some room behind the last letter: 7 letters in frame 1 give 7 + 2 + 2 = 11 columns,
    // with the last letter in column 8 and a caret after it in column 10.
    return length + length / 3 + (frame > 0 ? frame + 1 : 0);
}

CSingleLineEdit::CSingleLineEdit(CMutagenesisPanes* panes, BYTE kind) : m_panes(panes), m_kind(kind) {}

CSeqEditView* CSingleLineEdit::View() const {
    return m_panes->GetView();
}

int CSingleLineEdit::LetterWidth() const {
    return std::max(1, m_panes->GetLetterWidth());
}

LONG CSingleLineEdit::FirstColumn() const {
    return m_panes->GetFirstColumn();
}

LONG CSingleLineEdit::VisibleColumns() const {
    CRect client;
    GetClientRect(&client);
    return std::max(0, client.Width()) / LetterWidth();
}

LONG CSingleLineEdit::ColumnOfIndex(LONG index) const {
    // Positions in protein mode stand at codon starts, whose column is the residue's.
    return StripColumnOfLetter(index, View()->GetReadingFrame());
}

int CSingleLineEdit::XOfColumn(LONG column) const {
    const LONG x = (column - FirstColumn()) * LetterWidth();
    return static_cast<int>(std::clamp<LONG>(x, -0x3FFFFFFF, 0x3FFFFFFF));
}

void CSingleLineEdit::DrawColumns(CDC* pDC, LONG from, LONG to) {
    CEditEngine* engine = View()->GetEngine();
    CEditViewer* viewer = View()->GetViewer();
    if (!engine || !viewer || to < from)
        return;
    const int frame = View()->GetReadingFrame();
    const LONG length = engine->GetLength();
    LONG first = std::clamp<LONG>(StripLetterOfColumn(std::max<LONG>(0, from), frame), 0, length);
    const LONG last = std::clamp<LONG>(StripLetterOfColumn(to, frame) + 1, 0, length);
    // A residue stands under its codon's first letter, so the start moves up to the next codon
    // start: in frame 1, letter 5 becomes 1 + (6 / 3) * 3 = 7, while 4 stays.
    if (m_kind == kProtein)
        first = first < frame ? frame : frame + ((first - frame + 2) / 3) * 3;
    if (first >= last)
        return;
    // Whole codons for the residues: up to two letters past the last column.
    const LONG end = m_kind == kProtein ? std::min(length, last + 2) : last;
    std::string letters(static_cast<std::size_t>(end - first) + 1, '\0');
    EditPosition at;
    engine->PositionAt(at, first, 0);
    engine->ReadLetters(letters.data(), end - first, at, 0);
    CFontSelector fonts(pDC);
    fonts.Select(1, 400);
    pDC->SetBkMode(TRANSPARENT);
    if (m_kind == kNucleic) {
        pDC->SetTextColor(ColorByIndex(1));
        for (LONG i = first; i < end; ++i)
            pDC->TextOut(XOfColumn(StripColumnOfLetter(i, frame)), 0, &letters[static_cast<std::size_t>(i - first)], 1);
        return;
    }
    const CodonRanks& ranks = viewer->GetCodonRanks();
    for (LONG i = first; i < last; i += 3) {
        // An incomplete last codon is read with its missing letters NUL.
        char codon[4] = {};
        for (LONG k = 0; k < 3 && i + k < end; ++k)
            codon[k] = letters[static_cast<std::size_t>(i + k - first)];
        char residue = 0;
        WORD codonIndex = 0;
        TranslateCodon(codon, residue, codonIndex);
        if (residue == 0)
            continue;
        pDC->SetTextColor(CodonColor(ranks.data(), codonIndex));
        pDC->TextOut(XOfColumn(StripColumnOfLetter(i, frame)), 0, &residue, 1);
    }
}

CRect CSingleLineEdit::BuildSelectionRect() const {
    const LONG a = View()->GetAnchorIndex();
    const LONG b = View()->GetEndIndex();
    if (a == b || !GetWidget())
        return CRect(0, 0, 0, 0);
    CRect client;
    GetClientRect(&client);
    const int x1 = XOfColumn(ColumnOfIndex(std::min(a, b)));
    // The far edge goes one pixel into the end's column, over the place of a caret bar there.
    // Selecting letters 0 to 2 in frame 0 ends at index 3, column 4, so the blank after the codon
    // is highlighted too.
    const int x2 = XOfColumn(ColumnOfIndex(std::max(a, b))) + 1;
    if (x1 >= client.right || x2 < 1)
        return CRect(0, 0, 0, 0);
    CRect rect(std::max(x1, client.left), client.top, std::min(x2, client.right), client.bottom);
    if (rect.IsRectEmpty())
        return CRect(0, 0, 0, 0);
    return rect;
}

void CSingleLineEdit::InvertSelection(CDC* pDC, const CRect& rect) {
    if (rect.IsRectEmpty())
        return;
    // Exclusive-or: inverting twice gives the pixels back.
    pDC->InvertRect(&rect);
}

// Inverts a one-pixel bar, so the same call draws and removes it. Without the focus, or with the
// caret out of view, it does nothing.
void CSingleLineEdit::DrawCaret(CDC* pDC) {
    if (m_caret.x < 0 || CWnd::GetFocus() != this)
        return;
    CRect client;
    GetClientRect(&client);
    CRect bar(m_caret.x, 0, m_caret.x + 1, client.bottom);
    pDC->InvertRect(&bar);
}

void CSingleLineEdit::OnDraw(CDC* pDC) {
    CRect client;
    GetClientRect(&client);
    pDC->FillSolidRect(&client, ColorByIndex(7));
    CRect paint;
    pDC->GetClipBox(&paint);
    const LONG count = m_panes->GetColumnCount();
    if (count > 0) {
        const LONG first = std::max<LONG>(0, FirstColumn() + paint.left / LetterWidth() - 1);
        const LONG last = std::min<LONG>(count - 1, FirstColumn() + paint.right / LetterWidth() + 1);
        DrawColumns(pDC, first, last);
    }
    // Inverted after the letters are drawn, and recorded so that UpdateSelection can later take
    // this rectangle away.
    m_selection = BuildSelectionRect();
    InvertSelection(pDC, m_selection);
    DrawCaret(pDC);
}

void CSingleLineEdit::RedrawFrom(LONG index) {
    if (!GetWidget())
        return;
    CRect client;
    GetClientRect(&client);
    // A change left of the view repaints from the left edge, one beyond the right edge nothing.
    const LONG column = std::max(ColumnOfIndex(std::max<LONG>(0, index)), FirstColumn());
    const LONG last = FirstColumn() + client.Width() / LetterWidth() + 1;
    if (column > last)
        return;
    // Only from the changed column to the right edge.
    CRect from(std::max(0, XOfColumn(column)), client.top, client.right, client.bottom);
    InvalidateRect(&from, TRUE);
}

void CSingleLineEdit::UpdateSelection() {
    if (!GetWidget() || !IsWindowVisible())
        return;
    const CRect next = BuildSelectionRect();
    if (next.left == m_selection.left && next.top == m_selection.top && next.right == m_selection.right &&
        next.bottom == m_selection.bottom)
        return;
    CClientDC dc(this);
    // The old highlight goes and the new one comes: only their difference changes.
    InvertSelection(&dc, m_selection);
    InvertSelection(&dc, next);
    m_selection = next;
}

void CSingleLineEdit::UpdateCaret(BOOL ensureVisible) {
    if (!GetWidget())
        return;
    // Scrolling comes first, because the caret's x depends on the first column shown.
    if (ensureVisible)
        ScrollToCaret();
    CRect client;
    GetClientRect(&client);
    const int x = XOfColumn(ColumnOfIndex(View()->GetCaretIndex()));
    const CPoint next = x < 0 || x >= client.right ? CPoint(-1, -1) : CPoint(x, 0);
    if (next.x == m_caret.x && next.y == m_caret.y)
        return;
    CClientDC dc(this);
    // Takes the bar away at the old point, which must happen before m_caret changes.
    DrawCaret(&dc);
    m_caret = next;
    DrawCaret(&dc);
}

void CSingleLineEdit::ScrollToCaret() {
    const LONG column = ColumnOfIndex(View()->GetCaretIndex());
    const LONG first = FirstColumn();
    const LONG visible = VisibleColumns();
    // A strip narrower than one column counts as one column wide; otherwise no caret place would
    // pass this test.
    if (column >= first && column < first + std::max<LONG>(1, visible))
        return;
    // With first column 10 and 20 visible, a caret in column 35 asks for a scroll by 35 - 30 + 1 =
    // 6, just enough to make it the last whole column. A caret to the left becomes the first
    // column.
    if (column < first)
        m_panes->ScrollBy(column - first);
    else
        m_panes->ScrollBy(column - (first + std::max<LONG>(1, visible)) + 1);
}

LONG CSingleLineEdit::HitTest(CPoint point) const {
    CEditEngine* engine = View()->GetEngine();
    const LONG length = engine ? engine->GetLength() : 0;
    CRect client;
    GetClientRect(&client);
    const int frame = View()->GetReadingFrame();
    const int x = std::clamp<int>(point.x, 0, std::max(0, client.Width()));
    const LONG column = x / LetterWidth() + FirstColumn();
    LONG index = std::min(length, StripLetterOfColumn(column, frame));
    if (m_kind == kProtein) {
        // Protein positions are codon starts. In frame 1, letter 4 stays 4, while 5 and 6 go on to
        // 7, or back to 4 if the text has fewer than 7 letters. A letter before the first codon
        // goes to the frame's start.
        const LONG start = frame + 3 * ((index - frame) / 3);
        if (index > start)
            index = start + 3 <= length ? start + 3 : start;
        else
            index = start;
    }
    return std::max<LONG>(0, index);
}

void CSingleLineEdit::OnLButtonDown(UINT nFlags, CPoint point) {
    if (View()->IsReadBackRunning())
        return;
    // Focus comes before the click: OnSetFocus tells the view which strip is edited before the
    // view gets the position.
    if (CWnd::GetFocus() != this)
        SetFocus();
    View()->ClickAt(HitTest(point), (nFlags & MK_SHIFT) != 0);
    // The drag follows the mouse through its own messages and a timer; no loop.
    m_tracking = 1;
    m_lastMouse = point;
    m_trackStart = std::chrono::steady_clock::now();
    SetCapture();
    SetTimer(kTrackTimer, kTrackTick);
}

void CSingleLineEdit::OnMouseMove(UINT, CPoint point) {
    if (!m_tracking)
        return;
    m_lastMouse = point;
    View()->ClickAt(HitTest(point), TRUE);
}

// Runs on the timer ticks of a drag, since a mouse held still outside the strip sends no moves.
// After a scroll the same point lies over another column, so it is hit-tested again to extend the
// selection.
void CSingleLineEdit::TrackMouse() {
    CRect client;
    GetClientRect(&client);
    int distance = 0;
    int direction = 0;
    if (m_lastMouse.x < 0) {
        distance = -m_lastMouse.x;
        direction = -1;
    } else if (m_lastMouse.x > client.right) {
        distance = m_lastMouse.x - client.right;
        direction = 1;
    }
    if (direction == 0)
        return;
    // Farther out scrolls faster: one column every 1000 / (d + 10) ms.
    const auto now = std::chrono::steady_clock::now();
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(now - m_trackStart).count();
    // At 30 pixels out the wait is 1000 / 40 = 25 ms; from 991 pixels on it is 0, and one elapsed
    // millisecond is enough.
    if (elapsed <= 1000 / (distance + 10))
        return;
    m_trackStart = now;
    m_panes->ScrollBy(direction);
    View()->ClickAt(HitTest(m_lastMouse), TRUE);
}

void CSingleLineEdit::OnTimer(UINT_PTR nIDEvent) {
    if (nIDEvent == kTrackTimer && m_tracking)
        TrackMouse();
}

void CSingleLineEdit::OnLButtonUp(UINT, CPoint point) {
    if (!m_tracking)
        return;
    m_tracking = 0;
    KillTimer(kTrackTimer);
    ReleaseCapture();
    View()->ClickAt(HitTest(point), TRUE);
}

void CSingleLineEdit::OnKeyDown(UINT nChar, UINT, UINT) {
    View()->HandleKey(nChar);
}

void CSingleLineEdit::OnChar(UINT nChar, UINT, UINT) {
    View()->HandleChar(nChar);
}

void CSingleLineEdit::OnSetFocus(CWnd* pOldWnd) {
    CWnd::OnSetFocus(pOldWnd);
    // The strip with the focus chooses what the view edits.
    View()->StripFocused(m_kind == kNucleic ? 1 : 0);
    m_panes->FocusChanged();
    // The repaint brings in the caret bar, which DrawCaret draws only with the focus; the one in
    // OnKillFocus leaves it out.
    Invalidate(FALSE);
}

void CSingleLineEdit::OnKillFocus(CWnd* pNewWnd) {
    CWnd::OnKillFocus(pNewWnd);
    m_panes->FocusChanged();
    Invalidate(FALSE);
}

// The strip frees itself when its window is destroyed, so it must come from new and nobody else
// may delete it.
void CSingleLineEdit::PostNcDestroy() {
    delete this;
}
