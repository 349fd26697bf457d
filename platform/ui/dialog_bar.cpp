/*
 * Puts a panel of template controls into a main window's toolbar area. Create wraps the bar's
 * widget in a host QToolBar, and docking, showing and hiding then act on that host, while the
 * controls live in the widget inside it. Calls that need the host do nothing to it while m_pHost
 * is null, before Create has succeeded. Commands from the controls are passed to the owner, and
 * OnUpdateCmdUI lets the target frame enable or disable the push buttons.
 */
#include "platform/ui/dialog_bar.h"

#include <QLayout>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QToolBar>

#include "platform/ui/cmd_ui.h"
#include "platform/ui/dialog_template.h"
#include "platform/ui/frame_wnd.h"
#include "platform/ui/wnd_widget.h"

IMPLEMENT_DYNAMIC(CDialogBar, CControlBar)

namespace {

// Any value other than exactly one of the bottom, left or right bits gives the top area.
Qt::ToolBarArea AreaOf(DWORD side) {
    switch (side) {
        case CBRS_ALIGN_BOTTOM: return Qt::BottomToolBarArea;
        case CBRS_ALIGN_LEFT: return Qt::LeftToolBarArea;
        case CBRS_ALIGN_RIGHT: return Qt::RightToolBarArea;
        default: return Qt::TopToolBarArea;
    }
}

}  // namespace

CDialogBar::CDialogBar() = default;

CDialogBar::~CDialogBar() {
    // The host toolbar goes with the frame's window; only this bar's part is let go.
    if (GetWidget())
        DestroyWindow();
}

BOOL CDialogBar::Create(CWnd* pParentWnd, UINT nIDTemplate, UINT nStyle, UINT nID) {
    auto* frame = dynamic_cast<CFrameWnd*>(pParentWnd);
    const DialogTemplate* dialogTemplate = FindDialogTemplate(nIDTemplate);
    // A main frame is a main window; a child frame holds one in its subwindow.
    QWidget* frameWidget = frame ? frame->GetWidget() : nullptr;
    auto* window = qobject_cast<QMainWindow*>(frameWidget);
    if (auto* subWindow = qobject_cast<QMdiSubWindow*>(frameWidget))
        window = qobject_cast<QMainWindow*>(subWindow->widget());
    // Everything is checked before the first allocation, so a refusal here leaves nothing to undo.
    if (GetWidget() || !dialogTemplate || !window)
        return FALSE;
    m_pHost = new QToolBar(window);
    m_pHost->setMovable(false);
    m_pHost->setFloatable(false);
    auto* widget = new CWndWidget<QWidget>(this, m_pHost);
    widget->m_nID = nID;
    // A dialog bar always shows once made, whatever the style says (the framework
    // shows it as it sizes it); ShowControlBar hides it.
    widget->m_dwStyle = WS_CHILD | WS_VISIBLE;
    widget->EnableSurface();
    // The bar's own style leaves out the two window bits, which the widget carries itself.
    m_dwStyle = nStyle & ~(WS_CHILD | WS_VISIBLE);
    // Deleting the host also deletes child widgets still in it. The pointer is cleared because the
    // other methods test it to learn whether a host exists.
    if (!AttachWidget(widget)) {
        delete m_pHost;
        m_pHost = nullptr;
        return FALSE;
    }
    SetDialogFont(this);
    if (!CreateTemplateControls(this, *dialogTemplate, m_controls,
                                [this](const DialogControl& control) { return GetControlObject(control); })) {
        DestroyWindow();
        return FALSE;
    }
    if (QLayout* layout = widget->layout()) {
        // The template's size becomes the minimum, so the toolbar layout cannot squeeze the
        // controls. The geometry is applied at once instead of waiting for the event loop.
        const QSize size = layout->sizeHint();
        m_sizeDefault = CSize(size.width(), size.height());
        widget->setMinimumSize(size);
        layout->setGeometry(QRect(QPoint(0, 0), size));
    }
    m_pHost->addWidget(widget);
    window->addToolBar(AreaOf(GetDockedSide()), m_pHost);
    widget->show();
    m_pHost->setVisible(true);
    // Comes last because the members can be put into the controls only once these exist.
    UpdateData(FALSE);
    return TRUE;
}

CWnd* CDialogBar::GetOwner() const {
    // Without an owner set explicitly, the parent receives the bar's commands.
    return m_pOwner ? m_pOwner : GetParent();
}

BOOL CDialogBar::PreTranslateMessage(MSG* pMsg) {
    return PreTranslateInput(pMsg);
}

void CDialogBar::EnableDocking(DWORD dwDockStyle) {
    // The base goes first, as the sides it records are read back below. With top and bottom
    // allowed, the loop yields those two areas.
    CControlBar::EnableDocking(dwDockStyle);
    if (!m_pHost)
        return;
    Qt::ToolBarAreas areas;
    for (DWORD bit : {CBRS_ALIGN_TOP, CBRS_ALIGN_BOTTOM, CBRS_ALIGN_LEFT, CBRS_ALIGN_RIGHT})
        if (GetDockingSides() & bit)
            areas |= AreaOf(bit);
    m_pHost->setAllowedAreas(areas);
}

void CDialogBar::DockOnSide(DWORD dwSide) {
    CControlBar::DockOnSide(dwSide);
    auto* window = m_pHost ? qobject_cast<QMainWindow*>(m_pHost->parentWidget()) : nullptr;
    // The toolbar is moved only when its area really changes. Its shown or hidden state is read
    // before the move and put back after it.
    if (window && window->toolBarArea(m_pHost) != AreaOf(GetDockedSide())) {
        const bool shown = !m_pHost->isHidden();
        window->addToolBar(AreaOf(GetDockedSide()), m_pHost);
        m_pHost->setVisible(shown);
    }
}

void CDialogBar::ShowBar(BOOL bShow) {
    if (m_pHost)
        m_pHost->setVisible(bShow != FALSE);
}

BOOL CDialogBar::IsBarVisible() const {
    // isHidden tells whether the bar itself was hidden, so a bar in a frame not yet on screen
    // still counts as visible.
    return m_pHost && !m_pHost->isHidden();
}

void CDialogBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) {
    QWidget* own = GetWidget();
    if (!own || !pTarget)
        return;
    // The search goes through all levels, so widgets without a window object and controls nested
    // deeper are skipped by the parent test.
    for (QWidget* child : own->findChildren<QWidget*>()) {
        auto* link = dynamic_cast<CWndLink*>(child);
        CWnd* control = link ? link->Owner() : nullptr;
        if (!control || control->GetParent() != this)
            continue;
        // The control is asked for its kind; only push buttons, default or not, take part in
        // command updating.
        const UINT code = static_cast<UINT>(control->SendMessage(WM_GETDLGCODE));
        if (!(code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)))
            continue;
        // Only the enabled state is carried over to the button. The flag asks for disabling when
        // the target has no handler for the id.
        CCmdUI state(static_cast<UINT>(control->GetDlgCtrlID()));
        state.DoUpdate(pTarget, bDisableIfNoHndler);
        control->EnableWindow(state.m_bEnabled);
    }
}

LRESULT CDialogBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // Notifications travel in the same message, so they reach the owner too; the bar handles the
    // message itself only when it has no owner.
    if (message == WM_COMMAND)
        if (CWnd* owner = GetOwner())
            return owner->SendMessage(message, wParam, lParam);
    return CControlBar::WindowProc(message, wParam, lParam);
}

CWnd* CDialogBar::GetControlObject(const DialogControl&) {
    return nullptr;
}

void CDialogBar::OnDestroy() {
    // The controls' windows go before the bar's own; the objects stay in m_controls.
    for (auto& control : m_controls)
        if (control->GetWidget())
            control->DestroyWindow();
    CControlBar::OnDestroy();
}
