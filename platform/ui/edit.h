#pragma once
// An edit control: a single-line one over a Qt line edit, or with ES_MULTILINE a
// multi-line one over a Qt plain-text edit. Typed characters arrive in OnChar and
// reach the control through Default (as typed) or DefWindowProc(WM_CHAR, ch) (as
// given); every paste the user asks for (Ctrl+V, Shift+Insert, the context menu)
// arrives as WM_PASTE, which the control itself handles with the clipboard's text.
#include "platform/ui/clipboard.h"
// The parent hears EN_SETFOCUS, EN_KILLFOCUS and EN_CHANGE (the text changed, by
// the user or the program) through OnControlNotify.
#include "platform/ui/wnd.h"

constexpr UINT WM_PASTE = 0x0302;

// Edit styles.
constexpr DWORD ES_LEFT = 0x0000;
constexpr DWORD ES_CENTER = 0x0001;
constexpr DWORD ES_RIGHT = 0x0002;
constexpr DWORD ES_MULTILINE = 0x0004;
constexpr DWORD ES_UPPERCASE = 0x0008;
constexpr DWORD ES_PASSWORD = 0x0020;
constexpr DWORD ES_AUTOVSCROLL = 0x0040;
constexpr DWORD ES_AUTOHSCROLL = 0x0080;
constexpr DWORD ES_READONLY = 0x0800;
// Enter makes a new line in a multi-line edit instead of pressing the default button.
constexpr DWORD ES_WANTRETURN = 0x1000;
// Only digits can be typed.
constexpr DWORD ES_NUMBER = 0x2000;

// Edit messages: EM_SETSEL (start, end; 0, -1 selects all), EM_GETSEL (start in the
// low word, end in the high word), EM_SCROLLCARET, EM_REPLACESEL (text in lParam),
// EM_LIMITTEXT (most characters, 0 for no limit), EM_SETREADONLY.
constexpr UINT EM_GETSEL = 0x00B0;
constexpr UINT EM_SETSEL = 0x00B1;
constexpr UINT EM_SCROLLCARET = 0x00B7;
constexpr UINT EM_REPLACESEL = 0x00C2;
constexpr UINT EM_LIMITTEXT = 0x00C5;
constexpr UINT EM_SETREADONLY = 0x00CF;

// Edit notifications, in the high word of WM_COMMAND's wParam.
constexpr UINT EN_SETFOCUS = 0x0100;
constexpr UINT EN_KILLFOCUS = 0x0200;
constexpr UINT EN_CHANGE = 0x0300;

class CEdit : public CWnd {
    DECLARE_DYNAMIC(CEdit)
public:
    CEdit() = default;

    // The window name is the edit's first text. FALSE when OnCreate fails, the
    // window exists already or a child has no parent.
    BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                UINT nID) override;
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    // A multi-line edit's lines are separated by "\r\n" here, as on Windows; "\n"
    // alone is taken as well.
    void SetWindowText(const char* text) override;
    CString GetWindowText() const override;

    // Character positions (not bytes); an end of -1 is the end of the text, a start
    // of -1 removes the selection.
    void SetSel(int nStartChar, int nEndChar, BOOL bNoScroll = FALSE);
    void GetSel(int& nStartChar, int& nEndChar) const;
    // Replaces the selection (or inserts at the caret); with bCanUndo the change
    // is one step that Undo takes back, else the undo history is cleared.
    void ReplaceSel(LPCTSTR lpszNewText, BOOL bCanUndo = FALSE);
    BOOL CanUndo() const;
    BOOL Undo();
    void Paste() { SendMessage(WM_PASTE); }
    // Scrolls the caret into view.
    void ScrollCaret();
    // The most characters the user can type; 0 for no limit.
    void SetLimitText(UINT nMax);
    UINT GetLimitText() const;
    BOOL SetReadOnly(BOOL bReadOnly = TRUE);
    BOOL IsMultiLine() const { return (GetStyle() & ES_MULTILINE) != 0; }
    int GetLineCount() const;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnSetFocus(CWnd* pOldWnd) override;
    void OnKillFocus(CWnd* pNewWnd) override;
};
