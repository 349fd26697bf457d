#include "platform/ui/wnd.h"

#include <QWidget>

#include "platform/ui/win_app.h"
#include "platform/ui/wnd_widget.h"

IMPLEMENT_DYNAMIC(CWnd, CCmdTarget)

void CWndLink::Command(UINT nID) {
    if (m_owner)
        m_owner->OnCommand(nID);
}

void CWndLink::Resized() {
    if (!m_owner)
        return;
    QWidget* widget = Widget();
    UINT type = SIZE_RESTORED;
    if (widget->isMinimized())
        type = SIZE_MINIMIZED;
    else if (widget->isMaximized())
        type = SIZE_MAXIMIZED;
    m_owner->OnSize(type, widget->width(), widget->height());
}

void CWndLink::CloseRequested() {
    if (m_owner)
        m_owner->OnClose();
}

void CWndLink::WidgetDeleted() {
    if (m_owner)
        m_owner->EndWindow(true);
}

CWnd::CWnd() = default;

CWnd::~CWnd() {
    if (CWinApp* app = AfxGetApp(); app && app->m_pMainWnd == this)
        app->m_pMainWnd = nullptr;
    // A window dropped without DestroyWindow: no handlers run from a destructor.
    if (m_pLink) {
        m_pLink->Detach();
        m_pLink->Widget()->deleteLater();
        m_pLink = nullptr;
    }
}

QWidget* CWnd::GetWidget() const {
    return m_pLink ? m_pLink->Widget() : nullptr;
}

BOOL CWnd::AttachWidget(CWndLink* link) {
    if (!link || m_pLink)
        return FALSE;
    m_pLink = link;
    if (OnCreate() == -1) {
        DestroyWindow();
        return FALSE;
    }
    return TRUE;
}

BOOL CWnd::DestroyWindow() {
    if (!m_pLink)
        return FALSE;
    EndWindow(false);
    return TRUE;
}

void CWnd::EndWindow(bool widgetBeingDeleted) {
    OnDestroy();
    CWndLink* link = m_pLink;
    m_pLink = nullptr;
    link->Detach();
    if (!widgetBeingDeleted) {
        // Deferred: the call may come from inside one of the widget's own events.
        QWidget* widget = link->Widget();
        widget->hide();
        widget->deleteLater();
    }
    CWinApp* app = AfxGetApp();
    if (app && app->m_pMainWnd == this) {
        app->m_pMainWnd = nullptr;
        AfxPostQuitMessage(0);
    }
    PostNcDestroy();
}

void CWnd::SetWindowText(const char* text) {
    if (QWidget* widget = GetWidget())
        widget->setWindowTitle(QString::fromUtf8(text ? text : ""));
}

CString CWnd::GetWindowText() const {
    const QWidget* widget = GetWidget();
    return widget ? CString(widget->windowTitle().toStdString()) : CString();
}

BOOL CWnd::ShowWindow(int nCmdShow) {
    QWidget* widget = GetWidget();
    if (!widget)
        return FALSE;
    const BOOL wasVisible = widget->isVisible();
    switch (nCmdShow) {
        case SW_HIDE: widget->hide(); break;
        case SW_SHOWNORMAL: widget->showNormal(); break;
        case SW_SHOWMINIMIZED: widget->showMinimized(); break;
        case SW_SHOWMAXIMIZED: widget->showMaximized(); break;
        default: widget->show(); break;
    }
    return wasVisible;
}

BOOL CWnd::IsWindowVisible() const {
    const QWidget* widget = GetWidget();
    return widget && widget->isVisible();
}

void CWnd::UpdateWindow() {
    if (QWidget* widget = GetWidget(); widget && widget->isVisible())
        widget->repaint();
}

BOOL CWnd::OnCommand(UINT nID) {
    return OnCmdMsg(nID);
}

int CWnd::OnCreate() {
    return 0;
}

void CWnd::OnSize(UINT, int, int) {}

void CWnd::OnClose() {
    DestroyWindow();
}

void CWnd::OnDestroy() {}

void CWnd::PostNcDestroy() {}
