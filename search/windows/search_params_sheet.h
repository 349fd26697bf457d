#pragma once
// "Search Parameters": the numeric conditions of the primer and probe search on three
// pages, "General Settings", "Parameters" and "More Parameters". Each parameter row
// shows by its marker whether the chosen sub-searches use it and carries a lock that
// says whether the automatic stringency change may move it. All pages share the
// caller's record; each writes its fields back when it is left and on OK.
#include "platform/core/cstring.h"
#include "platform/ui/button.h"
#include "platform/ui/gdi_objects.h"
#include "platform/ui/property_sheet.h"

class CSequenceDoc;
class CSearchExpert;
struct SearchSheetRecord;

constexpr UINT IDS_SEARCH_PARAMETERS = 409;
constexpr UINT IDD_SEARCH_PARAMS_GENERAL = 107;
constexpr UINT IDD_SEARCH_PARAMS_PARAMETERS = 178;
constexpr UINT IDD_SEARCH_PARAMS_MORE = 179;
// The sheet's own controls.
constexpr UINT IDC_SP_RANGES = 100;
constexpr UINT IDC_SP_DEFAULTS = 101;
constexpr UINT IDC_SP_METHOD = 102;
// Page 1.
constexpr UINT IDC_SP_STRINGENCY = 1104;
constexpr UINT IDC_SP_AUTO_ADJUST = 1079;
constexpr UINT IDC_SP_INVERSE = 1082;
constexpr UINT IDC_SP_MATCH_TM = 1080;
constexpr UINT IDC_SP_MATCH_PE = 1081;
constexpr UINT IDC_SP_PAIR_LIMIT = 1105;
// Page 2.
constexpr UINT IDC_SP_TARNU_LENGTH = 1224;
constexpr UINT IDC_SP_DIM_LIM = 1225;
constexpr UINT IDC_SP_MAX_OK = 1231;
constexpr UINT IDC_SP_CHECKED = 1111;
constexpr UINT IDC_SP_STAB_WEAK = 1228;
constexpr UINT IDC_SP_STAB_STRONG = 1229;
constexpr UINT IDC_SP_GC_CLAMP = 1112;
constexpr UINT IDC_SP_LOOP = 1230;
constexpr UINT IDC_SP_MAIN_LOWER = 1113;
constexpr UINT IDC_SP_MAIN_UPPER = 1114;
constexpr UINT IDC_SP_MAIN_NAME = 1136;  // "Tm", or "G" after the delta sign
constexpr UINT IDC_SP_MAIN_UNIT = 1137;
constexpr UINT IDC_SP_MAIN_RANGE = 1138;
constexpr UINT IDC_SP_MAIN_DELTA = 1135;
// Page 3.
constexpr UINT IDC_SP_FP_EFF = 1115;
constexpr UINT IDC_SP_CONSENSUS_EFF = 1116;
constexpr UINT IDC_SP_HOMOLOGY = 1121;
constexpr UINT IDC_SP_CONSENSUS_HOMOLOGY = 1117;
constexpr UINT IDC_SP_REPEATS = 1118;
constexpr UINT IDC_SP_MAX_DEGENERACY = 1119;
constexpr UINT IDC_SP_FRQ_THRESHOLD = 1120;
constexpr UINT IDC_SP_FRQ_ICON = 1249;
constexpr UINT IDC_SP_FRQ_NAME = 1250;
constexpr UINT IDC_SP_FRQ_CHANGE = 1131;

// The lock of one parameter: its bit in the permission mask and its button.
struct LockRow {
    WORD bit;
    UINT button;
    bool alwaysDisabled;
};

// A page with lock buttons, drawn from the record's permission mask.
class CLockPage : public CPropertyPage {
    DECLARE_DYNAMIC(CLockPage)
public:
    CLockPage(UINT nIDTemplate, const LockRow* rows, int count);

    SearchSheetRecord* m_pRecord = nullptr;
    CSequenceDoc* m_pDocument = nullptr;

    // The images and enabled state of every lock from the record.
    void ShowLocks();
    // The record's values on screen again (the sheet's Defaults, a new stringency).
    virtual void Refresh() = 0;
    bool IsCreated() const { return GetWidget() != nullptr; }

protected:
    BOOL OnCommand(UINT nID) override;
    CWnd* GetControlObject(const DialogControl& control) override;
    CSearchExpert* Engine() const;
    // Shows or hides the row's marker.
    void ShowMarker(UINT id, bool shown);
    // A float edit left: the field checked and shown again, unless the focus went to
    // Cancel or Defaults.
    bool FocusLeftForCancelOrDefaults() const;

    const LockRow* m_rows;
    int m_rowCount;
    CBitmapButton m_locks[8];
    bool m_validating = false;
};

class CSearchParamsPage1 : public CPropertyPage {
    DECLARE_DYNAMIC(CSearchParamsPage1)
public:
    CSearchParamsPage1();

    SearchSheetRecord* m_pRecord = nullptr;
    CSequenceDoc* m_pDocument = nullptr;
    void Refresh();
    bool IsCreated() const { return GetWidget() != nullptr; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    BOOL OnKillActive() override;
    void OnOK() override;
    BOOL OnCommand(UINT nID) override;
    BOOL OnControlNotify(UINT nID, UINT nCode, CWnd* pCtrl) override;

private:
    void FromRecord();
    void ToRecord();
    void OnStringency();
    void OnMatch(bool tm);

    int m_stringency = 0;
    int m_autoAdjust = 0;
    int m_inverse = 0;
    int m_matchTm = 0;
    int m_matchPE = 0;
    LONG m_pairLimit = 0;
};

class CSearchParamsPage2 : public CLockPage {
    DECLARE_DYNAMIC(CSearchParamsPage2)
public:
    CSearchParamsPage2();
    void Refresh() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    BOOL OnKillActive() override;
    void OnOK() override;
    BOOL OnControlNotify(UINT nID, UINT nCode, CWnd* pCtrl) override;

private:
    void FromRecord();
    void ToRecord(bool onlyChangedFloats);
    void ShowRangeLabel();
    void OnTarnuLengthLeft();
    void OnFloatLeft(UINT nID);
    bool MainIsStability() const;
    // The seven floats in row order, with what the Parts call them.
    float* Floats() { return &m_dimLim; }

    std::int16_t m_tarnuLength = 0;
    std::int16_t m_maxOK = 0;
    std::int16_t m_checked = 0;
    float m_dimLim = 0;
    float m_stabWeak = 0;
    float m_stabStrong = 0;
    float m_gcClamp = 0;
    float m_loop = 0;
    float m_mainLower = 0;
    float m_mainUpper = 0;
    float m_opened[7] = {};
};

class CSearchParamsPage3 : public CLockPage {
    DECLARE_DYNAMIC(CSearchParamsPage3)
public:
    CSearchParamsPage3();
    void Refresh() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    BOOL OnKillActive() override;
    void OnOK() override;
    BOOL OnCommand(UINT nID) override;

private:
    void FromRecord();
    void ToRecord();
    void ShowFile();
    void OnChange();

    std::int16_t m_fpEff = 0;
    std::int16_t m_consensusEff = 0;
    std::int16_t m_homology = 0;
    std::int16_t m_consensusHomology = 0;
    LONG m_maxDegeneracy = 0;
    LONG m_frqThreshold = 0;
    BYTE m_repeats = 0;
    CString m_path;
    CString m_openedPath;
};

class CSearchParametersDlg : public CPropertySheet {
    DECLARE_DYNAMIC(CSearchParametersDlg)
public:
    CSearchParametersDlg(UINT nIDCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);

    // Set before DoModal.
    SearchSheetRecord* m_pRecord = nullptr;
    CSequenceDoc* m_pDocument = nullptr;

    void EnableDefaults(BOOL enable);
    // Pages 2 and 3, as far as they have been made, from the record.
    void RefreshLaterPages();

    CSearchParamsPage1 m_page1;
    CSearchParamsPage2 m_page2;
    CSearchParamsPage3 m_page3;

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(UINT nID) override;

private:
    void OnDefaults();

    CButton m_ranges;
    CButton m_defaults;
    CStatic m_method;
};
