#include "search/search_windows.h"

#include "app/sequence_doc.h"
#include "search/windows/quick_search_services.h"
#include "search/windows/table_copy_dlg.h"

void RegisterQuickSearchWindows() {
    static CQuickSearches quickSearches;
    SetQuickSearchServices(&quickSearches);
    SetTableChoiceDialog(ChooseMemoryTables);
}
