#include "platform/ui/window_placement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QVariant>
#include <QWidget>
#include <algorithm>
#include <utility>

#include "platform/ui/wnd.h"

namespace {

constexpr const char* kNormalGeometry = "tarnuNormalGeometry";

// Qt keeps no normal geometry for a minimized or maximized child widget (an MDI
// child), so each placed widget remembers the last one it had.
class NormalGeometryKeeper : public QObject {
public:
    explicit NormalGeometryKeeper(QWidget* widget) : QObject(widget), m_widget(widget) {
        Remember();
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_widget && (event->type() == QEvent::Move || event->type() == QEvent::Resize))
            Remember();
        return false;
    }

private:
    void Remember() {
        if (!m_widget->isMinimized() && !m_widget->isMaximized())
            m_widget->setProperty(kNormalGeometry, m_widget->geometry());
    }
    QWidget* m_widget;
};

// A frame's placement is that of its outer widget: an MDI child's is the subwindow.
QWidget* PlacedWidget(const CWnd& wnd) {
    QWidget* widget = wnd.GetWidget();
    if (widget && !widget->isWindow() && !widget->property(kNormalGeometry).isValid())
        new NormalGeometryKeeper(widget);
    return widget;
}

// The wish of a child placed by PlaceInArea, kept as the child's own object.
class AreaPlacer : public QObject {
public:
    AreaPlacer(QWidget* child, std::function<QRect(const QSize&)> place)
        : QObject(child), m_child(child), m_place(std::move(place)), m_given(child->geometry()) {
        setObjectName(QStringLiteral("tarnuAreaPlacer"));
    }
    // FALSE once the child left the place given it.
    bool Apply(const QSize& room) {
        if (m_child->isMinimized() || m_child->isMaximized())
            return true;
        // Until its first place the toolkit may size a waiting child as it likes.
        if (m_placed && m_child->geometry() != m_given)
            return false;
        // Taking the place can move the child on (a frame sizing its parent), which
        // ends the wish and deletes this placer.
        const QPointer<AreaPlacer> self(this);
        m_child->setGeometry(m_place(room));
        if (!self)
            return true;
        m_given = m_child->geometry();
        m_placed = true;
        return true;
    }

private:
    QWidget* m_child;
    std::function<QRect(const QSize&)> m_place;
    QRect m_given;
    bool m_placed = false;
};

// An area's size is its own once it shows with some room.
bool HasRoom(const QWidget* area) {
    return area->isVisible() && area->width() >= 8 && area->height() >= 8;
}

// Watches an area (the parent of MDI children) and places its waiting children.
class AreaWatch : public QObject {
public:
    explicit AreaWatch(QWidget* area) : QObject(area), m_area(area) {
        setObjectName(QStringLiteral("tarnuAreaWatch"));
        area->installEventFilter(this);
    }
    void PlaceChildren() {
        if (!HasRoom(m_area))
            return;
        for (QObject* object : m_area->children()) {
            auto* child = qobject_cast<QWidget*>(object);
            auto* placer =
                child ? child->findChild<AreaPlacer*>(QStringLiteral("tarnuAreaPlacer"), Qt::FindDirectChildrenOnly)
                      : nullptr;
            if (placer && !placer->Apply(m_area->size()))
                delete placer;
        }
    }

protected:
    // After the event: the MDI area places the children it shows for the first time
    // itself, once its own show event is through.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_area && (event->type() == QEvent::Resize || event->type() == QEvent::Show) && !m_queued) {
            m_queued = true;
            QTimer::singleShot(0, this, [this] {
                m_queued = false;
                PlaceChildren();
            });
        }
        return false;
    }

private:
    QWidget* m_area;
    bool m_queued = false;
};

// The rectangle held to what the window can take: inside its parent's client area
// (an MDI child's is the MDI area), a top-level one inside the screens. A stored
// placement may hold any numbers, so the arithmetic is done in 64 bits.
QRect FittedRect(const QWidget* widget, const RECT& stored) {
    QRect area;
    if (!widget->isWindow() && widget->parentWidget())
        area = widget->parentWidget()->rect();
    if (area.width() <= 0 || area.height() <= 0) {
        const QScreen* screen = widget->screen() ? widget->screen() : QGuiApplication::primaryScreen();
        area = screen ? screen->availableVirtualGeometry() : QRect(0, 0, 1024, 768);
    }
    const auto fit = [](qint64 low, qint64 high, qint64 start, qint64 end) {
        const qint64 size = std::clamp<qint64>(end - start, 0, high - low);
        const qint64 at = std::clamp<qint64>(start, low, high - size);
        return std::pair<int, int>(static_cast<int>(at), static_cast<int>(size));
    };
    const auto [x, width] = fit(area.left(), qint64(area.left()) + area.width(), stored.left, stored.right);
    const auto [y, height] = fit(area.top(), qint64(area.top()) + area.height(), stored.top, stored.bottom);
    return QRect(x, y, width, height);
}

QRect NormalGeometry(const QWidget* widget) {
    if (widget->isWindow())
        return widget->normalGeometry().isValid() ? widget->normalGeometry() : widget->geometry();
    const QVariant kept = widget->property(kNormalGeometry);
    return kept.isValid() ? kept.toRect() : widget->geometry();
}

}  // namespace

BOOL GetWindowPlacement(const CWnd& wnd, WINDOWPLACEMENT* lpwndpl) {
    QWidget* widget = PlacedWidget(wnd);
    if (!widget || !lpwndpl)
        return FALSE;
    WINDOWPLACEMENT placement;
    if (widget->isMinimized())
        placement.showCmd = SW_SHOWMINIMIZED;
    else if (widget->isMaximized())
        placement.showCmd = SW_SHOWMAXIMIZED;
    else
        placement.showCmd = SW_SHOWNORMAL;
    const QRect rect = NormalGeometry(widget);
    placement.rcNormalPosition = CRect(rect.x(), rect.y(), rect.x() + rect.width(), rect.y() + rect.height());
    *lpwndpl = placement;
    return TRUE;
}

void PlaceInArea(QWidget* child, std::function<QRect(const QSize& room)> place) {
    QWidget* area = child ? child->parentWidget() : nullptr;
    if (!area)
        return;
    ForgetAreaPlace(child);
    if (!area->findChild<AreaWatch*>(QStringLiteral("tarnuAreaWatch"), Qt::FindDirectChildrenOnly))
        new AreaWatch(area);
    auto* placer = new AreaPlacer(child, std::move(place));
    if (HasRoom(area))
        placer->Apply(area->size());
}

void PlaceInArea(CWnd& child, std::function<CRect(const CSize& room)> place) {
    QWidget* widget = PlacedWidget(child);
    if (!widget || widget->isWindow() || !place)
        return;
    PlaceInArea(widget, [place = std::move(place)](const QSize& room) {
        const CRect rect = place(CSize(room.width(), room.height()));
        return QRect(rect.left, rect.top, rect.Width(), rect.Height());
    });
}

void ForgetAreaPlace(QWidget* child) {
    if (child)
        delete child->findChild<AreaPlacer*>(QStringLiteral("tarnuAreaPlacer"), Qt::FindDirectChildrenOnly);
}

BOOL SetWindowPlacement(CWnd& wnd, const WINDOWPLACEMENT* lpwndpl) {
    QWidget* widget = PlacedWidget(wnd);
    if (!widget || !lpwndpl || lpwndpl->length != kWindowPlacementBytes)
        return FALSE;
    if (widget->isMinimized() || widget->isMaximized())
        widget->showNormal();
    if (!widget->isWindow() && widget->parentWidget()) {
        // Held inside the area, once it has its size (at start-up it is not shown yet).
        const RECT stored = lpwndpl->rcNormalPosition;
        PlaceInArea(widget, [widget, stored](const QSize&) { return FittedRect(widget, stored); });
    } else {
        widget->setGeometry(FittedRect(widget, lpwndpl->rcNormalPosition));
    }
    if (!widget->isWindow())
        widget->setProperty(kNormalGeometry, widget->geometry());
    switch (lpwndpl->showCmd) {
        case SW_HIDE: widget->hide(); break;
        case SW_SHOWMINIMIZED:
        case SW_MINIMIZE:
        case SW_SHOWMINNOACTIVE: widget->showMinimized(); break;
        case SW_SHOWMAXIMIZED: widget->showMaximized(); break;
        default:
            if (widget->isVisible())
                widget->showNormal();
            break;
    }
    return TRUE;
}

void ApplyMinTrackSize(CWnd& wnd, const MINMAXINFO& info) {
    if (QWidget* widget = PlacedWidget(wnd))
        widget->setMinimumSize(std::max<LONG>(0, info.ptMinTrackSize.x), std::max<LONG>(0, info.ptMinTrackSize.y));
}
