#include "editor/windows/edit_frame.h"

IMPLEMENT_DYNCREATE(CEditFrame, CChildFrame)
