#include "editor/windows/seq_edit_view.h"

IMPLEMENT_DYNCREATE(CSeqEditView, CView)
