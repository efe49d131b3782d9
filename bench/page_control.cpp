// Page controls: laying out a strip of many tabs (measuring every caption),
// and switching tabs with the repaint that follows, which touches only the
// two tabs and the page when the strip does not move.
#include <benchmark/benchmark.h>

#include "lib/foundation/runtime/library_startup.h"
#include "lib/panels/page_control.h"
#include "lib/panels/tab_items.h"
#include "platform/controls/core/form.h"
#include "platform/rtl/conversions.h"
#include "platform/windows/headless_backend.h"
#include "platform/windows/windows.h"

namespace {

TQzPageControl* NewPageControl(TForm* form, int tabs, bool multiLine) {
    auto* pages = new TQzPageControl(form);
    pages->SetParent(form);
    pages->SetBounds(0, 0, 800, 600);
    pages->SetDataType(dtyString);
    pages->BeginUpdate();
    pages->SetMultiLine(multiLine);
    for (int i = 0; i < tabs; ++i) {
        TQzTabControl* tab = pages->Tabs()->Add();
        tab->SetValue("Tab" + IntToStr(i));
        tab->SetDescription("Tab number " + IntToStr(i));
    }
    pages->EndUpdate();
    form->Show();
    pages->UpdateState();
    ProcessPendingMessages();
    return pages;
}

TForm* NewForm() {
    UseHeadlessBackend();
    InitializeQzMain();
    TForm* form = CreateNewForm<TForm>(nullptr);
    form->SetBorderStyle(bsNone);
    form->SetBounds(0, 0, 800, 600);
    return form;
}

void LayOutTwoHundredTabs(benchmark::State& state) {
    TForm* form = NewForm();
    TQzPageControl* pages = NewPageControl(form, 200, state.range(0) != 0);
    for (auto _ : state) pages->Layout();
    state.SetLabel(state.range(0) ? "multi-line" : "single line");
    delete form;
    ProcessPendingMessages();
}
BENCHMARK(LayOutTwoHundredTabs)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void SwitchTabAndRepaint(benchmark::State& state) {
    TForm* form = NewForm();
    TQzPageControl* pages = NewPageControl(form, 12, false);
    // Both pages exist before the measurement: a page made on demand lays
    // the whole control out again.
    pages->SetValue(String("Tab1"));
    pages->SetValue(String("Tab0"));
    ProcessPendingMessages();
    bool second = false;
    for (auto _ : state) {
        second = !second;
        pages->SetValue(String(second ? "Tab1" : "Tab0"));
        UpdateWindow(form->Handle());
    }
    delete form;
    ProcessPendingMessages();
}
BENCHMARK(SwitchTabAndRepaint)->Unit(benchmark::kMicrosecond);

}  // namespace
