// The tarnu executable: the layers register their documents and windows, then the
// application object runs.
#include "analyses/analysis_windows.h"
#include "analyses/gc_percent_dlg.h"
#include "app/sequence_doc.h"
#include "app/tarnu_app.h"
#include "database/database_windows.h"
#include "platform/ui/command_line.h"

#include <cstdlib>

namespace {

CTarnuApp theApp;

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
    RegisterDatabaseWindows();
    InstallUnknownPartDialog();
    return AfxWinMain(argc, argv);
}
