#pragma once
// A dialog bar: a control bar whose client is a dialog template's controls, docked in
// its frame like a toolbar. Its controls' commands and notifications go to its owner
// (the frame, unless SetOwner names another), so the frame's handlers and command
// routing answer them; its push buttons take their enabled state from the owner's
// command targets on each bar update. Keys pass PreTranslateMessage, whose base gives
// Tab and Enter their dialog meaning.
#include <memory>
#include <vector>

#include "platform/ui/control_bar.h"

struct DialogControl;
class QToolBar;

class CDialogBar : public CControlBar {
    DECLARE_DYNAMIC(CDialogBar)
public:
    using CWnd::Create;
    CDialogBar();
    ~CDialogBar() override;

    // Makes the bar from the template (a child template) in the frame, docked on the
    // side of the style's CBRS_ALIGN_ bit (the top by default). FALSE when the
    // template is missing or the parent is no frame.
    BOOL Create(CWnd* pParentWnd, UINT nIDTemplate, UINT nStyle, UINT nID);

    void SetOwner(CWnd* pOwnerWnd) { m_pOwner = pOwnerWnd; }
    CWnd* GetOwner() const;
    // The template's size in pixels.
    CSize m_sizeDefault;

    BOOL PreTranslateMessage(MSG* pMsg) override;
    void EnableDocking(DWORD dwDockStyle) override;
    void DockOnSide(DWORD dwSide) override;
    void ShowBar(BOOL bShow) override;
    BOOL IsBarVisible() const override;
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // As CDialog's: the object for a template control the bar keeps itself.
    virtual CWnd* GetControlObject(const DialogControl& control);
    void OnDestroy() override;

private:
    QToolBar* m_pHost = nullptr;
    CWnd* m_pOwner = nullptr;
    std::vector<std::unique_ptr<CWnd>> m_controls;
};
