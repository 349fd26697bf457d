// Mouse events of a window: buttons, moves, the wheel and the context menu.
#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QWheelEvent>

#include "platform/ui/wnd.h"
#include "platform/ui/wnd_events.h"
#include "platform/ui/wnd_widget.h"

// Turns Qt mouse, wheel and context menu events into calls of the window's virtual handlers. The
// Deliver functions convert position, buttons and modifiers, then call the handler through Handle,
// which keeps the widget's own handling at hand for CWnd::Default while the handler runs. Button
// and wheel events share one conversion to MK_ flags, which combines bits: left button with Shift
// gives 0x0001 | 0x0004 = 0x0005.
UINT MouseFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
    UINT flags = 0;
    if (buttons & Qt::LeftButton)
        flags |= MK_LBUTTON;
    if (buttons & Qt::RightButton)
        flags |= MK_RBUTTON;
    if (buttons & Qt::MiddleButton)
        flags |= MK_MBUTTON;
    if (modifiers & Qt::ShiftModifier)
        flags |= MK_SHIFT;
    if (modifiers & Qt::ControlModifier)
        flags |= MK_CONTROL;
    return flags;
}

void CWndLink::DeliverMouse(CWnd* owner, QEvent* event, const std::function<void()>& base) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    const CPoint point(mouse->position().toPoint().x(), mouse->position().toPoint().y());
    // The flags tell the buttons held after the event, as on Windows.
    const UINT flags = MouseFlags(mouse->buttons(), mouse->modifiers());
    // button() is the one button that changed, while buttons() holds those still down: releasing
    // left with right held calls OnLButtonUp with MK_RBUTTON alone.
    const bool left = mouse->button() == Qt::LeftButton;
    const bool right = mouse->button() == Qt::RightButton;
    Handle(
        [&] {
            switch (event->type()) {
                case QEvent::MouseMove: owner->OnMouseMove(flags, point); break;
                case QEvent::MouseButtonPress:
                    // Other buttons have no handler, so the widget's own handling runs directly.
                    if (left)
                        owner->OnLButtonDown(flags, point);
                    else if (right)
                        owner->OnRButtonDown(flags, point);
                    else
                        base();
                    break;
                case QEvent::MouseButtonRelease:
                    if (left)
                        owner->OnLButtonUp(flags, point);
                    else if (right)
                        owner->OnRButtonUp(flags, point);
                    else
                        base();
                    break;
                // Double clicks land here; only the left button has a handler for them.
                default:
                    if (left)
                        owner->OnLButtonDblClk(flags, point);
                    else
                        base();
                    break;
            }
        },
        base);
}

void CWndLink::DeliverContextMenu(CWnd* owner, QEvent* event, const std::function<void()>& base) {
    auto* menu = static_cast<QContextMenuEvent*>(event);
    const CPoint point(menu->globalPos().x(), menu->globalPos().y());
    // Accepted before the handler runs, so that an ignore() from the widget's own handling stands
    // and the event goes on to the parent.
    event->accept();
    Handle([&] { owner->OnContextMenu(owner, point); }, base);
}

void CWndLink::DeliverWheel(CWnd* owner, QEvent* event, const std::function<void()>& base) {
    auto* wheel = static_cast<QWheelEvent*>(event);
    const QPoint global = wheel->globalPosition().toPoint();
    // Qt's angle steps are Windows' wheel steps: 120 a notch.
    const QPoint angle = wheel->angleDelta();
    // A purely horizontal turn still scrolls: (120, 0) gives 120, but (120, -240) gives -240.
    const int delta = angle.y() != 0 ? angle.y() : angle.x();
    const UINT flags = MouseFlags(wheel->buttons(), wheel->modifiers());
    Handle([&] { owner->OnMouseWheel(flags, static_cast<short>(delta), CPoint(global.x(), global.y())); }, base);
}
