/*
 * Keeps one process-wide data folder path, with the compiled-in folder standing in while it is
 * empty.
 */
#include "platform/core/program_folder.h"

#ifndef TARNU_SOURCE_DATA_DIR
#define TARNU_SOURCE_DATA_DIR "data"
#endif

namespace {

CString g_programFolder;

}  // namespace

CString AfxGetProgramFolder() {
    return g_programFolder.IsEmpty() ? CString(TARNU_SOURCE_DATA_DIR) : g_programFolder;
}

void AfxSetProgramFolder(const char* folder) {
    g_programFolder = folder;
    // Stops at one character so that "/" stays whole; "/opt/data//" becomes "/opt/data".
    while (g_programFolder.GetLength() > 1 && g_programFolder[g_programFolder.GetLength() - 1] == '/') {
        g_programFolder = g_programFolder.Left(g_programFolder.GetLength() - 1);
    }
}
