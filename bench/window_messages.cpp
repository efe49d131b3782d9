// How fast the window system moves messages and repaints.
#include <benchmark/benchmark.h>

#include "platform/graphics/frames.h"
#include "platform/graphics/gdi_objects.h"
#include "platform/windows/headless_backend.h"
#include "platform/windows/windows.h"

namespace {

// One window procedure serves the top window and its children: it answers WM_USER with wParam + 1,
// fills the update rectangle on WM_PAINT and leaves the rest to DefWindowProc. The benchmarks
// drive it by direct sends, by batches of 1000 posted messages, and by invalidating a tree of
// windows. Each starts with MakeTop, which selects the headless back end and registers the class
// before creating a window.
LRESULT CountingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_USER) return LRESULT(wParam + 1);
    if (message == WM_PAINT) {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(window, &ps);
        FillRect(dc, ps.rcPaint, GetSysColorBrush(5));
        EndPaint(window, &ps);
        return 0;
    }
    return DefWindowProc(window, message, wParam, lParam);
}

void RegisterCountingClass() {
    WNDCLASS c;
    c.lpfnWndProc = CountingProc;
    c.lpszClassName = "QzBenchWindow";
    RegisterClass(c);
}

HWND MakeTop() {
    UseHeadlessBackend();
    RegisterCountingClass();
    return CreateWindowEx(0, "QzBenchWindow", "", WS_POPUP | WS_VISIBLE, 0, 0, 800, 600, nullptr);
}

void SentMessages(benchmark::State& state) {
    HWND w = MakeTop();
    LRESULT sum = 0;
    for (auto _ : state) sum += SendMessage(w, WM_USER, 1, 0);
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(SentMessages);

void PostedMessagesDispatched(benchmark::State& state) {
    HWND w = MakeTop();
    // Clears what creating the window queued, so that it is not counted with the first batch.
    ProcessPendingMessages();
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i) PostMessage(w, WM_USER, WPARAM(i), 0);
        MSG m;
        while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&m);
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(PostedMessagesDispatched);

// A form-like window with 500 child controls in a grid, all invalidated and repainted.
void RepaintFiveHundredChildren(benchmark::State& state) {
    HWND top = MakeTop();
    // WS_CLIPCHILDREN keeps the parent's fill off the areas its children paint.
    SetWindowLongPtr(top, GWL_STYLE, LONG_PTR(WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN));
    // 25 columns by 20 rows cover the 800 by 600 parent; child 26 lands in column 1, row 1, at
    // (32, 30).
    for (int i = 0; i < 500; ++i)
        CreateWindowEx(0, "QzBenchWindow", "", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, (i % 25) * 32, (i / 25) * 30,
                       30, 28, top);
    ProcessPendingMessages();
    for (auto _ : state) {
        RedrawWindow(top, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
        ProcessPendingMessages();
    }
    // 500 children and the top window itself.
    state.SetItemsProcessed(state.iterations() * 501);
}
BENCHMARK(RepaintFiveHundredChildren)->Unit(benchmark::kMillisecond);

}  // namespace
