#pragma once
// A single-line edit control over a Qt line edit. Typed characters arrive in OnChar
// and reach the control through Default (as typed) or DefWindowProc(WM_CHAR, ch) (as
// given); every paste the user asks for (Ctrl+V, Shift+Insert, the context menu)
// arrives as WM_PASTE, which the control itself handles with the clipboard's text.
#include "platform/ui/clipboard.h"
#include "platform/ui/wnd.h"

constexpr UINT WM_PASTE = 0x0302;

class CEdit : public CWnd {
    DECLARE_DYNAMIC(CEdit)
public:
    CEdit() = default;

    // The window name is the edit's first text. FALSE when OnCreate fails, the
    // window exists already or a child has no parent.
    BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                CWnd* pParentWnd, UINT nID) override;
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    void SetWindowText(const char* text) override;
    CString GetWindowText() const override;

    // Character positions (not bytes); an end of -1 is the end of the text.
    void SetSel(int nStartChar, int nEndChar, BOOL bNoScroll = FALSE);
    void GetSel(int& nStartChar, int& nEndChar) const;
    // Replaces the selection (or inserts at the caret); with bCanUndo the change
    // is one step that Undo takes back, else the undo history is cleared.
    void ReplaceSel(LPCTSTR lpszNewText, BOOL bCanUndo = FALSE);
    BOOL CanUndo() const;
    BOOL Undo();
    void Paste() { SendMessage(WM_PASTE); }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

