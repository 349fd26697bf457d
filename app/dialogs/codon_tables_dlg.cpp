/*
 * Lets the user pick one table from a codon usage file, with m_codonFile and m_tableName as the
 * state that the caller and the handlers share. Opening the dialog shows both and fills the list
 * from the file. Selecting an entry copies its text into m_tableName, while choosing another file
 * refills the list and looks the held name up again. Both paths set the OK button from whether the
 * list has a selection.
 */
#include "app/dialogs/codon_tables_dlg.h"

#include <filesystem>
#include <memory>

#include "chemistry/files/text_scanner.h"
#include "platform/core/exceptions.h"
#include "platform/core/message_box.h"
#include "platform/core/select_file.h"
#include "platform/ui/button.h"
#include "platform/ui/list_box.h"

IMPLEMENT_DYNAMIC(CCodonTablesDlg, CDialog)

std::vector<CString> ReadCodonTableNames(const CString& path) {
    std::vector<CString> names;
    std::unique_ptr<CTextScanner> scanner;
    try {
        // A constructor that throws CException yields the empty result, so a caller sees an
        // unopened file as one without tables.
        scanner = std::make_unique<CTextScanner>(path);
    } catch (const CException&) {
        return names;
    }
    for (;;) {
        // The name starts out empty on each pass, so a read that stores nothing ends the loop.
        CString name;
        scanner->ReadBracketName(name);
        if (name.IsEmpty())
            break;
        names.push_back(name);
    }
    return names;
}

CString DoubleAmpersands(const CString& text) {
    CString doubled;
    // A label takes a single '&' as the mark of an access key: "A&B" becomes "A&&B" and is drawn
    // as "A&B".
    for (const char* p = text.c_str(); *p; ++p) {
        doubled += *p;
        if (*p == '&')
            doubled += '&';
    }
    return doubled;
}

CCodonTablesDlg::CCodonTablesDlg(CWnd* pParent) : CDialog(IDD_CODON_TABLES, pParent) {}

BOOL CCodonTablesDlg::OnInitDialog() {
    const BOOL result = CDialog::OnInitDialog();
    ShowFile();
    ShowTableName();
    FillList();
    return result;
}

void CCodonTablesDlg::ShowFile() {
    auto* icon = dynamic_cast<CStatic*>(GetDlgItem(IDC_CODON_FILE_ICON));
    std::error_code error;
    const std::filesystem::path file(m_codonFile.c_str());
    // The overload with an error code reports a missing or unreachable path as false instead of
    // throwing, and the dialog then opens with "<Unknown>".
    const bool known = !m_codonFile.IsEmpty() && std::filesystem::is_regular_file(file, error);
    if (known && icon)
        icon->SetFileIcon(m_codonFile.c_str());
    else if (icon)
        icon->SetIconResource(IDI_UNKNOWN_FILE);
    const CString name = known ? CString(file.filename().string().c_str()) : CString("<Unknown>");
    SetDlgItemText(IDC_CODON_FILE_NAME, DoubleAmpersands(name).c_str());
}

void CCodonTablesDlg::ShowTableName() {
    SetDlgItemText(IDC_CODON_TABLE_NAME, DoubleAmpersands(m_tableName).c_str());
}

void CCodonTablesDlg::FillList() {
    auto* list = dynamic_cast<CListBox*>(GetDlgItem(IDC_CODON_TABLE_LIST));
    if (!list)
        return;
    // This runs again after each change of file, so the entries of the former file must go first.
    list->ResetContent();
    for (const CString& name : ReadCodonTableNames(m_codonFile))
        list->AddString(name.c_str());
    // The list box compares with letter case ignored.
    const int found = m_tableName.IsEmpty() ? LB_ERR : list->FindStringExact(-1, m_tableName.c_str());
    // LB_ERR is -1, which clears the selection when the name is empty or not in this file.
    list->SetCurSel(found);
    if (CWnd* ok = GetDlgItem(IDOK))
        ok->EnableWindow(found != LB_ERR);
}

BOOL CCodonTablesDlg::OnCommand(UINT nID) {
    if (nID == IDC_CODON_SELECT_FILE) {
        OnSelectFile();
        return TRUE;
    }
    return CDialog::OnCommand(nID);
}

BOOL CCodonTablesDlg::OnControlNotify(UINT nID, UINT nCode, CWnd* pCtrl) {
    if (nID == IDC_CODON_TABLE_LIST && nCode == LBN_SELCHANGE) {
        auto* list = dynamic_cast<CListBox*>(GetDlgItem(IDC_CODON_TABLE_LIST));
        const int selected = list ? list->GetCurSel() : LB_ERR;
        if (selected != LB_ERR) {
            // The name is taken from the list, so it gets the file's own spelling even where the
            // caller's differed in letter case.
            m_tableName = list->GetText(selected);
            ShowTableName();
        }
        if (CWnd* ok = GetDlgItem(IDOK))
            ok->EnableWindow(selected != LB_ERR);
        return TRUE;
    }
    return CDialog::OnControlNotify(nID, nCode, pCtrl);
}

void CCodonTablesDlg::OnSelectFile() {
    CString path = m_codonFile;
    if (!AfxSelectFileWithPreview("Select Codon Usage Database", "All files (*.*)", "*.*", path))
        return;
    // Choosing the same file again leaves the list and its selection as they are.
    if (path == m_codonFile)
        return;
    m_codonFile = path;
    FillList();
}
