#include "analyses/strand_info/conc_viewer.h"

#include "analyses/analysis_view_support.h"
#include "app/dialogs/numeric_entry.h"
#include "app/reports/report_writer.h"
#include "app/shell/application_hub.h"
#include "chemistry/common/error_code.h"
#include "chemistry/sequence/sequence_data_pool.h"
#include "chemistry/settings/parameters.h"
#include "platform/core/exceptions.h"
#include "platform/core/message_box.h"
#include "platform/ui/button.h"
#include "platform/ui/data_exchange.h"
#include "platform/ui/edit.h"
#include "platform/ui/system.h"
#include "platform/ui/window_placement.h"

IMPLEMENT_DYNAMIC(CConcViewer, CDocViewer)
IMPLEMENT_DYNCREATE(CConcView, CFormView)

namespace {

constexpr UINT kTitle = 395;

}  // namespace

CConcViewer::CConcViewer(ViewerType type, WORD flags, CTarnuDoc* pDoc) : CDocViewer(type, flags, pDoc) {}

void CConcViewer::InitFromDoc() {
    m_pool = DocumentPool(GetDocument());
    if (m_pool && m_pool->GetParameters())
        m_analysis.InitFrom(*m_pool, *m_pool->GetParameters());
}

void CConcViewer::Prepare() {
    if (m_pool)
        m_analysis.Prepare(*m_pool);
}

void CConcViewer::Compute() {
    m_analysis.Compute();
}

void CConcViewer::UpdateTitle() {
    SetTitleId(kTitle);
}

void CConcViewer::WriteReportBody(CString& out) const {
    if (m_pool)
        m_analysis.WriteReport(out, *m_pool);
}

void CConcViewer::Report(CReportWriter& writer) {
    CString body;
    WriteReportBody(body);
    WriteViewerReport(writer, kTitle, body);
}

void CConcViewer::NotifyResults(LONG hint) {
    NotifyRecord record;
    record.m_second = hint;
    Notify(NOTIFY_RESULTS_CHANGED, &record);
}

CParameters* CConcViewer::GlobalToSave() const {
    CParameters* global = GetGlobalParameters();
    return global && global->m_savePrefs ? global : nullptr;
}

void CConcViewer::SelectStrandKind(BYTE kind) {
    m_analysis.m_strandKind = kind;
    Prepare();
    Compute();
    NotifyResults(CConcView::kQuantityFrame);
    if (m_pool && m_pool->GetParameters())
        m_pool->GetParameters()->m_concSeq = kind;
    if (CParameters* global = GlobalToSave()) {
        global->m_concSeq = kind;
        MarkGroupModified(SG_CONCENTRATIONS);
    }
}

void CConcViewer::SetConstantMode(UINT id) {
    m_analysis.m_constantVolume = id == CConcView::kConstantConcentration ? 0 : 1;
    if (m_pool && m_pool->GetParameters())
        m_pool->GetParameters()->m_constVol = m_analysis.m_constantVolume;
    if (CParameters* global = GlobalToSave()) {
        global->m_constVol = m_analysis.m_constantVolume;
        MarkGroupModified(SG_CONCENTRATIONS);
    }
}

void CConcViewer::ApplyValues() {
    if (!m_pool || !m_pool->GetParameters())
        return;
    Compute();
    CParameters* own = m_pool->GetParameters();
    own->m_solution = m_analysis.m_concentration;
    own->m_od = m_analysis.m_od;
    NotifyResults(CConcView::kQuantityFrame);
    if (CParameters* global = GlobalToSave()) {
        global->m_solution = m_analysis.m_concentration;
        global->m_od = m_analysis.m_od;
        MarkGroupModified(SG_CONCENTRATIONS);
    }
    // Only the global settings decide whether the other documents follow.
    const CParameters* global = GetGlobalParameters();
    if (global && !global->m_applyToCurrent) {
        if (CNotifier* hub = GetApplicationHub()) {
            ParamChangeNote note;
            note.m_source = own;
            note.m_subCode = NOTIFY_CONC_PARAMS;
            hub->Notify(NOTIFY_PARAMS_CHANGED, &note);
        }
    }
}

void CConcViewer::OnNotify(UINT code, void* record) {
    switch (code) {
        case NOTIFY_PRIMER_CHANGED:
            if (m_pool && !ConcAnalysis::StrandAvailable(*m_pool, m_analysis.m_strandKind)) {
                SelectStrandKind(CSK_CURRENT_PLUS);
                CDocViewer::OnNotify(code, record);
                return;
            }
            [[fallthrough]];
        case NOTIFY_POSITION_CHANGED:
        case NOTIFY_SEQUENCE_REPLACED:
        case NOTIFY_DNA_RNA:
        case NOTIFY_TARNU_LENGTH:
            Prepare();
            Compute();
            NotifyResults(CConcView::kStrandFrame);
            NotifyResults(CConcView::kQuantityFrame);
            return;
        case NOTIFY_CONC_PARAMS:
            InitFromDoc();
            Prepare();
            Compute();
            CDocViewer::OnNotify(code, record);
            return;
        default: CDocViewer::OnNotify(code, record); return;
    }
}

CConcView::CConcView() : CFormView(kTemplateId) {}

CConcViewer* CConcView::Viewer() const {
    return FindViewerOf<CConcViewer>(this);
}

void CConcView::OnInitialUpdate() {
    CFormView::OnInitialUpdate();
    UpdateFromViewer(0);
}

void CConcView::UpdateFromViewer(LONG hint) {
    const CConcViewer* viewer = Viewer();
    if (!viewer)
        return;
    const ConcAnalysis& values = viewer->GetAnalysis();
    m_constantIndex = values.m_constantVolume ? 1 : 0;
    m_strandIndex = values.m_strandKind;
    for (const int kind : {int(CSK_UPPER), int(CSK_LOWER), int(CSK_PRODUCT)})
        if (CWnd* button = GetDlgItem(static_cast<int>(kStrandButtons[kind])))
            button->EnableWindow(values.StrandExists(kind));
    if (hint == 0 || hint == static_cast<LONG>(kStrandFrame))
        for (int kind = 0; kind < kConcStrandKinds; ++kind)
            m_perOD[kind] = values.PerODText(kind);
    if (hint == 0 || hint == static_cast<LONG>(kQuantityFrame)) {
        m_mass = ShownAuto(values.m_shownMass, values.m_massUnit);
        m_od = ShownAuto(values.m_shownOD, 0);
        m_amount = ShownAuto(values.m_shownAmount, values.m_amountUnit);
        m_volume = ShownAuto(values.m_shownVolume, values.m_volumeUnit);
        m_concentration = ShownAuto(values.m_shownConcentration, values.m_concentrationUnit);
        m_massUnitLabel = values.UnitLabel(ConcField::mass);
        m_amountUnitLabel = values.UnitLabel(ConcField::amount);
        m_volumeUnitLabel = values.UnitLabel(ConcField::volume);
        m_concentrationUnitLabel = values.UnitLabel(ConcField::concentration);
    }
    UpdateData(FALSE);
}

void CConcView::DoDataExchange(CDataExchange* pDX) {
    CFormView::DoDataExchange(pDX);
    const CConcViewer* viewer = Viewer();
    if (!viewer)
        return;
    const ConcAnalysis& values = viewer->GetAnalysis();
    DDX_Radio(pDX, kConstantConcentration, m_constantIndex);
    DDX_Radio(pDX, kStrandButtons[0], m_strandIndex);
    for (int kind = 0; kind < kConcStrandKinds; ++kind)
        DDX_Text(pDX, static_cast<int>(kPerODTexts[kind]), m_perOD[kind]);
    DDX_FloatAuto(pDX, kMassEdit, m_mass, values.m_massUnit, 1);
    DDX_FloatFixed(pDX, kODEdit, m_od, 1);
    DDX_FloatAuto(pDX, kAmountEdit, m_amount, values.m_amountUnit, 1);
    DDX_FloatAuto(pDX, kVolumeEdit, m_volume, values.m_volumeUnit, 1);
    DDX_FloatAuto(pDX, kConcentrationEdit, m_concentration, values.m_concentrationUnit, 1);
    DDX_Text(pDX, kMassUnit, m_massUnitLabel);
    DDX_Text(pDX, kAmountUnit, m_amountUnitLabel);
    DDX_Text(pDX, kVolumeUnit, m_volumeUnitLabel);
    DDX_Text(pDX, kConcentrationUnit, m_concentrationUnitLabel);
}

bool CConcView::IsQuantityEdit(UINT nID) {
    return nID == kMassEdit || nID == kODEdit || nID == kAmountEdit || nID == kVolumeEdit || nID == kConcentrationEdit;
}

void CConcView::CommitEdit(UINT nID) {
    // An entry stays while its message is still being shown.
    if (m_committing || GetErrorCode() != 0 || !Viewer())
        return;
    m_committing = true;
    switch (nID) {
        case kMassEdit: OnMassEdited(); break;
        case kODEdit: OnODEdited(); break;
        case kAmountEdit: OnAmountEdited(); break;
        case kVolumeEdit: OnVolumeEdited(); break;
        case kConcentrationEdit: OnConcentrationEdited(); break;
        default: break;
    }
    m_committing = false;
}

void CConcView::OnMassEdited() {
    EditField(kMassEdit, ConcField::mass);
}

void CConcView::OnODEdited() {
    EditField(kODEdit, ConcField::od);
}

void CConcView::OnAmountEdited() {
    EditField(kAmountEdit, ConcField::amount);
}

void CConcView::OnVolumeEdited() {
    EditField(kVolumeEdit, ConcField::volume);
}

void CConcView::OnConcentrationEdited() {
    EditField(kConcentrationEdit, ConcField::concentration);
}

BOOL CConcView::CheckValue(float value, UINT nID) {
    const CConcViewer* viewer = Viewer();
    if (!viewer)
        return FALSE;
    ConcField field = ConcField::mass;
    switch (nID) {
        case kODEdit: field = ConcField::od; break;
        case kAmountEdit: field = ConcField::amount; break;
        case kVolumeEdit: field = ConcField::volume; break;
        case kConcentrationEdit: field = ConcField::concentration; break;
        default: break;
    }
    return viewer->GetAnalysis().CheckValue(field, value) ? TRUE : FALSE;
}

void CConcView::EditField(UINT nID, ConcField field) {
    CConcViewer* viewer = Viewer();
    ConcAnalysis& values = viewer->GetAnalysis();
    CDataExchange dx(this, TRUE);
    float typed = 0;
    try {
        if (field == ConcField::od)
            DDX_FloatFixed(&dx, static_cast<int>(nID), typed, 1);
        else
            DDX_FloatAuto(&dx, static_cast<int>(nID), typed, values.UnitOf(field), 1);
        DDV_AboveFloat(&dx, typed, 0.0f);
    } catch (const CUserException&) {
        Restore(nID);
        return;
    }
    if (typed == values.ShownValue(field))
        return;
    const float value = field == ConcField::od ? typed : typed * static_cast<float>(values.UnitOf(field));
    if (!CheckValue(value, nID)) {
        MessageBeep(0);
        Restore(nID);
        return;
    }
    values.ApplyField(field, value);
    viewer->ApplyValues();
}

void CConcView::Restore(UINT nID) {
    UpdateFromViewer(0);
    if (auto* edit = dynamic_cast<CEdit*>(GetDlgItem(static_cast<int>(nID)))) {
        edit->SetFocus();
        edit->SetSel(0, -1);
    }
}

BOOL CConcView::OnControlNotify(UINT nID, UINT nCode, CWnd* pCtrl) {
    if (!IsQuantityEdit(nID))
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

BOOL CConcView::OnCommand(UINT nID) {
    CConcViewer* viewer = Viewer();
    if (nID == static_cast<UINT>(IDOK)) {
        // Enter takes the entry of the focused control.
        if (CWnd* focus = CWnd::GetFocus(); focus && focus->GetParent() == this) {
            CommitEdit(static_cast<UINT>(focus->GetDlgCtrlID()));
            return TRUE;
        }
        return CFormView::OnCommand(nID);
    }
    if (viewer && (nID == kConstantConcentration || nID == kConstantVolume)) {
        viewer->SetConstantMode(nID);
        return TRUE;
    }
    for (int kind = 0; kind < kConcStrandKinds; ++kind) {
        if (viewer && nID == kStrandButtons[kind]) {
            viewer->SelectStrandKind(static_cast<BYTE>(kind));
            return TRUE;
        }
    }
    return CFormView::OnCommand(nID);
}

LRESULT CConcView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_VIEWER_NOTIFY)
        return CFormView::WindowProc(message, wParam, lParam);
    const auto code = static_cast<UINT>(wParam);
    auto* note = reinterpret_cast<NotifyRecord*>(lParam);
    switch (code) {
        case NOTIFY_PRIMER_CHANGED:
            UpdateFromViewer(0);
            if (!CWnd::GetFocus()) {
                const CConcViewer* viewer = Viewer();
                const int kind = viewer ? viewer->GetAnalysis().m_strandKind : 0;
                if (CWnd* button = GetDlgItem(static_cast<int>(kStrandButtons[kind])))
                    button->SetFocus();
            }
            break;
        case NOTIFY_CONC_PARAMS: UpdateFromViewer(0); break;
        case NOTIFY_RESULTS_CHANGED: UpdateFromViewer(note ? note->m_second : 0); break;
        default: HandleFormState(*this, code, note); break;
    }
    return 0;
}
