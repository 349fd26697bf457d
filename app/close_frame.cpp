/*
 * Provides the placeholder frame, which tells its document when it is destroyed, and a view that
 * is just a text label.
 */
#include "app/close_frame.h"

#include <QLabel>
#include <QMdiSubWindow>

#include "app/tarnu_doc.h"
#include "platform/ui/wnd_widget.h"

IMPLEMENT_DYNCREATE(CCloseFrame, CMDIChildWnd)
IMPLEMENT_DYNCREATE(CCloseView, CView)

BOOL CCloseFrame::LoadFrame(UINT nIDResource, CWnd* pParentWnd, CCreateContext* pContext) {
    if (!CMDIChildWnd::LoadFrame(nIDResource, pParentWnd, pContext))
        return FALSE;
    // A caption without system menu, sizing border or buttons.
    if (QWidget* widget = GetWidget())
        widget->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    return TRUE;
}

void CCloseFrame::OnDestroy() {
    if (CTarnuDoc* doc = m_pOwnerDoc) {
        // Cleared before the call, so that a destruction re-entered from the document cannot
        // notify it twice.
        m_pOwnerDoc = nullptr;
        doc->DocumentFrameDestroyed(this);
    }
    CMDIChildWnd::OnDestroy();
}

CWndLink* CCloseView::CreateViewWidget(QWidget* parent) {
    auto* label = new CWndWidget<QLabel>(this, parent);
    // The underlined letters are the menu's mnemonics.
    label->setTextFormat(Qt::RichText);
    label->setText(QStringLiteral("To close this document choose <u>C</u>lose command from the <u>F</u>ile menu."));
    label->setWordWrap(true);
    label->setMargin(12);
    return label;
}
