#pragma once
// A window: one widget owned by the CWnd, whose Qt events arrive as the virtual
// handlers below. The widget is made by Create or by a derived class
// (AttachWidget) and goes with DestroyWindow, or with its parent widget.
//
// Windows made by Create keep a retained surface, an image of their client
// area: every device context draws into it, at any time, and the widget copies
// it to the screen. Invalidating marks a part to repaint; the paint (OnPaint with
// a CPaintDC) runs on the next pass of the loop or at UpdateWindow.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/cstring.h"
#include "platform/core/geometry.h"
#include "platform/core/types.h"
#include "platform/ui/cmd_target.h"

class QEventLoop;
class QWidget;
class CWndLink;
class CDC;
class CScrollBar;
class CDataExchange;
class CWnd;

// ShowWindow commands.
constexpr int SW_HIDE = 0;
constexpr int SW_SHOWNORMAL = 1;
constexpr int SW_SHOWMINIMIZED = 2;
constexpr int SW_SHOWMAXIMIZED = 3;
constexpr int SW_SHOWNOACTIVATE = 4;
constexpr int SW_SHOW = 5;
constexpr int SW_MINIMIZE = 6;
constexpr int SW_SHOWMINNOACTIVE = 7;
constexpr int SW_SHOWNA = 8;
constexpr int SW_RESTORE = 9;

// OnSize kinds.
constexpr UINT SIZE_RESTORED = 0;
constexpr UINT SIZE_MINIMIZED = 1;
constexpr UINT SIZE_MAXIMIZED = 2;
// A maximized or restored neighbour: only another window changed.
constexpr UINT SIZE_MAXSHOW = 3;
constexpr UINT SIZE_MAXHIDE = 4;

// Window styles.
constexpr DWORD WS_CHILD = 0x40000000;
constexpr DWORD WS_VISIBLE = 0x10000000;
constexpr DWORD WS_DISABLED = 0x08000000;
constexpr DWORD WS_VSCROLL = 0x00200000;
constexpr DWORD WS_HSCROLL = 0x00100000;
constexpr DWORD WS_BORDER = 0x00800000;
constexpr DWORD WS_CAPTION = 0x00C00000;
constexpr DWORD WS_SYSMENU = 0x00080000;
// The control starts a group (of radio buttons, say); tab stops take the focus
// from Tab.
constexpr DWORD WS_GROUP = 0x00020000;
constexpr DWORD WS_TABSTOP = 0x00010000;
// Extended style: the window shows what lies beneath it (its parent and the
// siblings below it) and draws on their surfaces.
constexpr DWORD WS_EX_TRANSPARENT = 0x00000020;

// Messages.
constexpr UINT WM_CREATE = 0x0001;
constexpr UINT WM_DESTROY = 0x0002;
constexpr UINT WM_SIZE = 0x0005;
constexpr UINT WM_SETFOCUS = 0x0007;
constexpr UINT WM_KILLFOCUS = 0x0008;
constexpr UINT WM_PAINT = 0x000F;
constexpr UINT WM_CLOSE = 0x0010;
constexpr UINT WM_SHOWWINDOW = 0x0018;
constexpr UINT WM_CONTEXTMENU = 0x007B;
constexpr UINT WM_KEYDOWN = 0x0100;
constexpr UINT WM_KEYUP = 0x0101;
constexpr UINT WM_CHAR = 0x0102;
constexpr UINT WM_COMMAND = 0x0111;
constexpr UINT WM_TIMER = 0x0113;
constexpr UINT WM_HSCROLL = 0x0114;
constexpr UINT WM_VSCROLL = 0x0115;
constexpr UINT WM_MOUSEMOVE = 0x0200;
constexpr UINT WM_LBUTTONDOWN = 0x0201;
constexpr UINT WM_LBUTTONUP = 0x0202;
constexpr UINT WM_LBUTTONDBLCLK = 0x0203;
constexpr UINT WM_RBUTTONDOWN = 0x0204;
constexpr UINT WM_RBUTTONUP = 0x0205;
constexpr UINT WM_MOUSEWHEEL = 0x020A;
constexpr UINT WM_GETDLGCODE = 0x0087;
constexpr UINT WM_USER = 0x0400;
// Help: F1 asks a window for help (lParam: the context, 0 for the window's own);
// the question-mark pointer asks a window for its context (help.h).
constexpr UINT WM_COMMANDHELP = 0x0365;
constexpr UINT WM_HELPHITTEST = 0x0366;
// Button messages: check state (BST_ values) and a click.
constexpr UINT BM_GETCHECK = 0x00F0;
constexpr UINT BM_SETCHECK = 0x00F1;
constexpr UINT BM_CLICK = 0x00F5;
constexpr UINT BST_UNCHECKED = 0;
constexpr UINT BST_CHECKED = 1;
constexpr UINT BST_INDETERMINATE = 2;
// What a control answers to WM_GETDLGCODE: the dialog keys it keeps for itself and
// what kind of control it is.
constexpr UINT DLGC_WANTARROWS = 0x0001;
constexpr UINT DLGC_WANTTAB = 0x0002;
constexpr UINT DLGC_WANTALLKEYS = 0x0004;
constexpr UINT DLGC_HASSETSEL = 0x0008;
constexpr UINT DLGC_DEFPUSHBUTTON = 0x0010;
constexpr UINT DLGC_UNDEFPUSHBUTTON = 0x0020;
constexpr UINT DLGC_RADIOBUTTON = 0x0040;
constexpr UINT DLGC_WANTCHARS = 0x0080;
constexpr UINT DLGC_STATIC = 0x0100;
constexpr UINT DLGC_BUTTON = 0x2000;

// A keyboard message on its way to the window that has the focus, offered to
// PreTranslateMessage of that window and the windows above it first.
struct MSG {
    CWnd* hwnd = nullptr;  // the window the message is for
    UINT message = 0;      // WM_KEYDOWN or WM_KEYUP
    WPARAM wParam = 0;     // the virtual key code
    LPARAM lParam = 0;
};

// Mouse handler flags: the buttons and keys held.
constexpr UINT MK_LBUTTON = 0x0001;
constexpr UINT MK_RBUTTON = 0x0002;
constexpr UINT MK_SHIFT = 0x0004;
constexpr UINT MK_CONTROL = 0x0008;
constexpr UINT MK_MBUTTON = 0x0010;

// Key handler flags: the key was down already (auto-repeat).
constexpr UINT KF_REPEAT = 0x4000;

// Virtual key codes; letters and digits are their upper-case characters.
constexpr UINT VK_LBUTTON = 0x01;
constexpr UINT VK_RBUTTON = 0x02;
constexpr UINT VK_MBUTTON = 0x04;
constexpr UINT VK_BACK = 0x08;
constexpr UINT VK_TAB = 0x09;
constexpr UINT VK_RETURN = 0x0D;
constexpr UINT VK_SHIFT = 0x10;
constexpr UINT VK_CONTROL = 0x11;
constexpr UINT VK_MENU = 0x12;
constexpr UINT VK_ESCAPE = 0x1B;
constexpr UINT VK_SPACE = 0x20;
constexpr UINT VK_PRIOR = 0x21;
constexpr UINT VK_NEXT = 0x22;
constexpr UINT VK_END = 0x23;
constexpr UINT VK_HOME = 0x24;
constexpr UINT VK_LEFT = 0x25;
constexpr UINT VK_UP = 0x26;
constexpr UINT VK_RIGHT = 0x27;
constexpr UINT VK_DOWN = 0x28;
constexpr UINT VK_INSERT = 0x2D;
constexpr UINT VK_DELETE = 0x2E;
constexpr UINT VK_F1 = 0x70;  // VK_F1 + n - 1 is Fn, up to F12

// Scroll codes (the low word of a scroll message's wParam; the high word is
// the thumb position for SB_THUMBPOSITION and SB_THUMBTRACK).
constexpr UINT SB_LINEUP = 0;
constexpr UINT SB_LINELEFT = 0;
constexpr UINT SB_LINEDOWN = 1;
constexpr UINT SB_LINERIGHT = 1;
constexpr UINT SB_PAGEUP = 2;
constexpr UINT SB_PAGELEFT = 2;
constexpr UINT SB_PAGEDOWN = 3;
constexpr UINT SB_PAGERIGHT = 3;
constexpr UINT SB_THUMBPOSITION = 4;
constexpr UINT SB_THUMBTRACK = 5;
constexpr UINT SB_TOP = 6;
constexpr UINT SB_LEFT = 6;
constexpr UINT SB_BOTTOM = 7;
constexpr UINT SB_RIGHT = 7;
constexpr UINT SB_ENDSCROLL = 8;

// SetWindowPos flags.
constexpr UINT SWP_NOSIZE = 0x0001;
constexpr UINT SWP_NOMOVE = 0x0002;
constexpr UINT SWP_NOZORDER = 0x0004;
constexpr UINT SWP_NOREDRAW = 0x0008;
constexpr UINT SWP_NOACTIVATE = 0x0010;
constexpr UINT SWP_SHOWWINDOW = 0x0040;
constexpr UINT SWP_HIDEWINDOW = 0x0080;

constexpr WORD LOWORD(std::uintptr_t value) {
    return static_cast<WORD>(value & 0xFFFF);
}
constexpr WORD HIWORD(std::uintptr_t value) {
    return static_cast<WORD>((value >> 16) & 0xFFFF);
}
constexpr WPARAM MAKEWPARAM(WORD low, WORD high) {
    return static_cast<WPARAM>(low) | (static_cast<WPARAM>(high) << 16);
}

// The state of a key or mouse button as of the input event handled last: the
// high bit (the value is negative) while it is held.
SHORT GetKeyState(int nVirtKey);

class CWnd : public CCmdTarget {
    DECLARE_DYNAMIC(CWnd)
public:
    CWnd();
    ~CWnd() override;
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    // A window with a retained surface. A child (WS_CHILD) needs a parent and
    // its rectangle is in the parent's client coordinates; a top-level window's
    // is in screen coordinates. OnCreate and then OnSize run before it returns;
    // FALSE when OnCreate failed (the window is destroyed again) or the window
    // exists already.
    virtual BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                        CWnd* pParentWnd, UINT nID);
    BOOL CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                  CWnd* pParentWnd, UINT nID);

    // The owned widget; nullptr before creation and once destroyed.
    QWidget* GetWidget() const;
    // The window that owns the widget, or the nearest one above it; nullptr for none.
    static CWnd* FromWidget(QWidget* widget);

    // Runs OnDestroy, lets the widget go and then PostNcDestroy (where frames
    // delete themselves). FALSE when there is no widget.
    virtual BOOL DestroyWindow();

    // A window's title; a control's text (controls override them).
    virtual void SetWindowText(const char* text);
    virtual CString GetWindowText() const;
    // Nonzero when the window was visible before.
    BOOL ShowWindow(int nCmdShow);
    BOOL IsWindowVisible() const;
    // Nonzero when the window was disabled before.
    BOOL EnableWindow(BOOL bEnable = TRUE);
    BOOL IsWindowEnabled() const;

    // Child windows: the id given at creation, the direct child with an id, the
    // window above.
    int GetDlgCtrlID() const;
    int SetDlgCtrlID(int nID);
    CWnd* GetDlgItem(int nID) const;
    CWnd* GetParent() const;
    // The windows whose parent is this one (GetParent), in the order their widgets
    // were made, however deep Qt nests those widgets.
    std::vector<CWnd*> GetChildWindows() const;
    // Shows the icon registered under the id (RegisterIconResource, button.h) in the
    // window's caption; FALSE, and the icon unchanged, when none is registered.
    BOOL SetIcon(UINT nIDIcon);
    // The mouse cursor over the window becomes the bitmap resource's picture with
    // its hot spot at (hotX, hotY); FALSE for an unknown id.
    BOOL SetCursorResource(UINT nIDBitmap, int hotX, int hotY);

    void GetClientRect(LPRECT lpRect) const;
    // In screen coordinates.
    void GetWindowRect(LPRECT lpRect) const;
    void ClientToScreen(LPPOINT lpPoint) const;
    void ClientToScreen(LPRECT lpRect) const;
    void ScreenToClient(LPPOINT lpPoint) const;
    void ScreenToClient(LPRECT lpRect) const;
    // A child's position is in its parent's client coordinates, a top-level
    // window's in screen coordinates. OnSize runs before they return when the
    // size changes.
    void MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint = TRUE);
    void MoveWindow(LPCRECT lpRect, BOOL bRepaint = TRUE);
    // The z-order is not changed (the insert-after window is not used).
    BOOL SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags);

    // The previous focus window, or nullptr.
    CWnd* SetFocus();
    static CWnd* GetFocus();
    // Mouse input goes to this window until ReleaseCapture.
    CWnd* SetCapture();
    static CWnd* GetCapture();

    // Marks the client area, or a part of it, for repainting.
    void Invalidate(BOOL bErase = TRUE);
    void InvalidateRect(LPCRECT lpRect, BOOL bErase = TRUE);
    void ValidateRect(LPCRECT lpRect);
    // Paints whatever is pending now instead of on the next pass of the loop.
    void UpdateWindow();
    // Moves the surface contents (the whole client area or the rectangle) by
    // dx, dy and marks the uncovered part for repainting. Without a rectangle the
    // child windows move with it.
    void ScrollWindow(int xAmount, int yAmount, LPCRECT lpRect = nullptr, LPCRECT lpClipRect = nullptr);

    // Timers tick repeatedly, in whichever event loop runs, until killed; each
    // tick is a WM_TIMER message with the id. A second SetTimer with the id
    // restarts it. The result is the id, 0 when the window has no widget.
    UINT_PTR SetTimer(UINT_PTR nIDEvent, UINT nElapse, std::nullptr_t = nullptr);
    BOOL KillTimer(UINT_PTR nIDEvent);

    // Runs an event loop of its own until EndModalLoop and returns its result.
    // An EndModalLoop that came before ends the next loop at once.
    virtual int RunModalLoop();
    virtual void EndModalLoop(int nResult);

    // Calls the window's message handler at once.
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    // The window's help context (WM_HELPHITTEST); 0 lets the window above answer.
    virtual UINT OnHelpHitTest() const { return 0; }
    // Queues the message for the window's handler, after the events waiting now;
    // it is dropped when the window is destroyed first. FALSE without a widget.
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

    // The style bits the window was made with (WS_, and the control's own).
    DWORD GetStyle() const;

    // A key for the focus window or one of its children, before it is delivered:
    // TRUE keeps it from going further. The framework asks the focus window first
    // and then each window above it; the base answers FALSE.
    virtual BOOL PreTranslateMessage(MSG* pMsg);

    // Moves values between the window's members and its controls: FALSE puts the
    // members into the controls, TRUE reads and validates them. FALSE when a check
    // failed (its message was shown and the focus is on the control).
    BOOL UpdateData(BOOL bSaveAndValidate = TRUE);

    // Controls of the window by id (nothing happens for an id without a control).
    void SetDlgItemText(int nID, LPCTSTR lpszString);
    CString GetDlgItemText(int nID) const;
    int GetDlgItemText(int nID, CString& rString) const;
    void SetDlgItemInt(int nID, UINT nValue, BOOL bSigned = TRUE);
    // The check state of a check box or radio button: 0, 1, or 2 (indeterminate).
    void CheckDlgButton(int nIDButton, UINT nCheck);
    UINT IsDlgButtonChecked(int nIDButton) const;
    // Checks nIDCheckButton and clears the other buttons with ids in the range.
    void CheckRadioButton(int nIDFirstButton, int nIDLastButton, int nIDCheckButton);
    // The first checked button in the range, 0 for none.
    int GetCheckedRadioButton(int nIDFirstButton, int nIDLastButton) const;

protected:
    // Takes the new widget (a CWndWidget made for this window) and runs OnCreate;
    // when that returns -1 the window is destroyed again and the result is FALSE.
    BOOL AttachWidget(CWndLink* link);

    // Every message sent or posted to the window, and the timers, pass here. The
    // base calls the handlers of WM_TIMER, WM_CLOSE, WM_COMMAND, WM_HSCROLL and
    // WM_VSCROLL and answers 0 to the rest; a window handles its own messages by
    // overriding it and passing the others on.
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // The Qt widget's own handling of the event being delivered (of a control,
    // say); the handlers of the base class call it.
    void Default();
    // The widget's own handling of a message made up by the window: WM_CHAR
    // types the character given into a control (an edit, say). 0 for others.
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);

    // A menu or control command; offered to OnCmdMsg.
    virtual BOOL OnCommand(UINT nID);
    // A control's notification other than a click (EN_CHANGE, EN_KILLFOCUS,
    // LBN_SELCHANGE, CBN_SELCHANGE, ...) to the window the control is a child of;
    // TRUE when handled. The base answers FALSE.
    virtual BOOL OnControlNotify(UINT nID, UINT nCode, CWnd* pCtrl);

    // The exchange of UpdateData; the base exchanges nothing.
    virtual void DoDataExchange(CDataExchange* pDX);
    // The dialog keys for the window's controls: Tab and Shift+Tab move the focus
    // to the next or previous tab stop among them, Enter clicks the focused push
    // button or else sends the default button's command (IDOK when there is none),
    // Escape sends IDCANCEL. TRUE when the message was one of them and was handled.
    BOOL PreTranslateInput(MSG* pMsg);
    // The command Enter sends; IDOK unless a control is the default push button.
    virtual UINT GetDefaultButtonId() const;

    // 0 to go on, -1 to fail the creation.
    virtual int OnCreate();
    virtual void OnSize(UINT nType, int cx, int cy);
    // The window moved, by the user or the program; x and y are its new top left
    // in its parent's coordinates (the screen's for a top-level window).
    virtual void OnMove(int x, int y);
    // The default makes a CPaintDC, whose creation erases the background, and
    // draws on it with OnDraw.
    virtual void OnPaint();
    virtual void OnDraw(CDC* pDC);
    // Erases the region being painted; TRUE when it did. The default fills it
    // white, and leaves it alone in a transparent window.
    virtual BOOL OnEraseBkgnd(CDC* pDC);
    virtual void OnShowWindow(BOOL bShow, UINT nStatus);

    virtual void OnMouseMove(UINT nFlags, CPoint point);
    virtual void OnLButtonDown(UINT nFlags, CPoint point);
    virtual void OnLButtonUp(UINT nFlags, CPoint point);
    virtual void OnLButtonDblClk(UINT nFlags, CPoint point);
    virtual void OnRButtonDown(UINT nFlags, CPoint point);
    virtual void OnRButtonUp(UINT nFlags, CPoint point);
    // The point is in screen coordinates.
    virtual void OnContextMenu(CWnd* pWnd, CPoint point);
    // zDelta is +120 a notch away from the user; the point is in screen
    // coordinates. The default passes the wheel on to the parent.
    virtual BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    // A key with a virtual key code went down or up; a key that types a
    // character is followed by OnChar with it.
    virtual void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    virtual void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
    virtual void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    virtual void OnSetFocus(CWnd* pOldWnd);
    virtual void OnKillFocus(CWnd* pNewWnd);

    virtual void OnTimer(UINT_PTR nIDEvent);
    virtual void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    virtual void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);

    // The user or the program asks the window to close; the default destroys it.
    virtual void OnClose();
    // The widget still exists here.
    virtual void OnDestroy();
    // The widget is gone; nothing of the window is used by the framework afterwards.
    virtual void PostNcDestroy();

private:
    friend class CWndLink;
    friend class CDC;
    // Ends the window; the widget is let go unless Qt is deleting it already.
    void EndWindow(bool widgetBeingDeleted);

    CWndLink* m_pLink = nullptr;
    int m_nModalResult = -1;
    bool m_bModalEnded = false;
    QEventLoop* m_pModalLoop = nullptr;
};

// The window of the link while it exists and has not been destroyed; nullptr otherwise.
template <class T>
T* LiveWindow(const CTargetRef<T>& ref) {
    T* wnd = ref.Get();
    return wnd && wnd->GetWidget() ? wnd : nullptr;
}

// Ends the mouse capture of whichever window has it.
BOOL ReleaseCapture();

// Processes the events waiting now (input, timers, paints), for long work that
// keeps the window responsive.
void AfxPumpMessages();
// The same, first waiting until an event comes (for work that waits for an answer).
void AfxWaitAndPumpMessages();
// Deletes now the windows whose deletion was deferred until the event loop came back
// (windows closed from their own handlers).
void AfxFlushDeferredDeletes();
