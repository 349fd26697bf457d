#pragma once
// "Codon Tables": the choice of a codon usage file and of one table in it. The list
// holds every bracketed table name of the file in alphabetical order; OK is enabled
// only while an entry is selected. The caller sets the name and the file before
// DoModal and reads them (and then the table's counts) after OK.
#include <vector>

#include "platform/core/cstring.h"
#include "platform/ui/dialog.h"

constexpr UINT IDD_CODON_TABLES = 157;
constexpr UINT IDC_CODON_TABLE_LIST = 1024;
constexpr UINT IDC_CODON_FILE_NAME = 1025;
constexpr UINT IDC_CODON_TABLE_NAME = 1026;
constexpr UINT IDC_CODON_SELECT_FILE = 1027;
constexpr UINT IDC_CODON_FILE_ICON = 1359;
// The icon of a file the desktop knows nothing about.
constexpr UINT IDI_UNKNOWN_FILE = 262;

// Every table name of the codon usage file in file order, up to the first empty one;
// empty when the file cannot be opened.
std::vector<CString> ReadCodonTableNames(const CString& path);
// The text with each '&' doubled, so that a label shows it.
CString DoubleAmpersands(const CString& text);

class CCodonTablesDlg : public CDialog {
    DECLARE_DYNAMIC(CCodonTablesDlg)
public:
    explicit CCodonTablesDlg(CWnd* pParent = nullptr);

    CString m_tableName;
    CString m_codonFile;

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(UINT nID) override;
    BOOL OnControlNotify(UINT nID, UINT nCode, CWnd* pCtrl) override;

private:
    void ShowFile();
    void FillList();
    void ShowTableName();
    void OnSelectFile();
};
