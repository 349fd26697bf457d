#pragma once
// Device contexts. A context draws into a window's retained surface (CClientDC,
// CPaintDC) or into a bitmap (a memory context from CreateCompatibleDC); a context
// with neither still measures text. Coordinates are pixels (MM_TEXT) offset by the
// viewport origin; clip regions are in device pixels.
#include <memory>

#include "platform/core/cstring.h"
#include "platform/core/geometry.h"
#include "platform/core/object.h"
#include "platform/core/types.h"
#include "platform/ui/gdi_objects.h"

class CWnd;
class CDCImpl;
class QPainter;

// Background modes.
constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;

// Drawing modes (SetROP2).
constexpr int R2_BLACK = 1;
constexpr int R2_NOT = 6;
constexpr int R2_XORPEN = 7;
constexpr int R2_NOP = 11;
constexpr int R2_NOTXORPEN = 10;
constexpr int R2_COPYPEN = 13;
constexpr int R2_WHITE = 16;

// Text alignment.
constexpr UINT TA_LEFT = 0;
constexpr UINT TA_RIGHT = 2;
constexpr UINT TA_CENTER = 6;
constexpr UINT TA_TOP = 0;
constexpr UINT TA_BOTTOM = 8;
constexpr UINT TA_BASELINE = 24;

// DrawText formats.
constexpr UINT DT_TOP = 0x0000;
constexpr UINT DT_LEFT = 0x0000;
constexpr UINT DT_CENTER = 0x0001;
constexpr UINT DT_RIGHT = 0x0002;
constexpr UINT DT_VCENTER = 0x0004;
constexpr UINT DT_BOTTOM = 0x0008;
constexpr UINT DT_WORDBREAK = 0x0010;
constexpr UINT DT_SINGLELINE = 0x0020;
constexpr UINT DT_NOCLIP = 0x0100;
constexpr UINT DT_CALCRECT = 0x0400;
constexpr UINT DT_NOPREFIX = 0x0800;

// ExtTextOut options.
constexpr UINT ETO_OPAQUE = 0x0002;
constexpr UINT ETO_CLIPPED = 0x0004;

// Raster operations of BitBlt.
constexpr DWORD SRCCOPY = 0x00CC0020;
constexpr DWORD SRCPAINT = 0x00EE0086;
constexpr DWORD SRCAND = 0x008800C6;
constexpr DWORD SRCINVERT = 0x00660046;

// GetDeviceCaps indices.
constexpr int HORZRES = 8;
constexpr int VERTRES = 10;
constexpr int BITSPIXEL = 12;
constexpr int PLANES = 14;
constexpr int NUMCOLORS = 24;
constexpr int LOGPIXELSX = 88;
constexpr int LOGPIXELSY = 90;

// Mapping modes: MM_TEXT everywhere; MM_TWIPS (1/1440 inch, y growing upward from
// the origin) only when printing.
constexpr int MM_TEXT = 1;
constexpr int MM_TWIPS = 6;

// Clip results are region kinds (NULLREGION, SIMPLEREGION, COMPLEXREGION), or
// ERROR.
constexpr int ERROR = 0;

struct TEXTMETRIC {
    LONG tmHeight;
    LONG tmAscent;
    LONG tmDescent;
    LONG tmInternalLeading;
    LONG tmExternalLeading;
    LONG tmAveCharWidth;
    LONG tmMaxCharWidth;
    LONG tmWeight;
    LONG tmOverhang;
    BYTE tmItalic;
    BYTE tmUnderlined;
    BYTE tmStruckOut;
    BYTE tmPitchAndFamily;
    BYTE tmCharSet;
};

// The screen's pixels per inch.
constexpr int kScreenPixelsPerInch = 96;

class CDC : public CObject {
    DECLARE_DYNAMIC(CDC)
public:
    CDC();
    ~CDC() override;
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    // A memory context with a 1 x 1 bitmap selected; select a bitmap to draw into it.
    BOOL CreateCompatibleDC(CDC* pDC);
    BOOL DeleteDC();

    // Selection returns the object selected before (nullptr for an object that
    // was never made, which is not selected).
    CGdiObject* SelectObject(CGdiObject* pObject);
    CPen* SelectObject(CPen* pPen);
    CBrush* SelectObject(CBrush* pBrush);
    CFont* SelectObject(CFont* pFont);
    CBitmap* SelectObject(CBitmap* pBitmap);
    // Makes the region the clip region; the result is the new clip's kind.
    int SelectObject(CRgn* pRgn);
    CGdiObject* SelectStockObject(int nIndex);
    CPen* GetCurrentPen() const;
    CBrush* GetCurrentBrush() const;
    CFont* GetCurrentFont() const;
    CBitmap* GetCurrentBitmap() const;

    COLORREF SetBkColor(COLORREF crColor);
    COLORREF GetBkColor() const;
    COLORREF SetTextColor(COLORREF crColor);
    COLORREF GetTextColor() const;
    int SetBkMode(int nBkMode);
    int GetBkMode() const;
    int SetROP2(int nDrawMode);
    int GetROP2() const;
    UINT SetTextAlign(UINT nFlags);
    UINT GetTextAlign() const;
    int SetMapMode(int nMapMode);
    int GetMapMode() const;
    CPoint SetViewportOrg(int x, int y);
    CPoint SetViewportOrg(POINT point) { return SetViewportOrg(point.x, point.y); }
    CPoint OffsetViewportOrg(int nWidth, int nHeight);
    CPoint GetViewportOrg() const;

    // Pushes the whole state (objects, colours, modes, clip, origin); the result
    // is the saved state's number, 0 on failure.
    int SaveDC();
    // A positive number goes back to that state, a negative one that many states back.
    BOOL RestoreDC(int nSavedDC);

    int GetDeviceCaps(int nIndex) const;

    // Clipping. A null region removes the clip. IntersectClipRect and
    // ExcludeClipRect take logical coordinates.
    int SelectClipRgn(CRgn* pRgn);
    int IntersectClipRect(int x1, int y1, int x2, int y2);
    int IntersectClipRect(LPCRECT lpRect);
    int ExcludeClipRect(int x1, int y1, int x2, int y2);
    // The smallest rectangle around what can be drawn, in logical coordinates.
    int GetClipBox(LPRECT lpRect) const;

    // Lines leave out their last point, as do the outlines of the shapes.
    CPoint MoveTo(int x, int y);
    CPoint MoveTo(POINT point) { return MoveTo(point.x, point.y); }
    BOOL LineTo(int x, int y);
    BOOL LineTo(POINT point) { return LineTo(point.x, point.y); }
    CPoint GetCurrentPosition() const;
    BOOL Polyline(const POINT* lpPoints, int nCount);
    BOOL Polygon(const POINT* lpPoints, int nCount);
    // Outlined with the pen inside the rectangle, filled with the brush.
    BOOL Rectangle(int x1, int y1, int x2, int y2);
    BOOL Rectangle(LPCRECT lpRect);
    BOOL Ellipse(int x1, int y1, int x2, int y2);
    BOOL Ellipse(LPCRECT lpRect);
    void FillRect(LPCRECT lpRect, CBrush* pBrush);
    // Fills with the colour; like Windows, it leaves the colour as the
    // background colour.
    void FillSolidRect(LPCRECT lpRect, COLORREF clr);
    void FillSolidRect(int x, int y, int cx, int cy, COLORREF clr);
    // A one-pixel border inside the rectangle, in the brush.
    void FrameRect(LPCRECT lpRect, CBrush* pBrush);
    void InvertRect(LPCRECT lpRect);
    COLORREF SetPixel(int x, int y, COLORREF crColor);
    // CLR_INVALID outside the surface.
    COLORREF GetPixel(int x, int y) const;

    // Text is UTF-8; nCount is in bytes, -1 for up to the terminator.
    BOOL TextOut(int x, int y, LPCTSTR lpszString, int nCount);
    BOOL TextOut(int x, int y, const CString& str);
    BOOL ExtTextOut(int x, int y, UINT nOptions, LPCRECT lpRect, LPCTSTR lpszString, UINT nCount);
    BOOL ExtTextOut(int x, int y, UINT nOptions, LPCRECT lpRect, const CString& str);
    // The text's height; with DT_CALCRECT the rectangle is fitted to the text
    // and nothing is drawn.
    int DrawText(LPCTSTR lpszString, int nCount, LPRECT lpRect, UINT nFormat);
    int DrawText(const CString& str, LPRECT lpRect, UINT nFormat);
    CSize GetTextExtent(LPCTSTR lpszString, int nCount) const;
    CSize GetTextExtent(const CString& str) const;
    BOOL GetTextMetrics(TEXTMETRIC* lpMetrics) const;

    BOOL BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, DWORD dwRop);

    // Printing: the context draws through the painter open on a printer's (or a
    // preview's) page, in MM_TEXT device pixels or MM_TWIPS; nullptr ends it. The
    // device capabilities are the printer's page and resolution.
    void AttachPrinter(QPainter* painter);
    BOOL IsPrinting() const;

protected:
    // Window contexts: draws into the window's surface; a paint context only into
    // the region being painted, whose background it has erased first. True when
    // the window declined to erase it.
    bool AttachWindow(CWnd* pWnd, bool forPaint);
    CDCImpl& Impl() const { return *m_pImpl; }

private:
    friend class CDCImpl;
    std::unique_ptr<CDCImpl> m_pImpl;
};

constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;

// Draws into the window's client area at any time.
class CClientDC : public CDC {
    DECLARE_DYNAMIC(CClientDC)
public:
    explicit CClientDC(CWnd* pWnd);

protected:
    CWnd* m_pWnd;
};

// The window's client area, for drawing outside a paint.
class CWindowDC : public CClientDC {
    DECLARE_DYNAMIC(CWindowDC)
public:
    explicit CWindowDC(CWnd* pWnd) : CClientDC(pWnd) {}
};

struct PAINTSTRUCT {
    BOOL fErase;   // the background still needs erasing
    RECT rcPaint;  // around the region being painted
};

// Only inside OnPaint: draws into the part of the surface being painted, whose
// background was erased first (OnEraseBkgnd).
class CPaintDC : public CDC {
    DECLARE_DYNAMIC(CPaintDC)
public:
    explicit CPaintDC(CWnd* pWnd);

    PAINTSTRUCT m_ps{};

protected:
    CWnd* m_pWnd;
};
