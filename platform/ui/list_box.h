#pragma once
// A list box: a column of texts, each with a pointer-sized item value, with single,
// multiple or extended selection. A sorted list box keeps its texts in order,
// letter case ignored. The parent hears LBN_SELCHANGE when the user changes the
// selection and LBN_DBLCLK for a double click (LBS_NOTIFY), through OnControlNotify.
#include <cstdint>
#include <vector>

#include "platform/core/cstring.h"
#include "platform/ui/wnd.h"

using DWORD_PTR = std::uintptr_t;

// List box styles.
constexpr DWORD LBS_NOTIFY = 0x0001;
constexpr DWORD LBS_SORT = 0x0002;
constexpr DWORD LBS_MULTIPLESEL = 0x0008;
constexpr DWORD LBS_OWNERDRAWFIXED = 0x0010;
constexpr DWORD LBS_HASSTRINGS = 0x0040;
constexpr DWORD LBS_NOINTEGRALHEIGHT = 0x0100;
constexpr DWORD LBS_EXTENDEDSEL = 0x0800;
constexpr DWORD LBS_NOSEL = 0x4000;
constexpr DWORD LBS_STANDARD = LBS_NOTIFY | LBS_SORT | WS_VSCROLL | WS_BORDER;

// Notifications, in the high word of WM_COMMAND's wParam.
constexpr UINT LBN_SELCHANGE = 1;
constexpr UINT LBN_DBLCLK = 2;

// The failure result of the list calls.
constexpr int LB_ERR = -1;

class CListBox : public CWnd {
    DECLARE_DYNAMIC(CListBox)
public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    int GetCount() const;
    // The index the text went to (in order when sorted, else at the end).
    int AddString(LPCTSTR lpszItem);
    // At the index (-1: the end), whatever the sort order.
    int InsertString(int nIndex, LPCTSTR lpszItem);
    // The number of items left; LB_ERR for a bad index.
    int DeleteString(UINT nIndex);
    void ResetContent();
    int GetText(int nIndex, CString& rString) const;
    CString GetText(int nIndex) const;
    int GetTextLen(int nIndex) const;

    // The first item after nStartAfter (-1: from the top), going round to the top,
    // whose text starts with the text (FindString) or equals it (FindStringExact),
    // letter case ignored; LB_ERR for none.
    int FindString(int nStartAfter, LPCTSTR lpszItem) const;
    int FindStringExact(int nStartAfter, LPCTSTR lpszItem) const;
    // Selects what FindString finds; its index or LB_ERR (the selection stays).
    int SelectString(int nStartAfter, LPCTSTR lpszItem);

    DWORD_PTR GetItemData(int nIndex) const;
    int SetItemData(int nIndex, DWORD_PTR dwItemData);

    // Single selection: the selected item, LB_ERR for none; SetCurSel(-1) clears it.
    // With multiple or extended selection GetCurSel is the item with the caret.
    int GetCurSel() const;
    int SetCurSel(int nSelect);
    // Multiple and extended selection: (un)selects one item, or all for -1.
    int SetSel(int nIndex, BOOL bSelect = TRUE);
    // Positive when the item is selected, 0 when not, LB_ERR for a bad index.
    int GetSel(int nIndex) const;
    int GetSelCount() const;
    std::vector<int> GetSelItems() const;
    int GetCaretIndex() const;
    int GetTopIndex() const;
    int SetTopIndex(int nIndex);

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    // Nonzero while the program itself changes the selection (no LBN_SELCHANGE).
    int m_nQuiet = 0;
};
