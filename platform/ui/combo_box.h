#pragma once
// A combo box: a drop-down list of texts with item values, with an edit (drop-down,
// CBS_DROPDOWN) or without one (drop-list, CBS_DROPDOWNLIST). A sorted combo box
// keeps its texts in order, letter case ignored. The parent hears CBN_SELCHANGE when
// the user changes the selection and CBN_EDITCHANGE when the user types in the
// edit, through OnControlNotify.
#include <cstdint>

#include "platform/core/cstring.h"
#include "platform/ui/wnd.h"

using DWORD_PTR = std::uintptr_t;

// Combo box styles.
constexpr DWORD CBS_SIMPLE = 0x0001;
constexpr DWORD CBS_DROPDOWN = 0x0002;
constexpr DWORD CBS_DROPDOWNLIST = 0x0003;
constexpr DWORD CBS_AUTOHSCROLL = 0x0040;
constexpr DWORD CBS_SORT = 0x0100;

// Notifications, in the high word of WM_COMMAND's wParam.
constexpr UINT CBN_SELCHANGE = 1;
constexpr UINT CBN_EDITCHANGE = 5;

// The failure result of the list calls.
constexpr int CB_ERR = -1;

class CComboBox : public CWnd {
    DECLARE_DYNAMIC(CComboBox)
public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    int GetCount() const;
    int AddString(LPCTSTR lpszString);
    int InsertString(int nIndex, LPCTSTR lpszString);
    int DeleteString(UINT nIndex);
    void ResetContent();
    int GetLBText(int nIndex, CString& rString) const;
    CString GetLBText(int nIndex) const;
    int GetLBTextLen(int nIndex) const;
    // As the list box's: after nStartAfter, round to the top, letter case ignored.
    int FindString(int nStartAfter, LPCTSTR lpszString) const;
    int FindStringExact(int nStartAfter, LPCTSTR lpszString) const;
    // Selects what FindString finds (showing it in the edit); its index or CB_ERR.
    int SelectString(int nStartAfter, LPCTSTR lpszString);

    DWORD_PTR GetItemData(int nIndex) const;
    int SetItemData(int nIndex, DWORD_PTR dwItemData);

    // CB_ERR for none; SetCurSel(-1) clears the selection and the edit.
    int GetCurSel() const;
    int SetCurSel(int nSelect);

    // The edit's text (drop-down) or the selected item's (drop-list); setting it
    // on a drop-list selects the item with exactly that text, if any.
    void SetWindowText(const char* text) override;
    CString GetWindowText() const override;
    BOOL HasEdit() const;
    // The most characters the edit takes; 0 for no limit.
    BOOL LimitText(int nMaxChars);
    void ShowDropDown(BOOL bShowIt = TRUE);

private:
    int m_nQuiet = 0;
};
