#pragma once
// The two dialogs that set up a restriction-site search on a fresh buffer: range
// (entire sequence or a portion in position numbers), circular or linear, which
// windows open; the first also chooses and checks the enzyme file, the second the
// end-cut types. OK writes the choices into the buffer; Cancel leaves it alone.
#include "platform/core/cstring.h"
#include "platform/ui/dialog.h"

class CRestrictionSitesIOBuffer;
class CRestrictionSitesProtIOBuffer;

constexpr UINT IDD_RESTRICTION_SITES = 278;
constexpr UINT IDD_RESTRICTION_SITES_PROTEIN = 279;
constexpr UINT IDC_RESTR_ENTIRE = 1281;
constexpr UINT IDC_RESTR_PORTION = 1282;
constexpr UINT IDC_RESTR_SELECT_DATABASE = 1283;
constexpr UINT IDC_RESTR_CIRCULAR = 1284;
constexpr UINT IDC_RESTR_LINEAR = 1285;
constexpr UINT IDC_RESTR_MAP = 1286;
constexpr UINT IDC_RESTR_TABLE = 1287;
constexpr UINT IDC_RESTR_START_LABEL = 1289;
constexpr UINT IDC_RESTR_END_LABEL = 1290;
constexpr UINT IDC_RESTR_START = 1105;
constexpr UINT IDC_RESTR_END = 1295;
constexpr UINT IDC_RESTR_DATABASE_ICON = 1279;
constexpr UINT IDC_RESTR_DATABASE_NAME = 1280;
constexpr UINT IDC_RESTR_BLUNT = 1291;
constexpr UINT IDC_RESTR_ODD = 1292;
constexpr UINT IDC_RESTR_OVERHANG3 = 1293;
constexpr UINT IDC_RESTR_OVERHANG5 = 1294;

class CRestrSitesDlg : public CDialog {
    DECLARE_DYNAMIC(CRestrSitesDlg)
public:
    explicit CRestrSitesDlg(CWnd* pParent = nullptr);

    // The check of the dialog's path: TRUE with the file's name and icon shown and
    // OK enabled; FALSE with OK disabled and, with show, message code 4, else icon
    // 262 and "<Unknown>".
    BOOL CheckEnzymeDatabase(BOOL show);

    int m_range = -1;
    int m_topology = -1;
    LONG m_start = 0;
    LONG m_end = 0;
    BOOL m_map = FALSE;
    BOOL m_table = FALSE;
    CRestrictionSitesIOBuffer* m_pBuffer = nullptr;
    CString m_databasePath;

protected:
    CRestrSitesDlg(UINT templateId, CWnd* pParent);
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(UINT nID) override;
    // Reads the controls, then EnableRangeEdits.
    void OnRangeChoice();
    void OnSelectDatabase();
    void EnableRangeEdits();
    // The range, topology, window and numbering fields from the buffer's values.
    void TakeCommonFields(BYTE entire, BYTE circular, BYTE map, BYTE table, LONG start, LONG end, LONG first);
    // Start and end in order, back as indexes.
    void OrderedRange(LONG first, LONG& start, LONG& end);
    // Range, topology and windows into a buffer of either kind.
    template <class Buffer>
    void StoreCommonFields(Buffer& b) {
        b.m_entire = m_range == 0;
        b.m_circular = m_topology == 0;
        b.m_map = m_map ? 1 : 0;
        b.m_table = m_table ? 1 : 0;
        OrderedRange(b.m_firstPosition, b.m_rangeStart, b.m_rangeEnd);
    }
};

class CRestrProtSitesDlg : public CRestrSitesDlg {
    DECLARE_DYNAMIC(CRestrProtSitesDlg)
public:
    explicit CRestrProtSitesDlg(CWnd* pParent = nullptr);

    BOOL m_blunt = FALSE;
    BOOL m_odd = FALSE;
    BOOL m_overhang3 = FALSE;
    BOOL m_overhang5 = FALSE;
    CRestrictionSitesProtIOBuffer* m_pProtBuffer = nullptr;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
};
