#include "search/multiplex/multiplex_windows.h"

#include "app/viewers/viewer_factory.h"
#include "search/multiplex/mplx_viewer.h"
#include "search/multiplex/primer_pairs_viewer.h"

void RegisterMultiplexWindows() {
    RegisterViewerClass("CMplxViewer", MakeViewer<CMplxViewer>);
    RegisterViewerClass("CPrimerPairsViewer", MakeViewer<CPrimerPairsViewer>);
}
