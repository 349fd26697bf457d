#pragma once
// "Search for Primers and Probes": the type of a primer or probe search, its strands,
// its sub-searches with the file lists of the two multi-file ones, and whether it
// marks afresh or works on the marks already made. The dialog changes only its record
// and its two list pointers; the Search Parameters sheet and the Search Ranges dialog
// open from it.
#include "platform/ui/button.h"
#include "platform/ui/dialog.h"

class CFileList;
class CSequenceDoc;
struct SearchCommandRecord;

constexpr UINT IDD_SEARCH = 173;
// The five type radios, in the order of the record's type 0-4.
constexpr UINT IDC_SD_PAIRS = 1074;
constexpr UINT IDC_SD_WITH_UPPER = 1075;
constexpr UINT IDC_SD_WITH_LOWER = 1076;
constexpr UINT IDC_SD_SEQUENCING = 1077;
constexpr UINT IDC_SD_PROBES = 1078;
constexpr UINT IDC_SD_MARK = 1100;
constexpr UINT IDC_SD_UNMARK = 1101;
constexpr UINT IDC_SD_PLUS = 1219;
constexpr UINT IDC_SD_MINUS = 1080;
constexpr UINT IDC_SD_COMPLEX = 1220;
constexpr UINT IDC_SD_CONSENSUS = 1081;
constexpr UINT IDC_SD_DUPLEX_FREE = 1088;
constexpr UINT IDC_SD_END_STABILITY = 1089;
constexpr UINT IDC_SD_GC_CLAMP = 1090;
constexpr UINT IDC_SD_FALSE_PRIMING = 1091;
constexpr UINT IDC_SD_OTHER_FILES = 1092;
constexpr UINT IDC_SD_WITHIN_LIMITS = 1093;
constexpr UINT IDC_SD_HAIRPIN_FREE = 1094;
constexpr UINT IDC_SD_REPEATS = 1095;
constexpr UINT IDC_SD_FREQUENT = 1096;
constexpr UINT IDC_SD_CONSENSUS_FILES = 1103;
constexpr UINT IDC_SD_OTHER_FILES_BUTTON = 1102;
constexpr UINT IDC_SD_RANGES = 1221;
constexpr UINT IDC_SD_PARAMETERS = 1222;
constexpr UINT IDC_SD_DEFAULTS = 1223;

class CSearchDlg : public CDialog {
    DECLARE_DYNAMIC(CSearchDlg)
public:
    explicit CSearchDlg(CWnd* pParent = nullptr);
    ~CSearchDlg() override;

    // The permission mask a type starts with.
    static WORD DefaultLockMask(BYTE type);

    // Set before DoModal: the record, the document that opens the sheet and the
    // ranges, and the settings' two lists (not owned; either may be null).
    SearchCommandRecord* m_pRecord = nullptr;
    CSequenceDoc* m_pDocument = nullptr;
    CFileList* m_pConsensusFiles = nullptr;
    CFileList* m_pOtherFiles = nullptr;
    // The lists at the end, the caller's from then on (the given ones unless Select
    // Files made others).
    CFileList* m_pCurrentConsensus = nullptr;
    CFileList* m_pCurrentOther = nullptr;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(UINT nID) override;
    CWnd* GetControlObject(const DialogControl& control) override;

private:
    void WriteBack();
    void RefreshFromRecord();
    void ApplyDefaultsForType();
    void OnTypeClicked();
    void OnComplexClicked();
    void OnDefaults();
    void OnMultiFileClicked(bool consensus);
    void OnFilesButton(bool consensus);
    // Select Files on the current list; a list it made becomes current.
    void SelectFiles(bool consensus);
    // The box and button of a list after it may have changed: a list without entries
    // clears the box.
    void FollowList(bool consensus);
    void EnableTypeControls();
    void OnParameters();
    void OnRanges();
    static bool HasEntries(const CFileList* list);
    void EnableDlgItem(UINT id, BOOL enable);

    int m_type = 0;
    int m_markRadio = 0;
    int m_plus = 0;
    int m_minus = 0;
    int m_consensus = 0;
    int m_complex = 0;
    int m_checks[9] = {};
    CBitmapButton m_consensusFilesButton;
    CBitmapButton m_otherFilesButton;
};
