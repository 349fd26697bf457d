#include "app_test_support.h"

namespace standin {

int CSequenceDoc::s_alive = 0;
int TestViewer::s_alive = 0;

IMPLEMENT_DYNCREATE(CSequenceDoc, CTarnuDoc)
IMPLEMENT_DYNCREATE(CNucleicAcidDoc, CSequenceDoc)
IMPLEMENT_DYNCREATE(CProteinDoc, CSequenceDoc)
IMPLEMENT_DYNCREATE(CDatabaseDoc, CTarnuDoc)
IMPLEMENT_DYNCREATE(CHybrView, CView)
IMPLEMENT_DYNCREATE(CConcView, CView)

}  // namespace standin
