/*
 * Creates a child body for a header pane and keeps it under the header strip; a derived class
 * picks the body through MakeHostedBody.
 */
#include "search/restriction/restriction_pane_host.h"

#include <algorithm>

#include "search/restriction/restriction_viewers.h"

IMPLEMENT_DYNAMIC(CRestrPaneHost, CTarnuView)

CString NumberText(LONG value) {
    CString text;
    text.Format("%ld", static_cast<long>(value));
    return text;
}

CRestrictionResultViewer* CRestrPaneHost::Viewer() const {
    return FindRestrictionViewer(this);
}

int CRestrPaneHost::OnCreate() {
    if (CTarnuView::OnCreate() == -1)
        return -1;
    m_pHostedBody = MakeHostedBody();
    if (!m_pHostedBody || !m_pHostedBody->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(), this, kBodyId))
        return -1;
    return 0;
}

void CRestrPaneHost::PlaceBody() {
    if (!m_pHostedBody || !m_pHostedBody->GetWidget())
        return;
    CRect client;
    GetClientRect(&client);
    // A pane shorter than its header gives the body height 0: a client height of 10 under a header
    // of 18 would otherwise yield -8.
    m_pHostedBody->MoveWindow(0, m_headerHeight, client.Width(), std::max(client.Height() - m_headerHeight, 0));
}

void CRestrPaneHost::OnSize(UINT nType, int cx, int cy) {
    CTarnuView::OnSize(nType, cx, cy);
    // Until m_initialized is set, m_headerHeight may still be unmeasured.
    if (m_initialized && nType != SIZE_MINIMIZED && nType != SIZE_MAXSHOW && nType != SIZE_MAXHIDE)
        PlaceBody();
}
