/*
 * Connects the hybridization analysis to a document's data pool and to the notifications around
 * it. Prepare fetches the pool and must come before Compute, which does nothing without one.
 * Results reach the window through NOTIFY_RESULTS_CHANGED.
 */
#include "analyses/hybr_viewer.h"

#include "analyses/analysis_view_support.h"
#include "app/application_hub.h"
#include "chemistry/parameters.h"
#include "chemistry/sequence_data_pool.h"

IMPLEMENT_DYNAMIC(CHybrViewer, CDocViewer)

CHybrViewer::CHybrViewer(ViewerType type, WORD flags, CTarnuDoc* pDoc) : CDocViewer(type, flags, pDoc) {}

void CHybrViewer::Prepare() {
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
    Compute();
    CParameters* own = m_pool->GetParameters();
    m_analysis.StoreInto(*own);
    Notify(NOTIFY_RESULTS_CHANGED, nullptr);
    CParameters* global = GetGlobalParameters();
    // The global settings decide what happens next; the document's own stand in when there are
    // none.
    const CParameters& flags = global ? *global : *own;
    if (global && flags.m_savePrefs) {
        m_analysis.StoreInto(*global);
        MarkGroupModified(SG_HYBRIDIZATION);
    }
    if (!flags.m_applyToCurrent) {
        if (CNotifier* hub = GetApplicationHub()) {
            // The note lives on the stack, so receivers can use it just during the call. m_source
            // names the settings the change came from.
            ParamChangeNote note;
            note.m_source = own;
            note.m_subCode = NOTIFY_HYBR_PARAMS;
            hub->Notify(NOTIFY_PARAMS_CHANGED, &note);
        }
    }
}

void CHybrViewer::OnNotify(UINT code, void* record) {
    switch (code) {
    case NOTIFY_SEQUENCE_REPLACED:
    case NOTIFY_DNA_RNA:
        Compute();
        Notify(NOTIFY_RESULTS_CHANGED, nullptr);
        return;
    case NOTIFY_HYBR_PARAMS:
        // Changed parameters have to be read again from the pool; a changed sequence above needs
        // just the new computation.
        Prepare();
        Compute();
        Notify(NOTIFY_RESULTS_CHANGED, nullptr);
        return;
    default:
        CDocViewer::OnNotify(code, record);
        return;
    }
}

void CHybrViewer::Report(CReportWriter& writer) {
    CString body;
    WriteReportBody(body);
    const ViewerTypeInfo* info = FindViewerTypeInfo(GetType());
    WriteViewerReport(writer, info ? info->captionId : 0, body);
}
