#pragma once
// The Concentrations window: mass or OD or amount in a volume yields a concentration,
// for one of six strands of the document.
#include "analyses/strand_info/conc_analysis.h"
#include "app/viewers/doc_viewer.h"
#include "chemistry/common/deletable.h"
#include "platform/core/cstring.h"
#include "platform/ui/form_view.h"

class CSequenceDataPool;

class CConcViewer : public CDocViewer, public CDeletable {
    DECLARE_DYNAMIC(CConcViewer)
public:
    CConcViewer(ViewerType type, WORD flags, CTarnuDoc* pDoc);

    void InitFromDoc() override;
    void Prepare() override;
    void Compute() override;
    void UpdateTitle() override;
    void Report(CReportWriter& writer) override;
    void OnNotify(UINT code, void* record) override;

    // The strand button: the strand's values, its kind into the settings.
    void SelectStrandKind(BYTE kind);
    // The constant button (its id): into the settings only.
    void SetConstantMode(UINT id);
    // After an accepted entry: Compute, [Solution] and [OD] into the settings, the
    // window told; the global settings and the other documents by the change rule.
    void ApplyValues();

    void WriteReportBody(CString& out) const;
    ConcAnalysis& GetAnalysis() { return m_analysis; }
    const ConcAnalysis& GetAnalysis() const { return m_analysis; }

private:
    // 1049 with the hint in the record's second field.
    void NotifyResults(LONG hint);
    // The settings a change is also written to: the global ones under [SavePrefs].
    CParameters* GlobalToSave() const;

    CSequenceDataPool* m_pool = nullptr;
    ConcAnalysis m_analysis;
};

// The form of the window (template 257).
class CConcView : public CFormView {
    DECLARE_DYNCREATE(CConcView)
public:
    static constexpr UINT kTemplateId = 257;
    static constexpr UINT kConstantConcentration = 1198;
    static constexpr UINT kConstantVolume = 1176;
    // The strand buttons in kind order.
    static constexpr UINT kStrandButtons[kConcStrandKinds] = {1178, 1179, 1180, 1181, 1182, 1177};
    // The per-OD texts beside them, in kind order.
    static constexpr UINT kPerODTexts[kConcStrandKinds] = {1183, 1184, 1185, 1186, 1187, 1188};
    static constexpr UINT kStrandFrame = 1174;
    static constexpr UINT kQuantityFrame = 1175;
    static constexpr UINT kMassEdit = 1189;
    static constexpr UINT kMassUnit = 1190;
    static constexpr UINT kODEdit = 1191;
    static constexpr UINT kAmountEdit = 1192;
    static constexpr UINT kAmountUnit = 1193;
    static constexpr UINT kVolumeEdit = 1194;
    static constexpr UINT kVolumeUnit = 1195;
    static constexpr UINT kConcentrationEdit = 1196;
    static constexpr UINT kConcentrationUnit = 1197;

    CConcView();
    void OnInitialUpdate() override;
    // The viewer's values into the form: hint 1174 the strand texts, 1175 the
    // quantities, 0 both.
    void UpdateFromViewer(LONG hint);
    // Takes the entry of the edit (when it loses the focus or Enter is pressed).
    void CommitEdit(UINT nID);

    void OnMassEdited();
    void OnODEdited();
    void OnAmountEdited();
    void OnVolumeEdited();
    void OnConcentrationEdited();
    BOOL CheckValue(float value, UINT nID);

    int m_constantIndex = 0;
    int m_strandIndex = 0;
    float m_mass = 0;
    float m_od = 0;
    float m_amount = 0;
    float m_volume = 0;
    float m_concentration = 0;
    CString m_perOD[kConcStrandKinds];
    CString m_amountUnitLabel;
    CString m_concentrationUnitLabel;
    CString m_volumeUnitLabel;
    CString m_massUnitLabel;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnControlNotify(UINT nID, UINT nCode, CWnd* pCtrl) override;
    BOOL OnCommand(UINT nID) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    CConcViewer* Viewer() const;
    // Reads the field, refuses a value not above 0, and takes a changed one.
    void EditField(UINT nID, ConcField field);
    // A refused entry: the form shows the viewer's values again, the edit takes the
    // focus with its text selected.
    void Restore(UINT nID);
    static bool IsQuantityEdit(UINT nID);
    bool m_committing = false;
};
