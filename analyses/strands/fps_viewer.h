#pragma once
// The false priming sites windows of the Upper and the Lower Primer.
#include "analyses/strands/fps_analysis.h"
#include "app/viewers/doc_viewer.h"
#include "app/viewers/tarnu_scroll_view.h"
#include "platform/core/cstring.h"

class CSequenceDataPool;

class CFPSViewer : public CDocViewer {
    DECLARE_DYNAMIC(CFPSViewer)
public:
    CFPSViewer(ViewerType type, WORD flags, CTarnuDoc* pDoc);

    void Prepare() override;
    void Compute() override;
    void UpdateTitle() override;
    // The title block of the window's title, then the body.
    void Report(CReportWriter& writer) override;
    void InitFromDoc() override;
    void OnNotify(UINT code, void* record) override;

    // The report after its title block.
    void WriteReportBody(CString& out) const { m_analysis.WriteReport(out); }
    const FPSAnalysis& GetAnalysis() const { return m_analysis; }

private:
    // Prepare, Compute, then 1049 to the window.
    void Recompute();

    CSequenceDataPool* m_pool = nullptr;
    FPSAnalysis m_analysis;
};

class CFPSView : public CTarnuScrollView {
    DECLARE_DYNCREATE(CFPSView)
public:
    void OnInitialUpdate() override;
    // The size of the whole drawing; keeps the height of the positive strand's list.
    CSize GetContentExtent();
    int GetFirstListHeight() const { return m_firstListHeight; }

protected:
    void OnDraw(CDC* pDC) override;
    void OnViewerNotify(UINT code, void* record) override;

private:
    int m_firstListHeight = 0;
};
