/*
 * Fills the controls of the edit window's bar and reads them back, looking each one up by its id
 * at the time of the call and skipping it when it is absent. The selection, direction and group
 * last shown are kept in members, so a setter called with unchanged values leaves the controls
 * alone. InitControls has to follow Create, because it works on controls that already exist. Tab
 * at either end of the bar leaves through the owner frame, which passes it to the views as a
 * notification.
 */
#include "editor/windows/edit_dialog_bar.h"

#include "app/shell/notify_codes.h"
#include "app/viewers/child_frame.h"
#include "platform/core/string_table.h"
#include "platform/ui/dialog_template.h"
#include "platform/ui/gdi_objects.h"
#include "platform/ui/slider_ctrl.h"
#include "platform/ui/system.h"

IMPLEMENT_DYNAMIC(CEditDialogBar, CDialogBar)

namespace {

// Slider positions 0 to 3 and their groups.
constexpr WORD kGroupAt[4] = {10, 5, 3, 0};

// The READ button's pictures: up, down, focused.
constexpr UINT kReadingPictures[3] = {322, 323, 324};
constexpr UINT kStoppedPictures[3] = {327, 325, 326};

}  // namespace

// The walk starts at the parent, so the bar itself does not count as one of its controls, and null
// gives FALSE.
BOOL CEditDialogBar::HoldsControl(const CWnd* pWnd) const {
    for (const CWnd* wnd = pWnd ? pWnd->GetParent() : nullptr; wnd; wnd = wnd->GetParent())
        if (wnd == this)
            return TRUE;
    return FALSE;
}

CEditDialogBar::CEditDialogBar() = default;

CEditDialogBar::~CEditDialogBar() = default;

// Ties the template's READ control to m_readButton, the object SetReadButton puts the pictures on.
CWnd* CEditDialogBar::GetControlObject(const DialogControl& control) {
    if (control.id == kRead)
        return &m_readButton;
    return CDialogBar::GetControlObject(control);
}

void CEditDialogBar::InitControls() {
    if (auto* slider = dynamic_cast<CSliderCtrl*>(GetDlgItem(static_cast<int>(kSlider)))) {
        slider->SetRange(0, 3);
        // Position 0 stands for group 10, the initial m_group. SetGroup(10) returns early at
        // first, so the slider has to match from the start.
        slider->SetPos(0);
    }
    if (auto* scale = dynamic_cast<CStatic*>(GetDlgItem(static_cast<int>(kScale)))) {
        CBitmap picture;
        if (picture.LoadBitmap(kTemplateId))
            scale->SetBitmap(&picture);
    }
    SetReadButton(FALSE);
}

void CEditDialogBar::SetPosition(LONG number) {
    CString text;
    text.Format("%ld", static_cast<long>(number));
    SetDlgItemText(static_cast<int>(kPosition), text.c_str());
}

CString CEditDialogBar::GetPositionText() const {
    return GetDlgItemText(static_cast<int>(kPosition));
}

void CEditDialogBar::SetPositionLabel(UINT stringId) {
    const char* text = LookupString(stringId);
    SetDlgItemText(static_cast<int>(kPositionLabel), text ? text : "");
}

void CEditDialogBar::SetSelection(LONG start, LONG end, BYTE direction) {
    if (start == m_selectionStart && end == m_selectionEnd && direction == m_selectionDirection)
        return;
    // Stored before ShowSelection, which picks the arrow from it.
    m_selectionDirection = direction;
    ShowSelection(start, end);
}

void CEditDialogBar::SetSelectionRange(LONG start, LONG end) {
    if (start == m_selectionStart && end == m_selectionEnd)
        return;
    ShowSelection(start, end);
}

void CEditDialogBar::ShowSelection(LONG start, LONG end) {
    m_selectionStart = start;
    m_selectionEnd = end;
    CString text;
    // Direction 1 with 5 and 12 shows "5 --> 12", direction 2 shows "5 <-- 12", and direction 0
    // shows just "5", though the end is still remembered for the next comparison.
    if (m_selectionDirection == 1)
        text.Format("%ld --> %ld", static_cast<long>(start), static_cast<long>(end));
    else if (m_selectionDirection != 0)
        text.Format("%ld <-- %ld", static_cast<long>(start), static_cast<long>(end));
    else
        text.Format("%ld", static_cast<long>(start));
    SetDlgItemText(static_cast<int>(kSelection), text.c_str());
}

void CEditDialogBar::SetGroup(WORD group) {
    if (group == m_group)
        return;
    m_group = group;
    // Group 3 is found at index 2 and moves the slider there. A value not in the table, such as 2,
    // is used as the position unchanged.
    int position = group;
    for (int i = 0; i < 4; ++i)
        if (kGroupAt[i] == group)
            position = i;
    if (auto* slider = dynamic_cast<CSliderCtrl*>(GetDlgItem(static_cast<int>(kSlider))))
        slider->SetPos(position);
}

WORD CEditDialogBar::ReadGroup() {
    if (auto* slider = dynamic_cast<CSliderCtrl*>(GetDlgItem(static_cast<int>(kSlider)))) {
        const int position = slider->GetPos();
        // The range check guards the table index; position 1 gives group 5.
        if (position >= 0 && position <= 3)
            m_group = kGroupAt[position];
    }
    return m_group;
}

void CEditDialogBar::EnableGrouping(BOOL enable) {
    for (UINT id : {kSlider, kGroupLabel, kScale})
        if (CWnd* control = GetDlgItem(static_cast<int>(id)))
            control->EnableWindow(enable);
}

void CEditDialogBar::SetReadButton(BOOL reading) {
    // Noted before the widget check, so IsReadButtonReading is right even while the button has no
    // window.
    m_reading = reading;
    if (!m_readButton.GetWidget())
        return;
    const UINT* ids = reading ? kReadingPictures : kStoppedPictures;
    CBitmap pictures[3];
    for (int i = 0; i < 3; ++i)
        pictures[i].LoadBitmap(ids[i]);
    m_readButton.SetBitmaps(&pictures[0], &pictures[1], &pictures[2]);
    // Paints the new picture at once instead of waiting for the next paint message.
    m_readButton.UpdateWindow();
}

BOOL CEditDialogBar::PreTranslateMessage(MSG* pMsg) {
    if (pMsg && pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_TAB) {
        CWnd* focus = CWnd::GetFocus();
        CWnd* read = GetDlgItem(static_cast<int>(kRead));
        const BOOL readShown = read && read->IsWindowVisible();
        auto* frame = dynamic_cast<CChildFrame*>(GetOwner());
        // -1 leaves the key to the base class, 0 goes backwards and 1 forwards; the value travels
        // to the views in the note.
        int forward = -1;
        // A negative key state means that Shift is down.
        if (GetKeyState(VK_SHIFT) < 0) {
            if (focus && focus == GetDlgItem(static_cast<int>(kPosition)))
                forward = 0;
        } else if (focus && ((readShown && focus == read) || (!readShown && HoldsControl(focus)))) {
            forward = 1;
        }
        if (forward >= 0 && frame) {
            NotifyRecord note{nullptr, forward};
            frame->SendToViews(NOTIFY_EDIT_TAB, &note);
            return TRUE;
        }
    }
    return CDialogBar::PreTranslateMessage(pMsg);
}
