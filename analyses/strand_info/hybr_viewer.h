#pragma once
// The hybridization time window's viewer.
#include "analyses/strand_info/hybr_analysis.h"
#include "app/viewers/doc_viewer.h"
#include "chemistry/common/deletable.h"
#include "platform/core/cstring.h"
#include "platform/ui/form_view.h"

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

// The form of the window (template 256): the probe length, its molar and its mass
// concentration, and the two times.
class CHybrView : public CFormView {
    DECLARE_DYNCREATE(CHybrView)
public:
    static constexpr UINT kTemplateId = 256;
    static constexpr UINT kLengthEdit = 1166;
    static constexpr UINT kMolarEdit = 1167;
    static constexpr UINT kMassEdit = 1168;
    static constexpr UINT kMolarUnit = 1169;
    static constexpr UINT kMassUnit = 1170;
    static constexpr UINT kPicture = 1432;
    static constexpr UINT kHalfTime = 1171;
    static constexpr UINT kTotalTime = 1172;

    CHybrView();
    void OnInitialUpdate() override;
    // The viewer's values into the form and its controls.
    void UpdateDisplay();
    // The entry of the edit taken (when it loses the focus or Enter is pressed in it).
    void CommitEdit(UINT nID);

    LONG m_length = 21;
    float m_molar = 200.0f;
    float m_mass = 1.0f;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnControlNotify(UINT nID, UINT nCode, CWnd* pCtrl) override;
    BOOL OnCommand(UINT nID) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    CHybrViewer* Viewer() const;
    // A refused entry: the form shows the viewer's values again, the edit keeps the
    // focus with its text selected.
    void Restore(UINT nID);
    bool m_committing = false;
};
