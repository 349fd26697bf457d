#pragma once
// A frame window: a main window with a menu bar built from a menu resource and
// a status bar. Frames live on the heap and delete themselves once destroyed.
#include "platform/ui/wnd.h"

class CFrameWnd : public CWnd {
    DECLARE_DYNAMIC(CFrameWnd)
public:
    // Makes the frame's widget with the menu registered under the id (no menu bar
    // entries when none is), then runs OnCreate. FALSE when the frame has its widget
    // already, or when it could not be made (the frame has then deleted itself).
    virtual BOOL LoadFrame(UINT nIDResource, CWnd* pParentWnd = nullptr);

    BOOL OnCmdMsg(UINT nID) override;

protected:
    // The base creation makes the client area.
    int OnCreate() override;
    virtual BOOL OnCreateClient();
    void PostNcDestroy() override;
};
