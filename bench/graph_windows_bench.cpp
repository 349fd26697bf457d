// The graph windows on a sequence of 10 million letters (and one of 100 000, to show
// that a step does not depend on the length), each figure against filling the same
// area with one colour in the same run:
//   BM_FillView                      one fill of the main graph view's client area
//   BM_FillViewShown                 the same fill shown on the screen (the measure
//                                    of the two steps below, which are shown too)
//   BM_MainGraphFullScreen/zoom      the whole view painted at zoom 0, 1 and 2
//                                    (zoom 1 and 2: the overview)
//   BM_ScrollStep/letters            one scroll step of one position, with the
//                                    uncovered column painted (bound: under 5 fills)
//   BM_ScrollStepSurfaces/letters    the step's own work on the surfaces, unpainted
//   BM_CrossHairMove/letters         one cross-hair move: XOR erase and draw, and the
//                                    pointed value (bound: under 5 fills)
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>

#include "analyses/analysis_windows.h"
#include "analyses/graphs/graph_viewer.h"
#include "analyses/graphs/large_view.h"
#include "analyses/graphs/main_graph_view.h"
#include "app/documents/sequence_doc.h"
#include "app/shell/application_hub.h"
#include "app/shell/notifier.h"
#include "app/shell/tarnu_doc_manager.h"
#include "app/viewers/child_frame.h"
#include "chemistry/sequence/sequence_data_pool.h"
#include "chemistry/settings/parameters.h"
#include "chemistry/settings/window_settings.h"
#include "platform/ui/dc.h"
#include "platform/ui/mdi_frame_wnd.h"
#include "platform/ui/menu_resource.h"
#include "platform/ui/win_app.h"
#include "bench/sequence_text.h"

namespace {

constexpr UINT kMainMenu = 128;
constexpr int kViewWidth = 1600;
constexpr int kViewHeight = 1000;

std::string SequenceFile(long letters) {
    const std::string name =
        (std::filesystem::temp_directory_path() / ("tarnu-bench-graph-" + std::to_string(letters) + ".seq")).string();
    return bench::WriteSequenceFile(name, letters);
}

struct Program {
    Program() {
        const std::string settings = (std::filesystem::temp_directory_path() / "tarnu-bench-graph.conf").string();
        app.SetProfileFile(settings.c_str());
        global.SetDefaults(SG_ALL);
        SetGlobalParameters(&global);
        SetApplicationHub(&hub);
        RegisterMenuResource(kMainMenu, {{"&File", 0, {{"E&xit", 57665, {}}}}});
        RegisterSequenceDocuments();
        RegisterAnalysisWindows();
        main = new CMDIFrameWnd;
        main->LoadFrame(kMainMenu);
        main->ShowWindow(SW_SHOW);
        main->MoveWindow(0, 0, kViewWidth + 200, kViewHeight + 300);
        app.m_pMainWnd = main;
        for (UINT id = IDR_NUCLEIC_ACID; id <= IDR_EDITOR; ++id)
            app.AddDocTemplate(new CTarnuDocManager(id));
        // The main graph alone, always open.
        GetStartupWindowList() = {0xCA};
    }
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

struct Window {
    CSequenceDoc* doc = nullptr;
    CGraphViewer* viewer = nullptr;
    CMainGraphView* view = nullptr;
};

// The main graph of a document of the length, its view made 1600 x 1000.
Window& MainGraph(long letters) {
    static std::map<long, Window> windows;
    Window& window = windows[letters];
    if (window.view) {
        // Measured in front, where all it draws is shown.
        window.viewer->GetFrame()->MDIActivate();
        AfxPumpMessages();
        return window;
    }
    window.doc = dynamic_cast<CSequenceDoc*>(g_program->app.OpenDocumentFile(SequenceFile(letters).c_str()));
    AfxPumpMessages();
    window.viewer = window.doc ? dynamic_cast<CGraphViewer*>(window.doc->FindViewer(VT_MAIN_GRAPH)) : nullptr;
    if (!window.viewer)
        return window;
    CWnd* frame = window.viewer->GetFrame();
    for (CWnd* child : window.viewer->GetFrame()->GetChildWindows())
        if (auto* view = dynamic_cast<CMainGraphView*>(child))
            window.view = view;
    if (!window.view)
        return window;
    // Grow the frame until its view has the screen's size.
    frame->SetWindowPos(nullptr, 0, 0, kViewWidth + 40, kViewHeight + 60, SWP_NOMOVE | SWP_NOZORDER);
    AfxPumpMessages();
    CRect client;
    window.view->GetClientRect(&client);
    CRect outer;
    frame->GetWindowRect(&outer);
    frame->SetWindowPos(nullptr, 0, 0, outer.Width() + kViewWidth - client.Width(),
                        outer.Height() + kViewHeight - client.Height(), SWP_NOMOVE | SWP_NOZORDER);
    AfxPumpMessages();
    window.doc->SetCurrentPosition(letters / 2, nullptr);
    AfxPumpMessages();
    return window;
}

void SetZoom(Window& window, BYTE zoom) {
    if (window.viewer->m_zoom != zoom)
        window.doc->SetGraphZoom(window.viewer, zoom);
    AfxPumpMessages();
}

void BM_FillView(benchmark::State& state) {
    Window& window = MainGraph(10'000'000);
    if (!window.view) {
        state.SkipWithError("no main graph");
        return;
    }
    CRect client;
    window.view->GetClientRect(&client);
    for (auto _ : state) {
        CClientDC dc(window.view);
        dc.FillSolidRect(&client, RGB(255, 255, 255));
    }
    state.counters["pixels"] = static_cast<double>(client.Width()) * client.Height();
    window.view->Invalidate();
    AfxPumpMessages();
}
BENCHMARK(BM_FillView)->Unit(benchmark::kMicrosecond);

// The same fill, shown on the screen as a scroll step and a cursor move are.
void BM_FillViewShown(benchmark::State& state) {
    Window& window = MainGraph(10'000'000);
    if (!window.view) {
        state.SkipWithError("no main graph");
        return;
    }
    CRect client;
    window.view->GetClientRect(&client);
    AfxPumpMessages();
    for (auto _ : state) {
        {
            CClientDC dc(window.view);
            dc.FillSolidRect(&client, RGB(255, 255, 255));
        }
        AfxPumpMessages();
    }
    window.view->Invalidate();
    AfxPumpMessages();
}
BENCHMARK(BM_FillViewShown)->Unit(benchmark::kMicrosecond);

void BM_MainGraphFullScreen(benchmark::State& state) {
    Window& window = MainGraph(10'000'000);
    if (!window.view) {
        state.SkipWithError("no main graph");
        return;
    }
    const auto zoom = static_cast<BYTE>(state.range(0));
    SetZoom(window, zoom);
    CMainGraphView& view = *window.view;
    for (auto _ : state) {
        if (zoom == 0) {
            for (CWnd* wnd : {static_cast<CWnd*>(&view), static_cast<CWnd*>(&view.GetPositionPane()),
                              static_cast<CWnd*>(&view.GetPlotPane()), static_cast<CWnd*>(&view.GetInfoPane())}) {
                wnd->Invalidate();
                wnd->UpdateWindow();
            }
        } else {
            view.GetOverview()->Invalidate();
            view.GetOverview()->UpdateWindow();
        }
    }
    SetZoom(window, 0);
}
BENCHMARK(BM_MainGraphFullScreen)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

void BM_ScrollStep(benchmark::State& state) {
    Window& window = MainGraph(state.range(0));
    if (!window.view) {
        state.SkipWithError("no main graph");
        return;
    }
    SetZoom(window, 0);
    CMainGraphView& view = *window.view;
    LONG step = 1;
    AfxPumpMessages();
    for (auto _ : state) {
        view.ScrollBy(step, FALSE);
        // The uncovered column painted and the panes shown.
        AfxPumpMessages();
        step = -step;
    }
}
BENCHMARK(BM_ScrollStep)->Arg(10'000'000)->Arg(100'000)->Unit(benchmark::kMicrosecond);

// The scroll step's own work on the surfaces (the pixels moved, the highlight and the
// marker kept), without painting the column or showing it.
void BM_ScrollStepSurfaces(benchmark::State& state) {
    Window& window = MainGraph(state.range(0));
    if (!window.view) {
        state.SkipWithError("no main graph");
        return;
    }
    SetZoom(window, 0);
    CMainGraphView& view = *window.view;
    AfxPumpMessages();
    LONG step = 1;
    for (auto _ : state) {
        view.ScrollBy(step, FALSE);
        step = -step;
    }
    AfxPumpMessages();
}
BENCHMARK(BM_ScrollStepSurfaces)->Arg(10'000'000)->Arg(100'000)->Unit(benchmark::kMicrosecond);

void BM_CrossHairMove(benchmark::State& state) {
    Window& window = MainGraph(state.range(0));
    if (!window.view) {
        state.SkipWithError("no main graph");
        return;
    }
    SetZoom(window, 0);
    CMainGraphView& view = *window.view;
    AfxPumpMessages();
    view.EnableCursor();
    view.Activate();
    CGraphRulerView& ruler = view.GetRuler();
    int x = 400;
    for (auto _ : state) {
        ruler.MoveTo(CPoint(x, 300));
        AfxPumpMessages();
        x = x == 400 ? 407 : 400;
    }
    if (!ruler.IsCursorShown())
        state.SkipWithError("the cross-hair did not show");
    view.DisableCursor();
}
BENCHMARK(BM_CrossHairMove)->Arg(10'000'000)->Arg(100'000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    CWindowSystem windows;
    benchmark::Initialize(&argc, argv);
    Program program;
    g_program = &program;
    benchmark::RunSpecifiedBenchmarks();
    g_program = nullptr;
    benchmark::Shutdown();
    return 0;
}
