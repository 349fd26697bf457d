/*
 * Joins a window to a frame and a document and unhooks it again when it goes. Both Create
 * overloads work out a frame and a host widget and hand them to CreateIn, which enters the view in
 * the frame's list and the document before the widget is attached. On the way out, OnDestroy
 * leaves the frame, PostNcDestroy deletes the object, and the destructor leaves the document.
 */
#include "platform/ui/view.h"

#include <QMainWindow>
#include <QPointer>
#include <QWidget>
#include <algorithm>

#include "platform/ui/document.h"
#include "platform/ui/frame_wnd.h"
#include "platform/ui/wnd_widget.h"

IMPLEMENT_DYNAMIC(CView, CWnd)

CView::CView() = default;

CView::~CView() {
    // OnDestroy may have left the frame already; LeaveFrame then finds m_pFrame null and does
    // nothing.
    LeaveFrame();
    if (m_pDocument)
        m_pDocument->RemoveView(this);
}

BOOL CView::Create(CFrameWnd* pFrame, CCreateContext* pContext) {
    QWidget* host = pFrame ? pFrame->GetViewHost() : nullptr;
    return CreateIn(pFrame, host, pContext, 0, 0, nullptr);
}

BOOL CView::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID, CCreateContext* pContext) {
    CFrameWnd* frame = nullptr;
    for (CWnd* wnd = pParentWnd; wnd && !frame; wnd = wnd->GetParent())
        frame = dynamic_cast<CFrameWnd*>(wnd);
    QWidget* host = nullptr;
    // A null parent, or one with no frame at or above it, leaves frame null, and CreateIn then
    // deletes the view.
    if (pParentWnd)
        host = pParentWnd == frame ? frame->GetViewHost() : pParentWnd->GetWidget();
    return CreateIn(frame, host, pContext, nID, dwStyle | WS_CHILD, &rect);
}

BOOL CView::CreateIn(CFrameWnd* pFrame, QWidget* host, CCreateContext* pContext, UINT nID, DWORD dwStyle,
                     const RECT* rect) {
    // A view that already has a widget is refused too. The view is deleted on this path, so
    // callers must not use the pointer after FALSE.
    if (!pFrame || !host || GetWidget()) {
        delete this;
        return FALSE;
    }
    m_pFrame = pFrame;
    pFrame->m_views.push_back(this);
    if (pContext && pContext->m_pCurrentDoc)
        pContext->m_pCurrentDoc->AddView(this);
    CWndLink* link = CreateViewWidget(host);
    QWidget* widget = link->Widget();
    if (rect) {
        link->m_nID = nID;
        link->m_dwStyle = dwStyle;
        const CRect place(*rect);
        // An inverted rectangle gets size 0: left 50 and right 30 give width 0, not -20.
        widget->setGeometry(place.left, place.top, std::max(0, place.Width()), std::max(0, place.Height()));
    } else if (auto* window = qobject_cast<QMainWindow*>(host); window && !window->centralWidget()) {
        window->setCentralWidget(widget);
    }
    // A failed creation has destroyed the view, which deleted itself.
    const QPointer<QWidget> made = widget;
    if (!AttachWidget(link))
        return FALSE;
    // made has turned null if the widget was deleted while it was being attached.
    if (rect && made)
        made->setVisible((dwStyle & WS_VISIBLE) != 0);
    return TRUE;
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
