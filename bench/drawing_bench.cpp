// Drawing outside a paint on a window's retained surface, as the graph cursors do.
//
// Figures, within one run:
//   BM_XorLine700 / BM_CopyLine700      a 700-pixel XOR line against a copy-mode one
//                                       (bound: under 2)
//   BM_CursorMove / BM_FillView         one cursor move (erase and draw a cross-hair over
//                                       a 1600 x 1000 view, in a new client context)
//                                       against filling that view once
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/ui/dc.h"
#include "platform/ui/gdi_objects.h"
#include "platform/ui/win_app.h"
#include "platform/ui/wnd.h"

namespace {

constexpr int kWidth = 1600;
constexpr int kHeight = 1000;

class BenchWnd : public CWnd {};

// One shown window of the view's size, made once.
BenchWnd& View() {
    static BenchWnd* view = [] {
        auto* made = new BenchWnd;
        made->Create(nullptr, "bench", WS_VISIBLE, CRect(0, 0, kWidth, kHeight), nullptr, 0);
        AfxPumpMessages();
        return made;
    }();
    return *view;
}

void Line700(benchmark::State& state, int mode) {
    CClientDC dc(&View());
    CPen pen(PS_SOLID, 1, RGB(128, 128, 128));
    dc.SelectObject(&pen);
    dc.SetROP2(mode);
    for (auto _ : state) {
        dc.MoveTo(100, 500);
        dc.LineTo(800, 500);
    }
    dc.SelectStockObject(BLACK_PEN);
    AfxPumpMessages();
}

void BM_XorLine700(benchmark::State& state) {
    Line700(state, R2_XORPEN);
}
BENCHMARK(BM_XorLine700);

void BM_CopyLine700(benchmark::State& state) {
    Line700(state, R2_COPYPEN);
}
BENCHMARK(BM_CopyLine700);

// A diagonal line goes point by point.
void BM_XorDiagonal700(benchmark::State& state) {
    CClientDC dc(&View());
    dc.SetROP2(R2_XORPEN);
    for (auto _ : state) {
        dc.MoveTo(100, 100);
        dc.LineTo(800, 800);
    }
    AfxPumpMessages();
}
BENCHMARK(BM_XorDiagonal700);

void CrossHair(CDC& dc, int x, int y) {
    dc.MoveTo(x, 0);
    dc.LineTo(x, kHeight);
    dc.MoveTo(0, y);
    dc.LineTo(kWidth, y);
}

// The mouse moves between two places: the cross-hair at the old one is erased and the
// one at the new one drawn, in a context made for the move.
void BM_CursorMove(benchmark::State& state) {
    int x = 400, y = 300;
    {
        CClientDC dc(&View());
        dc.SetROP2(R2_XORPEN);
        CrossHair(dc, x, y);
    }
    for (auto _ : state) {
        CClientDC dc(&View());
        CPen pen(PS_SOLID, 1, RGB(128, 128, 128));
        CPen* old = dc.SelectObject(&pen);
        dc.SetROP2(R2_XORPEN);
        CrossHair(dc, x, y);
        x = x == 400 ? 401 : 400;
        y = y == 300 ? 302 : 300;
        CrossHair(dc, x, y);
        dc.SelectObject(old);
    }
    AfxPumpMessages();
}
BENCHMARK(BM_CursorMove);

void BM_FillView(benchmark::State& state) {
    for (auto _ : state) {
        CClientDC dc(&View());
        dc.FillSolidRect(0, 0, kWidth, kHeight, RGB(255, 255, 255));
    }
    AfxPumpMessages();
}
BENCHMARK(BM_FillView);

}  // namespace

int main(int argc, char** argv) {
    CWindowSystem windows;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
