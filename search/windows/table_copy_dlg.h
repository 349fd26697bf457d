#pragma once
// "Copy": a source and a target memory table (R1, R2, R3) for Copy Memory Table and
// Combine Memory Tables.
#include "platform/ui/dialog.h"

constexpr UINT IDD_TABLE_COPY = 265;
constexpr UINT IDC_TC_FROM_R1 = 1083;
constexpr UINT IDC_TC_TO_R1 = 1086;
constexpr UINT IDC_TC_TO_R2 = 1087;
constexpr UINT IDC_TC_TO_R3 = 1100;

class CTableCopyDlg : public CDialog {
    DECLARE_DYNAMIC(CTableCopyDlg)
public:
    explicit CTableCopyDlg(UINT nIDTemplate = IDD_TABLE_COPY, CWnd* pParent = nullptr);

    // 0-2 for R1-R3, -1 for none; set before DoModal, read after OK.
    int m_from = -1;
    int m_to = -1;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};

// The table choice of the document's Copy and Combine commands: the dialog on the
// proposed tables; TRUE with the chosen ones on OK.
BOOL ChooseMemoryTables(int& from, int& to);
