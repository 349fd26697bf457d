#pragma once
// The search layer's services to the sequence documents: one object for the program,
// which the layer's registration installs.
#include "search/windows/quick_search_services.h"

class CSearchLayerServices : public CQuickSearches {
public:
    // The engine with the search status window watching its searches.
    CSearchExpertBase* MakeEngine(CSequenceDoc* doc, CSequenceDataPool* pool) override;
    BOOL ChooseMemoryTables(int& from, int& to) override;
    void SearchRestrictionSites(CSequenceDoc& doc) override;
    void SearchRestrictionSitesInProtein(CSequenceDoc& doc) override;
};
CSearchLayerServices& SearchLayerServices();
