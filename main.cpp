// The tarnu executable: the layers register their documents and windows, the program
// installs its dialogs, then the application object runs.
#include "analyses/analysis_windows.h"
#include "analyses/pcr_lcr/gc_percent_dlg.h"
#include "app/documents/dialog_services.h"
#include "app/documents/sequence_doc.h"
#include "app/shell/tarnu_app.h"
#include "database/database_windows.h"
#include "editor/editor_windows.h"
#include "platform/ui/command_line.h"
#include "search/search_windows.h"

#include <cstdlib>

namespace {

CTarnuApp theApp;
CAnalysisDialogs theDialogs;

// What needs no window (--help, --version, and printing where no display is there)
// runs without one, so it answers on a terminal of a machine without a desktop.
void RunHeadlessWhereNoWindowIsNeeded(int argc, char** argv) {
    CCommandLineInfo info;
    ParseCommandLine(argc, argv, info);
    const bool display = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
    if (info.m_bShowHelp || info.m_bShowVersion || (info.m_nShellCommand == CCommandLineInfo::FilePrint && !display))
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
}

}  // namespace

int main(int argc, char** argv) {
    RunHeadlessWhereNoWindowIsNeeded(argc, argv);
    RegisterSequenceDocuments();
    RegisterAnalysisWindows();
    RegisterSearchWindows();
    RegisterDatabaseWindows();
    RegisterEditorWindows();
    SetDialogServices(&theDialogs);
    return AfxWinMain(argc, argv);
}
