#pragma once
// "Non-Search Parameters": the physical conditions of every thermodynamic
// calculation (monovalent and Mg2+ salt, nucleic acid concentration, temperature),
// with the total Na+ equivalent worked out as the salts are typed. The dialog edits
// a record; its caller applies it after OK.
#include "platform/ui/dialog.h"

constexpr UINT IDD_NON_SEARCH_PARAMS = 191;
constexpr UINT IDC_NS_MONO = 1105;
constexpr UINT IDC_NS_MG = 1106;
constexpr UINT IDC_NS_CONC = 1108;
constexpr UINT IDC_NS_TEMPERATURE = 1109;
constexpr UINT IDC_NS_TOTAL = 1264;
constexpr UINT IDC_NS_DEFAULTS = 1097;

struct NonSearchRecord {
    float mono = 0;       // mM
    float mg = 0;         // mM
    float conc = 0;       // pM
    int temperature = 0;  // degrees C, 16 bits used
};

class CParameters;
// The record of the settings' [MnvConc], [MgConc], [Conc] and [DegrC].
NonSearchRecord NonSearchRecordOf(const CParameters& settings);
// "&Defaults": 1000.0 mM, 0.0 mM, 100.0 pM, 25 degrees C.
NonSearchRecord DefaultNonSearchRecord();

class CNonSearchParamsDlg : public CDialog {
    DECLARE_DYNAMIC(CNonSearchParamsDlg)
public:
    explicit CNonSearchParamsDlg(CWnd* pParent = nullptr);

    // Set before DoModal. On OK the concentrations are written back only where the
    // value read differs from the one shown at the start; the temperature always.
    NonSearchRecord* m_pRecord = nullptr;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(UINT nID) override;
    BOOL OnControlNotify(UINT nID, UINT nCode, CWnd* pCtrl) override;

private:
    void ShowTotal();
    void OnDefaults();
    // Validates all fields when an edit is left for a control other than Defaults
    // and Cancel, so those two stay reachable with a bad value typed.
    void OnEditLeft(UINT nID);

    float m_mono = 0;
    float m_mg = 0;
    float m_conc = 0;
    short m_temperature = 0;
    float m_openedMono = 0;
    float m_openedMg = 0;
    float m_openedConc = 0;
    bool m_bValidating = false;
};
