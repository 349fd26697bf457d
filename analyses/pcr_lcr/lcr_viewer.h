#pragma once
// The LCR window's viewer: the probe design at the junction the window's scroll bar
// moves, over the document's sequence and settings.
#include "analyses/pcr_lcr/lcr_design.h"
#include "app/viewers/doc_viewer.h"
#include "chemistry/common/deletable.h"

class CSequenceDataPool;

class CLCRViewer : public CDocViewer, public CDeletable, public LCRDesign {
    DECLARE_DYNAMIC(CLCRViewer)
public:
    CLCRViewer(ViewerType type, WORD flags, CTarnuDoc* pDoc);

    void Serialize(CArchive& ar) override;
    // The junction at the document's current position; no selection, no texts.
    void InitFromDoc() override;
    // The sequence and the settings; a mutation base follows the DNA/RNA flag.
    void Prepare() override;
    void Compute() override { LCRDesign::Compute(); }
    void UpdateTitle() override;
    void Report(CReportWriter& writer) override;
    void OnNotify(UINT code, void* record) override;

    // Into the viewer and the document's settings, by the settings' change rule
    // (sub-code 1044). The tail length rebuilds nothing; the target Tm recomputes.
    void SetTailLength(WORD length);
    void SetPrimerTm(float tm);
    // The report after its title block.
    void WriteReportBody(CString& out) const { WriteReport(out); }

protected:
    void Announce(UINT code) override;

private:
    // The global copy of the one value under [SavePrefs]; 1001 unless [ApplyToCurrent].
    void ApplySettingsChange(bool tail);
    CSequenceDataPool* m_pool = nullptr;
};
