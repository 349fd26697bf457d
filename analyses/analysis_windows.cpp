/*
 * Announces the analysis windows to the program in three steps. The view and frame classes are
 * handed over as runtime classes, the viewers are registered under a name together with a function
 * that makes them, and the graph windows are left to a function of their own.
 */
#include "analyses/analysis_windows.h"

#include "analyses/graphs/graph_windows.h"
#include "analyses/pcr_lcr/lcr_frame.h"
#include "analyses/pcr_lcr/lcr_viewer.h"
#include "analyses/pcr_lcr/lcr_views.h"
#include "analyses/pcr_lcr/pcr_viewer.h"
#include "analyses/strand_info/composition_viewer.h"
#include "analyses/strand_info/conc_viewer.h"
#include "analyses/strand_info/hybr_viewer.h"
#include "analyses/strand_info/key_info_viewer.h"
#include "analyses/strands/dimer_viewer.h"
#include "analyses/strands/fps_viewer.h"
#include "analyses/strands/hairpin_viewer.h"
#include "app/viewers/viewer_factory.h"

void RegisterAnalysisWindows() {
    KeepWindowClasses({RUNTIME_CLASS(CMainDimerView), RUNTIME_CLASS(CDimerView), RUNTIME_CLASS(CMainHairpinView),
                       RUNTIME_CLASS(CHairpinView), RUNTIME_CLASS(CFPSView), RUNTIME_CLASS(CHybrView),
                       RUNTIME_CLASS(CTarnuInfoView), RUNTIME_CLASS(CCompositionView), RUNTIME_CLASS(CConcView),
                       RUNTIME_CLASS(CPCRView), RUNTIME_CLASS(CLCRFrame), RUNTIME_CLASS(CLCRView),
                       RUNTIME_CLASS(CLCRSeqView), RUNTIME_CLASS(CPrimerView)});
    // The string is the key and is not tied to the class by the compiler: renaming a class leaves
    // its key as it was, and a wrong pairing still builds. A further viewer needs a line of its
    // own here, and its view class an entry in the list above.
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
    RegisterGraphWindows();
}
