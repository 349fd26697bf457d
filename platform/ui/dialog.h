#pragma once
// Dialogs made from a dialog template (dialog_template.h): modal (DoModal, ended by
// EndDialog) or modeless (Create, ended by DestroyWindow). The controls are made
// with the template's ids before OnInitDialog, whose base puts the members into them
// (UpdateData(FALSE)); OK reads them back (UpdateData(TRUE)) and ends the dialog only
// when every check passed. Keys pass PreTranslateMessage first, whose base gives the
// dialog keys their meaning (Tab, Enter, Escape: PreTranslateInput). Buttons arrive
// as commands (OnCommand, the command tables), other notifications in
// OnControlNotify; once the dialog has ended no further notification is passed on,
// so the focus leaving a control as it closes starts no check.
#include <memory>
#include <vector>

#include "platform/ui/dialog_template.h"
#include "platform/ui/wnd.h"

class CDialog : public CWnd {
    DECLARE_DYNAMIC(CDialog)
public:
    using CWnd::Create;
    CDialog();
    explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    ~CDialog() override;

    // Runs the dialog in a loop of its own, the other windows blocked, and returns
    // the EndDialog result; -1 when the template is missing or the window could not
    // be made.
    virtual int DoModal();
    // A modeless dialog (shown unless its template lacks WS_VISIBLE and it is a
    // child); FALSE when the template is missing.
    BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    // Ends a modal dialog's loop with the result (at once if it comes during
    // OnInitDialog); a modeless dialog is hidden.
    void EndDialog(int nResult);

    UINT GetTemplateId() const { return m_nIDTemplate; }
    // A dialog's help is its resource's: HID_BASE_RESOURCE + the template id.
    UINT OnHelpHitTest() const override { return 0x20000 + m_nIDTemplate; }
    BOOL IsModal() const { return m_bModal; }
    BOOL HasEnded() const { return m_bEnded; }
    // The focus to the control (an edit's text selected, as Tab would).
    void GotoDlgCtrl(CWnd* pWndCtrl);
    // The command Enter sends; 0 goes back to the template's default button.
    void SetDefID(UINT nID) { m_nDefID = nID; }
    UINT GetDefaultButtonId() const override;
    // Template units to pixels for this dialog's font.
    void MapDialogRect(LPRECT lpRect) const;

    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    // The base exchanges the members into the controls; TRUE gives the focus to the
    // first tab stop, FALSE means the dialog set the focus itself.
    virtual BOOL OnInitDialog();
    // Validates and stores (UpdateData(TRUE)), then ends with IDOK; a failed check
    // keeps the dialog open.
    virtual void OnOK();
    virtual void OnCancel();
    // IDOK and IDCANCEL go to OnOK and OnCancel; the others to the command tables.
    BOOL OnCommand(UINT nID) override;
    // The close box is Cancel.
    void OnClose() override;
    BOOL OnEraseBkgnd(CDC* pDC) override;
    void OnDestroy() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // The object to make the template's control in, for a control the dialog keeps
    // as a member of its own class; nullptr (the base) lets the dialog make one of
    // the control's kind.
    virtual CWnd* GetControlObject(const DialogControl& control);
    // The template the window is made from; the base finds the one of the id.
    virtual const DialogTemplate* GetDialogTemplate() const;

    CWnd* m_pParentWnd = nullptr;
    UINT m_nIDTemplate = 0;

private:
    BOOL CreateDialogWindow(CWnd* pParentWnd);
    std::vector<std::unique_ptr<CWnd>> m_controls;
    bool m_bModal = false;
    bool m_bEnded = false;
    UINT m_nDefID = 0;
};
