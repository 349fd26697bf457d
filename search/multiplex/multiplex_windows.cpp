/*
 * Registers the window classes, the two viewer makers under their class names and the zoom menu in
 * one call, which has to come before the first use of any of them.
 */
#include "search/multiplex/multiplex_windows.h"

#include "app/viewers/viewer_factory.h"
#include "platform/ui/menu_resource.h"
#include "search/multiplex/mplx_frame.h"
#include "search/multiplex/mplx_panes.h"
#include "search/multiplex/mplx_viewer.h"
#include "search/multiplex/pairs_view.h"
#include "search/multiplex/primer_pairs_viewer.h"
#include "search/search_ids.h"

void RegisterMultiplexWindows() {
    KeepWindowClasses({RUNTIME_CLASS(CMultiplexingFrame), RUNTIME_CLASS(CMultiplexingView), RUNTIME_CLASS(CMplxView),
                       RUNTIME_CLASS(CPairsView), RUNTIME_CLASS(CPairsHeaderView), RUNTIME_CLASS(CPairsListView)});
    RegisterViewerClass("CMplxViewer", MakeViewer<CMplxViewer>);
    RegisterViewerClass("CPrimerPairsViewer", MakeViewer<CPrimerPairsViewer>);
    // The candidate panes' context menu: its first submenu pops up.
    std::vector<MenuItem> zooms;
    for (UINT id = ID_MPLX_ZOOM_FIRST; id <= ID_MPLX_ZOOM_LAST; ++id) {
        CString text;
        // Labels count from 1 whatever the first ID is, and the ampersand makes the digit the
        // item's access key.
        text.Format("Zoom &%u", id - ID_MPLX_ZOOM_FIRST + 1);
        zooms.push_back({text.c_str(), id, {}});
    }
    // The outer item is only an unnamed holder for the submenu.
    RegisterMenuResource(IDR_MPLX_CONTEXT, {{"", 0, std::move(zooms)}});
}
