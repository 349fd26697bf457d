#include "search/search_windows.h"

#include "app/sequence_doc.h"
#include "search/restriction/restriction_tasks.h"
#include "search/restriction/restriction_viewers.h"

void RegisterSearchWindows() {
    RegisterRestrictionWindows();
}

void RegisterRestrictionWindows() {
    SetRestrictionSearches(SearchRestrictionSites, SearchRestrictionSitesInProtein);
    RegisterRestrictionViewers();
}
