#pragma once
// The view of a sequence editor window. For now it only stands in the frame so that
// the window opens on its viewer; the panes, the caret and the commands come with it.
#include "platform/ui/view.h"

class CSeqEditView : public CView {
    DECLARE_DYNCREATE(CSeqEditView)
};
