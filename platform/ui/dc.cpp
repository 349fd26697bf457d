/*
 * Implements device contexts with the GDI calling style on top of QPainter. The selected objects,
 * colours, modes, clip, origin and current position live in one DCState inside CDCImpl, which
 * SaveDC and RestoreDC copy as a whole. A context is bound to a window by AttachWindow, to a
 * bitmap by CreateCompatibleDC or to a printer's painter by AttachPrinter. Drawing calls then read
 * the state at the time of the call and take one of two routes: pixel spans, where the pen or
 * brush can be expressed as a CPixelOp, or a lambda handed to Paint, which runs it with a painter.
 */
#include "platform/ui/dc.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "platform/ui/dc_impl.h"
#include "platform/ui/surface.h"
#include "platform/ui/wnd.h"
#include "platform/ui/wnd_widget.h"

IMPLEMENT_DYNAMIC(CDC, CObject)
IMPLEMENT_DYNAMIC(CClientDC, CDC)
IMPLEMENT_DYNAMIC(CWindowDC, CClientDC)
IMPLEMENT_DYNAMIC(CPaintDC, CDC)

CDC::CDC() : m_pImpl(std::make_unique<CDCImpl>()) {
    // Going through SelectObject fills both the object pointers and the descriptions, so a new
    // context can draw at once and the first selection has a previous object to return.
    SelectStockObject(BLACK_PEN);
    SelectStockObject(WHITE_BRUSH);
    SelectStockObject(SYSTEM_FONT);
}

CDC::~CDC() = default;

// Binds the context to the window's drawing target. The result is true only if the background
// still needs erasing: this is a paint context, the first of its paint, and OnEraseBkgnd returned
// FALSE. It does not tell whether attaching worked, since a window without a link or target also
// gives false.
bool CDC::AttachWindow(CWnd* pWnd, bool forPaint) {
    CWndLink* link = pWnd ? pWnd->m_pLink : nullptr;
    if (!link)
        return false;
    // A window with its own surface draws there alone. A transparent one has none, so it takes the
    // targets found from its widget and is bounded by the widget's rectangle.
    if (link->Surface()) {
        m_pImpl->m_window = {CDrawTarget{link->Surface(), QPoint(), std::nullopt}};
    } else if (link->m_transparent) {
        m_pImpl->m_window = TargetsBeneath(link->Widget());
        m_pImpl->m_bounds = link->Widget()->rect();
    } else {
        return false;
    }
    m_pImpl->m_attached = true;
    if (!forPaint)
        return false;
    m_pImpl->m_system = link->m_painting;
    // The first paint context of a paint erases; the window may decline.
    if (!link->m_paintErase)
        return false;
    // Cleared before the handler runs, so a second paint context made during the same paint, even
    // inside OnEraseBkgnd, does not erase again.
    link->m_paintErase = false;
    return !pWnd->OnEraseBkgnd(this);
}

// The context passed in is ignored. A context can be bound once: one that is already a memory
// context or attached to a window gives FALSE until DeleteDC has reset it.
BOOL CDC::CreateCompatibleDC(CDC*) {
    if (m_pImpl->m_memory || m_pImpl->m_attached)
        return FALSE;
    // Must be set before the bitmap is selected, because SelectObject refuses bitmaps outside
    // memory contexts.
    m_pImpl->m_memory = true;
    // The one-pixel bitmap gives the context a picture from the start, and it is what the caller
    // gets back as the previous object when selecting the first real bitmap. The implementation
    // object owns it.
    m_pImpl->m_defaultBitmap = std::make_unique<CBitmap>();
    m_pImpl->m_defaultBitmap->CreateCompatibleBitmap(this, 1, 1);
    SelectObject(m_pImpl->m_defaultBitmap.get());
    return TRUE;
}

BOOL CDC::DeleteDC() {
    if (!m_pImpl->m_memory && !m_pImpl->m_attached)
        return FALSE;
    // Replacing the whole implementation drops the binding, the saved states and the default
    // bitmap together. The new one has no selected objects, so the stock selection of the
    // constructor is repeated. Pointers to the default bitmap end here.
    m_pImpl = std::make_unique<CDCImpl>();
    SelectStockObject(BLACK_PEN);
    SelectStockObject(WHITE_BRUSH);
    SelectStockObject(SYSTEM_FONT);
    return TRUE;
}

// Selects by kind and returns the object selected before. For pens, brushes and fonts the state
// keeps the pointer, to return it later, and a copy of the description beside it. Null, an object
// without a handle and a refused bitmap give nullptr and change nothing.
CGdiObject* CDC::SelectObject(CGdiObject* pObject) {
    if (!pObject || !pObject->GetSafeHandle())
        return nullptr;
    DCState& state = m_pImpl->m_state;
    CGdiObject* previous = nullptr;
    switch (pObject->GetKind()) {
        case CGdiObject::Kind::Pen:
            previous = state.pen;
            static_cast<CPen*>(pObject)->GetLogPen(&state.penDesc);
            state.pen = pObject;
            break;
        case CGdiObject::Kind::Brush:
            previous = state.brush;
            static_cast<CBrush*>(pObject)->GetLogBrush(&state.brushDesc);
            state.brush = pObject;
            break;
        case CGdiObject::Kind::Font:
            previous = state.font;
            static_cast<CFont*>(pObject)->GetLogFont(&state.fontDesc);
            state.font = pObject;
            break;
        case CGdiObject::Kind::Bitmap: {
            auto* bitmap = static_cast<CBitmap*>(pObject);
            // Bitmaps can be selected only into memory contexts, and only when they have an image;
            // a window's target cannot be swapped this way.
            if (!m_pImpl->m_memory || !bitmap->Image())
                return nullptr;
            previous = state.bitmap;
            state.bitmap = bitmap;
            state.bitmapImage = bitmap->Image();
            break;
        }
        // A region becomes the clip and is not kept as a selected object, so there is no previous
        // one and the result is nullptr.
        case CGdiObject::Kind::Region: SelectClipRgn(static_cast<CRgn*>(pObject)); break;
    }
    return previous;
}

// The inner cast picks the CGdiObject overload; without it the call would resolve to this function
// again and recurse without end. The outer cast holds because the previous object comes from the
// slot of the same kind.
CPen* CDC::SelectObject(CPen* pPen) {
    return static_cast<CPen*>(SelectObject(static_cast<CGdiObject*>(pPen)));
}

CBrush* CDC::SelectObject(CBrush* pBrush) {
    return static_cast<CBrush*>(SelectObject(static_cast<CGdiObject*>(pBrush)));
}

CFont* CDC::SelectObject(CFont* pFont) {
    return static_cast<CFont*>(SelectObject(static_cast<CGdiObject*>(pFont)));
}

CBitmap* CDC::SelectObject(CBitmap* pBitmap) {
    return static_cast<CBitmap*>(SelectObject(static_cast<CGdiObject*>(pBitmap)));
}

// Returns the kind of the resulting clip, not an object. Null has a meaning here, unlike in the
// other overloads: it removes the clip.
int CDC::SelectObject(CRgn* pRgn) {
    return SelectClipRgn(pRgn);
}

CGdiObject* CDC::SelectStockObject(int nIndex) {
    return SelectObject(GetStockObject(nIndex));
}

CPen* CDC::GetCurrentPen() const {
    return static_cast<CPen*>(m_pImpl->m_state.pen);
}

CBrush* CDC::GetCurrentBrush() const {
    return static_cast<CBrush*>(m_pImpl->m_state.brush);
}

CFont* CDC::GetCurrentFont() const {
    return static_cast<CFont*>(m_pImpl->m_state.font);
}

CBitmap* CDC::GetCurrentBitmap() const {
    return m_pImpl->m_state.bitmap;
}

COLORREF CDC::SetBkColor(COLORREF crColor) {
    return std::exchange(m_pImpl->m_state.bkColor, crColor);
}

COLORREF CDC::GetBkColor() const {
    return m_pImpl->m_state.bkColor;
}

COLORREF CDC::SetTextColor(COLORREF crColor) {
    return std::exchange(m_pImpl->m_state.textColor, crColor);
}

COLORREF CDC::GetTextColor() const {
    return m_pImpl->m_state.textColor;
}

int CDC::SetBkMode(int nBkMode) {
    // An unknown mode is refused with 0 and the state stays as it was. Both accepted modes are
    // nonzero, so 0 cannot be mistaken for a previous mode.
    if (nBkMode != OPAQUE && nBkMode != TRANSPARENT)
        return 0;
    return std::exchange(m_pImpl->m_state.bkMode, nBkMode);
}

int CDC::GetBkMode() const {
    return m_pImpl->m_state.bkMode;
}

int CDC::SetROP2(int nDrawMode) {
    // The valid modes form one unbroken range with both ends included; others return 0 and change
    // nothing.
    if (nDrawMode < R2_BLACK || nDrawMode > R2_WHITE)
        return 0;
    return std::exchange(m_pImpl->m_state.rop2, nDrawMode);
}

int CDC::GetROP2() const {
    return m_pImpl->m_state.rop2;
}

UINT CDC::SetTextAlign(UINT nFlags) {
    return std::exchange(m_pImpl->m_state.textAlign, nFlags);
}

UINT CDC::GetTextAlign() const {
    return m_pImpl->m_state.textAlign;
}

int CDC::SetMapMode(int nMapMode) {
    // Twips are accepted only while a printer is attached; other contexts stay in MM_TEXT.
    // AttachPrinter keeps this rule when the printer goes.
    if (nMapMode != MM_TEXT && !(nMapMode == MM_TWIPS && m_pImpl->m_printer))
        return 0;
    return std::exchange(m_pImpl->m_state.mapMode, nMapMode);
}

int CDC::GetMapMode() const {
    return m_pImpl->m_state.mapMode;
}

CPoint CDC::SetViewportOrg(int x, int y) {
    const QPoint previous = std::exchange(m_pImpl->m_state.origin, QPoint(x, y));
    return CPoint(previous.x(), previous.y());
}

CPoint CDC::OffsetViewportOrg(int nWidth, int nHeight) {
    const QPoint origin = m_pImpl->m_state.origin;
    // The return value is the origin before the move, passed on from SetViewportOrg.
    return SetViewportOrg(origin.x() + nWidth, origin.y() + nHeight);
}

CPoint CDC::GetViewportOrg() const {
    return CPoint(m_pImpl->m_state.origin.x(), m_pImpl->m_state.origin.y());
}

// The number returned is the depth of the stack after the push, so the first saved state is 1.
// RestoreDC takes these numbers.
int CDC::SaveDC() {
    m_pImpl->m_saved.push_back(m_pImpl->m_state);
    return static_cast<int>(m_pImpl->m_saved.size());
}

BOOL CDC::RestoreDC(int nSavedDC) {
    std::vector<DCState>& saved = m_pImpl->m_saved;
    const int count = static_cast<int>(saved.size());
    // A positive number names a saved state and a negative one counts back from the newest. With
    // three states saved, -1 gives index 2, the newest, and 1 gives index 0, the oldest; -4 gives
    // -1 and fails.
    const int index = nSavedDC > 0 ? nSavedDC - 1 : count + nSavedDC;
    if (nSavedDC == 0 || index < 0 || index >= count)
        return FALSE;
    // Copied before the stack shrinks, since the resize destroys the restored entry and all those
    // saved after it. Restoring state 1 of three therefore leaves the stack empty.
    m_pImpl->m_state = saved[static_cast<std::size_t>(index)];
    saved.resize(static_cast<std::size_t>(index));
    return TRUE;
}

int CDC::GetDeviceCaps(int nIndex) const {
    // A printer answers only for its size and resolution. Other indexes leave the inner switch and
    // get the screen's answers below.
    if (const QPainter* printer = m_pImpl->m_printer) {
        switch (nIndex) {
            case HORZRES: return printer->device()->width();
            case VERTRES: return printer->device()->height();
            case LOGPIXELSX: return printer->device()->logicalDpiX();
            case LOGPIXELSY: return printer->device()->logicalDpiY();
            default: break;
        }
    }
    switch (nIndex) {
        case BITSPIXEL: return 32;
        case PLANES: return 1;
        case LOGPIXELSX:
        case LOGPIXELSY: return kScreenPixelsPerInch;
        // GDI reports -1 for devices with more than 8 bits per pixel.
        case NUMCOLORS: return -1;
        case HORZRES:
        case VERTRES: {
            const QScreen* screen = QGuiApplication::primaryScreen();
            // Without a primary screen both sizes are 0.
            const QSize size = screen ? screen->size() : QSize(0, 0);
            return nIndex == HORZRES ? size.width() : size.height();
        }
        default: return 0;
    }
}

int CDC::SelectClipRgn(CRgn* pRgn) {
    DCState& state = m_pImpl->m_state;
    if (!pRgn) {
        state.clip.reset();
    } else {
        QRegion region;
        // The rectangles are copied into the clip, so later changes to the region object do not
        // reach the context. A region without rectangles gives an empty clip, which shuts out all
        // drawing, unlike a null pointer, which lifts the clip.
        for (const CRect& rect : pRgn->Rects())
            region += ToQRect(rect);
        state.clip = region;
    }
    return RegionKindOf(m_pImpl->DeviceClip());
}

int CDC::IntersectClipRect(int x1, int y1, int x2, int y2) {
    // The lambda only says how the old clip and the rectangle combine; ChangeClip does the rest
    // and supplies the result, shared with ExcludeClipRect.
    return m_pImpl->ChangeClip([&](const QRegion& clip, const QRect& rect) { return clip & rect; }, x1, y1, x2, y2);
}

int CDC::IntersectClipRect(LPCRECT lpRect) {
    return IntersectClipRect(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
}

int CDC::ExcludeClipRect(int x1, int y1, int x2, int y2) {
    return m_pImpl->ChangeClip([&](const QRegion& clip, const QRect& rect) { return clip - rect; }, x1, y1, x2, y2);
}

int CDC::GetClipBox(LPRECT lpRect) const {
    // The device clip is moved back by the viewport origin, since callers work in logical
    // coordinates: a left edge at 30 with the origin at 10 is reported as 20.
    const QRegion clip = m_pImpl->DeviceClip();
    *lpRect = FromQRect(clip.boundingRect().translated(-m_pImpl->m_state.origin));
    // The box of an empty clip would otherwise carry the shifted origin, so it is set to all
    // zeros.
    if (clip.isEmpty())
        *lpRect = CRect();
    return RegionKindOf(clip);
}

CPoint CDC::MoveTo(int x, int y) {
    const QPoint previous = std::exchange(m_pImpl->m_state.position, QPoint(x, y));
    return CPoint(previous.x(), previous.y());
}

namespace {

// Around a line and its pen.
QRect LineBound(QPoint from, QPoint to, int penWidth) {
    // The line may run in any direction, so the rectangle is normalized first. A full pen width on
    // each side is more than the half that a centred stroke covers.
    return QRect(from, to).normalized().adjusted(-penWidth, -penWidth, penWidth, penWidth);
}

}  // namespace

BOOL CDC::LineTo(int x, int y) {
    const QPoint from = m_pImpl->m_state.position;
    const QPoint to(x, y);
    // Moved before drawing, so the next line starts at the new point even if this one fails or is
    // clipped away.
    m_pImpl->m_state.position = to;
    // A pen that can be expressed as a pixel operation changes the exact pixels of the line; other
    // pens are drawn by QPainter with the composition mode of the raster operation.
    if (const std::optional<CPixelOp> op = m_pImpl->PenPixelOp()) {
        std::vector<CPixelSpan> spans;
        AddLineSpans(spans, from, to);
        return m_pImpl->PixelSpans(*op, spans);
    }
    return m_pImpl->Paint(
        CDCImpl::ModeFor(m_pImpl->m_state.rop2), [&](QPainter& painter) { m_pImpl->Line(painter, from, to); },
        LineBound(from, to, m_pImpl->PenWidth()));
}

CPoint CDC::GetCurrentPosition() const {
    return CPoint(m_pImpl->m_state.position.x(), m_pImpl->m_state.position.y());
}

// Unlike LineTo, neither reads nor moves the current position. Fewer than two points make no
// segment and give FALSE.
BOOL CDC::Polyline(const POINT* lpPoints, int nCount) {
    if (!lpPoints || nCount < 2)
        return FALSE;
    // Segment by segment, so that under XOR every point is drawn once.
    if (const std::optional<CPixelOp> op = m_pImpl->PenPixelOp()) {
        std::vector<CPixelSpan> spans;
        for (int i = 1; i < nCount; ++i)
            AddLineSpans(spans, QPoint(lpPoints[i - 1].x, lpPoints[i - 1].y), QPoint(lpPoints[i].x, lpPoints[i].y));
        return m_pImpl->PixelSpans(*op, spans);
    }
    // The union of the segments' own bounds, each with room for the pen.
    QRect bound;
    for (int i = 1; i < nCount; ++i)
        bound |= LineBound(QPoint(lpPoints[i - 1].x, lpPoints[i - 1].y), QPoint(lpPoints[i].x, lpPoints[i].y),
                           m_pImpl->PenWidth());
    return m_pImpl->Paint(
        CDCImpl::ModeFor(m_pImpl->m_state.rop2),
        [&](QPainter& painter) {
            for (int i = 1; i < nCount; ++i)
                m_pImpl->Line(painter, QPoint(lpPoints[i - 1].x, lpPoints[i - 1].y),
                              QPoint(lpPoints[i].x, lpPoints[i].y));
        },
        bound);
}

// The last point is joined to the first by drawPolygon. The odd-even rule leaves areas enclosed
// twice unfilled, such as the middle of a five-pointed star drawn in one stroke.
BOOL CDC::Polygon(const POINT* lpPoints, int nCount) {
    if (!lpPoints || nCount < 2)
        return FALSE;
    QPolygon polygon;
    for (int i = 0; i < nCount; ++i)
        polygon << QPoint(lpPoints[i].x, lpPoints[i].y);
    return m_pImpl->Paint(CDCImpl::ModeFor(m_pImpl->m_state.rop2), [&](QPainter& painter) {
        painter.setPen(m_pImpl->Pen(false));
        painter.setBrush(m_pImpl->Brush(m_pImpl->m_state.brushDesc));
        painter.drawPolygon(polygon, Qt::OddEvenFill);
    });
}

// The corners may come in any order. The right and bottom edges lie outside the figure, as in GDI,
// and an empty rectangle counts as drawn.
BOOL CDC::Rectangle(int x1, int y1, int x2, int y2) {
    CRect rect(x1, y1, x2, y2);
    rect.NormalizeRect();
    if (rect.IsRectEmpty())
        return TRUE;
    const bool pen = !m_pImpl->PenIsNull();
    const int width = m_pImpl->PenWidth();
    const LOGBRUSH& fill = m_pImpl->m_state.brushDesc;
    const std::optional<CPixelOp> penOp = m_pImpl->PenPixelOp();
    const std::optional<CPixelOp> brushOp = m_pImpl->BrushPixelOp();
    // The pixel route needs both parts to qualify: the pen is null or has a pixel operation, and
    // so does the brush. Otherwise the whole figure goes through QPainter, so the two routes are
    // not mixed.
    if ((!pen || penOp) && (m_pImpl->BrushIsNull(fill) || brushOp)) {
        // A one-pixel outline and a solid inside, each pixel changed once.
        std::vector<CPixelSpan> spans;
        // Spans end before their last number. With a pen, a rectangle from 0,0 to 10,5 has its
        // inside on rows 1 to 3 and columns 1 to 8. Without one it covers rows 0 to 3 and columns
        // 0 to 8, because GDI draws a figure one pixel smaller with a null pen.
        const int inset = pen ? 1 : 0;
        for (int row = rect.top + inset; row < rect.bottom - 1; ++row)
            spans.push_back({row, rect.left + inset, rect.right - 1});
        if (brushOp && !m_pImpl->PixelSpans(*brushOp, spans))
            return FALSE;
        spans.clear();
        if (pen) {
            // The top and bottom rows take the corners and the side columns leave them out. The
            // height and width tests drop the second edge when it would fall on the first. Under
            // XOR a pixel touched twice would return to its old colour.
            spans.push_back({rect.top, rect.left, rect.right});
            if (rect.Height() > 1)
                spans.push_back({rect.bottom - 1, rect.left, rect.right});
            for (int row = rect.top + 1; row < rect.bottom - 1; ++row) {
                spans.push_back({row, rect.left, rect.left + 1});
                if (rect.Width() > 1)
                    spans.push_back({row, rect.right - 1, rect.right});
            }
            return m_pImpl->PixelSpans(*penOp, spans);
        }
        return TRUE;
    }
    return m_pImpl->Paint(CDCImpl::ModeFor(m_pImpl->m_state.rop2), [&](QPainter& painter) {
        // The inside and the outline never overlap, so XOR outlines stay exact.
        QRect inside = ToQRect(rect);
        // With a pen the inside shrinks by the full pen width on each side; without one it loses
        // the right column and bottom row, like the pixel route. A pen too wide for the rectangle
        // leaves an invalid inside, and the fill is skipped.
        if (pen)
            inside.adjust(width, width, -width, -width);
        else
            inside.adjust(0, 0, -1, -1);
        const LOGBRUSH& brush = m_pImpl->m_state.brushDesc;
        if (!m_pImpl->BrushIsNull(brush) && inside.isValid())
            painter.fillRect(inside, m_pImpl->Brush(brush));
        if (pen) {
            painter.setPen(m_pImpl->Pen(false));
            painter.setBrush(Qt::NoBrush);
            // QPainter centres the stroke on its path, so the path is moved in by half the pen to
            // keep the outline within the rectangle. For a width of 20 and a pen of 4 it runs from
            // 2 to 18, and the stroke covers 0 to 20.
            painter.drawRect(
                QRect(rect.left + width / 2, rect.top + width / 2, rect.Width() - width, rect.Height() - width));
        }
    });
}

BOOL CDC::Rectangle(LPCRECT lpRect) {
    return Rectangle(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
}

BOOL CDC::Ellipse(int x1, int y1, int x2, int y2) {
    CRect rect(x1, y1, x2, y2);
    rect.NormalizeRect();
    if (rect.IsRectEmpty())
        return TRUE;
    return m_pImpl->Paint(CDCImpl::ModeFor(m_pImpl->m_state.rop2), [&](QPainter& painter) {
        painter.setPen(m_pImpl->Pen(false));
        painter.setBrush(m_pImpl->Brush(m_pImpl->m_state.brushDesc));
        // A one-pixel outline in QPainter reaches one pixel past the given width and height, so
        // both are reduced by one to stay inside the right and bottom edges.
        painter.drawEllipse(QRect(rect.left, rect.top, rect.Width() - 1, rect.Height() - 1));
    });
}

BOOL CDC::Ellipse(LPCRECT lpRect) {
    return Ellipse(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
}

// Uses the brush passed in, not the selected one, and a fixed composition mode, so SetROP2 has no
// effect on it. The same holds for FrameRect.
void CDC::FillRect(LPCRECT lpRect, CBrush* pBrush) {
    LOGBRUSH brush{};
    if (!lpRect || !pBrush || !pBrush->GetLogBrush(&brush))
        return;
    m_pImpl->Paint(QPainter::CompositionMode_SourceOver,
                   [&](QPainter& painter) { m_pImpl->FillWith(painter, ToQRect(*lpRect), brush); });
}

void CDC::FillSolidRect(LPCRECT lpRect, COLORREF clr) {
    if (!lpRect)
        return;
    // The colour stays set as the background colour after the call; a caller that needs the old
    // one has to save it first.
    SetBkColor(clr);
    m_pImpl->Paint(QPainter::CompositionMode_SourceOver,
                   [&](QPainter& painter) { painter.fillRect(ToQRect(*lpRect), ColorOf(clr)); });
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF clr) {
    const CRect rect(x, y, x + cx, y + cy);
    FillSolidRect(&rect, clr);
}

void CDC::FrameRect(LPCRECT lpRect, CBrush* pBrush) {
    LOGBRUSH brush{};
    if (!lpRect || !pBrush || !pBrush->GetLogBrush(&brush))
        return;
    const QRect rect = ToQRect(*lpRect);
    if (rect.isEmpty())
        return;
    m_pImpl->Paint(QPainter::CompositionMode_SourceOver, [&](QPainter& painter) {
        // The frame is one pixel thick whatever the selected pen. QRect's right and bottom are the
        // last pixels inside, so no edge lies outside the rectangle. The sides skip the corner
        // rows: a 10 by 5 frame has two rows of 10 and two columns of 3, and no pixel is painted
        // twice.
        const int w = rect.width();
        const int h = rect.height();
        m_pImpl->FillWith(painter, QRect(rect.left(), rect.top(), w, 1), brush);
        if (h > 1)
            m_pImpl->FillWith(painter, QRect(rect.left(), rect.bottom(), w, 1), brush);
        if (h > 2) {
            m_pImpl->FillWith(painter, QRect(rect.left(), rect.top() + 1, 1, h - 2), brush);
            if (w > 1)
                m_pImpl->FillWith(painter, QRect(rect.right(), rect.top() + 1, 1, h - 2), brush);
        }
    });
}

void CDC::InvertRect(LPCRECT lpRect) {
    if (!lpRect)
        return;
    std::vector<CPixelSpan> spans;
    // The rectangle is not normalized, so one whose bottom is not below its top gives no rows.
    for (int row = lpRect->top; row < lpRect->bottom; ++row)
        spans.push_back({row, lpRect->left, lpRect->right});
    m_pImpl->PixelSpans(CPixelOp{CPixelOp::invert, 0}, spans);
}

COLORREF CDC::SetPixel(int x, int y, COLORREF crColor) {
    const bool drawn = m_pImpl->Paint(QPainter::CompositionMode_SourceOver, [&](QPainter& painter) {
        painter.fillRect(QRect(x, y, 1, 1), ColorOf(crColor));
    });
    // The pixel is read back, so the caller gets the colour the target really holds, which differs
    // from the one asked for if the clip kept the pixel unchanged. If painting fails, the result
    // is CLR_INVALID.
    return drawn ? GetPixel(x, y) : CLR_INVALID;
}

COLORREF CDC::GetPixel(int x, int y) const {
    QPoint at;
    // The point is shifted to device coordinates for the lookup, and ImageAt stores in at where it
    // lies within the image found.
    const QImage* image = m_pImpl->ImageAt(QPoint(x, y) + m_pImpl->m_state.origin, &at);
    if (!image)
        return CLR_INVALID;
    const QRgb pixel = image->pixel(at);
    return RGB(qRed(pixel), qGreen(pixel), qBlue(pixel));
}

BOOL CDC::BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, DWORD dwRop) {
    // Source mode replaces the target's pixels, alpha included, instead of blending them. Only the
    // four listed operations are supported; others return FALSE before anything is drawn.
    QPainter::CompositionMode mode = QPainter::CompositionMode_Source;
    switch (dwRop) {
        case SRCCOPY: break;
        case SRCPAINT: mode = QPainter::RasterOp_SourceOrDestination; break;
        case SRCAND: mode = QPainter::RasterOp_SourceAndDestination; break;
        case SRCINVERT: mode = QPainter::RasterOp_SourceXorDestination; break;
        default: return FALSE;
    }
    QPoint at;
    // The image is chosen by the top-left source point alone, shifted by the source context's own
    // origin. If no image lies there, the copy fails.
    const QImage* source =
        pSrcDC ? pSrcDC->m_pImpl->ImageAt(QPoint(xSrc, ySrc) + pSrcDC->m_pImpl->m_state.origin, &at) : nullptr;
    if (!source)
        return FALSE;
    const QRect from(at, QSize(nWidth, nHeight));
    // Copied first: source and target may be the same picture.
    const QImage part = source->copy(from);
    return m_pImpl->Paint(mode, [&](QPainter& painter) { painter.drawImage(QPoint(x, y), part); });
}

CClientDC::CClientDC(CWnd* pWnd) : m_pWnd(pWnd) {
    // The result is dropped: with forPaint false, AttachWindow neither erases nor touches the
    // link's erase flag.
    AttachWindow(pWnd, false);
}

CPaintDC::CPaintDC(CWnd* pWnd) : m_pWnd(pWnd) {
    // Attaching comes first, because the clip box can be read only once the context has its
    // target. The box becomes rcPaint, and fErase tells the handler that the window declined to
    // erase its background.
    const bool erase = AttachWindow(pWnd, true);
    CRect box;
    GetClipBox(&box);
    m_ps.rcPaint = box;
    m_ps.fErase = erase;
}

// Keeps only the pointer, so the painter must live until null is passed here or the implementation
// is replaced.
void CDC::AttachPrinter(QPainter* painter) {
    m_pImpl->m_printer = painter;
    // Twips are valid only with a printer, so detaching falls back to MM_TEXT. States saved
    // earlier keep their own mode.
    if (!painter)
        m_pImpl->m_state.mapMode = MM_TEXT;
}

BOOL CDC::IsPrinting() const {
    return m_pImpl->m_printer ? TRUE : FALSE;
}
