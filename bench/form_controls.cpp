// How long a big form takes to make, show and free: 1,000 controls, half of
// them panels (windows of their own), half labels painted by their panels.
// The same form in Qt 6 Widgets, with equal work (500 raised panels, a
// captioned label on each, shown until painted, then freed), is
// bench/qt/form_controls_qt.cpp, which runs in this program where Qt 6 is
// installed.
#include <benchmark/benchmark.h>

#include "platform/controls/core/form.h"
#include "platform/controls/stock/label.h"
#include "platform/controls/stock/panel.h"
#include "platform/windows/headless_backend.h"
#include "platform/windows/windows.h"

namespace {

constexpr int FormPanels = 500;

void CreateShowAndFreeAFormOfAThousandControls(benchmark::State& state) {
    UseHeadlessBackend();
    for (auto _ : state) {
        TForm* form = CreateNewForm<TForm>(nullptr);
        form->SetBounds(0, 0, 1000, 800);
        for (int i = 0; i < FormPanels; ++i) {
            auto* panel = new TPanel(form);
            panel->SetBounds((i % 25) * 40, (i / 25) * 40, 38, 38);
            panel->SetParent(form);
            auto* label = new TLabel(form);
            label->SetCaption("L" + std::to_string(i));
            label->SetBounds(2, 2, 30, 14);
            label->SetParent(panel);
        }
        form->Show();
        ProcessPendingMessages();
        delete form;
        ProcessPendingMessages();
    }
    state.SetItemsProcessed(state.iterations() * FormPanels * 2);
}
BENCHMARK(CreateShowAndFreeAFormOfAThousandControls)->Unit(benchmark::kMillisecond);

}  // namespace
