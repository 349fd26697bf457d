/*
 * Forwards the document layer's requests to the search layer's free functions through one shared
 * object, built at the first call.
 */
#include "search/search_services.h"

#include "search/restriction/restriction_tasks.h"
#include "search/windows/search_status_dlg.h"
#include "search/windows/table_copy_dlg.h"

CSearchExpertBase* CSearchLayerServices::MakeEngine(CSequenceDoc* doc, CSequenceDataPool* pool) {
    return MakeWatchedSearchEngine(doc, pool);
}

// The leading :: is needed: without it the name would find this member and call itself without
// end.
BOOL CSearchLayerServices::ChooseMemoryTables(int& from, int& to) {
    return ::ChooseMemoryTables(from, to);
}

void CSearchLayerServices::SearchRestrictionSites(CSequenceDoc& doc) {
    ::SearchRestrictionSites(doc);
}

void CSearchLayerServices::SearchRestrictionSitesInProtein(CSequenceDoc& doc) {
    ::SearchRestrictionSitesInProtein(doc);
}

CSearchLayerServices& SearchLayerServices() {
    static CSearchLayerServices services;
    return services;
}
