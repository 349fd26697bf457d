/*
 * Computes the ruler's marks afresh from the view's frame and numbering and the panes' first
 * column, and paints them. It uses the strips' column grid, so a mark lines up with its letter.
 * Marks does the layout without drawing, and OnDraw turns its list into lines, ticks and numbers;
 * no mark is kept between paints.
 */
#include "editor/windows/position_ruler.h"

#include "app/drawing/colors.h"
#include "app/drawing/font_selector.h"
#include "chemistry/sequence/position_numbering.h"
#include "editor/engine/edit_engine.h"
#include "editor/windows/mutagenesis_panes.h"
#include "editor/windows/one_line_strip.h"
#include "editor/windows/seq_edit_view.h"
#include "platform/ui/dc.h"
#include "platform/ui/gdi_objects.h"

IMPLEMENT_DYNAMIC(CEditPosView, CWnd)

CEditPosView::CEditPosView(CMutagenesisPanes* panes) : m_panes(panes) {}

std::vector<CEditPosView::Mark> CEditPosView::Marks() const {
    std::vector<Mark> marks;
    CSeqEditView* view = m_panes->GetView();
    CEditEngine* engine = view->GetEngine();
    if (!engine || !GetWidget())
        return marks;
    CRect client;
    GetClientRect(&client);
    const int width = m_panes->GetLetterWidth();
    const int frame = view->GetReadingFrame();
    const LONG first = m_panes->GetFirstColumn();
    const LONG firstNumber = view->GetFirstNumber();
    // Starts ten columns early because a number is written to the right of its line and can reach
    // into view from outside. Columns before the text and the blanks between codons get no mark;
    // columns past the last letter do, since only the right edge ends the loop.
    for (LONG column = first - 10;; ++column) {
        const int x = static_cast<int>(column - first) * width;
        if (x + width / 2 > client.right)
            break;
        if (column < 0 || StripColumnPhase(column, frame) == 3)
            continue;
        const LONG index = StripLetterOfColumn(column, frame);
        Mark mark;
        mark.m_column = column;
        mark.m_number = PositionNumber(index, firstNumber);
        mark.m_x = x;
        // 10 and 20 get a long line, 11 a short tick; 0 and negative tens also divide evenly.
        mark.m_long = mark.m_number == 1 || mark.m_number % 10 == 0 ? 1 : 0;
        mark.m_labelled = mark.m_long && mark.m_number >= firstNumber ? 1 : 0;
        marks.push_back(mark);
    }
    return marks;
}

void CEditPosView::OnDraw(CDC* pDC) {
    CRect client;
    GetClientRect(&client);
    pDC->FillSolidRect(&client, ColorByIndex(7));
    CFontSelector fonts(pDC);
    fonts.Select(3, 400);
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(ColorByIndex(2));
    CPen pen(PS_SOLID, 1, ColorByIndex(1));
    CPen* old = pDC->SelectObject(&pen);
    for (const Mark& mark : Marks()) {
        if (mark.m_long) {
            if (mark.m_x >= 0) {
                pDC->MoveTo(mark.m_x, 0);
                pDC->LineTo(mark.m_x, client.bottom);
            }
            // Also left of the view, so that a number just out of view shows its end.
            if (mark.m_labelled) {
                CString number;
                number.Format("%ld", static_cast<long>(mark.m_number));
                pDC->TextOut(mark.m_x + 2, 0, number);
            }
        } else if (mark.m_x >= 0) {
            pDC->MoveTo(mark.m_x, client.bottom - 4);
            pDC->LineTo(mark.m_x, client.bottom);
        }
    }
    // The pen must leave the device context before it is destroyed at the end of the method.
    pDC->SelectObject(old);
}

void CEditPosView::PostNcDestroy() {
    delete this;
}
