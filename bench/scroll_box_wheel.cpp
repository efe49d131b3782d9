// A scroll box holding 1,000 child panels scrolled from top to bottom by the
// wheel, one notch at a time, each step painted before the next: wheel steps
// per second. Each step moves every child window, recomputes the ranges and
// paints the strip that comes into view.
#include <benchmark/benchmark.h>

#include "lib/foundation/runtime/library_startup.h"
#include "lib/foundation/runtime/thread_hooks.h"
#include "lib/panels/scroll_box.h"
#include "platform/controls/core/form.h"
#include "platform/windows/headless_backend.h"
#include "platform/windows/windows.h"

namespace {

constexpr int ChildCount = 1000;
constexpr int ChildHeight = 24;
constexpr int BoxWidth = 400;
constexpr int BoxHeight = 300;

void WheelThroughAScrollBoxOf1000Panels(benchmark::State& state) {
    THeadlessBackend& display = UseHeadlessBackend();
    InitializeQzMain();
    RemoveThreadHooks();
    InstallThreadHooks();

    TForm* form = CreateNewForm<TForm>(nullptr);
    form->SetBorderStyle(bsNone);
    form->SetBounds(0, 0, BoxWidth + 40, BoxHeight + 40);
    auto* box = new TQzScrollBox(form);
    box->SetParent(form);
    box->SetBounds(20, 20, BoxWidth, BoxHeight);
    box->VertScrollBar()->SetStyle(sbsCustom);
    for (int i = 0; i < ChildCount; ++i) {
        auto* panel = new TQzSinglePanel(form);
        panel->SetParent(box);
        panel->SetBounds(2, i * ChildHeight, BoxWidth - 40, ChildHeight);
        panel->SetBevelOuter(TQzBevelStyle(1 + i % 3));
    }
    form->Show();
    ProcessPendingMessages();
    display.MouseMove(20 + BoxWidth / 2, 20 + BoxHeight / 2);

    TQzScrollBar* bar = box->VertScrollBar();
    const Integer last = bar->Min() + bar->Range() - bar->Page();
    int64_t steps = 0;
    for (auto _ : state) {
        state.PauseTiming();
        bar->SetPosition(0);
        ProcessPendingMessages();
        state.ResumeTiming();
        while (bar->Position() < last) {
            const Integer before = bar->Position();
            display.Wheel(-120);
            ProcessPendingMessages();
            if (bar->Position() == before) {
                state.SkipWithError("the wheel did not scroll the box");
                break;
            }
            ++steps;
        }
    }
    state.counters["steps_per_second"] = benchmark::Counter(static_cast<double>(steps), benchmark::Counter::kIsRate);
    state.counters["steps_per_pass"] =
        benchmark::Counter(static_cast<double>(steps) / static_cast<double>(state.iterations()));

    delete form;
    ProcessPendingMessages();
}
BENCHMARK(WheelThroughAScrollBoxOf1000Panels)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
