#include "search/search_windows.h"

#include "app/documents/search_expert.h"
#include "app/documents/sequence_doc.h"
#include "search/engine/search_expert.h"
#include "search/multiplex/multiplex_windows.h"
#include "search/restriction/restriction_tasks.h"
#include "search/restriction/restriction_viewers.h"
#include "search/windows/quick_search_services.h"
#include "search/windows/result_table_windows.h"
#include "search/windows/search_status_dlg.h"
#include "search/windows/table_copy_dlg.h"

void RegisterSearchWindows() {
    RegisterSearchExpertMaker(MakeWatchedSearchEngine);
    RegisterQuickSearchWindows();
    RegisterRestrictionWindows();
    RegisterResultTableWindows();
    RegisterMultiplexWindows();
}

void RegisterQuickSearchWindows() {
    static CQuickSearches quickSearches;
    SetQuickSearchServices(&quickSearches);
    SetTableChoiceDialog(ChooseMemoryTables);
}

void RegisterRestrictionWindows() {
    SetRestrictionSearches(SearchRestrictionSites, SearchRestrictionSitesInProtein);
    RegisterRestrictionViewers();
}
