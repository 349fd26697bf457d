/*
 * Keeps one replaceable pointer to the dialog provider and falls back to ProgramDialogs whenever
 * that pointer is null.
 */
#include "app/documents/dialog_services.h"

#include <utility>

#include "app/dialogs/program_dialogs.h"

namespace {

CDialogServices* g_installed = nullptr;

}  // namespace

CDialogServices* SetDialogServices(CDialogServices* services) {
    return std::exchange(g_installed, services);
}

CDialogServices& DialogServices() {
    return g_installed ? *g_installed : ProgramDialogs();
}
