#pragma once
// The children of an edit view in single-line (mutagenesis) mode: the position
// ruler, the nucleic and the protein strip, the horizontal scroll bar under them and
// the information panel the view draws round them. They scroll sideways together;
// the scroll bar's position is the first column shown.
#include <memory>

#include "platform/core/geometry.h"
#include "platform/core/types.h"

class CDC;
class CEditInfoPanel;
class CEditPosView;
class CLongScrollBar;
class CScrollBar;
class CSeqEditView;
class CSingleLineEdit;
class CWnd;

class CMutagenesisPanes {
public:
    explicit CMutagenesisPanes(CSeqEditView* view);
    ~CMutagenesisPanes();
    CMutagenesisPanes(const CMutagenesisPanes&) = delete;
    CMutagenesisPanes& operator=(const CMutagenesisPanes&) = delete;

    // The ruler, the strips and the scroll bar as children of the view, hidden.
    BOOL Create();
    // The view goes: its children with it.
    void Detach();
    CSeqEditView* GetView() const { return m_view; }

    // Measures the edit font and the panel (at the initial update).
    void Measure();
    // Places the children in a client area of the size; nothing is ever placed with a
    // negative width, and a narrow view shows no columns rather than a part of one.
    void Layout(int cx, int cy);
    // Single-line mode shows the children, full-screen mode hides them.
    void Show(BOOL singleLine);
    BOOL IsShown() const { return m_shown; }

    int GetLetterWidth() const { return m_letterWidth; }
    LONG GetFirstColumn() const;
    LONG GetColumnCount() const;
    // Columns the strips show whole.
    LONG GetVisibleColumns() const;
    // The first shown column, held to 0 .. count - visible; the ruler and both
    // strips move with it and the panel describes the letters then in view.
    void ScrollTo(LONG column);
    void ScrollBy(LONG columns) { ScrollTo(GetFirstColumn() + columns); }
    void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);

    CSingleLineEdit* GetNucleicStrip() const { return m_nucleic; }
    CSingleLineEdit* GetProteinStrip() const { return m_protein; }
    // The strip of the view's content mode.
    CSingleLineEdit* GetActiveStrip() const;
    CEditPosView* GetRuler() const { return m_ruler; }
    CLongScrollBar* GetScrollBar() const { return m_scrollBar.get(); }
    CEditInfoPanel& GetPanel() const { return *m_panel; }

    // Caret, selection and text changes of the view.
    void CaretMoved(BOOL show);
    void SelectionChanged();
    void TextChanged(LONG from);
    // The range, the numbering and every strip anew (frame, mode or engine changed).
    void Refresh();
    // The letters in view go to the viewer, which recomputes the panel's values.
    void UpdateAnalysedText();
    // The panel's sections of the mask repaint (the view's section bits).
    void UpdateSections(UINT mask);
    // The panel, the frames round the children and the focus frame.
    void Draw(CDC* pDC);
    // The rectangle of a child in the view's client area.
    CRect ChildRect(const CWnd* child) const;
    // The focus frame follows the strip with the focus.
    void FocusChanged();

private:
    void UpdateRange();

    CSeqEditView* m_view;
    CEditPosView* m_ruler = nullptr;
    CSingleLineEdit* m_nucleic = nullptr;
    CSingleLineEdit* m_protein = nullptr;
    std::unique_ptr<CLongScrollBar> m_scrollBar;
    std::unique_ptr<CEditInfoPanel> m_panel;
    int m_letterWidth = 8;
    int m_lineHeight = 14;
    BOOL m_shown = FALSE;
};
