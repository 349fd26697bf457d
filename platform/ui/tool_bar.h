#pragma once
// The toolbar: a row of command buttons loaded from a toolbar resource. A button
// sends its command to the frame like the menu item of the same id; its enabled and
// checked states come from the frame's command targets on each update.
#include <vector>

#include "platform/ui/control_bar.h"

// A toolbar resource: the button commands left to right, 0 for a separator.
using ToolBarResource = std::vector<UINT>;
void RegisterToolBarResource(UINT id, ToolBarResource buttons);
const ToolBarResource* FindToolBarResource(UINT id);

class CToolBar : public CControlBar {
    DECLARE_DYNAMIC(CToolBar)
public:
    using CWnd::Create;
    // A toolbar in the frame, docked on the side its style names (the top by default).
    BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP, UINT nID = AFX_IDW_TOOLBAR);
    // The window form makes the same bar; the bar finds its own place in the frame,
    // so only style, parent and id are used.
    BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                UINT nID) override;
    // FALSE when no toolbar resource has the id.
    BOOL LoadToolBar(UINT nIDResource);

    // Buttons left to right, 0 for separators.
    const std::vector<UINT>& GetButtons() const { return m_buttons; }
    // Clicks the button of the command (as the user would); FALSE when it has none,
    // it is disabled or no command target of the frame took the command.
    BOOL PressButton(UINT nID);
    BOOL IsButtonEnabled(UINT nID) const;
    BOOL IsButtonChecked(UINT nID) const;

    void SetBarStyle(DWORD dwStyle) override;
    void EnableDocking(DWORD dwDockStyle) override;
    void DockOnSide(DWORD dwSide) override;
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;

private:
    std::vector<UINT> m_buttons;
    // Where PressButton wants the frame's answer, while it presses.
    LRESULT* m_pPressAnswer = nullptr;
};
