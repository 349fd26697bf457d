#include "search/search_windows.h"

#include "app/documents/search_expert.h"
#include "search/engine/search_expert.h"
#include "search/windows/result_table_windows.h"

void RegisterSearchWindows() {
    RegisterSearchExpertMaker(MakeSearchEngine);
    RegisterResultTableWindows();
}
