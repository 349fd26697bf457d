#pragma once
// The two one-line strips of the single-line (mutagenesis) mode: the nucleic strip
// shows the letters split into codons of the reading frame, the protein strip one
// residue under the first letter of each codon, coloured by its codon's rank. Both
// scroll sideways together with the ruler; the view owns the caret, the selection
// and every edit, the strips lay out, draw and hit-test.
#include <chrono>

#include "platform/core/geometry.h"
#include "platform/core/types.h"
#include "platform/ui/wnd.h"

class CMutagenesisPanes;
class CSeqEditView;

// The column grid the strips and the ruler share: every codon of the reading frame
// takes three columns and one blank; the letters before the first codon stand
// alone, followed by a blank.
LONG StripColumnOfLetter(LONG index, int frame);
// The letter of a column; a blank column maps to the letter after it.
LONG StripLetterOfColumn(LONG column, int frame);
// 0 for a codon's first letter, 3 for a blank.
int StripColumnPhase(LONG column, int frame);
// The scroll range in columns for a text of length letters.
LONG StripColumnCount(LONG length, int frame);

class CSingleLineEdit : public CWnd {
    DECLARE_DYNAMIC(CSingleLineEdit)
public:
    static constexpr BYTE kNucleic = 1;
    static constexpr BYTE kProtein = 4;

    CSingleLineEdit(CMutagenesisPanes* panes, BYTE kind);

    BYTE GetKind() const { return m_kind; }
    // The text changed from the index on: only the columns from there repaint.
    void RedrawFrom(LONG index);
    // Re-highlights after the selection changed: only the changed part is inverted.
    void UpdateSelection();
    // The caret at the view's caret letter; scrolled into view when asked.
    void UpdateCaret(BOOL ensureVisible);
    // The letter index under the point (client coordinates).
    LONG HitTest(CPoint point) const;
    // The caret's place, (-1, -1) while its column is out of view.
    CPoint GetCaretPoint() const { return m_caret; }
    // The highlighted rectangle as last painted (empty: none).
    CRect GetSelectionRect() const { return m_selection; }
    BYTE IsTracking() const { return m_tracking; }
    // The columns a strip of the width shows whole.
    LONG VisibleColumns() const;

protected:
    void OnDraw(CDC* pDC) override;
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnLButtonUp(UINT nFlags, CPoint point) override;
    void OnMouseMove(UINT nFlags, CPoint point) override;
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnSetFocus(CWnd* pOldWnd) override;
    void OnKillFocus(CWnd* pNewWnd) override;
    void OnTimer(UINT_PTR nIDEvent) override;
    void PostNcDestroy() override;

private:
    CSeqEditView* View() const;
    int LetterWidth() const;
    LONG FirstColumn() const;
    // The column the caret or a letter shows in: in the protein strip its residue's.
    LONG ColumnOfIndex(LONG index) const;
    int XOfColumn(LONG column) const;
    void DrawColumns(CDC* pDC, LONG from, LONG to);
    CRect BuildSelectionRect() const;
    void InvertSelection(CDC* pDC, const CRect& rect);
    void DrawCaret(CDC* pDC);
    void ScrollToCaret();
    void TrackMouse();

    CMutagenesisPanes* m_panes;
    CPoint m_caret{-1, -1};
    BYTE m_tracking = 0;
    BYTE m_kind;
    CRect m_selection{0, 0, 0, 0};
    CPoint m_lastMouse{0, 0};
    std::chrono::steady_clock::time_point m_trackStart{};
};
