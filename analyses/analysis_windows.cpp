#include "analyses/analysis_windows.h"

#include <cstdio>

#include "analyses/composition_viewer.h"
#include "analyses/conc_viewer.h"
#include "analyses/dimer_viewer.h"
#include "analyses/fps_viewer.h"
#include "analyses/hairpin_viewer.h"
#include "analyses/hybr_viewer.h"
#include "analyses/key_info_viewer.h"
#include "analyses/lcr_frame.h"
#include "analyses/lcr_viewer.h"
#include "analyses/lcr_views.h"
#include "analyses/pcr_viewer.h"
#include "app/viewer_factory.h"

void RegisterAnalysisWindows() {
    // Naming the view classes keeps their translation units, and so their runtime
    // classes, in the program.
    static const CRuntimeClass* const kViews[] = {RUNTIME_CLASS(CMainDimerView), RUNTIME_CLASS(CDimerView),
                                                  RUNTIME_CLASS(CMainHairpinView), RUNTIME_CLASS(CHairpinView),
                                                  RUNTIME_CLASS(CFPSView), RUNTIME_CLASS(CHybrView),
                                                  RUNTIME_CLASS(CTarnuInfoView), RUNTIME_CLASS(CCompositionView),
                                                  RUNTIME_CLASS(CConcView),
                                                  RUNTIME_CLASS(CPCRView),   RUNTIME_CLASS(CLCRFrame),
                                                  RUNTIME_CLASS(CLCRView),   RUNTIME_CLASS(CLCRSeqView),
                                                  RUNTIME_CLASS(CPrimerView)};
    // A table nothing reads is dropped by the optimizer, and its references with it:
    // each class is looked up by its name, so the linker keeps them all.
    for (const CRuntimeClass* view : kViews)
        if (CRuntimeClass::FromName(view->m_lpszClassName) != view)
            std::fprintf(stderr, "tarnu: the window class %s is not registered\n", view->m_lpszClassName);
    RegisterViewerClass("CDimerViewer", MakeViewer<CDimerViewer>);
    RegisterViewerClass("CHairpinViewer", MakeViewer<CHairpinViewer>);
    RegisterViewerClass("CFPSViewer", MakeViewer<CFPSViewer>);
    RegisterViewerClass("CHybrViewer", MakeViewer<CHybrViewer>);
    RegisterViewerClass("CCurrentTarnuViewer", MakeViewer<CCurrentTarnuViewer>);
    RegisterViewerClass("CSelectedPrimersViewer", MakeViewer<CSelectedPrimersViewer>);
    RegisterViewerClass("CCompositionViewer", MakeViewer<CCompositionViewer>);
    RegisterViewerClass("CConcViewer", MakeViewer<CConcViewer>);
    RegisterViewerClass("CPCRViewer", MakeViewer<CPCRViewer>);
    RegisterViewerClass("CLCRViewer", MakeViewer<CLCRViewer>);
}
