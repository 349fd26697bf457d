#pragma once
// The MDI main window: a frame whose client area holds the child windows.
#include "platform/ui/frame_wnd.h"

class CMDIFrameWnd : public CFrameWnd {
    DECLARE_DYNAMIC(CMDIFrameWnd)
protected:
    BOOL OnCreateClient() override;
};
