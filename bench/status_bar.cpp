// The bars at work: a status bar of 10 panels, most of them live (two
// clocks with seconds, the lock keys, the insert mode, the program file's
// size and version, the hint), through one second of its life: the shared
// timer fires, the clocks read the time and the bar repaints. The second must
// cost less than 1 % of one core, that is under 10 ms per iteration. And one
// frame of an indeterminate progress bar's band as its worker paints it every
// 10 ms, which must cost under 0.2 ms.
#include <benchmark/benchmark.h>

#include "lib/bars/progress_bar.h"
#include "lib/bars/status_bar.h"
#include "lib/foundation/runtime/library_startup.h"
#include "lib/foundation/runtime/link_objects.h"
#include "platform/controls/core/form.h"
#include "platform/rtl/clock.h"
#include "platform/windows/headless_backend.h"
#include "platform/windows/windows.h"

namespace {

TForm* NewBarsBenchForm(int width, int height) {
    UseHeadlessBackend();
    InitializeQzMain();
    TForm* form = CreateNewForm<TForm>(nullptr);
    form->SetBorderStyle(bsNone);
    form->SetBounds(0, 0, width, height);
    form->Show();
    ProcessPendingMessages();
    return form;
}

void AStatusBarOf10LivePanelsThroughOneSecond(benchmark::State& state) {
    UInt64 ticks = 1000;
    SetTickCountSource([&ticks] { return ticks; });
    TForm* form = NewBarsBenchForm(1000, 60);
    auto* bar = new TQzStatusBar(form);
    bar->SetParent(form);
    const TQzTypeInfo kinds[] = {timDateTime,   timDateTime, timCapsLock,    timNumLock,  timScrollLock,
                                 timInsertMode, timFileSize, timFileVersion, timAutoHint, timDefault};
    bar->Panels()->BeginUpdate();
    for (TQzTypeInfo kind : kinds) {
        TQzStatusBarPanel* panel = bar->Panels()->Add();
        panel->SetWidth(95);
        panel->SetTypeInfo(kind);
    }
    bar->Panels()->EndUpdate();
    bar->Link().FireLoaded();
    bar->Panels()->Items(0)->Mask()->SetText("hns");
    bar->Panels()->Items(1)->Mask()->SetText("dmy hns");
    bar->Panels()->Items(9)->SetValue(String("Ready"));
    ProcessPendingMessages();
    int64_t paints = 0;
    bar->OnPaint = [&paints](TObject*) { ++paints; };
    for (auto _ : state) {
        // The clocks fall due, and fire on the shared timer's next pass.
        ticks += 1000;
        ProcessPendingMessages();
        ticks += 10;
        ProcessPendingMessages();
        UpdateWindow(bar->Handle());
    }
    // One repaint a second: the clocks' panels changed and nothing else.
    state.counters["paints/second"] = benchmark::Counter(double(paints) / double(state.iterations()));
    delete form;
    SetTickCountSource(nullptr);
}
BENCHMARK(AStatusBarOf10LivePanelsThroughOneSecond)->Unit(benchmark::kMillisecond);

void OneFrameOfTheProgressBand(benchmark::State& state) {
    TForm* form = NewBarsBenchForm(400, 100);
    auto* bar = new TQzProgressBar(form);
    bar->SetParent(form);
    bar->SetBounds(10, 40, 300, 18);
    bar->SetTypeBar(tbaIndeterminate);
    bar->SetPosition(1);
    ProcessPendingMessages();
    // The fill stays cached; without the worker every frame measured is painted.
    bar->SetPosition(0);
    ProcessPendingMessages();
    for (auto _ : state) bar->AnimateTick();
    delete form;
}
BENCHMARK(OneFrameOfTheProgressBand)->Unit(benchmark::kMicrosecond);

}  // namespace
