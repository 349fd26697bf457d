/*
 * Holds the installed search layer without owning it; setting another returns the previous one.
 */
#include "app/documents/search_services.h"

#include <utility>

namespace {

CSearchServices* g_installed = nullptr;

}  // namespace

CSearchServices* SetSearchServices(CSearchServices* services) {
    return std::exchange(g_installed, services);
}

CSearchServices* GetSearchServices() {
    return g_installed;
}
