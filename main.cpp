// The tarnu executable: the layers register their documents and windows, then the
// application object runs.
#include "analyses/analysis_windows.h"
#include "analyses/gc_percent_dlg.h"
#include "app/sequence_doc.h"
#include "app/tarnu_app.h"

namespace {

CTarnuApp theApp;

}  // namespace

int main(int argc, char** argv) {
    RegisterSequenceDocuments();
    RegisterAnalysisWindows();
    InstallUnknownPartDialog();
    return AfxWinMain(argc, argv);
}
