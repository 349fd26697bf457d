#pragma once
// The main window's status bar: the message pane, then a value with its label and a
// position with its label, for the window under the cursor. The value's label is
// drawn by the bar itself after the panes, in the label mode's own letters.
#include "platform/ui/status_bar.h"

// Label modes.
enum StatusLabelMode : BYTE {
    SLM_DELTA_G = 0,
    SLM_TM = 1,
    SLM_GC = 2,
    SLM_DEGENERACY = 3,
    SLM_FREQUENCY = 4,
    SLM_NONE = 5,
};

class CMainStatusBar : public CStatusBar {
    DECLARE_DYNAMIC(CMainStatusBar)
public:
    BYTE m_labelMode = SLM_NONE;

protected:
    void DrawOverPanes(CDC* pDC) override;
};
