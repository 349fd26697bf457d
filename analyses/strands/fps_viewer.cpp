/*
 * Runs the false priming analysis of one primer and keeps its window up to date. The viewer reruns
 * Prepare and Compute when something they depend on changes, then sends NOTIFY_RESULTS_CHANGED, on
 * which the view measures again, resets its scroll range and repaints. The view keeps no results
 * and reads them from the viewer's analysis.
 */
#include "analyses/strands/fps_viewer.h"

#include "analyses/analysis_view_support.h"
#include "analyses/strands/fps_drawing.h"
#include "chemistry/sequence/sequence_data_pool.h"

IMPLEMENT_DYNAMIC(CFPSViewer, CDocViewer)
IMPLEMENT_DYNCREATE(CFPSView, CTarnuScrollView)

CFPSViewer::CFPSViewer(ViewerType type, WORD flags, CTarnuDoc* pDoc)
    : CDocViewer(type, flags, pDoc), m_analysis(type) {}

void CFPSViewer::InitFromDoc() {
    m_pool = DocumentPool(GetDocument());
}

void CFPSViewer::Prepare() {
    if (m_pool)
        m_analysis.Prepare(*m_pool);
}

// Needs no check of the pool: without a Prepare there is no engine, and the analysis returns at
// once.
void CFPSViewer::Compute() {
    m_analysis.Compute();
}

void CFPSViewer::UpdateTitle() {
    SetTitleId(GetType() == VT_FPS_UPPER ? 390 : 391);
}

// Prepare must come first each time, because Compute releases the engine and leaves the primer
// reversed.
void CFPSViewer::Recompute() {
    Prepare();
    Compute();
    Notify(NOTIFY_RESULTS_CHANGED, nullptr);
}

void CFPSViewer::OnNotify(UINT code, void* record) {
    switch (code) {
        case NOTIFY_PRIMER_CHANGED: {
            const auto* note = static_cast<const NotifyRecord*>(record);
            const char slot = GetType() == VT_FPS_UPPER ? CSequenceDataPool::kUpper : CSequenceDataPool::kLower;
            if (!note || note->m_second != slot || !m_pool)
                return;
            if (m_pool->GetSlot(slot)->IsEmpty(TRUE)) {
                // An emptied primer ends the window. The object is gone after this line, so
                // nothing may follow but the return.
                delete this;
                return;
            }
            Recompute();
            return;
        }
        // Each of these goes through a full rerun, since Prepare copies the numbers, threshold and
        // RNA flag rather than reading them later.
        case NOTIFY_SEQUENCE_REPLACED:
        case NOTIFY_DNA_RNA:
        case NOTIFY_NUMBERING_CHANGED:
        case NOTIFY_SEARCH_CONDITIONS: Recompute(); return;
        default: CDocViewer::OnNotify(code, record); return;
    }
}

void CFPSView::OnInitialUpdate() {
    CTarnuScrollView::OnInitialUpdate();
    const CSize extent = GetContentExtent();
    SetScrollSizes(extent.cx, extent.cy);
}

CSize CFPSView::GetContentExtent() {
    const CFPSViewer* viewer = FindViewerOf<CFPSViewer>(this);
    if (!viewer)
        return CSize(0, 0);
    CClientDC dc(this);
    // Measuring also refreshes the stored height of the positive strand's list, so it follows each
    // change of results.
    m_firstListHeight = MeasureSiteListHeight(&dc, viewer->GetAnalysis(), 0);
    return MeasureFPSWindow(&dc, viewer->GetAnalysis());
}

void CFPSView::OnDraw(CDC* pDC) {
    const CFPSViewer* viewer = FindViewerOf<CFPSViewer>(this);
    if (!viewer)
        return;
    DrawScrolled(this, pDC, [&](const CRect& client) { DrawFPSWindow(pDC, viewer->GetAnalysis(), client); });
}

// Scroll state codes are handled first and go no further. New results can change the number of
// boxes, so the scroll sizes are set before repainting.
void CFPSView::OnViewerNotify(UINT code, void* record) {
    if (HandleScrollState(this, code, record))
        return;
    if (code == NOTIFY_RESULTS_CHANGED) {
        const CSize extent = GetContentExtent();
        SetScrollSizes(extent.cx, extent.cy);
        Invalidate();
    }
}

void CFPSViewer::Report(CReportWriter& writer) {
    CString body;
    WriteReportBody(body);
    const ViewerTypeInfo* info = FindViewerTypeInfo(GetType());
    WriteViewerReport(writer, info ? info->captionId : 0, body);
}
