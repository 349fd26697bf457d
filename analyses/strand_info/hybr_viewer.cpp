/*
 * Runs the form where a probe's length and its molar or mass concentration are edited and two
 * hybridization times are read. The view keeps only display copies; the working numbers live in
 * the viewer's HybrAnalysis. An accepted edit goes from CommitEdit into the analysis and on to
 * Apply, which recomputes, stores the settings and sends NOTIFY_RESULTS_CHANGED; on that message
 * the view refills itself. Prepare reads the settings, so it has to run before Compute when they
 * have changed.
 */
#include "analyses/strand_info/hybr_viewer.h"

#include "analyses/analysis_view_support.h"
#include "app/dialogs/numeric_entry.h"
#include "app/shell/application_hub.h"
#include "app/viewers/child_frame.h"
#include "chemistry/common/error_code.h"
#include "chemistry/common/number_format.h"
#include "chemistry/sequence/sequence_data_pool.h"
#include "chemistry/settings/parameters.h"
#include "platform/core/exceptions.h"
#include "platform/core/message_box.h"
#include "platform/ui/data_exchange.h"
#include "platform/ui/edit.h"
#include "platform/ui/system.h"
#include "platform/ui/window_placement.h"

IMPLEMENT_DYNAMIC(CHybrViewer, CDocViewer)
IMPLEMENT_DYNCREATE(CHybrView, CFormView)

CHybrViewer::CHybrViewer(ViewerType type, WORD flags, CTarnuDoc* pDoc) : CDocViewer(type, flags, pDoc) {}

void CHybrViewer::Prepare() {
    // Without a pool the analysis keeps its default values, and Compute and Apply do nothing.
    m_pool = DocumentPool(GetDocument());
    if (m_pool)
        m_analysis.Prepare(*m_pool);
}

void CHybrViewer::Compute() {
    if (m_pool)
        m_analysis.Compute(*m_pool);
}

void CHybrViewer::UpdateTitle() {
    SetTitleId(394);
}

void CHybrViewer::Apply() {
    if (!m_pool)
        return;
    // The times must be fresh before the notification below, because the view reads them while
    // handling it.
    Compute();
    CParameters* own = m_pool->GetParameters();
    m_analysis.StoreInto(*own);
    Notify(NOTIFY_RESULTS_CHANGED, nullptr);
    CParameters* global = GetGlobalParameters();
    // The flags come from the global settings when these exist, otherwise from the document's own.
    const CParameters& flags = global ? *global : *own;
    if (global && flags.m_savePrefs) {
        m_analysis.StoreInto(*global);
        MarkGroupModified(SG_HYBRIDIZATION);
    }
    if (!flags.m_applyToCurrent) {
        if (CNotifier* hub = GetApplicationHub()) {
            ParamChangeNote note;
            // The note carries the document's own settings as the source of the change. A viewer
            // that receives NOTIFY_HYBR_PARAMS runs Prepare again to read them.
            note.m_source = own;
            note.m_subCode = NOTIFY_HYBR_PARAMS;
            hub->Notify(NOTIFY_PARAMS_CHANGED, &note);
        }
    }
}

void CHybrViewer::OnNotify(UINT code, void* record) {
    switch (code) {
        // These two codes recompute from the entry values already held; NOTIFY_HYBR_PARAMS needs
        // Prepare first, since the settings themselves have changed.
        case NOTIFY_SEQUENCE_REPLACED:
        case NOTIFY_DNA_RNA:
            Compute();
            Notify(NOTIFY_RESULTS_CHANGED, nullptr);
            return;
        case NOTIFY_HYBR_PARAMS:
            Prepare();
            Compute();
            Notify(NOTIFY_RESULTS_CHANGED, nullptr);
            return;
        default: CDocViewer::OnNotify(code, record); return;
    }
}

void CHybrViewer::Report(CReportWriter& writer) {
    CString body;
    WriteReportBody(body);
    const ViewerTypeInfo* info = FindViewerTypeInfo(GetType());
    WriteViewerReport(writer, info ? info->captionId : 0, body);
}

CHybrView::CHybrView() : CFormView(kTemplateId) {}

CHybrViewer* CHybrView::Viewer() const {
    return FindViewerOf<CHybrViewer>(this);
}

void CHybrView::OnInitialUpdate() {
    CFormView::OnInitialUpdate();
    UpdateDisplay();
}

void CHybrView::UpdateDisplay() {
    const CHybrViewer* viewer = Viewer();
    if (!viewer)
        return;
    const HybrAnalysis& values = viewer->GetAnalysis();
    // The shown values already match the unit labels set below: 2000 nM with unit 1000 is held as
    // 2. Using m_molar or m_mass here would put an unscaled number beside a scaled label.
    m_molar = values.m_shownMolar;
    m_mass = values.m_shownMass;
    m_length = values.m_length;
    SetDlgItemText(kMolarUnit, values.m_molarUnit == 1 ? "nM" : "\xC2\xB5M");
    SetDlgItemText(kMassUnit, values.m_massUnit == 1 ? "ng/ml" : "\xC2\xB5g/ml");
    SetDlgItemText(kHalfTime, HybrTimeText(values.m_half));
    SetDlgItemText(kTotalTime, HybrTimeText(values.m_total));
    UpdateData(FALSE);
}

void CHybrView::DoDataExchange(CDataExchange* pDX) {
    CFormView::DoDataExchange(pDX);
    const CHybrViewer* viewer = Viewer();
    const WORD molarUnit = viewer ? viewer->GetAnalysis().m_molarUnit : 1;
    const WORD massUnit = viewer ? viewer->GetAnalysis().m_massUnit : 1;
    // DDX_Text is given an int, so the LONG passes through a local in both directions.
    int length = m_length;
    DDX_Text(pDX, kLengthEdit, length);
    m_length = length;
    DDX_FloatAuto(pDX, kMolarEdit, m_molar, molarUnit, 1);
    DDX_FloatAuto(pDX, kMassEdit, m_mass, massUnit, 1);
}

void CHybrView::CommitEdit(UINT nID) {
    CHybrViewer* viewer = Viewer();
    // Moving the focus during a commit can raise EN_KILLFOCUS and lead back here; m_committing
    // makes the nested call return at once.
    if (!viewer || m_committing || GetErrorCode() != 0)
        return;
    m_committing = true;
    HybrAnalysis& values = viewer->GetAnalysis();
    // TRUE means control to variable. Only the edit named by nID is read, so unfinished text in
    // the other two is neither checked nor taken.
    CDataExchange dx(this, TRUE);
    try {
        bool changed = false;
        if (nID == kLengthEdit) {
            int length = 0;
            DDX_Text(&dx, kLengthEdit, length);
            DDV_MinLong(&dx, length, kMinHybrLength);
            changed = values.CommitLength(length);
        } else if (nID == kMolarEdit) {
            float value = 0;
            DDX_FloatAuto(&dx, kMolarEdit, value, values.m_molarUnit, 1);
            DDV_AboveFloat(&dx, value, 0.0f);
            changed = values.CommitMolar(value);
        } else if (nID == kMassEdit) {
            float value = 0;
            DDX_FloatAuto(&dx, kMassEdit, value, values.m_massUnit, 1);
            DDV_AboveFloat(&dx, value, 0.0f);
            changed = values.CommitMass(value);
        }
        if (changed)
            viewer->Apply();
    } catch (const CUserException&) {
        // A number refused by a DDV check gets here before any Commit call, so the analysis still
        // holds the old values to show. The flag is still set, so the SetFocus in Restore cannot
        // start another commit.
        Restore(nID);
    }
    m_committing = false;
}

void CHybrView::Restore(UINT nID) {
    UpdateDisplay();
    if (auto* edit = dynamic_cast<CEdit*>(GetDlgItem(static_cast<int>(nID)))) {
        edit->SetFocus();
        edit->SetSel(0, -1);
    }
}

BOOL CHybrView::OnControlNotify(UINT nID, UINT nCode, CWnd* pCtrl) {
    if (nID != kLengthEdit && nID != kMolarEdit && nID != kMassEdit)
        return CFormView::OnControlNotify(nID, nCode, pCtrl);
    if (nCode == EN_KILLFOCUS) {
        CommitEdit(nID);
        return TRUE;
    }
    if (nCode == EN_SETFOCUS) {
        // The edit itself selects its text when Tab brings the focus; a click leaves
        // the caret where it fell. Either way the form scrolls the field into view.
        ScrollToControl(pCtrl);
        return TRUE;
    }
    return CFormView::OnControlNotify(nID, nCode, pCtrl);
}

BOOL CHybrView::OnCommand(UINT nID) {
    // Enter in an edit sends the default command: the entry is taken.
    if (nID == IDOK) {
        if (CWnd* focus = CWnd::GetFocus()) {
            const int id = focus->GetDlgCtrlID();
            // Only the form's own three edits take Enter this way; with the focus elsewhere IDOK
            // goes on to the base class.
            if (focus->GetParent() == this && (id == kLengthEdit || id == kMolarEdit || id == kMassEdit)) {
                CommitEdit(static_cast<UINT>(id));
                return TRUE;
            }
        }
    }
    return CFormView::OnCommand(nID);
}

LRESULT CHybrView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_VIEWER_NOTIFY)
        return CFormView::WindowProc(message, wParam, lParam);
    // The message carries the notification code in wParam and its record in lParam.
    const auto code = static_cast<UINT>(wParam);
    auto* note = reinterpret_cast<NotifyRecord*>(lParam);
    if (code == NOTIFY_RESULTS_CHANGED) {
        UpdateDisplay();
    } else {
        HandleFormState(*this, code, note);
    }
    return 0;
}
