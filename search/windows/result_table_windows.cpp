/*
 * Makes the three result table viewers known at start-up: hands the runtime classes of their views
 * to KeepWindowClasses, then registers each viewer under its class name with a MakeViewer factory
 * of its own type.
 */
#include "search/windows/result_table_windows.h"

#include "app/viewers/viewer_factory.h"
#include "search/windows/memory_tables_viewer.h"
#include "search/windows/search_data_viewer.h"
#include "search/windows/selected_tarnus_viewer.h"

void RegisterResultTableWindows() {
    KeepWindowClasses({RUNTIME_CLASS(CMemTablesView), RUNTIME_CLASS(CMemTableListView), RUNTIME_CLASS(CMemInfoView),
                       RUNTIME_CLASS(CSelectedTarnusView), RUNTIME_CLASS(CSelectedTarnusBarView),
                       RUNTIME_CLASS(CSelectedTarnusListView), RUNTIME_CLASS(CSearchDataView)});
    RegisterViewerClass("CMemoryTablesViewer", MakeViewer<CMemoryTablesViewer>);
    RegisterViewerClass("CSelectedTarnusViewer", MakeViewer<CSelectedTarnusViewer>);
    RegisterViewerClass("CSearchDataViewer", MakeViewer<CSearchDataViewer>);
}
