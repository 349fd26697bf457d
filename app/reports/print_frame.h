#pragma once
// The frame of the print view: never seen, it lives only while a report is printed
// or previewed.
#include "platform/ui/mdi_child_wnd.h"

class CPrtFrame : public CMDIChildWnd {
    DECLARE_DYNCREATE(CPrtFrame)
public:
    // Made at (-1000, -1000) with no width or height.
    BOOL LoadFrame(UINT nIDResource, CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr) override;
};
