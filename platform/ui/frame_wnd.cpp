#include "platform/ui/frame_wnd.h"

#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>

#include "platform/ui/menu_resource.h"
#include "platform/ui/win_app.h"
#include "platform/ui/wnd_widget.h"

IMPLEMENT_DYNAMIC(CFrameWnd, CWnd)

namespace {

using CFrameWidget = CWndWidget<QMainWindow>;

// Works on a menu bar and on a popup alike: both offer addMenu, addAction and
// addSeparator.
template <class Container>
void AddMenuItems(Container* container, const std::vector<MenuItem>& items, CWndLink* link) {
    for (const MenuItem& item : items) {
        if (item.IsSeparator()) {
            container->addSeparator();
        } else if (!item.items.empty()) {
            AddMenuItems(container->addMenu(QString::fromUtf8(item.text.c_str())), item.items, link);
        } else {
            QAction* action = container->addAction(QString::fromUtf8(item.text.c_str()));
            const UINT id = item.id;
            QObject::connect(action, &QAction::triggered, action, [link, id] { link->Command(id); });
        }
    }
}

}  // namespace

BOOL CFrameWnd::LoadFrame(UINT nIDResource, CWnd* pParentWnd) {
    if (GetWidget())
        return FALSE;
    QWidget* parent = pParentWnd ? pParentWnd->GetWidget() : nullptr;
    auto* widget = new CFrameWidget(this, parent);
    if (const MenuResource* menu = FindMenuResource(nIDResource))
        AddMenuItems(widget->menuBar(), *menu, widget);
    widget->statusBar();
    return AttachWidget(widget);
}

BOOL CFrameWnd::OnCmdMsg(UINT nID) {
    if (CWnd::OnCmdMsg(nID))
        return TRUE;
    // Commands the frame does not take go on to the application.
    CWinApp* app = AfxGetApp();
    return app && app->OnCmdMsg(nID);
}

int CFrameWnd::OnCreate() {
    return OnCreateClient() ? 0 : -1;
}

BOOL CFrameWnd::OnCreateClient() {
    return TRUE;
}

void CFrameWnd::PostNcDestroy() {
    delete this;
}
