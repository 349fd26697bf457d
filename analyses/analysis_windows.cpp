#include "analyses/analysis_windows.h"

#include "analyses/dimer_viewer.h"
#include "analyses/fps_viewer.h"
#include "analyses/graph_windows.h"
#include "analyses/hairpin_viewer.h"
#include "analyses/hybr_viewer.h"
#include "app/viewer_factory.h"

void RegisterAnalysisWindows() {
    // Naming the view classes keeps their translation units, and so their runtime
    // classes, in the program.
    static const CRuntimeClass* const kViews[] = {RUNTIME_CLASS(CMainDimerView), RUNTIME_CLASS(CDimerView),
                                                  RUNTIME_CLASS(CMainHairpinView), RUNTIME_CLASS(CHairpinView),
                                                  RUNTIME_CLASS(CFPSView), RUNTIME_CLASS(CHybrView)};
    (void)kViews;
    RegisterViewerClass("CDimerViewer", MakeViewer<CDimerViewer>);
    RegisterViewerClass("CHairpinViewer", MakeViewer<CHairpinViewer>);
    RegisterViewerClass("CFPSViewer", MakeViewer<CFPSViewer>);
    RegisterViewerClass("CHybrViewer", MakeViewer<CHybrViewer>);
    RegisterGraphWindows();
}
