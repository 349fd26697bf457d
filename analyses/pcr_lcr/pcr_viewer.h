#pragma once
// The PCR window: its viewer judges the document's Upper and Lower Primer as one
// pair; its form shows the figures and edits the four PCR settings.
#include "analyses/pcr_lcr/pcr_analysis.h"
#include "app/viewers/doc_viewer.h"
#include "chemistry/common/deletable.h"
#include "platform/core/cstring.h"
#include "platform/ui/form_view.h"

class CSequenceDataPool;

class CPCRViewer : public CDocViewer, public CDeletable {
    DECLARE_DYNAMIC(CPCRViewer)
public:
    CPCRViewer(ViewerType type, WORD flags, CTarnuDoc* pDoc);

    // Both display units back to nM; the document's pool.
    void InitFromDoc() override;
    void Prepare() override;
    void Compute() override;
    void UpdateTitle() override;
    void Report(CReportWriter& writer) override;
    void OnNotify(UINT code, void* record) override;

    // The viewer's four setting copies into the document's settings, announced by the
    // document (1038 to its viewers, then the global copy and the other documents).
    void ApplyConcentrations();
    // The report after its title block.
    void WriteReportBody(CString& out) const { m_analysis.WriteReport(out); }
    PCRAnalysis& GetAnalysis() { return m_analysis; }
    const PCRAnalysis& GetAnalysis() const { return m_analysis; }

private:
    CSequenceDataPool* m_pool = nullptr;
    PCRAnalysis m_analysis;
};

// The form of the window (template 102).
class CPCRView : public CFormView {
    DECLARE_DYNCREATE(CPCRView)
public:
    static constexpr UINT kTemplateId = 102;
    static constexpr UINT kTable = 1199;
    static constexpr UINT kSchematic = 1200;
    static constexpr UINT kFirstMarker = 1201;  // to 1205
    static constexpr UINT kUpperEdit = 1206;
    static constexpr UINT kLowerEdit = 1207;
    static constexpr UINT kMonovalentEdit = 1208;
    static constexpr UINT kMgEdit = 1209;
    static constexpr UINT kAnnealing = 1210;
    static constexpr UINT kProductPrimer = 1211;
    static constexpr UINT kPrimers = 1212;
    static constexpr UINT kNaEquivalent = 1213;
    static constexpr UINT kComments = 1214;
    static constexpr UINT kUpperUnit = 1215;
    static constexpr UINT kLowerUnit = 1216;

    CPCRView();
    void OnInitialUpdate() override;
    // The viewer's figures into the members and the controls, then the comments.
    void UpdateDisplay();
    void ShowComments();
    // The entry of the edit taken (when it loses the focus or Enter is pressed in it).
    void ApplyEdit(UINT nID);
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // Where the results table and its rows are painted with the context's table font.
    struct TableLayout {
        CRect table;
        LONG edges[5] = {};  // column boundaries, left to right
        LONG row = 0;
        LONG headingBottom = 0;
        // Body row 0 (product), 1 (Upper Primer) or 2 (Lower Primer).
        CRect Row(int index) const;
        // The bottom the table needs to hold its heading, its rows and its frame.
        LONG NeededBottom() const { return Row(2).bottom + 2; }
    };
    // Selects the table font into the context (the caller's selector restores it).
    TableLayout LayoutTable(CDC* pDC) const;

    float m_upper = 1.0f;
    float m_lower = 1.0f;
    float m_monovalent = 1.0f;
    float m_mg = 1.0f;
    CString m_lowerUnit;
    CString m_upperUnit;
    CString m_annealing;
    CString m_productPrimer;
    CString m_primers;
    CString m_naEquivalent;

protected:
    void OnDraw(CDC* pDC) override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnControlNotify(UINT nID, UINT nCode, CWnd* pCtrl) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    CPCRViewer* Viewer() const;
    // The control's rectangle in the view's client coordinates.
    CRect ControlRect(UINT nID) const;
    // The template's table area in dialog units may be lower than its rows at the
    // table font: it grows, and the controls below it move down as far.
    void FitTable();
    void DrawSchematic(CDC* pDC);
    void DrawTable(CDC* pDC);
    // A refused entry: the viewer's values again, the edit focused with its text selected.
    void Restore(UINT nID);
    bool m_applying = false;
};
