#pragma once
// Drawing objects a device context selects: pens, brushes, fonts, bitmaps and
// regions, and the stock objects. A selected object's description is copied into
// the context, so drawing never reads an object that has gone.
#include <memory>
#include <vector>

#include "platform/core/geometry.h"
#include "platform/core/object.h"
#include "platform/core/types.h"

class CDC;
struct CBitmapImage;

// Pen styles.
constexpr int PS_SOLID = 0;
constexpr int PS_DASH = 1;
constexpr int PS_DOT = 2;
constexpr int PS_DASHDOT = 3;
constexpr int PS_DASHDOTDOT = 4;
constexpr int PS_NULL = 5;
constexpr int PS_INSIDEFRAME = 6;

// Brush styles and hatches.
constexpr UINT BS_SOLID = 0;
constexpr UINT BS_NULL = 1;
constexpr UINT BS_HOLLOW = BS_NULL;
constexpr UINT BS_HATCHED = 2;
constexpr int HS_HORIZONTAL = 0;
constexpr int HS_VERTICAL = 1;
constexpr int HS_FDIAGONAL = 2;
constexpr int HS_BDIAGONAL = 3;
constexpr int HS_CROSS = 4;
constexpr int HS_DIAGCROSS = 5;

// Stock objects.
constexpr int WHITE_BRUSH = 0;
constexpr int LTGRAY_BRUSH = 1;
constexpr int GRAY_BRUSH = 2;
constexpr int DKGRAY_BRUSH = 3;
constexpr int BLACK_BRUSH = 4;
constexpr int NULL_BRUSH = 5;
constexpr int HOLLOW_BRUSH = NULL_BRUSH;
constexpr int WHITE_PEN = 6;
constexpr int BLACK_PEN = 7;
constexpr int NULL_PEN = 8;
constexpr int OEM_FIXED_FONT = 10;
constexpr int ANSI_FIXED_FONT = 11;
constexpr int ANSI_VAR_FONT = 12;
constexpr int SYSTEM_FONT = 13;
constexpr int DEVICE_DEFAULT_FONT = 14;
constexpr int SYSTEM_FIXED_FONT = 16;
constexpr int DEFAULT_GUI_FONT = 17;

// Font weights, character sets, pitches and families.
constexpr LONG FW_DONTCARE = 0;
constexpr LONG FW_THIN = 100;
constexpr LONG FW_LIGHT = 300;
constexpr LONG FW_NORMAL = 400;
constexpr LONG FW_MEDIUM = 500;
constexpr LONG FW_SEMIBOLD = 600;
constexpr LONG FW_BOLD = 700;
constexpr LONG FW_HEAVY = 900;
constexpr BYTE ANSI_CHARSET = 0;
constexpr BYTE DEFAULT_CHARSET = 1;
constexpr BYTE SYMBOL_CHARSET = 2;
constexpr BYTE DEFAULT_PITCH = 0;
constexpr BYTE FIXED_PITCH = 1;
constexpr BYTE VARIABLE_PITCH = 2;
constexpr BYTE FF_DONTCARE = 0x00;
constexpr BYTE FF_ROMAN = 0x10;
constexpr BYTE FF_SWISS = 0x20;
constexpr BYTE FF_MODERN = 0x30;
constexpr BYTE FF_SCRIPT = 0x40;
constexpr BYTE FF_DECORATIVE = 0x50;
constexpr int LF_FACESIZE = 32;

// Region combination modes and results.
constexpr int RGN_AND = 1;
constexpr int RGN_OR = 2;
constexpr int RGN_XOR = 3;
constexpr int RGN_DIFF = 4;
constexpr int RGN_COPY = 5;
constexpr int RGN_ERROR = 0;
constexpr int NULLREGION = 1;
constexpr int SIMPLEREGION = 2;
constexpr int COMPLEXREGION = 3;

struct LOGPEN {
    UINT lopnStyle;
    POINT lopnWidth;
    COLORREF lopnColor;
};

struct LOGBRUSH {
    UINT lbStyle;
    COLORREF lbColor;
    LONG lbHatch;
};

// lfHeight below 0 is the character height in pixels, above 0 the cell height;
// CreatePointFont takes tenths of a point in it.
struct LOGFONT {
    LONG lfHeight;
    LONG lfWidth;
    LONG lfEscapement;
    LONG lfOrientation;
    LONG lfWeight;
    BYTE lfItalic;
    BYTE lfUnderline;
    BYTE lfStrikeOut;
    BYTE lfCharSet;
    BYTE lfOutPrecision;
    BYTE lfClipPrecision;
    BYTE lfQuality;
    BYTE lfPitchAndFamily;
    char lfFaceName[LF_FACESIZE];
};

struct BITMAP {
    LONG bmType;
    LONG bmWidth;
    LONG bmHeight;
    LONG bmWidthBytes;
    WORD bmPlanes;
    WORD bmBitsPixel;
    void* bmBits;
};

class CGdiObject : public CObject {
    DECLARE_DYNAMIC(CGdiObject)
public:
    enum class Kind { Pen, Brush, Font, Bitmap, Region };

    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;

    // Lets the object go; FALSE when there was none or it is a stock object.
    BOOL DeleteObject();
    // Null until the object is made.
    const void* GetSafeHandle() const { return m_created ? this : nullptr; }
    Kind GetKind() const { return m_kind; }
    bool IsStockObject() const { return m_stock; }

protected:
    explicit CGdiObject(Kind kind) : m_kind(kind) {}
    // The object's description is made; FALSE when it was made already.
    BOOL Made();
    virtual void Release() {}

private:
    friend CGdiObject* GetStockObject(int nIndex);
    Kind m_kind;
    bool m_created = false;
    bool m_stock = false;
};

// The stock object, or nullptr for an unknown index. Stock objects are never deleted.
CGdiObject* GetStockObject(int nIndex);

class CPen : public CGdiObject {
    DECLARE_DYNAMIC(CPen)
public:
    CPen() : CGdiObject(Kind::Pen) {}
    CPen(int nPenStyle, int nWidth, COLORREF crColor);
    BOOL CreatePen(int nPenStyle, int nWidth, COLORREF crColor);
    BOOL CreatePenIndirect(const LOGPEN* pLogPen);
    // FALSE when the pen was not made.
    BOOL GetLogPen(LOGPEN* pLogPen) const;

private:
    LOGPEN m_logPen{};
};

class CBrush : public CGdiObject {
    DECLARE_DYNAMIC(CBrush)
public:
    CBrush() : CGdiObject(Kind::Brush) {}
    explicit CBrush(COLORREF crColor);
    CBrush(int nIndex, COLORREF crColor);
    BOOL CreateSolidBrush(COLORREF crColor);
    BOOL CreateHatchBrush(int nIndex, COLORREF crColor);
    BOOL CreateBrushIndirect(const LOGBRUSH* pLogBrush);
    BOOL GetLogBrush(LOGBRUSH* pLogBrush) const;

private:
    LOGBRUSH m_logBrush{};
};

class CFont : public CGdiObject {
    DECLARE_DYNAMIC(CFont)
public:
    CFont() : CGdiObject(Kind::Font) {}
    BOOL CreateFontIndirect(const LOGFONT* pLogFont);
    BOOL CreateFont(int nHeight, int nWidth, int nEscapement, int nOrientation, int nWeight, BYTE bItalic,
                    BYTE bUnderline, BYTE cStrikeOut, BYTE nCharSet, BYTE nOutPrecision, BYTE nClipPrecision,
                    BYTE nQuality, BYTE nPitchAndFamily, LPCTSTR lpszFacename);
    // Sizes in tenths of a point, at the device's (or the screen's) pixels per inch.
    BOOL CreatePointFont(int nPointSize, LPCTSTR lpszFaceName, CDC* pDC = nullptr);
    BOOL CreatePointFontIndirect(const LOGFONT* pLogFont, CDC* pDC = nullptr);
    BOOL GetLogFont(LOGFONT* pLogFont) const;

private:
    LOGFONT m_logFont{};
};

class CBitmap : public CGdiObject {
    DECLARE_DYNAMIC(CBitmap)
public:
    CBitmap();
    ~CBitmap() override;
    // A bitmap of the device's colour depth, filled black.
    BOOL CreateCompatibleBitmap(CDC* pDC, int nWidth, int nHeight);
    BOOL GetBitmap(BITMAP* pBitMap) const;
    // The bitmap resource of the id (picture_resources.h) drawn at its own size on
    // light grey (RGB(192, 192, 192)); FALSE when the id has no bitmap or this bitmap
    // was made already.
    BOOL LoadBitmap(UINT nIDResource);
    // The same for a bitmap resource found by name (NamedPictureId).
    BOOL LoadBitmap(const char* name);
    // The resource it was loaded from, 0 for none: controls that show the bitmap
    // draw it again from there, at the screen's scale and with its transparency.
    UINT GetResourceId() const { return m_nIDResource; }

    // The pixels; shared with the contexts it is selected into.
    const std::shared_ptr<CBitmapImage>& Image() const { return m_image; }

protected:
    void Release() override;

private:
    std::shared_ptr<CBitmapImage> m_image;
    UINT m_nIDResource = 0;
};

// A region made of rectangles in device pixels.
class CRgn : public CGdiObject {
    DECLARE_DYNAMIC(CRgn)
public:
    CRgn() : CGdiObject(Kind::Region) {}
    BOOL CreateRectRgn(int x1, int y1, int x2, int y2);
    BOOL CreateRectRgnIndirect(LPCRECT lpRect);
    void SetRectRgn(int x1, int y1, int x2, int y2);
    // This region becomes the combination of the two; the result is the region
    // kind (NULLREGION, SIMPLEREGION, COMPLEXREGION) or RGN_ERROR.
    int CombineRgn(const CRgn* pRgn1, const CRgn* pRgn2, int nCombineMode);
    int OffsetRgn(int x, int y);
    BOOL PtInRegion(int x, int y) const;
    int GetRgnBox(LPRECT lpRect) const;

    // Non-overlapping rectangles covering the region.
    const std::vector<CRect>& Rects() const { return m_rects; }
    void SetRects(std::vector<CRect> rects);
    int RegionKind() const;

protected:
    void Release() override { m_rects.clear(); }

private:
    std::vector<CRect> m_rects;
};
