/*
 * Collects the state a command handler sets, with a flag for each part it touched.
 */
#include "platform/ui/cmd_ui.h"

void CCmdUI::Enable(BOOL bOn) {
    m_bEnabled = bOn ? TRUE : FALSE;
    m_bEnableChanged = TRUE;
}

void CCmdUI::SetCheck(int nCheck) {
    m_nCheck = nCheck;
    m_bCheckChanged = TRUE;
}

void CCmdUI::SetText(const char* text) {
    m_strText = text;
    m_bTextChanged = TRUE;
}

// Only the flags are reset; values from an earlier update stay.
void CCmdUI::DoUpdate(CCmdTarget* pTarget, BOOL disableIfNoHandler) {
    m_bEnableChanged = m_bCheckChanged = m_bTextChanged = FALSE;
    const BOOL handled = pTarget && pTarget->OnCmdMsg(m_nID, this);
    if (!handled && disableIfNoHandler)
        Enable(FALSE);
}
