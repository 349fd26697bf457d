#include "search/windows/result_table_windows.h"

#include "app/viewers/viewer_factory.h"
#include "search/windows/memory_tables_viewer.h"

void RegisterResultTableWindows() {
    KeepWindowClasses({RUNTIME_CLASS(CMemTablesView), RUNTIME_CLASS(CMemTableListView)});
    RegisterViewerClass("CMemoryTablesViewer", MakeViewer<CMemoryTablesViewer>);
}
