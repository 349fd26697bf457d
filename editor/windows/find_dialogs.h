#pragma once
// The editor's Find dialogs: the pattern, the allowed mismatches and Wrap, and in the
// nucleic one whether IUPAC codes stand for their bases. The pattern field takes only
// the letters of its alphabet (upper-cased); the dialogs only collect the values.
#include <cstdint>

#include "app/dialogs/filter_edit.h"
#include "platform/core/cstring.h"
#include "platform/ui/dialog.h"

constexpr UINT IDD_SEARCH_NUCLEIC = 313;
constexpr UINT IDD_SEARCH_PROTEIN = 314;
constexpr UINT IDC_FIND_TRANSLATE = 1079;
constexpr UINT IDC_FIND_MISMATCHES = 1106;
constexpr UINT IDC_FIND_LEGEND = 1273;
constexpr UINT IDC_FIND_MISMATCH_LABEL = 1275;
constexpr UINT IDC_FIND_PATTERN = 1277;
constexpr UINT IDC_FIND_WRAP = 1382;

class CSearchPatternDlg : public CDialog {
public:
    CSearchPatternDlg(UINT nIDTemplate, CWnd* pParent, AlphabetType alphabet);

    CString m_pattern;
    std::int16_t m_mismatches = 0;
    int m_wrap = 0;

protected:
    BOOL OnInitDialog() override;
    BOOL OnControlNotify(UINT nID, UINT nCode, CWnd* pCtrl) override;
    CWnd* GetControlObject(const DialogControl& control) override;
    // "mismatch" when the field reads 1, else "mismatches".
    void UpdateMismatchLabel();

    CFilterEdit m_patternField;
    AlphabetType m_alphabet;
};

class CSearchNucleicDlg : public CSearchPatternDlg {
public:
    explicit CSearchNucleicDlg(CWnd* pParent);
    int m_translateAmbiguous = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};

class CSearchProteinDlg : public CSearchPatternDlg {
public:
    explicit CSearchProteinDlg(CWnd* pParent);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};
