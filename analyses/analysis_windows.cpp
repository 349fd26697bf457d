#include "analyses/analysis_windows.h"

#include "analyses/fps_viewer.h"
#include "app/viewer_factory.h"

void RegisterAnalysisWindows() {
    // Naming the view classes keeps their translation units, and so their runtime
    // classes, in the program.
    static const CRuntimeClass* const kViews[] = {RUNTIME_CLASS(CFPSView)};
    (void)kViews;
    RegisterViewerClass("CFPSViewer", MakeViewer<CFPSViewer>);
}
