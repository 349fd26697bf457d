#pragma once
// The frame of a sequence editor window, made by the editor's document template. For
// now a child frame as the analysis windows have; its bars come with the edit view.
#include "app/viewers/child_frame.h"

class CEditFrame : public CChildFrame {
    DECLARE_DYNCREATE(CEditFrame)
};
