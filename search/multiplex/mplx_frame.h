#pragma once
// The Multiplexing window's frame: a dialog bar with a button per pick, Pairs and
// Unselect above two candidate panes (upper primers over lower primers) in a static
// splitter, and a status bar naming the shown pick and the pair count. It shows one
// level at a time; the panes always show the candidates of the current level.
#include "app/viewers/child_frame.h"
#include "platform/ui/button.h"
#include "platform/ui/dialog_bar.h"
#include "platform/ui/splitter_wnd.h"
#include "platform/ui/status_bar.h"

class CMplxViewer;
class CMplxView;

class CMplxDialogBar : public CDialogBar {
    DECLARE_DYNAMIC(CMplxDialogBar)
public:
    static constexpr UINT kTemplateId = 103;
    static constexpr int kButtons = 12;
    // The pick buttons' control ids; 1283 is left out.
    static UINT ButtonId(int index);
    // The button of a control id; -1 for none.
    static int ButtonIndex(UINT id);

    void AutoLoadButtons();
    // Images by the pick's strand and state, then shown, enabled and focused. An
    // index outside 0..11 does nothing.
    void SetLevelButton(int index, char strand, bool highlighted);
    void EnablePairsButton(bool enable);
    void EnableUnselectButton(bool enable);
    // For n in 1..12: the buttons n-1 .. 11 disabled and hidden.
    void HideLevelButtonsFrom(int n);

    CBitmapButton& GetButton(int index) { return m_buttons[index]; }
    // The normal image the button was given last; 0 before SetLevelButton.
    UINT GetButtonImage(int index) const;
    bool IsPairsEnabled() const { return m_pairsEnabled; }
    bool IsUnselectEnabled() const { return m_unselectEnabled; }
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;

protected:
    CWnd* GetControlObject(const DialogControl& control) override;

private:
    CBitmapButton m_buttons[kButtons];
    UINT m_images[kButtons] = {};
    bool m_pairsEnabled = false;
    bool m_unselectEnabled = false;
};

class CMultiplexingFrame : public CChildFrame {
    DECLARE_DYNCREATE(CMultiplexingFrame)
public:
    CMplxDialogBar& GetBar() { return m_bar; }
    CStatusBar& GetStatusBar() { return m_statusBar; }
    CSplitterWnd& GetSplitter() { return m_splitter; }
    // 0 upper, 1 lower; nullptr before the panes exist.
    CMplxView* GetCandidates(int strand) const;
    int GetShownLevel() const { return m_shownLevel; }

    void ShowLevel(int level);
    void UpdateStatusBar();
    // The shown pick and every later one removed; the level before it shown.
    void OnUnselect();

    BOOL OnCmdMsg(UINT nID, CCmdUI* pCmdUI = nullptr) override;
    void OnNotify(UINT code, void* record) override;
    // After the child frame's part: both rows (height, minimum), both panes' scroll
    // positions and the shown level.
    void SaveFrameState(CArchive& ar) override;
    // A shown level beyond the picks or a negative row size refuses the work.
    void LoadFrameState(CArchive& ar) override;
    // While saved work is read, the first activation reads the frame's state.
    void ActivateFrame(int nCmdShow = -1) override;

protected:
    int OnCreate() override;
    BOOL OnCreateClient() override;

private:
    CMplxViewer* Viewer() const;
    bool PairsExist() const;
    // Every pick's button, the shown one highlighted, the push buttons and the status.
    void RebuildBar();
    // The items after the child frame's part.
    void ReadOwnState(CArchive& ar);

    CSplitterWnd m_splitter;
    CMplxDialogBar m_bar;
    CMplxViewer* m_pMplxViewer = nullptr;
    CStatusBar m_statusBar;
    int m_shownLevel = 0;
    bool m_activated = false;
};
