#pragma once
// The hybridization time window's viewer.
#include "analyses/hybr_analysis.h"
#include "app/doc_viewer.h"
#include "chemistry/deletable.h"
#include "platform/core/cstring.h"

class CSequenceDataPool;

class CHybrViewer : public CDocViewer, public CDeletable {
    DECLARE_DYNAMIC(CHybrViewer)
public:
    CHybrViewer(ViewerType type, WORD flags, CTarnuDoc* pDoc);

    void Prepare() override;
    void Compute() override;
    void UpdateTitle() override;
    // The title block of the window's title, then the body.
    void Report(CReportWriter& writer) override;
    void OnNotify(UINT code, void* record) override;

    // After an accepted entry: Compute, the length and concentration into the
    // document's settings, 1049 to the window; then the global settings under
    // [SavePrefs] and the other documents unless [ApplyToCurrent].
    void Apply();
    // The report after its title block.
    void WriteReportBody(CString& out) const { m_analysis.WriteReport(out); }
    HybrAnalysis& GetAnalysis() { return m_analysis; }
    const HybrAnalysis& GetAnalysis() const { return m_analysis; }

private:
    CSequenceDataPool* m_pool = nullptr;
    HybrAnalysis m_analysis;
};
