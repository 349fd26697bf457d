/*
 * Hands the search services over first, then registers the restriction, result table and multiplex
 * windows in turn.
 */
#include "search/search_windows.h"

#include "app/documents/search_services.h"
#include "search/multiplex/multiplex_windows.h"
#include "search/restriction/restriction_viewers.h"
#include "search/search_services.h"
#include "search/windows/result_table_windows.h"

void RegisterSearchWindows() {
    SetSearchServices(&SearchLayerServices());
    RegisterRestrictionViewers();
    RegisterResultTableWindows();
    RegisterMultiplexWindows();
}
