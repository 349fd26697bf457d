#pragma once
// Buttons (push buttons, check boxes, radio buttons, group boxes) and static texts
// as child windows with ids. A click on a button reaches its parent as the command of
// the button's id (WM_COMMAND with BN_CLICKED), so the parent's command routing
// answers it like a menu item.
#include <vector>

#include "platform/core/cstring.h"
#include "platform/core/geometry.h"
#include "platform/ui/wnd.h"

class CBitmap;
class CFont;

// Button styles: the kind in the low four bits.
constexpr DWORD BS_PUSHBUTTON = 0x0000;
constexpr DWORD BS_DEFPUSHBUTTON = 0x0001;
constexpr DWORD BS_CHECKBOX = 0x0002;
constexpr DWORD BS_AUTOCHECKBOX = 0x0003;
constexpr DWORD BS_RADIOBUTTON = 0x0004;
constexpr DWORD BS_3STATE = 0x0005;
constexpr DWORD BS_AUTO3STATE = 0x0006;
constexpr DWORD BS_GROUPBOX = 0x0007;
constexpr DWORD BS_AUTORADIOBUTTON = 0x0009;
constexpr DWORD BS_OWNERDRAW = 0x000B;
constexpr DWORD BS_TYPEMASK = 0x000F;
constexpr DWORD BS_LEFTTEXT = 0x0020;
constexpr DWORD BS_BITMAP = 0x0080;
// The notification code of a click, in the high word of WM_COMMAND's wParam.
constexpr UINT BN_CLICKED = 0;

class CButton : public CWnd {
    DECLARE_DYNAMIC(CButton)
public:
    using CWnd::Create;
    // The kind comes from the style. Auto check boxes and auto radio buttons change
    // their state when clicked, an auto radio button clearing the others of its
    // group; the plain kinds leave that to the program. WS_TABSTOP lets the button
    // take the focus by Tab.
    BOOL Create(const char* lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    // The window form makes the same control: the class name is not used, the
    // window name is the caption.
    BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                UINT nID) override;
    // The text shown on the button; a '&' marks the mnemonic.
    void SetCaption(const char* text);
    CString GetCaption() const;
    void SetWindowText(const char* text) override { SetCaption(text); }
    CString GetWindowText() const override { return GetCaption(); }
    // The font's face, pixel height and weight.
    void SetFont(CFont* pFont, BOOL bRedraw = TRUE);
    // Clicks it, as the user would. TRUE when the parent took the click (a command
    // target answered it); FALSE when it went unanswered or the button is disabled.
    BOOL Click();

    // BST_UNCHECKED, BST_CHECKED or BST_INDETERMINATE (three-state boxes).
    void SetCheck(int nCheck);
    int GetCheck() const;
    UINT GetButtonStyle() const { return GetStyle() & BS_TYPEMASK; }
    BOOL IsRadioButton() const;
    // A picture on the button instead of its caption (a copy of the bitmap's pixels).
    void SetBitmap(const CBitmap* pBitmap);

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    // Where Click wants the parent's answer, while it clicks.
    LRESULT* m_pClickAnswer = nullptr;
};

// The radio buttons of the group the button belongs to, in creation order: a group
// starts at a control with WS_GROUP (or the parent's first control) and runs up to
// the next control with WS_GROUP; only the radio buttons in it count.
std::vector<CButton*> GetRadioGroup(const CWnd* pButton);

// Buttons that show a picture for each state: up (normal), down (pressed), focused
// and disabled; the states without a picture show the up one.
class CBitmapButton : public CButton {
    DECLARE_DYNAMIC(CBitmapButton)
public:
    // Copies of the pictures; nullptr leaves that state to the up picture.
    void SetBitmaps(const CBitmap* pUp, const CBitmap* pDown = nullptr, const CBitmap* pFocus = nullptr,
                    const CBitmap* pDisabled = nullptr);
    // The bitmap resource the up picture was loaded from (NamedPictureId for one found
    // by name); 0 before SetBitmaps or for a picture made in memory.
    UINT GetUpPictureId() const { return m_nUpPicture; }
    // Shrinks or grows the button to the size of its up picture.
    void SizeToContent();
    // The pictures named by the caption with "U", "D", "F" and "X" appended (up,
    // down, focused, disabled), then SizeToContent; FALSE, the button as it was,
    // when there is no up picture.
    BOOL AutoLoad();

private:
    UINT m_nUpPicture = 0;
};

// Static styles: the kind in the low five bits.
constexpr DWORD SS_LEFT = 0x0000;
constexpr DWORD SS_CENTER = 0x0001;
constexpr DWORD SS_RIGHT = 0x0002;
constexpr DWORD SS_ICON = 0x0003;
constexpr DWORD SS_BLACKRECT = 0x0004;
constexpr DWORD SS_GRAYRECT = 0x0005;
constexpr DWORD SS_WHITERECT = 0x0006;
constexpr DWORD SS_BLACKFRAME = 0x0007;
constexpr DWORD SS_GRAYFRAME = 0x0008;
constexpr DWORD SS_WHITEFRAME = 0x0009;
constexpr DWORD SS_SIMPLE = 0x000B;
constexpr DWORD SS_LEFTNOWORDWRAP = 0x000C;
constexpr DWORD SS_BITMAP = 0x000E;
constexpr DWORD SS_ETCHEDFRAME = 0x0012;
constexpr DWORD SS_TYPEMASK = 0x001F;
constexpr DWORD SS_NOPREFIX = 0x0080;
// Clicks reach the parent as STN_CLICKED (the command of the id).
constexpr DWORD SS_NOTIFY = 0x0100;
constexpr DWORD SS_CENTERIMAGE = 0x0200;
constexpr DWORD SS_SUNKEN = 0x1000;
constexpr UINT STN_CLICKED = 0;
// A static's picture: STM_SETIMAGE with IMAGE_BITMAP and the CBitmap* in lParam.
constexpr UINT STM_SETIMAGE = 0x0172;
constexpr UINT IMAGE_BITMAP = 0;

// A text, an icon, a picture or a frame. A '&' in the text underlines the next
// letter, "&&" is a '&' (unless SS_NOPREFIX).
class CStatic : public CWnd {
    DECLARE_DYNAMIC(CStatic)
public:
    using CWnd::Create;
    BOOL Create(const char* lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    // The window form makes the same control: the class name is not used, the
    // window name is the text.
    BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                UINT nID) override;
    void SetText(const char* text);
    CString GetText() const;
    void SetWindowText(const char* text) override { SetText(text); }
    CString GetWindowText() const override { return GetText(); }
    // Shows a copy of the bitmap's pixels (SS_BITMAP); nullptr clears it.
    void SetBitmap(const CBitmap* pBitmap);
    BOOL HasBitmap() const;
    // Shows the icon registered under the id (RegisterIconResource); FALSE for none.
    BOOL SetIconResource(UINT nIDIcon);
    UINT GetIconResource() const { return m_nIcon; }
    // Shows the desktop's icon for the file; FALSE when it has none.
    BOOL SetFileIcon(const char* path);
    BOOL HasIcon() const;
    // Draws the text in one colour on a filled background of another (the answer a
    // dialog gives to its static's colour request).
    void SetColors(COLORREF text, COLORREF background);
    // Draws the text in the colour on the dialog's own background; GetTextColor reads
    // back the colour the label is drawn in.
    void SetTextColor(COLORREF text);
    COLORREF GetTextColor() const;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnLButtonUp(UINT nFlags, CPoint point) override;

private:
    UINT m_nIcon = 0;
    CString m_text;
    bool m_bBitmap = false;
};

// Icon resources: image files by id.
void RegisterIconResource(UINT id, const char* path);
const char* FindIconResource(UINT id);
