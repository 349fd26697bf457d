#include "platform/ui/dc.h"

#include <QFont>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QRegularExpression>
#include <QScreen>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

#include "platform/ui/surface.h"
#include "platform/ui/wnd.h"
#include "platform/ui/wnd_widget.h"

IMPLEMENT_DYNAMIC(CDC, CObject)
IMPLEMENT_DYNAMIC(CClientDC, CDC)
IMPLEMENT_DYNAMIC(CWindowDC, CClientDC)
IMPLEMENT_DYNAMIC(CPaintDC, CDC)

namespace {

QColor ColorOf(COLORREF color) {
    return QColor(GetRValue(color), GetGValue(color), GetBValue(color));
}

QRect ToQRect(const RECT& rect) {
    return QRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
}

CRect FromQRect(const QRect& rect) {
    return CRect(rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height());
}

int RegionKindOf(const QRegion& region) {
    return region.isEmpty() ? NULLREGION : region.rectCount() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

// The installed faces that stand in for the faces the program names.
QStringList FamiliesFor(const QString& face, BYTE pitchAndFamily) {
    const QString name = face.toLower();
    if (name == "courier new" || name == "courier" || name == "fixedsys" || name == "terminal")
        return {"Liberation Mono", "DejaVu Sans Mono", "Monospace"};
    if (name == "ms sans serif" || name == "arial" || name == "ms shell dlg" || name == "helv" || name == "system" ||
        name == "microsoft sans serif" || name == "tahoma")
        return {"Liberation Sans", "DejaVu Sans", "Sans Serif"};
    if (name == "ms serif" || name == "times new roman" || name == "tms rmn")
        return {"Liberation Serif", "DejaVu Serif", "Serif"};
    if (name == "symbol")
        return {"DejaVu Sans", "Liberation Sans", "Sans Serif"};
    QStringList families;
    if (!face.isEmpty())
        families << face;
    switch (pitchAndFamily & 0xF0) {
        case FF_MODERN:
            families << "Liberation Mono"
                     << "Monospace";
            break;
        case FF_ROMAN:
            families << "Liberation Serif"
                     << "Serif";
            break;
        default:
            if ((pitchAndFamily & 0x03) == FIXED_PITCH)
                families << "Liberation Mono"
                         << "Monospace";
            else
                families << "Liberation Sans"
                         << "Sans Serif";
            break;
    }
    return families;
}

// The points of a line from `from` up to, not including, `to` (Bresenham).
QPolygon LinePoints(QPoint from, QPoint to) {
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

QFont QtFontFor(const LOGFONT& logFont) {
    QFont font;
    font.setFamilies(FamiliesFor(QString::fromUtf8(logFont.lfFaceName), logFont.lfPitchAndFamily));
    const bool fixed =
        (logFont.lfPitchAndFamily & 0x03) == FIXED_PITCH || (logFont.lfPitchAndFamily & 0xF0) == FF_MODERN;
    font.setStyleHint(fixed                                           ? QFont::TypeWriter
                      : (logFont.lfPitchAndFamily & 0xF0) == FF_ROMAN ? QFont::Serif
                                                                      : QFont::SansSerif);
    font.setFixedPitch(fixed);
    font.setWeight(logFont.lfWeight <= 0 ? QFont::Normal
                                         : static_cast<QFont::Weight>(std::clamp<LONG>(logFont.lfWeight, 1, 1000)));
    font.setItalic(logFont.lfItalic != 0);
    font.setUnderline(logFont.lfUnderline != 0);
    font.setStrikeOut(logFont.lfStrikeOut != 0);
    if (logFont.lfHeight < 0) {
        font.setPixelSize(-logFont.lfHeight);
    } else {
        // A positive height is the whole cell, leading included.
        const int cell = logFont.lfHeight == 0 ? 16 : logFont.lfHeight;
        font.setPixelSize(cell);
        const int measured = QFontMetrics(font).height();
        if (measured > cell)
            font.setPixelSize(std::max(1, cell * cell / measured));
    }
    return font;
}

// A symbol font's letters are the Greek ones in the places the font gives them.
QString SymbolText(const QString& text) {
    static const char16_t upper[] = u"ΑΒΧΔΕΦΓΗΙϑΚΛΜΝΟΠΘΡΣΤΥςΩΞΨΖ";
    static const char16_t lower[] = u"αβχδεφγηιϕκλμνοπθρστυϖωξψζ";
    QString mapped = text;
    for (QChar& ch : mapped) {
        const char16_t code = ch.unicode();
        if (code >= 'A' && code <= 'Z')
            ch = QChar(upper[code - 'A']);
        else if (code >= 'a' && code <= 'z')
            ch = QChar(lower[code - 'a']);
    }
    return mapped;
}

QString TextOf(LPCTSTR text, int count) {
    if (!text)
        return {};
    return QString::fromUtf8(text, count < 0 ? static_cast<qsizetype>(std::strlen(text)) : count);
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
std::vector<CDrawTarget> TargetsBeneath(QWidget* window) {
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

QRgb RgbOf(COLORREF color) {
    return qRgb(GetRValue(color), GetGValue(color), GetBValue(color)) & 0x00FFFFFFu;
}

// The spans of a one-pixel line from `from` up to, not including, `to`.
void AddLineSpans(std::vector<CPixelSpan>& spans, QPoint from, QPoint to) {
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

}  // namespace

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
    QPoint TextOrigin(int x, int y, const QFontMetrics& metrics, int width) const {
        const UINT align = m_state.textAlign;
        if ((align & TA_CENTER) == TA_CENTER)
            x -= width / 2;
        else if (align & TA_RIGHT)
            x -= width;
        if ((align & TA_BASELINE) == TA_BASELINE)
            return QPoint(x, y);
        if (align & TA_BOTTOM)
            return QPoint(x, y - metrics.descent());
        return QPoint(x, y + metrics.ascent());
    }

    bool Text(int x, int y, const QString& text, const QRect* clipTo, const QRect* opaque) const {
        const QFont font = Font();
        const QFontMetrics metrics = Metrics(font);
        const QString shown = Shown(text);
        const int width = metrics.horizontalAdvance(shown);
        if (m_printer) {
            // Glyphs stay upright whichever way y grows: the text is placed in device
            // coordinates.
            const QTransform map = LogicalToDevice();
            const QPoint base = TextOrigin(map.map(QPoint(x, y)).x(), map.map(QPoint(x, y)).y(), metrics, width);
            m_printer->save();
            if (m_state.clip)
                m_printer->setClipRegion(*m_state.clip);
            if (opaque)
                m_printer->fillRect(map.mapRect(*opaque), ColorOf(m_state.bkColor));
            if (clipTo)
                m_printer->setClipRect(map.mapRect(*clipTo), Qt::IntersectClip);
            if (m_state.bkMode == OPAQUE)
                m_printer->fillRect(QRect(base.x(), base.y() - metrics.ascent(), width, metrics.height()),
                                    ColorOf(m_state.bkColor));
            m_printer->setFont(font);
            m_printer->setPen(ColorOf(m_state.textColor));
            m_printer->drawText(base, shown);
            m_printer->restore();
            return true;
        }
        const QPoint base = TextOrigin(x, y, metrics, width);
        return Paint(QPainter::CompositionMode_SourceOver, [&](QPainter& painter) {
            if (opaque)
                painter.fillRect(*opaque, ColorOf(m_state.bkColor));
            if (clipTo)
                painter.setClipRect(*clipTo, Qt::IntersectClip);
            if (m_state.bkMode == OPAQUE)
                painter.fillRect(QRect(base.x(), base.y() - metrics.ascent(), width, metrics.height()),
                                 ColorOf(m_state.bkColor));
            painter.setFont(font);
            painter.setPen(ColorOf(m_state.textColor));
            painter.drawText(base, shown);
        });
    }
};

CDC::CDC() : m_pImpl(std::make_unique<CDCImpl>()) {
    SelectStockObject(BLACK_PEN);
    SelectStockObject(WHITE_BRUSH);
    SelectStockObject(SYSTEM_FONT);
}

CDC::~CDC() = default;

bool CDC::AttachWindow(CWnd* pWnd, bool forPaint) {
    CWndLink* link = pWnd ? pWnd->m_pLink : nullptr;
    if (!link)
        return false;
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
    link->m_paintErase = false;
    return !pWnd->OnEraseBkgnd(this);
}

BOOL CDC::CreateCompatibleDC(CDC*) {
    if (m_pImpl->m_memory || m_pImpl->m_attached)
        return FALSE;
    m_pImpl->m_memory = true;
    m_pImpl->m_defaultBitmap = std::make_unique<CBitmap>();
    m_pImpl->m_defaultBitmap->CreateCompatibleBitmap(this, 1, 1);
    SelectObject(m_pImpl->m_defaultBitmap.get());
    return TRUE;
}

BOOL CDC::DeleteDC() {
    if (!m_pImpl->m_memory && !m_pImpl->m_attached)
        return FALSE;
    m_pImpl = std::make_unique<CDCImpl>();
    SelectStockObject(BLACK_PEN);
    SelectStockObject(WHITE_BRUSH);
    SelectStockObject(SYSTEM_FONT);
    return TRUE;
}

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
            if (!m_pImpl->m_memory || !bitmap->Image())
                return nullptr;
            previous = state.bitmap;
            state.bitmap = bitmap;
            state.bitmapImage = bitmap->Image();
            break;
        }
        case CGdiObject::Kind::Region: SelectClipRgn(static_cast<CRgn*>(pObject)); break;
    }
    return previous;
}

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
    if (nBkMode != OPAQUE && nBkMode != TRANSPARENT)
        return 0;
    return std::exchange(m_pImpl->m_state.bkMode, nBkMode);
}

int CDC::GetBkMode() const {
    return m_pImpl->m_state.bkMode;
}

int CDC::SetROP2(int nDrawMode) {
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
    return SetViewportOrg(origin.x() + nWidth, origin.y() + nHeight);
}

CPoint CDC::GetViewportOrg() const {
    return CPoint(m_pImpl->m_state.origin.x(), m_pImpl->m_state.origin.y());
}

int CDC::SaveDC() {
    m_pImpl->m_saved.push_back(m_pImpl->m_state);
    return static_cast<int>(m_pImpl->m_saved.size());
}

BOOL CDC::RestoreDC(int nSavedDC) {
    std::vector<DCState>& saved = m_pImpl->m_saved;
    const int count = static_cast<int>(saved.size());
    const int index = nSavedDC > 0 ? nSavedDC - 1 : count + nSavedDC;
    if (nSavedDC == 0 || index < 0 || index >= count)
        return FALSE;
    m_pImpl->m_state = saved[static_cast<std::size_t>(index)];
    saved.resize(static_cast<std::size_t>(index));
    return TRUE;
}

int CDC::GetDeviceCaps(int nIndex) const {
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
        case NUMCOLORS: return -1;
        case HORZRES:
        case VERTRES: {
            const QScreen* screen = QGuiApplication::primaryScreen();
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
        for (const CRect& rect : pRgn->Rects())
            region += ToQRect(rect);
        state.clip = region;
    }
    return RegionKindOf(m_pImpl->DeviceClip());
}

int CDC::IntersectClipRect(int x1, int y1, int x2, int y2) {
    return m_pImpl->ChangeClip([&](const QRegion& clip, const QRect& rect) { return clip & rect; }, x1, y1, x2, y2);
}

int CDC::IntersectClipRect(LPCRECT lpRect) {
    return IntersectClipRect(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
}

int CDC::ExcludeClipRect(int x1, int y1, int x2, int y2) {
    return m_pImpl->ChangeClip([&](const QRegion& clip, const QRect& rect) { return clip - rect; }, x1, y1, x2, y2);
}

int CDC::GetClipBox(LPRECT lpRect) const {
    const QRegion clip = m_pImpl->DeviceClip();
    *lpRect = FromQRect(clip.boundingRect().translated(-m_pImpl->m_state.origin));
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
    return QRect(from, to).normalized().adjusted(-penWidth, -penWidth, penWidth, penWidth);
}

}  // namespace

BOOL CDC::LineTo(int x, int y) {
    const QPoint from = m_pImpl->m_state.position;
    const QPoint to(x, y);
    m_pImpl->m_state.position = to;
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
    if ((!pen || penOp) && (m_pImpl->BrushIsNull(fill) || brushOp)) {
        // A one-pixel outline and a solid inside, each pixel changed once.
        std::vector<CPixelSpan> spans;
        const int inset = pen ? 1 : 0;
        for (int row = rect.top + inset; row < rect.bottom - 1; ++row)
            spans.push_back({row, rect.left + inset, rect.right - 1});
        if (brushOp && !m_pImpl->PixelSpans(*brushOp, spans))
            return FALSE;
        spans.clear();
        if (pen) {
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
        painter.drawEllipse(QRect(rect.left, rect.top, rect.Width() - 1, rect.Height() - 1));
    });
}

BOOL CDC::Ellipse(LPCRECT lpRect) {
    return Ellipse(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
}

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
    for (int row = lpRect->top; row < lpRect->bottom; ++row)
        spans.push_back({row, lpRect->left, lpRect->right});
    m_pImpl->PixelSpans(CPixelOp{CPixelOp::invert, 0}, spans);
}

COLORREF CDC::SetPixel(int x, int y, COLORREF crColor) {
    const bool drawn = m_pImpl->Paint(QPainter::CompositionMode_SourceOver, [&](QPainter& painter) {
        painter.fillRect(QRect(x, y, 1, 1), ColorOf(crColor));
    });
    return drawn ? GetPixel(x, y) : CLR_INVALID;
}

COLORREF CDC::GetPixel(int x, int y) const {
    QPoint at;
    const QImage* image = m_pImpl->ImageAt(QPoint(x, y) + m_pImpl->m_state.origin, &at);
    if (!image)
        return CLR_INVALID;
    const QRgb pixel = image->pixel(at);
    return RGB(qRed(pixel), qGreen(pixel), qBlue(pixel));
}

BOOL CDC::TextOut(int x, int y, LPCTSTR lpszString, int nCount) {
    return m_pImpl->Text(x, y, TextOf(lpszString, nCount), nullptr, nullptr);
}

BOOL CDC::TextOut(int x, int y, const CString& str) {
    return TextOut(x, y, str.c_str(), str.GetLength());
}

BOOL CDC::ExtTextOut(int x, int y, UINT nOptions, LPCRECT lpRect, LPCTSTR lpszString, UINT nCount) {
    std::optional<QRect> rect;
    if (lpRect)
        rect = ToQRect(*lpRect);
    const QRect* opaque = rect && (nOptions & ETO_OPAQUE) ? &*rect : nullptr;
    const QRect* clip = rect && (nOptions & ETO_CLIPPED) ? &*rect : nullptr;
    return m_pImpl->Text(x, y, TextOf(lpszString, static_cast<int>(nCount)), clip, opaque);
}

BOOL CDC::ExtTextOut(int x, int y, UINT nOptions, LPCRECT lpRect, const CString& str) {
    return ExtTextOut(x, y, nOptions, lpRect, str.c_str(), static_cast<UINT>(str.GetLength()));
}

int CDC::DrawText(LPCTSTR lpszString, int nCount, LPRECT lpRect, UINT nFormat) {
    if (!lpRect)
        return 0;
    const QString text = m_pImpl->Shown(TextOf(lpszString, nCount));
    int flags = 0;
    if (nFormat & DT_CENTER)
        flags |= Qt::AlignHCenter;
    else if (nFormat & DT_RIGHT)
        flags |= Qt::AlignRight;
    else
        flags |= Qt::AlignLeft;
    if (nFormat & DT_SINGLELINE) {
        flags |= Qt::TextSingleLine;
        if (nFormat & DT_VCENTER)
            flags |= Qt::AlignVCenter;
        else if (nFormat & DT_BOTTOM)
            flags |= Qt::AlignBottom;
        else
            flags |= Qt::AlignTop;
    } else {
        flags |= Qt::AlignTop;
    }
    if (nFormat & DT_WORDBREAK)
        flags |= Qt::TextWordWrap;
    if (!(nFormat & DT_NOPREFIX))
        flags |= Qt::TextShowMnemonic;
    if (nFormat & DT_NOCLIP)
        flags |= Qt::TextDontClip;
    const QFont font = m_pImpl->Font();
    const QFontMetrics metrics(font);
    const QRect box = ToQRect(*lpRect);
    QRect used = metrics.boundingRect(box, flags, text);
    if (nFormat & DT_SINGLELINE) {
        // One line measures as TextOut does: by advance, one cell high.
        QString shown = text;
        if (!(nFormat & DT_NOPREFIX))
            shown.replace(QRegularExpression("&(.)"), "\\1");
        used.setWidth(metrics.horizontalAdvance(shown));
        used.setHeight(metrics.height());
        if (nFormat & DT_CENTER)
            used.moveLeft(box.left() + (box.width() - used.width()) / 2);
        else if (nFormat & DT_RIGHT)
            used.moveRight(box.right());
        else
            used.moveLeft(box.left());
        if (nFormat & DT_VCENTER)
            used.moveTop(box.top() + (box.height() - used.height()) / 2);
        else if (nFormat & DT_BOTTOM)
            used.moveBottom(box.bottom());
        else
            used.moveTop(box.top());
    }
    if (nFormat & DT_CALCRECT) {
        lpRect->right = lpRect->left + used.width();
        lpRect->bottom = lpRect->top + used.height();
        return used.height();
    }
    m_pImpl->Paint(QPainter::CompositionMode_SourceOver, [&](QPainter& painter) {
        if (!(nFormat & DT_NOCLIP))
            painter.setClipRect(box, Qt::IntersectClip);
        if (m_pImpl->m_state.bkMode == OPAQUE)
            painter.fillRect(used, ColorOf(m_pImpl->m_state.bkColor));
        painter.setFont(font);
        painter.setPen(ColorOf(m_pImpl->m_state.textColor));
        painter.drawText(box, flags, text);
    });
    return used.height();
}

int CDC::DrawText(const CString& str, LPRECT lpRect, UINT nFormat) {
    return DrawText(str.c_str(), str.GetLength(), lpRect, nFormat);
}

CSize CDC::GetTextExtent(LPCTSTR lpszString, int nCount) const {
    const QFontMetrics metrics = m_pImpl->Metrics(m_pImpl->Font());
    return CSize(m_pImpl->ToLogicalX(metrics.horizontalAdvance(m_pImpl->Shown(TextOf(lpszString, nCount)))),
                 m_pImpl->ToLogicalY(metrics.height()));
}

CSize CDC::GetTextExtent(const CString& str) const {
    return GetTextExtent(str.c_str(), str.GetLength());
}

BOOL CDC::GetTextMetrics(TEXTMETRIC* lpMetrics) const {
    if (!lpMetrics)
        return FALSE;
    const QFont font = m_pImpl->Font();
    const QFontMetrics metrics = m_pImpl->Metrics(font);
    const LOGFONT& logFont = m_pImpl->m_state.fontDesc;
    const CDCImpl& impl = *m_pImpl;
    TEXTMETRIC tm{};
    tm.tmAscent = impl.ToLogicalY(metrics.ascent());
    tm.tmDescent = impl.ToLogicalY(metrics.descent());
    tm.tmHeight = tm.tmAscent + tm.tmDescent;
    // The character height the font was asked for; the rest of the cell is leading.
    tm.tmInternalLeading = std::max<LONG>(0, tm.tmHeight - impl.ToLogicalY(font.pixelSize()));
    tm.tmExternalLeading = std::max<LONG>(0, impl.ToLogicalY(metrics.leading()));
    tm.tmAveCharWidth = impl.ToLogicalX(metrics.averageCharWidth());
    tm.tmMaxCharWidth = impl.ToLogicalX(metrics.maxWidth());
    tm.tmWeight = logFont.lfWeight > 0 ? logFont.lfWeight : FW_NORMAL;
    tm.tmItalic = logFont.lfItalic;
    tm.tmUnderlined = logFont.lfUnderline;
    tm.tmStruckOut = logFont.lfStrikeOut;
    // As on Windows, the low bit is set for a variable-pitch font.
    tm.tmPitchAndFamily = static_cast<BYTE>((logFont.lfPitchAndFamily & 0xF0) | (QFontInfo(font).fixedPitch() ? 0 : 1));
    tm.tmCharSet = logFont.lfCharSet;
    *lpMetrics = tm;
    return TRUE;
}

BOOL CDC::BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, DWORD dwRop) {
    QPainter::CompositionMode mode = QPainter::CompositionMode_Source;
    switch (dwRop) {
        case SRCCOPY: break;
        case SRCPAINT: mode = QPainter::RasterOp_SourceOrDestination; break;
        case SRCAND: mode = QPainter::RasterOp_SourceAndDestination; break;
        case SRCINVERT: mode = QPainter::RasterOp_SourceXorDestination; break;
        default: return FALSE;
    }
    QPoint at;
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
    AttachWindow(pWnd, false);
}

CPaintDC::CPaintDC(CWnd* pWnd) : m_pWnd(pWnd) {
    const bool erase = AttachWindow(pWnd, true);
    CRect box;
    GetClipBox(&box);
    m_ps.rcPaint = box;
    m_ps.fErase = erase;
}

void CDC::AttachPrinter(QPainter* painter) {
    m_pImpl->m_printer = painter;
    if (!painter)
        m_pImpl->m_state.mapMode = MM_TEXT;
}

BOOL CDC::IsPrinting() const {
    return m_pImpl->m_printer ? TRUE : FALSE;
}
