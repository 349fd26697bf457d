// The PCR window's view class by name, for the tests that open it by choosing a pair:
// the analyses that own the real one are not part of this test program.
#include "app/viewers/tarnu_view.h"

class CPCRView : public CTarnuView {
    DECLARE_DYNCREATE(CPCRView)
};

IMPLEMENT_DYNCREATE(CPCRView, CTarnuView)
