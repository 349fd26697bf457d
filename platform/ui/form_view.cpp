#include "platform/ui/form_view.h"

#include <QWidget>

#include "platform/ui/wnd_widget.h"

IMPLEMENT_DYNAMIC(CFormView, CScrollView)

namespace {

// Room kept right of and below the controls, as a dialog's margin.
constexpr int kFormMargin = 7;

}  // namespace

CFormView::CFormView(UINT nIDTemplate) : m_nIDTemplate(nIDTemplate) {}

BOOL CFormView::UpdateData(BOOL bSaveAndValidate) {
    return DoDataExchange(bSaveAndValidate);
}

BOOL CFormView::DoDataExchange(BOOL) {
    return TRUE;
}

void CFormView::OnInitialUpdate() {
    CRect area;
    if (QWidget* widget = GetWidget()) {
        for (QWidget* child : widget->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            auto* link = dynamic_cast<CWndLink*>(child);
            if (!link || !link->Owner() || dynamic_cast<CScrollBar*>(link->Owner()))
                continue;
            const QRect rect = child->geometry();
            area |= CRect(rect.x(), rect.y(), rect.x() + rect.width(), rect.y() + rect.height());
        }
    }
    const CSize total = area.IsRectEmpty() ? CSize() : CSize(area.right + kFormMargin, area.bottom + kFormMargin);
    SetScrollSizes(MM_TEXT, total);
    CScrollView::OnInitialUpdate();
}
