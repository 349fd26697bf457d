#include "search/search_windows.h"

#include "app/documents/search_expert.h"
#include "search/engine/search_expert.h"

void RegisterSearchWindows() {
    RegisterSearchExpertMaker(MakeSearchEngine);
}
