/*
 * Ends command routing: the base target handles no id.
 */
#include "platform/ui/cmd_target.h"

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

BOOL CCmdTarget::OnCmdMsg(UINT, CCmdUI*) {
    return FALSE;
}
