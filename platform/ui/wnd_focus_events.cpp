// Focus events of a window: OnSetFocus and OnKillFocus with the window on the other side.
#include <QApplication>
#include <QPointer>
#include <QWidget>

#include "platform/ui/wnd.h"
#include "platform/ui/wnd_widget.h"

namespace {

// The widget that lost the focus last, for the next OnSetFocus.
QPointer<QWidget> g_lastFocusOut;

}  // namespace

void CWndLink::DeliverFocus(CWnd* owner, QEvent* event, const std::function<void()>& base) {
    if (event->type() == QEvent::FocusIn) {
        CWnd* old = CWnd::FromWidget(g_lastFocusOut.data());
        Handle([&] { owner->OnSetFocus(old == owner ? nullptr : old); }, base);
        return;
    }
    g_lastFocusOut = Widget();
    CWnd* next = CWnd::FromWidget(QApplication::focusWidget());
    Handle([&] { owner->OnKillFocus(next == owner ? nullptr : next); }, base);
}
