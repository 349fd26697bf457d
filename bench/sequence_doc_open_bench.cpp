// Opening a sequence of 10 million letters as a document, through the application's
// templates, until its first start-up window has drawn itself; and the heap the open
// document holds per letter.
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>

#include "app/documents/sequence_doc.h"
#include "app/shell/application_hub.h"
#include "app/shell/notifier.h"
#include "app/shell/tarnu_doc_manager.h"
#include "app/viewers/doc_viewer.h"
#include "app/viewers/viewer_factory.h"
#include "chemistry/sequence/sequence_data_pool.h"
#include "chemistry/settings/parameters.h"
#include "chemistry/settings/window_settings.h"
#include "platform/ui/mdi_frame_wnd.h"
#include "platform/ui/menu_resource.h"
#include "platform/ui/view.h"
#include "platform/ui/win_app.h"
#include "bench/sequence_text.h"

namespace {

constexpr long kLetters = 10'000'000;
constexpr UINT kMainMenu = 128;

// Set by the view's OnDraw and cleared before each open; the benchmark loop pumps messages until
// it turns true.
bool g_drawn = false;

}  // namespace

// The main graph's place: a view that only notes that it was drawn.
class CMainGraphView : public CView {
    DECLARE_DYNCREATE(CMainGraphView)
protected:
    void OnDraw(CDC*) override { g_drawn = true; }
};
IMPLEMENT_DYNCREATE(CMainGraphView, CView)

namespace {

// The program's own sequence text: a header, then lines of 60 letters.
const std::string& SequenceFile() {
    // Written on the first call and only named by later ones; the benchmark calls this before its
    // loop, so making the letters is not timed.
    static const std::string path = bench::WriteSequenceFile(
        (std::filesystem::temp_directory_path() / "tarnu-bench-10m-letters.seq").string(), kLetters);
    return path;
}

// uordblks counts malloc's ordinary bytes in use and hblkhd those in blocks mapped on their own; a
// buffer as large as a whole sequence usually lands in the second, so both are added.
std::size_t HeapInUse() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

struct Program {
    Program() {
        const std::string settings = (std::filesystem::temp_directory_path() / "tarnu-bench-settings.conf").string();
        app.SetProfileFile(settings.c_str());
        global.SetDefaults(SG_ALL);
        SetGlobalParameters(&global);
        SetApplicationHub(&hub);
        // LoadFrame below asks for this menu id, so the menu is registered first.
        RegisterMenuResource(kMainMenu, {{"&File", 0, {{"E&xit", 57665, {}}}}});
        RegisterSequenceDocuments();
        RegisterViewerClass("CGraphViewer", MakeViewer<CDocViewer>);
        main = new CMDIFrameWnd;
        main->LoadFrame(kMainMenu);
        main->ShowWindow(SW_SHOW);
        app.m_pMainWnd = main;
        for (UINT id = IDR_NUCLEIC_ACID; id <= IDR_EDITOR; ++id)
            app.AddDocTemplate(new CTarnuDocManager(id));
        // The main graph alone, always open.
        GetStartupWindowList() = {0xCA};
    }
    // Documents close while the frame, hub and settings are still in place. The two global
    // pointers lead to members of this object, so they are cleared before those members are
    // destroyed.
    ~Program() {
        app.CloseAllDocuments(TRUE);
        main->DestroyWindow();
        SetApplicationHub(nullptr);
        SetGlobalParameters(nullptr);
    }
    CWinApp app;
    CParameters global;
    CNotifier hub;
    CMDIFrameWnd* main = nullptr;
};

Program* g_program = nullptr;

// Only the open and the message pumping are timed. A single pass that yields no document, or draws
// nothing within 60 seconds, turns the whole result into an error; the heap figure is that of the
// last pass.
void BM_OpenTenMillionLettersToFirstWindow(benchmark::State& state) {
    const std::string& path = SequenceFile();
    double heapPerLetter = 0;
    bool drawn = true;
    for (auto _ : state) {
        g_drawn = false;
        const std::size_t before = HeapInUse();
        CDocument* doc = g_program->app.OpenDocumentFile(path.c_str());
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (doc && !g_drawn && std::chrono::steady_clock::now() < deadline)
            AfxPumpMessages();
        state.PauseTiming();
        drawn = drawn && doc && g_drawn;
        // Taken while the document is still open: 25,000,000 bytes more than before would give 2.5
        // per letter.
        heapPerLetter = static_cast<double>(HeapInUse() - before) / kLetters;
        if (doc)
            doc->OnCloseDocument();
        // Runs with the clock stopped and before the next pass takes its heap baseline.
        AfxFlushDeferredDeletes();
        state.ResumeTiming();
    }
    state.counters["heap_bytes_per_letter"] = heapPerLetter;
    if (!drawn)
        state.SkipWithError("the start-up window was not drawn");
}
BENCHMARK(BM_OpenTenMillionLettersToFirstWindow)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    CWindowSystem windows;
    benchmark::Initialize(&argc, argv);
    // Declared after windows, so it is destroyed first and its destructor still has the window
    // system.
    Program program;
    g_program = &program;
    benchmark::RunSpecifiedBenchmarks();
    g_program = nullptr;
    benchmark::Shutdown();
    return 0;
}
