/*
 * Keeps a duplex analysis in step with its document and shows it in a scrolling pane or a text
 * report. The viewer takes the document's pool in InitFromDoc, and until then Prepare and Compute
 * do nothing. Notifications decide how much is redone: Prepare and Compute, Compute alone, or just
 * the results-changed notice. The views hold no results; they look the viewer up on each call and
 * measure or draw from its analysis.
 */
#include "analyses/strands/dimer_viewer.h"

#include "analyses/analysis_view_support.h"
#include "analyses/strands/dimer_drawing.h"
#include "analyses/strands/hairpin_analysis.h"
#include "chemistry/sequence/sequence_data_pool.h"

IMPLEMENT_DYNAMIC(CDimerViewer, CDocViewer)
IMPLEMENT_DYNCREATE(CDimerView, CTarnuScrollView)
IMPLEMENT_DYNCREATE(CMainDimerView, CStemBoxHostView)

CDimerViewer::CDimerViewer(ViewerType type, WORD flags, CTarnuDoc* pDoc)
    : CDocViewer(type, flags, pDoc), m_analysis(type) {}

void CDimerViewer::Serialize(CArchive& ar) {
    CDocViewer::Serialize(ar);
    if (ar.IsStoring()) {
        ar << m_analysis.m_minStem;
    } else {
        // The WORD must be read at the place the storing branch writes it, right after the base
        // class's data.
        WORD stored = 3;
        ar >> stored;
        m_analysis.m_minStem = static_cast<WORD>(HeldMinimumStem(stored));
    }
}

// Sets the minimum stem back to 3, so a call after loading would replace the value read from the
// archive.
void CDimerViewer::InitFromDoc() {
    m_pool = DocumentPool(GetDocument());
    m_analysis.m_minStem = 3;
}

void CDimerViewer::Prepare() {
    if (m_pool)
        m_analysis.Prepare(*m_pool);
}

void CDimerViewer::Compute() {
    if (m_pool)
        m_analysis.Compute(*m_pool);
}

void CDimerViewer::UpdateTitle() {
    if (const ViewerTypeInfo* info = FindViewerTypeInfo(GetType()))
        SetTitleId(info->captionId);
}

// Reuses what Prepare gathered and reruns only Compute. Unlike loading, it stores n without
// passing it through HeldMinimumStem.
void CDimerViewer::SetMinStem(WORD n) {
    m_analysis.m_minStem = n;
    Compute();
    Redraw();
}

void CDimerViewer::WriteDimerDiagram(CString& out, const DimerSearchResult& result, int kind) const {
    ::WriteDimerDiagram(out, result, kind, m_pool ? m_pool->GetRna() : FALSE);
}

void CDimerViewer::WriteReportBody(CString& out) const {
    if (m_pool)
        m_analysis.WriteReport(out, *m_pool);
}

void CDimerViewer::Recompute() {
    Prepare();
    Compute();
    Redraw();
}

void CDimerViewer::Redraw() {
    Notify(NOTIFY_RESULTS_CHANGED, nullptr);
}

void CDimerViewer::OnNotify(UINT code, void* record) {
    const ViewerType type = GetType();
    switch (code) {
        case NOTIFY_POSITION_CHANGED:
        case NOTIFY_SEQUENCE_REPLACED:
        case NOTIFY_TARNU_LENGTH:
            // Only the current tarnu's window depends on these events; the primer windows drop
            // them without passing them to the base class.
            if (type == VT_DUPLEX_CURRENT)
                Recompute();
            return;
        case NOTIFY_PRIMER_CHANGED: {
            if (type == VT_DUPLEX_CURRENT || !m_pool)
                return;
            const auto* note = static_cast<const NotifyRecord*>(record);
            const LONG letter = note ? note->m_second : 0;
            bool empty = false;
            // The Upper with Lower window reacts to a change of either primer, so it ignores the
            // letter and needs both slots filled. The single-primer windows react only to their
            // own slot's letter.
            if (type == VT_DUPLEX_UPPER_LOWER) {
                empty = m_pool->GetUpper()->IsEmpty(TRUE) || m_pool->GetLower()->IsEmpty(TRUE);
            } else {
                const char own = type == VT_DUPLEX_UPPER ? CSequenceDataPool::kUpper : CSequenceDataPool::kLower;
                if (letter != own)
                    return;
                empty = m_pool->GetSlot(own)->IsEmpty(TRUE);
            }
            if (empty) {
                // A window without its primer has nothing to show, so the viewer destroys itself.
                // No member may be touched after this, and the sender must not use the viewer
                // again.
                delete this;
                return;
            }
            Recompute();
            return;
        }
        case NOTIFY_DNA_RNA: Recompute(); return;
        case NOTIFY_NUMBERING_CHANGED: Redraw(); return;
        case NOTIFY_SCORE_TABLES:
            Compute();
            Redraw();
            return;
        default: CDocViewer::OnNotify(code, record); return;
    }
}

void CDimerView::OnInitialUpdate() {
    CTarnuScrollView::OnInitialUpdate();
    if (const CDimerViewer* viewer = FindViewerOf<CDimerViewer>(this))
        m_key = viewer->GetAnalysis().HeaderKey();
    const CSize extent = GetContentExtent();
    SetScrollSizes(extent.cx, extent.cy);
}

CSize CDimerView::GetContentExtent() {
    const CDimerViewer* viewer = FindViewerOf<CDimerViewer>(this);
    if (!viewer || !viewer->GetPool())
        return CSize(0, 0);
    // Text extents depend on the device and its fonts, so the size is measured on the window's own
    // DC.
    CClientDC dc(this);
    return MeasureDimerWindow(&dc, viewer->GetAnalysis(), *viewer->GetPool());
}

void CDimerView::OnDraw(CDC* pDC) {
    const CDimerViewer* viewer = FindViewerOf<CDimerViewer>(this);
    if (!viewer || !viewer->GetPool())
        return;
    DrawScrolled(this, pDC,
                 [&](const CRect& client) { DrawDimerWindow(pDC, viewer->GetAnalysis(), *viewer->GetPool(), client); });
}

void CDimerViewer::Report(CReportWriter& writer) {
    CString body;
    WriteReportBody(body);
    const ViewerTypeInfo* info = FindViewerTypeInfo(GetType());
    WriteViewerReport(writer, info ? info->captionId : 0, body);
}

// Without a viewer the answer is 3, the same default that InitFromDoc sets.
int CMainDimerView::GetMinStem() const {
    const CDimerViewer* viewer = FindViewerOf<CDimerViewer>(this);
    return viewer ? viewer->GetMinStem() : 3;
}

void CMainDimerView::SetMinStem(int n) {
    if (CDimerViewer* viewer = FindViewerOf<CDimerViewer>(this))
        viewer->SetMinStem(static_cast<WORD>(n));
}
