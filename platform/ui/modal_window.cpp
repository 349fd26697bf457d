/*
 * Shows a window application-modal, waits in its modal loop and hides it afterwards.
 */
#include "platform/ui/modal_window.h"

#include <QWidget>

#include "platform/ui/wnd.h"

int RunModalWindow(CWnd& window) {
    QWidget* widget = window.GetWidget();
    if (!widget)
        return -1;
    widget->setWindowModality(Qt::ApplicationModal);
    widget->show();
    widget->raise();
    const int result = window.RunModalLoop();
    // Asked for again, because the widget may have been destroyed while the loop ran.
    if (QWidget* still = window.GetWidget())
        still->hide();
    return result;
}
