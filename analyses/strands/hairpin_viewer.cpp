/*
 * Keeps the hairpin windows in step with the document. The viewer owns the analysis and reruns as
 * much of it as a notification calls for, then sends NOTIFY_RESULTS_CHANGED so that the window
 * measures and paints again. The views hold no results: they look up their viewer at each use, and
 * the host view passes the check box's minimum on to it. InitFromDoc has to supply the pool first,
 * since Prepare and Compute do nothing without one.
 */
#include "analyses/strands/hairpin_viewer.h"

#include "analyses/analysis_view_support.h"
#include "analyses/strands/hairpin_drawing.h"
#include "chemistry/sequence/sequence_data_pool.h"

IMPLEMENT_DYNAMIC(CHairpinViewer, CDocViewer)
IMPLEMENT_DYNCREATE(CHairpinView, CTarnuScrollView)
IMPLEMENT_DYNCREATE(CMainHairpinView, CStemBoxHostView)

CHairpinViewer::CHairpinViewer(ViewerType type, WORD flags, CTarnuDoc* pDoc)
    : CDocViewer(type, flags, pDoc), m_analysis(type) {}

// Reading must mirror writing: the base class's data first, then one WORD. A stored 9 comes back
// as 3.
void CHairpinViewer::Serialize(CArchive& ar) {
    CDocViewer::Serialize(ar);
    if (ar.IsStoring()) {
        ar << static_cast<WORD>(m_analysis.m_minStem);
    } else {
        WORD stored = 3;
        ar >> stored;
        m_analysis.m_minStem = HeldMinimumStem(stored);
    }
}

void CHairpinViewer::InitFromDoc() {
    m_analysis.m_minStem = 3;
    m_pool = DocumentPool(GetDocument());
}

void CHairpinViewer::Prepare() {
    if (m_pool)
        m_analysis.Prepare(*m_pool);
}

void CHairpinViewer::Compute() {
    if (m_pool)
        m_analysis.Compute(*m_pool);
}

void CHairpinViewer::UpdateTitle() {
    if (const ViewerTypeInfo* info = FindViewerTypeInfo(GetType()))
        SetTitleId(info->captionId);
}

// Prepare is not needed here, because the minimum changes the search but not the strand.
void CHairpinViewer::SetMinStem(short n) {
    m_analysis.m_minStem = n;
    Compute();
    Notify(NOTIFY_RESULTS_CHANGED, nullptr);
}

void CHairpinViewer::Recompute() {
    Prepare();
    Compute();
    Notify(NOTIFY_RESULTS_CHANGED, nullptr);
}

void CHairpinViewer::OnNotify(UINT code, void* record) {
    const ViewerType type = GetType();
    const auto* note = static_cast<const NotifyRecord*>(record);
    switch (code) {
        case NOTIFY_POSITION_CHANGED:
        case NOTIFY_SEQUENCE_REPLACED:
        case NOTIFY_TARNU_LENGTH:
            // Only the window of the current tarnu follows the position, the sequence and the
            // tarnu length.
            if (type == VT_HAIRPIN_CURRENT)
                Recompute();
            return;
        case NOTIFY_PRIMER_CHANGED: {
            if (type == VT_HAIRPIN_CURRENT || !m_pool || !note)
                return;
            const char own = type == VT_HAIRPIN_UPPER ? CSequenceDataPool::kUpper : CSequenceDataPool::kLower;
            // m_second tells which primer changed; the other primer's window ignores the notice.
            if (note->m_second != own)
                return;
            if (m_pool->GetSlot(own)->IsEmpty(TRUE)) {
                // An emptied primer closes its window. The object is gone after this line, so
                // nothing may touch a member before the return.
                delete this;
                return;
            }
            Recompute();
            return;
        }
        // Applies to all three types, since the search takes the pool's DNA or RNA setting.
        case NOTIFY_DNA_RNA: Recompute(); return;
        case NOTIFY_NUMBERING_CHANGED:
            if (type == VT_HAIRPIN_CURRENT && m_pool) {
                // Only the displayed numbers change, so the stems stand and no new search is made.
                // Primer windows count from 1 and are not affected.
                m_analysis.m_firstNumber = m_pool->m_firstNumber;
                Notify(NOTIFY_RESULTS_CHANGED, nullptr);
            }
            return;
        case NOTIFY_SCORE_TABLES:
            // Kinds 0 and 2: the temperature changed.
            if (note && (note->m_second == 0 || note->m_second == 2)) {
                // Compute reads the temperature from the pool itself, and the strand is unchanged,
                // so Prepare can be left out.
                Compute();
                Notify(NOTIFY_RESULTS_CHANGED, nullptr);
            }
            return;
        default: CDocViewer::OnNotify(code, record); return;
    }
}

void CHairpinView::OnInitialUpdate() {
    CTarnuScrollView::OnInitialUpdate();
    const CSize extent = GetContentExtent();
    SetScrollSizes(extent.cx, extent.cy);
}

CSize CHairpinView::GetContentExtent() {
    const CHairpinViewer* viewer = FindViewerOf<CHairpinViewer>(this);
    if (!viewer)
        return CSize(0, 0);
    CClientDC dc(this);
    // Measuring also refreshes the value that GetPositionColumn returns.
    m_positionColumn = HairpinPositionColumn(&dc, viewer->GetAnalysis());
    return MeasureHairpinWindow(&dc, viewer->GetAnalysis());
}

void CHairpinView::OnDraw(CDC* pDC) {
    const CHairpinViewer* viewer = FindViewerOf<CHairpinViewer>(this);
    if (!viewer)
        return;
    DrawScrolled(this, pDC, [&](const CRect& client) {
        // A listing without stems returns 0 and -1, which marks that nothing was drawn.
        const HairpinBlockRange range = DrawHairpinWindow(pDC, viewer->GetAnalysis(), client);
        m_first = range.m_first;
        m_last = range.m_last;
    });
}

void CHairpinViewer::Report(CReportWriter& writer) {
    CString body;
    WriteReportBody(body);
    const ViewerTypeInfo* info = FindViewerTypeInfo(GetType());
    WriteViewerReport(writer, info ? info->captionId : 0, body);
}

int CMainHairpinView::GetMinStem() const {
    const CHairpinViewer* viewer = FindViewerOf<CHairpinViewer>(this);
    // The fallback of 3 matches the viewer's own default and leaves the check box clear.
    return viewer ? viewer->GetMinStem() : 3;
}

void CMainHairpinView::SetMinStem(int n) {
    if (CHairpinViewer* viewer = FindViewerOf<CHairpinViewer>(this))
        viewer->SetMinStem(static_cast<short>(n));
}
