#pragma once
// The drawing context's own state and the pictures it draws on, shared by the
// context's drawing (dc.cpp) and its text (dc_text.cpp); only those include it.
#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPolygon>
#include <QRegion>
#include <QTransform>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>

#include "platform/ui/dc.h"
#include "platform/ui/dc_text.h"
#include "platform/ui/surface.h"
#include "platform/ui/wnd.h"
#include "platform/ui/wnd_widget.h"

inline QColor ColorOf(COLORREF color) {
    return QColor(GetRValue(color), GetGValue(color), GetBValue(color));
}

inline QRect ToQRect(const RECT& rect) {
    return QRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
}

inline CRect FromQRect(const QRect& rect) {
    return CRect(rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height());
}

inline int RegionKindOf(const QRegion& region) {
    return region.isEmpty() ? NULLREGION : region.rectCount() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

// The points of a line from `from` up to, not including, `to` (Bresenham).
inline QPolygon LinePoints(QPoint from, QPoint to) {
    QPolygon points;
    const int dx = std::abs(to.x() - from.x());
    const int dy = -std::abs(to.y() - from.y());
    const int sx = from.x() < to.x() ? 1 : -1;
    const int sy = from.y() < to.y() ? 1 : -1;
    int error = dx + dy;
    for (QPoint p = from; p != to;) {
        points << p;
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            p.rx() += sx;
        }
        if (twice <= dx) {
            error += dx;
            p.ry() += sy;
        }
    }
    return points;
}

struct DCState {
    CGdiObject* pen = nullptr;
    LOGPEN penDesc{PS_SOLID, {0, 0}, 0};
    CGdiObject* brush = nullptr;
    LOGBRUSH brushDesc{BS_SOLID, RGB(255, 255, 255), 0};
    CGdiObject* font = nullptr;
    LOGFONT fontDesc{};
    CBitmap* bitmap = nullptr;
    std::shared_ptr<CBitmapImage> bitmapImage;
    COLORREF bkColor = RGB(255, 255, 255);
    COLORREF textColor = RGB(0, 0, 0);
    int bkMode = OPAQUE;
    int rop2 = R2_COPYPEN;
    UINT textAlign = TA_LEFT | TA_TOP;
    int mapMode = MM_TEXT;
    QPoint position;
    QPoint origin;
    std::optional<QRegion> clip;  // device pixels
};

// One picture a context draws on: a device point p lands on the picture at
// p + offset, and only the part (device coordinates) is drawn there; without a
// part, all of the picture.
struct CDrawTarget {
    std::shared_ptr<CBitmapImage> surface;
    QPoint offset;
    std::optional<QRegion> part;
};

// A transparent window shows what lies beneath it, so it draws on the
// surfaces of its parent and of the siblings below it, where no sibling above
// it covers them.
inline std::vector<CDrawTarget> TargetsBeneath(QWidget* window) {
    std::vector<CDrawTarget> targets;
    QWidget* parent = window->parentWidget();
    if (!parent || window->isWindow())
        return targets;
    const QRect own = window->geometry();
    const QObjectList& children = parent->children();
    const qsizetype index = children.indexOf(window);
    auto shown = [parent](QObject* object) {
        auto* widget = qobject_cast<QWidget*>(object);
        return widget && !widget->isWindow() && widget->isVisibleTo(parent) ? widget : nullptr;
    };
    QRegion covered;  // parent coordinates
    for (qsizetype i = children.size() - 1; i > index; --i)
        if (QWidget* above = shown(children[i]))
            covered += above->geometry();
    for (qsizetype i = index - 1; i >= 0; --i) {
        QWidget* below = shown(children[i]);
        if (!below)
            continue;
        const QRegion part = QRegion(below->geometry() & own) - covered;
        auto* link = dynamic_cast<CWndLink*>(below);
        if (link && link->Surface() && !part.isEmpty())
            targets.push_back({link->Surface(), own.topLeft() - below->pos(), part.translated(-own.topLeft())});
        covered += below->geometry();
    }
    if (auto* link = dynamic_cast<CWndLink*>(parent); link && link->Surface())
        targets.push_back({link->Surface(), own.topLeft(), (QRegion(own) - covered).translated(-own.topLeft())});
    return targets;
}

// How a one-pixel solid pen, a solid brush or an inversion changes a pixel of a
// surface, as Qt's raster operations change it: the alpha byte is kept by the
// combining modes and made opaque by the others.
struct CPixelOp {
    enum Kind { set, exclusiveOr, notExclusiveOr, invert } m_kind;
    QRgb m_color;  // 0x00RRGGBB

    QRgb Apply(QRgb pixel) const {
        switch (m_kind) {
            case exclusiveOr: return pixel ^ m_color;
            case notExclusiveOr: return (pixel & 0xFF000000u) | (~(pixel ^ m_color) & 0x00FFFFFFu);
            case invert: return (pixel & 0xFF000000u) | (~pixel & 0x00FFFFFFu);
            default: return 0xFF000000u | m_color;
        }
    }
};

// A run of pixels of one row, in logical coordinates, from x0 up to, not including, x1.
struct CPixelSpan {
    int y, x0, x1;
};

inline QRgb RgbOf(COLORREF color) {
    return qRgb(GetRValue(color), GetGValue(color), GetBValue(color)) & 0x00FFFFFFu;
}

// The spans of a one-pixel line from `from` up to, not including, `to`.
inline void AddLineSpans(std::vector<CPixelSpan>& spans, QPoint from, QPoint to) {
    if (from == to)
        return;
    if (from.y() == to.y()) {
        if (to.x() > from.x())
            spans.push_back({from.y(), from.x(), to.x()});
        else
            spans.push_back({from.y(), to.x() + 1, from.x() + 1});
        return;
    }
    for (const QPoint& p : LinePoints(from, to))
        spans.push_back({p.y(), p.x(), p.x() + 1});
}

class CDCImpl {
public:
    CDCImpl() = default;
    CDCImpl(const CDCImpl&) = delete;
    CDCImpl& operator=(const CDCImpl&) = delete;
    ~CDCImpl() {
        for (const std::weak_ptr<CBitmapImage>& painted : m_paintedOn)
            if (const std::shared_ptr<CBitmapImage> surface = painted.lock())
                surface->EndPainterOf(this);
    }

    DCState m_state;
    std::vector<DCState> m_saved;
    bool m_memory = false;
    std::unique_ptr<CBitmap> m_defaultBitmap;
    bool m_attached = false;
    std::vector<CDrawTarget> m_window;
    // The device's extent when it is not that of its one picture.
    std::optional<QRect> m_bounds;
    // A paint context draws only into the region being painted.
    std::optional<QRegion> m_system;
    // A printing context draws through the painter open on the printer's page.
    QPainter* m_printer = nullptr;

    // Device pixels per logical unit: twips under MM_TWIPS, else pixels.
    double ScaleX() const {
        return m_printer && m_state.mapMode == MM_TWIPS ? m_printer->device()->logicalDpiX() / 1440.0 : 1.0;
    }
    double ScaleY() const {
        return m_printer && m_state.mapMode == MM_TWIPS ? m_printer->device()->logicalDpiY() / 1440.0 : 1.0;
    }
    // Logical to device coordinates; under MM_TWIPS y grows upward.
    QTransform LogicalToDevice() const {
        if (m_printer && m_state.mapMode == MM_TWIPS)
            return QTransform(ScaleX(), 0, 0, -ScaleY(), m_state.origin.x(), m_state.origin.y());
        return QTransform::fromTranslate(m_state.origin.x(), m_state.origin.y());
    }
    LONG ToLogicalY(int deviceUnits) const { return std::lround(deviceUnits / ScaleY()); }
    LONG ToLogicalX(int deviceUnits) const { return std::lround(deviceUnits / ScaleX()); }
    // The surfaces whose painter this context may hold, to end it when it goes.
    mutable std::vector<std::weak_ptr<CBitmapImage>> m_paintedOn;

    std::vector<CDrawTarget> Targets() const {
        if (!m_memory)
            return m_window;
        if (!m_state.bitmapImage)
            return {};
        return {CDrawTarget{m_state.bitmapImage, QPoint(), std::nullopt}};
    }
    QRect Bounds() const {
        if (m_printer)
            return QRect(0, 0, m_printer->device()->width(), m_printer->device()->height());
        if (m_bounds)
            return *m_bounds;
        const std::vector<CDrawTarget> targets = Targets();
        return targets.empty() ? QRect() : targets.front().surface->image.rect();
    }
    // The picture holding a device point, and the point on it.
    const QImage* ImageAt(QPoint device, QPoint* onImage) const {
        for (const CDrawTarget& target : Targets()) {
            const QImage& image = target.surface->image;
            if ((!target.part || target.part->contains(device)) && image.rect().contains(device + target.offset)) {
                *onImage = device + target.offset;
                return &image;
            }
        }
        return nullptr;
    }

    QRegion DeviceClip() const {
        QRegion clip(Bounds());
        if (m_system)
            clip &= *m_system;
        if (m_state.clip)
            clip &= *m_state.clip;
        return clip;
    }

    // Combines the clip (the whole device when there is none) with a
    // rectangle in logical coordinates.
    template <class Combine>
    int ChangeClip(Combine&& combine, int x1, int y1, int x2, int y2) {
        const QRect rect = LogicalToDevice().mapRect(QRect(x1, y1, x2 - x1, y2 - y1));
        const QRegion current = m_state.clip ? *m_state.clip : QRegion(Bounds());
        m_state.clip = combine(current, rect);
        return RegionKindOf(DeviceClip());
    }

    // The font in device pixels (a printer's, when printing).
    QFont Font() const {
        if (!m_printer)
            return QtFontFor(m_state.fontDesc);
        LOGFONT scaled = m_state.fontDesc;
        scaled.lfHeight = static_cast<LONG>(std::lround(scaled.lfHeight * ScaleY()));
        return QtFontFor(scaled);
    }
    QFontMetrics Metrics(const QFont& font) const {
        return m_printer ? QFontMetrics(font, m_printer->device()) : QFontMetrics(font);
    }
    QString Shown(const QString& text) const {
        return m_state.fontDesc.lfCharSet == SYMBOL_CHARSET ? SymbolText(text) : text;
    }

    // Pen drawing follows the drawing mode; R2_BLACK and R2_WHITE draw in that colour.
    static QPainter::CompositionMode ModeFor(int rop2) {
        switch (rop2) {
            case R2_XORPEN: return QPainter::RasterOp_SourceXorDestination;
            case R2_NOTXORPEN: return QPainter::RasterOp_NotSourceXorDestination;
            case R2_NOT: return QPainter::RasterOp_NotDestination;
            default: return QPainter::CompositionMode_SourceOver;
        }
    }
    QColor MixColor(COLORREF color) const {
        if (m_state.rop2 == R2_BLACK)
            return Qt::black;
        if (m_state.rop2 == R2_WHITE)
            return Qt::white;
        return ColorOf(color);
    }

    bool PenIsNull() const { return m_state.penDesc.lopnStyle == PS_NULL; }
    int PenWidth() const { return std::max<LONG>(1, m_state.penDesc.lopnWidth.x); }

    QPen Pen(bool gaps) const {
        if (PenIsNull() || m_state.rop2 == R2_NOP)
            return Qt::NoPen;
        const int width = PenWidth();
        QPen pen(gaps ? ColorOf(m_state.bkColor) : MixColor(m_state.penDesc.lopnColor));
        pen.setWidth(width == 1 ? 0 : width);
        pen.setCapStyle(width == 1 ? Qt::FlatCap : Qt::RoundCap);
        pen.setJoinStyle(width == 1 ? Qt::MiterJoin : Qt::RoundJoin);
        // Styles apply to one-pixel pens only, as on Windows.
        if (width == 1 && !gaps) {
            switch (m_state.penDesc.lopnStyle) {
                case PS_DASH: pen.setDashPattern({18, 6}); break;
                case PS_DOT: pen.setDashPattern({3, 3}); break;
                case PS_DASHDOT: pen.setDashPattern({9, 6, 3, 6}); break;
                case PS_DASHDOTDOT: pen.setDashPattern({9, 3, 3, 3, 3, 3}); break;
                default: break;
            }
        }
        return pen;
    }
    bool StyledPen() const {
        const UINT style = m_state.penDesc.lopnStyle;
        return PenWidth() == 1 && style >= PS_DASH && style <= PS_DASHDOTDOT;
    }

    QBrush Brush(const LOGBRUSH& desc) const {
        switch (desc.lbStyle) {
            case BS_SOLID: return QBrush(ColorOf(desc.lbColor));
            case BS_HATCHED: {
                static const Qt::BrushStyle hatches[] = {Qt::HorPattern,   Qt::VerPattern,   Qt::FDiagPattern,
                                                         Qt::BDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};
                const auto index = static_cast<std::size_t>(std::clamp<LONG>(desc.lbHatch, 0, 5));
                return QBrush(ColorOf(desc.lbColor), hatches[index]);
            }
            default: return Qt::NoBrush;
        }
    }
    bool BrushIsNull(const LOGBRUSH& desc) const { return desc.lbStyle == BS_NULL; }

    // Runs the drawing on the painter this context keeps on each target, clipped and
    // offset; false when there is nothing to draw on. Only the part of the bound
    // (logical coordinates; all of the clip without one) is shown again.
    template <class Draw>
    bool Paint(QPainter::CompositionMode mode, Draw&& draw, const std::optional<QRect>& bound = std::nullopt) const {
        if (m_printer) {
            // Paper knows no raster operations; everything is drawn over.
            m_printer->save();
            if (m_state.clip)
                m_printer->setClipRegion(*m_state.clip);
            m_printer->setTransform(LogicalToDevice());
            draw(*m_printer);
            m_printer->restore();
            return true;
        }
        return ForEachTarget([&](const CDrawTarget& target, const QRegion& part) {
            QPainter& painter = Painter(*target.surface);
            painter.setRenderHint(QPainter::Antialiasing, false);
            // The clip is in device pixels; the kept painter may still hold the last
            // drawing's origin, which would move the clip with it.
            painter.resetTransform();
            painter.setClipRegion(part.translated(target.offset));
            painter.setTransform(QTransform::fromTranslate(m_state.origin.x() + target.offset.x(),
                                                           m_state.origin.y() + target.offset.y()));
            painter.setCompositionMode(mode);
            painter.setPen(QPen());
            painter.setBrush(Qt::NoBrush);
            draw(painter);
            QRect touched = part.boundingRect();
            if (bound)
                touched &= bound->translated(m_state.origin);
            target.surface->Changed(touched.translated(target.offset));
        });
    }
    // Calls draw(target, part) for every target with the part of the clip (device
    // coordinates) it shows; false when there is nothing to draw on.
    template <class Draw>
    bool ForEachTarget(Draw&& draw) const {
        const std::vector<CDrawTarget> targets = Targets();
        if (targets.empty())
            return false;
        const QRegion clip = DeviceClip();
        for (const CDrawTarget& target : targets) {
            const QRegion part = target.part ? clip & *target.part : clip;
            if (!part.isEmpty())
                draw(target, part);
        }
        return true;
    }
    QPainter& Painter(CBitmapImage& surface) const {
        const auto known =
            std::find_if(m_paintedOn.begin(), m_paintedOn.end(),
                         [&](const std::weak_ptr<CBitmapImage>& p) { return p.lock().get() == &surface; });
        if (known == m_paintedOn.end())
            m_paintedOn.push_back(surface.weak_from_this());
        return surface.PainterFor(this);
    }

    // The pixel operation of the pen in the drawing mode, when it is a solid one-pixel
    // pen that draws something; the brush's for a solid brush.
    std::optional<CPixelOp> PenPixelOp() const {
        // Paper is drawn through its painter, in its own units.
        if (m_printer || PenIsNull() || PenWidth() != 1 || StyledPen() || m_state.rop2 == R2_NOP)
            return std::nullopt;
        return PixelOpFor(RgbOf(m_state.penDesc.lopnColor), true);
    }
    std::optional<CPixelOp> BrushPixelOp() const {
        if (m_printer || m_state.brushDesc.lbStyle != BS_SOLID)
            return std::nullopt;
        return PixelOpFor(RgbOf(m_state.brushDesc.lbColor), false);
    }
    // Pens draw black or white in R2_BLACK and R2_WHITE; brushes keep their colour in
    // every mode that does not combine.
    CPixelOp PixelOpFor(QRgb color, bool pen) const {
        switch (m_state.rop2) {
            case R2_XORPEN: return {CPixelOp::exclusiveOr, color};
            case R2_NOTXORPEN: return {CPixelOp::notExclusiveOr, color};
            case R2_NOT: return {CPixelOp::invert, 0};
            case R2_BLACK: return {CPixelOp::set, pen ? 0u : color};
            case R2_WHITE: return {CPixelOp::set, pen ? 0x00FFFFFFu : color};
            default: return {CPixelOp::set, color};
        }
    }

    // Changes the pixels of the spans on every target, within the clip, straight on
    // the picture: XOR cursors need no raster operation of a painter. False when there
    // is nothing to draw on.
    bool PixelSpans(const CPixelOp& op, const std::vector<CPixelSpan>& spans) const {
        return ForEachTarget([&](const CDrawTarget& target, const QRegion& part) {
            QImage& image = target.surface->image;
            const QRect pictureRect = image.rect();
            uchar* const bits = image.bits();
            const qsizetype stride = image.bytesPerLine();
            const QPoint shift = m_state.origin + target.offset;  // logical to picture
            QRect touched;
            for (const QRect& rect : part) {
                const QRect inside = rect.translated(target.offset) & pictureRect;
                if (inside.isEmpty())
                    continue;
                for (const CPixelSpan& span : spans) {
                    const int y = span.y + shift.y();
                    if (y < inside.top() || y > inside.bottom())
                        continue;
                    const int x0 = std::max(span.x0 + shift.x(), inside.left());
                    const int x1 = std::min(span.x1 + shift.x(), inside.right() + 1);
                    if (x0 >= x1)
                        continue;
                    auto* row = reinterpret_cast<QRgb*>(bits + y * stride);
                    for (int x = x0; x < x1; ++x)
                        row[x] = op.Apply(row[x]);
                    touched |= QRect(x0, y, x1 - x0, 1);
                }
            }
            target.surface->Changed(touched);
        });
    }

    // Fills with a brush; a hatched brush shows the background colour between
    // its lines in opaque mode.
    void FillWith(QPainter& painter, const QRect& rect, const LOGBRUSH& desc) const {
        if (desc.lbStyle == BS_HATCHED && m_state.bkMode == OPAQUE)
            painter.fillRect(rect, ColorOf(m_state.bkColor));
        if (!BrushIsNull(desc))
            painter.fillRect(rect, Brush(desc));
    }

    // One line without its last point; styled lines show the background
    // colour in their gaps in opaque mode.
    void Line(QPainter& painter, QPoint from, QPoint to) const {
        if (from == to)
            return;
        // A solid one-pixel line is every point from the first up to, not including,
        // the last, whichever way it runs; Qt's own line drops the end that lies further
        // along the major axis.
        if (PenWidth() == 1 && !StyledPen() && !PenIsNull() && m_state.rop2 != R2_NOP && !m_printer) {
            painter.setPen(Pen(false));
            painter.drawPoints(LinePoints(from, to));
            return;
        }
        if (StyledPen() && m_state.bkMode == OPAQUE && m_state.rop2 == R2_COPYPEN) {
            painter.setPen(Pen(true));
            painter.drawLine(from, to);
        }
        painter.setPen(Pen(false));
        painter.drawLine(from, to);
    }

    // The place of a text's left end and baseline under the alignment.
    QPoint TextOrigin(int x, int y, const QFontMetrics& metrics, int width) const;
    bool Text(int x, int y, const QString& text, const QRect* clipTo, const QRect* opaque) const;
};
