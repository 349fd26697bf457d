/*
 * Holds one process-wide notifier pointer, which it does not own.
 */
#include "app/shell/application_hub.h"

namespace {

CNotifier* g_hub = nullptr;

}  // namespace

CNotifier* GetApplicationHub() {
    return g_hub;
}

void SetApplicationHub(CNotifier* pHub) {
    g_hub = pHub;
}
