#include "search/search_windows.h"

#include "app/documents/search_expert.h"
#include "search/engine/search_expert.h"
#include "search/multiplex/multiplex_windows.h"

void RegisterSearchWindows() {
    RegisterSearchExpertMaker(MakeSearchEngine);
    RegisterMultiplexWindows();
}
