#pragma once
// The information panel of single-line mode: the values the viewer computed over the
// letters in view (length, reading frame, degeneracy, Tm, dG, the most stable
// hairpin's loop values, the reverse-translation method), the codons of the residue
// at the caret in boxes of their rank colours, and a picture of the hairpin.
#include <vector>

#include "platform/core/cstring.h"
#include "platform/core/geometry.h"
#include "platform/core/types.h"

class CDC;
class CSeqEditView;

class CEditInfoPanel {
public:
    // The value rows, in the order of the view's section bits from 0x8 on.
    enum Row { kMethod, kCodons, kLength, kFrame, kDegeneracy, kTm, kDG, kLoopTm, kLoopDG, kPicture, kRows };
    struct Codon {
        CString m_letters;
        COLORREF m_color = 0;
        // Empty where the method writes no frequencies.
        CString m_frequency;
    };

    explicit CEditInfoPanel(CSeqEditView* view);

    // Label and value columns from the panel's font.
    void Measure(CDC* pDC);
    // The view's width and the top of the hairpin picture, below the scroll bar.
    void Layout(int width, int pictureTop);
    // The bottom of the value boxes: the ruler stands below.
    int GetBoxesBottom() const;
    int GetPictureHeight() const { return 2 * m_fontHeight + 16; }
    CRect GetPictureRect() const { return m_picture; }
    // The cell a row's value is drawn in (the codons: their whole box).
    CRect GetValueRect(Row row) const;

    CString LabelText(Row row) const;
    CString UnitText(Row row) const;
    // The value as drawn, "-----" where it does not apply.
    CString ValueText(Row row) const;
    // The three-letter name of the residue at the caret; empty when there is none.
    CString ResidueName() const;
    std::vector<Codon> Codons() const;
    // TRUE when the picture shows the hairpin's stem, FALSE when the no-stems note.
    BOOL ShowsHairpin() const;

    void Draw(CDC* pDC);
    void DrawRow(CDC* pDC, Row row);

private:
    CRect LabelRect(Row row) const;

    CSeqEditView* m_view;
    int m_fontHeight = 14;
    int m_labelWidth = 100;
    int m_valueWidth = 60;
    int m_unitWidth = 60;
    int m_codonCell = 30;
    CRect m_picture{0, 0, 0, 0};
};
