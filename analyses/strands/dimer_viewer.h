#pragma once
// The duplex windows: the Upper Primer, the Lower Primer and the current tarnu with
// themselves, and the Upper with the Lower Primer.
#include "analyses/strands/dimer_analysis.h"
#include "analyses/strands/stem_box_host.h"
#include "app/viewers/doc_viewer.h"
#include "app/viewers/tarnu_scroll_view.h"
#include "chemistry/common/deletable.h"
#include "platform/core/cstring.h"

class CSequenceDataPool;

class CDimerViewer : public CDocViewer, public CDeletable {
    DECLARE_DYNAMIC(CDimerViewer)
public:
    CDimerViewer(ViewerType type, WORD flags, CTarnuDoc* pDoc);

    // The minimum stem length (u16); a stored value is held to 2 or 3.
    void Serialize(CArchive& ar) override;
    void Prepare() override;
    void Compute() override;
    void UpdateTitle() override;
    // The title block of the window's title, then the body.
    void Report(CReportWriter& writer) override;
    void InitFromDoc() override;
    void OnNotify(UINT code, void* record) override;

    // The check box: the new minimum, Compute, then 1049 to the window.
    void SetMinStem(WORD n);
    WORD GetMinStem() const { return m_analysis.m_minStem; }
    void WriteDimerDiagram(CString& out, const DimerSearchResult& result, int kind) const;
    // The report after its title block.
    void WriteReportBody(CString& out) const;

    const DimerAnalysis& GetAnalysis() const { return m_analysis; }
    const CSequenceDataPool* GetPool() const { return m_pool; }

private:
    void Recompute();
    void Redraw();

    CSequenceDataPool* m_pool = nullptr;
    DimerAnalysis m_analysis;
};

// The drawing pane of a duplex window.
class CDimerView : public CTarnuScrollView {
    DECLARE_DYNCREATE(CDimerView)
public:
    void OnInitialUpdate() override;
    CSize GetContentExtent();
    char GetKey() const { return m_key; }

protected:
    void OnDraw(CDC* pDC) override;

private:
    char m_key = 0;
};

// The host view of a duplex window: the check box and the drawing pane.
class CMainDimerView : public CStemBoxHostView {
    DECLARE_DYNCREATE(CMainDimerView)
public:
    CDimerView* GetDimerView() const { return static_cast<CDimerView*>(GetPane()); }

protected:
    CTarnuScrollView* MakePane() override { return new CDimerView; }
    CSize PaneExtent() override { return GetDimerView()->GetContentExtent(); }
    int GetMinStem() const override;
    void SetMinStem(int n) override;
};
