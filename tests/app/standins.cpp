#include "app_test_support.h"

namespace standin {

int CSequenceDoc::s_alive = 0;
bool CSequenceDoc::s_failOpen = false;
bool CSequenceDoc::s_waitCursorWhileReading = false;
std::function<void()> CSequenceDoc::s_whileOpening;
int TestViewer::s_alive = 0;

IMPLEMENT_DYNCREATE(CSequenceDoc, CTarnuDoc)
IMPLEMENT_DYNCREATE(CNucleicAcidDoc, CSequenceDoc)
IMPLEMENT_DYNCREATE(CProteinDoc, CSequenceDoc)
IMPLEMENT_DYNCREATE(CDatabaseDoc, CTarnuDoc)
IMPLEMENT_DYNCREATE(CHybrView, CView)
IMPLEMENT_DYNCREATE(CConcView, CView)
IMPLEMENT_DYNCREATE(CEditFrame, CChildFrame)
IMPLEMENT_DYNCREATE(CSeqEditView, CView)

}  // namespace standin
