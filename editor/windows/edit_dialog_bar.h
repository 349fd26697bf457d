#pragma once
// The edit window's dialog bar (template 312): the position number of the text's
// first letter, the selection in position numbers, the group slider and the READ
// button. It only mirrors the view, which sets it; the frame turns its controls'
// events into notifications to the views.
#include "platform/ui/button.h"
#include "platform/ui/dialog_bar.h"

class CEditDialogBar : public CDialogBar {
    DECLARE_DYNAMIC(CEditDialogBar)
public:
    static constexpr UINT kTemplateId = 312;
    static constexpr UINT kPositionLabel = 1376;
    static constexpr UINT kPosition = 1105;
    static constexpr UINT kSelection = 1377;
    static constexpr UINT kGroupLabel = 1380;
    static constexpr UINT kSlider = 1375;
    static constexpr UINT kScale = 1381;
    static constexpr UINT kRead = 1283;

    CEditDialogBar();
    ~CEditDialogBar() override;

    // After Create: the READ button's pictures, the slider's range 0 to 3 and its scale.
    void InitControls();

    void SetPosition(LONG number);
    CString GetPositionText() const;
    void SetPositionLabel(UINT stringId);
    // Nothing when all three equal the ones shown; direction 0 none, 1 forwards, any
    // other backwards.
    void SetSelection(LONG start, LONG end, BYTE direction);
    // The same with the direction shown; nothing when both ends are the ones shown.
    void SetSelectionRange(LONG start, LONG end);
    // Moves the slider when the group differs (10, 5, 3, 0 at positions 0 to 3; any
    // other value is taken as the position).
    void SetGroup(WORD group);
    WORD GetGroup() const { return m_group; }
    // The group of the slider's position; a position above 3 leaves it as it was.
    WORD ReadGroup();
    // The slider, its label and its scale together.
    void EnableGrouping(BOOL enable);
    // The loudspeaker with sound waves while the read-back runs, without otherwise.
    void SetReadButton(BOOL reading);
    BOOL IsReadButtonReading() const { return m_reading; }

    // Tab from the READ button (or from any control while it is hidden) and Shift+Tab
    // from the position field move the focus to the view's panes.
    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    CWnd* GetControlObject(const DialogControl& control) override;

private:
    void ShowSelection(LONG start, LONG end);
    BOOL HoldsControl(const CWnd* pWnd) const;

    CBitmapButton m_readButton;
    WORD m_group = 10;
    LONG m_selectionStart = 0;
    LONG m_selectionEnd = 0;
    BYTE m_selectionDirection = 0;
    BOOL m_reading = FALSE;
};
