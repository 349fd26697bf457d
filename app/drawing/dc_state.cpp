/*
 * Takes a snapshot of seven drawing settings when constructed and puts them back when destroyed,
 * so drawing code may change them and return on any path. Only a pointer to the context is kept,
 * so the context must outlive the object.
 */
#include "app/drawing/dc_state.h"

#include "platform/ui/dc.h"

CDCState::CDCState(CDC* pDC)
    : m_pDC(pDC),
      m_pPen(pDC->GetCurrentPen()),
      m_pBrush(pDC->GetCurrentBrush()),
      m_pFont(pDC->GetCurrentFont()),
      m_bkColor(pDC->GetBkColor()),
      m_textColor(pDC->GetTextColor()),
      m_bkMode(pDC->GetBkMode()),
      m_drawMode(pDC->GetROP2()) {}

CDCState::~CDCState() {
    for (int item = 0; item <= 6; ++item)
        Restore(item);
}

void CDCState::Restore(int item) {
    switch (item) {
        case 0:
            // A null means no pen was read at the start, so the current one stays.
            if (m_pPen)
                m_pDC->SelectObject(m_pPen);
            break;
        case 1:
            if (m_pBrush)
                m_pDC->SelectObject(m_pBrush);
            break;
        case 2:
            if (m_pFont)
                m_pDC->SelectObject(m_pFont);
            break;
        case 3: m_pDC->SetBkColor(m_bkColor); break;
        case 4: m_pDC->SetTextColor(m_textColor); break;
        case 5: m_pDC->SetBkMode(m_bkMode); break;
        case 6: m_pDC->SetROP2(m_drawMode); break;
        default: break;
    }
}
