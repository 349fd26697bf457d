#pragma once
// Puts a device context back as it was: the pen, brush and font selected, the
// background and text colours, the background mode and the drawing mode.
class CDC;
class CPen;
class CBrush;
class CFont;

#include "platform/core/types.h"

class CDCState {
public:
    explicit CDCState(CDC* pDC);
    // Puts all seven items back, pen first.
    virtual ~CDCState();
    CDCState(const CDCState&) = delete;
    CDCState& operator=(const CDCState&) = delete;

    // 0 pen, 1 brush, 2 font, 3 background colour, 4 text colour, 5 background
    // mode, 6 drawing mode; other numbers do nothing.
    void Restore(int item);

private:
    CDC* m_pDC;
    CPen* m_pPen;
    CBrush* m_pBrush;
    CFont* m_pFont;
    COLORREF m_bkColor;
    COLORREF m_textColor;
    int m_bkMode;
    int m_drawMode;
};
