/*
 * Keeps drawing objects as plain descriptions: pens, brushes and fonts store their LOG structure,
 * a bitmap an image, a region a list of rectangles. The creation methods pass through Made, which
 * lets an object be made once until DeleteObject frees it for another use. Stock objects are built
 * on the first request and marked so that DeleteObject refuses them. Regions are combined as
 * QRegion and stored again as separate rectangles, on whose number the reported kind rests.
 */
#include "platform/ui/gdi_objects.h"

#include <QRegion>
#include <algorithm>
#include <array>
#include <cstring>
#include <memory>

#include "platform/ui/dc.h"
#include "platform/ui/surface.h"

IMPLEMENT_DYNAMIC(CGdiObject, CObject)
IMPLEMENT_DYNAMIC(CPen, CGdiObject)
IMPLEMENT_DYNAMIC(CBrush, CGdiObject)
IMPLEMENT_DYNAMIC(CFont, CGdiObject)
IMPLEMENT_DYNAMIC(CBitmap, CGdiObject)
IMPLEMENT_DYNAMIC(CRgn, CGdiObject)

BOOL CGdiObject::Made() {
    // A second creation fails until DeleteObject has run. Callers check their arguments before
    // calling this, so that a refused argument does not use the object up.
    if (m_created)
        return FALSE;
    m_created = true;
    return TRUE;
}

BOOL CGdiObject::DeleteObject() {
    // A stock object is shared by the whole program, so no single user may delete it.
    if (!m_created || m_stock)
        return FALSE;
    Release();
    m_created = false;
    return TRUE;
}

namespace {

LOGFONT StockFont(LONG height, LONG weight, BYTE pitchAndFamily, const char* face) {
    LOGFONT font{};
    font.lfHeight = height;
    font.lfWeight = weight;
    font.lfPitchAndFamily = pitchAndFamily;
    // The structure starts zeroed and the last byte is not copied to, so a name cut to fit still
    // ends in a zero.
    std::strncpy(font.lfFaceName, face, LF_FACESIZE - 1);
    return font;
}

}  // namespace

CGdiObject* GetStockObject(int nIndex) {
    struct Stock {
        CBrush white{RGB(255, 255, 255)};
        CBrush ltgray{RGB(192, 192, 192)};
        CBrush gray{RGB(128, 128, 128)};
        CBrush dkgray{RGB(64, 64, 64)};
        CBrush black{RGB(0, 0, 0)};
        CBrush null;
        CPen whitePen{PS_SOLID, 0, RGB(255, 255, 255)};
        CPen blackPen{PS_SOLID, 0, RGB(0, 0, 0)};
        CPen nullPen{PS_NULL, 0, 0};
        CFont fixed;
        CFont variable;
        CFont system;
        CFont gui;
        Stock() {
            LOGBRUSH hollow{BS_NULL, 0, 0};
            null.CreateBrushIndirect(&hollow);
            // A negative height asks for the character height, a positive one, as in the system
            // font below, for the cell height.
            const LOGFONT fixedFont = StockFont(-13, FW_NORMAL, FIXED_PITCH | FF_MODERN, "Courier New");
            const LOGFONT variableFont = StockFont(-13, FW_NORMAL, VARIABLE_PITCH | FF_SWISS, "MS Sans Serif");
            const LOGFONT systemFont = StockFont(16, FW_BOLD, VARIABLE_PITCH | FF_SWISS, "System");
            fixed.CreateFontIndirect(&fixedFont);
            variable.CreateFontIndirect(&variableFont);
            system.CreateFontIndirect(&systemFont);
            gui.CreatePointFont(80, "MS Sans Serif");
        }
    };
    // Made once and not deleted, so the pointers handed out stay valid to the end of the process,
    // even for destructors of static objects.
    static Stock* const stock = new Stock;
    static bool marked = false;
    if (!marked) {
        // A new member of Stock has to be added to this list too, or one DeleteObject call would
        // empty it for all its users.
        for (CGdiObject* object :
             std::array<CGdiObject*, 13>{&stock->white, &stock->ltgray, &stock->gray, &stock->dkgray, &stock->black,
                                         &stock->null, &stock->whitePen, &stock->blackPen, &stock->nullPen,
                                         &stock->fixed, &stock->variable, &stock->system, &stock->gui})
            object->m_stock = true;
        marked = true;
    }
    switch (nIndex) {
        case WHITE_BRUSH: return &stock->white;
        case LTGRAY_BRUSH: return &stock->ltgray;
        case GRAY_BRUSH: return &stock->gray;
        case DKGRAY_BRUSH: return &stock->dkgray;
        case BLACK_BRUSH: return &stock->black;
        case NULL_BRUSH: return &stock->null;
        case WHITE_PEN: return &stock->whitePen;
        case BLACK_PEN: return &stock->blackPen;
        case NULL_PEN: return &stock->nullPen;
        // Several indexes share one font object, so the pointer does not tell which index was
        // asked for.
        case OEM_FIXED_FONT:
        case ANSI_FIXED_FONT:
        case SYSTEM_FIXED_FONT: return &stock->fixed;
        case ANSI_VAR_FONT: return &stock->variable;
        case SYSTEM_FONT:
        case DEVICE_DEFAULT_FONT: return &stock->system;
        case DEFAULT_GUI_FONT: return &stock->gui;
        default: return nullptr;
    }
}

CPen::CPen(int nPenStyle, int nWidth, COLORREF crColor) : CPen() {
    // The result can be dropped: a fresh object passes Made and the description is not null.
    CreatePen(nPenStyle, nWidth, crColor);
}

BOOL CPen::CreatePen(int nPenStyle, int nWidth, COLORREF crColor) {
    // A LOGPEN holds its width as a point, of which only x counts.
    const LOGPEN pen{static_cast<UINT>(nPenStyle), {nWidth, 0}, crColor};
    return CreatePenIndirect(&pen);
}

BOOL CPen::CreatePenIndirect(const LOGPEN* pLogPen) {
    if (!pLogPen || !Made())
        return FALSE;
    m_logPen = *pLogPen;
    return TRUE;
}

BOOL CPen::GetLogPen(LOGPEN* pLogPen) const {
    // A pen that is not made leaves the caller's structure untouched, so the result has to be
    // checked before reading it.
    if (!GetSafeHandle())
        return FALSE;
    *pLogPen = m_logPen;
    return TRUE;
}

CBrush::CBrush(COLORREF crColor) : CBrush() {
    CreateSolidBrush(crColor);
}

CBrush::CBrush(int nIndex, COLORREF crColor) : CBrush() {
    CreateHatchBrush(nIndex, crColor);
}

BOOL CBrush::CreateSolidBrush(COLORREF crColor) {
    const LOGBRUSH brush{BS_SOLID, crColor, 0};
    return CreateBrushIndirect(&brush);
}

BOOL CBrush::CreateHatchBrush(int nIndex, COLORREF crColor) {
    const LOGBRUSH brush{BS_HATCHED, crColor, nIndex};
    return CreateBrushIndirect(&brush);
}

BOOL CBrush::CreateBrushIndirect(const LOGBRUSH* pLogBrush) {
    if (!pLogBrush || !Made())
        return FALSE;
    m_logBrush = *pLogBrush;
    return TRUE;
}

BOOL CBrush::GetLogBrush(LOGBRUSH* pLogBrush) const {
    if (!GetSafeHandle())
        return FALSE;
    *pLogBrush = m_logBrush;
    return TRUE;
}

BOOL CFont::CreateFontIndirect(const LOGFONT* pLogFont) {
    if (!pLogFont || !Made())
        return FALSE;
    m_logFont = *pLogFont;
    // The caller's name may fill the array to its last byte; ending it here keeps later reads as a
    // string within bounds.
    m_logFont.lfFaceName[LF_FACESIZE - 1] = '\0';
    return TRUE;
}

BOOL CFont::CreateFont(int nHeight, int nWidth, int nEscapement, int nOrientation, int nWeight, BYTE bItalic,
                       BYTE bUnderline, BYTE cStrikeOut, BYTE nCharSet, BYTE nOutPrecision, BYTE nClipPrecision,
                       BYTE nQuality, BYTE nPitchAndFamily, LPCTSTR lpszFacename) {
    // The values are matched by position and must follow the field order of LOGFONT. The closing
    // braces zero the face name, which also stands for no name given.
    LOGFONT font{nHeight,    nWidth,   nEscapement,   nOrientation,   nWeight,  bItalic,         bUnderline,
                 cStrikeOut, nCharSet, nOutPrecision, nClipPrecision, nQuality, nPitchAndFamily, {}};
    if (lpszFacename)
        std::strncpy(font.lfFaceName, lpszFacename, LF_FACESIZE - 1);
    return CreateFontIndirect(&font);
}

BOOL CFont::CreatePointFont(int nPointSize, LPCTSTR lpszFaceName, CDC* pDC) {
    LOGFONT font{};
    // Holds tenths of a point for now, 120 for 12 points; CreatePointFontIndirect turns it into
    // pixels.
    font.lfHeight = nPointSize;
    font.lfCharSet = DEFAULT_CHARSET;
    if (lpszFaceName)
        std::strncpy(font.lfFaceName, lpszFaceName, LF_FACESIZE - 1);
    return CreatePointFontIndirect(&font, pDC);
}

BOOL CFont::CreatePointFontIndirect(const LOGFONT* pLogFont, CDC* pDC) {
    if (!pLogFont)
        return FALSE;
    // Works on a copy, so the caller's structure keeps its size in tenths.
    LOGFONT font = *pLogFont;
    const int perInch = pDC ? pDC->GetDeviceCaps(LOGPIXELSY) : kScreenPixelsPerInch;
    // Tenths of a point to a character height in pixels, rounded half away from zero.
    const long tenths = font.lfHeight < 0 ? -font.lfHeight : font.lfHeight;
    // 720 is the tenths of a point in an inch, and 360, its half, does the rounding. At 96 pixels
    // per inch, 80 gives (7680 + 360) / 720 = 11, stored as -11; an input of -80 gives the same.
    font.lfHeight = -static_cast<LONG>((tenths * perInch + 360) / 720);
    return CreateFontIndirect(&font);
}

BOOL CFont::GetLogFont(LOGFONT* pLogFont) const {
    if (!GetSafeHandle())
        return FALSE;
    *pLogFont = m_logFont;
    return TRUE;
}

CBitmap::CBitmap() : CGdiObject(Kind::Bitmap) {}

CBitmap::~CBitmap() = default;

BOOL CBitmap::CreateCompatibleBitmap(CDC*, int nWidth, int nHeight) {
    // A size of zero is accepted. A negative one is refused before Made, so the object can still
    // be created afterwards.
    if (nWidth < 0 || nHeight < 0 || !Made())
        return FALSE;
    m_image = std::make_shared<CBitmapImage>();
    m_image->image = MakeSurfaceImage(nWidth, nHeight, Qt::black);
    return TRUE;
}

BOOL CBitmap::GetBitmap(BITMAP* pBitMap) const {
    // Tests the image itself, which is gone after Release.
    if (!m_image)
        return FALSE;
    // Gives the measures only: one plane of 32 bits and the image's real row length, with a null
    // pixel pointer.
    const QImage& image = m_image->image;
    *pBitMap = BITMAP{0, image.width(), image.height(), static_cast<LONG>(image.bytesPerLine()), 1, 32, nullptr};
    return TRUE;
}

void CBitmap::Release() {
    // A context it is selected into keeps the pixels until it lets them go.
    m_image.reset();
}

namespace {

// Uniting the rectangles one by one removes overlaps, so the region's own rectangles never cover a
// point twice.
QRegion ToQRegion(const std::vector<CRect>& rects) {
    QRegion region;
    for (const CRect& rect : rects)
        if (!rect.IsRectEmpty())
            region += QRect(rect.left, rect.top, rect.Width(), rect.Height());
    return region;
}

std::vector<CRect> FromQRegion(const QRegion& region) {
    std::vector<CRect> rects;
    // The edges are left plus width and top plus height because QRect::right() is one less: left 0
    // and width 10 must give 10, not 9.
    for (const QRect& rect : region)
        rects.emplace_back(rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height());
    return rects;
}

}  // namespace

BOOL CRgn::CreateRectRgn(int x1, int y1, int x2, int y2) {
    if (!Made())
        return FALSE;
    SetRectRgn(x1, y1, x2, y2);
    return TRUE;
}

BOOL CRgn::CreateRectRgnIndirect(LPCRECT lpRect) {
    return lpRect && CreateRectRgn(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
}

void CRgn::SetRectRgn(int x1, int y1, int x2, int y2) {
    CRect rect(x1, y1, x2, y2);
    // Corners may come in any order: 10,10,0,0 becomes 0,0,10,10. A rectangle without area leaves
    // the list empty, which RegionKind reports as NULLREGION.
    rect.NormalizeRect();
    m_rects.clear();
    if (!rect.IsRectEmpty())
        m_rects.push_back(rect);
}

void CRgn::SetRects(std::vector<CRect> rects) {
    // The way through QRegion merges overlapping and touching rectangles, so 0,0,10,10 and
    // 10,0,20,10 become one and count as a simple region.
    m_rects = FromQRegion(ToQRegion(rects));
}

int CRgn::RegionKind() const {
    return m_rects.empty() ? NULLREGION : m_rects.size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

int CRgn::CombineRgn(const CRgn* pRgn1, const CRgn* pRgn2, int nCombineMode) {
    if (!GetSafeHandle() || !pRgn1 || (nCombineMode != RGN_COPY && !pRgn2))
        return RGN_ERROR;
    // Both sources are copied before m_rects is written, so this region may itself be one of them.
    const QRegion a = ToQRegion(pRgn1->m_rects);
    // RGN_COPY does not use the second region, which may then be null.
    const QRegion b = nCombineMode == RGN_COPY ? QRegion() : ToQRegion(pRgn2->m_rects);
    QRegion result;
    switch (nCombineMode) {
        case RGN_AND: result = a & b; break;
        case RGN_OR: result = a | b; break;
        case RGN_XOR: result = a ^ b; break;
        case RGN_DIFF: result = a - b; break;
        case RGN_COPY: result = a; break;
        // An unknown mode returns before the assignment and leaves this region unchanged.
        default: return RGN_ERROR;
    }
    m_rects = FromQRegion(result);
    return RegionKind();
}

int CRgn::OffsetRgn(int x, int y) {
    if (!GetSafeHandle())
        return RGN_ERROR;
    // A shift by the same amount keeps the rectangles apart, so they need no new pass through
    // QRegion.
    for (CRect& rect : m_rects)
        rect.OffsetRect(x, y);
    return RegionKind();
}

BOOL CRgn::PtInRegion(int x, int y) const {
    // Right and bottom edges lie outside: in 0,0,10,10 the point 9,9 is inside and 10,5 is not.
    return std::any_of(m_rects.begin(), m_rects.end(), [&](const CRect& rect) { return rect.PtInRect(CPoint(x, y)); });
}

int CRgn::GetRgnBox(LPRECT lpRect) const {
    if (!GetSafeHandle())
        return RGN_ERROR;
    CRect box;
    // UnionRect passes over an empty operand, so the first rectangle sets the box and the origin
    // is not drawn into it.
    for (const CRect& rect : m_rects)
        box.UnionRect(box, rect);
    *lpRect = box;
    return RegionKind();
}
