#include "platform/ui/mdi_frame_wnd.h"

#include <algorithm>
#include <vector>

#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "platform/ui/cmd_ui.h"
#include "platform/ui/framework_ids.h"
#include "platform/ui/mdi_child_wnd.h"
#include "platform/ui/menu_resource.h"
#include "platform/ui/wnd_widget.h"

IMPLEMENT_DYNAMIC(CMDIFrameWnd, CFrameWnd)

namespace {

CMDIChildWnd* ChildOf(QMdiSubWindow* subWindow) {
    auto* link = dynamic_cast<CWndLink*>(subWindow);
    return link ? dynamic_cast<CMDIChildWnd*>(link->Owner()) : nullptr;
}

// Cascade steps the children down and to the right, each keeping its size as far
// as the area holds it from its new corner (the toolkit's own cascade would shrink
// every window to its size hint); the steps start again at the top once a window
// would be left less than half the area.
void CascadeChildren(QMdiArea& area) {
    constexpr int kStep = 24;
    const QSize room = area.viewport()->size();
    int offset = 0;
    for (QMdiSubWindow* subWindow : area.subWindowList(QMdiArea::CreationOrder)) {
        if (subWindow->isMinimized() || !subWindow->isVisible())
            continue;
        if (subWindow->isMaximized())
            subWindow->showNormal();
        if (offset > 0 && (room.width() - offset < room.width() / 2 || room.height() - offset < room.height() / 2))
            offset = 0;
        const QSize size = subWindow->size();
        subWindow->setGeometry(offset, offset, std::max(1, std::min(size.width(), room.width() - offset)),
                               std::max(1, std::min(size.height(), room.height() - offset)));
        subWindow->raise();
        offset += kStep;
    }
}

// Cascade and Tile place the children that are not minimized; Arrange Icons lines
// the minimized ones up along the bottom of the area, left to right.
void ArrangeChildren(QMdiArea& area, UINT nID) {
    if (nID == ID_WINDOW_CASCADE) {
        CascadeChildren(area);
        return;
    }
    if (nID == ID_WINDOW_TILE_HORZ) {
        area.tileSubWindows();
        return;
    }
    int left = 0;
    const int bottom = area.viewport()->height();
    for (QMdiSubWindow* subWindow : area.subWindowList(QMdiArea::CreationOrder)) {
        if (!subWindow->isMinimized() || !subWindow->isVisible())
            continue;
        const QSize size = subWindow->size();
        if (left > 0 && left + size.width() > area.viewport()->width())
            left = 0;
        subWindow->move(left, bottom - size.height());
        left += size.width();
    }
}

}  // namespace

BOOL CMDIFrameWnd::OnCreateClient() {
    auto* window = qobject_cast<QMainWindow*>(GetWidget());
    if (!window)
        return FALSE;
    auto* area = new QMdiArea(window);
    window->setCentralWidget(area);
    QObject::connect(area, &QMdiArea::subWindowActivated, area, [this] { OnActiveChildChanged(); });
    // The area takes the focus from a child before the child hears that it lost the
    // activation; what it had is kept for it.
    QObject::connect(qApp, &QApplication::focusChanged, area, [this](QWidget* old, QWidget*) {
        CMDIChildWnd* active = m_lastActiveChild.Get();
        QWidget* window = active ? active->GetWidget() : nullptr;
        if (old && window && window->isAncestorOf(old))
            m_lastChildFocus = CWnd::FromWidget(old);
    });
    return TRUE;
}

QMdiArea* CMDIFrameWnd::GetMDIClient() const {
    auto* window = qobject_cast<QMainWindow*>(GetWidget());
    return window ? qobject_cast<QMdiArea*>(window->centralWidget()) : nullptr;
}

void CMDIFrameWnd::GetMDIClientRect(LPRECT lpRect) const {
    const QMdiArea* area = GetMDIClient();
    const QSize size = area ? area->viewport()->size() : QSize();
    *lpRect = CRect(0, 0, size.width(), size.height());
}

void CMDIFrameWnd::MDIActivate(CWnd* pWndActivate) {
    QMdiArea* area = GetMDIClient();
    auto* subWindow = pWndActivate ? qobject_cast<QMdiSubWindow*>(pWndActivate->GetWidget()) : nullptr;
    if (!area || !subWindow || subWindow->mdiArea() != area)
        return;
    if (area->currentSubWindow() == subWindow)
        OnActiveChildChanged();
    else
        area->setActiveSubWindow(subWindow);
}

std::vector<CMDIChildWnd*> CMDIFrameWnd::GetChildrenInStackingOrder() const {
    std::vector<CMDIChildWnd*> children;
    if (QMdiArea* area = GetMDIClient())
        for (QMdiSubWindow* subWindow : area->subWindowList(QMdiArea::StackingOrder))
            if (CMDIChildWnd* child = ChildOf(subWindow))
                children.push_back(child);
    return children;
}

CMDIChildWnd* CMDIFrameWnd::MDIGetActive() const {
    QMdiArea* area = GetMDIClient();
    QMdiSubWindow* current = area ? area->currentSubWindow() : nullptr;
    return current ? ChildOf(current) : nullptr;
}

void CMDIFrameWnd::MDIDestroy(CWnd* pWnd) {
    if (pWnd)
        pWnd->DestroyWindow();
}

CFrameWnd* CMDIFrameWnd::GetActiveFrame() {
    CMDIChildWnd* child = MDIGetActive();
    return child ? static_cast<CFrameWnd*>(child) : this;
}

CDocument* CMDIFrameWnd::GetActiveDocument() {
    CMDIChildWnd* child = MDIGetActive();
    return child ? child->GetActiveDocument() : CFrameWnd::GetActiveDocument();
}

BOOL CMDIFrameWnd::OnCmdMsg(UINT nID, CCmdUI* pCmdUI) {
    if (CMDIChildWnd* child = MDIGetActive(); child && child->OnCmdMsg(nID, pCmdUI))
        return TRUE;
    if (nID == ID_WINDOW_CASCADE || nID == ID_WINDOW_TILE_HORZ || nID == ID_WINDOW_ARRANGE) {
        QMdiArea* area = GetMDIClient();
        if (pCmdUI) {
            pCmdUI->Enable(area && !area->subWindowList().isEmpty());
            return TRUE;
        }
        if (area)
            ArrangeChildren(*area, nID);
        return TRUE;
    }
    return CFrameWnd::OnCmdMsg(nID, pCmdUI);
}

void CMDIFrameWnd::OnActiveChildChanged() {
    if (m_bDestroying || !GetWidget())
        return;
    CMDIChildWnd* child = MDIGetActive();
    const UINT childMenu = child ? child->GetResourceId() : 0;
    ShowMenu(child && FindMenuResource(childMenu) ? childMenu : m_nIDResource);
    OnUpdateFrameTitle(TRUE);
    CMDIChildWnd* previous = m_lastActiveChild.Get();
    if (previous == child)
        return;
    m_lastActiveChild = {};
    if (previous && previous->GetWidget())
        previous->OnMDIActivate(FALSE, child, previous);
    m_lastChildFocus = {};
    // The one that lost it may have closed the other meanwhile.
    CTargetRef<CMDIChildWnd> next(child);
    if (CMDIChildWnd* active = next.Get(); active && active->GetWidget() && !m_bDestroying) {
        m_lastActiveChild = active;
        active->OnMDIActivate(TRUE, active, previous);
    }
}

CWnd* CMDIFrameWnd::GetLastChildFocus() const {
    return m_lastChildFocus.Get();
}

void CMDIFrameWnd::OnDestroy() {
    m_bDestroying = true;
    if (QMdiArea* area = GetMDIClient()) {
        // A child's going may open another (a document's placeholder); the frame
        // refuses new children from here on, so the loop ends.
        // One child's going may take others with it.
        std::vector<CTargetRef<CMDIChildWnd>> children;
        for (QMdiSubWindow* subWindow : area->subWindowList())
            if (CMDIChildWnd* child = ChildOf(subWindow))
                children.emplace_back(child);
        for (const CTargetRef<CMDIChildWnd>& ref : children)
            if (CMDIChildWnd* child = LiveWindow(ref))
                child->DestroyWindow();
    }
    CFrameWnd::OnDestroy();
}
