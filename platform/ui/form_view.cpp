/*
 * Lays out a scrolling view from a dialog template and keeps its child controls in step with the
 * scroll position. Creation makes the template's controls, the initial update measures the area
 * they cover to set the scroll range, and a later scroll moves the same children by hand. Scroll
 * bars are left out of both passes, because they are not part of the content.
 */
#include "platform/ui/form_view.h"

#include <QWidget>
#include <algorithm>

#include "platform/ui/dialog_template.h"
#include "platform/ui/wnd_widget.h"

IMPLEMENT_DYNAMIC(CFormView, CScrollView)

namespace {

// Room kept right of and below the controls, as a dialog's margin.
constexpr int kFormMargin = 7;

}  // namespace

CFormView::CFormView(UINT nIDTemplate) : m_nIDTemplate(nIDTemplate) {}

int CFormView::OnCreate() {
    // An id without a template is no failure, and creation goes on with the base. Controls that
    // cannot be made stop it with -1.
    if (const DialogTemplate* dialogTemplate = FindDialogTemplate(m_nIDTemplate)) {
        SetDialogFont(this);
        if (!CreateTemplateControls(this, *dialogTemplate, m_controls,
                                    [this](const DialogControl& control) { return GetControlObject(control); }))
            return -1;
    }
    return CScrollView::OnCreate();
}

CWnd* CFormView::GetControlObject(const DialogControl&) {
    return nullptr;
}

BOOL CFormView::PreTranslateMessage(MSG* pMsg) {
    return PreTranslateInput(pMsg);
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
    // The content starts at 0,0, so the right and bottom edges alone give its size: a control at x
    // 10, 50 wide, ends at 60 and makes the content 67 wide.
    const CSize total = area.IsRectEmpty() ? CSize() : CSize(area.right + kFormMargin, area.bottom + kFormMargin);
    SetScrollSizes(MM_TEXT, total);
    CScrollView::OnInitialUpdate();
}

void CFormView::ScrollContent(CSize delta, const CRect& view) {
    CScrollView::ScrollContent(delta, view);
    QWidget* widget = GetWidget();
    if (!widget)
        return;
    // Direct children are enough: a widget inside one of them travels with its parent, and moving
    // it too would shift it twice.
    for (QWidget* child : widget->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        auto* link = dynamic_cast<CWndLink*>(child);
        if (link && link->Owner() && !dynamic_cast<CScrollBar*>(link->Owner()))
            child->move(child->pos() + QPoint(delta.cx, delta.cy));
    }
}

void CFormView::ScrollToControl(CWnd* pCtrl) {
    QWidget* widget = GetWidget();
    QWidget* control = pCtrl ? pCtrl->GetWidget() : nullptr;
    if (!widget || !control || !widget->isAncestorOf(control))
        return;
    CRect view;
    GetViewClientRect(view);
    // The control's rectangle in content coordinates: the children move as the view scrolls.
    const QPoint at = control->mapTo(widget, QPoint(0, 0));
    const CPoint position = GetScrollPosition();
    const LONG left = at.x() - view.left + position.x;
    const LONG top = at.y() - view.top + position.y;
    const auto shown = [](LONG from, LONG size, LONG start, LONG length) {
        // With 100 shown from 0, a control at 150 of size 20 moves the start to 70. One of size
        // 200 would give 250, so the minimum falls back to 150 and shows its beginning.
        if (start + size > from + length)
            from = start + size - length;
        return std::min(from, start);
    };
    const CPoint target(shown(position.x, control->width(), left, view.Width()),
                        shown(position.y, control->height(), top, view.Height()));
    if (target.x != position.x || target.y != position.y)
        ScrollToPosition(target);
}
