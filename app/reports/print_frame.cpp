/*
 * Loads the frame as an ordinary MDI child, then moves the finished window out of sight without
 * repainting.
 */
#include "app/reports/print_frame.h"

IMPLEMENT_DYNCREATE(CPrtFrame, CMDIChildWnd)

BOOL CPrtFrame::LoadFrame(UINT nIDResource, CWnd* pParentWnd, CCreateContext* pContext) {
    if (!CMDIChildWnd::LoadFrame(nIDResource, pParentWnd, pContext))
        return FALSE;
    MoveWindow(-1000, -1000, 0, 0, FALSE);
    return TRUE;
}
