#pragma once
// A window: one widget owned by the CWnd, whose Qt events arrive as the virtual
// handlers below. The widget is made by the derived class (AttachWidget) and goes
// with DestroyWindow, or with its parent widget.
#include "platform/core/cstring.h"
#include "platform/core/types.h"
#include "platform/ui/cmd_target.h"

class QWidget;
class CWndLink;

// ShowWindow commands.
constexpr int SW_HIDE = 0;
constexpr int SW_SHOWNORMAL = 1;
constexpr int SW_SHOWMINIMIZED = 2;
constexpr int SW_SHOWMAXIMIZED = 3;
constexpr int SW_SHOW = 5;

// OnSize kinds.
constexpr UINT SIZE_RESTORED = 0;
constexpr UINT SIZE_MINIMIZED = 1;
constexpr UINT SIZE_MAXIMIZED = 2;

class CWnd : public CCmdTarget {
    DECLARE_DYNAMIC(CWnd)
public:
    CWnd();
    ~CWnd() override;
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    // The owned widget; nullptr before creation and once destroyed.
    QWidget* GetWidget() const;

    // Runs OnDestroy, lets the widget go and then PostNcDestroy (where frames
    // delete themselves). FALSE when there is no widget.
    virtual BOOL DestroyWindow();

    void SetWindowText(const char* text);
    CString GetWindowText() const;
    // Nonzero when the window was visible before.
    BOOL ShowWindow(int nCmdShow);
    BOOL IsWindowVisible() const;
    // Paints whatever is pending now instead of on the next pass of the loop.
    void UpdateWindow();

protected:
    // Takes the new widget (a CWndWidget made for this window) and runs OnCreate;
    // when that returns -1 the window is destroyed again and the result is FALSE.
    BOOL AttachWidget(CWndLink* link);

    // A menu or control command; offered to OnCmdMsg.
    virtual BOOL OnCommand(UINT nID);

    // 0 to go on, -1 to fail the creation.
    virtual int OnCreate();
    virtual void OnSize(UINT nType, int cx, int cy);
    // The user or the program asks the window to close; the default destroys it.
    virtual void OnClose();
    // The widget still exists here.
    virtual void OnDestroy();
    // The widget is gone; nothing of the window is used by the framework afterwards.
    virtual void PostNcDestroy();

private:
    friend class CWndLink;
    // Ends the window; the widget is let go unless Qt is deleting it already.
    void EndWindow(bool widgetBeingDeleted);

    CWndLink* m_pLink = nullptr;
};
