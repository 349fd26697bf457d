#pragma once
// A dialog for one integer within a range: edit 1017 holds the value; static 1018's
// own text is a format with two "%ld" that the dialog fills with the minimum and the
// maximum when it opens. OK succeeds only with a value in the range.
#include "platform/ui/dialog.h"

constexpr UINT IDD_CURRENT_POSITION = 152;
constexpr UINT IDD_CURRENT_TARNU_LENGTH = 153;
constexpr UINT IDC_NUMBER_VALUE = 1017;
constexpr UINT IDC_NUMBER_RANGE = 1018;

class CNumberEntryDlg : public CDialog {
    DECLARE_DYNAMIC(CNumberEntryDlg)
public:
    // The caller sets the value, minimum and maximum before DoModal.
    explicit CNumberEntryDlg(UINT nIDTemplate, CWnd* pParent = nullptr);

    LONG m_value = 0;
    LONG m_maximum = 0;
    LONG m_minimum = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
};

// "Current Position": a position number, which is never 0.
class CCurrentPositionDlg : public CNumberEntryDlg {
    DECLARE_DYNAMIC(CCurrentPositionDlg)
public:
    explicit CCurrentPositionDlg(CWnd* pParent = nullptr);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};

// "Current Tarnu Length".
class CCurrentTarnuLengthDlg : public CNumberEntryDlg {
    DECLARE_DYNAMIC(CCurrentTarnuLengthDlg)
public:
    explicit CCurrentTarnuLengthDlg(CWnd* pParent = nullptr);
};
