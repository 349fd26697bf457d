#pragma once
// Base of everything that receives commands: windows and the application.
#include "platform/core/object.h"
#include "platform/core/types.h"

class CCmdTarget : public CObject {
    DECLARE_DYNAMIC(CCmdTarget)
public:
    // Handles the command id; FALSE when this target does not know it, so the
    // caller can offer it to the next target.
    virtual BOOL OnCmdMsg(UINT nID);
};
