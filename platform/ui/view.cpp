#include "platform/ui/view.h"

#include <QMainWindow>
#include <QWidget>
#include <algorithm>

#include "platform/ui/document.h"
#include "platform/ui/frame_wnd.h"
#include "platform/ui/wnd_widget.h"

IMPLEMENT_DYNAMIC(CView, CWnd)

CView::CView() = default;

CView::~CView() {
    LeaveFrame();
    if (m_pDocument)
        m_pDocument->RemoveView(this);
}

BOOL CView::Create(CFrameWnd* pFrame, CCreateContext* pContext) {
    QWidget* host = pFrame ? pFrame->GetViewHost() : nullptr;
    if (!host || GetWidget()) {
        delete this;
        return FALSE;
    }
    m_pFrame = pFrame;
    pFrame->m_views.push_back(this);
    if (pContext && pContext->m_pCurrentDoc)
        pContext->m_pCurrentDoc->AddView(this);
    CWndLink* link = CreateViewWidget(host);
    if (auto* window = qobject_cast<QMainWindow*>(host); window && !window->centralWidget())
        window->setCentralWidget(link->Widget());
    // A failed creation has destroyed the view, which deleted itself.
    return AttachWidget(link);
}

CWndLink* CView::CreateViewWidget(QWidget* parent) {
    auto* widget = new CWndWidget<QWidget>(this, parent);
    widget->EnableSurface();
    return widget;
}

void CView::OnInitialUpdate() {
    OnUpdate(nullptr, 0, nullptr);
}

void CView::OnUpdate(CView*, LPARAM, CObject*) {
    Invalidate();
}

void CView::OnActivateView(BOOL, CView*, CView*) {}

BOOL CView::OnCmdMsg(UINT nID, CCmdUI* pCmdUI) {
    if (CWnd::OnCmdMsg(nID, pCmdUI))
        return TRUE;
    return m_pDocument && m_pDocument->OnCmdMsg(nID, pCmdUI);
}

void CView::OnDestroy() {
    LeaveFrame();
    CWnd::OnDestroy();
}

void CView::PostNcDestroy() {
    delete this;
}

void CView::LeaveFrame() {
    if (!m_pFrame)
        return;
    auto& views = m_pFrame->m_views;
    views.erase(std::remove(views.begin(), views.end(), this), views.end());
    if (m_pFrame->m_pViewActive == this)
        m_pFrame->m_pViewActive = nullptr;
    m_pFrame = nullptr;
}
