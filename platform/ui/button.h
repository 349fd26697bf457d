#pragma once
// Push buttons and static texts as child windows with ids. A click on a push button
// reaches its parent as the command of the button's id (WM_COMMAND), so the parent's
// command routing answers it like a menu item.
#include "platform/core/cstring.h"
#include "platform/core/geometry.h"
#include "platform/ui/wnd.h"

class CFont;

// Button styles.
constexpr DWORD BS_PUSHBUTTON = 0x0000;
constexpr DWORD BS_DEFPUSHBUTTON = 0x0001;
// The notification code of a click, in the high word of WM_COMMAND's wParam.
constexpr UINT BN_CLICKED = 0;

class CButton : public CWnd {
    DECLARE_DYNAMIC(CButton)
public:
    BOOL Create(const char* lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    // The window form makes the same control: the class name is not used, the
    // window name is the caption.
    BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                UINT nID) override;
    // The text shown on the button (GetWindowText reads it back).
    void SetCaption(const char* text);
    CString GetCaption() const;
    // The font's face, pixel height and weight.
    void SetFont(CFont* pFont, BOOL bRedraw = TRUE);
    // Clicks it, as the user would.
    void Click();
};

// A text or an icon. A '&' in the text underlines the next letter, "&&" is a '&'.
class CStatic : public CWnd {
    DECLARE_DYNAMIC(CStatic)
public:
    BOOL Create(const char* lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    // The window form makes the same control: the class name is not used, the
    // window name is the text.
    BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                UINT nID) override;
    void SetText(const char* text);
    CString GetText() const;
    // Shows the icon registered under the id (RegisterIconResource); FALSE for none.
    BOOL SetIconResource(UINT nIDIcon);
    UINT GetIconResource() const { return m_nIcon; }
    // Shows the desktop's icon for the file; FALSE when it has none.
    BOOL SetFileIcon(const char* path);
    BOOL HasIcon() const;

private:
    UINT m_nIcon = 0;
    CString m_text;
};

// Icon resources: image files by id.
void RegisterIconResource(UINT id, const char* path);
const char* FindIconResource(UINT id);
