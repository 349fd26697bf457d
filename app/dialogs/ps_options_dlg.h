#pragma once
// The Print/Save Options sheet over a copy of the 44 Print/Save choice bytes: which
// windows' reports are printed or saved, and in what detail. The General Settings
// radio buttons write their bytes at once; the other pages copy their bytes into
// their controls when first shown and back on OK, so a page never shown leaves its
// bytes as they were.
#include <vector>

#include "app/dialogs/settings_sheet.h"
#include "chemistry/settings/parameter_values.h"

constexpr UINT IDS_PS_OPTIONS = 450;
constexpr UINT IDD_PS_GENERAL = 281;
constexpr UINT IDD_PS_ANALYZE1 = 282;
constexpr UINT IDD_PS_ANALYZE2 = 283;
constexpr UINT IDD_PS_SEARCH_DATA = 284;
constexpr UINT IDD_PS_DATABASE = 285;
// The page captions have the page template ids as string ids.
constexpr UINT IDS_PS_GENERAL = 281;
constexpr UINT IDS_PS_ANALYZE1 = 282;
constexpr UINT IDS_PS_ANALYZE2 = 283;
constexpr UINT IDS_PS_SEARCH_DATA = 284;
constexpr UINT IDS_PS_DATABASE = 285;

// Choice bytes with a meaning of their own.
constexpr int PS_DB_SELECTED_ONLY = 36;
constexpr int PS_DB_LIST_ONLY = 37;
constexpr int PS_DB_FULL_ANALYSIS = 38;
constexpr int PS_SELECTED = 39;
constexpr int PS_ALL_OPEN = 40;
constexpr int PS_CURRENT = 41;
constexpr int PS_PAIRS_LIST_ONLY = 42;
constexpr int PS_PAIRS_FULL_ANALYSIS = 43;

// Controls: the Analyze 1 grid is 1300-1316 in row order; the others follow.
constexpr UINT IDC_PS_ANALYZE1_FIRST = 1300;
constexpr UINT IDC_PS_ANALYZE2_FIRST = 1317;  // bytes 17-29
constexpr UINT IDC_PS_PAIRS_LIST_ONLY = 1330;
constexpr UINT IDC_PS_PAIRS_FULL = 1331;
constexpr UINT IDC_PS_SEARCH_FIRST = 1332;  // bytes 30-35
constexpr UINT IDC_PS_DB_LIST_ONLY = 1338;
constexpr UINT IDC_PS_DB_FULL = 1339;
constexpr UINT IDC_PS_DB_SELECTED_ONLY = 1340;
constexpr UINT IDC_PS_SELECTED = 1341;
constexpr UINT IDC_PS_ALL_OPEN = 1342;
constexpr UINT IDC_PS_CURRENT = 1343;

using PrintSaveChoices = BYTE[kPrintSaveOptionsSize];

// A check box and the choice byte it shows.
struct PSCheckBinding {
    UINT control;
    int byte;
};
// The check boxes of a page, in control order.
const std::vector<PSCheckBinding>& PSAnalyze1Checks();
const std::vector<PSCheckBinding>& PSAnalyze2Checks();
const std::vector<PSCheckBinding>& PSSearchDataChecks();

// The General Settings choice: 0 "&Selected" (byte 39), else 1 "&All Open" (byte
// 40), else 2 "&Current".
int PSGeneralChoice(const BYTE* bytes);
// Sets the chosen one of bytes 39-41 to 1 and the two others to 0.
void SetPSGeneralChoice(BYTE* bytes, int choice);
// The windows' check boxes can be chosen only with "&Selected".
bool PSChoicesSelectable(const BYTE* bytes);
// A radio pair: the first byte is 1 for the first button; writes 1/0 or 0/1.
bool PSFirstOfPair(const BYTE* bytes, int first);
void SetPSPair(BYTE* bytes, int first, bool firstChosen);

// One page over the choice bytes: its check boxes, an optional radio pair and the
// rule whether "&All Open" and "&Current" grey its controls.
class CPSOptionsPage : public CPropertyPage {
    DECLARE_DYNAMIC(CPSOptionsPage)
public:
    struct RadioPair {
        UINT firstControl = 0;  // the second is the next id
        int firstByte = -1;     // the second byte is the next one
    };
    CPSOptionsPage(UINT nIDTemplate, std::vector<PSCheckBinding> checks, RadioPair pair, bool greyUnlessSelected);

    void SetChoices(BYTE* bytes) { m_pBytes = bytes; }

protected:
    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    void OnOK() override;

private:
    void EnableChoices();
    BYTE* m_pBytes = nullptr;
    std::vector<PSCheckBinding> m_checks;
    RadioPair m_pair;
    bool m_bGreyUnlessSelected;
};

// "General Settings": the three radio buttons write bytes 39-41 when clicked.
class CPSGeneralPage : public CPropertyPage {
    DECLARE_DYNAMIC(CPSGeneralPage)
public:
    CPSGeneralPage();
    void SetChoices(BYTE* bytes) { m_pBytes = bytes; }

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(UINT nID) override;

private:
    BYTE* m_pBytes = nullptr;
};

class CPSAnalyze1Page : public CPSOptionsPage {
public:
    CPSAnalyze1Page();
};
class CPSAnalyze2Page : public CPSOptionsPage {
public:
    CPSAnalyze2Page();
};
class CPSSearchDataPage : public CPSOptionsPage {
public:
    CPSSearchDataPage();
};
class CPSDatabasePage : public CPSOptionsPage {
public:
    CPSDatabasePage();
};

class CPSOptionsDlg : public CSettingsSheet {
    DECLARE_DYNAMIC(CPSOptionsDlg)
public:
    explicit CPSOptionsDlg(UINT nIDCaption = IDS_PS_OPTIONS, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);

    // The caller's 44-byte copy, set before DoModal; every page works on it.
    BYTE* m_pChoices = nullptr;

    CPSGeneralPage m_general;
    CPSAnalyze1Page m_analyze1;
    CPSAnalyze2Page m_analyze2;
    CPSSearchDataPage m_searchData;
    CPSDatabasePage m_database;

protected:
    BOOL OnInitDialog() override;
};
