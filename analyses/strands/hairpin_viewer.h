#pragma once
// The hairpin windows of the Upper Primer, the Lower Primer and the current tarnu.
#include "analyses/strands/hairpin_analysis.h"
#include "analyses/strands/stem_box_host.h"
#include "app/viewers/doc_viewer.h"
#include "app/viewers/tarnu_scroll_view.h"
#include "chemistry/common/deletable.h"
#include "platform/core/cstring.h"

class CSequenceDataPool;

class CHairpinViewer : public CDocViewer, public CDeletable {
    DECLARE_DYNAMIC(CHairpinViewer)
public:
    CHairpinViewer(ViewerType type, WORD flags, CTarnuDoc* pDoc);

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
    void SetMinStem(short n);
    short GetMinStem() const { return m_analysis.m_minStem; }
    // The report after its title block.
    void WriteReportBody(CString& out) const { m_analysis.WriteReport(out); }
    const HairpinAnalysis& GetAnalysis() const { return m_analysis; }

private:
    void Recompute();

    CSequenceDataPool* m_pool = nullptr;
    HairpinAnalysis m_analysis;
};

// The drawing pane of a hairpin window.
class CHairpinView : public CTarnuScrollView {
    DECLARE_DYNCREATE(CHairpinView)
public:
    void OnInitialUpdate() override;
    CSize GetContentExtent();
    int GetPositionColumn() const { return m_positionColumn; }
    // The stems the last paint drew.
    int GetFirstDrawn() const { return m_first; }
    int GetLastDrawn() const { return m_last; }

protected:
    void OnDraw(CDC* pDC) override;

private:
    int m_positionColumn = 0;
    int m_first = 0;
    int m_last = -1;
};

// The host view of a hairpin window: the check box and the drawing pane.
class CMainHairpinView : public CStemBoxHostView {
    DECLARE_DYNCREATE(CMainHairpinView)
public:
    CHairpinView* GetHairpinView() const { return static_cast<CHairpinView*>(GetPane()); }

protected:
    CTarnuScrollView* MakePane() override { return new CHairpinView; }
    CSize PaneExtent() override { return GetHairpinView()->GetContentExtent(); }
    int GetMinStem() const override;
    void SetMinStem(int n) override;
};
