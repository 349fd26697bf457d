#include "platform/ui/mdi_child_wnd.h"

#include <algorithm>

#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "platform/ui/document.h"
#include "platform/ui/mdi_frame_wnd.h"
#include "platform/ui/view.h"
#include "platform/ui/win_app.h"
#include "platform/ui/window_placement.h"
#include "platform/ui/wnd_widget.h"

IMPLEMENT_DYNCREATE(CMDIChildWnd, CFrameWnd)

namespace {

using CChildWidget = CWndWidget<QMdiSubWindow>;

Qt::WindowFlags SubWindowFlags(DWORD style) {
    Qt::WindowFlags flags = Qt::SubWindow | Qt::CustomizeWindowHint;
    if ((style & WS_CAPTION) == WS_CAPTION)
        flags |= Qt::WindowTitleHint;
    if (style & WS_SYSMENU)
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (style & WS_MINIMIZEBOX)
        flags |= Qt::WindowMinimizeButtonHint;
    if (style & WS_MAXIMIZEBOX)
        flags |= Qt::WindowMaximizeButtonHint;
    return flags;
}

// A child made with no size of its own gets the system's default place, as the
// framework's default window rectangle: three quarters of the area, each new one a
// step down and to the right of the one before. A frame that sizes or places itself
// afterwards (a stored placement, a form that fits its frame) overrides it. The
// steps count the children made in the area, not those still open. A child made
// while the main window is still hidden takes its place once the area has its size.
void PlaceByDefault(QMdiArea& area, QMdiSubWindow& subWindow) {
    const int made = area.property("tarnuChildrenMade").toInt();
    area.setProperty("tarnuChildrenMade", made + 1);
    PlaceInArea(&subWindow, [made](const QSize& room) {
        constexpr int kStep = 24;
        const QSize size(room.width() * 3 / 4, room.height() * 3 / 4);
        const int steps = std::max(1, std::min(room.width() - size.width(), room.height() - size.height()) / kStep + 1);
        const int offset = (made % steps) * kStep;
        return QRect(offset, offset, size.width(), size.height());
    });
}

}  // namespace

BOOL CMDIChildWnd::LoadFrame(UINT nIDResource, CWnd* pParentWnd, CCreateContext* pContext) {
    if (GetWidget())
        return FALSE;
    auto* mdiFrame = dynamic_cast<CMDIFrameWnd*>(pParentWnd);
    if (!mdiFrame && AfxGetApp())
        mdiFrame = dynamic_cast<CMDIFrameWnd*>(AfxGetApp()->m_pMainWnd);
    QMdiArea* area = mdiFrame ? mdiFrame->GetMDIClient() : nullptr;
    if (!area || mdiFrame->m_bDestroying) {
        delete this;
        return FALSE;
    }
    CREATESTRUCT cs;
    cs.style = WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE;
    const DWORD defaultStyle = cs.style;
    if (!PreCreateWindow(cs)) {
        delete this;
        return FALSE;
    }
    m_pMDIFrame = mdiFrame;
    m_nIDResource = nIDResource;
    auto* subWindow = new CChildWidget(this);
    subWindow->setWidget(new QMainWindow);
    area->addSubWindow(subWindow);
    PlaceByDefault(*area, *subWindow);
    if (cs.style != defaultStyle)
        subWindow->setWindowFlags(SubWindowFlags(cs.style));
    subWindow->hide();
    m_pCreateContext = pContext;
    const BOOL made = AttachWidget(subWindow);
    if (made)
        m_pCreateContext = nullptr;
    return made;
}

BOOL CMDIChildWnd::PreCreateWindow(CREATESTRUCT&) {
    return TRUE;
}

QWidget* CMDIChildWnd::GetViewHost() const {
    auto* subWindow = qobject_cast<QMdiSubWindow*>(GetWidget());
    return subWindow ? subWindow->widget() : nullptr;
}

void CMDIChildWnd::MDIActivate() {
    if (m_pMDIFrame)
        m_pMDIFrame->MDIActivate(this);
}

void CMDIChildWnd::ActivateFrame(int nCmdShow) {
    QWidget* widget = GetWidget();
    if (!widget)
        return;
    if (nCmdShow == -1) {
        if (!widget->isVisible())
            widget->show();
    } else {
        ShowWindow(nCmdShow);
    }
    MDIActivate();
}

void CMDIChildWnd::OnUpdateFrameTitle(BOOL bAddToTitle) {
    CDocument* doc = GetActiveDocument();
    if (bAddToTitle && doc)
        SetWindowText(doc->GetTitle());
    if (m_pMDIFrame && m_pMDIFrame->MDIGetActive() == this)
        m_pMDIFrame->OnUpdateFrameTitle(TRUE);
}

BOOL CMDIChildWnd::OnCmdMsg(UINT nID, CCmdUI* pCmdUI) {
    if (m_pViewActive && m_pViewActive->OnCmdMsg(nID, pCmdUI))
        return TRUE;
    return CWnd::OnCmdMsg(nID, pCmdUI);
}

void CMDIChildWnd::OnMDIActivate(BOOL, CMDIChildWnd*, CMDIChildWnd*) {}

void CMDIChildWnd::OnClose() {
    CDocument* doc = GetActiveDocument();
    if (doc && !doc->CanCloseFrame(this))
        return;
    if (doc && doc->m_bAutoDelete) {
        bool otherFrame = false;
        for (POSITION pos = doc->GetFirstViewPosition(); pos && !otherFrame;)
            otherFrame = doc->GetNextView(pos)->GetParentFrame() != this;
        if (!otherFrame) {
            doc->OnCloseDocument();
            return;
        }
    }
    DestroyWindow();
}

void CMDIChildWnd::OnDestroy() {
    CFrameWnd::OnDestroy();
    auto* subWindow = qobject_cast<QMdiSubWindow*>(GetWidget());
    if (QMdiArea* area = subWindow ? subWindow->mdiArea() : nullptr) {
        // Hidden first: taken out of the area it would show as a window of its own.
        subWindow->hide();
        area->removeSubWindow(subWindow);
    }
    if (m_pMDIFrame)
        m_pMDIFrame->OnActiveChildChanged();
}
