#pragma once
// Base of everything that receives commands: windows, documents, templates and the
// application.
#include "platform/core/object.h"
#include "platform/core/types.h"

class CCmdUI;

class CCmdTarget : public CObject {
    DECLARE_DYNAMIC(CCmdTarget)
public:
    // Without pCmdUI: runs the command; FALSE when this target does not know it, so
    // the caller can offer it to the next target. With pCmdUI: sets the item's state
    // and returns TRUE when this target handles the id.
    virtual BOOL OnCmdMsg(UINT nID, CCmdUI* pCmdUI = nullptr);
};
