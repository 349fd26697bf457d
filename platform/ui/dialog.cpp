/*
 * Builds a dialog's window and controls from its template and runs it, either in a modal loop or
 * alongside the other windows. DoModal and Create both go through CreateDialogWindow, which makes
 * the widget, then the controls, then sizes and places the window, and only then calls
 * OnInitDialog. The m_bEnded flag is cleared at creation and set by EndDialog and by destruction;
 * while it is set, commands and control notifications are swallowed. m_bModal decides whether
 * EndDialog stops a loop or just hides the window, so it has to be set before the window is
 * created.
 */
#include "platform/ui/dialog.h"

#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QWidget>

#include "platform/core/message_box.h"
#include "platform/ui/dc.h"
#include "platform/ui/edit.h"
#include "platform/ui/system.h"
#include "platform/ui/win_app.h"
#include "platform/ui/wnd_widget.h"

IMPLEMENT_DYNAMIC(CDialog, CWnd)

CDialog::CDialog() = default;

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd) : m_pParentWnd(pParentWnd), m_nIDTemplate(nIDTemplate) {}

CDialog::~CDialog() {
    // The controls go before the window: none may call back into a dialog half gone.
    m_bEnded = true;
    if (GetWidget())
        DestroyWindow();
}

BOOL CDialog::CreateDialogWindow(CWnd* pParentWnd) {
    const DialogTemplate* dialogTemplate = GetDialogTemplate();
    // An object holds one window at a time; a second creation is refused until the first is
    // destroyed.
    if (!dialogTemplate || GetWidget())
        return FALSE;
    const bool child = (dialogTemplate->style & WS_CHILD) != 0;
    QWidget* parent = pParentWnd ? pParentWnd->GetWidget() : nullptr;
    if (child && !parent)
        return FALSE;
    // A top-level dialog is owned by the parent's outermost window, even when the caller passes a
    // control or pane inside it.
    if (!child && parent)
        parent = parent->window();
    auto* widget = new CWndWidget<QWidget>(this, parent);
    if (!child) {
        // CustomizeWindowHint drops the default title bar buttons, so a close box appears only
        // when the template has WS_SYSMENU.
        Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
        if (dialogTemplate->style & WS_SYSMENU)
            flags |= Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint;
        widget->setWindowFlags(flags);
    }
    widget->m_dwStyle = dialogTemplate->style;
    widget->m_nID = m_nIDTemplate;
    widget->EnableSurface();
    widget->setWindowTitle(QString::fromUtf8(dialogTemplate->caption.c_str()));
    // Cleared before the controls are made, so an object whose earlier run has ended can be used
    // again and its notifications get through.
    m_bEnded = false;
    if (!AttachWidget(widget))
        return FALSE;
    SetDialogFont(this);
    if (!CreateTemplateControls(this, *dialogTemplate, m_controls,
                                [this](const DialogControl& control) { return GetControlObject(control); })) {
        DestroyWindow();
        return FALSE;
    }
    if (QWidget* own = GetWidget()) {
        const QSize size = own->layout() ? own->layout()->sizeHint() : own->size();
        // A child dialog may be resized later by its host; a top-level one is fixed at the size
        // its template gives.
        if (child)
            own->resize(size);
        else
            own->setFixedSize(size);
        own->layout()->setGeometry(QRect(QPoint(0, 0), size));
        if (!child) {
            // Centred on the owner's window, else on the screen.
            const QRect around = parent
                                     ? parent->frameGeometry()
                                     : (QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->geometry()
                                                                         : QRect(0, 0, 1024, 768));
            // On a 1024 by 768 area the centre is (511, 383), so a 300 by 200 dialog goes to (361,
            // 283).
            own->move(around.center() - QPoint(size.width() / 2, size.height() / 2));
        }
    }
    // OnInitDialog can end the dialog or destroy its window, so both the flag and the widget are
    // looked at again before the focus is set.
    if (OnInitDialog() && !m_bEnded) {
        if (QWidget* own = GetWidget())
            for (QWidget* candidate : own->findChildren<QWidget*>()) {
                // The search also finds Qt widgets that are no control of ours, which the cast
                // filters out. The test is isHidden, not isVisible, because the dialog itself is
                // not shown yet and none of its children would count as visible.
                auto* link = dynamic_cast<CWndLink*>(candidate);
                if (link && link->Owner() && (link->m_dwStyle & WS_TABSTOP) && candidate->isEnabled() &&
                    !candidate->isHidden()) {
                    GotoDlgCtrl(link->Owner());
                    break;
                }
            }
    }
    return GetWidget() != nullptr;
}

int CDialog::DoModal() {
    if (GetWidget())
        return -1;
    // Set before creation, so an EndDialog called from OnInitDialog reaches the modal loop's
    // result instead of merely hiding the window.
    m_bModal = true;
    CWnd* owner = m_pParentWnd;
    if (!owner)
        if (CWinApp* app = AfxGetApp())
            owner = app->m_pMainWnd;
    if (!CreateDialogWindow(owner)) {
        m_bModal = false;
        return -1;
    }
    // A dialog that ended during OnInitDialog is never shown, but the loop call below still
    // delivers its result.
    if (QWidget* widget = GetWidget(); widget && !m_bEnded) {
        widget->setWindowModality(Qt::ApplicationModal);
        widget->show();
        widget->activateWindow();
    }
    const int result = RunModalLoop();
    if (GetWidget())
        DestroyWindow();
    m_bModal = false;
    return result;
}

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd) {
    m_nIDTemplate = nIDTemplate;
    m_pParentWnd = pParentWnd;
    m_bModal = false;
    if (!CreateDialogWindow(pParentWnd))
        return FALSE;
    // The comparison fails only for a child without WS_VISIBLE; that one stays hidden until its
    // owner shows it.
    if (QWidget* widget = GetWidget(); widget && !m_bEnded && (GetStyle() & (WS_VISIBLE | WS_CHILD)) != WS_CHILD)
        widget->show();
    return TRUE;
}

void CDialog::EndDialog(int nResult) {
    m_bEnded = true;
    // A modeless dialog keeps its window after this; the owner still has to destroy it.
    if (m_bModal)
        EndModalLoop(nResult);
    else if (QWidget* widget = GetWidget())
        widget->hide();
}

void CDialog::GotoDlgCtrl(CWnd* pWndCtrl) {
    if (!pWndCtrl)
        return;
    pWndCtrl->SetFocus();
    // Only controls that report a selectable text get the message; 0 to -1 selects all of it.
    if (pWndCtrl->SendMessage(WM_GETDLGCODE) & DLGC_HASSETSEL)
        pWndCtrl->SendMessage(EM_SETSEL, 0, -1);
}

UINT CDialog::GetDefaultButtonId() const {
    return m_nDefID ? m_nDefID : CWnd::GetDefaultButtonId();
}

void CDialog::MapDialogRect(LPRECT lpRect) const {
    ::MapDialogRect(this, lpRect);
}

BOOL CDialog::PreTranslateMessage(MSG* pMsg) {
    return PreTranslateInput(pMsg);
}

BOOL CDialog::OnInitDialog() {
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK() {
    if (!UpdateData(TRUE))
        return;
    EndDialog(IDOK);
}

void CDialog::OnCancel() {
    EndDialog(IDCANCEL);
}

BOOL CDialog::OnCommand(UINT nID) {
    // A command arriving after the end counts as handled, so a second OK or Cancel cannot end the
    // dialog twice.
    if (m_bEnded)
        return TRUE;
    if (nID == static_cast<UINT>(IDOK)) {
        OnOK();
        return TRUE;
    }
    if (nID == static_cast<UINT>(IDCANCEL)) {
        OnCancel();
        return TRUE;
    }
    return CWnd::OnCommand(nID);
}

void CDialog::OnClose() {
    // Going through WM_COMMAND gives the close box the same path, and the same ended check, as the
    // Cancel button.
    SendMessage(WM_COMMAND, IDCANCEL);
}

BOOL CDialog::OnEraseBkgnd(CDC* pDC) {
    CRect client;
    GetClientRect(&client);
    pDC->FillSolidRect(&client, GetSysColor(COLOR_BTNFACE));
    return TRUE;
}

void CDialog::OnDestroy() {
    // Set first, so that notifications the controls send while they are destroyed are dropped in
    // WindowProc.
    m_bEnded = true;
    // Hiding the window moves the focus; its controls go quietly first.
    for (auto& control : m_controls)
        if (control->GetWidget())
            control->DestroyWindow();
    CWnd::OnDestroy();
}

LRESULT CDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // A nonzero high word is a control's notification code. Plain commands have 0 there and pass
    // on to OnCommand, which makes its own check.
    if (message == WM_COMMAND && HIWORD(wParam) != 0 && m_bEnded)
        return 0;
    return CWnd::WindowProc(message, wParam, lParam);
}

CWnd* CDialog::GetControlObject(const DialogControl&) {
    return nullptr;
}

const DialogTemplate* CDialog::GetDialogTemplate() const {
    return FindDialogTemplate(m_nIDTemplate);
}
