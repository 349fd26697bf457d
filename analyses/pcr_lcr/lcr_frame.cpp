/*
 * Connects the docked bar's edits and buttons with the design kept by the viewer. An entry is
 * taken on Enter or when its edit loses the focus, is parsed and checked here, and reaches the
 * viewer only if it differs from the value in use. Button commands come through the frame's
 * command routing, which answers both the enable query and the click. The bar displays what it is
 * handed and remembers the Select state; focus losses count as entries only after it has been
 * filled once.
 */
#include "analyses/pcr_lcr/lcr_frame.h"

#include "analyses/pcr_lcr/lcr_viewer.h"
#include "app/dialogs/numeric_entry.h"
#include "chemistry/common/error_code.h"
#include "platform/ui/button.h"
#include "platform/ui/cmd_ui.h"
#include "platform/ui/edit.h"
#include "platform/ui/framework_ids.h"

IMPLEMENT_DYNAMIC(CLCRDialogBar, CDialogBar)
IMPLEMENT_DYNCREATE(CLCRFrame, CChildFrame)

namespace {

void SelectAll(CWnd* control) {
    if (auto* edit = dynamic_cast<CEdit*>(control)) {
        edit->SetSel(0, -1);
        edit->SendMessage(EM_SCROLLCARET);
    }
}

}  // namespace

// ---------------------------------------------------------------------------------
// The dialog bar

BOOL CLCRDialogBar::PreTranslateMessage(MSG* pMsg) {
    if (pMsg && pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN) {
        CWnd* focus = CWnd::GetFocus();
        CWnd* tail = GetDlgItem(kTailEdit);
        CWnd* tm = GetDlgItem(kTmEdit);
        if (m_pOwnerFrame && focus && focus == tail) {
            m_pOwnerFrame->ApplyTailLength();
            SelectAll(tail);
        } else if (m_pOwnerFrame && focus && focus == tm) {
            m_pOwnerFrame->ApplyPrimerTm();
            SelectAll(tm);
        }
        // Enter is consumed wherever the focus is, so the dialog bar's own key handling does not
        // see it.
        return TRUE;
    }
    return CDialogBar::PreTranslateMessage(pMsg);
}

void CLCRDialogBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) {
    // The base class updates the controls first and may change the button's state; the remembered
    // flag then has the last word.
    CDialogBar::OnUpdateCmdUI(pTarget, bDisableIfNoHndler);
    if (CWnd* select = GetDlgItem(kSelect))
        select->EnableWindow(m_selectEnabled);
}

void CLCRDialogBar::Init(LONG number, WORD tail, float tm, BOOL selectEnabled, BOOL rna) {
    SetPosition(number);
    SetValues(tail, tm);
    SetStrandLabel(rna);
    EnableSelect(selectEnabled);
    // Set last, so that focus notifications raised while the fields are being filled are not taken
    // for entries.
    m_initialized = TRUE;
}

void CLCRDialogBar::SetPosition(LONG number) {
    CString text;
    text.Format("%ld", static_cast<long>(number));
    SetDlgItemText(kPosition, text.c_str());
}

void CLCRDialogBar::SetValues(WORD tail, float tm) {
    CString text;
    text.Format("%d", static_cast<int>(tail));
    SetDlgItemText(kTailEdit, text.c_str());
    text.Format("%.1f", static_cast<double>(tm));
    SetDlgItemText(kTmEdit, text.c_str());
}

void CLCRDialogBar::EnableSelect(BOOL enable) {
    m_selectEnabled = enable;
    if (CWnd* select = GetDlgItem(kSelect))
        select->EnableWindow(enable);
}

// Checks the base standing at the position, whatever was checked before: G at 120 gives the line
// "G  120  to:" and checks 1370. A letter outside A, C, G, T and U leaves all four buttons clear.
void CLCRDialogBar::ShowMutationChoice(LONG number, char base) {
    CString text;
    text.Format("%c  %ld  to:", base, static_cast<long>(number));
    SetDlgItemText(kMutationLine, text.c_str());
    for (UINT id = kFirstBase; id < kFirstBase + 4; ++id)
        if (auto* button = dynamic_cast<CButton*>(GetDlgItem(static_cast<int>(id))))
            button->SetCheck(BST_UNCHECKED);
    UINT checked = 0;
    switch (base) {
        case 'A': checked = kFirstBase; break;
        case 'C': checked = kFirstBase + 1; break;
        case 'G': checked = kFirstBase + 2; break;
        case 'T':
        case 'U': checked = kFirstBase + 3; break;
        default: break;
    }
    if (checked != 0)
        if (auto* button = dynamic_cast<CButton*>(GetDlgItem(static_cast<int>(checked))))
            button->SetCheck(BST_CHECKED);
}

void CLCRDialogBar::ShowMutationControls(BOOL show) {
    for (UINT id : {kMutationLine, kFirstBase, kFirstBase + 1, kFirstBase + 2, kFirstBase + 3, kMutationLabel})
        if (CWnd* control = GetDlgItem(static_cast<int>(id)))
            control->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

void CLCRDialogBar::SetStrandLabel(BOOL rna) {
    SetDlgItemText(kFirstBase + 3, rna ? "&U" : "&T");
}

void CLCRDialogBar::ShowStretchInfo(int length, float tm) {
    CString text;
    if (length > 1)
        text.Format("%d-mer", length);
    SetDlgItemText(kStretchLength, text.c_str());
    text = "";
    // The degree sign is written as its two UTF-8 bytes, and the literal is split because a C
    // straight after \xB0 would be read as a further hex digit. A Tm of 0 leaves the field blank.
    if (tm > 0)
        text.Format(
            "%.1f\xC2\xB0"
            "C",
            static_cast<double>(tm));
    SetDlgItemText(kStretchTm, text.c_str());
}

void CLCRDialogBar::ClearStretchInfo() {
    SetDlgItemText(kStretchLength, "");
    SetDlgItemText(kStretchTm, "");
}

// ---------------------------------------------------------------------------------
// The frame

CLCRViewer* CLCRFrame::GetLCRViewer() const {
    return dynamic_cast<CLCRViewer*>(GetViewer());
}

int CLCRFrame::OnCreate() {
    if (CChildFrame::OnCreate() == -1)
        return -1;
    // The bar must exist before its style and docking can be set, and both bar and frame have to
    // allow docking before DockControlBar. Until SetOwnerFrame has run, Enter in an edit applies
    // nothing.
    if (!m_bar.Create(this, CLCRDialogBar::kTemplateId, CBRS_ALIGN_TOP | CBRS_BOTTOM, AFX_IDW_TOOLBAR))
        return -1;
    m_bar.SetBarStyle(m_bar.GetBarStyle() | CBRS_SIZE_DYNAMIC);
    m_bar.EnableDocking(CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM);
    EnableFrameDocking(*this, CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM);
    DockControlBar(*this, &m_bar);
    m_bar.SetOwner(this);
    m_bar.SetOwnerFrame(this);
    return 0;
}

// A null pCmdUI means that the command is to run; otherwise only its enabled state is asked for.
// TRUE ends the routing in both cases.
BOOL CLCRFrame::OnCmdMsg(UINT nID, CCmdUI* pCmdUI) {
    if (nID == CLCRDialogBar::kSelect) {
        if (pCmdUI)
            pCmdUI->Enable(m_bar.IsSelectEnabled());
        else
            OnSelect();
        return TRUE;
    }
    if (nID >= CLCRDialogBar::kFirstBase && nID < CLCRDialogBar::kFirstBase + 4) {
        if (pCmdUI)
            pCmdUI->Enable(TRUE);
        else
            OnMutationBase(nID);
        return TRUE;
    }
    return CChildFrame::OnCmdMsg(nID, pCmdUI);
}

BOOL CLCRFrame::OnControlNotify(UINT nID, UINT nCode, CWnd* pCtrl) {
    // After an Enter the same value comes by a second time when the edit loses the focus; the
    // comparison with the viewer's value in the Apply methods stops it there.
    if (nCode == EN_KILLFOCUS && m_bar.IsInitialized()) {
        if (nID == CLCRDialogBar::kTailEdit) {
            ApplyTailLength();
            return TRUE;
        }
        if (nID == CLCRDialogBar::kTmEdit) {
            ApplyPrimerTm();
            return TRUE;
        }
    }
    return CChildFrame::OnControlNotify(nID, nCode, pCtrl);
}

void CLCRFrame::OnSelect() {
    CLCRViewer* viewer = GetLCRViewer();
    // A junction that is already selected is left alone, which keeps its variants:
    // SelectProbes(false) would drop them.
    if (viewer && viewer->m_junction != viewer->m_selected)
        viewer->SelectProbes(false);
}

void CLCRFrame::OnMutationBase(UINT nID) {
    CLCRViewer* viewer = GetLCRViewer();
    if (!viewer)
        return;
    static constexpr char kBases[] = {'A', 'C', 'G', 'T'};
    // The button ids run in the order of kBases, so 1370 - 1368 = 2 gives G; an RNA sequence takes
    // U for the fourth.
    char base = kBases[nID - CLCRDialogBar::kFirstBase];
    if (base == 'T' && viewer->m_rna)
        base = 'U';
    viewer->SetMutation(base);
}

bool CLCRFrame::FocusInFrame() const {
    for (const CWnd* wnd = CWnd::GetFocus(); wnd; wnd = wnd->GetParent())
        if (wnd == this)
            return true;
    return false;
}

void CLCRFrame::RefuseEntry(UINT nID, LONG code, const char* argument) {
    if (FocusInFrame()) {
        // While this code stands, both Apply methods return at once, so a focus loss in that time
        // starts no second refusal.
        SetErrorCode(code);
        if (argument)
            ShowErrorMessage(CString(argument));
        else
            ShowErrorMessage();
        CWnd* edit = m_bar.GetDlgItem(static_cast<int>(nID));
        if (edit)
            edit->SetFocus();
        SelectAll(edit);
    }
    // Cleared even when nothing was shown; a code left standing would make the Apply methods
    // ignore later entries.
    ClearErrorCode();
}

void CLCRFrame::ApplyTailLength() {
    CLCRViewer* viewer = GetLCRViewer();
    if (!viewer || GetErrorCode() != 0)
        return;
    LONG value = 0;
    if (!ParseLong(m_bar.GetDlgItemText(CLCRDialogBar::kTailEdit), value)) {
        RefuseEntry(CLCRDialogBar::kTailEdit, 14);
        return;
    }
    // A variant's letters are counted in 16 bits: the tail stays well inside them.
    if (value < 0) {
        RefuseEntry(CLCRDialogBar::kTailEdit, 10, "0");
        return;
    }
    if (value > kMaxLCRTailLength) {
        CString limit;
        limit.Format("%d", static_cast<int>(kMaxLCRTailLength));
        RefuseEntry(CLCRDialogBar::kTailEdit, 12, limit.c_str());
        return;
    }
    if (static_cast<WORD>(value) == viewer->m_tailLength)
        return;
    viewer->SetTailLength(static_cast<WORD>(value));
    // SetTailLength leaves the variants as they were, so the same base is set again to build them
    // with the new tail.
    if (viewer->m_upperVariant.Exists())
        viewer->SetMutation(viewer->m_mutationBase);
}

void CLCRFrame::ApplyPrimerTm() {
    CLCRViewer* viewer = GetLCRViewer();
    if (!viewer || GetErrorCode() != 0)
        return;
    float value = 0;
    if (!ParseFloat(m_bar.GetDlgItemText(CLCRDialogBar::kTmEdit), value)) {
        RefuseEntry(CLCRDialogBar::kTmEdit, GetErrorCode());
        return;
    }
    if (value == viewer->m_targetTm)
        return;
    viewer->SetPrimerTm(value);
}
