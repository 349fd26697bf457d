#include "search/search_windows.h"

void RegisterSearchWindows() {}
