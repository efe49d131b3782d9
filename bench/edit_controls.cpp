// Typing into a long memo: each key lays the text out again, so the cost of
// a key grows with the text unless unchanged lines are not measured anew.
#include <benchmark/benchmark.h>

#include "platform/controls/core/form.h"
#include "platform/controls/stock/memo.h"
#include "platform/windows/headless_backend.h"
#include "platform/windows/windows.h"

namespace {

void TypeAKeyIntoAMemoOfManyWrappedLines(benchmark::State& state) {
    UseHeadlessBackend();
    TForm* form = CreateNewForm<TForm>(nullptr);
    form->SetBounds(0, 0, 400, 300);
    auto* memo = new TMemo(form);
    memo->SetBounds(0, 0, 380, 280);
    memo->SetScrollBars(ssVertical);
    memo->SetParent(form);
    String text;
    for (int i = 0; i < state.range(0); ++i)
        text += "Line " + std::to_string(i) + " of a memo long enough that its lines wrap once or twice.\r\n";
    memo->SetText(text);
    form->Show();
    memo->SetFocus();
    ProcessPendingMessages();
    for (auto _ : state) {
        memo->Perform(WM_CHAR, 'x');
        ProcessPendingMessages();
    }
    state.SetItemsProcessed(state.iterations());
    delete form;
}
BENCHMARK(TypeAKeyIntoAMemoOfManyWrappedLines)->Arg(100)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace
