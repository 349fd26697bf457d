#include "search/search_windows.h"

#include "app/search_expert.h"
#include "search/engine/search_expert.h"

void RegisterSearchWindows() {
    RegisterSearchExpertMaker(MakeSearchEngine);
}
