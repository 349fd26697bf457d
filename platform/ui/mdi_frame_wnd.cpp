#include "platform/ui/mdi_frame_wnd.h"

#include <QMainWindow>
#include <QMdiArea>

IMPLEMENT_DYNAMIC(CMDIFrameWnd, CFrameWnd)

BOOL CMDIFrameWnd::OnCreateClient() {
    auto* window = qobject_cast<QMainWindow*>(GetWidget());
    if (!window)
        return FALSE;
    window->setCentralWidget(new QMdiArea(window));
    return TRUE;
}
