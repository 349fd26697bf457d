#pragma once
// The LCR window's frame with its docked dialog bar (template 306): the junction
// position, the tail length and target Tm edits, the mutation choice and Select.
#include "app/viewers/child_frame.h"
#include "platform/ui/dialog_bar.h"

class CLCRFrame;
class CLCRViewer;

class CLCRDialogBar : public CDialogBar {
    DECLARE_DYNAMIC(CLCRDialogBar)
public:
    static constexpr UINT kTemplateId = 306;
    static constexpr UINT kTailEdit = 1105;
    static constexpr UINT kTmEdit = 1106;
    static constexpr UINT kSelect = 1283;
    static constexpr UINT kFirstBase = 1368;  // A C G T/U: 1368 to 1371
    static constexpr UINT kMutationLine = 1372;
    static constexpr UINT kPosition = 1373;
    static constexpr UINT kMutationLabel = 1424;
    static constexpr UINT kStretchTm = 1427;
    static constexpr UINT kStretchLength = 1428;

    // Enter in either edit takes its entry; Enter elsewhere does nothing.
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;

    void Init(LONG number, WORD tail, float tm, BOOL selectEnabled, BOOL rna);
    void SetPosition(LONG number);
    void SetValues(WORD tail, float tm);
    void EnableSelect(BOOL enable);
    void ShowMutationChoice(LONG number, char base);
    void ShowMutationControls(BOOL show);
    void SetStrandLabel(BOOL rna);
    void ShowStretchInfo(int length, float tm);
    void ClearStretchInfo();

    BOOL IsInitialized() const { return m_initialized; }
    BOOL IsSelectEnabled() const { return m_selectEnabled; }
    void SetOwnerFrame(CLCRFrame* frame) { m_pOwnerFrame = frame; }

private:
    BOOL m_initialized = FALSE;
    BOOL m_selectEnabled = FALSE;
    CLCRFrame* m_pOwnerFrame = nullptr;
};

class CLCRFrame : public CChildFrame {
    DECLARE_DYNCREATE(CLCRFrame)
public:
    CLCRDialogBar& GetDialogBar() { return m_bar; }
    CLCRViewer* GetLCRViewer() const;

    BOOL OnCmdMsg(UINT nID, CCmdUI* pCmdUI = nullptr) override;
    // The entries of the bar's edits; a bad one is shown (when the focus is still in
    // the window) and changes nothing.
    void ApplyTailLength();
    void ApplyPrimerTm();
    void OnSelect();
    void OnMutationBase(UINT nID);

protected:
    int OnCreate() override;
    BOOL OnControlNotify(UINT nID, UINT nCode, CWnd* pCtrl) override;

private:
    // An entry that does not parse: its message, then the edit again with its text
    // selected; nothing when the focus has left the window.
    void RefuseEntry(UINT nID, LONG code, const char* argument = nullptr);
    bool FocusInFrame() const;
    CLCRDialogBar m_bar;
};
