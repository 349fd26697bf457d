#pragma once
// The full-screen text pane of an edit window: the whole text in numbered lines that
// fill the pane's width, scrolled vertically, with the caret, the highlighted
// selection and selection by mouse. The view owns the caret, the selection and every
// edit; the pane lays the text out, draws it, turns points into letter indices and
// hands keys and clicks to the view.
#include "platform/core/geometry.h"
#include "platform/core/types.h"
#include "platform/ui/wnd.h"

class CDC;
class CEditEngine;
class CSeqEditView;

// The edit font's text height and the width of "A" in it (both at least 1), as the
// edit panes lay their letters out.
void MeasureEditFont(CDC* pDC, int& lineHeight, int& letterWidth);

class CMultiLineEdit : public CWnd {
    DECLARE_DYNAMIC(CMultiLineEdit)
public:
    explicit CMultiLineEdit(CSeqEditView* view);

    // New font measures and line layout, then the whole pane repaints.
    void Refresh();
    void Relayout(BOOL remeasure);
    // The text changed from the index on.
    void RepaintFrom(LONG index);
    void UpdateSelection();
    // The caret at the view's caret index, scrolled into view when asked.
    void UpdateCaret(BOOL ensureVisible);
    void ScrollPage(BOOL down);
    // The letter index under the point (client coordinates), clamped to the text.
    LONG HitTest(CPoint point) const;

    int GetLettersPerLine() const { return m_lettersPerLine; }
    int GetLineHeight() const { return m_lineHeight; }
    int GetLetterWidth() const { return m_letterWidth; }
    int GetMargin() const { return m_margin; }
    int GetScrollY() const { return m_scrollY; }
    // A saved scroll position; the next relayout holds it to the text.
    void SetScrollY(int y) { m_scrollY = y < 0 ? 0 : y; }
    // The line holding the index and the column of its item in that line.
    int LineOfIndex(LONG index) const;
    int ColumnOfIndex(LONG index) const;
    // Letters a line covers: letters per line, three times that in protein mode.
    LONG LineStep() const;
    LONG LineCount() const;

protected:
    int OnCreate() override;
    void OnSize(UINT nType, int cx, int cy) override;
    void OnDraw(CDC* pDC) override;
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnLButtonUp(UINT nFlags, CPoint point) override;
    void OnMouseMove(UINT nFlags, CPoint point) override;
    BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt) override;
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnSetFocus(CWnd* pOldWnd) override;
    void OnKillFocus(CWnd* pNewWnd) override;
    void OnTimer(UINT_PTR nIDEvent) override;
    // The pane lives on the heap and goes with its window.
    void PostNcDestroy() override;

private:
    void MeasureFont();
    void LayoutLines();
    // The first letter index of a line.
    LONG LineStart(int line) const;
    int ColumnOfItem(int item) const;
    void ScrollTo(int y);
    void TrackMouse(CPoint point);

    CSeqEditView* m_view;
    int m_lineHeight = 14;
    int m_letterWidth = 8;
    int m_lettersPerLine = 10;
    int m_textWidth = 0;
    int m_margin = 56;
    int m_scrollY = 0;
    BYTE m_tracking = 0;
    CPoint m_lastMouse{0, 0};
    BYTE m_initialized = 0;
};
