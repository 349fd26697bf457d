#include "platform/ui/window_placement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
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

BOOL SetWindowPlacement(CWnd& wnd, const WINDOWPLACEMENT* lpwndpl) {
    QWidget* widget = PlacedWidget(wnd);
    if (!widget || !lpwndpl || lpwndpl->length != kWindowPlacementBytes)
        return FALSE;
    const QRect rect = FittedRect(widget, lpwndpl->rcNormalPosition);
    if (widget->isMinimized() || widget->isMaximized())
        widget->showNormal();
    widget->setGeometry(rect);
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
