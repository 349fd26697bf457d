/*
 * Draws outlines, sunken edges, etched lines and bitmaps on a device context and shortens text to
 * a width. The 3D functions change pens under a CDCState, and a pen made locally must be out of
 * the context before it is destroyed.
 */
#include "app/drawing/drawing_utilities.h"

#include "app/drawing/colors.h"
#include "app/drawing/dc_state.h"
#include "platform/ui/dc.h"
#include "platform/ui/gdi_objects.h"

namespace {

constexpr short kEdgeGrey = 0;

}  // namespace

BOOL HasColorDepthAbove(CDC* pDC, int bits) {
    return pDC->GetDeviceCaps(BITSPIXEL) > bits;
}

void DrawFrame(CDC* pDC, CRect rect, BOOL fill) {
    if (fill)
        pDC->FillRect(&rect, pDC->GetCurrentBrush());
    // LineTo leaves out its end pixel, so each line starts on the corner the last one missed. A
    // rectangle (0, 0, 10, 5) has its corners at (9, 0), (9, 4) and (0, 4).
    pDC->MoveTo(rect.left, rect.top);
    pDC->LineTo(rect.right - 1, rect.top);
    pDC->LineTo(rect.right - 1, rect.bottom - 1);
    pDC->LineTo(rect.left, rect.bottom - 1);
    pDC->LineTo(rect.left, rect.top);
}

void Draw3DFrame(CDC* pDC, CRect rect, BOOL outline) {
    // Declared before the state, so it is destroyed after it, when the old pen is already selected
    // again. Draw3DLine has the opposite order and therefore needs its explicit Restore(0).
    CPen grey(PS_SOLID, 1, ColorByIndex(kEdgeGrey));
    const CDCState state(pDC);
    if (outline) {
        pDC->SelectStockObject(BLACK_PEN);
        DrawFrame(pDC, rect, FALSE);
    }
    rect.InflateRect(1, 1);
    pDC->SelectObject(&grey);
    pDC->MoveTo(rect.left, rect.bottom - 1);
    pDC->LineTo(rect.left, rect.top);
    pDC->LineTo(rect.right, rect.top);
    // Changing the pen keeps the current position, so the white line goes on where the grey one
    // ended.
    pDC->SelectStockObject(WHITE_PEN);
    pDC->LineTo(rect.right, rect.bottom - 1);
    pDC->LineTo(rect.left, rect.bottom - 1);
}

void Draw3DLine(CDC* pDC, int x, int y, int length, BOOL horizontal) {
    CDCState state(pDC);
    CPen grey(PS_SOLID, 1, ColorByIndex(kEdgeGrey));
    pDC->SelectObject(&grey);
    const int dx = horizontal ? length : 0;
    const int dy = horizontal ? 0 : length;
    pDC->MoveTo(x, y);
    pDC->LineTo(x + dx, y + dy);
    pDC->SelectStockObject(WHITE_PEN);
    const int ox = horizontal ? 0 : 1;
    const int oy = horizontal ? 1 : 0;
    pDC->MoveTo(x + ox, y + oy);
    pDC->LineTo(x + ox + dx, y + oy + dy);
    // The grey pen goes before the rest of the state comes back.
    state.Restore(0);
}

void FitTextToWidth(CDC* pDC, CString& text, int width) {
    std::string& bytes = text.str();
    while (!bytes.empty() && pDC->GetTextExtent(text).cx > width) {
        // Drop a whole UTF-8 character: its continuation bytes, then its lead byte.
        std::size_t end = bytes.size() - 1;
        // For "é", bytes C3 A9, the test holds for A9 and stops at C3, and the erase below takes
        // both.
        while (end > 0 && (static_cast<unsigned char>(bytes[end]) & 0xC0) == 0x80)
            --end;
        bytes.erase(end);
    }
}

CSize BitmapSize(UINT id) {
    CBitmap bitmap;
    BITMAP info{};
    if (!bitmap.LoadBitmap(id) || !bitmap.GetBitmap(&info))
        return CSize(0, 0);
    return CSize(info.bmWidth, info.bmHeight);
}

BOOL DrawBitmap(CDC* pDC, UINT id, int x, int y) {
    CBitmap bitmap;
    BITMAP info{};
    if (!bitmap.LoadBitmap(id) || !bitmap.GetBitmap(&info))
        return FALSE;
    CDC memory;
    memory.CreateCompatibleDC(pDC);
    CBitmap* old = memory.SelectObject(&bitmap);
    const BOOL drawn = pDC->BitBlt(x, y, info.bmWidth, info.bmHeight, &memory, 0, 0, SRCCOPY);
    // The bitmap is taken out of the memory context before either of them is destroyed.
    memory.SelectObject(old);
    return drawn;
}
