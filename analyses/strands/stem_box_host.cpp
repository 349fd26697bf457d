/*
 * Hosts a check box above a scrolling pane and ties both to the minimum stem length. A click runs
 * through OnCommand and OnStemBox to the derived class's SetMinStem; the viewer's notification
 * then arrives in OnViewerNotify, which resizes and repaints the pane.
 */
#include "analyses/strands/stem_box_host.h"

#include "analyses/analysis_view_support.h"
#include "app/drawing/colors.h"
#include "platform/core/string_table.h"
#include "platform/ui/dc.h"
#include "platform/ui/gdi_objects.h"
#include "platform/ui/system.h"

IMPLEMENT_DYNAMIC(CStemBoxHostView, CTarnuView)

int CStemBoxHostView::OnCreate() {
    if (CTarnuView::OnCreate() == -1)
        return -1;
    // MakePane is virtual, so it is called here and not in the constructor, where the derived
    // class would not exist yet.
    m_pPane = MakePane();
    if (!m_pPane || !m_pPane->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(), this, kStemPaneId))
        return -1;
    if (!m_stemBox.Create(LookupString(430), WS_CHILD | WS_VISIBLE | BS_CHECKBOX, CRect(), this, kStemBoxId))
        return -1;
    m_stemBox.SetFont(static_cast<CFont*>(GetStockObject(DEFAULT_GUI_FONT)));
    return 0;
}

void CStemBoxHostView::OnSize(UINT nType, int cx, int cy) {
    CTarnuView::OnSize(nType, cx, cy);
    if (nType == SIZE_MINIMIZED || nType == SIZE_MAXSHOW || nType == SIZE_MAXHIDE)
        return;
    // The widget checks let a size message arrive before the children have been created.
    if (m_stemBox.GetWidget())
        m_stemBox.MoveWindow(8, 0, cx, 20);
    // The box takes rows 0 to 19 and the rule rows 20 and 21. In a client area 15 high the pane
    // gets height 0, not -7.
    if (m_pPane && m_pPane->GetWidget())
        m_pPane->MoveWindow(0, 22, cx, std::max(0, cy - 22));
}

void CStemBoxHostView::OnDraw(CDC* pDC) {
    CRect client;
    GetClientRect(&client);
    pDC->FillSolidRect(&client, GetSysColor(COLOR_BTNFACE));
    // An etched rule under the check box.
    CPen grey(PS_SOLID, 1, ColorByIndex(0));
    CPen white(PS_SOLID, 1, ColorByIndex(7));
    CPen* old = pDC->SelectObject(&grey);
    pDC->MoveTo(client.left, 20);
    pDC->LineTo(8 + client.Width(), 20);
    pDC->SelectObject(&white);
    pDC->MoveTo(client.left, 21);
    pDC->LineTo(8 + client.Width(), 21);
    // The old pen goes back before grey and white are destroyed at the end of the scope.
    pDC->SelectObject(old);
}

void CStemBoxHostView::OnInitialUpdate() {
    CTarnuView::OnInitialUpdate();
    m_stemBox.SetCheck(GetMinStem() == 2 ? BST_CHECKED : BST_UNCHECKED);
    if (m_pPane)
        m_pPane->OnInitialUpdate();
}

BOOL CStemBoxHostView::OnCommand(UINT nID) {
    if (nID == kStemBoxId) {
        OnStemBox();
        return TRUE;
    }
    return CTarnuView::OnCommand(nID);
}

void CStemBoxHostView::OnStemBox() {
    // A BS_CHECKBOX button does not toggle by itself, so the state read here is the one before the
    // click.
    if (m_stemBox.GetCheck() == BST_UNCHECKED) {
        m_stemBox.SetCheck(BST_CHECKED);
        SetMinStem(2);
    } else {
        m_stemBox.SetCheck(BST_UNCHECKED);
        SetMinStem(3);
    }
}

void CStemBoxHostView::OnViewerNotify(UINT code, void* record) {
    if (!m_pPane)
        return;
    if (HandleScrollState(m_pPane, code, record))
        return;
    if (code == NOTIFY_RESULTS_CHANGED) {
        const CSize extent = PaneExtent();
        // The number and width of the stems may have changed, so the scroll range is set again
        // before the repaint.
        m_pPane->SetScrollSizes(extent.cx, extent.cy);
        m_pPane->Invalidate();
    }
}
