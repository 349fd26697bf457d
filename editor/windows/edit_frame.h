#pragma once
// The frame of a sequence editor window: a child frame that turns Escape into the
// read-back stop, asks its view before closing and closes a new document with its
// last edit window.
#include "app/viewers/child_frame.h"

class CEditFrame : public CChildFrame {
    DECLARE_DYNCREATE(CEditFrame)
public:
    // The position field's number becomes the viewer's edited position; FALSE, with
    // report its message shown, when the field does not hold a non-zero whole number.
    // TRUE without a field or a viewer.
    BOOL ApplyPositionEdit(BOOL report);
    // The status bar's edit-mode and alphabet panes.
    void ShowModes(UINT alphabetId, UINT modeId);
    UINT GetAlphabetPane() const { return m_alphabetPane; }
    UINT GetModePane() const { return m_modePane; }

    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    void OnClose() override;

private:
    UINT m_alphabetPane = 0;
    UINT m_modePane = 0;
};
