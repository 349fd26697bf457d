#pragma once
// "String Search in [+] Strand" / "[-] Strand": the pattern of a search for short
// sequence strings (several joined by '+'), with the allowed mismatches and whether
// ambiguous letters match, and four presets that fill the pattern: the 3'-terminus
// of the current tarnu, of the Upper or of the Lower Primer, or the stop codons.
#include <cstdint>

#include "app/dialogs/filter_edit.h"
#include "platform/ui/button.h"
#include "platform/ui/dialog.h"

class CSequenceDataPool;

constexpr UINT IDD_STRING_SEARCH = 267;
constexpr UINT IDC_SS_PATTERN = 1277;
constexpr UINT IDC_SS_MISMATCHES = 1106;
constexpr UINT IDC_SS_AMBIGUOUS = 1079;
constexpr UINT IDC_SS_LEGEND = 1273;
constexpr UINT IDC_SS_MISMATCH_LABEL = 1275;
constexpr UINT IDC_SS_CURRENT_LABEL = 1270;
constexpr UINT IDC_SS_UPPER_LABEL = 1271;
constexpr UINT IDC_SS_LOWER_LABEL = 1272;
constexpr UINT IDC_SS_CURRENT = 1097;
constexpr UINT IDC_SS_UPPER = 1098;
constexpr UINT IDC_SS_LOWER = 1099;
constexpr UINT IDC_SS_STOP_CODONS = 1100;

class CStringSearchDlg : public CDialog {
    DECLARE_DYNAMIC(CStringSearchDlg)
public:
    explicit CStringSearchDlg(CWnd* pParent = nullptr);

    // Set before DoModal; after "Find" the pattern, mismatches and flag hold what the
    // user chose (the mismatches as typed, unchecked).
    std::int16_t m_mismatches = 0;
    BOOL m_bTranslateAmbiguous = TRUE;
    CString m_strPattern;
    CString m_strCaption;
    BYTE m_strand = 1;  // 1 the + strand, 0 the - strand
    std::int16_t m_n = 7;
    const CSequenceDataPool* m_pPool = nullptr;

    // The preset text of a button for a strand of letters: its last n letters, or on
    // the - strand their reverse complement; all letters when it has fewer.
    static CString TerminusOf(const char* letters, LONG length, std::int16_t n, BOOL plusStrand, BOOL rna);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL OnCommand(UINT nID) override;
    BOOL OnControlNotify(UINT nID, UINT nCode, CWnd* pCtrl) override;
    CWnd* GetControlObject(const DialogControl& control) override;

private:
    void ShowMismatchLabel(LONG mismatches);
    void SetPattern(const CString& text);

    CFilterEdit m_patternEdit;
    CBitmapButton m_buttons[4];
};
